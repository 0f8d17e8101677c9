/*
 * Checks that replacing a file through the fichiers service is atomic. A fake disk from
 * ServicesFactices is capped at every byte count short of the new content, and each capped write
 * must fail with the French disk-full message, leave the old bytes untouched and leave no other
 * file in the folder. A missing parent folder gets its own French message.
 */
#include "FauxServices.h"
#include "plateforme/Services.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
// A missing file reads as "<absent>", so it differs from any expected content and the failure
// shows plainly.
QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<absent>");
}

void ecrire(const QString& chemin, const QByteArray& contenu)
{
    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(contenu);
}
} // namespace

// Whatever byte the device fails at, the file keeps its old content whole and
// nothing is left beside it.
TEST(EcritureAtomique, ADeviceFailingAfterAnyByteLeavesTheOldFileWhole)
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(QStringLiteral("journal.rap"));
    const QByteArray ancien("ancien journal\r\n");
    const QByteArray nouveau("JOURNAL de FORMATION\r\nligne 2\r\nligne 3\r\n");
    ecrire(chemin, ancien);

    ServicesFactices s;
    // n runs from 0 to size-1, so the write is stopped at every byte before the last, including
    // before the first.
    for (qint64 n = 0; n < nouveau.size(); ++n) {
        s.disque->limiteOctets = n;
        const ResultatEnregistrement r = services().fichiers->remplacer(chemin, nouveau);
        EXPECT_FALSE(r) << "limit " << n;
        EXPECT_EQ(r.erreur, QStringLiteral("le disque est plein"));
        ASSERT_EQ(lire(chemin), ancien) << "limit " << n;
        EXPECT_EQ(QDir(dossier.path()).entryList(QDir::Files), QStringList{QStringLiteral("journal.rap")});
    }
    // A limit of -1 lifts the cap, so the same call must now succeed.
    s.disque->limiteOctets = -1;
    EXPECT_TRUE(services().fichiers->remplacer(chemin, nouveau));
    EXPECT_EQ(lire(chemin), nouveau);
    EXPECT_EQ(s.disque->remplaces, QStringList{chemin});
}

TEST(EcritureAtomique, AMissingFolderIsReportedInFrench)
{
    QTemporaryDir dossier;
    EcritureAtomique e;
    // The parent folder "absent" is never created, so only the folder check can make this fail.
    const ResultatEnregistrement r = e.remplacer(dossier.filePath(QStringLiteral("absent/a.rap")), "x");
    EXPECT_FALSE(r);
    EXPECT_EQ(r.erreur, QStringLiteral("le dossier n'existe pas"));
}
