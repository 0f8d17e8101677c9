/*
 * Runs the movie's ActionScript bytecode over a heap of objects addressed by ObjId. Objects live
 * in the world's State: alloc reuses freed slots, and collect() marks from the global object,
 * prototypes, classes, intervals, streams, the value stack and every instance in the clip tree,
 * then sweeps. Property reads and writes walk prototype chains, with arrays, strings and display
 * objects handled first, and conversions follow the movie's SWF version. Vm's public methods queue
 * jobs as the timeline plays (frame and init actions, clip events, class constructors, button
 * code), and runQueue runs them in order through exec, which nests for with, try and function
 * bodies. Crossing a bound throws Abort and drops the rest of the tick; a script Throw ends only
 * the current job.
 */
#include "media/swf/Avm1Impl.h"
#include <QDateTime>
#include <cmath>
#include <cstring>
#include <optional>

namespace swf::avm1 {

// ---------------------------------------------------------------- numbers

QString numberToString(double d)
{
    // NaN, the infinities and zero have fixed spellings; the zero test covers -0 too.
    if (std::isnan(d)) return QStringLiteral("NaN");
    if (std::isinf(d)) return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    if (d == 0) return QStringLiteral("0");
    // Whole numbers below 1e15 in magnitude print as integers, so 3.0 gives "3".
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(qint64(d));
    QString s = QString::number(d, 'g', 15);
    qsizetype e = s.indexOf('e');
    if (e >= 0) {
        // 1e+20 and 1.5e-7 as Flash writes them
        QString mant = s.left(e), exp = s.mid(e + 1);
        QChar sign = exp[0];
        exp = exp.mid(1);
        while (exp.size() > 1 && exp[0] == '0') exp.remove(0, 1);
        s = mant + 'e' + sign + exp;
    }
    return s;
}

double stringToNumber(const QString& in, int version)
{
    QString s = in.trimmed();
    // An empty or blank string is NaN from SWF 5 on and 0 before.
    if (s.isEmpty()) return version >= 5 ? std::nan("") : 0;
    bool ok = false;
    // Hex with an optional minus sign: "0x1F" gives 31, "-0x10" gives -16, "0xZZ" gives NaN.
    if (s.startsWith(QLatin1String("0x"), Qt::CaseInsensitive) || s.startsWith(QLatin1String("-0x"), Qt::CaseInsensitive)) {
        bool neg = s[0] == '-';
        qlonglong v = s.mid(neg ? 3 : 2).toLongLong(&ok, 16);
        if (ok) return neg ? -double(v) : double(v);
        return std::nan("");
    }
    // The words Infinity and -Infinity read as NaN, not as an infinity.
    if (s == QLatin1String("Infinity") || s == QLatin1String("-Infinity")) return std::nan("");
    double v = s.toDouble(&ok);
    if (ok) return v;
    return std::nan("");
}

// ---------------------------------------------------------------- heap

Vm::Impl::Impl(Vm& v, const Movie& m, TimelineRunner& r) : vm(v), movie(m), runner(r)
{
    // The movie's SWF version selects the rules in num, str and truthy and the string decoding in
    // exec.
    version = m.header().version;
}

ObjId Vm::Impl::alloc(Kind k, ObjId protoObj)
{
    State& s = st();
    // Allocation past maxObjects aborts the tick's scripts.
    if (s.live >= vm.lim_.maxObjects) throw Abort{};
    ObjId id;
    // A freed slot is reused before the heap grows; either way it is reset to a fresh Object.
    if (!s.freeList.empty()) { id = s.freeList.back(); s.freeList.pop_back(); }
    else { id = ObjId(s.heap.size()); s.heap.emplace_back(); }
    Object& ob = s.heap[id];
    ob = Object();
    ob.kind = k;
    ob.live = true;
    ob.proto = protoObj;
    ++s.live;
    return id;
}

ObjId Vm::Impl::newArray(const std::vector<Value>& elems)
{
    // The element count is charged through grow before the array is allocated.
    grow(elems.size());
    ObjId a = alloc(Kind::Array, proto(PArray));
    o(a).elems = elems;
    return a;
}

ObjId Vm::Impl::nativeFunction(const QString& name, NativeFn fn, ObjId protoObj)
{
    ObjId f = alloc(Kind::Function, proto(PFunction));
    // The native's index into natives; nativeNames is filled in step so the two lists stay
    // parallel.
    o(f).native = int16_t(natives.size());
    natives.push_back(std::move(fn));
    nativeNames.push_back(name);
    // The function and its prototype point at each other through hidden (flag 1) properties, which
    // keys skips.
    if (protoObj) {
        setOwn(f, QStringLiteral("prototype"), Value::obj(protoObj), 1);
        setOwn(protoObj, QStringLiteral("constructor"), Value::obj(f), 1);
    }
    return f;
}

ObjId Vm::Impl::method(ObjId on, const QString& name, NativeFn fn)
{
    ObjId f = nativeFunction(name, std::move(fn));
    setOwn(on, name, Value::obj(f), 1);
    return f;
}

ObjId Vm::Impl::makeClass(int p, const QString& name, NativeFn ctor, ObjId protoObj, ObjId inheritFrom)
{
    // Without a given prototype a plain one is made, inheriting from inheritFrom or else Object's
    // prototype, and recorded in protos slot p.
    if (!protoObj) protoObj = alloc(Kind::Plain, inheritFrom ? inheritFrom : proto(PObject));
    st().protos[size_t(p)] = protoObj;
    ObjId c = nativeFunction(name, std::move(ctor), protoObj);
    return c;
}

void Vm::Impl::mark(ObjId id)
{
    // Marks everything reachable from id with an explicit work list, so long prototype or scope
    // chains cannot exhaust the C++ stack.
    std::vector<ObjId> todo{id};
    State& s = st();
    while (!todo.empty()) {
        ObjId x = todo.back();
        todo.pop_back();
        // Id 0 and ids outside the heap are skipped, so unset links can be pushed without a test.
        if (x == 0 || x >= s.heap.size()) continue;
        Object& ob = s.heap[x];
        if (!ob.live || ob.marked) continue;
        ob.marked = true;
        // Links followed: prototype, super links, property values and accessors, array elements,
        // the boxed primitive and captured scopes.
        todo.push_back(ob.proto);
        todo.push_back(ob.superThis);
        todo.push_back(ob.superHome);
        for (const Prop& p : ob.props) { if (p.value.isObj()) todo.push_back(p.value.o); todo.push_back(p.getter); todo.push_back(p.setter); }
        for (const Value& v : ob.elems) if (v.isObj()) todo.push_back(v.o);
        if (ob.prim.isObj()) todo.push_back(ob.prim.o);
        for (ObjId k : ob.scope) todo.push_back(k);
    }
}

void Vm::collect(bool force)
{
    if (!w_) return;
    State& s = w_->own();
    // Unforced runs wait until the live count doubles since the last collection, with a floor of
    // 4096: 10000 live after the last run puts the next at 20000.
    if (!force && s.live < std::max<size_t>(4096, s.liveAfterGc * 2)) return;
    for (Object& ob : s.heap) ob.marked = false;
    // Roots: the global object, the root clip's object, class prototypes, registered classes,
    // interval targets and arguments, NetStream objects, the value stack, then each instance's
    // object across the clip tree.
    d_->mark(s.global);
    d_->mark(s.rootObject);
    for (ObjId p : s.protos) d_->mark(p);
    for (const auto& c : s.classes) d_->mark(c.second);
    for (const Interval& i : s.intervals) { d_->mark(i.target); for (const Value& v : i.args) if (v.isObj()) d_->mark(v.o); }
    for (const Streamed& x : s.streams) d_->mark(x.stream);
    for (const Value& v : d_->stack) if (v.isObj()) d_->mark(v.o);
    std::vector<const ClipState*> todo{&w_->root};
    while (!todo.empty()) {
        const ClipState* c = todo.back();
        todo.pop_back();
        for (const Instance& in : c->list) {
            d_->mark(in.object);
            for (const ClipState& k : in.child) todo.push_back(&k);
        }
    }
    s.freeList.clear();
    s.live = 0;
    size_t cells = 0;
    for (ObjId i = 1; i < s.heap.size(); ++i) {
        Object& ob = s.heap[i];
        // An unmarked live object is reset to a fresh Object, which is not live, so its slot joins
        // the free list just below.
        if (ob.live && !ob.marked) { ob = Object(); }
        if (ob.live) {
            ++s.live;
            cells += 1 + ob.props.size() + ob.elems.size();
            // An attached image counts a quarter cell per pixel.
            if (ob.image) cells += size_t(ob.image->width()) * size_t(ob.image->height()) / 4;
        } else {
            s.freeList.push_back(i);
        }
    }
    // Passing maxLiveCells switches the VM off: runQueue then drops its jobs and advanceClock only
    // moves the clock.
    if (cells > lim_.maxLiveCells) disabled_ = true;
    // The free end of the heap is given back.
    while (s.heap.size() > 1 && !s.heap.back().live) s.heap.pop_back();
    // Free ids past the trimmed end are removed so alloc never hands out a slot outside the heap.
    std::erase_if(s.freeList, [&](ObjId i) { return i >= s.heap.size(); });
    // The survivors set the threshold for the next unforced run.
    s.liveAfterGc = s.live;
}

// ---------------------------------------------------------------- properties

Prop* Vm::Impl::own(ObjId id, const QString& name)
{
    // Only the object's own properties, in order; an invalid id has none.
    if (!valid(id)) return nullptr;
    for (Prop& p : o(id).props)
        if (same(p.name, name)) return &p;
    return nullptr;
}

static bool arrayIndex(const QString& name, size_t& idx)
{
    // Decimal indices only, up to 9 digits so the value fits, with no leading zero except "0"
    // itself: "12" gives 12, while "012" and "1a" are names.
    if (name.isEmpty() || name.size() > 9) return false;
    size_t v = 0;
    for (QChar c : name) { if (c < '0' || c > '9') return false; v = v * 10 + size_t(c.unicode() - '0'); }
    if (name.size() > 1 && name[0] == '0') return false;
    idx = v;
    return true;
}

bool Vm::Impl::get(ObjId id, const QString& name, Value& out, ObjId thisObj)
{
    // thisObj is the receiver getters run with; it defaults to the object the lookup starts on.
    if (!thisObj) thisObj = id;
    ObjId cur = id;
    // The walk stops after 256 prototypes, so a prototype cycle cannot loop forever.
    for (int hops = 0; cur && hops < 256; ++hops) {
        if (!valid(cur)) return false;
        Kind k = o(cur).kind;
        // On arrays an index reads the element and length the count, before own properties; an
        // index past the end falls through to properties and prototypes.
        if (k == Kind::Array) {
            size_t idx;
            if (arrayIndex(name, idx)) {
                if (idx < o(cur).elems.size()) { out = o(cur).elems[idx]; return true; }
            } else if (name == QLatin1String("length")) {
                out = Value::num(double(o(cur).elems.size()));
                return true;
            }
        }
        // A boxed string's length is answered only on the object itself, not for objects
        // inheriting from it.
        if (k == Kind::String && cur == id && name == QLatin1String("length")) { out = Value::num(double(o(cur).prim.s.size())); return true; }
        if (Prop* p = own(cur, name)) {
            // An accessor property runs its getter with the original receiver.
            if (p->getter) {
                ObjId g = p->getter;
                Args none;
                out = call(Value::obj(g), Value::obj(thisObj), none);
                return true;
            }
            out = p->value;
            return true;
        }
        // Display objects with a serial answer their built-in properties through displayGet once
        // own properties have missed.
        if ((k == Kind::Clip || k == Kind::TextField || k == Kind::Button) && o(cur).hasSerial && displayGet(cur, name, out)) return true;
        // __proto__ is read from the link itself when no property of that name was found.
        if (name == QLatin1String("__proto__")) { out = Value::obj(o(cur).proto); return true; }
        cur = o(cur).proto;
    }
    return false;
}

Value Vm::Impl::member(const Value& on, const QString& name)
{
    // Primitives are not boxed for reads: a string's length is its size, other names come from the
    // String, Number or Boolean prototype; undefined and null read as undefined.
    if (on.type == Value::String) {
        if (name == QLatin1String("length")) return Value::num(double(on.s.size()));
        Value v;
        get(proto(PString), name, v);
        return v;
    }
    if (on.type == Value::Number) { Value v; get(proto(PNumber), name, v); return v; }
    if (on.type == Value::Boolean) { Value v; get(proto(PBoolean), name, v); return v; }
    if (!on.isObj()) return {};
    Value v;
    get(on.o, name, v);
    return v;
}

bool Vm::Impl::has(ObjId id, const QString& name)
{
    Value v;
    // True when the lookup succeeds anywhere on the chain, not only for own properties.
    return get(id, name, v);
}

void Vm::Impl::setOwn(ObjId id, const QString& name, const Value& v, uint8_t flags)
{
    if (!valid(id)) return;
    // An existing property takes the new value; flags 0 leaves its flags as they were.
    if (Prop* p = own(id, name)) { p->value = v; p->flags = flags ? flags : p->flags; return; }
    // More than 65536 properties on one object aborts the scripts.
    if (o(id).props.size() >= 65536) throw Abort{};
    grow(1 + size_t(name.size()) / 16);
    o(id).props.push_back(Prop{name, v, 0, 0, flags});
}

void Vm::Impl::set(ObjId id, const QString& name, const Value& v)
{
    if (!valid(id)) return;
    Kind k = o(id).kind;
    if (k == Kind::Array) {
        size_t idx;
        if (arrayIndex(name, idx)) {
            // An index at or past maxArrayLength aborts; a write past the end pads the array with
            // undefined, charged through grow.
            if (idx >= vm.lim_.maxArrayLength) throw Abort{};
            if (idx >= o(id).elems.size()) grow(idx + 1 - o(id).elems.size());
            auto& e = o(id).elems;
            if (idx >= e.size()) e.resize(idx + 1);
            e[idx] = v;
            return;
        }
        // Setting length truncates or pads the elements; negative, NaN or too large values are
        // ignored.
        if (name == QLatin1String("length")) {
            double n = num(v);
            if (n >= 0 && n < double(vm.lim_.maxArrayLength)) {
                if (size_t(n) > o(id).elems.size()) grow(size_t(n) - o(id).elems.size());
                o(id).elems.resize(size_t(n));
            }
            return;
        }
    }
    // __proto__ replaces the chain; a non-object value clears it.
    if (name == QLatin1String("__proto__")) { o(id).proto = v.isObj() ? v.o : 0; return; }
    if ((k == Kind::Clip || k == Kind::TextField || k == Kind::Button) && o(id).hasSerial && displaySet(id, name, v)) return;
    // A setter on the chain (addProperty) takes the write.
    for (ObjId cur = id; valid(cur);) {
        if (Prop* p = own(cur, name)) {
            if (p->setter || p->getter) {
                ObjId s = p->setter;
                if (s) { Args a{v}; call(Value::obj(s), Value::obj(id), a); }
                return;
            }
            if (cur == id) { if (!(p->flags & 4)) p->value = v; return; }
            break;
        }
        cur = o(cur).proto;
    }
    setOwn(id, name, v);
    if (k == Kind::TextField) {} // plain property on a text field
}

bool Vm::Impl::remove(ObjId id, const QString& name)
{
    if (!valid(id)) return false;
    auto& ps = o(id).props;
    for (size_t i = 0; i < ps.size(); ++i)
        if (same(ps[i].name, name)) {
            // Flag 2 marks a property that cannot be deleted.
            if (ps[i].flags & 2) return false;
            ps.erase(ps.begin() + qsizetype(i));
            return true;
        }
    return false;
}

std::vector<QString> Vm::Impl::keys(ObjId id)
{
    std::vector<QString> out;
    std::vector<QString> seen;
    // Walks the chain: array indices, named children of a clip on stage, then visible properties,
    // a name seen nearer the object hiding the same name further up; the seen list stops the walk
    // at 100000 names.
    for (ObjId cur = id; valid(cur) && seen.size() < 100000;) {
        if (o(cur).kind == Kind::Array)
            for (size_t i = 0; i < o(cur).elems.size(); ++i) out.push_back(QString::number(i));
        if (o(cur).kind == Kind::Clip && o(cur).hasSerial) {
            if (ClipState* c = clipOf(cur))
                for (const Instance& in : c->list)
                    if (!in.name.isEmpty()) out.push_back(in.name);
        }
        for (const Prop& p : o(cur).props) {
            // Hidden (flag 1) properties are not listed, and they do not hide names further up.
            if (p.flags & 1) continue;
            bool dup = false;
            for (const QString& s : seen) if (same(s, p.name)) { dup = true; break; }
            seen.push_back(p.name);
            if (!dup) out.push_back(p.name);
        }
        cur = o(cur).proto;
    }
    return out;
}

ObjId Vm::Impl::wrap(const Value& v)
{
    // Boxes primitives into objects of the matching kind; undefined and null give 0.
    switch (v.type) {
    case Value::Object: return v.o;
    case Value::String: { ObjId x = alloc(Kind::String, proto(PString)); o(x).prim = v; return x; }
    case Value::Number: { ObjId x = alloc(Kind::Number, proto(PNumber)); o(x).prim = v; return x; }
    case Value::Boolean: { ObjId x = alloc(Kind::Boolean, proto(PBoolean)); o(x).prim = v; return x; }
    default: return 0;
    }
}

// ---------------------------------------------------------------- conversions

Value Vm::Impl::prim(const Value& v, bool stringHint)
{
    // Non-objects are already primitive; a dangling id gives undefined.
    if (!v.isObj()) return v;
    if (!valid(v.o)) return Value();
    Kind k = o(v.o).kind;
    if (k == Kind::Clip || k == Kind::TextField || k == Kind::Button) {
        // A clip, text field or button whose instance has left the stage converts to undefined.
        if (o(v.o).hasSerial && find(o(v.o).serial).clip == nullptr && find(o(v.o).serial).in == nullptr) return Value();
        if (k == Kind::Clip && o(v.o).hasSerial) {
            Value f = get(v.o, QStringLiteral("toString"));
            // A clip whose toString is missing or native converts to its target path.
            if (!isFunction(f) || o(f.o).native >= 0) return Value::str(targetPath(o(v.o).serial));
        }
    }
    // A Date gives its time value unless a string is wanted.
    if (k == Kind::Date && !stringHint) return Value::num(o(v.o).prim.n);
    // valueOf then toString, swapped with the string hint; the first call returning a non-object
    // wins, and if none does a fixed placeholder string is returned.
    const char* order[2] = {"valueOf", "toString"};
    if (stringHint) std::swap(order[0], order[1]);
    for (const char* m : order) {
        Value f = get(v.o, QString::fromLatin1(m));
        if (isFunction(f)) {
            Args none;
            Value r = call(f, v, none);
            if (!r.isObj()) return r;
        }
    }
    return Value::str(k == Kind::Function ? QStringLiteral("[type Function]") : QStringLiteral("[object Object]"));
}

double Vm::Impl::num(const Value& v)
{
    switch (v.type) {
    // Undefined and null are NaN from SWF 7 on, 0 before.
    case Value::Undefined: case Value::Null: return version >= 7 ? std::nan("") : 0;
    case Value::Boolean: return v.b ? 1 : 0;
    case Value::Number: return v.n;
    case Value::String: return stringToNumber(v.s, version);
    case Value::Object: {
        Value p = prim(v);
        // An object that stays an object, or converts to undefined, is NaN.
        if (p.isObj()) return std::nan("");
        if (p.type == Value::Undefined) return std::nan("");
        return num(p);
    }
    }
    return 0;
}

QString Vm::Impl::str(const Value& v)
{
    switch (v.type) {
    // Before SWF 7 undefined converts to the empty string.
    case Value::Undefined: return version >= 7 ? QStringLiteral("undefined") : QString();
    case Value::Null: return QStringLiteral("null");
    case Value::Boolean: return v.b ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Number: return numberToString(v.n);
    case Value::String: return v.s;
    case Value::Object: {
        Value p = prim(v, true);
        if (p.isObj()) return QStringLiteral("[object Object]");
        // A clip that converts to undefined prints as empty.
        if (p.type == Value::Undefined && valid(v.o) && o(v.o).kind == Kind::Clip) return QString();
        return str(p);
    }
    }
    return {};
}

bool Vm::Impl::truthy(const Value& v)
{
    switch (v.type) {
    case Value::Undefined: case Value::Null: return false;
    case Value::Boolean: return v.b;
    case Value::Number: return v.n != 0 && !std::isnan(v.n);
    case Value::String:
        // From SWF 7 any non-empty string is true; before, only one reading as a non-zero number:
        // "2" is true, "abc" and "0" are false.
        if (version >= 7) return !v.s.isEmpty();
        { double d = stringToNumber(v.s, version); return d != 0 && !std::isnan(d); }
    case Value::Object: return true;
    }
    return false;
}

int32_t Vm::Impl::i32(const Value& v)
{
    double d = num(v);
    // NaN and infinities give 0, others wrap modulo 2^32: 4294967297 gives 1, 2147483648 gives
    // -2147483648, -1 stays -1.
    if (std::isnan(d) || std::isinf(d)) return 0;
    d = std::trunc(d);
    double m = std::fmod(d, 4294967296.0);
    if (m < 0) m += 4294967296.0;
    return int32_t(uint32_t(m));
}

bool Vm::Impl::strictEquals(const Value& a, const Value& b)
{
    // Different types are never strictly equal; numbers compare as doubles, so NaN differs from
    // itself.
    if (a.type != b.type) return false;
    switch (a.type) {
    case Value::Undefined: case Value::Null: return true;
    case Value::Boolean: return a.b == b.b;
    case Value::Number: return a.n == b.n;
    case Value::String: return a.s == b.s;
    case Value::Object: return a.o == b.o;
    }
    return false;
}

bool Vm::Impl::looseEquals(const Value& a, const Value& b)
{
    if (a.type == b.type) return strictEquals(a, b);
    auto nullish = [](const Value& v) { return v.type == Value::Undefined || v.type == Value::Null; };
    // Undefined and null equal each other and nothing else.
    if (nullish(a) && nullish(b)) return true;
    if (nullish(a) || nullish(b)) return false;
    if (a.type == Value::Number && b.type == Value::String) return a.n == num(b);
    if (a.type == Value::String && b.type == Value::Number) return num(a) == b.n;
    // Booleans become 0 or 1 and objects their primitive, then the comparison repeats.
    if (a.type == Value::Boolean) return looseEquals(Value::num(a.b ? 1 : 0), b);
    if (b.type == Value::Boolean) return looseEquals(a, Value::num(b.b ? 1 : 0));
    if (a.isObj() && !b.isObj()) { Value p = prim(a); return p.isObj() ? false : looseEquals(p, b); }
    if (b.isObj() && !a.isObj()) { Value p = prim(b); return p.isObj() ? false : looseEquals(a, p); }
    return false;
}

QString Vm::Impl::typeOf(const Value& v)
{
    switch (v.type) {
    case Value::Undefined: return QStringLiteral("undefined");
    case Value::Null: return QStringLiteral("null");
    case Value::Boolean: return QStringLiteral("boolean");
    case Value::Number: return QStringLiteral("number");
    case Value::String: return QStringLiteral("string");
    case Value::Object:
        // A dangling object id reports undefined; clips report movieclip.
        if (!valid(v.o)) return QStringLiteral("undefined");
        if (o(v.o).kind == Kind::Function) return QStringLiteral("function");
        if (o(v.o).kind == Kind::Clip) return QStringLiteral("movieclip");
        return QStringLiteral("object");
    }
    return {};
}

bool Vm::Impl::instanceOf(const Value& v, ObjId ctor)
{
    // Compares each prototype on the value's chain, up to 256 steps, with the constructor's
    // prototype property.
    if (!v.isObj() || !valid(ctor)) return false;
    Value p = get(ctor, QStringLiteral("prototype"));
    if (!p.isObj()) return false;
    ObjId cur = protoOf(v.o);
    for (int i = 0; cur && i < 256; ++i) {
        if (cur == p.o) return true;
        // implemented interfaces
        cur = protoOf(cur);
    }
    return false;
}

// ---------------------------------------------------------------- calls

Value Vm::Impl::call(const Value& fn, const Value& thisV, Args& args, ObjId home)
{
    // A value that is not a function calls to undefined.
    if (!isFunction(fn)) return Value();
    ObjId thisObj = thisV.isObj() ? thisV.o : 0;
    // Each call counts toward maxCallDepth; the Guard lowers the count on every exit, exceptions
    // included.
    if (++callDepth > vm.lim_.maxCallDepth) { --callDepth; throw Abort{}; }
    struct Guard { int& d; ~Guard() { --d; } } g{callDepth};
    const Object& f = o(fn.o);
    if (f.native >= 0) {
        size_t n = size_t(f.native);
        // A native index outside the table gives undefined.
        if (n >= natives.size()) return Value();
        NativeFn nf = natives[n];
        return nf(*this, thisObj, args);
    }
    // home is the object the method was found on; runFunction builds super from it.
    return runFunction(fn.o, thisObj, args, home);
}

Value Vm::Impl::callMethod(const Value& on, const QString& name, Args& args)
{
    Value fn = member(on, name);
    Value self = on;
    // Primitives are boxed so the method sees an object as this; undefined and null stay as they
    // are.
    if (!on.isObj() && on.type != Value::Undefined && on.type != Value::Null) self = Value::obj(wrap(on));
    ObjId home = 0;
    // home is the first object on the chain owning the name, so super inside the method starts
    // above it.
    if (on.isObj())
        for (ObjId cur = on.o; valid(cur); cur = o(cur).proto)
            if (own(cur, name)) { home = cur; break; }
    return call(fn, self, args, home);
}

Value Vm::Impl::construct(const Value& ctor, Args& args)
{
    if (!isFunction(ctor)) return Value();
    Value p = get(ctor.o, QStringLiteral("prototype"));
    ObjId obj = newObject();
    // The new object inherits from the constructor's prototype, or from Object's when there is
    // none.
    o(obj).proto = p.isObj() ? p.o : proto(PObject);
    setOwn(obj, QStringLiteral("__constructor__"), ctor, 1);
    // Before SWF 7 the instance also gets a hidden constructor property.
    if (version < 7) setOwn(obj, QStringLiteral("constructor"), ctor, 1);
    Value r = call(ctor, Value::obj(obj), args, p.isObj() ? p.o : 0);
    // A constructor returning an object replaces the new instance.
    if (r.isObj() && valid(r.o)) return r;
    return Value::obj(obj);
}

Value Vm::Impl::runFunction(ObjId fnObj, ObjId thisObj, Args& args, ObjId home)
{
    std::shared_ptr<const FunctionDef> def = o(fnObj).fn;
    if (!def || !def->code) return Value();
    Ctx c;
    c.code = def->code;
    c.d = reinterpret_cast<const uint8_t*>(def->code->constData());
    // The body ends at the definition's end, bounded by the buffer size.
    c.size = uint32_t(std::min<qsizetype>(def->code->size(), def->end));
    c.pool = def->pool;
    const Object& f = o(fnObj);
    // The scope chain captured at definition is restored; the entry that was then the target scope
    // keeps that role.
    for (size_t i = 0; i < f.scope.size(); ++i) c.scope.push_back(Scope{f.scope[i], int(i) == f.scopeTarget});
    c.target = c.baseTarget = f.serial;
    // From SWF 6 a method called on a clip acts on that clip's timeline.
    if (version >= 6 && valid(thisObj) && o(thisObj).hasSerial && (o(thisObj).kind == Kind::Clip)) {
        uint32_t ts = o(thisObj).serial;
        if (find(ts).clip) c.target = c.baseTarget = ts;
    }
    c.thisObj = thisObj;
    c.callee = fnObj;
    c.home = home;
    // A fresh locals object is the innermost scope, receiving defined locals and parameters
    // without a register.
    c.locals = alloc(Kind::Plain, 0);
    c.scope.push_back(Scope{c.locals, false});
    // DefineFunction2 bodies get regCount registers, at least 1; older bodies get 4.
    c.regs.assign(def->v2 ? std::max<size_t>(def->regCount, 1) : 4, Value());
    ObjId argsArr = 0;
    // An arguments array is built unless a DefineFunction2 body suppresses it (0x0008) without
    // preloading it (0x0004).
    bool wantArgs = !def->v2 || (def->flags & 0x0004) || !(def->flags & 0x0008);
    if (wantArgs) {
        argsArr = newArray(args);
        setOwn(argsArr, QStringLiteral("callee"), Value::obj(fnObj), 1);
    }
    ObjId superObj = 0;
    // super exists only for methods with a home, unless suppressed: an object inheriting from the
    // home's prototype that remembers the receiver and the home.
    if (home && (!def->v2 || (def->flags & 0x0010) || !(def->flags & 0x0020))) {
        superObj = alloc(Kind::Super, protoOf(home));
        o(superObj).superThis = thisObj;
        o(superObj).superHome = home;
    }
    if (def->v2) {
        size_t r = 1;
        // Preloaded values fill registers from 1 upward in the order this, arguments, super, root,
        // parent, global, each only when its flag is set; numbers past the register count are
        // skipped.
        auto put = [&](const Value& v) { if (r < c.regs.size()) c.regs[r] = v; ++r; };
        if (def->flags & 0x0001) put(Value::obj(thisObj));
        if (def->flags & 0x0004) put(Value::obj(argsArr));
        if (def->flags & 0x0010) put(Value::obj(superObj));
        if (def->flags & 0x0040) put(Value::obj(objectFor(0)));
        if (def->flags & 0x0080) put(Value::obj(objectFor(parentSerial(c.target))));
        if (def->flags & 0x0100) put(Value::obj(st().global));
        if (!(def->flags & 0x0008)) setOwn(c.locals, QStringLiteral("arguments"), Value::obj(argsArr));
        if (!(def->flags & 0x0020) && superObj) setOwn(c.locals, QStringLiteral("super"), Value::obj(superObj));
    } else {
        setOwn(c.locals, QStringLiteral("arguments"), Value::obj(argsArr));
        if (superObj) setOwn(c.locals, QStringLiteral("super"), Value::obj(superObj));
    }
    for (size_t i = 0; i < def->params.size(); ++i) {
        Value v = i < args.size() ? args[i] : Value();
        uint8_t reg = def->params[i].first;
        // Parameters with a register number go to that register; the others, and every parameter
        // of an older body, become locals.
        if (def->v2 && reg) { if (reg < c.regs.size()) c.regs[reg] = v; }
        else setOwn(c.locals, def->params[i].second, v);
    }
    size_t base = stack.size();
    exec(c, def->start, c.size);
    // Values the body left on the stack are dropped so the caller's stack is as before.
    if (stack.size() > base) stack.resize(base);
    return c.ret;
}

void Vm::Impl::runScript(const Script& code, uint32_t serial, ObjId thisObj)
{
    if (!code || code->isEmpty()) return;
    Loc l = find(serial);
    // Empty scripts are not run.
    if (!l.clip && !l.in) return; // removed before its turn
    Ctx c;
    c.code = code;
    c.d = reinterpret_cast<const uint8_t*>(code->constData());
    c.size = uint32_t(code->size());
    ObjId clip = objectFor(serial);
    // A frame or event script sees the global object below the clip, and the clip is the target
    // scope that setTarget can move.
    c.scope.push_back(Scope{st().global, false});
    c.scope.push_back(Scope{clip, true});
    c.target = c.baseTarget = serial;
    c.thisObj = thisObj ? thisObj : clip;
    // Scripts outside functions get 4 registers, as older function bodies do.
    c.regs.assign(4, Value());
    size_t base = stack.size();
    try {
        exec(c, 0, c.size);
    } catch (Throw&) {
        // an uncaught exception ends this script only
    }
    if (stack.size() > base) stack.resize(base);
}

namespace {

struct Reader
{
    // Little-endian reads within [p, end); reading past end yields 0 and sets bad.
    const uint8_t* d;
    uint32_t p, end;
    bool bad = false;
    uint8_t u8() { if (p >= end) { bad = true; return 0; } return d[p++]; }
    uint16_t u16() { uint16_t a = u8(); return uint16_t(a | (u8() << 8)); }
    int16_t s16() { return int16_t(u16()); }
    uint32_t u32() { uint32_t a = u16(); return a | (uint32_t(u16()) << 16); }
    // Reads up to a NUL, a missing terminator setting bad; UTF-8 from SWF 6, Latin-1 before.
    QString string(bool utf8)
    {
        uint32_t s = p;
        while (p < end && d[p]) ++p;
        QByteArray raw(reinterpret_cast<const char*>(d + s), qsizetype(p - s));
        if (p < end) ++p; else bad = true;
        return utf8 ? QString::fromUtf8(raw) : QString::fromLatin1(raw);
    }
};

} // namespace

void Vm::Impl::exec(Ctx& c, uint32_t pc, uint32_t end)
{
    // lo and end bound this block; a jump outside them is handed to the calling exec through
    // c.jumped and c.jumpOut.
    const uint32_t lo = pc;
    Ctx* outer = cur;
    cur = &c;
    // cur points at the running context and is put back on every exit, exceptions included.
    struct Restore { Ctx*& cur; Ctx* was; ~Restore() { cur = was; } } restore{cur, outer};
    const bool utf8 = version >= 6;
    auto pop = [&]() -> Value {
        // Popping an empty stack gives undefined instead of failing.
        if (stack.empty()) return Value();
        Value v = std::move(stack.back());
        stack.pop_back();
        return v;
    };
    auto push = [&](Value v) {
        // Stack depth and string length bounds abort the scripts; long strings are charged through
        // grow.
        if (stack.size() >= vm.lim_.maxStack) throw Abort{};
        if (v.type == Value::String) {
            if (size_t(v.s.size()) > vm.lim_.maxStringLength) throw Abort{};
            if (v.s.size() > 64) grow(size_t(v.s.size()) / 16);
        }
        stack.push_back(std::move(v));
    };
    auto popArgs = [&]() {
        double n = num(pop());
        // An argument count outside 1..65535, or NaN, takes no arguments; the count is charged to
        // ops_.
        size_t k = (n > 0 && n < 65536) ? size_t(n) : 0;
        vm.ops_ += k;
        Args a;
        for (size_t i = 0; i < k; ++i) a.push_back(pop());
        return a;
    };
    while (pc < end) {
        tick();
        uint8_t op = c.d[pc++];
        uint32_t len = 0;
        // Codes from 0x80 carry a 16-bit length; a record running past the code's end stops
        // execution.
        if (op >= 0x80) {
            if (pc + 2 > c.size) return;
            len = uint32_t(c.d[pc]) | uint32_t(c.d[pc + 1]) << 8;
            pc += 2;
        }
        uint32_t next = pc + len;
        if (next > c.size) return;
        Reader r{c.d, pc, next};
        auto jumpTo = [&](int32_t off) -> bool {
            // Offsets count from the end of the jump action. A target outside the code ends
            // execution, the end of this block finishes it normally, and any other point outside
            // the block is passed up through jumpOut.
            int64_t t = int64_t(next) + off;
            if (t < 0 || t > int64_t(c.size)) { pc = end; return false; }
            if (uint32_t(t) < lo || uint32_t(t) >= end) {
                if (uint32_t(t) == end) { pc = end; return false; }
                c.jumped = true;
                c.jumpOut = uint32_t(t);
                pc = end;
                return true;
            }
            pc = uint32_t(t);
            return false;
        };
        switch (op) {
        // Action code 0 ends the block.
        case 0x00: return;
        // ----- timeline (SWF 3)
        case 0x04: if (!c.targetGone) gotoFrameNumber(c.target, find(c.target).clip ? find(c.target).clip->frame + 1 : 0, false); break;
        case 0x05: if (!c.targetGone) gotoFrameNumber(c.target, find(c.target).clip ? find(c.target).clip->frame - 1 : 0, false); break;
        case 0x06: if (!c.targetGone) setPlaying(c.target, true); break;
        case 0x07: if (!c.targetGone) setPlaying(c.target, false); break;
        case 0x08: break; // toggle quality
        case 0x09: break; // stop sounds
        // GotoFrame and GoToLabel leave the play state as it is: gotoAndStop
        // is written with a Stop after them, gotoAndPlay with a Play.
        case 0x81: {
            int f = r.u16();
            if (!c.targetGone) { ClipState* k = find(c.target).clip; gotoFrameNumber(c.target, f, k && k->playing); }
            break;
        }
        case 0x8C: {
            QString l = r.string(utf8);
            if (!c.targetGone) { ClipState* k = find(c.target).clip; gotoFrame(c.target, Value::str(l), k && k->playing); }
            break;
        }
        case 0x9F: {
            uint8_t fl = r.u8();
            // Bit 1 of the flags adds a scene bias; bit 0 plays after the jump.
            int bias = (fl & 2) ? r.u16() : 0;
            Value f = pop();
            if (!c.targetGone) gotoFrame(c.target, f, fl & 1, bias);
            break;
        }
        case 0x8A: { r.u16(); r.u8(); break; } // wait for frame: every frame is loaded
        // The frame is popped and the skip count ignored, since every frame counts as loaded.
        case 0x8D: { r.u8(); pop(); break; }
        case 0x8B: {
            QString t = r.string(utf8);
            // An empty target returns to the base target; a path that is not a clip on stage marks
            // the target gone.
            if (t.isEmpty()) { c.target = c.baseTarget; c.targetGone = false; }
            else {
                Value v;
                uint32_t s = 0;
                if (resolvePath(c, t, v) && clipFromValue(c, v, s)) { c.target = s; c.targetGone = false; }
                else c.targetGone = true;
            }
            // Scope entries that track the target follow it when it resolved.
            for (Scope& sc : c.scope) if (sc.target) sc.obj = c.targetGone ? sc.obj : objectFor(c.target);
            break;
        }
        case 0x20: {
            Value v = pop();
            uint32_t s = 0;
            // Like the previous action, with the target popped from the stack as a clip object or
            // a path string.
            if (v.type == Value::String && v.s.isEmpty()) { c.target = c.baseTarget; c.targetGone = false; }
            else {
                Value t = v;
                if (v.type == Value::String) resolvePath(c, v.s, t);
                if (clipFromValue(c, t, s)) { c.target = s; c.targetGone = false; } else c.targetGone = true;
            }
            for (Scope& sc : c.scope) if (sc.target && !c.targetGone) sc.obj = objectFor(c.target);
            break;
        }
        case 0x83: {
            QString url = r.string(utf8), target = r.string(utf8);
            (void)url; (void)target;
            break;
        }
        case 0x9A: { r.u8(); pop(); pop(); break; } // getURL2: no browser here
        // ----- SWF 4 arithmetic and strings
        case 0x0A: { double b = num(pop()), a = num(pop()); push(Value::num(a + b)); break; }
        case 0x0B: { double b = num(pop()), a = num(pop()); push(Value::num(a - b)); break; }
        case 0x0C: { double b = num(pop()), a = num(pop()); push(Value::num(a * b)); break; }
        case 0x0D: {
            double b = num(pop()), a = num(pop());
            // Before SWF 5 a division by zero yields the string #ERROR#.
            if (b == 0 && version < 5) push(Value::str(QStringLiteral("#ERROR#")));
            else push(Value::num(a / b));
            break;
        }
        // Before SWF 5 comparisons and logic push 1 or 0 as numbers instead of booleans.
        case 0x0E: { double b = num(pop()), a = num(pop()); push(version >= 5 ? Value::boolean(a == b) : Value::num(a == b)); break; }
        case 0x0F: { double b = num(pop()), a = num(pop()); push(version >= 5 ? Value::boolean(a < b) : Value::num(a < b)); break; }
        case 0x10: { bool b = truthy(pop()), a = truthy(pop()); push(version >= 5 ? Value::boolean(a && b) : Value::num(a && b)); break; }
        case 0x11: { bool b = truthy(pop()), a = truthy(pop()); push(version >= 5 ? Value::boolean(a || b) : Value::num(a || b)); break; }
        case 0x12: { bool a = truthy(pop()); push(version >= 5 ? Value::boolean(!a) : Value::num(!a)); break; }
        case 0x13: { QString b = str(pop()), a = str(pop()); push(version >= 5 ? Value::boolean(a == b) : Value::num(a == b)); break; }
        case 0x14: case 0x31: { push(Value::num(double(str(pop()).size()))); break; }
        case 0x15: case 0x35: {
            double n = num(pop()), i = num(pop());
            QString s = str(pop());
            // The index is 1-based: on "hello" index 2 with count 3 gives "ell". A NaN index
            // starts at 0; a NaN or negative count takes the rest.
            qsizetype start = std::isnan(i) ? 0 : qsizetype(std::clamp(i - 1, 0.0, double(s.size())));
            qsizetype cnt = std::isnan(n) || n < 0 ? s.size() : qsizetype(std::min(n, double(s.size())));
            push(Value::str(s.mid(start, cnt)));
            break;
        }
        case 0x17: pop(); break;
        // Truncates toward zero; NaN gives 0.
        case 0x18: { double d = num(pop()); push(Value::num(std::isnan(d) ? 0 : std::trunc(d))); break; }
        case 0x1C: { Value n = pop(); push(getVariable(c, str(n))); break; }
        case 0x1D: { Value v = pop(); QString n = str(pop()); setVariable(c, n, v); break; }
        case 0x21: { QString b = str(pop()), a = str(pop()); push(Value::str(a + b)); break; }
        case 0x22: {
            int idx = i32(pop());
            Value t = pop();
            uint32_t s = c.target;
            Value tv = t;
            // An empty target string means the current target; an unresolved target pushes
            // undefined.
            if (t.type == Value::String) { if (t.s.isEmpty()) tv = Value::obj(objectFor(c.target)); else resolvePath(c, t.s, tv); }
            if (clipFromValue(c, tv, s)) push(propertyByIndex(s, idx)); else push(Value());
            break;
        }
        case 0x23: {
            Value v = pop();
            int idx = i32(pop());
            Value t = pop();
            uint32_t s = c.target;
            Value tv = t;
            if (t.type == Value::String) { if (t.s.isEmpty()) tv = Value::obj(objectFor(c.target)); else resolvePath(c, t.s, tv); }
            if (clipFromValue(c, tv, s)) setPropertyByIndex(s, idx, v);
            break;
        }
        case 0x24: { // duplicateMovieClip(target, name, depth)
            double depth = num(pop());
            QString name = str(pop());
            Value t = pop();
            Value tv = t;
            if (t.type == Value::String) resolvePath(c, t.s, tv);
            uint32_t s;
            if (clipFromValue(c, tv, s)) {
                ObjId ob = objectFor(s);
                // The depth is passed minus kScriptDepthBase to the clip's duplicateMovieClip
                // method.
                Args a{Value::str(name), Value::num(depth - kScriptDepthBase)};
                callMethod(Value::obj(ob), QStringLiteral("duplicateMovieClip"), a);
            }
            break;
        }
        case 0x25: {
            Value t = pop();
            Value tv = t;
            if (t.type == Value::String) resolvePath(c, t.s, tv);
            uint32_t s;
            if (clipFromValue(c, tv, s)) removeClip(s);
            break;
        }
        case 0x26: { Value v = pop(); trace(v.type == Value::Undefined ? QStringLiteral("undefined") : str(v)); break; }
        case 0x27: { pop(); if (truthy(pop())) { pop(); pop(); pop(); pop(); } break; } // startDrag: no pointer dragging
        case 0x28: break;
        case 0x29: { QString b = str(pop()), a = str(pop()); push(version >= 5 ? Value::boolean(a < b) : Value::num(a < b)); break; }
        case 0x68: { QString b = str(pop()), a = str(pop()); push(Value::boolean(a > b)); break; }
        case 0x30: {
            double m = num(pop());
            // A generator kept in the state keeps seeks equal to playing.
            uint32_t& x = st().rng;
            // A 32-bit xorshift step; random(m) gives x mod m, and 0 when m is below 1.
            x ^= x << 13; x ^= x >> 17; x ^= x << 5;
            push(Value::num(m >= 1 ? double(x % uint32_t(std::min(m, 4294967295.0))) : 0));
            break;
        }
        // An empty string gives 0.
        case 0x32: case 0x36: { QString s = str(pop()); push(Value::num(s.isEmpty() ? 0 : s[0].unicode())); break; }
        case 0x33: case 0x37: { int32_t d = i32(pop()); push(Value::str(QString(QChar(char16_t(uint32_t(d) & 0xFFFF))))); break; }
        // getTimer reads the world clock in whole milliseconds.
        case 0x34: push(Value::num(std::floor(vm.world()->clockMs))); break;
        // ----- SWF 5
        case 0x3A: { QString n = str(pop()); Value ob = pop(); push(Value::boolean(ob.isObj() && remove(ob.o, n))); break; }
        case 0x3B: {
            QString n = str(pop());
            bool done = false;
            // Only the innermost scope owning the name is tried; the deletion may still fail on an
            // undeletable property.
            for (auto it = c.scope.rbegin(); it != c.scope.rend() && !done; ++it)
                if (own(it->obj, n)) { done = remove(it->obj, n); break; }
            push(Value::boolean(done));
            break;
        }
        // Inside a function the name goes to its locals; without locals it goes to the target
        // clip.
        case 0x3C: { Value v = pop(); QString n = str(pop()); setOwn(c.locals ? c.locals : targetObject(c), n, v); break; }
        // Declares the name as undefined only where it does not exist yet.
        case 0x41: { QString n = str(pop()); ObjId l = c.locals ? c.locals : targetObject(c); if (!own(l, n)) setOwn(l, n, Value()); break; }
        case 0x3D: {
            QString n = str(pop());
            Args a = popArgs();
            Value fn = getVariable(c, n);
            // A function called by name gets the target clip as this.
            Value self = Value::obj(objectFor(c.target));
            push(call(fn, self, a));
            break;
        }
        case 0x52: {
            Value nameV = pop();
            Value on = pop();
            Args a = popArgs();
            // An empty or undefined method name calls the value itself.
            if (nameV.type == Value::Undefined || (nameV.type == Value::String && nameV.s.isEmpty())) {
                if (on.isObj() && valid(on.o) && o(on.o).kind == Kind::Super) {
                    // super(): the constructor of the class above
                    ObjId home = o(on.o).superHome;
                    // super() calls the home's __constructor__, failing that the constructor of
                    // the prototype above, with the original receiver and a home one level up.
                    Value ctor = get(home, QStringLiteral("__constructor__"));
                    if (!isFunction(ctor)) ctor = get(protoOf(home), QStringLiteral("constructor"));
                    push(call(ctor, Value::obj(o(on.o).superThis), a, protoOf(home)));
                } else {
                    push(call(on, Value(), a));
                }
                break;
            }
            QString name = str(nameV);
            if (on.isObj() && valid(on.o) && o(on.o).kind == Kind::Super) {
                ObjId home = o(on.o).superHome;
                // super.name is looked up from above the home with the original receiver for
                // getters, and the object owning the method becomes the next home.
                ObjId start = protoOf(home);
                Value fn;
                get(start, name, fn, o(on.o).superThis);
                ObjId found = 0;
                for (ObjId cur = start; valid(cur); cur = o(cur).proto) if (own(cur, name)) { found = cur; break; }
                push(call(fn, Value::obj(o(on.o).superThis), a, found));
                break;
            }
            push(callMethod(on, name, a));
            break;
        }
        // Return ends this block; enclosing blocks see c.returned and stop too.
        case 0x3E: c.ret = pop(); c.returned = true; pc = end; return;
        // fmod keeps the dividend's sign: -7 % 3 gives -1.
        case 0x3F: { double b = num(pop()), a = num(pop()); push(Value::num(std::fmod(a, b))); break; }
        case 0x40: {
            QString n = str(pop());
            Args a = popArgs();
            Value ctor = getVariable(c, n);
            push(construct(ctor, a));
            break;
        }
        case 0x53: {
            Value nameV = pop();
            Value on = pop();
            Args a = popArgs();
            // An empty or undefined name constructs the value itself.
            Value ctor = (nameV.type == Value::Undefined || (nameV.type == Value::String && nameV.s.isEmpty())) ? on : member(on, str(nameV));
            push(construct(ctor, a));
            break;
        }
        case 0x42: {
            Args a = popArgs();
            push(Value::obj(newArray(a)));
            break;
        }
        case 0x43: {
            double n = num(pop());
            size_t k = (n > 0 && n < 65536) ? size_t(n) : 0;
            vm.ops_ += k;
            ObjId ob = newObject();
            // Pairs are popped value first, then name.
            for (size_t i = 0; i < k; ++i) { Value v = pop(); QString name = str(pop()); set(ob, name, v); }
            push(Value::obj(ob));
            break;
        }
        case 0x44: push(Value::str(typeOf(pop()))); break;
        case 0x45: {
            Value v = pop();
            uint32_t s;
            // Only objects of a clip still on stage have a target path; others push undefined.
            if (v.isObj() && valid(v.o) && o(v.o).hasSerial && clipFromValue(c, v, s)) push(Value::str(targetPath(s)));
            else push(Value());
            break;
        }
        case 0x46: case 0x55: {
            Value v = pop();
            if (op == 0x46) { QString n = str(v); v = n.isEmpty() ? Value() : getVariable(c, n); }
            // A null marker goes below the names so the loop knows where they end.
            push(Value::null());
            if (v.isObj()) {
                // for..in sees the latest properties first, as Flash does
                std::vector<QString> ks = keys(v.o);
                vm.ops_ += ks.size();
                for (const QString& k : ks) push(Value::str(k));
            }
            break;
        }
        case 0x47: {
            Value b = prim(pop()), a = prim(pop());
            // Concatenates if either side is a string after conversion, adds otherwise.
            if (a.type == Value::String || b.type == Value::String) push(Value::str(str(a) + str(b)));
            else push(Value::num(num(a) + num(b)));
            break;
        }
        case 0x48: case 0x67: {
            Value b = prim(pop()), a = prim(pop());
            if (op == 0x67) std::swap(a, b);
            if (a.type == Value::String && b.type == Value::String) push(Value::boolean(a.s < b.s));
            else {
                double x = num(a), y = num(b);
                // A NaN operand gives undefined, not false.
                if (std::isnan(x) || std::isnan(y)) push(Value()); else push(Value::boolean(x < y));
            }
            break;
        }
        case 0x49: { Value b = pop(), a = pop(); push(Value::boolean(looseEquals(a, b))); break; }
        case 0x66: { Value b = pop(), a = pop(); push(Value::boolean(strictEquals(a, b))); break; }
        case 0x4A: push(Value::num(num(pop()))); break;
        case 0x4B: push(Value::str(str(pop()))); break;
        case 0x4C: { Value v = stack.empty() ? Value() : stack.back(); push(v); break; }
        case 0x4D: { Value a = pop(), b = pop(); push(a); push(b); break; }
        case 0x4E: {
            Value n = pop();
            Value on = pop();
            push(member(on, str(n)));
            break;
        }
        case 0x4F: {
            Value v = pop();
            Value n = pop();
            Value on = pop();
            if (on.isObj()) set(on.o, str(n), v);
            break;
        }
        case 0x50: push(Value::num(num(pop()) + 1)); break;
        case 0x51: push(Value::num(num(pop()) - 1)); break;
        case 0x54: {
            Value ctor = pop();
            Value v = pop();
            push(Value::boolean(ctor.isObj() && instanceOf(v, ctor.o)));
            break;
        }
        case 0x60: { int32_t b = i32(pop()), a = i32(pop()); push(Value::num(a & b)); break; }
        case 0x61: { int32_t b = i32(pop()), a = i32(pop()); push(Value::num(a | b)); break; }
        case 0x62: { int32_t b = i32(pop()), a = i32(pop()); push(Value::num(a ^ b)); break; }
        // Shift counts use their low 5 bits; the unsigned right shift gives a non-negative number.
        case 0x63: { int32_t b = i32(pop()), a = i32(pop()); push(Value::num(int32_t(uint32_t(a) << (b & 31)))); break; }
        case 0x64: { int32_t b = i32(pop()), a = i32(pop()); push(Value::num(a >> (b & 31))); break; }
        case 0x65: { int32_t b = i32(pop()), a = i32(pop()); push(Value::num(double(uint32_t(a) >> (b & 31)))); break; }
        case 0x69: { // extends
            Value sup = pop(), sub = pop();
            if (sub.isObj() && sup.isObj()) {
                Value sp = get(sup.o, QStringLiteral("prototype"));
                // The subclass gets a new prototype inheriting the superclass's, with hidden
                // __constructor__ and constructor pointing at the superclass.
                ObjId p = alloc(Kind::Plain, sp.isObj() ? sp.o : 0);
                setOwn(p, QStringLiteral("__constructor__"), sup, 1);
                setOwn(p, QStringLiteral("constructor"), sup, 1);
                setOwn(sub.o, QStringLiteral("prototype"), Value::obj(p), 1);
            }
            break;
        }
        // Caught by an enclosing try action, or else by runScript, the job runner or the handler
        // callers.
        case 0x2A: throw Throw{pop()};
        case 0x2B: { // cast
            Value v = pop(), ctor = pop();
            push(ctor.isObj() && instanceOf(v, ctor.o) ? v : Value::null());
            break;
        }
        case 0x2C: { // implements: recorded as nothing; instanceof follows prototypes only
            pop();
            // The interface list is popped and discarded.
            Args a = popArgs();
            break;
        }
        case 0x87: {
            uint8_t reg = r.u8();
            // The value stays on the stack.
            Value v = stack.empty() ? Value() : stack.back();
            if (reg < c.regs.size()) c.regs[reg] = v;
            break;
        }
        case 0x88: {
            unsigned n = r.u16();
            // The new pool replaces the context's; functions defined after it keep a pointer to
            // it.
            auto pool = std::make_shared<std::vector<QString>>();
            for (unsigned i = 0; i < n && !r.bad; ++i) { tick(); pool->push_back(r.string(utf8)); }
            c.pool = pool;
            break;
        }
        case 0x96: {
            while (r.p < r.end && !r.bad) {
                tick();
                uint8_t t = r.u8();
                switch (t) {
                case 0: push(Value::str(r.string(utf8))); break;
                // Push types: string, float, null, undefined, register, boolean, double, integer,
                // then pool index with 8 or 16 bits; a float is widened to a double.
                case 1: { uint32_t b = r.u32(); float f; std::memcpy(&f, &b, 4); push(Value::num(f)); break; }
                case 2: push(Value::null()); break;
                case 3: push(Value()); break;
                case 4: { uint8_t reg = r.u8(); push(reg < c.regs.size() ? c.regs[reg] : Value()); break; }
                case 5: push(Value::boolean(r.u8() != 0)); break;
                case 6: {
                    // A double is stored as two 32-bit halves, the high half first.
                    uint64_t hi = r.u32(), lo2 = r.u32();
                    uint64_t b = hi << 32 | lo2;
                    double d; std::memcpy(&d, &b, 8);
                    push(Value::num(d));
                    break;
                }
                case 7: push(Value::num(double(int32_t(r.u32())))); break;
                case 8: case 9: {
                    unsigned i = t == 8 ? r.u8() : r.u16();
                    push(c.pool && i < c.pool->size() ? Value::str((*c.pool)[i]) : Value());
                    break;
                }
                // An unknown type stops reading this push.
                default: r.bad = true; break;
                }
            }
            break;
        }
        // continue skips the step to next, keeping the position set by jumpTo.
        case 0x99: { int16_t off = r.s16(); if (jumpTo(off)) return; continue; }
        case 0x9D: {
            int16_t off = r.s16();
            if (truthy(pop())) { if (jumpTo(off)) return; continue; }
            break;
        }
        case 0x9E: { // call a frame's actions
            Value f = pop();
            Loc l = find(c.target);
            if (l.clip) {
                const Timeline* tl = runner.timelineOf(*l.clip);
                int fr = -1;
                // A string is tried as a frame label first; otherwise the value is a 1-based frame
                // number.
                if (f.type == Value::String) fr = frameOfLabel(*l.clip, f.s);
                if (fr < 0) { double d = num(f); if (std::isfinite(d) && std::fabs(d) < 1e9) fr = int(d) - 1; }
                if (tl && fr >= 0 && fr < int(tl->frames.size())) {
                    // a frame's scripts called from here nest like a function call
                    if (++callDepth > vm.lim_.maxCallDepth) { --callDepth; throw Abort{}; }
                    struct Guard { int& d; ~Guard() { --d; } } g{callDepth};
                    // The list is copied, since the scripts can change the timeline while they
                    // run.
                    std::vector<Script> scripts = tl->frames[size_t(fr)].actions;
                    for (const Script& sc : scripts) runScript(sc, c.target);
                }
            }
            break;
        }
        case 0x9B: case 0x8E: {
            // The body stays in the defining script's buffer, from the end of this action for
            // codeSize bytes clamped to the code; it keeps the current constant pool, target and
            // scope chain.
            auto def = std::make_shared<FunctionDef>();
            def->v2 = op == 0x8E;
            def->name = r.string(utf8);
            unsigned np = r.u16();
            if (def->v2) def->regCount = r.u8();
            if (def->v2) def->flags = r.u16();
            for (unsigned i = 0; i < np && !r.bad; ++i) {
                tick();
                if (def->v2) { uint8_t reg = r.u8(); def->params.emplace_back(reg, r.string(utf8)); }
                else def->params.emplace_back(0, r.string(utf8));
            }
            uint32_t codeSize = r.u16();
            def->code = c.code;
            def->start = next;
            def->end = std::min(c.size, next + codeSize);
            def->pool = c.pool;
            ObjId f = alloc(Kind::Function, proto(PFunction));
            o(f).fn = def;
            o(f).serial = c.target;
            for (size_t i = 0; i < c.scope.size(); ++i) {
                o(f).scope.push_back(c.scope[i].obj);
                if (c.scope[i].target) o(f).scopeTarget = int16_t(i);
            }
            // Each function gets a fresh prototype whose hidden constructor points back at it.
            ObjId p = newObject();
            setOwn(p, QStringLiteral("constructor"), Value::obj(f), 1);
            setOwn(f, QStringLiteral("prototype"), Value::obj(p), 1);
            // An anonymous function is pushed; a named one is stored like a local.
            if (def->name.isEmpty()) push(Value::obj(f));
            else setOwn(c.locals ? c.locals : targetObject(c), def->name, Value::obj(f));
            // Execution resumes after the body.
            pc = def->end;
            continue;
        }
        case 0x94: { // with
            uint32_t size = r.u16();
            Value v = pop();
            uint32_t bodyEnd = std::min(c.size, next + size);
            ObjId ob = v.isObj() ? v.o : wrap(v);
            // An undefined or null object, or a scope chain deeper than 64, skips the body.
            if (!ob || c.scope.size() > 64) { pc = bodyEnd; continue; }
            if (blockDepth >= vm.lim_.maxBlockNesting) throw Abort{};
            ++blockDepth;
            struct Leave { int& d; ~Leave() { --d; } } leave{blockDepth};
            c.scope.push_back(Scope{ob, false});
            // The pushed scope is removed when the body ends, by any path.
            struct Pop { Ctx& c; size_t n; ~Pop() { c.scope.resize(n); } } popScope{c, c.scope.size() - 1};
            exec(c, next, bodyEnd);
            // A return inside the body ends this block too; a jump out of it continues here if it
            // lands inside this block, else it is passed further up.
            if (c.returned) { pc = end; return; }
            if (c.jumped) {
                c.jumped = false;
                uint32_t t = c.jumpOut;
                if (t < lo || t >= end) { c.jumped = true; c.jumpOut = t; pc = end; return; }
                pc = t;
                continue;
            }
            pc = bodyEnd;
            continue;
        }
        case 0x8F: { // try
            uint8_t fl = r.u8();
            // Flags: bit 0 a catch block, bit 1 a finally block, bit 2 the caught value goes to a
            // register instead of a named variable.
            uint32_t trySize = r.u16(), catchSize = r.u16(), finSize = r.u16();
            bool inReg = fl & 4;
            QString catchName;
            uint8_t catchReg = 0;
            if (inReg) catchReg = r.u8(); else catchName = r.string(utf8);
            uint32_t tryStart = next, catchStart = std::min(c.size, tryStart + trySize);
            uint32_t finStart = std::min(c.size, catchStart + catchSize), after = std::min(c.size, finStart + finSize);
            size_t depthBefore = stack.size();
            size_t scopeBefore = c.scope.size();
            if (blockDepth >= vm.lim_.maxBlockNesting) throw Abort{};
            ++blockDepth;
            struct Leave { int& d; ~Leave() { --d; } } leave{blockDepth};
            std::optional<Throw> pending;
            try {
                exec(c, tryStart, catchStart);
            } catch (Throw& t) {
                // A throw resets the stack and scope chain to their state at entry.
                stack.resize(std::min(stack.size(), depthBefore));
                c.scope.resize(scopeBefore);
                if (fl & 1) {
                    if (inReg) { if (catchReg < c.regs.size()) c.regs[catchReg] = t.v; }
                    else setOwn(c.locals ? c.locals : targetObject(c), catchName, t.v);
                    try {
                        c.jumped = false;
                        exec(c, catchStart, finStart);
                    } catch (Throw& t2) {
                        // A throw from the catch block, or one with no catch block, is held until
                        // finally has run.
                        pending = t2;
                    }
                } else {
                    pending = t;
                }
            }
            // The outcome of try and catch is saved because finally runs with return and jump
            // cleared.
            bool wasReturned = c.returned;
            Value ret = c.ret;
            bool jumped = c.jumped;
            uint32_t jt = c.jumpOut;
            if (fl & 2) {
                c.returned = false;
                c.jumped = false;
                exec(c, finStart, after);
                if (c.returned) { pc = end; return; } // a return in finally wins
            }
            // A held exception is rethrown after finally, ahead of any saved return.
            if (pending) throw *pending;
            c.returned = wasReturned;
            c.ret = ret;
            if (wasReturned) { pc = end; return; }
            if (jumped) {
                if (jt < lo || jt >= end) { c.jumped = true; c.jumpOut = jt; pc = end; return; }
                c.jumped = false;
                pc = jt;
                continue;
            }
            pc = after;
            continue;
        }
        // The length read above lets unknown actions be stepped over.
        default: break; // unknown actions are skipped
        }
        if (c.returned) return;
        pc = next;
    }
}

// ---------------------------------------------------------------- variables

Value Vm::Impl::clipValue(uint32_t serial)
{
    ObjId id = objectFor(serial);
    // A serial with no object gives undefined.
    return id ? Value::obj(id) : Value();
}

bool Vm::Impl::clipFromValue(Ctx& c, const Value& v, uint32_t& serial)
{
    // A clip object must still be on stage. Any other string, number or object is read as a path,
    // which must lead to an instance on stage or to the root, serial 0.
    if (v.isObj() && valid(v.o) && o(v.o).hasSerial) {
        Loc l = find(o(v.o).serial);
        if (!l.clip && !l.in) return false;
        serial = o(v.o).serial;
        return true;
    }
    if (v.type == Value::String || v.type == Value::Number || v.isObj()) {
        // anything else names a clip by its text (objects through toString)
        QString s = str(v);
        Value t;
        if (!s.isEmpty() && resolvePath(c, s, t) && t.isObj() && valid(t.o) && o(t.o).hasSerial && (find(o(t.o).serial).in || o(t.o).serial == 0)) {
            serial = o(t.o).serial;
            return true;
        }
    }
    return false;
}

// Slash paths (/a/b, ../c, a/b) and dot paths (_root.a.b, _parent.x) to a value.
bool Vm::Impl::resolvePath(Ctx& c, const QString& path, Value& out)
{
    // An empty path is the current target.
    if (path.isEmpty()) { out = clipValue(c.target); return true; }
    // target:name splits at the last colon; the name is a member of the target, or a further path
    // from it when it holds dots or slashes.
    qsizetype colon = path.lastIndexOf(':');
    if (colon >= 0) {
        // target:name
        Value base;
        if (!resolvePath(c, path.left(colon), base) || !base.isObj()) return false;
        QString rest = path.mid(colon + 1);
        uint32_t bs;
        if ((rest.contains('.') || rest.contains('/')) && clipFromValue(c, base, bs)) {
            // a path again, from that clip
            Ctx from = c;
            from.target = from.baseTarget = bs;
            return resolvePath(from, rest, out);
        }
        out = member(base, rest);
        return !out.isUndef();
    }
    QString p = path;
    Value cur = clipValue(c.target);
    bool slash = p.contains('/');
    // A leading slash starts from the root clip.
    if (slash && p.startsWith('/')) { cur = clipValue(0); p = p.mid(1); }
    QStringList parts = slash ? p.split('/', Qt::SkipEmptyParts) : p.split('.', Qt::KeepEmptyParts);
    bool first = true;
    for (const QString& part : parts) {
        // An empty segment, as in a..b, fails the whole path.
        if (part.isEmpty()) return false;
        // .. moves to the parent; it fails on the root, which has no instance.
        if (part == QLatin1String("..")) {
            uint32_t s;
            if (!clipFromValue(c, cur, s)) return false;
            Loc l = find(s);
            if (!l.in) return false;
            cur = clipValue(parentSerial(s));
            first = false;
            continue;
        }
        if (first && !slash) {
            // the first name of a dot path is a variable in scope
            Value v = getVariable(c, part);
            if (v.isUndef()) v = member(clipValue(c.target), part);
            if (v.isUndef() && same(part, QStringLiteral("_root"))) v = clipValue(0);
            cur = v;
            first = false;
            continue;
        }
        if (first && slash) {
            if (same(part, QStringLiteral("_root")) || part.startsWith(QLatin1String("_level"))) { cur = clipValue(0); first = false; continue; }
        }
        first = false;
        if (!cur.isObj()) return false;
        cur = member(cur, part);
    }
    out = cur;
    return !out.isUndef();
}

Value Vm::Impl::getVariable(Ctx& c, const QString& name)
{
    if (name.isEmpty()) return {};
    // target:variable and slash/dot paths
    qsizetype colon = name.lastIndexOf(':');
    // Names with a colon, a slash or an inner dot are paths: the last part is the variable, the
    // rest resolves to its object.
    if (colon >= 0 || name.contains('/') || (name.contains('.') && !name.startsWith('.'))) {
        QString pathPart, var;
        if (colon >= 0) { pathPart = name.left(colon); var = name.mid(colon + 1); }
        else if (name.contains('/')) {
            qsizetype sl = name.lastIndexOf('/');
            Value whole;
            // A slash name is first tried as a whole path, which finds clips such as /a/b, before
            // its last part is taken as a variable.
            if (resolvePath(c, name, whole)) return whole;
            pathPart = name.left(sl); var = name.mid(sl + 1);
            if (pathPart.isEmpty()) pathPart = QStringLiteral("/");
        } else {
            qsizetype dot = name.lastIndexOf('.');
            pathPart = name.left(dot); var = name.mid(dot + 1);
        }
        Value base;
        if (!resolvePath(c, pathPart, base) || !base.isObj()) return {};
        return member(base, var);
    }
    // this is the function's receiver, else the target clip.
    if (name == QLatin1String("this")) return c.thisObj ? Value::obj(c.thisObj) : clipValue(c.target);
    if (same(name, QStringLiteral("_global"))) return Value::obj(st().global);
    // Scopes are searched innermost first.
    for (auto it = c.scope.rbegin(); it != c.scope.rend(); ++it) {
        Value v;
        if (valid(it->obj) && get(it->obj, name, v)) return v;
    }
    // _root and _levelN are fallbacks, used only when no scope defines the name.
    if (same(name, QStringLiteral("_root")) || name.startsWith(QLatin1String("_level"))) return clipValue(0);
    return {};
}

void Vm::Impl::setVariable(Ctx& c, const QString& name, const Value& v)
{
    if (name.isEmpty()) return;
    qsizetype colon = name.lastIndexOf(':');
    if (colon >= 0 || name.contains('/') || (name.contains('.') && !name.startsWith('.'))) {
        QString pathPart, var;
        if (colon >= 0) { pathPart = name.left(colon); var = name.mid(colon + 1); }
        else if (name.contains('/')) { qsizetype sl = name.lastIndexOf('/'); pathPart = name.left(sl); var = name.mid(sl + 1); if (pathPart.isEmpty()) pathPart = QStringLiteral("/"); }
        else { qsizetype dot = name.lastIndexOf('.'); pathPart = name.left(dot); var = name.mid(dot + 1); }
        Value base;
        if (resolvePath(c, pathPart, base) && base.isObj()) set(base.o, var, v);
        return;
    }
    for (auto it = c.scope.rbegin(); it != c.scope.rend(); ++it) {
        if (!valid(it->obj)) continue;
        // The write goes to the innermost scope that is the target or, the global object excepted,
        // already has the name, so new variables land on the target clip.
        if (it->target || (it->obj != st().global && has(it->obj, name))) { set(it->obj, name, v); return; }
    }
    set(targetObject(c), name, v);
}

// ---------------------------------------------------------------- NetStream

double Vm::Impl::streamDuration(ObjId stream)
{
    if (!valid(stream) || o(stream).prim.type != Value::String) return -1;
    QString path = localMediaPath(vm.baseDir, o(stream).prim.s);
    if (path.isEmpty()) return -1;
    auto it = flvs.find(path);
    // Loads are cached by path, failures included, so a missing file is probed once.
    if (it == flvs.end()) it = flvs.emplace(path, loadFlv(path, movie.limits())).first;
    return it->second ? double(it->second->duration) : -1;
}

void Vm::Impl::streamStatus(ObjId stream, const QString& code, const QString& level)
{
    Value handler = get(stream, QStringLiteral("onStatus"));
    if (!isFunction(handler)) return;
    ObjId info = newObject();
    setOwn(info, QStringLiteral("code"), Value::str(code));
    setOwn(info, QStringLiteral("level"), Value::str(level));
    Args a{Value::obj(info)};
    // Exceptions thrown by onStatus are swallowed.
    try { call(handler, Value::obj(stream), a); } catch (Throw&) {}
}

// Streams that reached their end tell it once.
void Vm::Impl::streamsTick()
{
    std::vector<ObjId> ended;
    for (Streamed& x : st().streams) {
        // Paused and already ended streams are skipped, so each reports its end once.
        if (x.paused || x.ended) continue;
        double d = streamDuration(x.stream);
        if (d >= 0 && vm.world()->clockMs - x.startMs > d) { x.ended = true; ended.push_back(x.stream); }
    }
    // Notifications follow the scan, so handlers that change the stream list do not disturb it.
    for (ObjId s : ended) streamStatus(s, QStringLiteral("NetStream.Play.Stop"), QStringLiteral("status"));
}

// ---------------------------------------------------------------- the queue

// The class registered for a clip's character: its prototype, then its constructor.
void Vm::Impl::constructClip(uint32_t serial)
{
    Loc l = find(serial);
    if (!l.in) return;
    uint16_t charId = l.in->charId;
    ObjId ctor = 0;
    // The first registered class whose exported symbol is this character wins.
    for (const auto& c : st().classes)
        if (movie.exported(c.first) == charId) { ctor = c.second; break; }
    if (!ctor) return;
    ObjId ob = objectFor(serial);
    Value p = get(ctor, QStringLiteral("prototype"));
    if (!ob || !p.isObj()) return;
    // The prototype is set before the constructor runs, so methods are visible inside it.
    o(ob).proto = p.o;
    Args none;
    call(Value::obj(ctor), Value::obj(ob), none, p.o);
}

void Vm::Impl::clipEvent(uint32_t serial, uint32_t event, const QString& handler)
{
    Loc l = find(serial);
    if (l.in && l.in->clipActions) {
        auto acts = l.in->clipActions;
        for (const ClipAction& a : *acts)
            if (a.events & event) runScript(a.code, serial);
    }
    // Clip-action scripts run before the named handler.
    if (!handler.isEmpty()) callHandler(serial, handler);
}

void Vm::Impl::callHandler(uint32_t serial, const QString& name, Args args)
{
    ObjId ob = objectFor(serial);
    if (!ob) return;
    Value fn = get(ob, name);
    if (isFunction(fn)) {
        // A script exception ends only the handler.
        try { call(fn, Value::obj(ob), args); } catch (Throw&) {}
    }
}

} // namespace swf::avm1

