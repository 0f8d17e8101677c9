// MovieClip, Button, TextField, TextFormat, Video, NetStream: the classes
// that act on display objects.
#include "media/swf/Avm1Impl.h"
#include <cmath>

namespace swf::avm1 {

namespace {

// Indexes past the end give a default Value, so optional arguments need no count check.
Value arg(const Args& a, size_t i) { return i < a.size() ? a[i] : Value(); }

int32_t twips(double px) { return std::isfinite(px) ? int32_t(std::clamp(std::lround(px * 20), -(1l << 30), 1l << 30)) : 0; }

// Drawing API: each style change opens a new style set, so what is drawn
// later covers what came before, fills and strokes alike.
void newStyles(Drawing& d, const FillStyle* fill, const LineStyle* line)
{
    // Once 10000 style sets exist the call does nothing, and the previous styles with their d.fill
    // and d.line stay in force.
    if (d.raw.styleSets.size() > 10000) return;
    // The new set holds the styles passed in. For a kind that was not passed, it also takes the
    // last style of that kind from the previous set while that kind is active.
    StyleSet s;
    if (fill) s.fills.push_back(*fill);
    if (line) s.lines.push_back(*line);
    // keep the other style of the set before
    if (!fill && d.fill >= 0 && !d.raw.styleSets.empty() && !d.raw.styleSets.back().fills.empty())
        s.fills.push_back(d.raw.styleSets.back().fills.back());
    if (!line && d.line >= 0 && !d.raw.styleSets.empty() && !d.raw.styleSets.back().lines.empty())
        s.lines.push_back(d.raw.styleSets.back().lines.back());
    d.raw.styleSets.push_back(std::move(s));
    // The StyleChange record selects the new set and repeats a move to the pen, so later edges
    // continue from where the pen already is.
    ShapeRecord r;
    r.type = ShapeRecord::StyleChange;
    r.newStyles = int32_t(d.raw.styleSets.size() - 1);
    r.hasMove = true;
    r.x = int32_t(d.pen.x()); r.y = int32_t(d.pen.y());
    const StyleSet& cur = d.raw.styleSets.back();
    // Style indices in records are 1-based with 0 meaning none. The fill goes in fill1 with fill0
    // empty, and line is 1 when the set has a line.
    r.fill0 = 0;
    r.fill1 = cur.fills.empty() ? 0 : 1;
    r.line = cur.lines.empty() ? 0 : 1;
    // d.fill and d.line are 0 when the current set has that style and -1 when not; the rest of
    // this file tests them with >= 0.
    d.fill = cur.fills.empty() ? -1 : 0;
    d.line = cur.lines.empty() ? -1 : 0;
    d.raw.records.push_back(r);
}

// Ends an open fill by taking the pen back to where the fill began, so each filled subpath is
// closed; with the pen already there only the flag is cleared. With the fill begun at (0, 0) and
// the pen at (2000, 2000) twips, the closing edge is (-2000, -2000).
void closeFill(Drawing& d)
{
    if (!d.filling) return;
    d.filling = false;
    if (d.pen != d.fillStart) {
        // the closing edge fills but is not stroked
        ShapeRecord off; off.type = ShapeRecord::StyleChange; off.line = 0;
        d.raw.records.push_back(off);
        ShapeRecord e; e.type = ShapeRecord::Line;
        e.x = int32_t(d.fillStart.x() - d.pen.x()); e.y = int32_t(d.fillStart.y() - d.pen.y());
        d.raw.records.push_back(e);
        d.pen = d.fillStart;
        // The line is switched back on only while a line style is active, so the next edge is
        // stroked again.
        if (d.line >= 0) { ShapeRecord on; on.type = ShapeRecord::StyleChange; on.line = 1; d.raw.records.push_back(on); }
    }
}

// moveTo first closes the open fill, then records a bare move; with a fill active the new subpath
// starts filling at the new point.
void moveTo(Drawing& d, QPointF p)
{
    closeFill(d);
    d.pen = p;
    ShapeRecord r; r.type = ShapeRecord::StyleChange; r.hasMove = true; r.x = int32_t(p.x()); r.y = int32_t(p.y());
    d.raw.records.push_back(r);
    if (d.fill >= 0) { d.filling = true; d.fillStart = p; }
}

void edge(Drawing& d, QPointF to, const QPointF* control)
{
    // Past a million records the script is stopped with Abort rather than letting a drawing loop
    // grow the shape without end.
    if (d.raw.records.size() > 1'000'000) throw Abort{};
    // An edge drawn before any style call gets an empty style set, so records always refer to one.
    if (d.raw.styleSets.empty()) newStyles(d, nullptr, nullptr);
    // With a fill active but no fill region open, the region starts at the pen before this edge,
    // and closeFill later returns to that point.
    if (d.fill >= 0 && !d.filling) { d.filling = true; d.fillStart = d.pen; }
    ShapeRecord r;
    if (control) {
        r.type = ShapeRecord::Curve;
        // Coordinates are stored as deltas: the control point from the pen and the anchor from the
        // control point. Pen (0, 0), control (100, 0) and to (100, 100) give cx 100, cy 0, x 0, y
        // 100.
        r.cx = int32_t(control->x() - d.pen.x()); r.cy = int32_t(control->y() - d.pen.y());
        r.x = int32_t(to.x() - control->x()); r.y = int32_t(to.y() - control->y());
    } else {
        r.type = ShapeRecord::Line;
        r.x = int32_t(to.x() - d.pen.x()); r.y = int32_t(to.y() - d.pen.y());
    }
    d.raw.records.push_back(r);
    d.pen = to;
}

// Reads a gradient matrix in one of three forms: a "box" description, a Matrix-style object with
// a..d, tx and ty, or the older a..i 3x3 object. NaN entries count as 0, and only translations are
// scaled to twips.
QTransform matrixFrom(Vm::Impl& vm, const Value& v, bool gradient)
{
    // Without a matrix object, gradients get a 0.05 scale and every other use gets the identity.
    if (!v.isObj()) return gradient ? QTransform::fromScale(0.05, 0.05) : QTransform();
    ObjId m = v.o;
    auto n = [&](const char* k) { double d = vm.num(vm.get(m, QString::fromLatin1(k))); return std::isnan(d) ? 0.0 : d; };
    if (vm.str(vm.get(m, QStringLiteral("matrixType"))) == QLatin1String("box")) {
        double x = n("x"), y = n("y"), w = n("w"), h = n("h"), r = n("r");
        // Box form: w = 100 px gives sx = 100 / 1638.4, about 0.061, rotated by r radians around
        // the box centre in twips. With x = 0 the translation is (0 + 50) * 20 = 1000.
        double sx = w / 1638.4, sy = h / 1638.4;
        return QTransform(sx * std::cos(r), sy * std::sin(r), -sx * std::sin(r), sy * std::cos(r), (x + w / 2) * 20, (y + h / 2) * 20);
    }
    // Any tx or a property selects the Matrix form, whose a..d are used as given.
    if (!vm.get(m, QStringLiteral("tx")).isUndef() || !vm.get(m, QStringLiteral("a")).isUndef())
        return QTransform(n("a"), n("b"), n("c"), n("d"), n("tx") * 20, n("ty") * 20);
    // the old 3x3 form: a b c d e f g h i
    return QTransform(n("a"), n("b"), n("d"), n("e"), n("g") * 20, n("h") * 20);
}

// What a beginGradientFill call asks for: a fill, no fill, or nothing at all
// (calls Flash refuses leave the current fill as it was).
enum class Gradient { Fill, NoFill, Ignored };

// Fills f from beginGradientFill-style arguments: type, colors, alphas, ratios and matrix, then
// optional spread, interpolation and focal point. An undefined first argument means no fill
// whatever follows. The call is Ignored on a wrong argument count, a type other than "linear" or
// "radial", or colour, alpha and ratio arrays of different or zero length.
Gradient gradientFrom(Vm::Impl& vm, Args& a, FillStyle& f)
{
    if (!a.empty() && a[0].isUndef()) return Gradient::NoFill;
    if (a.size() < 5 || a.size() > 8) return Gradient::Ignored;
    if (a[0].type != Value::String) return Gradient::Ignored;
    QString type = a[0].s;
    if (type != QLatin1String("linear") && type != QLatin1String("radial")) return Gradient::Ignored;
    auto arr = [&](const Value& v) -> std::vector<Value> {
        if (v.isObj() && vm.valid(v.o) && vm.o(v.o).kind == Kind::Array) return vm.o(v.o).elems;
        return {};
    };
    std::vector<Value> c = arr(a[1]), al = arr(a[2]), ra = arr(a[3]);
    if (c.size() != al.size() || c.size() != ra.size() || c.empty()) return Gradient::Ignored;
    // At most 15 stops are read; later ones are dropped.
    size_t n = std::min(c.size(), size_t(15));
    f.kind = type == QLatin1String("linear") ? FillKind::Linear : FillKind::Radial;
    for (size_t i = 0; i < n; ++i) {
        double r = vm.num(ra[i]);
        if (std::isnan(r)) r = 0;
        // One ratio outside -1..256 ignores the whole call, even after earlier stops went into f,
        // which callers then drop. Ratios are truncated before dividing by 255, so 127.9 becomes
        // 127 / 255, about 0.498.
        if (r <= -1 || r >= 256) return Gradient::Ignored;
        uint32_t x = uint32_t(vm.i32(c[i]));
        double alpha = vm.num(al[i]);
        if (std::isnan(alpha)) alpha = 0;
        GradientStop s;
        // Colours are 0xRRGGBB, and alpha is a 0..100 percentage rounded onto 0..255: 50 gives
        // 127.5 + 0.5, stored as 128.
        s.color = Rgba{uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x), uint8_t(std::clamp(alpha, 0.0, 100.0) * 255 / 100 + 0.5)};
        s.pos = std::trunc(r) / 255.0;
        f.stops.push_back(s);
    }
    f.matrix = matrixFrom(vm, a[4], true);
    QString spread = a.size() > 5 ? vm.str(a[5]) : QString(), interp = a.size() > 6 ? vm.str(a[6]) : QString();
    // Spread is 1 for "reflect", 2 for "repeat" and 0 otherwise; interpolation is 1 for
    // "linearRGB" and 0 otherwise.
    f.spread = spread == QLatin1String("reflect") ? 1 : spread == QLatin1String("repeat") ? 2 : 0;
    f.interpolation = interp == QLatin1String("linearRGB") ? 1 : 0;
    // A focal point applies only to radial gradients called with all eight arguments. A nonzero,
    // non-NaN value makes the fill Focal, clamped to -1..1.
    if (a.size() > 7 && f.kind == FillKind::Radial) {
        double fp = vm.num(a[7]);
        if (!std::isnan(fp) && fp != 0) { f.kind = FillKind::Focal; f.focal = std::clamp(fp, -1.0, 1.0); }
    }
    return Gradient::Fill;
}

} // namespace

