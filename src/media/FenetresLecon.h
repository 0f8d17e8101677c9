#pragma once
// Rules of the windows that show the lesson beside the main window: the
// full-screen zoom, the pause window and the floating video.
#include <QRect>
#include <QSize>
#include <QString>
#include <cstdint>
#include <optional>

// The animation's caption name: the 6 characters that start the last 10 of
// its path (C01L02 for ".../anim/C01L02.avi").
QString nomAnimation(const QString& cheminAnimation);

// What a frame of the floating video does to the pause window. At the end of
// the video the pause button goes and the window turns nearly opaque (250);
// from the fifth frame after the mouse left the window (depart) it fades by 5
// a frame, 255 down to 45; otherwise nothing changes.
struct Fondu
{
    bool finVideo = false;
    std::optional<int16_t> opacite;
};
Fondu fonduPause(int16_t position, int16_t longueur, int16_t depart);

// The zoomed video. A document named with "-" just before its extension goes
// with a large video (1024 x 795, centred in the window); any other with
// 800 x 627 centred on the screen.
QRect placeVideoZoom(const QString& cheminDocument, QSize fenetre, QSize ecran);
// The control window's three sizes: the whole screen, 800 x 627 centred on
// the screen, the normal size (1024 x 795 as above, or 620 x 462 centred in
// the window, at its natural size).
QRect placeVideoEcran(QSize ecran);
QRect placeVideoMoyenne(QSize ecran);
struct PlaceNormale
{
    QRect place;
    bool naturelle = false;
};
PlaceNormale placeVideoNormale(const QString& cheminDocument, QSize fenetre);

// The floating video window: the bottom-right quarter of the screen; its
// players fitted to its inner width; its height kept at width / 1.33.
QRect placeFenetreFlottante(QSize ecran);
int hauteurVideoFlottante(int largeurInterieure);
int hauteurFlashFlottante(int largeurInterieure);
int hauteurFenetreFlottante(int largeur);

// The screen shared while the document is shown during a switch: the
// program in the upper 5/8, the document zoom in the lower 3/8, its panel
// screen height / 2.92 high.
QRect placeLogicielAvecDocument(QSize ecran);
QRect placeDocumentBascule(QSize ecran);
int hauteurPanneauBascule(QSize ecran);

// The pause window at the left edge, 400 twips above the screen's bottom.
QPoint placeFenetrePause(QSize ecran, int hauteurFenetre);
