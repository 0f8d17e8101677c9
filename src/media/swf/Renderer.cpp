/*
 * Draws a movie's display list through QPainter, one frame per call, into any paint device.
 * drawFrame resets a work budget sized to the device, fills the background, clips to the stage and
 * gathers script masks. It then walks the instance tree: drawList handles clip layers and masks
 * and hands each object to drawFiltered, drawBlended or drawInstance, which reach drawContent and
 * then drawShape, drawText, drawEditText, drawVideo or a bitmap draw. When the painter targets a
 * plain premultiplied or RGB32 image, fills and pictures are queued on canvas_ instead of
 * QPainter, and settle() is called before each direct QPainter draw. afford charges every object
 * against the budget, and after the first refusal the rest of the frame is left out. Morphs,
 * colour-transformed bitmaps, mipmaps, gradient ramps, strokes and a cached image of the
 * unchanging bottom of the stage are kept across frames, each cache cleared whole once it grows
 * past its size.
 */
#include "media/swf/Renderer.h"
#include <QLinearGradient>
#include <QPaintEngine>
#include <QRadialGradient>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

namespace swf {

Renderer::Renderer(std::shared_ptr<const Movie> m) : movie_(std::move(m)) {}
Renderer::~Renderer() = default;

// One number for a transform's scale: the mean length of the mapped x and y unit vectors. A
// uniform scale s under any rotation gives s; fromScale(2, 4) gives 3.
static double scaleOf(const QTransform& m)
{
    double sx = std::hypot(m.m11(), m.m12()), sy = std::hypot(m.m21(), m.m22());
    return (sx + sy) / 2;
}

// The cost is 1024 per object, plus 8 per path element, plus the device area it covers inside the
// device. A 100×50 pixel shape of 5 elements costs 1024 + 40 + 5000 = 6064. A refused cost is not
// added to work_.
bool Renderer::afford(QPainter& p, const QRectF& deviceRect, qsizetype elements)
{
    // After one refusal every later call refuses too and only counts, so what gets drawn is always
    // the frame's bottom in drawing order, with no later object filling a gap.
    if (skipped_) { ++skipped_; return false; }
    QRectF seen = deviceRect;
    if (const QPaintDevice* d = p.device()) seen &= QRectF(0, 0, d->width(), d->height());
    // an object costs at least as much as a small area, and its outline is walked
    constexpr double perObject = 1024, perElement = 8;
    // An empty intersection can have a negative width or height; clamping counts it as no area
    // rather than a negative one.
    double cost = perObject + perElement * double(elements) + std::max(0.0, seen.width()) * std::max(0.0, seen.height());
    if (work_ + cost > workLimit_) { ++skipped_; return false; }
    work_ += cost;
    return true;
}

void Renderer::render(QPainter& p, const ClipState& root, const QTransform& stageToDevice, bool background)
{
    // Qt's raster engine splits every batch of spans it fills over the threads
    // of the global pool unless it already runs on one of them; for the many
    // small batches of a Flash frame the hand-offs cost more than the filling
    // (twice the frame's time on two busy cores). A frame drawn into an image
    // is therefore drawn on a thread of that pool, started at once, the caller
    // waiting for it.
    QThreadPool* pool = QThreadPool::globalInstance();
    // Only an image device gets the hand-off. A call made on a thread of the pool draws in place
    // and never reserves a second pool thread.
    if (p.device() && p.device()->devType() == QInternal::Image && !pool->contains(QThread::currentThread())) {
        QSemaphore done;
        // reserveThread counts a thread even beyond the pool's maximum, so startOnReservedThread
        // runs the frame at once instead of queueing it behind other pool work.
        pool->reserveThread();
        pool->startOnReservedThread([&] {
            drawFrame(p, root, stageToDevice, background);
            done.release();
        });
        // The lambda captures by reference, so waiting here keeps p, root and the semaphore alive
        // until the frame has been drawn.
        done.acquire();
        return;
    }
    drawFrame(p, root, stageToDevice, background);
}

// Objects whose drawing depends only on their character and placement.
static bool stillDrawable(const Movie& movie, const Instance& in)
{
    // Any state that makes drawing depend on more than the character and its placement rules an
    // object out: being script-made or hidden, a clip or mask role, a blend from 2 up, filters, a
    // background, a scroll rectangle or children.
    if (in.made != Instance::Made::No || !in.visible || in.clipDepth || in.isMask || in.maskSerial || in.blend >= 2
        || !in.filters.empty() || in.hasBackground || in.hasScrollRect || !in.child.empty())
        return false;
    const CharType* t = movie.typeOf(in.charId);
    // An id with no known type, or any other type, is refused as well.
    return t && (*t == CharType::Shape || *t == CharType::Morph || *t == CharType::Text || *t == CharType::Bitmap);
}

// Draws the kept bottom of the stage when it still holds, and returns how many
// of the root's objects it stands for. A run is kept once it has stayed the
// same for two frames drawn in a row, so a movie that changes everything every
// frame pays nothing.
size_t Renderer::drawStillBottom(QPainter& p, const ClipState& root, const QTransform& stageToDevice)
{
    // run collects the bottom run of still-drawable objects this frame. same holds its leading
    // part that equals last frame's run entry by entry.
    std::vector<Kept> run, same;
    for (const Instance& in : root.list) {
        if (!stillDrawable(*movie_, in)) break;
        run.push_back({in.serial, in.charId, in.ratio, in.matrix, in.cx});
        // same grows only while every earlier entry matched: after the first mismatch same.size()
        // + 1 falls behind run.size(). With last run [A,B,C] and now [A,X,C], same is [A].
        if (same.size() + 1 == run.size() && same.size() < lastBottom_.size() && lastBottom_[same.size()] == run.back())
            same.push_back(run.back());
    }
    // The previous run is replaced on every call, so an entry only counts as same when it matched
    // the frame drawn just before.
    lastBottom_ = std::move(run);
    QPaintDevice* dev = p.device();
    // A root with its own drawing is excluded, because the cached image begins with the background
    // and would cover that drawing, which is painted first.
    const QImage* target = dev && dev->devType() == QInternal::Image && !root.drawing ? static_cast<const QImage*>(dev) : nullptr;
    if (!target || same.empty()) { still_ = {}; return 0; }
    // A cached image is usable only if it was made under the same transform, antialiasing, size,
    // pixel ratio and format as the target.
    const bool sameView = still_.toDevice == stageToDevice && still_.antialias == antialias_ && still_.image.size() == target->size()
                          && still_.image.devicePixelRatio() == target->devicePixelRatio() && still_.image.format() == target->format();
    // holds means the cached keys are a prefix of what still matches.
    const bool holds = sameView && !still_.keys.empty() && still_.keys.size() <= same.size()
                       && std::equal(still_.keys.begin(), still_.keys.end(), same.begin());
    // refused_ stores a run length whose rebuild overran the budget. A changed run clears it, so a
    // rebuild may be tried again.
    if (same.size() < lastBottom_.size()) refused_ = 0; // something changed: the run may fit again
    // A rebuild of exactly the length that already failed is not tried again, so a run too costly
    // to cache does not repeat a failed build every frame.
    if ((!holds || still_.keys.size() < same.size()) && same.size() == refused_) { still_ = {}; return 0; }
    // Rebuilt when the cache no longer holds, or when more of the run now matches than the cache
    // covers; the cache grows this way.
    if (!holds || still_.keys.size() < same.size()) {
        // (re)made as the target would be: the stage's background, then the run
        const double workBefore = work_;
        StillBottom made{same, QImage(target->size(), target->format()), stageToDevice, antialias_};
        made.image.setDevicePixelRatio(target->devicePixelRatio());
        // Transparent first, then the stage background under stageToDevice, as drawFrame does on
        // the target.
        made.image.fill(Qt::transparent);
        {
            QPainter ip(&made.image);
            ip.setRenderHints(p.renderHints());
            ip.setTransform(stageToDevice);
            ip.fillRect(movie_->header().stage, movie_->background().toQColor());
            settle();
            // The same stage clip as drawFrame, noted for ip so that directTarget lets the queued
            // rasteriser draw into the cache image as well.
            ip.setClipRect(movie_->header().stage, Qt::IntersectClip);
            ip.resetTransform();
            noteStageClip(ip, stageToDevice, false);
            // Only the first same.size() instances of the root list are drawn into the cache.
            std::vector<Instance> bottom(root.list.begin(), root.list.begin() + qsizetype(same.size()));
            drawList(ip, bottom, stageToDevice, ColorTransform(), 0);
            // Queued work aimed at made.image must be drawn before the image is used or moved.
            settle();
            // The entry keyed by ip's address is removed before ip goes out of scope, so a later
            // painter at the same address cannot pick it up.
            std::erase_if(stageClips_, [&](const auto& c) { return c.first == &ip; });
        }
        // The rebuild overran the budget: its cost is taken back, the refusal is recorded, and the
        // caller draws the whole list directly, as much as fits.
        if (skipped_) {
            // over the frame's budget: drawn directly, what fits of it
            work_ = workBefore;
            skipped_ = 0;
            refused_ = same.size();
            still_ = {};
            return 0;
        }
        still_ = std::move(made);
    }
    // Laying the cached image down is charged as one object covering the whole target.
    if (!afford(p, QRectF(0, 0, target->width(), target->height()), 0)) return 0;
    p.save();
    // The cached image is in device pixels, so it is drawn with no transform.
    p.resetTransform();
    settle();
    p.drawImage(0, 0, still_.image);
    p.restore();
    // When drawn, the cache covers exactly same.size() instances, since a shorter cache is rebuilt
    // above; the caller skips that many.
    return still_.keys.size();
}

void Renderer::drawFrame(QPainter& p, const ClipState& root, const QTransform& stageToDevice, bool background)
{
    // The budget starts over each frame, and the refusal state too.
    work_ = 0;
    skipped_ = 0;
    {
        double area = p.device() ? double(p.device()->width()) * p.device()->height() : 0;
        // The limit is maxOverdraw times the device area, with a floor of 256×256 pixels. An
        // 800×600 device with maxOverdraw 4 allows 1,920,000.
        workLimit_ = movie_->limits().maxOverdraw * std::max(area, 256.0 * 256.0);
    }
    p.save();
    // Device pixels per stage pixel: stage coordinates are twentieths, so scaleOf times 20.
    // renderImage's 0.05 scale gives 1.
    stagePixel_ = scaleOf(stageToDevice) * 20.0;
    p.setRenderHint(QPainter::Antialiasing, antialias_);
    p.setRenderHint(QPainter::SmoothPixmapTransform, antialias_);
    const QRectF& st = movie_->header().stage;
    if (background) {
        p.setTransform(stageToDevice);
        settle();
        p.fillRect(st, movie_->background().toQColor());
    }
    // A painter that already clipped gets no stage clip entry; directTarget then finds none and
    // draws this frame through QPainter alone.
    const bool clippedBefore = p.hasClipping();
    p.setTransform(stageToDevice);
    // The stage rectangle is clipped under stageToDevice, then the transform is reset, since every
    // later draw sets its own.
    p.setClipRect(st, Qt::IntersectClip);
    p.resetTransform();
    // clips_ counts the extra clips pushed during the walk; directTarget needs it at 0.
    stageClips_.clear();
    clips_ = 0;
    noteStageClip(p, stageToDevice, clippedBefore);
    scriptMasks_.clear();
    // Masks are gathered before anything is drawn, so a masked object finds its mask wherever that
    // mask lies in the tree.
    collectMasks(root, stageToDevice, 0);
    if (root.drawing) drawShape(p, root.drawing->shape(), stageToDevice, ColorTransform());
    // The cached bottom includes the background fill, so it is only used when this call fills the
    // background.
    size_t kept = background ? drawStillBottom(p, root, stageToDevice) : 0;
    if (kept == 0) drawList(p, root.list, stageToDevice, ColorTransform(), 0);
    else drawList(p, std::vector<Instance>(root.list.begin() + qsizetype(kept), root.list.end()), stageToDevice, ColorTransform(), 0);
    settle();
    if (script_ && script_->focus && script_->focusRectVisible) drawFocus(p, root, stageToDevice);
    // The entries point at p, so they are dropped before the frame returns.
    stageClips_.clear();
    p.restore();
    // The notice is printed at most once for each Renderer, however many frames overrun.
    if (skipped_ && !budgetNoted_) {
        budgetNoted_ = true;
        std::fprintf(stderr, "pedavin: a frame of the Flash movie holds more drawing than a frame may do; the rest of it is left out\n");
    }
}

// Clips used as masks by setMask: their outlines on the device, found before drawing.
void Renderer::collectMasks(const ClipState& c, const QTransform& m, int level)
{
    // Recursion stops past maxRenderDepth; deeper masks are not found.
    if (level > movie_->limits().maxRenderDepth) return;
    for (const Instance& in : c.list) {
        // The mask outline is in device coordinates under the placement so far; a later mask with
        // the same serial replaces an earlier one.
        if (in.isMask) scriptMasks_[in.serial] = clipPath(in, m, level, false);
        // Only the first child state of a sprite is searched.
        if (!in.child.empty()) collectMasks(in.child[0], in.matrix * m, level + 1);
    }
}

// The yellow rectangle Flash draws around the object that has the focus.
void Renderer::drawFocus(QPainter& p, const ClipState& root, const QTransform& m)
{
    // Depth first in drawing order; the walk returns true as soon as the focused serial is met,
    // which ends the whole search.
    std::function<bool(const ClipState&, const QTransform&, int)> walk = [&](const ClipState& c, const QTransform& pm, int level) {
        if (level > movie_->limits().maxRenderDepth) return false;
        for (const Instance& in : c.list) {
            if (in.serial == script_->focus) {
                settle();
                QRectF b = bounds(in, pm, level);
                // A focused object with empty bounds ends the search with nothing drawn.
                if (b.isEmpty()) return true;
                p.save();
                p.resetTransform();
                p.setRenderHint(QPainter::Antialiasing, false);
                // Four 2-pixel bands run inside the aligned rectangle's edges. bottom() and
                // right() are the last row and column, so the minus one puts the band on the last
                // two.
                QRect r = b.toAlignedRect();
                p.fillRect(QRect(r.left(), r.top(), r.width(), 2), QColor(255, 255, 0));
                p.fillRect(QRect(r.left(), r.bottom() - 1, r.width(), 2), QColor(255, 255, 0));
                p.fillRect(QRect(r.left(), r.top(), 2, r.height()), QColor(255, 255, 0));
                p.fillRect(QRect(r.right() - 1, r.top(), 2, r.height()), QColor(255, 255, 0));
                p.restore();
                return true;
            }
            if (!in.child.empty() && walk(in.child[0], in.matrix * pm, level + 1)) return true;
        }
        return false;
    };
    walk(root, m, 0);
}

QImage Renderer::renderImage(const ClipState& root, bool antialias)
{
    // A declared stage of absurd size is cut to 8192 pixels a side.
    QImage img(std::min(movie_->stageWidth(), 8192), std::min(movie_->stageHeight(), 8192), QImage::Format_ARGB32_Premultiplied);
    img.fill(movie_->background().toQColor());
    QPainter p(&img);
    // The antialias setting is swapped in for this call only and restored afterwards.
    bool save = antialias_;
    antialias_ = antialias;
    const QRectF& st = movie_->header().stage;
    // The stage's top-left goes to the image origin, then twentieths become pixels (×0.05).
    QTransform t = QTransform::fromTranslate(-st.left(), -st.top()) * QTransform::fromScale(0.05, 0.05);
    render(p, root, t);
    antialias_ = save;
    p.end();
    return img;
}

void Renderer::drawList(QPainter& p, const std::vector<Instance>& list, const QTransform& m, const ColorTransform& cx, int level)
{
    if (level > movie_->limits().maxRenderDepth) return;
    // Each open clip layer records the deepest depth it clips; the stack is in nesting order.
    struct Mask { int32_t until; };
    std::vector<Mask> masks;
    for (const Instance& in : list) {
        if (skipped_) break;
        // Leaving a clip's depth range undoes its save. A clip at depth 3 with clipDepth 10 stays
        // open until an object at depth 11.
        while (!masks.empty() && in.depth > masks.back().until) { p.restore(); masks.pop_back(); --clips_; }
        // An object used as a mask by setMask is not drawn itself.
        if (in.isMask && in.clipDepth == 0) continue;
        if (in.clipDepth > 0) {
            QPainterPath clip = clipPath(in, m, level, false);
            // A refused clip stops the whole list. The saves already made are undone below.
            if (!afford(p, clip.controlPointRect(), clip.elementCount())) break;
            p.save();
            // Clip layers nest: each new clip intersects the current one.
            p.setClipPath(clip, Qt::IntersectClip);
            masks.push_back({in.clipDepth});
            ++clips_;
            continue;
        }
        if (!in.visible) continue;
        bool masked = false;
        if (in.maskSerial) {
            auto mk = scriptMasks_.find(in.maskSerial);
            // A mask serial missing from the collected masks leaves the object unmasked.
            if (mk != scriptMasks_.end()) { p.save(); p.setClipPath(mk->second, Qt::IntersectClip); masked = true; ++clips_; }
        }
        // Filters come before blend modes; an object with both is drawn only through its filters.
        if (!in.filters.empty()) drawFiltered(p, in, m, cx, level);
        else if (in.blend >= 2) drawBlended(p, in, m, cx, level);
        else drawInstance(p, in, m, cx, level);
        if (masked) { p.restore(); --clips_; }
    }
    // Clip layers still open at the end of the list are closed, so each save has its restore.
    while (!masks.empty()) { p.restore(); masks.pop_back(); --clips_; }
}

// Blend modes: the object is drawn alone on a transparent layer the size of
// the device, then composed onto what lies below with the matching Qt mode.
void Renderer::drawBlended(QPainter& p, const Instance& in, const QTransform& m, const ColorTransform& cx, int level)
{
    QPainter::CompositionMode mode;
    // Codes 3 to 8, 13 and 14 map onto Qt modes directly. 2, 11 and 12 are the layer, alpha and
    // erase modes. 9 and 10 are done with raster ops below. Any other code draws plainly.
    switch (in.blend) {
    case 3: mode = QPainter::CompositionMode_Multiply; break;
    case 4: mode = QPainter::CompositionMode_Screen; break;
    case 5: mode = QPainter::CompositionMode_Lighten; break;
    case 6: mode = QPainter::CompositionMode_Darken; break;
    case 7: mode = QPainter::CompositionMode_Difference; break;
    case 8: mode = QPainter::CompositionMode_Plus; break;
    case 13: mode = QPainter::CompositionMode_Overlay; break;
    case 14: mode = QPainter::CompositionMode_HardLight; break;
    case 2: mode = QPainter::CompositionMode_SourceOver; break;      // layer
    case 11: mode = QPainter::CompositionMode_DestinationIn; break;  // alpha
    case 12: mode = QPainter::CompositionMode_DestinationOut; break; // erase
    case 9: case 10: mode = QPainter::CompositionMode_Plus; break;   // subtract, invert: below
    default: drawInstance(p, in, m, cx, level); return;
    }
    // Alpha and erase act on the layer of the nearest ancestor that has one;
    // on the stage they change nothing that shows.
    if ((in.blend == 11 || in.blend == 12) && layers_ == 0) return;
    QPaintDevice* dev = p.device();
    // An empty device, or one over 16M pixels, gets a plain draw instead of a device-sized layer.
    if (!dev || dev->width() <= 0 || dev->height() <= 0 || size_t(dev->width()) * size_t(dev->height()) > (16u << 20)) {
        drawInstance(p, in, m, cx, level);
        return;
    }
    // The layer costs one full device of area.
    if (!afford(p, QRectF(0, 0, dev->width(), dev->height()), 0)) return;
    QImage layer(dev->width(), dev->height(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        // layers_ is raised only while a layer blend draws its own content, so alpha and erase
        // objects inside it see a layer.
        if (in.blend == 2) ++layers_;
        drawInstance(lp, in, m, cx, level);
        if (in.blend == 2) --layers_;
        settle();
    }
    p.save();
    p.resetTransform();
    // For these four modes, the outline bounds what changes. Outside the object the layer is
    // transparent, but the full-device fills below would still alter every pixel.
    if (in.blend == 9 || in.blend == 10 || in.blend == 11 || in.blend == 12) {
        // only where the object is: its outline bounds what it changes
        QPainterPath where = clipPath(in, m, level, false);
        p.setClipPath(where, Qt::IntersectClip);
    }
    if (in.blend == 10) {
        // invert: the colours below turned over where the object lies
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(QRect(0, 0, dev->width(), dev->height()), Qt::white);
    } else if (in.blend == 9) {
        // subtract: not(not(below) + object) is below - object, clamped at 0
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(QRect(0, 0, dev->width(), dev->height()), Qt::white);
        p.setCompositionMode(QPainter::CompositionMode_Plus);
        p.drawImage(0, 0, layer);
        p.setCompositionMode(QPainter::RasterOp_NotDestination);
        p.fillRect(QRect(0, 0, dev->width(), dev->height()), Qt::white);
    } else {
        p.setCompositionMode(mode);
        p.drawImage(0, 0, layer);
    }
    p.restore();
}

namespace {

// Box blur of a premultiplied image along one axis, box width w (pixels).
// The pixels a box of width w covers around its centre.
struct BoxSpan { int width, before, after; };
// The box's placement comes from SWF_BOX, read once. Mode 0, the default, always gives an odd
// width centred on the pixel: w 4 or 5 gives r 2, width 5, two pixels on each side. Other modes
// round w, so w 4 gives width 4: mode 1 puts 2 before and 1 after, any other mode 1 before and 2
// after.
BoxSpan boxSpan(double w)
{
    static const int mode = qEnvironmentVariableIntValue("SWF_BOX");
    if (mode == 0) { int r = int(std::floor(w / 2)); return {2 * r + 1, r, r}; }
    int width = int(std::lround(w));
    int before = mode == 1 ? width / 2 : width - 1 - width / 2;
    return {width, before, width - 1 - before};
}

void boxBlur(QImage& img, double w, bool horizontal)
{
    // A width of 1 or less leaves the image as it is.
    BoxSpan bs = boxSpan(w);
    if (bs.width <= 1) return;
    int r = bs.after;
    int W = img.width(), H = img.height();
    int n = horizontal ? W : H, lines = horizontal ? H : W;
    // The line is unpacked into src first, so writes into img never feed back into the running
    // sums.
    std::vector<uint32_t> src(size_t(n) * 4);
    int box = bs.width;
    for (int l = 0; l < lines; ++l) {
        for (int i = 0; i < n; ++i) {
            QRgb c = horizontal ? reinterpret_cast<const QRgb*>(img.constScanLine(l))[i] : reinterpret_cast<const QRgb*>(img.constScanLine(i))[l];
            src[size_t(i) * 4] = qAlpha(c); src[size_t(i) * 4 + 1] = qRed(c); src[size_t(i) * 4 + 2] = qGreen(c); src[size_t(i) * 4 + 3] = qBlue(c);
        }
        uint32_t sum[4] = {0, 0, 0, 0};
        // The window for pixel 0 covers pixels 0..after. Pixels beyond the edges count as zero
        // while the divisor stays the full width, so edges fade.
        for (int i = 0; i <= r; ++i)
            if (i < n) for (int k = 0; k < 4; ++k) sum[k] += src[size_t(i) * 4 + size_t(k)];
        for (int i = 0; i < n; ++i) {
            // qRgba takes red, green, blue, alpha, so sum[0], the alpha, goes last. Averaging
            // premultiplied channels keeps each colour at or below its alpha.
            QRgb v = qRgba(int(sum[1] / box), int(sum[2] / box), int(sum[3] / box), int(sum[0] / box));
            if (horizontal) reinterpret_cast<QRgb*>(img.scanLine(l))[i] = v;
            else reinterpret_cast<QRgb*>(img.scanLine(i))[l] = v;
            // After writing pixel i, the pixel at i−before leaves and the one at i+after+1 enters,
            // so the window for i+1 is [i+1−before, i+1+after].
            int out = i - bs.before, in = i + r + 1;
            if (out >= 0) for (int k = 0; k < 4; ++k) sum[k] -= src[size_t(out) * 4 + size_t(k)];
            if (in < n) for (int k = 0; k < 4; ++k) sum[k] += src[size_t(in) * 4 + size_t(k)];
        }
    }
}

void blur(QImage& img, double bx, double by, int passes)
{
    // Passes are clamped to 1..3. Each pass blurs across, then down. Widths under 2 are skipped
    // and widths above 255 are capped.
    for (int i = 0; i < std::clamp(passes, 1, 3); ++i) {
        if (bx >= 2) boxBlur(img, std::min(bx, 255.0), true);
        if (by >= 2) boxBlur(img, std::min(by, 255.0), false);
    }
}

// Alpha of an image as floats (0..1), shifted by (dx, dy) pixels.
std::vector<float> alphaOf(const QImage& img, int dx = 0, int dy = 0, bool invert = false)
{
    int W = img.width(), H = img.height();
    // Pixels whose source lies outside the image read as alpha 0, which becomes 1 when inverted.
    // Rows shifted out keep this starting value for the same reason.
    std::vector<float> a(size_t(W) * size_t(H), invert ? 1.0f : 0.0f);
    for (int y = 0; y < H; ++y) {
        int sy = y - dy;
        if (sy < 0 || sy >= H) continue;
        const QRgb* s = reinterpret_cast<const QRgb*>(img.constScanLine(sy));
        for (int x = 0; x < W; ++x) {
            int sx = x - dx;
            float v = (sx >= 0 && sx < W) ? qAlpha(s[sx]) / 255.0f : 0.0f;
            a[size_t(y) * size_t(W) + size_t(x)] = invert ? 1.0f - v : v;
        }
    }
    return a;
}

// Box blur of a float plane, as many passes as the filter's quality.
void blurPlane(std::vector<float>& a, int W, int H, double bx, double by, int passes)
{
    std::vector<float> line;
    // The same running-sum box as boxBlur, on one float plane.
    auto pass = [&](double w, bool horizontal) {
        BoxSpan b = boxSpan(w);
        if (b.width <= 1) return;
        int n = horizontal ? W : H, lines = horizontal ? H : W;
        line.resize(size_t(n));
        float box = float(b.width);
        for (int l = 0; l < lines; ++l) {
            for (int i = 0; i < n; ++i) line[size_t(i)] = horizontal ? a[size_t(l) * W + size_t(i)] : a[size_t(i) * W + size_t(l)];
            float sum = 0;
            // The window for pixel 0 covers pixels 0..after within the line. Pixels beyond either
            // edge count as zero against the full divisor.
            for (int i = 0; i <= b.after && i < n; ++i) sum += line[size_t(i)];
            for (int i = 0; i < n; ++i) {
                float v = sum / box;
                if (horizontal) a[size_t(l) * W + size_t(i)] = v; else a[size_t(i) * W + size_t(l)] = v;
                int out = i - b.before, in = i + b.after + 1;
                if (out >= 0) sum -= line[size_t(out)];
                if (in < n) sum += line[size_t(in)];
            }
        }
    };
    // Passes are clamped to 1..3, both axes in each pass. Widths under 2 are skipped and widths
    // above 255 are capped, as in blur.
    for (int i = 0; i < std::clamp(passes, 1, 3); ++i) {
        if (bx >= 2) pass(std::min(bx, 255.0), true);
        if (by >= 2) pass(std::min(by, 255.0), false);
    }
}

QRgb tint(Rgba c, float a)
{
    // The colour's alpha is scaled by a and rounded, and each channel is premultiplied by the
    // result. For c.a 255, a 0.5 and red 255, al is 128 and red becomes 128.
    int al = std::clamp(int(std::lround(a * c.a)), 0, 255);
    return qRgba(c.r * al / 255, c.g * al / 255, c.b * al / 255, al);
}

QRgb over(QRgb top, QRgb bottom)
{
    // Premultiplied source over with truncating division: bottom × (255 − top alpha)/255 is added
    // to top.
    int ia = 255 - qAlpha(top);
    return qRgba(qRed(top) + qRed(bottom) * ia / 255, qGreen(top) + qGreen(bottom) * ia / 255,
                 qBlue(top) + qBlue(bottom) * ia / 255, qAlpha(top) + qAlpha(bottom) * ia / 255);
}

QRgb scaled(QRgb c, float k)
{
    // All four channels are scaled alike, so a premultiplied pixel stays valid for k in 0..1.
    return qRgba(int(qRed(c) * k), int(qGreen(c) * k), int(qBlue(c) * k), int(qAlpha(c) * k));
}

// Drop shadow and glow, outer or inner, with knockout and hidden source.
QImage shadowed(const QImage& src, const Filter& f, double px)
{
    int W = src.width(), H = src.height();
    // Only a drop shadow is moved; a glow stays centred on the shape.
    double d = f.kind == Filter::DropShadow ? f.distance * px : 0;
    int dx = int(std::lround(std::cos(f.angle) * d)), dy = int(std::lround(std::sin(f.angle) * d));
    // An inner effect works on inverted alpha: the space around the shape casts inward, and pixels
    // shifted in from outside count as covered.
    std::vector<float> a = alphaOf(src, dx, dy, f.inner);
    blurPlane(a, W, H, f.blurX * px, f.blurY * px, f.passes);
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < H; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < W; ++x) {
            float sa = qAlpha(s[x]) / 255.0f;
            // strength multiplies the blurred coverage, capped at 1.
            float g = std::min(1.0f, a[size_t(y) * W + size_t(x)] * float(f.strength));
            QRgb glow;
            if (f.inner) {
                // An inner effect appears only where the source is opaque, and lies above the
                // source when the source is kept.
                glow = tint(f.color, g * sa);
                o[x] = f.knockout ? glow : !f.compositeSource ? glow : over(glow, s[x]);
            } else {
                glow = tint(f.color, g);
                // An outer knockout keeps the glow only outside the shape, fading it by the
                // source's alpha.
                if (f.knockout) o[x] = scaled(glow, 1.0f - sa);
                else o[x] = f.compositeSource ? over(s[x], glow) : glow;
            }
        }
    }
    return out;
}

// Bevel: highlight where the blurred shape rises towards the light, shadow
// where it falls; inner, outer or both sides of the edge.
QImage beveled(const QImage& src, const Filter& f, double px)
{
    int W = src.width(), H = src.height();
    double d = f.distance * px;
    int dx = int(std::lround(std::cos(f.angle) * d)), dy = int(std::lround(std::sin(f.angle) * d));
    // Two copies are shifted opposite ways along the light's angle. Their blurred difference is
    // positive on the side facing the light (highlight) and negative on the other (shadow colour).
    std::vector<float> ahead = alphaOf(src, -dx, -dy), behind = alphaOf(src, dx, dy);
    blurPlane(ahead, W, H, f.blurX * px, f.blurY * px, f.passes);
    blurPlane(behind, W, H, f.blurX * px, f.blurY * px, f.passes);
    QImage out(src.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < H; ++y) {
        const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(y));
        QRgb* o = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < W; ++x) {
            size_t i = size_t(y) * W + size_t(x);
            float h = (ahead[i] - behind[i]) * float(f.strength);
            float sa = qAlpha(s[x]) / 255.0f;
            // onTop covers the whole layer, inner only inside the shape, outer only outside it.
            float mask = f.onTop ? 1.0f : f.inner ? sa : 1.0f - sa;
            QRgb b = h > 0 ? tint(f.highlight, std::min(1.0f, h) * mask) : tint(f.color, std::min(1.0f, -h) * mask);
            // Outer effects sit under the source, inner and on-top effects over it. Knockout drops
            // the source, and for outer effects the shape's area as well.
            if (f.knockout) o[x] = f.inner || f.onTop ? b : scaled(b, 1.0f - sa);
            else if (!f.compositeSource) o[x] = b;
            else o[x] = (f.inner || f.onTop) ? over(b, s[x]) : over(s[x], b);
        }
    }
    return out;
}

