#include "app/FichiersUtilisateur.h"

#include <gtest/gtest.h>

namespace {

struct CasEmplacement
{
    const char* nom;
    bool programmeInscriptible;
    bool copieUtilisateur;
    const char* lecture;
    const char* ecriture;
};

class FichiersUtilisateur : public ::testing::TestWithParam<CasEmplacement>
{};

} // namespace

TEST_P(FichiersUtilisateur, ReadAndWrittenWhereTheUserCanKeepThem)
{
    const CasEmplacement& c = GetParam();
    const EmplacementFichier e = emplacementFichier(QStringLiteral("passX.txt"), QStringLiteral("/usr/lib/pedavin"),
                                                    c.programmeInscriptible, QStringLiteral("/home/lea/.config/pedavin"),
                                                    c.copieUtilisateur);
    EXPECT_EQ(e.lecture, QString::fromUtf8(c.lecture));
    EXPECT_EQ(e.ecriture, QString::fromUtf8(c.ecriture));
}

INSTANTIATE_TEST_SUITE_P(
    Emplacement, FichiersUtilisateur,
    ::testing::Values(
        // A player on a stick keeps its own file, even where an installed
        // copy once left one in the user's folder.
        CasEmplacement{"WritableProgramFolderKeepsItsFile", true, false, "/usr/lib/pedavin/passX.txt",
                       "/usr/lib/pedavin/passX.txt"},
        CasEmplacement{"WritableProgramFolderIgnoresTheUserCopy", true, true, "/usr/lib/pedavin/passX.txt",
                       "/usr/lib/pedavin/passX.txt"},
        // Installed: the course provider's file is the starting value...
        CasEmplacement{"InstalledReadsTheProvidersFileFirst", false, false, "/usr/lib/pedavin/passX.txt",
                       "/home/lea/.config/pedavin/passX.txt"},
        // ...until the user's own copy exists.
        CasEmplacement{"InstalledReadsTheUserCopyOnceSaved", false, true, "/home/lea/.config/pedavin/passX.txt",
                       "/home/lea/.config/pedavin/passX.txt"}),
    [](const auto& info) { return std::string(info.param.nom); });
