/*
 * Checks the text index of a course. ecrireIndexTexte turns an IndexTexte into bytes, and
 * lireIndexTexte reads them back, whole or header only, refusing anything damaged. aJour decides
 * whether a stored index still matches the course root and each document's fingerprint of name,
 * size and date. fichierIndexTexte picks one cache file per course folder. The last tests run the
 * separate pedavin-texte program on real PDF files and read the index file it writes.
 */
#include "PdfEssai.h"
#include "catalogue/IndexTexte.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
IndexTexte indexEssai()
{
    IndexTexte i;
    i.racineCours = QStringLiteral("/media/cdrom/COURS");
    // One document is read with two pages of text and one is marked unread with no pages, so both
    // kinds go through the file format.
    i.documents.push_back({{QStringLiteral("C01-Chapitre 1 - Découvrir.pdf"), 1200, 1700000000000}, true,
                           {QStringLiteral("Une équation"), QStringLiteral("Page deux")}});
    i.documents.push_back({{QStringLiteral("C01L01-Abîmé.pdf"), 3, 1700000001000}, false, {}});
    return i;
}

std::optional<IndexTexte> relire(const QByteArray& donnees, bool enTeteSeul = false)
{
    // The bytes are read through a read-only QBuffer, using the same QIODevice interface a file
    // would give.
    QBuffer b;
    b.setData(donnees);
    b.open(QIODevice::ReadOnly);
    return lireIndexTexte(b, enTeteSeul);
}
} // namespace

TEST(TextIndexFile, ReadsBackWhatItWrote)
{
    const IndexTexte i = indexEssai();
    const auto lu = relire(ecrireIndexTexte(i));
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->racineCours, i.racineCours);
    ASSERT_EQ(lu->documents.size(), 2u);
    EXPECT_EQ(lu->documents[0].empreinte, i.documents[0].empreinte);
    EXPECT_EQ(lu->documents[0].pages, i.documents[0].pages);
    EXPECT_FALSE(lu->documents[1].lu);

    // In header-only mode the documents and their fingerprints come back, but their pages stay
    // empty.
    const auto entete = relire(ecrireIndexTexte(i), true);
    ASSERT_TRUE(entete);
    EXPECT_EQ(entete->empreinte(), i.empreinte());
    EXPECT_TRUE(entete->documents[0].pages.isEmpty()) << "the header alone carries no text";
}

TEST(TextIndexFile, AnythingButAWholeIndexIsRefused)
{
    const QByteArray bon = ecrireIndexTexte(indexEssai());
    EXPECT_FALSE(relire(QByteArray())) << "empty";
    EXPECT_FALSE(relire("PK\x03\x04 not an index")) << "another kind of file";
    // Cuts after 20 bytes, at half the size and one byte short must all be refused, so a partly
    // written index never counts.
    for (const int coupe : {20, int(bon.size()) / 2, int(bon.size()) - 1})
        EXPECT_FALSE(relire(bon.left(coupe))) << "cut at " << coupe;

    const int entete = int(QByteArrayLiteral("PEDAVIN-TEXTE\n").size());
    QByteArray autreVersion = bon;
    // Writes 9 into the fourth byte after the "PEDAVIN-TEXTE\n" header, which this test treats as
    // part of the version.
    autreVersion[entete + 3] = char(9);
    EXPECT_FALSE(relire(autreVersion)) << "another version";

    // A document count no index has is refused before anything is read.
    QByteArray enorme = bon;
    // The offset skips the header, two four-byte fields and the UTF-8 bytes of the course root.
    // That reaches the four bytes the test treats as the document count.
    const int compte = entete + 4 + 4 + int(indexEssai().racineCours.toUtf8().size());
    enorme.replace(compte, 4, QByteArray("\xff\xff\xff\xf0", 4));
    EXPECT_FALSE(relire(enorme));
}

TEST(TextIndexFile, StaleWhenTheCourseOrAnyDocumentChanged)
{
    const IndexTexte i = indexEssai();
    const auto documents = i.empreinte();
    EXPECT_TRUE(i.aJour(i.racineCours, documents));
    EXPECT_FALSE(i.aJour(QStringLiteral("/autre/COURS"), documents)) << "another course folder";

    // Each change works on a copy of the fingerprints, so every check starts from the unchanged
    // list.
    auto change = [&](auto modifier) {
        auto d = documents;
        modifier(d);
        return i.aJour(i.racineCours, d);
    };
    EXPECT_FALSE(change([](auto& d) { d[1].taille += 1; })) << "a document's size";
    EXPECT_FALSE(change([](auto& d) { d[0].modifie += 2000; })) << "a document's date";
    EXPECT_FALSE(change([](auto& d) { d[0].nom += QLatin1Char('x'); })) << "a document renamed";
    EXPECT_FALSE(change([](auto& d) { d.pop_back(); })) << "a document removed";
    EXPECT_FALSE(change([](auto& d) { d.push_back({QStringLiteral("C02-Nouveau.pdf"), 1, 1}); })) << "one added";
}

TEST(TextIndexFile, OneFilePerCourseFolder)
{
    const QString a = fichierIndexTexte(QStringLiteral("/cache"), QStringLiteral("/media/cdrom/COURS"));
    EXPECT_TRUE(a.startsWith(QStringLiteral("/cache/")));
    // A trailing slash on the course root names the same file; a different root names another.
    EXPECT_EQ(a, fichierIndexTexte(QStringLiteral("/cache"), QStringLiteral("/media/cdrom/COURS/")));
    EXPECT_NE(a, fichierIndexTexte(QStringLiteral("/cache"), QStringLiteral("/media/cdrom/COURS2")));
}

