// swf-compare [--set DIR] [--render PATH] [--out DIR] [--baseline FILE]
//             [--write-baseline FILE] [--min-good N] [-- render options]
// Runs swf-render over DIR/cases.tsv and compares each image with the expected
// one: per case the share of pixels within +-8 per channel, whether the
// suite's own tolerance/max_outliers pass, and the overall figure.
// --baseline: exit 1 when a comparison falls below the share recorded for it;
// --min-good: exit 1 when fewer comparisons reach 95 %; exit 77 without the set.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <cstdio>
#include <map>

// Runs the renderer over every row of the set's cases.tsv and scores each result against its
// expected image. Each pixel is judged by its largest channel difference, which gives two figures:
// the share of pixels within 8, and whether the row's own tolerance and outlier limit pass. A
// baseline file can set a minimum share for each case and frame, and the current shares can be
// written out as a new baseline. The exit code is 77 without the set, 2 without the baseline, 1 on
// a fall below a recorded share or too few good comparisons, and 0 otherwise.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString set = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../../../shared/swf");
    QString render = QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("swf-render");
    QString out, baseline, writeBaseline;
    int minGood = -1;
    QStringList extra;
    // Unknown arguments, and an option given as the last argument without its value, are skipped
    // silently; everything after "--" goes unchanged to the renderer.
    for (int i = 0; i < args.size(); ++i) {
        if (args[i] == "--set" && i + 1 < args.size()) set = args[++i];
        else if (args[i] == "--baseline" && i + 1 < args.size()) baseline = args[++i];
        else if (args[i] == "--write-baseline" && i + 1 < args.size()) writeBaseline = args[++i];
        else if (args[i] == "--min-good" && i + 1 < args.size()) minGood = args[++i].toInt();
        else if (args[i] == "--render" && i + 1 < args.size()) render = args[++i];
        else if (args[i] == "--out" && i + 1 < args.size()) out = args[++i];
        else if (args[i] == "--") { extra = args.mid(i + 1); break; }
    }
    QTemporaryDir tmp;
    // Auto-removal is turned off so the rendered images are still there after the program exits,
    // as the final message points to them.
    if (out.isEmpty()) { tmp.setAutoRemove(false); out = tmp.path(); }
    QDir().mkpath(out);
    QFile f(set + "/cases.tsv");
    if (!f.open(QIODevice::ReadOnly)) { std::fprintf(stderr, "swf-compare: no %s/cases.tsv\n", qPrintable(set)); return 77; }
    // case<TAB>frame -> share (0..1) a comparison must keep
    std::map<QString, double> floor;
    if (!baseline.isEmpty()) {
        QFile b(baseline);
        if (!b.open(QIODevice::ReadOnly)) { std::fprintf(stderr, "swf-compare: no baseline %s\n", qPrintable(baseline)); return 2; }
        for (const QByteArray& line : b.readAll().split('\n')) {
            QList<QByteArray> c = line.trimmed().split('\t');
            // The key is the case and the frame joined by a tab, as built further down; header
            // lines starting with '#', including the one written with --write-baseline, are
            // skipped.
            if (c.size() >= 3 && !line.startsWith('#')) floor[QString::fromUtf8(c[0] + '\t' + c[1])] = c[2].toDouble();
        }
    }
    QString baselineOut;
    int regressions = 0;
    QTextStream in(&f);
    // Skips the header row of cases.tsv.
    in.readLine();
    int rows = 0, good = 0, suitePass = 0;
    std::printf("%-48s %5s %9s %6s\n", "case", "frame", "within8", "suite");
    while (!in.atEnd()) {
        QStringList c = in.readLine().split('\t');
        // Columns: case directory, movie file, frame, expected image, tolerance, maximum outliers;
        // shorter rows are not counted.
        if (c.size() < 6) continue;
        ++rows;
        QString png = out + "/" + c[0] + "." + c[2] + ".png";
        // Removing an older image first makes a failed render show as "none" instead of being
        // compared stale.
        QFile::remove(png);
        QProcess p;
        // The reference drew some movies in a viewport of another size: render at the expected image's size.
        QImage want(set + "/" + c[0] + "/" + c[3]);
        QStringList sizeArgs;
        if (!want.isNull()) sizeArgs = QStringList{"--size", QString("%1x%2").arg(want.width()).arg(want.height())};
        p.start(render, QStringList{set + "/" + c[0] + "/" + c[1], c[2], png} + sizeArgs + extra);
        // The exit status is not checked: only the presence of the image decides the outcome.
        p.waitForFinished(120000);
        QImage got(png), exp(set + "/" + c[0] + "/" + c[3]);
        double share = 0;
        QString suite = "fail";
        if (got.isNull()) suite = "none";
        else if (got.size() != exp.size()) suite = "size";
        else {
            // Both images use the same 32-bit layout, so their scanlines can be read as QRgb
            // arrays.
            got = got.convertToFormat(QImage::Format_RGB32);
            exp = exp.convertToFormat(QImage::Format_RGB32);
            int tol = c[4].toInt();
            long maxOut = c[5].toLong(), outliers = 0, within = 0;
            for (int y = 0; y < got.height(); ++y) {
                const QRgb* a = reinterpret_cast<const QRgb*>(got.constScanLine(y));
                const QRgb* b = reinterpret_cast<const QRgb*>(exp.constScanLine(y));
                for (int x = 0; x < got.width(); ++x) {
                    // For channel differences of 3, 10 and 2, d is 10: the pixel is outside ±8,
                    // and it is an outlier when the tolerance is below 10.
                    int d = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                                      std::abs(qBlue(a[x]) - qBlue(b[x]))});
                    if (d <= 8) ++within;
                    if (d > tol) ++outliers;
                }
            }
            share = double(within) / (double(got.width()) * got.height());
            suite = outliers <= maxOut ? "pass" : "fail";
            if (outliers <= maxOut) ++suitePass;
        }
        // Rows with a missing or wrongly sized image keep a share of 0 and never count as good.
        if (share >= 0.95) ++good;
        std::printf("%-48s %5s %8.2f%% %6s\n", qPrintable(c[0].left(48)), qPrintable(c[2]), share * 100, qPrintable(suite));
        QString key = c[0] + '\t' + c[2];
        baselineOut += QString("%1\t%2\n").arg(key).arg(share, 0, 'f', 4);
        auto fl = floor.find(key);
        // shares are written to 4 decimals: allow that rounding
        if (fl != floor.end() && share < fl->second - 0.0001) {
            std::printf("  below its recorded share %.2f%%\n", fl->second * 100);
            ++regressions;
        }
    }
    if (!writeBaseline.isEmpty()) {
        QFile wb(writeBaseline);
        if (wb.open(QIODevice::WriteOnly)) wb.write(("# case\tframe\tshare of pixels within +-8 to keep\n" + baselineOut).toUtf8());
    }
    // With no rows the percentage is printed as 0 instead of dividing by zero.
    std::printf("overall: %d/%d comparisons with >= 95%% of pixels within +-8 (%.1f%%); suite limits passed: %d/%d\n",
                good, rows, rows ? 100.0 * good / rows : 0.0, suitePass, rows);
    std::printf("images in %s\n", qPrintable(out));
    if (regressions) { std::printf("%d comparisons fell below their recorded share\n", regressions); return 1; }
    if (minGood >= 0 && good < minGood) { std::printf("fewer than %d comparisons reach 95%%\n", minGood); return 1; }
    return 0;
}
