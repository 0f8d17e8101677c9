/*
 * Builds small SWF movies in memory with the fixture Writer, loads them and checks what the parsed
 * movie reports: header fields, frame count, shapes turned into fill paths, lossless bitmaps,
 * frame labels and action bytecode. One test also plays the parsed actions through a Player. The
 * header test runs once for each Writer compression, so the same movie is read uncompressed,
 * zlib-compressed and LZMA-compressed. Input that is not SWF, and empty input, must give a movie
 * whose ok() is false.
 */
#include "Fixtures.h"
#include "media/swf/Player.h"
#include <gtest/gtest.h>

using namespace fixtures;

// Parameterised on the Writer's compression so one test body covers each decompression path of the
// loader.
class Compressions : public ::testing::TestWithParam<Writer::Compression> {};

TEST_P(Compressions, headerAndFramesRoundTrip)
{
    // The expected values below are the ones the movingSquare fixture is built with; 7 is passed
    // straight through and comes back as the frame count.
    auto m = load(movingSquare(7, GetParam()));
    // Stops the test before any accessor runs on a failed load, and prints the loader's error
    // text.
    ASSERT_TRUE(m->ok()) << qPrintable(m->error());
    EXPECT_FALSE(m->truncated());
    EXPECT_EQ(m->stageWidth(), 100);
    EXPECT_EQ(m->stageHeight(), 50);
    EXPECT_DOUBLE_EQ(m->header().frameRate, 12.0);
    EXPECT_EQ(m->frameCount(), 7);
    EXPECT_EQ(m->background().r, 255);
    ASSERT_NE(m->shape(1), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Swf, Compressions,
                         ::testing::Values(Writer::Compression::None, Writer::Compression::Zlib, Writer::Compression::Lzma),
                         [](const auto& info) {
                             // Instances are named after the three-letter SWF signatures of
                             // uncompressed, zlib and LZMA files, so a failure names the format
                             // that broke.
                             return std::string(info.param == Writer::Compression::None ? "FWS"
                                                : info.param == Writer::Compression::Zlib ? "CWS" : "ZWS");
                         });

TEST(SwfParser, notAnSwfIsRefused)
{
    // A foreign signature still yields a movie object rather than null; the empty-input case below
    // relies on the same, calling ok() through get().
    auto m = load(QByteArray("GIF89a not a movie at all"));
    EXPECT_FALSE(m->ok());
    EXPECT_FALSE(load(QByteArray()).get()->ok());
}

TEST(SwfParser, shapeFillsBecomeClosedPaths)
{
    Writer w(100, 100, 12);
    swfw::ShapeBuilder s;
    int a = s.addFill(swfw::Fill::solid(0xFF00FF00));
    // rect takes x, y, width and height, and the parsed path keeps those units: the bounding rect
    // below repeats the same four numbers, unscaled.
    s.rect(200, 200, 400, 400, a);
    uint16_t id = w.defineShape(s);
    w.place(1, id);
    w.showFrame();
    auto m = load(w.finish());
    const swf::Shape* sh = m->shape(id);
    ASSERT_NE(sh, nullptr);
    ASSERT_EQ(sh->layers.size(), 1u);
    ASSERT_EQ(sh->layers[0].fillPaths.size(), 1u);
    EXPECT_EQ(sh->layers[0].fillPaths[0].boundingRect(), QRectF(200, 200, 400, 400));
    // (400, 400) is the centre of the 200..600 square; contains() is true only when the edges were
    // joined into a closed, filled outline.
    EXPECT_TRUE(sh->layers[0].fillPaths[0].contains(QPointF(400, 400)));
}

TEST(SwfParser, unknownTagsAreSkipped)
{
    Writer w(10, 10, 12);
    // Tag code 250 has no meaning to the parser; its 100-byte body must be skipped by its recorded
    // length for the shape tag after it to be read.
    w.tag(250, QByteArray(100, 'x'));
    uint16_t sq = rectShape(w, 0, 0, 5, 5, 0xFF0000FF);
    // 777 & 0x3FF is still 777, so the code fits the 10-bit tag code field; the 3-byte body checks
    // a short unknown tag as well.
    w.tag(777 & 0x3FF, QByteArray(3, 'y'));
    w.place(1, sq);
    w.showFrame();
    auto m = load(w.finish());
    ASSERT_TRUE(m->ok());
    EXPECT_NE(m->shape(sq), nullptr);
    EXPECT_EQ(m->frameCount(), 1);
    // Skipped tags are recorded rather than dropped without trace.
    EXPECT_FALSE(m->unknownTags().empty());
}

TEST(SwfParser, labelsAndActions)
{
    Writer w(10, 10, 12);
    w.showFrame();
    // Written after the first showFrame, so the label and the action block belong to frame index
    // 1.
    w.label("fin");
    w.doAction({{Op::Stop}, {Op::GetUrl, 0, "http://example.invalid"}, {Op::Unknown}, {Op::GotoFrame, 0}});
    w.showFrame();
    auto m = load(w.finish());
    EXPECT_EQ(m->mainTimeline().frameForLabel("fin"), 1);
    // The block is kept as bytecode for the interpreter.
    ASSERT_EQ(m->mainTimeline().frames[1].actions.size(), 1u);
    // The stored block must equal, byte for byte, what the builder encodes for the same four
    // actions.
    EXPECT_EQ(*m->mainTimeline().frames[1].actions[0],
              swfw::TimelineBuilder::actionBytes({{Op::Stop}, {Op::GetUrl, 0, "http://example.invalid"}, {Op::Unknown}, {Op::GotoFrame, 0}}));
    // Played: stop, getURL and the unknown action do nothing here, the goto lands stopped on frame 0.
    swf::Player p(m);
    p.tick();
    EXPECT_EQ(p.frame(), 0);
    EXPECT_FALSE(p.playing());
}

TEST(SwfParser, losslessBitmapKeepsItsPixels)
{
    Writer w(10, 10, 12);
    // The colours are opaque, so the unpremultiplied format and the encoding cannot change their
    // values and exact comparisons hold.
    QImage img(3, 2, QImage::Format_ARGB32);
    img.fill(QColor(10, 20, 30));
    // One different pixel in the last column and row shows that rows and columns keep their order
    // and the row width is read correctly.
    img.setPixelColor(2, 1, QColor(200, 100, 50));
    uint16_t id = w.defineBitmap(img);
    w.showFrame();
    auto m = load(w.finish());
    const QImage* b = m->bitmap(id);
    ASSERT_NE(b, nullptr);
    ASSERT_EQ(b->size(), QSize(3, 2));
    EXPECT_EQ(b->pixelColor(0, 0), QColor(10, 20, 30));
    EXPECT_EQ(b->pixelColor(2, 1), QColor(200, 100, 50));
}
