/*
 * Decodes the video packets of a stream definition, or of a local FLV file, into Qt images with
 * libavcodec and libswscale, and turns names given to NetStream into file paths.
 * VideoDecoder::frame walks the stream's frame map in key order and feeds each packet to
 * decodeOne. Only the last packet at or before the asked frame is colour-converted, so pictures on
 * the way cost decoding but no conversion. decodedUpTo_ and current_ record how far the decoder
 * has got, and close then open restart it when a request goes back or a later key frame allows a
 * jump. loadFlv cuts an FLV file into packets in the same map form, so a VideoDecoder can play it
 * through its def.
 */
#include "media/swf/Video.h"
#include <QFile>
#include <QFileInfo>
#include <algorithm>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
#include <libavutil/imgutils.h>
}

namespace swf {

struct VideoDecoder::Impl
{
    AVCodecContext* ctx = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* pkt = nullptr;
    SwsContext* sws = nullptr;
};

VideoDecoder::VideoDecoder(const VideoStreamDef& def) : def_(def), d_(std::make_unique<Impl>()) {}
VideoDecoder::~VideoDecoder() { close(); }

// The libav free functions set their pointers to null, and the scaler pointer is cleared by hand,
// so open can run again afterwards. frame() treats a null ctx as a decoder still to be opened.
void VideoDecoder::close()
{
    if (d_->ctx) avcodec_free_context(&d_->ctx);
    if (d_->frame) av_frame_free(&d_->frame);
    if (d_->pkt) av_packet_free(&d_->pkt);
    if (d_->sws) { sws_freeContext(d_->sws); d_->sws = nullptr; }
    decodedUpTo_ = -1;
    current_ = QImage();
}

// Codec ids 2 to 6 map to libav decoders. Any other id returns false, and frame() then returns a
// null image.
bool VideoDecoder::open()
{
    AVCodecID id;
    switch (def_.codec) {
    case 2: id = AV_CODEC_ID_FLV1; break;
    case 3: id = AV_CODEC_ID_FLASHSV; break;
    case 4: id = AV_CODEC_ID_VP6F; break;
    case 5: id = AV_CODEC_ID_VP6A; break;
    case 6: id = AV_CODEC_ID_FLASHSV2; break;
    default: return false;
    }
    const AVCodec* codec = avcodec_find_decoder(id);
    if (!codec) return false;
    d_->ctx = avcodec_alloc_context3(codec);
    if (!d_->ctx) return false;
    d_->ctx->width = def_.width;
    d_->ctx->height = def_.height;
    // One thread keeps frame threading from holding pictures back, so decodeOne receives a
    // packet's picture in the same call that sends it.
    d_->ctx->thread_count = 1;
    if (id == AV_CODEC_ID_VP6F || id == AV_CODEC_ID_VP6A) {
        // The FLV crop byte is absent from SWF packets: give none through extradata.
        d_->ctx->extradata = static_cast<uint8_t*>(av_mallocz(1 + AV_INPUT_BUFFER_PADDING_SIZE));
        d_->ctx->extradata_size = 1;
    }
    // On failure the context is freed and ctx stays null, so the next frame() call tries open
    // again.
    if (avcodec_open2(d_->ctx, codec, nullptr) < 0) { avcodec_free_context(&d_->ctx); return false; }
    d_->frame = av_frame_alloc();
    d_->pkt = av_packet_alloc();
    return d_->frame && d_->pkt;
}

// av_new_packet gives a libav-owned buffer with padding past the data for the decoder to read. The
// packet is copied in, sent, and every picture it produced is drained. Returns true when at least
// one picture came out.
bool VideoDecoder::decodeOne(const QByteArray& data, bool convert)
{
    if (data.isEmpty()) return false;
    if (av_new_packet(d_->pkt, int(data.size())) < 0) return false;
    memcpy(d_->pkt->data, data.constData(), size_t(data.size()));
    int rc = avcodec_send_packet(d_->ctx, d_->pkt);
    av_packet_unref(d_->pkt);
    if (rc < 0) return false;
    bool got = false;
    while (avcodec_receive_frame(d_->ctx, d_->frame) == 0) {
        AVFrame* f = d_->frame;
        got = true;
        if (!convert) continue; // a picture on the way to the one asked for
        // Pictures with a side outside 1..8192 are not converted, and current_ keeps the previous
        // image.
        if (f->width <= 0 || f->height <= 0 || f->width > 8192 || f->height > 8192) continue;
        // A YUVA420P picture keeps its alpha as RGBA. Any other format becomes RGBX, which is
        // opaque.
        bool alpha = f->format == AV_PIX_FMT_YUVA420P;
        // The cached context is reused while size and formats match, and replaced otherwise.
        d_->sws = sws_getCachedContext(d_->sws, f->width, f->height, AVPixelFormat(f->format), f->width, f->height,
                                       alpha ? AV_PIX_FMT_RGBA : AV_PIX_FMT_RGB0, SWS_BILINEAR | SWS_ACCURATE_RND | SWS_FULL_CHR_H_INT,
                                       nullptr, nullptr, nullptr);
        if (!d_->sws) continue;
        QImage img(f->width, f->height, alpha ? QImage::Format_RGBA8888 : QImage::Format_RGBX8888);
        uint8_t* dst[4] = {img.bits(), nullptr, nullptr, nullptr};
        int stride[4] = {int(img.bytesPerLine()), 0, 0, 0};
        sws_scale(d_->sws, f->data, f->linesize, 0, f->height, dst, stride);
        current_ = img.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        got = true;
    }
    return got;
}

// Whether a packet decodes without the pictures before it.
static bool isKeyFrame(uint8_t codec, const QByteArray& d)
{
    const uint8_t* p = reinterpret_cast<const uint8_t*>(d.constData());
    size_t n = size_t(d.size());
    switch (codec) {
    // Skips the 17-bit start code, the 5-bit version and the 8-bit reference. Size code 0 then
    // carries 8-bit width and height, code 1 carries 16-bit ones, and other codes carry none.
    // Picture type 0 is the intra picture.
    case 2: { // Sorenson H.263: picture type after the start code, version, reference and size
        if (n < 8) return false;
        BitReader r(p, n);
        r.ub(17); r.ub(5); r.ub(8);
        unsigned size = r.ub(3);
        if (size == 0) { r.ub(8); r.ub(8); } else if (size == 1) { r.ub(16); r.ub(16); }
        return r.ub(2) == 0;
    }
    case 3: { // Screen Video: a key frame sends every block
        if (n < 4) return false;
        BitReader r(p, n);
        // Block sides are 16 times (code + 1). For example, width 100 in 32-pixel blocks gives 4
        // columns and height 50 in 16-pixel blocks gives 4 rows, so 16 block sizes are read. A
        // zero size is an unchanged block, so the frame is not a key frame.
        unsigned bw = (r.ub(4) + 1) * 16, w = r.ub(12), bh = (r.ub(4) + 1) * 16, h = r.ub(12);
        size_t blocks = size_t((w + bw - 1) / bw) * size_t((h + bh - 1) / bh);
        for (size_t i = 0; i < blocks; ++i) {
            uint16_t sz = uint16_t(r.u8() << 8); sz |= r.u8();
            if (r.overrun() || sz == 0) return false;
            r.skip(sz);
        }
        return true;
    }
    // A clear high bit in the first byte marks a key frame.
    case 4: return n > 0 && !(p[0] & 0x80);
    case 5: return n > 3 && !(p[3] & 0x80); // after the 24-bit alpha offset
    default: return false; // Screen Video 2: decode from the start
    }
}

// Example with packets 0..10, key frames 0 and 6, and decodedUpTo_ 2. For n 8 the search finds key
// 6, the decoder restarts with decodedUpTo_ 5, and packets 6, 7 and 8 are decoded, only 8
// converted. For n 3 there is no search and only packet 3 is decoded. For n 4 key 0 is found,
// which is not past 2, so decoding goes on from 3.
QImage VideoDecoder::frame(int n)
{
    if (def_.frames.empty()) return {};
    if (n == decodedUpTo_ && d_->ctx) return current_;
    // From the last key frame at or before n when that is nearer than going on.
    int key = -1;
    if (n < decodedUpTo_ || !d_->ctx || n > decodedUpTo_ + 1) {
        for (auto it = def_.frames.upper_bound(n); it != def_.frames.begin();) {
            --it;
            if (isKeyFrame(def_.codec, it->second)) { key = it->first; break; }
        }
    }
    if (n < decodedUpTo_ || !d_->ctx || (key > decodedUpTo_)) {
        close();
        if (!open()) return {};
        // key - 1 makes the loop below start at the key packet. With no key found it starts at the
        // first packet.
        decodedUpTo_ = key >= 0 ? key - 1 : -1;
    }
    // The map may have gaps, so upper_bound finds the first packet after the last one decoded.
    // Conversion is asked only for the last packet at or before n.
    for (auto it = def_.frames.upper_bound(decodedUpTo_); it != def_.frames.end() && it->first <= n; ++it) {
        auto next = std::next(it);
        decodeOne(it->second, next == def_.frames.end() || next->first > n);
        decodedUpTo_ = it->first;
    }
    // When n has no packet of its own, or lies past the last one, n is marked as reached. A repeat
    // call then returns current_, and n + 1 goes on without a search.
    if (decodedUpTo_ < n) decodedUpTo_ = n;
    return current_;
}

// upper_bound finds the first time above ms, and one step back gives the last frame whose time is
// at most ms. With times {0, 40, 80}, ms 50 gives frame 1 and ms -1 gives -1.
int FlvVideo::frameAt(double ms) const
{
    auto it = std::upper_bound(times.begin(), times.end(), ms, [](double t, uint32_t v) { return t < double(v); });
    return int(it - times.begin()) - 1;
}

// ':' rejects drive letters and URL schemes. Backslashes become '/' before the ".." check, so
// neither separator gets past it. A name with a suffix, or naming an existing file, is kept as is;
// otherwise "clip" becomes dir/clip.flv.
QString localMediaPath(const QString& dir, const QString& name)
{
    if (dir.isEmpty() || name.isEmpty() || name.contains(':') || name.startsWith('/') || name.startsWith('\\')) return {};
    QString n = QString(name).replace('\\', '/');
    for (const QString& part : n.split('/'))
        if (part == QLatin1String("..")) return {};
    QString path = dir + '/' + n;
    if (!QFileInfo(path).suffix().isEmpty() || QFileInfo::exists(path)) return path;
    return path + QStringLiteral(".flv");
}

std::shared_ptr<const FlvVideo> loadFlv(const QString& path, const Limits& lim)
{
    // Only a regular file: a FIFO named like a video would block the reader.
    if (!QFileInfo(path).isFile()) return nullptr;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return nullptr;
    // A longer file is cut here, and the bounds check in the loop drops any tag past the cut.
    QByteArray d = f.read(qint64(lim.maxBodyBytes));
    const auto* b = reinterpret_cast<const uint8_t*>(d.constData());
    size_t n = size_t(d.size());
    if (n < 13 || b[0] != 'F' || b[1] != 'L' || b[2] != 'V') return nullptr;
    // Bytes 5..8 give the big-endian header length. The 4 added skip the first previous-tag-size
    // field.
    size_t pos = (size_t(b[5]) << 24 | size_t(b[6]) << 16 | size_t(b[7]) << 8 | b[8]) + 4;
    auto v = std::make_shared<FlvVideo>();
    int frame = 0;
    // Each tag has an 11-byte header (type, 24-bit size, timestamp, stream id), then its data,
    // then a 4-byte previous size, which is why the next tag starts at data + size + 4.
    while (pos + 11 <= n && frame < lim.maxFrames) {
        uint8_t type = b[pos];
        size_t size = size_t(b[pos + 1]) << 16 | size_t(b[pos + 2]) << 8 | b[pos + 3];
        // Bytes 4..6 hold the low 24 bits of the timestamp and byte 7 the upper 8 bits.
        uint32_t ts = uint32_t(b[pos + 4]) << 16 | uint32_t(b[pos + 5]) << 8 | b[pos + 6] | uint32_t(b[pos + 7]) << 24;
        size_t data = pos + 11;
        if (data + size > n) break;
        if (type == 9 && size > 1) {
            uint8_t codec = b[data] & 0x0F;
            size_t skip = 1;
            if (codec == 4 || codec == 5) skip = 2; // VP6: the size adjustment byte
            if (v->def.frames.empty()) v->def.codec = codec;
            // Only the first accepted packet's codec is kept. Packets of another codec, packets
            // with no payload, and timestamps that go back are skipped, so times stays
            // non-decreasing for frameAt's binary search and frames are numbered 0, 1, 2 without
            // gaps.
            if (codec == v->def.codec && size > skip && (v->times.empty() || ts >= v->times.back())) {
                v->def.frames[frame++] = d.mid(qsizetype(data + skip), qsizetype(size - skip));
                v->times.push_back(ts);
                v->duration = ts;
            }
        }
        pos = data + size + 4;
    }
    if (v->times.empty()) return nullptr;
    // The frame count fits a uint16_t, so it is capped at 65535.
    v->def.numFrames = uint16_t(std::min(frame, 65535));
    return v;
}

} // namespace swf
