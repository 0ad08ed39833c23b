#include "sheethtml.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/cp1250.h"

#include <QFile>

#include <array>
#include <charconv>
#include <cstring>

using namespace Qt::StringLiterals;

namespace {

// The bytes of one write to the file: whole pages of the system's file cache, so that no
// write ends inside a page the next one fills again.
constexpr qsizetype FlushBytes = 1 << 16;
// Room past a full chunk for the part that overflows it.
constexpr qsizetype SpareBytes = 1 << 12;
// The most bytes one character of a text takes on the page: "&#65535;".
constexpr qsizetype MaxBytesPerCharacter = 8;

constexpr QLatin1StringView TableOpen =
    "   <table border=\"0\" cellpadding=0 cellspacing=0 width=\"100%\" align=\"left\">"_L1;
constexpr QLatin1StringView BorderedTableOpen =
    "  <table border=\"1\" cellpadding=0 cellspacing=0 width=\"100%\" align=\"left\">"_L1;

// &, <, > and " as the entity references the page writes for them; null for any other.
QLatin1StringView MarkupEscape(char16_t c)
{
    switch (c) {
    case u'&': return "&amp;"_L1;
    case u'<': return "&lt;"_L1;
    case u'>': return "&gt;"_L1;
    case u'"': return "&quot;"_L1;
    default: return {};
    }
}

// "&#code;" from out on; returns the end.
char *WriteCharacterReference(char32_t code, char *out)
{
    *out++ = '&';
    *out++ = '#';
    out = std::to_chars(out, out + 7, quint32(code)).ptr;
    *out++ = ';';
    return out;
}

// The character at i (a surrogate pair read as one, i moved to its second half).
char32_t CodeAt(QStringView text, qsizetype &i)
{
    const QChar c = text[i];
    if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[++i]);
    return c.unicode();
}

// A user text on a line: escaped where the page writes it.
struct TUserText
{
    QStringView Text;
};

// What every cell line of a row writes of the row: the cell height and the font tag's face,
// size and colour ("BBGGRR" stored, "RRGGBB" written).
struct TRowStyle
{
    std::array<char, 12> HeightDigits{};
    qsizetype HeightSize = 0;
    QStringView Face;
    char Size = '1';
    std::array<char, 6> Colour{};

    QLatin1StringView Height() const { return QLatin1StringView(HeightDigits.data(), HeightSize); }
};

// A number in the general format: ASCII digits, signs and commas, nothing to escape.
struct TNumberText
{
    double Value;
};

// The row's font tag; T rows write the colour with '#', the other kinds without.
struct TFontTag
{
    const TRowStyle &Style;
    bool HashColour;
};

TRowStyle StyleOf(const TTablazat2SorAdat &row, int height)
{
    TRowStyle style;
    const int cellHeight = height + qRound(height * 0.2);
    style.HeightSize = std::to_chars(style.HeightDigits.begin(), style.HeightDigits.end(), cellHeight).ptr
                       - style.HeightDigits.data();
    style.Face = row.FontName;
    style.Size = char('0' + HtmlFontSize(row.FontSize));
    constexpr char Hex[] = "0123456789ABCDEF";
    for (int channel = 0; channel < 3; ++channel) {
        const int value = (row.Color >> (8 * channel)) & 0xFF;
        style.Colour[2 * channel] = Hex[value >> 4];
        style.Colour[2 * channel + 1] = Hex[value & 0xF];
    }
    return style;
}

// The page as lines of text, handed one by one to the line sink.
class TPageLines
{
public:
    explicit TPageLines(const TSheetHtmlLineSink &sink) : m_sink(sink) {}

    void Markup(QLatin1StringView markup) { m_line += markup; }
    void Text(QStringView text)
    {
        for (const QChar c : text) {
            const QLatin1StringView escape = MarkupEscape(c.unicode());
            if (escape.isNull())
                m_line += c;
            else
                m_line += escape;
        }
    }
    void EndLine()
    {
        m_sink(m_line);
        m_line.clear();
    }

private:
    const TSheetHtmlLineSink &m_sink;
    QString m_line;
};

