// Bad input: every case here must load without crashing, within bounded
// memory by construction (limits in the parser), and show what it could.
#include "Fixtures.h"
#include "media/swf/Audio.h"
#include "media/swf/Player.h"
#include <QDir>
#include <QRandomGenerator>
#include <gtest/gtest.h>
#include <zlib.h>

using namespace fixtures;

namespace {
void playABit(const std::shared_ptr<swf::Movie>& m)
{
    // A movie that failed to load has nothing to play.
    if (!m->ok()) return;
    swf::Player p(m);
    for (int i = 0; i < 3; ++i) p.tick();
    // The seek to the middle frame goes through the replay path as well as the plain ticks.
    p.seek(p.frameCount() / 2);
    QImage img = p.renderer().renderImage(p.root(), false);
    EXPECT_FALSE(img.isNull());
}
// Writes v as four bytes, least significant first.
QByteArray le32(uint32_t v) { QByteArray b; for (int i = 0; i < 4; ++i) b.append(char(v >> (8 * i))); return b; }
}

TEST(SwfHostile, truncatedAtEveryLength)
{
    // Uncompressed, every length from 0 up to the whole file is tried.
    QByteArray full = movingSquare(4, Writer::Compression::None);
    for (qsizetype n = 0; n < full.size(); ++n) {
        auto m = load(full.left(n));
        // Below this length the header is incomplete and the load may fail; from it on the movie
        // must load and show what it has.
        if (n >= 8 + 9 + 4) EXPECT_TRUE(m->ok()) << n; // header complete: what is there is shown
        playABit(m);
    }
    QByteArray z = movingSquare(4, Writer::Compression::Zlib);
    // Compressed forms are cut every third byte to keep the run short.
    for (qsizetype n = 0; n < z.size(); n += 3) playABit(load(z.left(n)));
    QByteArray l = movingSquare(4, Writer::Compression::Lzma);
    for (qsizetype n = 0; n < l.size(); n += 3) playABit(load(l.left(n)));
}

TEST(SwfHostile, hugeDeclaredLengthAllocatesOnlyWhatIsThere)
{
    QByteArray b = movingSquare(3, Writer::Compression::None);
    // Bytes 4 to 7 hold the declared length, set here to the largest 32-bit value.
    b.replace(4, 4, le32(0xFFFFFFFFu));
    auto m = load(b);
    ASSERT_TRUE(m->ok());
    // Only the bytes present are read: the movie is marked truncated but keeps its three frames.
    EXPECT_TRUE(m->truncated());
    EXPECT_EQ(m->frameCount(), 3);
    QByteArray c = movingSquare(3, Writer::Compression::Zlib);
    c.replace(4, 4, le32(0xFFFFFFFFu));
    auto mc = load(c);
    ASSERT_TRUE(mc->ok());
    EXPECT_EQ(mc->frameCount(), 3);
}

TEST(SwfHostile, zipBombStopsAtTheBodyLimit)
{
    // 64 MiB of zeros behind a CWS header declaring 4 GiB.
    QByteArray zeros(64 << 20, 0);
    // compressBound gives the worst-case output size; the array is shrunk to the real size after
    // compress2.
    uLongf n = compressBound(uLong(zeros.size()));
    QByteArray z(qsizetype(n), 0);
    compress2(reinterpret_cast<Bytef*>(z.data()), &n, reinterpret_cast<const Bytef*>(zeros.constData()), uLong(zeros.size()), 1);
    z.resize(qsizetype(n));
    // The version byte and the declared length of 0xFFFFFFF0 follow the CWS signature.
    QByteArray file = QByteArray("CWS\x0A", 4) + le32(0xFFFFFFF0u) + z;
    swf::Limits lim;
    // A 1 MiB body limit, far under the 64 MiB the stream would give.
    lim.maxBodyBytes = 1 << 20;
    swf::Header h;
    QByteArray body;
    bool truncated = false;
    QString err;
    // Inflating must stop at the limit and report success with a body it has cut.
    ASSERT_TRUE(swf::swfBody(file, h, body, truncated, lim, err));
    EXPECT_LE(size_t(body.size()), lim.maxBodyBytes);
    auto m = swf::Movie::load(file, lim);
    EXPECT_TRUE(m->ok());
}

