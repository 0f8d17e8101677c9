// Courses made by someone else, broken in every way a medium can carry, loaded
// by the real main window with its real players: each case shows what the
// program does with it, and none may crash it, hang it or cost the learner's
// journal. The courses are made here, at test time, from a sound one.
#include "DossierProgramme.h"
#include "FauxModal.h"
#include "FauxServices.h"
#include "PdfEssai.h"
#include "app/EtatSession.h"
#include "app/FichierTexte.h"
#include "app/fenetres/Form1.h"
#include "assessment/FichiersEpreuves.h"
#include "assessment/fenetres/TRAVAIL.h"
#include "assessment/fenetres/TableauResultats.h"
#include "catalogue/Catalogue.h"
#include "catalogue/CheminCours.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "journal/FichierJournal.h"
#include "journal/fenetres/SessionJournal.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "media/fenetres/lecteurs/LecteurFlash.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString exemple = QStringLiteral(PEDAVIN_SOURCE_DIR "/cours/COURS-TABLEUR");

QByteArray lire(const QString& chemin)
{
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
}

QByteArray pdf(const QString& texte)
{
    QTemporaryDir d;
    const QString chemin = d.filePath(QStringLiteral("d.pdf"));
    ecrirePdf(chemin, {texte, texte + QStringLiteral(", page 2")});
    return lire(chemin);
}

// The bytes of a real video and a real movie of the sample course.
const QByteArray& video()
{
    static const QByteArray v = lire(exemple + QStringLiteral("/anim/C01L05.avi"));
    return v;
}
const QByteArray& film()
{
    static const QByteArray f = lire(exemple + QStringLiteral("/anim/T.swf"));
    return f;
}

// A course folder on disk, written by stored names (bytes), so a case can
// name files as an old CD-ROM does.
struct Support
{
    QByteArray racine; // the course folder's path, as stored

    void ecrire(const QByteArray& relatif, const QByteArray& contenu) const
    {
        const QByteArray chemin = racine + '/' + relatif;
        // Folders named in Windows-1252 cannot go through QDir.
        ::mkdir(racine.constData(), 0755);
        QByteArray dossier = racine;
        for (const QByteArray& partie : relatif.left(std::max<qsizetype>(0, relatif.lastIndexOf('/'))).split('/'))
            if (!partie.isEmpty())
                ::mkdir((dossier += '/' + partie).constData(), 0755);
        FILE* f = std::fopen(chemin.constData(), "wb");
        ASSERT_NE(f, nullptr) << chemin.constData();
        std::fwrite(contenu.constData(), 1, size_t(contenu.size()), f);
        std::fclose(f);
    }
    void fifo(const QByteArray& relatif) const
    {
        const QByteArray chemin = racine + '/' + relatif;
        ::unlink(chemin.constData());
        ASSERT_EQ(::mkfifo(chemin.constData(), 0644), 0) << chemin.constData();
    }
    void retirer(const QByteArray& relatif) const { QDir(QFile::decodeName(racine + '/' + relatif)).removeRecursively(); }
    QString chemin(const QByteArray& relatif) const { return nomDepuisOctets(racine + '/' + relatif); }
};

// The sound course every case starts from: a title, a chapter, a lesson with
// its video, a lesson with its movie, a questionnaire, the title movie, the
// skin and the questionnaire's text.
void coursSain(const Support& s)
{
    s.ecrire("textes/T-COURS QZ Essai.pdf", pdf(QStringLiteral("Titre")));
    s.ecrire("textes/C01-Chapitre 1 - Essai.pdf", pdf(QStringLiteral("Chapitre")));
    s.ecrire("textes/C01L01-Une vid\xc3\xa9o.pdf", pdf(QStringLiteral("Vidéo")));
    s.ecrire("textes/C01L02-Un film.pdf", pdf(QStringLiteral("Film")));
    s.ecrire("textes/C01L03-Questionnaire N\xc2\xb0" "1.pdf", pdf(QStringLiteral("Questionnaire")));
    s.ecrire("anim/T.swf", film());
    s.ecrire("anim/C01L01.avi", video());
    s.ecrire("anim/C01L02.swf", film());
    s.ecrire("fonds/skin7.jpg", lire(exemple + QStringLiteral("/fonds/skin7.jpg")));
    s.ecrire("exercices/textes/EXO1.txt", lire(exemple + QStringLiteral("/exercices/textes/EXO1.txt")));
}

struct Essai;

