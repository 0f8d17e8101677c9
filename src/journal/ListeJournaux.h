#pragma once
// "rapport.txt" of the program folder: the journals saved on this machine,
// most recent first. Line 1 their number (plain decimal), then one full path
// a line.
#include <QByteArray>
#include <QString>
#include <QStringList>

QString cheminListeJournaux();

// The paths the file lists; entries it announces but lacks are left out, and
// an unreadable count gives none.
QStringList lireListeJournaux(const QStringList& lignes);
QByteArray contenuListeJournaux(const QStringList& chemins);

// The path put first, once: an earlier entry of the same path goes.
void ajouterJournalListe(QStringList& chemins, const QString& chemin);
