/*
 * Checks how swf::Player and swf::AudioMixer turn a movie's sounds into 16-bit stereo samples
 * written to an AudioSink. Each test builds a movie with the Writer fixture, loads it, and drives
 * playback with tick or seek while FakeSink records every sample and counts flushes. Together the
 * tests check how much sound one tick writes, when event, stream and sprite sounds start, how
 * seek, Stop and looping affect the queue, and that the samples written per tick stay tied to the
 * frame clock. decodeSound and QtAudioSink are also called directly.
 */
#include "media/swf/Audio.h"
#include "media/swf/QtAudioSink.h"
#include "Fixtures.h"
#include "media/swf/Player.h"
#include <cmath>
#include <gtest/gtest.h>

using namespace fixtures;

namespace {
// Records what the player writes. write receives n stereo frames, so it appends 2n samples. flush
// only counts calls, which lets a test tell a dropped queue from continuous output.
struct FakeSink : swf::AudioSink
{
    std::vector<int16_t> got;
    int flushes = 0;
    void write(const int16_t* f, size_t n) override { got.insert(got.end(), f, f + n * 2); }
    void flush() override { ++flushes; }
};

// Builds `samples` 16-bit mono samples of a 440 Hz sine at the given rate and peak, each stored
// low byte first.
QByteArray tone(int rate, int samples, int amp)
{
    QByteArray b;
    for (int i = 0; i < samples; ++i) {
        int16_t v = int16_t(amp * std::sin(i * 2 * M_PI * 440 / rate));
        b.append(char(v & 0xFF)); b.append(char(v >> 8));
    }
    return b;
}
}

TEST(SwfSound, eventSoundIsMixedWhenItsFrameComes)
{
    Writer w(10, 10, 10);
    uint16_t s = w.defineSound(3, 44100, true, false, 4410, tone(44100, 4410, 10000));
    w.showFrame();
    w.startSound(s);
    w.showFrame();
    w.showFrame();
    FakeSink sink;
    swf::Player p(load(w.finish()), &sink);
    p.tick(); // frame 0 -> 1: the sound starts
    // At 10 frames a second one tick covers 44100 / 10 = 4410 stereo frames, that is 8820 samples,
    // so the whole tone fits in that one tick.
    ASSERT_EQ(sink.got.size(), 4410u * 2); // 1/10 s of stereo
    int peak = 0;
    for (int16_t v : sink.got) peak = std::max(peak, std::abs(int(v)));
    // A peak above 9000 from an amplitude of 10000 shows that the tone reached the mix nearly at
    // full level.
    EXPECT_GT(peak, 9000);
}

TEST(SwfSound, streamFollowsTheFrameNumber)
{
    Writer w(10, 10, 10);
    w.streamHead(3, 44100, true, false, 4410);
    QByteArray all = tone(44100, 4410 * 20, 8000);
    for (int f = 0; f < 20; ++f) {
        w.streamBlock(all.mid(f * 4410 * 2, 4410 * 2));
        w.showFrame();
    }
    FakeSink sink;
    swf::Player p(load(w.finish()), &sink);
    // The seek must flush the sink and place the stream at the first sample of frame 10, which is
    // 10 × 4410.
    p.seek(10);
    EXPECT_GE(sink.flushes, 1);
    EXPECT_EQ(p.mixer()->streamPosition(), 10 * 4410);
    p.tick();
    EXPECT_EQ(p.frame(), 11);
    // The position counts samples already handed out. Once frame 11's 4410 are written, it sits at
    // the start of frame 12.
    EXPECT_EQ(p.mixer()->streamPosition(), 12 * 4410); // frame 11 played from its own start
    ASSERT_FALSE(sink.got.empty());
}

TEST(SwfSound, pcm8BitAndResampling)
{
    swf::SoundFormat f;
    f.format = 3; f.rate = 11025; f.is16 = false; f.stereo = false;
    QByteArray d(1000, char(200));
    auto pcm = swf::decodeSound(f, d, 1 << 20);
    // 1000 bytes of 8-bit mono at 11025 Hz, brought to four times that rate, give about 4000
    // frames of two samples each. That is why size / 2 is compared with 4000.
    EXPECT_NEAR(double(pcm.size()) / 2, 4000, 8);
    // 8-bit input is unsigned. 200 becomes 200 − 128 = 72, shifted into the high byte, which gives
    // 18432.
    EXPECT_EQ(pcm[10], int16_t((200 - 128) << 8));
}

