/*
 * Builds and runs the main lesson window. The constructor lays the background Picture1 with its
 * hot zones, labels and panels at form1's twips places; afficher runs the Form_Load loading
 * sequence and then shows the window full screen. The zones' press, release, click and hover
 * signals arrive in the Label handlers, which share the session state from etat(). Timer4 shows a
 * clock on the status line until hovering stops it, Timer3 reminds and autosaves the journal on
 * its six-second tick, and Timer1 and Timer2 each close one window once. Unloading goes only
 * through decharger, which takes the lesson's other windows with it and emits decharge.
 */
#include "app/fenetres/Form1.h"

#include "app/EtatSession.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/LigneEtat.h"
#include "app/fenetres/Mesboite.h"
#include "plateforme/Modal.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "catalogue/CheminCours.h"
#include "catalogue/ConfigurationCours.h"
#include "external/fenetres/BasculeLogiciel.h"
#include "external/fenetres/bascule.h"
#include "journal/fenetres/SessionJournal.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/Form2.h"
#include "media/fenetres/Form3.h"
#include "media/fenetres/Teozoom.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/Zoom.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "plateforme/Horloge.h"
#include "plateforme/Services.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

Picture1Box::Picture1Box(QWidget* parent) : QWidget(parent)
{
    // Tracking lets moves with no button pressed reach mouseMoveEvent and emit survol.
    setMouseTracking(true);
    // Kept at the design size so the twips places match the picture; Form_Load centres it on the
    // screen.
    setFixedSize(form1::largeurImage, form1::hauteurImage);
}

void Picture1Box::setImage(const QPixmap& image)
{
    image_ = image;
    update();
}

void Picture1Box::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // A dark fill stands in until Form_Load sets the course skin.
    if (image_.isNull())
        p.fillRect(rect(), QColor(24, 32, 40));
    else
        p.drawPixmap(rect(), image_);
}

// Only the background itself: a move over a control that does not take it
// (a hot zone, the tree) reaches here too, and must not restart the clock
// that the control's hint has just stopped.
void Picture1Box::mouseMoveEvent(QMouseEvent* e)
{
    if (!childAt(e->position().toPoint()))
        emit survol();
}

namespace {
const QString tipQuitter = QStringLiteral("Quitter Pedavin");
const QString tipAideUtilisateur = QStringLiteral("Afficher l'aide pour l'utilisateur");
const QString tipJournaux = QStringLiteral("Ouvrir l'espace de gestion des journaux de formation.");

QLabel* etiquette(QWidget* parent, const ZoneTwips& z, const QFont& police, const QString& couleur,
                  Qt::Alignment alignement = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* l = new QLabel(parent);
    placer(l, z);
    l->setFont(police);
    l->setAlignment(alignement);
    // Mouse events pass through these labels to the hot zone or background beneath, so hovering
    // and clicks still reach those.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(couleur));
    return l;
}
} // namespace

Form1::Form1(QWidget* parent) : QWidget(parent)
{
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Pedavin - Korval©"));
    setAttribute(Qt::WA_DeleteOnClose);
    setMouseTracking(true);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    // Timer1 and Timer2 are used as one-shot delays (200 ms and 100 ms); Timer3 is the 6-second
    // journal tick and Timer4 the one-second clock.
    Timer1.setInterval(200);
    Timer2.setInterval(100);
    Timer3.setInterval(6000);
    Timer4.setInterval(1000);
    connect(&Timer1, &QTimer::timeout, this, &Form1::Timer1_Timer);
    connect(&Timer2, &QTimer::timeout, this, &Form1::Timer2_Timer);
    connect(&Timer3, &QTimer::timeout, this, &Form1::Timer3_Timer);
    connect(&Timer4, &QTimer::timeout, this, &Form1::Timer4_Timer);

    creerControles();
    Timer4.start(); // the clock runs from the start until loading stops it
}