// Starts fill f in the clip's drawing, or ends the fill when f is null; beginBitmapFill goes
// through here. The open fill is closed first so the previous subpath keeps its own fill.
void Vm::Impl::beginFill(ClipState& c, const FillStyle* f)
{
    Drawing& d = drawingOf(c);
    closeFill(d);
    // d.fill is cleared before newStyles, or newStyles would carry the old fill into the new set.
    if (!f) { d.fill = -1; newStyles(d, nullptr, nullptr); return; }
    newStyles(d, f, nullptr);
    // The fill region opens at the current pen and is closed by the next moveTo, beginFill or
    // endFill.
    d.filling = true;
    d.fillStart = d.pen;
}

// Registers MovieClip, Button, TextField, TextFormat, Transform, Video, NetConnection, NetStream
// and MovieClipLoader. Display methods turn their object into a serial through self and look up
// the live clip or instance with find on every call, so a method on a removed clip has no effect.
// The MovieClip transform accessor must be defined before TextField copies it.
void Vm::Impl::setupDisplay()
{
    ObjId g = st().global;
    auto setG = [&](const QString& name, const Value& v) { setOwn(g, name, v, 1); };

    ObjId clipCtor = makeClass(PClip, QStringLiteral("MovieClip"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("MovieClip"), Value::obj(clipCtor));
    ObjId mp = proto(PClip);
    // the clip a method was called on, as a serial; false when it is gone
    auto self = [](Impl& vm, ObjId id, uint32_t& serial) {
        if (!vm.valid(id) || !vm.o(id).hasSerial) return false;
        serial = vm.o(id).serial;
        Loc l = vm.find(serial);
        return l.clip != nullptr || l.in != nullptr;
    };
    auto M = [&](const char* name, NativeFn fn) { method(mp, QString::fromLatin1(name), std::move(fn)); };

    M("play", [self](Impl& vm, ObjId id, Args&) { uint32_t s; if (self(vm, id, s)) vm.setPlaying(s, true); return Value(); });
    M("stop", [self](Impl& vm, ObjId id, Args&) { uint32_t s; if (self(vm, id, s)) vm.setPlaying(s, false); return Value(); });
    M("gotoAndPlay", [self](Impl& vm, ObjId id, Args& a) { uint32_t s; if (self(vm, id, s)) vm.gotoFrame(s, arg(a, 0), true); return Value(); });
    M("gotoAndStop", [self](Impl& vm, ObjId id, Args& a) { uint32_t s; if (self(vm, id, s)) vm.gotoFrame(s, arg(a, 0), false); return Value(); });
    M("nextFrame", [self](Impl& vm, ObjId id, Args&) {
        uint32_t s;
        // nextFrame asks for frame + 1, and prevFrame for frame - 1 but never below 0, both
        // stopping playback. Only a clip with a ClipState moves.
        if (self(vm, id, s)) if (ClipState* c = vm.find(s).clip) vm.gotoFrameNumber(s, c->frame + 1, false);
        return Value();
    });
    M("prevFrame", [self](Impl& vm, ObjId id, Args&) {
        uint32_t s;
        if (self(vm, id, s)) if (ClipState* c = vm.find(s).clip) vm.gotoFrameNumber(s, std::max(0, c->frame - 1), false);
        return Value();
    });
    M("getDepth", [self](Impl& vm, ObjId id, Args&) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        Loc l = vm.find(s);
        // Script depths are stored with kScriptDepthBase added, so the base is subtracted here; a
        // clip without an instance entry reports -16384.
        return Value::num(l.in ? l.in->depth - kScriptDepthBase : -16384);
    });
    // Relies on the parent's list being sorted by depth, which swapDepths keeps. The answer is
    // never below 0: children up to kScriptDepthBase + 5 give 6, and children only below the base
    // give 0.
    M("getNextHighestDepth", [self](Impl& vm, ObjId id, Args&) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        ClipState* c = vm.find(s).clip;
        int32_t d = kScriptDepthBase;
        if (c && !c->list.empty()) d = std::max(d, c->list.back().depth + 1);
        return Value::num(d - kScriptDepthBase);
    });
    M("getInstanceAtDepth", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        ClipState* c = vm.find(s).clip;
        double d = vm.num(arg(a, 0));
        // Depths beyond 2e9 in size are refused before the int32 conversion, and fractions
        // truncate toward zero, so 3.7 looks up depth 3. The first child at that depth wins, and
        // one without a script object gives the default Value.
        if (!c || !std::isfinite(d) || std::fabs(d) > 2e9) return Value();
        for (const Instance& in : c->list)
            if (in.depth == int32_t(d) + kScriptDepthBase) { uint32_t k = in.serial; ObjId o = vm.objectFor(k); return o ? Value::obj(o) : Value(); }
        return Value();
    });
    // Swaps with whatever sits at a numeric depth, or with a named sibling clip of the same
    // parent; a clip in another parent is refused.
    M("swapDepths", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        Loc l = vm.find(s);
        if (!l.in || !l.parent) return Value();
        ClipState& p = *l.parent;
        int32_t to;
        Value t = arg(a, 0);
        uint32_t other = 0;
        Ctx c = vm.here();
        if (t.type == Value::Number) to = int32_t(vm.num(t)) + kScriptDepthBase;
        else if (vm.clipFromValue(c, t, other) && vm.find(other).parent == l.parent) to = vm.find(other).in->depth;
        else return Value();
        if (to < 0 || to > kScriptDepthBase + 2'130'690'045) return Value();
        int32_t from = l.in->depth;
        // The child at the target depth takes this clip's old depth and this clip takes the
        // target, so children at base + 1 and base + 5 trade places. With nothing at the target,
        // the clip simply moves there.
        for (Instance& in : p.list) {
            if (in.depth == to) in.depth = from;
            else if (in.serial == s) in.depth = to;
        }
        // Both swapped children are marked dynamic. The list is then stable-sorted again so code
        // that takes the last entry as the deepest, such as getNextHighestDepth, stays right.
        for (Instance& in : p.list) if (in.serial == s || in.depth == from) in.dynamic = true;
        std::stable_sort(p.list.begin(), p.list.end(), [](const Instance& x, const Instance& y) { return x.depth < y.depth; });
        vm.runner.touch();
        return Value();
    });
    // Needs a name and a depth. The depth is clamped to -16384..2130690045 and offset by
    // kScriptDepthBase, and NaN refuses the call. Returns the new clip's object, or the default
    // Value when placing failed.
    M("createEmptyMovieClip", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s) || a.size() < 2) return Value();
        double d = vm.num(a[1]);
        if (std::isnan(d)) return Value();
        uint32_t k = vm.placeClip(s, int32_t(std::clamp(d, -16384.0, 2130690045.0)) + kScriptDepthBase, 0, vm.str(a[0]), Instance::Made::Clip);
        ObjId o = k ? vm.objectFor(k) : 0;
        return o ? Value::obj(o) : Value();
    });
    // Only sprites exported under a linkage name can be attached. The optional init object's
    // properties are assigned through set after placement, so the clip exists when they are
    // written.
    M("attachMovie", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s) || a.size() < 3) return Value();
        uint16_t ch = vm.movie.exported(vm.str(a[0]));
        const CharType* t = ch ? vm.movie.typeOf(ch) : nullptr;
        double d = vm.num(a[2]);
        if (!t || *t != CharType::Sprite || std::isnan(d)) return Value();
        uint32_t k = vm.placeClip(s, int32_t(std::clamp(d, -16384.0, 2130690045.0)) + kScriptDepthBase, ch, vm.str(a[1]), Instance::Made::No);
        ObjId o = k ? vm.objectFor(k) : 0;
        if (o && a.size() > 3 && a[3].isObj())
            for (const QString& key : vm.keys(a[3].o)) vm.set(o, key, vm.get(a[3].o, key));
        return o ? Value::obj(o) : Value();
    });
    M("duplicateMovieClip", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s) || a.size() < 2) return Value();
        Loc l = vm.find(s);
        if (!l.in || !l.parent) return Value();
        // Taken by value before placeClip, so the state copied below comes from this snapshot
        // rather than through l.in after the parent's list has changed.
        Instance src = *l.in;
        double d = vm.num(a[1]);
        if (std::isnan(d)) return Value();
        uint32_t parent = l.parent->serial;
        // The duplicate goes into the same parent, with the same character and kind, at the given
        // script depth. Matrix, colour transform, visibility, filters, blend mode and clip actions
        // are then copied onto it.
        uint32_t k = vm.placeClip(parent, int32_t(std::clamp(d, -16384.0, 2130690045.0)) + kScriptDepthBase, src.charId, vm.str(a[0]), src.made);
        Loc n = vm.find(k);
        if (!n.in) return Value();
        n.in->matrix = src.matrix; n.in->cx = src.cx; n.in->visible = src.visible; n.in->filters = src.filters;
        n.in->blend = src.blend; n.in->clipActions = src.clipActions;
        if (src.text) n.in->text = src.text;
        if (!src.child.empty() && !n.in->child.empty()) n.in->child[0].drawing = src.child[0].drawing;
        if (src.clipActions) vm.vm.placed(*n.parent, *n.in);
        ObjId o = vm.objectFor(k);
        if (o && a.size() > 2 && a[2].isObj())
            for (const QString& key : vm.keys(a[2].o)) vm.set(o, key, vm.get(a[2].o, key));
        return o ? Value::obj(o) : Value();
    });
    M("removeMovieClip", [self](Impl& vm, ObjId id, Args&) { uint32_t s; if (self(vm, id, s)) vm.removeClip(s); return Value(); });
    // Needs six arguments: name, depth, x, y, width and height. The bounds are width and height in
    // twips, normalised so a negative size flips the rectangle, and the position goes into the
    // matrix. The default text is 240 twips (12 px), black, Times New Roman.
    M("createTextField", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s) || a.size() < 6) return Value();
        double d = vm.num(a[1]);
        if (std::isnan(d)) return Value();
        uint32_t k = vm.placeClip(s, int32_t(std::clamp(d, -16384.0, 2130690045.0)) + kScriptDepthBase, 0, vm.str(a[0]), Instance::Made::Text);
        Loc n = vm.find(k);
        if (!n.in) return Value();
        auto t = std::make_shared<TextState>();
        double x = vm.num(a[2]), y = vm.num(a[3]), w = vm.num(a[4]), h = vm.num(a[5]);
        auto fin = [](double v) { return std::isfinite(v) ? v : 0.0; };
        t->def.bounds = QRectF(0, 0, fin(w) * 20, fin(h) * 20).normalized();
        t->def.height = 240;
        t->def.color = Rgba{0, 0, 0, 255};
        t->def.fontName = QStringLiteral("Times New Roman");
        n.in->text = t;
        n.in->matrix = QTransform::fromTranslate(twips(fin(x)), twips(fin(y)));
        ObjId o = vm.objectFor(k);
        // The field is created in every version, but only version 8 and later get its object back.
        return vm.version >= 8 && o ? Value::obj(o) : Value();
    });
    // Bounds in the clip's own space come from measuring a copy of the instance with its matrix
    // reset. Given another clip, the box is taken to the stage through this clip's chain of
    // matrices, then into the other clip's space through the inverse of its chain. Qt applies the
    // left matrix first, so m * parent means child then parent.
    M("getBounds", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        Loc l = vm.find(s);
        QRectF b;
        if (l.in && vm.vm.bounds) {
            Instance copy = *l.in;
            copy.matrix = QTransform();
            b = vm.vm.bounds(copy, true);
            uint32_t other;
            Ctx c = vm.here();
            if (!a.empty() && vm.clipFromValue(c, a[0], other) && other != s) {
                // into the other clip's space through the stage
                auto toStage = [&](uint32_t k) {
                    QTransform m;
                    for (int guard = 0; k && guard < 256; ++guard) { Loc x = vm.find(k); if (!x.in) break; m = m * x.in->matrix; k = x.parent ? x.parent->serial : 0; }
                    return m;
                };
                b = (toStage(s) * toStage(other).inverted()).mapRect(b);
            }
        }
        // Values are in pixels; with no bounds all four fields get 6710886.35.
        ObjId r = vm.newObject();
        bool empty = b.isNull();
        vm.setOwn(r, QStringLiteral("xMin"), Value::num(empty ? 6710886.35 : b.left() / 20));
        vm.setOwn(r, QStringLiteral("xMax"), Value::num(empty ? 6710886.35 : b.right() / 20));
        vm.setOwn(r, QStringLiteral("yMin"), Value::num(empty ? 6710886.35 : b.top() / 20));
        vm.setOwn(r, QStringLiteral("yMax"), Value::num(empty ? 6710886.35 : b.bottom() / 20));
        return Value::obj(r);
    });
    // getRect is the same function object as getBounds.
    setOwn(mp, QStringLiteral("getRect"), get(mp, QStringLiteral("getBounds")), 1);
    // Rewrites the point object's x and y in place. localToGlobal maps them through this clip's
    // chain of matrices up to the stage, and globalToLocal uses the inverse. With the clip at x 10
    // (200 twips), {x: 5} becomes 15 globally, and 15 becomes 5 locally.
    auto pointConvert = [self](bool toGlobal) {
        return [self, toGlobal](Impl& vm, ObjId id, Args& a) {
            uint32_t s;
            if (!self(vm, id, s) || a.empty() || !a[0].isObj()) return Value();
            QTransform m;
            for (uint32_t k = s; k;) { Loc x = vm.find(k); if (!x.in) break; m = m * x.in->matrix; k = x.parent ? x.parent->serial : 0; }
            if (!toGlobal) m = m.inverted();
            double x = vm.num(vm.get(a[0].o, QStringLiteral("x"))), y = vm.num(vm.get(a[0].o, QStringLiteral("y")));
            QPointF p = m.map(QPointF(x * 20, y * 20));
            vm.set(a[0].o, QStringLiteral("x"), Value::num(p.x() / 20));
            vm.set(a[0].o, QStringLiteral("y"), Value::num(p.y() / 20));
            return Value();
        };
    };
    M("localToGlobal", pointConvert(true));
    M("globalToLocal", pointConvert(false));
    // With numbers, a stage point in pixels is tested against this clip's stage bounding box; with
    // a clip or path, the two stage boxes are tested for intersection. Only boxes are compared,
    // and without a bounds callback the answer is false.
    M("hitTest", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s) || !vm.vm.bounds) return Value::boolean(false);
        auto stageBounds = [&](uint32_t k) {
            Loc l = vm.find(k);
            if (!l.in) return QRectF();
            QRectF b = vm.vm.bounds(*l.in, true);
            // The walk starts at the parent because bounds on the instance as it stands already
            // includes its own matrix, which is why getBounds resets it.
            for (uint32_t p = l.parent ? l.parent->serial : 0; p;) { Loc x = vm.find(p); if (!x.in) break; b = x.in->matrix.mapRect(b); p = x.parent ? x.parent->serial : 0; }
            return b;
        };
        if (a.size() >= 2 && a[0].type == Value::Number) {
            QPointF pt(vm.num(a[0]) * 20, vm.num(a[1]) * 20);
            return Value::boolean(stageBounds(s).contains(pt));
        }
        uint32_t other;
        Ctx c = vm.here();
        if (!a.empty() && vm.clipFromValue(c, a[0], other)) return Value::boolean(stageBounds(s).intersects(stageBounds(other)));
        return Value::boolean(false);
    });
    // setMask(): no change; setMask(null or undefined): no mask; a clip or a
    // path to one: that mask; anything that names no clip: no change.
    M("setMask", [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s) || a.empty()) return Value::boolean(false);
        bool clear = a[0].isUndef() || a[0].type == Value::Null;
        uint32_t m = 0;
        Ctx c = vm.here();
        // A clip cannot mask itself, and an argument naming no clip returns false with the mask
        // left as it was.
        if (!clear && (!vm.clipFromValue(c, a[0], m) || m == s)) return Value::boolean(false);
        Loc l = vm.find(s);
        if (!l.in) return Value::boolean(false);
        // The previous mask's isMask flag is cleared before the new mask is recorded and flagged.
        if (l.in->maskSerial) if (Loc old = vm.find(l.in->maskSerial); old.in) old.in->isMask = false;
        l = vm.find(s);
        l.in->maskSerial = clear ? 0 : m;
        if (!clear) if (Loc ml = vm.find(m); ml.in) ml.in->isMask = true;
        return Value::boolean(true);
    });
    for (const char* n : {"startDrag", "stopDrag", "loadMovie", "unloadMovie", "loadVariables", "getURL", "attachAudio"})
        M(n, [](Impl&, ObjId, Args&) { return Value(); });
    // Loaded and total bytes both report the file length, so the movie always reads as fully
    // loaded.
    M("getBytesLoaded", [](Impl& vm, ObjId, Args&) { return Value::num(vm.movie.header().fileLength); });
    M("getBytesTotal", [](Impl& vm, ObjId, Args&) { return Value::num(vm.movie.header().fileLength); });
    M("getSWFVersion", [](Impl& vm, ObjId, Args&) { return Value::num(vm.movie.header().version); });

    // ---- drawing API
    auto withDrawing = [self](Impl& vm, ObjId id, const std::function<void(Drawing&)>& f) {
        uint32_t s;
        if (!self(vm, id, s)) return;
        ClipState* c = vm.find(s).clip;
        if (c) f(vm.drawingOf(*c));
    };
    M("clear", [self](Impl& vm, ObjId id, Args&) {
        uint32_t s;
        // Drops the whole drawing, styles and records together.
        if (self(vm, id, s)) if (ClipState* c = vm.find(s).clip) c->drawing.reset();
        return Value();
    });
    M("beginFill", [withDrawing](Impl& vm, ObjId id, Args& a) {
        // beginFill() or beginFill(undefined) ends the fill; d.fill is cleared first so newStyles
        // does not carry the old fill into the new set.
        if (a.empty() || a[0].isUndef()) { withDrawing(vm, id, [](Drawing& d) { closeFill(d); d.fill = -1; newStyles(d, nullptr, nullptr); }); return Value(); }
        uint32_t x = uint32_t(vm.i32(a[0]));
        // Alpha is a 0..100 percentage that defaults to 100, also for NaN. 0x336699 at alpha 50
        // gives red 0x33, green 0x66, blue 0x99 and alpha 128.
        double alpha = a.size() > 1 && !a[1].isUndef() ? vm.num(a[1]) : 100;
        if (std::isnan(alpha)) alpha = 100;
        withDrawing(vm, id, [&](Drawing& d) {
            closeFill(d);
            FillStyle f;
            f.color = Rgba{uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x), uint8_t(std::clamp(alpha, 0.0, 100.0) * 255 / 100 + 0.5)};
            newStyles(d, &f, nullptr);
            d.filling = true;
            d.fillStart = d.pen;
        });
        return Value();
    });
    M("beginGradientFill", [withDrawing](Impl& vm, ObjId id, Args& a) {
        FillStyle f;
        Gradient g = gradientFrom(vm, a, f);
        // An ignored call leaves the drawing untouched, open fill included; only NoFill and Fill
        // close it.
        if (g == Gradient::Ignored) return Value();
        withDrawing(vm, id, [&](Drawing& d) {
            closeFill(d);
            if (g == Gradient::NoFill) { d.fill = -1; newStyles(d, nullptr, nullptr); return; }
            newStyles(d, &f, nullptr);
            d.filling = true;
            d.fillStart = d.pen;
        });
        return Value();
    });
    M("endFill", [withDrawing](Impl& vm, ObjId id, Args&) {
        withDrawing(vm, id, [](Drawing& d) {
            closeFill(d);
            // A second endFill adds no style set because d.fill is already -1.
            if (d.fill >= 0) { d.fill = -1; newStyles(d, nullptr, nullptr); }
        });
        return Value();
    });
    // lineStyle() or lineStyle(undefined) removes the line. Otherwise the width is 0..255 px in
    // twips, and colour and alpha work as in beginFill. The fifth argument is the scale mode:
    // "none", "vertical" or "horizontal". Caps are 1 for "none", 2 for "square" and 0 otherwise;
    // joins are 1 for "bevel", 2 for "miter" and 0 otherwise. The miter limit is clamped to 1..255
    // and becomes 3 for NaN.
    M("lineStyle", [withDrawing](Impl& vm, ObjId id, Args& a) {
        bool none = a.empty() || a[0].isUndef();
        LineStyle l;
        if (!none) {
            double w = vm.num(a[0]);
            if (std::isnan(w)) w = 0;
            l.width = std::clamp(w, 0.0, 255.0) * 20;
            uint32_t x = uint32_t(vm.i32(arg(a, 1)));
            double alpha = a.size() > 2 && !a[2].isUndef() ? vm.num(a[2]) : 100;
            if (std::isnan(alpha)) alpha = 100;
            l.color = Rgba{uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x), uint8_t(std::clamp(alpha, 0.0, 100.0) * 255 / 100 + 0.5)};
            QString scale = a.size() > 4 ? vm.str(a[4]) : QString();
            if (scale == QLatin1String("none")) l.noHScale = l.noVScale = true;
            else if (scale == QLatin1String("vertical")) l.noHScale = true;
            else if (scale == QLatin1String("horizontal")) l.noVScale = true;
            QString caps = a.size() > 5 ? vm.str(a[5]) : QString();
            l.startCap = l.endCap = caps == QLatin1String("none") ? 1 : caps == QLatin1String("square") ? 2 : 0;
            QString join = a.size() > 6 ? vm.str(a[6]) : QString();
            l.join = join == QLatin1String("bevel") ? 1 : join == QLatin1String("miter") ? 2 : 0;
            if (a.size() > 7) { double ml = vm.num(a[7]); l.miterLimit = std::isnan(ml) ? 3 : std::clamp(ml, 1.0, 255.0); }
        }
        withDrawing(vm, id, [&](Drawing& d) {
            bool wasFilling = d.filling;
            QPointF start = d.fillStart;
            FillStyle keep;
            // The current fill is passed on explicitly so the new set keeps it. d.line is cleared
            // so newStyles does not carry the old line into the new set.
            bool hasFill = d.fill >= 0 && !d.raw.styleSets.empty() && !d.raw.styleSets.back().fills.empty();
            if (hasFill) keep = d.raw.styleSets.back().fills.back();
            if (none) {
                d.line = -1;
                newStyles(d, hasFill ? &keep : nullptr, nullptr);
            } else {
                d.line = -1;
                newStyles(d, hasFill ? &keep : nullptr, &l);
            }
            // an open fill goes on across the style change
            d.filling = wasFilling;
            d.fillStart = start;
        });
        return Value();
    });
    // Gives the current line a gradient. It needs an active line style and a call that resolves to
    // Fill, so NoFill and Ignored both change nothing.
    M("lineGradientStyle", [withDrawing](Impl& vm, ObjId id, Args& a) {
        FillStyle f;
        if (gradientFrom(vm, a, f) != Gradient::Fill) return Value();
        withDrawing(vm, id, [&](Drawing& d) {
            if (d.line < 0 || d.raw.styleSets.empty() || d.raw.styleSets.back().lines.empty()) return;
            LineStyle l = d.raw.styleSets.back().lines.back();
            l.hasFill = true;
            l.fill = f;
            bool wasFilling = d.filling;
            QPointF start = d.fillStart;
            FillStyle keep;
            bool hasFill = d.fill >= 0 && !d.raw.styleSets.back().fills.empty();
            if (hasFill) keep = d.raw.styleSets.back().fills.back();
            d.line = -1;
            newStyles(d, hasFill ? &keep : nullptr, &l);
            d.filling = wasFilling;
            d.fillStart = start;
        });
        return Value();
    });
    M("moveTo", [withDrawing](Impl& vm, ObjId id, Args& a) {
        double x = vm.num(arg(a, 0)), y = vm.num(arg(a, 1));
        // NaN refuses the call; infinite values pass and land on 0 through twips.
        if (std::isnan(x) || std::isnan(y)) return Value();
        withDrawing(vm, id, [&](Drawing& d) { moveTo(d, QPointF(twips(x), twips(y))); });
        return Value();
    });
    M("lineTo", [withDrawing](Impl& vm, ObjId id, Args& a) {
        double x = vm.num(arg(a, 0)), y = vm.num(arg(a, 1));
        if (std::isnan(x) || std::isnan(y)) return Value();
        withDrawing(vm, id, [&](Drawing& d) { edge(d, QPointF(twips(x), twips(y)), nullptr); });
        return Value();
    });
    M("curveTo", [withDrawing](Impl& vm, ObjId id, Args& a) {
        double cx = vm.num(arg(a, 0)), cy = vm.num(arg(a, 1)), x = vm.num(arg(a, 2)), y = vm.num(arg(a, 3));
        // Any NaN makes the sum NaN, so one check covers all four values; Infinity with -Infinity
        // also sums to NaN and is refused.
        if (std::isnan(cx + cy + x + y)) return Value();
        withDrawing(vm, id, [&](Drawing& d) { QPointF c(twips(cx), twips(cy)); edge(d, QPointF(twips(x), twips(y)), &c); });
        return Value();
    });

    // ---- flash.geom.Transform: a clip's matrix and colour transform as objects
    ObjId transformCtor = makeClass(PTransform, QStringLiteral("Transform"), [](Impl& vm, ObjId self, Args& a) {
        Value t = arg(a, 0);
        if (vm.valid(self) && t.isObj() && vm.valid(t.o) && vm.o(t.o).hasSerial) vm.o(self).serial = vm.o(t.o).serial;
        return Value();
    });
    {
        // Transform is published only when flash.geom already exists.
        Value geom = get(get(g, QStringLiteral("flash")).o, QStringLiteral("geom"));
        if (geom.isObj()) setOwn(geom.o, QStringLiteral("Transform"), Value::obj(transformCtor));
    }
    // Defines a getter with an optional setter; a null setter leaves the property's setter id at
    // 0.
    auto accessor = [&](ObjId on, const QString& name, NativeFn getter, NativeFn setter) {
        ObjId gf = nativeFunction(name, std::move(getter));
        ObjId sf = setter ? nativeFunction(name, std::move(setter)) : 0;
        setOwn(on, name, Value(), 1);
        if (Prop* p = own(on, name)) { p->getter = gf; p->setter = sf; }
    };
    // Resolves a Transform to its clip's instance, or null when the serial is 0 or the clip is
    // gone.
    auto transformed = [](Impl& vm, ObjId self) -> Instance* {
        if (!vm.valid(self)) return nullptr;
        uint32_t s = vm.o(self).serial;
        return s ? vm.find(s).in : nullptr;
    };
    // Each read builds a new Matrix with translations in pixels. Changing that Matrix does not
    // move the clip until it is assigned back.
    accessor(proto(PTransform), QStringLiteral("matrix"), [transformed](Impl& vm, ObjId self, Args&) {
        Instance* in = transformed(vm, self);
        if (!in) return Value();
        QTransform m = in->matrix;
        Value ctor = vm.get(vm.proto(PMatrix), QStringLiteral("constructor"));
        Args a{Value::num(m.m11()), Value::num(m.m12()), Value::num(m.m21()), Value::num(m.m22()), Value::num(m.dx() / 20), Value::num(m.dy() / 20)};
        return vm.construct(ctor, a);
    }, [transformed](Impl& vm, ObjId self, Args& a) {
        Value v = arg(a, 0);
        if (!v.isObj()) return Value();
        auto n = [&](const char* k) { double d = vm.num(vm.get(v.o, QString::fromLatin1(k))); return std::isfinite(d) ? d : 0.0; };
        // Translations are rounded to whole twips, so tx 10.03 gives 200.6 and then 201;
        // non-finite entries count as 0.
        QTransform m(n("a"), n("b"), n("c"), n("d"), std::round(n("tx") * 20), std::round(n("ty") * 20));
        if (Instance* in = transformed(vm, self)) in->matrix = m;
        return Value();
    });
    accessor(proto(PTransform), QStringLiteral("colorTransform"), [transformed](Impl& vm, ObjId self, Args&) {
        Instance* in = transformed(vm, self);
        if (!in) return Value();
        ColorTransform c = in->cx;
        Value ctor = vm.get(vm.proto(PColorTransform), QStringLiteral("constructor"));
        Args a{Value::num(c.rm), Value::num(c.gm), Value::num(c.bm), Value::num(c.am), Value::num(c.ra), Value::num(c.ga), Value::num(c.ba), Value::num(c.aa)};
        return vm.construct(ctor, a);
    }, [transformed](Impl& vm, ObjId self, Args& a) {
        Value v = arg(a, 0);
        if (!v.isObj()) return Value();
        // Missing or non-finite properties become 0, multipliers included, so assigning
        // {redMultiplier: 2} also sets the other multipliers to 0.
        auto n = [&](const char* k) { double d = vm.num(vm.get(v.o, QString::fromLatin1(k))); return float(std::isfinite(d) ? d : 0.0); };
        ColorTransform c;
        c.rm = n("redMultiplier"); c.gm = n("greenMultiplier"); c.bm = n("blueMultiplier"); c.am = n("alphaMultiplier");
        c.ra = n("redOffset"); c.ga = n("greenOffset"); c.ba = n("blueOffset"); c.aa = n("alphaOffset");
        if (Instance* in = transformed(vm, self)) in->cx = c;
        return Value();
    });
    // Each read gives a fresh Transform bound to this clip's serial, so assigning its matrix moves
    // this clip.
    accessor(mp, QStringLiteral("transform"), [](Impl& vm, ObjId self, Args&) {
        ObjId t = vm.alloc(Kind::Plain, vm.proto(PTransform));
        if (vm.valid(self) && vm.o(self).hasSerial) vm.o(t).serial = vm.o(self).serial;
        return Value::obj(t);
    }, [](Impl& vm, ObjId self, Args& a) {
        // assigning a Transform copies its matrix and colours
        Value t = arg(a, 0);
        if (!t.isObj() || !vm.valid(self) || !vm.o(self).hasSerial) return Value();
        // The source's matrix and colorTransform are read through its getters, so assigning
        // another clip's transform copies that clip's current values. They are then written
        // through this clip's own Transform setters.
        Value m = vm.get(t.o, QStringLiteral("matrix")), c = vm.get(t.o, QStringLiteral("colorTransform"));
        ObjId mine = vm.alloc(Kind::Plain, vm.proto(PTransform));
        vm.o(mine).serial = vm.o(self).serial;
        if (m.isObj()) vm.set(mine, QStringLiteral("matrix"), m);
        if (c.isObj()) vm.set(mine, QStringLiteral("colorTransform"), c);
        return Value();
    });
    // TextField gets the same getter and setter functions as MovieClip.transform, which is why
    // that accessor must exist first.
    setOwn(proto(PText), QStringLiteral("transform"), Value(), 1);
    if (Prop* src = own(mp, QStringLiteral("transform")))
        if (Prop* dst = own(proto(PText), QStringLiteral("transform"))) { dst->getter = src->getter; dst->setter = src->setter; }

    // ---- Button
    ObjId buttonCtor = makeClass(PButton, QStringLiteral("Button"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("Button"), Value::obj(buttonCtor));
    // Unlike MovieClip.getDepth, a button without an instance reports 0.
    method(proto(PButton), QStringLiteral("getDepth"), [self](Impl& vm, ObjId id, Args&) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        Loc l = vm.find(s);
        return Value::num(l.in ? l.in->depth - kScriptDepthBase : 0);
    });

    // ---- TextField and TextFormat
    ObjId textCtor = makeClass(PText, QStringLiteral("TextField"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("TextField"), Value::obj(textCtor));
    ObjId tp = proto(PText);
    method(tp, QStringLiteral("removeTextField"), [self](Impl& vm, ObjId id, Args&) { uint32_t s; if (self(vm, id, s)) vm.removeClip(s); return Value(); });
    method(tp, QStringLiteral("getDepth"), [self](Impl& vm, ObjId id, Args&) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        Loc l = vm.find(s);
        return Value::num(l.in ? l.in->depth - kScriptDepthBase : 0);
    });
    method(tp, QStringLiteral("replaceSel"), [](Impl&, ObjId, Args&) { return Value(); });
    // Applies the last argument, so setTextFormat(fmt), (index, fmt) and (begin, end, fmt) all
    // change the field's default format as a whole. Properties that are undefined or null are left
    // as they were.
    auto applyFormat = [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        Value f = a.empty() ? Value() : a.back();
        if (!self(vm, id, s) || !f.isObj()) return Value();
        // reads first (getters may run), then the instance
        auto has = [&](const char* n, Value& out) { out = vm.get(f.o, QString::fromLatin1(n)); return !out.isUndef() && out.type != Value::Null; };
        Value font, size, color, bold, italic, align, lm, rm, indent, leading;
        bool hFont = has("font", font), hSize = has("size", size), hColor = has("color", color), hBold = has("bold", bold);
        bool hItalic = has("italic", italic), hAlign = has("align", align), hLm = has("leftMargin", lm), hRm = has("rightMargin", rm);
        bool hIndent = has("indent", indent), hLeading = has("leading", leading);
        Loc l = vm.find(s);
        if (!l.in) return Value();
        EditText& e = vm.textOf(*l.in).def;
        if (hFont) {
            // a font embedded in the movie under that name gives its glyphs
            e.fontName = vm.str(font);
            // The embedded font is matched with the bold and italic the format asks for, or the
            // field's current ones. When none matches, only the name changes and fontId stays as
            // it was.
            if (uint16_t id = vm.movie.fontNamed(e.fontName, hBold ? vm.truthy(bold) : e.bold, hItalic ? vm.truthy(italic) : e.italic)) {
                e.fontId = id;
                e.hasFont = true;
            }
        }
        // Size is in pixels, clamped to 0..4000 and stored in twips, so 12 becomes 240. Colour
        // always ends up opaque. Align is 1 for right, 2 for center, 3 for justify and 0
        // otherwise.
        if (hSize) { double d = vm.num(size); if (std::isfinite(d)) e.height = std::clamp(d, 0.0, 4000.0) * 20; }
        if (hColor) { uint32_t x = uint32_t(vm.i32(color)); e.color = Rgba{uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x), 255}; }
        if (hBold) e.bold = vm.truthy(bold);
        if (hItalic) e.italic = vm.truthy(italic);
        if (hAlign) { QString al = vm.str(align); e.align = al == QLatin1String("right") ? 1 : al == QLatin1String("center") ? 2 : al == QLatin1String("justify") ? 3 : 0; }
        // Margins, indent and leading are clamped to plus or minus 8000 px and stored in twips;
        // non-finite values leave the setting unchanged.
        auto tw = [&](const Value& v, double& out) { double d = vm.num(v); if (std::isfinite(d)) out = std::clamp(d, -8000.0, 8000.0) * 20; };
        if (hLm) tw(lm, e.leftMargin);
        if (hRm) tw(rm, e.rightMargin);
        if (hIndent) tw(indent, e.indent);
        if (hLeading) tw(leading, e.leading);
        return Value();
    };
    method(tp, QStringLiteral("setTextFormat"), applyFormat);
    method(tp, QStringLiteral("setNewTextFormat"), applyFormat);
    // Reads the field's own text state, else the movie's edit-text definition for its character,
    // else defaults. It returns a new TextFormat with twips turned back into pixels. The font
    // falls back to the embedded font's name, then to Times New Roman.
    auto getFormat = [self](Impl& vm, ObjId id, Args&) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        Loc l = vm.find(s);
        if (!l.in) return Value();
        EditText e = l.in->text ? l.in->text->def : (vm.movie.editText(l.in->charId) ? *vm.movie.editText(l.in->charId) : EditText());
        Value ctor = vm.get(vm.proto(PTextFormat), QStringLiteral("constructor"));
        Args none;
        Value f = vm.construct(ctor, none);
        if (!f.isObj()) return Value();
        QString font = e.fontName;
        if (font.isEmpty() && e.hasFont) if (const Font* fo = vm.movie.font(e.fontId)) font = fo->name;
        vm.setOwn(f.o, QStringLiteral("font"), Value::str(font.isEmpty() ? QStringLiteral("Times New Roman") : font));
        vm.setOwn(f.o, QStringLiteral("size"), Value::num(e.height / 20));
        vm.setOwn(f.o, QStringLiteral("color"), Value::num(double((e.color.r << 16) | (e.color.g << 8) | e.color.b)));
        vm.setOwn(f.o, QStringLiteral("bold"), Value::boolean(e.bold));
        vm.setOwn(f.o, QStringLiteral("italic"), Value::boolean(e.italic));
        static const char* al[] = {"left", "right", "center", "justify"};
        // The align index is clamped before it picks one of the four names.
        vm.setOwn(f.o, QStringLiteral("align"), Value::str(QString::fromLatin1(al[std::clamp(e.align, 0, 3)])));
        vm.setOwn(f.o, QStringLiteral("leftMargin"), Value::num(e.leftMargin / 20));
        vm.setOwn(f.o, QStringLiteral("rightMargin"), Value::num(e.rightMargin / 20));
        vm.setOwn(f.o, QStringLiteral("indent"), Value::num(e.indent / 20));
        vm.setOwn(f.o, QStringLiteral("leading"), Value::num(e.leading / 20));
        return f;
    };
    method(tp, QStringLiteral("getTextFormat"), getFormat);
    method(tp, QStringLiteral("getNewTextFormat"), getFormat);
    // Positional arguments fill the thirteen properties in order, and missing ones are null.
    // applyFormat skips null, so applying new TextFormat() to a field changes nothing.
    ObjId tfCtor = makeClass(PTextFormat, QStringLiteral("TextFormat"), [](Impl& vm, ObjId self, Args& a) {
        static const char* names[] = {"font", "size", "color", "bold", "italic", "underline", "url", "target", "align",
                                      "leftMargin", "rightMargin", "indent", "leading"};
        for (size_t i = 0; i < 13; ++i) vm.setOwn(self, QString::fromLatin1(names[i]), i < a.size() ? a[i] : Value::null());
        if (vm.valid(self)) vm.o(self).kind = Kind::TextFormat;
        return Value();
    });
    setG(QStringLiteral("TextFormat"), Value::obj(tfCtor));

    // ---- Video, NetConnection, NetStream: local FLV files beside the movie
    ObjId videoCtor = makeClass(PVideo, QStringLiteral("Video"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("Video"), Value::obj(videoCtor));
    // Detaches this video from every stream first, then binds it to the given NetStream's entry. A
    // paused entry is created when the stream has none and fewer than 64 exist. Any other argument
    // leaves the video detached.
    method(proto(PVideo), QStringLiteral("attachVideo"), [self](Impl& vm, ObjId id, Args& a) {
        uint32_t s;
        if (!self(vm, id, s)) return Value();
        Value ns = arg(a, 0);
        auto& streams = vm.st().streams;
        for (Streamed& x : streams) if (x.video == s) x.video = 0;
        if (ns.isObj() && vm.valid(ns.o) && vm.o(ns.o).kind == Kind::NetStream) {
            bool found = false;
            for (Streamed& x : streams) if (x.stream == ns.o) { x.video = s; found = true; }
            if (!found && streams.size() < 64) { Streamed x; x.stream = ns.o; x.video = s; x.paused = true; streams.push_back(x); }
        }
        return Value();
    });
    method(proto(PVideo), QStringLiteral("clear"), [](Impl&, ObjId, Args&) { return Value(); });
    ObjId ncCtor = makeClass(PNetConnection, QStringLiteral("NetConnection"), [](Impl& vm, ObjId self, Args&) {
        if (vm.valid(self)) vm.o(self).kind = Kind::NetConnection;
        return Value();
    });
    setG(QStringLiteral("NetConnection"), Value::obj(ncCtor));
    // connect always reports true and sets isConnected on the object.
    method(proto(PNetConnection), QStringLiteral("connect"), [](Impl& vm, ObjId self, Args&) {
        vm.setOwn(self, QStringLiteral("isConnected"), Value::boolean(true));
        return Value::boolean(true);
    });
    method(proto(PNetConnection), QStringLiteral("close"), [](Impl&, ObjId, Args&) { return Value(); });
    ObjId nsCtor = makeClass(PNetStream, QStringLiteral("NetStream"), [](Impl& vm, ObjId self, Args&) {
        if (vm.valid(self)) vm.o(self).kind = Kind::NetStream;
        return Value();
    });
    setG(QStringLiteral("NetStream"), Value::obj(nsCtor));
    // Finds the stream's entry or creates a paused one; returns null when 64 entries exist or the
    // object is invalid.
    auto streamOf = [](Impl& vm, ObjId self) -> Streamed* {
        auto& streams = vm.st().streams;
        for (Streamed& x : streams) if (x.stream == self) return &x;
        if (streams.size() >= 64 || !vm.valid(self)) return nullptr;
        Streamed x; x.stream = self; x.paused = true;
        streams.push_back(x);
        return &streams.back();
    };
    // The stream name is kept in prim, and play restarts the clock from now, unpaused. The status
    // reports Start when streamDuration is 0 or more, and StreamNotFound at error level otherwise.
    // It is sent even when no entry could be made.
    method(proto(PNetStream), QStringLiteral("play"), [streamOf](Impl& vm, ObjId self, Args& a) {
        QString name = vm.str(arg(a, 0));
        if (!vm.valid(self)) return Value();
        vm.o(self).prim = Value::str(name);
        if (Streamed* x = streamOf(vm, self)) { x->startMs = vm.vm.world()->clockMs; x->paused = false; x->pausedAt = 0; x->ended = false; }
        bool found = vm.streamDuration(self) >= 0;
        vm.streamStatus(self, found ? QStringLiteral("NetStream.Play.Start") : QStringLiteral("NetStream.Play.StreamNotFound"),
                        found ? QStringLiteral("status") : QStringLiteral("error"));
        return Value();
    });
    method(proto(PNetStream), QStringLiteral("pause"), [streamOf](Impl& vm, ObjId self, Args& a) {
        Streamed* x = streamOf(vm, self);
        if (!x) return Value();
        // With no argument or undefined, pause toggles. Pausing saves the elapsed time and
        // resuming shifts the start, so time goes on where it stopped. Started at 1000 ms and
        // paused at 4000, it saves 3000; resumed at 10000, the start becomes 7000 and time reads 3
        // s.
        bool pause = a.empty() || a[0].isUndef() ? !x->paused : vm.truthy(a[0]);
        double now = vm.vm.world()->clockMs;
        if (pause && !x->paused) { x->pausedAt = now - x->startMs; x->paused = true; }
        else if (!pause && x->paused) { x->startMs = now - x->pausedAt; x->paused = false; }
        return Value();
    });
    method(proto(PNetStream), QStringLiteral("seek"), [streamOf](Impl& vm, ObjId self, Args& a) {
        Streamed* x = streamOf(vm, self);
        double t = vm.num(arg(a, 0));
        if (!x || std::isnan(t)) return Value();
        // Seek takes seconds and is not limited to the duration here; the time getter clamps
        // instead.
        if (x->paused) x->pausedAt = t * 1000; else x->startMs = vm.vm.world()->clockMs - t * 1000;
        return Value();
    });
    method(proto(PNetStream), QStringLiteral("close"), [](Impl& vm, ObjId self, Args&) {
        // Removes the entry, and with it any video bound to this stream.
        std::erase_if(vm.st().streams, [&](const Streamed& x) { return x.stream == self; });
        return Value();
    });
    for (const char* n : {"setBufferTime", "receiveAudio", "receiveVideo"}) method(proto(PNetStream), QString::fromLatin1(n), [](Impl&, ObjId, Args&) { return Value(); });
    accessor(proto(PNetStream), QStringLiteral("time"), [](Impl& vm, ObjId self, Args&) {
        for (const Streamed& x : vm.st().streams)
            if (x.stream == self) {
                // Milliseconds since play, less paused time, returned in seconds. The upper bound
                // is the duration only when that is positive, and a stream without an entry reads
                // 0.
                double t = x.paused ? x.pausedAt : vm.vm.world()->clockMs - x.startMs;
                double d = vm.streamDuration(self);
                return Value::num(std::clamp(t, 0.0, d > 0 ? d : t) / 1000.0);
            }
        return Value::num(0);
    }, nullptr);
    setOwn(proto(PNetStream), QStringLiteral("bufferTime"), Value::num(0.1));

    ObjId mclCtor = makeClass(PMovieClipLoader, QStringLiteral("MovieClipLoader"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("MovieClipLoader"), Value::obj(mclCtor));
    for (const char* n : {"addListener", "removeListener", "loadClip", "unloadClip"})
        method(proto(PMovieClipLoader), QString::fromLatin1(n), [](Impl&, ObjId, Args&) { return Value::boolean(true); });
}

} // namespace swf::avm1
