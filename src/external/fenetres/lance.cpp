/*
 * The modal explanation shown when the program cannot be found: a full-screen black dialog with a
 * centred picture and, over it, the program's name, three instructions and two clickable zones.
 * The constructor picks one of two instruction sets depending on whether the desktop's windows are
 * reachable. Form_Load must then be called to fill in the name, centre the picture and load its
 * image. Either zone closes the dialog with accept, and reduire tells the caller which zone was
 * used.
 */
#include "external/fenetres/lance.h"

#include "app/EtatSession.h"
#include "app/fenetres/AideFenetres.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "external/DispositionBascule.h"

#include <QLabel>

lance::lance(bool bureauInaccessible, QWidget* parent) : QDialog(parent), bureauInaccessible_(bureauInaccessible)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Présence de l'application ..."));
    // The dialog takes the whole screen; the picture inside it is centred later, in Form_Load.
    setWindowState(Qt::WindowMaximized);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    resize(tailleEcran());

    auto* image = new QLabel(this);
    // The image is stretched to the label's fixed place, whatever the file's own size.
    image->setScaledContents(true);
    placer(image, lanceLogiciel::image);
    Picture1 = image;

    // The labels and zones are children of the picture, so their places are relative to it and
    // move with it when Form_Load centres it.
    Label1 = new QLabel(Picture1);
    placer(Label1, lanceLogiciel::nom);
    Label1->setFont(policeArial(12, true));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setStyleSheet(QStringLiteral("color: #FF0000; background: transparent;"));

    // The first set is for an unreachable desktop and tells the learner to show the program by
    // hand; the second gives the usual three steps.
    const std::array<QString, 3> consignes =
        bureauInaccessible_
            ? std::array<QString, 3>{QStringLiteral("1 - Cette session graphique ne permet pas à Pedavin de retrouver "
                                                    "la fenêtre de cette application."),
                                     QStringLiteral("2 - Cliquez sur le bouton OK pour réduire Pedavin, puis lancez "
                                                    "ou affichez vous-même cette application."),
                                     QStringLiteral("3 - Pour revenir dans votre formation KORVAL, cliquez sur "
                                                    "Pedavin dans la barre des tâches.")}
            : std::array<QString, 3>{
                  QStringLiteral("1 - Cliquez sur le bouton OK de cette fenêtre pour réduire Pedavin dans la barre "
                                 "de tâches de Windows."),
                  QStringLiteral("2 - Dans le menu Démarrer, choisissez Programmes et lancez cette application "
                                 "manquante."),
                  QStringLiteral("3 - Appuyez sur les touches Alt + Tabulation, ou cliquez dans la barre des tâches "
                                 "de Windows pour revenir dans votre formation KORVAL.")};
    // The three labels fill slots 0, 2 and 3, so slot 1 of Label3 stays null and any code walking
    // Label3 must skip it.
    const std::array<size_t, 3> index{0, 2, 3};
    for (size_t i = 0; i < 3; ++i) {
        auto* l = new QLabel(Picture1);
        placer(l, lanceLogiciel::consignes[i]);
        l->setFont(policeArial(7.5));
        l->setWordWrap(true);
        l->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
        l->setText(consignes[i]);
        Label3[index[i]] = l;
    }

    CmdAnnuler = new ZoneCliquable(Picture1);
    placer(CmdAnnuler, lanceLogiciel::reduire);
    CmdAnnuler->setCursor(pointeurMain());
    connect(CmdAnnuler, &ZoneCliquable::clic, this, &lance::CmdAnnuler_Click);
    CmdRechercher = new ZoneCliquable(Picture1);
    placer(CmdRechercher, lanceLogiciel::revenir);
    CmdRechercher->setCursor(pointeurMain());
    connect(CmdRechercher, &ZoneCliquable::clic, this, &lance::CmdRechercher_Click);
}

lance::~lance() = default;

void lance::Form_Load()
{
    const auto& e = etat();
    Form1* principal = fenetres().form1;
    // With a single program, its configured name is shown; with a multiple switch, the name comes
    // from the main window's subject label, which the choice window sets.
    if (e.basculeMultiple != QLatin1String("O"))
        Label1->setText(e.logicielsExternes[1]);
    else if (principal)
        Label1->setText(principal->Label2->text());
    const QSize ecran = tailleEcran();
    // Centred with integer division: the 15360-twip picture, 1024 pixels at 15 a pixel, starts at
    // x = 448 on a screen 1920 wide.
    Picture1->move((ecran.width() - Picture1->width()) / 2, (ecran.height() - Picture1->height()) / 2);
    static_cast<QLabel*>(Picture1)->setPixmap(imageProgramme(QStringLiteral("lance2.jpg")));
    pointeurDefaut();
}

// The instructions' "OK": the learner goes to start the program.
void lance::CmdAnnuler_Click()
{
    // reduire_ is set before accept, so it is already true when the caller's modal run returns.
    reduire_ = true;
    accept();
}

// Closes without setting reduire_, so the caller leaves the main window as it is.
void lance::CmdRechercher_Click() { accept(); }
