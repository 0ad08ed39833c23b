#pragma once

#include <QString>
#include <QStringList>

class QIODevice;
class TDorvinDB;
class TListak;
class TTable;

// The options of the last HTML or text list of the open company, and the writers of those
// lists. One exists per open company, created empty by the company opening and handed to
// every report window.
class TNListak
{
public:
    QString Port;              // text route: the printer queue the print program gets
    qint16 PrinterType = 0;    // text route: 0 "Epson", 1 "Hp", 2 "PC 852 Hp", 3 "Egyéb"
    int LinesPerPage = 0;      // text route: a report starts a new page past this - 4 lines
    QString CondensedOn;       // text route: printer control expressions switching condensed
    QString CondensedOff;      //   print on and off
    QString FileName;          // HTML or text output file
    bool ToDos = false;        // text route: convert to the DOS character set
    bool Cp852 = false;        // text route: keep the code page 852 letters (with ToDos)
    bool ShowOrPrint = false;  // HTML: open the file after writing; text: print it
    bool FormFeed = false;     // text route: form feed after the end line

    // HTML writer
    // The writers append fixed lines (CR LF) in ISO-8859-2 to the caller's open file. Every
    // text passed in is escaped; characters ISO-8859-2 lacks become character references.
    // A failed write throws std::runtime_error. Cells and captions are those of the columns
    // of a list kind (1..18); missing ones count as empty, further ones are ignored.
    // Only ".htm" and ".html" files are written and opened: the name with ".html" appended
    // when it ends in neither (letter case does not count).
    static QString HtmlFileName(const QString &fileName);
    static bool IsHtmlFileName(const QString &fileName);
    // 0 for a kind outside 1..18.
    static int HtmlColumnCount(int kind);
    static void WriteHtmlHead(QIODevice &f, const QString &title);
    static void WriteHtmlBodyStart(QIODevice &f);
    static void WriteHtmlPageHeader(QIODevice &f, const QString &programName,
                                    const QString &taxNumber, const QString &date,
                                    const QString &subtitle, const QString &title,
                                    const QString &databases);
    static void WriteHtmlColumnHeaders(QIODevice &f, const QStringList &captions, int kind);
    static void WriteHtmlDataRow(QIODevice &f, const QStringList &cells, int kind, bool highlight);
    static void WriteHtmlTotalRow(QIODevice &f, const QStringList &cells, int kind);
    static void WriteHtmlBlankRow(QIODevice &f, int kind);
    static void WriteHtmlRule(QIODevice &f);
    static void WriteHtmlLeftText(QIODevice &f, const QString &text);
    static void WriteHtmlRightText(QIODevice &f, const QString &text);
    static void WriteHtmlCenterText(QIODevice &f, const QString &text);
    static void WriteHtmlEnd(QIODevice &f);
    // Shows a written list with the desktop's program for HTML files; any other file is left
    // alone. False when it was not shown; a browser that cannot be started is reported with
    // the file's name.
    static bool OpenDocument(const QString &fileName);

    // Text writer
    // Every line ends in CR LF; a failed write throws std::runtime_error, which ends the
    // report's output step. Texts go through ConvertPrintText with ToDos and Cp852; margins,
    // the page number and the control lines are written as they are.

    // The columns of text list `kind` (1..19) and the sum of their widths; 0 for other kinds.
    static int TextColumnCount(int kind);
    static int TextLineWidth(int kind);
    // The value of CondensedOn (on) or CondensedOff (off) as one line; an empty line when the
    // expression gives no text.
    void WritePrinterControl(QIODevice &f, bool on) const;
    // The 14 lines that head every page.
    void WriteTextPageHeader(QIODevice &f, const QString &programName, int kind, int pageNumber,
                             const QString &taxNumber, const QString &date,
                             const QString &subtitle, const QString &title,
                             const QString &databases) const;
    void WriteTextRuleLine(QIODevice &f, int kind) const;
    // Cell i goes into column i, fitted to its width; missing cells are empty and cells past
    // the kind's columns are ignored. A centred column cuts a longer cell; the others write it
    // whole. Two cells never touch: a cell whose text would begin right after the text of the
    // cell before it gets one blank in front, and the rest of the line moves right.
    void WriteTextColumnHeaders(QIODevice &f, const QStringList &captions, int kind) const;
    void WriteTextDataRow(QIODevice &f, const QStringList &cells, int kind) const;
    void WriteTextBlankLine(QIODevice &f, int kind) const;
    void WriteTextDoubleRuleLine(QIODevice &f, int kind) const;
    void WriteTextLeftLine(QIODevice &f, const QString &text, int kind) const;
    void WriteTextRightLine(QIODevice &f, const QString &text, int kind) const;
    void WriteTextCenterLine(QIODevice &f, const QString &text, int kind) const;
    // The continuation line and a form feed.
    void WriteTextPageBreak(QIODevice &f, int kind) const;
    // The end line, and a form feed when FormFeed is set.
    void WriteTextEnd(QIODevice &f, int kind) const;
    // Prints FileName raw on the printer queue that Port names, without waiting; false, with
    // a message, when Port is no queue name or the print program cannot be started.
    bool PrintTextFile() const;

    // Selection temporary tables
    // The two tables of a partner or work-number picker: every candidate, and the chosen
    // ones. Each table gets its own name from listak in the work directory (Kini->Tmp) and is
    // created and opened there; the chosen partners' table also has the index "KodIndex".
    // False on any error; what was created stays.
    static bool CreatePartnerTempTables(TListak &listak, TTable &t1, TTable &t2);
    static bool CreateWorkNumberTempTables(TListak &listak, TTable &t1, TTable &t2);
    // Empties temp and copies every row of the source from its first, as db reads it. False
    // on any error; the rows copied so far stay.
    static bool FillPartnerTempTable(TDorvinDB &db, TTable &temp, TTable &partnerTable);
    static bool FillWorkNumberTempTable(TDorvinDB &db, TTable &temp, TTable &munkszTable);
    // Closes and deletes both tables; a table never created is skipped. Engine errors reach
    // the caller.
    static void DropPartnerTempTables(TTable &t1, TTable &t2);
    static void DropWorkNumberTempTables(TTable &t1, TTable &t2);
};
