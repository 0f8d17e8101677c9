// The ActionScript 1/2 interpreter: the action model on small programs
// (what they trace), timeline and clip control, bounded work, seeks that
// replay scripts, the drawing API and NetStream.
#include "Fixtures.h"
#include "ScreenCapture.h"
#include "media/swf/Player.h"
#include "media/swf/Video.h"
#include <QDir>
#include <QFile>
#include <QPainter>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace fixtures;
using swfw::Asm;

namespace {

// Collects every line the player traces, so a test can compare them with the lines it expects.
struct Traced
{
    QStringList lines;
    // The options hold a callback that captures this object, so the Traced must outlive any player
    // built with them.
    swf::PlayerOptions opts()
    {
        swf::PlayerOptions o;
        o.trace = [this](const QString& s) { lines << s; };
        return o;
    }
};

// A one-frame movie of the given version whose frame runs the code.
QByteArray scriptMovie(const Asm& code, uint8_t version = 8)
{
    // A 40 by 40 stage at 12 frames per second; the version byte decides the rules a case runs
    // under, as the version 6 and 7 pairs below show.
    Writer w(40, 40, 12, version);
    w.setBackground(0xFFFFFF);
    // The code runs as the first frame's script, which the player runs as it is built, so a test
    // reads the trace without ticking.
    w.doAction(code);
    w.showFrame();
    return w.finish();
}

QImage frameImage(swf::Player& p) { return p.renderer().renderImage(p.root(), false); }

// One program for the parameterised test: the version it runs under, a builder for its bytecode
// and the lines it must trace, in order.
struct ScriptCase
{
    const char* name;
    uint8_t version;
    std::function<Asm()> code;
    QStringList expected;
};

// Lets the test framework print a failing case by its name.
std::ostream& operator<<(std::ostream& o, const ScriptCase& c) { return o << c.name; }

// Arguments and elements are pushed last first, with their count pushed after them, so the first
// argument lies just under the count.
const ScriptCase kCases[] = {
    {"add2ConcatenatesStringsAndAddsNumbers", 8, [] {
         // "1" and 2 join as the text "12", while 1 and 2 add to 3.
         return Asm().push("1").push(2.0).op(0x47).trace().push(1.0).push(2.0).op(0x47).trace();
     }, {"12", "3"}},
    {"numbersPrintAsFlashDoes", 8, [] {
         // 0.1 plus 0.2 must print as 0.3, not with every digit of the double; the last three
         // pairs, (1, 0), (-1, 0) and (0, 0), give Infinity, -Infinity and NaN.
         return Asm().push(0.1).push(0.2).op(0x47).trace().push(1e21).trace().push(1.0).push(0.0).op(0x0D).trace()
             .push(-1.0).push(0.0).op(0x0D).trace().push(0.0).push(0.0).op(0x0D).trace();
     }, {"0.3", "1e+21", "Infinity", "-Infinity", "NaN"}},
    {"undefinedIsEmptyBeforeSwf7", 6, [] { return Asm().pushUndefined().push("").op(0x47).trace(); }, {""}},
    {"undefinedIsWrittenFromSwf7", 7, [] { return Asm().pushUndefined().push("").op(0x47).trace(); }, {"undefined"}},
    {"variablesIgnoreCaseBeforeSwf7", 6, [] { return Asm().push("Abc").push(5.0).op(0x1D).getVariable("aBC").trace(); }, {"5"}},
    {"variablesKeepCaseFromSwf7", 7, [] { return Asm().push("Abc").push(5.0).op(0x1D).getVariable("aBC").op(0x44).trace(); }, {"undefined"}},
    {"constantPoolAndRegisters", 8, [] {
         // "bonjour" from the pool goes to register 2 and is dropped from the stack, then x is set
         // from the register, so the trace shows the register kept it.
         return Asm().constants({"bonjour", "x"}).pushConstant(0).storeRegister(2).op(0x17)
             .pushConstant(1).pushRegister(2).op(0x1D).getVariable("x").trace();
     }, {"bonjour"}},
    {"conditionalJumps", 8, [] {
         // for (i = 0; i < 3; i++) trace(i)
         return Asm().push("i").push(0.0).op(0x1D).label("top")
             .getVariable("i").push(3.0).op(0x48).op(0x12).ifTrue("end")
             .getVariable("i").trace()
             .push("i").getVariable("i").op(0x50).op(0x1D).jump("top").label("end");
     }, {"0", "1", "2"}},
    {"functionsAndClosures", 8, [] {
         // function make() { var n = 0; return function () { n++; return n; }; }
         Asm inner = Asm().push("n").getVariable("n").op(0x50).op(0x1D).getVariable("n").op(0x3E);
         // n is declared local to make, so each function make returns keeps its own n.
         Asm make = Asm().push("n").push(0.0).op(0x3C).defineFunction("", {}, inner).op(0x3E);
         // f is called twice; the first result is dropped and the second call traces 2, which
         // shows n lived on between calls.
         return Asm().defineFunction("make", {}, make)
             .push("f").callFunction("make", 0).op(0x1D)
             .callFunction("f", 0).op(0x17).callFunction("f", 0).trace();
     }, {"2"}},
    {"function2PreloadsThisAndArguments", 8, [] {
         // function f(a, b) { trace(arguments.length); trace(a + b); } with this/arguments in registers
         Asm body = Asm().pushRegister(2).push("length").op(0x4E).trace().pushRegister(3).pushRegister(4).op(0x47).trace();
         // Calling with 4 then 3 pushed gives a = 3 and b = 4; the body finds arguments in
         // register 2 and a and b in registers 3 and 4, out of 5 registers, and traces 2 then 7.
         return Asm().defineFunction2("f", {"a", "b"}, 5, 0x0001 | 0x0004, body)
             .push(4.0).push(3.0).callFunction("f", 2).op(0x17);
     }, {"2", "7"}},
    {"objectsArraysAndMethods", 8, [] {
         // a = [3, 1, 2]; a.sort(); trace(a.join("-")); o = {k: "v"}; trace(o.k)
         return Asm().push("a").push(2.0).push(1.0).push(3.0).push(3.0).op(0x42).op(0x1D)
             .push(0.0).getVariable("a").push("sort").op(0x52).op(0x17)
             .push("-").push(1.0).getVariable("a").push("join").op(0x52).trace()
             .push("o").push("k").push("v").push(1.0).op(0x43).op(0x1D)
             .getVariable("o").push("k").op(0x4E).trace();
     }, {"1-2-3", "v"}},
    {"stringMethods", 8, [] {
         // substr(1, 3) of "bonjour" gives "onj", indexOf("o", 1) gives 1, and toUpperCase takes
         // no arguments.
         return Asm().push(3.0).push(1.0).push(2.0).push("bonjour").push("substr").op(0x52).trace() // substr(1, 3)
             .push("o").push(1.0).push("bonjour").push("indexOf").op(0x52).trace()
             .push(0.0).push("abc").push("toUpperCase").op(0x52).trace();
     }, {"onj", "1", "ABC"}},
    {"withLooksUpItsObjectFirst", 8, [] {
         // x is "dehors" outside and "dedans" in o; inside the with block x is found in o first,
         // and after it the outer x shows again.
         return Asm().push("x").push("dehors").op(0x1D)
             .push("o").push("x").push("dedans").push(1.0).op(0x43).op(0x1D)
             .getVariable("o").with(Asm().getVariable("x").trace()).getVariable("x").trace();
     }, {"dedans", "dehors"}},
    {"tryCatchFinallyAcrossCalls", 8, [] {
         // f throws "boum"; "jamais" must never trace, and the catch and the finally blocks run
         // before the code after the try.
         Asm thrower = Asm().push("boum").op(0x2A);
         return Asm().defineFunction("f", {}, thrower)
             .tryCatch(Asm().callFunction("f", 0).op(0x17).push("jamais").trace(), "e",
                       Asm().getVariable("e").trace(), Asm().push("finally").trace())
             .push("après").trace();
     }, {"boum", "finally", "après"}},
    {"prototypesAndNew", 8, [] {
         // function P(v) { this.v = v; } P.prototype.get = function () { return this.v; }
         Asm ctor = Asm().push("this").op(0x1C).push("v").getVariable("v").op(0x4F);
         // The getter returns this.v, so p.get() on new P(42) gives 42, and p instanceof P gives
         // true.
         Asm getter = Asm().push("this").op(0x1C).push("v").op(0x4E).op(0x3E);
         return Asm().defineFunction("P", {"v"}, ctor)
             .getVariable("P").push("prototype").op(0x4E).push("get").defineFunction("", {}, getter).op(0x4F)
             .push("p").push(42.0).push(1.0).push("P").op(0x40).op(0x1D)
             .push(0.0).getVariable("p").push("get").op(0x52).trace()
             .getVariable("p").getVariable("P").op(0x54).trace();
     }, {"42", "true"}},
    {"typeofAndEquality", 8, [] {
         // typeof _root is "movieclip"; null and undefined are equal under the loose test but not
         // the strict one, and "5" loosely equals 5.
         return Asm().getVariable("_root").op(0x44).trace()
             .pushNull().pushUndefined().op(0x49).trace()
             .pushNull().pushUndefined().op(0x66).trace()
             .push("5").push(5.0).op(0x49).trace();
     }, {"movieclip", "true", "false", "true"}},
};

// Empty fixture class; each kCases entry becomes one test.
class SwfScript : public ::testing::TestWithParam<ScriptCase> {};

TEST_P(SwfScript, traces)
{
    // Building the player runs the frame's script, which fills t.lines.
    const ScriptCase& c = GetParam();
    Traced t;
    swf::Player p(load(scriptMovie(c.code(), c.version)), nullptr, t.opts());
    EXPECT_EQ(t.lines, c.expected);
}

// Each case is named after its name field, so a failure names the program that broke.
INSTANTIATE_TEST_SUITE_P(Actions, SwfScript, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<ScriptCase>& i) { return std::string(i.param.name); });