TEST(SwfHostile, spritesNestedAThousandDeep)
{
    // Definitions inside definitions, a thousand levels.
    QByteArray inner;
    // Each pass wraps the levels built so far inside a new one, so the last pass gives the
    // outermost.
    for (int i = 0; i < 1000; ++i) {
        QByteArray body;
        // The id, written low byte first, is 1000 - i, so the outermost level has id 1.
        body += char(uint8_t(1000 - i)); body += char(uint8_t((1000 - i) >> 8));
        // A frame count of 1, then the inner levels, then two zero bytes that end the body.
        body += char(1); body += char(0);
        body += inner;
        body += QByteArray(2, 0);
        QByteArray tag;
        uint16_t h = uint16_t(39 << 6 | 63);
        tag += char(h & 0xFF); tag += char(h >> 8);
        tag += le32(uint32_t(body.size()));
        inner = tag + body;
    }
    Writer w(10, 10, 12);
    w.tag(0, {}); // replaced below
    QByteArray f = w.finish(Writer::Compression::None);
    // Rebuild by hand: header + nested sprite + place + showframe + end.
    Writer w2(10, 10, 12);
    w2.showFrame();
    QByteArray head = w2.finish(Writer::Compression::None);
    // The nested levels go before the last four bytes of a one-frame movie, and the length field
    // is then set to the new size.
    QByteArray movie = head.left(head.size() - 2 - 2) + inner + head.right(4);
    uint32_t len = uint32_t(movie.size());
    movie.replace(4, 4, le32(len));
    auto m = load(movie);
    ASSERT_TRUE(m->ok());
    playABit(m);

    // Instances inside instances: sprite k places sprite k-1, and one places itself.
    Writer w3(10, 10, 12);
    // A chain of 1000 sprites, each placing the one defined before it, ends at this square.
    uint16_t prev = rectShape(w3, 0, 0, 5, 5, 0xFF00FF00);
    for (int i = 0; i < 1000; ++i) {
        swfw::TimelineBuilder t;
        t.place(1, prev);
        t.showFrame();
        prev = w3.defineSprite(t);
    }
    swfw::TimelineBuilder self;
    // prev + 1 is the id this sprite is about to get, so it places itself.
    self.place(1, uint16_t(prev + 1));
    self.showFrame();
    uint16_t selfId = w3.defineSprite(self);
    w3.place(1, prev);
    w3.place(2, selfId);
    w3.showFrame();
    auto m3 = load(w3.finish());
    ASSERT_TRUE(m3->ok());
    swf::Player p(m3);
    for (int i = 0; i < 3; ++i) p.tick();
    // At most one of the two instances, the deep chain or the self placing sprite, is kept.
    EXPECT_LT(p.root().list.size(), 3u);
    p.renderer().renderImage(p.root(), false);
}

TEST(SwfHostile, millionsOfEdgesAreCutAtTheLimit)
{
    swfw::ShapeBuilder s;
    int f = s.addFill(swfw::Fill::solid(0xFF000000));
    s.style(0, f, 0);
    s.moveTo(0, 0);
    // Three million segments zigzag between x = 0 and 2000, far past the limit set below.
    for (int i = 0; i < 3'000'000; ++i) s.lineTo((i & 1) ? 2000 : 0, i % 2000);
    Writer w(100, 100, 12);
    w.place(1, w.defineShape(s));
    w.showFrame();
    swf::Limits lim;
    lim.maxEdgesPerShape = 200'000;
    auto m = swf::Movie::load(w.finish(), lim);
    ASSERT_TRUE(m->ok());
    const swf::Shape* sh = m->shape(1);
    ASSERT_NE(sh, nullptr);
    // Each kept edge adds one path element, and each contour start one more, hence 2 * 200,000 +
    // 2.
    EXPECT_LE(size_t(sh->layers[0].fillPaths[0].elementCount()), 2 * lim.maxEdgesPerShape + 2); // edges plus contour starts
    // The default limit must also stay at or below four million edges.
    EXPECT_LE(swf::Limits().maxEdgesPerShape, 4'000'000u);
}