void colorMatrix(QImage& img, const float* m)
{
    // f.matrix is read as a 4×5 row-major matrix: rows give red, green, blue and alpha, and the
    // fifth column is an offset. It works on un-premultiplied 0..255 values and the result is
    // premultiplied again.
    for (int y = 0; y < img.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            QRgb c = row[x];
            int a = qAlpha(c);
            // A fully transparent pixel enters with zero colour, since its colour cannot be
            // un-premultiplied.
            float r = a ? qRed(c) * 255.0f / a : 0, g = a ? qGreen(c) * 255.0f / a : 0, b = a ? qBlue(c) * 255.0f / a : 0;
            float v[4];
            for (int k = 0; k < 4; ++k)
                v[k] = std::clamp(m[k * 5] * r + m[k * 5 + 1] * g + m[k * 5 + 2] * b + m[k * 5 + 3] * a + m[k * 5 + 4], 0.0f, 255.0f);
            // The new alpha is rounded first, then each colour is premultiplied by it.
            int na = int(v[3] + 0.5f);
            row[x] = qRgba(int(v[0] * na / 255 + 0.5f), int(v[1] * na / 255 + 0.5f), int(v[2] * na / 255 + 0.5f), na);
        }
    }
}

} // namespace

static QImage withCx(const QImage& src, const ColorTransform& cx);

