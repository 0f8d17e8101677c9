#pragma once
// Texts shared by the journal file, the report, the journal screen and the
// mail window, and the rules on the learner's identity they show.
#include "app/EtatSession.h"

#include <QString>

inline const QString titreJournal = QStringLiteral("JOURNAL de FORMATION");
inline const QString nomProduit = QStringLiteral("Pedavin");
inline const QString tirets151 = QString(151, QLatin1Char('-'));
inline const QString bandeauParcours = QString(65, QLatin1Char('-')) + QStringLiteral(" Parcours  réalisé ")
                                       + QString(27, QLatin1Char('-'));
inline const QString enteteColonnes =
    QStringLiteral("N°      Débute à    Durée        Actions de formation réalisées en cours de session  ....");

// The identity's placeholders until the learner enters it.
inline const QString nomParDefaut = QStringLiteral("Nom");
inline const QString prenomParDefaut = QStringLiteral("Prénom");
inline const QString lieuParDefaut = QStringLiteral("Lieu\\groupe\\classe");

void identiteParDefaut(Apprenant& a);
// Whether any of the three fields still holds its placeholder exactly.
bool identiteIncomplete(const Apprenant& a);

// "Formation de Martin Léa de Lyon".
QString formationDe(const Apprenant& a);
// "3 chapitres - 12 leçons - 2 questionnaires - 1 Tests."
QString comptesCours(const EtatSession& e);
// The closing banner; the file and the report end it differently.
QString banniere(const QString& fin);

// A character typed in an identity field: the punctuation of codes 33..47,
// 58..64 and 91..96 (the backslash among them) becomes "-", so the identity
// can stand in a file name.
QChar filtrerTouche(QChar c);
QString filtrerSaisie(const QString& texte);

// The name proposed for the journal file: the identity and the course, ".rap".
// A "/" of a caption would make it a path, and becomes "-".
QString nomJournalParDefaut(const Apprenant& a, const QString& sujet, const QString& intitule);
// Whether the journal's path is a proposed name that a later save or view
// builds anew: none yet, or a file name beginning with "nom" in any case
// (one built before the identity was entered).
bool nomJournalARefaire(const QString& fichierJournal);
