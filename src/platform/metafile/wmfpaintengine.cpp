/*
 * Builds the metafile record by record: begin opens libuemf's track and handle table and writes
 * the placeable header and mapping records, the draw calls turn geometry and text into polygon,
 * polyline and text records, and end deletes the selected objects, finishes the file and corrects
 * its size field. Pen, brush and font are created only when a draw needs them and remembered, so
 * an unchanged state writes no new object. Every record goes through Append; its first failure
 * sets m_failed, after which further records are refused and end returns false. updateState only
 * copies the painter's state; the transform is applied here to each point.
 */
#include "wmfpaintengine.h"

#include "platform/log/logcategories.h"
#include "platform/tableengine/cp1250.h"

#include <QFile>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>
#include <QtEndian>
#include <QVarLengthArray>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <uwmf.h>

// Holds libuemf's track and handle table; the destructor frees whichever exist, so replacing the
// object drops a finished painting's pair, and an engine destroyed mid-painting frees them too.
struct TWmfPaintEngine::TRecords
{
    WMFTRACK *Track = nullptr;
    WMFHANDLES *Handles = nullptr;

    ~TRecords()
    {
        if (Track)
            wmf_free(&Track);
        if (Handles)
            wmf_htable_free(&Handles);
    }
};

namespace {

constexpr double UnitsPerPixel = double(TWmfPaintEngine::UnitsPerInch) / TWmfPaintEngine::PixelsPerInch;

// A device coordinate (pixels) in logical units, kept inside the 16 bits a record holds.
int16_t Units(double pixels)
{
    // Example: 10.4 pixels × 15 = 156 units; beyond about ±2184 pixels the product passes 32767
    // and is pinned to the 16-bit limit instead of wrapping.
    return int16_t(std::clamp(std::lround(pixels * UnitsPerPixel), -32768L, 32767L));
}

U_POINT16 Point(const QPointF &point)
{
    return U_POINT16{Units(point.x()), Units(point.y())};
}

U_COLORREF ColorRef(const QColor &color)
{
    return colorref3_set(uint8_t(color.red()), uint8_t(color.green()), uint8_t(color.blue()));
}

// How much the transform enlarges lengths.
double Scale(const QTransform &transform)
{
    // The square root of the absolute determinant is the length factor of a uniform scale: scaling
    // by 2 on both axes gives determinant 4 and factor 2; a rotation alone gives 1.
    return std::sqrt(std::abs(transform.determinant()));
}

uint16_t PenStyle(Qt::PenStyle style)
{
    // Qt::DashLine and any other style without a case here fall to a plain dash.
    switch (style) {
    case Qt::NoPen:
        return U_PS_NULL;
    case Qt::SolidLine:
        return U_PS_SOLID;
    case Qt::DotLine:
        return U_PS_DOT;
    case Qt::DashDotLine:
        return U_PS_DASHDOT;
    case Qt::DashDotDotLine:
        return U_PS_DASHDOTDOT;
    default:
        return U_PS_DASH;
    }
}

// The colour a brush fills with: a gradient's first colour stands for the whole gradient.
QColor BrushColor(const QBrush &brush)
{
    if (brush.gradient() && !brush.gradient()->stops().isEmpty())
        return brush.gradient()->stops().first().second;
    return brush.color();
}

// The set-up's Liberation fonts stand in for the Windows fonts a metafile names.
QByteArray FaceName(const QFont &font)
{
    const QString family = font.family();
    // Prefix matches so variants of these families map too; any other family is encoded into code
    // page 1250, cut to 31 characters.
    if (family.startsWith(QStringLiteral("Liberation Sans")))
        return "Arial";
    if (family.startsWith(QStringLiteral("Liberation Serif")))
        return "Times New Roman";
    if (family.startsWith(QStringLiteral("Liberation Mono")))
        return "Courier New";
    return Cp1250::Encode(family.left(31));
}

double PixelSize(const QFont &font)
{
    // A pixel-sized font is used as is; a point-sized one converts at 96 per inch: 12 pt gives 12
    // × 96 / 72 = 16 pixels.
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * TWmfPaintEngine::PixelsPerInch / 72.0;
}

// Zero-width spaces and other invisible format characters have no place in code page 1250.
QString VisibleText(const QString &text)
{
    QString visible;
    visible.reserve(text.size());
    for (QChar c : text) {
        // Only characters of category Other_Format are dropped; everything else is left to the
        // encoder.
        if (c.category() != QChar::Other_Format)
            visible.append(c);
    }
    return visible;
}

} // namespace

