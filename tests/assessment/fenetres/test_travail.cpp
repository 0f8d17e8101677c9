/*
 * Tests the questionnaire window TRAVAIL: ten positions shown through a rotation offset, answers
 * picked by click or key, marking against the keys, and what leaving writes back to the state,
 * nodes and board. The Questionnaire fixture queues the test body with ensuite and launches the
 * questionnaire's node, so every check inside runs while the window is open and the final checks
 * run after it closed. Helpers read the board cells Label4[11..20] as one string, check their
 * green background, and list the names of the sounds played. Parametrized suites cover rotation
 * offsets, unanswered questions and malformed question files.
 */
#include "CoursEpreuves.h"
#include "assessment/fenetres/TRAVAIL.h"

#include <QTest>

using namespace epreuves;

namespace {
// Closing sentence of every unanswered-questions box; the cases below give only the text before
// it.
const QString finCorriger = QStringLiteral("Souhaitez-vous corriger ce questionnaire définitivement ?");

struct Questionnaire : FenetreEpreuves
{
    // Opens questionnaire n from its node and runs the action in the window.
    void passer(int n, std::function<void(TRAVAIL&)> action)
    {
        ensuite<TRAVAIL>(modal, std::move(action));
        lancer(QStringLiteral("Questionnaire N°%1").arg(n));
    }
    // Picks these letters at positions 1..10 ('-' leaves one unanswered).
    static void repondre(TRAVAIL& w, const char* lettres)
    {
        for (int p = 1; p <= 10; ++p) {
            if (lettres[p - 1] == '-')
                continue;
            w.setHScroll1(p);
            // Label2 holds choices A, B and C at indexes 0, 1 and 2.
            cliquer(w.Label2[size_t(lettres[p - 1] - 'A')]);
        }
    }
    static QString tableau(const TRAVAIL& w)
    {
        QString t;
        // Cells 11 to 20 form the marking board; an empty cell reads as a dot, so an unmarked
        // board is ten dots.
        for (int i = 11; i <= 20; ++i)
            t += w.Label4[size_t(i)]->text().isEmpty() ? QStringLiteral(".") : w.Label4[size_t(i)]->text();
        return t;
    }
    // A green background marks a right answer at position p, whose board cell is Label4[10 + p].
    static bool vert(const TRAVAIL& w, int p) { return fond(w.Label4[size_t(10 + p)]) == QColor(0, 0x80, 0); }
    static QColor fond(const QWidget* w) { return w->palette().color(QPalette::Window); }
    QStringList sons() const
    {
        QStringList s;
        for (const QString& f : services_.son->joues)
            s << QFileInfo(f).fileName();
        return s;
    }
};

// The question numbers expected at positions 1 and 10 for one offset.
struct CasRotation
{
    const char* nom;
    int decalage;
    int questionPosition1;
    int questionPosition10;
};

class Rotation : public Questionnaire, public ::testing::WithParamInterface<CasRotation>
{};
} // namespace

TEST_P(Rotation, PositionsShowTheRotatedQuestions)
{
    const auto& c = GetParam();
    // The window reports the offset back through etat().decalageQuestions.
    decalage = int16_t(c.decalage);
    passer(3, [&](TRAVAIL& w) {
        EXPECT_EQ(etat().decalageQuestions, c.decalage);
        EXPECT_EQ(w.Label3->text(), QStringLiteral("1/10"));
        EXPECT_EQ(w.Label1->text(), QStringLiteral("Q3.%1").arg(c.questionPosition1));
        // Each choice label carries its question's number, so this confirms the choices follow the
        // rotation too.
        EXPECT_EQ(w.Label2[2]->text(), QStringLiteral("Q3.%1 C").arg(c.questionPosition1));
        w.setHScroll1(10);
        EXPECT_EQ(w.Label3->text(), QStringLiteral("10/10"));
        EXPECT_EQ(w.Label1->text(), QStringLiteral("Q3.%1").arg(c.questionPosition10));
        cliquer(w.sscommand1[2]);
    });
}

