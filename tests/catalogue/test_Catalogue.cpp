/*
 * Checks the course catalogue built from document and animation file names. classerDocuments sorts
 * names into the three lists Combo1, Combo2 and Combo3 and picks a start-up document.
 * planifierArbre turns those lists into ordered tree nodes with counts. styleNoeud,
 * inventorierAnimations, sujetCours and emplacementCours are each tested on their own. The
 * ScanCours fixture runs scannerCatalogue over a temporary folder and checks what it writes into
 * the shared session state returned by etat(), which is reset before and after each such test.
 */
#include "DossierEssai.h"

#include "app/EtatSession.h"
#include "catalogue/Catalogue.h"

#include <gtest/gtest.h>

namespace {

QStringList noms(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* n : l)
        r.append(QString::fromUtf8(n));
    return r;
}

// "relative>key:text" for each planned node, in index order.
QStringList decrire(const PlanArbre& plan)
{
    QStringList r;
    for (const NoeudPlan& n : plan.noeuds)
        r.append(n.demande.relative + QLatin1Char('>') + n.demande.cle + QLatin1Char(':') + n.demande.texte);
    return r;
}

} // namespace

// One file name and the lists it should land in; nom only names the generated test.
struct CasNom
{
    const char* nom;
    const char* fichier;
    bool titre, chapitre, lecon;
};

class ReglesNoms : public testing::TestWithParam<CasNom>
{};

// Each name is classified alone, so each of the three flags is checked independently of the other
// two.
TEST_P(ReglesNoms, ThreeIndependentTests)
{
    const CasNom& c = GetParam();
    const ListesDocuments l = classerDocuments({QString::fromUtf8(c.fichier)});
    EXPECT_EQ(l.Combo1.size(), c.titre ? 1 : 0);
    EXPECT_EQ(l.Combo2.size(), c.chapitre ? 1 : 0);
    EXPECT_EQ(l.Combo3.size(), c.lecon ? 1 : 0);
    // Building requests from any of them never reads past the name.
    for (const DemandeNoeud& d : demandesNoeuds(l))
        EXPECT_LE(d.texte.size(), qsizetype(std::strlen(c.fichier)));
}

