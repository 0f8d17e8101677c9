/*
 * Builds two benchmark SWF movies through Writer: each defines its shapes and bitmaps, places them
 * at depths, then for every frame sends a new matrix for each moving instance and ends the frame
 * with showFrame, returning the bytes from finish(). Random values come from QRandomGenerator with
 * fixed seeds, so calls with the same arguments draw the same sequence. star and blob build
 * QPainterPath outlines around the origin, which ShapeBuilder::path turns into edges. photo paints
 * the pictures that the bitmap movie stores.
 */
#include "BenchMovies.h"
#include <QPainter>
#include <QPainterPath>
#include <QRandomGenerator>
#include <cmath>

namespace swfw {

// Alternates outer radius r and inner radius 0.45·r over 2·points vertices spaced π/points apart.
// For example, points = 5 gives 10 vertices 36° apart, starting at (r, 0).
static QPainterPath star(double r, int points)
{
    QPainterPath p;
    for (int i = 0; i < points * 2; ++i) {
        double a = M_PI * i / points, rr = (i & 1) ? r * 0.45 : r;
        QPointF pt(rr * std::cos(a), rr * std::sin(a));
        if (i == 0) p.moveTo(pt); else p.lineTo(pt);
    }
    p.closeSubpath();
    return p;
}

static QPainterPath blob(double r, QRandomGenerator& rng)
{
    QPainterPath p;
    const int n = 9;
    std::vector<QPointF> pts;
    for (int i = 0; i < n; ++i) {
        // Each of the 9 points sits at an even angle, with a radius drawn from [0.6·r, r), so the
        // outline is a lumpy closed loop.
        double a = 2 * M_PI * i / n, rr = r * (0.6 + 0.4 * rng.generateDouble());
        pts.emplace_back(rr * std::cos(a), rr * std::sin(a));
    }
    p.moveTo((pts[0] + pts[1]) / 2);
    // Each quadratic uses a point as its control and ends at the midpoint to the next point,
    // starting from the midpoint of pts[0] and pts[1], which gives a smooth loop. i % n wraps the
    // last segment back through pts[0] to that starting midpoint.
    for (int i = 1; i <= n; ++i) p.quadTo(pts[size_t(i % n)], (pts[size_t(i % n)] + pts[size_t((i + 1) % n)]) / 2);
    p.closeSubpath();
    return p;
}

QByteArray vectorHeavyMovie(int width, int height, int frames, double fps)
{
    Writer w(width, height, fps, 8);
    w.setBackground(0xFFFFFF);
    QRandomGenerator rng(11);
    // Twips, 20 per pixel, are the unit of every shape coordinate and matrix below.
    const double W = width * 20.0, H = height * 20.0;
    // Depths are handed out in order, so each placed instance gets a depth of its own and later
    // ones draw on top.
    uint16_t depth = 1;
    // The still landscape: sky, hills, a sun, trees.
    {
        ShapeBuilder s;
        int sky = s.addFill(Fill::linear(0, 0, W, H, {{0, 0xFF3060C0}, {160, 0xFF90C0F0}, {255, 0xFFF0F0E0}}));
        s.rect(0, 0, int32_t(W), int32_t(H), sky);
        w.place(depth++, w.defineShape(s));
    }
    for (int i = 0; i < 6; ++i) {
        ShapeBuilder s;
        int g = s.addFill(Fill::linear(0, H * 0.5, W, H * 0.5, {{0, 0xFF206020 + uint32_t(i * 0x081008)}, {255, 0xFF60A040}}));
        int ln = s.addLine(Line{40, 0xFF104010});
        // Hills are centred on each sixth of the width, each one 3% of the height higher than the
        // last, with radii a quarter of the stage.
        s.ellipse(int32_t(W * (i + 0.5) / 6), int32_t(H * (0.9 - 0.03 * i)), int32_t(W / 4), int32_t(H / 4), g, ln);
        w.place(depth++, w.defineShape(s));
    }
    {
        ShapeBuilder s;
        // The outer stop has zero alpha, so the sun fades out at radius 0.12·H.
        int g = s.addFill(Fill::radial(W * 0.8, H * 0.2, H * 0.12, {{0, 0xFFFFFFA0}, {120, 0xFFFFE040}, {255, 0x00FFC000}}));
        s.ellipse(int32_t(W * 0.8), int32_t(H * 0.2), int32_t(H * 0.12), int32_t(H * 0.12), g);
        w.place(depth++, w.defineShape(s));
    }
    for (int i = 0; i < 40; ++i) {
        ShapeBuilder s;
        int trunk = s.addFill(Fill::solid(0xFF704020));
        int leaves = s.addFill(Fill::radial(0, -1200, 900, {{0, 0xFF60C060}, {255, 0xFF205020}}));
        int ln = s.addLine(Line{20, 0xFF203010});
        // The tree is drawn around its own origin so that the placing matrix alone decides where
        // it stands.
        s.rect(-120, -600, 240, 900, trunk, ln);
        s.ellipse(0, -1200, 700 + int32_t(rng.bounded(300)), 800, leaves, ln);
        uint16_t id = w.defineShape(s);
        Place p;
        p.depth = depth++; p.charId = id; p.hasMatrix = true;
        // x falls anywhere across the width, and y falls between 62% and 97% of the height.
        p.matrix = QTransform::fromTranslate(rng.bounded(width) * 20.0, height * 20.0 * (0.62 + 0.35 * rng.generateDouble()));
        w.place(p);
    }
    // The moving things: characters used by several instances.
    std::vector<uint16_t> chars;
    for (int k = 0; k < 12; ++k) {
        ShapeBuilder s;
        // bounded gives a random RGB value, and OR-ing 0xFF000000 makes it opaque.
        uint32_t c1 = 0xFF000000 | rng.bounded(0xFFFFFFu), c2 = 0xFF000000 | rng.bounded(0xFFFFFFu);
        int ln = s.addLine(Line{uint16_t(20 + 20 * (k % 4)), 0xFF000000 | rng.bounded(0xFFFFFFu)});
        // k % 3 picks the kind. Stars for k = 0, 3, 6, 9 get 5 to 8 points, blobs for k = 1, 4, 7,
        // 10, and two concentric ellipses otherwise.
        if (k % 3 == 0) {
            int f = s.addFill(Fill::radial(0, 0, 900, {{0, c1}, {255, c2}}));
            s.path(star(900, 5 + k % 4), f, ln);
        } else if (k % 3 == 1) {
            int f = s.addFill(Fill::linear(-900, -900, 1800, 1800, {{0, c1}, {128, 0xFFFFFFFF}, {255, c2}}));
            s.path(blob(900, rng), f, ln);
        } else {
            // The mask lowers the outer fill's alpha from 0xFF to 0xC0, so it is partly
            // see-through.
            int f = s.addFill(Fill::solid(c1 & 0xC0FFFFFF));
            int f2 = s.addFill(Fill::radial(0, 0, 500, {{0, c2}, {255, c1}}));
            s.ellipse(0, 0, 900, 900, f, ln);
            s.ellipse(0, 0, 500, 500, f2, ln);
        }
        chars.push_back(w.defineShape(s));
    }
    // Position x, y in twips, velocity vx, vy in twips per frame, angle a with turn rate va, base
    // scale s and pulse rate vs.
    struct Mover { uint16_t depth; double x, y, vx, vy, a, va, s, vs; };
    std::vector<Mover> movers;
    for (int i = 0; i < 140; ++i) {
        // Velocities lie within ±100 twips per frame. One mover in 7 turns by 0.05 to 0.1 radians
        // per frame, one in 11 pulses, and base scales run from 0.4 to 1.2.
        Mover m{depth++, rng.generateDouble() * W, rng.generateDouble() * H, (rng.generateDouble() - 0.5) * 200, (rng.generateDouble() - 0.5) * 200,
                0, i % 7 == 0 ? 0.05 + 0.05 * rng.generateDouble() : 0, 0.4 + 0.8 * rng.generateDouble(), i % 11 == 0 ? 0.01 : 0};
        // The 140 instances share the 12 shapes round-robin: instance i uses chars[i % 12].
        w.place(m.depth, chars[size_t(i) % chars.size()]);
        movers.push_back(m);
    }
    for (int f = 0; f < frames; ++f) {
        for (Mover& m : movers) {
            m.x += m.vx; m.y += m.vy; m.a += m.va;
            // The velocity flips only after a step has crossed an edge, and the position is not
            // clamped, so a mover can sit up to one step outside the stage.
            if (m.x < 0 || m.x > W) m.vx = -m.vx;
            if (m.y < 0 || m.y > H) m.vy = -m.vy;
            // With vs = 0 the sine stays 0 and the scale stays at m.s. With vs = 0.01 the scale
            // swings ±30% with a period of about 63 frames.
            double s = m.s * (1 + 0.3 * std::sin(f * m.vs * 10));
            // QTransform composes left to right: it rotates and scales about the shape's origin,
            // then translates to (x, y).
            w.move(m.depth, QTransform().rotateRadians(m.a).scale(s, s) * QTransform::fromTranslate(m.x, m.y));
        }
        w.showFrame();
    }
    return w.finish();
}

// A diagonal two-colour gradient with 60 translucent random ellipses over it; the seed fixes the
// picture.
static QImage photo(int w, int h, int seed)
{
    QImage img(w, h, QImage::Format_RGB32);
    QRandomGenerator rng{quint32(seed)};
    QPainter p(&img);
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor::fromHsv(int(rng.bounded(360)), 120, 230));
    g.setColorAt(1, QColor::fromHsv(int(rng.bounded(360)), 200, 90));
    p.fillRect(img.rect(), g);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor::fromHsv(int(rng.bounded(360)), int(rng.bounded(255)), int(rng.bounded(255)), 160));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QPointF(rng.bounded(w), rng.bounded(h)), 4 + rng.bounded(w / 6), 4 + rng.bounded(h / 6));
    }
    return img;
}