Form1::~Form1() = default;

void Form1::creerControles()
{
    Picture1 = new Picture1Box(this);
    connect(Picture1, &Picture1Box::survol, this, &Form1::Picture1_MouseMove);

    // A zone's position in these arrays is its Label1 index, which Label1_Click dispatches on: 0
    // quit, 1 help, 2 switch, 3 animation zoom, 4 instructions zoom.
    const std::array<ZoneTwips, 5> places{form1::quitter, form1::aide, form1::basculer,
                                          form1::zoomAnimation, form1::zoomConsignes};
    const std::array<QString, 5> tips{
        QStringLiteral("Quitter"), QStringLiteral("Afficher l'aide"),
        QStringLiteral("Basculer dans un logiciel externe."),
        QStringLiteral("Zoom plein écran de l'animation"), QStringLiteral("Zoom plein écran des consignes")};
    for (int i = 0; i < 5; ++i) {
        auto* z = new ZoneCliquable(Picture1, i);
        placer(z, places[size_t(i)]);
        z->setToolTip(tips[size_t(i)]);
        z->setCursor(pointeurMain());
        // Press and release drop the mouse button and pass only the index.
        connect(z, &ZoneCliquable::appuye, this, [this](int idx, Qt::MouseButton) { Label1_MouseDown(idx); });
        connect(z, &ZoneCliquable::relache, this, [this](int idx, Qt::MouseButton) { Label1_MouseUp(idx); });
        connect(z, &ZoneCliquable::clic, this, &Form1::Label1_Click);
        connect(z, &ZoneCliquable::survol, this, &Form1::Label1_MouseMove);
        Label1[size_t(i)] = z;
    }
    // "aide" is a bordered label below the visible area.
    Label1[1]->setText(QStringLiteral("aide"));
    Label1[1]->setFrameShape(QFrame::Box);

    // Label1[5] is the status line rather than a hot zone; ligneEtat writes every hint and the
    // clock into it.
    auto* etat = new LigneEtat(Picture1, 5);
    placer(etat, form1::ligneEtat);
    etat->setAlignment(Qt::AlignCenter);
    etat->setStyleSheet(QStringLiteral("color: #203040; background: transparent;"));
    Label1[5] = etat;
    // Starts empty at size 6; Form_Load moves it to 7.
    ligneEtat(6, QString());

    Label12 = new ZoneCliquable(Picture1);
    placer(Label12, form1::aideUtilisateur);
    Label12->setToolTip(tipAideUtilisateur);
    Label12->setCursor(pointeurMain());
    connect(Label12, &ZoneCliquable::clic, this, &Form1::Label12_Click);
    connect(Label12, &ZoneCliquable::survol, this, &Form1::Label12_MouseMove);

    Label15 = new ZoneCliquable(Picture1);
    placer(Label15, form1::journaux);
    Label15->setToolTip(tipJournaux);
    Label15->setCursor(pointeurMain());
    // The journal zone shows a border only while it is pressed.
    connect(Label15, &ZoneCliquable::appuye, Label15, [this] { Label15->setBordure(true); });
    connect(Label15, &ZoneCliquable::relache, Label15, [this] { Label15->setBordure(false); });
    connect(Label15, &ZoneCliquable::clic, this, &Form1::Label15_Click);
    connect(Label15, &ZoneCliquable::survol, this, &Form1::Label15_MouseMove);

    Label3_6 = new ZoneCliquable(Picture1, 6);
    placer(Label3_6, form1::toutStopper);
    Label3_6->setToolTip(QStringLiteral("Tout stopper"));
    Label3_6->setCursor(pointeurMain());
    connect(Label3_6, &ZoneCliquable::appuye, this, [this](int idx, Qt::MouseButton) { Label3_MouseDown(idx); });
    connect(Label3_6, &ZoneCliquable::relache, this, [this](int idx, Qt::MouseButton) { Label3_MouseUp(idx); });
    connect(Label3_6, &ZoneCliquable::clic, this, &Form1::Label3_Click);

    // Value holder below the visible area.
    Label2 = new QLabel(Picture1);
    // Kept out of view (y 800 on a 768-high picture); its text is used as the course's name for
    // Label5 and the status-line texts.
    Label2->setGeometry(0, 800, 10, 10);

    Label5 = etiquette(Picture1, form1::sujet, policeArial(30, false, "Arial Black"), QStringLiteral("#1F3A5F"),
                       Qt::AlignCenter);
    Label5->hide();
    Label7 = etiquette(Picture1, form1::intitule, policeArial(12, false, "Arial Black"), QStringLiteral("#404040"),
                       Qt::AlignCenter);

    // This label is anchored by its right edge; legende() resizes it and moves it to keep that
    // edge in place.
    Label8[0] = etiquette(Picture1, form1::legende, policeArial(9.75, true), QStringLiteral("#FFFFFF"),
                          Qt::AlignRight | Qt::AlignVCenter);

    Label17 = etiquette(Picture1, form1::avis, policeArial(8.25), QStringLiteral("#FFFFFF"));

    Label24[8] = etiquette(Picture1, form1::identite, policeArial(8.25, true), QStringLiteral("#FFFFFF"));
    Label24[8]->setText(QStringLiteral("Notes"));

    creerArbre();
    creerLecteurs();
    creerPanneauDocument();
    creerTableauResultats();
    creerRecherche();
    // The identity lies over the foot of the tree's area: drawn above it.
    Label24[8]->raise();
}

