#include "plateforme/VolumesSysteme.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A medium mounted by the desktop is usually in the mount table already: it
// is listed once, where the table puts it; the other folders under the usual
// places follow, place by place, in name order.
TEST(VolumesSysteme, FoldersUnderTheUsualPlacesFollowTheMountedVolumesOnce)
{
    QTemporaryDir d;
    const QString utilisateur = d.filePath(QStringLiteral("media/lea"));
    const QString mnt = d.filePath(QStringLiteral("mnt"));
    for (const char* dossier : {"media/lea/USB", "media/lea/COURS CD", "media/lea/ANCIEN", "mnt/cdrom"})
        ASSERT_TRUE(QDir().mkpath(d.filePath(QString::fromUtf8(dossier))));
    QFile(utilisateur + QStringLiteral("/notes.txt")).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(utilisateur + QStringLiteral("/USB"), mnt + QStringLiteral("/usb")));

    const QStringList v = volumesEtLieuxUsuels(
        {QStringLiteral("/"), utilisateur + QStringLiteral("/USB"), QStringLiteral("/")},
        {utilisateur, d.filePath(QStringLiteral("absent")), mnt});
    EXPECT_EQ(v, (QStringList{QStringLiteral("/"), utilisateur + QStringLiteral("/USB"),
                              utilisateur + QStringLiteral("/ANCIEN"), utilisateur + QStringLiteral("/COURS CD"),
                              mnt + QStringLiteral("/cdrom")}));
}
