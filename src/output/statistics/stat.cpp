/*
 * Keeps the usage statistics of the open company and fills the temporary tables of its two
 * reports. StartSession hands over the database and list objects that every later call goes
 * through, so it must come first, and StoreSession appends a visit to the open year's statistics
 * table. SelectSessionData copies the chosen users and their qualifying visits. CountPostedItems
 * reads the year's posted entries and invoices into a list, adds them up per journal and document
 * number in the detail table, then folds each detail row into its journal's summary row.
 * TProgressScope shows the progress of these steps and clears it however they end.
 */
#include "stat.h"

#include "output/lists/listak.h"
#include "output/lists/ulproc.h"
#include "output/statistics/statparameterek.h"

#include "database/company/dorvindb.h"
#include "database/context/kini.h"
#include "database/context/kozoswintools.h"
#include "database/context/messageservice.h"
#include "database/context/param.h"
#include "database/records/rowaccess.h"
#include "database/records/useradat.h"
#include "platform/log/logcategories.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/table.h"
#include "platform/tableengine/tablefile.h"

#include <QList>
#include <exception>

using namespace RowAccess;

namespace {

// One width serves for reading the document numbers of SAV (A12) and nfolyo (F02) and for the
// sorszam column of the detail table whose key they form.
constexpr int DocNumberSize = 14;

// Adds 28 columns: an item count and a document count for each month 0..13, named T00, B00 up to
// T13, B13.
void DefineCounts(TFieldDefs &defs)
{
    for (int month = 0; month < TStat::MonthCount; ++month) {
        defs.Add(TStat::CountField(u'T', month), TFieldType::ftInteger);
        defs.Add(TStat::CountField(u'B', month), TFieldType::ftInteger);
    }
}

void DefineUserFields(TFieldDefs &defs)
{
    defs.Add(QStringLiteral("Pass_Sorszam"), TFieldType::ftInteger);
    defs.Add(QStringLiteral("Pass_TNev"), TFieldType::ftString, 50);
}

void DefineVisitFields(TFieldDefs &defs)
{
    defs.Add(QStringLiteral("Fkod"), TFieldType::ftSmallint);
    defs.Add(QStringLiteral("Mkod"), TFieldType::ftSmallint);
    defs.Add(QStringLiteral("TKey"), TFieldType::ftAutoInc);
    defs.Add(QStringLiteral("Be"), TFieldType::ftDateTime);
    defs.Add(QStringLiteral("Ki"), TFieldType::ftDateTime);
    defs.Add(QStringLiteral("SRec"), TFieldType::ftInteger);
}

void DefineDetailFields(TFieldDefs &defs)
{
    defs.Add(QStringLiteral("naplo"), TFieldType::ftInteger);
    defs.Add(QStringLiteral("sorszam"), TFieldType::ftString, DocNumberSize);
    DefineCounts(defs);
}

void DefineSummaryFields(TFieldDefs &defs)
{
    defs.Add(QStringLiteral("naplo"), TFieldType::ftInteger);
    defs.Add(QStringLiteral("naplonev"), TFieldType::ftString, 14);
    DefineCounts(defs);
}

// Progress and status text of a long step, taken down however the step ends.
class TProgressScope
{
public:
    TProgressScope(const QString &activity, int minimum, int maximum)
    {
        // An empty activity leaves the status text as it is, though the destructor still clears
        // it.
        if (!activity.isEmpty())
            KozosWinTools->SetActivityText(activity);
        KozosWinTools->StartProgress(minimum, maximum);
    }
    ~TProgressScope()
    {
        KozosWinTools->HideProgress();
        KozosWinTools->SetActivityText(QString());
    }
    TProgressScope(const TProgressScope &) = delete;
    TProgressScope &operator=(const TProgressScope &) = delete;

