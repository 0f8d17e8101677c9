#include "app/fenetres/Demarrage.h"

#include "app/EtatSession.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "plateforme/Modal.h"
#include "plateforme/Services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QWidget>

namespace {
// Start-up marks, in milliseconds since PEDAVIN_T0 (epoch ms, set by whoever
// starts the program).
qint64 depuisT0()
{
    return QDateTime::currentMSecsSinceEpoch() - qgetenv("PEDAVIN_T0").toLongLong();
}
qint64 splashPeint = -1;
qint64 ticSplash = -1;

// PEDAVIN_PRET names a file written once the main window is first painted after
// loading: on its first line the milliseconds since PEDAVIN_T0 (when that is
// given) and the time the user spent answering boxes during loading; then the
// lines "splash <ms>" (the splash painted) and "tic <ms>" (the splash's tick
// that started loading). The run script, the end-to-end tests and the
// start-up benchmark wait on it.
void signalerPret(Form1* f)
{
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

void pedavin_preparer(QWidget* splash, qint64 splashPeintMs)
{
    installerServicesLinux();
    definirDossierProgramme(QCoreApplication::applicationDirPath());
    fenetres().form5 = splash;
    splashPeint = splashPeintMs;
}

void pedavin_tic()
{
    auto& f = fenetres();
    if (!f.form1) {
        ticSplash = depuisT0();
        f.form1 = new Form1;
        QObject::connect(f.form1, &Form1::decharge, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        signalerPret(f.form1);
        f.form1->afficher();
        return;
    }
    if (!f.form1->enChargement())
        f.form1->raise();
}