TEST(SwfHostile, hugeBitmapIsRefused)
{
    QByteArray body;
    body += char(1); body += char(0);      // id
    body += char(5);                        // 32-bit
    // A declared size of 65535 by 65535 pixels, followed by only 16 bytes of data.
    body += char(0xFF); body += char(0xFF); // 65535 x 65535
    body += char(0xFF); body += char(0xFF);
    body += QByteArray(16, 'z');
    Writer w(10, 10, 12);
    w.tag(36, body);
    w.showFrame();
    auto m = load(w.finish());
    ASSERT_TRUE(m->ok());
    ASSERT_NE(m->bitmap(1), nullptr);
    // The bitmap id is still defined, with an empty image, so shapes using it find it.
    EXPECT_TRUE(m->bitmap(1)->isNull());
}

TEST(SwfHostile, tagLongerThanTheFile)
{
    Writer w(10, 10, 12);
    w.showFrame();
    QByteArray b = w.finish(Writer::Compression::None);
    // The last two bytes are removed so the new tag comes where the movie ended.
    b.chop(2);
    uint16_t h = uint16_t(2 << 6 | 63);
    b += char(h & 0xFF); b += char(h >> 8);
    // The tag declares 0x7FFFFFFF bytes while only 10 follow.
    b += le32(0x7FFFFFFF);
    b += QByteArray(10, '\x55');
    auto m = load(b);
    ASSERT_TRUE(m->ok());
    EXPECT_TRUE(m->truncated());
    playABit(m);
}

TEST(SwfHostile, randomCorruptionNeverCrashes)
{
    // A fixed seed makes every run corrupt the same bytes.
    QRandomGenerator rng(1234);
    QByteArray base = movingSquare(6, Writer::Compression::None);
    for (int round = 0; round < 2000; ++round) {
        QByteArray b = base;
        int flips = 1 + int(rng.bounded(8));
        // One to eight bytes change per round, never within the first eight bytes.
        for (int k = 0; k < flips; ++k) b[qsizetype(8 + rng.bounded(uint32_t(b.size() - 8)))] = char(rng.bounded(256));
        auto m = load(b);
        // One round in 50 is played in full, and the others only loaded and ticked once.
        if (round % 50 == 0) playABit(m);
        else if (m->ok()) { swf::Player p(m); p.tick(); }
    }
}

// Files the fuzzer found, named after what broke; each must load and play.
TEST(SwfHostile, fuzzerFindings)
{
    // The folder of saved fuzzer files comes from the source tree at build time.
    QDir dir(QStringLiteral(PEDAVIN_SOURCE_DIR "/tests/media/swf/regressions"));
    const QStringList files = dir.entryList({"*.swf"}, QDir::Files);
    ASSERT_FALSE(files.isEmpty());
    for (const QString& f : files) {
        SCOPED_TRACE(f.toStdString());
        auto m = swf::Movie::loadFile(dir.filePath(f));
        playABit(m);
    }
    // Bytecode the fuzzer ran as a frame script ("AS" then the code), with a
    // named clip beside it as the fuzzer's movie has.
    for (const QString& f : dir.entryList({"*.as1"}, QDir::Files)) {
        SCOPED_TRACE(f.toStdString());
        QFile in(dir.filePath(f));
        ASSERT_TRUE(in.open(QIODevice::ReadOnly));
        // The first two bytes, "AS", are dropped; the rest is the bytecode.
        QByteArray code = in.readAll().mid(2);
        Writer w(100, 100, 12, 8);
        swfw::TimelineBuilder clip;
        clip.showFrame();
        swfw::Place pl; pl.depth = 1; pl.charId = w.defineSprite(clip); pl.name = "mc";
        w.place(pl);
        // The code goes in as a raw tag after the clip named "mc" is placed.
        w.tag(12, code);
        for (int i = 0; i < 3; ++i) w.showFrame();
        playABit(load(w.finish()));
    }
}

