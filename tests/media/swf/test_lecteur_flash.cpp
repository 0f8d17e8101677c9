#include "media/swf/Audio.h"
#include "Fixtures.h"
#include "media/fenetres/lecteurs/LecteurFlash.h"
#include "media/swf/Player.h"
#include <QImage>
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
struct Appareil
{
    std::vector<int16_t> recu; // since the last flush
    int64_t joue = 0;          // frames played since the last flush
    int vidages = 0;
};
struct SinkHorloge : swf::AudioSink
{
    explicit SinkHorloge(Appareil& a) : a(a) {}
    void write(const int16_t* f, size_t n) override { a.recu.insert(a.recu.end(), f, f + n * 2); }
    void flush() override { a.recu.clear(); a.joue = 0; ++a.vidages; }
    int64_t playedFrames() const override { return a.joue; }
    Appareil& a;
};

// A 12 fps movie whose stream sound holds, during frame k, the value k + 1.
QByteArray filmAuSonNumerote(int images)
{
    Writer w(10, 10, 12);
    w.streamHead(3, 44100, true, false, 3675);
    w.place(1, rectShape(w, 0, 0, 10, 10, 0xFFFF0000));
    for (int k = 0; k < images; ++k) {
        QByteArray bloc;
        for (int i = 0; i < 3675; ++i) {
            bloc.append(char((k + 1) & 0xFF));
            bloc.append(char((k + 1) >> 8));
        }
        w.streamBlock(bloc);
        w.showFrame();
    }
    return w.finish();
}

constexpr int64_t ParImage = 3675; // 44.1 kHz at 12 fps
}

// The sound is written ahead of the picture, whole and in order from the
// first frame's, and the picture shows the frame whose sound is being heard.
TEST(LecteurFlash, LeSonPrecedeLImageQuiSuitLeSonJoue)
{
    QTemporaryDir dir;
    Appareil app;
    LecteurFlash fl(nullptr, [&] { return std::make_unique<SinkHorloge>(app); });
    fl.setMovie(writeTemp(dir, "son.swf", filmAuSonNumerote(60)));
    ASSERT_EQ(app.recu.size(), size_t(ParImage * 2)) << "the first frame's sound opens the queue";
    EXPECT_EQ(app.recu.front(), 1);
    const int vidages = app.vidages;

    const int64_t avance = LecteurFlash::AvanceSonUs * 44100 / 1000000;
    for (app.joue = 0; app.joue < 40 * ParImage; app.joue += 1000) {
        fl.suivreHorloge();
        ASSERT_EQ(fl.frameNum(), app.joue / ParImage) << "at " << app.joue;
        ASSERT_GE(int64_t(app.recu.size() / 2) - app.joue, avance) << "the sound queued ahead";
    }
    // Every frame's sound, each whole, none missing or twice.
    ASSERT_EQ(app.recu.size() % (ParImage * 2), 0u);
    for (size_t i = 0; i < app.recu.size(); ++i)
        ASSERT_EQ(app.recu[i], int16_t(i / (ParImage * 2) + 1)) << "sample " << i / 2;
    EXPECT_EQ(app.vidages, vidages) << "nothing restarted the device while playing";
}

// A change from outside applies to the frame shown, not to the engine's
// frames made ahead; the sound restarts with it.
TEST(LecteurFlash, UnePauseArreteSurLImageMontree)
{
    QTemporaryDir dir;
    Appareil app;
    LecteurFlash fl(nullptr, [&] { return std::make_unique<SinkHorloge>(app); });
    fl.setMovie(writeTemp(dir, "son.swf", filmAuSonNumerote(60)));
    app.joue = 10 * ParImage + 5;
    fl.suivreHorloge();
    ASSERT_EQ(fl.frameNum(), 10);
    ASSERT_GT(fl.moteur()->frame(), 10) << "the engine runs ahead";
    fl.setPlaying(false);
    EXPECT_EQ(fl.frameNum(), 10);
    EXPECT_EQ(fl.moteur()->frame(), 10);
    EXPECT_FALSE(fl.playing());
    EXPECT_TRUE(std::all_of(app.recu.begin(), app.recu.end(), [](int16_t v) { return v == 0; })) << "paused: silence";

    fl.setPlaying(true);
    EXPECT_EQ(app.recu.size(), size_t(ParImage * 2));
    EXPECT_EQ(app.recu.front(), 11) << "the sound goes on from the frame shown";
}
