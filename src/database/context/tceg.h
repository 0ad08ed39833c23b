#pragma once

#include <QString>

class TDataSet;

// The current company.
class tceg
{
public:
    QString DataDir;      // ProgDir + "Ceg" + the company code, no trailing '/'
    QString DisplayName;  // the name in the company's own master data; empty while none is open
    int Cegkod = 0;       // the code in the company register
    QString CegNev;       // the name in the company register
};

// The current company of the program; set up with the program context.
extern tceg *AktCeg;

// The directory of the company with this register code: ProgDir + "Ceg" + code.
QString CompanyDir(int code);

// Makes the current row of the company register (its CegKod and CegNev) the current company.
// Never fails: without a current row nothing changes, and on an error the fields set before
// it keep their new values.
void SetCurrentCeg(const TDataSet &tblCeg);
