// A lesson's video: any bytes as an ".avi" file through the demultiplexer, the
// picture decoder with its exact seek and the sound decoder, as the video
// player opens, plays and seeks it.
#include "Verifier.h"

#include "media/video/DecodeurSon.h"
#include "media/video/DecodeurVideo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {
QString fichierVideo()
{
    // On the memory file system when there is one: the file is rewritten for
    // every input.
    static QTemporaryDir dossier(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/pedavin-fuzz-XXXXXX")
                                                                           : QDir::tempPath() + QStringLiteral("/pedavin-fuzz-XXXXXX"));
    return dossier.filePath(QStringLiteral("lecon.avi"));
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString chemin = fichierVideo();
    {
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        f.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    DecodeurVideo video;
    int64_t origine = 0;
    if (video.ouvrir(chemin)) {
        const int derniere = video.derniereImage();
        VERIFIER(derniere >= 0);
        video.allerA(0);
        // The first picture the file holds, which may come after frame 0.
        const int premiere = video.numeroImage();
        for (const int k : {derniere / 2, derniere, 1, derniere - 1, 0}) {
            video.allerA(std::max(0, k));
            VERIFIER(video.numeroImage() <= std::max(k, premiere));
            (void)video.image();
        }
        (void)video.imageA(video.debutImageUs(derniere));
        origine = video.origineUs();
    }
    DecodeurSon son;
    if (son.ouvrir(chemin, origine)) {
        FormatPcm sortie = son.formatSource();
        sortie.frequence = 22050;
        son.definirFormatSortie(sortie);
        for (const int64_t t : {int64_t(0), int64_t(500'000), int64_t(-1), int64_t(0)}) {
            son.allerA(t);
            QByteArray pcm;
            for (int i = 0; i < 8 && son.lire(pcm, 4096); ++i) {
            }
        }
    }
    return 0;
}