// Filters: the object is drawn alone on a layer around its bounds, the layer
// goes through the filters in order, then it is composed in place.
void Renderer::drawFiltered(QPainter& p, const Instance& in, const QTransform& m, const ColorTransform& cx, int level)
{
    QRectF bounds = this->bounds(in, m, level);
    // Filter sizes are stage pixels, whatever the object's own scale; the
    // device may show the stage zoomed.
    const double px = stagePixel_;
    double margin = 0;
    // The reach of each filter, in device pixels, is summed: the larger blur times its passes,
    // plus the distance. Blur 4, 2 passes and distance 5 at px 1 add 13.
    for (const Filter& f : in.filters) margin += (std::max(f.blurX, f.blurY) * std::max(1, f.passes) + f.distance) * px;
    QRect area = bounds.adjusted(-margin - 2, -margin - 2, margin + 2, margin + 2).toAlignedRect();
    // The layer never extends past the device.
    if (p.device()) area &= QRect(0, 0, p.device()->width(), p.device()->height());
    // An empty area, or one over 16M pixels, gets a plain draw without filters.
    if (area.isEmpty() || size_t(area.width()) * size_t(area.height()) > (16u << 20)) { drawInstance(p, in, m, cx, level); return; }
    // each filter passes over the layer a few times
    for (size_t k = 0; k <= in.filters.size(); ++k)
        if (!afford(p, area, 0)) return;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(p.renderHints());
        // the colour transforms apply to what the filters made, glows included
        drawInstance(lp, in, m * QTransform::fromTranslate(-area.left(), -area.top()), ColorTransform(), level, false);
        settle();
    }
    for (const Filter& f : in.filters) {
        switch (f.kind) {
        case Filter::Blur: blur(layer, f.blurX * px, f.blurY * px, f.passes); break;
        case Filter::DropShadow: case Filter::Glow: layer = shadowed(layer, f, px); break;
        case Filter::Bevel: layer = beveled(layer, f, px); break;
        case Filter::ColorMatrix: colorMatrix(layer, f.matrix); break;
        }
    }
    // The parent's and the object's colour transforms are applied together after all filters.
    ColorTransform total = cx * in.cx;
    if (!total.isIdentity()) layer = withCx(layer, total);
    p.save();
    p.resetTransform();
    // The layer is in device pixels, placed back at area's top-left.
    p.drawImage(area.topLeft(), layer);
    p.restore();
}

