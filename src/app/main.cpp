#include "app/EtatSession.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Form5.h"
#include "plateforme/Modal.h"
#include "plateforme/Services.h"
#include "plateforme/Traductions.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>

namespace {
// Start-up marks, in milliseconds since PEDAVIN_T0 (epoch ms, set by whoever
// starts the program): the splash first painted, the splash's tick that
// starts loading. Written with the main window's mark below.
qint64 depuisT0()
{
    return QDateTime::currentMSecsSinceEpoch() - qgetenv("PEDAVIN_T0").toLongLong();
}
qint64 splashPeint = -1;
qint64 ticSplash = -1;

// PEDAVIN_PRET names a file written once the main window is first painted after
// loading: on its first line the milliseconds since PEDAVIN_T0 (when that is
// given) and the time the user spent answering boxes during loading; then the
// lines "splash <ms>" and "tic <ms>". The run script and the start-up
// benchmark wait on it.
void signalerPret(Form1* f)
{
    ticSplash = depuisT0();
    const QByteArray fichier = qgetenv("PEDAVIN_PRET");
    if (fichier.isEmpty())
        return;
    QObject::connect(f, &Form1::premierAffichage, f, [fichier] {
        QFile sortie(QString::fromLocal8Bit(fichier));
        if (sortie.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            if (!qEnvironmentVariableIsEmpty("PEDAVIN_T0"))
                sortie.write(QByteArray::number(depuisT0()));
            sortie.write(" " + QByteArray::number(attenteModaleMs()) + "\n");
            sortie.write("splash " + QByteArray::number(splashPeint) + "\n");
            sortie.write("tic " + QByteArray::number(ticSplash) + "\n");
        }
        if (qEnvironmentVariableIntValue("PEDAVIN_QUITTER_APRES_AFFICHAGE"))
            QCoreApplication::quit();
    });
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    installerTraductionsQt();
    installerServicesLinux();

    // A second start ends before any window appears.
    if (services().instance->autreInstance())
        return 0;

    definirDossierProgramme(QCoreApplication::applicationDirPath());

    auto* splash = new Form5;
    fenetres().form5 = splash;
    QObject::connect(splash, &Form5::mainWindowCreated, &app, signalerPret);
    QObject::connect(splash, &Form5::premierAffichage, &app, [] { splashPeint = depuisT0(); });
    splash->show();
    return app.exec();
}
