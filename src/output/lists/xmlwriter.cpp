/*
 * Writes Latin-2 XML files in buffered pieces and turns every failure into a Hungarian message.
 * WriteXmlFile opens a TXmlWriter, and Start writes the declaration. The callback then adds lines
 * and elements. Commit writes the rest, checks the size on disk against the bytes counted, and
 * only then commits the file. An exception at any step skips Commit and ends in a message. Element
 * refuses a value holding a character XML cannot carry by throwing EXmlRefused, naming the table
 * row set by SetSource.
 */
#include "xmlwriter.h"

#include "database/records/partner.h"
#include "database/text/stringhelpers.h"
#include "platform/log/logcategories.h"

#include "platform/tableengine/table.h"

#include <QDir>

namespace {

// Written in pieces of this size, so that a large export never sits in memory.
constexpr qsizetype FlushSize = 1 << 16;

// The system's reason, in Hungarian where it is a common one.
QString Reason(const QFileDevice &file)
{
    // Only permission and resource errors get a fixed text; any other error carries the file
    // object's own error string.
    switch (file.error()) {
    case QFileDevice::PermissionsError: return QStringLiteral("nincs írási jog");
    case QFileDevice::ResourceError: return QStringLiteral("nincs elég hely a lemezen");
    default: return QStringLiteral("a fájl nem írható (%1)").arg(file.errorString());
    }
}

QString Unicode(QChar c)
{
    // At least four hex digits, upper case: a tab gives "U+0009".
    return QStringLiteral("U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper();
}

} // namespace

TXmlWriter::TXmlWriter(const QString &fileName) : m_file(fileName) {}

void TXmlWriter::Start()
{
    // An open failure leaves as a std::runtime_error, whose text WriteXmlFile reports as it
    // stands.
    if (!m_file.open(QIODevice::WriteOnly))
        throw std::runtime_error(Reason(m_file).toStdString());
    Line(Declaration);
}

void TXmlWriter::Line(const QString &markup)
{
    // Lines end in CR LF. The buffer is written out once it reaches FlushSize, so a piece may
    // exceed 64 KiB by up to one line.
    m_buffer.append(EncodeLatin2(markup)).append("\r\n");
    if (m_buffer.size() >= FlushSize)
        Write(std::exchange(m_buffer, {}));
}

void TXmlWriter::Element(const QString &name, const QString &value)
{
    m_buffer.append('<').append(EncodeLatin2(name)).append('>');
    // AppendXmlLatin2 gives the index of the first character it could not write, or a negative
    // value when all went in. Bytes already appended stay in the buffer, but Refuse throws, so
    // Commit is not reached.
    if (const qsizetype refused = AppendXmlLatin2(m_buffer, value); refused >= 0)
        Refuse(name, value.at(refused));
    m_buffer.append("</").append(EncodeLatin2(name)).append(">\r\n");
    if (m_buffer.size() >= FlushSize)
        Write(std::exchange(m_buffer, {}));
}

void TXmlWriter::SetSource(const TTable *table)
{
    // Only the pointer is kept, so the table must outlive every Element call that may refuse,
    // since SourceText reads its current row.
    m_source = table;
}

void TXmlWriter::Refuse(const QString &name, QChar c) const
{
    throw EXmlRefused(QStringLiteral("%1 „%2” mezője XML-ben nem írható vezérlőkaraktert (%3) tartalmaz")
                          .arg(SourceText(), name, Unicode(c))
                          .toStdString());
}

// "a(z) „partner” tábla „Partner_Kod = 5” sorának": the table and the key of its current row.
QString TXmlWriter::SourceText() const
{
    if (!m_source)
        return QStringLiteral("egy adat");
    QStringList key;
    // Without a primary index, or for key fields the table does not find, those parts are left
    // out, and the key text may end up empty.
    if (const TIndexDef *primary = const_cast<TTable *>(m_source)->IndexDefs().Primary()) {
        for (const QString &field : primary->FieldList()) {
            if (const TField *column = m_source->FindField(field))
                key << field + QStringLiteral(" = ") + column->AsString().trimmed();
        }
    }
    return QStringLiteral("a(z) „%1” tábla „%2” sorának").arg(m_source->TableName(), key.join(QStringLiteral(", ")));
}

void TXmlWriter::Write(const QByteArray &bytes)
{
    // A short write throws. m_written counts only bytes the file object accepted, and Commit
    // compares that count with the size on disk.
    if (m_file.write(bytes) != bytes.size())
        throw std::runtime_error(Reason(m_file).toStdString());
    m_written += bytes.size();
}

// A write cut short (a full disk, a file size limit) is not always reported by the file
// object: the size on disk must be what was written.
void TXmlWriter::Commit()
{
    Write(std::exchange(m_buffer, {}));
    // The flush comes before the size check, so buffered bytes reach the file before its size is
    // compared.
    if (!m_file.flush() || m_file.size() != m_written) {
        qCWarning(lcOutput) << "XML file cut short:" << m_file.fileName() << m_file.size() << "of" << m_written;
        // The partial file is abandoned, not committed, before the error is raised.
        m_file.cancelWriting();
        throw std::runtime_error(QStringLiteral("a fájl nem írható ki teljesen (betelt a lemez?)").toStdString());
    }
    if (!m_file.commit())
        throw std::runtime_error(Reason(m_file).toStdString());
}

QString XmlMemoText(const QStringList &lines)
{
    // Memo lines are joined with CR LF, and only the ends of the whole text are trimmed.
    return lines.join(QStringLiteral("\r\n")).trimmed();
}

void WritePartnerElement(TXmlWriter &xml, const TPartner &partner, const TPartnerEu *eu)
{
    xml.Line(QStringLiteral("<partner id=\"%1\">").arg(partner.Partner_Kod));
    xml.Element(QStringLiteral("nev"), partner.Partner_Nev);
    xml.Element(QStringLiteral("orszag"), partner.Partner_Telephelyorszag);
    xml.Element(QStringLiteral("varos"), partner.Partner_Telephelyvaros);
    xml.Element(QStringLiteral("irsz"), partner.Partner_Telephelyirsz);
    xml.Element(QStringLiteral("utca"), partner.Partner_Telephelyutca);
    xml.Element(QStringLiteral("bankszam"), partner.Partner_Bankszam);
    xml.Element(QStringLiteral("adoszam"), partner.Partner_Adoszam);
    xml.Element(QStringLiteral("megjegyzes"), XmlMemoText(partner.Partner_Megjegyzes));
    // Without an EU record the element is still written, empty, so every partner carries the same
    // set of elements.
    if (eu)
        xml.Element(QStringLiteral("euadoszam"), eu->Partner_EUAdoszam);
    else
        xml.Line(QStringLiteral("<euadoszam/>"));
    xml.Line(QStringLiteral("</partner>"));
}

namespace {

QString NotWritten(const QString &fileName, const QString &reason)
{
    qCWarning(lcOutput) << "XML file not written:" << fileName << reason;
    return QStringLiteral("A(z) „%1” fájl nem készült el: %2!").arg(QDir::toNativeSeparators(fileName), reason);
}

} // namespace

QString WriteXmlFile(const QString &fileName, const std::function<void(TXmlWriter &)> &write)
{
    // The writer lives only inside the try, so it is destroyed before any message is built.
    try {
        TXmlWriter xml(fileName);
        xml.Start();
        write(xml);
        xml.Commit();
        // An empty string means the file was written and committed.
        return {};
    } catch (const EXmlRefused &refusal) {
        // A refused value adds a request to correct the data; other errors give only their reason.
        return NotWritten(fileName, QString::fromUtf8(refusal.what()) + QStringLiteral(". Kérem, javítsa az adatot"));
    } catch (const std::exception &error) {
        return NotWritten(fileName, QString::fromUtf8(error.what()));
    }
}
