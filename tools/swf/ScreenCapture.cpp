/*
 * Makes movies that look like a screen recording of a painted desktop with a moving pointer, in
 * three forms. screenCaptureMovie stores the desktop as one bitmap shape and, every 12th frame,
 * places a changed 64-pixel tile as a new bitmap shape at a depth fixed by the tile's position.
 * screenVideoMovie and screenVideoFlv instead encode whole frames with libavcodec's Flash Screen
 * Video encoder. The first writes them into a SWF video stream whose instance ratio advances each
 * frame, the second into a bare FLV file of video tags. Both copy each QImage row into a packed
 * BGR24 frame before sending it.
 */
#include "ScreenCapture.h"
#include <QPainter>
#include <QRandomGenerator>
extern "C" {
#include <libavcodec/avcodec.h>
#include <libswscale/swscale.h>
}

namespace swfw {

// Paints a fixed desktop: a taskbar of six buttons in the bottom 30 pixels, a white window with a
// title bar, a line of text every 18 pixels, and eight icons down the left.
static QImage desktop(int w, int h)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(QColor(0, 96, 160));
    QPainter p(&img);
    p.fillRect(0, h - 30, w, 30, QColor(210, 210, 210));
    for (int i = 0; i < 6; ++i) p.fillRect(10 + i * 90, h - 26, 80, 22, QColor(180, 180, 200));
    p.fillRect(60, 40, w - 240, h - 140, Qt::white);
    p.fillRect(60, 40, w - 240, 24, QColor(20, 60, 140));
    p.setPen(Qt::black);
    QFont f("Liberation Sans");
    f.setPixelSize(13);
    p.setFont(f);
    for (int y = 90; y < h - 120; y += 18)
        p.drawText(80, y, QStringLiteral("Ligne %1 : exemple de texte d'un document capturé à l'écran").arg(y));
    for (int i = 0; i < 8; ++i) p.fillRect(20, 60 + i * 70, 32, 32, QColor(240, 200, 40));
    return img;
}

QByteArray screenCaptureMovie(int width, int height, int frames, double fps)
{
    Writer w(width, height, fps, 8);
    w.setBackground(0x000000);
    QImage screen = desktop(width, height);
    // The whole desktop is one lossless bitmap shape at depth 1, one pixel per 20 twips.
    uint16_t bg = w.defineBitmap(screen);
    ShapeBuilder s;
    int f = s.addFill(Fill::bitmap(bg, 0, 0, 1, false, false));
    s.rect(0, 0, width * 20, height * 20, f);
    w.place(1, w.defineShape(s));
    ShapeBuilder cur;
    int black = cur.addFill(Fill::solid(0xFF000000)), white = cur.addFill(Fill::solid(0xFFFFFFFF));
    // The pointer is a black arrow with a smaller white arrow over it, both in twips relative to
    // the tip at (0, 0). At depth 1000 it stays above the tile depths as long as there are at most
    // 998 tiles.
    cur.polygon({{0, 0}, {0, 340}, {90, 260}, {150, 380}, {200, 360}, {140, 240}, {250, 240}}, black);
    cur.polygon({{20, 40}, {20, 290}, {95, 225}, {155, 345}, {175, 335}, {115, 215}, {200, 215}}, white);
    uint16_t cursor = w.defineShape(cur);
    w.place(1000, cursor, 400 * 20, 300 * 20);
    QRandomGenerator rng(7);
    const int tile = 64;
    // Integer division leaves out partial tiles at the right and bottom edges, so only whole tiles
    // change.
    int tilesAcross = width / tile, tilesDown = height / tile;
    for (int i = 0; i < frames; ++i) {
        // Frames 12, 24, 36 and so on each replace one tile; frame 0 never does.
        if (i > 0 && i % 12 == 0) {
            // A tile of the screen changes (a menu opens, text is typed).
            int tx = int(rng.bounded(tilesAcross)), ty = int(rng.bounded(tilesDown));
            // The tile is copied from the unchanged desktop, so a tile picked twice shows only its
            // newest change.
            QImage t = screen.copy(tx * tile, ty * tile, tile, tile);
            QPainter p(&t);
            p.fillRect(4, 4, tile - 8, 16 + int(rng.bounded(30)), QColor::fromHsv(int(rng.bounded(360)), 80, 240));
            p.end();
            uint16_t tb = w.defineBitmap(t);
            ShapeBuilder ts;
            int tf = ts.addFill(Fill::bitmap(tb, tx * tile * 20.0, ty * tile * 20.0, 1, false, false));
            ts.rect(tx * tile * 20, ty * tile * 20, tile * 20, tile * 20, tf);
            uint16_t sh = w.defineShape(ts);
            // Depth 2 + ty·tilesAcross + tx gives each tile its own depth. For example, tile (3,
            // 1) on a 640-pixel-wide screen (10 tiles across) uses depth 15.
            uint16_t depth = uint16_t(2 + ty * tilesAcross + tx);
            // Removing first lets a tile picked a second time replace its earlier shape at the
            // same depth.
            w.remove(depth);
            w.place(depth, sh);
        }
        double a = i / 40.0;
        // The pointer circles the centre out to a third of the stage, with x and y moving at
        // different rates (1 and 1.3 radians per 40 frames).
        w.move(1000, QTransform::fromTranslate((width / 2 + (width / 3) * std::sin(a)) * 20, (height / 2 + (height / 3) * std::cos(a * 1.3)) * 20));
        w.showFrame();
    }
    return w.finish();
}

