/*
 * Runs SWF timelines over trees of ClipState values. start resets a clip and applies its first
 * frame. tick advances a clip by one frame and then ticks the children that existed before that
 * frame. gotoFrame either applies the frames between here and the target, or rebuilds the list
 * from frame 0 when going backwards. Every path ends in place, which applies one PlaceCmd to a
 * list kept sorted by depth. The counters instances_, created_, serial_ and generation_ are shared
 * by every clip the runner touches, and ScriptHost is only told of events; it runs nothing.
 */
#include "media/swf/DisplayList.h"
#include <algorithm>

namespace swf {

const Shape& Drawing::shape() const
{
    // The shape is built on the first call and cached in the mutable pointer; later edits to raw
    // are not reflected unless something clears built.
    if (!built) built = std::make_shared<const Shape>(buildShape(raw, false));
    return *built;
}

static const Timeline& emptyTimeline()
{
    // A single one-frame timeline is shared by every empty clip, so start, tick and gotoFrame
    // always find a valid frame 0 for them.
    static const Timeline t = [] { Timeline x; x.frames.emplace_back(); return x; }();
    return t;
}

const Timeline* TimelineRunner::timelineOf(const ClipState& c) const
{
    // Empty clips are checked first, because their spriteId is 0 and would otherwise select the
    // main timeline.
    if (c.empty) return &emptyTimeline();
    if (c.spriteId == 0) return &movie_.mainTimeline();
    const Sprite* s = movie_.sprite(c.spriteId);
    // This is null when the id has no Sprite entry; every caller returns early on null.
    return s ? &s->timeline : nullptr;
}

static std::vector<Instance>::iterator findDepth(std::vector<Instance>& l, int32_t depth)
{
    // This is a binary search, so the list must already be sorted by depth. It returns the first
    // instance whose depth is at least the given depth, which is also the insert position when
    // that depth is absent.
    return std::lower_bound(l.begin(), l.end(), depth, [](const Instance& a, int32_t d) { return a.depth < d; });
}

bool TimelineRunner::mayCreate() const
{
    // Both the live total and the creations since resetBudget must stay under maxInstances.
    return instances_ < movie_.limits().maxInstances && created_ < movie_.limits().maxInstances;
}

void TimelineRunner::notifyRemoved(ClipState& c, Instance& in)
{
    if (host) host->removing(c, in);
}

void TimelineRunner::remove(ClipState& c, size_t index)
{
    // Out-of-range indexes are ignored. The host is told before the counts drop and before erase,
    // so it still sees the instance in place.
    if (index >= c.list.size()) return;
    notifyRemoved(c, c.list[index]);
    dropCount(c.list[index]);
    c.list.erase(c.list.begin() + qsizetype(index));
    ++generation_;
}

void TimelineRunner::dropCount(const Instance& in)
{
    // One is taken off for this instance and, through the recursion, for every descendant. The
    // zero guard keeps the unsigned count from wrapping.
    if (instances_) --instances_;
    for (const ClipState& c : in.child)
        for (const Instance& k : c.list) dropCount(k);
}

// Resets instances_ to the number of instances anywhere under root. The root ClipState itself is
// not counted. An explicit stack replaces recursion.
void TimelineRunner::recount(const ClipState& root)
{
    size_t n = 0;
    std::vector<const ClipState*> todo{&root};
    while (!todo.empty()) {
        const ClipState* c = todo.back();
        todo.pop_back();
        for (const Instance& i : c->list) {
            ++n;
            for (const ClipState& k : i.child) todo.push_back(&k);
        }
    }
    instances_ = n;
}

void TimelineRunner::makeChild(Instance& in, int level)
{
    // Any previous child is cleared without touching instances_, so callers must already have
    // dropped its count, as place does before calling here.
    in.child.clear();
    ++generation_;
    const CharType* t = movie_.typeOf(in.charId);
    if (!t || *t != CharType::Sprite) return;
    // An instance past the depth limit is left with no child, so it is drawn as an empty sprite.
    if (level + 1 > movie_.limits().maxInstanceDepth) return; // nested too deep: shown empty
    ClipState c;
    c.spriteId = in.charId;
    // The child clip's serial copies its owning instance's serial, as ClipState requires.
    c.serial = in.serial;
    in.child.push_back(std::move(c));
    ++generation_;
    // This recurses through start, so every nested sprite's first frame is instantiated at level +
    // 1.
    start(in.child.back(), level + 1);
}

void TimelineRunner::place(ClipState& c, const PlaceCmd& cmd, int level, bool instantiate)
{
    auto it = findDepth(c.list, cmd.depth);
    bool exists = it != c.list.end() && it->depth == cmd.depth;
    // A remove only affects instances placed by the timeline; a dynamic instance at that depth
    // stays.
    if (cmd.remove) {
        if (exists && !it->dynamic) remove(c, size_t(it - c.list.begin()));
        return;
    }
    if (cmd.move) {
        if (!exists) return;
        Instance& in = *it;
        // The character is swapped only to an id that is defined. The old children's counts are
        // dropped before they are rebuilt. When instantiate is false, the instance is left with no
        // child.
        if (cmd.hasChar && cmd.charId != in.charId && movie_.typeOf(cmd.charId)) {
            in.charId = cmd.charId;
            for (const ClipState& k : in.child) for (const Instance& x : k.list) dropCount(x);
            if (instantiate) makeChild(in, level); else in.child.clear();
        }
        // A new matrix replaces the scale and rotation that scripts last set, so those cached
        // values stop being valid.
        if (cmd.hasMatrix) { in.matrix = cmd.matrix; in.hasScaleRotation = false; }
        if (cmd.hasCx) in.cx = cmd.cx;
        if (cmd.hasRatio) in.ratio = cmd.ratio;
        if (cmd.hasName) in.name = cmd.name;
        if (cmd.hasClip) in.clipDepth = cmd.clipDepth;
        if (cmd.hasVisible) in.visible = cmd.visible;
        if (cmd.hasBlend) in.blend = cmd.blend;
        if (cmd.hasFilters) in.filters = cmd.filters;
        return;
    }
    if (!cmd.hasChar || !movie_.typeOf(cmd.charId)) return;
    // A dynamic instance blocks the placement entirely. A timeline instance is replaced: erase
    // invalidates it, so it is recomputed from the saved index.
    if (exists) {
        if (it->dynamic) return;
        size_t at = size_t(it - c.list.begin());
        remove(c, at);
        it = c.list.begin() + qsizetype(at);
    }
    if (instances_ >= movie_.limits().maxInstances) return;  // the display list is full
    if (created_ >= movie_.limits().maxInstances) return;    // this tick made enough
    ++created_;
    ++generation_;
    Instance in;
    in.depth = cmd.depth;
    in.charId = cmd.charId;
    if (cmd.hasMatrix) in.matrix = cmd.matrix;
    if (cmd.hasCx) in.cx = cmd.cx;
    // Fields that carry no has-flag are copied as they are, so they take the command's defaults
    // when the tag omitted them.
    in.ratio = cmd.ratio;
    in.name = cmd.name;
    in.clipDepth = cmd.hasClip ? cmd.clipDepth : 0;
    in.visible = cmd.hasVisible ? cmd.visible : true;
    in.blend = cmd.blend;
    in.filters = cmd.filters;
    in.cacheAsBitmap = cmd.cacheAsBitmap;
    in.hasBackground = cmd.hasBackground;
    in.background = cmd.background;
    in.clipActions = cmd.clipActions;
    // Serials only grow, so they order instances by creation; tick and gotoFrame both rely on
    // this.
    in.serial = serial_++;
    ++instances_;
    // Inserting at the lower_bound position keeps the list sorted by depth.
    it = c.list.insert(it, std::move(in));
    // When instantiate is false, which gotoFrame uses for its backward rebuild, no child is built
    // and the host hears nothing; gotoFrame handles both itself.
    if (instantiate) {
        makeChild(*it, level);
        // The host is told after makeChild, so the new instance's children already exist when it
        // sees it.
        if (host) host->placed(c, *it);
    }
}

void TimelineRunner::applyFrame(ClipState& c, const Timeline& tl, int f, int level, bool instantiate)
{
    // An out-of-range frame is ignored and leaves c.frame unchanged.
    if (f < 0 || f >= int(tl.frames.size())) return;
    for (const PlaceCmd& cmd : tl.frames[size_t(f)].cmds) place(c, cmd, level, instantiate);
    c.frame = f;
}

static void frameScripts(ScriptHost* host, ClipState& c, const Timeline& tl, int f)
{
    if (host && f >= 0 && f < int(tl.frames.size())) host->frameReached(c, tl.frames[size_t(f)]);
}

void TimelineRunner::start(ClipState& c, int level)
{
    const Timeline* tl = timelineOf(c);
    for (const Instance& i : c.list) dropCount(i);
    // The frame is set to -1 so that applyFrame sets it to 0. With no timeline, the clip stays
    // empty at -1.
    c.list.clear();
    ++generation_;
    c.frame = -1;
    c.playing = true;
    if (!tl) return;
    // Frame scripts are queued before the children's, as the parent's run first.
    frameScripts(host, c, *tl, 0);
    applyFrame(c, *tl, 0, level, true);
}

void TimelineRunner::tick(ClipState& c, bool loop, bool actions, int level)
{
    const Timeline* tl = timelineOf(c);
    if (!tl) return;
    // The children present before this frame advance after it; those its
    // tags place start at their own first frame.
    std::vector<uint32_t> before;
    for (const Instance& in : c.list)
        if (!in.child.empty()) before.push_back(in.serial);
    // enterFrame is queued before this clip moves to its next frame.
    if (actions && host) host->enterFrame(c);
    if (c.playing) {
        int n = int(tl->frames.size());
        // For example, with 3 frames and the clip at frame 2, next is 3, which is not below 3. A
        // looping clip then goes back to 0 through gotoFrame, and a non-looping clip stops.
        int next = c.frame + 1;
        bool moved = true;
        if (next >= n) {
            if (!loop) { c.playing = false; moved = false; }
            else if (n <= 1) moved = false; // a one-frame clip stays as it is
            else gotoFrame(c, 0, level, actions);
        } else {
            if (actions) frameScripts(host, c, *tl, next);
            applyFrame(c, *tl, next, level, true);
        }
        if (moved) {
            // Only sprites report StartSound here; the main timeline's sounds are not passed to
            // onSpriteSound.
            if (actions && c.spriteId != 0 && onSpriteSound)
                for (const SoundStart& s : tl->frames[size_t(c.frame)].sounds) onSpriteSound(s);
        }
    }
    // The serials are sorted so that binary_search can be used below. Instances born in this tick,
    // including those a backward loop rebuilt with new serials, are not in before, so they are not
    // ticked again.
    std::sort(before.begin(), before.end());
    // Serial order is creation order: children survive by serial, wherever they moved.
    for (size_t i = 0; i < c.list.size(); ++i) {
        Instance& in = c.list[i];
        if (in.child.empty() || !std::binary_search(before.begin(), before.end(), in.serial)) continue;
        uint32_t serial = in.serial;
        // Children are always ticked with loop set to true.
        tick(in.child[0], true, actions, level + 1);
        // a child's tick never changes this list, but keep the index honest
        if (i >= c.list.size() || c.list[i].serial != serial) break;
    }
}

void TimelineRunner::gotoFrame(ClipState& c, int target, int level, bool scripts)
{
    const Timeline* tl = timelineOf(c);
    if (!tl || tl->frames.empty()) return;
    // For example, a target of 10 on a 5-frame timeline becomes 4.
    target = std::clamp(target, 0, int(tl->frames.size()) - 1);
    // Going to the current frame does nothing and queues no scripts.
    if (target == c.frame) return;
    if (scripts) frameScripts(host, c, *tl, target);
    ++generation_;
    if (target > c.frame) {
        // Every frame in between is applied so that commands add up; only the target frame's
        // scripts are queued.
        for (int f = c.frame + 1; f <= target; ++f) applyFrame(c, *tl, f, level, true);
        return;
    }
    // Backwards: rebuild the list from the first frame; instances of the same
    // character at the same depth, placed the same, survive with their state.
    ClipState fresh;
    fresh.spriteId = c.spriteId;
    size_t before = instances_;
    // The simulation changes instances_ through place, so it is restored afterwards. created_ is
    // not restored, so the simulated placements count against the budget.
    for (int f = 0; f <= target; ++f) applyFrame(fresh, *tl, f, level, false);
    instances_ = before;
    std::vector<Instance> old = std::move(c.list);
    c.list.clear();
    std::vector<size_t> born;
    for (Instance& in : fresh.list) {
        auto it = findDepth(old, in.depth);
        // A match needs the same depth and character and must not be dynamic. It keeps its serial,
        // children, name and script object; only the matrix, colour transform, ratio and clip
        // depth come from the timeline.
        if (it != old.end() && it->depth == in.depth && it->charId == in.charId && !it->dynamic) {
            // The same object carries on: its script state and its own changes stay.
            Instance kept = std::move(*it);
            if (kept.matrix != in.matrix) kept.hasScaleRotation = false;
            kept.matrix = in.matrix; kept.cx = in.cx; kept.ratio = in.ratio; kept.clipDepth = in.clipDepth;
            old.erase(it);
            c.list.push_back(std::move(kept));
            continue;
        } else {
            // New instances beyond either limit are left out of the rebuilt list.
            if (instances_ >= movie_.limits().maxInstances || created_ >= movie_.limits().maxInstances) continue;
            ++instances_;
            ++created_;
            in.serial = serial_++;
            // The simulation built no children, so they are built here for new instances only.
            makeChild(in, level);
            // The index is recorded so that placed can be sent once the list is final.
            born.push_back(c.list.size());
        }
        c.list.push_back(std::move(in));
    }
    // Script-made instances stay whatever the frame.
    for (Instance& in : old)
        if (in.dynamic) {
            // c.list was built in fresh's order, which is sorted by depth, so the search is valid.
            // If the timeline now holds that depth, the dynamic instance is removed.
            auto at = findDepth(c.list, in.depth);
            if (at != c.list.end() && at->depth == in.depth) { notifyRemoved(c, in); dropCount(in); continue; }
            size_t idx = size_t(at - c.list.begin());
            // Recorded indexes at or after the insert point shift by one. For example, born {1, 3}
            // with an insert at 2 becomes {1, 4}.
            for (size_t& b : born) if (b >= idx) ++b;
            c.list.insert(at, std::move(in));
        } else {
            // Timeline instances that have no counterpart at the target frame are removed.
            notifyRemoved(c, in);
            dropCount(in);
        }
    c.frame = target;
    if (host)
        for (size_t b : born) host->placed(c, c.list[b]);
}

} // namespace swf
