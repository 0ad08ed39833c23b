/*
 * Reads and writes the program's settings through a fresh TIniFile in each method. Load fills
 * every field at once. For a missing key it writes the default into the file and reads it back, so
 * a field holds what the file holds, or a read-back default when the file refuses the write. Save
 * writes most fields in a fixed order and stops at the first write that fails. The login, evaluate
 * interval, VAT analytics columns and separate folders have their own methods.
 */
#include "database/context/kini.h"

#include "platform/ini/inifile.h"
#include "database/context/privateworkdir.h"
#include "database/context/progdir.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

TKini *Kini = nullptr;

namespace {

// Section names: directories, window and view, the PDF reader options, and the VAT analytics
// columns.
constexpr QLatin1String Dir("Dir");
constexpr QLatin1String View("View");
constexpr QLatin1String Acrobat("Acrobat");
constexpr QLatin1String AfaAnal("AFAANAL");

// Stands for a missing integer; a -1 in the file counts as missing too.
constexpr int Missing = -1;

QString UserName()
{
    // Uses the effective uid. When that uid has no passwd entry, the number stands in, e.g. uid
    // 1000 gives "1000".
    const passwd *entry = getpwuid(geteuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString::number(geteuid());
}

} // namespace

TKini::TKini(const QString &fileName)
    : m_fileName(fileName)
{
}

QString TKini::DefaultFileName()
{
    return ConfigDir() + QStringLiteral("kelvar32.ini");
}

QString TKini::DefaultWorkDir()
{
    // With tempPath "/tmp" and user name "1000", the result is "/tmp/velkar-1000/", always with a
    // trailing slash.
    return WithTrailingSlash(QDir::tempPath()) + QStringLiteral("velkar-") + UserName() + u'/';
}

bool TKini::Load()
{
    TIniFile ini(m_fileName);
    LoadWorkDir(ini);
    Net = LoadDir(ini, QStringLiteral("Net"), ProgDir());
    HTML = LoadDir(ini, QStringLiteral("HTML"), ProgDir());
    Pdf = LoadDir(ini, QStringLiteral("pdf"), ProgDir());
    TXT = LoadDir(ini, QStringLiteral("TXT"), ProgDir());
    // The read-back default is Missing, so a file that cannot take 5000 leaves RefreshInt at -1.
    RefreshInt = LoadInteger(ini, QStringLiteral("RefreshInt"), 5000, Missing);
    ToolBar = LoadToolBar(ini);
    Top = LoadInteger(ini, QStringLiteral("Top"), 1, 1);
    Left = LoadInteger(ini, QStringLiteral("Left"), 1, 1);
    Width = LoadInteger(ini, QStringLiteral("Width"), 789, 798);
    Height = LoadInteger(ini, QStringLiteral("Height"), 570, 570);
    // These four keys are read with defaults but never written back when missing, unlike the keys
    // above.
    Maximized = ini.ReadBool(View, QStringLiteral("Maximized"), true);
    WARM = ini.ReadBool(View, QStringLiteral("WARM"), false);
    Kulso = qint16(ini.ReadInteger(Acrobat, QStringLiteral("Kulso"), 0));
    Embed = ini.ReadBool(Acrobat, QStringLiteral("embed"), false);
    return true;
}

void TKini::LoadWorkDir(TIniFile &ini)
{
    const QString key = QStringLiteral("Tmp");
    Tmp = NormalizePath(ini.ReadString(Dir, key, QString()));
    // If the file will not take the default either, Tmp stays empty and SecureWorkDir is skipped.
    if (Tmp.isEmpty()) {
        ini.WriteString(Dir, key, DefaultWorkDir());
        Tmp = NormalizePath(ini.ReadString(Dir, key, QString()));
    }
    // One level only: a work directory whose parent is gone is a setting to fix, not to build.
    if (!Tmp.isEmpty())
        Tmp = SecureWorkDir(Tmp);
}

QString TKini::LoadDir(TIniFile &ini, const QString &key, const QString &defaultDir)
{
    // The raw value is tested and only the result is normalised, so a file that refuses the
    // default hands an empty string to NormalizePath.
    QString dir = ini.ReadString(Dir, key, QString());
    if (dir.isEmpty()) {
        ini.WriteString(Dir, key, defaultDir);
        dir = ini.ReadString(Dir, key, QString());
    }
    return NormalizePath(dir);
}

// The read-back default is what a file that cannot take the written default gives.
int TKini::LoadInteger(TIniFile &ini, const QString &key, int defaultValue, int readBackDefault)
{
    // A stored -1 is overwritten with the default, e.g. RefreshInt=-1 becomes 5000 in both the
    // file and the field.
    int value = ini.ReadInteger(View, key, Missing);
    if (value == Missing) {
        ini.WriteInteger(View, key, defaultValue);
        value = ini.ReadInteger(View, key, readBackDefault);
    }
    return value;
}

bool TKini::LoadToolBar(TIniFile &ini)
{
    const QString key = QStringLiteral("ToolBar");
    const QString yes = QStringLiteral("yes");
    // Only an empty value is replaced; anything but exactly "yes" reads as false, so "Yes" turns
    // the tool bar off.
    if (ini.ReadString(View, key, QString()).isEmpty())
        ini.WriteString(View, key, yes);
    return ini.ReadString(View, key, yes) == yes;
}

bool TKini::Save() const
{
    TIniFile ini(m_fileName);
    // TXT and Pdf are not written here; SaveTxtDir and SavePdfDir write them.
    return ini.WriteString(View, QStringLiteral("ToolBar"), ToolBar ? QStringLiteral("yes") : QStringLiteral("no"))
            && ini.WriteInteger(View, QStringLiteral("RefreshInt"), RefreshInt)
            && ini.WriteString(Dir, QStringLiteral("Tmp"), Tmp)
            && ini.WriteString(Dir, QStringLiteral("Net"), Net)
            && ini.WriteString(Dir, QStringLiteral("HTML"), HTML)
            && ini.WriteInteger(View, QStringLiteral("Top"), Top)
            && ini.WriteInteger(View, QStringLiteral("Left"), Left)
            && ini.WriteInteger(View, QStringLiteral("Width"), Width)
            && ini.WriteInteger(View, QStringLiteral("Height"), Height)
            && ini.WriteBool(View, QStringLiteral("Maximized"), Maximized)
            && ini.WriteBool(View, QStringLiteral("WARM"), WARM)
            && ini.WriteInteger(Acrobat, QStringLiteral("Kulso"), Kulso)
            && ini.WriteBool(Acrobat, QStringLiteral("embed"), Embed);
}

QString TKini::ReadLastLogin() const
{
    // A missing LASTLOGIN gives "Tulajdonos" and writes nothing to the file.
    return TIniFile(m_fileName).ReadString(QStringLiteral("USER"), QStringLiteral("LASTLOGIN"),
                                           QStringLiteral("Tulajdonos"));
}

void TKini::WriteLastLogin(const QString &name) const
{
    TIniFile(m_fileName).WriteString(QStringLiteral("USER"), QStringLiteral("LASTLOGIN"), name);
}

int TKini::ReadEvaluateInterval() const
{
    return TIniFile(m_fileName).ReadInteger(QStringLiteral("EVALUATE"), QStringLiteral("INT"), 5000);
}

void TKini::WriteEvaluateInterval(int value) const
{
    TIniFile(m_fileName).WriteInteger(QStringLiteral("EVALUATE"), QStringLiteral("INT"), value);
}

void TKini::SaveHtmlDir() const
{
    TIniFile(m_fileName).WriteString(Dir, QStringLiteral("HTML"), HTML);
}

void TKini::SaveTxtDir() const
{
    TIniFile(m_fileName).WriteString(Dir, QStringLiteral("TXT"), TXT);
}

void TKini::SavePdfDir() const
{
    TIniFile(m_fileName).WriteString(Dir, QStringLiteral("pdf"), Pdf);
}

void TKini::ReadAfaAnalColumns()
{
    const TIniFile ini(m_fileName);
    Vevok = ini.ReadString(AfaAnal, QStringLiteral("Vevok"), QString());
    Szallitok = ini.ReadString(AfaAnal, QStringLiteral("Szallitok"), QString());
}

void TKini::WriteAfaAnalColumns()
{
    TIniFile ini(m_fileName);
    // The fields are re-read only after both writes succeed, so they then match the file.
    if (ini.WriteString(AfaAnal, QStringLiteral("Vevok"), Vevok)
            && ini.WriteString(AfaAnal, QStringLiteral("Szallitok"), Szallitok))
        ReadAfaAnalColumns();
}

void TKini::SaveAcrobatOptions() const
{
    TIniFile ini(m_fileName);
    // embed is written only after Kulso was written successfully.
    if (ini.WriteInteger(Acrobat, QStringLiteral("Kulso"), Kulso))
        ini.WriteBool(Acrobat, QStringLiteral("embed"), Embed);
}
