/*
 * Reads the first lines of the course's questionnaire and exercise files into fixed arrays indexed
 * from 1, with a size cap on what is read. Questionnaire lines go into TexteQuestionnaire.
 * Exercise questions and answers go into the session's arrays by place and row, together with each
 * question's key built from bonnesReponses.
 */
#include "assessment/FichiersEpreuves.h"

#include "app/FichierTexte.h"

#include <algorithm>

namespace {
// A questionnaire is a few kilobytes; a file beyond this is not one, and is
// not read further so that it cannot exhaust memory.
constexpr qint64 octetsMaximum = 4 * 1024 * 1024;

// Returned by reference for any line outside 1..73, so it must outlive every caller.
const QString vide;

// The right answer number of questions 1..20.
constexpr std::array<int, 21> bonnesReponses{0, 2, 3, 2, 3, 1, 2, 3, 1, 3, 2, 1, 2, 1, 2, 1, 3, 3, 2, 1, 2};
} // namespace

QStringList premieresLignes(const QByteArray& contenu, int nombre)
{
    // Lines past the byte cap are lost even when fewer than nombre were found; a negative nombre
    // gives no line.
    QStringList lignes = decouperLignesTexte(contenu.left(octetsMaximum));
    if (lignes.size() > nombre)
        lignes.resize(std::max(0, nombre));
    return lignes;
}

QStringList lirePremieresLignes(const QString& chemin, int nombre)
{
    const auto lu = lireDebutFichier(chemin, octetsMaximum);
    return lu ? premieresLignes(lu->octets, nombre) : QStringList();
}

const QString& TexteQuestionnaire::ligne(int i) const
{
    // Indices 0, 74 and 75 are never returned.
    return i >= 1 && i <= 73 ? lignes[size_t(i)] : vide;
}

TexteQuestionnaire questionnaireDepuis(const QStringList& lignes)
{
    TexteQuestionnaire t;
    for (int i = 0; i < lignes.size() && i < 73; ++i)
        t.lignes[size_t(i + 1)] = lignes[i];
    return t;
}

TexteQuestionnaire lireQuestionnaire(const QString& chemin)
{
    return questionnaireDepuis(lirePremieresLignes(chemin, 73));
}

LignesExercice lignesExercice(int k)
{
    // Question k is always on line 7k - 3; the answers take three of the four
    // lines after it.
    static const std::array<std::array<int, 3>, 21> ecarts{{{},
                                                             {1, 3, 4}, {1, 2, 4}, {1, 3, 4}, {1, 2, 4}, {2, 3, 4},
                                                             {1, 3, 4}, {1, 2, 4}, {2, 3, 4}, {1, 2, 4}, {1, 3, 4},
                                                             {2, 3, 4}, {1, 3, 4}, {2, 3, 4}, {1, 3, 4}, {2, 3, 4},
                                                             {1, 2, 4}, {1, 2, 4}, {1, 3, 4}, {2, 3, 4}, {1, 3, 4}}};
    const int q = 7 * k - 3;
    const auto& e = ecarts[size_t(k)];
    return {q, {q + e[0], q + e[1], q + e[2]}};
}

QString cleCandidate(int place, int rang, int numero)
{
    return QStringLiteral("%1,%2,%3").arg(place).arg(rang).arg(numero);
}

// k = 1 gives "1,1,2" and k = 11 gives "1,2,1": place and row locate the question, and the last
// number is its right answer.
QString cleExercice(int k) { return cleCandidate(placeExercice(k), rangExercice(k), bonnesReponses[size_t(k)]); }

void lireExercice(const QString& chemin, EtatSession& e) { exerciceDepuis(lirePremieresLignes(chemin, 141), e); }

void exerciceDepuis(const QStringList& lignes, EtatSession& e)
{
    // A missing line reads as empty, so a short file still fills all twenty questions.
    auto ligne = [&](int i) { return i >= 1 && i <= lignes.size() ? lignes[i - 1] : QString(); };
    for (int k = 1; k <= 20; ++k) {
        const int place = placeExercice(k), rang = rangExercice(k);
        const LignesExercice l = lignesExercice(k);
        e.clesExercice[size_t(k)] = cleExercice(k);
        e.questionsExercice[place][rang] = ligne(l.question);
        for (int j = 0; j < 3; ++j)
            e.reponsesExercice[place][rang][j + 1] = ligne(l.reponses[size_t(j)]);
    }
}
