#pragma once

#include <QColor>
#include <QFont>
#include <QPaintEngine>
#include <QSize>
#include <cstdint>
#include <memory>

// Turns what a painter paints into the records of a Windows metafile through libuemf: pens,
// solid brushes, fonts, polygons, polylines and text in code page 1250. Bitmaps are left out
// (a chart draws none). The painter's transform is applied here, so text stays text however
// it is turned. Coordinates are the device's pixels at 96 per inch, written as 1440 logical
// units per inch (15 per pixel) in a window of the device's size.
class TWmfPaintEngine : public QPaintEngine
{
public:
    static constexpr int PixelsPerInch = 96;
    static constexpr int UnitsPerInch = 1440;

    explicit TWmfPaintEngine(const QSize &size);
    ~TWmfPaintEngine() override;

    // The file the records go to; must be set before begin. False from end when it could not
    // be written.
    void SetFileName(const QString &fileName) { m_fileName = fileName; }

    bool begin(QPaintDevice *device) override;
    bool end() override;
    void updateState(const QPaintEngineState &state) override;
    void drawPath(const QPainterPath &path) override;
    void drawPolygon(const QPointF *points, int pointCount, PolygonDrawMode mode) override;
    void drawTextItem(const QPointF &position, const QTextItem &textItem) override;
    void drawPixmap(const QRectF &target, const QPixmap &pixmap, const QRectF &source) override;
    Type type() const override { return QPaintEngine::User; }

private:
    bool Append(char *record);
    bool SelectPen(bool stroke);
    bool SelectBrush(bool fill);
    bool SelectFont(const QFont &font, double angle);
    bool Polygon(const QPolygonF &polygon, bool fill, bool stroke);
    bool FixFileSize();

    QSize m_size;
    QString m_fileName;
    struct TRecords;  // libuemf's file and handle table
    std::unique_ptr<TRecords> m_records;
    bool m_failed = false;

    QPen m_pen;
    QBrush m_brush;
    QFont m_font;
    QTransform m_transform;

    // What the selected objects are; a handle of 0 is none selected yet.
    uint32_t m_penHandle = 0;
    uint32_t m_brushHandle = 0;
    uint32_t m_fontHandle = 0;
    QPen m_selectedPen;
    bool m_penSelectedNull = false;
    QColor m_selectedBrush;
    QString m_selectedFontKey;
    QColor m_textColor;
};
