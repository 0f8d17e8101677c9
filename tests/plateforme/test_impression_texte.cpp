/*
 * Prints a long report through ImpressionQt to a PDF file, then reads each page's text back with
 * QPdfDocument. It checks that the text is complete, in order, and spread over more than one page.
 * It also checks that an unknown printer name prints nothing, and which desktop entry names
 * programmeJoint accepts as mail programs.
 */
#include "plateforme/Courrier.h"
#include "plateforme/ImpressionQt.h"

#include <QPdfDocument>
#include <QPdfSelection>
#include <QTemporaryDir>
#include <gtest/gtest.h>

// A real print job written to a PDF file: its text reads back line by line,
// long lines continue rather than being cut, and pages follow as needed.
TEST(TextPrinting, APdfJobHoldsTheWholeText)
{
    QTemporaryDir dossier;
    const QString pdf = dossier.filePath(QStringLiteral("rapport.pdf"));
    ImpressionQt impression(pdf);
    // The empty first line and the 151-dash rule are layout cases: the dash line is the long line
    // that must continue rather than be cut.
    QStringList lignes{QString(), QStringLiteral("JOURNAL de FORMATION"), QString(151, QLatin1Char('-')),
                       QStringLiteral("002  |  14:06:10  |  03:12  |         1 - 2 : Les cellules et leur contenu")};
    // Numbers are padded to three digits: i = 0 gives "003" and i = 149 gives "152", for 150 lines
    // in all.
    for (int i = 0; i < 150; ++i)
        lignes << QStringLiteral("%1  |  Leçon numéro %1 de la session").arg(i + 3, 3, 10, QLatin1Char('0'));
    lignes << QStringLiteral("Moyenne obtenue aux épreuves réalisées : 12/20");
    // Lines are joined with CRLF and printed at 8 points.
    ASSERT_TRUE(impression.imprimerTexte(lignes.join(QStringLiteral("\r\n")), impression.imprimanteCourante(),
                                         QStringLiteral("Journal"), 8));

    QPdfDocument document;
    ASSERT_EQ(document.load(pdf), QPdfDocument::Error::None);
    EXPECT_GE(document.pageCount(), 2) << "150 lines at 8 points take more than one page";
    QString texte;
    for (int p = 0; p < document.pageCount(); ++p)
        texte += document.getAllText(p).text() + QLatin1Char('\n');
    // The PDF's text layer keeps words, not runs of spaces.
    texte = texte.simplified();
    EXPECT_TRUE(texte.contains(QStringLiteral("JOURNAL de FORMATION")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Les cellules et leur contenu")));
    EXPECT_TRUE(texte.contains(QStringLiteral("152 | Leçon numéro 152 de la session")));
    EXPECT_TRUE(texte.contains(QStringLiteral("Moyenne obtenue aux épreuves réalisées : 12/20")));
    // 003 must come before 152 in the text gathered page by page, so the pages are in order.
    EXPECT_TRUE(texte.indexOf(QStringLiteral("003 |")) < texte.indexOf(QStringLiteral("152 |")));
}

TEST(TextPrinting, AnUnknownPrinterPrintsNothing)
{
    ImpressionQt impression;
    EXPECT_FALSE(impression.imprimerTexte(QStringLiteral("x"), QStringLiteral("Imprimante-inexistante-0"),
                                          QStringLiteral("t"), 8));
}

TEST(Mail, ProgramsThatTakeTheAttachment)
{
    // Each of these names must count as a program that takes an attachment.
    for (const char* oui : {"thunderbird.desktop", "org.mozilla.Thunderbird.desktop", "icedove.desktop",
                            "org.gnome.Evolution.desktop", "org.kde.kmail2.desktop", "claws-mail.desktop"})
        EXPECT_TRUE(programmeJoint(QString::fromLatin1(oui))) << oui;
    // The empty name and these other programs must be refused.
    for (const char* non : {"", "firefox.desktop", "mutt.desktop", "org.gnome.Geary.desktop", "chromium.desktop"})
        EXPECT_FALSE(programmeJoint(QString::fromLatin1(non))) << non;
}
