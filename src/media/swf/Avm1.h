#pragma once
// ActionScript 1/2 (AVM1, SWF 4-8): values, the object heap and the
// interpreter. All script state lives in avm1::State, a plain copyable value
// kept beside the display list, so a seek restores scripts with the frame.
// Work is bounded: instructions per tick, call depth, heap size, string
// length; past a bound the running scripts of the tick are abandoned.
#include "media/swf/DisplayList.h"
#include <QImage>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace swf {

struct World;

namespace avm1 {

using ObjId = uint32_t; // index into State::heap; 0 is no object

struct Value
{
    enum Type : uint8_t { Undefined, Null, Boolean, Number, String, Object };
    Type type = Undefined;
    bool b = false;
    double n = 0;
    QString s;
    ObjId o = 0;

    static Value num(double v) { Value x; x.type = Number; x.n = v; return x; }
    static Value str(const QString& v) { Value x; x.type = String; x.s = v; return x; }
    static Value boolean(bool v) { Value x; x.type = Boolean; x.b = v; return x; }
    static Value obj(ObjId v) { Value x; if (v) { x.type = Object; x.o = v; } else x.type = Null; return x; }
    static Value null() { Value x; x.type = Null; return x; }
    bool isUndef() const { return type == Undefined; }
    bool isObj() const { return type == Object; }
};

struct FunctionDef
{
    Script code;
    uint32_t start = 0, end = 0;
    QString name;
    std::vector<std::pair<uint8_t, QString>> params; // register (0: none), name
    uint8_t regCount = 4;
    uint16_t flags = 0;
    bool v2 = false;
    std::shared_ptr<const std::vector<QString>> pool;
};

enum class Kind : uint8_t {
    Plain, Array, Function, Clip, TextField, Button, Boolean, Number, String, Date, Error,
    Color, TextFormat, Sound, NetConnection, NetStream, BitmapData, Super
};

struct Prop
{
    QString name;
    Value value;
    ObjId getter = 0, setter = 0; // addProperty
    uint8_t flags = 0;            // 1 dont-enum, 2 dont-delete, 4 read-only
};

struct Object
{
    Kind kind = Kind::Plain;
    bool live = false, marked = false;
    ObjId proto = 0;
    int16_t native = -1;   // built-in function number
    uint32_t serial = 0;   // display object of clips, text fields, buttons; Color target; a function's clip
    bool hasSerial = false;
    std::vector<Prop> props;
    std::vector<Value> elems; // arrays
    Value prim;               // Number, String, Boolean wrappers; NetStream file name
    std::shared_ptr<const FunctionDef> fn;
    std::vector<ObjId> scope; // a function's closure
    int16_t scopeTarget = -1; // functions: the closure entry that is their timeline
    std::shared_ptr<QImage> image; // BitmapData (copied on write)
    ObjId superThis = 0, superHome = 0; // Super: the object and the prototype the method came from
};

struct Interval
{
    int id = 0;
    ObjId target = 0;  // function, or the object whose method is called
    QString method;
    std::vector<Value> args;
    double period = 0, due = 0;
    bool once = false;
};

struct Streamed
{
    ObjId stream = 0;
    uint32_t video = 0;   // serial of the Video object shown
    double startMs = 0;
    bool paused = false;
    double pausedAt = 0;
    bool ended = false;   // NetStream.Play.Stop told
};

// Script state of a world: copied with it.
struct State
{
    std::vector<Object> heap; // [0] unused
    std::vector<ObjId> freeList;
    size_t live = 0, liveAfterGc = 0;
    ObjId global = 0, rootObject = 0;
    std::vector<ObjId> protos; // built-in prototypes and constructors, by number
    std::vector<std::pair<QString, ObjId>> classes; // registerClass: export name, constructor
    std::vector<uint16_t> initDone; // sprites whose init actions ran
    std::vector<Interval> intervals;
    int nextInterval = 1;
    uint32_t rng = 2463534242u;
    uint32_t focus = 0;        // serial of the focused object, 0 none
    bool focusRectVisible = true;
    std::vector<Streamed> streams;
    bool boundTexts = false;   // some text field shows a variable
    bool ready = false;
};

} // namespace avm1

