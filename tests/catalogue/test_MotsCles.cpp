#include "catalogue/Catalogue.h"
#include "catalogue/MotsCles.h"

#include <gtest/gtest.h>
#include <ostream>
#include <vector>

namespace {
QStringList liste(const std::vector<const char*>& textes)
{
    QStringList r;
    for (const char* t : textes)
        r << QString::fromUtf8(t);
    return r;
}

struct CasMotsCles
{
    const char* nom;
    std::vector<const char*> textes;
    std::vector<const char*> motsCles;
};
void PrintTo(const CasMotsCles& c, std::ostream* os) { *os << c.nom; }

class KeywordIndex : public ::testing::TestWithParam<CasMotsCles>
{
};
} // namespace

TEST_P(KeywordIndex, KeywordsOfTheTitles)
{
    const CasMotsCles& c = GetParam();
    EXPECT_EQ(indexerMotsCles(liste(c.textes)).Combo4, liste(c.motsCles));
}

INSTANTIATE_TEST_SUITE_P(
    Titles, KeywordIndex,
    ::testing::Values(
        // The number part is too short to count.
        CasMotsCles{"QuestionnaireNumber", {"Questionnaire N°1"}, {"questionnaire"}},
        // Chapitre is skipped, and so is any word where the rest begins with
        // "chap"; the title's last word counts.
        CasMotsCles{"ChapitreLine", {"Chapitre 2 : Tableaux"}, {"tableaux"}},
        CasMotsCles{"ChapitreLineWithLongTitle", {"Chapitre 1 - Découvrir le tableur"}, {"découvrir", "tableur"}},
        CasMotsCles{"ChapWordsInTheMiddle", {"Le chapeau chapitres suivants"}, {"suivants"}},
        CasMotsCles{"OnlyThreeSpellingsOfChap", {"ChAPeau rouge"}, {"chapeau", "rouge"}},
        // A single long word is the last word: kept even when it begins with "chap".
        CasMotsCles{"SingleLongWord", {"Synthèse"}, {"synthèse"}},
        CasMotsCles{"SingleWordBeginningWithChap", {"Chapitres"}, {"chapitres"}},
        CasMotsCles{"SingleShortWord", {"Bilan"}, {"bilan"}},
        CasMotsCles{"FourLettersAreTooFew", {"Mise en page"}, {}},
        // The plural right after its singular is left out; a word that only
        // shares a beginning is not.
        CasMotsCles{"PluralAfterSingular", {"Les formes", "La forme"}, {"forme"}},
        CasMotsCles{"LongerWordSharingTheBeginning", {"Les formules", "La forme"}, {"forme", "formules"}},
        CasMotsCles{"ChainOfPrefixes", {"forme formes formesx formule"}, {"forme", "formule"}},
        // Capitals are listed once, in lower case.
        CasMotsCles{"SameWordInCapitals", {"TABLEAU croisé", "Un tableau"}, {"croisé", "tableau"}},
        // Punctuation stays with its word; two spaces give an empty word.
        CasMotsCles{"PunctuationAndDoubleSpaces", {"Calc,  tableur."}, {"calc,", "tableur."}},
        CasMotsCles{"NoTitles", {}, {}}),
    [](const ::testing::TestParamInfo<CasMotsCles>& i) { return std::string(i.param.nom); });

TEST(KeywordIndex, WorkListHoldsWordStarAndWholeTitleSorted)
{
    const IndexMotsCles index = indexerMotsCles(liste({"Trier et filtrer", "Créer un diagramme"}));
    EXPECT_EQ(index.macombo, liste({"Créer*Créer un diagramme", "diagramme*Créer un diagramme",
                                     "filtrer*Trier et filtrer", "Trier*Trier et filtrer"}));
}

TEST(KeywordSearch, TitlesContainingTheKeyword)
{
    const QStringList titres = liste({"Mettre en forme les cellules", "Les FORMULES", "Trier et filtrer"});
    EXPECT_EQ(titresContenant(titres, QStringLiteral("FORM")), liste({"Mettre en forme les cellules", "Les FORMULES"}))
        << "case ignored, inside longer words, in node order";
    EXPECT_EQ(titresContenant(titres, QString()), titres) << "the empty keyword lists every title";
    EXPECT_TRUE(titresContenant(titres, QStringLiteral("graphique")).isEmpty());
}

TEST(KeywordIndex, WorkListFollowsTheListsCollation)
{
    const QStringList titres = liste({"Écrire zèbre", "ecrire Zebre", "ÉCRIRE écrire", "Zèbres et zebres",
                                      "straße Strasse", "Œuvre oeuvre"});
    QStringList attendu = entreesMotsCles(titres);
    trierListe(attendu);
    EXPECT_EQ(entreesMotsCles(titres), attendu);
}
