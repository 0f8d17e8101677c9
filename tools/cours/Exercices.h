#pragma once
// The course's assessment texts and question pictures, from their sources
// (sources/exercices/EXOn.txt, EXO1-20Q.txt; UTF-8):
//
//   # title line
//   ? question
//   * right answer        answers in display order (A, B, C or 1, 2, 3)
//   - wrong answer
//   @figure genre         optional picture of the question, as in the documents
//   ...
//   @fin
//
// The right answers must be where the program's keys expect them.
#include "Figures.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

struct QuestionSource
{
    QString texte;
    QStringList reponses;
    int bonne = -1; // 0..2
    std::optional<Figure> figure;
};

struct QuestionnaireSource
{
    QString titre;
    std::vector<QuestionSource> questions;
};

// Empty when read; else what is wrong, with the line number.
QString lireQuestionnaireSource(const QString &texte, QuestionnaireSource &q);

// Empty when the right answers match questionnaire n's key (1..5), or the
// exercise's keys when n is 0.
QString verifierCles(const QuestionnaireSource &q, int n);

// The file the program reads: questionnaire n's 73 lines, or the exercise's
// 141 lines (n = 0).
QStringList lignesQuestionnaire(const QuestionnaireSource &q, int n);

// A question's picture: the figure fitted on a light background.
QImage dessinerImageQuestion(const Figure &f, QSize taille);
