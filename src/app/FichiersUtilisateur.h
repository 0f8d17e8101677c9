#pragma once
// Where the files the program keeps between sessions ("passX.txt",
// "rapport.txt") are read and written. In a program folder the user can
// write (a build tree, a player carried on a USB stick) they stay beside the
// program. An installed program folder is the system's: they go to the
// user's configuration folder, read there first, and a copy left in the
// program folder by the course provider is read until the user has one.
#include <QString>

struct EmplacementFichier
{
    QString lecture;
    QString ecriture;
};

// The rule alone: nom in dossierProgramme or in dossierUtilisateur, given
// whether the program folder can be written and whether dossierUtilisateur
// already holds nom.
EmplacementFichier emplacementFichier(const QString& nom, const QString& dossierProgramme,
                                      bool programmeInscriptible, const QString& dossierUtilisateur,
                                      bool copieUtilisateur);

// The rule applied to dossierProgramme() and the user's configuration
// folder, $XDG_CONFIG_HOME/pedavin (~/.config/pedavin). When the file is to
// be written there, that folder is created, so that the first save can
// succeed.
EmplacementFichier emplacementFichierUtilisateur(const QString& nom);