struct CasCours
{
    const char* nom;
    // The course folder's name in data.dat and on the medium.
    QString dossierCours;
    QByteArray dossierStocke;
    std::function<void(const Support&)> abimer; // after the sound course is written
    std::function<void(Essai&)> verifier;       // after the window has loaded
    std::function<void(ExecuteurScripte&)> avantChargement = nullptr; // boxes of the loading
};

struct Essai
{
    const Support& support;
    Form1& form;
    ServicesFactices& services;
    ExecuteurScripte& modal = *services.modal;

    NoeudLecon* noeud(const QString& cle) const { return form.treeview1->noeudParCle(cle); }
    QStringList cles() const
    {
        QStringList c;
        for (int i = 1; i <= form.treeview1->count(); ++i)
            c << form.treeview1->item(i)->key();
        return c;
    }
    // A click on a node, as the learner's; true when it recorded a journal line.
    bool cliquer(const QString& cle)
    {
        NoeudLecon* n = noeud(cle);
        EXPECT_NE(n, nullptr) << qPrintable(cle);
        const int16_t avant = etat().nombreEtapes;
        form.treeview1_MouseDown();
        form.treeview1_NodeClick(n);
        return etat().nombreEtapes == avant + 1;
    }
    ComposantVideo& avi() const { return *form.animation->AVI; }
    ComposantFlash& flash() const { return *form.animation->fl; }
    // Whether the Flash player holds a movie it could read.
    bool filmCharge() const { return dynamic_cast<LecteurFlash&>(flash()).moteur() != nullptr; }
    bool flashVisible() const { return flash().isVisibleTo(&form); }
    bool documentCharge() const { return form.PDF1->documentCharge; }
    // The window drawn, its document panel and players included.
    void peindre() const
    {
        form.PDF1->show();
        (void)form.grab();
    }
};

class CoursAbimes : public ::testing::TestWithParam<CasCours>
{
protected:
    void SetUp() override { reinitialiserEtat(); }

    ServicesFactices services_;
};

// The journal of the session saved, as the quit button saves it, and read
// back whole.
void journalIntact(Form1& form, const DossierProgramme& programme)
{
    const int16_t etapes = etat().nombreEtapes;
    ASSERT_GE(etapes, 1);
    etat().fichierJournal = programme.chemin(QStringLiteral("journal.rap"));
    ASSERT_TRUE(ecrireJournal(form)) << "the journal is saved";
    const auto lignes = lireLignesTexte(etat().fichierJournal);
    ASSERT_TRUE(lignes);
    const LectureJournal lu = lireFichierJournal(*lignes);
    ASSERT_TRUE(lu.journal) << qPrintable(lu.erreur);
    EXPECT_EQ(lu.journal->nombreEtapes, etapes);
}

void PrintTo(const CasCours& c, std::ostream* os) { *os << c.nom; }

} // namespace

TEST_P(CoursAbimes, LeProgrammeMontreCeQuIlPeutEtGardeLeJournal)
{
    const CasCours& cas = GetParam();
    const QString dossier = cas.dossierCours.isEmpty() ? QStringLiteral("COURS") : cas.dossierCours;
    // Questionnaire 1 is a ten-question one.
    QStringList configuration{QString(), QString(), QString(), QString(), QString(), dossier,
                              QStringLiteral("Découvrir le tableur LibreOffice Calc"), QString(), QStringLiteral("10")};
    DossierProgramme programme(configuration);
    const Support support{QFile::encodeName(programme.dossier.path()) + '/'
                          + (cas.dossierStocke.isEmpty() ? QFile::encodeName(dossier) : cas.dossierStocke)};
    // Names that are not UTF-8 are beyond QTemporaryDir's clean-up.
    struct Effacer
    {
        const QByteArray racine;
        ~Effacer() { std::filesystem::remove_all(racine.toStdString()); }
    } effacer{support.racine};
    coursSain(support);
    if (cas.abimer)
        cas.abimer(support);

    if (cas.avantChargement)
        cas.avantChargement(*services_.modal);
    Form1 form;
    form.Form_Load();
    Essai essai{support, form, services_};
    if (cas.verifier)
        cas.verifier(essai);
    essai.peindre();
    EXPECT_EQ(services_.modal->restantes(), 0) << "every box the case expected came";
    journalIntact(form, programme);
}