    void Step() { KozosWinTools->StepProgress(1); }
};

// One posted entry or invoice as the per-journal count sees it.
struct TPostedItem
{
    // The drawer number for cash and bank entries, CustomerJournal or SupplierJournal for
    // invoices.
    int Naplo;
    QString DocNumber;
    // 0..13, used directly to pick the T and B columns of that month.
    int Month;
};

// Runs visit on every row of a company table; a table that does not exist has no rows.
template<typename Visit>
void ForEachRow(TDorvinDB &db, const QString &tableName, Visit visit)
{
    // A missing table is not an error: visit never runs and the table adds nothing to the count.
    if (!TableFile::Exists(db.DataDir, tableName))
        return;
    TTable table;
    if (!db.OpenTable(tableName, QString(), table))
        throw EDatabaseError(QStringLiteral("A tábla nem nyitható meg: %1").arg(tableName));
    for (table.First(); !table.Eof(); table.Next())
        visit(table);
    db.CloseTable(table);
}

// The cash and bank entries as posted, by drawer and by the month they were booked in.
void CollectEntries(TDorvinDB &db, int year, QList<TPostedItem> &items)
{
    ForEachRow(db, YearTableName(QStringLiteral("N"), year, QStringLiteral("SAV")), [&](TTable &sav) {
        bool isMonth = false;
        // A02 holds the booking month as two characters; text that is not a number, or a number
        // outside 0..13, drops the row, so "03" gives month 3 and a blank field is skipped.
        const int month = Text(sav, QStringLiteral("A02"), 2).trimmed().toInt(&isMonth);
        if (isMonth && month >= 0 && month < TStat::MonthCount)
            items.append({sav.FieldByName(QStringLiteral("FIOKKOD"))->AsInteger(),
                          Text(sav, QStringLiteral("A12"), DocNumberSize).trimmed(), month});
    });
}

// An invoice of an earlier year (an opening value) counts in month 00; a later one in the
// last month of the year.
int InvoiceMonth(TDateTime performed, int year)
{
    const QDate date = DateTimeUtil::ToDate(performed);
    // For year Y a performance date in Y-1 gives 0, one in month 5 of Y gives 5 and one in Y+1
    // gives 12; an invalid date also gives 0.
    if (!date.isValid() || date.year() < year)
        return 0;
    return date.year() > year ? 12 : date.month();
}

// The customer and supplier invoices of the year; the settlement items that cash and bank
// entries leave in nfolyo are counted with their entries.
void CollectInvoices(TDorvinDB &db, int year, QList<TPostedItem> &items)
{
    ForEachRow(db, QStringLiteral("nfolyo"), [&](TTable &nfolyo) {
        // Only rows whose EVSZAM equals year count, and of those only kind V (customer) and S
        // (supplier); every other kind in F03 is left out.
        if (nfolyo.FieldByName(QStringLiteral("EVSZAM"))->AsInteger() != year)
            return;
        const QString kind = Text(nfolyo, QStringLiteral("F03"), 1);
        if (kind != u"V" && kind != u"S")
            return;
        items.append({kind == u"V" ? TStat::CustomerJournal : TStat::SupplierJournal,
                      Text(nfolyo, QStringLiteral("F02"), DocNumberSize).trimmed(),
                      InvoiceMonth(nfolyo.FieldByName(QStringLiteral("F09"))->AsDateTime(), year)});
    });
}

void ZeroCounts(TTable &table)
{
    // A new row starts every month at 0 so that AddToField can add onto it.
    for (int month = 0; month < TStat::MonthCount; ++month) {
        table.FieldByName(TStat::CountField(u'T', month))->SetAsInteger(0);
        table.FieldByName(TStat::CountField(u'B', month))->SetAsInteger(0);
    }
}

void AddToField(TTable &table, const QString &field, int amount)
{
    // Reads and rewrites the current row, so the caller must already have called Edit or Append.
    TField *target = table.FieldByName(field);
    target->SetAsInteger(target->AsInteger() + amount);
}

// A numbered document counts once per month however many items it has; every item without a
// number counts as a document of its own.
void AddToDetail(TTable &detail, const TPostedItem &item)
{
    // The key is journal and document number, so all items without a number in one journal share
    // the key (naplo, empty) and pile up in one row. An invoice A1 with three items in month 3
    // gives T03 = 3 and B03 = 1; two unnumbered entries in month 5 give T05 = 2 and B05 = 2.
    if (detail.FindKey({item.Naplo, item.DocNumber})) {
        detail.Edit();
    } else {
        detail.Append();
        detail.FieldByName(QStringLiteral("naplo"))->SetAsInteger(item.Naplo);
        detail.FieldByName(QStringLiteral("sorszam"))->SetAsString(item.DocNumber);
        ZeroCounts(detail);
    }
    AddToField(detail, TStat::CountField(u'T', item.Month), 1);
    const QString documents = TStat::CountField(u'B', item.Month);
    if (item.DocNumber.isEmpty())
        AddToField(detail, documents, 1);
    else
        detail.FieldByName(documents)->SetAsInteger(1);
    detail.Post();
}

void AddToSummary(TTable &summary, const TTable &detail)
{
    // The whole detail row is added to the row of its journal, which is created with its name and
    // zero counts on first sight; summing B over the details gives the documents per journal.
    const int naplo = detail.FieldByName(QStringLiteral("naplo"))->AsInteger();
    if (summary.FindKey({naplo})) {
        summary.Edit();
    } else {
        summary.Append();
        summary.FieldByName(QStringLiteral("naplo"))->SetAsInteger(naplo);
        summary.FieldByName(QStringLiteral("naplonev"))->SetAsString(TStat::JournalName(naplo));
        ZeroCounts(summary);
    }
    for (int month = 0; month < TStat::MonthCount; ++month) {
        for (const QChar prefix : {u'T', u'B'}) {
            const QString field = TStat::CountField(prefix, month);
            AddToField(summary, field, detail.FieldByName(field)->AsInteger());
        }
    }
    summary.Post();
}

// The user's rows of the STA table that the period report asks for, copied into visits.
void CopyUserVisits(TDorvinDB &db, TStatisztika &work, TTable &visits,
                    const TStatParameterek &params, TTable &statTable, int user,
                    TProgressScope &progress)
{
    // Limits statTable to the rows of this user; CancelRange at the end lets the next user's range
    // start from the whole table.
    statTable.SetRange({user}, {user});
    for (statTable.First(); !statTable.Eof(); statTable.Next()) {
        // Work is reused for every row; Qualifies checks the period and the kind of the visit.
        db.ReadStatisztika(statTable, work);
        if (!params.Qualifies(work))
            continue;
        // Any nonzero write result ends the whole selection in the caller's catch.
        if (db.WriteStatisztika(visits, work, true) != 0)
            throw EDatabaseError(QStringLiteral("A látogatás nem másolható."));
        // Only copied visits advance the progress.
        progress.Step();
    }
    statTable.CancelRange();
}

} // namespace