// A movie whose main timeline has labels and frame scripts, and a sprite
// named "clip" of four frames.
TEST(SwfScriptTimeline, clipControlAndProperties)
{
    // A version 8 movie, 100 by 100 at 12 frames per second.
    Writer w(100, 100, 12, 8);
    uint16_t sq = rectShape(w, 0, 0, 10, 10, 0xFFFF0000);
    swfw::TimelineBuilder sprite;
    sprite.place(1, sq);
    for (int i = 0; i < 4; ++i) sprite.showFrame();
    uint16_t sp = w.defineSprite(sprite);
    swfw::Place pl; pl.depth = 1; pl.charId = sp; pl.name = "clip";
    // The name lets the script reach the sprite as clip.
    w.place(pl);
    // clip.gotoAndStop(3); clip._x = 25; trace(clip._currentframe); trace(clip._totalframes); trace(clip._x)
    w.doAction(Asm().push(3.0).push(1.0).getVariable("clip").push("gotoAndStop").op(0x52).op(0x17)
                   .getVariable("clip").push("_x").push(25.0).op(0x4F)
                   .getVariable("clip").push("_currentframe").op(0x4E).trace()
                   .getVariable("clip").push("_totalframes").op(0x4E).trace()
                   .getVariable("clip").push("_x").op(0x4E).trace()
                   .op(0x07));
    // The script ends with stop(), so the frame labelled "fin" must never run and "fin" is never
    // traced.
    w.showFrame();
    w.label("fin");
    w.doAction(Asm().push("fin").trace());
    w.showFrame();
    Traced t;
    // Building the player runs frame 1's script: gotoAndStop(3) reports frame 3, the sprite has 4
    // frames, and _x is 25.
    swf::Player p(load(w.finish()), nullptr, t.opts());
    EXPECT_EQ(t.lines, (QStringList{"3", "4", "25"}));
    p.tick();
    p.tick();
    EXPECT_EQ(p.frame(), 0); // stop() held the main timeline
    ASSERT_EQ(p.root().list.size(), 1u);
    // Frames are counted from 0 here, so 2 is the third frame.
    EXPECT_EQ(p.root().list[0].child[0].frame, 2); // the clip stayed on its frame 3
    // _x of 25 pixels is stored as 25 * 20 = 500 twips.
    EXPECT_EQ(p.root().list[0].matrix.dx(), 500);
}

