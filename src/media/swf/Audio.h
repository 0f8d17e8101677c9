#pragma once
// Sound: decoding (libavcodec, to 44.1 kHz 16-bit stereo), the mixer that
// follows the frames, and the small output interface the player writes to.
#include "media/swf/Movie.h"
#include <memory>
#include <vector>

namespace swf {

constexpr int kAudioRate = 44100;

// Where mixed sound goes. An implementation with no device is silent.
class AudioSink
{
public:
    virtual ~AudioSink() = default;
    // Interleaved stereo frames at kAudioRate; all of them are queued, none dropped.
    virtual void write(const int16_t* frames, size_t count) = 0;
    // Drops what is queued (after a seek or a stop); the count of played
    // frames starts again from 0.
    virtual void flush() = 0;
    // Frames written since the last flush that the device has played: the
    // clock of a movie with sound. -1 when there is no device to follow.
    virtual int64_t playedFrames() const { return -1; }
};

// Decodes a sound to interleaved stereo 16-bit at kAudioRate. MP3 data is
// given without its SeekSamples prefix. maxFrames bounds the output.
std::vector<int16_t> decodeSound(const SoundFormat& f, const QByteArray& data, size_t maxFrames);

class AudioMixer
{
public:
    AudioMixer(std::shared_ptr<const Movie> m, AudioSink* sink);
    ~AudioMixer();

    void start(const SoundStart& s);     // StartSound
    void streamFrame(int frame);         // the main timeline reached this frame by playing
    void seekStream(int frame);          // ... or by a seek: sounds restart in step
    void pause();                        // stop: queued sound dropped
    void holdStream() { streamPos_ = -1; } // the timeline stands still: its stream is silent
    // Drops what the sink holds and counts ticks from 0 again; what plays and
    // where the stream is are kept.
    void restart();
    // Mixes one tick's worth of sound and writes it to the sink, silence
    // included, so that the sink's played frames count ticks: tick i of the
    // count starts at frame ticksToFrames(i).
    void advance();
    // Sink frames at which tick `tick` of the count begins.
    int64_t ticksToFrames(int64_t tick) const;
    // The tick of the count being heard when `frames` have been played.
    int64_t framesToTicks(int64_t frames) const;

    size_t activeSounds() const { return voices_.size(); }
    int64_t streamPosition() const { return streamPos_; }
    // Times the sink was flushed (seeks, stops, restarts).
    uint64_t flushes() const { return flushes_; }
    // PCM bytes held by all decoded sounds; never above Limits::maxTotalSoundBytes.
    size_t decodedBytes() const { return decodedBytes_; }

private:
    const std::vector<int16_t>* pcm(uint16_t id);
    const std::vector<int16_t>& streamPcm();
    size_t framesLeft() const;
    void charge(const std::vector<int16_t>& pcm, size_t maxFrames, const char* what);

    std::shared_ptr<const Movie> movie_;
    AudioSink* sink_;
    struct Voice { uint16_t id; size_t pos; size_t end; int loops; };
    std::vector<Voice> voices_;
    std::map<uint16_t, std::vector<int16_t>> decoded_;
    bool streamDecoded_ = false;
    std::vector<int16_t> stream_;
    int64_t streamPos_ = -1; // frames into stream_, -1: not playing
    int64_t ticks_ = 0;      // ticks mixed since the last flush
    uint64_t flushes_ = 0;
    size_t decodedBytes_ = 0;
    bool budgetNoted_ = false;
};

} // namespace swf
