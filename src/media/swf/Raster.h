#pragma once
// Anti-aliased filling of outlines into a 32-bit premultiplied image, source
// over: the exact area of each pixel covered (signed areas accumulated per
// pixel, then summed along the row), non-zero or even-odd, painted with a
// solid colour or a gradient looked up in a 256-entry ramp. It gives what
// QPainter's anti-aliased fill gives (same coverage rule, same blending
// arithmetic) at a fraction of its cost for the many small shapes of a frame.
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <array>
#include <atomic>
#include <deque>
#include <optional>
#include <vector>

namespace swf {

struct RasterPaint
{
    enum Kind : uint8_t { Solid, Linear, Radial, Focal } kind = Solid;
    uint32_t color = 0;                              // Solid: premultiplied ARGB
    const std::array<uint32_t, 256>* ramp = nullptr; // gradients: premultiplied ARGB
    QTransform toGradient;                           // device -> gradient square (-16384..16384)
    double focal = 0;                                // Focal: the focal point on the x axis, -1..1 of the radius
    uint8_t spread = 0;                              // 0 pad, 1 reflect, 2 repeat
};

// Images are drawn by bands of this many rows, counted from the image's top:
// a pixel's value never depends on how the bands are shared out.
constexpr int kBandRows = 64;

class Rasterizer
{
public:
    // Fills path, mapped by m, into img (ARGB32 premultiplied or RGB32),
    // nothing outside clip (device pixels). False, and nothing drawn, for an
    // image of another format or a transform with perspective.
    bool fill(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& m, Qt::FillRule rule, const RasterPaint& paint);

private:
    friend class BandedCanvas;
    struct Seg { float x0, y0, x1, y1; };
    static std::optional<QRect> outline(const QPainterPath& path, const QTransform& m, const QRect& clip, std::vector<Seg>& segs);
    // Draws the part of the outline inside area (within one band).
    void rasterize(uchar* bits, qsizetype bytesPerLine, const Seg* segs, size_t count, const QRect& area, Qt::FillRule rule, const RasterPaint& paint);
    std::vector<Seg> segs_;
    std::vector<float> acc_;           // kept zeroed between fills
    std::vector<int> rowMin_, rowMax_; // kept empty (INT_MAX, -1) between fills
};

// Fills and transformed pictures queued, then drawn band by band, the bands
// shared between the calling thread and one thread of Qt's global pool when
// the work is large enough. The queue must be drawn (flush) before anything
// else draws into or reads the images it targets.
class BandedCanvas
{
public:
    // As Rasterizer::fill, queued.
    bool fill(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& m, Qt::FillRule rule, const RasterPaint& paint);
    // picture drawn by QPainter (source over, these hints) under toDevice,
    // inside clip; queued.
    bool picture(QImage& img, const QRect& clip, const QImage& picture, const QTransform& toDevice, QPainter::RenderHints hints);
    // path drawn by QPainter with pen and brush under toDevice (these hints,
    // source over), inside clip; queued.
    bool path(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& toDevice, const QPen& pen, const QBrush& brush,
              QPainter::RenderHints hints);
    void flush();
    bool empty() const { return commands_.empty(); }

private:
    struct Command
    {
        uchar* bits = nullptr;
        qsizetype bytesPerLine = 0;
        QSize size;
        QImage::Format format = QImage::Format_Invalid;
        QRect box; // what it may change
        size_t seg0 = 0, seg1 = 0;
        Qt::FillRule rule = Qt::WindingFill;
        RasterPaint paint;
        enum Kind : uint8_t { Fill, Picture, Path } kind = Fill;
        QImage picture;
        QTransform toDevice;
        QPainter::RenderHints hints;
        // Path: a copy for each thread (a path's caches are filled as it is drawn)
        QPainterPath paths[2];
        QPen pen;
        QBrush brush;
    };
    static Command commandFor(QImage& img, const QRect& box);
    void queue(Command&& c);
    void drawBands(Rasterizer& r, int thread, std::atomic<int>& nextBand, int bands);
    std::vector<Command> commands_;
    std::vector<Rasterizer::Seg> segs_;
    std::deque<std::array<uint32_t, 256>> ramps_; // the queued gradients' ramps
    qint64 area_ = 0;
    Rasterizer mine_, helper_;
};

} // namespace swf
