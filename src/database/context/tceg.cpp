#include "database/context/tceg.h"

#include "database/context/progdir.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/dataset.h"

#include <exception>

tceg *AktCeg = nullptr;

QString CompanyDir(int code)
{
    return ProgDir() + QStringLiteral("Ceg") + QString::number(code);
}

void SetCurrentCeg(const TDataSet &tblCeg)
{
    if (!AktCeg || !tblCeg.Active() || (tblCeg.Bof() && tblCeg.Eof()))
        return;
    try {
        AktCeg->DataDir = CompanyDir(tblCeg.FieldByName(QStringLiteral("CegKod"))->AsInteger());
        AktCeg->CegNev = tblCeg.FieldByName(QStringLiteral("CegNev"))->AsString();
        AktCeg->Cegkod = tblCeg.FieldByName(QStringLiteral("CegKod"))->AsInteger();
    } catch (const std::exception &error) {
        qCWarning(lcDatabase) << "SetCurrentCeg:" << error.what();
        // The company dialog shows the register as it is; a bad row leaves the rest as it was.
    }
}
