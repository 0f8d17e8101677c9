#pragma once
// Marking and the scores' arithmetic: the five questionnaires' answer keys,
// the rotation of questions over positions, the mark out of 20, the average
// of the done assessments, and the texts that carry a score.
#include "app/EtatSession.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// Key of questionnaire n (1..5): letter q is the right answer to question q
// of its file. Empty for any other n.
QString cleQuestionnaire(int n);

// The question shown at position p (1..10) with rotation d (1..10).
int questionAPosition(int p, int d);

// The marking of one questionnaire: the right letter shown under each
// position, whether that position's answer matched it, and the mark.
struct Correction
{
    std::array<QString, 11> lettres{}; // 1..10
    std::array<bool, 11> justes{};     // 1..10
    int16_t note = 0;                  // 2 per right answer
};
// Answers are the letters chosen at positions 1..10 ("" when none); a letter
// counts only when it equals the key's letter exactly.
Correction corriger(int n, int decalage, const std::array<QString, 11>& reponses);

// To the nearest integer, halves to the even one (13.5 -> 14, 12.5 -> 12).
double arrondiPair(double x);

// The average of the done assessments, rounded as above; nothing when none
// is done (the average is then left as it was).
std::optional<int16_t> moyenne(const Notes& notes, const std::array<int16_t, 10>& faites);

// Endings a node's text gets once its assessment is scored: " -  14/20"
// after a questionnaire, " -  14 /20" after the exercise or a test.
QString finQuestionnaire(int note);
QString finExerciceOuTest(int note);

// Assessment titles as the tree shows them.
QString titreQuestionnaire(int n); // "Questionnaire N°3"
QString titreTest(int n);          // "Test N°2"

// Numbers joined by ", " (positions or questions left unanswered).
QString listeNumeros(const std::vector<int>& numeros);

// The box asking to go on although some questions are unanswered: its title
// and text. The question closing the text is the caller's.
struct BoiteNonRepondu
{
    QString titre;
    QString texte;
};
BoiteNonRepondu boiteNonRepondu(const std::vector<int>& numeros, const QString& question);
