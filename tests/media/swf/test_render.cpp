/*
 * Renders small movies built with the fixture Writer through a Player and its renderer, then
 * checks chosen pixels for background and solid fills, depth order, colour transforms, clip-depth
 * masks, gradients, bitmap fills, sprite timelines, morph shapes, blend modes and filters. The
 * render helper loads the bytes, ticks the player a given number of times from frame 0 and returns
 * renderImage of the root. One test compares against a reference PNG beside the project and is
 * skipped when the file is absent. The last test requires that successive renders by one renderer
 * equal fresh players seeked to each frame.
 */
#include "Fixtures.h"
#include "media/swf/Player.h"
#include <gtest/gtest.h>

using namespace fixtures;

namespace {
// Passes false for the flag the last test calls smooth.
QImage render(const QByteArray& swf, int ticks = 0)
{
    swf::Player p(load(swf));
    for (int i = 0; i < ticks; ++i) p.tick();
    return p.renderer().renderImage(p.root(), false);
}
QColor at(const QImage& i, int x, int y) { return i.pixelColor(x, y); }
}

TEST(SwfRender, solidShapeOverBackground)
{
    Writer w(40, 30, 12);
    w.setBackground(0x336699);
    // rectShape takes pixels: this square covers 10..20 on both axes, so (15, 15) is inside it and
    // (25, 15) is not.
    w.place(1, rectShape(w, 10, 10, 10, 10, 0xFFFF0000), 0, 0);
    w.showFrame();
    QImage img = render(w.finish());
    ASSERT_EQ(img.size(), QSize(40, 30));
    EXPECT_EQ(at(img, 2, 2), QColor(0x33, 0x66, 0x99));
    EXPECT_EQ(at(img, 15, 15), QColor(255, 0, 0));
    EXPECT_EQ(at(img, 25, 15), QColor(0x33, 0x66, 0x99));
}

TEST(SwfRender, depthOrderAndColourTransform)
{
    Writer w(40, 40, 12);
    w.setBackground(0xFFFFFF);
    uint16_t red = rectShape(w, 0, 0, 20, 20, 0xFFFF0000);
    uint16_t blue = rectShape(w, 10, 10, 20, 20, 0xFF0000FF);
    w.place(2, blue);
    w.place(1, red);
    swfw::Place p;
    // 600 twips is 30 pixels, so this third copy covers y 30..50 and is partly off the stage; (5,
    // 35) falls inside it.
    p.depth = 3; p.charId = red; p.hasMatrix = true; p.matrix = QTransform::fromTranslate(0, 600);
    // The multiplier removes red and the offset adds full green, so the red square is drawn green.
    p.hasCx = true; p.mult[0] = 0; p.add[1] = 255; // red -> green
    w.place(p);
    w.showFrame();
    QImage img = render(w.finish());
    EXPECT_EQ(at(img, 15, 15), QColor(0, 0, 255)); // depth 2 over depth 1
    EXPECT_EQ(at(img, 5, 5), QColor(255, 0, 0));
    EXPECT_EQ(at(img, 5, 35), QColor(0, 255, 0));
}

TEST(SwfRender, clipDepthMasksTheDepthsAbove)
{
    Writer w(40, 40, 12);
    w.setBackground(0xFFFFFF);
    // The mask covers only the left half, x 0..20, of the green square above it.
    uint16_t mask = rectShape(w, 0, 0, 20, 40, 0xFF000000);
    uint16_t green = rectShape(w, 0, 0, 40, 40, 0xFF00FF00);
    swfw::Place m;
    m.depth = 1; m.charId = mask; m.clipDepth = 2;
    w.place(m);
    w.place(2, green);
    w.showFrame();
    QImage img = render(w.finish());
    EXPECT_EQ(at(img, 10, 20), QColor(0, 255, 0));
    EXPECT_EQ(at(img, 30, 20), QColor(255, 255, 255)); // masked out; the mask itself is not drawn
}

TEST(SwfRender, linearGradientRunsAcross)
{
    Writer w(100, 10, 12);
    swfw::ShapeBuilder s;
    // The gradient runs from 0 to 2000 twips, the full 100-pixel width, so pixel 50 sits near the
    // middle of the black-to-white ramp.
    int f = s.addFill(swfw::Fill::linear(0, 0, 2000, 200, {{0, 0xFF000000}, {255, 0xFFFFFFFF}}));
    s.rect(0, 0, 2000, 200, f);
    w.place(1, w.defineShape(s));
    w.showFrame();
    QImage img = render(w.finish());
    EXPECT_LT(at(img, 2, 5).red(), 20);
    EXPECT_GT(at(img, 97, 5).red(), 235);
    EXPECT_NEAR(at(img, 50, 5).red(), 128, 12);
}

