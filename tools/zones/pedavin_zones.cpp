// pedavin-zones [screen-width screen-height]
// One line per control: "name centre-x centre-y" in screen pixels, with the
// main window's picture centred on the screen as the program places it, and
// the message box centred likewise.
#include "app/DispositionForm1.h"
#include "app/fenetres/DispositionMesboite.h"
#include "assessment/DispositionEpreuves.h"
#include "external/DispositionBascule.h"
#include "journal/DispositionJournal.h"
#include "media/DispositionMedia.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {
// Screen offset of the window whose controls are being printed. Each section sets it before its
// zone calls, and zone adds it to every control's position.
int ox = 0, oy = 0;

// Prints ox + x() + l() / 2 and oy + y() + h() / 2. With ox 100, x() 10 and l() 31, the line shows
// 125, because integer division drops the odd half.
void zone(const char* nom, const ZoneTwips& z)
{
    std::printf("%s %d %d\n", nom, ox + z.x() + z.l() / 2, oy + z.y() + z.h() / 2);
}
} // namespace

int main(int argc, char** argv)
{
    // The screen size is read only when both arguments are given. With one argument, both values
    // fall back to 1024 x 768. Text that atoi cannot read gives 0.
    const int w = argc > 2 ? std::atoi(argv[1]) : 1024;
    const int h = argc > 2 ? std::atoi(argv[2]) : 768;
    // Centres the main picture. A screen 1024 wide and a picture 800 wide give ox (1024 - 800) / 2
    // = 112. A picture wider than the screen gives a negative offset.
    ox = (w - form1::largeurImage) / 2;
    oy = (h - form1::hauteurImage) / 2;
    zone("quitter", form1::quitter);
    zone("basculer", form1::basculer);
    zone("zoomAnimation", form1::zoomAnimation);
    zone("zoomConsignes", form1::zoomConsignes);
    zone("ligneEtat", form1::ligneEtat);
    zone("aideUtilisateur", form1::aideUtilisateur);
    zone("journaux", form1::journaux);
    zone("arbre", form1::arbre);
    zone("deployer", form1::deployer);
    zone("toutStopper", form1::toutStopper);
    zone("modeDocument", form1::modeDocument);
    zone("panneauPdf", form1::panneauPdf);
    zone("animation", form1::video);
    zone("recherche", form1::recherche);
    zone("lancerEpreuve", form1::lancerEpreuve);
    zone("razResultats", form1::razResultats);

    // Assessment windows: "travail.", "exo1.", "form7.", "passwordin." then the control.
    const int px = ox, py = oy;
    // Each assessment window is centred on its own image size. The main origin, saved just above
    // in px, py, is put back after the last window.
    ox = (w - travail::image.l()) / 2;
    oy = (h - travail::image.h()) / 2;
    // The three entries of reponses are named A, B and C, not by number.
    const char* lettres[] = {"A", "B", "C"};
    for (int j = 0; j < 3; ++j)
        zone((std::string("travail.reponse") + lettres[j]).c_str(), travail::reponses[size_t(j)]);
    zone("travail.precedente", travail::commandes[0]);
    zone("travail.suivante", travail::commandes[1]);
    zone("travail.video", travail::commandes[2]);
    zone("travail.corriger", travail::corriger);
    zone("travail.quitter", travail::quitter);
    // navigation takes 1 to 10 directly, while numero below takes 0 to 19 and its printed names
    // are shifted by one.
    for (int i = 1; i <= 10; ++i)
        zone(("travail.numero" + std::to_string(i)).c_str(), travail::navigation(i));
    ox = (w - exo1::image.l()) / 2;
    oy = (h - exo1::image.h()) / 2;
    for (int b = 0; b < 20; ++b)
        zone(("exo1.numero" + std::to_string(b + 1)).c_str(), exo1::numero(b));
    for (int j = 0; j < 3; ++j)
        zone(("exo1.reponse" + std::to_string(j + 1)).c_str(), exo1::zonesReponse[size_t(j)]);
    zone("exo1.retour", exo1::retour);
    // The form7 and passwordin sizes are divided by 15 before centring, while the travail and exo1
    // image sizes are used as they are.
    ox = (w - form7::largeur / 15) / 2;
    oy = (h - form7::hauteur / 15) / 2;
    zone("form7.demarrer", form7::demarrer);
    zone("form7.fermer", form7::fermer);
    ox = (w - passwordin::largeur / 15) / 2;
    oy = (h - passwordin::hauteur / 15) / 2;
    zone("passwordin.motDePasse", passwordin::motDePasse);
    zone("passwordin.modifier", passwordin::modifier);
    // The names of the cases keep the 0 to 8 index without shifting.
    for (int i = 0; i < 9; ++i)
        zone(("passwordin.case" + std::to_string(i)).c_str(), passwordin::case_(i));
    zone("passwordin.annuler", passwordin::annuler);
    zone("passwordin.ok", passwordin::ok);
    // Below the first height: shown once "modifier" has made the window taller.
    zone("passwordin.nouveau", passwordin::nouveau);
    zone("passwordin.enregistrer", passwordin::enregistrer);
    // Restores the main picture's origin, so the journal, reminder and mail windows are printed on
    // it.
    ox = px;
    oy = py;

    // The journal windows, 1024 x 768 each, centred like the main picture.
    zone("journal.retour", form6::retour);
    zone("journal.ouvrir", form6::ouvrir);
    zone("journal.enregistrer", form6::enregistrer);
    zone("journal.pleinEcran", form6::pleinEcran);
    zone("journal.courriel", form6::courriel);
    zone("journal.imprimante", form6::imprimante);
    zone("journal.imprimer", form6::imprimer);
    zone("journal.annulerSession", form6::annulerSession);
    // Only entries 1 to 3 of identite are printed.
    zone("journal.nom", form6::identite[1]);
    zone("journal.prenom", form6::identite[2]);
    zone("journal.lieu", form6::identite[3]);
    zone("journal.rapport", form6::rapport);
    zone("journal.liste", form6::liste);
    zone("journal.afficherListe", form6::afficherListe);
    zone("rappel.enregistrer", prevenir::enregistrer);
    zone("rappel.plusTard", prevenir::plusTard);
    zone("mail.destinataire", fenetreMail::destinataire);
    zone("mail.envoyer", fenetreMail::envoyer);
    zone("mail.fermer", fenetreMail::fermer);
    zone("mail.ouvrirDossier", fenetreMail::ouvrirDossier);

    // The switch: the choice window and the not-found window centred, the
    // pause window at the bottom left, the zoom's control window near the
    // top left, as the program places them.
    ox = (w - choixLogiciel::fenetre.l()) / 2;
    oy = (h - choixLogiciel::fenetre.h()) / 2;
    for (int i = 0; i < 5; ++i)
        zone(("bascule.option" + std::to_string(i)).c_str(), choixLogiciel::option(i));
    zone("bascule.confirmer", choixLogiciel::confirmer);
    zone("bascule.fermer", choixLogiciel::fermer);
    ox = (w - lanceLogiciel::image.l()) / 2;
    oy = (h - lanceLogiciel::image.h()) / 2;
    zone("lance.reduire", lanceLogiciel::reduire);
    zone("lance.revenir", lanceLogiciel::revenir);
    // The pause window sits at the screen's left edge and at the bottom. The + 7 rounds the
    // division to the nearest unit: a margeBas of 100 gives 107 / 15 = 7, not 6.
    ox = 0;
    oy = h - form2::fenetre.h() - (form2::margeBas + 7) / 15;
    zone("pause.retour", form2::boutons[0]);
    zone("pause.document", form2::boutons[1]);
    zone("pause.video", form2::boutons[2]);
    zone("pause.lecture", form2::lire);
    zone("pause.curseur", form2::curseur);
    // A fixed origin that does not depend on the screen size: 400 / 15 gives 26 after truncation.
    ox = 400 / 15;
    oy = teozoom::haut / 15;
    zone("teozoom.fermer", teozoom::fermer);
    zone("teozoom.basculer", teozoom::basculer);
    zone("teozoom.ecran", teozoom::ecran);
    zone("teozoom.moyen", teozoom::moyen);
    zone("teozoom.normal", teozoom::normal);
    ox = px;
    oy = py;

    // Message box buttons: "boite<set>.<label>".
    const int bx = (w - mesboite::largeur / 15) / 2;
    // The message box is centred once for all groups. Every group is then offset by its own place.
    const int by = (h - mesboite::hauteur / 15) / 2;
    for (size_t g = 0; g < mesboite::groupes().size(); ++g) {
        const auto& def = mesboite::groupes()[g];
        for (int i = 0; i < int(def.etiquettes.size()); ++i) {
            // Bypasses zone and ox, oy. The centre is found as the button's left edge plus
            // largeurBouton / 30, which is half of largeurBouton / 15. The y value is built the
            // same way from hauteurBouton.
            const int x = bx + def.place.x() + mesboite::gaucheBouton(def, i) + mesboite::largeurBouton / 30;
            const int y = by + def.place.y() + mesboite::hauteurBouton / 30;
            // Each line is named by the group's index g and the button's label.
            std::printf("boite%zu.%s %d %d\n", g, std::string(def.etiquettes[size_t(i)]).c_str(), x, y);
        }
    }
    return 0;
}
