/*
 * Tests how the course's test program is driven: reading a score from a line of its output, the
 * bytes and paths of the ini files exchanged with it, and the decision on how to start
 * Tests/Test.exe. nombreEnTete turns a line into an optional 16-bit score, and the cases pin its
 * rounding, stopping and overflow rules. The CoursTests helper builds a temporary COURS/Tests
 * folder and writes Test.exe with chosen header bytes and permissions. preparerDemarrageTest then
 * takes the course root, the program path and a function that looks up a program by name, which is
 * how the tests choose whether Wine is found.
 */
#include "assessment/EchangeTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// One parsing case: its name becomes the test name, and valeur is what nombreEnTete must return;
// std::nullopt means no value at all, which differs from 0.
struct CasNombre
{
    const char* nom;
    const char* ligne;
    std::optional<int16_t> valeur;
};

class NombreEnTete : public ::testing::TestWithParam<CasNombre>
{};

TEST_P(NombreEnTete, ReadsTheScoreAsTheTestProgramWroteIt)
{
    EXPECT_EQ(nombreEnTete(QString::fromUtf8(GetParam().ligne)), GetParam().valeur);
}

// Worked cases: "15.5" and "16.5" both give 16, so halves go to the even neighbour; "14,5" gives
// 14 because a comma ends the number; "1 2" gives 12 because inner spaces are skipped; "1.5E1" is
// 15. Text with no number gives 0, not nullopt. Only "40000" and "1e999" exceed the int16_t range;
// "32767.4" rounds down to exactly 32767 and is kept. The naming lambda turns nom into the test
// name, so nom must stay letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Notest, NombreEnTete,
    ::testing::Values(CasNombre{"whole", "14", 14},
                      CasNombre{"halfUpToEven", "15.5", 16},
                      CasNombre{"halfDownToEven", "16.5", 16},
                      CasNombre{"commaStopsTheNumber", "14,5", 14},
                      CasNombre{"lettersOnly", "bravo", 0},
                      CasNombre{"empty", "", 0},
                      CasNombre{"leadingSpacesAndTabs", " \t 18 ", 18},
                      CasNombre{"spacesInsideAreIgnored", "1 2", 12},
                      CasNombre{"textAfter", "17 points sur 20", 17},
                      CasNombre{"signs", "-3", -3},
                      CasNombre{"plus", "+7", 7},
                      CasNombre{"fractionOnly", ".75", 1},
                      CasNombre{"pointAlone", ".", 0},
                      CasNombre{"secondPointStops", "12.5.9", 12},
                      CasNombre{"exponent", "1.5E1", 15},
                      CasNombre{"exponentWithoutDigits", "12e", 12},
                      CasNombre{"leadingSignMustBeFirst", "a-3", 0},
                      // Does not fit a 16-bit score: the score is left as it was.
                      CasNombre{"tooLarge", "40000", std::nullopt},
                      CasNombre{"hugeExponent", "1e999", std::nullopt},
                      CasNombre{"largestThatFits", "32767.4", 32767}),
    [](const auto& info) { return std::string(info.param.nom); });

// The expected ini contents end every line with CR LF. "Découvrir" must come out with é as the
// single byte 0xE9, not as UTF-8. Each path is the given folder, already ending in a slash,
// followed by the file name.
TEST(FichiersEchange, ContentsAndPaths)
{
    EXPECT_EQ(contenuTestIni(3, QStringLiteral("Tableur")), QByteArray("3\r\nTableur\r\n"));
    EXPECT_EQ(contenuTitreIni(QStringLiteral("Découvrir")), QByteArray("D\xe9" "couvrir\r\n"));
    EXPECT_EQ(cheminNotestIni(QStringLiteral("/tmp/")), QStringLiteral("/tmp/Notest.ini"));
    EXPECT_EQ(cheminTestIni(QStringLiteral("/tmp/")), QStringLiteral("/tmp/Test.ini"));
    EXPECT_EQ(cheminTitreIni(QStringLiteral("/tmp/")), QStringLiteral("/tmp/Titre.ini"));
}

namespace {
// Members are initialised in declaration order, so d exists before racine asks it for a path, and
// racine before programme is built from it; reordering them would read an unset value. The
// temporary folder and everything in it go away when the object is destroyed.
struct CoursTests
{
    QTemporaryDir d;
    QString racine = d.filePath(QStringLiteral("COURS"));
    QString programme = racine + QStringLiteral("/Tests/Test.exe");
    // Creates COURS/Tests up front; otherwise ecrire could not open Test.exe there.
    CoursTests() { QDir().mkpath(racine + QStringLiteral("/Tests")); }

