/*
 * Tests the search for a course folder across candidate places. The emplacements helper builds the
 * candidate list: the program folder, then the system volumes in their order, then a fallback
 * folder. rechercherCours probes the candidates in that order through callbacks built by Guichet,
 * which records each probe, cue, pointer change and box so that the tests can check the order of
 * events and the box answers. The Recherche fixture resets the shared session state before and
 * after each test and names the course folder "Bureautique", which the retry box text quotes.
 */
#include "DossierEssai.h"

#include "app/EtatSession.h"
#include "catalogue/RechercheCours.h"
#include "plateforme/VolumesSysteme.h"

#include <QFileInfo>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Passes the volumes to CHERCHEDRIVE, then lets completerEmplacements add the program folder and
// the fallback; the first test shows the resulting order.
Emplacements emplacements(const QStringList& volumes, const QString& programme,
                          const QString& secours = QStringLiteral("/srv/pedavin"))
{
    Emplacements e;
    CHERCHEDRIVE(e, volumes);
    completerEmplacements(e, programme, secours);
    return e;
}

// Records what the search loop asks of the window side.
struct Guichet
{
    QStringList reponses;       // answers given to the retry box, in turn
    QStringList sondes;         // candidates probed
    QStringList evenements;     // cues, pointer changes and boxes, in order
    QStringList contiennent;    // candidates that hold the course
    std::function<void()> aLaBoite; // runs when the box opens (a CD-ROM inserted...)
    // Left empty unless a test sets it, so rechercherCours gets no volumes callback and cannot
    // list the volumes again.
    std::optional<QStringList> volumes; // the system's volumes, when the loop may list them again
    // Counts calls to the volumes callback, so a test can check how often the loop lists the
    // volumes again.
    int listages = 0;
    struct Boite { int16_t icone; QString texte; int16_t boutons; QString titre; int16_t sonAutorise; };
    std::vector<Boite> boites;

    // Every lambda captures this, so the Guichet must outlive the returned callbacks. A test can
    // change contiennent or volumes from aLaBoite while a box is up, and the next pass sees the
    // change.
    RappelsRecherche rappels()
    {
        RappelsRecherche r;
        r.contientCours = [this](const QString& lieu, const QString&) {
            sondes.append(lieu);
            return contiennent.contains(lieu);
        };
        r.afficherMessage = [this](int16_t icone, const QString& texte, int16_t boutons, const QString& titre) {
            evenements.append(QStringLiteral("boite"));
            // Takes a copy of sonAutorise at the moment the box opens, so a test can check the
            // flag as it stood then, not as it stands after the search.
            boites.push_back({icone, texte, boutons, titre, etat().sonAutorise});
            if (aLaBoite)
                aLaBoite();
            // Answers are used in order; once none are left the box returns an empty QString,
            // which the retry test treats like an answer other than Ok or Annuler.
            return reponses.isEmpty() ? QString() : reponses.takeFirst();
        };
        r.jouerSonMCI = [this](const QString& son) { evenements.append(QStringLiteral("son ") + son); };
        r.curseurAttente = [this](bool attente) {
            evenements.append(attente ? QStringLiteral("sablier") : QStringLiteral("défaut"));
        };
        if (volumes)
            r.volumes = [this] {
                ++listages;
                return *volumes;
            };
        return r;
    }
};

class Recherche : public testing::Test
{
protected:
    // The course folder name must be set before any search, because the loop probes for it and the
    // retry box text names it.
    void SetUp() override
    {
        reinitialiserEtat();
        etat().dossierCours = QStringLiteral("Bureautique");
    }
    void TearDown() override { reinitialiserEtat(); }
};

} // namespace