namespace swf::avm1 {

Vm::Vm(const Movie& movie, TimelineRunner& runner) : d_(std::make_unique<Impl>(*this, movie, runner)) {}
Vm::~Vm() = default;

void Vm::attach(World* w)
{
    w_ = w;
    // Attaching or detaching a world clears the lookup index and pending jobs; setup runs for a
    // world whose scripts are not ready.
    d_->index.clear();
    d_->indexWorld = nullptr;
    d_->queue.clear();
    if (w_ && !w_->scripts().ready) d_->setup();
}

Vm::Loc Vm::find(uint32_t serial) { return d_->find(serial); }

void Vm::frameReached(ClipState& c, const FrameDef& f)
{
    if (!w_) return;
    // Init actions run once per sprite per world, queued ahead of the frame's own actions.
    for (const auto& [sprite, code] : f.initActions) {
        auto& done = w_->own().initDone;
        if (std::find(done.begin(), done.end(), sprite) != done.end()) continue;
        done.push_back(sprite);
        d_->queue.push_back(Impl::Job{Impl::Job::Init, c.serial, code, 0});
    }
    for (const Script& s : f.actions) d_->queue.push_back(Impl::Job{Impl::Job::Code, c.serial, s, 0});
}

void Vm::placed(ClipState& parent, Instance& in)
{
    (void)parent;
    if (!w_) return;
    // registerClass names an exported symbol: its character's instances get the class
    bool registered = false;
    // Only instances placed by the timeline, not made by a script, get a class constructor job.
    if (in.made == Instance::Made::No)
        for (const auto& c : w_->scripts().classes)
            if (d_->movie.exported(c.first) == in.charId) registered = true;
    if (registered) d_->queue.push_back(Impl::Job{Impl::Job::Construct, in.serial, {}, 0});
    if (in.clipActions) {
        uint32_t ev = 0;
        for (const ClipAction& a : *in.clipActions) ev |= a.events;
        // Initialize is queued before Load.
        if (ev & ClipEvent::Initialize) d_->queue.push_back(Impl::Job{Impl::Job::Event, in.serial, {}, ClipEvent::Initialize});
        if (ev & ClipEvent::Load) d_->queue.push_back(Impl::Job{Impl::Job::Event, in.serial, {}, ClipEvent::Load});
    }
    if (in.text || (d_->movie.typeOf(in.charId) && *d_->movie.typeOf(in.charId) == CharType::EditText)) {
        const EditText* e = d_->movie.editText(in.charId);
        // Once a variable-bound text field appears, runQueue keeps updating bound texts on every
        // call.
        if (e && !e->variable.isEmpty() && !w_->scripts().boundTexts) w_->own().boundTexts = true;
    }
}

void Vm::removing(ClipState& parent, Instance& in)
{
    (void)parent;
    if (!w_ || !in.clipActions) return;
    for (const ClipAction& a : *in.clipActions)
        if (a.events & ClipEvent::Unload) {
            // the instance is gone when this runs: its parent runs the code
            d_->queue.push_back(Impl::Job{Impl::Job::Code, parent.serial, a.code, 0});
        }
}

void Vm::enterFrame(ClipState& c)
{
    if (!w_) return;
    Loc l = d_->find(c.serial);
    bool events = l.in && l.in->clipActions;
    // Queued only for clips with clip actions or a script object; for the root, the world's root
    // object decides.
    bool object = l.in ? l.in->object != 0 : w_->scripts().rootObject != 0;
    if (events || object) d_->queue.push_back(Impl::Job{Impl::Job::Event, c.serial, {}, ClipEvent::EnterFrame});
}

void Vm::runQueue()
{
    // A disabled VM drops its jobs without running them.
    if (disabled_) d_->queue.clear();
    // running keeps a nested runQueue from a script from starting a second pass.
    if (!w_ || d_->running || disabled_) return;
    if (d_->queue.empty() && !w_->scripts().boundTexts) return;
    d_->running = true;
    try {
        size_t jobs = 0;
        // Jobs queued while running are run in the same pass, first in first out; more than a
        // million aborts.
        while (!d_->queue.empty()) {
            if (++jobs > 1'000'000) throw Abort{};
            Impl::Job j = std::move(d_->queue.front());
            d_->queue.pop_front();
            // A script exception ends only its own job.
            try {
                switch (j.type) {
                case Impl::Job::Code: d_->runScript(j.code, j.serial); break;
                case Impl::Job::Init: d_->runScript(j.code, j.serial); break;
                case Impl::Job::Event:
                    if (j.event == ClipEvent::EnterFrame) d_->clipEvent(j.serial, j.event, QStringLiteral("onEnterFrame"));
                    else if (j.event == ClipEvent::Load) d_->clipEvent(j.serial, j.event, QStringLiteral("onLoad"));
                    else d_->clipEvent(j.serial, j.event, QString());
                    break;
                case Impl::Job::Construct: d_->constructClip(j.serial); break;
                }
            } catch (Throw&) {
            }
        }
        // Bound text fields are refreshed after all jobs.
        d_->updateBoundTexts();
    } catch (Abort&) {
        // Past a bound: this tick's remaining scripts are dropped.
        d_->queue.clear();
        aborted_ = true;
    }
    // Whatever happened, the stack and depth counters are reset, then an unforced collection may
    // run.
    d_->stack.clear();
    d_->callDepth = 0;
    d_->blockDepth = 0;
    d_->running = false;
    collect();
}

void Vm::advanceClock(double ms)
{
    if (!w_) return;
    // A disabled VM keeps the clock but runs nothing.
    if (disabled_) { w_->clockMs += ms; return; }
    // Only the clock moves when nothing is due: the state is shared no longer than needed.
    w_->clockMs += ms;
    {
        const State& r = w_->scripts();
        bool due = false;
        // The state is only read through scripts() here; own() is taken only when an interval is
        // due or a NetStream is open.
        for (const Interval& i : r.intervals) if (i.due <= w_->clockMs) due = true;
        if (!due && r.streams.empty()) return;
    }
    State& s = w_->own();
    try {
        if (!s.streams.empty()) d_->streamsTick();
        // Up to 64 calls per advance, the earliest due first.
        for (int guard = 0; guard < 64; ++guard) {
            int due = -1;
            for (size_t i = 0; i < s.intervals.size(); ++i)
                if (s.intervals[i].due <= w_->clockMs && (due < 0 || s.intervals[i].due < s.intervals[size_t(due)].due)) due = int(i);
            if (due < 0) break;
            Interval iv = s.intervals[size_t(due)];
            // A one-shot interval is removed before its call; a repeating one is due one period
            // later (at least 1 ms), but not before the old clock plus 1 ms: period 10 due at 100,
            // with the clock moving from 95 to 150, is next due at 110, so it catches up one call
            // at a time within the 64.
            if (iv.once) s.intervals.erase(s.intervals.begin() + due);
            else s.intervals[size_t(due)].due = std::max(iv.due + std::max(iv.period, 1.0), w_->clockMs - ms + 1);
            Args a = iv.args;
            try {
                // Without a method name the target itself is called, with undefined as this.
                if (iv.method.isEmpty()) d_->call(Value::obj(iv.target), Value(), a);
                else d_->callMethod(Value::obj(iv.target), iv.method, a);
            } catch (Throw&) {
            }
        }
        d_->updateBoundTexts();
    } catch (Abort&) {
        aborted_ = true;
    }
    d_->stack.clear();
    d_->callDepth = 0;
}

bool Vm::clipHandler(uint32_t serial, const QString& name)
{
    // False without a world, when disabled, or when the instance has no such function.
    if (!w_ || disabled_ || !hasHandler(serial, name)) return false;
    try {
        d_->callHandler(serial, name);
        d_->updateBoundTexts();
    } catch (Abort&) {
        aborted_ = true;
    }
    d_->stack.clear();
    d_->callDepth = 0;
    return true;
}

bool Vm::hasHandler(uint32_t serial, const QString& name)
{
    if (!w_) return false;
    Loc l = d_->find(serial);
    // Only instances with a script object can have handlers.
    if (!l.in || !l.in->object) return false;
    Value v;
    return d_->get(l.in->object, name, v) && d_->isFunction(v);
}

bool Vm::release(uint32_t serial, const ButtonAction* act, uint32_t clipSerial)
{
    (void)serial;
    if (!w_ || !act) return false;
    // Button code is queued to run at the next runQueue with the given clip as its target.
    d_->queue.push_back(Impl::Job{Impl::Job::Code, clipSerial, act->code, 0});
    return true;
}

} // namespace swf::avm1
