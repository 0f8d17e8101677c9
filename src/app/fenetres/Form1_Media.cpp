// The main window's animation area: the two players, the frame counter, the
// volume, "Tout stopper" and the help animation.
#include "app/EtatSession.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "plateforme/Modal.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/CheminCours.h"
#include "catalogue/fenetres/PanneauRecherche.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/lecteurs/LecteurFlash.h"
#include "media/fenetres/lecteurs/LecteurAVI.h"
#include "plateforme/Services.h"

#include <QSlider>

void Form1::installerLecteurs(ComposantFlash* flash, ComposantVideo* video)
{
    // The players are put into Picture1 through the animation area; Label9 is raised after them so
    // the frame counter stays on top.
    animation->installerLecteurs(flash, video, Picture1);
    placer(flash, form1::flash);
    placer(video, form1::video);
    Label9->raise();
}

void Form1::creerLecteurs()
{
    Label9 = new QLabel(Picture1);
    placer(Label9, form1::compteur);
    Label9->setAlignment(Qt::AlignCenter);
    Label9->setFont(policeArial(8.25));
    Label9->setStyleSheet(QStringLiteral("color: #808080; background: #C0FFC0; border: 1px solid black;"));
    Label9->hide();

    Slider1 = new QSlider(Qt::Vertical, Picture1);
    placer(Slider1, form1::volume);
    Slider1->setRange(-100, 0);
    Slider1->setInvertedAppearance(true); // -100 at the top
    Slider1->setToolTip(QStringLiteral("Volume"));
    Slider1->setCursor(pointeurMain());
    Slider1->setStyleSheet(QStringLiteral("background: transparent;"));
    connect(Slider1, &QSlider::valueChanged, this, &Form1::Slider1_Scroll);

    Label3_12 = new QLabel(Picture1);
    placer(Label3_12, form1::tailleCaracteres);
    Label3_12->setToolTip(QStringLiteral("Taille des caractères"));
    Label3_12->setEnabled(false);
    Label3_12->setAttribute(Qt::WA_TransparentForMouseEvents);

    // Label19 starts disabled; treeview1_NodeClick enables it only for a node whose assessment can
    // be launched.
    Label19 = new ZoneCliquable(Picture1, 19);
    placer(Label19, form1::lancerEpreuve);
    Label19->setToolTip(QStringLiteral("Lancer l'épreuve sans écouter l'animation."));
    Label19->setCursor(pointeurMain());
    Label19->setEnabled(false);

    // The area is registered in fenetres() before any player is installed. When the counter is to
    // be shown, its text is set before it becomes visible.
    animation = new ZoneAnimation(this);
    fenetres().animation = animation;
    connect(animation, &ZoneAnimation::positionChangee, this, &Form1::AVI_PositionChanged);
    connect(animation, &ZoneAnimation::compteurAffiche, this, [this](bool visible) {
        if (visible)
            Label9->setText(animation->compteur());
        Label9->setVisible(visible);
    });
    installerLecteurs(new LecteurFlash, new LecteurAVI);
}

void Form1::ouvrirMelangeur()
{
    // Without a mixer the volume slider stays inert, but loading goes on: the
    // skin is painted and the splash closes.
    melangeurOuvert_ = services().melangeur && services().melangeur->ouvrir();
    if (!melangeurOuvert_) {
        boiteSysteme(QStringLiteral("L'application ne peut gérer le canal audio."));
    } else {
        // The blocker keeps setValue from firing Slider1_Scroll; the explicit call right after
        // applies the starting level exactly once.
        const QSignalBlocker calme(Slider1);
        Slider1->setValue(-50);
        Slider1_Scroll();
    }
    Timer2.start();
}

void Form1::Slider1_Scroll()
{
    // Values -100..0 times -650 give 65000..0, so the starting -50 sends 32500; without an open
    // mixer the slider moves but no level is set.
    if (melangeurOuvert_)
        services().melangeur->reglerVolume(uint32_t(Slider1->value() * -650));
}

void Form1::viderLecteurs() { animation->viderLecteurs(); }

void Form1::lancerVideo(const QString& cle)
{
    animation->lancerVideo(cheminDansCours(QStringLiteral("anim/") + cle + QStringLiteral(".avi")));
}

