#pragma once
// Places of the switch windows' controls, in twips (15 a pixel). The windows
// place their controls from these, and the picture generator draws each
// button of a background under its hot zone from the same values.
#include "app/DispositionForm1.h"

#include <array>

// The choice window: centred on the screen.
namespace choixLogiciel {
constexpr ZoneTwips fenetre{0, 0, 4005, 3435};
constexpr ZoneTwips option(int i) { return {975, 945 + 240 * i, 1872, 252}; } // Option1(0..4)
constexpr ZoneTwips confirmer{2925, 2325, 750, 750};                          // command1
constexpr ZoneTwips fermer{225, 2325, 750, 750};                              // Command2
} // namespace choixLogiciel

// The program-not-found window: its picture centred on the screen.
namespace lanceLogiciel {
constexpr ZoneTwips image{0, 0, 15360, 11520};            // Picture1
constexpr ZoneTwips nom{6270, 4350, 3570, 330};           // Label1
constexpr std::array<ZoneTwips, 3> consignes{{            // Label3(0), Label3(2), Label3(3)
    {5670, 5520, 4155, 540},
    {5925, 6120, 3735, 525},
    {6285, 6735, 3525, 630}}};
constexpr ZoneTwips reduire{8550, 8265, 1095, 975};       // CmdAnnuler, the instructions' "OK"
constexpr ZoneTwips revenir{4800, 8670, 1065, 960};       // CmdRechercher
} // namespace lanceLogiciel
