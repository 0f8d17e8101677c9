// Display objects seen from scripts: lookup by serial, their properties,
// timeline control, script-made clips and text fields.
#include "media/swf/Avm1Impl.h"
#include <QFontMetricsF>
#include <cmath>

namespace swf::avm1 {

// Returns where a serial sits: parent clip, instance, the instance's own clip and nesting level.
// Serial 0 is the root, with no parent or instance and level 0. Other serials are found in a
// serial-to-Loc index that is rebuilt in full when it goes stale, and an unknown serial yields an
// empty Loc.
Vm::Loc Vm::Impl::find(uint32_t serial)
{
    World* w = vm.w_;
    if (!w) return {};
    if (serial == 0) return Loc{nullptr, nullptr, &w->root, 0};
    // The index is stale when the world pointer changes or the runner's generation moves on. Loc
    // pointers taken before either change must not be used afterwards.
    if (indexWorld != w || indexGen != runner.generation()) {
        index.clear();
        indexWorld = w;
        indexGen = runner.generation();
        struct Item { ClipState* c; int level; };
        // The walk uses an explicit stack instead of recursion, so a deep nesting of clips costs
        // heap rather than call stack.
        std::vector<Item> todo{{&w->root, 0}};
        while (!todo.empty()) {
            Item it = todo.back();
            todo.pop_back();
            // rebuilding costs as many instructions as instances: scripts
            // changing the display list in a loop stay within their budget
            vm.ops_ += it.c->list.size();
            for (Instance& in : it.c->list) {
                // Only the first child ClipState counts as the instance's clip. Instances without
                // one get a null clip and are not descended into.
                ClipState* k = in.child.empty() ? nullptr : &in.child[0];
                index[in.serial] = Loc{it.c, &in, k, it.level + 1};
                if (k) todo.push_back({k, it.level + 1});
            }
        }
    }
    auto f = index.find(serial);
    return f == index.end() ? Loc{} : f->second;
}

static CharType typeFor(const Movie& m, const Instance& in) { return charTypeOf(m, in); }

// Gives the script object for a display serial, reusing the one stored on the instance when it
// still carries that serial, and allocating and storing a new one otherwise. Returns 0 for unknown
// serials and for character types scripts cannot address.
ObjId Vm::Impl::objectFor(uint32_t serial)
{
    State& s = st();
    if (serial == 0) {
        // The root has no Instance to hold its object, so it lives in the VM state and is
        // recreated if that id went invalid or lost its serial.
        if (!valid(s.rootObject) || !o(s.rootObject).hasSerial) {
            s.rootObject = alloc(Kind::Clip, proto(PClip));
            o(s.rootObject).hasSerial = true;
            o(s.rootObject).serial = 0;
        }
        return s.rootObject;
    }
    Loc l = find(serial);
    if (!l.in) return 0;
    // An object id left on an instance is reused only if it still names this serial, so a recycled
    // id is never handed out for the wrong clip.
    if (valid(l.in->object) && o(l.in->object).hasSerial && o(l.in->object).serial == serial) return l.in->object;
    Kind k;
    int p;
    switch (typeFor(movie, *l.in)) {
    case CharType::Sprite: k = Kind::Clip; p = PClip; break;
    case CharType::EditText: k = Kind::TextField; p = PText; break;
    case CharType::Button: k = Kind::Button; p = PButton; break;
    case CharType::Video: k = Kind::Clip; p = PVideo; break;
    // Any other character type, such as a plain shape, gets no object and the caller sees 0.
    default: return 0;
    }
    ObjId id = alloc(k, proto(p));
    o(id).hasSerial = true;
    o(id).serial = serial;
    l = find(serial); // alloc never changes the display list, but stay safe
    if (l.in) l.in->object = id;
    return id;
}

// When given, loc is filled even on a miss, and then receives an empty Loc.
Instance* Vm::Impl::instanceOf(ObjId id, Loc* loc)
{
    if (!valid(id) || !o(id).hasSerial) return nullptr;
    Loc l = find(o(id).serial);
    if (loc) *loc = l;
    return l.in;
}

ClipState* Vm::Impl::clipOf(ObjId id)
{
    if (!valid(id) || !o(id).hasSerial) return nullptr;
    return find(o(id).serial).clip;
}

uint32_t Vm::Impl::parentSerial(uint32_t serial)
{
    Loc l = find(serial);
    return l.parent ? l.parent->serial : 0;
}

// Walks from the serial up through parents, prepending instance names. For b inside a under the
// root, the slash form gives /a/b and the dot form gives _level0.a.b. For the root, the result is
// / or _level0.
QString Vm::Impl::targetPath(uint32_t serial, bool slash)
{
    QStringList parts;
    // The guard stops the climb after 256 levels, and an unknown serial ends it early with the
    // names gathered so far.
    for (int guard = 0; serial != 0 && guard < 256; ++guard) {
        Loc l = find(serial);
        if (!l.in) break;
        parts.prepend(l.in->name);
        serial = l.parent ? l.parent->serial : 0;
    }
    if (slash) return '/' + parts.join('/');
    return parts.isEmpty() ? QStringLiteral("_level0") : QStringLiteral("_level0.") + parts.join('.');
}

int Vm::Impl::frameOfLabel(ClipState& c, const QString& label)
{
    const Timeline* tl = runner.timelineOf(c);
    return tl ? tl->frameForLabel(label) : -1;
}

// frame0 is zero-based. Before the runner moves the clip, the goto is charged to the tick's
// instruction budget, and the script is aborted if that budget is exceeded.
void Vm::Impl::gotoFrameNumber(uint32_t serial, int frame0, bool play)
{
    Loc l = find(serial);
    if (!l.clip) return;
    if (vm.seeking_ && serial == 0) return; // a seek decides the main timeline's frame
    if (frame0 < 0) frame0 = 0;
    // a goto applies the frames between (from the first when going back): its cost
    if (const Timeline* tl = runner.timelineOf(*l.clip)) {
        // Clamped to the last frame. With no frames, target is -1 and nothing is charged.
        int target = std::min(frame0, int(tl->frames.size()) - 1);
        // Example: on frame 2 going to 5 charges frames 3 to 5. On frame 4 going to 1 replays from
        // frame 0, since going back rebuilds from the start.
        int from = target >= l.clip->frame ? l.clip->frame + 1 : 0;
        size_t cmds = 0;
        for (int k = std::max(0, from); k <= target; ++k) cmds += 1 + tl->frames[size_t(k)].cmds.size();
        vm.ops_ += cmds;
        // The throw happens before runner.gotoFrame, so an over-budget goto leaves the clip where
        // it was.
        if (vm.ops_ > vm.lim_.maxOpsPerTick) throw Abort{};
    }
    runner.gotoFrame(*l.clip, frame0, l.level);
    // gotoFrame can add or remove instances, so the Loc is looked up again before playing is set.
    l = find(serial);
    if (l.clip) l.clip->playing = play;
}

// Accepts a frame number, a frame label, or target:frame, all one-based for scripts. bias is added
// to the zero-based result.
void Vm::Impl::gotoFrame(uint32_t serial, const Value& frame, bool play, int bias)
{
    Loc l = find(serial);
    if (!l.clip) return;
    int f = -1;
    if (frame.type == Value::String) {
        QString s = frame.s;
        qsizetype colon = s.lastIndexOf(':');
        if (colon >= 0) {
            // target:frame
            Ctx c;
            c.target = c.baseTarget = serial;
            Value t;
            uint32_t ts;
            // The path is resolved relative to this clip. If it resolves to no clip, the frame
            // part still applies to the original clip.
            if (resolvePath(c, s.left(colon), t) && clipFromValue(c, t, ts)) { serial = ts; l = find(serial); if (!l.clip) return; }
            s = s.mid(colon + 1);
        }
        bool ok = false;
        int n = s.toInt(&ok);
        // "5" becomes index 4, and a non-numeric string is looked up as a label.
        if (ok) f = n - 1;
        else f = frameOfLabel(*l.clip, s);
        if (f < 0) return; // unknown label: nothing happens
    } else {
        double d = num(frame);
        if (!std::isfinite(d) || std::fabs(d) > 1e9) return;
        // Truncation toward zero: 2.7 becomes frame index 1, and 0 becomes -1, which
        // gotoFrameNumber raises to 0.
        f = int(d) - 1;
    }
    gotoFrameNumber(serial, f + bias, play);
}

void Vm::Impl::setPlaying(uint32_t serial, bool on)
{
    Loc l = find(serial);
    if (!l.clip) return;
    if (vm.seeking_ && serial == 0) return;
    l.clip->playing = on;
}

// Only instances at or above kScriptDepthBase can be removed this way, so the root and
// timeline-placed instances are left alone. The parent list is searched because the runner removes
// by index.
void Vm::Impl::removeClip(uint32_t serial)
{
    Loc l = find(serial);
    if (!l.in || !l.parent || l.in->depth < kScriptDepthBase) return;
    for (size_t i = 0; i < l.parent->list.size(); ++i)
        if (l.parent->list[i].serial == serial) { runner.remove(*l.parent, i); return; }
}

// Inserts a new dynamic instance at depth under parent and returns its serial, or 0 when the
// parent is unknown, creation is not allowed now, or nesting would exceed the movie's depth limit.
uint32_t Vm::Impl::placeClip(uint32_t parent, int32_t depth, uint16_t charId, const QString& name, Instance::Made made)
{
    Loc pl = find(parent);
    if (!pl.clip || !runner.mayCreate()) return 0;
    if (pl.level + 1 > movie.limits().maxInstanceDepth) return 0;
    ClipState& c = *pl.clip;
    // lower_bound relies on each clip's list being sorted by depth, and inserting at the returned
    // position keeps it sorted.
    auto it = std::lower_bound(c.list.begin(), c.list.end(), depth, [](const Instance& a, int32_t d) { return a.depth < d; });
    if (it != c.list.end() && it->depth == depth) {
        size_t at = size_t(it - c.list.begin());
        // An instance already at this depth is replaced. Removal can change the display list, so
        // the parent is found again and the iterator rebuilt from the index.
        runner.remove(c, at);
        pl = find(parent);
        if (!pl.clip) return 0;
        it = pl.clip->list.begin() + qsizetype(at);
    }
    Instance in;
    in.depth = depth;
    in.charId = charId;
    in.name = name;
    in.made = made;
    in.dynamic = true;
    in.serial = runner.nextSerial();
    uint32_t serial = in.serial;
    it = pl.clip->list.insert(it, std::move(in));
    runner.created();
    // Made::Clip gets an empty clip of its own that plays from frame 0. Made::No gets a child
    // built by the runner from charId. Other kinds get no child clip here.
    if (made == Instance::Made::Clip) {
        ClipState k;
        k.empty = true;
        k.serial = serial;
        k.frame = 0;
        k.playing = true;
        it->child.push_back(std::move(k));
    } else if (made == Instance::Made::No) {
        runner.makeChild(*it, pl.level);
    }
    pl = find(parent);
    // Both Locs are fetched again after makeChild, which can itself change the display list.
    Loc me = find(serial);
    if (pl.clip && me.in) vm.placed(*pl.clip, *me.in);
    // A clip a script attaches has its class before the script goes on.
    for (auto it = queue.begin(); it != queue.end(); ++it)
        if (it->type == Job::Construct && it->serial == serial) {
            queue.erase(it);
            // Only the first matching construct job is taken from the queue, and it runs now
            // instead of later.
            constructClip(serial);
            break;
        }
    return serial;
}

// Copy on write: a drawing shared with another holder is cloned before it is handed out for
// change. Its built form is reset so it is rebuilt from the edited drawing.
Drawing& Vm::Impl::drawingOf(ClipState& c)
{
    if (!c.drawing) c.drawing = std::make_shared<Drawing>();
    else if (c.drawing.use_count() > 1) c.drawing = std::make_shared<Drawing>(*c.drawing);
    c.drawing->built.reset();
    return *c.drawing;
}

// Same copy-on-write rule as drawingOf. A fresh state starts from the movie's EditText definition
// when there is one, and takes its bound variable from it.
TextState& Vm::Impl::textOf(Instance& in)
{
    if (!in.text) {
        auto t = std::make_shared<TextState>();
        if (const EditText* e = movie.editText(in.charId)) t->def = *e;
        t->variable = t->def.variable;
        in.text = t;
    } else if (in.text.use_count() > 1) {
        in.text = std::make_shared<TextState>(*in.text);
    }
    return *in.text;
}

void Vm::Impl::textChanged(Instance&) {}

// Runs only once some script has bound a variable to a text field. Fields are gathered first as
// serial pairs, then each one is found again around the variable read, so no instance pointer is
// held across getVariable.
void Vm::Impl::updateBoundTexts()
{
    if (!st().boundTexts) return;
    World* w = vm.w_;
    std::vector<std::pair<uint32_t, uint32_t>> fields; // text serial, parent serial
    std::vector<ClipState*> todo{&w->root};
    while (!todo.empty()) {
        ClipState* c = todo.back();
        todo.pop_back();
        for (Instance& in : c->list) {
            const EditText* e = in.text ? &in.text->def : movie.editText(in.charId);
            // A field counts when it is an EditText whose variable, runtime one first and
            // definition one otherwise, is non-empty.
            if (e && typeFor(movie, in) == CharType::EditText && !(in.text ? in.text->variable : e->variable).isEmpty())
                fields.emplace_back(in.serial, c->serial);
            for (ClipState& k : in.child) todo.push_back(&k);
        }
    }
    for (auto [ts, ps] : fields) {
        Loc l = find(ts);
        if (!l.in) continue;
        QString var = l.in->text ? l.in->text->variable : movie.editText(l.in->charId)->variable;
        Ctx c;
        c.target = c.baseTarget = ps;
        // The variable is read with the global object and then the parent clip on the scope chain,
        // and targets the parent clip.
        c.scope.push_back(Scope{st().global, false});
        c.scope.push_back(Scope{objectFor(ps), true});
        Value v = getVariable(c, var);
        // An undefined variable leaves the field's text as it was.
        if (v.isUndef()) continue;
        QString s = str(v);
        l = find(ts);
        if (!l.in) continue;
        TextState& t = textOf(*l.in);
        QString shown = t.def.html ? stripHtml(s) : s;
        // HTML fields show the stripped text while rawText keeps the markup. The state is written
        // only when the shown text differs.
        if (t.def.text != shown) { t.def.text = shown; t.def.rawText = s; }
    }
}

// ---------------------------------------------------------------- properties

static const char* const kPropNames[] = {"_x", "_y", "_xscale", "_yscale", "_currentframe", "_totalframes", "_alpha",
                                         "_visible", "_width", "_height", "_rotation", "_target", "_framesloaded",
                                         "_name", "_droptarget", "_url", "_highquality", "_focusrect",
                                         "_soundbuftime", "_quality", "_xmouse", "_ymouse"};

// Case-insensitive match on a leading underscore. The index is the position in kPropNames and
// selects the matching case in propertyByIndex and setPropertyByIndex.
static int propIndex(const QString& name)
{
    if (name.isEmpty() || name[0] != '_') return -1;
    for (int i = 0; i < 22; ++i)
        if (name.compare(QLatin1String(kPropNames[i]), Qt::CaseInsensitive) == 0) return i;
    return -1;
}

// Angle of the x axis in degrees, in the range -180 to 180.
static double rotationOf(const QTransform& m) { return std::atan2(m.m12(), m.m11()) * 180 / M_PI; }

// Scale and rotation as scripts see them: cached once read or set.
static void scaleRotation(Instance& in)
{
    // Once cached, the values are reused until the flag is cleared, and setters write them
    // directly.
    if (in.hasScaleRotation) return;
    const QTransform& m = in.matrix;
    in.xscale = std::hypot(m.m11(), m.m12());
    in.yscale = std::hypot(m.m21(), m.m22());
    // A mirrored matrix gets a negative yscale. For example, the matrix 2,0,0,-3 gives xscale 2,
    // yscale -3 and rotation 0.
    if (m.determinant() < 0) in.yscale = -in.yscale;
    in.rotation = rotationOf(m);
    in.hasScaleRotation = true;
}

// The root has a clip but no instance, so it reads as an identity matrix with default values:
// scale 100, alpha 100, visible and rotation 0.
Value Vm::Impl::propertyByIndex(uint32_t serial, int idx)
{
    Loc l = find(serial);
    if (!l.clip && !l.in) return {};
    Instance* in = l.in;
    QTransform m = in ? in->matrix : QTransform();
    switch (idx) {
    // Translation is kept in twips, twenty per unit, so 250 reads as 12.5.
    case 0: return Value::num(m.dx() / 20.0);
    case 1: return Value::num(m.dy() / 20.0);
    case 2: if (in) { scaleRotation(*in); return Value::num(in->xscale * 100); } return Value::num(100);
    case 3: if (in) { scaleRotation(*in); return Value::num(in->yscale * 100); } return Value::num(100);
    case 4: return Value::num(l.clip ? l.clip->frame + 1 : 1);
    case 5: case 12: {
        const Timeline* tl = l.clip ? runner.timelineOf(*l.clip) : nullptr;
        return Value::num(tl ? double(tl->frames.size()) : 1);
    }
    case 6: return Value::num(in ? in->cx.am * 100.0 : 100);
    case 7: return Value::boolean(in ? in->visible : true);
    case 8: case 9: {
        QRectF b = in && vm.bounds ? vm.bounds(*in, true) : QRectF();
        // The root has no instance to measure, so a temporary Made::Clip instance wraps a copy of
        // its clip for the bounds callback.
        if (!in && vm.bounds) {
            Instance fake;
            fake.made = Instance::Made::Clip;
            fake.child.push_back(*l.clip);
            b = vm.bounds(fake, true);
        }
        return Value::num((idx == 8 ? b.width() : b.height()) / 20.0);
    }
    case 10: if (in) { scaleRotation(*in); return Value::num(in->rotation); } return Value::num(0);
    case 11: return Value::str(serial == 0 ? QStringLiteral("/") : targetPath(serial, true));
    case 13: return Value::str(in ? in->name : QString());
    case 14: return Value::str(QString());
    case 15: return Value::str(QStringLiteral("file:///movie.swf"));
    case 16: return Value::num(1);
    case 17: return Value::boolean(st().focusRectVisible);
    case 18: return Value::num(5);
    case 19: return Value::str(QStringLiteral("HIGH"));
    case 20: case 21: return Value::num(0);
    }
    return {};
}

// Property 17 is global and works without an instance. Other writes need an instance, and property
// indices not handled in the switch are ignored.
void Vm::Impl::setPropertyByIndex(uint32_t serial, int idx, const Value& v)
{
    Loc l = find(serial);
    Instance* in = l.in;
    if (idx == 17) { st().focusRectVisible = truthy(v); return; }
    if (!in) return;
    double d = num(v);
    QTransform& m = in->matrix;
    scaleRotation(*in);
    // the skew a timeline matrix may carry is kept as the y axis' extra turn
    double skew = std::atan2(-m.m21(), m.m22()) * 180 / M_PI - in->rotation;
    if (in->yscale < 0) skew = std::atan2(m.m21(), -m.m22()) * 180 / M_PI - in->rotation;
    if (std::fabs(std::remainder(skew, 360.0)) < 1e-6) skew = 0;
    // Rebuilds the matrix from an x axis at rotDeg with length sx and a y axis at skewYDeg with
    // length sy. Translation is kept and the cached values are updated.
    auto setAxes = [&](double sx, double sy, double rotDeg, double skewYDeg) {
        double r = rotDeg * M_PI / 180, ry = skewYDeg * M_PI / 180;
        m = QTransform(sx * std::cos(r), sx * std::sin(r), -sy * std::sin(ry), sy * std::cos(ry), m.dx(), m.dy());
        in->xscale = sx; in->yscale = sy; in->rotation = rotDeg;
    };
    double sx = in->xscale, sy = in->yscale, rx = in->rotation, ry = rx + skew;
    switch (idx) {
    // Rounded to whole twips, so _x = 10.03 becomes 201.
    case 0: if (!std::isnan(d)) m = QTransform(m.m11(), m.m12(), m.m21(), m.m22(), std::round(d * 20), m.dy()); break;
    case 1: if (!std::isnan(d)) m = QTransform(m.m11(), m.m12(), m.m21(), m.m22(), m.dx(), std::round(d * 20)); break;
    case 2: if (!std::isnan(d)) setAxes(d / 100, sy, rx, ry); break;
    case 3: if (!std::isnan(d)) setAxes(sx, d / 100, rx, ry); break;
    case 6: if (!std::isnan(d)) in->cx.am = float(d / 100); break;
    case 7: in->visible = truthy(v); break;
    case 8: case 9: {
        if (std::isnan(d) || !vm.bounds) break;
        Instance copy = *in;
        copy.matrix = QTransform();
        QRectF b = vm.bounds(copy, true);
        // New scale is the wanted size over the unscaled size: an unscaled width of 2000 twips
        // with _width = 50 gives xscale 0.5. Zero-sized content is left unchanged.
        if (idx == 8 && b.width() > 0) setAxes(d * 20 / b.width(), sy, rx, ry);
        if (idx == 9 && b.height() > 0) setAxes(sx, d * 20 / b.height(), rx, ry);
        if (in->made == Instance::Made::Text || typeFor(movie, *in) == CharType::EditText) {
            // text fields change their box, not their scale
            TextState& t = textOf(*in);
            if (idx == 8) t.def.bounds.setWidth(d * 20); else t.def.bounds.setHeight(d * 20);
            // For text, the box is resized and the scale set just above is put back to its old
            // values.
            setAxes(sx, sy, rx, ry);
        }
        break;
    }
    // The angle is wrapped into -180 to 180: 270 becomes -90 and -190 becomes 170. The skew found
    // above is kept.
    case 10: if (!std::isnan(d)) { double dr = std::fmod(d, 360.0); if (dr > 180) dr -= 360; if (dr < -180) dr += 360; setAxes(sx, sy, dr, dr + skew); } break;
    case 13: in->name = str(v); runner.touch(); break;
    default: break;
    }
}

// Resolves a name on a display object in order: children by instance name, then _parent, _root,
// _levelN and _global, then children whose names start with an underscore, then built-in
// properties, then kind-specific fields. Returns false for names it does not handle.
bool Vm::Impl::displayGet(ObjId id, const QString& name, Value& out)
{
    uint32_t serial = o(id).serial;
    Loc l = find(serial);
    if (!l.clip && !l.in) return false;
    // children by instance name
    if (l.clip && !name.startsWith('_'))
        for (const Instance& k : l.clip->list)
            if (!k.name.isEmpty() && k.name.compare(name, version >= 7 ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
                ObjId c = objectFor(k.serial);
                if (c) { out = Value::obj(c); return true; }
            }
    if (!name.isEmpty() && name[0] == '_') {
        if (name.compare(QLatin1String("_parent"), Qt::CaseInsensitive) == 0) {
            // The root has no parent and reads as undefined. A child of the root gets the root.
            if (!l.in) { out = Value(); return true; }
            out = clipValue(l.parent ? l.parent->serial : 0);
            return true;
        }
        // Any name starting with _level resolves to the root, whatever number follows.
        if (name.compare(QLatin1String("_root"), Qt::CaseInsensitive) == 0 || name.startsWith(QLatin1String("_level"), Qt::CaseInsensitive)) {
            out = clipValue(0);
            return true;
        }
        if (name.compare(QLatin1String("_global"), Qt::CaseInsensitive) == 0) { out = Value::obj(st().global); return true; }
        if (l.clip)
            for (const Instance& k : l.clip->list)
                if (!k.name.isEmpty() && k.name.compare(name, version >= 7 ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) {
                    ObjId c = objectFor(k.serial);
                    if (c) { out = Value::obj(c); return true; }
                }
        int idx = propIndex(name);
        if (idx >= 0) { out = propertyByIndex(serial, idx); return true; }
    }
    Instance* in = l.in;
    if (!in) {
        // The root without an instance answers only enabled, and always as true.
        if (name == QLatin1String("enabled")) { out = Value::boolean(true); return true; }
        return false;
    }
    if (o(id).kind == Kind::TextField) {
        TextState* t = in->text.get();
        const EditText* e = t ? &t->def : movie.editText(in->charId);
        EditText none;
        if (!e) e = &none;
        // Colours are packed as 0xRRGGBB: r 255, g 128, b 0 gives 16744448.
        auto rgb = [](Rgba c) { return Value::num(double((c.r << 16) | (c.g << 8) | c.b)); };
        if (name == QLatin1String("text")) { out = Value::str(e->text); return true; }
        if (name == QLatin1String("htmlText")) { out = Value::str(e->html ? e->rawText : e->text); return true; }
        if (name == QLatin1String("html")) { out = Value::boolean(e->html); return true; }
        if (name == QLatin1String("textColor")) { out = rgb(e->color); return true; }
        if (name == QLatin1String("border")) { out = Value::boolean(e->border); return true; }
        if (name == QLatin1String("background")) { out = Value::boolean(t && t->background); return true; }
        if (name == QLatin1String("borderColor")) { out = rgb(t ? t->borderColor : Rgba{0, 0, 0, 255}); return true; }
        if (name == QLatin1String("backgroundColor")) { out = rgb(t ? t->backgroundColor : Rgba{255, 255, 255, 255}); return true; }
        if (name == QLatin1String("wordWrap")) { out = Value::boolean(e->wordWrap); return true; }
        if (name == QLatin1String("multiline")) { out = Value::boolean(e->multiline); return true; }
        if (name == QLatin1String("length")) { out = Value::num(double(e->text.size())); return true; }
        if (name == QLatin1String("embedFonts")) { out = Value::boolean(e->useOutlines); return true; }
        if (name == QLatin1String("variable")) { out = t && !t->variable.isEmpty() ? Value::str(t->variable) : (e->variable.isEmpty() ? Value::null() : Value::str(e->variable)); return true; }
        if (name == QLatin1String("autoSize")) { static const char* a[] = {"none", "left", "center", "right"}; out = Value::str(QString::fromLatin1(a[t ? t->autoSize : 0])); return true; }
        if (name == QLatin1String("scroll")) { out = Value::num(t ? t->scroll : 1); return true; }
        if (name == QLatin1String("hscroll")) { out = Value::num(t ? t->hscroll : 0); return true; }
        if (name == QLatin1String("textWidth") || name == QLatin1String("textHeight")) {
            // Measured with a fixed font at a pixel size of the field's height over 20, at least
            // 1. textHeight is the line height times the number of newline-separated lines.
            QFont f(QStringLiteral("Liberation Sans"));
            f.setPixelSize(std::max(1, int(e->height / 20)));
            QFontMetricsF fm(f);
            QStringList lines = e->text.split('\n');
            double w = 0;
            for (const QString& s : lines) w = std::max(w, fm.horizontalAdvance(s));
            out = Value::num(name == QLatin1String("textWidth") ? std::round(w) : std::round(fm.height() * lines.size()));
            return true;
        }
    }
    if (o(id).kind == Kind::Clip || o(id).kind == Kind::Button) {
        if (name == QLatin1String("enabled")) { out = Value::boolean(in->enabled); return true; }
        if (name == QLatin1String("cacheAsBitmap")) { out = Value::boolean(in->cacheAsBitmap); return true; }
        if (name == QLatin1String("blendMode")) {
            static const char* modes[] = {"normal", "normal", "layer", "multiply", "screen", "lighten", "darken", "difference",
                                          "add", "subtract", "invert", "alpha", "erase", "overlay", "hardlight"};
            // Values 0 and 1 both read as normal, and anything from 15 up reads as normal.
            out = Value::str(QString::fromLatin1(modes[in->blend < 15 ? in->blend : 0]));
            return true;
        }
        if (name == QLatin1String("opaqueBackground")) {
            out = in->hasBackground ? Value::num(double((in->background.r << 16) | (in->background.g << 8) | in->background.b)) : Value::null();
            return true;
        }
    }
    return false;
}


// Built-in underscore properties are handled first, so they never reach the named fields below.
// Other names need an instance, and false means the name was not handled.
bool Vm::Impl::displaySet(ObjId id, const QString& name, const Value& v)
{
    uint32_t serial = o(id).serial;
    int idx = propIndex(name);
    if (idx >= 0) { setPropertyByIndex(serial, idx, v); return true; }
    Loc l = find(serial);
    Instance* in = l.in;
    if (!in) return false;
    if (o(id).kind == Kind::TextField) {
        // textOf gives this instance its own state before any field is written.
        TextState& t = textOf(*in);
        EditText& e = t.def;
        // Uses the low 24 bits as 0xRRGGBB with full alpha: 0xFF0000 gives opaque red.
        auto col = [&](Rgba& c) { uint32_t x = uint32_t(i32(v)); c = Rgba{uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x), 255}; };
        if (name == QLatin1String("text")) { e.text = str(v); e.rawText = e.text.toHtmlEscaped(); if (e.html) e.text = e.text; return true; }
        if (name == QLatin1String("htmlText")) { QString s = str(v); e.rawText = s; e.text = e.html ? stripHtml(s) : s; return true; }
        if (name == QLatin1String("html")) { e.html = truthy(v); return true; }
        if (name == QLatin1String("textColor")) { col(e.color); return true; }
        if (name == QLatin1String("border")) { e.border = truthy(v); return true; }
        if (name == QLatin1String("background")) { t.background = truthy(v); return true; }
        if (name == QLatin1String("borderColor")) { col(t.borderColor); return true; }
        if (name == QLatin1String("backgroundColor")) { col(t.backgroundColor); return true; }
        if (name == QLatin1String("wordWrap")) { e.wordWrap = truthy(v); return true; }
        if (name == QLatin1String("multiline")) { e.multiline = truthy(v); return true; }
        if (name == QLatin1String("embedFonts")) { e.useOutlines = truthy(v); return true; }
        // A non-empty variable switches on the updates in updateBoundTexts. Undefined or null
        // unbinds the field.
        if (name == QLatin1String("variable")) { t.variable = v.isUndef() || v.type == Value::Null ? QString() : str(v); if (!t.variable.isEmpty()) st().boundTexts = true; return true; }
        if (name == QLatin1String("autoSize")) {
            // true means left and false means none. An unknown string is treated as none.
            QString s = v.type == Value::Boolean ? (v.b ? QStringLiteral("left") : QStringLiteral("none")) : str(v);
            t.autoSize = s == QLatin1String("left") ? 1 : s == QLatin1String("center") ? 2 : s == QLatin1String("right") ? 3 : 0;
            return true;
        }
        // scroll is kept at 1 or more and hscroll at 0 or more.
        if (name == QLatin1String("scroll")) { t.scroll = std::max(1, i32(v)); return true; }
        if (name == QLatin1String("hscroll")) { t.hscroll = std::max(0, i32(v)); return true; }
    }
    // enabled is also stored as an own property of the object.
    if (name == QLatin1String("enabled")) { in->enabled = truthy(v); setOwn(id, name, v); return true; }
    if (name == QLatin1String("cacheAsBitmap")) { in->cacheAsBitmap = truthy(v); return true; }
    if (name == QLatin1String("filters")) { in->filters = filtersFrom(*this, v); return true; }
    if (name == QLatin1String("blendMode")) {
        static const char* modes[] = {"normal", "normal", "layer", "multiply", "screen", "lighten", "darken", "difference",
                                      "add", "subtract", "invert", "alpha", "erase", "overlay", "hardlight"};
        // Numbers from 1 to 14 set the mode directly, and other numbers are ignored. The string
        // normal maps to 0, and an unknown name leaves the mode as it was.
        if (v.type == Value::Number) { int b = i32(v); if (b >= 1 && b <= 14) in->blend = uint8_t(b); return true; }
        QString s = str(v);
        for (int i = 1; i < 15; ++i) if (s == QLatin1String(modes[i])) in->blend = uint8_t(i == 1 ? 0 : i);
        return true;
    }
    if (name == QLatin1String("opaqueBackground")) {
        if (v.isUndef() || v.type == Value::Null) in->hasBackground = false;
        else { uint32_t x = uint32_t(i32(v)); in->hasBackground = true; in->background = Rgba{uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x), 255}; }
        return true;
    }
    if (name == QLatin1String("scrollRect")) {
        // A non-object, or any field that is not a number, clears the rect. Units are scaled to
        // twips, so x = 5 is stored as 100.
        if (!v.isObj()) { in->hasScrollRect = false; return true; }
        double x = num(get(v.o, QStringLiteral("x"))), y = num(get(v.o, QStringLiteral("y")));
        double w = num(get(v.o, QStringLiteral("width"))), h = num(get(v.o, QStringLiteral("height")));
        if (std::isnan(x + y + w + h)) { in->hasScrollRect = false; return true; }
        in->hasScrollRect = true;
        in->scrollRect = QRectF(x * 20, y * 20, w * 20, h * 20);
        setOwn(id, name, v);
        return true;
    }
    return false;
}

} // namespace swf::avm1