TEST(ExtractedText, MadeFitForDisplayAndSearch)
{
    // The ligature is split, the soft hyphen and control character are dropped, runs of white
    // space become one space, and the ends are trimmed.
    EXPECT_EQ(normaliserTexteExtrait(QStringLiteral(" Une ﬁche\r\nde  stock\u00ad\t\u0007 ")),
              QStringLiteral("Une fiche de stock"));
    // Decomposed accents come out as single precomposed characters.
    EXPECT_EQ(normaliserTexteExtrait(QStringLiteral("e\u0301te\u0301")), QStringLiteral("été"));
}

// The extractor program on a course of real documents.
namespace {
// Each test gets its own temporary folder with a COURS/textes tree. The index goes under a cache
// subfolder that SetUp does not create.
struct Extracteur : ::testing::Test
{
    QTemporaryDir dossier;
    QString racine = dossier.filePath(QStringLiteral("COURS"));
    QString index = dossier.filePath(QStringLiteral("cache/index.idx"));

    void SetUp() override { QDir().mkpath(racine + QStringLiteral("/textes")); }
    QString document(const QString& nom) const { return racine + QStringLiteral("/textes/") + nom; }
    int lancer() const
    {
        // Runs the extractor with the course root and the index path, and returns its exit code.
        return QProcess::execute(QStringLiteral(PEDAVIN_BIN_DIR "/pedavin-texte"), {racine, index});
    }
};
} // namespace

TEST_F(Extracteur, WritesEveryPageOfEveryDocument)
{
    ASSERT_TRUE(ecrirePdf(document(QStringLiteral("C01-Chapitre 1 - Calculer.pdf")),
                          {QStringLiteral("Première page"), QStringLiteral("Une équation du second degré"),
                           QStringLiteral("Fin")}));
    ASSERT_TRUE(ecrirePdf(document(QStringLiteral("C01L01-Les cellules.pdf")), {QStringLiteral("Cellules")}));
    QFile abime(document(QStringLiteral("C01L02-Abîmé.pdf")));
    ASSERT_TRUE(abime.open(QIODevice::WriteOnly));
    // A PDF header with nothing after it gives a document that cannot be read.
    abime.write("%PDF-1.4 nothing more");
    abime.close();

    ASSERT_EQ(lancer(), 0);
    const auto lu = lireFichierIndexTexte(index);
    ASSERT_TRUE(lu);
    // The new index must already be up to date with the course as it now is on disk.
    EXPECT_TRUE(lu->aJour(QDir::cleanPath(racine), empreinteCours(racine)));
    ASSERT_EQ(lu->documents.size(), 3u);
    const DocumentTexte& chapitre = lu->documents[0];
    EXPECT_EQ(chapitre.empreinte.nom, QStringLiteral("C01-Chapitre 1 - Calculer.pdf"));
    ASSERT_EQ(chapitre.pages.size(), 3);
    EXPECT_EQ(chapitre.pages[1], QStringLiteral("Une équation du second degré"));
    EXPECT_EQ(lu->documents[1].pages, QStringList{QStringLiteral("Cellules")});
    // The document that failed to read still gets the third entry, with lu false.
    EXPECT_FALSE(lu->documents[2].lu) << "an unreadable document is listed without text";
    EXPECT_TRUE(lu->documents[2].pages.isEmpty());
}

TEST_F(Extracteur, ReadsAgainOnlyTheDocumentsThatChanged)
{
    ASSERT_TRUE(ecrirePdf(document(QStringLiteral("C01-Un.pdf")), {QStringLiteral("Un")}));
    ASSERT_TRUE(ecrirePdf(document(QStringLiteral("C02-Deux.pdf")), {QStringLiteral("Deux")}));
    ASSERT_EQ(lancer(), 0);

    // Mark the kept text, then change the second document.
    auto lu = lireFichierIndexTexte(index);
    ASSERT_TRUE(lu);
    // Both stored texts are overwritten with a marker. After the next run, the first still holds
    // the marker and the second holds its new text, which shows only the changed document was read
    // again.
    lu->documents[0].pages = QStringList{QStringLiteral("texte gardé")};
    lu->documents[1].pages = QStringList{QStringLiteral("texte gardé")};
    QFile f(index);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ecrireIndexTexte(*lu));
    f.close();
    ASSERT_TRUE(ecrirePdf(document(QStringLiteral("C02-Deux.pdf")), {QStringLiteral("Deux, revu et augmenté")}));
    // Moving the date a minute ahead makes sure the stored date no longer matches the second
    // document.
    QFile(document(QStringLiteral("C02-Deux.pdf")))
        .setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime);

    ASSERT_EQ(lancer(), 0);
    lu = lireFichierIndexTexte(index);
    ASSERT_TRUE(lu);
    EXPECT_EQ(lu->documents[0].pages, QStringList{QStringLiteral("texte gardé")});
    EXPECT_EQ(lu->documents[1].pages, QStringList{QStringLiteral("Deux, revu et augmenté")});
}

TEST_F(Extracteur, WrongArgumentsOrAnIndexThatCannotBeSavedFail)
{
    // With only one argument, the program exits with 2.
    EXPECT_EQ(QProcess::execute(QStringLiteral(PEDAVIN_BIN_DIR "/pedavin-texte"), {racine}), 2);
    // A plain file named "fichier" stands where the index's folder should be, so saving fails and
    // the program exits with 1.
    QFile bloque(dossier.filePath(QStringLiteral("fichier")));
    ASSERT_TRUE(bloque.open(QIODevice::WriteOnly));
    bloque.close();
    EXPECT_EQ(QProcess::execute(QStringLiteral(PEDAVIN_BIN_DIR "/pedavin-texte"),
                                {racine, dossier.filePath(QStringLiteral("fichier/index.idx"))}),
              1);
}