TWmfPaintEngine::TWmfPaintEngine(const QSize &size)
    : QPaintEngine(QPaintEngine::AllFeatures), m_size(size), m_records(std::make_unique<TRecords>())
{
}

TWmfPaintEngine::~TWmfPaintEngine() = default;

// A null record, a builder's failure, counts as a failure just like a rejected append.
bool TWmfPaintEngine::Append(char *record)
{
    if (m_failed)
        return false;
    if (!record || wmf_append(reinterpret_cast<U_METARECORD *>(record), m_records->Track, 1) != 0) {
        qCWarning(lcPlatform) << "metafile: a record cannot be added";
        m_failed = true;
    }
    return !m_failed;
}

bool TWmfPaintEngine::begin(QPaintDevice *)
{
    // A failure from an earlier painting does not carry over into this one.
    m_failed = false;
    const QByteArray name = QFile::encodeName(m_fileName);
    if (wmf_start(name.constData(), 1 << 20, 1 << 20, &m_records->Track) != 0
        || wmf_htable_create(128, 128, &m_records->Handles) != 0) {
        qCWarning(lcPlatform) << "metafile" << m_fileName << "cannot be started";
        m_failed = true;
        return false;
    }
    // Header size in inches: a 960 × 480 device gives 10 × 5 inches at 1440 units per inch.
    U_PAIRF inches{float(double(m_size.width()) / PixelsPerInch), float(double(m_size.height()) / PixelsPerInch)};
    char *header = U_WMRHEADER_set(&inches, UnitsPerInch);
    if (!header || wmf_header_append(reinterpret_cast<U_METARECORD *>(header), m_records->Track, 1) != 0) {
        qCWarning(lcPlatform) << "metafile" << m_fileName << ": the header cannot be written";
        m_failed = true;
        return false;
    }
    Append(U_WMRSETMAPMODE_set(U_MM_ANISOTROPIC));
    // Window origin 0,0 and extent of the device in logical units, so Point's coordinates land
    // inside it: 960 × 480 pixels gives 14400 × 7200.
    Append(U_WMRSETWINDOWORG_set(U_POINT16{0, 0}));
    Append(U_WMRSETWINDOWEXT_set(Point(QPointF(m_size.width(), m_size.height()))));
    Append(U_WMRSETBKMODE_set(U_TRANSPARENT));
    Append(U_WMRSETPOLYFILLMODE_set(U_WINDING));
    // Baseline-left alignment makes TextOut's point the start of the baseline, as drawTextItem's
    // position is.
    Append(U_WMRSETTEXTALIGN_set(U_TA_BASELINE | U_TA_LEFT));
    // Each Append above sets m_failed on its own failure, so this one check covers all six
    // records.
    return !m_failed;
}

bool TWmfPaintEngine::end()
{
    // Pen, brush and font are deleted before the end-of-file record; a handle still 0 was never
    // created.
    for (uint32_t *handle : {&m_penHandle, &m_brushHandle, &m_fontHandle}) {
        if (*handle)
            Append(wdeleteobject_set(handle, m_records->Handles));
    }
    Append(U_WMREOF_set());
    // wmf_finish runs only when everything so far succeeded, and only then is the size field
    // patched.
    if (!m_failed && (wmf_finish(m_records->Track) != 0 || !FixFileSize())) {
        qCWarning(lcPlatform) << "metafile" << m_fileName << "cannot be written";
        m_failed = true;
    }
    // The fresh object frees this painting's track and handle table.
    m_records = std::make_unique<TRecords>();
    return !m_failed;
}

// libuemf counts the placeable header into the metafile's size; the size is that of the
// metafile behind it, which is what Windows reads.
bool TWmfPaintEngine::FixFileSize()
{
    constexpr qint64 PlaceableSize = U_SIZE_WMRPLACEABLE;
    constexpr qint64 SizeOffset = PlaceableSize + 6;  // the header's Sizew
    QFile file(m_fileName);
    if (!file.open(QIODevice::ReadWrite) || file.size() < PlaceableSize + U_SIZE_WMRHEADER)
        return false;
    // The size is counted in 16-bit words from the end of the placeable header: a file of P + 1000
    // bytes, P the placeable header's size, records 500.
    const quint32 words = quint32((file.size() - PlaceableSize) / 2);
    char bytes[4];
    // The field is written little-endian in place, leaving the rest of the file untouched.
    qToLittleEndian(words, bytes);
    return file.seek(SizeOffset) && file.write(bytes, 4) == 4;
}

