#include "pdfdocument.h"

#include "pdffontspec.h"
#include "pdftextwrap.h"
#include "platform/tableengine/cp1250.h"

#include <QFile>
#include <QSaveFile>
#include <hpdf.h>
// libharu's own structures of a page's content stream: no public call packs a finished page.
#include <hpdf_pages.h>
#include <hpdf_streams.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif
#include <algorithm>
#include <array>
#include <new>
#include <vector>

namespace {

// The library sets up and tears down a page's compressor (some 260 KB) for every page it writes.
// glibc hands that memory back to the system after each page until the process has freed a
// large block once, so a thousand-page listing paid for a thousand trims and faults: the heap
// keeps up to 64 MB of freed memory instead, once per process.
void KeepCompressorMemory()
{
#if defined(__GLIBC__)
    static const bool kept = mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024) == 1;
    Q_UNUSED(kept);
#endif
}

constexpr double PointsPerMm = 72.0 / 25.4;
constexpr double LeadingEm = 0.2;
constexpr char Encoding[] = "CP1250";

double Pt(double mm)
{
    return mm * PointsPerMm;
}

double Mm(double points)
{
    return points / PointsPerMm;
}

struct Rgb
{
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const Rgb &) const = default;
};

struct Font
{
    QString name;
    HPDF_Font handle = nullptr;
    std::array<double, 256> widths{};   // advance of each code page byte, thousandths of an em
    double ascent = 0;                  // thousandths of an em, above the baseline
    double descent = 0;                 // thousandths of an em, below the baseline (positive)
    double boxWidth = 0;
    double boxHeight = 0;
};

// The chunks a packed page's content is kept in.
constexpr HPDF_UINT PackedChunkBytes = 1024;

// The dictionary entry of a content stream packed before saving: libharu writes the filter of
// only the streams it packs itself.
HPDF_STATUS WriteFlateFilter(HPDF_Dict, HPDF_Stream stream)
{
    return HPDF_Stream_WriteStr(stream, "/Filter /FlateDecode\012");
}

// What a page's content stream was last set to, so that a change is written only once.
struct Page
{
    HPDF_Page handle = nullptr;
    bool drawn = false;    // drawn on since its content was last packed
    bool packed = false;  // its current content stream is packed: drawing needs a new one
    double width = 0;
    double height = 0;
    const Font *font = nullptr;
    double textSize = -1;
    Rgb fill;
    Rgb stroke;
    double lineWidth = -1;
};

// The byte a character is printed as: a character code page 1250 lacks prints as '?'.
unsigned char PrintedByte(QChar c)
{
    const unsigned char byte = Cp1250::ByteOf(c);
    return byte != 0 || c.isNull() ? byte : '?';
}

std::array<double, 256> ByteWidths(HPDF_Font font)
{
    std::array<double, 256> widths{};
    for (int code = 1; code < 256; ++code) {
        const HPDF_BYTE byte = HPDF_BYTE(code);
        widths[code] = HPDF_Font_TextWidth(font, &byte, 1).width;
    }
    return widths;
}

} // namespace

struct TPdfDocument::Private
{
    HPDF_Doc pdf = nullptr;
    std::vector<std::unique_ptr<Font>> fonts;
    std::vector<Page> pages;
    std::vector<int> drawnPages;  // the pages with drawing not yet packed
    std::vector<HPDF_Outline> outlines;
    int current = 0;
    const Font *font = nullptr;
    double newPageWidth = 210;
    double newPageHeight = 297;
    double textSize = 10;
    Rgb textColor;
    int align = AlignLeft;
    Rgb lineColor;
    double lineWidth = 0.2;
    QString lastError;

    ~Private() { HPDF_Free(pdf); }

    Page &CurrentPage() { return pages[std::size_t(current)]; }

    void AddPage()
    {
        PackDrawnPages();
        Page page;
        page.handle = HPDF_AddPage(pdf);
        if (!page.handle)
            throw std::bad_alloc();
        pages.push_back(page);
        current = int(pages.size()) - 1;
        Resize(newPageWidth, newPageHeight);
    }

    void Resize(double width, double height)
    {
        Page &page = CurrentPage();
        page.width = width;
        page.height = height;
        HPDF_Page_SetWidth(page.handle, HPDF_REAL(Pt(width)));
        HPDF_Page_SetHeight(page.handle, HPDF_REAL(Pt(height)));
        CheckLibrary(QStringLiteral("SetPageSize"));
    }

    // The current page, ready for more drawing.
    Page &DrawingPage()
    {
        Page &page = CurrentPage();
        if (page.packed)
            Unpack(page);
        if (!page.drawn) {
            page.drawn = true;
            drawnPages.push_back(current);
        }
        return page;
    }