// With three volumes the list holds five entries and nombreLecteurs counts only the three volumes;
// with no volumes only the program folder and the fallback remain.
TEST(Emplacements, ProgramFolderThenVolumesInSystemOrderThenFallback)
{
    Emplacements e = emplacements({QStringLiteral("/"), QStringLiteral("/media/cdrom"),
                                         QStringLiteral("/media/usb")},
                                        QStringLiteral("/opt/pedavin"));
    EXPECT_EQ(e.nombreLecteurs, 3);
    EXPECT_EQ(e.listeEmplacements,
              (std::vector<QString>{QStringLiteral("/opt/pedavin"), QStringLiteral("/"), QStringLiteral("/media/cdrom"),
                                    QStringLiteral("/media/usb"), QStringLiteral("/srv/pedavin")}));
    const Emplacements vide = emplacements({}, QStringLiteral("/opt/pedavin"));
    EXPECT_EQ(vide.nombreLecteurs, 0);
    EXPECT_EQ(vide.listeEmplacements, (std::vector<QString>{QStringLiteral("/opt/pedavin"), QStringLiteral("/srv/pedavin")}));
}

// 61 volumes give nombreLecteurs 61, and the last volume sits at index 61 because index 0 holds
// the program folder.
TEST(Emplacements, ManyVolumesAreAllKept)
{
    QStringList v;
    for (int i = 0; i < 60; ++i)
        v.append(QStringLiteral("/snap/paquet%1").arg(i));
    v.append(QStringLiteral("/media/cdrom"));
    Emplacements e = emplacements(v, QStringLiteral("/opt/p"));
    EXPECT_EQ(e.nombreLecteurs, 61);
    EXPECT_EQ(e.listeEmplacements[61], QStringLiteral("/media/cdrom"));
}

// Uses the real volumes of the machine running the test: a set of the same entries must be as
// large as the list, so no entry repeats, and no entry is empty.
TEST(Emplacements, SystemVolumesHaveNoDuplicatesAndNoEmptyRoots)
{
    const QStringList v = VolumesSysteme().volumes();
    EXPECT_EQ(v.size(), QSet<QString>(v.begin(), v.end()).size());
    EXPECT_FALSE(v.contains(QString()));
}

// The candidates are /opt/pedavin, /, /media/cdrom, /media/usb and /srv/pedavin, so the expected
// probe count is the winner's 1-based position. For example, when /media/usb and the fallback both
// hold the course, probing stops at /media/usb after 4 probes. When a course is found no box
// opens.
TEST_F(Recherche, FirstCandidateHoldingTheCourseWins)
{
    const struct { const char* nom; QStringList contiennent; const char* gagnant; int sondes; } cas[] = {
        {"BesideTheProgramBeatsTheCdRom", {"/opt/pedavin", "/media/cdrom"}, "/opt/pedavin", 1},
        {"FirstVolumeInSystemOrder", {"/media/usb", "/media/cdrom"}, "/media/cdrom", 3},
        {"VolumeBeatsFallback", {"/srv/pedavin", "/media/usb"}, "/media/usb", 4},
        {"FallbackLast", {"/srv/pedavin"}, "/srv/pedavin", 5},
    };
    Emplacements e = emplacements({QStringLiteral("/"), QStringLiteral("/media/cdrom"), QStringLiteral("/media/usb")},
                                        QStringLiteral("/opt/pedavin"));
    for (const auto& c : cas) {
        Guichet g;
        g.contiennent = c.contiennent;
        EXPECT_EQ(rechercherCours(e, etat(), g.rappels()), IssueRecherche::Trouve) << c.nom;
        EXPECT_EQ(etat().lecteurCours, QString::fromUtf8(c.gagnant)) << c.nom;
        EXPECT_EQ(g.sondes.size(), c.sondes) << c.nom;
        EXPECT_TRUE(g.boites.empty()) << c.nom;
    }
}

// "a:" and "b:" are never probed, yet "A:" is, so the skip matches those names case by case. "a:"
// holds the course but is skipped, so the search goes on to "A:", which does not hold it, and then
// finds the course in the fallback.
TEST_F(Recherche, FloppyNamesAreSkipped)
{
    Emplacements e = emplacements({QStringLiteral("a:"), QStringLiteral("A:"), QStringLiteral("b:")},
                                        QStringLiteral("/opt/p"));
    Guichet g;
    g.contiennent = {QStringLiteral("a:"), QStringLiteral("/srv/pedavin")};
    EXPECT_EQ(rechercherCours(e, etat(), g.rappels()), IssueRecherche::Trouve);
    EXPECT_EQ(g.sondes, (QStringList{QStringLiteral("/opt/p"), QStringLiteral("A:"), QStringLiteral("/srv/pedavin")}));
}

