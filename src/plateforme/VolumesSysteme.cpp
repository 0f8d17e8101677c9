#include "plateforme/VolumesSysteme.h"

#include <QDir>
#include <QStorageInfo>

#include <pwd.h>
#include <unistd.h>

namespace {
QString nomUtilisateur()
{
    // The account, not $USER: the variable can be stale after su.
    if (const passwd* p = ::getpwuid(::geteuid()))
        return QString::fromLocal8Bit(p->pw_name);
    return qEnvironmentVariable("USER");
}
} // namespace

QStringList lieuxMontageUsuels(const QString& utilisateur)
{
    QStringList lieux;
    if (!utilisateur.isEmpty())
        lieux << QStringLiteral("/media/") + utilisateur << QStringLiteral("/run/media/") + utilisateur;
    lieux << QStringLiteral("/media") << QStringLiteral("/mnt");
    return lieux;
}

QStringList volumesEtLieuxUsuels(const QStringList& montes, const QStringList& lieux)
{
    QStringList racines;
    for (const QString& r : montes)
        if (!r.isEmpty() && !racines.contains(r))
            racines.append(r);
    for (const QString& lieu : lieux) {
        const QDir dossier(lieu);
        const auto noms = dossier.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name);
        for (const QString& nom : noms) {
            const QString r = dossier.filePath(nom);
            if (!racines.contains(r))
                racines.append(r);
        }
    }
    return racines;
}

QStringList VolumesSysteme::volumes() const
{
    // mountedVolumes keeps the mount table's order and leaves out the pseudo
    // file systems (proc, sysfs...), which can hold no course, but also any
    // volume whose size reads 0, as a CD image mounted through FUSE (fuseiso)
    // does. The folders under the usual mount places are tried after them
    // whatever the table says.
    QStringList montes;
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes())
        montes.append(v.rootPath());
    return volumesEtLieuxUsuels(montes, lieuxMontageUsuels(nomUtilisateur()));
}
