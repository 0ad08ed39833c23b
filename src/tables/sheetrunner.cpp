/*
 * Runs one evaluation of a user-defined table without its dialog. Run applies the period dates,
 * settles the output file, saves the margins and evaluates, then shows the failure or hands the
 * filled TSheetRun to Output. Evaluation happens inside ReadInOneState, whose callback loads the
 * table, opens the year's turnovers through TOpenPeriod and drives TSheetEvaluator with progress.
 * The period fields of the TZKDB and the months and table pointers of the TKif are written here,
 * and only the table pointers are cleared again. Failures come back as message text; an
 * EDatabaseError from reading is caught and turned into text.
 */
#include "sheetrunner.h"

#include "tables/formula/kif.h"

#include "database/context/kozoswintools.h"
#include "database/context/messages.h"
#include "database/context/messageservice.h"
#include "database/context/progdir.h"
#include "database/books/zkdb.h"
#include "platform/log/logcategories.h"
#include "output/windows/frmpdfall.h"
#include "output/windows/waitcursor.h"
#include "platform/tableengine/dberror.h"
#include "platform/tableengine/readsnapshot.h"
#include "platform/tableengine/table.h"

#include "sheetsettings.h"

namespace {

// Numbers of the program's message texts, passed to MessageService or GetMessageText.
constexpr quint16 MsgNoHtmlName = 17;
constexpr quint16 MsgNotEvaluated = 18;
constexpr quint16 MsgBadDate = 54;
constexpr quint16 MsgTableUnreadable = 12;
constexpr quint16 MsgOpenFailed = 81;

const QString ThousandsSuffix = QStringLiteral(" (Az értékek ezer forintban értendők)");
const QString DefaultPdfName = QStringLiteral("tablazatok.pdf");
constexpr qint16 Portrait = 0;

void ShowError(const QString &text)
{
    MessageService().ShowText(text, TMessageIcon::Error);
}

// The chart, the period's accounts and the formula context's view of them live for one run:
// the chart closes and the context forgets the rows and the chart however the run ends.
class TOpenPeriod
{
public:
    TOpenPeriod(TKif &kif, TZKDB &zkdb) : m_kif(kif), m_zkdb(zkdb) {}
    ~TOpenPeriod()
    {
        m_zkdb.ClosePeriodTurnover(m_nap);
        // NapTable points at m_nap, which dies with this guard, so the pointer must not outlive
        // it; ZKDB is left set.
        m_kif.NapTable = nullptr;
        m_kif.Rows = nullptr;
    }
    TOpenPeriod(const TOpenPeriod &) = delete;
    TOpenPeriod &operator=(const TOpenPeriod &) = delete;

    bool Open(int year)
    {
        // On failure the context is left untouched, yet the destructor still calls
        // ClosePeriodTurnover.
        if (!m_zkdb.OpenPeriodTurnover(m_nap, year))
            return false;
        m_kif.NapTable = &m_nap;
        m_kif.ZKDB = &m_zkdb;
        return true;
    }

private:
    TKif &m_kif;
    TZKDB &m_zkdb;
    TTable m_nap;
};

// The progress display counts rows × passes and goes when the evaluation ends.
class TEvaluationProgress
{
public:
    explicit TEvaluationProgress(int steps)
    {
        // KozosWinTools may be null; every call checks it, so a run without it simply shows no
        // progress.
        if (KozosWinTools)
            KozosWinTools->StartProgress(0, steps);
    }
    ~TEvaluationProgress()
    {
        if (KozosWinTools)
            KozosWinTools->HideProgress();
    }
    TEvaluationProgress(const TEvaluationProgress &) = delete;
    TEvaluationProgress &operator=(const TEvaluationProgress &) = delete;

    // Static, so that its address serves as the evaluator's OnRowDone without an instance.
    static void Step()
    {
        if (KozosWinTools)
            KozosWinTools->StepProgress(1);
    }
};

} // namespace

QStringList SheetTables(const TZKDB &zkdb, int tableNumber, int year)
{
    // The table files of the table itself, followed by the turnover tables zkdb lists for the
    // year; ReadInOneState reads them all in one state.
    return TTablazat2::TablesRead(tableNumber, year) + zkdb.PeriodTurnoverTables(year);
}

TSheetRunner::TSheetRunner(TKif &kif, TZKDB &zkdb, TIniFile &settings)
    : AskPdf(&TfrmpdfAll::Ask),
      Now(&QDateTime::currentDateTime),
      m_kif(kif),
      m_zkdb(zkdb),
      m_settings(settings)
{
}

void TSheetRunner::SetPeriodMode(bool on)
{
    m_zkdb.PeriodMode = on;
}

std::optional<QString> TSheetRunner::ApplyPeriodDate(int field, const QString &text)
{
    const std::optional<SheetInput::TPeriodDate> date = SheetInput::ParsePeriodDate(text);
    if (!date) {
        MessageService().ShowMessage(MsgBadDate);
        return std::nullopt;
    }
    // Any field other than FromField sets the upper bound.
    if (field == FromField) {
        m_zkdb.PeriodFrom = date->Text;
        m_kif.FromMonth = qint16(date->Month);
    } else {
        m_zkdb.PeriodTo = date->Text;
        m_kif.ToMonth = qint16(date->Month);
    }
    return date->Text;
}

