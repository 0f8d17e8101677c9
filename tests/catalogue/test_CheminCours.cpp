/*
 * Checks the case-insensitive path helpers for courses copied from CD-ROMs and other media.
 * cheminCours resolves each component of a path against what is on disk, and cheminDansCours does
 * the same from the session's course root. listerFichiers and existeFichier match names against
 * '*' and '?' patterns. The name helpers decode raw file name bytes, turn paths back into bytes,
 * open files and order names.
 */
#include "DossierEssai.h"

#include "app/EtatSession.h"
#include "catalogue/CheminCours.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// A course as a CD-ROM shows it: upper-case names.
class CheminsCdRom : public testing::Test
{
protected:
    // Every name is upper-case as a CD-ROM shows it, except "anim", which sits beside "ANIM" so
    // that an exact-case match can be preferred.
    void SetUp() override
    {
        d.fichier(QStringLiteral("CD/COURS/TEXTES/T-TITRE DU COURS.PDF"));
        d.fichier(QStringLiteral("CD/COURS/TEXTES/C01-CHAPITRE.PDF"));
        d.fichier(QStringLiteral("CD/COURS/ANIM/C01L01.AVI"));
        d.fichier(QStringLiteral("CD/COURS/anim/T.swf"));
        d.fichier(QStringLiteral("CD/COURS/FONDS/SKIN7.JPG"));
    }
    DossierEssai d;
};

} // namespace