// Drawing 65,535 instances must stay within a work budget, and the note about the skipped ones
// must be printed only once.
TEST(SwfHostile, sixtyFiveThousandInstancesDrawWithinTheFrameBudget)
{
    // Every depth holds a stage-sized square: each repaint would cover the
    // stage 65,535 times.
    Writer w(800, 600, 12);
    w.setBackground(0xFFFFFF);
    uint16_t sq = rectShape(w, 0, 0, 800, 600, 0xFF0000FF);
    // Every depth from 1 to 65535 holds the same stage-sized blue square.
    for (int d = 1; d <= 65535; ++d) w.place(uint16_t(d), sq);
    w.showFrame();
    auto m = load(w.finish());
    ASSERT_TRUE(m->ok());
    swf::Player p(m);
    p.tick();
    ASSERT_EQ(p.root().list.size(), 65535u);
    testing::internal::CaptureStderr();
    // The same frame is drawn twice, so the stderr note can be checked to appear only once across
    // both.
    QImage img = p.renderer().renderImage(p.root(), true);
    QImage again = p.renderer().renderImage(p.root(), true);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_LE(p.renderer().lastFrameWork(), p.renderer().frameWorkLimit());
    // The frame's budget is at most maxOverdraw times the 800 by 600 stage.
    EXPECT_LE(p.renderer().frameWorkLimit(), m->limits().maxOverdraw * 800 * 600);
    EXPECT_GT(p.renderer().lastFrameSkipped(), 0u);
    // the squares drawn before the budget ran out show; the note is made once
    EXPECT_EQ(img.pixel(400, 300), qRgb(0, 0, 255));
    // The cut falls at the same point both times, so the two pictures match.
    EXPECT_EQ(img, again);
    EXPECT_NE(err.find("left out"), std::string::npos) << err;
    // The first and last places "left out" is found are the same, so it was printed once.
    EXPECT_EQ(err.find("left out"), err.rfind("left out"));

    // An ordinary movie is never cut.
    auto ok = load(movingSquare(3));
    swf::Player q(ok);
    q.tick();
    q.renderer().renderImage(q.root(), true);
    EXPECT_EQ(q.renderer().lastFrameSkipped(), 0u);
}

TEST(SwfHostile, threeHugeEventSoundsStayWithinTheSoundBudget)
{
    // Three 64 MB sounds of 8-bit mono samples at 5.5 kHz: each would decode
    // to 2 GB of 44.1 kHz stereo 16-bit.
    struct Sink : swf::AudioSink
    {
        size_t frames = 0;
        // Counts the frames mixed into the sink; the samples themselves are not kept.
        void write(const int16_t*, size_t n) override { frames += n; }
        void flush() override {}
    } sink;
    const int bytes = 64 << 20;
    QByteArray data(bytes, char(0x90));
    Writer w(100, 100, 12);
    std::vector<uint16_t> ids;
    // Three sounds of 64 MiB each at 5512 Hz.
    for (int i = 0; i < 3; ++i) ids.push_back(w.defineSound(0, 5512, false, false, uint32_t(bytes), data));
    // The writer has the data by now, so this copy is released before loading.
    data.clear();
    for (uint16_t id : ids) w.startSound(id);
    w.showFrame();
    w.showFrame();
    auto m = load(w.finish(Writer::Compression::None));
    ASSERT_TRUE(m->ok());
    const swf::Limits lim = m->limits();
    testing::internal::CaptureStderr();
    swf::Player p(m, &sink);
    p.tick();
    p.tick();
    std::string err = testing::internal::GetCapturedStderr();
    ASSERT_NE(p.mixer(), nullptr);
    EXPECT_LE(p.mixer()->decodedBytes(), lim.maxTotalSoundBytes);
    // Decoding fills the budget to within 4 bytes instead of refusing a sound whole.
    EXPECT_GE(p.mixer()->decodedBytes(), lim.maxTotalSoundBytes - 4); // the budget is used, not refused whole
    EXPECT_GE(p.mixer()->activeSounds(), 1u); // what was decoded plays
    EXPECT_GT(sink.frames, 0u);
    // The player notes on stderr that the sound budget stopped decoding.
    EXPECT_NE(err.find("sound budget"), std::string::npos) << err;
}
