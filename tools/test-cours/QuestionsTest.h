#pragma once
// The sample course's test program: its questions, its marking and the files
// it shares with Pedavin in the temporary folder ("Test.ini" and "Titre.ini"
// read, "Notest.ini" written; Windows-1252, CR LF).
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

struct QuestionTest
{
    QString enonce;
    QStringList reponses; // three
    int bonne;            // 0..2
};

// The questions of test n; tests without their own set take test 1's.
std::vector<QuestionTest> questionsDuTest(int numero);

// The score out of 20 for these choices (one per question, -1 unanswered).
int noteSur20(const std::vector<QuestionTest>& questions, const std::vector<int>& choix);

// What Pedavin left for the test: the test number (1 when unreadable) and
// the subject title ("Test.ini" line 2, or "Titre.ini" line 1 when absent).
struct DemandeTest
{
    int numero = 1;
    QString titre;
};
DemandeTest lireDemande(const QString& dossierTemporaire);

// The contents of "Notest.ini": the score on the first line.
QByteArray contenuNotest(int note);
