/*
 * Exercises afficherMessage and its Mesboite dialog through the scripted modal runner: ensuite
 * hands the open QDialog to a callback that reads it and presses a button, and repondre presses a
 * named one. Each test resets the session, then checks what a box stores in etat() (icon, text,
 * button set, title, answer), which buttons show left to right, the answers given by keys and by
 * closing the window, and the click sound played on opening. Buttons are ZoneCliquable children
 * identified by their tag.
 */
#include "FauxModal.h"
#include "FauxServices.h"
#include "app/EtatSession.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/ZoneCliquable.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The session is reset so an answer or sound permission left by an earlier box cannot leak into
// the next test.
struct MessageBoxTest : ::testing::Test
{
    void SetUp() override { reinitialiserEtat(); }
    ServicesFactices services_;
    ExecuteurScripte& modal = *services_.modal;
};

// Lists the tags of the visible clickable zones sorted by global x, the left-to-right order on
// screen; hidden zones of other button sets are left out.
QStringList boutonsVisibles(QDialog& d)
{
    QStringList tags;
    std::vector<ZoneCliquable*> visibles;
    for (auto* b : d.findChildren<ZoneCliquable*>())
        if (b->isVisible())
            visibles.push_back(b);
    std::sort(visibles.begin(), visibles.end(),
              [](auto* a, auto* b) { return a->mapToGlobal(QPoint()).x() < b->mapToGlobal(QPoint()).x(); });
    for (auto* b : visibles)
        tags << b->tag;
    return tags;
}
} // namespace

// jeu is the button-set number passed to afficherMessage; attendus the tags it must show, left to
// right, each of which is then clicked in turn.
struct CasBoutons
{
    const char* nom;
    int16_t jeu;
    QStringList attendus;
};

class ButtonSets : public MessageBoxTest, public ::testing::WithParamInterface<CasBoutons>
{};

TEST_P(ButtonSets, ShowsItsButtonsLeftToRightAndEachWritesItsTag)
{
    const auto& cas = GetParam();
    for (const QString& reponse : cas.attendus) {
        QStringList vus;
        // The callback gets the open box; vus and the answer are checked after afficherMessage
        // returns.
        modal.ensuite([&](QDialog& d) {
            vus = boutonsVisibles(d);
            cliquer(boutonVisible(d, reponse));
        });
        afficherMessage(0, QStringLiteral("texte"), cas.jeu, QStringLiteral("titre"));
        EXPECT_EQ(vus, cas.attendus);
        EXPECT_EQ(etat().reponseMessage, reponse);
    }
}

