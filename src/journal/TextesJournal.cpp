/*
 * Builds the texts shared by the journal views and applies the identity rules: the placeholders,
 * the character filter for the identity fields and the proposed file name.
 */
#include "journal/TextesJournal.h"

#include <QFileInfo>

void identiteParDefaut(Apprenant& a)
{
    a.nom = nomParDefaut;
    a.prenom = prenomParDefaut;
    a.lieu = lieuParDefaut;
}

bool identiteIncomplete(const Apprenant& a)
{
    // The comparison is exact, so a field the learner changed in any way, even by one space, no
    // longer counts as a placeholder.
    return a.nom == nomParDefaut || a.prenom == prenomParDefaut || a.lieu == lieuParDefaut;
}

QString formationDe(const Apprenant& a)
{
    return QStringLiteral("Formation de ") + a.nom + QLatin1Char(' ') + a.prenom + QStringLiteral(" de ") + a.lieu;
}

QString comptesCours(const EtatSession& e)
{
    return QString::number(e.nombreChapitres) + QStringLiteral(" chapitres - ") + QString::number(e.nombreLecons)
           + QStringLiteral(" leçons - ") + QString::number(e.nombreQuestionnaires)
           + QStringLiteral(" questionnaires - ") + QString::number(e.nombreTests) + QStringLiteral(" Tests.");
}

QString banniere(const QString& fin)
{
    return QStringLiteral("Fin du journal de formation ") + nomProduit + fin;
}

QChar filtrerTouche(QChar c)
{
    const char16_t u = c.unicode();
    // Space (32), digits and letters pass unchanged. "a/b" and "a\b" both give "a-b".
    if ((u >= 33 && u <= 47) || (u >= 58 && u <= 64) || (u >= 91 && u <= 96))
        return QLatin1Char('-');
    return c;
}

QString filtrerSaisie(const QString& texte)
{
    QString r = texte;
    for (QChar& c : r)
        c = filtrerTouche(c);
    return r;
}

QString nomJournalParDefaut(const Apprenant& a, const QString& sujet, const QString& intitule)
{
    QString nom = a.nom + QLatin1Char(' ') + a.prenom + QLatin1Char(' ') + a.lieu + QLatin1Char(' ') + sujet
                  + QLatin1Char(' ') + intitule + QStringLiteral(".rap");
    // Only "/" is replaced, and sujet and intitule go into the name as they are.
    nom.replace(QLatin1Char('/'), QLatin1Char('-'));
    return nom;
}

bool nomJournalARefaire(const QString& fichierJournal)
{
    // A name proposed while the placeholders were still in place starts with "Nom ", so it matches
    // here and is built again once the identity is known.
    return fichierJournal.isEmpty()
           || QFileInfo(fichierJournal).fileName().left(3).compare(QLatin1String("nom"), Qt::CaseInsensitive) == 0;
}
