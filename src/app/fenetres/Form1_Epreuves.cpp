// The main window's side of the assessments: the results board it creates,
// the launch of the selected node's assessment and the button that starts
// it at once.
#include "app/fenetres/Form1.h"
#include "app/fenetres/ZoneCliquable.h"
#include "assessment/fenetres/TableauResultats.h"

void Form1::creerTableauResultats()
{
    VuePrincipale vue;
    vue.arbre = treeview1;
    vue.sujet = Label2;
    vue.sujetAffiche = Label5;
    vue.intitule = Label7;
    vue.toutStopper = [this] { toutStopper(); };
    vue.ajouteretape = [this] { ajouteretape(); };
    resultats = new TableauResultats(Picture1, vue, this);
    for (size_t i = 0; i < Label24.size(); ++i)
        if (resultats->Label24[i])
            Label24[i] = resultats->Label24[i];
    Label10 = resultats->Label10;

    connect(Label19, &ZoneCliquable::appuye, this, [this](int, Qt::MouseButton) { Label19_MouseDown(); });
    connect(Label19, &ZoneCliquable::relache, this, [this](int, Qt::MouseButton) { Label19_MouseUp(); });
}

void Form1::lancer_Q() { resultats->lancer_Q(); }

void Form1::Label19_MouseDown()
{
    Label19->setBordure(true);
    TableauResultats::effacerNotest();
}

void Form1::Label19_MouseUp()
{
    Label19->setBordure(false);
    lancer_Q();
}
