#pragma once
// Embedded video (DefineVideoStream + VideoFrame) decoded with libavcodec:
// Sorenson H.263, Screen Video 1 and 2, VP6 and VP6 with alpha.
#include "media/swf/Movie.h"
#include <QImage>
#include <memory>

namespace swf {

// A local FLV file read for NetStream: its video frames as a stream (packets
// as a SWF would carry them) with their times. Audio tags are skipped.
struct FlvVideo
{
    VideoStreamDef def;
    std::vector<uint32_t> times; // ms, one per frame, rising
    uint32_t duration = 0;       // ms
    int frameAt(double ms) const; // -1 before the first frame
};
// Reads at most limits.maxBodyBytes of the file; null when it is no FLV or
// not a regular file.
std::shared_ptr<const FlvVideo> loadFlv(const QString& path, const Limits& lim);
// A name a movie passed to NetStream.play, as a file inside dir; empty when
// it would leave the folder (absolute paths, "..", URLs).
QString localMediaPath(const QString& dir, const QString& name);

class VideoDecoder
{
public:
    explicit VideoDecoder(const VideoStreamDef& def);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The picture of a frame of the stream (null before the first decodable
    // frame). Going back decodes again from the first frame.
    QImage frame(int n);

private:
    bool open();
    void close();
    bool decodeOne(const QByteArray& data, bool convert);

    const VideoStreamDef& def_;
    struct Impl;
    std::unique_ptr<Impl> d_;
    int decodedUpTo_ = -1;
    QImage current_;
};

} // namespace swf