QByteArray bitmapHeavyMovie(int width, int height, int frames, double fps)
{
    Writer w(width, height, fps, 8);
    w.setBackground(0x000000);
    QRandomGenerator rng(5);
    {
        // The backdrop is one JPEG at quality 80. A non-repeating, unsmoothed bitmap fill at scale
        // 1 maps one image pixel to 20 twips.
        uint16_t bg = w.defineJpeg(photo(width, height, 1), 80);
        ShapeBuilder s;
        int f = s.addFill(Fill::bitmap(bg, 0, 0, 1, false, false));
        s.rect(0, 0, width * 20, height * 20, f);
        w.place(1, w.defineShape(s));
    }
    std::vector<uint16_t> pics;
    for (int k = 0; k < 6; ++k) {
        // Sizes are 192, 256 or 320 by 144 or 192 pixels. Odd k are stored as JPEG and even k as
        // lossless bitmaps.
        int pw = 192 + 64 * (k % 3), ph = 144 + 48 * (k % 2);
        uint16_t b = k % 2 ? w.defineJpeg(photo(pw, ph, 10 + k), 85) : w.defineBitmap(photo(pw, ph, 10 + k));
        ShapeBuilder s;
        // The fill origin matches the rectangle, which is centred on the shape origin, so turns
        // and scaling act about the picture's centre. Smoothing is on.
        int f = s.addFill(Fill::bitmap(b, -pw * 10.0, -ph * 10.0, 1, false, true));
        s.rect(-pw * 10, -ph * 10, pw * 20, ph * 20, f);
        pics.push_back(w.defineShape(s));
    }
    struct Mover { uint16_t depth; double x, y, vx, vy, a, va, s, vs; };
    std::vector<Mover> movers;
    for (int i = 0; i < 24; ++i) {
        // Depths 10 to 33 leave the backdrop at depth 1 below every picture.
        Mover m{uint16_t(10 + i), rng.generateDouble() * width * 20, rng.generateDouble() * height * 20,
                (rng.generateDouble() - 0.5) * 160, (rng.generateDouble() - 0.5) * 160, rng.generateDouble(),
                (rng.generateDouble() - 0.5) * 0.06, 0.3 + 0.9 * rng.generateDouble(), 0.02 + 0.04 * rng.generateDouble()};
        w.place(m.depth, pics[size_t(i) % pics.size()]);
        movers.push_back(m);
    }
    for (int f = 0; f < frames; ++f) {
        for (Mover& m : movers) {
            m.x += m.vx; m.y += m.vy; m.a += m.va;
            if (m.x < 0 || m.x > width * 20) m.vx = -m.vx;
            if (m.y < 0 || m.y > height * 20) m.vy = -m.vy;
            // vs lies between 0.02 and 0.06, so each picture's scale swings ±25% at its own slow
            // rate.
            double s = m.s * (1 + 0.25 * std::sin(f * m.vs));
            w.move(m.depth, QTransform().rotateRadians(m.a).scale(s, s) * QTransform::fromTranslate(m.x, m.y));
        }
        w.showFrame();
    }
    return w.finish();
}

} // namespace swfw
