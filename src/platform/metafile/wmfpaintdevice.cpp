/*
 * Presents QPainter with a fixed-size device at 96 pixels per inch and hands it the
 * TWmfPaintEngine that records the painting; the file name reaches the engine here, before any
 * painting begins.
 */
#include "wmfpaintdevice.h"

TWmfPaintDevice::TWmfPaintDevice(const QString &fileName, const QSize &size)
    : m_size(size), m_engine(std::make_unique<TWmfPaintEngine>(size))
{
    m_engine->SetFileName(fileName);
}

TWmfPaintDevice::~TWmfPaintDevice() = default;

int TWmfPaintDevice::metric(PaintDeviceMetric metric) const
{
    constexpr double MmPerInch = 25.4;
    switch (metric) {
    case PdmWidth:
        return m_size.width();
    case PdmHeight:
        return m_size.height();
    case PdmWidthMM:
        // Millimetres from pixels at 96 per inch: 960 pixels gives 960 × 25.4 / 96 = 254 mm.
        return qRound(m_size.width() * MmPerInch / TWmfPaintEngine::PixelsPerInch);
    case PdmHeightMM:
        return qRound(m_size.height() * MmPerInch / TWmfPaintEngine::PixelsPerInch);
    case PdmNumColors:
        return 1 << 24;
    case PdmDepth:
        return 24;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return TWmfPaintEngine::PixelsPerInch;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}
