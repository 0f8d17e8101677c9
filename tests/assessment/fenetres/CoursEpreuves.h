#pragma once
// A loaded main window on a course with every kind of assessment: five
// questionnaires, the exercise file, two tests and a test program, beside a
// program folder of its own and with a temporary folder of its own for the
// exchange files. Question texts are marked so a test reads which question
// is shown: line 7q of EXOn.txt is "Qn.q", its answers "Qn.q A", "Qn.q B",
// "Qn.q C".
#include "DossierProgramme.h"
#include "FauxLecteurs.h"
#include "FauxModal.h"
#include "FauxServices.h"
#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/ZoneCliquable.h"
#include "assessment/fenetres/TableauResultats.h"
#include "catalogue/fenetres/ArbreLecons.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace epreuves {

inline QStringList configuration(const QString& typeQuestionnaire1)
{
    QStringList c{QStringLiteral("C01L01.avi"), QStringLiteral("C01L02.avi"), QString(), QString(), QString(),
                  QStringLiteral("COURS"), QStringLiteral("Découvrir le tableur"), QString(), typeQuestionnaire1,
                  QStringLiteral("N"), QStringLiteral("LibreOffice Calc")};
    while (c.size() < 15)
        c << QString();
    return c;
}

inline void ecrire(const QString& chemin, const QByteArray& contenu)
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(contenu);
}