TEST(SwfScriptTimeline, enterFrameAndIntervalsRunOnTheFrameClock)
{
    // 10 frames per second, so each tick moves the clock by 100 ms.
    Writer w(100, 100, 10, 8);
    // _root.onEnterFrame = function () { n++; }; setInterval(function () { trace("tic " + n); }, 250)
    Asm onEnter = Asm().push("n").getVariable("n").op(0x50).op(0x1D);
    // The interval callback traces n at the moment it fires.
    Asm tic = Asm().push("tic ").getVariable("n").op(0x47).trace();
    w.doAction(Asm().push("n").push(0.0).op(0x1D)
                   .getVariable("_root").push("onEnterFrame").defineFunction("", {}, onEnter).op(0x4F)
                   .push(250.0).defineFunction("", {}, tic).push(2.0).push("setInterval").op(0x3D).op(0x17));
    w.showFrame();
    Traced t;
    swf::Player p(load(w.finish()), nullptr, t.opts());
    for (int i = 0; i < 6; ++i) p.tick(); // 100 ms a frame
    // Ticks land at 100 to 600 ms; the 250 ms interval fires on the tick at 300 ms and the one at
    // 500 ms, after onEnterFrame has already raised n to 3 and 5; 750 ms is never reached.
    EXPECT_EQ(t.lines, (QStringList{"tic 3", "tic 5"}));
}

