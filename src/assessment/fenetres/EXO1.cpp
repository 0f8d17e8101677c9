/*
 * Shows the twenty-question exercise as a window of number buttons, a question with three answers,
 * a score panel and a progress bar. Form_Load resets the score and loads the questions and keys
 * into the session. Clicking a number shows its question and stores in reponsesChoisies the key
 * each answer would have if it were right; choosing an answer compares that key with clesExercice,
 * disables the number button and updates the score. A disabled number button is how an answered
 * question is recorded, so both the answered count and the list of unanswered questions are read
 * from the buttons. Leaving marks the exercise done and hands over to the results table.
 */
#include "assessment/fenetres/EXO1.h"

#include "app/EtatSession.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "assessment/DispositionEpreuves.h"
#include "assessment/FichiersEpreuves.h"
#include "assessment/Notation.h"
#include "assessment/fenetres/TableauResultats.h"
#include "catalogue/CheminCours.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

namespace {
constexpr int jaunePale = 0xC0FFFF, cyanPale = 0xFFFFC0, grisClair = 0xC0C0C0, rouge = 0x0000FF,
              rougeSombre = 0x0000C0;

const QString finQuitter = QStringLiteral("Souhaitez-vous réellement corriger ou quitter ?");
} // namespace

EXO1::EXO1(TableauResultats& tableau, QWidget* parent) : FenetreEpreuve(parent), tableau_(tableau)
{
    setWindowTitle(QStringLiteral("Exercice"));
    // The window is black and covers the whole primary screen; Form_Load centres the exercise
    // picture in it.
    QPalette noire = palette();
    noire.setColor(QPalette::Window, Qt::black);
    setPalette(noire);
    setWindowState(Qt::WindowMaximized);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        setGeometry(ecran->geometry());
    // Controls are created before Form_Load, which writes into them.
    creerControles();
    Form_Load();
}

EXO1::~EXO1() = default;

void EXO1::creerControles()
{
    Picture1 = new ImageEpreuve(this);
    placer(Picture1, exo1::image);
    QPalette pale = Picture1->palette();
    pale.setColor(QPalette::Window, QColor(couleurVB(jaunePale)));
    Picture1->setPalette(pale);

    Label3 = etiquetteEpreuve(Picture1, exo1::consigne, policeArial(11.25), rougeSombre);
    Label3->setAlignment(Qt::AlignCenter);
    Label3->setText(QStringLiteral("Cliquez sur un bouton (1 à 20) et  cliquez sur le bouton réponse approprié "
                                   "(1,2 ou 3) - changement de réponse impossible."));

    Label1 = etiquetteEpreuve(Picture1, exo1::question, policeArial(14.25, true), jaunePale);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    for (int j = 0; j < 3; ++j) {
        // Answer 1 uses Arial, answers 2 and 3 MS Sans Serif.
        Label2[size_t(j)] = etiquetteEpreuve(Picture1, exo1::reponses[size_t(j)],
                                             policeArial(12, false, j == 0 ? "Arial" : "MS Sans Serif"), cyanPale);
        Label2[size_t(j)]->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }

    // Keyboard order: numbers, answer zones, leave.
    for (int b = 0; b < 20; ++b) {
        auto* bouton = new QPushButton(QString::number(b + 1), Picture1);
        placer(bouton, exo1::numero(b));
        bouton->setCursor(pointeurMain());
        // b is 0-based; the button shows b + 1.
        connect(bouton, &QPushButton::clicked, this, [this, b] { Command3D1_Click(b); });
        Command3D1[size_t(b)] = bouton;
    }
    for (int j = 0; j < 3; ++j) {
        auto* z = new ZoneEpreuve(Picture1, j);
        placer(z, exo1::zonesReponse[size_t(j)]);
        z->setCursor(pointeurMain());
        z->setToolTip(QStringLiteral("Réponse %1").arg(j + 1));
        // The border shows only while the mouse is held down on a zone.
        connect(z, &ZoneCliquable::appuye, z, [z](int, Qt::MouseButton) { z->setBordure(true); });
        connect(z, &ZoneCliquable::relache, z, [z](int, Qt::MouseButton) { z->setBordure(false); });
        connect(z, &ZoneCliquable::clic, this, &EXO1::Command3D3_Click);
        Command3D3[size_t(j)] = z;
    }
    Command3D2 = new ZoneEpreuve(Picture1);
    placer(Command3D2, exo1::retour);
    Command3D2->setCursor(pointeurMain());
    Command3D2->setToolTip(QStringLiteral("Retour"));
    connect(Command3D2, &ZoneCliquable::appuye, Command3D2,
            [this](int, Qt::MouseButton) { Command3D2->setBordure(true); });
    connect(Command3D2, &ZoneCliquable::relache, Command3D2,
            [this](int, Qt::MouseButton) { Command3D2->setBordure(false); });
    connect(Command3D2, &ZoneCliquable::clic, this, [this](int) { Command3D2_Click(); });

    QFont italique = policeArial(15.75, false, "Arial Black");
    italique.setItalic(true);
    Label6 = etiquetteEpreuve(Picture1, exo1::sujet, italique, grisClair);

    // Zero width and height: adjustSize then fits the panel to its text, here and after each score
    // change.
    Panel3D1 = etiquetteEpreuve(Picture1, {exo1::noteGauche, exo1::noteHaut, 0, 0},
                                policeArial(20.25, true, "Arial Black"), rouge);
    Panel3D1->setAlignment(Qt::AlignCenter);
    Panel3D1->setText(QStringLiteral("00/20"));
    Panel3D1->adjustSize();

    PGB = new QProgressBar(Picture1);
    placer(PGB, exo1::barre);
    PGB->setOrientation(Qt::Vertical);
    // Each right answer adds 5, so 20 right answers fill the bar.
    PGB->setRange(0, 100);
    PGB->setValue(0);
    PGB->setTextVisible(false);
}