    // A long document would hold every page's drawing uncompressed until it is saved: once
    // another page is started or selected, the pages drawn on are deflated as saving would.
    void PackDrawnPages()
    {
        for (const int index : drawnPages)
            Pack(pages[std::size_t(index)]);
        drawnPages.clear();
    }

    void Pack(Page &page)
    {
        page.drawn = false;
        const auto attr = static_cast<HPDF_PageAttr>(page.handle->attr);
        HPDF_Dict contents = attr->contents;
        if (!(contents->filter & HPDF_STREAM_FILTER_FLATE_DECODE))
            return;
        HPDF_Stream packed = HPDF_MemStream_New(page.handle->mmgr, PackedChunkBytes);
        if (!packed)
            throw std::bad_alloc();
        if (HPDF_Stream_WriteToStream(contents->stream, packed, HPDF_STREAM_FILTER_FLATE_DECODE, nullptr) != HPDF_OK) {
            // Left as it is, saving packs it.
            HPDF_Stream_Free(packed);
            CheckLibrary(QStringLiteral("Pack"));
            return;
        }
        HPDF_Stream_Free(contents->stream);
        contents->stream = packed;
        attr->stream = packed;
        contents->filter = HPDF_STREAM_FILTER_NONE;
        contents->write_fn = WriteFlateFilter;
        page.packed = true;
    }

    // Drawing on a packed page goes into a content stream of its own after the packed one.
    void Unpack(Page &page)
    {
        HPDF_Dict stream = nullptr;
        if (HPDF_Page_New_Content_Stream(page.handle, &stream) != HPDF_OK || !stream) {
            CheckLibrary(QStringLiteral("New_Content_Stream"));
            throw std::bad_alloc();
        }
        stream->filter = HPDF_STREAM_FILTER_FLATE_DECODE;
        page.packed = false;
    }

    // Millimetres of `units` thousandths of an em at the current text size.
    double EmUnits(double units) const { return Mm(units * textSize / 1000.0); }
    // A first line's baseline below the top of its box: the ascent and half the leading.
    double FirstBaseline(double top) const { return top - EmUnits(font->ascent + LeadingEm * 1000.0 / 2); }

    double WidthOf(const QByteArray &bytes) const
    {
        double units = 0;
        for (const char byte : bytes)
            units += font->widths[static_cast<unsigned char>(byte)];
        return EmUnits(units);
    }

    void ApplyTextState(Page &page) const
    {
        if (page.font != font || page.textSize != textSize) {
            HPDF_Page_SetFontAndSize(page.handle, font->handle, HPDF_REAL(textSize));
            page.font = font;
            page.textSize = textSize;
        }
        if (page.fill != textColor) {
            HPDF_Page_SetRGBFill(page.handle, HPDF_REAL(textColor.red), HPDF_REAL(textColor.green),
                                 HPDF_REAL(textColor.blue));
            page.fill = textColor;
        }
    }

    void ApplyLineState(Page &page) const
    {
        if (page.stroke != lineColor) {
            HPDF_Page_SetRGBStroke(page.handle, HPDF_REAL(lineColor.red), HPDF_REAL(lineColor.green),
                                   HPDF_REAL(lineColor.blue));
            page.stroke = lineColor;
        }
        if (page.lineWidth != lineWidth) {
            HPDF_Page_SetLineWidth(page.handle, HPDF_REAL(Pt(lineWidth)));
            page.lineWidth = lineWidth;
        }
    }

    void ShowLine(double x, double y, const QByteArray &bytes)
    {
        Page &page = DrawingPage();
        ApplyTextState(page);
        HPDF_Page_BeginText(page.handle);
        HPDF_Page_TextOut(page.handle, HPDF_REAL(Pt(x)), HPDF_REAL(Pt(y)), bytes.constData());
        HPDF_Page_EndText(page.handle);
        CheckLibrary(QStringLiteral("DrawText"));
    }

    // The share of a width that lies left of the alignment point.
    double AlignShare() const
    {
        switch (align) {
        case AlignCenter:
            return 0.5;
        case AlignRight:
            return 1;
        default:
            return 0;
        }
    }

    // libharu refuses every call after an error until it is reset, so a call it rejects (a size
    // out of its range, say) loses only its own drawing; the error becomes ours.
    bool CheckLibrary(const QString &what)
    {
        const HPDF_STATUS status = HPDF_GetError(pdf);
        if (status == HPDF_OK)
            return true;
        Fail(what, status);
        return false;
    }

    void Fail(const QString &what, HPDF_STATUS status)
    {
        lastError = QStringLiteral("%1: libharu hiba 0x%2").arg(what, QString::number(status, 16));
        HPDF_ResetError(pdf);
    }

