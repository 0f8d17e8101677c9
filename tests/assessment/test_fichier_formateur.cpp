/*
 * Checks the trainer file: lireFichierFormateur returns false and changes nothing when the file is
 * missing. It reads a Windows-1252 first line into motDePasse and keeps destinataire when there is
 * no second line. contenuFichierFormateur writes both values back as CR LF lines.
 */
#include "assessment/FichierFormateur.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FichierFormateur, ReadsBothLinesAndKeepsValuesALineDoesNotGive)
{
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("passX.txt"));
    FichierFormateur v{QStringLiteral("ancien"), QStringLiteral("formateur@exemple.fr")};
    EXPECT_FALSE(lireFichierFormateur(chemin, v)) << "missing file";
    EXPECT_EQ(v.motDePasse, QStringLiteral("ancien"));

    QFile f(chemin);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("s\xe9same\r\n");
    f.close();
    EXPECT_TRUE(lireFichierFormateur(chemin, v));
    EXPECT_EQ(v.motDePasse, QStringLiteral("sésame"));
    EXPECT_EQ(v.destinataire, QStringLiteral("formateur@exemple.fr")) << "no line 2: kept";

    EXPECT_EQ(contenuFichierFormateur(v), QByteArray("s\xe9same\r\nformateur@exemple.fr\r\n"));
}