TEST(SwfRender, bitmapFillShowsTheBitmap)
{
    Writer w(20, 20, 12);
    QImage img(4, 4, QImage::Format_ARGB32);
    img.fill(QColor(0, 128, 255));
    uint16_t bm = w.defineBitmap(img);
    swfw::ShapeBuilder s;
    int f = s.addFill(swfw::Fill::bitmap(bm, 0, 0, 2, false, false));
    // 160 twips is 8 pixels: (3, 3) is inside the rectangle and (15, 15) outside it, where white
    // is expected with no background set.
    s.rect(0, 0, 160, 160, f);
    w.place(1, w.defineShape(s));
    w.showFrame();
    QImage out = render(w.finish());
    EXPECT_EQ(at(out, 3, 3), QColor(0, 128, 255));
    EXPECT_EQ(at(out, 15, 15), QColor(255, 255, 255));
}

TEST(SwfRender, spriteChildrenFollowTheirOwnClock)
{
    Writer w(40, 20, 12);
    w.setBackground(0xFFFFFF);
    uint16_t red = rectShape(w, 0, 0, 10, 10, 0xFFFF0000);
    swfw::TimelineBuilder sp;
    sp.place(1, red, 0, 0);
    sp.showFrame();
    // The sprite's second frame moves its child 400 twips, 20 pixels, to the right, so the red
    // square then covers x 20..30.
    sp.move(1, QTransform::fromTranslate(400, 0));
    sp.showFrame();
    w.place(1, w.defineSprite(sp));
    w.showFrame(); // one main frame only
    QByteArray b = w.finish();
    // Even with a single main frame, one tick advances the sprite to its second frame.
    QImage f1 = render(b, 0), f2 = render(b, 1);
    EXPECT_EQ(at(f1, 5, 5), QColor(255, 0, 0));
    EXPECT_EQ(at(f2, 5, 5), QColor(255, 255, 255));
    EXPECT_EQ(at(f2, 25, 5), QColor(255, 0, 0));
}

namespace {
// Edges of a square of side s twips at the origin, as SHAPE records (fill 1 on the left).
QByteArray squareEdges(swfw::BitWriter& w, int s, bool withStyle)
{
    // One bit for fill style indices and none for line styles, which the records below depend on.
    w.ub(1, 4); w.ub(0, 4); // fill bits, line bits
    // style change: fill1 = 1 (only in the start shape), moveTo(0,0)
    w.ub(0, 1); w.ub(0, 1); w.ub(0, 1); w.ub(withStyle, 1); w.ub(0, 1); w.ub(1, 1);
    // The moveTo needs a bit count for its coordinates even though both are zero.
    int n = swfw::BitWriter::sbits(0);
    w.ub(uint32_t(n), 5); w.sb(0, n); w.sb(0, n);
    // Fill style 1, written in the single fill bit declared above; only the start shape sets a
    // style.
    if (withStyle) w.ub(1, 1);
    // At least 2, because the 4-bit field below stores the count minus 2.
    int nb = std::max(2, swfw::BitWriter::sbits(s));
    // A straight edge record: edge flag, straight flag, bit count minus 2, a general-line flag,
    // then dx and dy; the four calls walk the square clockwise back to its start.
    auto line = [&](int dx, int dy) { w.ub(1, 1); w.ub(1, 1); w.ub(uint32_t(nb - 2), 4); w.ub(1, 1); w.sb(dx, nb); w.sb(dy, nb); };
    line(s, 0); line(0, s); line(-s, 0); line(0, -s);
    // Six zero bits, a non-edge record with no flags set, end the shape.
    w.ub(0, 6);
    return w.data();
}
}

