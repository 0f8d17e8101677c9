/*
 * Shows questionnaire n (from etat().numeroQuestionnaire) full screen, at ten positions. Each
 * position shows a question, chosen through the session's drawn offset, with three answers.
 * Form_Load fixes n, draws the offset, loads the background and EXOn.txt, and marks the
 * questionnaire taken; the first show centres the picture, shows the answers and draws position 1.
 * Every move goes through setHScroll1 and HScroll1_Change, which redraw from position_. A choice
 * is kept both in options_, by position, and in etat().reponsesChoisies. Corriger scores once into
 * cells 11 to 20 and note n; Quitter corrects if that has not happened, then saves and unloads.
 */
#include "assessment/fenetres/TRAVAIL.h"

#include "app/EtatSession.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "assessment/DispositionEpreuves.h"
#include "assessment/Notation.h"
#include "assessment/fenetres/TableauResultats.h"
#include "catalogue/CheminCours.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

namespace {
// &HBBGGRR values, as couleurVB reads them.
constexpr int jaune = 0x00FFFF, rouge = 0x0000FF, vert = 0x008000, blanc = 0xFFFFFF, cyanPale = 0xFFFFC0,
              grisClair = 0xC0C0C0, gris = 0x808080, noir = 0;

// The question asked when some positions have no answer.
const QString finCorriger = QStringLiteral("Souhaitez-vous corriger ce questionnaire définitivement ?");

// The numbered buttons and the board's cells are opaque labels with a single
// border, coloured through their palette.
void colorerCase(ZoneEpreuve* c, const QColor& fond, int texte)
{
    QPalette p = c->palette();
    p.setColor(QPalette::Window, fond);
    // The window colour only shows once rendreOpaque has turned autofill on.
    p.setColor(QPalette::WindowText, QColor(couleurVB(texte)));
    c->setPalette(p);
}

void rendreOpaque(ZoneEpreuve* c)
{
    // Drops the zone's transparency so the palette's window colour fills it, inside a 1-pixel box.
    c->setAttribute(Qt::WA_TranslucentBackground, false);
    c->setAttribute(Qt::WA_NoSystemBackground, false);
    c->setAutoFillBackground(true);
    c->setFrameShape(QFrame::Box);
    c->setLineWidth(1);
}

// The application's button colour, which is the numbered buttons' normal face.
QColor faceBouton() { return QApplication::palette().color(QPalette::Button); }
QColor vb(int bbggrr) { return QColor(couleurVB(bbggrr)); }

QString cheminImagexos(const QString& nom) { return cheminDansCours(QStringLiteral("exercices/imagexos/") + nom); }
} // namespace

TRAVAIL::TRAVAIL(TableauResultats& tableau, QWidget* parent) : FenetreEpreuve(parent), tableau_(tableau)
{
    setWindowTitle(QStringLiteral("Questionnaire"));
    QPalette noire = palette();
    noire.setColor(QPalette::Window, Qt::black);
    setPalette(noire);
    setWindowState(Qt::WindowMaximized);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        setGeometry(ecran->geometry());
    // -1 marks a position with no answer.
    options_.fill(-1);
    creerControles();
    Form_Load();
}

TRAVAIL::~TRAVAIL() = default;

