/*
 * Declares the interpreter's internal state that the bytecode runner and the built-in library
 * share. It defines the Proto slots that name built-in prototypes, the Throw and Abort exceptions,
 * the per-activation Ctx, and Vm::Impl. Vm::Impl owns the value stack, the native function table
 * and the job queue, plus helpers for the heap, properties, conversions, calls, paths and display
 * objects. Objects live in the State heap reached through st() and are addressed by ObjId; valid()
 * rejects id 0. While code runs, cur points at its Ctx, so here() can resolve names as that code
 * would. tick() and grow() throw Abort once a per-tick limit is passed.
 */
#pragma once
// Inside of the AVM1 interpreter, shared by Avm1.cpp (values, heap,
// bytecode) and Avm1Lib.cpp (the built-in classes).
#include "media/swf/Avm1.h"
#include "media/swf/Video.h"
#include <map>
#include <deque>
#include <unordered_map>

namespace swf::avm1 {

// Built-in prototypes and constructors kept in State::protos.
enum Proto : int {
    // Each enumerator indexes State::protos, and ProtoCount is the number of slots: setup()
    // assigns exactly ProtoCount zeroed entries before filling them.
    PObject, PFunction, PArray, PString, PNumber, PBoolean, PClip, PText, PButton, PColor, PTextFormat,
    PSound, PDate, PError, PNetConnection, PNetStream, PVideo, PBitmapData, PMatrix, PPoint, PRectangle,
    PColorTransform, PTransform, PBlur, PDropShadow, PGlow, PColorMatrix, PBevel, PConvolution, PGradientGlow,
    PGradientBevel, PDisplacement, PMovieClipLoader, PXml, PLoadVars, PSharedObject, PContextMenu, PKey, PMouse,
    PStage, PSelection, PMath, PLocalConnection,
    ProtoCount
};

// Holds the script Value of a throw so it can travel as a C++ exception.
struct Throw { Value v; };
// Carries no payload; tick(), grow() and library methods throw it when a per-tick limit is passed,
// ending the current work.
struct Abort {};

// One entry of a scope chain: the object that names are looked up in. target marks the entry that
// stands for a timeline; here() pushes the object for serial 0 with target set.
struct Scope { ObjId obj = 0; bool target = false; };

// State of one running block of bytecode: its script bytes, scope chain, registers,
// this/callee/home objects, and the results of return and jump.
struct Ctx
{
    Script code;
    // Raw view of the bytecode; exec() runs the range from pc to end inside it.
    const uint8_t* d = nullptr;
    uint32_t size = 0;
    std::vector<Scope> scope; // innermost last
    std::vector<Value> regs;
    ObjId thisObj = 0;
    ObjId callee = 0;
    ObjId home = 0;           // prototype the running method was found on (super)
    ObjId locals = 0;         // activation object of a function; 0 at frame level
    uint32_t target = 0;      // serial of the clip timeline actions act on
    // here() starts this equal to target when it copies the running context.
    uint32_t baseTarget = 0;
    bool targetGone = false;
    // Held through a shared pointer, so copying a Ctx shares the constant pool instead of copying
    // its strings.
    std::shared_ptr<const std::vector<QString>> pool;
    Value ret;
    bool returned = false;
    uint32_t jumpOut = 0;     // a jump left the block being run
    bool jumped = false;
};

using Args = std::vector<Value>;
using NativeFn = std::function<Value(Vm::Impl&, ObjId self, Args& args)>;

// The interpreter proper, reached from Vm. Every heap, property and display operation goes through
// these members against the world's State.
struct Vm::Impl
{
    Impl(Vm& v, const Movie& m, TimelineRunner& r);

    Vm& vm;
    const Movie& movie;
    TimelineRunner& runner;
    // Controls case sensitivity of names (7 and up are case sensitive). Array.join also prints
    // undefined elements differently below 7.
    int version = 8;
    std::vector<Value> stack;
    int callDepth = 0;
    // natives and nativeNames are cleared together in setup(), so they are rebuilt alongside the
    // heap.
    std::vector<NativeFn> natives;
    std::vector<QString> nativeNames;

