// The standard dialogues the learner meets (printer, files) speak French.
#include "plateforme/Traductions.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

TEST(TraductionsQt, StandardDialoguesSpeakFrench)
{
    // The translations must be installed before any translate call or dialogue below.
    ASSERT_TRUE(installerTraductionsQt()) << "Qt's French translations are missing (qt6-translations-l10n)";
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Annuler"));
    EXPECT_EQ(QCoreApplication::translate("QFileDialog", "Open"), QStringLiteral("Ouvrir"));

    QPrinter imprimante;
    QPrintDialog dialogue(&imprimante);
    QStringList boutons;
    // "&" is stripped because button texts carry keyboard mnemonics.
    for (const auto* b : dialogue.findChildren<QPushButton*>())
        boutons << b->text().remove(QLatin1Char('&'));
    EXPECT_TRUE(boutons.contains(QStringLiteral("Annuler"))) << boutons.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(boutons.contains(QStringLiteral("Imprimer"))) << boutons.join(QLatin1Char(',')).toStdString();
    // The English labels must be gone, not just shown alongside the French ones.
    EXPECT_FALSE(boutons.contains(QStringLiteral("Cancel")));
    EXPECT_FALSE(boutons.contains(QStringLiteral("Print")));
}