void TRAVAIL::creerControles()
{
    Picture1 = new ImageEpreuve(this);
    placer(Picture1, travail::image);

    // A child of Picture1, like every control below, so its place is relative to the picture.
    Label1 = etiquetteEpreuve(Picture1, travail::question, policeArial(12, true), jaune);
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // Made by the table, then moved into the picture; it is shown only when the questionnaire has
    // videos.
    AVI = tableau_.fabriqueVideo();
    AVI->setParent(Picture1);
    placer(AVI, travail::video);
    AVI->hide();

    // Creation order is the keyboard's order: answers, moves, commands, numbers.
    for (int j = 0; j < 3; ++j) {
        auto* r = new ZoneEpreuve(Picture1, j);
        placer(r, travail::reponses[size_t(j)]);
        r->setFont(policeArial(12, true));
        r->setAlignment(Qt::AlignCenter);
        r->setWordWrap(true);
        r->setText(QStringLiteral("Réponse %1").arg(QChar('A' + j)));
        r->setCursor(pointeurMain());
        // The answers stay hidden until the first show.
        r->hide();
        connect(r, &ZoneCliquable::clic, this, &TRAVAIL::Label2_Click);
        Label2[size_t(j)] = r;
    }
    colorerReponses(-1);

    auto zone = [this](const ZoneTwips& z, int index) {
        auto* c = new ZoneEpreuve(Picture1, index);
        placer(c, z);
        c->setCursor(pointeurMain());
        // A border while the zone is held down.
        connect(c, &ZoneCliquable::appuye, c, [c](int, Qt::MouseButton) { c->setBordure(true); });
        connect(c, &ZoneCliquable::relache, c, [c](int, Qt::MouseButton) { c->setBordure(false); });
        return c;
    };
    for (int i = 0; i < 3; ++i) {
        Label5[size_t(i)] = zone(travail::commandes[size_t(i)], i);
        connect(Label5[size_t(i)], &ZoneCliquable::clic, this, &TRAVAIL::Label5_Click);
    }
    Label5[0]->setToolTip(QStringLiteral("Question précédente"));
    Label5[1]->setToolTip(QStringLiteral("Question suivante"));
    Label5[2]->setToolTip(QStringLiteral("Revoir la vidéo de la question"));
    // Indices 1 and 2 are the cases SSCommand1_Click handles.
    sscommand1[1] = zone(travail::corriger, 1);
    sscommand1[2] = zone(travail::quitter, 2);
    sscommand1[1]->setToolTip(QStringLiteral("Corriger le questionnaire"));
    sscommand1[2]->setToolTip(QStringLiteral("Quitter le questionnaire"));
    for (int i = 1; i <= 2; ++i) {
        connect(sscommand1[size_t(i)], &ZoneCliquable::appuye, this,
                [this](int index, Qt::MouseButton) { sscommand1_MouseDown(index); });
        connect(sscommand1[size_t(i)], &ZoneCliquable::clic, this, &TRAVAIL::SSCommand1_Click);
    }

    // Indices 1 to 10 are the numbered buttons; 11 to 20 are the correction cells that receive the
    // letters. The cells take no focus, so Tab skips them.
    for (int i = 1; i <= 20; ++i) {
        auto* b = new ZoneEpreuve(Picture1, i);
        b->setAlignment(Qt::AlignCenter);
        rendreOpaque(b);
        if (i <= 10) {
            placer(b, travail::navigation(i));
            b->setFont(policeArial(11.25, true));
            b->setText(QString::number(i));
            b->setCursor(pointeurMain());
            colorerCase(b, faceBouton(), noir);
        } else {
            placer(b, travail::correction(i));
            b->setFont(policeArial(8.25, true));
            b->setFocusPolicy(Qt::NoFocus);
            colorerCase(b, vb(blanc), rouge);
        }
        connect(b, &ZoneCliquable::clic, this, &TRAVAIL::Label4_Click);
        Label4[size_t(i)] = b;
    }

    // Zero width: the label is only placed, and adjustSize sizes it to its text.
    Label3 = etiquetteEpreuve(Picture1, {travail::indicateurGauche, travail::indicateurHaut, 0, 0},
                              policeArial(12, true), grisClair);
    Label3->setText(QStringLiteral("1/10"));
    Label3->adjustSize();

    QFont italique = policeArial(12, true);
    italique.setItalic(true);
    Label6 = etiquetteEpreuve(Picture1, {travail::ligneCoursGauche, travail::ligneCoursHaut, 0, 0}, italique, gris);
    Label7 = etiquetteEpreuve(Picture1, {travail::numeroGauche, travail::numeroHaut, 0, 0},
                              policeArial(30, true, "Arial Black"), noir);
    Label7->setText(QStringLiteral("N°5"));
    Label7->adjustSize();
    N = etiquetteEpreuve(Picture1, {travail::noteGauche, travail::noteHaut, 0, 0}, policeArial(12, true), rouge);
    N->setText(QStringLiteral("0/20"));
    N->adjustSize();
    Label8 = etiquetteEpreuve(Picture1, travail::consigne, policeArial(8.25), noir);
    Label8->setText(QStringLiteral(
        "Clliquez sur le texte de la réponse qui vous semble être la bonne. Changement de choix possible."));
    // One line, as wide as its text needs: wrapped, its second line would be cut.
    Label8->setWordWrap(false);
    // Keeps the wider of the placed width and the text's width.
    Label8->resize(std::max(Label8->width(), Label8->sizeHint().width()), Label8->height());
}

