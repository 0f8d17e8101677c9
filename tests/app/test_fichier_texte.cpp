/*
 * Checks the text file helpers. decouperLignesTexte reads Windows-1252 bytes and treats CRLF, a
 * lone LF or a lone CR as a line end. texteWindows writes the lines back with CRLF after each one.
 */
#include "app/FichierTexte.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

struct CasLignes
{
    const char* nom;
    QByteArray octets;
    QStringList lignes;
};

class LignesTexte : public ::testing::TestWithParam<CasLignes>
{};

TEST_P(LignesTexte, SplitsAsAWindowsTextReader)
{
    EXPECT_EQ(decouperLignesTexte(GetParam().octets), GetParam().lignes);
}

// A final line end adds no empty line, and empty input gives no lines at all. Empty lines between
// line ends are kept.
INSTANTIATE_TEST_SUITE_P(
    Fins, LignesTexte,
    ::testing::Values(CasLignes{"CrLf", "un\r\ndeux\r\n", {"un", "deux"}},
                      CasLignes{"LastLineWithoutEnd", "un\r\ndeux", {"un", "deux"}},
                      CasLignes{"LoneLfAndCr", "un\ndeux\rtrois", {"un", "deux", "trois"}},
                      CasLignes{"EmptyLinesKept", "\r\n\r\nfin\r\n", {"", "", "fin"}},
                      CasLignes{"Windows1252", "Pr\xe9nom \x80\r\n", {QStringLiteral("Prénom €")}},
                      CasLignes{"Empty", "", {}}),
    [](const auto& i) { return std::string(i.param.nom); });

TEST(TexteWindows, WritesCrLfAndQuestionMarksForWhatItCannotHold)
{
    EXPECT_EQ(texteWindows({QStringLiteral("Réponse"), QString(), QStringLiteral("日本")}),
              QByteArray("R\xe9ponse\r\n\r\n??\r\n"));
}