void TStat::StartSession(TDorvinDB &db, TListak &listak)
{
    // Both objects are kept, not owned; StoreSession and the temporary-table builders return false
    // while they are null.
    Db = &db;
    Listak = &listak;
    Session = TStatisztika();
    // The program visit starts now; StoreProgramVisit sets its end.
    Session.BE = DateTimeUtil::Now();
}

bool TStat::StoreProgramVisit()
{
    Session.KI = DateTimeUtil::Now();
    // Mkod 0 marks a program visit, which Qualifies and TStatTotals::Add tell apart from posting
    // visits, and SRec 0 records no stored items; Fkod takes the logged-in user's number.
    Session.SRec = 0;
    Session.Mkod = 0;
    Session.Fkod = qint16(Param->UserNo);
    return StoreSession(Session);
}

bool TStat::StoreSession(TStatisztika &rec)
{
    TTable table;
    // The table of the open year (Param->Ev) is opened for each call and closed again, so nothing
    // stays open between visits.
    if (!Db || !Db->OpenStatisztikaTable(table, Param->Ev))
        return false;
    const int result = Db->WriteStatisztika(table, rec, true);
    // -1 shows message 4 and 1 shows message 128, other results pass silently; once the table
    // opened, true is returned in every case.
    if (result == -1)
        MessageService().ShowMessage(4, {}, TMessageIcon::Information);
    else if (result == 1)
        MessageService().ShowMessage(128, {}, TMessageIcon::Information);
    Db->CloseStatisztikaTable(table);
    return true;
}

bool TStat::CreateSessionTempTables(TTable &users, TTable &visits)
{
    // users is keyed by Pass_Sorszam with a case-insensitive name index Nevindex on
    // Pass_Tnev;Pass_sorszam; visits is keyed by Fkod;Mkod;TKey, where the autoincrement TKey
    // keeps repeated visits of the same user and kind apart.
    return Listak
           && Listak->CreateTempTables(users,
                                       {DefineUserFields, QStringLiteral("Pass_Sorszam"), QStringLiteral("Nevindex"),
                                        QStringLiteral("Pass_Tnev;Pass_sorszam"), ixCaseInsensitive},
                                       visits, {DefineVisitFields, QStringLiteral("Fkod;Mkod;TKey"), {}, {}}, true);
}