void Form1::ligneEtat(double taille, const QString& texte)
{
    // The font is reset on each call, since callers switch between size 7 for hints and 14 for the
    // clock.
    Label1[5]->setFont(policeArial(taille, true));
    Label1[5]->setText(texte);
}

void Form1::legende(const QString& texte)
{
    QLabel* l = Label8[0];
    l->setText(texte);
    l->adjustSize();
    // The right edge stays at form1::legende's gauche, 14775 twips = 985 px: a 120-pixel-wide text
    // starts at x 865, at y 7695 / 15 = 513.
    l->move(form1::legende.x() - l->width(), form1::legende.y());
}

void Form1::afficher()
{
    // When the course search is cancelled, Form_Load has already unloaded the window, so it must
    // not be shown.
    Form_Load();
    if (abandonne_)
        return;
    const QRect ecran = QGuiApplication::primaryScreen()->geometry();
    setGeometry(ecran);
    showMaximized();
    activateWindow();
    raise();
}

// The loading sequence. Each step ignores its own failure and the next one runs.
void Form1::Form_Load()
{
    // pedavin_tic reads this through enChargement() and does not raise the window while loading
    // runs.
    enChargement_ = true;
    auto& e = etat();

    pointeurSablier();

    continuersession();
    ajouteretape();

    // Timer3 reads both flags: autosave and the journal reminder start switched on.
    e.sauvegardeAuto = VRAI;
    e.rappelJournal = VRAI;

    // Without a volumes service, no drive search is made.
    if (auto* volumes = services().volumes.get())
        CHERCHEDRIVE(emplacements, volumes->volumes());
    lireConfigurationCours(e);

    // In "MIXTE" mode the switch zone is hidden.
    if (e.modeCours == QLatin1String("MIXTE"))
        Label1[2]->hide();
    Label7->setText(e.intituleCours);

    PDF1->infobullesDemarrage();

    Label1[0]->setToolTip(tipQuitter);

    e.apprenant.lieu = QStringLiteral("Lieu\\groupe\\classe");
    e.apprenant.nom = QStringLiteral("Nom");
    e.apprenant.prenom = QStringLiteral("Prénom");
    e.nombreEtapes = 1;
    e.fichierJournal.clear();

    PDF1->modeAffichage = QStringLiteral("off");
    // Label16[0]'s tag mirrors the document panel's display mode, which starts "off".
    Label16[0]->tag = PDF1->modeAffichage;

    Label7->setFont([] {
        QFont f = policeArial(15, false, "Arial Black");
        f.setItalic(true);
        return f;
    }());

    if (!chercherCours()) {
        // "Annuler" in the search box: the program ends, nothing more is loaded.
        abandonne_ = true;
        enChargement_ = false;
        pointeurDefaut();
        // decharger emits decharge, which the start-up code connects, queued, to quitting the
        // application.
        decharger();
        return;
    }
    chargerCatalogue();

    Label5->setFont(policeArial(30, false, "Arial Black"));
    Label5->setText(Label2->text());
    Label5->show();

    ouvrirMelangeur();

    ligneEtat(7, Label1[5]->text());
    // Loading is over: the clock stops and the status line keeps its last text at size 7.
    Timer4.stop();
    legende(QString());

    pointeurDefaut();

    // The design picture is centred: on a 1280 x 1024 screen it moves to (128, 128).
    if (const QScreen* ecran = QGuiApplication::primaryScreen()) {
        const QSize s = ecran->geometry().size();
        Picture1->move(qRound(double(s.width() - Picture1->width())) / 2,
                       qRound(double(s.height() - Picture1->height())) / 2);
    }

    // The skin replaces the dark fill only if the image loads.
    const QPixmap skin = imageCours(cheminDansCours(QStringLiteral("fonds/skin7.jpg")));
    if (!skin.isNull())
        Picture1->setImage(skin);

    Label17->hide();

    if (e.logicielsExternes[1].isEmpty())
        e.logicielsExternes[1] = Label5->text().trimmed();

    // The tree's item 1 is opened when it exists.
    if (NoeudLecon* titre = treeview1->item(1))
        titre->setExpanded(true);

    enChargement_ = false;
    // From now on the next paint emits premierAffichage, once.
    chargementTermine_ = true;
}

