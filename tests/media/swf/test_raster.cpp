// Our anti-aliased rasteriser against QPainter's: the same outlines, rules,
// transforms and paints must give the same pixels within a small tolerance;
// and whole frames drawn with it equal frames drawn by QPainter alone.
#include "BenchMovies.h"
#include "Fixtures.h"
#include "media/swf/Player.h"
#include "media/swf/Raster.h"
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <gtest/gtest.h>
#include <functional>

using namespace fixtures;

namespace {

// Filled in by compare over every pixel; the test turns these counts into its tolerances.
struct Difference
{
    int most = 0;         // the largest difference of a channel
    int over = 0;         // pixels differing by more than 2 on some channel
    int changed = 0;      // pixels the drawing changed (in the QPainter image)
};

// a is the image under test, b the reference, before the image both started from; for each pixel
// the largest difference over its four channels is taken.
Difference compare(const QImage& a, const QImage& b, const QImage& before)
{
    Difference d;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            const int m = std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q)), std::abs(qAlpha(p) - qAlpha(q))});
            d.most = std::max(d.most, m);
            d.over += m > 2;
            // Counted against the reference image, so the tolerances that use it grow with the
            // area QPainter actually drew.
            d.changed += before.pixel(x, y) != q;
        }
    return d;
}

// A ramp of 256 bands, as the renderer makes them, and the same as QPainter stops.
std::array<uint32_t, 256> ramp()
{
    std::array<uint32_t, 256> r;
    // Each entry varies every channel: i = 0 gives (255, 60, 0, 255) and i = 255 gives (0, 187,
    // 255, 170) before premultiplying, as the renderer stores its ramp.
    for (int i = 0; i < 256; ++i) r[size_t(i)] = qPremultiply(qRgba(255 - i, 60 + i / 2, i, 255 - i / 3));
    return r;
}
// Turns each ramp entry into a flat band from i/256 to just below (i+1)/256, so QPainter does not
// interpolate between neighbouring entries and looks colours up as a 256-entry table would; stop
// colours are unpremultiplied because QColor holds straight alpha.
QGradientStops bandStops(const std::array<uint32_t, 256>& r)
{
    QGradientStops s;
    for (int i = 0; i < 256; ++i) {
        const QColor c = QColor::fromRgba(qUnpremultiply(r[size_t(i)]));
        s.push_back({i / 256.0, c});
        s.push_back({(i + 1) / 256.0 - 1e-7, c});
    }
    return s;
}

QPainterPath star(QPointF c, double r, int points)
{
    QPainterPath p;
    for (int i = 0; i < points; ++i) {
        // Each step skips a point, turning twice the point angle, so the edges cross: with 5
        // points the step is 144 degrees from the top, giving a pentagram whose centre is wound
        // twice.
        const double a = i * 2 * (2 * M_PI / points) - M_PI / 2;
        const QPointF q = c + QPointF(std::cos(a), std::sin(a)) * r;
        if (i == 0) p.moveTo(q); else p.lineTo(q);
    }
    p.closeSubpath();
    return p;
}

QImage background(QImage::Format format, QSize size = QSize(64, 48))
{
    QImage img(size, format);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Opaque targets stay opaque; other formats get an 8 by 8 checkerboard of alpha 255
            // and 96, for example x = 0, y = 0 gives 96 and x = 8, y = 0 gives 255, so blending
            // over translucent pixels is tested.
            const int a = format == QImage::Format_RGB32 ? 255 : ((x / 8 + y / 8) % 2 ? 255 : 96);
            img.setPixel(x, y, qPremultiply(qRgba(x * 4, y * 5, 128, a)));
        }
    return img;
}

// One row of the table; fields left out keep these defaults, and an opaque solid colour with no
// clip and no transform is the plain case.
struct Case
{
    const char* name;
    std::function<QPainterPath()> path;
    Qt::FillRule rule = Qt::WindingFill;
    QTransform m;
    swf::RasterPaint::Kind kind = swf::RasterPaint::Solid;
    QRgb color = 0xFFCC2040;          // solid, not premultiplied
    QTransform gradient;              // gradient square -> path units
    uint8_t spread = 0;
    double focal = 0;
    QImage::Format format = QImage::Format_ARGB32_Premultiplied;
    QRect clip;                       // null: the whole image
    QSize size = QSize(64, 48);
};