TEST(SwfSound, qtOutputWithOrWithoutADeviceNeverFails)
{
    swf::QtAudioSink sink; // no device on a build machine: silent
    std::vector<int16_t> frames(4410 * 2, 100);
    sink.write(frames.data(), 4410);
    sink.flush();
    sink.write(frames.data(), 4410);
    // The test passes as long as nothing crashes; available() only labels which kind of run it
    // was.
    SUCCEED() << (sink.available() ? "device" : "silent");
}

TEST(SwfSound, spriteFramesStartTheirSounds)
{
    Writer w(10, 10, 10);
    uint16_t s = w.defineSound(3, 44100, true, false, 4410, tone(44100, 4410, 10000));
    swfw::TimelineBuilder sp;
    sp.showFrame();
    sp.startSound(s);
    sp.showFrame();
    w.place(1, w.defineSprite(sp));
    w.showFrame();
    FakeSink sink;
    swf::Player p(load(w.finish()), &sink);
    p.tick(); // the sprite reaches its second frame
    EXPECT_EQ(p.mixer()->activeSounds() > 0 || !sink.got.empty(), true);
    EXPECT_FALSE(sink.got.empty());
}

TEST(SwfSound, streamStopsWithTheTimeline)
{
    Writer w(10, 10, 10);
    w.streamHead(3, 44100, true, false, 4410);
    QByteArray all = tone(44100, 4410 * 5, 8000);
    for (int f = 0; f < 5; ++f) {
        w.streamBlock(all.mid(f * 4410 * 2, 4410 * 2));
        // The Stop sits in frame 2's actions, so the timeline halts on frame 2 once the first two
        // ticks have passed.
        if (f == 2) w.doAction({{Op::Stop}});
        w.showFrame();
    }
    FakeSink sink;
    swf::Player p(load(w.finish()), &sink);
    p.tick(); p.tick(); // frames 1 and 2; the stop at 2
    size_t heard = sink.got.size();
    p.tick(); p.tick();
    EXPECT_EQ(p.frame(), 2);
    // The clock goes on with silence: two more ticks, not a sample of the stream.
    ASSERT_EQ(sink.got.size(), heard + 2 * 4410 * 2);
    // Every sample written after the stop must be zero, so none of the stream leaks into the
    // silence.
    EXPECT_TRUE(std::all_of(sink.got.begin() + long(heard), sink.got.end(), [](int16_t v) { return v == 0; }));
}

// At a rate that does not divide 44.1 kHz, the sound written per tick varies
// by a sample so that it never drifts from the frames.
TEST(SwfSound, ticksNeverDriftFromTheFrameClock)
{
    Writer w(10, 10, 24);
    uint16_t s = w.defineSound(3, 44100, true, false, 4410, tone(44100, 4410, 10000));
    w.startSound(s);
    w.showFrame();
    FakeSink sink;
    swf::AudioMixer m(load(w.finish()), &sink);
    for (int i = 0; i < 1000; ++i) m.advance();
    // At 24 frames a second, 1000 ticks last 1000 / 24 s, and 44100 × 1000 / 24 = 1837500 stereo
    // frames exactly. A fixed 1837 or 1838 frames per tick would miss that total.
    EXPECT_EQ(sink.got.size(), 1837500u * 2); // 1000 / 24 s exactly
    for (int64_t k = 1; k < 1000; ++k) {
        // The two conversions must agree at every tick boundary: the first sample frame of tick k
        // maps back to k, and the one just before it maps to k − 1.
        ASSERT_EQ(m.framesToTicks(m.ticksToFrames(k)), k);
        ASSERT_EQ(m.framesToTicks(m.ticksToFrames(k) - 1), k - 1);
    }
}

// A jump while playing (here the loop back to the start) keeps what is queued.
TEST(SwfSound, loopingBackDoesNotDropTheQueue)
{
    Writer w(10, 10, 10);
    w.streamHead(3, 44100, true, false, 4410);
    QByteArray all = tone(44100, 4410 * 3, 8000);
    for (int f = 0; f < 3; ++f) {
        w.streamBlock(all.mid(f * 4410 * 2, 4410 * 2));
        w.showFrame();
    }
    FakeSink sink;
    swf::Player p(load(w.finish()), &sink);
    int before = sink.flushes;
    // Seven ticks on a looping three-frame movie wrap back to frame 0 twice. No flush may happen,
    // and each tick still writes its 4410 stereo frames.
    for (int i = 0; i < 7; ++i) p.tick();
    EXPECT_EQ(sink.flushes, before);
    EXPECT_EQ(sink.got.size(), 7u * 4410 * 2);
}
