/*
 * Tests text folding and the page search built on it. plier lowers the case, strips accents,
 * expands ligatures, turns typographic apostrophes and dashes into plain ones, drops invisible
 * characters, and collapses and trims blanks. plierAvecPositions also maps each folded position
 * back into the original text. motsRequete folds a query and splits it into words. TexteDocuments
 * stores pages with ajouterPage(document, page, text); rechercher returns one result for each page
 * that holds every query word, and extrait rebuilds a snippet of the original text with the
 * matches marked as (start, length) pairs.
 */
#include "catalogue/RechercheTexte.h"

#include <gtest/gtest.h>
#include <ostream>

namespace {
struct CasPliage
{
    const char* nom;
    const char* texte;
    const char* plie;
};
// Lets gtest print a failing case by its name rather than by its raw bytes.
void PrintTo(const CasPliage& c, std::ostream* os) { *os << c.nom; }

class Folding : public ::testing::TestWithParam<CasPliage>
{
};
} // namespace

TEST_P(Folding, AccentsCaseLigaturesAndBlanks)
{
    EXPECT_EQ(plier(QString::fromUtf8(GetParam().texte)), QString::fromUtf8(GetParam().plie));
}

// The case names become test names, so each must be unique and contain only identifier characters.
INSTANTIATE_TEST_SUITE_P(
    Texts, Folding,
    ::testing::Values(CasPliage{"Accents", "Équation réciproque à côté", "equation reciproque a cote"},
                      CasPliage{"Capitals", "ÇA ÊTRE NOËL", "ca etre noel"},
                      CasPliage{"DecomposedAccent", "e\u0301te\u0301", "ete"},
                      CasPliage{"Ligatures", "Cœur ÆSOPE straße", "coeur aesope strasse"},
                      CasPliage{"TypographicApostropheAndDash", "l’été – l'hiver", "l'ete - l'hiver"},
                      CasPliage{"Blanks", "  une\r\n\tligne \u00a0 puis\u202fune  ", "une ligne puis une"},
                      CasPliage{"InvisibleCharacters", "for\u00admule\u200b", "formule"},
                      CasPliage{"OtherScriptsKeptInLowerCase", "ΣΟΦΙΑ", "σοφια"}),
    [](const ::testing::TestParamInfo<CasPliage>& i) { return std::string(i.param.nom); });

TEST(Folding, PositionsLeadBackToTheOriginal)
{
    const QString original = QStringLiteral("  Le cœur  de l\u2019e\u0301te\u0301");
    const TextePlie p = plierAvecPositions(original);
    ASSERT_EQ(p.texte, QStringLiteral("le coeur de l'ete"));
    // Finds the first occurrence of a word in the folded text, maps its start and end back, and
    // returns the original span.
    auto origine = [&](const QString& mot) {
        const int d = int(p.texte.indexOf(mot));
        const int a = p.versOriginal(d), b = p.versOriginal(d + int(mot.size()));
        return original.mid(a, b - a);
    };
    // The two leading blanks are dropped when folding, so folded index 0 maps past them to "Le".
    EXPECT_EQ(origine(QStringLiteral("le")), QStringLiteral("Le"));
    EXPECT_EQ(origine(QStringLiteral("coeur")), QStringLiteral("cœur"));
    // One original character, œ, becomes two folded ones, and the span of "oe" maps back to that
    // single character.
    EXPECT_EQ(origine(QStringLiteral("oe")), QStringLiteral("œ"));
    EXPECT_EQ(origine(QStringLiteral("de")), QStringLiteral("de"));
    // Each accented e in the original is an e followed by a combining accent, so three folded
    // letters map back to five original characters.
    EXPECT_EQ(origine(QStringLiteral("ete")), QStringLiteral("e\u0301te\u0301"));
    // The position just past the folded text maps to the end of the original.
    EXPECT_EQ(p.versOriginal(int(p.texte.size())), original.size());
}

TEST(QueryWords, FoldedAndSplitAtBlanks)
{
    EXPECT_EQ(motsRequete(u"  Équation   DU Second"), (QStringList{"equation", "du", "second"}));
    // A query of blanks only gives no words at all.
    EXPECT_TRUE(motsRequete(u"   ").isEmpty());
}

namespace {
// Document 2 splits "La somme" and "des cellules" across two pages, so a query can be tried
// against words that lie on different pages of one document.
struct DocumentsEssai : ::testing::Test
{
    void SetUp() override
    {
        textes.ajouterPage(0, 1, u"Introduction au tableur.");
        textes.ajouterPage(0, 2, u"Une Équation simple : la cellule B2 contient =A1*2.");
        textes.ajouterPage(1, 1, u"Les fonctions SOMME et MOYENNE s’écrivent dans la cellule. La SOMME d’une plage.");
        textes.ajouterPage(1, 2, u"Trois équations, et encore une équation.");
        textes.ajouterPage(2, 1, u"La somme");
        textes.ajouterPage(2, 2, u"des cellules");
    }
    // Keeps only the (document, page) pairs, in the order rechercher returns them.
    std::vector<std::pair<int, int>> pages(const char* requete) const
    {
        std::vector<std::pair<int, int>> r;
        for (const auto& o : textes.rechercher(motsRequete(QString::fromUtf8(requete))))
            r.emplace_back(o.document, o.page);
        return r;
    }
    TexteDocuments textes;
    using Pages = std::vector<std::pair<int, int>>;
};
} // namespace

