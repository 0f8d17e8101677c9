// The built-in classes and functions of ActionScript 1/2 that course movies
// use: Object, Function, Array, String, Number, Boolean, Math, Date, Error,
// MovieClip (timeline, depths, drawing API), TextField and TextFormat, Color,
// Key/Mouse/Stage/Selection, intervals, filters and geometry, NetStream.
#include "media/swf/Avm1Impl.h"
#include <QDateTime>
#include <QFileInfo>
#include <QTimeZone>
#include <algorithm>
#include <cmath>

namespace swf::avm1 {

namespace {

// Missing arguments read as a default Value, so natives can ask for any index of a short call.
Value arg(const Args& a, size_t i) { return i < a.size() ? a[i] : Value(); }

// Splits 0xRRGGBB into its bytes and maps alpha from 0–100 to 0–255 with rounding: alpha 50 gives
// 50*255/100+0.5 = 128.0, stored as 128.
Rgba rgbOf(uint32_t x, double alpha = 100)
{
    return Rgba{uint8_t(x >> 16), uint8_t(x >> 8), uint8_t(x), uint8_t(std::clamp(alpha, 0.0, 100.0) * 255 / 100 + 0.5)};
}

} // namespace

// Converts a script Array of filter objects into Filter records. A non-array gives an empty list,
// at most 8 filters are kept, and elements that are not instances of the BlurFilter,
// DropShadowFilter or GlowFilter constructors are skipped.
std::vector<Filter> filtersFrom(Vm::Impl& vm, const Value& v)
{
    std::vector<Filter> out;
    if (!v.isObj() || !vm.valid(v.o) || vm.o(v.o).kind != Kind::Array) return out;
    // Works on a copy of the elements: reading properties may run getters that change the heap
    // while the loop walks it.
    std::vector<Value> elems = vm.o(v.o).elems;
    for (const Value& e : elems) {
        // Non-object elements are skipped, and once 8 filters are collected the remaining elements
        // are ignored.
        if (!e.isObj() || out.size() >= 8) continue;
        ObjId f = e.o;
        // A field that is undefined or does not convert to a number takes the default, so an unset
        // quality gives 1 pass.
        auto n = [&](const char* name, double def) { Value x = vm.get(f, QString::fromLatin1(name)); double d = vm.num(x); return x.isUndef() || std::isnan(d) ? def : d; };
        auto b = [&](const char* name) { return vm.truthy(vm.get(f, QString::fromLatin1(name))); };
        Filter fl;
        // The kind is decided by instanceof against the constructor stored on each built-in
        // prototype, so script subclasses of a filter class count too.
        if (vm.instanceOf(e, vm.get(vm.proto(PBlur), QStringLiteral("constructor")).o)) {
            fl.kind = Filter::Blur;
            fl.blurX = n("blurX", 4); fl.blurY = n("blurY", 4); fl.passes = int(n("quality", 1));
        } else if (vm.instanceOf(e, vm.get(vm.proto(PDropShadow), QStringLiteral("constructor")).o)) {
            fl.kind = Filter::DropShadow;
            // Script alpha runs 0..1 and rgbOf expects percent: alpha 0.5 becomes 50 and then byte
            // 128.
            fl.color = rgbOf(uint32_t(n("color", 0)), n("alpha", 1) * 100);
            fl.blurX = n("blurX", 4); fl.blurY = n("blurY", 4); fl.passes = int(n("quality", 1));
            // The angle arrives in degrees and is stored in radians: 45 becomes about 0.785.
            fl.angle = n("angle", 45) * M_PI / 180; fl.distance = n("distance", 4); fl.strength = n("strength", 1);
            // hideObject is inverted, so the source is composited unless the script hides it.
            fl.inner = b("inner"); fl.knockout = b("knockout"); fl.compositeSource = !b("hideObject");
        } else if (vm.instanceOf(e, vm.get(vm.proto(PGlow), QStringLiteral("constructor")).o)) {
            fl.kind = Filter::Glow;
            fl.color = rgbOf(uint32_t(n("color", 0xFF0000)), n("alpha", 1) * 100);
            fl.blurX = n("blurX", 6); fl.blurY = n("blurY", 6); fl.passes = int(n("quality", 1));
            fl.strength = n("strength", 2); fl.inner = b("inner"); fl.knockout = b("knockout");
        } else {
            continue;
        }
        out.push_back(fl);
    }
    return out;
}

// Wipes the world's State and rebuilds every built-in. The order matters because later classes
// take their prototypes from slots that earlier steps fill.
void Vm::Impl::setup()
{
    State& s = st();
    s = State();
    s.heap.emplace_back(); // id 0: no object
    // Slots start at 0 so that proto() of a class not yet built reads as no object.
    s.protos.assign(ProtoCount, 0);
    // The native table is emptied together with the heap, so no function object refers to a native
    // from a previous State.
    natives.clear();
    nativeNames.clear();
    // Object.prototype and Function.prototype first: everything else hangs off them.
    s.protos[PObject] = alloc(Kind::Plain, 0);
    s.protos[PFunction] = alloc(Kind::Plain, s.protos[PObject]);
    s.global = alloc(Kind::Plain, s.protos[PObject]);
    // Set before the library is built so that the helpers below see a usable State.
    s.ready = true;
    // The library comes first; display and BitmapData setup follow and can then use its
    // prototypes.
    setupLibrary();
    setupDisplay();
    setupBitmapData(*this);
}

// Builds the global functions and core classes on _global. Each class follows the same order:
// allocate or choose its prototype, create the constructor, register it globally, then attach
// methods.
void Vm::Impl::setupLibrary()
{
    ObjId g = st().global;
    auto G = [&](const QString& name, NativeFn fn) { return method(g, name, std::move(fn)); };
    // Flag bit 1 hides a property from enumeration, as isPropertyEnumerable shows, so global
    // built-ins stay out of for-in.
    auto setG = [&](const QString& name, const Value& v) { setOwn(g, name, v, 1); };

    // ---- Object
    ObjId objectCtor = nativeFunction(QStringLiteral("Object"), [](Impl& vm, ObjId self, Args& a) {
        Value v = arg(a, 0);
        if (v.isObj()) return v;
        if (v.type == Value::String || v.type == Value::Number || v.type == Value::Boolean) return Value::obj(vm.wrap(v));
        return self ? Value::obj(self) : Value::obj(vm.newObject());
    }, proto(PObject));
    setG(QStringLiteral("Object"), Value::obj(objectCtor));
    ObjId op = proto(PObject);
    method(op, QStringLiteral("toString"), [](Impl& vm, ObjId self, Args&) {
        // Function objects report "[type Function]"; every other object reports "[object Object]".
        if (vm.valid(self) && vm.o(self).kind == Kind::Function) return Value::str(QStringLiteral("[type Function]"));
        return Value::str(QStringLiteral("[object Object]"));
    });
    method(op, QStringLiteral("valueOf"), [](Impl& vm, ObjId self, Args&) {
        // Wrapper objects give back their primitive; any other object returns itself.
        if (vm.valid(self) && (vm.o(self).kind == Kind::Number || vm.o(self).kind == Kind::String || vm.o(self).kind == Kind::Boolean)) return vm.o(self).prim;
        return Value::obj(self);
    });
    method(op, QStringLiteral("hasOwnProperty"), [](Impl& vm, ObjId self, Args& a) {
        QString n = vm.str(arg(a, 0));
        if (vm.own(self, n)) return Value::boolean(true);
        size_t idx;
        (void)idx;
        // Array elements also count as own properties when the name parses as an in-range index:
        // "2" on a 3-element array gives true, "3" gives false.
        if (vm.valid(self) && vm.o(self).kind == Kind::Array) { bool ok; int i = n.toInt(&ok); return Value::boolean(ok && i >= 0 && size_t(i) < vm.o(self).elems.size()); }
        return Value::boolean(false);
    });
    method(op, QStringLiteral("isPrototypeOf"), [](Impl& vm, ObjId self, Args& a) {
        Value v = arg(a, 0);
        if (!v.isObj()) return Value::boolean(false);
        // The walk starts at the argument's prototype, so an object is never reported as a
        // prototype of itself.
        for (ObjId c = vm.protoOf(v.o); c; c = vm.protoOf(c)) if (c == self) return Value::boolean(true);
        return Value::boolean(false);
    });
    method(op, QStringLiteral("isPropertyEnumerable"), [](Impl& vm, ObjId self, Args& a) {
        Prop* p = vm.own(self, vm.str(arg(a, 0)));
        // Only own properties count, and one with flag bit 1 (dontEnum) is not enumerable.
        return Value::boolean(p && !(p->flags & 1));
    });
    method(op, QStringLiteral("addProperty"), [](Impl& vm, ObjId self, Args& a) {
        QString n = vm.str(arg(a, 0));
        Value g = arg(a, 1), st = arg(a, 2);
        // A name and a getter function are both required; otherwise nothing is created and false
        // is returned.
        if (n.isEmpty() || !vm.isFunction(g)) return Value::boolean(false);
        // Creates the own property first, then attaches the accessors; a setter that is not a
        // function is stored as 0.
        vm.setOwn(self, n, Value());
        if (Prop* p = vm.own(self, n)) { p->getter = g.o; p->setter = vm.isFunction(st) ? st.o : 0; }
        return Value::boolean(true);
    });
    // Watchpoints are not supported: watch and unwatch only report false.
    method(op, QStringLiteral("watch"), [](Impl&, ObjId, Args&) { return Value::boolean(false); });
    method(op, QStringLiteral("unwatch"), [](Impl&, ObjId, Args&) { return Value::boolean(false); });
    method(objectCtor, QStringLiteral("registerClass"), [](Impl& vm, ObjId, Args& a) {
        QString n = vm.str(arg(a, 0));
        Value c = arg(a, 1);
        auto& cl = vm.st().classes;
        // Any earlier registration under the same name, compared without case, is dropped first,
        // so registering a non-function just unregisters.
        std::erase_if(cl, [&](const auto& x) { return x.first.compare(n, Qt::CaseInsensitive) == 0; });
        // At most 4096 registrations are kept, and the call still returns true when the limit
        // stops an addition.
        if (vm.isFunction(c) && cl.size() < 4096) cl.emplace_back(n, c.o);
        return Value::boolean(true);
    });

    // ---- Function
    ObjId fp = proto(PFunction);
    // Returns the object it was given, creating nothing.
    ObjId functionCtor = nativeFunction(QStringLiteral("Function"), [](Impl&, ObjId self, Args&) { return Value::obj(self); }, fp);
    setG(QStringLiteral("Function"), Value::obj(functionCtor));
    method(fp, QStringLiteral("call"), [](Impl& vm, ObjId self, Args& a) {
        // The first argument becomes this and the rest are passed on; with no arguments both are
        // empty.
        Args rest(a.size() > 1 ? a.begin() + 1 : a.end(), a.end());
        return vm.call(Value::obj(self), arg(a, 0), rest);
    });
    method(fp, QStringLiteral("apply"), [](Impl& vm, ObjId self, Args& a) {
        Args rest;
        Value arr = arg(a, 1);
        // Arguments come only from a real Array in the second position; anything else calls the
        // function with no arguments.
        if (arr.isObj() && vm.valid(arr.o) && vm.o(arr.o).kind == Kind::Array) rest = vm.o(arr.o).elems;
        return vm.call(Value::obj(self), arg(a, 0), rest);
    });

    // ---- global functions
    G(QStringLiteral("ASSetPropFlags"), [](Impl& vm, ObjId, Args& a) {
        Value ob = arg(a, 0);
        if (!ob.isObj() || !vm.valid(ob.o)) return Value();
        int set = vm.i32(arg(a, 2)), clear = vm.i32(arg(a, 3));
        Value names = arg(a, 1);
        QStringList list;
        if (names.type == Value::String) list = names.s.split(',');
        else if (names.isObj() && vm.valid(names.o) && vm.o(names.o).kind == Kind::Array) for (const Value& v : vm.o(names.o).elems) list << vm.str(v);
        for (Prop& p : vm.o(ob.o).props)
            if (names.type == Value::Null || list.contains(p.name)) p.flags = uint8_t(((p.flags & ~clear) | set) & 7);
        return Value();
    });
    G(QStringLiteral("parseInt"), [](Impl& vm, ObjId, Args& a) {
        QString s = vm.str(arg(a, 0)).trimmed();
        // Radix 10 is the default only when no second argument is given; an explicit argument is
        // always converted.
        int radix = a.size() > 1 ? vm.i32(a[1]) : 10;
        bool neg = false;
        if (s.startsWith('-')) { neg = true; s = s.mid(1); } else if (s.startsWith('+')) s = s.mid(1);
        // A 0x prefix switches to hex only when there is no radix argument or the radix is already
        // 16.
        if ((a.size() < 2 || radix == 16) && s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) { s = s.mid(2); radix = 16; }
        else if (a.size() < 2 && s.startsWith('0') && s.size() > 1) radix = 8;
        // A radix outside 2..36, including an explicit 0, gives NaN.
        if (radix < 2 || radix > 36) return Value::num(std::nan(""));
        double v = 0;
        int digits = 0;
        for (QChar c : s) {
            // Digits count as 0–9 and letters a–z as 10–35. Any other character maps to 99, which
            // is never below a radix, so scanning stops there: "1fz" with radix 16 gives 31.
            int d = c.isDigit() ? c.digitValue() : (c.toLower() >= 'a' && c.toLower() <= 'z') ? c.toLower().unicode() - 'a' + 10 : 99;
            if (d >= radix) break;
            v = v * radix + d;
            ++digits;
        }
        // Without a single digit, such as for "" or "-", the result is NaN.
        if (!digits) return Value::num(std::nan(""));
        return Value::num(neg ? -v : v);
    });
    // Parses the longest numeric prefix: a sign only at the start or right after e, one dot before
    // any e, and an e only after a digit.
    G(QStringLiteral("parseFloat"), [](Impl& vm, ObjId, Args& a) {
        QString s = vm.str(arg(a, 0)).trimmed();
        qsizetype n = 0;
        bool seenDot = false, seenE = false, digit = false;
        while (n < s.size()) {
            QChar c = s[n];
            if (c.isDigit()) digit = true;
            else if ((c == '-' || c == '+') && (n == 0 || s[n - 1].toLower() == 'e')) {}
            else if (c == '.' && !seenDot && !seenE) seenDot = true;
            else if (c.toLower() == 'e' && digit && !seenE) seenE = true;
            else break;
            ++n;
        }
        bool ok = false;
        double d = s.left(n).toDouble(&ok);
        // Backs off one character at a time until Qt accepts the text. For "3.5e+x" the scan stops
        // at 5 characters, "3.5e+" and "3.5e" fail, and "3.5" gives 3.5.
        while (!ok && n > 0) { --n; d = s.left(n).toDouble(&ok); }
        return Value::num(ok ? d : std::nan(""));
    });
    G(QStringLiteral("isNaN"), [](Impl& vm, ObjId, Args& a) { return Value::boolean(std::isnan(vm.num(arg(a, 0)))); });
    G(QStringLiteral("isFinite"), [](Impl& vm, ObjId, Args& a) { return Value::boolean(std::isfinite(vm.num(arg(a, 0)))); });
    // Percent-encodes the string's UTF-8 bytes; @, -, _, . and * are kept along with the
    // characters Qt never encodes.
    G(QStringLiteral("escape"), [](Impl& vm, ObjId, Args& a) { return Value::str(QString::fromLatin1(vm.str(arg(a, 0)).toUtf8().toPercentEncoding("@-_.*"))); });
    G(QStringLiteral("unescape"), [](Impl& vm, ObjId, Args& a) { return Value::str(QString::fromUtf8(QByteArray::fromPercentEncoding(vm.str(arg(a, 0)).toUtf8()))); });
    // Uses the world's script clock, not wall time, so a replay reports the same times.
    G(QStringLiteral("getTimer"), [](Impl& vm, ObjId, Args&) { return Value::num(std::floor(vm.vm.world()->clockMs)); });
    G(QStringLiteral("getVersion"), [](Impl&, ObjId, Args&) { return Value::str(QStringLiteral("LNX 9,0,0,0")); });
    G(QStringLiteral("updateAfterEvent"), [](Impl&, ObjId, Args&) { return Value(); });
    G(QStringLiteral("fscommand"), [](Impl&, ObjId, Args&) { return Value(); });
    // Shared by setInterval and setTimeout. It accepts (function, period, args...) or (object,
    // methodName, period, args...), and returns an id or undefined when refused.
    auto addInterval = [](Impl& vm, Args& a, bool once) {
        State& s = vm.st();
        // Once maxIntervals timers exist, further requests are refused with undefined.
        if (int(s.intervals.size()) >= vm.vm.lim_.maxIntervals) return Value();
        Interval iv;
        size_t rest;
        if (vm.isFunction(arg(a, 0))) { iv.target = a[0].o; iv.period = vm.num(arg(a, 1)); rest = 2; }
        else if (arg(a, 0).isObj()) { iv.target = a[0].o; iv.method = vm.str(arg(a, 1)); iv.period = vm.num(arg(a, 2)); rest = 3; }
        else return Value();
        // A NaN or negative period becomes 0.
        if (std::isnan(iv.period) || iv.period < 0) iv.period = 0;
        // The extra arguments start after the period; the start is clamped so a short call passes
        // none.
        iv.args.assign(a.begin() + qsizetype(std::min(rest, a.size())), a.end());
        // Ids come from one counter shared by intervals and timeouts.
        iv.id = s.nextInterval++;
        iv.once = once;
        // Intervals shorter than a frame fire once a frame at most.
        iv.due = vm.vm.world()->clockMs + std::max(iv.period, 1.0);
        s.intervals.push_back(iv);
        return Value::num(iv.id);
    };
    G(QStringLiteral("setInterval"), [addInterval](Impl& vm, ObjId, Args& a) { return addInterval(vm, a, false); });
    G(QStringLiteral("setTimeout"), [addInterval](Impl& vm, ObjId, Args& a) { return addInterval(vm, a, true); });
    // One function serves both clear calls because the ids share one counter, so clearTimeout also
    // cancels an interval with that id. Unknown ids do nothing.
    auto clear = [](Impl& vm, ObjId, Args& a) {
        int id = vm.i32(arg(a, 0));
        std::erase_if(vm.st().intervals, [&](const Interval& i) { return i.id == id; });
        return Value();
    };
    G(QStringLiteral("clearInterval"), clear);
    G(QStringLiteral("clearTimeout"), clear);

    // ---- Array
    ObjId ap = alloc(Kind::Array, proto(PObject));
    st().protos[PArray] = ap;
    ObjId arrayCtor = nativeFunction(QStringLiteral("Array"), [](Impl& vm, ObjId, Args& a) {
        // A single numeric argument sets the length and fills it with default Values counted by
        // grow(): Array(3) gives 3 undefined slots, while Array("3") gives ["3"].
        if (a.size() == 1 && a[0].type == Value::Number) {
            double n = a[0].n;
            ObjId arr = vm.newArray();
            // Negative lengths and lengths of maxArrayLength or more give an empty array.
            // Fractions truncate, so 2.5 gives 2.
            if (n >= 0 && n < double(vm.vm.lim_.maxArrayLength)) { vm.grow(size_t(n)); vm.o(arr).elems.resize(size_t(n)); }
            return Value::obj(arr);
        }
        return Value::obj(vm.newArray(a));
    }, ap);
    setG(QStringLiteral("Array"), Value::obj(arrayCtor));
    // Returns null for anything that is not a live Array, which the methods below turn into an
    // undefined result.
    auto elems = [](Impl& vm, ObjId self) -> std::vector<Value>* {
        if (!vm.valid(self) || vm.o(self).kind != Kind::Array) return nullptr;
        return &vm.o(self).elems;
    };
    method(ap, QStringLiteral("push"), [elems](Impl& vm, ObjId self, Args& a) {
        auto* e = elems(vm, self);
        if (!e) return Value();
        // The whole push is refused with Abort when it would pass maxArrayLength, so nothing is
        // partly added.
        if (e->size() + a.size() > vm.vm.lim_.maxArrayLength) throw Abort{};
        vm.grow(a.size());
        e = elems(vm, self);
        e->insert(e->end(), a.begin(), a.end());
        // Returns the new length, as unshift does too.
        return Value::num(double(e->size()));
    });
    method(ap, QStringLiteral("pop"), [elems](Impl& vm, ObjId self, Args&) {
        auto* e = elems(vm, self);
        if (!e || e->empty()) return Value();
        Value v = e->back(); e->pop_back(); return v;
    });
    method(ap, QStringLiteral("shift"), [elems](Impl& vm, ObjId self, Args&) {
        auto* e = elems(vm, self);
        if (!e || e->empty()) return Value();
        Value v = e->front(); e->erase(e->begin()); return v;
    });
    method(ap, QStringLiteral("unshift"), [elems](Impl& vm, ObjId self, Args& a) {
        auto* e = elems(vm, self);
        if (!e) return Value();
        if (e->size() + a.size() > vm.vm.lim_.maxArrayLength) throw Abort{};
        vm.grow(a.size());
        e = elems(vm, self);
        e->insert(e->begin(), a.begin(), a.end());
        return Value::num(double(e->size()));
    });
    // Converts each element to text and joins them with the separator. The elements are copied
    // first, because converting an object may run script.
    auto join = [](Impl& vm, ObjId self, const QString& sep) {
        if (!vm.valid(self) || vm.o(self).kind != Kind::Array) return QString();
        std::vector<Value> e = vm.o(self).elems;
        QString out;
        for (size_t i = 0; i < e.size(); ++i) {
            if (i) out += sep;
            if (e[i].type != Value::Undefined && e[i].type != Value::Null) out += vm.str(e[i]);
            else if (vm.version < 7 || e[i].type == Value::Null) out += e[i].type == Value::Null ? QStringLiteral("null") : QString();
            else out += QStringLiteral("undefined");
            // The length is checked after every element, so an oversized result aborts early.
            if (size_t(out.size()) > vm.vm.lim_.maxStringLength) throw Abort{};
        }
        return out;
    };
    // A missing or undefined separator means ",".
    method(ap, QStringLiteral("join"), [join](Impl& vm, ObjId self, Args& a) { return Value::str(join(vm, self, a.empty() || a[0].isUndef() ? QStringLiteral(",") : vm.str(a[0]))); });
    method(ap, QStringLiteral("toString"), [join](Impl& vm, ObjId self, Args&) { return Value::str(join(vm, self, QStringLiteral(","))); });
    // Reverses in place and returns the same array.
    method(ap, QStringLiteral("reverse"), [elems](Impl& vm, ObjId self, Args&) { if (auto* e = elems(vm, self)) std::reverse(e->begin(), e->end()); return Value::obj(self); });
    method(ap, QStringLiteral("concat"), [](Impl& vm, ObjId self, Args& a) {
        std::vector<Value> out = vm.valid(self) ? vm.o(self).elems : std::vector<Value>{};
        for (const Value& v : a) {
            // Array arguments are spread one level; any other value is appended as a single
            // element.
            if (v.isObj() && vm.valid(v.o) && vm.o(v.o).kind == Kind::Array) { const auto& e = vm.o(v.o).elems; out.insert(out.end(), e.begin(), e.end()); }
            else out.push_back(v);
            // The size limit is checked after each argument.
            if (out.size() > vm.vm.lim_.maxArrayLength) throw Abort{};
        }
        return Value::obj(vm.newArray(out));
    });
    // Negative indices count from the end, NaN becomes 0, and an undefined end means the length.
    // For length 5, slice(-2) gives start 3, end 5 and two elements.
    method(ap, QStringLiteral("slice"), [elems](Impl& vm, ObjId self, Args& a) {
        auto* e = elems(vm, self);
        if (!e) return Value();
        double n = double(e->size());
        double s = a.size() > 0 ? vm.num(a[0]) : 0, en = a.size() > 1 && !a[1].isUndef() ? vm.num(a[1]) : n;
        if (std::isnan(s)) s = 0;
        if (std::isnan(en)) en = 0;
        if (s < 0) s = std::max(0.0, n + s);
        if (en < 0) en = std::max(0.0, n + en);
        s = std::min(s, n); en = std::min(en, n);
        std::vector<Value> out;
        if (en > s) out.assign(e->begin() + qsizetype(s), e->begin() + qsizetype(en));
        return Value::obj(vm.newArray(out));
    });
    method(ap, QStringLiteral("splice"), [elems](Impl& vm, ObjId self, Args& a) {
        auto* e = elems(vm, self);
        // With no arguments the array is left alone and undefined is returned.
        if (!e || a.empty()) return Value();
        double n = double(e->size());
        double s = vm.num(a[0]);
        if (std::isnan(s)) s = 0;
        if (s < 0) s = std::max(0.0, n + s);
        s = std::min(s, n);
        // An omitted count removes everything to the end. A NaN or negative count removes nothing,
        // and the count is clipped to what remains.
        double cnt = a.size() > 1 ? vm.num(a[1]) : n - s;
        if (std::isnan(cnt) || cnt < 0) cnt = 0;
        cnt = std::min(cnt, n - s);
        std::vector<Value> removed(e->begin() + qsizetype(s), e->begin() + qsizetype(s + cnt));
        e->erase(e->begin() + qsizetype(s), e->begin() + qsizetype(s + cnt));
        // For [a,b,c,d], splice(1,2,x) removes b and c, leaves [a,x,d], and returns [b,c].
        if (a.size() > 2) e->insert(e->begin() + qsizetype(s), a.begin() + 2, a.end());
        return Value::obj(vm.newArray(removed));
    });
    method(ap, QStringLiteral("sort"), [](Impl& vm, ObjId self, Args& a) {
        if (!vm.valid(self) || vm.o(self).kind != Kind::Array) return Value();
        std::vector<Value> e = vm.o(self).elems;
        Value cmp;
        int flags = 0;
        // A function in the first position is the comparator, with flags second; otherwise the
        // first argument is the flags.
        if (!a.empty() && vm.isFunction(a[0])) { cmp = a[0]; if (a.size() > 1) flags = vm.i32(a[1]); }
        else if (!a.empty()) flags = vm.i32(a[0]);
        // Flag bits match the constants below: 1 ignores case, 2 sorts descending and 16 compares
        // numerically.
        bool desc = flags & 2, numeric = flags & 16, ci = flags & 1;
        std::vector<Value> sorted = e;
        // Arrays of more than 100000 elements abort instead of sorting.
        if (sorted.size() > 100000) throw Abort{};
        std::stable_sort(sorted.begin(), sorted.end(), [&](const Value& x, const Value& y) {
            bool less;
            // The comparator's result is converted to a number, and a negative value means x sorts
            // first.
            if (cmp.isObj()) { Args p{x, y}; less = vm.num(vm.call(cmp, Value(), p)) < 0; return less; }
            if (numeric) less = vm.num(x) < vm.num(y);
            else if (ci) less = vm.str(x).compare(vm.str(y), Qt::CaseInsensitive) < 0;
            else less = vm.str(x) < vm.str(y);
            return less;
        });
        // Descending order is made by reversing the sorted result, which also reverses the order
        // of equal elements.
        if (desc) std::reverse(sorted.begin(), sorted.end());
        // Validity is checked again because a comparator may have run script.
        if (vm.valid(self)) vm.o(self).elems = sorted;
        return Value::obj(self);
    });
    // Sorts objects by the value of one field, taking the flag bits 1, 2 and 16 as sort does.
    // Elements that are not objects get an undefined key.
    method(ap, QStringLiteral("sortOn"), [](Impl& vm, ObjId self, Args& a) {
        if (!vm.valid(self) || vm.o(self).kind != Kind::Array) return Value();
        QString field = vm.str(arg(a, 0));
        int flags = vm.i32(arg(a, 1));
        std::vector<Value> sorted = vm.o(self).elems;
        std::vector<std::pair<Value, Value>> keyed;
        for (const Value& v : sorted) keyed.emplace_back(v.isObj() ? vm.get(v.o, field) : Value(), v);
        std::stable_sort(keyed.begin(), keyed.end(), [&](const auto& x, const auto& y) {
            if (flags & 16) return vm.num(x.first) < vm.num(y.first);
            return vm.str(x.first).compare(vm.str(y.first), (flags & 1) ? Qt::CaseInsensitive : Qt::CaseSensitive) < 0;
        });
        if (flags & 2) std::reverse(keyed.begin(), keyed.end());
        // Values are written back in key order; the keys themselves are dropped.
        for (size_t i = 0; i < keyed.size(); ++i) sorted[i] = keyed[i].second;
        vm.o(self).elems = sorted;
        return Value::obj(self);
    });
    setOwn(arrayCtor, QStringLiteral("CASEINSENSITIVE"), Value::num(1));
    setOwn(arrayCtor, QStringLiteral("DESCENDING"), Value::num(2));
    setOwn(arrayCtor, QStringLiteral("UNIQUESORT"), Value::num(4));
    setOwn(arrayCtor, QStringLiteral("RETURNINDEXEDARRAY"), Value::num(8));
    setOwn(arrayCtor, QStringLiteral("NUMERIC"), Value::num(16));

    // ---- String
    ObjId sp = alloc(Kind::String, proto(PObject));
    o(sp).prim = Value::str(QString());
    st().protos[PString] = sp;
    ObjId stringCtor = nativeFunction(QStringLiteral("String"), [](Impl& vm, ObjId self, Args& a) {
        QString s = a.empty() ? QString() : vm.str(a[0]);
        // When self is a plain object whose prototype is String.prototype, it is turned into a
        // wrapper in place. In every other case a primitive string is returned.
        if (vm.valid(self) && vm.o(self).kind == Kind::Plain && vm.o(self).proto == vm.proto(PString)) {
            vm.o(self).kind = Kind::String;
            vm.o(self).prim = Value::str(s);
            return Value::obj(self);
        }
        return Value::str(s);
    }, sp);
    setG(QStringLiteral("String"), Value::obj(stringCtor));
    // Reads the wrapped primitive, or converts self to a string when it is not a String wrapper.
    auto thisStr = [](Impl& vm, ObjId self) {
        if (vm.valid(self) && vm.o(self).kind == Kind::String) return vm.o(self).prim.s;
        return vm.str(Value::obj(self));
    };
    method(sp, QStringLiteral("toString"), [thisStr](Impl& vm, ObjId self, Args&) { return Value::str(thisStr(vm, self)); });
    method(sp, QStringLiteral("valueOf"), [thisStr](Impl& vm, ObjId self, Args&) { return Value::str(thisStr(vm, self)); });
    method(sp, QStringLiteral("charAt"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self); double i = vm.num(arg(a, 0));
        if (std::isnan(i)) i = 0;
        // Fractional indices truncate (charAt(1.7) reads index 1), and out-of-range indices give
        // empty text.
        return Value::str(i >= 0 && i < s.size() ? QString(s[qsizetype(i)]) : QString());
    });
    method(sp, QStringLiteral("charCodeAt"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self); double i = vm.num(arg(a, 0));
        if (std::isnan(i)) i = 0;
        // An out-of-range index gives NaN, not an empty result.
        return Value::num(i >= 0 && i < s.size() ? s[qsizetype(i)].unicode() : std::nan(""));
    });
    method(sp, QStringLiteral("indexOf"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self);
        double from = a.size() > 1 ? vm.num(a[1]) : 0;
        if (std::isnan(from) || from < 0) from = 0;
        // The start is clamped to 0..length; NaN and negative starts become 0.
        return Value::num(double(s.indexOf(vm.str(arg(a, 0)), qsizetype(std::min(from, double(s.size()))))));
    });
    method(sp, QStringLiteral("lastIndexOf"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self);
        double from = a.size() > 1 ? vm.num(a[1]) : double(s.size());
        if (std::isnan(from)) from = double(s.size());
        // A negative start can find nothing, so the answer is -1 at once.
        if (from < 0) return Value::num(-1);
        return Value::num(double(s.lastIndexOf(vm.str(arg(a, 0)), qsizetype(std::min(from, double(s.size()))))));
    });
    method(sp, QStringLiteral("substr"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self);
        double st = vm.num(arg(a, 0)); if (std::isnan(st)) st = 0;
        // A negative start counts from the end: "hello".substr(-3,2) starts at 2 and gives "ll".
        if (st < 0) st = std::max(0.0, s.size() + st);
        double n = a.size() > 1 && !a[1].isUndef() ? vm.num(a[1]) : double(s.size());
        if (std::isnan(n) || n < 0) n = 0;
        return Value::str(s.mid(qsizetype(std::min(st, double(s.size()))), qsizetype(std::min(n, double(s.size())))));
    });
    method(sp, QStringLiteral("substring"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self);
        double x = vm.num(arg(a, 0)), y = a.size() > 1 && !a[1].isUndef() ? vm.num(a[1]) : double(s.size());
        // Negative and NaN bounds become 0, both are clipped to the length, and reversed bounds
        // are swapped: "hello".substring(4,1) gives "ell".
        if (std::isnan(x) || x < 0) x = 0;
        if (std::isnan(y) || y < 0) y = 0;
        x = std::min(x, double(s.size())); y = std::min(y, double(s.size()));
        if (x > y) std::swap(x, y);
        return Value::str(s.mid(qsizetype(x), qsizetype(y - x)));
    });
    method(sp, QStringLiteral("slice"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self);
        double n = double(s.size());
        double x = vm.num(arg(a, 0)), y = a.size() > 1 && !a[1].isUndef() ? vm.num(a[1]) : n;
        if (std::isnan(x)) x = 0;
        if (std::isnan(y)) y = 0;
        // Negative bounds count from the end, as in Array.slice: "hello".slice(1,-1) gives "ell".
        // An end before the start gives empty text.
        if (x < 0) x = std::max(0.0, n + x);
        if (y < 0) y = std::max(0.0, n + y);
        x = std::min(x, n); y = std::min(y, n);
        return Value::str(y > x ? s.mid(qsizetype(x), qsizetype(y - x)) : QString());
    });
    method(sp, QStringLiteral("split"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self);
        std::vector<Value> out;
        // An absent or undefined separator gives a one-element array holding the whole string.
        if (a.empty() || a[0].isUndef()) out.push_back(Value::str(s));
        else {
            QString sep = vm.str(a[0]);
            QStringList parts = sep.isEmpty() ? QStringList() : s.split(sep);
            // An empty separator splits into single characters.
            if (sep.isEmpty()) for (QChar c : s) parts << QString(c);
            // The limit caps how many parts are kept: "a,b,c".split(",", 2) gives ["a","b"].
            // Without a limit every part is kept.
            size_t limit = a.size() > 1 && !a[1].isUndef() ? size_t(std::max(0.0, vm.num(a[1]))) : size_t(-1);
            for (const QString& p : parts) { if (out.size() >= limit) break; out.push_back(Value::str(p)); }
        }
        return Value::obj(vm.newArray(out));
    });
    method(sp, QStringLiteral("toUpperCase"), [thisStr](Impl& vm, ObjId self, Args&) { return Value::str(thisStr(vm, self).toUpper()); });
    method(sp, QStringLiteral("toLowerCase"), [thisStr](Impl& vm, ObjId self, Args&) { return Value::str(thisStr(vm, self).toLower()); });
    method(sp, QStringLiteral("concat"), [thisStr](Impl& vm, ObjId self, Args& a) {
        QString s = thisStr(vm, self);
        for (const Value& v : a) s += vm.str(v);
        // The result is checked against maxStringLength once all arguments are appended.
        if (size_t(s.size()) > vm.vm.lim_.maxStringLength) throw Abort{};
        return Value::str(s);
    });
    method(stringCtor, QStringLiteral("fromCharCode"), [](Impl& vm, ObjId, Args& a) {
        QString s;
        // Only the low 16 bits of each code are used: 65601 & 0xFFFF = 65 gives "A".
        for (const Value& v : a) s += QChar(char16_t(uint32_t(vm.i32(v)) & 0xFFFF));
        return Value::str(s);
    });

    // ---- Number, Boolean
    ObjId np = alloc(Kind::Number, proto(PObject));
    o(np).prim = Value::num(0);
    st().protos[PNumber] = np;
    ObjId numberCtor = nativeFunction(QStringLiteral("Number"), [](Impl& vm, ObjId self, Args& a) {
        double d = a.empty() ? 0 : vm.num(a[0]);
        // A plain object whose prototype is Number.prototype becomes a wrapper in place; otherwise
        // a primitive number is returned.
        if (vm.valid(self) && vm.o(self).kind == Kind::Plain && vm.o(self).proto == vm.proto(PNumber)) {
            vm.o(self).kind = Kind::Number; vm.o(self).prim = Value::num(d); return Value::obj(self);
        }
        return Value::num(d);
    }, np);
    setG(QStringLiteral("Number"), Value::obj(numberCtor));
    setOwn(numberCtor, QStringLiteral("MAX_VALUE"), Value::num(1.79769313486231e+308));
    setOwn(numberCtor, QStringLiteral("MIN_VALUE"), Value::num(4.9e-324));
    setOwn(numberCtor, QStringLiteral("NaN"), Value::num(std::nan("")));
    setOwn(numberCtor, QStringLiteral("POSITIVE_INFINITY"), Value::num(INFINITY));
    setOwn(numberCtor, QStringLiteral("NEGATIVE_INFINITY"), Value::num(-INFINITY));
    setG(QStringLiteral("NaN"), Value::num(std::nan("")));
    setG(QStringLiteral("Infinity"), Value::num(INFINITY));
    auto thisNum = [](Impl& vm, ObjId self) { return vm.valid(self) && vm.o(self).kind == Kind::Number ? vm.o(self).prim.n : vm.num(Value::obj(self)); };
    method(np, QStringLiteral("valueOf"), [thisNum](Impl& vm, ObjId self, Args&) { return Value::num(thisNum(vm, self)); });
    method(np, QStringLiteral("toString"), [thisNum](Impl& vm, ObjId self, Args& a) {
        double d = thisNum(vm, self);
        int radix = a.empty() || a[0].isUndef() ? 10 : vm.i32(a[0]);
        // Radix 10, a radix outside 2..36, NaN and infinities all use the normal decimal text.
        if (radix == 10 || radix < 2 || radix > 36 || std::isnan(d) || std::isinf(d)) return Value::str(numberToString(d));
        // Other radixes print the value truncated to an integer: (255).toString(16) gives "ff" and
        // (2.5).toString(2) gives "10".
        return Value::str(QString::number(qlonglong(d), radix));
    });
    ObjId bp = alloc(Kind::Boolean, proto(PObject));
    o(bp).prim = Value::boolean(false);
    st().protos[PBoolean] = bp;
    ObjId booleanCtor = nativeFunction(QStringLiteral("Boolean"), [](Impl& vm, ObjId self, Args& a) {
        // With no argument the value is false.
        bool b = !a.empty() && vm.truthy(a[0]);
        if (vm.valid(self) && vm.o(self).kind == Kind::Plain && vm.o(self).proto == vm.proto(PBoolean)) {
            vm.o(self).kind = Kind::Boolean; vm.o(self).prim = Value::boolean(b); return Value::obj(self);
        }
        return Value::boolean(b);
    }, bp);
    setG(QStringLiteral("Boolean"), Value::obj(booleanCtor));
    method(bp, QStringLiteral("valueOf"), [](Impl& vm, ObjId self, Args&) { return vm.valid(self) ? vm.o(self).prim : Value(); });
    method(bp, QStringLiteral("toString"), [](Impl& vm, ObjId self, Args&) { return Value::str(vm.valid(self) && vm.o(self).prim.b ? QStringLiteral("true") : QStringLiteral("false")); });

    // ---- Math
    ObjId math = newObject();
    setG(QStringLiteral("Math"), Value::obj(math));
    // Wraps a one-argument C function as a Math method; a call with no argument gives NaN.
    auto m1 = [&](const char* name, double (*f)(double)) {
        method(math, QString::fromLatin1(name), [f](Impl& vm, ObjId, Args& a) { return Value::num(a.empty() ? std::nan("") : f(vm.num(a[0]))); });
    };
    m1("abs", [](double x) { return std::fabs(x); });
    m1("acos", [](double x) { return std::acos(x); });
    m1("asin", [](double x) { return std::asin(x); });
    m1("atan", [](double x) { return std::atan(x); });
    m1("ceil", [](double x) { return std::ceil(x); });
    m1("cos", [](double x) { return std::cos(x); });
    m1("exp", [](double x) { return std::exp(x); });
    m1("floor", [](double x) { return std::floor(x); });
    m1("log", [](double x) { return std::log(x); });
    // Rounds half up by flooring x+0.5, so -2.5 gives -2 and 2.5 gives 3.
    m1("round", [](double x) { return std::floor(x + 0.5); });
    m1("sin", [](double x) { return std::sin(x); });
    m1("sqrt", [](double x) { return std::sqrt(x); });
    m1("tan", [](double x) { return std::tan(x); });
    method(math, QStringLiteral("atan2"), [](Impl& vm, ObjId, Args& a) { return Value::num(std::atan2(vm.num(arg(a, 0)), vm.num(arg(a, 1)))); });
    method(math, QStringLiteral("pow"), [](Impl& vm, ObjId, Args& a) { return Value::num(std::pow(vm.num(arg(a, 0)), vm.num(arg(a, 1)))); });
    method(math, QStringLiteral("max"), [](Impl& vm, ObjId, Args& a) {
        double r = -INFINITY;
        // Any NaN argument is returned at once; with no arguments max gives -Infinity and min
        // gives +Infinity.
        for (const Value& v : a) { double d = vm.num(v); if (std::isnan(d)) return Value::num(d); r = std::max(r, d); }
        return Value::num(r);
    });
    method(math, QStringLiteral("min"), [](Impl& vm, ObjId, Args& a) {
        double r = INFINITY;
        for (const Value& v : a) { double d = vm.num(v); if (std::isnan(d)) return Value::num(d); r = std::min(r, d); }
        return Value::num(r);
    });
    method(math, QStringLiteral("random"), [](Impl& vm, ObjId, Args&) {
        // The generator state lives in State, so a world rebuilt to the same State yields the same
        // sequence.
        uint32_t& x = vm.st().rng;
        x ^= x << 13; x ^= x >> 17; x ^= x << 5;
        // The 32-bit state is divided by 2^32, so results lie in [0, 1).
        return Value::num(double(x) / 4294967296.0);
    });
    // Flags 7 set all three bits that ASSetPropFlags can change, including bit 1 (dontEnum).
    setOwn(math, QStringLiteral("PI"), Value::num(M_PI), 7);
    setOwn(math, QStringLiteral("E"), Value::num(M_E), 7);
    setOwn(math, QStringLiteral("LN2"), Value::num(M_LN2), 7);
    setOwn(math, QStringLiteral("LN10"), Value::num(M_LN10), 7);
    setOwn(math, QStringLiteral("LOG2E"), Value::num(M_LOG2E), 7);
    setOwn(math, QStringLiteral("LOG10E"), Value::num(M_LOG10E), 7);
    setOwn(math, QStringLiteral("SQRT2"), Value::num(M_SQRT2), 7);
    setOwn(math, QStringLiteral("SQRT1_2"), Value::num(M_SQRT1_2), 7);

    // ---- Error
    ObjId errorCtor = makeClass(PError, QStringLiteral("Error"), [](Impl& vm, ObjId self, Args& a) {
        // The message becomes an own property only when the first argument is given and not
        // undefined; otherwise the prototype's "Error" shows through.
        if (!a.empty() && !a[0].isUndef()) vm.setOwn(self, QStringLiteral("message"), a[0]);
        return Value();
    });
    setOwn(proto(PError), QStringLiteral("message"), Value::str(QStringLiteral("Error")));
    setOwn(proto(PError), QStringLiteral("name"), Value::str(QStringLiteral("Error")));
    // toString shows only the message, found through the prototype chain.
    method(proto(PError), QStringLiteral("toString"), [](Impl& vm, ObjId self, Args&) { return Value::str(vm.str(vm.get(self, QStringLiteral("message")))); });
    setG(QStringLiteral("Error"), Value::obj(errorCtor));

    // ---- Date: the script clock from a fixed epoch, so seeks repeat what playing showed
    ObjId dateCtor = makeClass(PDate, QStringLiteral("Date"), [](Impl& vm, ObjId self, Args& a) {
        if (!vm.valid(self)) return Value();
        vm.o(self).kind = Kind::Date;
        // The default time is a fixed offset plus the script clock in milliseconds, not the system
        // time.
        double t = 1'167'609'600'000.0 + vm.vm.world()->clockMs;
        // A single argument is taken as milliseconds since the epoch.
        if (a.size() == 1) t = vm.num(a[0]);
        else if (a.size() > 1) {
            // The month argument is 0-based and the parts are read as UTC: new Date(2010, 0, 5)
            // builds 5 January 2010 at midnight.
            QDate d(vm.i32(a[0]), vm.i32(a[1]) + 1, a.size() > 2 ? vm.i32(a[2]) : 1);
            QTime tm(a.size() > 3 ? vm.i32(a[3]) : 0, a.size() > 4 ? vm.i32(a[4]) : 0, a.size() > 5 ? vm.i32(a[5]) : 0);
            t = double(QDateTime(d, tm, Qt::UTC).toMSecsSinceEpoch());
        }
        vm.o(self).prim = Value::num(t);
        return Value();
    });
    setG(QStringLiteral("Date"), Value::obj(dateCtor));
    // Installs a getter that reads the stored millisecond value as UTC and returns one field
    // chosen by what.
    auto dateGet = [&](const char* name, int what) {
        method(proto(PDate), QString::fromLatin1(name), [what](Impl& vm, ObjId self, Args&) {
            double t = vm.valid(self) ? vm.o(self).prim.n : 0;
            QDateTime d = QDateTime::fromMSecsSinceEpoch(qint64(t), Qt::UTC);
            switch (what) {
            case 0: return Value::num(t);
            case 1: return Value::num(d.date().year());
            // Months are returned 0-based, so January is 0.
            case 2: return Value::num(d.date().month() - 1);
            case 3: return Value::num(d.date().day());
            // Qt numbers Monday to Sunday as 1..7, and % 7 turns Sunday into 0.
            case 4: return Value::num(d.date().dayOfWeek() % 7);
            case 5: return Value::num(d.time().hour());
            case 6: return Value::num(d.time().minute());
            case 7: return Value::num(d.time().second());
            case 8: return Value::num(d.time().msec());
            }
            return Value();
        });
    };
    dateGet("getTime", 0); dateGet("valueOf", 0); dateGet("getFullYear", 1); dateGet("getMonth", 2); dateGet("getDate", 3);
    dateGet("getDay", 4); dateGet("getHours", 5); dateGet("getMinutes", 6); dateGet("getSeconds", 7); dateGet("getMilliseconds", 8);
    // The UTC getters reuse the same cases, so they always agree with the plain ones.
    dateGet("getUTCFullYear", 1); dateGet("getUTCMonth", 2); dateGet("getUTCDate", 3); dateGet("getUTCHours", 5);

    // ---- flash.geom and flash.filters
    ObjId flash = newObject();
    setG(QStringLiteral("flash"), Value::obj(flash));
    // Package objects placed under _global.flash; classes are stored on them by name, not as
    // globals.
    ObjId geom = newObject(), filters = newObject(), display = newObject(), external = newObject();
    setOwn(flash, QStringLiteral("geom"), Value::obj(geom));
    setOwn(flash, QStringLiteral("filters"), Value::obj(filters));
    setOwn(flash, QStringLiteral("display"), Value::obj(display));
    setOwn(flash, QStringLiteral("external"), Value::obj(external));
    // Makes a class whose constructor copies positional arguments into named fields, using each
    // default when the argument is undefined: new Point(5) sets x 5 and y 0.
    auto fieldsCtor = [&](ObjId pkg, int p, const QString& name, std::vector<std::pair<const char*, double>> fields) {
        ObjId c = makeClass(p, name, [fields](Impl& vm, ObjId self, Args& a) {
            for (size_t i = 0; i < fields.size(); ++i) {
                Value v = arg(a, i);
                vm.setOwn(self, QString::fromLatin1(fields[i].first), v.isUndef() ? Value::num(fields[i].second) : v);
            }
            return Value();
        });
        setOwn(pkg, name, Value::obj(c));
        return c;
    };
    ObjId matrixCtor = fieldsCtor(geom, PMatrix, QStringLiteral("Matrix"), {{"a", 1}, {"b", 0}, {"c", 0}, {"d", 1}, {"tx", 0}, {"ty", 0}});
    (void)matrixCtor;
    method(proto(PMatrix), QStringLiteral("createGradientBox"), [](Impl& vm, ObjId self, Args& a) {
        double w = vm.num(arg(a, 0)), h = vm.num(arg(a, 1)), r = a.size() > 2 ? vm.num(a[2]) : 0;
        double tx = a.size() > 3 ? vm.num(a[3]) : 0, ty = a.size() > 4 ? vm.num(a[4]) : 0;
        if (std::isnan(r)) r = 0;
        // Width and height are scaled down by 1638.4, and the translation is the box centre plus
        // the offsets: w 100, h 50 and no offsets give tx 50 and ty 25.
        double sx = w / 1638.4, sy = h / 1638.4;
        vm.setOwn(self, QStringLiteral("a"), Value::num(sx * std::cos(r)));
        vm.setOwn(self, QStringLiteral("b"), Value::num(sy * std::sin(r)));
        vm.setOwn(self, QStringLiteral("c"), Value::num(-sx * std::sin(r)));
        vm.setOwn(self, QStringLiteral("d"), Value::num(sy * std::cos(r)));
        vm.setOwn(self, QStringLiteral("tx"), Value::num(w / 2 + tx));
        vm.setOwn(self, QStringLiteral("ty"), Value::num(h / 2 + ty));
        return Value();
    });
    method(proto(PMatrix), QStringLiteral("createBox"), [](Impl& vm, ObjId self, Args& a) {
        double sx = vm.num(arg(a, 0)), sy = vm.num(arg(a, 1)), r = a.size() > 2 ? vm.num(a[2]) : 0;
        if (std::isnan(r)) r = 0;
        vm.setOwn(self, QStringLiteral("a"), Value::num(sx * std::cos(r)));
        vm.setOwn(self, QStringLiteral("b"), Value::num(sy * std::sin(r)));
        vm.setOwn(self, QStringLiteral("c"), Value::num(-sx * std::sin(r)));
        vm.setOwn(self, QStringLiteral("d"), Value::num(sy * std::cos(r)));
        vm.setOwn(self, QStringLiteral("tx"), Value::num(a.size() > 3 ? vm.num(a[3]) : 0));
        vm.setOwn(self, QStringLiteral("ty"), Value::num(a.size() > 4 ? vm.num(a[4]) : 0));
        return Value();
    });
    // Loads the six fields into a QTransform, applies the operation, and stores all six back.
    // Translate, scale and rotate multiply on the right, so they apply after the existing
    // transform; identity resets it.
    auto matrixOp = [&](const char* name, int kind) {
        method(proto(PMatrix), QString::fromLatin1(name), [kind](Impl& vm, ObjId self, Args& a) {
            auto g = [&](const char* n) { return vm.num(vm.get(self, QString::fromLatin1(n))); };
            QTransform m(g("a"), g("b"), g("c"), g("d"), g("tx"), g("ty"));
            // Starting from the identity, translate(10, 20) leaves tx 10 and ty 20.
            if (kind == 0) m = m * QTransform::fromTranslate(vm.num(arg(a, 0)), vm.num(arg(a, 1)));
            else if (kind == 1) m = m * QTransform::fromScale(vm.num(arg(a, 0)), vm.num(arg(a, 1)));
            else if (kind == 2) { double r = vm.num(arg(a, 0)); m = m * QTransform(std::cos(r), std::sin(r), -std::sin(r), std::cos(r), 0, 0); }
            else if (kind == 3) m = QTransform();
            vm.setOwn(self, QStringLiteral("a"), Value::num(m.m11())); vm.setOwn(self, QStringLiteral("b"), Value::num(m.m12()));
            vm.setOwn(self, QStringLiteral("c"), Value::num(m.m21())); vm.setOwn(self, QStringLiteral("d"), Value::num(m.m22()));
            vm.setOwn(self, QStringLiteral("tx"), Value::num(m.dx())); vm.setOwn(self, QStringLiteral("ty"), Value::num(m.dy()));
            return Value();
        });
    };
    matrixOp("translate", 0); matrixOp("scale", 1); matrixOp("rotate", 2); matrixOp("identity", 3);
    fieldsCtor(geom, PPoint, QStringLiteral("Point"), {{"x", 0}, {"y", 0}});
    fieldsCtor(geom, PRectangle, QStringLiteral("Rectangle"), {{"x", 0}, {"y", 0}, {"width", 0}, {"height", 0}});
    fieldsCtor(geom, PColorTransform, QStringLiteral("ColorTransform"),
               {{"redMultiplier", 1}, {"greenMultiplier", 1}, {"blueMultiplier", 1}, {"alphaMultiplier", 1},
                {"redOffset", 0}, {"greenOffset", 0}, {"blueOffset", 0}, {"alphaOffset", 0}});
    // These defaults match those filtersFrom falls back to, so a filter built with no arguments
    // renders the same as one whose fields were never set.
    fieldsCtor(filters, PBlur, QStringLiteral("BlurFilter"), {{"blurX", 4}, {"blurY", 4}, {"quality", 1}});
    fieldsCtor(filters, PDropShadow, QStringLiteral("DropShadowFilter"),
               {{"distance", 4}, {"angle", 45}, {"color", 0}, {"alpha", 1}, {"blurX", 4}, {"blurY", 4}, {"strength", 1},
                {"quality", 1}, {"inner", 0}, {"knockout", 0}, {"hideObject", 0}});
    fieldsCtor(filters, PGlow, QStringLiteral("GlowFilter"),
               {{"color", 0xFF0000}, {"alpha", 1}, {"blurX", 6}, {"blurY", 6}, {"strength", 2}, {"quality", 1}, {"inner", 0}, {"knockout", 0}});
    fieldsCtor(filters, PBevel, QStringLiteral("BevelFilter"),
               {{"distance", 4}, {"angle", 45}, {"highlightColor", 0xFFFFFF}, {"highlightAlpha", 1}, {"shadowColor", 0},
                {"shadowAlpha", 1}, {"blurX", 4}, {"blurY", 4}, {"strength", 1}, {"quality", 1}});
    fieldsCtor(filters, PColorMatrix, QStringLiteral("ColorMatrixFilter"), {{"matrix", 0}});
    // clone gives a new object with the same prototype and a copy of the own property list.
    // Object-valued fields still refer to the same objects.
    for (int p : {PBlur, PDropShadow, PGlow, PBevel, PColorMatrix})
        method(proto(p), QStringLiteral("clone"), [](Impl& vm, ObjId self, Args&) {
            ObjId c = vm.alloc(Kind::Plain, vm.protoOf(self));
            if (vm.valid(self)) vm.o(c).props = vm.o(self).props;
            return Value::obj(c);
        });

    // ---- Color
    ObjId colorCtor = makeClass(PColor, QStringLiteral("Color"), [](Impl& vm, ObjId self, Args& a) {
        // The target is stored with flag bit 1, so it does not show up when the object is
        // enumerated.
        vm.setOwn(self, QStringLiteral("target"), arg(a, 0), 1);
        return Value();
    });
    setG(QStringLiteral("Color"), Value::obj(colorCtor));
    // Resolves the stored target to a live instance on every call, from the running code's
    // context. A target that is missing or gone gives null, and the methods then do nothing.
    auto colorTarget = [](Impl& vm, ObjId self) -> Instance* {
        Value t = vm.get(self, QStringLiteral("target"));
        Ctx c = vm.here();
        uint32_t s;
        if (!vm.clipFromValue(c, t, s)) return nullptr;
        return vm.find(s).in;
    };
    method(proto(PColor), QStringLiteral("setRGB"), [colorTarget](Impl& vm, ObjId self, Args& a) {
        uint32_t x = uint32_t(vm.i32(arg(a, 0)));
        if (Instance* in = colorTarget(vm, self)) {
            // Multipliers are zeroed and the offsets set to the colour bytes: 0x336699 gives
            // offsets 51, 102 and 153. Alpha is left as it was.
            in->cx.rm = in->cx.gm = in->cx.bm = 0;
            in->cx.ra = float((x >> 16) & 255); in->cx.ga = float((x >> 8) & 255); in->cx.ba = float(x & 255);
        }
        return Value();
    });
    method(proto(PColor), QStringLiteral("getRGB"), [colorTarget](Impl& vm, ObjId self, Args&) {
        Instance* in = colorTarget(vm, self);
        if (!in) return Value();
        // Offsets are clamped to 0..255 and non-finite ones read as 0 before being packed back
        // into 0xRRGGBB.
        auto c = [](float v) { return std::isfinite(v) ? int(std::clamp(v, 0.0f, 255.0f)) : 0; };
        return Value::num(double((c(in->cx.ra) << 16) | (c(in->cx.ga) << 8) | c(in->cx.ba)));
    });
    method(proto(PColor), QStringLiteral("setTransform"), [colorTarget](Impl& vm, ObjId self, Args& a) {
        Instance* in = colorTarget(vm, self);
        Value t = arg(a, 0);
        if (!in || !t.isObj()) return Value();
        ObjId to = t.o;
        // Undefined and non-finite fields leave that channel alone; the others are scaled and
        // clamped to ±1e6.
        auto f = [&](const char* n, float& out, float scale) {
            Value v = vm.get(to, QString::fromLatin1(n));
            double d = vm.num(v);
            if (!v.isUndef() && std::isfinite(d)) out = float(std::clamp(d * scale, -1e6, 1e6));
        };
        // reading may run getters: the instance is looked up again after
        ColorTransform cx = in->cx;
        // Script ra/ga/ba/aa are percentage multipliers (ra 50 gives a multiplier of 0.5), while
        // rb/gb/bb/ab are offsets, which cx stores under ra, ga, ba and aa.
        f("ra", cx.rm, 0.01f); f("ga", cx.gm, 0.01f); f("ba", cx.bm, 0.01f); f("aa", cx.am, 0.01f);
        f("rb", cx.ra, 1); f("gb", cx.ga, 1); f("bb", cx.ba, 1); f("ab", cx.aa, 1);
        // The result is written only when the target still resolves after the reads.
        if (Instance* again = colorTarget(vm, self)) again->cx = cx;
        return Value();
    });
    method(proto(PColor), QStringLiteral("getTransform"), [colorTarget](Impl& vm, ObjId self, Args&) {
        Instance* in = colorTarget(vm, self);
        if (!in) return Value();
        ColorTransform cx = in->cx;
        ObjId r = vm.newObject();
        // The inverse of setTransform: multiplier 0.5 reads back as ra 50, and offsets are
        // reported unchanged.
        vm.setOwn(r, QStringLiteral("ra"), Value::num(cx.rm * 100)); vm.setOwn(r, QStringLiteral("ga"), Value::num(cx.gm * 100));
        vm.setOwn(r, QStringLiteral("ba"), Value::num(cx.bm * 100)); vm.setOwn(r, QStringLiteral("aa"), Value::num(cx.am * 100));
        vm.setOwn(r, QStringLiteral("rb"), Value::num(cx.ra)); vm.setOwn(r, QStringLiteral("gb"), Value::num(cx.ga));
        vm.setOwn(r, QStringLiteral("bb"), Value::num(cx.ba)); vm.setOwn(r, QStringLiteral("ab"), Value::num(cx.aa));
        return Value::obj(r);
    });

    // ---- Key, Mouse, Stage, Selection, Sound (no input devices in a seekable player: quiet answers)
    ObjId key = newObject();
    setG(QStringLiteral("Key"), Value::obj(key));
    // With no key input, every key query reports up or 0.
    method(key, QStringLiteral("isDown"), [](Impl&, ObjId, Args&) { return Value::boolean(false); });
    method(key, QStringLiteral("isToggled"), [](Impl&, ObjId, Args&) { return Value::boolean(false); });
    method(key, QStringLiteral("getCode"), [](Impl&, ObjId, Args&) { return Value::num(0); });
    method(key, QStringLiteral("getAscii"), [](Impl&, ObjId, Args&) { return Value::num(0); });
    const std::pair<const char*, int> keys[] = {{"BACKSPACE", 8}, {"TAB", 9}, {"ENTER", 13}, {"SHIFT", 16}, {"CONTROL", 17},
                                                {"ESCAPE", 27}, {"SPACE", 32}, {"PGUP", 33}, {"PGDN", 34}, {"END", 35}, {"HOME", 36},
                                                {"LEFT", 37}, {"UP", 38}, {"RIGHT", 39}, {"DOWN", 40}, {"INSERT", 45}, {"DELETEKEY", 46}};
    // The key codes are fixed numbers marked with all three flag bits.
    for (const auto& [n, c] : keys) setOwn(key, QString::fromLatin1(n), Value::num(c), 7);
    ObjId mouse = newObject();
    setG(QStringLiteral("Mouse"), Value::obj(mouse));
    for (ObjId lst : {key, mouse}) {
        // Listeners are accepted and forgotten, so they never receive events.
        method(lst, QStringLiteral("addListener"), [](Impl&, ObjId, Args&) { return Value::boolean(true); });
        method(lst, QStringLiteral("removeListener"), [](Impl&, ObjId, Args&) { return Value::boolean(true); });
    }
    method(mouse, QStringLiteral("hide"), [](Impl&, ObjId, Args&) { return Value::num(1); });
    method(mouse, QStringLiteral("show"), [](Impl&, ObjId, Args&) { return Value::num(0); });
    ObjId stage = newObject();
    setG(QStringLiteral("Stage"), Value::obj(stage));
    // The stage size is copied from the movie once, when the library is set up.
    setOwn(stage, QStringLiteral("width"), Value::num(movie.stageWidth()));
    setOwn(stage, QStringLiteral("height"), Value::num(movie.stageHeight()));
    setOwn(stage, QStringLiteral("scaleMode"), Value::str(QStringLiteral("showAll")));
    setOwn(stage, QStringLiteral("align"), Value::str(QString()));
    setOwn(stage, QStringLiteral("showMenu"), Value::boolean(true));
    method(stage, QStringLiteral("addListener"), [](Impl&, ObjId, Args&) { return Value::boolean(true); });
    method(stage, QStringLiteral("removeListener"), [](Impl&, ObjId, Args&) { return Value::boolean(true); });
    ObjId selection = newObject();
    setG(QStringLiteral("Selection"), Value::obj(selection));
    method(selection, QStringLiteral("setFocus"), [](Impl& vm, ObjId, Args& a) {
        Value t = arg(a, 0);
        Ctx c = vm.here();
        uint32_t s = 0;
        // Null or undefined clears the focus and reports success.
        if (t.type == Value::Null || t.isUndef()) { vm.st().focus = 0; return Value::boolean(true); }
        // Anything that does not resolve to a clip, or resolves to serial 0, is refused and the
        // focus is kept.
        if (!vm.clipFromValue(c, t, s) || s == 0) return Value::boolean(false);
        vm.st().focus = s;
        return Value::boolean(true);
    });
    method(selection, QStringLiteral("getFocus"), [](Impl& vm, ObjId, Args&) {
        uint32_t f = vm.st().focus;
        // Gives null when nothing has focus or the focused clip no longer exists; otherwise its
        // target path.
        if (!f || !vm.find(f).in) return Value::null();
        return Value::str(vm.targetPath(f));
    });
    method(selection, QStringLiteral("addListener"), [](Impl&, ObjId, Args&) { return Value::boolean(true); });
    for (const char* n : {"getBeginIndex", "getEndIndex", "getCaretIndex"})
        method(selection, QString::fromLatin1(n), [](Impl&, ObjId, Args&) { return Value::num(-1); });
    method(selection, QStringLiteral("setSelection"), [](Impl&, ObjId, Args&) { return Value(); });

    ObjId soundCtor = makeClass(PSound, QStringLiteral("Sound"), [](Impl& vm, ObjId self, Args&) {
        // Marks the new object as a Sound; every playback method is a no-op.
        if (vm.valid(self)) vm.o(self).kind = Kind::Sound;
        return Value();
    });
    setG(QStringLiteral("Sound"), Value::obj(soundCtor));
    for (const char* n : {"attachSound", "start", "stop", "setVolume", "setPan", "loadSound", "setTransform"})
        method(proto(PSound), QString::fromLatin1(n), [](Impl&, ObjId, Args&) { return Value(); });
    method(proto(PSound), QStringLiteral("getVolume"), [](Impl&, ObjId, Args&) { return Value::num(100); });
    // Duration and position sit on the prototype as 0, so every sound reports them.
    for (const char* n : {"duration", "position"}) setOwn(proto(PSound), QString::fromLatin1(n), Value::num(0));

    // ---- objects with no effect here (network, storage, menus)
    ObjId menuCtor = makeClass(PContextMenu, QStringLiteral("ContextMenu"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("ContextMenu"), Value::obj(menuCtor));
    method(proto(PContextMenu), QStringLiteral("hideBuiltInItems"), [](Impl&, ObjId, Args&) { return Value(); });
    ObjId lvCtor = makeClass(PLoadVars, QStringLiteral("LoadVars"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("LoadVars"), Value::obj(lvCtor));
    for (const char* n : {"load", "send", "sendAndLoad"}) method(proto(PLoadVars), QString::fromLatin1(n), [](Impl&, ObjId, Args&) { return Value::boolean(false); });
    ObjId xmlCtor = makeClass(PXml, QStringLiteral("XML"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("XML"), Value::obj(xmlCtor));
    method(proto(PXml), QStringLiteral("load"), [](Impl&, ObjId, Args&) { return Value::boolean(false); });
    ObjId lcCtor = makeClass(PLocalConnection, QStringLiteral("LocalConnection"), [](Impl&, ObjId, Args&) { return Value(); });
    setG(QStringLiteral("LocalConnection"), Value::obj(lcCtor));
    for (const char* n : {"connect", "send", "close"}) method(proto(PLocalConnection), QString::fromLatin1(n), [](Impl&, ObjId, Args&) { return Value::boolean(false); });
    ObjId so = newObject();
    setG(QStringLiteral("SharedObject"), Value::obj(so));
    // Each call returns a fresh object with empty data, so nothing persists between calls; flush
    // always reports true.
    method(so, QStringLiteral("getLocal"), [](Impl& vm, ObjId, Args&) {
        ObjId r = vm.newObject();
        vm.setOwn(r, QStringLiteral("data"), Value::obj(vm.newObject()));
        vm.method(r, QStringLiteral("flush"), [](Impl&, ObjId, Args&) { return Value::boolean(true); });
        return Value::obj(r);
    });
    ObjId sys = newObject();
    setG(QStringLiteral("System"), Value::obj(sys));
    ObjId caps = newObject();
    setOwn(sys, QStringLiteral("capabilities"), Value::obj(caps));
    // Fixed capability answers, independent of the machine the player runs on.
    setOwn(caps, QStringLiteral("version"), Value::str(QStringLiteral("LNX 9,0,0,0")));
    setOwn(caps, QStringLiteral("os"), Value::str(QStringLiteral("Linux")));
    setOwn(caps, QStringLiteral("screenResolutionX"), Value::num(1024));
    setOwn(caps, QStringLiteral("screenResolutionY"), Value::num(768));
    setOwn(sys, QStringLiteral("useCodepage"), Value::boolean(false));
    ObjId security = newObject();
    setOwn(sys, QStringLiteral("security"), Value::obj(security));
    method(security, QStringLiteral("allowDomain"), [](Impl&, ObjId, Args&) { return Value(); });
    ObjId ei = newObject();
    setOwn(external, QStringLiteral("ExternalInterface"), Value::obj(ei));
    // ExternalInterface reports that it is unavailable, call returns null and addCallback refuses.
    setOwn(ei, QStringLiteral("available"), Value::boolean(false));
    method(ei, QStringLiteral("call"), [](Impl&, ObjId, Args&) { return Value::null(); });
    method(ei, QStringLiteral("addCallback"), [](Impl&, ObjId, Args&) { return Value::boolean(false); });
}

} // namespace swf::avm1