const Shape* Renderer::morphAt(uint16_t id, uint16_t ratio)
{
    const MorphShape* ms = movie_->morph(id);
    if (!ms) return nullptr;
    auto key = std::make_pair(id, ratio);
    auto it = morphCache_.find(key);
    if (it == morphCache_.end()) {
        // The cache is cleared whole once it holds more than 256 entries.
        if (morphCache_.size() > 256) morphCache_.clear();
        // ratio 0..65535 becomes 0..1 for the morph: 32768 gives about 0.5.
        it = morphCache_.emplace(key, ms->at(ratio / 65535.0)).first;
    }
    return &it->second;
}

static QImage withCx(const QImage& src, const ColorTransform& cx)
{
    // The colour transform works on un-premultiplied values; the result is premultiplied again for
    // drawing.
    QImage out = src.convertToFormat(QImage::Format_ARGB32);
    if (!cx.isIdentity())
        for (int y = 0; y < out.height(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
            for (int x = 0; x < out.width(); ++x) {
                QRgb c = row[x];
                Rgba r = cx.apply(Rgba{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)), uint8_t(qAlpha(c))});
                row[x] = qRgba(r.r, r.g, r.b, r.a);
            }
        }
    return out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void Renderer::drawInstance(QPainter& p, const Instance& in, const QTransform& parent, const ColorTransform& pcx, int level, bool ownCx)
{
    // The object's own matrix is applied first, then its parent's placement.
    QTransform m = in.matrix * parent;
    ColorTransform cx = ownCx ? pcx * in.cx : pcx;
    if (cx.am <= 0 && cx.aa <= -255) return;
    if (in.hasBackground) {
        // the content's own bounds, filled in its own space
        QRectF b = bounds(in, in.matrix.inverted(), level);
        // With a scroll rectangle, the background covers the rectangle's size from the origin.
        if (in.hasScrollRect) b = QRectF(0, 0, in.scrollRect.width(), in.scrollRect.height());
        if (!b.isEmpty()) {
            p.save();
            p.setTransform(m);
            p.setPen(Qt::NoPen);
            settle();
            p.fillRect(b, cx.apply(in.background).toQColor());
            p.restore();
        }
    }
    if (in.hasScrollRect) {
        // the clip shows its scroll rectangle's area, moved to its origin
        p.save();
        p.setTransform(m);
        // The clip is set in the object's space, then the transform is reset. clips_ is raised so
        // that directTarget refuses, since this clip is not the stage rectangle.
        p.setClipRect(QRectF(0, 0, in.scrollRect.width(), in.scrollRect.height()), Qt::IntersectClip);
        p.resetTransform();
        ++clips_;
        // The content is shifted so that the scroll rectangle's top-left lands on the object's
        // origin.
        drawContent(p, in, QTransform::fromTranslate(-in.scrollRect.x(), -in.scrollRect.y()) * m, cx, level);
        --clips_;
        p.restore();
        return;
    }
    drawContent(p, in, m, cx, level);
}

