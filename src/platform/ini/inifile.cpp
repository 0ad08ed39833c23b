/*
 * Reads and writes an INI file kept as its own lines, so comments, blank lines and layout survive
 * a rewrite. Load splits the file into sections of raw lines, and entry lines also carry a trimmed
 * key and value. Every write first re-reads the file through CanWrite, edits the lines in memory
 * and stores the whole file at once. A failure is kept in m_error, and the call returns false.
 * Section and key names compare without regard to case, and the first match wins.
 */
#include "inifile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace {

bool SameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool HasLineBreak(const QString &text)
{
    return text.contains(u'\n') || text.contains(u'\r');
}

bool ParseInteger(const QString &text, int &value)
{
    bool ok = false;
    // "0x1F" and "$1F" are read as hexadecimal, anything else as decimal. Hexadecimal is parsed
    // unsigned and then cast, so "0xFFFFFFFF" gives -1; a bare "0x" or "$" falls through to
    // decimal and fails.
    if (text.size() > 2 && text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        value = int(text.mid(2).toUInt(&ok, 16));
    else if (text.size() > 1 && text.startsWith(u'$'))
        value = int(text.mid(1).toUInt(&ok, 16));
    else
        value = text.toInt(&ok, 10);
    return ok;
}

// The file's permission bits stand in for the read-only attribute of the old platform, so a
// read-only file stays untouched even for a user whom the system would let write.
bool IsReadOnlyFile(const QFileInfo &info)
{
    const auto writeBits = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A file counts as read-only when this process cannot write it or when no write bit is set at
    // all.
    return !info.isWritable() || !(info.permissions() & writeBits);
}

} // namespace

TIniFile::TIniFile(const QString &fileName)
    : m_fileName(fileName)
{
    Load();
}

void TIniFile::Load()
{
    // Section 0 is nameless and holds the lines before the first header; FindSection starts at 1,
    // so its entries never match.
    m_sections = {Section{}};
    // A missing file counts as readable and empty, so a write creates it.
    m_readable = true;
    QFile file(m_fileName);
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly)) {
        m_readable = false;
        return;
    }
    // A leading BOM is dropped, and Store writes none back; a final newline does not leave an
    // extra empty line.
    QString text = QString::fromUtf8(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    QStringList lines = text.split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    for (const QString &raw : std::as_const(lines)) {
        const QString trimmed = raw.trimmed();
        const qsizetype close = trimmed.indexOf(u']');
        // A header is a trimmed line starting with '[' that has a ']' after it. Text after the ']'
        // is ignored for the name but kept in the raw line.
        if (trimmed.startsWith(u'[') && close > 0) {
            m_sections.append(NewSection(trimmed.mid(1, close - 1).trimmed(), raw));
            continue;
        }
        Line line;
        line.Text = raw;
        const qsizetype equals = trimmed.indexOf(u'=');
        // A line starting with '=' has no key and stays plain text. Later '=' signs belong to the
        // value: "a=b=c" gives key "a" and value "b=c".
        if (equals > 0 && !trimmed.startsWith(u';')) {
            line.IsEntry = true;
            line.Key = trimmed.left(equals).trimmed();
            line.Value = trimmed.mid(equals + 1).trimmed();
        }
        m_sections.last().Lines.append(line);
    }
}

bool TIniFile::Store()
{
    QString text;
    for (const Section &section : std::as_const(m_sections))
        for (const Line &line : section.Lines)
            text += line.Text + u'\n';

    QSaveFile file(m_fileName);
    // QSaveFile replaces the target only on commit, so a failed write leaves the old file as it
    // was.
    const bool stored = file.open(QIODevice::WriteOnly)
            && file.write(text.toUtf8()) >= 0
            && file.commit();
    if (stored) {
        m_error.clear();
        return true;
    }
    const QString error = file.errorString();
    // The failed edit is dropped by reading the file back, so memory again matches the disk.
    Load();
    return Fail(error);
}

bool TIniFile::Fail(const QString &error)
{
    m_error = error;
    return false;
}

// Re-reads the file, so that a change made meanwhile by another program is kept.
bool TIniFile::CanWrite()
{
    Load();
    // An existing file that could not be read is refused, so a store cannot overwrite contents
    // that were never loaded.
    if (!m_readable)
        return Fail(QStringLiteral("A(z) %1 fájl nem olvasható").arg(m_fileName));
    const QFileInfo info(m_fileName);
    if (info.exists() && IsReadOnlyFile(info))
        return Fail(QStringLiteral("A(z) %1 fájl csak olvasható").arg(m_fileName));
    return true;
}

// Names that would read back differently, or break the file's lines, are refused.
bool TIniFile::CheckNames(const QString &section, const QString &key)
{
    // Each rule keeps the name readable back the same. " a" would come back trimmed, "a]" would
    // end the header early, a key with '=' would split, and a key starting with '[' or ';' would
    // read as a header or a comment.
    const bool sectionOk = !section.isEmpty() && section == section.trimmed()
            && !section.contains(u']') && !HasLineBreak(section);
    const bool keyOk = !key.isEmpty() && key == key.trimmed() && !key.contains(u'=')
            && !key.startsWith(u'[') && !key.startsWith(u';') && !HasLineBreak(key);
    if (sectionOk && keyOk)
        return true;
    return Fail(QStringLiteral("Érvénytelen kulcs: [%1] %2").arg(section, key));
}