void TRAVAIL::Form_Load()
{
    auto& e = etat();
    n_ = e.numeroQuestionnaire;
    // A new offset each time the window loads, so the question order can differ between takes.
    e.decalageQuestions = tableau_.tirerDecalage();
    // Positions 1 to 10 start with no answer.
    for (int p = 1; p <= 10; ++p)
        e.reponsesChoisies[size_t(p)].clear();
    tableau_.arreterVideoPrincipale();

    const QString n = QString::number(n_);
    Picture1->peindreFond(imageCours(cheminDansCours(QStringLiteral("fonds/QCM") + n + QStringLiteral(".jpg"))));

    N->setFont(policeArial(12, true, "arial black"));
    N->adjustSize();
    sscommand1[1]->setEnabled(true);

    Label7->setText(QStringLiteral("N°") + n);
    Label7->adjustSize();
    const auto& v = tableau_.principale();
    Label6->setText((v.sujet ? v.sujet->text() : QString()) + QStringLiteral(" - ")
                    + (v.intitule ? v.intitule->text() : QString()));
    Label6->adjustSize();

    // The questionnaire counts as taken once opened, even if it is never corrected.
    e.epreuveFaite[size_t(n_)] = 1;

    const QString imagexos = cheminDansCours(QStringLiteral("exercices/imagexos"));
    // Only whether these are empty matters: they decide whether a video and a picture are shown
    // for each question.
    fichierAVIQuestions = listerFichiers(imagexos, QStringLiteral("QCMAVI_") + n + QStringLiteral("*.avi")).value(0);
    fichierImagesQuestions = listerFichiers(imagexos, n + QStringLiteral("*.jpg")).value(0);

    lignesQuestionnaire =
        lireQuestionnaire(cheminDansCours(QStringLiteral("exercices/textes/EXO") + n + QStringLiteral(".txt")));

    pointeurDefaut();
}

void TRAVAIL::showEvent(QShowEvent* ev)
{
    FenetreEpreuve::showEvent(ev);
    // Only the first show centres the picture and draws position 1.
    if (!premierAffichage_) {
        premierAffichage_ = true;
        Form_Resize();
    }
}

bool TRAVAIL::event(QEvent* ev)
{
    if (ev->type() == QEvent::WindowActivate)
        Form_Activate();
    return FenetreEpreuve::event(ev);
}

void TRAVAIL::Form_Resize()
{
    if (const QScreen* ecran = screen()) {
        const QSize s = ecran->geometry().size();
        Picture1->move((s.width() - Picture1->width()) / 2, (s.height() - Picture1->height()) / 2);
    }
    for (auto* r : Label2)
        r->show();
    // Set directly and redrawn, since setHScroll1 returns early on an unchanged value.
    position_ = 1;
    HScroll1_Change();
}

void TRAVAIL::Form_Activate() { pointeurDefaut(); }