void Renderer::drawContent(QPainter& p, const Instance& in, const QTransform& m, const ColorTransform& cx, int level)
{
    CharType type = charTypeOf(*movie_, in);
    // A character instance whose id has no type draws nothing; script-made instances go on to the
    // type charTypeOf gives.
    if (in.made == Instance::Made::No && !movie_->typeOf(in.charId)) return;
    const CharType* t = &type;
    switch (*t) {
    // The stroke cache key is the character id plus one, so that 0 stays free for uncached
    // strokes. Morphs and drawings pass no key.
    case CharType::Shape: if (auto* s = movie_->shape(in.charId)) drawShape(p, *s, m, cx, uint32_t(in.charId) + 1); break;
    case CharType::Morph: if (auto* s = morphAt(in.charId, in.ratio)) drawShape(p, *s, m, cx); break;
    case CharType::Text: if (auto* s = movie_->text(in.charId)) drawText(p, *s, m, cx); break;
    case CharType::EditText:
        if (in.text) drawEditText(p, in.text->def, in.text.get(), m, cx);
        else if (auto* s = movie_->editText(in.charId)) drawEditText(p, *s, nullptr, m, cx);
        break;
    case CharType::Sprite:
        // Each child state's own drawing comes first, then its display list.
        for (const ClipState& c : in.child) {
            if (c.drawing) drawShape(p, c.drawing->shape(), m, cx);
            drawList(p, c.list, m, cx, level + 1);
        }
        break;
    case CharType::Button: {
        const Button* b = movie_->button(in.charId);
        if (!b) break;
        std::vector<Instance> list;
        // Only records whose state bits meet the button's current state are drawn, and nested
        // buttons are left out.
        for (const ButtonRecord& r : b->records) {
            if (!(r.states & in.buttonState)) continue;
            Instance k;
            k.depth = r.depth; k.charId = r.charId; k.matrix = r.matrix; k.cx = r.cx;
            if (movie_->typeOf(r.charId) && *movie_->typeOf(r.charId) == CharType::Button) continue;
            list.push_back(k);
        }
        // A stable sort keeps equal depths in record order.
        std::stable_sort(list.begin(), list.end(), [](const Instance& a, const Instance& b) { return a.depth < b.depth; });
        drawList(p, list, m, cx, level + 1);
        break;
    }
    case CharType::Bitmap: {
        QImage img;
        if (in.made == Instance::Made::Bitmap) {
            const QImage* src = scriptImage(in.bitmapObject);
            if (src) img = withCx(*src, cx);
        } else {
            img = bitmapWithCx(in.charId, cx);
        }
        if (img.isNull()) break;
        // Bitmaps are laid out at 20 units per pixel, the same scale used for the transform below.
        if (!afford(p, m.mapRect(QRectF(0, 0, img.width() * 20.0, img.height() * 20.0)), 0)) break;
        p.save();
        // A script bitmap is smoothed only when it asks for smoothing and antialiasing is on.
        if (in.made == Instance::Made::Bitmap) p.setRenderHint(QPainter::SmoothPixmapTransform, in.smoothing && antialias_);
        p.setTransform(QTransform::fromScale(20, 20) * m);
        QRect clip;
        QImage* direct = directTarget(p, clip);
        // The picture is queued on the canvas when the image can take it; otherwise QPainter draws
        // it after settle().
        if (!direct || !canvas_.picture(*direct, clip, img, p.deviceTransform(), p.renderHints())) {
            settle();
            p.drawImage(0, 0, img);
        }
        p.restore();
        break;
    }
    case CharType::Video: drawVideo(p, in.charId, in, m, cx); break;
    default: break;
    }
}

QImage Renderer::fillImage(const FillStyle& f, const ColorTransform& cx)
{
    // A fill with its own image uses that image; otherwise the movie's bitmap by id.
    if (f.image) return withCx(*f.image, cx);
    return bitmapWithCx(f.bitmapId, cx);
}

QImage Renderer::bitmapWithCx(uint16_t id, const ColorTransform& cx)
{
    const QImage* src = movie_->bitmap(id);
    if (!src || src->isNull()) return {};
    // With an identity transform the movie's image is returned as it is, and nothing is cached.
    if (cx.isIdentity()) return *src;
    auto it = cxImages_.find(id);
    // One cached entry per bitmap id, reused only when the transform matches; another transform
    // replaces it.
    if (it != cxImages_.end() && it->second.cx == cx) return it->second.img;
    QImage out = src->convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            QRgb c = row[x];
            Rgba r = cx.apply(Rgba{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)), uint8_t(qAlpha(c))});
            row[x] = qRgba(r.r, r.g, r.b, r.a);
        }
    }
    out = out.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Cleared whole once the cache holds more than 64 images.
    if (cxImages_.size() > 64) cxImages_.clear();
    cxImages_[id] = CxImage{cx, out};
    return out;
}

