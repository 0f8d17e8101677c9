// swf-frames --make <dir>: writes the drawing benchmark's made movies there
//   (capture.swf, vector.swf, bitmap.swf).
// swf-frames [--frames N] name=movie.swf ...: per movie, the median time of a
//   frame as the control makes it (tick, then the whole stage drawn, smooth,
//   at the stage's size), over its first N frames (240), load excluded; and
//   the processor time of a frame (all threads, mean).
#include "media/swf/Player.h"
#include "BenchMovies.h"
#include "ScreenCapture.h"
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>

// Processor time of the whole process (every thread), ms: steadier than the
// clock on a busy machine.
static double cpuMs()
{
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    return (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3 + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

static bool write(const QString& path, const QByteArray& data)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.size() == 2 && args[0] == "--make") {
        QDir d(args[1]);
        bool ok = write(d.filePath("capture.swf"), swfw::screenCaptureMovie(1024, 768, 6000, 12))
                  && write(d.filePath("vector.swf"), swfw::vectorHeavyMovie(800, 600, 240, 24))
                  && write(d.filePath("bitmap.swf"), swfw::bitmapHeavyMovie(800, 600, 240, 24));
        return ok ? 0 : 1;
    }
    int frames = 240;
    if (args.size() >= 2 && args[0] == "--frames") { frames = args[1].toInt(); args = args.mid(2); }
    int status = 0;
    for (const QString& a : args) {
        QString name = a.section('=', 0, 0), path = a.section('=', 1);
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) { std::fprintf(stderr, "swf-frames: cannot read %s\n", qPrintable(path)); status = 1; continue; }
        auto movie = swf::Movie::load(f.readAll());
        if (!movie->ok()) { std::fprintf(stderr, "swf-frames: %s is not a movie\n", qPrintable(path)); status = 1; continue; }
        swf::Player p(movie);
        p.renderer().setAntialias(true);
        QImage target(movie->stageWidth(), movie->stageHeight(), QImage::Format_ARGB32_Premultiplied);
        const QRectF& st = movie->header().stage;
        QTransform t = QTransform::fromTranslate(-st.left(), -st.top()) * QTransform::fromScale(0.05, 0.05);
        std::vector<double> ms;
        int n = std::min(frames, std::max(1, movie->frameCount()));
        const double cpu0 = cpuMs();
        for (int i = 0; i < n; ++i) {
            QElapsedTimer clock;
            clock.start();
            if (i > 0) p.tick();
            QPainter painter(&target);
            p.renderer().render(painter, p.root(), t, true);
            painter.end();
            ms.push_back(double(clock.nsecsElapsed()) / 1e6);
        }
        const double cpu = (cpuMs() - cpu0) / n;
        std::sort(ms.begin(), ms.end());
        std::printf("swf.frame_ms_%s: %.2f ms\n", qPrintable(name), ms[ms.size() / 2]);
        std::printf("swf.frame_cpu_ms_%s: %.2f ms\n", qPrintable(name), cpu);
        std::fflush(stdout);
    }
    return status;
}
