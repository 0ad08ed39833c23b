#pragma once

#include "masterdata/family/masterrecord.h"
#include "masterdata/family/pdflist.h"

#include "database/records/munkaszam.h"

class TDorvinDB;

// The work numbers (munksz): what the grid and the dialog store, check and list.
namespace MunkaszamRules {

inline constexpr TMessageRef CodeRequired{7, TMessageIcon::Warning};   // "A munkaszám kitöltése kötelező!"
inline constexpr TMessageRef CodeExists{3, TMessageIcon::None};        // "Ez a munkaszám már létezik!"

// The three texts of the dialog.
struct TInput
{
    QString Code;
    QString NameHu;
    QString NameForeign;
};

TRecordRules<TMunkaszam> Rules(TDorvinDB &db);

// A blank number (message 7) or a character that cannot be stored is refused.
bool CheckInput(const TInput &input);

// Puts the texts into a record, cut to their widths. A used number keeps its code: judged on
// the row as read at the store (message 2).
TMessageRef Apply(const TInput &input, TMunkaszam &row);

// Checks and stores; true when stored. snapshot: the row as the dialog showed it.
bool Store(TDorvinDB &db, TTable &table, TEditMode mode, const TMunkaszam &snapshot, const TInput &input);

TPdfListDef List();
QStringList ListRow(TDorvinDB &db, TTable &table);

} // namespace MunkaszamRules