// The text of questionnaire n: lines 1..6 free, then each question's text and
// answers at 7q .. 7q + 3, three free lines after them.
inline QByteArray texteQuestionnaire(int n, int lignes = 73)
{
    QStringList l;
    for (int i = 1; i <= lignes; ++i) {
        const int q = i / 7, r = i % 7;
        if (q >= 1 && q <= 10 && r == 0)
            l << QStringLiteral("Q%1.%2").arg(n).arg(q);
        else if (q >= 1 && q <= 10 && r <= 3)
            l << QStringLiteral("Q%1.%2 %3").arg(n).arg(q).arg(QChar('A' + r - 1));
        else
            l << QStringLiteral("libre %1").arg(i);
    }
    return l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// The exercise: question k's line reads "E<k>", its answers "E<k>.1".."E<k>.3".
inline QByteArray texteExercice();

struct CoursEpreuves : DossierProgramme
{
    explicit CoursEpreuves(const QString& typeQuestionnaire1 = QStringLiteral("10"))
        : DossierProgramme(configuration(typeQuestionnaire1))
    {
        racine = ajouterCours(
            {QStringLiteral("T-COURS QZ Tableur.pdf"), QStringLiteral("C01-Chapitre 1 - Découvrir le tableur.pdf"),
             QStringLiteral("C01L01-Ouvrir LibreOffice Calc.pdf"), QStringLiteral("C01L02-Saisir des nombres.pdf"),
             QStringLiteral("C01L03-Questionnaire N°1.pdf"), QStringLiteral("C01L04-Questionnaire N°2.pdf"),
             QStringLiteral("C01L05-Questionnaire N°3.pdf"), QStringLiteral("C01L06-Questionnaire N°4.pdf"),
             QStringLiteral("C01L07-Test N°1.pdf"), QStringLiteral("C01L08-Test N°3.pdf"),
             QStringLiteral("C01L09-Questionnaire N°5.pdf")},
            {QStringLiteral("C01L01.avi"), QStringLiteral("C01L04.avi"), QStringLiteral("C01L07.avi"),
             QStringLiteral("T.swf")});
        for (int n = 1; n <= 5; ++n)
            ecrire(racine + QStringLiteral("/exercices/textes/EXO%1.txt").arg(n), texteQuestionnaire(n));
        ecrire(racine + QStringLiteral("/exercices/textes/EXO1-20Q.txt"), texteExercice());
        programmeTest(QByteArray("\x7f" "ELF\x02\x01\x01", 7), true);
        temporaire = temporaires.path() + QLatin1Char('/');
        ancienTmpdir = qgetenv("TMPDIR");
        qputenv("TMPDIR", temporaires.path().toLocal8Bit());
    }
    ~CoursEpreuves()
    {
        if (ancienTmpdir.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", ancienTmpdir);
    }

    void programmeTest(const QByteArray& contenu, bool executable)
    {
        const QString chemin = racine + QStringLiteral("/Tests/Test.exe");
        QFile::remove(chemin);
        ecrire(chemin, contenu);
        QFile::Permissions p = QFile::ReadOwner | QFile::WriteOwner;
        if (executable)
            p |= QFile::ExeOwner;
        QFile::setPermissions(chemin, p);
    }

    QString racine;
    QTemporaryDir temporaires;
    QString temporaire; // the exchange files' folder, ending with "/"
    QByteArray ancienTmpdir;
};

inline QByteArray texteExercice()
{
    QStringList l;
    for (int i = 1; i <= 141; ++i)
        l << QStringLiteral("libre %1").arg(i);
    // The lines the exercise reads, by question: text then answers 1..3.
    const int lignes[21][4] = {{},
        {4, 5, 7, 8}, {11, 12, 13, 15}, {18, 19, 21, 22}, {25, 26, 27, 29}, {32, 34, 35, 36},
        {39, 40, 42, 43}, {46, 47, 48, 50}, {53, 55, 56, 57}, {60, 61, 62, 64}, {67, 68, 70, 71},
        {74, 76, 77, 78}, {81, 82, 84, 85}, {88, 90, 91, 92}, {95, 96, 98, 99}, {102, 104, 105, 106},
        {109, 110, 111, 113}, {116, 117, 118, 120}, {123, 124, 126, 127}, {130, 132, 133, 134},
        {137, 138, 140, 141}};
    for (int k = 1; k <= 20; ++k) {
        l[lignes[k][0] - 1] = QStringLiteral("E%1").arg(k);
        for (int j = 1; j <= 3; ++j)
            l[lignes[k][j] - 1] = QStringLiteral("E%1.%2").arg(k).arg(j);
    }
    return l.join(QStringLiteral("\r\n")).toLatin1() + "\r\n";
}

// The loaded main window on that course, with players that only remember,
// the question rotation fixed and the question video player kept.
struct FenetreEpreuves : ::testing::Test
{
    explicit FenetreEpreuves(const QString& typeQuestionnaire1 = QStringLiteral("10"))
        : cours(typeQuestionnaire1)
    {
        reinitialiserEtat();
        form = std::make_unique<Form1>();
        video = new FauxVideo;
        flash = new FauxFlash;
        form->installerLecteurs(flash, video);
        form->Form_Load();
        tableau = form->resultats;
        tableau->tirerDecalage = [this] { return decalage; };
        tableau->fabriqueVideo = [this] {
            videoQuestion = new FauxVideo;
            return videoQuestion;
        };
    }

    NoeudLecon* noeud(const QString& texte) const
    {
        for (int i = 1; i <= form->treeview1->count(); ++i)
            if (form->treeview1->item(i)->text().startsWith(texte))
                return form->treeview1->item(i);
        return nullptr;
    }
    // A click on the node whose text begins so, then the launch its button starts.
    void selectionner(const QString& texte) { form->treeview1_NodeClick(noeud(texte)); }
    void lancer(const QString& texte)
    {
        selectionner(texte);
        form->lancer_Q();
    }
    QString derniereAction() const { return etat().parcours.action[size_t(etat().nombreEtapes)]; }
    QStringList classesVues() const
    {
        QStringList c;
        for (const auto& v : modal.vues)
            c << v.classe;
        return c;
    }
    QString valeur(int index) const { return tableau->Label10[size_t(index)]->text(); }
    bool visible(int index) const { return tableau->Label10[size_t(index)]->isVisibleTo(form.get()); }

    CoursEpreuves cours;
    ServicesFactices services_;
    ExecuteurScripte& modal = *services_.modal;
    std::unique_ptr<Form1> form;
    TableauResultats* tableau = nullptr;
    FauxVideo* video = nullptr;
    FauxFlash* flash = nullptr;
    FauxVideo* videoQuestion = nullptr;
    int16_t decalage = 10;
};

// Runs the next modal window, of this class, through the action.
template <typename Fenetre>
void ensuite(ExecuteurScripte& modal, std::function<void(Fenetre&)> action)
{
    modal.ensuite([action](QDialog& d) {
        auto* f = qobject_cast<Fenetre*>(&d);
        ASSERT_NE(f, nullptr) << "expected " << Fenetre::staticMetaObject.className() << ", got "
                              << d.metaObject()->className();
        action(*f);
    });
}

} // namespace epreuves
