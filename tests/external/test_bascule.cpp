/*
 * Tests the pure decisions behind the switch, with no windows involved. etapeBascule picks the
 * step from the choice flag, the first program name and the course subject. premiereCorrespondance
 * returns the list index of the first matching title from the top, or -1. optionsChoix turns the
 * six configured names into choice options.
 */
#include "external/Bascule.h"

#include <gtest/gtest.h>

struct CasEtape
{
    const char* nom;
    QString multiple, logiciel1, sujet;
    EtapeBascule etape;
};

class Etape : public ::testing::TestWithParam<CasEtape>
{};

TEST_P(Etape, WhatTheSwitchButtonDoes)
{
    const auto& c = GetParam();
    EXPECT_EQ(etapeBascule(c.multiple, c.logiciel1, c.sujet), c.etape);
}

// Only a capital "O" asks for the choice, even with no program set. An empty program gives
// AucunLogiciel. The program "Windows" with a subject that begins with "Windows" gives
// SujetWindows, and only in that capitalisation; lower-case forms fall back to Recherche.
INSTANTIATE_TEST_SUITE_P(
    Cours, Etape,
    ::testing::Values(
        CasEtape{"ChoiceFirst", QStringLiteral("O"), QString(), QStringLiteral("Windows"), EtapeBascule::Choix},
        CasEtape{"NoProgram", QStringLiteral("N"), QString(), QStringLiteral("Windows XP"),
                 EtapeBascule::AucunLogiciel},
        CasEtape{"WindowsSubject", QStringLiteral("N"), QStringLiteral("Windows"),
                 QStringLiteral("Windows XP - les bases"), EtapeBascule::SujetWindows},
        CasEtape{"WindowsIsCaseSensitive", QStringLiteral("N"), QStringLiteral("windows"),
                 QStringLiteral("windows xp"), EtapeBascule::Recherche},
        CasEtape{"LowerCaseChoiceLetterIsNoChoice", QStringLiteral("o"), QStringLiteral("Tableur"),
                 QStringLiteral("Tableur"), EtapeBascule::Recherche}),
    [](const auto& i) { return std::string(i.param.nom); });

struct CasRecherche
{
    const char* nom;
    QList<TitreFenetre> fenetres; // top first
    QString programme;
    int trouvee;
};

class Recherche : public ::testing::TestWithParam<CasRecherche>
{};

TEST_P(Recherche, FirstMatchFromTheTop)
{
    const auto& c = GetParam();
    EXPECT_EQ(premiereCorrespondance(c.fenetres, c.programme), c.trouvee);
}

// The result is an index into the list. In "HiddenSkipped" the hidden first entry is passed over,
// so the answer is 1. An empty title never matches, and an empty list gives -1.
INSTANTIATE_TEST_SUITE_P(
    Bureaux, Recherche,
    ::testing::Values(
        CasRecherche{"CaseIgnored",
                     {{QStringLiteral("Pedavin - Korval©"), true}, {QStringLiteral("Classeur1 - TABLEUR"), true}},
                     QStringLiteral("Tableur"), 1},
        CasRecherche{"HiddenSkipped",
                     {{QStringLiteral("Classeur1 - TABLEUR"), false}, {QStringLiteral("Classeur2 - Tableur"), true}},
                     QStringLiteral("tableur"), 1},
        CasRecherche{"HigherWins",
                     {{QStringLiteral("Notes - Mousepad"), true}, {QStringLiteral("Sans titre - Mousepad"), true}},
                     QStringLiteral("Mousepad"), 0},
        CasRecherche{"NoneMatches", {{QStringLiteral("Terminal"), true}, {QString(), true}},
                     QStringLiteral("Mousepad"), -1},
        CasRecherche{"EmptyDesktop", {}, QStringLiteral("Mousepad"), -1}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(OptionsChoix, OneOptionPerConfiguredName)
{
    // Entry 0 is left empty; names 1 to 5 map to options 0 to 4, and an empty name gives a hidden
    // option.
    std::array<QString, 6> noms{};
    noms[1] = QStringLiteral("LibreOffice Calc");
    noms[3] = QStringLiteral("Mousepad");
    const auto o = optionsChoix(noms);
    EXPECT_EQ(o[0].nom, QStringLiteral("LibreOffice Calc"));
    EXPECT_TRUE(o[0].visible);
    EXPECT_FALSE(o[1].visible);
    EXPECT_EQ(o[2].nom, QStringLiteral("Mousepad"));
    EXPECT_TRUE(o[2].visible);
    EXPECT_FALSE(o[3].visible);
    EXPECT_FALSE(o[4].visible);
}