void Form1::changeEvent(QEvent* ev)
{
    QWidget::changeEvent(ev);
    // Runs on every gain of activation, not only the first.
    if (ev->type() == QEvent::ActivationChange && isActiveWindow())
        Form_Activate();
}

void Form1::Form_Activate()
{
    const auto& e = etat();
    // "Nom" is the placeholder set in Form_Load; the identity line shows only once a real learner
    // name is set.
    if (e.apprenant.nom != QLatin1String("Nom"))
        Label24[8]->setText(e.apprenant.nom + QLatin1Char(' ') + e.apprenant.prenom + QLatin1Char(' ')
                            + e.apprenant.lieu);
    else
        Label24[8]->clear();
    ::decharger(fenetres().choix);
    ::decharger(fenetres().teozoom);
    ::decharger(fenetres().zoom);
    // Every activation clears the choice and zoom windows, puts the video back at the saved
    // position, and arms Timer1 to unload the pause window 200 ms later.
    animation->AVI->setPosition(e.positionAVI);
    Timer1.start();
    // A switch requested as the zoom closed is made now that focus is back.
    basculerEnAttente();
}

// As the zoom's windows go, the window manager hands the focus back to this
// window, and its activation closes the choice of program: a choice waits
// for that activation (or, where none comes, half a second) and appears over
// the course as from the switch button. A direct switch minimises this
// window first, so it is made at once.
void Form1::basculerApresZoom()
{
    if (etat().basculeMultiple != QLatin1String("O") || isActiveWindow()) {
        Label1_Click(2);
        return;
    }
    basculeEnAttente_ = true;
    activateWindow();
    // Where no activation arrives, the timer makes the pending switch instead.
    QTimer::singleShot(500, this, &Form1::basculerEnAttente);
}

void Form1::basculerEnAttente()
{
    // Whichever of the activation or the timer comes first clears the flag and switches; the other
    // then does nothing.
    if (!basculeEnAttente_)
        return;
    basculeEnAttente_ = false;
    Label1_Click(2);
}

