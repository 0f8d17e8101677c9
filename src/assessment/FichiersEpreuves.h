#pragma once
// The course's assessment texts: the questionnaire files "EXO" n ".txt" and
// the exercise file "EXO1-20Q.txt" (Windows-1252, CR LF). A line the file
// does not have reads as empty text; a missing or unreadable file gives empty
// texts. Nothing here ever fails.
#include "app/EtatSession.h"

#include <QString>
#include <QStringList>
#include <array>

// The first lines of a text file, at most `nombre`; only the file's first
// few megabytes are read, which is far beyond any questionnaire. Empty when
// the file cannot be read.
QStringList lirePremieresLignes(const QString& chemin, int nombre);
// The same from the file's bytes.
QStringList premieresLignes(const QByteArray& contenu, int nombre);

// A questionnaire file: lines 1..73 kept; question q (1..10) is line 7q and
// its answers A, B, C the three lines after it.
struct TexteQuestionnaire
{
    std::array<QString, 76> lignes{}; // 1..73 used
    const QString& question(int q) const { return ligne(7 * q); }
    const QString& reponse(int q, int j) const { return ligne(7 * q + 1 + j); } // j = 0, 1, 2
    const QString& ligne(int i) const;
};
TexteQuestionnaire lireQuestionnaire(const QString& chemin);
TexteQuestionnaire questionnaireDepuis(const QStringList& lignes);

// Exercise question k (1..20): its place 1..10 and row 1..2.
constexpr int placeExercice(int k) { return (k - 1) % 10 + 1; }
constexpr int rangExercice(int k) { return (k - 1) / 10 + 1; }

// The lines of the exercise file that hold question k's text and its three
// answers (one of the four lines after the question is skipped, which one is
// fixed per question).
struct LignesExercice
{
    int question;
    std::array<int, 3> reponses;
};
LignesExercice lignesExercice(int k);

// The key of question k: its place, row and right answer number, "1,1,2".
QString cleExercice(int k);
// The key answer `numero` (1..3) of the question at this place and row would
// have if it were the right one.
QString cleCandidate(int place, int rang, int numero);

// Reads the exercise file into the session's exercise arrays and keys.
void lireExercice(const QString& chemin, EtatSession& e);
// The same from the file's first lines.
void exerciceDepuis(const QStringList& lignes, EtatSession& e);
