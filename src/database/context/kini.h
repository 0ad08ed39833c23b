#pragma once

#include <QString>

class TIniFile;

// The settings of the machine, in kelvar32.ini of the configuration directory. Every call
// opens the file, works and closes it again.
class TKini
{
public:
    explicit TKini(const QString &fileName = DefaultFileName());
    static QString DefaultFileName();
    // The system temporary directory + "velkar-<user>/".
    static QString DefaultWorkDir();
    QString FileName() const { return m_fileName; }

    bool ToolBar = false;
    QString Net;          // network control directory of the table engine
    QString Tmp;          // work directory: private directory, temporary tables
    QString HTML;         // last folder of HTML list output
    QString TXT;          // last folder of text list output
    QString Pdf;          // folder of PDF list output
    int RefreshInt = 0;   // refresh timers of the shared-table windows, milliseconds
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;
    // The main window was maximised when the program ended; Top, Left, Height and Width are
    // then the placement it comes back to. A first start opens maximised: the default
    // placement is too small for the larger windows.
    bool Maximized = true;
    QString Vevok;        // VAT analytics columns for customers
    QString Szallitok;    // VAT analytics columns for suppliers
    bool WARM = false;    // no warning about an old backup when a company is chosen
    qint16 Kulso = 0;     // not 0: PDF lists in the desktop's reader
    bool Embed = false;   // embed the fonts into PDF lists

    // Reads every field, writing the defaults of missing keys into the file. A work directory
    // that is not private to the user gives way to a fresh one in Tmp (see privateworkdir.h).
    // Always true.
    bool Load();
    // False when a key could not be written; the keys after it are not written then.
    bool Save() const;

    QString ReadLastLogin() const;
    void WriteLastLogin(const QString &name) const;
    int ReadEvaluateInterval() const;
    void WriteEvaluateInterval(int value) const;
    void SaveHtmlDir() const;
    void SaveTxtDir() const;
    void SavePdfDir() const;
    void ReadAfaAnalColumns();
    void WriteAfaAnalColumns();
    void SaveAcrobatOptions() const;

private:
    void LoadWorkDir(TIniFile &ini);
    static QString LoadDir(TIniFile &ini, const QString &key, const QString &defaultDir);
    static int LoadInteger(TIniFile &ini, const QString &key, int defaultValue, int readBackDefault);
    static bool LoadToolBar(TIniFile &ini);

    QString m_fileName;
};

// The program's settings; set up with the program context.
extern TKini *Kini;
