#pragma once
// Which assessment window a launch opens: from the selected tree node, or at
// the end of an animation shown full screen. The decision only; the window
// opening and the refusal box are the caller's.
#include "app/EtatSession.h"

#include <QString>
#include <vector>

struct Lancement
{
    enum Genre { Rien, Exercice, Questionnaire, Test, Refus };
    Genre genre = Rien;
    int numero = 0;     // questionnaire 1..5 or test 1..4
    QString texteRefus; // "Questionnaire déjà réalisé !" or "Test déjà réalisé !"
};

// The launch named by the selected node's text (titreLecon). A questionnaire
// node begins with "Questi", a test node with "Test" (any case); its number
// is the text's last character, so a text ending with a score names nothing.
Lancement lancementDuTitre(const EtatSession& e, const QString& titre);

// The launches at the end of the video at this path shown full screen: one
// for each questionnaire whose trigger (the last ten characters of an
// animation's path) is the path's end, questionnaires 1..5 in order. No test
// is launched this way.
std::vector<Lancement> lancementsFinZoom(const EtatSession& e, const QString& cheminVideo);