    const Font *LoadFont(const QString &name, bool embed)
    {
        const std::optional<TPdfFontSpec> spec = TPdfFontSpec::Parse(name);
        if (!spec) {
            lastError = QStringLiteral("Ismeretlen betűtípus: %1").arg(name);
            return nullptr;
        }
        const QString file = spec->FontFile();
        if (file.isEmpty()) {
            lastError = QStringLiteral("A betűtípus fájlja nincs telepítve: %1").arg(name);
            return nullptr;
        }
        const char *fontName = HPDF_LoadTTFontFromFile(pdf, QFile::encodeName(file).constData(),
                                                        embed ? HPDF_TRUE : HPDF_FALSE);
        HPDF_Font handle = fontName ? HPDF_GetFont(pdf, fontName, Encoding) : nullptr;
        if (!CheckLibrary(file) || !handle)
            return nullptr;
        auto loaded = std::make_unique<Font>();
        loaded->name = name.trimmed();
        loaded->handle = handle;
        loaded->widths = ByteWidths(handle);
        loaded->ascent = HPDF_Font_GetAscent(handle);
        loaded->descent = -HPDF_Font_GetDescent(handle);
        const HPDF_Box box = HPDF_Font_GetBBox(handle);
        loaded->boxWidth = box.right - box.left;
        loaded->boxHeight = box.top - box.bottom;
        fonts.push_back(std::move(loaded));
        return fonts.back().get();
    }
};

TPdfDocument::TPdfDocument() : d(std::make_unique<Private>())
{
    KeepCompressorMemory();
    d->pdf = HPDF_New(nullptr, nullptr);
    if (!d->pdf)
        throw std::bad_alloc();
    HPDF_SetCompressionMode(d->pdf, HPDF_COMP_TEXT);
    d->AddPage();
}

TPdfDocument::~TPdfDocument() = default;

void TPdfDocument::CompressFonts(bool on)
{
    HPDF_SetCompressionMode(d->pdf, on ? HPDF_COMP_TEXT | HPDF_COMP_METADATA : HPDF_COMP_TEXT);
}

void TPdfDocument::SetPageSize(double width, double height)
{
    d->newPageWidth = width;
    d->newPageHeight = height;
    d->Resize(width, height);
}

double TPdfDocument::PageWidth() const
{
    return d->CurrentPage().width;
}

double TPdfDocument::PageHeight() const
{
    return d->CurrentPage().height;
}

int TPdfDocument::NewPage()
{
    d->AddPage();
    return PageCount();
}

int TPdfDocument::PageCount() const
{
    return int(d->pages.size());
}

bool TPdfDocument::SelectPage(int page)
{
    if (page < 1 || page > PageCount())
        return false;
    if (page - 1 != d->current)
        d->PackDrawnPages();
    d->current = page - 1;
    return true;
}

int TPdfDocument::FontCount() const
{
    return int(d->fonts.size());
}

QString TPdfDocument::FontName(int font) const
{
    return font >= 1 && font <= FontCount() ? d->fonts[std::size_t(font - 1)]->name : QString();
}

bool TPdfDocument::SelectFont(int font)
{
    if (font < 1 || font > FontCount())
        return false;
    d->font = d->fonts[std::size_t(font - 1)].get();
    return true;
}

int TPdfDocument::AddTrueTypeFont(const QString &name, bool embed)
{
    const Font *font = d->LoadFont(name, embed);
    if (!font)
        return 0;
    d->font = font;
    return FontCount();
}

void TPdfDocument::SetTextSize(double points)
{
    d->textSize = points;
}

void TPdfDocument::SetTextColor(double red, double green, double blue)
{
    d->textColor = Rgb{red, green, blue};
}

void TPdfDocument::SetTextAlign(int align)
{
    d->align = align;
}

double TPdfDocument::GetTextHeight() const
{
    return d->font ? d->EmUnits(d->font->ascent + d->font->descent) : 0;
}

double TPdfDocument::GetTextBound(int edge) const
{
    if (!d->font)
        return 0;
    switch (edge) {
    case 1:
        return d->font->boxWidth * d->textSize / 1000.0;
    case 2:
        return d->font->boxHeight * d->textSize / 1000.0;
    default:
        return 0;
    }
}

double TPdfDocument::GetLineHeight() const
{
    return d->font ? GetTextHeight() + d->EmUnits(LeadingEm * 1000.0) : 0;
}

double TPdfDocument::GetTextWidth(const QString &text) const
{
    return d->font ? d->WidthOf(Cp1250::Encode(text)) : 0;
}

void TPdfDocument::DrawText(double x, double y, const QString &text)
{
    if (!d->font || text.isEmpty())
        return;
    const QByteArray bytes = Cp1250::Encode(text);
    d->ShowLine(x - d->AlignShare() * d->WidthOf(bytes), y, bytes);
}