void Form1::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

void Form1::paintEvent(QPaintEvent* ev)
{
    QWidget::paintEvent(ev);
    // premierAffichage is emitted only after loading, and only for the first paint.
    if (!premierAffichage_ && chargementTermine_) {
        premierAffichage_ = true;
        emit premierAffichage();
    }
}

void Form1::Form_MouseMove()
{
    auto& e = etat();
    // Hovering the bare window stops the clock and shows "Formation à" with the course name, plus
    // the learner once a journal is open.
    Timer4.stop();
    QString texte = QStringLiteral("Formation à ") + Label2->text();
    if (!e.fichierJournal.isEmpty())
        texte += QStringLiteral(" : ") + e.apprenant.nom + QLatin1Char(' ') + e.apprenant.prenom
                 + QStringLiteral(" (") + e.apprenant.lieu + QStringLiteral(").");
    ligneEtat(7, texte);
    // The zoom state returns to 0 on any move over the window itself.
    e.etatZoom = 0;
}

void Form1::Picture1_MouseMove()
{
    // Back on the background picture, the clock restarts if a hint stopped it.
    if (!Timer4.isActive())
        Timer4.start();
}

void Form1::Label1_MouseMove(int index)
{
    // Only the five hot zones are handled; the status line (index 5) is ignored.
    if (index > 4)
        return;
    Timer4.stop();
    // The first hover while survolSignale is 0 shows the switch text and sets it to 2; after that,
    // each zone shows its own tooltip.
    if (survolSignale == 0) {
        survolSignale = 2;
        ligneEtat(7, QStringLiteral("Basculer sur ") + Label2->text());
    } else {
        ligneEtat(7, Label1[size_t(index)]->toolTip());
    }
}

void Form1::Label12_MouseMove()
{
    Timer4.stop();
    ligneEtat(7, tipAideUtilisateur);
}

void Form1::Label1_MouseDown(int index)
{
    if (index == 3 || index == 4)
        Label1[size_t(index)]->setBordure(true);
    const bool lecteurVisible = animation->lecteurVisible();
    // A zoom with nothing to show plays no click and restores the arrow cursor.
    if ((index == 3 && !lecteurVisible) || (index == 4 && etat().cheminDocument.isEmpty())) {
        pointeurDefaut();
        return;
    }
    jouerClic();
}

void Form1::Label1_MouseUp(int index)
{
    if (index >= 0 && index < 5)
        Label1[size_t(index)]->setBordure(false);
    if ((index == 3 && animation->AVI->fileName().isEmpty()) || (index == 4 && etat().cheminDocument.isEmpty()))
        pointeurDefaut();
}

void Form1::Label1_Click(int index)
{
    jouerClic();
    // Quitting returns before the cursor reset, because quitter resets it itself and the window
    // may already be unloading.
    switch (index) {
    case 0:
        quitter();
        return;
    case 1:
        aide();
        break;
    case 2:
        basculerLogiciel(*this);
        break;
    case 3:
    case 4:
        ouvrirZoom(index);
        break;
    default:
        break;
    }
    pointeurDefaut();
}

void Form1::quitter()
{
    auto& e = etat();
    animation->arreter();
    pointeurDefaut();

    // With no journal, asks Oui / Non / Annuler (set 2): Oui stops everything and opens the
    // journal screen, Non unloads, and Annuler returns to the lesson.
    if (e.fichierJournal.isEmpty()) {
        const QString reponse = demanderMessage(
            3,
            QStringLiteral("Avant de quitter votre Pedavin, \rsouhaitez-vous enregistrer un journal\r"
                           "pour retrouver vos actions réalisées,\rà la prochaine session de formation ?"),
            2, QStringLiteral(" Quitter"));
        if (reponse == QLatin1String("Oui")) {
            toutStopper();
            ouvrirEcranJournal(*this);
        } else if (reponse == QLatin1String("Non")) {
            decharger();
        } else {
            return;
        }
    }
    // A journal exists, possibly just opened via Oui: it is saved, then an Ok / Annuler box (set
    // 0) confirms the quit.
    if (!e.fichierJournal.isEmpty()) {
        sauverAvantDeQuitter(*this);
        if (demanderMessage(3, QStringLiteral("Souhaitez-vous réellement quitter votre formation Pedavin ?"), 0,
                            QStringLiteral(" Quitter"))
            == QLatin1String("Ok"))
            decharger();
    }
}

