#pragma once

#include "platform/metafile/wmfpaintengine.h"

#include <QPaintDevice>
#include <QSize>
#include <memory>

// A paint device of a given size in pixels (96 per inch) whose painting becomes a placeable
// Windows metafile (TWmfPaintEngine).
class TWmfPaintDevice : public QPaintDevice
{
public:
    TWmfPaintDevice(const QString &fileName, const QSize &size);
    ~TWmfPaintDevice() override;

    QPaintEngine *paintEngine() const override { return m_engine.get(); }

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    QSize m_size;
    std::unique_ptr<TWmfPaintEngine> m_engine;
};
