/*
 * Turns a questionnaire's source text into questions, checks their right answers against the
 * program's keys, and lays them out as the numbered line file the program reads; a separate
 * function renders a question's figure to an image. lireQuestionnaireSource fills the
 * QuestionnaireSource that verifierCles and lignesQuestionnaire then read, so it runs first and
 * its result must be empty. In both later steps n picks the format: 0 for the 20-question
 * exercise, 1 to 5 for a 10-question questionnaire.
 */
#include "Exercices.h"

#include "assessment/FichiersEpreuves.h"
#include "assessment/Notation.h"

#include <QPainter>

QString lireQuestionnaireSource(const QString &texte, QuestionnaireSource &q)
{
    // Markers must open the line, so leading spaces make it unrecognised; a trailing carriage
    // return is removed by trimmed().
    const QStringList lignes = texte.split('\n');
    QuestionSource *courante = nullptr;
    for (int i = 0; i < lignes.size(); ++i) {
        const QString l = lignes[i];
        const QString ou = QStringLiteral("ligne %1 : ").arg(i + 1);
        if (l.trimmed().isEmpty())
            continue;
        if (l.startsWith(QLatin1String("# "))) {
            q.titre = l.mid(2).trimmed();
        } else if (l.startsWith(QLatin1String("? "))) {
            q.questions.push_back({l.mid(2).trimmed(), {}, -1, {}});
            // courante is re-pointed after each push_back, since growing the vector may move its
            // elements.
            courante = &q.questions.back();
        } else if (l.startsWith(QLatin1String("* ")) || l.startsWith(QLatin1String("- "))) {
            if (!courante)
                return ou + QStringLiteral("réponse avant toute question");
            if (courante->reponses.size() == 3)
                return ou + QStringLiteral("plus de trois réponses");
            if (l.startsWith('*')) {
                if (courante->bonne >= 0)
                    return ou + QStringLiteral("deux bonnes réponses");
                // The right answer's index is the count before appending: a '*' on the third
                // answer gives 2.
                courante->bonne = int(courante->reponses.size());
            }
            courante->reponses << l.mid(2).trimmed();
        } else if (l.startsWith(QLatin1String("@figure "))) {
            if (!courante)
                return ou + QStringLiteral("figure avant toute question");
            Figure f;
            f.genre = l.mid(8).section(' ', 0, 0);
            int j = i + 1;
            // Figure lines are kept raw up to the @fin line; i = j then skips them, and the loop's
            // ++i steps past @fin.
            for (; j < lignes.size() && lignes[j].trimmed() != QLatin1String("@fin"); ++j)
                f.lignes << lignes[j];
            if (j == lignes.size())
                return ou + QStringLiteral("figure sans @fin");
            const QString erreur = verifierFigure(f);
            if (!erreur.isEmpty())
                return ou + erreur;
            courante->figure = f;
            i = j;
        } else {
            return ou + QStringLiteral("ligne non reconnue « %1 »").arg(l);
        }
    }
    // Every structural check stops at its first error; a source with no questions passes.
    for (size_t k = 0; k < q.questions.size(); ++k)
        if (q.questions[k].reponses.size() != 3 || q.questions[k].bonne < 0)
            return QStringLiteral("question %1 : trois réponses dont une bonne attendues").arg(k + 1);
    return {};
}

QString verifierCles(const QuestionnaireSource &q, int n)
{
    const size_t nombre = n == 0 ? 20 : 10;
    if (q.questions.size() != nombre)
        return QStringLiteral("%1 questions attendues, %2 écrites").arg(nombre).arg(q.questions.size());
    for (size_t k = 0; k < nombre; ++k) {
        const int bonne = q.questions[k].bonne;
        // Exercise keys hold the answer from the third comma field on, compared with the 1-based
        // number; questionnaire keys hold one letter per question, so bonne 1 writes "2" or "B".
        const QString attendue = n == 0 ? cleExercice(int(k + 1)).section(',', 2)
                                        : cleQuestionnaire(n).mid(int(k), 1);
        const QString ecrite = n == 0 ? QString::number(bonne + 1) : QString(QChar('A' + bonne));
        if (ecrite != attendue)
            return QStringLiteral("question %1 : la bonne réponse doit être %2, pas %3").arg(k + 1).arg(attendue, ecrite);
    }
    return {};
}

QStringList lignesQuestionnaire(const QuestionnaireSource &q, int n)
{
    QStringList l;
    // Sets 1-based line ligne, padding with empty lines so skipped lines stay blank.
    auto poser = [&l](int ligne, const QString &texte) {
        while (l.size() < ligne)
            l << QString();
        l[ligne - 1] = texte;
    };
    if (n == 0) {
        poser(1, q.titre);
        poser(2, QStringLiteral("Choisissez une question par son numéro, puis la réponse 1, 2 ou 3."));
        for (int k = 1; k <= int(q.questions.size()) && k <= 20; ++k) {
            const LignesExercice pl = lignesExercice(k);
            const QuestionSource &s = q.questions[size_t(k - 1)];
            poser(pl.question, s.texte);
            for (int j = 0; j < 3; ++j)
                poser(pl.reponses[size_t(j)], s.reponses.value(j));
        }
        poser(141, l.value(140));
    } else {
        poser(1, q.titre);
        poser(2, QStringLiteral("Dix questions, une seule bonne réponse par question : A, B ou C."));
        for (int k = 1; k <= int(q.questions.size()) && k <= 10; ++k) {
            const QuestionSource &s = q.questions[size_t(k - 1)];
            poser(7 * k, s.texte);
            for (int j = 0; j < 3; ++j)
                poser(7 * k + 1 + j, s.reponses.value(j));
        }
        poser(73, l.value(72));
    }
    return l;
}

QImage dessinerImageQuestion(const Figure &f, QSize taille)
{
    QImage img(taille, QImage::Format_RGB32);
    img.fill(QColor(247, 246, 241));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double marge = 14;
    const double h = hauteurFigure(f);
    // e fits the figure inside a 14-pixel margin and the translation centres it; e.g. a 400 x 300
    // image and a 200 x 100 figure give min(1.86, 2.72) = 1.86.
    const double e = std::min((taille.width() - 2 * marge) / largeurFigure, (taille.height() - 2 * marge) / h);
    p.translate((taille.width() - largeurFigure * e) / 2, (taille.height() - h * e) / 2);
    p.scale(e, e);
    dessinerFigure(p, f);
    p.end();
    return img;
}