// A user text escaped and encoded at out, which has room for MaxBytesPerCharacter bytes a
// character; returns the end.
char *EncodeText(QStringView text, char *out)
{
    // The characters below 64 the page escapes: " & < >.
    constexpr quint64 Escaped = (quint64(1) << '"') | (quint64(1) << '&') | (quint64(1) << '<') | (quint64(1) << '>');
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c >= 64 ? c < 0x80 : !((Escaped >> c) & 1)) {
            *out++ = char(c);
            continue;
        }
        if (c < 0x80) {
            const QLatin1StringView escape = MarkupEscape(c);
            std::memcpy(out, escape.data(), size_t(escape.size()));
            out += escape.size();
            continue;
        }
        const unsigned char byte = Cp1250::ByteOf(QChar(c));
        if (byte)
            *out++ = char(byte);
        else
            out = WriteCharacterReference(CodeAt(text, i), out);
    }
    return out;
}

// The block a row's kind writes.
enum class TBlock : char { Rule, Header, Table, LeftText, RightText, CentredText, Empty };

// Every kind is one letter; any other kind writes an empty block.
TBlock BlockOf(const QString &kind)
{
    if (kind.size() != 1)
        return TBlock::Empty;
    const QChar letter = kind.front();
    const auto is = [letter](const QString &known) { return letter == known.front(); };
    if (is(SheetRowKind::Line) || is(SheetRowKind::PageFeed))
        return TBlock::Rule;
    if (is(SheetRowKind::Header))
        return TBlock::Header;
    if (is(SheetRowKind::Table))
        return TBlock::Table;
    if (is(SheetRowKind::LeftText))
        return TBlock::LeftText;
    if (is(SheetRowKind::RightText))
        return TBlock::RightText;
    if (is(SheetRowKind::CentredText))
        return TBlock::CentredText;
    return TBlock::Empty;
}

bool IsText(TBlock block)
{
    return block == TBlock::LeftText || block == TBlock::RightText || block == TBlock::CentredText;
}

// The row's style; text rows are as high as the preview's text.
TRowStyle RowStyle(const TTablazat2SorAdat &row, TBlock block, int textHeight)
{
    return StyleOf(row, IsText(block) ? textHeight : row.FontSize);
}

// What stays the same in a row's block from row to row: its kind of block and style.
struct TRowShape
{
    TBlock Block = TBlock::Empty;
    QByteArray Height;
    QString Face;
    char Size = '1';
    std::array<char, 6> Colour{};

    bool Is(TBlock block, const TRowStyle &style) const
    {
        return Block == block && Size == style.Size && Colour == style.Colour
               && Height == QByteArrayView(style.HeightDigits.data(), style.HeightSize) && Face == style.Face;
    }
};

// A row block's bytes between its user texts and numbers (the parts that change from row to
// row), in order: one piece more than those parts.
using TRowPieces = std::vector<QByteArray>;

// The page as the file's bytes, encoded as they are composed: windows-1250, texts escaped, a
// character the code page lacks as a numeric character reference, lines ended by CR LF. Each
// full chunk goes to the file; after a failed write nothing more is written. The fixed bytes
// of the blocks of each row shape are kept: most rows share a few shapes.
class TPageBytes
{
public:
    explicit TPageBytes(QFile &file) : m_file(file), m_buffer(FlushBytes + SpareBytes, Qt::Uninitialized) {}

    void Markup(QLatin1StringView markup) { Bytes(markup.data(), markup.size()); }
    void Bytes(const char *bytes, qsizetype size)
    {
        std::memcpy(Room(size), bytes, size_t(size));
        Used(size);
    }
    void Text(QStringView text)
    {
        char *const start = Room(text.size() * MaxBytesPerCharacter);
        Used(EncodeText(text, start) - start);
    }
    void EndLine() { Markup("\r\n"_L1); }

    // The kept pieces of the shape's blocks; record composes a block into pieces when the shape
    // is new.
    template <typename Record>
    const TRowPieces &Pieces(TBlock block, const TRowStyle &style, const Record &record)
    {
        // Enough for the shapes of any usual table; past them the oldest gives way.
        constexpr size_t KeptShapes = 16;
        // Rows of one shape mostly follow one another.
        if (m_lastShape < m_shapes.size() && m_shapes[m_lastShape].first.Is(block, style))
            return m_shapes[m_lastShape].second;
        for (size_t at = 0; at < m_shapes.size(); ++at) {
            if (m_shapes[at].first.Is(block, style)) {
                m_lastShape = at;
                return m_shapes[at].second;
            }
        }
        TRowShape shape{block, QByteArray(style.HeightDigits.data(), style.HeightSize), style.Face.toString(),
                        style.Size, style.Colour};
        if (m_shapes.size() < KeptShapes) {
            m_shapes.emplace_back(std::move(shape), record());
            m_lastShape = m_shapes.size() - 1;
            return m_shapes.back().second;
        }
        m_lastShape = m_nextReplaced;
        auto &oldest = m_shapes[m_nextReplaced];
        m_nextReplaced = (m_nextReplaced + 1) % KeptShapes;
        oldest = {std::move(shape), record()};
        return oldest.second;
    }