// The 256-entry colour ramp Flash builds for a gradient: stop ratios 0..255
// index the entries; between stops colours blend in sRGB or, for linear-RGB
// gradients, in linear light; stops sharing a ratio each take one entry
// from that ratio on, the last of them starting the next blend.
static std::array<QColor, 256> flashTable(const FillStyle& f, const ColorTransform& cx)
{
    // Each stop keeps its ratio (0..255) and its four channels, the colour ones in linear light
    // when lin is set. Callers reach this with at least two stops.
    struct S { int r; double c[4]; };
    auto toLin = [](double c) { c /= 255.0; return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    auto toSrgb = [](double c) { c = c <= 0.0031308 ? c * 12.92 : 1.055 * std::pow(c, 1 / 2.4) - 0.055; return c * 255.0; };
    bool lin = f.interpolation == 1;
    std::vector<S> st;
    for (const GradientStop& g : f.stops) {
        Rgba c = cx.apply(g.color);
        // pos 0..1 becomes a ratio: 0.5 gives lround(127.5) = 128.
        S s{std::clamp(int(std::lround(g.pos * 255)), 0, 255), {double(c.r), double(c.g), double(c.b), double(c.a)}};
        if (lin) for (int k = 0; k < 3; ++k) s.c[k] = toLin(s.c[k]);
        // Ratios are made non-decreasing: a stop placed before the previous one takes the previous
        // ratio.
        if (!st.empty() && s.r < st.back().r) s.r = st.back().r;
        st.push_back(s);
    }
    std::array<QColor, 256> table;
    auto out = [&](const double* c) {
        double v[3];
        for (int k = 0; k < 3; ++k) v[k] = lin ? toSrgb(c[k]) : c[k];
        return QColor(std::clamp(int(std::lround(v[0])), 0, 255), std::clamp(int(std::lround(v[1])), 0, 255),
                      std::clamp(int(std::lround(v[2])), 0, 255), std::clamp(int(std::lround(c[3])), 0, 255));
    };
    size_t j = 0; // last stop with ratio <= i
    for (int i = 0; i < 256; ++i) {
        while (j + 1 < st.size() && st[j + 1].r <= i) ++j;
        // Entries before the first stop take its colour, and entries after the last stop take the
        // last one's.
        if (i < st[0].r) { table[i] = out(st[0].c); continue; }
        if (j + 1 >= st.size()) { table[i] = out(st[j].c); continue; }
        const S& a = st[j];
        const S& b = st[j + 1];
        // In linear light Flash blends one entry ahead (seen against its own output).
        double t = std::min(1.0, double(i + (lin ? 1 : 0) - a.r) / double(b.r - a.r));
        double c[4];
        for (int k = 0; k < 4; ++k) c[k] = a.c[k] + (b.c[k] - a.c[k]) * t;
        table[i] = out(c);
    }
    // For each group of stops sharing one ratio r, every stop but the last takes one entry from r
    // on. The last is the stop the next blend starts from. Red, green and blue at 100 put red at
    // 100 and green at 101, and the blend from blue starts at 102.
    for (size_t g = 0; g < st.size();) {
        size_t e = g;
        while (e + 1 < st.size() && st[e + 1].r == st[g].r) ++e;
        for (size_t k = g; k < e; ++k)
            if (st[g].r + int(k - g) < 256) table[st[g].r + int(k - g)] = out(st[k].c);
        g = e + 1;
    }
    return table;
}

static QGradientStops flashRamp(const FillStyle& f, const ColorTransform& cx)
{
    const std::array<QColor, 256> table = flashTable(f, cx);
    QGradientStops stops;
    // Each entry is a band of its own colour, as Flash looks the ramp up without blending.
    for (int i = 0; i < 256; ++i) {
        // Each entry becomes a flat band over [i/256, (i+1)/256). The 1e-7 gap keeps the band's
        // end from sharing a position with the next band's start.
        stops.push_back({i / 256.0, table[i]});
        stops.push_back({(i + 1) / 256.0 - 1e-7, table[i]});
    }
    return stops;
}

QBrush Renderer::brushFor(const FillStyle& f, const ColorTransform& cx)
{
    switch (f.kind) {
    case FillKind::Solid: return QBrush(cx.apply(f.color).toQColor());
    case FillKind::Linear: case FillKind::Radial: case FillKind::Focal: {
        QGradient g;
        // Gradients are laid out in a square from −16384 to 16384; the fill matrix maps that
        // square onto the shape.
        if (f.kind == FillKind::Linear) g = QLinearGradient(-16384, 0, 16384, 0);
        else g = QRadialGradient(QPointF(0, 0), 16384, QPointF(f.kind == FillKind::Focal ? f.focal * 16384 : 0, 0));
        g.setSpread(f.spread == 1 ? QGradient::ReflectSpread : f.spread == 2 ? QGradient::RepeatSpread : QGradient::PadSpread);
        // No stops gives a transparent brush and a single stop a solid colour, whatever spread was
        // set.
        if (f.stops.empty()) return QBrush(Qt::transparent);
        if (f.stops.size() == 1) return QBrush(cx.apply(f.stops[0].color).toQColor());
        QGradientStops stops = flashRamp(f, cx);
        g.setStops(stops);
        QBrush b(g);
        // The brush transform is the fill matrix, in shape coordinates.
        b.setTransform(f.matrix);
        return b;
    }
    case FillKind::Bitmap: {
        QImage img = fillImage(f, cx);
        if (img.isNull()) return QBrush(Qt::transparent);
        QBrush b(img);
        b.setTransform(f.matrix);
        return b;
    }
    }
    return QBrush();
}

// Smoothed bitmaps drawn at under half size use a halved copy, as Flash's
// mipmaps do, so that the bilinear filter sees every source pixel.
QImage Renderer::mipmap(const QImage& img, const QTransform& toDevice, QTransform& bitmapMatrix)
{
    double s = scaleOf(toDevice);
    int level = 0;
    // The image is halved until the scale reaches 0.5, 8 levels are used, or the next halving
    // would leave a side at zero. A scale of 0.2 goes to 0.4, then 0.8: level 2, a quarter of the
    // size.
    while (s > 0 && s < 0.5 && level < 8 && (img.width() >> (level + 1)) > 0 && (img.height() >> (level + 1)) > 0) { s *= 2; ++level; }
    if (level == 0) return img;
    auto key = std::make_pair(img.cacheKey(), level);
    auto it = mips_.find(key);
    if (it == mips_.end()) {
        // Cleared whole once it holds more than 32 mipmaps.
        if (mips_.size() > 32) mips_.clear();
        QImage cur = img;
        // Each level halves the previous one with smooth scaling; odd sizes round down and no side
        // drops below 1.
        for (int k = 0; k < level; ++k) cur = cur.scaled(std::max(1, cur.width() / 2), std::max(1, cur.height() / 2), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        it = mips_.emplace(key, cur).first;
    }
    const QImage& mip = it->second;
    // bitmapMatrix gains the scale-up from mip pixels to source pixels, so the mipmap covers the
    // same area. A 100-pixel-wide image at level 2 is 25 wide, a factor of 4.
    bitmapMatrix = QTransform::fromScale(double(img.width()) / mip.width(), double(img.height()) / mip.height()) * bitmapMatrix;
    return mip;
}

// A path that is exactly the outline of a picture placed by bm (the usual
// shape of a bitmap): the picture drawn alone shows the same, without the cost
// of a clip.
static bool outlinesPicture(const QPainterPath& path, const QTransform& bm, QSize size)
{
    const int n = path.elementCount();
    // Accepted shapes: a move and four lines back to the start, with at most one further line that
    // also returns to the start.
    if (n < 5 || n > 6 || !path.elementAt(0).isMoveTo()) return false;
    for (int i = 1; i < n; ++i)
        if (!path.elementAt(i).isLineTo()) return false;
    if (n == 6 && QPointF(path.elementAt(5)) != QPointF(path.elementAt(0))) return false;
    if (QPointF(path.elementAt(4)) != QPointF(path.elementAt(0))) return false;
    bool ok = false;
    const QTransform inv = bm.inverted(&ok);
    if (!ok) return false;
    // the corners, in picture pixels, must be the picture's own, in turn
    const QPointF corners[4] = {{0, 0}, {double(size.width()), 0}, {double(size.width()), double(size.height())}, {0, double(size.height())}};
    QPointF at[4];
    // The first four points are mapped back into picture pixels.
    for (int i = 0; i < 4; ++i) at[i] = inv.map(QPointF(path.elementAt(i)));
    auto near = [](QPointF a, QPointF b) { return std::abs(a.x() - b.x()) < 1e-3 && std::abs(a.y() - b.y()) < 1e-3; };
    // Any corner may come first, in either winding: a step of 1 goes forward round the corners and
    // 3 goes back. Each corner is allowed an error of 1/1000 pixel.
    for (int start = 0; start < 4; ++start)
        for (int dir : {1, 3}) {
            bool all = true;
            for (int i = 0; i < 4 && all; ++i) all = near(at[i], corners[(start + dir * i) % 4]);
            if (all) return true;
        }
    return false;
}

// The painter's image when our rasteriser may fill into it: anti-aliased,
// opaque painter, plain source over, one device pixel per pixel, clipped by
// nothing but the stage's rectangle (clip: what may be drawn).
QImage* Renderer::directTarget(QPainter& p, QRect& clip) const
{
    // Every condition here matches a case the canvas rasteriser reproduces exactly; anything else
    // goes through QPainter.
    if (!ownRaster_ || !p.isActive() || !p.testRenderHint(QPainter::Antialiasing)) return nullptr;
    QPaintDevice* d = p.device();
    if (!d || d->devType() != QInternal::Image || !p.paintEngine() || p.paintEngine()->type() != QPaintEngine::Raster) return nullptr;
    auto* img = static_cast<QImage*>(d);
    if (img->format() != QImage::Format_ARGB32_Premultiplied && img->format() != QImage::Format_RGB32) return nullptr;
    if (img->devicePixelRatio() != 1.0 || p.opacity() != 1.0 || p.compositionMode() != QPainter::CompositionMode_SourceOver) return nullptr;
    clip = img->rect();
    if (p.hasClipping()) {
        // Any clip pushed during the walk (clip layers, masks, scroll rectangles) sends drawing
        // back to QPainter.
        if (clips_ != 0) return nullptr;
        // The painter's clip must be the stage rectangle noted for this very painter. That clip
        // then bounds what may be drawn.
        auto it = std::find_if(stageClips_.begin(), stageClips_.end(), [&](const auto& c) { return c.first == &p; });
        if (it == stageClips_.end()) return nullptr;
        clip &= it->second;
    }
    return img;
}

// A rectangle clip under a scale is cut at whole device pixels, each side
// rounded; under a rotation it is a path, and our rasteriser is not used.
void Renderer::noteStageClip(QPainter& p, const QTransform& stageToDevice, bool clippedBefore)
{
    // Only translation and scale are noted. Under a rotation or shear, directTarget finds no entry
    // and QPainter draws.
    if (clippedBefore || stageToDevice.type() > QTransform::TxScale) return;
    const QRectF r = stageToDevice.mapRect(movie_->header().stage);
    // Each side is rounded on its own: left 10.4 and right 110.6 give 10 and 111, a width of 101.
    const int x1 = qRound(r.left()), y1 = qRound(r.top()), x2 = qRound(r.right()), y2 = qRound(r.bottom());
    stageClips_.emplace_back(&p, QRect(x1, y1, std::max(0, x2 - x1), std::max(0, y2 - y1)));
}

const std::array<uint32_t, 256>* Renderer::rampFor(const FillStyle& f, const ColorTransform& cx)
{
    // What the ramp depends on: the stops' ratios and colours as shown, the interpolation.
    std::string key(1, char(f.interpolation));
    key.reserve(1 + 5 * f.stops.size());
    for (const GradientStop& g : f.stops) {
        const Rgba c = cx.apply(g.color);
        const char bytes[5] = {char(std::clamp(int(std::lround(g.pos * 255)), 0, 255)), char(c.r), char(c.g), char(c.b), char(c.a)};
        key.append(bytes, 5);
    }
    auto it = ramps_.find(key);
    if (it != ramps_.end()) return &it->second;
    // Cleared whole once it holds more than 1024 ramps.
    if (ramps_.size() > 1024) ramps_.clear();
    const std::array<QColor, 256> table = flashTable(f, cx);
    std::array<uint32_t, 256> ramp;
    // The canvas blends premultiplied ARGB, so each entry is premultiplied here.
    for (size_t i = 0; i < 256; ++i) ramp[i] = qPremultiply(table[i].rgba());
    return &ramps_.emplace(std::move(key), ramp).first->second;
}

bool Renderer::fillDirect(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& toDevice, const FillStyle& f, const ColorTransform& cx)
{
    // A perspective transform goes to QPainter.
    if (!toDevice.isAffine()) return false;
    RasterPaint paint;
    auto solid = [&](Rgba c) { paint.kind = RasterPaint::Solid; paint.color = qPremultiply(qRgba(c.r, c.g, c.b, c.a)); };
    switch (f.kind) {
    case FillKind::Solid: solid(cx.apply(f.color)); break;
    case FillKind::Linear: case FillKind::Radial: case FillKind::Focal: {
        // No stops is handled by drawing nothing, as the transparent brush of brushFor would.
        if (f.stops.empty()) return true; // a transparent brush
        if (f.stops.size() == 1) { solid(cx.apply(f.stops[0].color)); break; }
        // A focal point at or beyond 0.999 of the radius, or one that is not a number, is left to
        // QPainter.
        if (f.kind == FillKind::Focal && !(std::abs(f.focal) < 0.999)) return false;
        bool ok = false;
        // The inverse maps each device pixel back into the gradient square.
        paint.toGradient = (f.matrix * toDevice).inverted(&ok);
        const QTransform& g = paint.toGradient;
        // A transform that cannot be inverted, has an entry of 1e12 or more, or is not a number
        // goes to QPainter.
        for (double v : {g.m11(), g.m12(), g.m21(), g.m22(), g.dx(), g.dy()})
            ok = ok && std::abs(v) < 1e12;
        if (!ok) return false;
        paint.kind = f.kind == FillKind::Linear ? RasterPaint::Linear : f.kind == FillKind::Radial ? RasterPaint::Radial : RasterPaint::Focal;
        paint.focal = f.kind == FillKind::Focal ? f.focal : 0;
        // Spread codes above 2 pad, as brushFor does.
        paint.spread = f.spread <= 2 ? f.spread : 0;
        paint.ramp = rampFor(f, cx);
        break;
    }
    // Bitmap fills go through canvas_.path or QPainter instead.
    case FillKind::Bitmap: return false;
    }
    return canvas_.fill(img, clip, path, toDevice, path.fillRule(), paint);
}

// A stroke's outline in the shape's own twips, as QPainter's stroker makes
// it, its curves fine enough for the scale (half octaves); kept for the
// movie's shapes.
const QPainterPath& Renderer::strokeOutline(const QPainterPath& path, const QPen& pen, double scale, uint32_t key, size_t layer, size_t line)
{
    // Scales are grouped in half octaves: scale 1 gives bucket 0, 1.5 gives 1 and 0.5 gives −2.
    const int bucket = int(std::floor(std::log2(std::max(scale, 1e-6)) * 2));
    QPainterPathStroker stroker(pen);
    // The curve threshold shrinks by √2 for each bucket: bucket 0 gives 0.25/√2, about 0.177.
    stroker.setCurveThreshold(0.25 / std::exp2((bucket + 1) / 2.0));
    // With no key the stroke is built anew into stroke_, and the returned reference holds only
    // until the next such call.
    if (key == 0) return stroke_ = stroker.createStroke(path);
    // Each cached stroke belongs to one shape, layer, line style and scale bucket.
    const StrokeKey k{key, uint32_t(layer), uint32_t(line), bucket};
    auto it = strokes_.find(k);
    if (it != strokes_.end()) return it->second;
    // Cleared whole once it holds more than 1024 strokes.
    if (strokes_.size() > 1024) strokes_.clear();
    return strokes_.emplace(k, stroker.createStroke(path)).first->second;
}

void Renderer::drawShape(QPainter& p, const Shape& s, const QTransform& m, const ColorTransform& cx, uint32_t key)
{
    p.save();
    p.setTransform(m);
    double sc = scaleOf(m);
    QRect clip;
    QImage* direct = directTarget(p, clip);
    // The device transform is only needed when the canvas may draw.
    const QTransform toDevice = direct ? p.deviceTransform() : QTransform();
    // Narrower than a device pixel on some axis, QPainter draws strokes with its hairline stroker.
    const double thinnest = std::min({std::hypot(toDevice.m11(), toDevice.m12()), std::hypot(toDevice.m21(), toDevice.m22()),
                                      std::hypot(toDevice.m11(), toDevice.m21()), std::hypot(toDevice.m12(), toDevice.m22())});
    for (size_t layer = 0; layer < s.layers.size(); ++layer) {
        const ShapeLayer& L = s.layers[layer];
        p.setPen(Qt::NoPen);
        // Paths and styles are paired by index, and any extra on either side is ignored.
        for (size_t i = 0; i < L.fillPaths.size() && i < L.styles.fills.size(); ++i) {
            const QPainterPath& path = L.fillPaths[i];
            if (path.isEmpty()) continue;
            // A refused fill stops this layer's fills. afford keeps refusing from here on, so
            // later layers and lines draw nothing either.
            if (!afford(p, m.mapRect(path.controlPointRect()), path.elementCount())) break;
            const FillStyle& f = L.styles.fills[i];
            if (f.kind == FillKind::Bitmap) {
                p.setRenderHint(QPainter::SmoothPixmapTransform, f.smooth && antialias_);
                if (!f.repeat) {
                    // Clipped bitmap: the picture once, inside the path.
                    QImage img = fillImage(f, cx);
                    if (img.isNull()) continue;
                    QTransform bm = f.matrix;
                    // Checked under the fill's own matrix before mipmap can change bm.
                    const bool wholePicture = outlinesPicture(path, bm, img.size());
                    if (f.smooth) img = mipmap(img, bm * m, bm);
                    // A path that outlines exactly the picture is queued as a plain picture, with
                    // no clip.
                    if (direct && wholePicture && canvas_.picture(*direct, clip, img, bm * toDevice, p.renderHints())) continue;
                    settle();
                    p.save();
                    // Only a path that differs from the picture's outline needs the clip.
                    if (!wholePicture) p.setClipPath(path, Qt::IntersectClip);
                    p.setTransform(bm * m);
                    p.drawImage(0, 0, img);
                    p.restore();
                    continue;
                }
                QImage img = fillImage(f, cx);
                if (img.isNull()) continue;
                QTransform bm = f.matrix;
                if (f.smooth) img = mipmap(img, bm * m, bm);
                QBrush b(img);
                b.setTransform(bm);
                // A repeating bitmap is queued as a QPainter path with a bitmap brush when the
                // canvas takes it.
                if (direct && canvas_.path(*direct, clip, path, toDevice, Qt::NoPen, b, p.renderHints())) continue;
                p.setBrush(b);
                settle();
                p.drawPath(path);
                continue;
            }
            // The order of preference is the canvas rasteriser, then a queued QPainter path, then
            // drawing directly after settle().
            if (direct && fillDirect(*direct, clip, path, toDevice, f, cx)) continue;
            const QBrush brush = brushFor(f, cx);
            if (direct && canvas_.path(*direct, clip, path, toDevice, Qt::NoPen, brush, p.renderHints())) continue;
            p.setBrush(brush);
            settle();
            p.drawPath(path);
        }
        p.setBrush(Qt::NoBrush);
        for (size_t i = 0; i < L.linePaths.size() && i < L.styles.lines.size(); ++i) {
            const QPainterPath& path = L.linePaths[i];
            if (path.isEmpty()) continue;
            const LineStyle& l = L.styles.lines[i];
            {
                // Half the stroke width plus 40 units widens the bounds for the cost estimate.
                double hw = l.width / 2 + 40;
                if (!afford(p, m.mapRect(path.controlPointRect().adjusted(-hw, -hw, hw, hw)), path.elementCount())) break;
            }
            QPen pen;
            // Line fills other than solid draw through a brush; otherwise the line colour after
            // the transform is used.
            if (l.hasFill && l.fill.kind != FillKind::Solid) pen.setBrush(brushFor(l.fill, cx));
            else pen.setColor(cx.apply(l.color).toQColor());
            // Strokes under a device pixel are drawn as one-pixel hairlines;
            // non-scaling strokes keep their width in device pixels.
            double w = l.width, dev = w * sc;
            // A non-scaling stroke keeps its width in device pixels, width/20 but never under 1.
            // Any stroke thinner than a device pixel becomes a one-pixel hairline.
            if (l.noHScale || l.noVScale) { pen.setCosmetic(true); pen.setWidthF(std::max(1.0, w / 20.0)); }
            else if (dev < 1.0) { pen.setCosmetic(true); pen.setWidthF(1.0); }
            else pen.setWidthF(w);
            pen.setCapStyle(l.startCap == 1 ? Qt::FlatCap : l.startCap == 2 ? Qt::SquareCap : Qt::RoundCap);
            pen.setJoinStyle(l.join == 1 ? Qt::BevelJoin : l.join == 2 ? Qt::MiterJoin : Qt::RoundJoin);
            // The miter limit is set only for miter joins.
            if (l.join == 2) pen.setMiterLimit(l.miterLimit);
            // The canvas rasteriser fills a stroke's outline only for a scaled pen wider than a
            // device pixel on every axis and no bitmap fill; otherwise QPainter's own stroker
            // draws it.
            if (direct && !pen.isCosmetic() && w * thinnest > 1.0 && !(l.hasFill && l.fill.kind == FillKind::Bitmap)) {
                FillStyle solid;
                solid.color = l.color;
                // solid carries the raw line colour; fillDirect applies the colour transform to
                // it.
                const FillStyle& paint = l.hasFill && l.fill.kind != FillKind::Solid ? l.fill : solid;
                if (fillDirect(*direct, clip, strokeOutline(path, pen, sc, key, layer, i), toDevice, paint, cx)) continue;
            }
            if (direct && canvas_.path(*direct, clip, path, toDevice, pen, Qt::NoBrush, p.renderHints())) continue;
            p.setPen(pen);
            settle();
            p.drawPath(path);
        }
    }
    p.restore();
}

void Renderer::drawText(QPainter& p, const StaticText& t, const QTransform& m, const ColorTransform& cx)
{
    settle();
    QTransform tm = t.matrix * m;
    {
        qsizetype glyphs = 0;
        for (const TextRun& run : t.runs) glyphs += qsizetype(run.glyphs.size());
        // Each glyph counts as 32 path elements in the cost.
        if (!afford(p, tm.mapRect(t.bounds), glyphs * 32)) return;
    }
    p.save();
    p.setPen(Qt::NoPen);
    for (const TextRun& run : t.runs) {
        const Font* f = movie_->font(run.fontId);
        if (!f) continue;
        // Glyph outlines are in an em square of 20480 or 1024 units, scaled to the run's height:
        // 240 over 1024 gives about 0.234.
        double scale = run.height / (f->emSquare20 ? 20480.0 : 1024.0);
        p.setBrush(cx.apply(run.color).toQColor());
        double x = run.x;
        for (const TextGlyph& g : run.glyphs) {
            if (g.index < f->glyphPaths.size() && !f->glyphPaths[g.index].isEmpty()) {
                // Each glyph is scaled, then placed at its pen x on the run's baseline, then under
                // the text matrix.
                p.setTransform(QTransform::fromScale(scale, scale) * QTransform::fromTranslate(x, run.y) * tm);
                p.drawPath(f->glyphPaths[g.index]);
            }
            // The pen moves on even for glyphs with no outline.
            x += g.advance;
        }
    }
    p.restore();
}

// The glyphs of a text field with embedded outlines, laid out in its box
// (field coordinates, twips); empty when it shows a device font.
static QPainterPath textOutline(const Movie& movie, const EditText& t)
{
    QPainterPath out;
    out.setFillRule(Qt::WindingFill);
    const Font* f = t.hasFont ? movie.font(t.fontId) : nullptr;
    // Without an embedded font with outlines and codes, the field is left to the device font and
    // the outline is empty.
    if (!f || !t.useOutlines || f->codes.empty()) return out;
    double gutter = 40;
    // A 40-unit gutter on each side, with the margins added to the left and right.
    QRectF box = t.bounds.adjusted(gutter + t.leftMargin, gutter, -gutter - t.rightMargin, -gutter);
    // CR LF and lone CR both become line breaks.
    QStringList lines = QString(t.text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    double scale = t.height / (f->emSquare20 ? 20480.0 : 1024.0);
    // With no layout data, the ascent is 80% of the height and the descent 20%.
    double ascent = f->hasLayout ? f->ascent * scale : t.height * 0.8;
    double descent = f->hasLayout ? f->descent * scale : t.height * 0.2;
    double y = box.top() + ascent;
    // A glyph with no advance, or no glyph at all, moves the pen by half the height.
    auto advance = [&](int g) { return (g >= 0 && size_t(g) < f->advances.size()) ? f->advances[size_t(g)] * scale : t.height * 0.5; };
    for (const QString& line : lines) {
        double width = 0;
        for (QChar c : line) width += advance(f->glyphFor(c.unicode()));
        double x = box.left() + t.indent;
        // align 1 puts the line's right edge at the box's right, and align 2 centres it; anything
        // else starts at the left plus the indent.
        if (t.align == 1) x = box.right() - width;
        else if (t.align == 2) x = box.left() + (box.width() - width) / 2;
        for (QChar c : line) {
            int g = f->glyphFor(c.unicode());
            if (g >= 0 && size_t(g) < f->glyphPaths.size())
                out.addPath((QTransform::fromScale(scale, scale) * QTransform::fromTranslate(x, y)).map(f->glyphPaths[size_t(g)]));
            x += advance(g);
        }
        // Each line steps down by ascent plus descent plus the leading.
        y += ascent + descent + t.leading;
    }
    return out;
}

void Renderer::drawEditText(QPainter& p, const EditText& t, const TextState* st, const QTransform& m, const ColorTransform& cx)
{
    settle();
    // Each character counts as 32 path elements.
    if (!afford(p, m.mapRect(t.bounds), t.text.size() * 32)) return;
    p.save();
    p.setTransform(m);
    if (t.border || (st && st->background)) {
        // A border pen of width 0 is QPainter's one-pixel cosmetic pen. Without a TextState the
        // border is black and the background white.
        p.setPen(t.border ? QPen(cx.apply(st ? st->borderColor.toQColor() : QColor(Qt::black)), 0) : QPen(Qt::NoPen));
        if (st && !st->background) p.setBrush(Qt::NoBrush);
        else p.setBrush(cx.apply(st ? st->backgroundColor.toQColor() : QColor(Qt::white)));
        p.drawRect(t.bounds);
    }
    const Font* f = t.hasFont ? movie_->font(t.fontId) : nullptr;
    QColor col = cx.apply(t.color).toQColor();
    double gutter = 40;
    QRectF box = t.bounds.adjusted(gutter + t.leftMargin, gutter, -gutter - t.rightMargin, -gutter);
    QStringList lines = QString(t.text).replace("\r\n", "\n").replace('\r', '\n').split('\n');
    if (f && t.useOutlines && !f->codes.empty()) {
        p.setPen(Qt::NoPen);
        p.setBrush(col);
        p.drawPath(textOutline(*movie_, t));
    } else {
        // The family comes from the field's name, then the font's name, then a fixed sans family.
        // The generic names are mapped onto installed families.
        QString family = !t.fontName.isEmpty() ? t.fontName : f && !f->name.isEmpty() ? f->name : QStringLiteral("Liberation Sans");
        if (family == QLatin1String("_sans")) family = QStringLiteral("Liberation Sans");
        else if (family == QLatin1String("_serif") || family == QLatin1String("Times New Roman")) family = QStringLiteral("Liberation Serif");
        else if (family == QLatin1String("_typewriter")) family = QStringLiteral("Liberation Mono");
        QFont font(family);
        // Height is in field units, the units of the painter's transform, so it serves directly as
        // the pixel size.
        font.setPixelSize(std::max(1, int(std::lround(t.height))));
        if (f) { font.setBold(f->bold); font.setItalic(f->italic); }
        if (t.bold) font.setBold(true);
        if (t.italic) font.setItalic(true);
        p.setFont(font);
        p.setPen(col);
        int flags = (t.align == 1 ? Qt::AlignRight : t.align == 2 ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
        if (t.wordWrap) flags |= Qt::TextWordWrap;
        p.drawText(box, flags, lines.join('\n'));
    }
    p.restore();
}

// A NetStream shown in a Video object: the FLV beside the movie at the stream's time.
QImage Renderer::streamFrame(const Instance& in)
{
    if (!script_) return {};
    for (const avm1::Streamed& s : script_->streams) {
        // A stream belongs to this Video object by its serial; its stream index must point into
        // the heap.
        if (s.video != in.serial || s.stream >= script_->heap.size()) continue;
        const avm1::Object& o = script_->heap[s.stream];
        // A dead stream object, or one whose value is not a string, shows nothing.
        if (!o.live || o.prim.type != avm1::Value::String) return {};
        QString path = localMediaPath(baseDir_, o.prim.s);
        if (path.isEmpty()) return {};
        auto& entry = streams_[path];
        // Each path is loaded at most once, and a failed load is remembered as well.
        if (!entry.tried) {
            entry.tried = true;
            entry.flv = loadFlv(path, movie_->limits());
            if (entry.flv) entry.decoder = std::make_unique<VideoDecoder>(entry.flv->def);
        }
        if (!entry.flv) return {};
        // Paused streams show the time they paused at; playing ones the clock's time since they
        // started.
        double t = s.paused ? s.pausedAt : clockMs_ - s.startMs;
        int f = entry.flv->frameAt(t);
        // No frame for that time gives a null image.
        return f < 0 ? QImage() : entry.decoder->frame(f);
    }
    return {};
}

void Renderer::drawVideo(QPainter& p, uint16_t id, const Instance& in, const QTransform& m, const ColorTransform& cx)
{
    settle();
    const VideoStreamDef* v = movie_->video(id);
    if (!v) return;
    QImage img;
    // A stream's frame comes first; when there is none, the embedded video's frame at the
    // instance's ratio is used.
    if (script_ && !script_->streams.empty()) img = streamFrame(in);
    if (img.isNull()) {
        auto& dec = videos_[id];
        // One decoder is made for each embedded video id and kept.
        if (!dec) dec = std::make_unique<VideoDecoder>(*v);
        img = dec->frame(in.ratio);
    }
    if (img.isNull()) return;
    // The video is charged at its declared size in device space.
    if (!afford(p, m.mapRect(QRectF(0, 0, v->width * 20.0, v->height * 20.0)), 0)) return;
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, v->smoothing);
    p.setTransform(m);
    // The stream's declared size in twips, whatever the decoded size.
    p.drawImage(QRectF(0, 0, v->width * 20.0, v->height * 20.0), img);
    (void)cx;
    p.restore();
}

QPainterPath Renderer::clipPath(const Instance& in, const QTransform& parent, int level, bool hitState)
{
    QPainterPath out;
    // Outlines come out in device coordinates. Past maxRenderDepth they are empty.
    if (level > movie_->limits().maxRenderDepth) return out;
    if (in.made == Instance::Made::No && !movie_->typeOf(in.charId)) return out;
    CharType type = charTypeOf(*movie_, in);
    const CharType* t = &type;
    QTransform m = in.matrix * parent;
    switch (*t) {
    case CharType::Shape: if (auto* s = movie_->shape(in.charId)) out = m.map(s->outline()); break;
    case CharType::Morph: if (auto* s = morphAt(in.charId, in.ratio)) out = m.map(s->outline()); break;
    case CharType::Text:
        if (auto* s = movie_->text(in.charId)) {
            QTransform tm = s->matrix * m;
            for (const TextRun& run : s->runs) {
                const Font* f = movie_->font(run.fontId);
                if (!f) continue;
                double scale = run.height / (f->emSquare20 ? 20480.0 : 1024.0);
                double x = run.x;
                for (const TextGlyph& g : run.glyphs) {
                    if (g.index < f->glyphPaths.size())
                        out.addPath((QTransform::fromScale(scale, scale) * QTransform::fromTranslate(x, run.y) * tm).map(f->glyphPaths[g.index]));
                    x += g.advance;
                }
            }
        }
        break;
    case CharType::EditText: {
        // embedded glyphs mask with their outlines, other fields with their box
        const EditText* s = in.text ? &in.text->def : movie_->editText(in.charId);
        if (!s) break;
        QPainterPath glyphs = textOutline(*movie_, *s);
        if (!glyphs.isEmpty()) { out = m.map(glyphs); break; }
        QPainterPath r; r.addRect(s->bounds); out = m.map(r);
        break;
    }
    case CharType::Bitmap: {
        const QImage* b = in.made == Instance::Made::Bitmap ? scriptImage(in.bitmapObject) : movie_->bitmap(in.charId);
        // Bitmaps and videos clip with their rectangle at 20 units per pixel.
        if (b) { QPainterPath r; r.addRect(0, 0, b->width() * 20.0, b->height() * 20.0); out = m.map(r); }
        break;
    }
    case CharType::Video: if (auto* v = movie_->video(in.charId)) { QPainterPath r; r.addRect(0, 0, v->width * 20.0, v->height * 20.0); out = m.map(r); } break;
    case CharType::Sprite:
        for (const ClipState& c : in.child) {
            if (c.drawing) out.addPath(m.map(c.drawing->shape().outline()));
            for (const Instance& k : c.list)
                if (k.clipDepth == 0) out.addPath(clipPath(k, m, level + 1, hitState));
        }
        break;
    case CharType::Button:
        if (auto* b = movie_->button(in.charId))
            for (const ButtonRecord& r : b->records) {
                // For a hit area the records are chosen by bit 8 instead of the button's current
                // state.
                if (!(r.states & (hitState ? 8 : in.buttonState))) continue;
                if (movie_->typeOf(r.charId) && *movie_->typeOf(r.charId) == CharType::Button) continue;
                Instance k; k.charId = r.charId; k.matrix = r.matrix;
                out.addPath(clipPath(k, m, level + 1, hitState));
            }
        break;
    default: break;
    }
    // Winding fill makes overlapping parts add together rather than cancel.
    out.setFillRule(Qt::WindingFill);
    return out;
}

const QImage* Renderer::scriptImage(uint32_t obj) const
{
    // Object 0 and indices outside the heap give no image.
    if (!script_ || obj == 0 || obj >= script_->heap.size()) return nullptr;
    const avm1::Object& o = script_->heap[obj];
    return o.live && o.image ? o.image.get() : nullptr;
}

QPainterPath Renderer::hitArea(const Instance& in, const QTransform& m, int level)
{
    // The button's hit records, outlined in device coordinates.
    return clipPath(in, m, level, true);
}

static QRectF shapeBounds(const Shape& s)
{
    QRectF r;
    for (const ShapeLayer& L : s.layers) {
        // Fill paths give their bounding rectangles; each line path is widened by half its stroke
        // width.
        for (const QPainterPath& p : L.fillPaths) if (!p.isEmpty()) r |= p.boundingRect();
        for (size_t i = 0; i < L.linePaths.size() && i < L.styles.lines.size(); ++i)
            if (!L.linePaths[i].isEmpty()) {
                double w = L.styles.lines[i].width / 2;
                r |= L.linePaths[i].boundingRect().adjusted(-w, -w, w, w);
            }
    }
    return r;
}

QRectF Renderer::bounds(const Instance& in, const QTransform& parent, int level)
{
    QRectF out;
    if (level > movie_->limits().maxRenderDepth) return out;
    if (in.made == Instance::Made::No && !movie_->typeOf(in.charId)) return out;
    QTransform m = in.matrix * parent;
    // Shapes use their stored bounds; morphs and drawings are measured from their paths.
    switch (charTypeOf(*movie_, in)) {
    case CharType::Shape: if (auto* s = movie_->shape(in.charId)) out = m.mapRect(s->bounds); break;
    case CharType::Morph: if (auto* s = morphAt(in.charId, in.ratio)) out = m.mapRect(shapeBounds(*s)); break;
    case CharType::Text: if (auto* s = movie_->text(in.charId)) out = m.mapRect(s->matrix.mapRect(s->bounds)); break;
    case CharType::EditText: {
        const EditText* s = in.text ? &in.text->def : movie_->editText(in.charId);
        if (s) out = m.mapRect(s->bounds);
        break;
    }
    case CharType::Sprite:
        for (const ClipState& c : in.child) {
            if (c.drawing) { QRectF b = shapeBounds(c.drawing->shape()); if (!b.isNull()) out |= m.mapRect(b); }
            for (const Instance& k : c.list) {
                // Masks are left out of a sprite's bounds.
                if (k.isMask) continue;
                QRectF b = bounds(k, m, level + 1);
                if (!b.isNull()) out |= b;
            }
        }
        break;
    // Other types take the bounding box of their clip outline.
    default: out = clipPath(in, parent, level, false).boundingRect(); break;
    }
    return out;
}

} // namespace swf