TEST_F(DocumentsEssai, AccentsAndCaseAreIgnoredAndOnePageIsOneResult)
{
    // Page (1, 2) holds "équation" twice and "équations" once, yet yields a single result.
    EXPECT_EQ(pages("equation"), (Pages{{0, 2}, {1, 2}}));
    // The plural query misses page (0, 2), which holds only the singular.
    EXPECT_EQ(pages("ÉQUATIONS"), (Pages{{1, 2}}));
    EXPECT_EQ(pages("s'ecrivent"), (Pages{{1, 1}})) << "typographic apostrophe in the text";
}

TEST_F(DocumentsEssai, EveryWordMustBeOnThePageAndNoMatchSpansTwoPages)
{
    // Page (1, 1) holds both words while no other page does, and the order of the query words does
    // not change the result.
    EXPECT_EQ(pages("somme cellule"), (Pages{{1, 1}}));
    EXPECT_EQ(pages("cellule somme"), (Pages{{1, 1}}));
    EXPECT_EQ(pages("somme des"), (Pages{})) << "the words are on two pages of the document";
    EXPECT_EQ(pages("tableur. une"), (Pages{}));
    // An empty query gives no words and therefore no result.
    EXPECT_EQ(pages(""), (Pages{}));
    EXPECT_EQ(pages("introuvable"), (Pages{}));
}

TEST_F(DocumentsEssai, SnippetShowsTheOriginalTextWithTheMatchesMarked)
{
    const QStringList mots = motsRequete(u"equation");
    const auto trouvees = textes.rechercher(mots);
    ASSERT_EQ(trouvees.size(), 2u);
    // The second result is page (1, 2); the page is short enough that the snippet is its whole
    // original text.
    const TexteDocuments::Extrait e = textes.extrait(trouvees[1], mots);
    EXPECT_EQ(e.texte, QStringLiteral("Trois équations, et encore une équation."));
    ASSERT_EQ(e.mots.size(), 2u);
    // The first mark covers only "équation" inside "équations", not the trailing s, and the marks
    // come in text order.
    EXPECT_EQ(e.texte.mid(e.mots[0].first, e.mots[0].second), QStringLiteral("équation"));
    EXPECT_EQ(e.texte.mid(e.mots[1].first, e.mots[1].second), QStringLiteral("équation"));
    EXPECT_GT(e.mots[1].first, e.mots[0].first);
}

TEST(DocumentText, LongPageSnippetIsCutAtBlanksAroundTheMatch)
{
    TexteDocuments textes;
    QString page;
    for (int i = 0; i < 60; ++i)
        page += QStringLiteral("mot%1 ").arg(i);
    page += QStringLiteral("Cœur ");
    for (int i = 60; i < 120; ++i)
        page += QStringLiteral("mot%1 ").arg(i);
    textes.ajouterPage(0, 7, page);
    const QStringList mots = motsRequete(u"coeur");
    const auto trouvees = textes.rechercher(mots);
    ASSERT_EQ(trouvees.size(), 1u);
    EXPECT_EQ(trouvees[0].page, 7);
    const TexteDocuments::Extrait e = textes.extrait(trouvees[0], mots);
    // The cut falls at blanks, and an ellipsis replaces the text dropped at each end.
    EXPECT_TRUE(e.texte.startsWith(QStringLiteral("… mot"))) << e.texte.toStdString();
    EXPECT_TRUE(e.texte.endsWith(QStringLiteral(" …"))) << e.texte.toStdString();
    EXPECT_LT(e.texte.size(), 200);
    ASSERT_EQ(e.mots.size(), 1u);
    // The query was folded to "coeur", but the mark lies on the original spelling in the snippet.
    EXPECT_EQ(e.texte.mid(e.mots[0].first, e.mots[0].second), QStringLiteral("Cœur"));
}

TEST(DocumentText, SeveralWordsAreShownAsAPhraseWhereThePageHasOne)
{
    TexteDocuments textes;
    textes.ajouterPage(0, 1, u"Une seconde fois, le mot est de trop. Tapez le mot de passe, puis le Mot de Passe encore.");
    const QStringList mots = motsRequete(u"mot de passe");
    const auto trouvees = textes.rechercher(mots);
    ASSERT_EQ(trouvees.size(), 1u);
    // Passes explicit limits, 200 and 200, instead of the defaults used above.
    const TexteDocuments::Extrait e = textes.extrait(trouvees[0], mots, 200, 200);
    QStringList marques;
    for (const auto& [debut, longueur] : e.mots)
        marques << e.texte.mid(debut, longueur);
    // "mot" alone is marked; "de" only within the phrase, not in "seconde".
    EXPECT_EQ(marques, (QStringList{"mot", "mot de passe", "Mot de Passe"}));
}
