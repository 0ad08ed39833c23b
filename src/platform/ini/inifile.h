#pragma once

#include <QList>
#include <QString>

// A settings file in the classic INI form, plain UTF-8 text.
//
// Section and key names are looked up without regard to letter case and written as given.
// Values are strings; integers are decimal (a "0x" or "$" prefix reads as hexadecimal) and
// Booleans 1 and 0. A value that is not a number reads as the caller's default.
//
// Every write goes to the file at once: the whole file is re-read, changed and replaced
// atomically, so lines this class does not understand, other programs' keys and the order of
// everything are kept. A write that cannot be stored returns false, leaves the file as it was
// and the object showing the file's contents. A file that exists but cannot be read, or whose
// write permission bits are all off, is never replaced.
class TIniFile
{
public:
    explicit TIniFile(const QString &fileName);

    QString FileName() const { return m_fileName; }
    // Why the last write failed; empty after a successful one.
    QString ErrorString() const { return m_error; }

    QString ReadString(const QString &section, const QString &key, const QString &defaultValue) const;
    int ReadInteger(const QString &section, const QString &key, int defaultValue) const;
    bool ReadBool(const QString &section, const QString &key, bool defaultValue) const;
    // As the old routines: a section exists when it holds at least one key.
    bool SectionExists(const QString &section) const;
    bool ValueExists(const QString &section, const QString &key) const;

    bool WriteString(const QString &section, const QString &key, const QString &value);
    bool WriteInteger(const QString &section, const QString &key, int value);
    bool WriteBool(const QString &section, const QString &key, bool value);
    bool EraseSection(const QString &section);
    bool DeleteKey(const QString &section, const QString &key);

private:
    struct Line
    {
        QString Text;      // as in the file
        bool IsEntry = false;
        QString Key;
        QString Value;
    };
    struct Section
    {
        QString Name;      // the first block, before any header, has none
        QList<Line> Lines;
    };

    void Load();
    bool Store();
    bool CanWrite();
    bool CheckNames(const QString &section, const QString &key);
    bool Fail(const QString &error);

    const Section *FindSection(const QString &name) const;
    Section *FindSection(const QString &name);
    const Line *FindEntry(const QString &section, const QString &key) const;
    static Section NewSection(const QString &name, const QString &header);
    static qsizetype EntryIndex(const Section &section, const QString &key);
    static qsizetype InsertPosition(const Section &section);
    static void SetEntry(Line &line, const QString &key, const QString &value);

    QString m_fileName;
    QList<Section> m_sections;
    bool m_readable = true;
    QString m_error;
};
