#pragma once

#include <QSaveFile>
#include <QString>
#include <QStringList>
#include <functional>
#include <stdexcept>

class TPartner;
class TPartnerEu;
class TTable;

// The XML files the program writes for other programs: the partner file and the export of the
// books. One element per line, no indentation, every line ended by CR LF, the bytes in
// ISO-8859-2 under the declaration the files always carried. Element texts are escaped; a
// character ISO-8859-2 lacks becomes a numeric character reference. The lines go into a save
// file that replaces an existing file only when it is complete, so a failure or a refusal
// leaves the old file as it was.

// A value XML 1.0 cannot carry, not even as a reference (a control character other than tab,
// LF and CR): nothing is written. what() names the table, the row's key and the field, in
// UTF-8.
class EXmlRefused : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

class TXmlWriter
{
public:
    static inline const QString Declaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO8859-2\"?>");

    explicit TXmlWriter(const QString &fileName);
    TXmlWriter(const TXmlWriter &) = delete;
    TXmlWriter &operator=(const TXmlWriter &) = delete;

    QString FileName() const { return m_file.fileName(); }
    // Opens the file and writes the declaration. Errors throw std::runtime_error with the
    // reason, as every write below does.
    void Start();
    // A line of markup, written as it is.
    void Line(const QString &markup);
    // "<name>" + the escaped value + "</name>"; a value may span lines (a memo's CR LF).
    void Element(const QString &name, const QString &value);
    // The table whose current row the following values come from, named with the row's key
    // when a value is refused; nullptr: none.
    void SetSource(const TTable *table);
    // Replaces the file with what was written.
    void Commit();

private:
    [[noreturn]] void Refuse(const QString &name, QChar c) const;
    void Write(const QByteArray &bytes);
    QString SourceText() const;

    QSaveFile m_file;
    QByteArray m_buffer;
    qint64 m_written = 0;
    const TTable *m_source = nullptr;
};

// A memo's lines joined by CR LF and trimmed at both ends, as the files carry it.
QString XmlMemoText(const QStringList &lines);

// The partner element both files share: "<partner id=...>", the name, the site address, bank
// account, tax number, memo and EU tax number ("<euadoszam/>" when eu is nullptr), "</partner>".
void WritePartnerElement(TXmlWriter &xml, const TPartner &partner, const TPartnerEu *eu);

// Writes the file through `write`. A refusal or any failure (`write` throws std::exception
// with the reason in UTF-8) leaves an existing file as it was. Empty when written; otherwise
// the message for the user, naming the file and the reason.
QString WriteXmlFile(const QString &fileName, const std::function<void(TXmlWriter &)> &write);
