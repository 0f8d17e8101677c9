#pragma once
// The display list: what is on stage at a given moment, a tree of instances
// (sprites hold their own clip state). Plain values, so a whole state can be
// copied and kept for quick seeks.
#include "media/swf/Movie.h"
#include <functional>
#include <vector>

namespace swf {

struct ClipState;

// Shapes drawn by scripts (the drawing API): records kept as drawn, the
// shape built from them on demand. Shared between copies of a state until
// a script draws again (copy on write by the owner).
struct Drawing
{
    RawShape raw;
    QPointF pen;            // twips
    bool filling = false;   // a fill is open (closed on the next style change)
    QPointF fillStart;
    int fill = -1, line = -1;
    mutable std::shared_ptr<const Shape> built;
    const Shape& shape() const;
};

// A text field's state once scripts touched it (or made it).
struct TextState
{
    EditText def;
    bool background = false;
    Rgba backgroundColor{255, 255, 255, 255}, borderColor{0, 0, 0, 255};
    int autoSize = 0; // 0 none, 1 left, 2 center, 3 right
    int hscroll = 0, scroll = 1;
    QString variable;
};

// Timeline depths are 1..65535 as in the file; script depths d are stored as d + 16384.
constexpr int32_t kScriptDepthBase = 16384;

struct Instance
{
    int32_t depth = 0;
    uint16_t charId = 0;
    QTransform matrix;
    ColorTransform cx;
    uint16_t ratio = 0;
    uint16_t clipDepth = 0;
    bool visible = true;
    uint8_t blend = 0;
    std::vector<Filter> filters;
    uint8_t buttonState = 1; // 1 up, 2 over, 4 down
    QString name;
    uint32_t serial = 0;
    std::vector<ClipState> child; // one element for a sprite instance

    // Made by a script rather than a tag: an empty movie clip, a text field,
    // or a BitmapData attached (bitmapObject: its script object).
    enum class Made : uint8_t { No, Clip, Text, Bitmap } made = Made::No;
    uint32_t bitmapObject = 0;
    bool smoothing = false;
    bool dynamic = false;          // placed by a script: timeline gotos leave it
    bool cacheAsBitmap = false;
    bool hasBackground = false;    // opaqueBackground
    Rgba background;
    bool hasScrollRect = false;
    QRectF scrollRect;             // twips
    uint32_t maskSerial = 0;       // setMask: the clip masking this one
    bool isMask = false;           // used as another clip's mask: not drawn itself
    bool enabled = true;
    // _xscale, _yscale and _rotation as scripts last set them: the matrix
    // alone cannot tell a flip from a half turn. Valid while hasScaleRotation.
    bool hasScaleRotation = false;
    double xscale = 1, yscale = 1, rotation = 0;
    uint32_t object = 0;           // script object, 0 until a script needs one
    ClipActions clipActions;
    std::shared_ptr<TextState> text; // text fields: state owned by scripts
};

struct ClipState
{
    uint16_t spriteId = 0; // 0: the main timeline (or, with empty, a script-made clip)
    bool empty = false;    // createEmptyMovieClip: no timeline of its own
    int frame = -1;        // 0-based current frame, -1 before the first
    bool playing = true;
    uint32_t serial = 0;   // the owning instance's serial, 0 for the root
    std::vector<Instance> list; // sorted by depth
    std::shared_ptr<Drawing> drawing; // drawn under the children
};

// The kind of an instance, script-made ones included.
inline CharType charTypeOf(const Movie& m, const Instance& in)
{
    if (in.made == Instance::Made::Clip) return CharType::Sprite;
    if (in.made == Instance::Made::Text) return CharType::EditText;
    if (in.made == Instance::Made::Bitmap) return CharType::Bitmap;
    const CharType* t = m.typeOf(in.charId);
    return t ? *t : CharType::Shape;
}

// What the timeline tells scripts: frames reached, instances placed and
// removed. Nothing runs inside these calls; the host queues work.
class ScriptHost
{
public:
    virtual ~ScriptHost() = default;
    virtual void frameReached(ClipState& c, const FrameDef& f) = 0; // its scripts to queue
    virtual void placed(ClipState& parent, Instance& in) = 0;
    virtual void removing(ClipState& parent, Instance& in) = 0;
    virtual void enterFrame(ClipState& c) = 0;
};

// Runs timelines over clip states. It holds no state of its own apart from
// counters, so the same runner serves the player and the seek simulation.
class TimelineRunner
{
public:
    explicit TimelineRunner(const Movie& m) : movie_(m) {}

    const Timeline* timelineOf(const ClipState& c) const;

    // Starts a clip at its first frame.
    void start(ClipState& c, int level);
    // One tick of the frame clock: children advance, then the clip's next frame.
    // loop applies to this clip; sprites always loop. runActions: frame actions.
    void tick(ClipState& c, bool loop, bool runActions, int level);
    // Moves the clip to a frame as a goto does (frames between applied,
    // children kept); scripts: the target frame's scripts are queued.
    void gotoFrame(ClipState& c, int target, int level, bool scripts = true);

    ScriptHost* host = nullptr;
    // Changes whenever instances are added, removed or moved in memory.
    uint64_t generation() const { return generation_; }
    void touch() { ++generation_; }
    uint32_t nextSerial() { return serial_++; }
    bool mayCreate() const;
    void created() { ++instances_; ++created_; ++generation_; }
    void remove(ClipState& c, size_t index);
    void makeChild(Instance& in, int level);

    // Called for the StartSound tags of sprite frames reached while playing.
    std::function<void(const SoundStart&)> onSpriteSound;

    size_t instanceCount() const { return instances_; }
    // Instances created since the last reset: placing the same nested sprite
    // again and again could otherwise cost exponential time in the nesting.
    void resetBudget() { created_ = 0; }
    void recount(const ClipState& root);

private:
    void applyFrame(ClipState& c, const Timeline& tl, int f, int level, bool instantiate);
    void place(ClipState& c, const PlaceCmd& cmd, int level, bool instantiate);
    void dropCount(const Instance& in);
    void notifyRemoved(ClipState& c, Instance& in);

    const Movie& movie_;
    uint64_t generation_ = 1;
    uint32_t serial_ = 1;
    size_t instances_ = 0;
    size_t created_ = 0;
};

} // namespace swf