// All cases fit one rule per list: a hyphen at index 1 makes a title, at index 3 a chapter, at
// index 6 a lesson. "T-x-Intro.pdf" has hyphens at 1 and 3, so it is both. In "------.pdf" index 6
// is the dot, so there is no lesson. "C01L1-x.pdf" has its hyphen at 5 and matches nothing. "-"
// and "" must not be read past their end.
INSTANTIATE_TEST_SUITE_P(
    Cas, ReglesNoms,
    testing::Values(CasNom{"Titre", "T-Cours.pdf", true, false, false},
                    CasNom{"Chapitre", "C01-Intro.pdf", false, true, false},
                    CasNom{"Lecon", "C01L01-Leçon.pdf", false, false, true},
                    CasNom{"TitreEtChapitre", "T-x-Intro.pdf", true, true, false},
                    CasNom{"TiretsPartout", "-------.pdf", true, true, true},
                    CasNom{"SixTirets", "------.pdf", true, true, false},
                    CasNom{"TitreVide", "T-.pdf", true, false, false},
                    CasNom{"Court", "T.pdf", false, false, false},
                    CasNom{"TresCourt", "-", false, false, false},
                    CasNom{"Vide", "", false, false, false},
                    CasNom{"TiretEn6", "C01L1-x.pdf", false, false, false},
                    CasNom{"TiretEn4Court", "abc-", false, true, false}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Catalogue, ListsAreSortedAndStartUpDocumentIsLastInListingOrder)
{
    // Sorting ignores case, so "c02-B.pdf" follows "C01-A.pdf".
    const ListesDocuments l = classerDocuments(noms({"T-Zeta.pdf", "c02-B.pdf", "T-Alpha.pdf", "C01-A.pdf"}));
    EXPECT_EQ(l.Combo1, noms({"T-Alpha.pdf", "T-Zeta.pdf"}));
    EXPECT_EQ(l.Combo2, noms({"C01-A.pdf", "c02-B.pdf"}));
    // "T-Alpha.pdf" is both the last title in the input order and the first title once sorted.
    EXPECT_EQ(l.documentDemarrage, QStringLiteral("T-Alpha.pdf"));
}

TEST(Catalogue, CourseTreeCountsAndParents)
{
    const ListesDocuments l = classerDocuments(noms({
        "T-Formation Bureautique.pdf", "C01-Chapitre 1 Le poste de travail.pdf", "C01L01-Le clavier.pdf",
        "C01L02-La souris.pdf", "C01L03-Questionnaire N°1.pdf", "C02-Chapitre 2 Le texte.pdf",
        "C02L01-Saisir.pdf", "C02L02-Test N°1.pdf", "C03-Chapitre 3 Sans leçons.pdf",
    }));
    const PlanArbre plan = planifierArbre(l);
    // Nodes come out title first, then every chapter, then the lessons grouped by chapter. The key
    // is the name before its hyphen and the text is the rest without ".pdf".
    EXPECT_EQ(decrire(plan), noms({
        ">T:Formation Bureautique", "T>C01:Chapitre 1 Le poste de travail", "T>C02:Chapitre 2 Le texte",
        "T>C03:Chapitre 3 Sans leçons", "C01>C01L01:Le clavier", "C01>C01L02:La souris",
        "C01>C01L03:Questionnaire N°1", "C02>C02L01:Saisir", "C02>C02L02:Test N°1",
    }));
    // indexParent counts from one: C01 is noeuds[1], yet the lesson C01L01 at noeuds[4] has parent
    // 2, and C02L01 at noeuds[7] has parent 3 for C02 at noeuds[2].
    EXPECT_EQ(plan.noeuds[4].indexParent, 2);
    EXPECT_EQ(plan.noeuds[7].indexParent, 3);
    EXPECT_EQ(plan.nombreChapitres, 3);
    // Only "Questionnaire N°1" and "Test N°1" are counted apart. The lesson count is the five
    // lesson names minus the one questionnaire, giving 4.
    EXPECT_EQ(plan.nombreQuestionnaires, 1);
    EXPECT_EQ(plan.nombreTests, 1);
    EXPECT_EQ(plan.nombreLecons, 5 - 1); // the test is not subtracted
}

TEST(Catalogue, SilentDrops)
{
    // Extra names are left out without any error. Chapters hang only under the title key "T": with
    // "X-Cours.pdf" as the only title, C01 and its lesson vanish. Duplicates are judged by key, so
    // in HyphensEverywhere the titles "-" and "T" both stay, the chapter "---" sits under "T", and
    // the lesson "------" sits under that chapter.
    const struct { const char* nom; QStringList fichiers; QStringList noeuds; } cas[] = {
        {"DuplicateTitleKeepsTheFirstSorted", noms({"T-Zeta.pdf", "T-Alpha.pdf"}), noms({">T:Alpha"})},
        {"NoTitleDropsChaptersAndLessons", noms({"X-Cours.pdf", "C01-Chap.pdf", "C01L01-Leçon.pdf"}),
         noms({">X:Cours"})},
        {"DuplicateChapterKeepsTheFirst", noms({"T-C.pdf", "C01-B.pdf", "C01-A.pdf", "C01L01-L.pdf"}),
         noms({">T:C", "T>C01:A", "C01>C01L01:L"})},
        {"LessonWithoutChapter", noms({"T-C.pdf", "C03L01-Orpheline.pdf"}), noms({">T:C"})},
        {"DuplicateLesson", noms({"T-C.pdf", "C01-A.pdf", "C01L01-x.pdf", "C01L01-y.pdf"}),
         noms({">T:C", "T>C01:A", "C01>C01L01:x"})},
        {"TitleAndChapterFromOneName", noms({"T-x-Intro.pdf"}), noms({">T:x-Intro", "T>T-x:Intro"})},
        {"HyphensEverywhere", noms({"T-C.pdf", "-------.pdf"}),
         noms({">-:-----", ">T:C", "T>---:---", "--->------:"})},
        {"Nothing", {}, {}},
    };
    // All cases share one test, so each case's name is streamed into the failure message.
    for (const auto& c : cas)
        EXPECT_EQ(decrire(planifierArbre(classerDocuments(c.fichiers))), c.noeuds) << c.nom;
}

struct CasStyle
{
    const char* nom;
    const char* texte;
    double facteur;
    bool gras, souligne;
    // couleurTexte is empty when the matching style sets no colour.
    std::optional<int> couleur;
};

class StylesNoeuds : public testing::TestWithParam<CasStyle>
{};

TEST_P(StylesNoeuds, FirstMatchingRowApplies)
{
    const CasStyle& c = GetParam();
    const StyleNoeud s = styleNoeud(QString::fromUtf8(c.texte));
    EXPECT_DOUBLE_EQ(s.facteurTaille, c.facteur);
    EXPECT_EQ(s.gras, c.gras);
    EXPECT_EQ(s.souligne, c.souligne);
    EXPECT_EQ(s.couleurTexte, c.couleur);
}

// The first row whose words start the text wins. "Chapitre" and "Séquence" match with either case
// of the first letter. "Sequence" without its accent, the cut word "Cha" and the empty text fall
// through to the plain style: factor 1.0, no bold, no colour.
INSTANTIATE_TEST_SUITE_P(
    Cas, StylesNoeuds,
    testing::Values(CasStyle{"CoursQz", "Cours QZ Bureautique", 1.3, true, false, 0},
                    CasStyle{"CoursSansQz", "Cours de bureautique", 1.0, false, false, std::nullopt},
                    CasStyle{"Chapitre", "Chapitre 1", 1.2, true, true, 0x000080},
                    CasStyle{"ChapitreMinuscule", "chapitre 2", 1.2, true, true, 0x000080},
                    CasStyle{"Sequence", "Séquence 3", 1.2, true, true, 0x000080},
                    CasStyle{"SequenceMinuscule", "séquence 3", 1.2, true, true, 0x000080},
                    CasStyle{"SequenceSansAccent", "Sequence 3", 1.0, false, false, std::nullopt},
                    CasStyle{"Questionnaire", "Questionnaire N°1", 1.2, false, false, 0xFF0000},
                    CasStyle{"Synthese", "Synthèse", 1.2, false, false, 0xFF0000},
                    CasStyle{"Exercice", "EXERCICE", 1.2, false, false, 0xFF0000},
                    CasStyle{"Test", "Test N°2", 1.2, false, false, 0xFF0000},
                    CasStyle{"Activite", "Activité 1", 1.2, false, false, 0xFF0000},
                    CasStyle{"Travaux", "Travaux pratiques", 1.2, false, false, 0x0000FF},
                    CasStyle{"Situation", "Situation professionnelle", 1.2, true, false, 0x0000FF},
                    CasStyle{"Autre", "Le clavier", 1.0, false, false, std::nullopt},
                    CasStyle{"Vide", "", 1.0, false, false, std::nullopt},
                    CasStyle{"MotCoupe", "Cha", 1.0, false, false, std::nullopt}),
    [](const auto& info) { return std::string(info.param.nom); });

TEST(Catalogue, CountsComeFromNodeTextsAnyCase)
{
    // Counting reads node texts and ignores case. The test prefix also matches "Testament", so
    // there are two tests; "Quête" is not a questionnaire.
    const ListesDocuments l = classerDocuments(noms({
        "T-C.pdf", "C01-A.pdf", "C01L01-QUESTIONNAIRE N°1.pdf", "C01L02-questionnaire N°2.pdf",
        "C01L03-Testament.pdf", "C01L04-test N°1.pdf", "C01L05-Quête.pdf",
        "C09L01-Questionnaire N°3.pdf", // dropped: no chapter C09, not counted, still in the list
    }));
    const PlanArbre plan = planifierArbre(l);
    EXPECT_EQ(plan.nombreQuestionnaires, 2);
    EXPECT_EQ(plan.nombreTests, 2);
    // The lesson count is the six lesson names of Combo3, including the dropped C09L01, minus the
    // two questionnaires, giving 4; tests are not taken off.
    EXPECT_EQ(plan.nombreLecons, 6 - 2);
}

TEST(Catalogue, AnimationNumbersStartAtSevenAndStopAt300)
{
    // Builds n names such as "A0000" and "A0001", each number padded to four digits.
    const auto serie = [](const char* prefixe, int n, const char* ext) {
        QStringList r;
        for (int i = 0; i < n; ++i)
            r.append(QStringLiteral("%1%2.%3").arg(QLatin1String(prefixe)).arg(i, 4, 10, QLatin1Char('0')).arg(QLatin1String(ext)));
        return r;
    };
    // Slots 7 to 300 hold 294 animations; AVI files take them first and Flash files get the rest.
    // With 200 AVI, slots 7 to 206 are filled and Flash gets 207 to 300, so 94 of its 100 are
    // kept. With 294 AVI, no slot is left for the single Flash file.
    const struct { const char* nom; int avi, swf, aviGardes, swfGardes; } cas[] = {
        {"Aucune", 0, 0, 0, 0},
        {"DeuxCentsEtCent", 200, 100, 200, 94},
        {"CinqCentsAvi", 500, 0, 294, 0},
        {"CinqCentsSwf", 0, 500, 0, 294},
        {"AviPleinSwfPerdu", 294, 1, 294, 0},
    };
    for (const auto& c : cas) {
        const InventaireAnimations inv = inventorierAnimations(serie("A", c.avi, "avi"), serie("S", c.swf, "swf"));
        // An empty string marks an unused slot, so counting non-empty entries gives how many names
        // were kept.
        const auto gardes = [](const auto& t) { return std::count_if(t.begin(), t.end(), [](const QString& s) { return !s.isEmpty(); }); };
        EXPECT_EQ(gardes(inv.animationsAVI), c.aviGardes) << c.nom;
        EXPECT_EQ(gardes(inv.animationsFlash), c.swfGardes) << c.nom;
        for (int i = 0; i < premiereAnimation; ++i)
            EXPECT_TRUE(inv.animationsAVI[size_t(i)].isEmpty() && inv.animationsFlash[size_t(i)].isEmpty()) << c.nom;
        if (c.avi) {
            EXPECT_EQ(inv.animationsAVI[7], QStringLiteral("A0000")) << c.nom;
        }
        if (c.swfGardes) {
            // The first Flash file follows the last AVI number, at slot 7 plus the AVI count.
            EXPECT_EQ(inv.animationsFlash[size_t(7 + c.avi)], QStringLiteral("S0000")) << c.nom;
        }
        // dernierNumero keeps counting past the cap: 500 AVI give 6 + 500 = 506, though only 294
        // are stored.
        EXPECT_EQ(inv.dernierNumero, 6 + c.avi + c.swf) << c.nom;
    }
}

TEST(Catalogue, SubjectIsTheLastTitleFromItsTwelfthCharacter)
{
    // Label2 is the last title name from index 11 on. "T-Formation" is eleven characters, so
    // "T-Formation Bureautique" gives " Bureautique" with its leading space. A shorter name like
    // "T-Court" gives an empty Label2. An empty Combo1 keeps the fichierTitre passed in, while
    // Label2 comes back empty.
    const struct { QStringList Combo1; const char* fichierTitre; const char* Label2; } cas[] = {
        {noms({"T-Formation Bureautique.pdf"}), "T-Formation Bureautique", " Bureautique"},
        {noms({"T-Alpha.pdf", "T-Formation Comptabilité.pdf"}), "T-Formation Comptabilité", " Comptabilité"},
        {noms({"T-Court.pdf"}), "T-Court", ""},
        {{}, "précédent", ""},
    };
    for (const auto& c : cas) {
        const SujetCours s = sujetCours(c.Combo1, {QStringLiteral("précédent"), QString()});
        EXPECT_EQ(s.fichierTitre, QString::fromUtf8(c.fichierTitre));
        EXPECT_EQ(s.Label2, QString::fromUtf8(c.Label2));
    }
}

TEST(Catalogue, LocationText)
{
    // Four outcomes are pinned. The reader folder "/opt" gives the first form, while "/" and
    // another device give the second, which also lower-cases the path. The double and triple
    // spaces are part of the expected text.
    const struct { const char* programme; const char* lecteur; const char* texte; } cas[] = {
        {"/opt/pedavin", "/opt/pedavin", "Cours sur  /opt/pedavin"},
        {"/opt/pedavin", "/opt", "Cours sur  /opt"},
        {"/opt/pedavin", "/media/CDROM", "Les cours sont en  :   /media/cdrom"},
        {"/opt/pedavin", "/", "Les cours sont en  :   /"},
    };
    for (const auto& c : cas)
        EXPECT_EQ(emplacementCours(QString::fromUtf8(c.programme), QString::fromUtf8(c.lecteur)), QString::fromUtf8(c.texte));
}

class ScanCours : public testing::Test
{
protected:
    // etat() is shared session state; resetting it before and after each test keeps counts and
    // titles from leaking between tests.
    void SetUp() override
    {
        reinitialiserEtat();
        // Folders are created as "COURS" on disk while dossierCours says "Cours", so every lookup
        // in these tests depends on case-insensitive path resolution.
        etat().lecteurCours = d.chemin();
        etat().dossierCours = QStringLiteral("Cours");
    }
    void TearDown() override { reinitialiserEtat(); }
    DossierEssai d;
};

TEST_F(ScanCours, ScansTheFoldersIntoListsInventoryAndRecord)
{
    // Only files whose names end in ".pdf", in any case, reach the lists. "notes.txt", the
    // ".pdf.bak" name and the folder "C02-Dossier.pdf" are skipped, which is also why only one
    // chapter is counted.
    for (const char* f : {"T-Formation Bureautique.pdf", "C01-Chapitre 1.pdf", "C01L01-Le clavier.PDF",
                          "C01L02-Questionnaire N°1.pdf", "C01L03-Test N°1.pdf", "notes.txt", "C01L04-x.pdf.bak"})
        d.fichier(QStringLiteral("COURS/TEXTES/") + QString::fromUtf8(f));
    d.dossier(QStringLiteral("COURS/TEXTES/C02-Dossier.pdf"));
    // The lesson name is written as raw non-UTF-8 bytes and must come back decoded as
    // "C01L05-Leçon.pdf".
    d.fichierBrut(QStringLiteral("COURS/TEXTES"), QByteArray("C01L05-Le\xe7on.pdf"));
    for (const char* f : {"C01L01.avi", "C01L01.swf", "T.swf", "C01L02.AVI"})
        d.fichier(QStringLiteral("Cours/anim/") + QString::fromUtf8(f));

    const Catalogue c = scannerCatalogue(etat(), d(QStringLiteral("programme")));
    // The Windows-1252 name of an old CD-ROM is read, not dropped.
    EXPECT_EQ(c.listes.Combo3, noms({"C01L01-Le clavier.PDF", "C01L02-Questionnaire N°1.pdf", "C01L03-Test N°1.pdf",
                                     "C01L05-Leçon.pdf"}));
    EXPECT_EQ(c.listes.documentDemarrage, QStringLiteral("T-Formation Bureautique.pdf"));
    // AVI names come first, in sorted order, at slots 7 and 8 with their extension dropped. The
    // Flash names follow at 9 and 10, with "C01L01" before "T".
    EXPECT_EQ(c.animations.animationsAVI[7], QStringLiteral("C01L01"));
    EXPECT_EQ(c.animations.animationsAVI[8], QStringLiteral("C01L02"));
    EXPECT_EQ(c.animations.animationsFlash[9], QStringLiteral("C01L01"));
    EXPECT_EQ(c.animations.animationsFlash[10], QStringLiteral("T"));
    EXPECT_EQ(c.sujet.Label2, QStringLiteral(" Bureautique"));
    EXPECT_EQ(etat().fichierTitre, QStringLiteral("T-Formation Bureautique"));
    EXPECT_EQ(etat().nombreChapitres, 1);
    EXPECT_EQ(etat().nombreQuestionnaires, 1);
    EXPECT_EQ(etat().nombreTests, 1);
    // Four lesson names minus one questionnaire give 3.
    EXPECT_EQ(etat().nombreLecons, 3);
    // The temporary folder layout may give either wording, so only the start of the text is
    // checked.
    EXPECT_TRUE(c.emplacementCours.startsWith(QStringLiteral("Cours sur  ")) || c.emplacementCours.startsWith(QStringLiteral("Les cours")));
}

TEST_F(ScanCours, UnreadableTextFolderGivesAnEmptyCatalogue)
{
    // A file stands where the text folder should be. The scan must then give empty lists and an
    // empty plan, and leave the counts and title at their reset values.
    d.fichier(QStringLiteral("Cours/textes"), "a file where the folder should be");
    const Catalogue c = scannerCatalogue(etat(), d(QStringLiteral("programme")));
    EXPECT_TRUE(c.listes.Combo1.isEmpty() && c.listes.Combo2.isEmpty() && c.listes.Combo3.isEmpty());
    EXPECT_TRUE(c.plan.noeuds.empty());
    EXPECT_EQ(etat().nombreLecons, 0);
    EXPECT_TRUE(etat().fichierTitre.isEmpty());
}

TEST_F(ScanCours, FiveHundredAnimationFilesKeep294)
{
    for (int i = 0; i < 500; ++i)
        d.fichier(QStringLiteral("Cours/anim/C%1.avi").arg(i, 5, 10, QLatin1Char('0')));
    const Catalogue c = scannerCatalogue(etat(), d(QStringLiteral("programme")));
    // Names run from C00000 to C00499. Slot 300 holds the 294th kept file, C00293, and the count
    // still reaches 6 + 500.
    EXPECT_EQ(c.animations.animationsAVI[300], QStringLiteral("C00293"));
    EXPECT_EQ(c.animations.dernierNumero, 506);
}
