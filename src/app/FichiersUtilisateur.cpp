#include "app/FichiersUtilisateur.h"

#include "app/EtatSession.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

EmplacementFichier emplacementFichier(const QString& nom, const QString& dossierProgramme,
                                      bool programmeInscriptible, const QString& dossierUtilisateur,
                                      bool copieUtilisateur)
{
    const QString programme = dossierProgramme + QLatin1Char('/') + nom;
    if (programmeInscriptible)
        return {programme, programme};
    const QString utilisateur = dossierUtilisateur + QLatin1Char('/') + nom;
    return {copieUtilisateur ? utilisateur : programme, utilisateur};
}

EmplacementFichier emplacementFichierUtilisateur(const QString& nom)
{
    const QString programme = dossierProgramme();
    // Named here rather than after the application: a program started under
    // another name (a link, a copy) must find the same files.
    const QString utilisateur =
        QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/pedavin");
    // access(2) answers: a read-only medium or a system folder is refused,
    // whatever the permission bits say.
    const bool inscriptible = QFileInfo(programme).isWritable();
    const EmplacementFichier e = emplacementFichier(nom, programme, inscriptible, utilisateur,
                                                    QFileInfo::exists(utilisateur + QLatin1Char('/') + nom));
    if (!inscriptible)
        QDir().mkpath(utilisateur);
    return e;
}
