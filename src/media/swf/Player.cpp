#include "media/swf/Player.h"
#include "media/swf/Audio.h"
#include <functional>

namespace swf {

Player::Player(std::shared_ptr<const Movie> m, AudioSink* audio, const PlayerOptions& opts)
    : movie_(std::move(m)), runner_(*movie_), vm_(*movie_, runner_), renderer_(movie_)
{
    vm_.baseDir = opts.baseDir;
    vm_.onTrace = opts.trace;
    vm_.setLimits(opts.scriptLimits);
    renderer_.setBaseDir(opts.baseDir);
    mixer_ = std::make_unique<AudioMixer>(movie_, audio);
    // Kept states: about 200 at most, never closer than 100 frames apart.
    keepEvery_ = std::max(100, frameCount() / 200);
    runner_.onSpriteSound = [this](const SoundStart& s) { mixer_->start(s); };
    runner_.host = &vm_;
    vm_.bounds = [this](const Instance& in, bool) { return renderer_.bounds(in, QTransform()); };
    vm_.attach(&world_);
    world_.root.spriteId = 0;
    runner_.resetBudget();
    vm_.resetBudget();
    runner_.start(world_.root, 0);
    vm_.runQueue();
    afterScripts();
    kept_.emplace(0, world_);
    soundsForFrame(0, true);
}

// What scripts changed that drawing needs to know.
void Player::afterScripts()
{
    renderer_.setScriptState(world_.vm.get(), world_.clockMs);
}

Player::~Player() = default;

void Player::setPlaying(bool on)
{
    if (on && !loop_ && world_.root.frame >= frameCount() - 1) on = false;
    world_.root.playing = on;
    if (!on) mixer_->pause();
}

// One frame: timelines advance (queuing their scripts), the scripts run,
// then the script clock moves on by a frame (intervals, streams).
void Player::step(bool loop)
{
    runner_.resetBudget();
    vm_.resetBudget();
    runner_.tick(world_.root, loop, true, 0);
    vm_.runQueue();
    vm_.advanceClock(1000.0 / movie_->header().frameRate);
    vm_.runQueue();
    afterScripts();
}

void Player::tick()
{
    // Sprites keep moving while the main timeline is stopped, as in Flash.
    int before = world_.root.frame;
    step(loop_);
    int now = world_.root.frame;
    // A jump while playing (a goto, the loop back to the start) moves the
    // stream to the new frame without dropping what is queued: the sound goes
    // on without a gap, as the frames do.
    if (now != before) soundsForFrame(now, false);
    else mixer_->holdStream(); // stopped (an action, or the end): the stream stops with it
    mixer_->advance();
}

void Player::stepForSeek()
{
    // Seeking plays the main timeline straight on: its scripts run, but
    // neither stop it nor send it elsewhere; sprites run as when playing.
    bool playing = world_.root.playing;
    world_.root.playing = true;
    vm_.setSeeking(true);
    step(false);
    vm_.setSeeking(false);
    world_.root.playing = playing;
}

void Player::keep()
{
    int f = world_.root.frame;
    if (f % keepEvery_ == 0 && !kept_.count(f)) kept_.emplace(f, world_);
}

void Player::seek(int n)
{
    n = std::clamp(n, 0, std::max(0, frameCount() - 1));
    bool playing = world_.root.playing;
    if (n == world_.root.frame) return;
    auto it = kept_.upper_bound(n);
    --it; // kept_[0] always exists
    world_ = it->second;
    vm_.attach(&world_);
    runner_.recount(world_.root);
    runner_.touch();
    for (int guard = 0; world_.root.frame < n && guard <= n + 1; ++guard) {
        int before = world_.root.frame;
        stepForSeek();
        if (world_.root.frame == before) break; // cannot move on (an empty timeline)
        keep();
    }
    world_.root.playing = playing;
    afterScripts();
    soundsForFrame(world_.root.frame, true);
}

void Player::soundsForFrame(int f, bool fromSeek)
{
    if (fromSeek) mixer_->seekStream(f);
    const Timeline& tl = movie_->mainTimeline();
    if (f >= 0 && f < int(tl.frames.size()))
        for (const SoundStart& s : tl.frames[size_t(f)].sounds) mixer_->start(s);
    if (!fromSeek) mixer_->streamFrame(f);
}

bool Player::click(QPointF pt)
{
    // Topmost button, or clip with a press/release handler, whose hit area
    // holds the point, at any nesting.
    struct Hit { uint32_t clip; uint32_t serial; const Button* b; };
    std::vector<Hit> hits;
    std::function<void(ClipState&, const QTransform&, int)> walk = [&](ClipState& c, const QTransform& m, int level) {
        if (level > movie_->limits().maxRenderDepth) return;
        for (Instance& in : c.list) {
            if (!in.visible) continue;
            QTransform im = in.matrix * m;
            CharType t = charTypeOf(*movie_, in);
            bool handler = in.object && in.enabled &&
                           (vm_.hasHandler(in.serial, QStringLiteral("onRelease")) || vm_.hasHandler(in.serial, QStringLiteral("onPress")));
            if (t == CharType::Button) {
                if (in.enabled && renderer_.hitArea(in, m, level).contains(pt)) hits.push_back({c.serial, in.serial, movie_->button(in.charId)});
            } else if (t == CharType::Sprite) {
                if (handler && renderer_.hitArea(in, m, level).contains(pt)) hits.push_back({c.serial, in.serial, nullptr});
                for (ClipState& k : in.child) walk(k, im, level + 1);
            }
        }
    };
    walk(world_.root, QTransform(), 0);
    if (hits.empty()) return false;
    Hit h = hits.back();
    int before = world_.root.frame;
    runner_.resetBudget();
    vm_.resetBudget();
    if (h.b)
        for (const ButtonAction& a : h.b->actions)
            if (a.conditions & 0x0004) vm_.release(h.serial, &a, h.clip); // press
    vm_.clipHandler(h.serial, QStringLiteral("onPress"));
    vm_.runQueue();
    if (h.b)
        for (const ButtonAction& a : h.b->actions)
            if (a.conditions & 0x0008) vm_.release(h.serial, &a, h.clip);
    vm_.clipHandler(h.serial, QStringLiteral("onRelease"));
    vm_.runQueue();
    afterScripts();
    if (world_.root.frame != before) soundsForFrame(world_.root.frame, true);
    return true;
}

} // namespace swf