void Form1::lancerFlash(const QString& cle)
{
    animation->lancerFlash(cheminDansCours(QStringLiteral("anim/") + cle + QStringLiteral(".swf")));
}

void Form1::AVI_PositionChanged(int16_t position, int16_t longueur)
{
    Label9->setText(QStringLiteral("%1/%2").arg(position).arg(longueur));
    // finAnimationTraitee makes the end of a video launch the assessment only once;
    // treeview1_MouseDown sets it back to FAUX for the next lesson.
    if (position == longueur && finAnimationTraitee == FAUX) {
        finAnimationTraitee = VRAI;
        lancer_Q();
    }
}

void Form1::toutStopper()
{
    // The search closes and the caption and document zone come back before the players and the
    // sound device stop; the document path in etat() is cleared last, after the panel is hidden.
    recherche->masquer();
    Label8[0]->show();
    Label6->show();
    Label9->clear();
    legende(QString());
    animation->toutStopper();
    if (auto* son = services().son.get())
        son->commandeMCI(QStringLiteral("close"), QString());
    if (PDF1->isVisible())
        PDF1->hide();
    etat().cheminDocument.clear();
}

void Form1::creerPanneauDocument()
{
    // The zone first, so the panel covers it when shown.
    Label6 = new ZoneCliquable(Picture1);
    placer(Label6, form1::survolDocument);
    connect(Label6, &ZoneCliquable::survol, this, &Form1::Label6_MouseMove);

    PDF1 = new PanneauDocument(Picture1);
    placer(PDF1, form1::panneauPdf);
    PDF1->hide();
    // The panel reads the caption and stops the animation through these callbacks, without holding
    // a pointer to the window.
    PDF1->titreTache = [this] { return Label8[0]->text(); };
    PDF1->arreterAnimation = [this] { animation->arreter(); };

    auto* mode = new ZoneCliquable(Picture1, 0);
    placer(mode, form1::modeDocument);
    mode->setToolTip(QStringLiteral("Afficher le document en permanence ou au passage de la souris"));
    mode->setCursor(pointeurMain());
    connect(mode, &ZoneCliquable::clic, this, &Form1::Label16_Click);
    connect(mode, &ZoneCliquable::appuye, this, [mode](int, Qt::MouseButton) { mode->setBordure(true); });
    connect(mode, &ZoneCliquable::relache, this, [mode](int, Qt::MouseButton) { mode->setBordure(false); });
    connect(mode, &ZoneCliquable::survol, this, &Form1::Label16_MouseMove);
    Label16[0] = mode;
}

void Form1::Label16_Click(int)
{
    PDF1->basculerModeAffichage();
    // The tag mirrors the panel's mode as it stands after the toggle.
    Label16[0]->tag = PDF1->modeAffichage;
}

void Form1::Label16_MouseMove(int)
{
    Timer4.stop();
    ligneEtat(7, Label16[0]->toolTip());
    // survolSignale is set to 3 only when it is 0, so a value already pending is not overwritten.
    if (survolSignale == 0)
        survolSignale = 3;
}

// On hover of the hidden zone, the panel is told whether a player is currently visible.
void Form1::Label6_MouseMove() { PDF1->survolZone(animation->lecteurVisible()); }

void Form1::chargePDF()
{
    PDF1->chargePDF();
}

// Label1(1): the help animation and document of the program folder.
void Form1::aide()
{
    auto& e = etat();
    PDF1->masquerAuPassage();
    animation->lancerAide(dossierProgramme() + QStringLiteral("/aideQZ.swf"));
    e.cheminDocument = dossierProgramme() + QStringLiteral("/aide.pdf");
    chargePDF();
    // The help document is shown at once only in the "on" display mode.
    if (PDF1->modeAffichage == QLatin1String("on"))
        PDF1->show();
    // Playing is started before the movie is read back into cheminAnimation; cibleZoom is cleared
    // while the help runs.
    animation->fl->setPlaying(true);
    e.cheminAnimation = animation->fl->movie();
    e.cibleZoom = FAUX;
    if (auto* son = services().son.get())
        son->commandeMCI(QStringLiteral("close"), QString());
    // Left raised: a later switch to external software closes the device first.
    e.sonAutorise = VRAI;
    pointeurDefaut();
}