const TIniFile::Section *TIniFile::FindSection(const QString &name) const
{
    for (qsizetype i = 1; i < m_sections.size(); ++i)
        if (SameName(m_sections.at(i).Name, name))
            return &m_sections.at(i);
    return nullptr;
}

TIniFile::Section *TIniFile::FindSection(const QString &name)
{
    // The non-const overload reuses the const search.
    return const_cast<Section *>(std::as_const(*this).FindSection(name));
}

qsizetype TIniFile::EntryIndex(const Section &section, const QString &key)
{
    for (qsizetype i = 0; i < section.Lines.size(); ++i) {
        const Line &line = section.Lines.at(i);
        if (line.IsEntry && SameName(line.Key, key))
            return i;
    }
    return -1;
}

const TIniFile::Line *TIniFile::FindEntry(const QString &section, const QString &key) const
{
    const Section *found = FindSection(section);
    if (!found)
        return nullptr;
    const qsizetype index = EntryIndex(*found, key);
    // Only the first matching entry is found; later duplicates are never read.
    return index < 0 ? nullptr : &found->Lines.at(index);
}

TIniFile::Section TIniFile::NewSection(const QString &name, const QString &header)
{
    Line line;
    line.Text = header;
    return Section{name, {line}};
}

// After the section's last key, so that blank lines and comments closing it stay at its end.
qsizetype TIniFile::InsertPosition(const Section &section)
{
    // The loop stops before index 0, the header line. For [header, a=1, b=2, "", ";x"] it returns
    // 3, so the new key goes before the blank line and the comment; a section with only its header
    // gets index 1.
    for (qsizetype i = section.Lines.size() - 1; i > 0; --i)
        if (section.Lines.at(i).IsEntry)
            return i + 1;
    return 1;
}

void TIniFile::SetEntry(Line &line, const QString &key, const QString &value)
{
    line.IsEntry = true;
    line.Key = key;
    // Value is stored trimmed, as a read-back would give it, while the written text keeps the
    // value as passed.
    line.Value = value.trimmed();
    line.Text = key + u'=' + value;
}

QString TIniFile::ReadString(const QString &section, const QString &key,
                             const QString &defaultValue) const
{
    const Line *line = FindEntry(section, key);
    return line ? line->Value : defaultValue;
}

int TIniFile::ReadInteger(const QString &section, const QString &key, int defaultValue) const
{
    int value = 0;
    // A missing key gives an empty string, which fails to parse, so the default is returned; text
    // that is not an integer is treated the same way.
    return ParseInteger(ReadString(section, key, QString()), value) ? value : defaultValue;
}

bool TIniFile::ReadBool(const QString &section, const QString &key, bool defaultValue) const
{
    // Any nonzero integer is true; text such as "true" is not an integer and gives the default.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

bool TIniFile::SectionExists(const QString &section) const
{
    const Section *found = FindSection(section);
    // A section holding only comments or blank lines counts as absent.
    return found && std::any_of(found->Lines.cbegin(), found->Lines.cend(),
                                [](const Line &line) { return line.IsEntry; });
}

bool TIniFile::ValueExists(const QString &section, const QString &key) const
{
    return FindEntry(section, key) != nullptr;
}

bool TIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Names and value are checked before CanWrite, so a refused call never reloads the file.
    if (!CheckNames(section, key))
        return false;
    if (HasLineBreak(value))
        return Fail(QStringLiteral("Többsoros érték nem írható: [%1] %2").arg(section, key));
    if (!CanWrite())
        return false;

    Section *target = FindSection(section);
    if (!target) {
        // A new section goes at the end of the file.
        m_sections.append(NewSection(section, u'[' + section + u']'));
        target = &m_sections.last();
    }
    const qsizetype index = EntryIndex(*target, key);
    if (index >= 0) {
        Line &line = target->Lines[index];
        // An existing key keeps its spelling from the file; the whole line is rewritten as
        // key=value.
        SetEntry(line, line.Key, value);
    } else {
        Line line;
        SetEntry(line, key, value);
        target->Lines.insert(InsertPosition(*target), line);
    }
    return Store();
}

bool TIniFile::WriteInteger(const QString &section, const QString &key, int value)
{
    return WriteString(section, key, QString::number(value));
}

bool TIniFile::WriteBool(const QString &section, const QString &key, bool value)
{
    return WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::EraseSection(const QString &section)
{
    if (!CanWrite())
        return false;
    bool erased = false;
    // The loop walks downwards so removals do not shift sections not yet visited. Every section
    // with the name is removed, but never section 0.
    for (qsizetype i = m_sections.size() - 1; i > 0; --i) {
        if (SameName(m_sections.at(i).Name, section)) {
            m_sections.removeAt(i);
            erased = true;
        }
    }
    // When nothing matched, the call succeeds without writing.
    return !erased || Store();
}

bool TIniFile::DeleteKey(const QString &section, const QString &key)
{
    if (!CanWrite())
        return false;
    Section *target = FindSection(section);
    const qsizetype index = target ? EntryIndex(*target, key) : -1;
    // A missing section or key counts as success with no write; only the first matching entry is
    // removed.
    if (index < 0)
        return true;
    target->Lines.removeAt(index);
    return Store();
}