// A pass that finds nothing opens the box. "Ok" starts a new pass, "Annuler" gives Quitter, and
// any other answer or none gives Poursuivre; in both of those cases lecteurCours is left on the
// last candidate probed. For example, "OkTwiceThenAnnuler" makes three passes of four probes each,
// so 12 probes and 3 boxes.
TEST_F(Recherche, RetryBoxOutcomes)
{
    // Four candidates a pass: /opt/p, /, /media/cdrom, /srv/pedavin.
    const struct { const char* nom; QStringList reponses; bool cdInsere; IssueRecherche issue; int boites; const char* lecteur; int sondes; } cas[] = {
        {"OkThenFoundOnTheSecondPass", {"Ok"}, true, IssueRecherche::Trouve, 1, "/media/cdrom", 4 + 3},
        {"OkTwiceThenAnnuler", {"Ok", "Ok", "Annuler"}, false, IssueRecherche::Quitter, 3, "/srv/pedavin", 12},
        {"Annuler", {"Annuler"}, false, IssueRecherche::Quitter, 1, "/srv/pedavin", 4},
        {"OtherAnswerGoesOnWithTheLastCandidate", {"Non"}, false, IssueRecherche::Poursuivre, 1, "/srv/pedavin", 4},
        {"NoAnswer", {}, false, IssueRecherche::Poursuivre, 1, "/srv/pedavin", 4},
    };
    Emplacements e = emplacements({QStringLiteral("/"), QStringLiteral("/media/cdrom")}, QStringLiteral("/opt/p"));
    for (const auto& c : cas) {
        Guichet g;
        g.reponses = c.reponses;
        if (c.cdInsere)
            g.aLaBoite = [&g] { g.contiennent = {QStringLiteral("/media/cdrom")}; };
        EXPECT_EQ(rechercherCours(e, etat(), g.rappels()), c.issue) << c.nom;
        EXPECT_EQ(int(g.boites.size()), c.boites) << c.nom;
        EXPECT_EQ(etat().lecteurCours, QString::fromUtf8(c.lecteur)) << c.nom;
        EXPECT_EQ(g.sondes.size(), c.sondes) << c.nom;
    }
}

TEST_F(Recherche, RetryBoxTextCueAndPointer)
{
    // The cue is disabled first, so the checks below show that the search turns it back on before
    // the first box opens.
    etat().sonAutorise = FAUX;
    // With no volumes, each pass probes only /opt/p and /srv/pedavin before the box opens.
    Emplacements e = emplacements({}, QStringLiteral("/opt/p"));
    Guichet g;
    g.reponses = {QStringLiteral("Ok"), QStringLiteral("Annuler")};
    rechercherCours(e, etat(), g.rappels());
    ASSERT_EQ(g.boites.size(), 2u);
    const auto& b = g.boites[0];
    EXPECT_EQ(b.icone, 2);
    EXPECT_EQ(b.boutons, 0);
    EXPECT_EQ(b.titre, QStringLiteral("Recherche des cours"));
    EXPECT_EQ(b.texte, QStringLiteral("Pedavin ne trouve pas le dossier :  Bureautique\r insérez le CDROM approprié "
                                      "dans un lecteur \rpuis \"Ok\" pour recommencer,\rsinon \"Annuler \" pour "
                                      "Quitter l'application"));
    EXPECT_EQ(b.sonAutorise, VRAI);
    EXPECT_EQ(etat().sonAutorise, VRAI); // left raised after the media-control cue
    // Each box is preceded by the click cue and the default pointer. After "Ok" the hourglass
    // comes before the next pass.
    EXPECT_EQ(g.evenements, (QStringList{QStringLiteral("son clic.wav"), QStringLiteral("défaut"), QStringLiteral("boite"),
                                         QStringLiteral("sablier"), QStringLiteral("son clic.wav"),
                                         QStringLiteral("défaut"), QStringLiteral("boite")}));
}

