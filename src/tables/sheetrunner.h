#pragma once

#include "sheetevaluator.h"
#include "sheetinput.h"
#include "sheetrun.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class TIniFile;
class TKif;
class TZKDB;

// The table to evaluate and what the run takes from the program's settings and company.
struct TSheetSource
{
    int TableNumber = 0;  // 1..19
    int Year = 0;
    QString DataDir;      // the company directory
    int Language = 0;     // the table window's language
    QString Company;      // {ceg}
    QString TaxNumber;    // {adoszam}
    QString HtmlDir;      // the HTML folder of the settings; empty: the data root
    QString PdfDir;       // the PDF folder of the settings
};

// The choices of the evaluation dialog.
struct TSheetChoices
{
    bool Thousands = false;
    bool PeriodMode = false;  // "Napi": the date range, else "Havi": the month range
    int FromMonth = 0;
    int ToMonth = 12;
    QString FromDate;         // "yyyymmdd" as typed; read in period mode only
    QString ToDate;
    int Passes = 2;
    TSheetOutputKind Output = TSheetOutputKind::Printer;
    QString HtmlFileName;     // as typed
    bool ShowHtml = false;
    TSheetMargins Margins;
};

// How a run ended: the dialog closes, or stays open on the date field that was refused.
enum class TSheetRunEnd { Close, BadFromDate, BadToDate };

// The tables an evaluation of the table reads (see TableLayouts::RunTables): its own, the
// year's chart, and in "Napi" mode the journal of each year of the period zkdb holds.
QStringList SheetTables(const TZKDB &zkdb, int tableNumber, int year);

// What "&Rendben" of the evaluation dialog does, without the dialog: checks the choices,
// remembers the margins, loads and evaluates the table over its year's chart (or the period's
// turnovers) and hands the result to Output. Every failure shows its message and outputs
// nothing: a refused date 54 (a warning), no HTML name 17, a table that cannot be read 12, a
// chart or period that cannot be opened 81 with the chart's name, a formula that fails 18
// with the row and the reason (errors).
class TSheetRunner
{
public:
    // The period bounds of the date fields.
    static constexpr int FromField = 1;
    static constexpr int ToField = 2;

    // kif: the table window's formula context; zkdb: the company's database object, whose
    // period fields the run sets and leaves set; settings: "velkar32.ini".
    TSheetRunner(TKif &kif, TZKDB &zkdb, TIniFile &settings);

    // The output of an evaluated table; unset, a run evaluates and outputs nothing.
    TSheetWriter Output;
    // The PDF options dialog; false when cancelled.
    std::function<bool(THtmlPar &)> AskPdf;
    // The moment {dat} and {ido} show.
    std::function<QDateTime()> Now;

    // The list type: "Napi" turns the company's period mode on, "Havi" off.
    void SetPeriodMode(bool on);
    // Leaving a date field (FromField or ToField): the typed bound becomes the period's bound
    // and comes back written in full; message 54 and nothing set when a part is not a number.
    std::optional<QString> ApplyPeriodDate(int field, const QString &text);
    TSheetRunEnd Run(const TSheetSource &source, const TSheetChoices &choices);

private:
    bool AskOutputFile(const TSheetSource &source, const TSheetChoices &choices, TSheetRun &run);
    QString EvaluateInto(const TSheetSource &source, const TSheetChoices &choices, TSheetRun &run);
    QString EvaluateOnce(const TSheetSource &source, const TSheetChoices &choices, TSheetRun &run);
    TSheetEvaluation Evaluation(const TSheetSource &source, const TSheetChoices &choices) const;

    TKif &m_kif;
    TZKDB &m_zkdb;
    TIniFile &m_settings;
};