TSheetRunEnd TSheetRunner::Run(const TSheetSource &source, const TSheetChoices &choices)
{
    // A refused date stops the run before anything is asked or written, so the output never
    // covers a period the user did not type.
    m_zkdb.PeriodMode = choices.PeriodMode;
    if (choices.PeriodMode) {
        if (!ApplyPeriodDate(FromField, choices.FromDate))
            return TSheetRunEnd::BadFromDate;
        if (!ApplyPeriodDate(ToField, choices.ToDate))
            return TSheetRunEnd::BadToDate;
    }
    TSheetRun run;
    if (!AskOutputFile(source, choices, run))
        return TSheetRunEnd::Close;
    // The margins are saved only once the output file is settled, so a missing HTML name or a
    // cancelled PDF dialog closes without saving them. Every later failure still ends in Close.
    SheetSettings::WriteMargins(m_settings, choices.Margins);
    run.Margins = choices.Margins;
    QString failure;
    {
        const TWaitCursor wait;
        failure = EvaluateInto(source, choices, run);
    }
    if (!failure.isEmpty())
        ShowError(failure);
    else if (Output && !Output(run))
        qCWarning(lcTables) << "the output of table" << source.TableNumber << "failed";
    return TSheetRunEnd::Close;
}

// The output's file: the HTML name completed, or the PDF options asked.
bool TSheetRunner::AskOutputFile(const TSheetSource &source, const TSheetChoices &choices, TSheetRun &run)
{
    run.Output = choices.Output;
    run.ShowHtml = choices.ShowHtml;
    if (choices.Output == TSheetOutputKind::Html) {
        run.HtmlFileName = SheetInput::ResolveHtmlFileName(choices.HtmlFileName, source.HtmlDir);
        if (run.HtmlFileName.isEmpty()) {
            MessageService().ShowMessage(MsgNoHtmlName, {}, TMessageIcon::Error);
            return false;
        }
    }
    if (choices.Output == TSheetOutputKind::Pdf) {
        run.Par.Orientation = Portrait;
        // The proposed name is tablazatok.pdf in the PDF folder; an unset AskPdf counts as a
        // cancel.
        run.Par.FileName = WithTrailingSlash(source.PdfDir) + DefaultPdfName;
        return AskPdf && AskPdf(run.Par);
    }
    return true;
}

// Empty on success, else the failure's message; the hourglass is gone before it shows. The
// table and every turnover it sums come from one state of the books.
QString TSheetRunner::EvaluateInto(const TSheetSource &source, const TSheetChoices &choices, TSheetRun &run)
{
    QString failure;
    try {
        // The callback's flag is ignored; each call overwrites failure, so the last call's result
        // is what counts.
        ReadInOneState(source.DataDir, SheetTables(m_zkdb, source.TableNumber, source.Year),
                       [&](bool) { failure = EvaluateOnce(source, choices, run); });
    } catch (const EDatabaseError &error) {
        qCWarning(lcTables) << "table" << source.TableNumber << "could not read the books:" << error.Message();
        return error.Message();
    }
    return failure;
}

QString TSheetRunner::EvaluateOnce(const TSheetSource &source, const TSheetChoices &choices, TSheetRun &run)
{
    // Every call starts from a fresh load, replacing any table a previous call left in run.
    run.Tablazat = std::make_unique<TTablazat2>(source.TableNumber, source.Year, source.DataDir);
    if (run.Tablazat->State == TTablazat2::LoadFailed) {
        qCWarning(lcTables) << "table" << source.TableNumber << "of" << source.Year << "cannot be loaded";
        // The file name follows the message: table 3 gives N<year>T03.DB, the number padded to two
        // digits.
        return GetMessageText(MsgTableUnreadable)
            + QStringLiteral("N%1T%2.DB").arg(source.Year).arg(source.TableNumber, 2, 10, QLatin1Char('0'));
    }
    run.TitleSuffix = choices.Thousands ? ThousandsSuffix : QString();
    run.Language = source.Language;

    // Declared before the progress and the evaluator, so those two are destroyed first and the
    // context is detached last, also on each early return below.
    TOpenPeriod period(m_kif, m_zkdb);
    if (!period.Open(source.Year))
        return GetMessageText(MsgOpenFailed) + QStringLiteral("N%1NAP.DB").arg(source.Year);
    const TSheetEvaluation how = Evaluation(source, choices);
    // One step per row and pass: 40 rows in 2 passes make 80 steps.
    const TEvaluationProgress progress(int(run.Tablazat->Rows.size()) * how.Passes);
    TSheetEvaluator evaluator(m_kif);
    evaluator.OnRowDone = &TEvaluationProgress::Step;
    if (!evaluator.EvaluateTable(*run.Tablazat, how))
        return GetMessageText(MsgNotEvaluated) + u'\n' + evaluator.FailureText();
    return {};
}

TSheetEvaluation TSheetRunner::Evaluation(const TSheetSource &source, const TSheetChoices &choices) const
{
    const QDateTime now = Now ? Now() : QDateTime::currentDateTime();
    const QLatin1Char zero('0');
    TSheetEvaluation how;
    // Fewer passes than MinPasses are raised to it, so 1 becomes 2.
    how.Passes = std::max(choices.Passes, SheetSettings::MinPasses);
    how.PeriodMode = choices.PeriodMode;
    how.FromMonth = choices.FromMonth;
    how.ToMonth = choices.ToMonth;
    how.Thousands = choices.Thousands;
    // Positional values: the year padded to four digits, the two months to two (3 gives 03), the
    // company, the moment's date and time, and the tax number.
    how.Placeholders = {QStringLiteral("%1").arg(source.Year, 4, 10, zero),
                        QStringLiteral("%1").arg(choices.FromMonth, 2, 10, zero),
                        QStringLiteral("%1").arg(choices.ToMonth, 2, 10, zero),
                        source.Company,
                        now.toString(QStringLiteral("yyyy.MM.dd")),
                        now.toString(QStringLiteral("hh:mm:ss")),
                        source.TaxNumber};
    return how;
}
