#pragma once
// "rapport.txt": the journals saved on this machine, most recent first.
// Line 1 their number (plain decimal), then one full path a line.
#include "app/FichiersUtilisateur.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// In the program folder, or the user's configuration folder when the program
// folder cannot be written.
EmplacementFichier cheminListeJournaux();

// The paths the file lists; entries it announces but lacks are left out, and
// an unreadable count gives none.
QStringList lireListeJournaux(const QStringList& lignes);
QByteArray contenuListeJournaux(const QStringList& chemins);

// The path put first, once: an earlier entry of the same path goes.
void ajouterJournalListe(QStringList& chemins, const QString& chemin);