void Form1::decharger()
{
    // Unloading runs once; a second call, for example from a close, does nothing.
    if (decharge_)
        return;
    decharge_ = true;
    hide();
    // The windows that show the lesson beside this one go with it.
    ::decharger(fenetres().choix);
    ::decharger(fenetres().form2);
    ::decharger(fenetres().teozoom);
    ::decharger(fenetres().zoom);
    ::decharger(fenetres().form3);
    emit decharge();
    // Deletion is deferred so a handler of this window can call decharger and still return into a
    // live object.
    deleteLater();
}

void Form1::closeEvent(QCloseEvent* ev)
{
    // Closing only happens through the quit dialogue.
    if (!decharge_)
        ev->ignore();
}

void Form1::Label12_Click()
{
    pointeurSablier();
    // Without a launcher service, nothing starts; the help program "Aide" is run from the program
    // folder with that folder as its working directory.
    if (auto* l = services().lanceur.get())
        l->demarrer(dossierProgramme() + QStringLiteral("/Aide"), {}, dossierProgramme());
    pointeurDefaut();
}

void Form1::Label15_Click() { ouvrirEcranJournal(*this); }

void Form1::Label15_MouseMove()
{
    Timer4.stop();
    ligneEtat(7, tipJournaux);
}

void Form1::Label3_MouseDown(int index)
{
    // Only zone 6, "tout stopper", exists among the Label3 zones here.
    if (index != 6)
        return;
    Label3_6->setBordure(true);
    jouerClic();
}

void Form1::Label3_MouseUp(int index)
{
    if (index == 6)
        Label3_6->setBordure(false);
}

void Form1::Label3_Click(int index)
{
    if (index == 6)
        toutStopper();
}

void Form1::Timer1_Timer()
{
    ::decharger(fenetres().form2);
    // Stopped after firing, so each start unloads the pause window once.
    Timer1.stop();
}

void Form1::Timer2_Timer()
{
    // Stopped first, so the splash is closed only once.
    Timer2.stop();
    if (auto* splash = fenetres().form5.data())
        splash->close();
}

void Form1::Timer3_Timer()
{
    auto& e = etat();
    // The timer is stopped while a reminder box or a save runs, then started again afterwards. The
    // counter counts ticks: counting up from 0, the reminder first shows on the eleventh tick
    // (about 66 s) with no journal, and after a successful save the counter falls to 0 then 1, so
    // the next save comes six ticks (36 s) later.
    Timer3.stop();
    if (e.fichierJournal.isEmpty() && e.compteurTops >= 10 && e.rappelJournal == VRAI && isMaximized())
        afficherRappel(*this);
    // A save that fails stays silent and is tried again at the next tick.
    if (!e.fichierJournal.isEmpty() && e.sauvegardeAuto != 0 && e.compteurTops >= 6 && sauverjournal(*this))
        e.compteurTops = 0;
    Timer3.start();
    e.compteurTops = int16_t(e.compteurTops + 1);
}

void Form1::Timer4_Timer()
{
    // The clock shows HH:mm:ss at size 14 each second from horloge(), until hovering or the end of
    // loading stops Timer4.
    ligneEtat(14, horloge().maintenant().time().toString(QStringLiteral("HH:mm:ss")));
}