void TRAVAIL::setHScroll1(int valeur)
{
    // Out-of-range values stick at the ends: 0 gives 1 and 12 gives 10.
    valeur = std::clamp(valeur, 1, 10);
    if (valeur == position_)
        return;
    position_ = valeur;
    HScroll1_Change();
}

void TRAVAIL::colorerReponses(int rougeIndex)
{
    for (int j = 0; j < 3; ++j)
        Label2[size_t(j)]->setStyleSheet(
            QStringLiteral("color: %1; background: transparent;").arg(couleurVB(j == rougeIndex ? rouge : cyanPale)));
}

int TRAVAIL::positionJaune() const
{
    // The highlighted position, which HScroll1_Change keeps equal to position_.
    for (int i = 1; i <= 10; ++i)
        if (jaune_[size_t(i)])
            return i;
    return position_;
}

void TRAVAIL::HScroll1_Change()
{
    const int p = position_;
    Label3->setText(QStringLiteral("%1/10").arg(p));
    Label3->adjustSize();

    colorerReponses(-1);
    for (int i = 1; i <= 10; ++i) {
        jaune_[size_t(i)] = i == p;
        colorerCase(Label4[size_t(i)], i == p ? vb(jaune) : faceBouton(), noir);
    }
    // A position already answered shows its answer in red again.
    if (options_[size_t(p)] >= 0)
        colorerReponses(options_[size_t(p)]);

    // Position p shows question q. The file names below use q, while options_ and reponsesChoisies
    // use p.
    const int q = questionAPosition(p, etat().decalageQuestions);
    Label1->setText(lignesQuestionnaire.question(q));
    for (int j = 0; j < 3; ++j)
        Label2[size_t(j)]->setText(lignesQuestionnaire.reponse(q, j));

    const QString n = QString::number(n_), nq = QString::number(q);
    if (!fichierAVIQuestions.isEmpty()) {
        AVI->show();
        // For questionnaire 2, question 7, this is "QCMAVI_27.avi".
        AVI->setFileName(cheminImagexos(QStringLiteral("QCMAVI_") + n + nq + QStringLiteral(".avi")));
        AVI->setCommand(ComposantVideo::Lire);
    }
    // For questionnaire 2, question 7, this is "2-7.jpg", painted into a fixed rectangle of the
    // kept picture.
    if (!fichierImagesQuestions.isEmpty())
        Picture1->peindre(imageCours(cheminImagexos(n + QLatin1Char('-') + nq + QStringLiteral(".jpg"))),
                          QRect(travail::imageX, travail::imageY, travail::imageLargeur, travail::imageHauteur));
}

void TRAVAIL::Label2_Click(int j)
{
    jouerCue(QStringLiteral("beep.wav"));
    // Read before the choice is recorded.
    const int p = positionJaune();
    colorerReponses(j);
    Option_Click(p, j);
}

void TRAVAIL::Option_Click(int groupe, int j)
{
    if (groupe < 1 || groupe > 10 || j < 0 || j > 2)
        return;
    // A choice for another position first moves there.
    if (!jaune_[size_t(groupe)])
        setHScroll1(groupe);
    colorerReponses(j);
    options_[size_t(groupe)] = j;
    // Stored as a letter: j = 2 gives "C".
    etat().reponsesChoisies[size_t(groupe)] = QString(QChar('A' + j));
}

void TRAVAIL::jouerPosition(int p) { jouerCue(QStringLiteral("Q%1.wav").arg(p)); }

void TRAVAIL::Label4_Click(int i)
{
    bool nombre = false;
    // Only the numbered buttons carry a number; a correction cell's letter fails toInt and moves
    // nothing.
    const int v = Label4[size_t(i)]->text().toInt(&nombre);
    if (nombre && v >= 1 && v <= 10)
        setHScroll1(v);
    jouerPosition(i);
    // Redraws even when the position has not changed, which replays the question's video, if there
    // is one.
    HScroll1_Change();
}

