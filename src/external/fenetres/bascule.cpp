/*
 * The choice window lists up to five configured programs as radio options. Checking one stores its
 * index in logicielChoisi and copies its name to the main window's subject label. montrerBascule
 * creates the single instance held in fenetres().choix on first use, loads it, and centres it on
 * each show; decharger clears that pointer. Confirming stops sound and both players, then either
 * brings the named program forward or opens the explanation dialog, and only then unloads the
 * window.
 */
#include "external/fenetres/bascule.h"

#include "app/EtatSession.h"
#include "app/fenetres/AideFenetres.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "external/Bascule.h"
#include "external/DispositionBascule.h"
#include "external/fenetres/BasculeLogiciel.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "plateforme/Services.h"

#include <QPainter>
#include <QRadioButton>

bascule* montrerBascule()
{
    auto& place = fenetres().choix;
    // decharger clears this pointer, so a call after unloading builds and loads a fresh window.
    if (!place) {
        auto* b = new bascule;
        place = b;
        b->Form_Load();
    }
    bascule* b = place.data();
    const QSize ecran = tailleEcran();
    // Centred with integer division, which rounds down: a screen 1920 wide with a window 267 wide
    // gives x = 826.
    b->move((ecran.width() - b->width()) / 2, (ecran.height() - b->height()) / 2);
    b->show();
    b->raise();
    b->activateWindow();
    return b;
}

bascule::bascule(QWidget* parent) : QWidget(parent)
{
    // Not kept above: the explanation of a missing program must cover it.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Pedavin - Bascule"));
    setFixedSize(choixLogiciel::fenetre.l(), choixLogiciel::fenetre.h());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);

    for (int i = 0; i < 5; ++i) {
        auto* o = new QRadioButton(this);
        placer(o, choixLogiciel::option(i));
        o->setFont(policeArial(8.25, true));
        o->setStyleSheet(QStringLiteral("QRadioButton { color: white; background: black; }"));
        o->setCursor(pointeurMain());
        // Only the checked side of toggled acts, so each change of choice calls Option1_Click
        // once, for the newly checked option.
        connect(o, &QRadioButton::toggled, this, [this, i](bool coche) {
            if (coche)
                Option1_Click(i);
        });
        Option1[size_t(i)] = o;
    }
    command1 = new ZoneCliquable(this);
    placer(command1, choixLogiciel::confirmer);
    command1->setCursor(pointeurMain());
    command1->setToolTip(QStringLiteral("Basculer"));
    connect(command1, &ZoneCliquable::clic, this, &bascule::Command1_Click);
    Command2 = new ZoneCliquable(this);
    placer(Command2, choixLogiciel::fermer);
    Command2->setCursor(pointeurMain());
    Command2->setToolTip(QStringLiteral("Fermer"));
    connect(Command2, &ZoneCliquable::clic, this, &bascule::Command2_Click);
}

bascule::~bascule() = default;

void bascule::Form_Load()
{
    auto& e = etat();
    pointeurDefaut();
    // The options are filled from names 1 to 5; an empty name hides its option.
    const auto options = optionsChoix(e.logicielsExternes);
    for (size_t i = 0; i < 5; ++i) {
        Option1[i]->setText(options[i].nom);
        Option1[i]->setVisible(options[i].visible);
    }
    // The subject label takes the first option's text at load; the remembered choice below may
    // then replace it through Option1_Click.
    if (Form1* principal = fenetres().form1)
        principal->Label2->setText(Option1[0]->text());
    // logicielChoisi is clamped into 0..4, so a stored 7 checks the last option. setChecked runs
    // only when that option is unchecked, and its toggled signal then stores the choice and sets
    // the label.
    const int choisi = std::clamp<int>(e.logicielChoisi, 0, 4);
    if (!Option1[size_t(choisi)]->isChecked())
        Option1[size_t(choisi)]->setChecked(true);
    // When the picture is missing, fond_ is null and paintEvent fills the window black.
    fond_ = imageProgramme(QStringLiteral("bascule.jpg"));
    update();
}

void bascule::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (fond_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawPixmap(rect(), fond_);
}

void bascule::Option1_Click(int index)
{
    etat().logicielChoisi = int16_t(index);
    if (Form1* principal = fenetres().form1)
        principal->Label2->setText(Option1[size_t(index)]->text());
}

void bascule::Command1_Click()
{
    auto& e = etat();
    QString nom;
    // The checked option's trimmed text is the name searched among the desktop's windows.
    for (QRadioButton* o : Option1)
        if (o->isChecked())
            nom = o->text().trimmed();
    // This is the same one-time sound close as in the switch button's path: the flag is lowered
    // before the command.
    if (e.sonAutorise == VRAI) {
        e.sonAutorise = FAUX;
        if (auto* son = services().son.get())
            son->commandeMCI(QStringLiteral("close"), QString());
    }
    // Left shown until the end: hidden now, it would hand the activation back
    // to the main window, whose activation closes the pause window.
    Form1* principal = fenetres().form1;
    // Without a main window nothing is searched, but the choice window is still unloaded below.
    if (principal) {
        principal->animation->AVI->setCommand(ComposantVideo::Arreter);
        // Both players are stopped before the search: the video and the animation.
        principal->animation->fl->setPlaying(false);
        if (amenerLogiciel(*principal, nom)) {
            apresBascule(*principal);
        } else {
            pointeurDefaut();
            expliquerLogicielAbsent(*principal);
        }
    }
    ::decharger(fenetres().choix);
}

void bascule::Command2_Click() { ::decharger(fenetres().choix); }

// decharge_ turns a second call into a no-op. The shared pointer is cleared only if it still names
// this window. deleteLater defers destruction to the event loop, so a call made from this window's
// own click handler can finish first.
void bascule::decharger()
{
    if (decharge_)
        return;
    decharge_ = true;
    if (fenetres().choix == this)
        fenetres().choix = nullptr;
    hide();
    deleteLater();
}