// Lets gtest print a parameter by its name.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

QPainterPath rect(double x, double y, double w, double h)
{
    QPainterPath p;
    p.addRect(x, y, w, h);
    return p;
}
QPainterPath twoSquares()
{
    QPainterPath p = rect(8, 8, 30, 24);
    p.addRect(20, 16, 30, 24); // same direction: the overlap is wound twice
    return p;
}
QPainterPath ellipse(double cx, double cy, double rx, double ry)
{
    QPainterPath p;
    p.addEllipse(QPointF(cx, cy), rx, ry);
    return p;
}

// Rotates by 27 degrees and scales about the image centre (32, 24), so the shape stays mostly in
// view.
const QTransform rotated = QTransform().translate(32, 24).rotate(27).scale(1.3, 0.8).translate(-32, -24);

// Rows are filled by position, so a row that needs a later field must spell out each one before
// it. The gradient transforms scale the 32768-unit gradient square to pixels: 0.001 makes it about
// 33 pixels across. Spread 0 pads, 1 reflects and 2 repeats, as in the test's setup of QPainter.
const Case cases[] = {
    {"ellipseOfCurves", [] { return ellipse(30.4, 22.7, 20.3, 14.1); }},
    {"overlapWoundTwiceIsFilledUnderNonZero", twoSquares, Qt::WindingFill},
    {"overlapWoundTwiceIsAHoleUnderEvenOdd", twoSquares, Qt::OddEvenFill},
    {"selfCrossingStarNonZero", [] { return star({32, 24}, 22, 5); }, Qt::WindingFill},
    {"selfCrossingStarEvenOdd", [] { return star({32, 24}, 22, 5); }, Qt::OddEvenFill},
    {"subPixelEdges", [] { return rect(10.3, 5.7, 30.35, 14.55); }},
    {"sliverNarrowerThanAPixel", [] { QPainterPath p; p.moveTo(5.2, 3.1); p.lineTo(5.6, 44.8); p.lineTo(5.9, 3.4); p.closeSubpath(); return p; }},
    {"crossesEveryImageEdge", [] { return ellipse(32, 24, 45, 33); }},
    {"whollyOutside", [] { return ellipse(-40, -30, 10, 10); }},
    {"leftOfTheImageCoversTheRow", [] { QPainterPath p; p.moveTo(-500.5, 10.25); p.lineTo(40.5, 2.5); p.lineTo(30.2, 40.7); p.lineTo(-300, 30.6); p.closeSubpath(); return p; }},
    {"clippedToARectangle", [] { return ellipse(32, 24, 28, 20); }, Qt::WindingFill, {}, swf::RasterPaint::Solid, 0xFFCC2040, {}, 0, 0,
     QImage::Format_ARGB32_Premultiplied, QRect(10, 7, 37, 29)},
    {"translucentColourOverTranslucentPixels", twoSquares, Qt::WindingFill, {}, swf::RasterPaint::Solid, 0x8020C0FF},
    {"rotatedAndScaled", [] { return star({32, 24}, 20, 7); }, Qt::OddEvenFill, rotated},
    {"opaqueTarget", [] { return star({32, 24}, 22, 5); }, Qt::WindingFill, {}, swf::RasterPaint::Solid, 0xA0FF8000, {}, 0, 0, QImage::Format_RGB32},
    {"linearGradientPadded", [] { return rect(2, 2, 60, 44); }, Qt::WindingFill, {}, swf::RasterPaint::Linear, 0,
     QTransform::fromScale(0.001, 0.001) * QTransform().rotate(20) * QTransform::fromTranslate(30, 24)},
    {"linearGradientReflected", [] { return rect(2, 2, 60, 44); }, Qt::WindingFill, rotated, swf::RasterPaint::Linear, 0,
     QTransform::fromScale(0.0005, 0.0005) * QTransform::fromTranslate(30, 24), 1},
    {"linearGradientRepeated", [] { return ellipse(32, 24, 30, 22); }, Qt::WindingFill, {}, swf::RasterPaint::Linear, 0,
     QTransform::fromScale(0.0006, 0.0006) * QTransform().rotate(-35) * QTransform::fromTranslate(20, 20), 2},
    {"radialGradient", [] { return ellipse(32, 24, 30, 22); }, Qt::WindingFill, {}, swf::RasterPaint::Radial, 0,
     QTransform::fromScale(0.0015, 0.001) * QTransform::fromTranslate(32, 24)},
    {"radialGradientRepeatedUnderRotation", [] { return rect(0, 0, 64, 48); }, Qt::WindingFill, rotated, swf::RasterPaint::Radial, 0,
     QTransform::fromScale(0.0007, 0.0007) * QTransform::fromTranslate(28, 20), 2},
    {"focalGradient", [] { return ellipse(32, 24, 30, 22); }, Qt::WindingFill, {}, swf::RasterPaint::Focal, 0,
     QTransform::fromScale(0.0018, 0.0013) * QTransform::fromTranslate(32, 24), 0, -0.7},
    {"focalGradientReflected", [] { return rect(0, 0, 64, 48); }, Qt::WindingFill, {}, swf::RasterPaint::Focal, 0,
     QTransform::fromScale(0.0009, 0.0009) * QTransform().rotate(40) * QTransform::fromTranslate(30, 26), 1, 0.55},
    // runs of a few hundred pixels, their colours looked up a part at a time
    {"linearGradientAlongWideRuns", [] { return rect(1.5, 2, 297, 44); }, Qt::WindingFill, {}, swf::RasterPaint::Linear, 0,
     QTransform::fromScale(0.004, 0.004) * QTransform().rotate(10) * QTransform::fromTranslate(150, 24), 1, 0, QImage::Format_ARGB32_Premultiplied, {},
     QSize(300, 48)},
    {"radialGradientAlongWideRuns", [] { return ellipse(150, 24, 148, 22); }, Qt::WindingFill, {}, swf::RasterPaint::Radial, 0,
     QTransform::fromScale(0.003, 0.002) * QTransform::fromTranslate(140, 24), 2, 0, QImage::Format_ARGB32_Premultiplied, {}, QSize(300, 48)},
    {"focalGradientAlongWideRuns", [] { return rect(0, 0, 300, 48); }, Qt::WindingFill, {}, swf::RasterPaint::Focal, 0,
     QTransform::fromScale(0.004, 0.003) * QTransform().rotate(-15) * QTransform::fromTranslate(160, 22), 1, 0.4, QImage::Format_ARGB32_Premultiplied, {},
     QSize(300, 48)},
};