    // Writes what is left and flushes the file; false when any write failed.
    bool Finish()
    {
        Write(m_buffer.constData(), m_used);
        m_used = 0;
        return m_written && m_file.flush();
    }

private:
    // Room for at least `bytes` more bytes at the buffer's end.
    char *Room(qsizetype bytes)
    {
        if (m_used + bytes > m_buffer.size())
            m_buffer.resize(m_used + bytes);
        return m_buffer.data() + m_used;
    }
    // The bytes just put at the end count; the full chunks go to the file and what follows
    // them moves to the front.
    void Used(qsizetype bytes)
    {
        m_used += bytes;
        if (m_used < FlushBytes)
            return;
        qsizetype at = 0;
        for (; m_used - at >= FlushBytes; at += FlushBytes)
            Write(m_buffer.constData() + at, FlushBytes);
        std::memmove(m_buffer.data(), m_buffer.constData() + at, size_t(m_used - at));
        m_used -= at;
    }
    void Write(const char *bytes, qsizetype size)
    {
        if (m_written && size > 0)
            m_written = m_file.write(bytes, size) == size;
    }

    QFile &m_file;
    QByteArray m_buffer;
    qsizetype m_used = 0;
    bool m_written = true;
    std::vector<std::pair<TRowShape, TRowPieces>> m_shapes;
    size_t m_lastShape = 0;
    size_t m_nextReplaced = 0;
};

// Composes a row's block into its pieces: bytes as the file page writes them, a new piece at
// each user text or number.
class TPieceRecorder
{
public:
    void Markup(QLatin1StringView markup) { m_pieces.back().append(markup.data(), markup.size()); }
    void Text(QStringView text)
    {
        QByteArray &piece = m_pieces.back();
        const qsizetype at = piece.size();
        piece.resize(at + text.size() * MaxBytesPerCharacter);
        piece.truncate(EncodeText(text, piece.data() + at) - piece.data());
    }
    void EndLine() { Markup("\r\n"_L1); }
    void Cut() { m_pieces.emplace_back(); }
    TRowPieces Take() { return std::move(m_pieces); }

private:
    TRowPieces m_pieces{1};
};

// Composes a row's block from its kept pieces: the fixed parts are skipped, each user text or
// number goes to the page after the piece before it.
class TPieceReplay
{
public:
    TPieceReplay(TPageBytes &page, const TRowPieces &pieces) : m_page(page), m_pieces(pieces) {}

    void Markup(QLatin1StringView) {}
    void Text(QStringView) {}
    void EndLine() {}
    // The piece before the next changing part (or the last piece); returns the page.
    TPageBytes &NextPiece()
    {
        const QByteArray &piece = m_pieces[m_next++];
        m_page.Bytes(piece.constData(), piece.size());
        return m_page;
    }

private:
    TPageBytes &m_page;
    const TRowPieces &m_pieces;
    size_t m_next = 0;
};

template <typename Page>
void Put(Page &page, QLatin1StringView markup)
{
    page.Markup(markup);
}

template <typename Page>
void Put(Page &page, const TUserText &text)
{
    page.Text(text.Text);
}

template <typename Page>
void Put(Page &page, const TNumberText &number)
{
    char text[TSheetOutput::NumberTextSize];
    page.Markup(QLatin1StringView(text, TSheetOutput::WriteNumber(number.Value, text)));
}

void Put(TPieceRecorder &page, const TUserText &)
{
    page.Cut();
}

void Put(TPieceRecorder &page, const TNumberText &)
{
    page.Cut();
}

void Put(TPieceReplay &page, const TUserText &text)
{
    Put(page.NextPiece(), text);
}

void Put(TPieceReplay &page, const TNumberText &number)
{
    Put(page.NextPiece(), number);
}

template <typename Page>
void Put(Page &page, const TFontTag &font)
{
    const TRowStyle &style = font.Style;
    page.Markup("<font face=\""_L1);
    page.Text(style.Face);
    page.Markup("\" size=\""_L1);
    page.Markup(QLatin1StringView(&style.Size, 1));
    page.Markup(font.HashColour ? "\" color=\"#"_L1 : "\" color=\""_L1);
    page.Markup(QLatin1StringView(style.Colour.data(), qsizetype(style.Colour.size())));
    page.Markup("\">"_L1);
}

