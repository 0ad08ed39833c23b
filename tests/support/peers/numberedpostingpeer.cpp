// A second user of a company while the tests list its books: posts the numbered postings one
// by one as the entry window does, runs the analytical VAT register again and again, or
// evaluates a sheet.
//
// numberedpostingpeer post <company dir> <count> <VAT key> <customer> <supplier>: records
// and posts postings 1..count, each in its own transaction, printing "posted <number>
// <result>" after each and "done" at the end. Exit code 0 when every posting gave Ok, 1 at
// the first that did not, 2 when the tables cannot be opened.
//
// numberedpostingpeer list <company dir> <work dir> <runs> [<descriptors>]: computes the
// suppliers' analytical VAT register of the whole year that many times as "Lista" does, its
// temporary tables in the work dir, printing "listed <result> <documents>" after each run (the
// documents of its items in the order listed, comma-separated) and "done" at the end. Exit
// code 0. With descriptors, the process may open no more files than that (soft and hard
// limit), as a desktop session may allow.
//
// numberedpostingpeer sheet <company dir> <work dir> <from> <to> [<descriptors>]: evaluates the
// year's table 1 in "Napi" mode from <from> to <to> (yyyymmdd) as "&Rendben" does, printing
// "listed 0 <values>" (the A values of its rows, comma-separated) or "listed -1 <message>", and
// "done". Exit code 0.
#include "support/fixtures/inputrow.h"
#include "support/fixtures/numberedpostings.h"

#include "database/books/zkdb.h"
#include "database/context/kini.h"
#include "database/context/param.h"
#include "database/context/programcontext.h"
#include "database/context/messageservice.h"
#include "database/context/reportparams.h"
#include "output/lists/listak.h"
#include "reports/afaanal/afaanaldata.h"
#include "reports/frame/listingrun.h"
#include "tables/formula/kif.h"
#include "tables/sheetrunner.h"

#include "platform/ini/inifile.h"

#include "platform/tableengine/table.h"

#include <QApplication>
#include <QDir>
#include <QString>
#include <QStringList>
#include <cstdio>
#include <optional>
#include <sys/resource.h>