// Position p shows question (p - 1 + offset) mod 10 + 1: offset 3 puts question 4 at position 1
// and question 3 at position 10, and offset 10 keeps the key's order.
INSTANTIATE_TEST_SUITE_P(Decalages, Rotation,
                         ::testing::Values(CasRotation{"offset10", 10, 1, 10}, CasRotation{"offset1", 1, 2, 1},
                                           CasRotation{"offset3", 3, 4, 3}),
                         [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Questionnaire, LoadingSetsTheWindowUpAndCountsTheQuestionnaireDone)
{
    passer(2, [&](TRAVAIL& w) {
        EXPECT_EQ(etat().epreuveFaite[2], 1) << "done from the moment it opens";
        EXPECT_EQ(w.Label7->text(), QStringLiteral("N°2"));
        EXPECT_EQ(w.Label6->text(), form->Label2->text() + QStringLiteral(" - Découvrir le tableur"));
        EXPECT_EQ(w.N->font().family(), QStringLiteral("arial black"));
        EXPECT_TRUE(w.sscommand1[1]->isEnabled());
        EXPECT_TRUE(w.Label2[0]->isVisible());
        // Opening stops the lesson video, whose last command is the rewind.
        EXPECT_TRUE(video->commandes.endsWith(QStringLiteral("position 0"))) << "lesson video stopped, rewound";
        EXPECT_FALSE(video->enLecture);
        EXPECT_FALSE(w.AVI->isVisible()) << "no question videos in this course";
        cliquer(w.sscommand1[2]);
    });
    EXPECT_EQ(classesVues(), QStringList{QStringLiteral("TRAVAIL")});
}

TEST_F(Questionnaire, AllAnsweredMarksAtOnceWithTheKeysLettersOfTheShownQuestions)
{
    decalage = 1;
    passer(1, [&](TRAVAIL& w) {
        // With offset 1 these letters are the keys of questions 2 to 10, then 1, so all ten are
        // right.
        repondre(w, "BBCACCABAA");
        cliquer(w.sscommand1[1]);
        // With everything answered, marking asks nothing, so the window stays the only entry.
        EXPECT_EQ(modal.vues.size(), 1u) << "no box";
        // The board shows each position's key in the shown order, which here equals the answers.
        EXPECT_EQ(tableau(w), QStringLiteral("BBCACCABAA"));
        EXPECT_EQ(w.N->text(), QStringLiteral("20/20"));
        EXPECT_EQ(etat().TableauNotes.Q1, 20);
        EXPECT_FALSE(w.sscommand1[1]->isEnabled());
        cliquer(w.sscommand1[2]);
    });
    EXPECT_EQ(noeud(QStringLiteral("Questionnaire N°1"))->text(), QStringLiteral("Questionnaire N°1 -  20/20"));
}

TEST_F(Questionnaire, SameAnswersInTheKeysOwnOrderGetSix)
{
    decalage = 10;
    passer(1, [&](TRAVAIL& w) {
        repondre(w, "BBCACCABAA");
        cliquer(w.sscommand1[1]);
        // Offset 10 shows questions in key order, so the board reads the key itself and the same
        // letters match only at positions 2, 6 and 10: 3 × 2 = 6.
        EXPECT_EQ(tableau(w), QStringLiteral("ABBCACCABA"));
        for (int p = 1; p <= 10; ++p)
            EXPECT_EQ(vert(w, p), p == 2 || p == 6 || p == 10) << p;
        EXPECT_EQ(w.N->text(), QStringLiteral("6/20"));
        cliquer(w.sscommand1[2]);
    });
    EXPECT_EQ(etat().TableauNotes.Q1, 6);
}

// One set of missing answers, with the reply given to the box, its expected title and text, and
// whether marking went ahead.
struct CasSansReponse
{
    const char* nom;
    const char* reponses;
    const char* reponseBoite;
    const char* titre;
    const char* texte;
    bool corrige;
};

class SansReponse : public Questionnaire, public ::testing::WithParamInterface<CasSansReponse>
{};

TEST_P(SansReponse, AsksFirstAndMarksUnlessNon)
{
    const auto& c = GetParam();
    passer(2, [&](TRAVAIL& w) {
        repondre(w, c.reponses);
        etat().reponseMessage = QStringLiteral("Non"); // an earlier box's answer is cleared first
        modal.repondre(QString::fromLatin1(c.reponseBoite));
        cliquer(w.sscommand1[1]);
        // The window is entry 0 and the box is entry 1.
        ASSERT_EQ(modal.vues.size(), 2u);
        const FenetreVue& boite = modal.vues[1];
        EXPECT_EQ(boite.titre, QString::fromUtf8(c.titre));
        EXPECT_EQ(boite.texte, QString::fromUtf8(c.texte) + finCorriger);
        EXPECT_EQ(boite.icone, 3);
        EXPECT_EQ(boite.boutons, 3);
        // Oui marks, which disables the correction zone and fills the board; Non leaves both as
        // they were.
        EXPECT_EQ(w.sscommand1[1]->isEnabled(), !c.corrige);
        EXPECT_EQ(tableau(w) != QStringLiteral(".........."), c.corrige);
        cliquer(w.sscommand1[2]);
    });
}

// The title has one leading space for one missing question and two for several; several numbers go
// on their own line, joined by a comma and a space.
INSTANTIATE_TEST_SUITE_P(
    Boites, SansReponse,
    ::testing::Values(CasSansReponse{"oneNon", "AACCAC-ACA", "Non", " Corriger",
                                     "Vous n'avez pas répondu à la question : 7.\r", false},
                      CasSansReponse{"oneOui", "AACCAC-ACA", "Oui", " Corriger",
                                     "Vous n'avez pas répondu à la question : 7.\r", true},
                      CasSansReponse{"twoOui", "A-CC-CCACA", "Oui", "  Corriger",
                                     "Vous n'avez pas répondu aux questions : \r2, 5.\r", true},
                      CasSansReponse{"allNon", "----------", "Non", "  Corriger",
                                     "Vous n'avez pas répondu aux questions : \r1, 2, 3, 4, 5, 6, 7, 8, 9, 10.\r",
                                     false}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Questionnaire, LeavingUnmarkedMarksSilentlyAndRecordsTheResults)
{
    decalage = 10;
    passer(2, [&](TRAVAIL& w) {
        // Offset 10 keeps key order, so four right answers give 4 × 2 = 8.
        repondre(w, "AACC------"); // four right, six unanswered
        cliquer(w.sscommand1[2]);
    });
    EXPECT_EQ(modal.vues.size(), 1u) << "no question when leaving";
    EXPECT_EQ(etat().TableauNotes.Q2, 8);
    EXPECT_EQ(etat().epreuveFaite[2], 1);
    EXPECT_EQ(noeud(QStringLiteral("Questionnaire N°2"))->text(), QStringLiteral("Questionnaire N°2 -  8/20"));
    EXPECT_EQ(valeur(1), QStringLiteral("8"));
    EXPECT_TRUE(visible(1));
    EXPECT_EQ(valeur(5), QStringLiteral("8"));
    EXPECT_EQ(derniereAction(), QStringLiteral("Résultat Q2 : 8/20 - "));
    // The step after the last journal entry has no reference.
    EXPECT_EQ(etat().parcours.reference[size_t(etat().nombreEtapes)], QString());
    EXPECT_EQ(etat().typeEtape, 0);
}

TEST_F(Questionnaire, AnswersChangedAfterMarkingTurnRedButKeepTheScore)
{
    decalage = 10;
    passer(2, [&](TRAVAIL& w) {
        // Right answers for all ten at offset 10, so marking gives 20.
        repondre(w, "AACCACCACA");
        cliquer(w.sscommand1[1]);
        EXPECT_EQ(etat().TableauNotes.Q2, 20);
        w.setHScroll1(1);
        // After marking, a changed answer is still stored and shown in red, but the score is not
        // recomputed.
        cliquer(w.Label2[2]);
        EXPECT_TRUE(w.Label2[2]->styleSheet().contains(QStringLiteral("#ff0000")));
        EXPECT_FALSE(w.Label2[0]->styleSheet().contains(QStringLiteral("#ff0000")));
        EXPECT_EQ(etat().reponsesChoisies[1], QStringLiteral("C"));
        cliquer(w.sscommand1[2]);
    });
    EXPECT_EQ(etat().TableauNotes.Q2, 20);
}

TEST_F(Questionnaire, MovingPlaysThePositionsCueAndKeepsEachPositionsAnswer)
{
    passer(4, [&](TRAVAIL& w) {
        services_.son->joues.clear();
        // Picking an answer beeps, and each move plays the cue of the position it reaches.
        cliquer(w.Label2[1]); // B at position 1
        // Label5[1] moves forward one position and Label5[0] moves back one.
        cliquer(w.Label5[1]);
        EXPECT_EQ(w.HScroll1(), 2);
        EXPECT_FALSE(w.Label2[1]->styleSheet().contains(QStringLiteral("#ff0000"))) << "nothing chosen at 2";
        cliquer(w.Label5[0]);
        EXPECT_EQ(w.HScroll1(), 1);
        EXPECT_TRUE(w.Label2[1]->styleSheet().contains(QStringLiteral("#ff0000")));
        cliquer(w.Label5[0]); // already at 1: stays, cue of 1
        // Position cells Label4[1..10] jump to their position, and the current cell turns yellow.
        cliquer(w.Label4[7]);
        EXPECT_EQ(w.HScroll1(), 7);
        EXPECT_EQ(fond(w.Label4[7]), QColor(Qt::yellow));
        EXPECT_NE(fond(w.Label4[6]), QColor(Qt::yellow));
        EXPECT_EQ(sons(), (QStringList{QStringLiteral("beep.wav"), QStringLiteral("Q2.wav"), QStringLiteral("Q1.wav"),
                                       QStringLiteral("Q1.wav"), QStringLiteral("Q7.wav")}));
        cliquer(w.sscommand1[2]);
    });
}

TEST_F(Questionnaire, ABoardCellDoesNotMoveAndPlaysItsIndexCue)
{
    passer(4, [&](TRAVAIL& w) {
        w.setHScroll1(3);
        modal.repondre(QStringLiteral("Oui")); // ten unanswered: marked all the same
        cliquer(w.sscommand1[1]);
        // Board cell 14 holds the key of position 4.
        EXPECT_EQ(w.Label4[14]->text(), QStringLiteral("B"));
        services_.son->joues.clear();
        // A board cell plays the cue named after its index, 14, and leaves the position at 3.
        cliquer(w.Label4[14]);
        EXPECT_EQ(w.HScroll1(), 3);
        EXPECT_EQ(w.Label3->text(), QStringLiteral("3/10"));
        EXPECT_EQ(sons(), QStringList{QStringLiteral("Q14.wav")});
        cliquer(w.sscommand1[2]);
    });
}

TEST_F(Questionnaire, CommandZonesPlopWhenPressed)
{
    passer(4, [&](TRAVAIL& w) {
        repondre(w, "AABBAACACA");
        services_.son->joues.clear();
        cliquer(w.sscommand1[1]);
        // Both command zones play the same sound, whether they mark or leave.
        EXPECT_EQ(sons(), QStringList{QStringLiteral("plop.wav")});
        services_.son->joues.clear();
        cliquer(w.sscommand1[2]);
        EXPECT_EQ(sons(), QStringList{QStringLiteral("plop.wav")});
    });
}

TEST_F(Questionnaire, QuestionVideosAndPicturesFollowTheShownQuestion)
{
    const QString imagexos = cours.racine + QStringLiteral("/exercices/imagexos/");
    ecrire(imagexos + QStringLiteral("QCMAVI_31.avi"), "");
    QImage rouge(64, 40, QImage::Format_RGB32);
    rouge.fill(Qt::red);
    rouge.save(imagexos + QStringLiteral("3-4.jpg"));
    // Offset 3 puts question 4 at position 1 and question 3 at position 10, so question 4's video
    // and picture come first.
    decalage = 3;
    passer(3, [&](TRAVAIL& w) {
        ASSERT_NE(videoQuestion, nullptr);
        EXPECT_TRUE(w.AVI->isVisible());
        EXPECT_EQ(videoQuestion->fichier, imagexos + QStringLiteral("QCMAVI_34.avi")) << "question 4 at position 1";
        EXPECT_TRUE(videoQuestion->enLecture);
        // A red sample means question 4's picture was drawn there.
        const QColor c = w.Picture1->toile().toImage().pixelColor(331 + 300, 151 + 300);
        EXPECT_GT(c.red(), 200);
        EXPECT_LT(c.green(), 60);
        w.setHScroll1(10);
        EXPECT_EQ(videoQuestion->fichier, imagexos + QStringLiteral("QCMAVI_33.avi"));
        // No picture for question 3: what was painted stays.
        EXPECT_GT(w.Picture1->toile().toImage().pixelColor(331 + 300, 151 + 300).red(), 200);
        videoQuestion->commandes.clear();
        // Label5[2] replays the question video from its start.
        cliquer(w.Label5[2]);
        EXPECT_EQ(videoQuestion->commandes, (QStringList{QStringLiteral("position 0"), QStringLiteral("lire")}));
        cliquer(w.sscommand1[2]);
    });
}

TEST_F(Questionnaire, AFileOf58LinesLeavesQuestion8WithoutAnswerCAndTheRestEmpty)
{
    // With only 58 lines, question 8 gets its text and choices A and B, while questions 9 and 10
    // get nothing, and loading doesn't fail.
    ecrire(cours.racine + QStringLiteral("/exercices/textes/EXO5.txt"), texteQuestionnaire(5, 58));
    passer(5, [&](TRAVAIL& w) {
        w.setHScroll1(8);
        EXPECT_EQ(w.Label1->text(), QStringLiteral("Q5.8"));
        EXPECT_EQ(w.Label2[1]->text(), QStringLiteral("Q5.8 B"));
        EXPECT_EQ(w.Label2[2]->text(), QString());
        w.setHScroll1(9);
        EXPECT_EQ(w.Label1->text(), QString());
        EXPECT_EQ(w.Label2[0]->text(), QString());
        cliquer(w.sscommand1[2]);
    });
    // Leaving with nothing answered scores 0.
    EXPECT_EQ(etat().TableauNotes.Q5, 0);
}

// Content for questionnaire 4's file and the text expected at position 1.
struct CasFichier
{
    const char* nom;
    QByteArray contenu; // null: no file at all
    QString question1;
};

class FichierMalForme : public Questionnaire, public ::testing::WithParamInterface<CasFichier>
{};

TEST_P(FichierMalForme, GivesTheTextsItCanAndNeverFails)
{
    const QString chemin = cours.racine + QStringLiteral("/exercices/textes/EXO4.txt");
    QFile::remove(chemin);
    if (!GetParam().contenu.isNull())
        ecrire(chemin, GetParam().contenu);
    // Pictures are announced but cannot be read.
    ecrire(cours.racine + QStringLiteral("/exercices/imagexos/4-1.jpg"), "pas une image");
    passer(4, [&](TRAVAIL& w) {
        EXPECT_EQ(w.Label1->text(), GetParam().question1);
        // Stepping through all ten positions loads every question and every announced picture.
        for (int p = 1; p <= 10; ++p)
            cliquer(w.Label5[1]);
        cliquer(w.sscommand1[2]);
    });
    EXPECT_EQ(etat().epreuveFaite[4], 1);
    // Here the score is written 0/20, with no space.
    EXPECT_EQ(noeud(QStringLiteral("Questionnaire N°4"))->text(), QStringLiteral("Questionnaire N°4 -  0/20"));
}

// UTF-8 bytes are read one byte per character, so each two-byte accent shows as two characters;
// the binary case, with NULs and stray line ends, yields no question text.
INSTANTIATE_TEST_SUITE_P(
    Fichiers, FichierMalForme,
    ::testing::Values(CasFichier{"missing", QByteArray(), QString()},
                      CasFichier{"empty", QByteArray(""), QString()},
                      CasFichier{"utf8", QByteArray("1\n2\n3\n4\n5\n6\nQuelle cellule est s\xc3\xa9lectionn\xc3\xa9" "e ?\n"),
                                 QStringLiteral("Quelle cellule est sÃ©lectionnÃ©e ?")},
                      CasFichier{"binary", QByteArray("\x00\xff\x81\r\r\n\n\x00", 8), QString()}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST_F(Questionnaire, TheKeyboardAnswersAndMovesAsTheMouseDoes)
{
    decalage = 10;
    passer(2, [&](TRAVAIL& w) {
        const char* lettres = "AACCACCACA";
        for (int p = 1; p <= 10; ++p) {
            // Letter keys A to C answer the question shown.
            QTest::keyClick(&w, Qt::Key(Qt::Key_A + (lettres[p - 1] - 'A')));
            // Right and PageDown both move forward; at position 10, PageDown stays there.
            QTest::keyClick(&w, p % 2 ? Qt::Key_Right : Qt::Key_PageDown);
        }
        EXPECT_EQ(w.HScroll1(), 10);
        QTest::keyClick(&w, Qt::Key_Left);
        // Left and PageUp each move back one: from 10 to 8.
        QTest::keyClick(&w, Qt::Key_PageUp);
        EXPECT_EQ(w.HScroll1(), 8);
        // Enter on the focused correction zone marks, as its click does.
        w.sscommand1[1]->setFocus();
        services_.son->joues.clear();
        QTest::keyClick(w.sscommand1[1], Qt::Key_Return);
        EXPECT_EQ(w.N->text(), QStringLiteral("20/20"));
        EXPECT_EQ(sons(), QStringList{QStringLiteral("plop.wav")});
        // Escape is no way out.
        QTest::keyClick(&w, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        w.sscommand1[2]->setFocus();
        // Space on the focused leave zone closes the window and keeps the 20 already marked.
        QTest::keyClick(w.sscommand1[2], Qt::Key_Space);
    });
    EXPECT_EQ(etat().TableauNotes.Q2, 20);
}
