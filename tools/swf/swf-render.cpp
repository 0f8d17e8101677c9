// swf-render <movie.swf> <frame> <out.png> [--aa|--no-aa] [--size WxH] [--trace]
// Renders the stage as shown after that many frames (1 = first), at its own
// size or scaled to show all of it in a WxH viewport; --trace prints the
// scripts' trace() output.
#include "media/swf/DisplayList.h"
#include "media/swf/Player.h"
#include "media/swf/Renderer.h"
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: swf-render <movie.swf> <frame> <out.png> [--aa|--no-aa]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    bool aa = false, trace = false;
    QSize size;
    for (int i = 4; i < argc; ++i) {
        if (QByteArray(argv[i]) == "--aa") aa = true;
        if (QByteArray(argv[i]) == "--no-aa") aa = false;
        if (QByteArray(argv[i]) == "--trace") trace = true;
        if (QByteArray(argv[i]) == "--size" && i + 1 < argc) {
            QList<QByteArray> wh = QByteArray(argv[++i]).split('x');
            if (wh.size() == 2) size = QSize(wh[0].toInt(), wh[1].toInt());
        }
    }
    auto movie = swf::Movie::loadFile(QString::fromLocal8Bit(argv[1]));
    if (!movie->ok()) {
        std::fprintf(stderr, "swf-render: %s\n", qPrintable(movie->error()));
        return 1;
    }
    int frames = std::max(1, std::atoi(argv[2]));
    // As a player shows it after that many ticks of the frame clock: actions
    // run and sprites advance even when the main timeline is shorter.
    swf::PlayerOptions opts;
    opts.baseDir = QFileInfo(QString::fromLocal8Bit(argv[1])).absolutePath();
    if (trace) opts.trace = [](const QString& s) { std::fprintf(stderr, "trace: %s\n", qPrintable(s)); };
    swf::Player player(movie, nullptr, opts);
    for (int i = 1; i < frames; ++i) player.tick();
    QImage img;
    if (size.isValid() && size != QSize(movie->stageWidth(), movie->stageHeight())) {
        // show all: the stage scaled to fit, centred, the rest in the background colour
        img = QImage(size, QImage::Format_ARGB32_Premultiplied);
        img.fill(movie->background().toQColor());
        QPainter p(&img);
        player.renderer().setAntialias(aa);
        const QRectF st = movie->header().stage;
        double s = std::min(size.width() / st.width(), size.height() / st.height());
        double ox = (size.width() - st.width() * s) / 2, oy = (size.height() - st.height() * s) / 2;
        player.renderer().render(p, player.root(), QTransform::fromTranslate(-st.left(), -st.top()) * QTransform::fromScale(s, s) * QTransform::fromTranslate(ox, oy));
    } else {
        img = player.renderer().renderImage(player.root(), aa);
    }
    if (!img.convertToFormat(QImage::Format_RGB32).save(QString::fromLocal8Bit(argv[3]))) {
        std::fprintf(stderr, "swf-render: cannot write %s\n", argv[3]);
        return 1;
    }
    return 0;
}