void EXO1::Form_Load()
{
    auto& e = etat();
    tableau_.arreterVideoPrincipale();

    Panel3D1->setFont(policeArial(20.25, true, "arial black"));
    Label6->setText(e.fichierTitre.mid(11));

    // The exercise score starts from 0 each time the window opens, and each right answer adds to
    // it.
    e.TableauNotes.Q1 = 0;
    reponduesNombre = 0;

    // Fills questionsExercice, reponsesExercice and clesExercice, which the click handlers read.
    lireExercice(cheminDansCours(QStringLiteral("exercices/textes/EXO1-20Q.txt")), e);

    // The answer zones wait for a question: a click there before one is shown
    // would take a number button and stale keys.
    for (auto* z : Command3D3)
        z->setEnabled(false);

    pointeurDefaut();
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QSize s = ecran->geometry().size();
        // Centres the picture on the screen.
        Picture1->move((s.width() - Picture1->width()) / 2, (s.height() - Picture1->height()) / 2);
    }
    Picture1->peindreFond(imageProgramme(QStringLiteral("exo1.jpg")));
}

void EXO1::colorerReponses(int couleur)
{
    for (auto* l : Label2)
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(couleurVB(couleur)));
}

void EXO1::Command3D1_Click(int b)
{
    auto& e = etat();
    // Command3D3_Click disables this button, and choisirVoisine moves from it.
    boutonCourant = int16_t(b);
    questionMontree_ = true;
    Label3->hide();
    jouerCue(QStringLiteral("plop.wav"));

    for (auto* z : Command3D3)
        z->setEnabled(true);
    colorerReponses(cyanPale);

    // Button 14 (b = 13) is place 4, row 2, as placeExercice and rangExercice give for k = 14.
    const int place = b % 10 + 1, rang = b / 10 + 1;
    for (int k = 1; k <= 3; ++k)
        Label2[size_t(k - 1)]->setText(e.reponsesExercice[place][rang][k]);
    Label1->setText(e.questionsExercice[place][rang]);
    // For button 1 the candidates are "1,1,1", "1,1,2" and "1,1,3"; only the second equals
    // clesExercice[1], so only answer 2 scores.
    for (int k = 1; k <= 3; ++k)
        e.reponsesChoisies[size_t(k - 1)] = cleCandidate(place, rang, k);

    Picture1->peindre(
        imageCours(cheminDansCours(QStringLiteral("exercices/imagexos/1-%1.jpg").arg(b + 1))),
        QRect(exo1::imageX, exo1::imageY, exo1::imageLargeur, exo1::imageHauteur));
}

