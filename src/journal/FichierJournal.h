#pragma once
// The journal file (".rap"): a readable report that is also the record read
// back to continue a journal. One item a line, Windows-1252, CR LF; with N
// journal lines the file has 53 + 5·N lines. Numbers on a line of their own
// carry a sign place (a space or "-") and a trailing space.
#include "app/EtatSession.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

// What the journal's texts read off the main window.
struct VueCours
{
    QString sujet;       // Label5: the course subject in large type
    QString intitule;    // Label7: the course heading
    QString sujetCourant; // Label2: the subject, or the program chosen for switching
};

// Line 1 of a journal file, which a reopening compares with the running course.
QString ligneCours(const VueCours& vue);

// Lessons per chapter: for chapter i (1..nombreChapitres), the keys of six
// characters that begin with "C" and i on two digits.
std::vector<int> leconsParChapitre(int nombreChapitres, const QStringList& clesArbre);
// The counts line of a journal file: the course counts, then each chapter's
// lesson count after a space.
QString ligneComptes(const EtatSession& e, const QStringList& clesArbre);

// " 12 ", "-3 ".
QString ligneNombre(int valeur);

// The file's lines, in order.
QStringList lignesFichierJournal(const EtatSession& e, const VueCours& vue, const QString& comptes,
                                 const QDateTime& maintenant);
QByteArray contenuFichierJournal(const EtatSession& e, const VueCours& vue, const QString& comptes,
                                 const QDateTime& maintenant);

// The path with its last three characters replaced ("rap" → "tmp").
QString cheminCompagnon(const QString& chemin, const QString& extension);

// A journal file read back whole.
struct JournalLu
{
    QString cours; // line 1
    Apprenant apprenant;
    int16_t nombreEtapes = 0;
    Parcours parcours;
    std::array<int16_t, 10> epreuveFaite{}; // 1..9
    Notes notes;
};

struct LectureJournal
{
    std::optional<JournalLu> journal;
    // Why the file was refused, in French ("il s'arrête à la ligne 40 ...").
    QString erreur;
};

// Checks the whole file before anything is taken from it: the line count it
// announces must be a number and every line the reading takes must be there,
// its numbers being numbers. Nothing is returned for a file that fails.
LectureJournal lireFichierJournal(const QStringList& lignes);

// The number on a line as the journal files hold it (" 12 ", "-3 ", "14.5"),
// rounded half to even; nothing when it is not a 16-bit number.
std::optional<int16_t> valeurLigne(const QString& ligne);