// One line of the page from its parts: markup as it is, user texts escaped, font tags.
template <typename Page, typename... Parts>
void Line(Page &page, const Parts &...parts)
{
    (Put(page, parts), ...);
    page.EndLine();
}

template <typename Page>
void ComposeRule(const TRowStyle &style, Page &page)
{
    Line(page, " <tr>"_L1);
    Line(page, "  <td>"_L1);
    Line(page, TableOpen);
    Line(page, "    <tr>"_L1);
    Line(page, "     <td width=\"100%\" height=\""_L1, style.Height(), "\"> "_L1, TFontTag{style, false},
         "<HR></font></td>"_L1);
    Line(page, "    </tr>"_L1);
    Line(page, "   </table>"_L1);
    Line(page, "  </td>"_L1);
    Line(page, " </tr>"_L1);
}

template <typename Page>
void ComposeHeader(const TSheetOutput &sheet, const TRowStyle &style, Page &page)
{
    const auto cell = [&style, &page](QLatin1StringView width, const auto &text) {
        Line(page, "  <td width=\""_L1, width, "%\" height=\""_L1, style.Height(), "\"> "_L1, TFontTag{style, false}, text,
             "</font></td>"_L1);
    };
    Line(page, " <tr>"_L1);
    Line(page, " <td>"_L1);
    Line(page, BorderedTableOpen);
    Line(page, "  <tr>"_L1);
    cell("6"_L1, TUserText{sheet.Columns.SRSZMEGN});
    cell("46"_L1, TUserText{sheet.TitleSuffix});
    // A hidden column keeps its cell: two blanks for A and B, one for the last.
    constexpr std::array<QLatin1StringView, SheetValueColumns> hidden = {"  "_L1, "  "_L1, " "_L1};
    for (int column = 0; column < SheetValueColumns; ++column) {
        if (sheet.IsShown(column))
            cell("16"_L1, TUserText{sheet.Title(column)});
        else
            cell("16"_L1, hidden[column]);
    }
    Line(page, "   </tr>"_L1);
    Line(page, "  </table>"_L1);
    Line(page, " </td>"_L1);
    Line(page, " </tr>"_L1);
}

template <typename Page>
void ComposeTableRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, const TRowStyle &style, Page &page)
{
    const TFontTag font{style, true};
    Line(page, "<tr>"_L1);
    Line(page, " <td>"_L1);
    Line(page, BorderedTableOpen);
    Line(page, "  <tr>"_L1);
    Line(page, "   <td width=\"6%\" height=\""_L1, style.Height(), "\"> "_L1, font, " "_L1,
         TNumberText{double(row.K00)}, " </font></td>"_L1);
    Line(page, "   <td width=\"46%\" height=\""_L1, style.Height(), "\">"_L1, font, " "_L1, TUserText{sheet.Text(row)},
         " </font></td>"_L1);
    for (int column = 0; column < SheetValueColumns; ++column)
        if (sheet.IsShown(column))
            Line(page, "   <td width=\"16%\" height=\""_L1, style.Height(), "\"> <p align=\"right\">"_L1, font, " "_L1,
                 TNumberText{TSheetOutput::Value(row, column)}, " </font></p></td>"_L1);
    Line(page, "   </tr>"_L1);
    Line(page, "  </table>"_L1);
    Line(page, " </td>"_L1);
    Line(page, "</tr>"_L1);
}

QLatin1StringView Alignment(TBlock block)
{
    if (block == TBlock::RightText)
        return "right"_L1;
    if (block == TBlock::CentredText)
        return "center"_L1;
    return "left"_L1;
}

// A text row's block; without a text (N and unknown kinds) the nested table stays empty.
template <typename Page>
void ComposeTextBlock(const QString *text, TBlock block, const TRowStyle &style, Page &page)
{
    Line(page, " <tr>"_L1);
    Line(page, "  <td>"_L1);
    Line(page, TableOpen);
    Line(page, "    <tr>"_L1);
    if (text) {
        const QLatin1StringView align = Alignment(block);
        Line(page, "    <td width=\"100%\" height=\""_L1, style.Height(), "\" align=\""_L1, align, "\"> <p align=\""_L1,
             align, "\">"_L1, TFontTag{style, false}, TUserText{*text}, "</font></p></td>"_L1);
    }
    Line(page, "    </tr>"_L1);
    Line(page, "   </table>"_L1);
    Line(page, "  </td>"_L1);
    Line(page, " </tr>"_L1);
}

