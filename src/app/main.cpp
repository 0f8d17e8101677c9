// The start-up executable. It links Qt Widgets only, so it reaches its first
// window as soon as any Qt program can: it checks that no other Pedavin runs,
// shows the splash, then loads the program's library while the splash waits
// for its first tick. That library holds everything else, the video and Flash
// engines with FFmpeg's hundred and fifty libraries among it, whose loading
// would otherwise come before the splash.
#include "app/fenetres/Form5.h"
#include "plateforme/Instance.h"
#include "plateforme/Traductions.h"

#include <QApplication>
#include <QDateTime>
#include <QLibrary>
#include <QMessageBox>
#include <QTimer>

namespace {
using Preparer = void (*)(QWidget* splash, qint64 splashPeintMs);
using Tic = void (*)();

// The program's library, beside the executable in the program folder.
class Programme
{
public:
    // Loads the library and prepares the program; false when it cannot be
    // loaded (the learner is told, and the program ends).
    bool charger(QWidget* splash, qint64 splashPeintMs)
    {
        if (tic_)
            return true;
        bibliotheque_.setFileName(QCoreApplication::applicationDirPath() + QStringLiteral("/libpedavin_programme.so"));
        const auto preparer = reinterpret_cast<Preparer>(bibliotheque_.resolve("pedavin_preparer"));
        const auto tic = reinterpret_cast<Tic>(bibliotheque_.resolve("pedavin_tic"));
        if (!preparer || !tic) {
            QMessageBox::critical(nullptr, QStringLiteral("Pedavin"),
                                  QStringLiteral("Pedavin ne peut pas démarrer : une partie du programme manque.\n")
                                      + bibliotheque_.errorString());
            return false;
        }
        preparer(splash, splashPeintMs);
        tic_ = tic;
        return true;
    }
    void tic() const { tic_(); }

private:
    QLibrary bibliotheque_;
    Tic tic_ = nullptr;
};

qint64 depuisT0()
{
    return QDateTime::currentMSecsSinceEpoch() - qgetenv("PEDAVIN_T0").toLongLong();
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    installerTraductionsQt();

    // A second start ends before any window appears; the lock is held until
    // the program ends.
    InstanceUniqueFichier instance(cheminVerrouInstance());
    if (instance.autreInstance())
        return 0;

    Programme programme;
    auto* splash = new Form5;
    qint64 splashPeint = -1;
    const auto charger = [&] {
        const bool charge = programme.charger(splash, splashPeint);
        if (!charge)
            QCoreApplication::exit(1);
        return charge;
    };
    // Once the splash is on screen, the library loads while it waits.
    QObject::connect(splash, &Form5::premierAffichage, &app, [&] {
        splashPeint = depuisT0();
        QTimer::singleShot(0, &app, [&] { charger(); });
    });
    splash->tic = [&] {
        if (charger())
            programme.tic();
    };
    splash->show();
    return app.exec();
}