void TRAVAIL::Label5_Click(int i)
{
    switch (i) {
    case 0:
        // At either end the position stays, but its sound still plays.
        if (position_ > 1)
            setHScroll1(position_ - 1);
        break;
    case 1:
        if (position_ < 10)
            setHScroll1(position_ + 1);
        break;
    case 2:
        // The play command that also replays a video that has ended.
        AVI->setPosition(0);
        AVI->setCommand(ComposantVideo::Lire);
        break;
    default:
        // An unknown index returns before any sound.
        return;
    }
    jouerPosition(position_);
}

void TRAVAIL::sscommand1_MouseDown(int) { jouerCue(QStringLiteral("plop.wav")); }

void TRAVAIL::SSCommand1_Click(int i)
{
    auto& e = etat();
    if (i == 1) {
        // Cleared first, so that only an answer given to the question below can stop the
        // correction.
        e.reponseMessage.clear();
        std::vector<int> sansReponse;
        for (int p = 1; p <= 10; ++p)
            if (options_[size_t(p)] < 0)
                sansReponse.push_back(p);
        // The question is asked only when some position is unanswered; with every position
        // answered the correction runs at once.
        if (!sansReponse.empty()) {
            const BoiteNonRepondu b = boiteNonRepondu(sansReponse, finCorriger);
            afficherMessage(3, b.texte, 3, b.titre);
        }
        if (e.reponseMessage != QLatin1String("Non")) {
            corrigerQuestionnaire();
            // Disabled after correcting, so the score is computed once; Quitter checks it to avoid
            // a second correction.
            sscommand1[1]->setEnabled(false);
        }
    } else if (i == 2) {
        // Quitting before correcting scores the questionnaire without asking.
        if (sscommand1[1]->isEnabled())
            corrigerQuestionnaire();
        e.epreuveFaite[size_t(n_)] = 1;
        tableau_.apresQuestionnaire(n_);
        tableau_.enregistrerResultats();
        AVI->setCommand(ComposantVideo::Arreter);
        decharger();
    }
}

void TRAVAIL::corrigerQuestionnaire()
{
    auto& e = etat();
    // corriger maps positions back to questions with the same offset the window drew.
    const Correction c = corriger(e.numeroQuestionnaire, e.decalageQuestions, e.reponsesChoisies);
    for (int p = 1; p <= 10; ++p) {
        ZoneEpreuve* cellule = Label4[size_t(10 + p)];
        cellule->setText(c.lettres[size_t(p)]);
        // A right answer turns its cell green; a wrong one stays white.
        if (c.justes[size_t(p)])
            colorerCase(cellule, vb(vert), rouge);
    }
    N->setText(QStringLiteral("%1/20").arg(c.note));
    N->adjustSize();
    // Only questionnaires 1 to 5 have a note slot here.
    if (e.numeroQuestionnaire >= 1 && e.numeroQuestionnaire <= 5)
        e.TableauNotes.note(e.numeroQuestionnaire) = c.note;
}

void TRAVAIL::keyPressEvent(QKeyEvent* ev)
{
    // Beyond the mouse: A, B, C choose, arrows and Page keys move.
    const bool reponsesMontrees = Label2[0]->isVisible();
    switch (ev->key()) {
    case Qt::Key_A:
    case Qt::Key_B:
    case Qt::Key_C:
        // Works only once the first show has revealed the answers. Key_A to Key_C are consecutive,
        // giving answers 0 to 2.
        if (reponsesMontrees && !ev->isAutoRepeat())
            Label2_Click(ev->key() - Qt::Key_A);
        return;
    case Qt::Key_Left:
    case Qt::Key_Up:
    case Qt::Key_PageUp:
        Label5_Click(0);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
    case Qt::Key_PageDown:
        Label5_Click(1);
        return;
    default:
        // Other keys go to the base class, which swallows Escape.
        FenetreEpreuve::keyPressEvent(ev);
    }
}