QStringList TPdfDocument::WrapText(double width, const QString &text) const
{
    if (!d->font)
        return {text};
    return ::WrapText(text, width, [this](QChar c) {
        return d->EmUnits(d->font->widths[PrintedByte(c)]);
    });
}

double TPdfDocument::GetWrappedTextHeight(double width, const QString &text) const
{
    return WrapText(width, text).size() * GetLineHeight();
}

void TPdfDocument::DrawWrappedText(double left, double top, double width, const QString &text)
{
    DrawTextLines(left, top, width, WrapText(width, text));
}

void TPdfDocument::DrawTextLines(double left, double top, double width, const QStringList &lines)
{
    if (!d->font)
        return;
    const double x = left + d->AlignShare() * width;
    double baseline = d->FirstBaseline(top);
    for (const QString &line : lines) {
        DrawText(x, baseline, line);
        baseline -= GetLineHeight();
    }
}

void TPdfDocument::DrawFittedText(double left, double top, double width, const QString &text)
{
    if (!d->font || text.isEmpty())
        return;
    const double baseline = d->FirstBaseline(top);
    const double textWidth = GetTextWidth(text);
    const double size = d->textSize;
    if (width > 0 && textWidth > width)
        d->textSize = size * width / textWidth;
    DrawText(left + d->AlignShare() * width, baseline, text);
    d->textSize = size;
}

void TPdfDocument::SetLineColor(double red, double green, double blue)
{
    d->lineColor = Rgb{red, green, blue};
}

void TPdfDocument::SetLineWidth(double width)
{
    d->lineWidth = width;
}

void TPdfDocument::DrawLine(double x1, double y1, double x2, double y2)
{
    Page &page = d->DrawingPage();
    d->ApplyLineState(page);
    HPDF_Page_MoveTo(page.handle, HPDF_REAL(Pt(x1)), HPDF_REAL(Pt(y1)));
    HPDF_Page_LineTo(page.handle, HPDF_REAL(Pt(x2)), HPDF_REAL(Pt(y2)));
    HPDF_Page_Stroke(page.handle);
    d->CheckLibrary(QStringLiteral("DrawLine"));
}

void TPdfDocument::DrawBox(double left, double top, double width, double height)
{
    Page &page = d->DrawingPage();
    d->ApplyLineState(page);
    HPDF_Page_Rectangle(page.handle, HPDF_REAL(Pt(left)), HPDF_REAL(Pt(top - height)),
                        HPDF_REAL(Pt(width)), HPDF_REAL(Pt(height)));
    HPDF_Page_Stroke(page.handle);
    d->CheckLibrary(QStringLiteral("DrawBox"));
}

int TPdfDocument::NewOutline(int parent, const QString &title, int page, double position)
{
    if (parent < 0 || parent > int(d->outlines.size()) || page < 1 || page > PageCount())
        return 0;
    const HPDF_Outline parentOutline = parent == 0 ? nullptr : d->outlines[std::size_t(parent - 1)];
    const HPDF_Outline outline = HPDF_CreateOutline(d->pdf, parentOutline, Cp1250::Encode(title).constData(),
                                                    HPDF_GetEncoder(d->pdf, Encoding));
    const HPDF_Destination target = HPDF_Page_CreateDestination(d->pages[std::size_t(page - 1)].handle);
    // libharu cannot write "keep the zoom"; a fitting form would lose the position in Qt's viewer.
    if (outline && target) {
        const double top = std::clamp(position, 0.0, d->pages[std::size_t(page - 1)].height);
        HPDF_Destination_SetXYZ(target, 0, HPDF_REAL(Pt(top)), 1);
        HPDF_Outline_SetDestination(outline, target);
        HPDF_SetPageMode(d->pdf, HPDF_PAGE_MODE_USE_OUTLINE);
    }
    if (!outline || !target || !d->CheckLibrary(QStringLiteral("NewOutline")))
        return 0;
    d->outlines.push_back(outline);
    return int(d->outlines.size());
}

bool TPdfDocument::SaveToFile(const QString &fileName)
{
    d->lastError.clear();
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        d->lastError = file.errorString();
        return false;
    }
    // libharu writes only to a file it opens by name: it writes the save file's temporary file
    // through that file's descriptor, so the document never stands whole in memory and the file
    // still takes its name only when complete.
    const QByteArray path = QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(file.handle());
    if (HPDF_SaveToFile(d->pdf, path.constData()) != HPDF_OK) {
        d->CheckLibrary(fileName);
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        d->lastError = file.errorString();
        return false;
    }
    return true;
}

QString TPdfDocument::LastError() const
{
    return d->lastError;
}