QByteArray screenVideoMovie(int width, int height, int frames, double fps, int keyEvery)
{
    // Returns an empty array when libavcodec has no Flash Screen Video encoder or cannot open it.
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FLASHSV);
    if (!codec) return {};
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->width = width; ctx->height = height;
    ctx->pix_fmt = AV_PIX_FMT_BGR24;
    // One tick per frame at the rounded frame rate, so frame i carries pts i.
    ctx->time_base = AVRational{1, int(std::lround(fps))};
    ctx->gop_size = keyEvery;
    if (avcodec_open2(ctx, codec, nullptr) < 0) { avcodec_free_context(&ctx); return {}; }
    AVFrame* fr = av_frame_alloc();
    fr->format = ctx->pix_fmt; fr->width = width; fr->height = height;
    av_frame_get_buffer(fr, 0);
    AVPacket* pkt = av_packet_alloc();

    Writer w(width, height, fps, 8);
    w.setBackground(0x000000);
    // Declares the stream's frame count and size, with codec id 3 for this Screen Video stream.
    uint16_t vid = w.defineVideoStream(uint16_t(frames), uint16_t(width), uint16_t(height), 3);
    // Ratio 0 shows the stream's first frame. Later frames move the instance on to ratio i.
    Place p; p.depth = 1; p.charId = vid; p.ratio = 0;
    w.place(p);
    QImage screen = desktop(width, height);
    QRandomGenerator rng(7);
    for (int i = 0; i < frames; ++i) {
        // Each frame starts from a copy, so the pointer drawn on it never stays, while changes
        // painted on screen persist into later frames.
        QImage img = screen.copy();
        {
            QPainter q(&img);
            // The change is painted on screen after img was copied, so it first appears in the
            // next frame.
            if (i > 0 && i % 12 == 0) {
                // A change that stays, as a menu opening or typed text.
                QPainter s(&screen);
                s.fillRect(int(rng.bounded(width - 80)), int(rng.bounded(height - 40)), 80, 24, QColor::fromHsv(int(rng.bounded(360)), 80, 240));
            }
            double a = i / 40.0;
            QPointF at(width / 2 + (width / 3) * std::sin(a), height / 2 + (height / 3) * std::cos(a * 1.3));
            q.setBrush(Qt::white); q.setPen(Qt::black);
            q.drawPolygon(QPolygonF({at, at + QPointF(0, 17), at + QPointF(5, 13), at + QPointF(12, 12)}));
        }
        // Gives the frame a buffer the encoder no longer references before it is overwritten.
        av_frame_make_writable(fr);
        for (int y = 0; y < height; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            uchar* dst = fr->data[0] + y * fr->linesize[0];
            // QRgb holds 0xAARRGGBB. Each pixel becomes three bytes in blue, green, red order to
            // match BGR24, and linesize is used as the row stride because rows may be padded.
            for (int x = 0; x < width; ++x) { dst[3 * x] = uchar(qBlue(src[x])); dst[3 * x + 1] = uchar(qGreen(src[x])); dst[3 * x + 2] = uchar(qRed(src[x])); }
        }
        fr->pts = i;
        // Every packet the encoder has ready goes out as a video frame tag numbered by its pts.
        if (avcodec_send_frame(ctx, fr) == 0)
            while (avcodec_receive_packet(ctx, pkt) == 0) {
                w.videoFrame(vid, uint16_t(pkt->pts), QByteArray(reinterpret_cast<const char*>(pkt->data), pkt->size));
                av_packet_unref(pkt);
            }
        // Frame 0 keeps the initial place at ratio 0; each later frame only moves depth 1 on to
        // ratio i.
        if (i > 0) { Place m; m.depth = 1; m.move = true; m.ratio = i; w.place(m); }
        w.showFrame();
    }
    av_packet_free(&pkt);
    av_frame_free(&fr);
    avcodec_free_context(&ctx);
    return w.finish();
}

