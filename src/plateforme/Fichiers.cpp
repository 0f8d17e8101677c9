/*
 * Writes whole files for the program and turns system error numbers into French reasons for the
 * learner. remplacer writes into a QSaveFile staging copy, commits it by rename and then syncs the
 * folder; ecrireBrouillon truncates the target and writes in place, with only a flush. Both loop
 * over ecrire, the one overridable write step, so short writes are resumed and a test can make a
 * device fail.
 */
#include "plateforme/Fichiers.h"

#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

// Several error numbers share one reason: a quota exceeded reads like a full disk, a denied
// permission like a forbidden folder. An unlisted number keeps its value, so 999 gives "erreur du
// système n° 999".
QString raisonErreurFichier(int numeroErreur)
{
    switch (numeroErreur) {
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("le disque est plein");
    case EROFS:
        return QStringLiteral("le support est en lecture seule");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'écriture dans ce dossier n'est pas autorisée");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le dossier n'existe pas");
    case EIO:
    case ENODEV:
    case ENXIO:
        return QStringLiteral("le support ne répond plus (a-t-il été retiré ?)");
    case ENAMETOOLONG:
        return QStringLiteral("le nom du fichier est trop long");
    default:
        return QStringLiteral("erreur du système n° %1").arg(numeroErreur);
    }
}

qint64 EcritureAtomique::ecrire(QFileDevice& fichier, const char* donnees, qint64 taille)
{
    return fichier.write(donnees, taille);
}

namespace {
// After the rename, the folder's own entry must reach the disk too, or a
// crash could bring the old name back.
bool synchroniserDossier(const QString& dossier)
{
    const int fd = ::open(QFile::encodeName(dossier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool ok = ::fsync(fd) == 0 || errno == EINVAL; // some file systems cannot sync a folder
    ::close(fd);
    return ok;
}
} // namespace

ResultatEnregistrement EcritureAtomique::remplacer(const QString& chemin, const QByteArray& contenu)
{
    QSaveFile fichier(chemin);
    // errno is cleared first so a value left by an earlier call is not taken for this failure;
    // when open fails without setting it, EACCES is assumed.
    errno = 0;
    if (!fichier.open(QIODevice::WriteOnly))
        return {false, raisonErreurFichier(errno ? errno : EACCES)};
    const char* p = contenu.constData();
    qint64 reste = contenu.size();
    while (reste > 0) {
        errno = 0;
        const qint64 n = ecrire(fichier, p, reste);
        // A zero or negative count ends the save. cancelWriting discards the staging copy, so the
        // old file stays untouched.
        if (n <= 0) {
            const int e = errno ? errno : EIO;
            fichier.cancelWriting();
            return {false, raisonErreurFichier(e)};
        }
        // A short write moves the pointer on and retries the rest: 10 bytes written out of 25
        // leave 15 for the next call.
        p += n;
        reste -= n;
    }
    // commit() flushes and syncs the staging file, then renames it over the file.
    errno = 0;
    if (!fichier.commit())
        return {false, raisonErreurFichier(errno ? errno : EIO)};
    // The new content is already in place once commit succeeded, so the outcome of the folder sync
    // does not change the result.
    synchroniserDossier(QFileInfo(chemin).absolutePath());
    return {true, QString()};
}

ResultatEnregistrement EcritureAtomique::ecrireBrouillon(const QString& chemin, const QByteArray& contenu)
{
    // QFile with Truncate writes straight over the target, so a failure midway leaves a shortened
    // file, with no staging copy to cancel.
    QFile fichier(chemin);
    errno = 0;
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return {false, raisonErreurFichier(errno ? errno : EACCES)};
    const char* p = contenu.constData();
    qint64 reste = contenu.size();
    while (reste > 0) {
        errno = 0;
        const qint64 n = ecrire(fichier, p, reste);
        if (n <= 0)
            return {false, raisonErreurFichier(errno ? errno : EIO)};
        p += n;
        reste -= n;
    }
    errno = 0;
    // flush only hands Qt's buffer to the system; nothing waits for the disk.
    if (!fichier.flush())
        return {false, raisonErreurFichier(errno ? errno : EIO)};
    return {true, QString()};
}