// The files are real, so this run uses the real contientCours. The program folder lacks a T-Cours
// document, so it misses. The cdrom folder spells both the folder and the document in capitals yet
// wins before usb, which shows that names are matched ignoring case.
TEST_F(Recherche, RealFoldersWithTitleDocumentsIgnoringCase)
{
    DossierEssai d;
    d.fichier(QStringLiteral("programme/Bureautique/textes/C01-Sans titre.pdf")); // no title document: a miss
    d.fichier(QStringLiteral("cdrom/BUREAUTIQUE/TEXTES/T-COURS.PDF"));
    d.fichier(QStringLiteral("usb/Bureautique/textes/T-Cours.pdf"));
    Emplacements e = emplacements({d(QStringLiteral("vide")), d(QStringLiteral("cdrom")), d(QStringLiteral("usb"))},
                                        d(QStringLiteral("programme")), d(QStringLiteral("secours")));
    Guichet g;
    RappelsRecherche r = g.rappels();
    r.contientCours = nullptr; // the real probe
    EXPECT_EQ(rechercherCours(e, etat(), r), IssueRecherche::Trouve);
    EXPECT_EQ(etat().lecteurCours, d(QStringLiteral("cdrom")));
    // A course folder name that is not one name leads nowhere, though each
    // of these paths holds a course.
    const std::pair<const char*, const char*> horsDossier[] = {
        {"usb/Bureautique", ""}, {"usb/Bureautique", "."}, {"usb/Bureautique/textes", ".."},
        {"cdrom", "../usb/Bureautique"}, {"usb/..", "usb/Bureautique"}};
    // Each path is first shown to exist, so a false result from contientCours comes from the form
    // of the course name itself: empty, ".", "..", or a name that holds a separator.
    for (const auto& [lieu, nom] : horsDossier) {
        ASSERT_TRUE(QFileInfo::exists(d(QString::fromUtf8(lieu)) + '/' + nom + "/textes/T-Cours.pdf")) << nom;
        EXPECT_FALSE(contientCours(d(QString::fromUtf8(lieu)), QString::fromUtf8(nom))) << nom;
    }
    // The same place with a plain folder name is accepted, so the negative cases above fail only
    // because of their names.
    EXPECT_TRUE(contientCours(d(QStringLiteral("usb")), QStringLiteral("Bureautique")));
}

// A medium inserted while the box is up is mounted at a place of its own:
// the retry lists the volumes again and finds it there.
TEST_F(Recherche, RetryFindsAVolumeMountedWhileTheBoxIsUp)
{
    // The first two passes probe /opt/p, /, /media/cdrom and /srv/pedavin. The second box mounts
    // /media/usb and puts the course there. The third pass then finds it as its fourth probe.
    Emplacements e = emplacements({QStringLiteral("/"), QStringLiteral("/media/cdrom")}, QStringLiteral("/opt/p"));
    Guichet g;
    g.volumes = QStringList{QStringLiteral("/"), QStringLiteral("/media/cdrom")};
    g.reponses = {QStringLiteral("Ok"), QStringLiteral("Ok")};
    int boites = 0;
    g.aLaBoite = [&] {
        if (++boites == 2) {
            g.volumes = QStringList{QStringLiteral("/"), QStringLiteral("/media/cdrom"), QStringLiteral("/media/usb")};
            g.contiennent = {QStringLiteral("/media/usb")};
        }
    };
    EXPECT_EQ(rechercherCours(e, etat(), g.rappels()), IssueRecherche::Trouve);
    EXPECT_EQ(etat().lecteurCours, QStringLiteral("/media/usb"));
    // The volumes are listed again before each of the two retries but not before the first pass,
    // because that pass uses the list already in e.
    EXPECT_EQ(g.listages, 2) << "listed once before each retry";
    // mid(8) skips the two failed passes of four probes each.
    EXPECT_EQ(g.sondes.mid(8), (QStringList{QStringLiteral("/opt/p"), QStringLiteral("/"),
                                           QStringLiteral("/media/cdrom"), QStringLiteral("/media/usb")}))
        << "program folder first, the new volume after the others";
    // The search updates e in place: the new volume is counted and inserted before the fallback.
    EXPECT_EQ(e.nombreLecteurs, 3);
    EXPECT_EQ(e.listeEmplacements.back(), QStringLiteral("/srv/pedavin")) << "the fallback stays last";
}