INSTANTIATE_TEST_SUITE_P(
    MessageBox, ButtonSets,
    ::testing::Values(CasBoutons{"OkAnnuler", 0, {"Ok", "Annuler"}}, CasBoutons{"Ok", 1, {"Ok"}},
                      CasBoutons{"OuiNonAnnuler", 2, {"Oui", "Non", "Annuler"}},
                      CasBoutons{"OuiNon", 3, {"Oui", "Non"}}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(MessageBoxTest, StoresItsArgumentsAndShowsTextAndCaption)
{
    QString texteAffiche, titre;
    modal.ensuite([&](QDialog& d) {
        auto& boite = static_cast<Mesboite&>(d);
        texteAffiche = boite.Label1->text();
        titre = boite.windowTitle();
        cliquer(boutonVisible(d, QStringLiteral("Ok")));
    });
    afficherMessage(2, QStringLiteral("ligne 1\rligne 2"), 1, QStringLiteral(" Quitter"));
    EXPECT_EQ(etat().iconeMessage, 2);
    EXPECT_EQ(etat().texteMessage, QStringLiteral("ligne 1\rligne 2")); // kept as given
    EXPECT_EQ(etat().boutonsMessage, 1);
    EXPECT_EQ(etat().titreMessage, QStringLiteral(" Quitter"));
    EXPECT_EQ(texteAffiche, QStringLiteral("ligne 1\nligne 2")); // a lone CR breaks the line
    EXPECT_EQ(titre, QStringLiteral(" Quitter"));
}

// Icons 0 to 3 show Image1 and put Label1 at x 60; icon 4 hides the picture and moves Label1 to x
// 2.
TEST_F(MessageBoxTest, IconFourHidesThePictureAndMovesTheTextToTheLeftEdge)
{
    for (int16_t icone : {0, 1, 2, 3, 4}) {
        bool iconeVisible = false;
        int gaucheTexte = -1;
        modal.ensuite([&](QDialog& d) {
            auto& boite = static_cast<Mesboite&>(d);
            iconeVisible = boite.Image1->isVisible();
            gaucheTexte = boite.Label1->x();
            cliquer(boutonVisible(d, QStringLiteral("Ok")));
        });
        afficherMessage(icone, QStringLiteral("x"), 1, QString());
        EXPECT_EQ(iconeVisible, icone != 4) << icone;
        EXPECT_EQ(gaucheTexte, icone == 4 ? 2 : 60) << icone;
    }
}

TEST_F(MessageBoxTest, AnswerIsKeptUntilAnotherBoxCloses)
{
    modal.repondre(QStringLiteral("Non"));
    afficherMessage(3, QStringLiteral("?"), 3, QString());
    ASSERT_EQ(etat().reponseMessage, QStringLiteral("Non"));

    // A new box does not clear it while it is open.
    QString pendant;
    // The answer is read while the second box is still open: it is still Non from the first box,
    // and becomes Ok only once this one closes.
    modal.ensuite([&](QDialog& d) {
        pendant = etat().reponseMessage;
        cliquer(boutonVisible(d, QStringLiteral("Ok")));
    });
    afficherMessage(0, QStringLiteral("!"), 1, QString());
    EXPECT_EQ(pendant, QStringLiteral("Non"));
    EXPECT_EQ(etat().reponseMessage, QStringLiteral("Ok"));
}

// The click cue is played exactly once, from the sons folder, and sonAutorise ends at 0.
TEST_F(MessageBoxTest, OpeningABoxPlaysTheClickFirstAndLowersThePermission)
{
    modal.repondre(QStringLiteral("Ok"));
    afficherMessage(0, QStringLiteral("x"), 1, QString());
    ASSERT_EQ(services_.son->joues.size(), 1);
    EXPECT_TRUE(services_.son->joues[0].endsWith(QStringLiteral("/sons/clic.wav")));
    EXPECT_EQ(etat().sonAutorise, 0);
}

// With set 1 only Ok shows, so boutonVisible gives null for Oui and Annuler, tags other sets use,
// and a hidden zone can never answer.
TEST_F(MessageBoxTest, HiddenButtonsOfOtherSetsCannotAnswer)
{
    modal.ensuite([](QDialog& d) {
        EXPECT_EQ(boutonVisible(d, QStringLiteral("Oui")), nullptr);
        EXPECT_EQ(boutonVisible(d, QStringLiteral("Annuler")), nullptr);
        cliquer(boutonVisible(d, QStringLiteral("Ok")));
    });
    afficherMessage(0, QStringLiteral("x"), 1, QString());
}

namespace {
// Keys as the learner types them: to the widget that has the focus.
void taper(QDialog& d, const std::vector<Qt::Key>& touches)
{
    // Keys go to the dialog itself when no child has the focus, so each key has a receiver.
    for (Qt::Key k : touches)
        QTest::keyClick(d.focusWidget() ? d.focusWidget() : &d, k);
}
} // namespace

struct CasClavier
{
    const char* nom;
    int16_t jeu;
    std::vector<Qt::Key> touches;
    QString reponse;     // the answer the box closes with
    bool resteOuverte;   // the keys leave the box open; the test then clicks reponse
};
// Gives gtest the case name to print, instead of a byte dump of the struct.
void PrintTo(const CasClavier& c, std::ostream* os) { *os << c.nom; }

class Keyboard : public MessageBoxTest, public ::testing::WithParamInterface<CasClavier>
{};

// The previous box's answer is never what a key answers with.
TEST_P(Keyboard, AnswersOnlyWithAShownButton)
{
    const auto& cas = GetParam();
    // Each case runs with Oui and then Ok left from an earlier box, so a key that kept the old
    // answer would show up as a mismatch.
    for (const QString& ancienne : {QStringLiteral("Oui"), QStringLiteral("Ok")}) {
        etat().reponseMessage = ancienne;
        bool ouverteApres = false;
        modal.ensuite([&](QDialog& d) {
            taper(d, cas.touches);
            // Visibility right after typing tells whether the keys closed the box; if not, the
            // expected button is clicked to close it.
            ouverteApres = d.isVisible();
            if (ouverteApres)
                cliquer(boutonVisible(d, cas.reponse));
        });
        afficherMessage(3, QStringLiteral("?"), cas.jeu, QStringLiteral(" Quitter"));
        EXPECT_EQ(ouverteApres, cas.resteOuverte);
        EXPECT_EQ(etat().reponseMessage, cas.reponse) << "previous answer " << ancienne.toStdString();
    }
}

// Escape answers Annuler where it is shown, else Non, and does nothing on set 1. Enter, Return or
// Space press the focused button, the first one at opening; Right, Left and Tab move the focus and
// stop at the ends, so three Rights over Oui, Non, Annuler land on Annuler. Other keys leave the
// box open.
INSTANTIATE_TEST_SUITE_P(
    MessageBox, Keyboard,
    ::testing::Values(
        CasClavier{"EscapeIsAnnuler", 0, {Qt::Key_Escape}, QStringLiteral("Annuler"), false},
        CasClavier{"EscapeIsAnnulerBesideNon", 2, {Qt::Key_Escape}, QStringLiteral("Annuler"), false},
        CasClavier{"EscapeIsNonWithoutAnnuler", 3, {Qt::Key_Escape}, QStringLiteral("Non"), false},
        CasClavier{"EscapeDoesNothingOnOk", 1, {Qt::Key_Escape}, QStringLiteral("Ok"), true},
        CasClavier{"EnterPressesTheFirstButton", 2, {Qt::Key_Return}, QStringLiteral("Oui"), false},
        CasClavier{"KeypadEnter", 1, {Qt::Key_Enter}, QStringLiteral("Ok"), false},
        CasClavier{"RightThenSpace", 2, {Qt::Key_Right, Qt::Key_Space}, QStringLiteral("Non"), false},
        CasClavier{"RightStopsAtTheLast", 2, {Qt::Key_Right, Qt::Key_Right, Qt::Key_Right, Qt::Key_Return},
                   QStringLiteral("Annuler"), false},
        CasClavier{"LeftStopsAtTheFirst", 3, {Qt::Key_Right, Qt::Key_Left, Qt::Key_Left, Qt::Key_Space},
                   QStringLiteral("Oui"), false},
        CasClavier{"TabMovesToo", 0, {Qt::Key_Tab, Qt::Key_Return}, QStringLiteral("Annuler"), false},
        CasClavier{"OtherKeysDoNothing", 3, {Qt::Key_A, Qt::Key_F4, Qt::Key_Down}, QStringLiteral("Non"), true}),
    [](const auto& info) { return std::string(info.param.nom); });

// Closing by the window manager follows the Escape rule: set 1 ignores it and is then closed with
// Ok, set 3 answers Non.
TEST_F(MessageBoxTest, ClosingTheWindowIsEscape)
{
    for (int16_t jeu : {1, 3}) {
        etat().reponseMessage = QStringLiteral("Oui");
        bool ouverteApres = false;
        modal.ensuite([&](QDialog& d) {
            d.close(); // the window manager's close
            ouverteApres = d.isVisible();
            if (ouverteApres)
                cliquer(boutonVisible(d, QStringLiteral("Ok")));
        });
        afficherMessage(0, QStringLiteral("!"), jeu, QString());
        EXPECT_EQ(ouverteApres, jeu == 1) << jeu;
        EXPECT_EQ(etat().reponseMessage, jeu == 1 ? QStringLiteral("Ok") : QStringLiteral("Non")) << jeu;
    }
}