    // serial index
    World* indexWorld = nullptr;
    uint64_t indexGen = 0;
    std::unordered_map<uint32_t, Loc> index;

    // A unit of queued work: its kind, the clip serial it is for, the code to run, and an event
    // code for event jobs.
    struct Job
    {
        enum Type : uint8_t { Code, Event, Init, Construct } type = Code;
        uint32_t serial = 0;
        Script code;
        uint32_t event = 0;
    };
    std::deque<Job> queue;
    bool running = false;
    // Built-ins read this to resolve targets and paths as the calling code would.
    Ctx* cur = nullptr; // the code running now: built-ins resolve paths from its target

    // A context for resolving names as the running code would.
    Ctx here()
    {
        Ctx c;
        // With code running, the copy takes over its scope chain, target, this and locals, so
        // names resolve exactly as in that code.
        if (cur) { c.scope = cur->scope; c.target = c.baseTarget = cur->target; c.thisObj = cur->thisObj; c.locals = cur->locals; return c; }
        // With nothing running, a frame-level chain is built: _global outermost and the object for
        // serial 0 innermost, marked as the target.
        c.scope.push_back(Scope{st().global, false});
        c.scope.push_back(Scope{objectFor(0), true});
        return c;
    }

    // All heap and global state is reached through the VM's world, so ObjIds only mean something
    // against that State.
    State& st() { return vm.w_->own(); }
    Object& o(ObjId id) { return st().heap[id]; }
    // Id 0 and ids past the heap end are invalid, and a slot must have live set.
    bool valid(ObjId id) { return id > 0 && id < st().heap.size() && st().heap[id].live; }
    bool caseSensitive() const { return version >= 7; }
    bool same(const QString& a, const QString& b) const
    {
        // Lengths are compared first, then text. Below version 7 the comparison ignores case, so
        // "_X" and "_x" name the same thing.
        return a.size() == b.size() && a.compare(b, caseSensitive() ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
    }
    // Counts one operation against maxOpsPerTick; passing it throws Abort.
    void tick() { if (++vm.ops_ > vm.lim_.maxOpsPerTick) throw Abort{}; }
    // Adds to the per-tick cell count before a container grows; passing maxCellsPerTick throws
    // Abort.
    void grow(size_t cells) { if ((vm.cells_ += cells) > vm.lim_.maxCellsPerTick) throw Abort{}; }
    int blockDepth = 0;

    // heap
    ObjId alloc(Kind k, ObjId proto);
    ObjId newObject() { return alloc(Kind::Plain, st().protos[PObject]); }
    ObjId newArray(const std::vector<Value>& elems = {});
    ObjId proto(int p) { return st().protos[size_t(p)]; }
    void setup();
    ObjId nativeFunction(const QString& name, NativeFn fn, ObjId protoObj = 0);
    ObjId method(ObjId on, const QString& name, NativeFn fn);
    ObjId makeClass(int p, const QString& name, NativeFn ctor, ObjId protoObj = 0, ObjId inheritFrom = 0);
    void setupLibrary(); // Avm1Lib.cpp
    void setupDisplay(); // Avm1Clip.cpp
    void beginFill(ClipState& c, const FillStyle* f); // Avm1Clip.cpp; null: no fill

    // properties
    Prop* own(ObjId id, const QString& name);
    bool get(ObjId id, const QString& name, Value& out, ObjId thisObj = 0);
    // Convenience form that returns a default Value when the name is not found.
    Value get(ObjId id, const QString& name) { Value v; get(id, name, v); return v; }
    Value member(const Value& on, const QString& name);
    void set(ObjId id, const QString& name, const Value& v);
    void setOwn(ObjId id, const QString& name, const Value& v, uint8_t flags = 0);
    bool has(ObjId id, const QString& name);
    bool remove(ObjId id, const QString& name);
    std::vector<QString> keys(ObjId id);
    // Returns 0 for invalid ids, which ends prototype walks such as isPrototypeOf's loop.
    ObjId protoOf(ObjId id) { return valid(id) ? o(id).proto : 0; }
    ObjId wrap(const Value& v); // ToObject

    // conversions
    double num(const Value& v);
    QString str(const Value& v);
    bool truthy(const Value& v);
    Value prim(const Value& v, bool stringHint = false);
    int32_t i32(const Value& v);
    bool looseEquals(const Value& a, const Value& b);
    bool strictEquals(const Value& a, const Value& b);
    QString typeOf(const Value& v);
    bool instanceOf(const Value& v, ObjId ctor);

    // calls
    Value call(const Value& fn, const Value& thisV, Args& args, ObjId home = 0);
    Value callMethod(const Value& on, const QString& name, Args& args);
    Value construct(const Value& ctor, Args& args);
    Value runFunction(ObjId fnObj, ObjId thisObj, Args& args, ObjId home);
    void exec(Ctx& c, uint32_t pc, uint32_t end);
    void runScript(const Script& code, uint32_t serial, ObjId thisObj = 0);
    // True only for live heap objects of Kind::Function; primitives and dead ids give false.
    bool isFunction(const Value& v) { return v.isObj() && valid(v.o) && o(v.o).kind == Kind::Function; }

    // variables and paths
    Value getVariable(Ctx& c, const QString& name);
    void setVariable(Ctx& c, const QString& name, const Value& v);
    bool resolvePath(Ctx& c, const QString& path, Value& out);
    Value clipValue(uint32_t serial);
    bool clipFromValue(Ctx& c, const Value& v, uint32_t& serial);
    // 0 when the context's target clip is gone or not scriptable, as objectFor documents.
    ObjId targetObject(Ctx& c) { return objectFor(c.target); }

    // display objects
    Loc find(uint32_t serial);
    ObjId objectFor(uint32_t serial); // 0 when gone or not scriptable
    Instance* instanceOf(ObjId id, Loc* loc = nullptr);
    ClipState* clipOf(ObjId id);
    bool displayGet(ObjId id, const QString& name, Value& out);
    bool displaySet(ObjId id, const QString& name, const Value& v);
    Value propertyByIndex(uint32_t serial, int index);
    void setPropertyByIndex(uint32_t serial, int index, const Value& v);
    QString targetPath(uint32_t serial, bool slash = false);
    void gotoFrame(uint32_t serial, const Value& frame, bool play, int bias = 0);
    void gotoFrameNumber(uint32_t serial, int frame0, bool play);
    int frameOfLabel(ClipState& c, const QString& label);
    void setPlaying(uint32_t serial, bool on);
    int levelOf(uint32_t serial) { return find(serial).level; }
    uint32_t parentSerial(uint32_t serial);
    void removeClip(uint32_t serial);
    uint32_t placeClip(uint32_t parent, int32_t depth, uint16_t charId, const QString& name, Instance::Made made);
    Drawing& drawingOf(ClipState& c);
    void textChanged(Instance& in);
    TextState& textOf(Instance& in);
    void updateBoundTexts();
    void clipEvent(uint32_t serial, uint32_t event, const QString& handler);
    void constructClip(uint32_t serial);
    void callHandler(uint32_t serial, const QString& name, Args args = {});

    // Does nothing unless the owner installed an onTrace callback.
    void trace(const QString& s) { if (vm.onTrace) vm.onTrace(s); }
    // NetStream: length of the stream's file in ms (-1: no such file), status events.
    double streamDuration(ObjId stream);
    void streamStatus(ObjId stream, const QString& code, const QString& level);
    void streamsTick();
    // Cache of loaded video files keyed by name.
    std::map<QString, std::shared_ptr<const FlvVideo>> flvs;
    void mark(ObjId id);
};

// Defined in Avm1Lib.cpp: reads a script array of filter objects into render filters.
std::vector<Filter> filtersFrom(Vm::Impl& vm, const Value& v);
void setupBitmapData(Vm::Impl& vm);
QString numberToString(double d);
double stringToNumber(const QString& s, int version);

} // namespace swf::avm1
