#pragma once
// Places of the zoom, pause and floating video windows' controls, in twips
// (15 a pixel). The windows place their controls from these, and the picture
// generator draws each button of a background under its hot zone from the
// same values.
#include "app/DispositionForm1.h"

#include <array>

// The pause window Form2.
namespace form2 {
constexpr ZoneTwips fenetre{0, 0, 3330, 1440};
constexpr ZoneTwips legende{1380, 90, 1230, 195};   // Label2
constexpr ZoneTwips image{2685, 90, 555, 195};      // Label6, the slider's frame
constexpr ZoneTwips titre{1380, 300, 1815, 555};    // Label5
constexpr ZoneTwips curseur{1485, 945, 1635, 300};  // SLID
constexpr ZoneTwips lire{960, 540, 315, 315};       // Label1(3)
constexpr ZoneTwips pause{1030, 640, 180, 160};     // Label4
// Label3(0..2): return, document, video.
constexpr std::array<ZoneTwips, 3> boutons{{
    {180, 480, 675, 435},
    {420, 120, 555, 315},
    {420, 1020, 555, 255}}};
// Above the screen's bottom edge when the switch shows it.
constexpr int margeBas = 400;
} // namespace form2

// The floating video window Form3.
namespace form3 {
constexpr ZoneTwips fenetre{0, 0, 3120, 2475};
constexpr ZoneTwips flash{0, 0, 1875, 1335};        // fl
constexpr ZoneTwips video{0, 0, 1935, 1395};        // AVI
} // namespace form3

// The full-screen zoom window Zoom, before it scales its controls.
namespace zoom {
constexpr ZoneTwips flash{660, 2160, 792, 1092};    // fl
constexpr ZoneTwips video{1140, 1395, 4560, 3720};  // AVI
constexpr ZoneTwips panneau{15, 15, 8025, 4170};    // PDF1
} // namespace zoom

// The zoom's control window téozoom.
namespace teozoom {
constexpr ZoneTwips fenetre{0, 0, 2490, 2550};
constexpr ZoneTwips fermer{165, 270, 840, 960};     // Label2
constexpr ZoneTwips basculer{1515, 390, 810, 840};  // Label1
constexpr ZoneTwips ecran{210, 1440, 645, 795};     // Command1: the whole screen
constexpr ZoneTwips moyen{885, 1470, 645, 840};     // Command3: 800 x 627, centred
constexpr ZoneTwips normal{1725, 1425, 690, 1065};  // Command2: its normal size
// Where it appears, left and top.
constexpr int gauche = 0, haut = 400;
} // namespace teozoom
