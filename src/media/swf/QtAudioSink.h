#pragma once
// The movie's sound through the output the players and the cues share. With
// no audio device it stays silent and has no clock: write() then drops
// everything and playedFrames() is -1.
#include "media/swf/Audio.h"
#include <memory>

class FluxSon;

namespace swf {

class QtAudioSink : public AudioSink
{
public:
    QtAudioSink();
    ~QtAudioSink() override;
    bool available() const;
    void write(const int16_t* frames, size_t count) override;
    void flush() override;
    int64_t playedFrames() const override;

private:
    void open();
    std::shared_ptr<FluxSon> flux_;
    bool written_ = false;
};

} // namespace swf
