#pragma once
// Places of the assessment windows' controls, in twips (15 a pixel). The
// windows place their controls from these, and the picture generators draw
// each button of a background under its hot zone from the same values.
#include "app/DispositionForm1.h"

#include <array>
#include <cstddef>

// The questionnaire window TRAVAIL: everything lies in its picture box.
namespace travail {
constexpr ZoneTwips image{0, 0, 15375, 11565};                // Picture1(0)
constexpr ZoneTwips question{1470, 3240, 2430, 2610};         // Label1
constexpr std::array<ZoneTwips, 3> reponses{{                 // Label2(0..2): A, B, C
    {1155, 9225, 2970, 1380},
    {4845, 9240, 2985, 1410},
    {8610, 9255, 2940, 1380}}};
constexpr int indicateurGauche = 3435, indicateurHaut = 5940;  // Label3, sized to its text
// Label4(1..10): navigation buttons; Label4(11..20): the correction board.
constexpr ZoneTwips navigation(int i) { return {795 + 360 * (i - 1), 825, 315, 330}; }
constexpr ZoneTwips correction(int i) { return {795 + 360 * (i - 11), 1425, 315, 255}; }
constexpr std::array<ZoneTwips, 3> commandes{{                // Label5(0..2)
    {2355, 7215, 675, 660},                                    // previous question
    {3285, 6330, 645, 720},                                    // next question
    {3270, 7185, 645, 720}}};                                  // replay the question's video
constexpr ZoneTwips corriger{2385, 6330, 645, 660};           // sscommand1(1)
constexpr ZoneTwips quitter{1185, 7200, 690, 705};            // sscommand1(2)
constexpr int ligneCoursGauche = 4995, ligneCoursHaut = 8100;  // Label6
constexpr int numeroGauche = 12090, numeroHaut = 9960;        // Label7
constexpr int noteGauche = 12675, noteHaut = 10650;           // N
constexpr ZoneTwips consigne{1350, 10950, 6840, 315};         // Label8
constexpr ZoneTwips video{5910, 735, 7935, 6465};             // AVI
// Where a question's picture is painted, in pixels of the picture box.
constexpr int imageX = 331, imageY = 151, imageLargeur = 646, imageHauteur = 389;
} // namespace travail

// The twenty-question exercise EXO1: everything lies in its picture box.
namespace exo1 {
constexpr ZoneTwips image{480, 120, 15360, 11520};            // Picture1
// Command3D1(0..19): the number buttons, two rows of ten.
constexpr ZoneTwips numero(int b)
{
    return b < 10 ? ZoneTwips{6150 + 675 * b, 870, 615, 615} : ZoneTwips{6150 + 675 * (b - 10), 9975, 615, 615};
}
constexpr ZoneTwips question{750, 1425, 3720, 1935};          // Label1
constexpr std::array<ZoneTwips, 3> reponses{{                 // Label2(0..2): answers 1, 2, 3
    {900, 4425, 2955, 1530},
    {900, 6345, 2955, 1530},
    {900, 8250, 2955, 1530}}};
constexpr std::array<ZoneTwips, 3> zonesReponse{{             // Command3D3(0..2)
    {4200, 4830, 870, 930},
    {4170, 6735, 900, 900},
    {4185, 8580, 870, 900}}};
constexpr ZoneTwips consigne{6075, 1950, 6960, 825};          // Label3
constexpr ZoneTwips sujet{6150, 9075, 2565, 690};             // Label6
constexpr int noteGauche = 3075, noteHaut = 10050;            // Panel3D1, sized to its text
constexpr ZoneTwips barre{14670, 2460, 345, 6585};            // PGB
constexpr ZoneTwips retour{13950, 600, 795, 1155};            // Command3D2
// Where a question's picture is painted, in pixels of the picture box.
constexpr int imageX = 420, imageY = 181, imageLargeur = 525, imageHauteur = 316;
} // namespace exo1

// The test launch window Form7.
namespace form7 {
constexpr int largeur = 15360, hauteur = 11520;
constexpr ZoneTwips titre{5775, 3675, 3300, 375};             // Label2
constexpr ZoneTwips demarrer{8280, 7395, 780, 915};           // Label1(1)
constexpr ZoneTwips fermer{5850, 7395, 780, 960};             // Label1(0)
} // namespace form7

// The cancellation window PASSWordIN.
namespace passwordin {
constexpr int largeur = 4110, hauteur = 5805;
constexpr ZoneTwips motDePasse{345, 1125, 1932, 312};         // Text1
constexpr ZoneTwips modifier{2460, 1120, 1152, 312};          // Command4
// Check1(0..8): questionnaires 1..5, then tests 1..4.
constexpr ZoneTwips case_(int i)
{
    constexpr std::array<int, 9> hauts{1800, 2085, 2385, 2685, 2985, 3585, 3870, 4170, 4440};
    return i < 5 ? ZoneTwips{770, hauts[std::size_t(i)], 2400, 312} : ZoneTwips{990, hauts[std::size_t(i)], 1850, 312};
}
constexpr ZoneTwips annuler{720, 5025, 1032, 312};            // Command2
constexpr ZoneTwips ok{2220, 5025, 972, 312};                 // command1
constexpr ZoneTwips nouveau{345, 6180, 1692, 312};            // Text2
constexpr ZoneTwips enregistrer{3270, 6180, 732, 360};        // Command3
// The window grows by its height divided by this to show Text2 and Command3.
constexpr double diviseurAgrandi = 6.142;
} // namespace passwordin

// The results board of the main window.
namespace tableau {
// Label24 index and x of each heading, in the order Q1..Q5, T1..T4, MOY;
// every heading is at y form1::hautTitres.
struct Titre
{
    int index;
    const char* texte;
    int gauche;
};
constexpr std::array<Titre, 10> titres{{{1, "Q1", 555},  {3, "Q2", 885},   {4, "Q3", 1215},  {5, "Q4", 1545},
                                        {6, "Q5", 1875}, {0, "T1", 2250},  {9, "T2", 2580},  {10, "T3", 2910},
                                        {11, "T4", 3240}, {2, "MOY", 3555}}};
// x of the value label Label10(i), i = 0..9 (5 is the average); values at
// y form1::hautValeurs, the average at its own place.
constexpr std::array<int, 10> valeurs{555, 885, 1215, 1545, 1875, 3555, 2220, 2535, 2880, 3225};
constexpr ZoneTwips moyenne{3555, 8430, 480, 255};            // Label10(5)
} // namespace tableau
