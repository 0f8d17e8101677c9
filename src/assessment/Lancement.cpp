/*
 * Turns a tree node's title, or the end of a full-screen video, into a Lancement: the window to
 * open and its number, or a refusal text when epreuveFaite already marks that assessment done.
 * Questionnaires use indices 1..5 of epreuveFaite and tests use 6..9. Questionnaire 1 depends on
 * typeQuestionnaire1 and may open the exercise instead.
 */
#include "assessment/Lancement.h"

namespace {
const QString dejaQuestionnaire = QStringLiteral("Questionnaire déjà réalisé !");
const QString dejaTest = QStringLiteral("Test déjà réalisé !");

Lancement refus(const QString& texte) { return {Lancement::Refus, 0, texte}; }

// Questionnaire k: the exercise or the questionnaire window by the course's
// setting for questionnaire 1; nothing for questionnaire 1 under any other
// setting.
Lancement questionnaire(const EtatSession& e, int k)
{
    Lancement::Genre genre = Lancement::Questionnaire;
    if (k == 1) {
        // "20" opens the twenty-question exercise and "10" a normal questionnaire; any other value
        // launches nothing.
        if (e.typeQuestionnaire1 == QLatin1String("20"))
            genre = Lancement::Exercice;
        else if (e.typeQuestionnaire1 != QLatin1String("10"))
            return {};
    }
    if (e.epreuveFaite[size_t(k)] != 0)
        return refus(dejaQuestionnaire);
    return {genre, k, {}};
}
} // namespace

Lancement lancementDuTitre(const EtatSession& e, const QString& titre)
{
    if (titre.isEmpty())
        return {};
    const QChar dernier = titre.back();
    // "Questionnaire N°3" ends with 3 and launches questionnaire 3; once scored as "... 14/20" it
    // ends with 0 and launches nothing.
    const int chiffre = dernier >= QLatin1Char('0') && dernier <= QLatin1Char('9') ? dernier.unicode() - '0' : -1;
    if (titre.left(6).compare(QLatin1String("Questi"), Qt::CaseInsensitive) == 0 && chiffre >= 1 && chiffre <= 5)
        return questionnaire(e, chiffre);
    if (titre.left(4).compare(QLatin1String("Test"), Qt::CaseInsensitive) == 0 && chiffre >= 1 && chiffre <= 4) {
        // Test n is recorded at index 5 + n, after the five questionnaires.
        if (e.epreuveFaite[size_t(5 + chiffre)] != 0)
            return refus(dejaTest);
        return {Lancement::Test, chiffre, {}};
    }
    return {};
}

std::vector<Lancement> lancementsFinZoom(const EtatSession& e, const QString& cheminVideo)
{
    std::vector<Lancement> l;
    const QString fin = cheminVideo.right(10);
    for (int k = 1; k <= 5; ++k) {
        const QString& declencheur = e.animationsQuestionnaires[size_t(k)];
        // An empty trigger is skipped so that it never matches an empty path.
        if (declencheur.isEmpty() || fin != declencheur)
            continue;
        const Lancement un = questionnaire(e, k);
        // Refusals are kept as well, so the caller can show them.
        if (un.genre != Lancement::Rien)
            l.push_back(un);
    }
    return l;
}
