/*
 * Tests fenetreCorrespond, which matches a window title against a program name: the window must be
 * visible, and its title must contain the name, trimmed of blanks, ignoring case, including
 * accented capitals. An empty name never matches. A name that appears only after the first 255
 * characters of the title is not found.
 */
#include "external/CorrespondanceFenetre.h"

#include <gtest/gtest.h>

struct CasFenetre
{
    const char* nom;
    QString titre;
    bool visible;
    QString programme;
    bool correspond;
};

class Correspondance : public ::testing::TestWithParam<CasFenetre>
{};

TEST_P(Correspondance, TitleContainsTheNameIgnoringCase)
{
    const auto& c = GetParam();
    EXPECT_EQ(fenetreCorrespond(c.titre, c.visible, c.programme), c.correspond);
}

INSTANTIATE_TEST_SUITE_P(
    Titres, Correspondance,
    ::testing::Values(
        CasFenetre{"CaseIgnored", QStringLiteral("Classeur1 - TABLEUR"), true, QStringLiteral("Tableur"), true},
        CasFenetre{"HiddenSkipped", QStringLiteral("Classeur1 - TABLEUR"), false, QStringLiteral("Tableur"), false},
        CasFenetre{"BlanksTrimmed", QStringLiteral("Sans titre - Mousepad"), true, QStringLiteral("  mousepad "),
                   true},
        CasFenetre{"EmptyTitle", QString(), true, QString(), false},
        CasFenetre{"Accented", QStringLiteral("Éditeur de texte"), true, QStringLiteral("éditeur"), true},
        CasFenetre{"Absent", QStringLiteral("Terminal"), true, QStringLiteral("Tableur"), false},
        CasFenetre{"BeyondTitleLength", QString(255, QLatin1Char('x')) + QStringLiteral("Calc"), true,
                   QStringLiteral("calc"), false}),
    [](const auto& i) { return std::string(i.param.nom); });
