#pragma once
// Places of the journal windows' controls, in twips (15 a pixel) on their
// 1024 x 768 pictures. The windows place their controls from these, and the
// picture generator draws each button under its hot zone from the same values.
#include "app/DispositionForm1.h"

#include <array>

namespace form6 {
constexpr int largeur = 15360, hauteur = 11520;
constexpr ZoneTwips rapport{5100, 3735, 5910, 3553};                 // Text2
constexpr std::array<ZoneTwips, 4> identite{{{0, 0, 0, 0},
                                             {5100, 3315, 1950, 345},  // Text1(1) nom
                                             {7230, 3315, 1965, 345},  // Text1(2) prénom
                                             {9360, 3315, 1650, 345}}}; // Text1(3) lieu
// Score labels Label5(0..9): x and y of each; 5 is the average.
constexpr std::array<int, 10> notesX{4065, 4065, 4065, 4065, 4065, 5895, 4050, 4050, 4050, 4050};
constexpr std::array<int, 10> notesY{4140, 4380, 4620, 4860, 5100, 7860, 5370, 5610, 5850, 6090};
constexpr int droiteMoyenne = 7395; // Label5(5) is right-aligned on this edge

constexpr ZoneTwips retour{3645, 7290, 1080, 555};        // Label1(3)
constexpr ZoneTwips ouvrir{4710, 7305, 705, 555};         // Label1(0)
constexpr ZoneTwips enregistrer{5400, 7290, 675, 570};    // Label1(2)
constexpr ZoneTwips pleinEcran{6060, 7290, 705, 570};     // Label1(6)
constexpr ZoneTwips courriel{7380, 7290, 675, 570};       // Label7
constexpr ZoneTwips imprimante{8040, 7290, 690, 570};     // Label4
constexpr ZoneTwips imprimer{8745, 7290, 675, 555};       // Label1(4)
constexpr ZoneTwips annulerSession{10080, 7275, 675, 585};// Label2
constexpr ZoneTwips sauvegardeAuto{7260, 7875, 3375, 285};// Check1
constexpr int droiteDate = 15150, hautDate = 105;         // Label8, right-aligned
constexpr ZoneTwips chemin{60, 10695, 15240, 375};        // Label3

// The saved-journal list, within reach under the report.
constexpr ZoneTwips titreListe{5100, 8370, 5910, 270};
constexpr ZoneTwips liste{5100, 8670, 5910, 1860};        // List1
constexpr ZoneTwips afficherListe{11190, 8670, 690, 555}; // Label1(5)
constexpr ZoneTwips effacerListe{11190, 9360, 705, 555};  // Label6
} // namespace form6

namespace prevenir {
constexpr int largeur = 15360, hauteur = 11520;
constexpr ZoneTwips enregistrer{9150, 6300, 585, 900};    // command1: opens the journal screen
constexpr ZoneTwips plusTard{5370, 6300, 615, 900};       // command2
constexpr ZoneTwips nePlusAfficher{5985, 7815, 2895, 285};// Check1
constexpr ZoneTwips message{3900, 3600, 7560, 2400};      // drawn in the picture
} // namespace prevenir

namespace fenetreMail {
constexpr int largeur = 15360, hauteur = 11535;
constexpr ZoneTwips titreDestinataire{3645, 5070, 2772, 240};  // Label2(0)
constexpr ZoneTwips destinataire{3645, 5310, 2772, 312};       // Text1
constexpr ZoneTwips titreObjet{8490, 5070, 4095, 240};         // Label2(5)
constexpr ZoneTwips objet{8490, 5310, 4095, 315};              // Label1(4)
constexpr ZoneTwips titreFichier{3645, 5730, 8985, 240};       // Label2(1)
constexpr ZoneTwips fichier{3615, 5985, 8985, 315};            // Label1(0)
constexpr std::array<ZoneTwips, 3> titresIdentite{{{3675, 3495, 2900, 240},    // Label2(2)
                                                   {6855, 3495, 2900, 240},    // Label2(3)
                                                   {9915, 3495, 2900, 240}}};  // Label2(4)
constexpr std::array<ZoneTwips, 3> identite{{{3675, 3735, 2900, 315},          // Label1(3) nom
                                             {6855, 3735, 2900, 315},          // Label1(2) prénom
                                             {9915, 3735, 2900, 315}}};        // Label1(1) lieu
constexpr ZoneTwips titreMessage{5100, 6525, 6570, 240};       // Label2(6)
constexpr ZoneTwips message{5100, 6810, 6570, 2232};           // Text2
constexpr ZoneTwips envoyer{3585, 7650, 1380, 1425};           // Command1
constexpr ZoneTwips fermer{12000, 8115, 765, 945};             // Command2
// What to do when no mail program can take the attachment.
constexpr ZoneTwips avis{3615, 9270, 7400, 900};               // Label3
constexpr ZoneTwips ouvrirDossier{11160, 9390, 1440, 540};     // Command3
} // namespace fenetreMail