void TWmfPaintEngine::updateState(const QPaintEngineState &state)
{
    const DirtyFlags flags = state.state();
    // Only the parts marked dirty are copied; objects are made when a draw needs them, so state
    // that is set but never used writes nothing.
    if (flags & DirtyPen)
        m_pen = state.pen();
    if (flags & DirtyBrush)
        m_brush = state.brush();
    if (flags & DirtyFont)
        m_font = state.font();
    if (flags & DirtyTransform)
        m_transform = state.transform();
}

// Each select below replaces the selected object of its kind: the new one created and
// selected, the old one deleted, so that the handle table stays small.
bool TWmfPaintEngine::SelectPen(bool stroke)
{
    const bool none = !stroke || m_pen.style() == Qt::NoPen;
    // A selected pen is reused when its null-ness matches and, unless null, it equals the wanted
    // pen: stroking twice with one QPen writes one pen, and a fill without stroke then selects a
    // null pen once.
    if (m_penHandle && none == m_penSelectedNull && (none || m_pen == m_selectedPen))
        return !m_failed;
    const bool solid = m_pen.style() == Qt::SolidLine;
    // A cosmetic pen keeps its pixel width, at least 1; any other grows with the transform. Only a
    // solid pen gets a width, at least 1 unit; styled pens get 0.
    const double width = m_pen.isCosmetic() ? std::max(m_pen.widthF(), 1.0) : m_pen.widthF() * Scale(m_transform);
    const uint16_t units = solid ? uint16_t(std::max<int16_t>(Units(width), 1)) : 0;
    const U_PEN pen = U_PEN_set(none ? U_PS_NULL : PenStyle(m_pen.style()), units, ColorRef(m_pen.color()));
    uint32_t handle = 0;
    // The new pen is selected before the old one is deleted, so a handle in use is never deleted;
    // on failure the old handle stays recorded.
    if (!Append(wcreatepenindirect_set(&handle, m_records->Handles, pen)) || !Append(wselectobject_set(handle, m_records->Handles)))
        return false;
    if (m_penHandle)
        Append(wdeleteobject_set(&m_penHandle, m_records->Handles));
    m_penHandle = handle;
    m_selectedPen = m_pen;
    m_penSelectedNull = none;
    return !m_failed;
}

bool TWmfPaintEngine::SelectBrush(bool fill)
{
    // An invalid QColor stands for no fill, so an unfilled draw and a NoBrush draw share one null
    // brush.
    const QColor color = fill && m_brush.style() != Qt::NoBrush ? BrushColor(m_brush) : QColor();
    // Only the colour is compared: two brushes of one colour, or gradients with the same first
    // stop, reuse one object.
    if (m_brushHandle && color == m_selectedBrush)
        return !m_failed;
    const U_WLOGBRUSH brush = color.isValid() ? U_WLOGBRUSH_set(U_BS_SOLID, ColorRef(color), 0)
                                              : U_WLOGBRUSH_set(U_BS_NULL, ColorRef(Qt::black), 0);
    uint32_t handle = 0;
    if (!Append(wcreatebrushindirect_set(&handle, m_records->Handles, brush))
        || !Append(wselectobject_set(handle, m_records->Handles)))
        return false;
    if (m_brushHandle)
        Append(wdeleteobject_set(&m_brushHandle, m_records->Handles));
    m_brushHandle = handle;
    m_selectedBrush = color;
    return !m_failed;
}

