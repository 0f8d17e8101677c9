#pragma once
// Anti-aliased filling of outlines into a 32-bit premultiplied image, source
// over: the exact area of each pixel covered (signed areas accumulated per
// pixel, then summed along the row), non-zero or even-odd, painted with a
// solid colour or a gradient looked up in a 256-entry ramp. It gives what
// QPainter's anti-aliased fill gives (same coverage rule, same blending
// arithmetic) at a fraction of its cost for the many small shapes of a frame.
#include <QImage>
#include <QPainterPath>
#include <QTransform>
#include <array>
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

class Rasterizer
{
public:
    // Fills path, mapped by m, into img (ARGB32 premultiplied or RGB32),
    // nothing outside clip (device pixels). False, and nothing drawn, for an
    // image of another format.
    bool fill(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& m, Qt::FillRule rule, const RasterPaint& paint);

private:
    struct Seg { float x0, y0, x1, y1; };
    void addLine(double x0, double y0, double x1, double y1);
    void accumulate(const Seg& s, float left, float right, float top, float bottom);
    std::vector<Seg> segs_;
    std::vector<float> acc_;    // kept zeroed between fills
    std::vector<int> rowMin_, rowMax_; // kept empty (INT_MAX, -1) between fills
};

} // namespace swf