namespace {

using namespace NumberedPostings;

void Say(const QString &line)
{
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
}

void RecordInvoice(TTable &input, const TSorAdatFolyo &invoice)
{
    input.Append();
    input.FieldByName("FIOKKOD")->SetAsInteger(invoice.FIOKKOD);
    input.FieldByName("S02")->SetAsString(invoice.S02);
    input.FieldByName("S06")->SetAsString(invoice.S06);
    input.FieldByName("S80")->SetAsInteger(invoice.S80);
    input.FieldByName("S07")->SetAsFloat(invoice.S07);
    input.FieldByName("S09")->SetAsString(invoice.S09);
    input.FieldByName("S11")->SetAsString(invoice.S11);
    input.FieldByName("NUSER")->SetAsInteger(invoice.NUSER);
    input.FieldByName("TAROLVA")->SetAsInteger(0);
    input.Post();
}

int PostAll(const QString &dir, int count, const TMasterKeys &keys)
{
    TZKDB db(dir);
    TTable mTable, input, invoiceInput, nfolyo, partner, nap;
    if (!db.OpenPostingTables(Year) || !db.OpenMteTable(mTable, Year, User)
        || !db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01A")), QString(), input)
        || !db.OpenTable(TZKDB::YearTableName(Year, QStringLiteral("01F")), QString(), invoiceInput)
        || !db.OpenNfolyoTable(nfolyo) || !db.OpenPartnerTable(partner) || !db.OpenNapTable(nap, Year))
        return 2;
    for (int number = 1; number <= count; ++number) {
        TPlanned planned = Plan(number, count, keys);
        TPostingResult result = TPostingResult::Ok;
        if (planned.IsInvoice) {
            RecordInvoice(invoiceInput, planned.Invoice);
            result = db.PostFolyoEntry(nfolyo, planned.Invoice, partner, nap, &invoiceInput);
        } else {
            RecordInputRow(input, planned.Entry);
            result = db.PostEntry(mTable, planned.Entry, &input);
        }
        Say(QStringLiteral("posted %1 %2").arg(number).arg(ResultCode(result)));
        if (result != TPostingResult::Ok)
            return 1;
    }
    db.ClosePostingTables();
    Say(QStringLiteral("done"));
    return 0;
}

QStringList Documents(TTable &detail)
{
    QStringList documents;
    for (detail.First(); !detail.Eof(); detail.Next())
        documents << detail.FieldByName("BSZ")->AsString();
    return documents;
}

int ListAgain(const QString &dir, const QString &workDir, int runs)
{
    Kini->Tmp = workDir;
    QDir().mkpath(workDir);
    TZKDB db(dir);
    TListak listak(dir);
    const TAFAAnalParam params = SuppliersVatRegister();
    TTable result, detail;
    for (int run = 0; run < runs; ++run) {
        const int answer = ComputeListing(dir, {
            .Create = [&] { return CreateAfaAnalTemp(listak, result, detail); },
            .Compute = [&] { return ComputeAfaAnal(db, result, detail, params); },
            .Route = {},
            .Drop = [&] { DropAfaAnalTemp(result, detail); },
            .Tables = AfaAnalTables(Year),
        });
        const QStringList documents = answer == ListingResult::Data ? Documents(detail) : QStringList();
        DropAfaAnalTemp(result, detail);
        Say(QStringLiteral("listed %1 %2").arg(answer).arg(documents.join(QLatin1Char(','))));
    }
    Say(QStringLiteral("done"));
    return 0;
}

// The sheet's message box: its text is the run's answer.
class TLastMessage : public IMessageService
{
public:
    QString Text;

protected:
    void Show(TMessageIcon, quint16, const QString &text) override { Text = text; }
    bool Ask(quint16, const QString &, TDefaultAnswer) override { return false; }
};

int EvaluateSheet(const QString &dir, const QString &workDir, const QString &from, const QString &to)
{
    QDir().mkpath(workDir);
    TLastMessage messages;
    SetMessageService(&messages);
    TZKDB db(dir);
    TKif kif;
    TIniFile settings(workDir + QStringLiteral("/velkar32.ini"));
    TSheetRunner runner(kif, db, settings);
    QStringList values;
    runner.Output = [&values](TSheetRun &run) {
        for (const TTablazat2SorAdat &row : run.Tablazat->Rows)
            values << QString::number(row.A, 'f', 2);
        return true;
    };
    TSheetSource source;
    source.TableNumber = 1;
    source.Year = Year;
    source.DataDir = dir;
    TSheetChoices choices;
    choices.PeriodMode = true;
    choices.FromDate = from;
    choices.ToDate = to;
    runner.Run(source, choices);
    SetMessageService(nullptr);
    Say(values.isEmpty() ? QStringLiteral("listed -1 ") + messages.Text
                         : QStringLiteral("listed 0 ") + values.join(QLatin1Char(',')));
    Say(QStringLiteral("done"));
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    const bool post = args.size() == 6 && args[0] == QStringLiteral("post");
    const bool list = (args.size() == 4 || args.size() == 5) && args[0] == QStringLiteral("list");
    const bool sheet = (args.size() == 5 || args.size() == 6) && args[0] == QStringLiteral("sheet");
    if (!post && !list && !sheet)
        return 2;
    const int limitArg = list ? 4 : 5;
    if (!post && args.size() > limitArg) {
        const rlimit descriptors{rlim_t(args[limitArg].toULong()), rlim_t(args[limitArg].toULong())};
        if (setrlimit(RLIMIT_NOFILE, &descriptors) != 0)
            return 2;
    }
    // The sheet's run shows the hourglass.
    std::optional<QApplication> application;
    if (sheet) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        application.emplace(argc, argv);
    }
    InitProgramContext();
    Param->Ev = Year;
    Param->UserNo = User;
    const int code = post   ? PostAll(args[1], args[2].toInt(), {args[3].toInt(), args[4].toInt(), args[5].toInt()})
                     : list ? ListAgain(args[1], args[2], args[3].toInt())
                            : EvaluateSheet(args[1], args[2], args[3], args[4]);
    FinalizeProgramContext();
    return code;
}
