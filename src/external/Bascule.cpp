/*
 * Decisions for the switch to an external program: they take plain values and touch no window.
 */
#include "external/Bascule.h"

#include "external/CorrespondanceFenetre.h"

// left(7) on a shorter subject returns the whole subject, which then cannot equal the seven
// letters.
bool sujetWindows(const QString& sujet) { return sujet.left(7) == QLatin1String("Windows"); }

// The checks run in a fixed order: a multiple switch wins even when no program is named, and an
// empty name wins over a system subject.
EtapeBascule etapeBascule(const QString& basculeMultiple, const QString& logiciel1, const QString& sujet)
{
    if (basculeMultiple == QLatin1String("O"))
        return EtapeBascule::Choix;
    if (logiciel1.isEmpty())
        return EtapeBascule::AucunLogiciel;
    if (sujetWindows(sujet))
        return EtapeBascule::SujetWindows;
    return EtapeBascule::Recherche;
}

int premiereCorrespondance(const QList<TitreFenetre>& fenetres, const QString& nom)
{
    for (int i = 0; i < fenetres.size(); ++i)
        if (fenetreCorrespond(fenetres[i].titre, fenetres[i].visible, nom))
            return i;
    return -1;
}

std::array<OptionChoix, 5> optionsChoix(const std::array<QString, 6>& logicielsExternes)
{
    std::array<OptionChoix, 5> options;
    // Index 0 of the names is skipped: option i reads name i + 1, so names 1 to 5 fill the five
    // options.
    for (size_t i = 0; i < 5; ++i)
        options[i] = {logicielsExternes[i + 1], !logicielsExternes[i + 1].isEmpty()};
    return options;
}

QString texteAucuneBascule()
{
    return QStringLiteral("Aucune bascule dans un logiciel externe\rn'est prévue dans cette formation !");
}