TEST(SwfScriptLimits, endlessLoopsAndRecursionAreCut)
{
    // while (true) {} in frame 1, then frame 2 still runs
    Writer w(40, 40, 12, 8);
    // A jump back to its own label never ends; the interpreter must stop it and let the movie go
    // on.
    w.doAction(Asm().label("l").jump("l"));
    w.showFrame();
    w.doAction(Asm().push("suite").trace());
    w.showFrame();
    Traced t;
    swf::Player p(load(w.finish()), nullptr, t.opts());
    // Frame 2's script runs on this tick, so "suite" is the only line traced.
    p.tick();
    EXPECT_EQ(t.lines, QStringList{"suite"});

    // function f() { f(); } f(); trace("après")
    Traced t2;
    // f calls itself with no end, so the call depth must be cut.
    Asm rec = Asm().callFunction("f", 0);
    swf::Player q(load(scriptMovie(Asm().defineFunction("f", {}, rec).callFunction("f", 0).op(0x17).push("après").trace())), nullptr, t2.opts());
    // Once the depth was cut, the trace after the call did not run either.
    EXPECT_TRUE(t2.lines.isEmpty()); // the frame's scripts were abandoned, nothing else
    // The player must still tick after the cut.
    q.tick();
}

// A clip moved by its onEnterFrame script: seeking anywhere shows what
// playing shows, the script's own state included.
TEST(SwfScriptSeek, seekRunsScriptsFromKeptStates)
{
    // A 200 pixel wide stage at 12 frames per second.
    Writer w(200, 50, 12, 8);
    w.setBackground(0xFFFFFF);
    uint16_t sq = rectShape(w, 0, 0, 10, 10, 0xFF0000FF);
    swfw::TimelineBuilder sprite;
    sprite.place(1, sq);
    sprite.showFrame();
    uint16_t sp = w.defineSprite(sprite);
    swfw::Place pl; pl.depth = 1; pl.charId = sp; pl.name = "clip";
    // onClipEvent(enterFrame) { _x = (_x + 3) % 190; }
    pl.clipActions.push_back({swf::ClipEvent::EnterFrame,
                              Asm().push("_x").getVariable("_x").push(3.0).op(0x47).push(190.0).op(0x3F).op(0x1D).bytes()});
    // The clip moves 3 pixels per frame, wrapped at 190 pixels.
    w.place(pl);
    // a stop() on the main timeline does not hold a seek
    w.doAction(Asm().op(0x07));
    // 260 frames give the seek room to pass the 190 pixel wrap more than once.
    for (int i = 0; i < 260; ++i) w.showFrame();
    auto m = load(w.finish());
    swf::Player played(m);
    // seen[k] is the picture after k ticks of plain play, the reference that each seek must match.
    std::vector<QImage> seen{frameImage(played)};
    for (int i = 1; i < 260; ++i) {
        played.tick(); // the main timeline stays on frame 1, the clip moves on
        seen.push_back(frameImage(played));
    }
    // stop() keeps the main timeline on frame 0 while the clip's script keeps running.
    EXPECT_EQ(played.frame(), 0);
    swf::Player sought(m);
    // Seeks go forward, back to 0 and back one frame from 259, so each must rebuild the script's
    // state and not only go on from the last one.
    for (int t : {7, 250, 120, 0, 199, 101, 259, 258}) {
        sought.seek(t);
        EXPECT_EQ(sought.frame(), t);
        EXPECT_EQ(frameImage(sought), seen[size_t(t)]) << "frame " << t;
        // Frame 0 shows the clip at 0, so the script has not yet run; at t = 250, (3 * 250) % 190
        // = 180 pixels, or 3600 twips.
        EXPECT_EQ(sought.root().list[0].matrix.dx(), double((3 * t) % 190) * 20) << "frame " << t;
    }
}

