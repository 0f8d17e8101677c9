/*
 * Turns SWF sound data into 44.1 kHz stereo 16-bit PCM and mixes it tick by tick for the sink.
 * decodeSound converts raw PCM itself and hands compressed formats to decodeWithCodec, which
 * drives libavcodec; both end in resample, which interpolates to kAudioRate and caps the length at
 * maxFrames. AudioMixer decodes lazily, caching event sounds by id and the main timeline's stream
 * once, with every decoded byte charged against the movie's limits. Each advance() mixes one tick
 * of the stream and the active voices and writes it, silence included, so the sink's played frames
 * measure ticks; restart, pause and seekStream flush the sink and count ticks from 0.
 */
#include "media/swf/Audio.h"
extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
}
#include <cmath>
#include <cstdio>

namespace swf {

// Linear interpolation to kAudioRate: step = rate / 44100, so 22050 Hz mono with 1000 frames gives
// step 0.5 and ceil(1000 / 0.5) = 2000 output frames, frame i reading source position i × 0.5; the
// output never passes maxFrames.
static std::vector<int16_t> resample(const std::vector<int16_t>& in, int rate, int channels, size_t maxFrames)
{
    // in: interleaved 16-bit at rate with channels; out: stereo at kAudioRate.
    std::vector<int16_t> out;
    // A trailing incomplete frame is ignored; no whole frame gives an empty result.
    size_t n = in.size() / size_t(std::max(1, channels));
    if (n == 0) return out;
    double step = double(rate) / kAudioRate;
    size_t outN = std::min(maxFrames, size_t(std::ceil(n / step)));
    out.resize(outN * 2);
    for (size_t i = 0; i < outN; ++i) {
        double src = i * step;
        // Both neighbours are clamped to the last frame, so the end repeats instead of reading
        // past the input.
        size_t a = std::min(n - 1, size_t(src));
        size_t b = std::min(n - 1, a + 1);
        double t = src - double(a);
        for (int c = 0; c < 2; ++c) {
            // Mono is copied to both output channels; with two channels each reads its own.
            int ch = channels == 1 ? 0 : c;
            double v = in[a * size_t(channels) + size_t(ch)] * (1 - t) + in[b * size_t(channels) + size_t(ch)] * t;
            out[i * 2 + size_t(c)] = int16_t(std::clamp(std::lround(v), -32768L, 32767L));
        }
    }
    return out;
}

// The SWF header's rate and channel count seed the decoder. MP3 goes through a parser that splits
// frames, other codecs get the whole buffer as one packet. Samples are gathered at the decoder's
// own rate with at most two channels, then resampled.
static std::vector<int16_t> decodeWithCodec(AVCodecID id, const SoundFormat& f, const QByteArray& data, size_t maxFrames)
{
    std::vector<int16_t> pcm;
    const AVCodec* codec = avcodec_find_decoder(id);
    if (!codec) return pcm;
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    if (!ctx) return pcm;
    int channels = f.stereo ? 2 : 1;
    ctx->sample_rate = int(f.rate);
    av_channel_layout_default(&ctx->ch_layout, channels);
    AVCodecParserContext* parser = id == AV_CODEC_ID_MP3 ? av_parser_init(id) : nullptr;
    AVPacket* pkt = av_packet_alloc();
    AVFrame* fr = av_frame_alloc();
    int outRate = 0, outCh = 0;
    if (avcodec_open2(ctx, codec, nullptr) == 0 && pkt && fr) {
        // libavcodec may read AV_INPUT_BUFFER_PADDING_SIZE bytes past the input, so the data is
        // copied into a zero-padded buffer.
        std::vector<uint8_t> buf(size_t(data.size()) + AV_INPUT_BUFFER_PADDING_SIZE, 0);
        memcpy(buf.data(), data.constData(), size_t(data.size()));
        const uint8_t* p = buf.data();
        int left = int(data.size());
        // Receives every frame the decoder has ready and converts it to interleaved int16; formats
        // other than S16, float and S32 come out as zeros.
        auto drain = [&]() {
            while (avcodec_receive_frame(ctx, fr) == 0) {
                int ch = fr->ch_layout.nb_channels > 0 ? fr->ch_layout.nb_channels : channels;
                outRate = fr->sample_rate > 0 ? fr->sample_rate : int(f.rate);
                outCh = std::min(ch, 2);
                // source frames enough for maxFrames at the output rate, and some
                const size_t keep = maxFrames * size_t(std::max(outRate, 1)) / kAudioRate + 4096;
                for (int i = 0; i < fr->nb_samples; ++i) {
                    // Past the limit samples are skipped, but frames are still received so the
                    // decoder keeps draining.
                    if (pcm.size() / size_t(outCh) >= keep) break;
                    for (int c = 0; c < outCh; ++c) {
                        double v = 0;
                        bool planar = av_sample_fmt_is_planar(AVSampleFormat(fr->format));
                        // Planar data keeps each channel in its own plane indexed by sample;
                        // interleaved data steps by the full channel count ch, even when only two
                        // channels are kept.
                        int idx = planar ? i : i * ch + c;
                        const uint8_t* plane = planar ? fr->extended_data[c] : fr->extended_data[0];
                        switch (fr->format) {
                        case AV_SAMPLE_FMT_S16: case AV_SAMPLE_FMT_S16P: v = reinterpret_cast<const int16_t*>(plane)[idx]; break;
                        case AV_SAMPLE_FMT_FLT: case AV_SAMPLE_FMT_FLTP: v = reinterpret_cast<const float*>(plane)[idx] * 32767.0; break;
                        // Float is scaled by 32767 and 32-bit by 1/65536 to reach the 16-bit
                        // range.
                        case AV_SAMPLE_FMT_S32: case AV_SAMPLE_FMT_S32P: v = reinterpret_cast<const int32_t*>(plane)[idx] / 65536.0; break;
                        default: break;
                        }
                        pcm.push_back(int16_t(std::clamp(v, -32768.0, 32767.0)));
                    }
                }
            }
        };
        while (left > 0) {
            if (parser) {
                uint8_t* out = nullptr;
                int outSize = 0;
                int used = av_parser_parse2(parser, ctx, &out, &outSize, p, left, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
                if (used < 0) break;
                p += used; left -= used;
                if (outSize > 0) {
                    pkt->data = out; pkt->size = outSize;
                    if (avcodec_send_packet(ctx, pkt) == 0) drain();
                }
                // No input consumed and no frame produced means no progress, so the loop stops
                // instead of spinning.
                if (used == 0 && outSize == 0) break;
            } else {
                pkt->data = const_cast<uint8_t*>(p); pkt->size = left;
                if (avcodec_send_packet(ctx, pkt) == 0) drain();
                left = 0;
            }
        }
        if (parser) {
            uint8_t* out = nullptr; int outSize = 0;
            // An empty parse releases the frame the parser still holds.
            av_parser_parse2(parser, ctx, &out, &outSize, nullptr, 0, AV_NOPTS_VALUE, AV_NOPTS_VALUE, 0);
            if (outSize > 0) { pkt->data = out; pkt->size = outSize; if (avcodec_send_packet(ctx, pkt) == 0) drain(); }
        }
        // A null packet puts the decoder in draining mode; drain then collects its last frames.
        avcodec_send_packet(ctx, nullptr);
        drain();
    }
    if (parser) av_parser_close(parser);
    pkt->data = nullptr; pkt->size = 0;
    av_packet_free(&pkt);
    av_frame_free(&fr);
    avcodec_free_context(&ctx);
    if (outCh == 0) return {};
    return resample(pcm, outRate, outCh, maxFrames);
}

// Dispatches on the SWF format code: 0 and 3 raw PCM, 1 ADPCM, 2 MP3, 4 to 6 Nellymoser, 11 Speex;
// any other code gives an empty sound.
std::vector<int16_t> decodeSound(const SoundFormat& f, const QByteArray& data, size_t maxFrames)
{
    int channels = f.stereo ? 2 : 1;
    switch (f.format) {
    case 0: case 3: {
        std::vector<int16_t> pcm;
        const uint8_t* p = reinterpret_cast<const uint8_t*>(data.constData());
        // only the samples the output can hold are converted
        size_t need = (maxFrames * std::max<uint32_t>(f.rate, 1) / kAudioRate + 2) * size_t(channels) * (f.is16 ? 2 : 1);
        size_t n = std::min(size_t(data.size()), need);
        pcm.reserve(f.is16 ? n / 2 : n);
        if (f.is16) for (size_t i = 0; i + 1 < n; i += 2) pcm.push_back(int16_t(p[i] | (p[i + 1] << 8)));
        else for (size_t i = 0; i < n; ++i) pcm.push_back(int16_t((int(p[i]) - 128) << 8));
        return resample(pcm, int(f.rate), channels, maxFrames);
    }
    case 1: return decodeWithCodec(AV_CODEC_ID_ADPCM_SWF, f, data, maxFrames);
    case 2: return decodeWithCodec(AV_CODEC_ID_MP3, f, data, maxFrames);
    case 4: case 5: case 6: {
        SoundFormat g = f;
        // Codes 5 and 6 force 16000 and 8000 Hz; code 4 keeps the header's rate.
        g.rate = f.format == 5 ? 16000 : f.format == 6 ? 8000 : f.rate;
        return decodeWithCodec(AV_CODEC_ID_NELLYMOSER, g, data, maxFrames);
    }
    case 11: { SoundFormat g = f; g.rate = 16000; return decodeWithCodec(AV_CODEC_ID_SPEEX, g, data, maxFrames); }
    default: return {};
    }
}

// With a null sink the mixer stays silent: start, streamFrame and advance return at once.
AudioMixer::AudioMixer(std::shared_ptr<const Movie> m, AudioSink* sink) : movie_(std::move(m)), sink_(sink) {}
AudioMixer::~AudioMixer() = default;

// Frames one more sound may decode to: its own bound, and what is left of
// the movie's budget for all its sounds.
size_t AudioMixer::framesLeft() const
{
    // The smaller of the per-sound cap and what remains of the total, at 4 bytes per stereo frame:
    // 2 MB left under a larger cap gives 524288 frames.
    const Limits& lim = movie_->limits();
    size_t left = lim.maxTotalSoundBytes > decodedBytes_ ? lim.maxTotalSoundBytes - decodedBytes_ : 0;
    return std::min(lim.maxSoundBytes, left) / 4;
}

void AudioMixer::charge(const std::vector<int16_t>& pcm, size_t maxFrames, const char* what)
{
    decodedBytes_ += pcm.size() * sizeof(int16_t);
    // A sound that filled its cap was probably cut; this is reported once per mixer.
    if (pcm.size() / 2 >= maxFrames && !budgetNoted_) {
        budgetNoted_ = true;
        std::fprintf(stderr, "pedavin: sound budget reached (%zu MB decoded in all): %s cut short or left silent\n",
                     decodedBytes_ >> 20, what);
    }
}

const std::vector<int16_t>* AudioMixer::pcm(uint16_t id)
{
    // Every result is cached, empty ones included, so each id is decoded at most once and a failed
    // decode is not retried.
    auto it = decoded_.find(id);
    if (it != decoded_.end()) return &it->second;
    const SoundDef* s = movie_->sound(id);
    if (!s) return nullptr;
    // MP3 event data begins with a 2-byte prefix that the decoder must not see.
    QByteArray d = s->fmt.format == 2 ? s->data.mid(2) : s->data;
    size_t maxFrames = framesLeft();
    // With no budget left nothing is decoded and the sound stays silent.
    auto& out = decoded_.emplace(id, maxFrames ? decodeSound(s->fmt, d, maxFrames) : std::vector<int16_t>()).first->second;
    out.shrink_to_fit();
    charge(out, maxFrames, "event sound");
    return &out;
}

const std::vector<int16_t>& AudioMixer::streamPcm()
{
    // The flag is set before decoding, so the stream is decoded once, on first use, whatever the
    // outcome.
    if (!streamDecoded_) {
        streamDecoded_ = true;
        const Timeline& tl = movie_->mainTimeline();
        if (tl.stream.present) {
            QByteArray all;
            bool mp3 = tl.stream.fmt.format == 2;
            const size_t maxFrames = framesLeft();
            if (maxFrames > 0 && tl.stream.fmt.format == 1) {
                // ADPCM blocks are independent packets: decode one by one.
                for (const QByteArray& b : tl.streamBlocks) {
                    auto part = decodeSound(tl.stream.fmt, b, maxFrames);
                    // Blocks are appended whole until the next would pass maxFrames frames; that
                    // block ends the stream there.
                    if (stream_.size() + part.size() > maxFrames * 2) break;
                    stream_.insert(stream_.end(), part.begin(), part.end());
                }
            } else if (maxFrames > 0) {
                // Each MP3 stream block loses its 4-byte prefix and the rest is joined into one
                // buffer, so frames can span block edges.
                for (const QByteArray& b : tl.streamBlocks) all += mp3 ? b.mid(4) : b;
                stream_ = decodeSound(tl.stream.fmt, all, maxFrames);
            }
            stream_.shrink_to_fit();
            charge(stream_, maxFrames, "stream sound");
        }
    }
    return stream_;
}

// Frames from the start of the count to the start of tick (or frame) n, at
// the movie's rate: rounding the product, never each tick, keeps the sound
// exactly on the frame clock however long the movie runs.
static int64_t framesAt(const Movie& m, int64_t n)
{
    // A frame rate of 0 counts as 12 per second. At 24 fps tick 1 starts at 1837.5 → 1838 frames
    // and tick 2 at 3675, so ticks alternate 1838 and 1837 frames.
    const double rate = m.header().frameRate > 0 ? m.header().frameRate : 12.0;
    return int64_t(std::llround(double(n) * kAudioRate / rate));
}

int64_t AudioMixer::ticksToFrames(int64_t tick) const { return framesAt(*movie_, tick); }

int64_t AudioMixer::framesToTicks(int64_t frames) const
{
    const double rate = movie_->header().frameRate > 0 ? movie_->header().frameRate : 12.0;
    // Starts from the truncated estimate, then corrects it to the largest t with framesAt(t) ≤
    // frames: at 24 fps, 1837 frames is still tick 0 and 1838 is tick 1.
    int64_t t = int64_t(double(frames) * rate / kAudioRate);
    while (t > 0 && framesAt(*movie_, t) > frames) --t;
    while (framesAt(*movie_, t + 1) <= frames) ++t;
    return t;
}

void AudioMixer::start(const SoundStart& s)
{
    if (!sink_) return;
    if (s.stop) {
        // A stop removes every voice of that sound id.
        std::erase_if(voices_, [&](const Voice& v) { return v.id == s.soundId; });
        return;
    }
    if (s.noMultiple && std::any_of(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.id == s.soundId; })) return;
    const auto* p = pcm(s.soundId);
    // At most 32 voices play at once; a start beyond that, or of an empty sound, is ignored.
    if (!p || p->empty() || voices_.size() >= 32) return;
    // In and out points count 44.1 kHz samples.
    size_t n = p->size() / 2;
    size_t in = s.hasIn ? std::min<size_t>(s.inPoint, n) : 0;
    size_t out = s.hasOut ? std::min<size_t>(s.outPoint, n) : n;
    // in and out are clamped to the length: an in point of 1200 on a 1000-frame sound leaves
    // nothing to play.
    if (out <= in) return;
    voices_.push_back({s.soundId, in, out, std::max<int>(1, s.loops)});
}

void AudioMixer::streamFrame(int frame)
{
    // The frame number is the master: each frame's sound starts where that frame starts.
    if (!sink_ || !movie_->mainTimeline().stream.present) return;
    // Setting the position on each frame realigns the stream with the timeline, whatever the ticks
    // mixed in between.
    streamPos_ = framesAt(*movie_, frame);
}

void AudioMixer::seekStream(int frame)
{
    restart();
    voices_.clear();
    if (!sink_ || !movie_->mainTimeline().stream.present) { streamPos_ = -1; return; }
    streamPos_ = framesAt(*movie_, frame);
}

void AudioMixer::pause()
{
    restart();
    voices_.clear();
    streamPos_ = -1;
}

void AudioMixer::restart()
{
    if (sink_) sink_->flush();
    ticks_ = 0;
    ++flushes_;
}

void AudioMixer::advance()
{
    if (!sink_) return;
    // The difference of framesAt keeps the sum of tick lengths equal to framesAt(ticks_), so
    // written frames match ticksToFrames.
    size_t n = size_t(framesAt(*movie_, ticks_ + 1) - framesAt(*movie_, ticks_));
    ++ticks_;
    std::vector<int32_t> mix(n * 2, 0);
    if (streamPos_ >= 0) {
        const auto& s = streamPcm();
        size_t total = s.size() / 2;
        // Past the end of the stream the position still advances, adding silence only.
        for (size_t i = 0; i < n && size_t(streamPos_) + i < total; ++i) {
            mix[i * 2] += s[(size_t(streamPos_) + i) * 2];
            mix[i * 2 + 1] += s[(size_t(streamPos_) + i) * 2 + 1];
        }
        streamPos_ += int64_t(n);
    }
    for (Voice& v : voices_) {
        const auto* p = pcm(v.id);
        // A sound that no longer exists ends its voice.
        if (!p) { v.loops = 0; continue; }
        for (size_t i = 0; i < n; ++i) {
            if (v.pos >= v.end) {
                // At the end of a pass one loop is used up; any further pass restarts at frame 0
                // of the sound.
                if (--v.loops <= 0) break;
                const SoundDef* d = movie_->sound(v.id);
                (void)d;
                v.pos = 0;
            }
            mix[i * 2] += (*p)[v.pos * 2];
            mix[i * 2 + 1] += (*p)[v.pos * 2 + 1];
            ++v.pos;
        }
    }
    // Voices with no loops left, or at the end of their last loop, are removed.
    std::erase_if(voices_, [](const Voice& v) { return v.loops <= 0 || (v.pos >= v.end && v.loops <= 1); });
    // Silence too: a gap in what is written would be a gap in the clock.
    std::vector<int16_t> out(n * 2);
    // Sums are kept in 32 bits and clamped here, so overlapping sounds saturate instead of
    // wrapping.
    for (size_t i = 0; i < out.size(); ++i) out[i] = int16_t(std::clamp(mix[i], -32768, 32767));
    sink_->write(out.data(), n);
}

} // namespace swf
