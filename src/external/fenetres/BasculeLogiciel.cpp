/*
 * Carries out the switch from a lesson to an external program. The step chosen by etapeBascule
 * leads to the choice window, a notice, a minimise for a system subject, or a search of the
 * desktop's windows. bureau yields the window service only when it exists and reports itself
 * available.
 */
#include "external/fenetres/BasculeLogiciel.h"

#include "app/EtatSession.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "external/Bascule.h"
#include "external/fenetres/bascule.h"
#include "external/fenetres/lance.h"
#include "media/fenetres/Form2.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/Zoom.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "plateforme/Modal.h"
#include "plateforme/Services.h"

namespace {
SystemeFenetres* bureau()
{
    SystemeFenetres* s = services().systemeFenetres.get();
    return s && s->disponible() ? s : nullptr;
}
} // namespace

void basculerLogiciel(Form1& principal)
{
    auto& e = etat();
    // The video is stopped before any branch, so the choice window and the notice also leave it
    // stopped.
    principal.animation->AVI->setCommand(ComposantVideo::Arreter);
    const EtapeBascule etape = etapeBascule(e.basculeMultiple, e.logicielsExternes[1], principal.Label2->text());
    if (etape == EtapeBascule::Choix) {
        montrerBascule();
        return;
    }
    if (etape == EtapeBascule::AucunLogiciel) {
        afficherMessage(2, texteAucuneBascule(), 1, QStringLiteral(" Bascule"));
        return;
    }
    ::decharger(fenetres().zoom);
    // Sound is closed once: sonAutorise is lowered first, and the close command is skipped when
    // there is no sound service.
    if (e.sonAutorise == VRAI) {
        e.sonAutorise = FAUX;
        if (auto* son = services().son.get())
            son->commandeMCI(QStringLiteral("close"), QString());
    }
    if (etape == EtapeBascule::SujetWindows) {
        principal.showMinimized();
        // For a system subject, the first listed window becomes fenetreExterne; 0 stays when the
        // desktop is unreachable or lists no window.
        e.fenetreExterne = 0;
        if (SystemeFenetres* s = bureau()) {
            const QList<FenetreSysteme> liste = s->fenetres();
            if (!liste.isEmpty())
                e.fenetreExterne = int32_t(liste.first().id);
        }
        apresBascule(principal);
        return;
    }
    if (!amenerLogiciel(principal, e.logicielsExternes[1])) {
        pointeurDefaut();
        expliquerLogicielAbsent(principal);
        return;
    }
    apresBascule(principal);
}

bool amenerLogiciel(Form1& principal, const QString& nom)
{
    SystemeFenetres* s = bureau();
    if (!s)
        return false;
    const QList<FenetreSysteme> liste = s->fenetres();
    QList<TitreFenetre> titres;
    titres.reserve(liste.size());
    for (const FenetreSysteme& f : liste)
        titres.append({f.titre, f.visible});
    const int i = premiereCorrespondance(titres, nom);
    if (i < 0)
        return false;
    const quintptr id = liste[i].id;
    principal.showMinimized();
    s->maximiser(id);
    // Set, then cleared: the window is brought to the top without staying pinned above the others.
    s->garderDessus(id, true);
    s->garderDessus(id, false);
    etat().fenetreExterne = int32_t(id);
    return true;
}

void apresBascule(Form1& principal)
{
    auto& e = etat();
    montrerForm2();
    // typeEtape is 4 only while ajouteretape runs, and is then put back to 0.
    e.typeEtape = 4;
    principal.ajouteretape();
    e.typeEtape = 0;
}

void expliquerLogicielAbsent(Form1& principal)
{
    // The dialog is told whether the desktop service is missing, which decides the instructions it
    // shows.
    lance fenetre(bureau() == nullptr);
    fenetre.Form_Load();
    executerModal(fenetre);
    // Only the OK way out minimises the main window; the other leaves it as it is.
    if (fenetre.reduire())
        principal.showMinimized();
}
