// An A4 page of points whose paint engine records what is drawn on it instead of drawing it: each
// text with its baseline and font, each line, and each picture with the rectangle it fills, all
// numbered by the page they are on. Lets a test measure a page as a reader sees it.
#pragma once

#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QRectF>
#include <QString>
#include <QTextItem>
#include <cmath>
#include <vector>

#include "ui/check/session_check_page.h"

namespace velkor::test {

// A text as the painter placed it: its baseline's start, in the page's points.
struct PlacedText {
    QString text;
    QPointF baseline;
    QFont font;
    int page = 0;
};

// A line as the painter placed it (rules and the like).
struct PlacedLine {
    QLineF line;
    int page = 0;
};

// A picture as the painter placed it.
struct PlacedImage {
    QRectF target;
    int page = 0;
};

// Records the texts, lines and pictures; everything else drawn is let go.
class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override {
        images.push_back({state->transform().mapRect(r), page});
    }
    void drawImage(const QRectF& r, const QImage&, const QRectF&,
                   Qt::ImageConversionFlags) override {
        images.push_back({state->transform().mapRect(r), page});
    }
    void drawRects(const QRectF*, int) override {}
    void drawLines(const QLineF* drawn, int count) override {
        for (int i = 0; i < count; ++i) lines.push_back({state->transform().map(drawn[i]), page});
    }
    void drawPath(const QPainterPath&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawTextItem(const QPointF& at, const QTextItem& item) override {
        texts.push_back({item.text(), state->transform().map(at), item.font(), page});
    }
    Type type() const override { return QPaintEngine::User; }
    std::vector<PlacedText> texts;
    std::vector<PlacedImage> images;
    std::vector<PlacedLine> lines;
    int page = 0;  // of what is drawn next; the test counts the pages it starts
};

class RecordingPage : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
            case PdmWidth:
                return int(std::ceil(checkPageWidth));
            case PdmHeight:
                return int(std::ceil(checkPageHeight));
            case PdmWidthMM:
                return 210;
            case PdmHeightMM:
                return 297;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY:
                return 72;
            case PdmNumColors:
                return 0x7fffffff;
            case PdmDepth:
                return 32;
            case PdmDevicePixelRatio:
                return 1;
            case PdmDevicePixelRatioScaled:
                return int(QPaintDevice::devicePixelRatioFScale());
            default:
                return 0;
        }
    }
    mutable RecordingEngine engine;
};

}  // namespace velkor::test