TEST(SwfScriptDrawing, drawingApiFillsAndStrokes)
{
    // createEmptyMovieClip("d", 1); d.beginFill(0x00FF00); square 10..30; d.endFill(); d.lineStyle(2, 0xFF0000); line
    Asm a = Asm().push(1.0).push("d").push(2.0).getVariable("_root").push("createEmptyMovieClip").op(0x52).op(0x17);
    // Arguments are pushed last first, then their count, the clip d and the method name; the
    // call's result is dropped.
    auto call = [&](const char* m, std::vector<double> args) {
        for (auto it = args.rbegin(); it != args.rend(); ++it) a.push(*it);
        a.push(double(args.size())).getVariable("d").push(m).op(0x52).op(0x17);
    };
    // A green fill over the square from 10 to 30 pixels, then a 2 pixel red line across y = 35.
    call("beginFill", {0x00FF00});
    call("moveTo", {10, 10});
    call("lineTo", {30, 10});
    call("lineTo", {30, 30});
    call("lineTo", {10, 30});
    call("endFill", {});
    call("lineStyle", {2, 0xFF0000});
    call("moveTo", {0, 35});
    call("lineTo", {40, 35});
    swf::Player p(load(scriptMovie(a)));
    QImage img = frameImage(p);
    // Inside the square is green, outside it the white background shows, and the red line passes
    // through y = 35.
    EXPECT_EQ(img.pixel(20, 20), qRgb(0, 255, 0));
    EXPECT_EQ(img.pixel(5, 5), qRgb(255, 255, 255));
    EXPECT_EQ(img.pixel(20, 35), qRgb(255, 0, 0));
}

TEST(SwfScriptNetStream, localFlvPlaysInAVideoObject)
{
    std::vector<QImage> pics;
    for (QColor c : {QColor(255, 0, 0), QColor(0, 0, 255), QColor(0, 160, 0)}) {
        QImage i(32, 32, QImage::Format_RGB32);
        i.fill(c);
        pics.push_back(i);
    }
    // Two pictures per second, so red lasts from 0 to 500 ms, blue to 1000 ms and green to 1500
    // ms.
    QByteArray flv = swfw::screenVideoFlv(pics, 2); // a picture every 500 ms
    // The skip lets the test pass where the FFmpeg build cannot encode Screen Video.
    if (flv.isEmpty()) GTEST_SKIP() << "no Screen Video encoder in this libavcodec";
    QTemporaryDir dir;
    writeTemp(dir, "clip.flv", flv);
    Writer w(32, 32, 10, 8);
    w.setBackground(0xFFFFFF);
    // The name ecran lets the script attach the stream to this video object.
    uint16_t vid = w.defineVideoStream(0, 32, 32, 3);
    swfw::Place pl; pl.depth = 1; pl.charId = vid; pl.name = "ecran";
    w.place(pl);
    // nc = new NetConnection(); nc.connect(null); ns = new NetStream(nc); ecran.attachVideo(ns); ns.play("clip.flv")
    w.doAction(Asm().push("nc").push(0.0).push("NetConnection").op(0x40).op(0x1D)
                   .pushNull().push(1.0).getVariable("nc").push("connect").op(0x52).op(0x17)
                   .push("ns").getVariable("nc").push(1.0).push("NetStream").op(0x40).op(0x1D)
                   .getVariable("ns").push(1.0).getVariable("ecran").push("attachVideo").op(0x52).op(0x17)
                   .push("clip.flv").push(1.0).getVariable("ns").push("play").op(0x52).op(0x17));
    // 20 frames at 10 frames per second cover two seconds, past the three pictures.
    for (int i = 0; i < 20; ++i) w.showFrame();
    auto m = load(w.finish());
    swf::PlayerOptions o;
    // Relative names such as "clip.flv" are looked up in this folder.
    o.baseDir = dir.path();
    swf::Player p(m, nullptr, o);
    auto colour = [&] { return QColor(frameImage(p).pixel(16, 16)); };
    EXPECT_GT(colour().red(), 200);
    // Six ticks reach 600 ms, inside the blue picture.
    for (int i = 0; i < 6; ++i) p.tick(); // 600 ms
    EXPECT_GT(colour().blue(), 200);
    // Frame 12 is 1200 ms, inside the green picture.
    p.seek(12); // 1200 ms, from a kept state
    EXPECT_GT(colour().green(), 120);
    EXPECT_LT(colour().red(), 60);

    // A name leaving the movie's folder is not opened.
    EXPECT_TRUE(swf::localMediaPath(dir.path(), "../clip.flv").isEmpty());
    // An absolute path and a URL are refused like a parent folder.
    EXPECT_TRUE(swf::localMediaPath(dir.path(), "/etc/passwd").isEmpty());
    EXPECT_TRUE(swf::localMediaPath(dir.path(), "http://example.invalid/a.flv").isEmpty());
    // Nor is a FIFO or a folder named like a video: reading would block or fail.
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("tube.flv")).constData(), 0644), 0);
    // A fifo and a folder both carry a .flv name, so only their kind can refuse them.
    QDir(dir.path()).mkdir("dossier.flv");
    for (const char* nom : {"tube.flv", "dossier.flv"})
        EXPECT_EQ(swf::loadFlv(swf::localMediaPath(dir.path(), nom), m->limits()), nullptr) << nom;
}

} // namespace
