/*
 * Implements the single-instance check with a QLockFile, kept in the runtime folder or, when there
 * is none, in the temporary folder.
 */
#include "plateforme/Instance.h"

#include <QDir>
#include <QStandardPaths>

InstanceUniqueFichier::InstanceUniqueFichier(const QString& cheminVerrou) : verrou_(cheminVerrou)
{
    verrou_.setStaleLockTime(0); // only a dead owner makes the lock stale
}

bool InstanceUniqueFichier::autreInstance()
{
    if (!tente_) {
        tente_ = true;
        // The lock is tried only once, without waiting. Later calls repeat the first answer, and a
        // lock that was taken stays held by this object.
        autre_ = !verrou_.tryLock(0);
    }
    return autre_;
}

QString cheminVerrouInstance()
{
    QString dossier = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dossier.isEmpty())
        dossier = QDir::tempPath();
    return dossier + QStringLiteral("/pedavin.lock");
}
