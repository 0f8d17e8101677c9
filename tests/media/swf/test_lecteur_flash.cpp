#include "media/swf/Audio.h"
#include "Fixtures.h"
#include "media/fenetres/lecteurs/LecteurFlash.h"
#include "media/swf/Player.h"
#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <functional>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {
struct SilentSink : swf::AudioSink
{
    void write(const int16_t*, size_t) override {}
    void flush() override {}
};
LecteurFlash::FabriqueAudio fake() { return [] { return std::make_unique<SilentSink>(); }; }
}

TEST(LecteurFlash, loadsPlaysAndGivesThePathBack)
{
    QTemporaryDir dir;
    QString path = writeTemp(dir, "anim.swf", movingSquare(20));
    LecteurFlash fl(nullptr, fake());
    fl.resize(200, 100);
    fl.setMovie(path);
    EXPECT_EQ(fl.movie(), path);
    EXPECT_TRUE(fl.playing());
    EXPECT_TRUE(fl.horlogeActive());
    EXPECT_EQ(fl.frameNum(), 0);
    fl.avancer();
    fl.avancer();
    EXPECT_EQ(fl.frameNum(), 2);
}

TEST(LecteurFlash, emptyOrBlankEmptiesThePlayer)
{
    QTemporaryDir dir;
    QString path = writeTemp(dir, "anim.swf", movingSquare(5));
    for (QString vide : {QString(""), QString(" ")}) {
        LecteurFlash fl(nullptr, fake());
        fl.setMovie(path);
        ASSERT_NE(fl.moteur(), nullptr);
        fl.setMovie(vide);
        EXPECT_EQ(fl.moteur(), nullptr);
        EXPECT_FALSE(fl.playing());
        EXPECT_FALSE(fl.horlogeActive());
        EXPECT_EQ(fl.movie(), QString());
    }
}

TEST(LecteurFlash, frameNumWriteShowsThatFrame)
{
    QTemporaryDir dir;
    QString path = writeTemp(dir, "anim.swf", movingSquare(100));
    LecteurFlash fl(nullptr, fake());
    fl.setMovie(path);
    fl.setFrameNum(57);
    EXPECT_EQ(fl.frameNum(), 57);
    EXPECT_EQ(fl.moteur()->root().list[0].matrix.dx(), 57 * 20.0);
    // another window continues at the same frame
    LecteurFlash other(nullptr, fake());
    other.setMovie(path);
    other.setFrameNum(fl.frameNum());
    EXPECT_EQ(other.frameNum(), 57);
}

TEST(LecteurFlash, loopOffStopsAtTheEnd)
{
    QTemporaryDir dir;
    QString path = writeTemp(dir, "anim.swf", movingSquare(4));
    LecteurFlash fl(nullptr, fake());
    fl.setMovie(path);
    fl.setLoop(false);
    for (int i = 0; i < 10; ++i) fl.avancer();
    EXPECT_EQ(fl.frameNum(), 3);
    EXPECT_FALSE(fl.playing());
    fl.setPlaying(false);
    fl.setFrameNum(1);
    fl.setPlaying(true);
    EXPECT_TRUE(fl.playing());
}

TEST(LecteurFlash, stageKeepsItsAspectOverTheBackground)
{
    QTemporaryDir dir;
    Writer w(100, 50, 12);
    w.setBackground(0x00FF00);
    w.place(1, rectShape(w, 0, 0, 100, 50, 0xFFFF0000));
    w.showFrame();
    QString path = writeTemp(dir, "a.swf", w.finish());
    LecteurFlash fl(nullptr, fake());
    fl.resize(200, 200);
    fl.setMovie(path);
    QImage img = fl.grab().toImage();
    EXPECT_EQ(img.pixelColor(100, 100), QColor(255, 0, 0)); // the stage, 200 x 100, centred
    EXPECT_EQ(img.pixelColor(100, 20), QColor(0, 255, 0));  // above it, the background colour
    EXPECT_EQ(img.pixelColor(100, 180), QColor(0, 255, 0));
}

TEST(LecteurFlash, unreadableFileLeavesItEmpty)
{
    LecteurFlash fl(nullptr, fake());
    fl.setMovie("/nonexistent/film.swf");
    EXPECT_EQ(fl.moteur(), nullptr);
    EXPECT_FALSE(fl.playing());
}