TEST(SwfRender, morphShapeFollowsItsRatio)
{
    swfw::BitWriter end;
    QByteArray endEdges = squareEdges(end, 800, false);
    swfw::BitWriter m;
    // Character id 5, which the placement below refers to.
    m.u16(5);
    // Start bounds then end bounds, xmin, xmax, ymin, ymax in twips: a 20-pixel square growing to
    // 40 pixels.
    m.rect(0, 400, 0, 400);
    m.rect(0, 800, 0, 800);
    swfw::BitWriter rest;
    rest.u8(1);                       // one morph fill
    // Fill type 0 with a red start colour and a blue end colour.
    rest.u8(0); rest.rgba(0xFFFF0000); rest.rgba(0xFF0000FF);
    rest.u8(0);                       // no lines
    QByteArray startEdges = squareEdges(rest, 400, true);
    QByteArray tail = rest.data();
    // The offset counts the fill, line and start-edge bytes, so the reader can find where the end
    // edges begin.
    m.u32(uint32_t(tail.size()));
    m.bytes(tail);
    m.bytes(endEdges);
    Writer w(40, 40, 12);
    w.setBackground(0xFFFFFF);
    // The assembled body is added as a raw tag, bypassing the Writer's shape helpers.
    w.tag(46, m.data());
    swfw::Place p;
    p.depth = 1; p.charId = 5; p.ratio = 0;
    w.place(p);
    w.showFrame();
    swfw::Place q;
    // Ratio 0 shows the start shape and 65535 the end shape: (30, 30) lies outside the 20-pixel
    // square and inside the 40-pixel one.
    q.depth = 1; q.move = true; q.ratio = 65535;
    w.place(q);
    w.showFrame();
    QByteArray b = w.finish();
    QImage start = render(b, 0), done = render(b, 1);
    EXPECT_EQ(at(start, 10, 10), QColor(255, 0, 0));
    EXPECT_EQ(at(start, 30, 30), QColor(255, 255, 255));
    EXPECT_EQ(at(done, 30, 30), QColor(0, 0, 255));
}

TEST(SwfRender, devSetVideoDecodesWhenPresent)
{
    // The reference set sits beside the project; without it there is nothing to check.
    QString path = QStringLiteral(PEDAVIN_SOURCE_DIR "/../shared/swf/visual__video__colorconversion__h263/test.swf");
    if (!QFile::exists(path)) GTEST_SKIP() << "no development set";
    auto m = swf::Movie::loadFile(path);
    ASSERT_TRUE(m->ok());
    swf::Player p(m);
    QImage img = p.renderer().renderImage(p.root(), false);
    QImage ref(QStringLiteral(PEDAVIN_SOURCE_DIR "/../shared/swf/visual__video__colorconversion__h263/output.expected.png"));
    ASSERT_EQ(img.size(), ref.size());
    long close = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            QColor a = img.pixelColor(x, y), b = ref.pixelColor(x, y);
            // A pixel counts as close when each colour channel is within 8; more than 95% must be
            // close.
            if (std::abs(a.red() - b.red()) <= 8 && std::abs(a.green() - b.green()) <= 8 && std::abs(a.blue() - b.blue()) <= 8) ++close;
        }
    EXPECT_GT(double(close) / (img.width() * img.height()), 0.95);
}

TEST(SwfRender, multiplyBlendMode)
{
    Writer w(40, 20, 12);
    w.setBackground(0xFFFFFF);
    w.place(1, rectShape(w, 20, 0, 20, 20, 0xFF0000FF));
    swfw::Place p;
    // The blend value 3 is the one these expectations treat as multiply: red over white stays red,
    // red over blue gives black.
    p.depth = 2; p.charId = rectShape(w, 0, 0, 40, 20, 0xFFFF0000); p.blend = 3;
    w.place(p);
    w.showFrame();
    QImage img = render(w.finish());
    EXPECT_EQ(at(img, 10, 10), QColor(255, 0, 0)); // red x white
    EXPECT_EQ(at(img, 30, 10), QColor(0, 0, 0));   // red x blue
}