TEST_F(CheminsCdRom, FindsEachComponentIgnoringCase)
{
    // Each component is matched regardless of case, and empty components from doubled slashes are
    // dropped. The result is the path as spelled on disk.
    const struct { const char* demande; const char* trouve; } cas[] = {
        {"CD/Cours/textes/T-Titre du cours.pdf", "CD/COURS/TEXTES/T-TITRE DU COURS.PDF"},
        {"CD/cours/fonds/skin7.jpg", "CD/COURS/FONDS/SKIN7.JPG"},
        {"CD/Cours/anim/C01L01.avi", "CD/COURS/ANIM/C01L01.AVI"},
        {"CD/COURS/TEXTES", "CD/COURS/TEXTES"},
        {"CD//Cours//textes", "CD/COURS/TEXTES"},
        // "anim" and "ANIM" both exist: the exact one is taken.
        {"CD/COURS/anim/T.swf", "CD/COURS/anim/T.swf"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(cheminCours(d(QString::fromUtf8(c.demande))), d(QString::fromUtf8(c.trouve))) << c.demande;
}

TEST_F(CheminsCdRom, PathFoundNowhereIsReturnedUnchanged)
{
    // When a component is missing, the whole request comes back as given rather than partly
    // resolved. An empty path stays empty.
    for (const char* absent : {"CD/Cours/textes/absent.pdf", "CD/Autre/textes", "XX/COURS"}) {
        const QString chemin = d(QString::fromUtf8(absent));
        EXPECT_EQ(cheminCours(chemin), chemin);
    }
    EXPECT_EQ(cheminCours(QString()), QString());
}

TEST_F(CheminsCdRom, CourseRootPathsGoThroughTheSameLookup)
{
    // cheminDansCours reads lecteurCours and dossierCours from the shared state, so they are set
    // here and reset afterwards.
    reinitialiserEtat();
    etat().lecteurCours = d(QStringLiteral("CD"));
    etat().dossierCours = QStringLiteral("Cours");
    EXPECT_EQ(cheminDansCours(QStringLiteral("fonds/skin7.jpg")), d(QStringLiteral("CD/COURS/FONDS/SKIN7.JPG")));
    reinitialiserEtat();
}

TEST_F(CheminsCdRom, ListingMatchesPatternIgnoringCase)
{
    // The pattern ignores case and the result is sorted, so C01 comes before T.
    EXPECT_EQ(listerFichiers(d(QStringLiteral("CD/Cours/textes")), QStringLiteral("*.pdf")),
              (QStringList{QStringLiteral("C01-CHAPITRE.PDF"), QStringLiteral("T-TITRE DU COURS.PDF")}));
    EXPECT_TRUE(existeFichier(d(QStringLiteral("CD/cours/Textes")), QStringLiteral("T-*.pdf")));
    EXPECT_FALSE(existeFichier(d(QStringLiteral("CD/cours/Textes")), QStringLiteral("X-*.pdf")));
}

TEST(CheminCours, ListingKeepsFilesOnly)
{
    DossierEssai d;
    d.fichier(QStringLiteral("t/b.pdf"));
    d.fichier(QStringLiteral("t/A.pdf"));
    d.fichier(QStringLiteral("t/note.txt"));
    d.dossier(QStringLiteral("t/dossier.pdf"));
    // The folder "dossier.pdf" matches the pattern but is left out, and "A.pdf" sorts before
    // "b.pdf" regardless of case.
    EXPECT_EQ(listerFichiers(d(QStringLiteral("t")), QStringLiteral("*.pdf")),
              (QStringList{QStringLiteral("A.pdf"), QStringLiteral("b.pdf")}));
}

// Names copied from an old CD-ROM or a FAT stick: Windows-1252 bytes, which
// are not UTF-8. They read as Windows-1252, and the path read back finds the
// stored bytes again, also through a folder of another case and beside a
// UTF-8 name.
TEST(CheminCours, NamesThatAreNotUtf8ReadAsWindows1252)
{
    DossierEssai d;
    d.fichierBrut(QStringLiteral("CD/TEXTES"), QByteArray("C01L01-Le\xe7on \x93" "bureau\x94.pdf"));
    d.fichierBrut(QStringLiteral("CD/TEXTES"), QByteArray("C01L02-\x80 et \x9c.pdf"));
    d.fichier(QStringLiteral("CD/TEXTES/C02L01-Leçon.pdf"), "utf-8");
    d.fichierBrut(QStringLiteral("CD/TEXTES"), QByteArray("C03L01-Pr\xe9sentation.PDF"));

    // Names that are not valid UTF-8 are expected to read as Windows-1252, while the UTF-8 name
    // reads as UTF-8. All four appear in one listing of a folder requested in another case.
    const QStringList noms = listerFichiers(d(QStringLiteral("CD/textes")), QStringLiteral("*.pdf"));
    EXPECT_EQ(noms, (QStringList{QStringLiteral("C01L01-Leçon “bureau”.pdf"), QStringLiteral("C01L02-€ et œ.pdf"),
                                 QStringLiteral("C02L01-Leçon.pdf"), QStringLiteral("C03L01-Présentation.PDF")}));

    const struct { const char* demande; QByteArray octets; } cas[] = {
        {"CD/textes/C01L01-Leçon “bureau”.pdf", "CD/TEXTES/C01L01-Le\xe7on \x93" "bureau\x94.pdf"},
        {"CD/TEXTES/C01L02-€ et œ.pdf", "CD/TEXTES/C01L02-\x80 et \x9c.pdf"},
        {"CD/TEXTES/C02L01-Leçon.pdf", "CD/TEXTES/C02L01-Le\xc3\xa7on.pdf"},
        {"CD/Textes/c03l01-présentation.pdf", "CD/TEXTES/C03L01-Pr\xe9sentation.PDF"},
    };
    for (const auto& c : cas) {
        const QString chemin = d(QString::fromUtf8(c.demande));
        // octetsChemin must give back the exact bytes stored on disk, whatever case or encoding
        // the request used, and resolving first must not change them.
        EXPECT_EQ(octetsChemin(chemin), QFile::encodeName(d.chemin()) + '/' + c.octets) << c.demande;
        EXPECT_EQ(octetsChemin(cheminCours(chemin)), octetsChemin(chemin)) << c.demande;
        QFile f;
        EXPECT_TRUE(ouvrirFichier(f, chemin)) << c.demande;
    }
    QFile utf8;
    ASSERT_TRUE(ouvrirFichier(utf8, d(QStringLiteral("CD/TEXTES/C02L01-Leçon.pdf"))));
    EXPECT_EQ(utf8.readAll(), QByteArray("utf-8"));
    QFile absent;
    // ouvrirFichier returns false for a file that is not there.
    EXPECT_FALSE(ouvrirFichier(absent, d(QStringLiteral("CD/TEXTES/absent.pdf"))));
}

TEST(CheminCours, NameDecoding)
{
    EXPECT_EQ(nomDepuisOctets("T-Cours.pdf"), QStringLiteral("T-Cours.pdf"));
    // Valid UTF-8 is taken first. Bytes that are not valid UTF-8, including a single cut lead
    // byte, are read as Windows-1252.
    EXPECT_EQ(nomDepuisOctets("Le\xc3\xa7on"), QStringLiteral("Leçon"));
    EXPECT_EQ(nomDepuisOctets("Le\xe7on"), QStringLiteral("Leçon"));
    EXPECT_EQ(nomDepuisOctets("\xff\xfe"), QStringLiteral("ÿþ"));
    EXPECT_EQ(nomDepuisOctets("\xc3"), QStringLiteral("Ã")) << "a cut UTF-8 sequence is not UTF-8";
}

TEST(CheminCours, UnreadableOrMissingFolderListsNothing)
{
    DossierEssai d;
    d.fichier(QStringLiteral("textes"), "not a folder");
    // A file in place of the folder and a missing folder both give an empty list.
    EXPECT_TRUE(listerFichiers(d(QStringLiteral("textes")), QStringLiteral("*")).isEmpty());
    EXPECT_TRUE(listerFichiers(d(QStringLiteral("absent")), QStringLiteral("*")).isEmpty());
    EXPECT_FALSE(existeFichier(d(QStringLiteral("absent")), QStringLiteral("*")));
}

TEST(CheminCours, PatternMatching)
{
    // Patterns must match the whole name, ignoring case: '*' takes any run including none, and '?'
    // takes exactly one character. The last case needs a 'c' that the long name lacks, so it must
    // come back false.
    const struct { const char* nom; const char* motif; bool attendu; } cas[] = {
        {"T-Cours.pdf", "T-*.pdf", true},  {"t-cours.PDF", "T-*.pdf", true}, {"T-.pdf", "T-*.pdf", true},
        {"T-Cours.pdfx", "T-*.pdf", false}, {"TCours.pdf", "T-*.pdf", false}, {"a.pdf.pdf", "*.pdf", true},
        {".pdf", "*.pdf", true},           {"pdf", "*.pdf", false},          {"C01L01.avi", "*.avi", true},
        {"x", "?", true},                  {"xy", "?", false},               {"", "*", true},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*c", false},
    };
    for (const auto& c : cas)
        EXPECT_EQ(correspondMotif(QString::fromUtf8(c.nom), QString::fromUtf8(c.motif)), c.attendu)
            << c.nom << " ~ " << c.motif;
}

TEST(CheminCours, NameOrderIsUpperCasedUnitsThenExact)
{
    // Each pair in order. Upper-casing puts '_' (0x5F) after the letters, as
    // on NTFS; accented capitals come after Z.
    const struct { const char* avant; const char* apres; } cas[] = {
        {"abc", "ABD"}, {"AB", "a_"}, {"C01-x", "C01L01-x"}, {"C01L01", "c01l02"}, {"Z", "é"},
        {"A", "a"},     {"a", "ab"},  {"T-a", "T-B"},
    };
    // Each pair is checked both ways, so names that ranked equal would fail the second check.
    for (const auto& c : cas) {
        const QString a = QString::fromUtf8(c.avant), b = QString::fromUtf8(c.apres);
        EXPECT_TRUE(ordreNoms(a, b)) << c.avant << " < " << c.apres;
        EXPECT_FALSE(ordreNoms(b, a)) << c.apres << " !< " << c.avant;
    }
}
