// libFuzzer entry: load any bytes as a movie, play a few frames, seek, draw.
// Inputs starting with "AS" are ActionScript bytecode: they run as the frame
// script of a small movie (a named clip, a text field) so the interpreter is
// reached without a movie around it.
// Run: LSAN_OPTIONS=suppressions=tools/swf/fuzz/lsan.supp \
//        build-fuzz/bin/swf-fuzz -max_len=65536 -rss_limit_mb=2048 -timeout=10 corpus/ seeds/
// Seeds: the development set movies (their CWS bodies also as FWS help the fuzzer).
#include "media/swf/Player.h"
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* app = new QGuiApplication(*argc, *argv);
    (void)app;
    return 0;
}

namespace {

void tag(QByteArray& out, uint16_t code, const QByteArray& body)
{
    auto u16 = [&](uint16_t v) { out.append(char(v & 255)); out.append(char(v >> 8)); };
    if (body.size() < 63) u16(uint16_t(code << 6 | body.size()));
    else { u16(uint16_t(code << 6 | 63)); uint32_t n = uint32_t(body.size()); for (int i = 0; i < 4; ++i) out.append(char(n >> (8 * i))); }
    out.append(body);
}

// An FWS movie, 100 x 100, version 8: sprite 1 placed as "mc", a text field
// "tf", the code as the script of frame 1, three frames.
QByteArray scriptMovie(const QByteArray& code)
{
    QByteArray t;
    tag(t, 9, QByteArray("\xff\xff\xff", 3));
    tag(t, 39, QByteArray("\x01\x00\x01\x00\x40\x00\x00\x00", 8)); // sprite 1: ShowFrame, End
    QByteArray edit("\x02\x00", 2);
    edit.append(QByteArray("\x00\x00\x00\x00\x00", 5)); // empty rect (nbits 0)
    edit.append(char(0x80)); edit.append(char(0x00));        // has text
    edit.append(QByteArray("v\0bonjour\0", 10));
    tag(t, 37, edit);
    tag(t, 26, QByteArray("\x22\x01\x00\x01\x00mc\0", 8));  // PlaceObject2 char 1 depth 1 name
    tag(t, 26, QByteArray("\x22\x02\x00\x02\x00tf\0", 8));
    tag(t, 12, code);
    for (int i = 0; i < 3; ++i) tag(t, 1, {});
    tag(t, 0, {});
    // rect 0..2000 twips both ways: nbits 12
    QByteArray rect;
    {
        uint64_t bits = 0; int n = 0;
        auto put = [&](uint32_t v, int k) { bits = (bits << k) | (v & ((1u << k) - 1)); n += k; };
        put(12, 5); put(0, 12); put(2000, 12); put(0, 12); put(2000, 12);
        int pad = (8 - n % 8) % 8; bits <<= pad; n += pad;
        for (int i = n / 8 - 1; i >= 0; --i) rect.append(char((bits >> (8 * i)) & 255));
    }
    QByteArray out("FWS\x08\0\0\0\0", 8);
    out.append(rect);
    out.append(QByteArray("\x00\x0c\x03\x00", 4)); // 12 fps, 3 frames
    out.append(t);
    uint32_t len = uint32_t(out.size());
    for (int i = 0; i < 4; ++i) out[4 + i] = char(len >> (8 * i));
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    swf::Limits lim;
    lim.maxBodyBytes = 16u << 20;
    lim.maxBitmapPixels = 4u << 20;
    lim.maxTotalBitmapBytes = 64u << 20;
    lim.maxEdgesPerShape = 100'000;
    lim.maxTotalEdges = 400'000;
    lim.maxFrames = 20'000;
    lim.maxInstances = 20'000;
    lim.maxSoundBytes = 8u << 20;
    QByteArray in(reinterpret_cast<const char*>(data), qsizetype(size));
    if (in.startsWith("AS")) in = scriptMovie(in.mid(2));
    auto movie = swf::Movie::load(in, lim);
    if (!movie->ok()) return 0;
    swf::PlayerOptions opts;
    opts.scriptLimits.maxOpsPerTick = 200'000;
    opts.scriptLimits.maxObjects = 200'000;
    opts.scriptLimits.maxStringLength = 1u << 20;
    opts.scriptLimits.maxArrayLength = 1u << 16;
    swf::Player p(movie, nullptr, opts);
    for (int i = 0; i < 3; ++i) p.tick();
    p.seek(p.frameCount() / 2);
    p.click(QPointF(100, 100));
    QImage img(64, 48, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&img);
    const QRectF st = movie->header().stage;
    double s = (st.width() > 0 && st.height() > 0) ? std::min(64 / st.width(), 48 / st.height()) : 0.05;
    p.renderer().render(painter, p.root(), QTransform::fromTranslate(-st.left(), -st.top()) * QTransform::fromScale(s, s));
    return 0;
}