QByteArray screenVideoFlv(const std::vector<QImage>& frames, double fps)
{
    // Every frame is encoded at the size of the first one.
    if (frames.empty()) return {};
    const int width = frames[0].width(), height = frames[0].height();
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_FLASHSV);
    if (!codec) return {};
    AVCodecContext* ctx = avcodec_alloc_context3(codec);
    ctx->width = width; ctx->height = height;
    ctx->pix_fmt = AV_PIX_FMT_BGR24;
    ctx->time_base = AVRational{1, int(std::lround(fps))};
    ctx->gop_size = 30;
    if (avcodec_open2(ctx, codec, nullptr) < 0) { avcodec_free_context(&ctx); return {}; }
    AVFrame* fr = av_frame_alloc();
    fr->format = ctx->pix_fmt; fr->width = width; fr->height = height;
    av_frame_get_buffer(fr, 0);
    AVPacket* pkt = av_packet_alloc();
    // The FLV file header, followed by the four-byte zero that comes before the first tag.
    QByteArray out("FLV\x01\x01\x00\x00\x00\x09\x00\x00\x00\x00", 13);
    // Appends the low bytes of v, most significant first, since FLV fields are big-endian.
    auto be = [&](uint32_t v, int bytes) { for (int i = bytes - 1; i >= 0; --i) out.append(char((v >> (8 * i)) & 255)); };
    for (size_t i = 0; i < frames.size(); ++i) {
        QImage img = frames[i].convertToFormat(QImage::Format_RGB32);
        av_frame_make_writable(fr);
        for (int y = 0; y < height; ++y) {
            const QRgb* src = reinterpret_cast<const QRgb*>(img.constScanLine(y));
            uchar* dst = fr->data[0] + y * fr->linesize[0];
            for (int x = 0; x < width; ++x) { dst[3 * x] = uchar(qBlue(src[x])); dst[3 * x + 1] = uchar(qGreen(src[x])); dst[3 * x + 2] = uchar(qRed(src[x])); }
        }
        fr->pts = qint64(i);
        if (avcodec_send_frame(ctx, fr) == 0)
            while (avcodec_receive_packet(ctx, pkt) == 0) {
                // Converts pts to milliseconds: at 25 fps, pts 3 gives 120 ms.
                uint32_t ts = uint32_t(std::lround(double(pkt->pts) * 1000.0 / fps));
                // The data size counts the packet plus the one video header byte.
                uint32_t size = uint32_t(pkt->size) + 1;
                out.append(char(9));
                be(size, 3);
                // The timestamp's low 24 bits come first and its top byte after, followed by a
                // zero stream id.
                be(ts & 0xFFFFFF, 3);
                out.append(char(ts >> 24));
                be(0, 3);
                // Frame type in the high nibble (1 for key frames, 2 otherwise) and codec id 3 in
                // the low nibble.
                out.append(char(((pkt->flags & AV_PKT_FLAG_KEY) ? 0x10 : 0x20) | 3));
                out.append(reinterpret_cast<const char*>(pkt->data), pkt->size);
                // Each tag is followed by its full size: 11 header bytes plus the data size.
                be(size + 11, 4);
                av_packet_unref(pkt);
            }
    }
    av_packet_free(&pkt);
    av_frame_free(&fr);
    avcodec_free_context(&ctx);
    return out;
}

} // namespace swfw
