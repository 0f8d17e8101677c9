#pragma once
// The switch to the program a course teaches: what the switch button does,
// which desktop window it brings to front, what the choice window offers.
#include <QList>
#include <QString>
#include <array>

// What the switch button does once the lesson video is stopped.
enum class EtapeBascule {
    Choix,         // the course offers several programs: the choice window opens
    AucunLogiciel, // no program configured: the " Bascule" notice
    SujetWindows,  // the course is about the system itself: no window is searched
    Recherche,     // look for a window of logicielsExternes(1)
};
EtapeBascule etapeBascule(const QString& basculeMultiple, const QString& logiciel1, const QString& sujet);

// A subject whose first seven characters are "Windows" (case counts).
bool sujetWindows(const QString& sujet);

// A desktop window as the search sees it.
struct TitreFenetre
{
    QString titre;
    bool visible = false;
};
// Index of the first window, top of the stacking order first, that matches
// the name (fenetreCorrespond); -1 when none does.
int premiereCorrespondance(const QList<TitreFenetre>& fenetres, const QString& nom);

// The choice window's five options: option i shows logicielsExternes(i + 1)
// and is hidden when that name is "".
struct OptionChoix
{
    QString nom;
    bool visible = false;
};
std::array<OptionChoix, 5> optionsChoix(const std::array<QString, 6>& logicielsExternes);

// The notice of a course without any program to switch to.
QString texteAucuneBascule();
