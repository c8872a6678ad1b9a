/*
 * Records what a QPainter draws instead of making pixels, for layout checks. Each rectangle, image
 * and text item becomes a Gezeichnet entry in device units after the painter's transform. The
 * engine follows transform, pen and font from state updates and puts them on each entry; pixmaps
 * and polygons are dropped. The device reports an A4 sheet of 2100 x 2970 units at 254 dpi, so one
 * unit is 0.1 mm.
 */
#pragma once

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>
#include <vector>

// A canvas that records what is drawn on it, in its own units (here 0.1 mm,
// y downward), instead of rasterising it.
struct Gezeichnet {
    enum Art { Rechteck, Bild, Text } art;
    QRectF rect;        // rectangle or image target, mapped by the painter's transform
    QRectF quelle;      // image source rectangle
    QSize bildGroesse;  // size of the image handed over
    QPen pen;
    QString text;
    QPointF grundlinie; // text: start of the baseline, mapped
    QTransform transform;
    QFont font;
};

class RecordingEngine : public QPaintEngine {
public:
    // AllFeatures tells QPainter the engine handles every feature, so nothing is emulated before
    // it arrives here.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }
    void updateState(const QPaintEngineState &st) override
    {
        // Only the parts flagged dirty change; the others keep their last values.
        if (st.state() & DirtyTransform) m_transform = st.transform();
        if (st.state() & DirtyPen) m_pen = st.pen();
        if (st.state() & DirtyFont) m_font = st.font();
    }
    void drawRects(const QRectF *rects, int n) override
    {
        for (int i = 0; i < n; ++i) {
            // mapRect gives the bounding box of the transformed rectangle, so under rotation the
            // stored rect is axis-aligned.
            Gezeichnet g{Gezeichnet::Rechteck, m_transform.mapRect(rects[i]), {}, {}, m_pen, {}, {}, m_transform, {}};
            liste.push_back(g);
        }
    }
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &r, const QImage &img, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        // r is the target on the page, sr the part of the image that is used.
        Gezeichnet g{Gezeichnet::Bild, m_transform.mapRect(r), sr, img.size(), m_pen, {}, {}, m_transform, {}};
        liste.push_back(g);
    }
    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        // The font is taken from the text item, not from the tracked m_font.
        Gezeichnet g{Gezeichnet::Text, {}, {}, {}, m_pen, ti.text(), m_transform.map(p), m_transform, ti.font()};
        liste.push_back(g);
    }
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}

    std::vector<Gezeichnet> liste;

private:
    QTransform m_transform;
    QPen m_pen;
    QFont m_font;
};

// An A4 page in units of 0.1 mm.
class RecordingCanvas : public QPaintDevice {
public:
    // The engine is mutable because paintEngine() is const.
    QPaintEngine *paintEngine() const override { return &m_engine; }
    const std::vector<Gezeichnet> &liste() const { return m_engine.liste; }
    std::vector<Gezeichnet> von(Gezeichnet::Art art) const
    {
        std::vector<Gezeichnet> r;
        for (const auto &g : m_engine.liste)
            if (g.art == art) r.push_back(g);
        return r;
    }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return 2100;
        case PdmHeight: return 2970;
        case PdmWidthMM: return 210;
        case PdmHeightMM: return 297;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        // 254 dpi gives 10 units per millimetre, matching 2100 units across 210 mm.
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 254;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
        // Every metric not listed reports 0.
        default: return 0;
        }
    }

private:
    mutable RecordingEngine m_engine;
};