// What a player shows and runs: the display list with its scripts' state.
// The script state is shared between copies until scripts change it, so
// keeping states of movies with few scripts costs little.
struct World
{
    ClipState root;
    double clockMs = 0; // the script clock: frames played times the frame time
    std::shared_ptr<avm1::State> vm = std::make_shared<avm1::State>();
    const avm1::State& scripts() const { return *vm; }
    avm1::State& own() { if (vm.use_count() > 1) vm = std::make_shared<avm1::State>(*vm); return *vm; }
};

namespace avm1 {

struct Limits
{
    size_t maxOpsPerTick = 2'000'000;
    int maxCallDepth = 100; // function calls and frame calls (ActionCall) inside each other
    size_t maxObjects = 1'000'000;
    size_t maxStringLength = 4u << 20;
    size_t maxArrayLength = 1u << 20;
    size_t maxStack = 100'000;
    int maxIntervals = 1000;
    // Storage: properties, array elements, string characters / 16 and bitmap
    // pixels / 4 made in one tick, and kept alive at once (past that a
    // movie's scripts stop for good).
    size_t maxCellsPerTick = 16u << 20;
    size_t maxLiveCells = 64u << 20;
    int maxBlockNesting = 32; // with and try inside each other
};

class Vm : public ScriptHost
{
public:
    Vm(const Movie& movie, TimelineRunner& runner);
    ~Vm() override;

    // Sets the world worked on (the live one, or a copy being stepped).
    void attach(World* w);
    World* world() const { return w_; }
    void setLimits(const Limits& l) { lim_ = l; }

    // Seeking plays the main timeline straight on: scripts run, but do not move it.
    void setSeeking(bool on) { seeking_ = on; }
    // Bounds of an instance in its parent's coordinates (twips), from the renderer.
    std::function<QRectF(const Instance&, bool withTransform)> bounds;
    // Folder of the movie, for NetStream and loadMovie of local files.
    QString baseDir;
    // Trace output (tests, tools).
    std::function<void(const QString&)> onTrace;

    // Runs queued work: init actions, clip events, frame scripts, in order.
    void runQueue();
    // Advances the script clock by one frame: intervals fall due.
    void advanceClock(double ms);
    // A button or clip pressed and released at a point (stage twips) from the player.
    bool release(uint32_t serial, const ButtonAction* actionsOf, uint32_t clipSerial);
    // Calls a clip's handler by name (onPress, onRelease...): true if it had one.
    bool clipHandler(uint32_t serial, const QString& name);
    bool hasHandler(uint32_t serial, const QString& name);
    size_t opsThisTick() const { return ops_; }
    void resetBudget() { ops_ = 0; cells_ = 0; aborted_ = false; }
    // Scripts stopped for good: the movie kept more than the storage bound.
    bool disabled() const { return disabled_; }
    // Frees unreachable objects once the heap has doubled since the last time.
    void collect(bool force = false);

    // ScriptHost
    void frameReached(ClipState& c, const FrameDef& f) override;
    void placed(ClipState& parent, Instance& in) override;
    void removing(ClipState& parent, Instance& in) override;
    void enterFrame(ClipState& c) override;

    // Locating display objects by serial (0: the root).
    struct Loc { ClipState* parent = nullptr; Instance* in = nullptr; ClipState* clip = nullptr; int level = 0; };
    Loc find(uint32_t serial);

    struct Impl;

private:
    std::unique_ptr<Impl> d_;
    World* w_ = nullptr;
    Limits lim_;
    size_t ops_ = 0;
    size_t cells_ = 0;
    bool aborted_ = false;
    bool disabled_ = false;
    bool seeking_ = false;
    friend struct Impl;
};

} // namespace avm1
} // namespace swf