namespace {

QString texte(const char* utf8) { return QString::fromUtf8(utf8); }

// What the sound course gives, checked where a case leaves it whole.
void leconsJouent(Essai& e)
{
    EXPECT_TRUE(e.cliquer(QStringLiteral("C01L01")));
    EXPECT_TRUE(e.documentCharge());
    EXPECT_GT(e.avi().length(), 0) << "the video is loaded";
    EXPECT_TRUE(e.cliquer(QStringLiteral("C01L02")));
    EXPECT_EQ(e.flash().movie(), e.support.chemin("anim/C01L02.swf"));
    EXPECT_TRUE(e.filmCharge());
    EXPECT_TRUE(e.flashVisible());
}

// Questionnaire 1 started from its node, shown to the action, then left.
void ensuiteQuestionnaire(Essai& e, std::function<void(TRAVAIL&)> action)
{
    e.modal.ensuite([action](QDialog& d) {
        auto* w = qobject_cast<TRAVAIL*>(&d);
        ASSERT_NE(w, nullptr) << d.metaObject()->className();
        action(*w);
        cliquer(w->sscommand1[2]);
    });
    // No rotation: position 1 shows question 1.
    e.form.resultats->tirerDecalage = [] { return int16_t(10); };
    EXPECT_TRUE(e.cliquer(QStringLiteral("C01L03")));
    e.form.lancer_Q();
}

// Names of every length a file system allows (1 to 255 bytes), one a lesson
// document under chapter C01; their text is all that is left after the key.
void nomsDeToutesLongueurs(const Support& s)
{
    for (int n = 1; n <= 255; ++n) {
        QByteArray nom = "C01L" + QByteArray::number(100 + n).right(2) + "-";
        // Multi-byte characters too: the limit is in bytes, and a name cut
        // inside one is no longer UTF-8.
        while (nom.size() + 4 < n)
            nom += (nom.size() % 3 ? "x" : "\xc3\xa9");
        nom = n >= 11 ? nom.left(n - 4) + ".pdf" : QByteArray("C01L01-x.pdf").right(n);
        s.ecrire("textes/" + nom, QByteArray());
    }
}

const std::vector<CasCours> cas = {
    {"CoursSain", {}, {}, nullptr, leconsJouent},

    {"NomsDeToutesLongueurs", {}, {}, nomsDeToutesLongueurs,
     [](Essai& e) {
         // The tree is the plan of the names, whatever their length.
         const QStringList noms = listerFichiers(e.support.chemin("textes"), QStringLiteral("*.pdf"));
         EXPECT_EQ(size_t(e.form.treeview1->count()), planifierArbre(classerDocuments(noms)).noeuds.size());
         for (const QString& cle : e.cles())
             EXPECT_TRUE(e.cliquer(cle)) << qPrintable(cle);
         // The longest title is cut to 90 characters in the caption.
         EXPECT_LE(e.form.Label8[0]->text().size(), 90 + 12);
     }},

    {"ClesEnDouble", {}, {},
     [](const Support& s) {
         s.ecrire("textes/C01L01-Doublon de la le\xc3\xa7on.pdf", pdf(QStringLiteral("Doublon")));
         s.ecrire("textes/c01l01-Minuscules.pdf", QByteArray());
         s.ecrire("textes/C01-Second chapitre 1.pdf", QByteArray());
         s.ecrire("textes/T-Second titre.pdf", QByteArray());
     },
     [](Essai& e) {
         // The first name of a key in the lists' order makes the node; the
         // others are left out, as the tree refuses a key it has.
         EXPECT_EQ(e.cles().count(QStringLiteral("C01L01")), 1);
         EXPECT_EQ(e.noeud(QStringLiteral("C01L01"))->text(), texte("Doublon de la leçon"));
         EXPECT_EQ(e.cles().count(QStringLiteral("C01")), 1);
         EXPECT_EQ(e.cles().count(QStringLiteral("T")), 1);
         // The lesson opens its own document, and the key's video.
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L01")));
         EXPECT_EQ(etat().cheminDocument, e.support.chemin("textes/C01L01-Doublon de la le\xc3\xa7on.pdf"));
         EXPECT_TRUE(e.documentCharge());
         EXPECT_GT(e.avi().length(), 0);
         EXPECT_EQ(e.noeud(QStringLiteral("c01l01")), nullptr) << "its chapter c01 does not exist";
     }},

    {"SansDossierTextes", {}, {}, [](const Support& s) { s.retirer("textes"); },
     [](Essai& e) {
         // Without its text folder the course is not found: the box asks for
         // the CD-ROM, and Annuler leaves.
         EXPECT_TRUE(e.form.abandonne());
         ASSERT_EQ(e.modal.vues.size(), 1u);
         EXPECT_EQ(e.modal.vues[0].titre, QStringLiteral("Recherche des cours"));
     },
     [](ExecuteurScripte& m) { m.repondre(QStringLiteral("Annuler")); }},

    {"SansDossiersAnimExercicesFonds", {}, {},
     [](const Support& s) {
         s.retirer("anim");
         s.retirer("exercices");
         s.retirer("fonds");
     },
     [](Essai& e) {
         EXPECT_TRUE(e.form.chargementTermine());
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L01")));
         EXPECT_TRUE(e.documentCharge());
         EXPECT_EQ(e.avi().length(), 0) << "no animation: both players stay empty";
         EXPECT_FALSE(e.flashVisible());
         // The questionnaire runs on empty texts.
         ensuiteQuestionnaire(e, [](TRAVAIL& w) { EXPECT_EQ(w.Label1->text(), QString()); });
     }},

    {"CinqCentsAnimations", {}, {},
     [](const Support& s) {
         // Lessons C01L00 .. C05L99, the first 250 with a video, the others a
         // movie; every animation is the same small file.
         for (int i = 0; i < 500; ++i) {
             const QByteArray cle = "C0" + QByteArray::number(1 + i / 100) + "L" + QByteArray::number(100 + i % 100).right(2);
             if (i % 100 == 0 && i > 0)
                 s.ecrire("textes/" + cle.left(3) + "-Chapitre.pdf", QByteArray());
             s.ecrire("textes/" + cle + "-Le\xc3\xa7on.pdf", QByteArray());
             s.ecrire("anim/" + cle + (i < 250 ? ".avi" : ".swf"), i < 250 ? video() : film());
         }
     },
     [](Essai& e) {
         // The inventory keeps numbers 7 to 300: the videos first, then the
         // first movies; a lesson whose animation comes later plays nothing.
         EXPECT_TRUE(e.cliquer(QStringLiteral("C03L49")));
         EXPECT_GT(e.avi().length(), 0);
         EXPECT_TRUE(e.cliquer(QStringLiteral("C03L50")));
         EXPECT_TRUE(e.flashVisible()) << "the first movie after the videos, number 258, is kept";
         EXPECT_EQ(e.flash().movie(), e.support.chemin("anim/C03L50.swf"));
         EXPECT_TRUE(e.cliquer(QStringLiteral("C05L99")));
         EXPECT_FALSE(e.flashVisible()) << "the 500th animation is past number 300";
         EXPECT_EQ(e.avi().length(), 0);
     }},

    {"NomsWindows1252", texte("COURS-ÉTÉ"), QByteArray("COURS-\xc9T\xc9"),
     [](const Support& s) {
         // An old CD-ROM: the folder and a document named in Windows-1252.
         s.ecrire("textes/C01L04-Le\xe7on d'\xe9t\xe9.pdf", pdf(QStringLiteral("Été")));
         s.ecrire("anim/C01L04.avi", video());
         s.ecrire("exercices/textes/EXO1.txt", "Titre\r\n\r\n\r\n\r\n\r\n\r\nPremi\xe8re question\r\n");
     },
     [](Essai& e) {
         EXPECT_TRUE(e.form.chargementTermine());
         EXPECT_TRUE(e.filmCharge()) << "the title movie is read by its stored name";
         ASSERT_NE(e.noeud(QStringLiteral("C01L04")), nullptr);
         EXPECT_EQ(e.noeud(QStringLiteral("C01L04"))->text(), texte("Leçon d'été"));
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L04")));
         EXPECT_TRUE(e.documentCharge());
         EXPECT_GT(e.avi().length(), 0);
         // The desktop is given the document, which lies inside the course.
         e.form.PDF1->Label23_Click(3);
         EXPECT_EQ(e.services.lanceur->ouverts, QStringList{e.support.chemin("textes/C01L04-Le\xe7on d'\xe9t\xe9.pdf")});
         leconsJouent(e);
         ensuiteQuestionnaire(e, [](TRAVAIL& w) { EXPECT_EQ(w.Label1->text(), texte("Première question")); });
     }},

    {"FichiersIllisibles", {}, {},
     [](const Support& s) {
         // Files that cannot be read: FIFOs where the program opens fixed
         // names (a reader would wait for ever), a folder and a dangling link
         // named as documents, a document without read permission.
         s.fifo("anim/T.swf");
         s.fifo("fonds/skin7.jpg");
         s.fifo("exercices/textes/EXO1.txt");
         s.fifo("anim/C01L01.avi");
         ::mkdir((s.racine + "/textes/C01L05-Un dossier.pdf").constData(), 0755);
         ::symlink("/nulle/part.pdf", (s.racine + "/textes/C01L06-Un lien mort.pdf").constData());
         ::chmod((s.racine + "/textes/C01L02-Un film.pdf").constData(), 0);
     },
     [](Essai& e) {
         EXPECT_TRUE(e.form.chargementTermine());
         EXPECT_FALSE(e.filmCharge()) << "the title movie is not waited for";
         EXPECT_EQ(e.noeud(QStringLiteral("C01L05")), nullptr) << "only files make nodes";
         EXPECT_EQ(e.noeud(QStringLiteral("C01L06")), nullptr);
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L01")));
         EXPECT_EQ(e.avi().length(), 0) << "the video is not waited for";
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L02")));
         // Only root reads a file without permission.
         EXPECT_EQ(e.documentCharge(), ::geteuid() == 0);
         ensuiteQuestionnaire(e, [](TRAVAIL& w) { EXPECT_EQ(w.Label1->text(), QString()); });
     }},

    {"FichiersVidesEtTronques", {}, {},
     [](const Support& s) {
         const QByteArray unPdf = pdf(QStringLiteral("Tronqué"));
         s.ecrire("textes/C01L01-Une vid\xc3\xa9o.pdf", QByteArray());
         s.ecrire("anim/C01L01.avi", QByteArray());
         s.ecrire("textes/C01L02-Un film.pdf", unPdf.left(unPdf.size() / 2));
         s.ecrire("anim/C01L02.swf", QByteArray());
         s.ecrire("textes/C01L04-Vid\xc3\xa9o tronqu\xc3\xa9" "e.pdf", unPdf.left(40));
         s.ecrire("anim/C01L04.avi", video().left(video().size() / 2));
         s.ecrire("textes/C01L05-Film tronqu\xc3\xa9.pdf", QByteArray());
         s.ecrire("anim/C01L05.swf", film().left(film().size() / 3));
         s.ecrire("anim/T.swf", film().left(100));
         s.ecrire("exercices/textes/EXO1.txt", QByteArray());
     },
     [](Essai& e) {
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L01")));
         EXPECT_FALSE(e.documentCharge());
         EXPECT_EQ(e.avi().length(), 0);
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L02")));
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L04")));
         // Half a video plays the frames it holds, to its end, which is
         // handled as the end of any video.
         const int16_t fin = e.avi().length();
         EXPECT_GT(fin, 0);
         QSignalSpy positions(e.form.animation, &ZoneAnimation::positionChangee);
         e.avi().setPosition(fin);
         bool finAnnoncee = false;
         for (const QList<QVariant>& p : positions)
             finAnnoncee |= p.at(0).value<int16_t>() == fin && p.at(1).value<int16_t>() == fin;
         EXPECT_TRUE(finAnnoncee);
         EXPECT_EQ(e.avi().position(), 0) << "the end rewinds the video";
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L05")));
         ensuiteQuestionnaire(e, [](TRAVAIL& w) { EXPECT_EQ(w.Label1->text(), QString()); });
     }},

    {"SupportRetireEnCoursDeLecon", {}, {}, nullptr,
     [](Essai& e) {
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L01")));
         ASSERT_GT(e.avi().length(), 0);
         // The medium goes while the video plays and the document is shown:
         // the open files lose their data, the folder disappears.
         ASSERT_EQ(::truncate((e.support.racine + "/anim/C01L01.avi").constData(), 0), 0);
         ASSERT_EQ(::truncate((e.support.racine + "/textes/C01L01-Une vid\xc3\xa9o.pdf").constData(), 0), 0);
         const QString ailleurs = QFile::decodeName(e.support.racine + "-retire");
         ASSERT_TRUE(QDir().rename(QFile::decodeName(e.support.racine), ailleurs));
         e.avi().setPosition(e.avi().length() / 2);
         e.avi().setPosition(e.avi().length());
         e.peindre();
         // The next lesson asks for the CD-ROM; Ok gives the tree back.
         e.modal.repondre(QStringLiteral("Ok"));
         EXPECT_FALSE(e.cliquer(QStringLiteral("C01L02")));
         ASSERT_EQ(e.modal.vues.size(), 1u);
         EXPECT_EQ(e.modal.vues[0].titre, QStringLiteral("Recherche des cours"));
         // The medium back, the lesson opens.
         ASSERT_TRUE(QDir().rename(ailleurs, QFile::decodeName(e.support.racine)));
         EXPECT_TRUE(e.cliquer(QStringLiteral("C01L02")));
         EXPECT_TRUE(e.documentCharge());
     }},
};

} // namespace

INSTANTIATE_TEST_SUITE_P(Supports, CoursAbimes, ::testing::ValuesIn(cas),
                         [](const auto& info) { return std::string(info.param.nom); });