// Parameterised on one Case per instance.
class SwfRaster : public testing::TestWithParam<Case> {};

} // namespace

TEST_P(SwfRaster, drawsWhatQPainterDraws)
{
    const Case& c = GetParam();
    // Both renderers draw over identical copies of this image, and compare uses it to count what
    // QPainter changed.
    const QImage before = background(c.format, c.size);
    const std::array<uint32_t, 256> r = ramp();
    // Sets the case's fill rule on a copy, leaving the path const for the fills below.
    const QPainterPath path = [&] { QPainterPath p = c.path(); p.setFillRule(c.rule); return p; }();

    QImage theirs = before;
    {
        QPainter p(&theirs);
        p.setRenderHint(QPainter::Antialiasing);
        if (!c.clip.isNull()) p.setClipRect(c.clip);
        p.setTransform(c.m);
        // QColor takes the straight colour; the rasteriser's paint is given the premultiplied
        // value further down.
        QBrush brush(QColor::fromRgba(c.color));
        if (c.kind != swf::RasterPaint::Solid) {
            QGradient g;
            // The gradient square in gradient units: the linear gradient runs along x from -16384
            // to 16384; the radial one is centred at the origin with radius 16384, and its focal
            // point sits at focal times the radius along x.
            if (c.kind == swf::RasterPaint::Linear) g = QLinearGradient(-16384, 0, 16384, 0);
            else g = QRadialGradient(QPointF(0, 0), 16384, QPointF(c.focal * 16384, 0));
            g.setSpread(c.spread == 1 ? QGradient::ReflectSpread : c.spread == 2 ? QGradient::RepeatSpread : QGradient::PadSpread);
            g.setStops(bandStops(r));
            brush = QBrush(g);
            // The brush transform places the gradient square in path units; QPainter then applies
            // the case transform on top.
            brush.setTransform(c.gradient);
        }
        p.fillPath(path, brush);
    }

    QImage ours = before;
    swf::RasterPaint paint;
    paint.kind = c.kind;
    paint.color = qPremultiply(c.color);
    paint.ramp = &r;
    // The rasteriser needs the opposite direction, from image pixels back to gradient units, hence
    // the inverse of the gradient transform followed by the path transform.
    paint.toGradient = (c.gradient * c.m).inverted();
    paint.spread = c.spread;
    paint.focal = c.focal;
    swf::Rasterizer raster;
    // The rasteriser draws only inside the rectangle it is given, here the case's clip or else the
    // whole image.
    ASSERT_TRUE(raster.fill(ours, c.clip.isNull() ? ours.rect() : c.clip, path, c.m, c.rule, paint));

    const Difference d = compare(ours, theirs, before);
    // Straight edges give QPainter's coverage to a level or two; along curves
    // QPainter's coarser flattening moves edges by up to a tenth of a pixel.
    bool curved = false;
    // A single curve element anywhere in the path selects the looser tolerances.
    for (int i = 0; i < path.elementCount(); ++i) curved |= path.elementAt(i).isCurveTo();
    // For a straight-edged case where 500 pixels changed, no channel may differ by more than 12,
    // and at most max(2, 10) = 10 pixels may differ by more than 2.
    EXPECT_LE(d.most, curved ? 24 : 12) << "pixels over 2 apart: " << d.over << " of " << d.changed << " drawn";
    EXPECT_LE(d.over, curved ? d.changed / 6 : std::max(2, d.changed / 50)) << "largest difference " << d.most;
    // the same rasteriser again, on the same image, with another path in
    // between: its buffers are left clean
    QImage again = before;
    // A different path, transform and rule go through the same Rasterizer object between the two
    // fills of the case.
    ASSERT_TRUE(raster.fill(again, again.rect(), star({10, 10}, 8, 5), QTransform(), Qt::WindingFill, paint));
    again = before;
    // Drawn again from a fresh copy; the next check requires exactly the pixels of the first fill.
    raster.fill(again, c.clip.isNull() ? again.rect() : c.clip, path, c.m, c.rule, paint);
    EXPECT_EQ(again, ours);
}

