/*
 * Supplies the two question sets, the mark out of 20, the reading of the test request and the
 * bytes of the score file. questionsDuTest picks a set by number. noteSur20 compares each choice
 * with the question's bonne index. lireDemande reads the number and title from Test.ini, and falls
 * back to Titre.ini for the title. contenuNotest turns a score into file contents through
 * texteWindows.
 */
#include "QuestionsTest.h"

#include "app/FichierTexte.h"

namespace {
std::vector<QuestionTest> test1()
{
    // Each entry holds the statement, three answers, and the index of the right answer within that
    // list.
    return {
        {QStringLiteral("Quelle formule additionne les cellules B2 à B6 ?"),
         {QStringLiteral("=SOMME(B2:B6)"), QStringLiteral("=SOMME(B2;B6)"), QStringLiteral("=B2+B6")}, 0},
        {QStringLiteral("La formule =B2*$E$1 de la cellule C2 est recopiée en C3. Que contient C3 ?"),
         {QStringLiteral("=B3*$E$2"), QStringLiteral("=B3*$E$1"), QStringLiteral("=B2*$E$1")}, 1},
        {QStringLiteral("Où lit-on la formule de la cellule active ?"),
         {QStringLiteral("Dans la barre d'état"), QStringLiteral("Sur l'onglet de la feuille"),
          QStringLiteral("Dans la barre de formule")}, 2},
        {QStringLiteral("Comment Calc aligne-t-il un nombre qui vient d'être saisi ?"),
         {QStringLiteral("À droite de la cellule"), QStringLiteral("À gauche de la cellule"),
          QStringLiteral("Au centre de la cellule")}, 0},
        {QStringLiteral("Quelle fonction donne la plus petite valeur d'une plage ?"),
         {QStringLiteral("MOYENNE"), QStringLiteral("MIN"), QStringLiteral("NB")}, 1},
    };
}

std::vector<QuestionTest> test2()
{
    return {
        {QStringLiteral("Dans quel menu trouve-t-on le tri d'un tableau ?"),
         {QStringLiteral("Format"), QStringLiteral("Affichage"), QStringLiteral("Données")}, 2},
        {QStringLiteral("B2 vaut 10. Qu'affiche =SI(B2>=10;\"Admis\";\"Ajourné\") ?"),
         {QStringLiteral("Admis"), QStringLiteral("Ajourné"), QStringLiteral("FAUX")}, 0},
        {QStringLiteral("Quel diagramme montre la part de chaque élément dans un total ?"),
         {QStringLiteral("Un diagramme en colonnes"), QStringLiteral("Un diagramme en secteurs"),
          QStringLiteral("Un diagramme en lignes")}, 1},
        {QStringLiteral("Où règle-t-on les marges de la page avant d'imprimer ?"),
         {QStringLiteral("Format > Style de page…"), QStringLiteral("Fichier > Propriétés…"),
          QStringLiteral("Insertion > En-têtes et pieds de page")}, 0},
        {QStringLiteral("Comment envoyer un classeur à quelqu'un qui n'a pas de tableur ?"),
         {QStringLiteral("Enregistrer sous au format .ods"), QStringLiteral("Copier les cellules dans un courriel"),
          QStringLiteral("Fichier > Exporter au format PDF")}, 2},
    };
}
} // namespace

// Only 2 selects the second set. Any other value gets the first, including 3 and 4, which
// lireDemande accepts.
std::vector<QuestionTest> questionsDuTest(int numero) { return numero == 2 ? test2() : test1(); }

int noteSur20(const std::vector<QuestionTest>& questions, const std::vector<int>& choix)
{
    // An empty set scores 0, which also keeps the division below from dividing by zero.
    if (questions.empty())
        return 0;
    int justes = 0;
    // Only questions that have a choice are counted, and -1 never equals a bonne index. Integer
    // division truncates: with five questions, 3 right gives 60 / 5 = 12, so marks go in steps of
    // 4.
    for (size_t i = 0; i < questions.size() && i < choix.size(); ++i)
        if (choix[i] == questions[i].bonne)
            ++justes;
    return justes * 20 / int(questions.size());
}

DemandeTest lireDemande(const QString& dossierTemporaire)
{
    DemandeTest d;
    // A missing file gives an empty list, so value(0) is empty, toInt fails and numero keeps 1.
    const QStringList test = lireLignesTexte(dossierTemporaire + QStringLiteral("Test.ini")).value_or(QStringList());
    bool ok = false;
    const int n = test.value(0).trimmed().toInt(&ok);
    // Numbers outside 1 to 4, such as 0 or 7, are ignored and numero keeps its default.
    if (ok && n >= 1 && n <= 4)
        d.numero = n;
    d.titre = test.value(1).trimmed();
    if (d.titre.isEmpty())
        d.titre = lireLignesTexte(dossierTemporaire + QStringLiteral("Titre.ini")).value_or(QStringList()).value(0).trimmed();
    return d;
}

QByteArray contenuNotest(int note) { return texteWindows({QString::number(note)}); }