    // Overwrites Test.exe with the given bytes, then sets owner read and write, adding owner
    // execute only when asked. Any permission not listed here ends up cleared.
    void ecrire(const QByteArray& contenu, bool executable)
    {
        QFile f(programme);
        f.open(QIODevice::WriteOnly);
        f.write(contenu);
        f.close();
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        f.setPermissions(p);
    }
};

// Lookups handed to preparerDemarrageTest: sansWine finds nothing for any name, and avecWine
// answers /usr/bin/wine only for the exact name "wine".
QString sansWine(const QString&) { return {}; }
QString avecWine(const QString& nom) { return nom == QLatin1String("wine") ? QStringLiteral("/usr/bin/wine") : QString(); }
} // namespace

// An ELF header with the execute bit set is started directly, with no arguments, and runs from its
// own folder. The expected values are canonical paths, so links in the temporary folder's path are
// resolved on both sides.
TEST(DemarrageTest, ANativeProgramStartsItself)
{
    CoursTests c;
    c.ecrire(QByteArray("\x7f" "ELF\x02\x01", 6), true);
    const DemarrageTest d = preparerDemarrageTest(c.racine, c.programme, sansWine);
    ASSERT_TRUE(d.possible) << d.raison.toStdString();
    EXPECT_EQ(d.programme, QFileInfo(c.programme).canonicalFilePath());
    EXPECT_TRUE(d.arguments.isEmpty());
    EXPECT_EQ(d.dossier, QFileInfo(c.programme).canonicalPath());
}

// The file starts with the Windows "MZ" header and has no execute bit, yet it is accepted: Wine
// becomes the program, and the canonical path of Test.exe is its only argument.
TEST(DemarrageTest, AWindowsProgramGoesThroughWineWhenThereIsOne)
{
    CoursTests c;
    c.ecrire(QByteArray("MZ\x90\x00", 4), false);
    const DemarrageTest d = preparerDemarrageTest(c.racine, c.programme, avecWine);
    ASSERT_TRUE(d.possible);
    EXPECT_EQ(d.programme, QStringLiteral("/usr/bin/wine"));
    EXPECT_EQ(d.arguments, QStringList{QFileInfo(c.programme).canonicalFilePath()});
}

// One refusal case: contenu is the bytes written to Test.exe, and raison is the exact French
// message expected in DemarrageTest::raison.
struct CasRefus
{
    const char* nom;
    QByteArray contenu; // empty: no file
    bool executable;
    const char* raison;
};

class DemarrageImpossible : public ::testing::TestWithParam<CasRefus>
{};

TEST_P(DemarrageImpossible, SaysWhyInFrench)
{
    CoursTests c;
    // An empty contenu leaves Test.exe unwritten, which is how the "missing" case gets no file at
    // all.
    if (!GetParam().contenu.isEmpty())
        c.ecrire(GetParam().contenu, GetParam().executable);
    const DemarrageTest d = preparerDemarrageTest(c.racine, c.programme, sansWine);
    EXPECT_FALSE(d.possible);
    EXPECT_EQ(d.raison, QString::fromUtf8(GetParam().raison));
}

// Cases in order: no file; ELF bytes without the execute bit; an MZ header with no Wine found; a
// shell script that has the execute bit but is refused as a format the system cannot start. In the
// messages, "\\" is one backslash, so the path reads Tests\Test.exe.
INSTANTIATE_TEST_SUITE_P(
    Causes, DemarrageImpossible,
    ::testing::Values(
        CasRefus{"missing", {}, false, "le fichier Tests\\Test.exe est absent du dossier du cours"},
        CasRefus{"notExecutable", QByteArray("\x7f" "ELF", 4), false,
                 "le fichier Tests\\Test.exe n'a pas le droit d'être exécuté"},
        CasRefus{"windowsWithoutWine", QByteArray("MZ"), true,
                 "c'est un programme Windows et Wine n'est pas installé"},
        CasRefus{"script", QByteArray("#!/bin/sh\necho 20\n"), true,
                 "Tests\\Test.exe n'est pas un programme que ce système sait démarrer"}),
    [](const auto& info) { return std::string(info.param.nom); });

// The real ELF file sits in the temporary folder but outside COURS, and Test.exe is only a
// symbolic link to it. Refusing it shows the link target is checked against the course root before
// anything else about the file is accepted.
TEST(DemarrageTest, ALinkLeadingOutsideTheCourseIsRefused)
{
    CoursTests c;
    const QString ailleurs = c.d.filePath(QStringLiteral("ailleurs"));
    QFile f(ailleurs);
    f.open(QIODevice::WriteOnly);
    f.write("\x7f" "ELF");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::link(ailleurs, c.programme));
    const DemarrageTest d = preparerDemarrageTest(c.racine, c.programme, sansWine);
    EXPECT_FALSE(d.possible);
    EXPECT_EQ(d.raison, QStringLiteral("le fichier Tests\\Test.exe mène hors du dossier du cours"));
}
