// The status line draws its whole text inside its box: wrapped onto a second
// line, and cut at its end only when even two lines cannot hold it.
#include "app/DispositionForm1.h"
#include "app/fenetres/LigneEtat.h"
#include "app/fenetres/Twips.h"

#include <QFontMetrics>
#include <gtest/gtest.h>

namespace {
// One case: the text, the size given to policeArial, the number of lines expected and whether
// every word must be drawn.
struct CasLigne
{
    const char* nom;
    QString texte;
    double taille;
    int lignes;  // lines drawn
    bool entier; // every word of the text is drawn
};

class StatusLineFit : public ::testing::TestWithParam<CasLigne>
{};
} // namespace

TEST_P(StatusLineFit, DrawsTheTextInsideItsBoxFromItsStart)
{
    const CasLigne& cas = GetParam();
    const QFont police = policeArial(cas.taille, true);
    // The box is the width and height of form1::ligneEtat, the status line's place in the form
    // layout.
    const QSize boite(form1::ligneEtat.l(), form1::ligneEtat.h());
    const QFontMetrics fm(police);

    const QStringList lignes = LigneEtat::lignesAjustees(cas.texte, police, boite);

    ASSERT_EQ(lignes.size(), cas.lignes) << lignes.join(QLatin1Char('|')).toStdString();
    // All lines together must fit the box height; max with lineSpacing still lets one line through
    // when the box is lower than a single line.
    EXPECT_LE(lignes.size() * fm.lineSpacing(), std::max(boite.height(), fm.lineSpacing()));
    for (const QString& l : lignes)
        EXPECT_LE(fm.horizontalAdvance(l), boite.width()) << l.toStdString();
    EXPECT_TRUE(cas.texte.startsWith(lignes.first())) << "never cut at its start";
    const QString dessine = lignes.join(QLatin1Char(' '));
    if (cas.entier) {
        // simplified() folds the spaces join put between lines and any repeated spaces, so a
        // wrapped text drawn whole compares equal to its input.
        EXPECT_EQ(dessine.simplified(), cas.texte.simplified());
    } else {
        EXPECT_TRUE(lignes.last().endsWith(QChar(0x2026))) << "cut at its end, visibly";
    }
}

// The clock at size 14 and a short hint fit one line, the two long hints wrap to two, and the
// learner line and the long path exceed two lines and end in an ellipsis; each case is named by
// nom.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, StatusLineFit,
    ::testing::Values(
        CasLigne{"Clock", QStringLiteral("14:05:32"), 14, 1, true},
        CasLigne{"ShortHint", QStringLiteral("Quitter Pedavin"), 7, 1, true},
        CasLigne{"DocumentModeHint",
                 QStringLiteral("Afficher le document en permanence ou au passage de la souris"), 7, 2, true},
        CasLigne{"JournalHint", QStringLiteral("Ouvrir l'espace de gestion des journaux de formation."), 7, 2,
                 true},
        CasLigne{"LongLearnerLine",
                 QStringLiteral("Formation à Tableur : Martin-Dupont Marie-Léa (Lycée professionnel Jean "
                                "Moulin\\groupe B\\classe de première année)."),
                 7, 2, false},
        CasLigne{"OneLongPath",
                 QStringLiteral("Les cours sont en  :   /media/utilisateur/cdrom-formation-bureautique-2009/"
                                "sous-dossier/encore-un-autre"),
                 7, 2, false}),
    [](const auto& info) { return std::string(info.param.nom); });
