#pragma once
// The journal's procedures that reach beyond one window: saving the journal
// file, opening the journal screen and the reminder from the main window,
// and bringing the main window's tree and results board in line with a
// journal that is reopened or a session that is cancelled.
#include "journal/FichierJournal.h"
#include "plateforme/Fichiers.h"

#include <QString>
#include <QStringList>

class ArbreLecons;
class Form1;

// What the journal's texts read off the main window.
VueCours vueCours(const Form1& f);
// The keys of the lesson tree's nodes, in order.
QStringList clesArbre(const ArbreLecons& arbre);

// Writes the journal to fichierJournal, which must not be empty: the ".tmp"
// companion, then the ".rap" file replaced whole (a crash or a failing disk
// leaves the old journal or the new one). fichierJournal ends on the ".rap"
// path. The result is the ".rap" file's; a saved journal goes to the list
// of saved journals.
ResultatEnregistrement ecrireJournal(Form1& f);
// The silent save of the quit path and the automatic save.
ResultatEnregistrement sauverjournal(Form1& f);
// The quit path's save: a failure is told, and the learner may choose
// another place, as often as it fails. False when the journal was not saved.
bool sauverAvantDeQuitter(Form1& f);

// The journal screen, modally, as the main window's journal button opens it:
// every lesson medium stopped first.
void ouvrirEcranJournal(Form1& f);
// The reminder to save the journal, modally.
void afficherRappel(Form1& f);

// A reopened journal's lessons, greyed and marked in the tree once each
// (references of five characters or fewer never mark).
void marquerLeconsVues(ArbreLecons& arbre, const Parcours& parcours, int nombreEtapes);
// Assessment nodes: a done one carries its score (" -  14/20"), one not done
// is blue without its mark.
void annoterEpreuves(ArbreLecons& arbre, const EtatSession& e);
// Every node back to the look of an untouched course; assessment nodes lose
// their scores.
void retablirArbre(ArbreLecons& arbre);
// Results board after a reopening: each done assessment's score, and the average.
void afficherTableauResultats(Form1& f, const EtatSession& e);
// Results board of a new session: everything hidden but the average, at "00".
void viderTableauResultats(Form1& f);

// "15/06/2009 14:05:32" of the file's last change; "" when there is no file.
QString dateFichier(const QString& chemin);
// Where a proposed journal name goes: the current journal's folder, else the
// user's documents folder.
QString dossierJournaux(const QString& fichierJournal);

// The saved-journal list of the program folder.
QStringList lireJournauxListes();
// Puts the path first in the list and stores it when that changed; failures are ignored.
void noterJournalEnregistre(const QString& chemin);
void effacerJournauxListes();
