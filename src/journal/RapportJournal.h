#pragma once
// The journal report: the readable text the journal screen shows, the
// full-screen view shows and the printer prints. Lines are joined by CR LF;
// the text does not end with a line break.
#include "app/EtatSession.h"
#include "journal/FichierJournal.h"

#include <QDateTime>
#include <QString>
#include <array>

QString texteRapport(const EtatSession& e, const VueCours& vue, const QDateTime& maintenant);

// The journal screen's ten score labels (Label5(0..9)): "Q2 : 14/20" at
// index k - 1 for questionnaire k, "T1 : 9/20" at j + 5 for test j, the
// average at 5 once any assessment is done; "" elsewhere.
std::array<QString, 10> etiquettesNotes(const EtatSession& e);

// Whether any of the nine assessments is done.
bool uneEpreuveFaite(const EtatSession& e);
