/*
 * Tests how a clicked node title or the end of an animation becomes a launch decision.
 * lancementDuTitre reads EtatSession and a title and returns a Lancement: a questionnaire, an
 * exercise or a test with its number, a refusal with a French message, or nothing.
 * typeQuestionnaire1 decides what "Questionnaire N°1" opens, and epreuveFaite flags block tests
 * that are already done. lancementsFinZoom returns a list of such decisions for every
 * questionnaire whose trigger file ends the given path.
 */
#include "assessment/Lancement.h"

#include <gtest/gtest.h>

struct CasLancement
{
    const char* nom;
    const char* titre;
    const char* typeQuestionnaire1;
    // A nonzero faite sets that one epreuveFaite entry to 1 before the call.
    int faite; // epreuveFaite index set to 1, 0 for none
    Lancement::Genre genre;
    int numero;
    const char* refus;
};

class LancementDuTitre : public ::testing::TestWithParam<CasLancement>
{};

TEST_P(LancementDuTitre, OpensTheWindowTheNodeNamesOrRefuses)
{
    const auto& c = GetParam();
    EtatSession e;
    e.typeQuestionnaire1 = QString::fromLatin1(c.typeQuestionnaire1);
    if (c.faite)
        e.epreuveFaite[size_t(c.faite)] = 1;
    const Lancement l = lancementDuTitre(e, QString::fromUtf8(c.titre));
    EXPECT_EQ(l.genre, c.genre);
    // numero is checked only for real launches; for Refus and Rien its value is left
    // unconstrained.
    if (c.genre != Lancement::Refus && c.genre != Lancement::Rien) {
        EXPECT_EQ(l.numero, c.numero);
    }
    EXPECT_EQ(l.texteRefus, QString::fromUtf8(c.refus));
}

// Matching ignores case. Questionnaire N°1 opens the questionnaire when typeQuestionnaire1 is "10"
// and the exercise when it is "20"; any other setting gives nothing, even when done. Questionnaire
// N°n is refused when flag n is set. Test N°1 is refused when flag 6 is set. Test N°5 and
// Questionnaire N°6 name nothing, and neither do plain lesson titles or an empty title.
INSTANTIATE_TEST_SUITE_P(
    Noeuds, LancementDuTitre,
    ::testing::Values(
        CasLancement{"questionnaire2", "Questionnaire N°2", "10", 0, Lancement::Questionnaire, 2, ""},
        CasLancement{"anyCase", "QUESTIONNAIRE N°5", "10", 0, Lancement::Questionnaire, 5, ""},
        CasLancement{"questionnaire1Ten", "Questionnaire N°1", "10", 0, Lancement::Questionnaire, 1, ""},
        CasLancement{"questionnaire1Twenty", "Questionnaire N°1", "20", 0, Lancement::Exercice, 1, ""},
        CasLancement{"questionnaire1OtherSetting", "Questionnaire N°1", "", 0, Lancement::Rien, 0, ""},
        CasLancement{"questionnaire1OtherSettingDone", "Questionnaire N°1", "15", 1, Lancement::Rien, 0, ""},
        CasLancement{"exerciseDone", "Questionnaire N°1", "20", 1, Lancement::Refus, 0,
                     "Questionnaire déjà réalisé !"},
        CasLancement{"questionnaireDone", "Questionnaire N°4", "10", 4, Lancement::Refus, 0,
                     "Questionnaire déjà réalisé !"},
        CasLancement{"otherQuestionnaireDone", "Questionnaire N°4", "10", 2, Lancement::Questionnaire, 4, ""},
        CasLancement{"test3", "Test N°3", "10", 0, Lancement::Test, 3, ""},
        CasLancement{"testDone", "Test N°1", "10", 6, Lancement::Refus, 0, "Test déjà réalisé !"},
        CasLancement{"test5DoesNotExist", "Test N°5", "10", 0, Lancement::Rien, 0, ""},
        CasLancement{"questionnaire6DoesNotExist", "Questionnaire N°6", "10", 0, Lancement::Rien, 0, ""},
        // A scored node's text ends with "/20": it names nothing.
        CasLancement{"scoredNode", "Questionnaire N°2 -  14/20", "10", 2, Lancement::Rien, 0, ""},
        CasLancement{"lesson", "Ouvrir LibreOffice Calc", "10", 0, Lancement::Rien, 0, ""},
        CasLancement{"empty", "", "10", 0, Lancement::Rien, 0, ""}),
    [](const auto& info) { return std::string(info.param.nom); });

// animationsQuestionnaires is indexed by questionnaire number, with slot 0 unused, and each entry
// is compared against the end of the full path. With typeQuestionnaire1 set to "20", questionnaire
// 1's trigger yields the exercise, not questionnaire 1.
TEST(LancementFinZoom, LaunchesTheQuestionnairesWhoseTriggerEndsThePath)
{
    EtatSession e;
    e.typeQuestionnaire1 = QStringLiteral("20");
    e.animationsQuestionnaires = {QString(), QStringLiteral("C01L04.avi"), QStringLiteral("C02L04.avi"),
                                  QStringLiteral("C03L04.avi"), QString(), QStringLiteral("C02L04.avi")};
    const QString cours = QStringLiteral("/media/cdrom/COURS/anim/");

    auto l = lancementsFinZoom(e, cours + QStringLiteral("C01L04.avi"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].genre, Lancement::Exercice);

    // Two questionnaires on one trigger: both, in order.
    l = lancementsFinZoom(e, cours + QStringLiteral("C02L04.avi"));
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].numero, 2);
    EXPECT_EQ(l[1].numero, 5);

    // A done questionnaire still yields an entry, but as a Refus carrying the message, rather than
    // being dropped from the list.
    e.epreuveFaite[3] = 1;
    l = lancementsFinZoom(e, cours + QStringLiteral("C03L04.avi"));
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].genre, Lancement::Refus);
    EXPECT_EQ(l[0].texteRefus, QStringLiteral("Questionnaire déjà réalisé !"));

    EXPECT_TRUE(lancementsFinZoom(e, cours + QStringLiteral("C01L01.avi")).empty());
    // An empty trigger is no trigger, even for a short path.
    EXPECT_TRUE(lancementsFinZoom(e, QString()).empty());
    // A setting other than "10" or "20" makes questionnaire 1's trigger launch nothing.
    e.typeQuestionnaire1 = QStringLiteral("x");
    EXPECT_TRUE(lancementsFinZoom(e, cours + QStringLiteral("C01L04.avi")).empty());
}