bool TWmfPaintEngine::SelectFont(const QFont &font, double angle)
{
    // Negative height in logical units, at least 1: a 16-pixel font under no scale gives 16 × 15 =
    // 240, written as −240.
    const int16_t height = int16_t(-std::max<int16_t>(Units(PixelSize(font) * Scale(m_transform)), 1));
    // Tenths of a degree with the sign flipped: a painter turned 90° gives an escapement of −900.
    const int16_t escapement = int16_t(std::lround(-angle * 10));
    QByteArray face = FaceName(font);
    const QString key = QStringLiteral("%1/%2/%3/%4/%5")
                            .arg(QString::fromLatin1(face))
                            .arg(height)
                            .arg(escapement)
                            .arg(font.weight())
                            .arg(font.italic());
    // A font is reused only when face, height, escapement, weight and italics all match the
    // selected one.
    if (m_fontHandle && key == m_selectedFontKey)
        return !m_failed;
    U_FONT *record = U_FONT_set(height, 0, escapement, escapement, int16_t(font.bold() ? U_FW_BOLD : U_FW_NORMAL),
                                font.italic(), font.underline(), font.strikeOut(), U_EASTEUROPE_CHARSET,
                                U_OUT_DEFAULT_PRECIS, 0, 0, 0, face.data());
    if (!record) {
        m_failed = true;
        return false;
    }
    uint32_t handle = 0;
    const bool created = Append(wcreatefontindirect_set(&handle, m_records->Handles, record));
    // The font record is freed right after the create record is built, on success and failure
    // alike.
    std::free(record);
    if (!created || !Append(wselectobject_set(handle, m_records->Handles)))
        return false;
    if (m_fontHandle)
        Append(wdeleteobject_set(&m_fontHandle, m_records->Handles));
    m_fontHandle = handle;
    m_selectedFontKey = key;
    return !m_failed;
}

// polygon in device pixels. Filled: a polygon with the brush (and the pen when stroked);
// otherwise a polyline.
bool TWmfPaintEngine::Polygon(const QPolygonF &polygon, bool fill, bool stroke)
{
    // Fewer than two points, or more than 0x7FFF, writes nothing and returns only the failure
    // state.
    if (polygon.size() < 2 || polygon.size() > 0x7FFF)
        return !m_failed;
    QVarLengthArray<U_POINT16, 64> points;
    for (const QPointF &point : polygon)
        points.append(Point(point));
    if (fill) {
        // A filled polygon selects the pen too, a null one when unstroked, so no outline is drawn.
        if (!SelectPen(stroke) || !SelectBrush(true))
            return false;
        return Append(U_WMRPOLYGON_set(uint16_t(points.size()), points.constData()));
    }
    // An unstroked polyline writes nothing.
    if (!stroke || !SelectPen(true))
        return !m_failed;
    return Append(U_WMRPOLYLINE_set(uint16_t(points.size()), points.constData()));
}

void TWmfPaintEngine::drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode)
{
    // Points go through the painter's transform here, since the engine handles transforms itself.
    const QPolygonF polygon = m_transform.map(QPolygonF(QList<QPointF>(points, points + pointCount)));
    const bool stroke = m_pen.style() != Qt::NoPen;
    if (mode == PolylineMode) {
        Polygon(polygon, false, stroke);
        return;
    }
    if (m_brush.style() != Qt::NoBrush)
        Polygon(polygon, true, stroke);
    else if (stroke && !polygon.isEmpty())
        Polygon(QPolygonF(polygon) << polygon.first(), false, true);
}

void TWmfPaintEngine::drawPath(const QPainterPath &path)
{
    if (m_brush.style() != Qt::NoBrush) {
        // Fill polygons go out with a null pen, then each subpath as a polyline, so a filled and
        // stroked path writes both.
        for (const QPolygonF &polygon : path.toFillPolygons(m_transform))
            Polygon(polygon, true, false);
    }
    if (m_pen.style() != Qt::NoPen) {
        for (const QPolygonF &polygon : path.toSubpathPolygons(m_transform))
            Polygon(polygon, false, true);
    }
}

void TWmfPaintEngine::drawTextItem(const QPointF &position, const QTextItem &textItem)
{
    const QByteArray bytes = Cp1250::Encode(VisibleText(textItem.text()));
    if (bytes.isEmpty())
        return;
    // The transform's rotation in degrees from its first column: unrotated gives 0, a quarter turn
    // 90.
    const double angle = std::atan2(m_transform.m12(), m_transform.m11()) * 180 / M_PI;
    if (!SelectFont(textItem.font(), angle))
        return;
    // The text colour is a separate metafile state, written only when the pen colour differs from
    // the last one written.
    if (m_pen.color() != m_textColor) {
        if (!Append(U_WMRSETTEXTCOLOR_set(ColorRef(m_pen.color()))))
            return;
        m_textColor = m_pen.color();
    }
    // A copy whose data can be handed to the builder as a non-const pointer.
    QByteArray text = bytes;
    Append(U_WMRTEXTOUT_set(Point(m_transform.map(position)), text.data()));
}

// A chart draws no bitmaps, and a metafile of ours holds none.
void TWmfPaintEngine::drawPixmap(const QRectF &, const QPixmap &, const QRectF &)
{
}
