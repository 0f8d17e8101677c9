#pragma once
// The exchange with the course's test program: the three small files of the
// temporary folder ("Test.ini" and "Titre.ini" written before it starts,
// "Notest.ini" it writes back), the score read from that file, and how the
// program "Tests/Test.exe" of the course folder is started.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <optional>

// Paths of the exchange files in this temporary folder (ending with "/").
QString cheminTestIni(const QString& dossierTemporaire);
QString cheminTitreIni(const QString& dossierTemporaire);
QString cheminNotestIni(const QString& dossierTemporaire);

// Their contents: "Test.ini" holds the test number then the subject title,
// "Titre.ini" the subject title (Windows-1252, CR LF).
QByteArray contenuTestIni(int numeroTest, const QString& titre);
QByteArray contenuTitreIni(const QString& titre);

// The number at the start of a line, as the score is read: spaces and tabs
// are ignored, "." is the decimal point, reading stops at the first
// character that cannot continue the number, no number gives 0; then rounded
// to an integer with halves to the even one. Nothing when the value does not
// fit a 16-bit score.
std::optional<int16_t> nombreEnTete(const QString& ligne);

// How to start the test program, or why it cannot be.
struct DemarrageTest
{
    bool possible = false;
    QString programme;     // what is executed: the test program, or wine
    QStringList arguments; // the test program's path when through wine
    QString dossier;       // working folder: the program's own
    QString raison;        // why not, in French, for the learner
};

// The course folder's "Tests/Test.exe" (found as cheminDansCours finds a
// course path): a native executable is started itself; a Windows program
// through wine when `trouverProgramme("wine")` gives a path; anything else,
// a missing file, or a path that leads outside the course folder cannot be
// started.
DemarrageTest preparerDemarrageTest(const QString& racineCours, const QString& cheminProgramme,
                                    const std::function<QString(const QString&)>& trouverProgramme);
