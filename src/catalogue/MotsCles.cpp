#include "catalogue/MotsCles.h"

#include "catalogue/Catalogue.h"

namespace {
constexpr int longueurMinimale = 5; // "more than 4 characters"

bool commenceParChap(QStringView reste)
{
    const QStringView debut = reste.left(4);
    return debut == u"chap" || debut == u"Chap" || debut == u"CHAP";
}
} // namespace

QStringList entreesMotsCles(const QStringList& textesNoeuds)
{
    QStringList entrees;
    for (const QString& t : textesNoeuds) {
        QStringView reste(t);
        for (qsizetype p = reste.indexOf(QLatin1Char(' ')); p >= 0; p = reste.indexOf(QLatin1Char(' '))) {
            const QStringView mot = reste.left(p);
            if (mot.size() >= longueurMinimale && !commenceParChap(reste))
                entrees.append(mot.toString() + QLatin1Char('*') + t);
            reste = reste.sliced(p + 1);
        }
        if (reste.size() >= longueurMinimale)
            entrees.append(reste.toString() + QLatin1Char('*') + t);
    }
    trierListe(entrees);
    return entrees;
}

QStringList motsClesDe(const QStringList& macombo)
{
    QStringList mots;
    int repetitions = 0;
    for (qsizetype k = 0; k < macombo.size(); ++k) {
        const QString& entree = macombo[k];
        const QString mot = entree.left(entree.indexOf(QLatin1Char('*'))).toLower();
        if (repetitions == 0)
            mots.append(mot);
        const QString suivante = k + 1 < macombo.size() ? macombo[k + 1] : QString();
        if (mot == suivante.left(mot.size()).toLower())
            ++repetitions;
        else
            repetitions = 0;
    }
    return mots;
}

IndexMotsCles indexerMotsCles(const QStringList& textesNoeuds)
{
    IndexMotsCles index;
    index.macombo = entreesMotsCles(textesNoeuds);
    index.Combo4 = motsClesDe(index.macombo);
    return index;
}

QStringList titresContenant(const QStringList& textesNoeuds, const QString& motCle)
{
    const QString cherche = motCle.toLower();
    QStringList titres;
    for (const QString& t : textesNoeuds)
        if (t.toLower().contains(cherche))
            titres.append(t);
    return titres;
}