TEST(SwfRender, dropShadowAndBlurFilters)
{
    Writer w(60, 40, 12);
    w.setBackground(0xFFFFFF);
    swfw::Place p;
    p.depth = 1; p.charId = rectShape(w, 10, 10, 20, 20, 0xFF0000FF);
    p.filters = swfw::Place::dropShadowFilter(0xFF000000, 0, 0, 6, 1); // hard shadow 6 px to the right
    w.place(p);
    swfw::Place q;
    q.depth = 2; q.charId = rectShape(w, 40, 10, 10, 10, 0xFFFF0000);
    q.filters = swfw::Place::blurFilter(8, 8, 1);
    w.place(q);
    w.showFrame();
    QImage img = render(w.finish());
    EXPECT_EQ(at(img, 20, 20), QColor(0, 0, 255));     // the object over its shadow
    // The square covers x 10..30 and its shadow 16..36, so x = 33 shows only the shadow.
    EXPECT_EQ(at(img, 33, 20), QColor(0, 0, 0));       // the shadow past its right edge
    EXPECT_EQ(at(img, 20, 8), QColor(255, 255, 255));  // nothing above
    // The red square starts at x = 40; blurred, its edge mixes red with the white background, so
    // green falls between white's 255 and red's 0.
    QColor edge = at(img, 40, 15);                      // the blurred square's edge is soft
    EXPECT_GT(edge.green(), 40);
    EXPECT_LT(edge.green(), 230);
}

// Frames drawn one after another by the same renderer (which keeps the still
// bottom of the stage between frames) equal each frame drawn afresh, through
// every way the bottom can change: kept, grown, moved, recoloured, removed,
// replaced at its depth, and frames reached by a seek back.
TEST(SwfRender, framesDrawnInARowEqualFramesDrawnAfresh)
{
    Writer w(120, 90, 12);
    w.setBackground(0x204060);
    swfw::ShapeBuilder grad;
    int g = grad.addFill(swfw::Fill::linear(0, 0, 2400, 1800, {{0, 0xFFFF8000}, {255, 0xFF0080FF}}));
    int ln = grad.addLine(swfw::Line{60, 0xFF000000});
    grad.ellipse(1200, 900, 1000, 700, g, ln);
    uint16_t big = w.defineShape(grad);
    uint16_t a = rectShape(w, 5, 5, 40, 30, 0xFF00C000);
    uint16_t b = rectShape(w, 60, 40, 50, 40, 0x80FF0000);
    uint16_t mover = rectShape(w, 0, 0, 9, 9, 0xFFFFFFFF);
    w.place(1, big);
    w.place(2, a);
    w.place(10, mover, 3 * 20.0, 3 * 20.0);
    // Each frame moves the small square at depth 10 to ((3 + i) * 20, (3 + 2 * i) * 20) twips, so
    // every frame changes something above the lower depths.
    auto still = [&](int n) { for (int i = 0; i < n; ++i) { w.move(10, QTransform::fromTranslate((3 + i) * 20.0, (3 + 2 * i) * 20.0)); w.showFrame(); } };
    still(3);                                                      // kept
    w.place(3, b); still(3);                                       // the run grows
    w.move(2, QTransform::fromTranslate(7.5 * 20, 3.25 * 20)); still(2); // a kept object moves
    swfw::Place recolour; recolour.depth = 1; recolour.move = true; recolour.hasCx = true;
    recolour.mult[0] = 0.5f; recolour.add[2] = 60;
    w.place(recolour); still(2);                                   // and is recoloured
    w.remove(2); still(2);                                         // removed
    w.place(2, b); still(2);                                       // another object at its depth
    w.remove(10); w.showFrame(); w.showFrame();                    // nothing moves any more
    auto m = load(w.finish());
    ASSERT_TRUE(m->ok());
    const int frames = m->frameCount();
    // Every frame is checked both with and without smoothing.
    for (bool smooth : {true, false}) {
        swf::Player inRow(m);
        // A new player seeked straight to the frame gives the reference image, with no state from
        // earlier renders.
        auto afresh = [&](int f) {
            swf::Player p(m);
            p.seek(f);
            return p.renderer().renderImage(p.root(), smooth);
        };
        for (int f = 0; f < frames; ++f) {
            if (f > 0) inRow.tick();
            ASSERT_EQ(inRow.frame(), f);
            EXPECT_EQ(inRow.renderer().renderImage(inRow.root(), smooth), afresh(f)) << "frame " << f << " smooth " << smooth;
            // A second render of the same frame, with no tick in between, must still match.
            EXPECT_EQ(inRow.renderer().renderImage(inRow.root(), smooth), afresh(f)) << "again, frame " << f;
        }
        // The 16 frames are then reached by seeks out of order: 13, back to 4 and 0, then forward
        // to 9.
        for (int f : {frames - 3, 4, 0, 9}) {
            inRow.seek(f);
            EXPECT_EQ(inRow.renderer().renderImage(inRow.root(), smooth), afresh(f)) << "seek to " << f;
        }
    }
}