INSTANTIATE_TEST_SUITE_P(Shapes, SwfRaster, testing::ValuesIn(cases), [](const auto& i) { return std::string(i.param.name); });

// Whole frames: the renderer with its own rasteriser and with QPainter alone,
// at the stage's size, under a fractional scale (the stage clip cut at
// rounded pixels) and under a rotation (QPainter clips along a path); frames
// large enough for their bands to be shared between two threads, with
// gradients and strokes, with rotated bitmaps, and with a mask.
TEST(SwfRaster, framesEqualFramesDrawnByQPainterAlone)
{
    // Shape coordinates below are in twips, 20 to a pixel: the centre (1600, 1200) is pixel (80,
    // 60) of this 160 by 120 stage.
    Writer w(160, 120, 12);
    w.setBackground(0x204060);
    // a masked shape over the movers: the mask's clip keeps QPainter in charge
    swfw::ShapeBuilder maskShape;
    maskShape.ellipse(1600, 1200, 900, 700, maskShape.addFill(swfw::Fill::solid(0xFF000000)));
    const uint16_t mask = w.defineShape(maskShape);
    swfw::ShapeBuilder under;
    int g = under.addFill(swfw::Fill::radial(1600, 1200, 1200, {{0, 0xFFFFFF00}, {255, 0xFF008000}}));
    under.rect(0, 0, 3200, 2400, g);
    const uint16_t masked = w.defineShape(under);
    auto heavy = load(swfw::vectorHeavyMovie(400, 300, 4, 12));
    ASSERT_TRUE(heavy->ok());
    auto pictures = load(swfw::bitmapHeavyMovie(400, 300, 4, 12));
    ASSERT_TRUE(pictures->ok());
    swfw::Place m;
    // Depth 1 clips the depths up to 2, so the radial rectangle at depth 2 shows only inside the
    // ellipse and the ellipse itself is not drawn.
    m.depth = 1; m.charId = mask; m.clipDepth = 2;
    w.place(m);
    w.place(2, masked);
    w.showFrame();
    auto maskMovie = load(w.finish());
    ASSERT_TRUE(maskMovie->ok());

    struct View { const char* name; double scale; QTransform t; };
    // 0.05 turns twips into pixels; the fractional view adds a 1.37 scale and a sub-pixel offset
    // so stage edges fall between pixels; the rotated one turns the stage by 12 degrees.
    const View views[] = {
        {"stage", 1, QTransform::fromScale(0.05, 0.05)},
        {"fractional", 1.37, QTransform::fromScale(0.05 * 1.37, 0.05 * 1.37) * QTransform::fromTranslate(3.4, 2.6)},
        {"rotated", 1.3, QTransform::fromScale(0.05, 0.05) * QTransform().rotate(12) * QTransform::fromTranslate(30, -10)},
    };
    for (const auto& movie : {heavy, pictures, maskMovie})
        for (const View& v : views) {
            // Stage size times the view's scale plus an 8-pixel margin, for example 160 * 1.37 =
            // 219.2, giving 219 + 8 = 227 for the mask movie.
            const QSize size(int(movie->stageWidth() * v.scale) + 8, int(movie->stageHeight() * v.scale) + 8);
            QImage images[2];
            // own = 0 draws with QPainter alone, own = 1 with the renderer's rasteriser; each pass
            // uses a new Player on the same movie.
            for (int own = 0; own < 2; ++own) {
                swf::Player p(movie);
                p.renderer().setOwnRasterizer(own == 1);
                // Three frames are drawn with ticks between them, and each frame replaces the
                // image, so only the third frame is compared.
                for (int f = 0; f < 3; ++f) {
                    if (f > 0) p.tick();
                    images[own] = QImage(size, QImage::Format_ARGB32_Premultiplied);
                    images[own].fill(Qt::black);
                    QPainter painter(&images[own]);
                    p.renderer().render(painter, p.root(), v.t, true);
                }
            }
            QImage black(size, QImage::Format_ARGB32_Premultiplied);
            black.fill(Qt::black);
            // Both images started black, so changed counts the pixels QPainter drew.
            const Difference d = compare(images[1], images[0], black);
            // curves and strokes' outlines flattened more finely than QPainter does
            EXPECT_LE(d.most, 48) << v.name;
            // At most one pixel in sixteen may differ by more than 2 on a channel.
            EXPECT_LE(d.over, size.width() * size.height() / 16) << v.name << ", largest difference " << d.most;
        }
}

