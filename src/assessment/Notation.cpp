/*
 * Marks questionnaires against fixed answer keys, rounds averages with halves to the even integer,
 * and builds the texts that show scores or ask about unanswered questions. corriger maps each
 * position to its question through questionAPosition, then looks up that question's letter in
 * cleQuestionnaire.
 */
#include "assessment/Notation.h"

#include <cmath>

QString cleQuestionnaire(int n)
{
    // Entry 0 is unused, so questionnaire n reads cles[n].
    static const std::array<const char*, 6> cles{"", "ABBCACCABA", "AACCACCACA", "BBBAABCCBA", "AABBAACACA",
                                                 "ABBCABCABC"};
    return n >= 1 && n <= 5 ? QString::fromLatin1(cles[size_t(n)]) : QString();
}

int questionAPosition(int p, int d)
{
    // With rotation 5, position 7 shows question 12 - 10 = 2; for p and d in 1..10 the sum is at
    // most 20, so one subtraction is enough.
    int q = p + d;
    if (q > 10)
        q -= 10;
    return q;
}

Correction corriger(int n, int decalage, const std::array<QString, 11>& reponses)
{
    const QString cle = cleQuestionnaire(n);
    Correction c;
    int justes = 0;
    for (int p = 1; p <= 10; ++p) {
        const int q = questionAPosition(p, decalage);
        // The letter is looked up by question but stored and compared by position, so c.lettres
        // follows the on-screen order.
        const QString lettre = q >= 1 && q <= cle.size() ? cle.mid(q - 1, 1).trimmed() : QString();
        c.lettres[size_t(p)] = lettre;
        // Without a key letter nothing is right, not even an empty answer.
        c.justes[size_t(p)] = !lettre.isEmpty() && lettre == reponses[size_t(p)];
        if (c.justes[size_t(p)])
            ++justes;
    }
    // Ten positions at 2 each give at most 20.
    c.note = int16_t(2 * justes);
    return c;
}

double arrondiPair(double x)
{
    const double bas = std::floor(x);
    const double reste = x - bas;
    if (reste > 0.5)
        return bas + 1;
    if (reste < 0.5)
        return bas;
    // Exactly half: 12.5 stays 12, 13.5 goes to 14, and -2.5 (floor -3, odd) goes to -2.
    return std::fmod(bas, 2.0) == 0 ? bas : bas + 1;
}

std::optional<int16_t> moyenne(const Notes& notes, const std::array<int16_t, 10>& faites)
{
    int nombre = 0;
    // Only entries equal to 1 count as done; index 0 is not read.
    for (int k = 1; k <= 9; ++k)
        if (faites[size_t(k)] == 1)
            ++nombre;
    if (nombre == 0)
        return std::nullopt;
    long somme = 0;
    // The sum covers all nine notes, done or not, and is divided by the done count: notes summing
    // to 41 with 3 done give 13.67, rounded to 14.
    for (int k = 1; k <= 9; ++k)
        somme += notes.note(k);
    return int16_t(arrondiPair(double(somme) / nombre));
}

QString finQuestionnaire(int note) { return QStringLiteral(" -  %1/20").arg(note); }

QString finExerciceOuTest(int note) { return QStringLiteral(" -  %1 /20").arg(note); }

QString titreQuestionnaire(int n) { return QStringLiteral("Questionnaire N°%1").arg(n); }

QString titreTest(int n) { return QStringLiteral("Test N°%1").arg(n); }

QString listeNumeros(const std::vector<int>& numeros)
{
    QStringList t;
    for (int n : numeros)
        t << QString::number(n);
    return t.join(QStringLiteral(", "));
}

BoiteNonRepondu boiteNonRepondu(const std::vector<int>& numeros, const QString& question)
{
    const QString liste = listeNumeros(numeros);
    // One number gets the singular wording on the same line; several get the plural with the list
    // on its own line, and the two titles differ by a leading space. "\r" breaks the lines.
    if (numeros.size() == 1)
        return {QStringLiteral(" Corriger"),
                QStringLiteral("Vous n'avez pas répondu à la question : ") + liste + QStringLiteral(".\r") + question};
    return {QStringLiteral("  Corriger"),
            QStringLiteral("Vous n'avez pas répondu aux questions : \r") + liste + QStringLiteral(".\r") + question};
}
