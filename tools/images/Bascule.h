#pragma once
// Backgrounds of the switch windows and of the lesson's zoom, pause and
// floating windows (program folder's images/), each button drawn under its
// hot zone from the windows' layout constants.
#include <QImage>

QImage fondChoixLogiciel();      // bascule.jpg, the choice among the programs
QImage fondLogicielAbsent();     // lance2.jpg, 1024 x 768
// The pause window: "bascoff.jpg" (0: nothing pressed), "bascon.jpg" (the
// return button pressed), "bascpdf.jpg" (document), "bascavi.jpg" (video).
enum class EtatPause { Repos, Retour, Document, Video };
QImage fondPause(EtatPause etat);
QImage fondControleZoom();       // zoom.jpg, the zoom's control window
QImage fondZoom();               // fondzoom2.jpg, behind the zoomed video