namespace {
// What a clocked sound device got and played, kept by the test while the
// control owns the sink.
struct Device
{
    std::vector<int16_t> got; // since the last flush
    int64_t played = 0;       // frames played since the last flush
    int flushes = 0;
};
struct ClockedSink : swf::AudioSink
{
    explicit ClockedSink(Device& d) : d(d) {}
    void write(const int16_t* f, size_t n) override { d.got.insert(d.got.end(), f, f + n * 2); }
    void flush() override { d.got.clear(); d.played = 0; ++d.flushes; }
    int64_t playedFrames() const override { return d.played; }
    Device& d;
};

// A 12 fps movie whose stream sound holds, during frame k, the value k + 1.
// `atFrame` adds to frame k before it is shown.
QByteArray numberedSoundMovie(int frames, const std::function<void(Writer&, int)>& atFrame = {})
{
    Writer w(100, 100, 12);
    w.streamHead(3, 44100, true, false, 3675);
    w.place(1, rectShape(w, 0, 0, 10, 10, 0xFFFF0000));
    for (int k = 0; k < frames; ++k) {
        if (atFrame) atFrame(w, k);
        QByteArray block;
        for (int i = 0; i < 3675; ++i) {
            block.append(char((k + 1) & 0xFF));
            block.append(char((k + 1) >> 8));
        }
        w.streamBlock(block);
        w.showFrame();
    }
    return w.finish();
}

constexpr int64_t PerFrame = 3675; // 44.1 kHz at 12 fps
}

// The sound is written ahead of the picture, whole and in order from the
// first frame's, and the picture shows the frame whose sound is being heard.
TEST(LecteurFlash, soundRunsAheadAndThePictureFollowsWhatIsHeard)
{
    QTemporaryDir dir;
    Device dev;
    LecteurFlash fl(nullptr, [&] { return std::make_unique<ClockedSink>(dev); });
    fl.setMovie(writeTemp(dir, "sound.swf", numberedSoundMovie(60)));
    ASSERT_EQ(dev.got.size(), size_t(PerFrame * 2)) << "the first frame's sound opens the queue";
    EXPECT_EQ(dev.got.front(), 1);
    const int flushes = dev.flushes;

    const int64_t ahead = LecteurFlash::AvanceSonUs * 44100 / 1000000;
    for (dev.played = 0; dev.played < 40 * PerFrame; dev.played += 1000) {
        fl.suivreHorloge();
        ASSERT_EQ(fl.frameNum(), dev.played / PerFrame) << "at " << dev.played;
        ASSERT_GE(int64_t(dev.got.size() / 2) - dev.played, ahead) << "the sound queued ahead";
    }
    // Every frame's sound, each whole, none missing or twice.
    ASSERT_EQ(dev.got.size() % (PerFrame * 2), 0u);
    for (size_t i = 0; i < dev.got.size(); ++i)
        ASSERT_EQ(dev.got[i], int16_t(i / (PerFrame * 2) + 1)) << "sample " << i / 2;
    EXPECT_EQ(dev.flushes, flushes) << "nothing restarted the device while playing";
}

// A change from outside applies to the frame shown, not to the engine's
// frames made ahead; the sound restarts with it.
TEST(LecteurFlash, pauseStopsOnTheFrameShown)
{
    QTemporaryDir dir;
    Device dev;
    LecteurFlash fl(nullptr, [&] { return std::make_unique<ClockedSink>(dev); });
    fl.setMovie(writeTemp(dir, "sound.swf", numberedSoundMovie(60)));
    dev.played = 10 * PerFrame + 5;
    fl.suivreHorloge();
    ASSERT_EQ(fl.frameNum(), 10);
    ASSERT_GT(fl.moteur()->frame(), 10) << "the engine runs ahead";
    fl.setPlaying(false);
    EXPECT_EQ(fl.frameNum(), 10);
    EXPECT_EQ(fl.moteur()->frame(), 10);
    EXPECT_FALSE(fl.playing());
    EXPECT_TRUE(std::all_of(dev.got.begin(), dev.got.end(), [](int16_t v) { return v == 0; })) << "paused: silence";

    fl.setPlaying(true);
    EXPECT_EQ(dev.got.size(), size_t(PerFrame * 2));
    EXPECT_EQ(dev.got.front(), 11) << "the sound goes on from the frame shown";
}

// A click hits what is shown, not the engine's frames made ahead: here a
// button shown on frames 10 and 11 only.
TEST(LecteurFlash, aClickHitsTheFrameShown)
{
    QTemporaryDir dir;
    Device dev;
    LecteurFlash fl(nullptr, [&] { return std::make_unique<ClockedSink>(dev); });
    fl.resize(100, 100);
    fl.setMovie(writeTemp(dir, "button.swf", numberedSoundMovie(60, [](Writer& w, int k) {
        if (k == 10) {
            uint16_t up = rectShape(w, 0, 0, 50, 50, 0xFF00FF00);
            w.place(2, w.defineButton(up, up, {{Op::GotoFrame, 40}}), 0, 0);
        }
        if (k == 12) w.remove(2);
    })));
    dev.played = 10 * PerFrame + 5;
    fl.suivreHorloge();
    ASSERT_EQ(fl.frameNum(), 10);
    ASSERT_GT(fl.moteur()->frame(), 12) << "the engine is past the button";
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(&fl, &release);
    EXPECT_EQ(fl.frameNum(), 40);
    ASSERT_FALSE(dev.got.empty());
    EXPECT_EQ(dev.got.front(), 41) << "the sound restarts with the frame the click went to";
}