bool TStat::CreateJournalCountTempTables(TTable &detail, TTable &summary)
{
    // detail is keyed by Naplo;Sorszam and summary by Naplo, the keys AddToDetail and AddToSummary
    // look up.
    return Listak
           && Listak->CreateTempTables(detail, {DefineDetailFields, QStringLiteral("Naplo;Sorszam"), {}, {}}, summary,
                                       {DefineSummaryFields, QStringLiteral("Naplo"), {}, {}}, true);
}

void TStat::DropTempTables(TTable &t1, TTable &t2)
{
    TListak::DropTempTables(t1, t2);
}

int TStat::SelectSessionData(TTable &users, TTable &visits, const TStatParameterek &params,
                             TTable &statTable, TTable &userTable)
{
    try {
        users.EmptyTable();
        visits.EmptyTable();
        userTable.SetIndexName(QString());
        // The maximum allows one step per selected user plus one per row of statTable, the most
        // visits that could be copied.
        TProgressScope progress(QStringLiteral("Adatok leválogatása"), 1,
                                int(params.UserCodes.size()) + statTable.RecordCount());
        for (const QString &code : params.UserCodes) {
            // A code that is not a number becomes 0 through toInt; a user number not found is
            // skipped but still steps the progress.
            if (userTable.FindKey({code.toInt()})) {
                TUserAdat user;
                Db->ReadUser(userTable, user);
                users.Append();
                users.FieldByName(QStringLiteral("Pass_Sorszam"))->SetAsInteger(user.Pass_Sorszam);
                users.FieldByName(QStringLiteral("Pass_TNev"))->SetAsString(user.Pass_TNev);
                users.Post();
                CopyUserVisits(*Db, Work, visits, params, statTable, user.Pass_Sorszam, progress);
            }
            progress.Step();
        }
        // 0 once any user was found, even if none of the found users had a qualifying visit.
        return users.IsEmpty() ? 1 : 0;
    } catch (const std::exception &error) {
        // Any std::exception is logged and ends with -1 after users is handed to CancelQuietly.
        qCWarning(lcOutput) << "SelectSessionData:" << error.what();
        CancelQuietly(users);
        return -1;
    }
}

int TStat::CountPostedItems(TTable &detail, TTable &summary, int year)
{
    try {
        QList<TPostedItem> items;
        // Both sources are read completely before the tables are emptied, so a failure while
        // reading leaves detail and summary as they were.
        CollectEntries(*Db, year, items);
        CollectInvoices(*Db, year, items);
        detail.EmptyTable();
        summary.EmptyTable();
        {
            // The block ends this first progress before the second pass starts its own bar; the +1
            // keeps the maximum above the minimum 0 even when nothing was collected.
            TProgressScope progress(QString(), 0, int(items.size()) + 1);
            for (const TPostedItem &item : std::as_const(items)) {
                AddToDetail(detail, item);
                progress.Step();
            }
        }
        TProgressScope progress(QString(), 0, detail.RecordCount() + 1);
        // Runs only after every item is in detail, so each row's counts are final when they are
        // summed.
        for (detail.First(); !detail.Eof(); detail.Next()) {
            AddToSummary(summary, detail);
            progress.Step();
        }
        // Summary is empty only when no item was collected at all.
        return summary.IsEmpty() ? 1 : 0;
    } catch (const std::exception &error) {
        qCWarning(lcOutput) << "CountPostedItems:" << year << error.what();
        CancelQuietly(detail);
        CancelQuietly(summary);
        return -1;
    }
}

QString TStat::JournalName(int naplo)
{
    switch (naplo) {
    case CustomerJournal:
        return QStringLiteral("Vevő");
    case SupplierJournal:
        return QStringLiteral("Szállító");
    case ImportedDrawer:
        return QStringLiteral("Idegen adatok");
    default:
        // Drawers 1..5 and any other number not listed reach the default, so 3 gives "3. fiók".
        return QString::number(naplo) + QStringLiteral(". fiók");
    }
}

QString TStat::CountField(QChar prefix, int month)
{
    // 'T' with month 3 gives "T03" and 'B' with 13 gives "B13", the columns DefineCounts creates.
    return prefix + LeadingZeros(QString::number(month), 2);
}