// What the rasteriser cannot draw as QPainter would, it refuses, drawing
// nothing, and QPainter draws it.
TEST(SwfRaster, refusesWhatItCannotDrawExactly)
{
    const std::array<uint32_t, 256> r = ramp();
    struct Refused { const char* name; QImage::Format format; QTransform m; QPainterPath path; bool withRamp; };
    QPainterPath far;
    // The middle point lies 3e7 pixels to the right, far beyond the image.
    far.moveTo(10, 10); far.lineTo(3e7, 20); far.lineTo(10, 40); far.closeSubpath();
    const Refused rows[] = {
        {"anImageOfAnotherFormat", QImage::Format_RGB888, {}, ellipse(32, 24, 10, 10), true},
        {"aTransformWithPerspective", QImage::Format_ARGB32_Premultiplied, QTransform(1, 0, 0.001, 0, 1, 0, 0, 0, 1), ellipse(32, 24, 10, 10), true},
        {"anOutlineFarOut", QImage::Format_ARGB32_Premultiplied, {}, far, true},
        {"aGradientWithoutItsRamp", QImage::Format_ARGB32_Premultiplied, {}, ellipse(32, 24, 10, 10), false},
    };
    // Each row must be refused both by Rasterizer and by BandedCanvas, and the image must be
    // unchanged afterwards.
    for (const Refused& row : rows) {
        QImage img(64, 48, row.format);
        img.fill(Qt::white);
        const QImage before = img;
        swf::RasterPaint paint;
        // Every row asks for a linear gradient, so the row without a ramp is refused for the
        // missing ramp alone, while the other rows have one.
        paint.kind = swf::RasterPaint::Linear;
        paint.ramp = row.withRamp ? &r : nullptr;
        swf::Rasterizer raster;
        EXPECT_FALSE(raster.fill(img, img.rect(), row.path, row.m, Qt::WindingFill, paint)) << row.name;
        EXPECT_EQ(img, before) << row.name;
        swf::BandedCanvas canvas;
        EXPECT_FALSE(canvas.fill(img, img.rect(), row.path, row.m, Qt::WindingFill, paint)) << row.name;
        // Flushed before the comparison, so anything the canvas kept back would still show up in
        // the image.
        canvas.flush();
        EXPECT_EQ(img, before) << row.name;
    }
}
