// flash.display.BitmapData and what uses it: attachBitmap, beginBitmapFill.
// Pixels are kept unpremultiplied (ARGB32), shared between copies of a state
// until a script writes to them.
#include "media/swf/Avm1Impl.h"
#include <cmath>

namespace swf::avm1 {

namespace {

Value arg(const Args& a, size_t i) { return i < a.size() ? a[i] : Value(); }

// Per-side limit, checked apart from the pixel total: a width or height of 8192 is refused even
// when the pixel count would fit.
constexpr int kMaxSide = 8191;
// Total pixel limit: 4096 x 4096 is 16,777,216 pixels, one over, so the constructor refuses it,
// while 4096 x 4095 passes.
constexpr size_t kMaxPixels = 16'777'215;

// Copy-on-write access for writers. When another object, such as a clone, shares the image, this
// object's pointer is first swapped for a deep copy, so the others keep the old pixels. Returns
// null for an invalid or disposed object, and every writing method below then returns without
// effect. After one call the image is no longer shared, so a second call in the same method
// returns the same pointer.
QImage* writable(Vm::Impl& vm, ObjId self)
{
    if (!vm.valid(self) || !vm.o(self).image) return nullptr;
    auto& img = vm.o(self).image;
    if (img.use_count() > 1) img = std::make_shared<QImage>(img->copy());
    return img.get();
}

// Read-only access that never unshares. It takes a Value so it also serves arguments such as a
// copyPixels source. Non-objects, invalid ids and objects without pixels give null.
const QImage* readable(Vm::Impl& vm, const Value& v)
{
    if (!v.isObj() || !vm.valid(v.o) || !vm.o(v.o).image) return nullptr;
    return vm.o(v.o).image.get();
}

// The transparent flag lives in the object's prim slot as a boolean, set by the constructor and
// loadBitmap; an invalid object reads as opaque.
bool transparentOf(Vm::Impl& vm, ObjId self) { return vm.valid(self) && vm.o(self).prim.b; }

// Reads a Rectangle-like object by its x, y, width and height. Each value becomes 0 when not
// finite, is floored, then clamped to plus or minus 1e8 so the int conversion cannot overflow. {x:
// 1.7, y: -0.2, width: 3.9, height: 2} gives QRect(1, -1, 3, 2), and a non-object gives an empty
// QRect.
QRect rectFrom(Vm::Impl& vm, const Value& v)
{
    if (!v.isObj()) return {};
    auto n = [&](const char* k) { double d = vm.num(vm.get(v.o, QString::fromLatin1(k))); return std::isfinite(d) ? d : 0.0; };
    double x = n("x"), y = n("y"), w = n("width"), h = n("height");
    auto c = [](double d) { return int(std::clamp(d, -1e8, 1e8)); };
    return QRect(c(std::floor(x)), c(std::floor(y)), c(std::floor(w)), c(std::floor(h)));
}

// Same conversion as rectFrom for a Point-like object: {x: -0.5, y: NaN} becomes (-1, 0).
QPoint pointFrom(Vm::Impl& vm, const Value& v)
{
    if (!v.isObj()) return {};
    auto n = [&](const char* k) { double d = vm.num(vm.get(v.o, QString::fromLatin1(k))); return std::isfinite(d) ? int(std::clamp(std::floor(d), -1e8, 1e8)) : 0; };
    return QPoint(n("x"), n("y"));
}

// Opaque bitmaps keep full alpha whatever is written.
QRgb stored(QRgb c, bool transparent) { return transparent ? c : (c | 0xFF000000u); }

} // namespace

// Installs the BitmapData constructor under flash.display, getter properties and methods on its
// prototype, the static loadBitmap, and attachBitmap and beginBitmapFill on the MovieClip
// prototype. The global flash.display object must already exist, since its id is taken from the
// lookup directly.
void setupBitmapData(Vm::Impl& vm)
{
    State& st = vm.st();
    ObjId display = vm.get(vm.get(st.global, QStringLiteral("flash")).o, QStringLiteral("display")).o;
    ObjId ctor = vm.makeClass(PBitmapData, QStringLiteral("BitmapData"), [](Vm::Impl& vm, ObjId self, Args& a) {
        if (!vm.valid(self)) return Value();
        double w = vm.num(arg(a, 0)), h = vm.num(arg(a, 1));
        // A refused size returns before anything is written, so the object keeps no image and
        // every accessor and method sees it through the null from readable or writable; width then
        // reads -1. Fractional sizes pass and are truncated below, so 10.9 gives 10 pixels and 0.5
        // is refused.
        if (!std::isfinite(w) || !std::isfinite(h) || w < 1 || h < 1 || w > kMaxSide || h > kMaxSide || w * h > double(kMaxPixels))
            return Value(); // Flash refuses it: the object stays without pixels
        vm.grow(size_t(w) * size_t(h) / 4);
        // With fewer than three arguments the bitmap is transparent. The fill goes through i32 and
        // is reinterpreted as unsigned, so -1 becomes 0xFFFFFFFF, the same as the default.
        bool transparent = a.size() < 3 || vm.truthy(a[2]);
        uint32_t fill = a.size() > 3 ? uint32_t(vm.i32(a[3])) : 0xFFFFFFFFu;
        auto img = std::make_shared<QImage>(int(w), int(h), QImage::Format_ARGB32);
        // The fill passes through stored, so an opaque bitmap filled with 0x00FF0000 holds
        // 0xFFFF0000.
        img->fill(stored(fill, transparent));
        vm.o(self).kind = Kind::BitmapData;
        vm.o(self).image = img;
        vm.o(self).prim = Value::boolean(transparent);
        return Value();
    });
    vm.setOwn(display, QStringLiteral("BitmapData"), Value::obj(ctor));
    ObjId p = vm.proto(PBitmapData);
    // Declares a getter-only property on the prototype: an own slot is created, then the native
    // getter is attached to it and no setter is set.
    auto accessor = [&](const QString& name, NativeFn getter) {
        ObjId gf = vm.nativeFunction(name, std::move(getter));
        vm.setOwn(p, name, Value(), 1);
        if (Prop* pr = vm.own(p, name)) pr->getter = gf;
    };
    // -1 is reported for an object without pixels, after dispose or a refused size; height does
    // the same.
    accessor(QStringLiteral("width"), [](Vm::Impl& vm, ObjId self, Args&) {
        const QImage* i = readable(vm, Value::obj(self));
        return Value::num(i ? i->width() : -1);
    });
    accessor(QStringLiteral("height"), [](Vm::Impl& vm, ObjId self, Args&) {
        const QImage* i = readable(vm, Value::obj(self));
        return Value::num(i ? i->height() : -1);
    });
    accessor(QStringLiteral("transparent"), [](Vm::Impl& vm, ObjId self, Args&) { return Value::boolean(transparentOf(vm, self)); });
    // A fresh Rectangle is built through the constructor found on Rectangle's prototype, at (0, 0)
    // with the bitmap's size, or -1 by -1 without pixels.
    accessor(QStringLiteral("rectangle"), [](Vm::Impl& vm, ObjId self, Args&) {
        const QImage* i = readable(vm, Value::obj(self));
        Value rc = vm.get(vm.proto(PRectangle), QStringLiteral("constructor"));
        Args a{Value::num(0), Value::num(0), Value::num(i ? i->width() : -1), Value::num(i ? i->height() : -1)};
        return vm.construct(rc, a);
    });
    auto M = [&](const char* name, NativeFn fn) { vm.method(p, QString::fromLatin1(name), std::move(fn)); };
    // Drops only this object's reference. A clone sharing the pixels keeps them, while this object
    // then behaves like a refused one: width -1 and writes ignored.
    M("dispose", [](Vm::Impl& vm, ObjId self, Args&) { if (vm.valid(self)) vm.o(self).image.reset(); return Value(); });
    // The clone shares the image pointer and transparency flag instead of copying pixels; the
    // first write through either object unshares them in writable. An invalid source gives a clone
    // without pixels.
    M("clone", [](Vm::Impl& vm, ObjId self, Args&) {
        ObjId c = vm.alloc(Kind::BitmapData, vm.proto(PBitmapData));
        if (vm.valid(self)) { vm.o(c).image = vm.o(self).image; vm.o(c).prim = vm.o(self).prim; }
        return Value::obj(c);
    });
    // Out-of-range coordinates or a bitmap without pixels read as 0; only the 24 RGB bits are
    // returned.
    M("getPixel", [](Vm::Impl& vm, ObjId self, Args& a) {
        const QImage* i = readable(vm, Value::obj(self));
        int x = vm.i32(arg(a, 0)), y = vm.i32(arg(a, 1));
        if (!i || !i->valid(x, y)) return Value::num(0);
        return Value::num(double(i->pixel(x, y) & 0xFFFFFF));
    });
    // The value comes back as a signed 32-bit number, so opaque red 0xFFFF0000 reads as -65536;
    // opaque bitmaps always report full alpha.
    M("getPixel32", [](Vm::Impl& vm, ObjId self, Args& a) {
        const QImage* i = readable(vm, Value::obj(self));
        int x = vm.i32(arg(a, 0)), y = vm.i32(arg(a, 1));
        if (!i || !i->valid(x, y)) return Value::num(0);
        QRgb c = i->pixel(x, y);
        if (!transparentOf(vm, self)) c |= 0xFF000000u;
        return Value::num(double(int32_t(c)));
    });
    // One factory for both setters. setPixel keeps the pixel's current alpha and replaces only
    // RGB, so 0x00AABBCC written over 0x80112233 gives 0x80AABBCC; setPixel32 writes all four
    // bytes. writable runs before the bounds check, so even an out-of-range write unshares the
    // pixels.
    auto setPixel = [](bool withAlpha) {
        return [withAlpha](Vm::Impl& vm, ObjId self, Args& a) {
            int x = vm.i32(arg(a, 0)), y = vm.i32(arg(a, 1));
            uint32_t c = uint32_t(vm.i32(arg(a, 2)));
            QImage* i = writable(vm, self);
            if (!i || !i->valid(x, y)) return Value();
            if (!withAlpha) c = (i->pixel(x, y) & 0xFF000000u) | (c & 0xFFFFFF);
            i->setPixel(x, y, stored(c, transparentOf(vm, self)));
            return Value();
        };
    };
    M("setPixel", setPixel(false));
    M("setPixel32", setPixel(true));
    // The rectangle is intersected with the image, so the inclusive top()..bottom() and
    // left()..right() loops stay in range; a non-object or negative-size rectangle intersects to
    // nothing. Rows are written through scanLine as QRgb, which relies on every image here being
    // Format_ARGB32.
    M("fillRect", [](Vm::Impl& vm, ObjId self, Args& a) {
        QRect r = rectFrom(vm, arg(a, 0));
        uint32_t c = uint32_t(vm.i32(arg(a, 1)));
        QImage* i = writable(vm, self);
        if (!i) return Value();
        r &= i->rect();
        QRgb v = stored(c, transparentOf(vm, self));
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(i->scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) row[x] = v;
        }
        return Value();
    });
    // Four-way fill of the pixels exactly equal to the start pixel, alpha included. It uses an
    // explicit stack, so large regions do not recurse. Each filled pixel pushes four neighbours,
    // and those off the image or of another value are dropped when popped.
    M("floodFill", [](Vm::Impl& vm, ObjId self, Args& a) {
        int x0 = vm.i32(arg(a, 0)), y0 = vm.i32(arg(a, 1));
        // The new colour is normalised by stored before the comparison below, so on an opaque
        // bitmap 0x00FF0000 matches an existing 0xFFFF0000.
        QRgb v = stored(uint32_t(vm.i32(arg(a, 2))), transparentOf(vm, self));
        QImage* i = writable(vm, self);
        if (!i || !i->valid(x0, y0)) return Value();
        QRgb from = i->pixel(x0, y0);
        // Without this return, filling a region with its own colour would never end, because
        // filled pixels would keep matching from.
        if (from == v) return Value();
        std::vector<QPoint> todo{{x0, y0}};
        while (!todo.empty()) {
            QPoint q = todo.back();
            todo.pop_back();
            if (!i->valid(q) || i->pixel(q) != from) continue;
            i->setPixel(q, v);
            todo.push_back({q.x() + 1, q.y()}); todo.push_back({q.x() - 1, q.y()});
            todo.push_back({q.x(), q.y() + 1}); todo.push_back({q.x(), q.y() - 1});
        }
        return Value();
    });
    M("copyPixels", [](Vm::Impl& vm, ObjId self, Args& a) {
        const QImage* srcImg = readable(vm, arg(a, 0));
        QRect r = rectFrom(vm, arg(a, 1));
        QPoint at = pointFrom(vm, arg(a, 2));
        const QImage* alphaImg = readable(vm, arg(a, 3));
        QPoint alphaAt = pointFrom(vm, arg(a, 4));
        bool merge = a.size() > 5 && vm.truthy(a[5]);
        // This call unshares the destination before the source is copied; the second writable call
        // below returns the same image.
        if (!srcImg || !writable(vm, self)) return Value();
        QImage src = *srcImg; // the source may be this bitmap
        QImage alpha = alphaImg ? *alphaImg : QImage();
        bool srcTransparent = transparentOf(vm, a[0].o), dstTransparent = transparentOf(vm, self);
        QImage* dst = writable(vm, self);
        // Iteration covers the requested rectangle, and positions outside either image are skipped
        // one by one. A partly overlapping rectangle copies just its overlap, and a negative width
        // or height copies nothing.
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                int sx = r.x() + x, sy = r.y() + y, dx = at.x() + x, dy = at.y() + y;
                if (!src.valid(sx, sy) || !dst->valid(dx, dy)) continue;
                QRgb s = src.pixel(sx, sy);
                if (!srcTransparent) s |= 0xFF000000u;
                int sa = qAlpha(s);
                // The alpha bitmap scales the source alpha by its own alpha at the matching
                // offset, and positions outside it count as 0. Source alpha 255 over mask alpha
                // 128 gives 255 * 128 / 255 = 128.
                if (!alpha.isNull()) {
                    QPoint ap = alphaAt + QPoint(x, y);
                    sa = alpha.valid(ap) ? sa * qAlpha(alpha.pixel(ap)) / 255 : 0;
                    s = qRgba(qRed(s), qGreen(s), qBlue(s), sa);
                }
                QRgb out = s;
                // Without merge or an alpha bitmap the source replaces the destination outright,
                // alpha included; otherwise it is composited source-over on unpremultiplied
                // values.
                if (merge || !alpha.isNull()) {
                    QRgb d = dst->pixel(dx, dy);
                    int da = dstTransparent ? qAlpha(d) : 255;
                    // Result alpha: sa = 128 over an opaque destination gives 128 + 255 * 127 /
                    // 255 = 255.
                    int oa = sa + da * (255 - sa) / 255;
                    // Each channel is the alpha-weighted mix divided back by the result alpha. Red
                    // 255 at alpha 128 over black at 255 gives (255 * 128 + 0) / 255 = 128. A zero
                    // result alpha makes every channel 0.
                    auto ch = [&](int sc, int dc) { return oa ? (sc * sa + dc * da * (255 - sa) / 255) / oa : 0; };
                    out = qRgba(ch(qRed(s), qRed(d)), ch(qGreen(s), qGreen(d)), ch(qBlue(s), qBlue(d)), oa);
                }
                dst->setPixel(dx, dy, stored(out, dstTransparent));
            }
        return Value();
    });
    M("colorTransform", [](Vm::Impl& vm, ObjId self, Args& a) {
        QRect r = rectFrom(vm, arg(a, 0));
        Value ct = arg(a, 1);
        if (!ct.isObj()) return Value();
        // Undefined or non-finite properties fall back to multiplier 1 and offset 0, so only the
        // properties that are given differ from identity.
        auto n = [&](const char* k, double def) { Value v = vm.get(ct.o, QString::fromLatin1(k)); double d = vm.num(v); return v.isUndef() || !std::isfinite(d) ? def : d; };
        ColorTransform cx;
        cx.rm = float(n("redMultiplier", 1)); cx.gm = float(n("greenMultiplier", 1)); cx.bm = float(n("blueMultiplier", 1)); cx.am = float(n("alphaMultiplier", 1));
        cx.ra = float(n("redOffset", 0)); cx.ga = float(n("greenOffset", 0)); cx.ba = float(n("blueOffset", 0)); cx.aa = float(n("alphaOffset", 0));
        QImage* i = writable(vm, self);
        if (!i) return Value();
        bool t = transparentOf(vm, self);
        r &= i->rect();
        for (int y = r.top(); y <= r.bottom(); ++y) {
            QRgb* row = reinterpret_cast<QRgb*>(i->scanLine(y));
            for (int x = r.left(); x <= r.right(); ++x) {
                QRgb c = row[x];
                Rgba o = cx.apply(Rgba{uint8_t(qRed(c)), uint8_t(qGreen(c)), uint8_t(qBlue(c)), uint8_t(qAlpha(c))});
                row[x] = stored(qRgba(o.r, o.g, o.b, o.a), t);
            }
        }
        return Value();
    });
    // Only a ColorMatrixFilter whose matrix property is an Array changes colours; any other filter
    // object runs with the identity matrix and copies the rectangle unchanged.
    M("applyFilter", [](Vm::Impl& vm, ObjId self, Args& a) {
        const QImage* srcImg = readable(vm, arg(a, 0));
        QRect r = rectFrom(vm, arg(a, 1));
        QPoint at = pointFrom(vm, arg(a, 2));
        Value f = arg(a, 3);
        if (!srcImg || !f.isObj() || !writable(vm, self)) return Value();
        // Copied first so the reads see the pixels as they were before this call, even when source
        // and destination are the same bitmap.
        QImage src = *srcImg;
        Value mv = vm.get(f.o, QStringLiteral("matrix"));
        bool isMatrix = vm.instanceOf(f, vm.get(vm.proto(PColorMatrix), QStringLiteral("constructor")).o);
        // A 4 x 5 row-major matrix. Row k gives red, green, blue or alpha as a weighted sum of the
        // input red, green, blue and alpha, plus the fifth entry as an offset in 0..255 units.
        // Entries missing from a short array keep these identity values, and non-finite ones
        // become 0.
        float m[20] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
        if (isMatrix && mv.isObj() && vm.valid(mv.o) && vm.o(mv.o).kind == Kind::Array) {
            const auto& e = vm.o(mv.o).elems;
            for (size_t k = 0; k < 20 && k < e.size(); ++k) { double d = vm.num(e[k]); m[k] = std::isfinite(d) ? float(d) : 0; }
        }
        QImage* dst = writable(vm, self);
        bool t = transparentOf(vm, self);
        for (int y = 0; y < r.height(); ++y)
            for (int x = 0; x < r.width(); ++x) {
                int sx = r.x() + x, sy = r.y() + y, dx = at.x() + x, dy = at.y() + y;
                if (!src.valid(sx, sy) || !dst->valid(dx, dy)) continue;
                QRgb c = src.pixel(sx, sy);
                float in[4] = {float(qRed(c)), float(qGreen(c)), float(qBlue(c)), float(qAlpha(c))};
                int o[4];
                // Results are clamped to 0..255 and truncated: a red row of 0.5 0 0 0 10 turns
                // input red 200 into 110.
                for (int k = 0; k < 4; ++k)
                    o[k] = int(std::clamp(m[k * 5] * in[0] + m[k * 5 + 1] * in[1] + m[k * 5 + 2] * in[2] + m[k * 5 + 3] * in[3] + m[k * 5 + 4], 0.0f, 255.0f));
                dst->setPixel(dx, dy, stored(qRgba(o[0], o[1], o[2], o[3]), t));
            }
        return Value();
    });
    // Fills the whole bitmap, not a rectangle; the same seed and arguments always give the same
    // pixels.
    M("noise", [](Vm::Impl& vm, ObjId self, Args& a) {
        // The low bit is forced on because a xorshift state of zero stays zero forever.
        uint32_t seed = uint32_t(vm.i32(arg(a, 0))) | 1u;
        int lo = a.size() > 1 ? vm.i32(a[1]) : 0, hi = a.size() > 2 ? vm.i32(a[2]) : 255;
        int channels = a.size() > 3 ? vm.i32(a[3]) : 7;
        bool gray = a.size() > 4 && vm.truthy(a[4]);
        QImage* i = writable(vm, self);
        if (!i) return Value();
        // lo = 200 with hi = 100 makes hi 200, so every value is 200.
        lo = std::clamp(lo, 0, 255); hi = std::clamp(hi, lo, 255);
        // One xorshift32 step with shifts 13, 17 and 5, mapped into lo..hi by modulo.
        auto next = [&]() { seed ^= seed << 13; seed ^= seed >> 17; seed ^= seed << 5; return lo + int(seed % uint32_t(hi - lo + 1)); };
        for (int y = 0; y < i->height(); ++y)
            for (int x = 0; x < i->width(); ++x) {
                int r = 0, g = 0, b = 0, al = 255;
                // Channel bits are 1 red, 2 green, 4 blue and 8 alpha. Unselected colours stay 0
                // and alpha stays 255, and gray draws one value for all three colours. Draws run
                // red, green, blue, then alpha for each pixel, so changing the mask changes the
                // whole sequence.
                if (gray) { r = g = b = next(); }
                else { if (channels & 1) r = next(); if (channels & 2) g = next(); if (channels & 4) b = next(); }
                if (channels & 8) al = next();
                i->setPixel(x, y, stored(qRgba(r, g, b, al), transparentOf(vm, self)));
            }
        return Value();
    });
    // Static on the constructor. It looks up the linkage name among the movie's exports, where id
    // 0 means none, and wraps that bitmap in a new BitmapData.
    vm.method(ctor, QStringLiteral("loadBitmap"), [](Vm::Impl& vm, ObjId, Args& a) {
        uint16_t id = vm.movie.exported(vm.str(arg(a, 0)));
        const QImage* b = id ? vm.movie.bitmap(id) : nullptr;
        if (!b || b->isNull()) return Value();
        ObjId o = vm.alloc(Kind::BitmapData, vm.proto(PBitmapData));
        // Converted to Format_ARGB32, the format the scanLine loops assume; transparency follows
        // whether the source has an alpha channel.
        vm.o(o).image = std::make_shared<QImage>(b->convertToFormat(QImage::Format_ARGB32));
        vm.o(o).prim = Value::boolean(b->hasAlphaChannel());
        return Value::obj(o);
    });

    ObjId mp = vm.proto(PClip);
    // Places a bitmap instance in this clip at the script depth, clamped to -16384..2130690045 and
    // offset by kScriptDepthBase. The instance keeps the BitmapData's object id rather than its
    // pixels, and the fourth argument sets smoothing.
    vm.method(mp, QStringLiteral("attachBitmap"), [](Vm::Impl& vm, ObjId id, Args& a) {
        if (!vm.valid(id) || !vm.o(id).hasSerial) return Value();
        Value b = arg(a, 0);
        if (!b.isObj() || !vm.valid(b.o) || vm.o(b.o).kind != Kind::BitmapData) return Value();
        double d = vm.num(arg(a, 1));
        if (std::isnan(d)) return Value();
        uint32_t k = vm.placeClip(vm.o(id).serial, int32_t(std::clamp(d, -16384.0, 2130690045.0)) + kScriptDepthBase, 0, QString(), Instance::Made::Bitmap);
        if (Instance* in = vm.find(k).in) {
            in->bitmapObject = b.o;
            in->smoothing = a.size() > 3 && vm.truthy(a[3]);
        }
        return Value();
    });
    // The pixels are copied into the fill as they are now; QImage detaches on write, so later
    // BitmapData writes leave the fill as it was.
    vm.method(mp, QStringLiteral("beginBitmapFill"), [](Vm::Impl& vm, ObjId id, Args& a) {
        const QImage* img = readable(vm, arg(a, 0));
        if (!vm.valid(id) || !vm.o(id).hasSerial) return Value();
        ClipState* c = vm.find(vm.o(id).serial).clip;
        if (!c) return Value();
        FillStyle f;
        f.kind = FillKind::Bitmap;
        if (img) f.image = std::make_shared<const QImage>(*img);
        Value mv = arg(a, 1);
        if (mv.isObj()) {
            auto n = [&](const char* k) { double d = vm.num(vm.get(mv.o, QString::fromLatin1(k))); return std::isfinite(d) ? d : 0.0; };
            // bitmap pixels to twips
            f.matrix = QTransform(n("a") * 20, n("b") * 20, n("c") * 20, n("d") * 20, n("tx") * 20, n("ty") * 20);
        } else {
            // Without a matrix each bitmap pixel spans 20 twips. A given matrix has all six
            // entries scaled by 20, so a = 2 draws each bitmap pixel across 40 twips.
            f.matrix = QTransform::fromScale(20, 20);
        }
        // repeat defaults to true and smooth to false. A missing or pixel-less bitmap reaches
        // beginFill as null, which ends the current fill instead.
        f.repeat = a.size() < 3 || vm.truthy(a[2]);
        f.smooth = a.size() > 3 && vm.truthy(a[3]);
        vm.beginFill(*c, img ? &f : nullptr);
        return Value();
    });
}

} // namespace swf::avm1
