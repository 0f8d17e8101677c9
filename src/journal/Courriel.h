#pragma once
// The e-mail that carries the journal file: its subject, the message shown
// in the mail window, the message actually sent, and the recipient's address.
#include "app/EtatSession.h"

#include <QString>

QString sujetCourriel();
// What the mail window shows (the learner may edit it; it is not sent).
QString messageAffiche(const EtatSession& e);
// What is sent: one space after "dans" and no "Bonne réception" line.
QString messageEnvoye(const EtatSession& e);

// The address as sent: without surrounding spaces, in lower case.
QString adresseEnvoi(const QString& saisie);
// Whether the address (as sent) is one plain recipient: letters, digits and
// ". _ + -" before one "@", a dotted domain after it, nothing that the mail
// program could read as a header, another recipient, an attachment or an
// option (no "?", "&", "%", ",", ";", ":", space or line break, no leading "-").
bool adresseValide(const QString& adresse);