template <typename Page>
void ComposeBlock(const TSheetOutput &sheet, const TTablazat2SorAdat &row, TBlock block, const TRowStyle &style,
                  Page &page)
{
    switch (block) {
    case TBlock::Rule:
        ComposeRule(style, page);
        break;
    case TBlock::Header:
        ComposeHeader(sheet, style, page);
        break;
    case TBlock::Table:
        ComposeTableRow(sheet, row, style, page);
        break;
    case TBlock::LeftText:
    case TBlock::RightText:
    case TBlock::CentredText: {
        ComposeTextBlock(&sheet.Text(row), block, style, page);
        break;
    }
    case TBlock::Empty:
        ComposeTextBlock(nullptr, block, style, page);
        break;
    }
}

template <typename Page>
void ComposeRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, int textHeight, Page &page)
{
    const TBlock block = BlockOf(row.K1);
    ComposeBlock(sheet, row, block, RowStyle(row, block, textHeight), page);
}

// The file page writes a row from its shape's kept pieces.
void ComposeRow(const TSheetOutput &sheet, const TTablazat2SorAdat &row, int textHeight, TPageBytes &page)
{
    const TBlock block = BlockOf(row.K1);
    const TRowStyle style = RowStyle(row, block, textHeight);
    const TRowPieces &pieces = page.Pieces(block, style, [&] {
        TPieceRecorder recorder;
        ComposeBlock(sheet, row, block, style, recorder);
        return recorder.Take();
    });
    TPieceReplay replay(page, pieces);
    ComposeBlock(sheet, row, block, style, replay);
    replay.NextPiece();
}

template <typename Page>
void ComposePage(const TSheetOutput &sheet, const TSheetHtmlOptions &options, Page &page)
{
    Line(page, "<HTML>"_L1);
    Line(page, "<HEAD>"_L1);
    Line(page, "<META http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1250\">"_L1);
    Line(page, "<TITLE>"_L1);
    Line(page, "  "_L1, TUserText{options.Title});
    Line(page, "</TITLE>"_L1);
    Line(page, "  <META name=\"Microsoft Theme\" content=\"blocks 111\">"_L1);
    Line(page, "</HEAD>"_L1);
    Line(page, "<BODY bgcolor=\"#0BC4F9\">"_L1);
    Line(page, "<table border=\"0\" cellpadding=0 cellspacing=0 width=\"525\" height=\"725\" align=\"left\">"_L1);
    if (sheet.Rows)
        for (const TTablazat2SorAdat &row : *sheet.Rows)
            ComposeRow(sheet, row, options.TextHeight, page);
    Line(page, " <tr>"_L1);
    Line(page, "  <td height=100%></td>"_L1);
    Line(page, " </tr>"_L1);
    Line(page, " </table> "_L1);
    Line(page, "</BODY>"_L1);
    Line(page, "</HTML>"_L1);
}

} // namespace

// Written straight into the bytes' own buffer, grown only for a character reference.
void AppendWindows1250Line(QByteArray &bytes, const QString &line)
{
    qsizetype at = bytes.size();
    bytes.resize(at + line.size() + 2);
    char *out = bytes.data() + at;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        const unsigned char byte = c.unicode() < 0x80 ? uchar(c.unicode()) : Cp1250::ByteOf(c);
        if (byte) {
            *out++ = char(byte);
            continue;
        }
        at = out - bytes.data();
        bytes.resize(bytes.size() + MaxBytesPerCharacter);
        out = WriteCharacterReference(CodeAt(line, i), bytes.data() + at);
        bytes.truncate(out - bytes.data() + (line.size() - i - 1) + 2);
    }
    *out++ = '\r';
    *out = '\n';
}

void ComposeSheetHtml(const TSheetOutput &sheet, const TSheetHtmlOptions &options, const TSheetHtmlLineSink &sink)
{
    TPageLines page(sink);
    ComposePage(sheet, options, page);
}

QStringList SheetHtmlLines(const TSheetOutput &sheet, const TSheetHtmlOptions &options)
{
    QStringList lines;
    ComposeSheetHtml(sheet, options, [&lines](const QString &line) { lines.append(line); });
    return lines;
}

bool WriteSheetHtmlFile(const QString &fileName, const TSheetOutput &sheet, const TSheetHtmlOptions &options)
{
    QFile file(fileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        qCWarning(lcTables) << "HTML page not created:" << fileName << file.errorString();
        return false;
    }
    TPageBytes page(file);
    ComposePage(sheet, options, page);
    const bool written = page.Finish();
    if (!written)
        qCWarning(lcTables) << "HTML page not written:" << fileName << file.errorString();
    return written;
}