void EXO1::Command3D3_Click(int j)
{
    auto& e = etat();
    jouerCue(QStringLiteral("beep.wav"));
    // Disabling the number records the question as answered and keeps it from being chosen again.
    Command3D1[size_t(boutonCourant)]->setEnabled(false);

    // Each key carries its own place and row, so at most one of the twenty can equal the
    // candidate, and a right answer adds exactly 1.
    for (int i = 1; i <= 20; ++i)
        if (e.clesExercice[size_t(i)] == e.reponsesChoisies[size_t(j)])
            e.TableauNotes.Q1 = int16_t(e.TableauNotes.Q1 + 1);

    colorerReponses(grisClair);
    // The zones stay off until another number is clicked, so an answer cannot be changed.
    for (auto* z : Command3D3)
        z->setEnabled(false);
    Label2[size_t(j)]->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(couleurVB(rouge)));

    PGB->setValue(std::clamp(e.TableauNotes.Q1 * 5, 0, 100));
    Panel3D1->setText(QStringLiteral("%1 /20").arg(e.TableauNotes.Q1));
    Panel3D1->adjustSize();

    // Recounted from the disabled buttons rather than incremented.
    reponduesNombre = 0;
    for (auto* b : Command3D1)
        if (!b->isEnabled())
            ++reponduesNombre;
    // The final message appears only once all twenty are answered.
    if (reponduesNombre == 20)
        afficherMessage(0,
                        QStringLiteral("Voilà ! Vous avez obtenu  la note de : %1 /20 \r"
                                       "Cliquez sur Retour pour continuer votre formation.")
                            .arg(e.TableauNotes.Q1),
                        1, QStringLiteral(" Fin de l'exercice"));
}

void EXO1::Command3D2_Click()
{
    auto& e = etat();
    std::vector<int> sansReponse;
    // Unanswered questions are listed by their shown number, 1..20.
    for (int b = 0; b < 20; ++b)
        if (Command3D1[size_t(b)]->isEnabled())
            sansReponse.push_back(b + 1);
    if (!sansReponse.empty()) {
        const BoiteNonRepondu boite = boiteNonRepondu(sansReponse, finQuitter);
        // "Non" keeps the window open; any other reply leaves, and so does having no unanswered
        // question.
        if (demanderMessage(3, boite.texte, 3, boite.titre) == QLatin1String("Non"))
            return;
    }
    // Set whether or not all twenty were answered, so lancementDuTitre then refuses questionnaire
    // 1 as already done.
    e.epreuveFaite[1] = 1;
    tableau_.apresExercice();
    tableau_.enregistrerResultats();
    Form_Unload();
    decharger();
}

void EXO1::Form_Unload() { jouerCue(QStringLiteral("plop.wav")); }

void EXO1::choisirVoisine(int sens)
{
    // Before any question is shown, the search starts at button 1 going forward or button 20 going
    // back; otherwise it starts next to the current one. It stops at either end without wrapping,
    // and does nothing when every button in that direction is answered.
    int b = questionMontree_ ? boutonCourant + sens : (sens > 0 ? 0 : 19);
    for (; b >= 0 && b < 20; b += sens) {
        if (Command3D1[size_t(b)]->isEnabled()) {
            Command3D1[size_t(b)]->setFocus();
            Command3D1_Click(b);
            return;
        }
    }
}

void EXO1::keyPressEvent(QKeyEvent* ev)
{
    // Beyond the mouse: A, B, C answer, arrows and Page keys pick the next or
    // previous question still to answer.
    switch (ev->key()) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C: {
        // Qt's codes for A, B and C are consecutive, giving 0, 1 and 2.
        const int j = ev->key() - Qt::Key_A;
        // Repeats of a held key are ignored, and a disabled zone means no question is waiting for
        // an answer.
        if (!ev->isAutoRepeat() && Command3D3[size_t(j)]->isEnabled())
            Command3D3_Click(j);
        return;
    }
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        choisirVoisine(-1);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        choisirVoisine(1);
        return;
    default:
        // Other keys go to the base window's handling.
        FenetreEpreuve::keyPressEvent(ev);
    }
}
