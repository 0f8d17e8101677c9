/*
 * Builds the texts for mailing the learner's journal and checks the address the learner types. The
 * texts are the subject, which ends with the product name, and a displayed and a sent message.
 * Each message is a list of lines joined with CR LF.
 */
#include "journal/Courriel.h"

#include "journal/TextesJournal.h"

#include <QRegularExpression>
#include <QStringList>

QString sujetCourriel() { return QStringLiteral("Envoi de mon journal de formation ") + nomProduit; }

QString messageAffiche(const EtatSession& e)
{
    return QStringList{QStringLiteral("Bonjour,"),
                       QString(),
                       QString(),
                       QStringLiteral("Veuillez trouver ci-joint mon journal inclus dans  le fichier :"),
                       e.fichierJournal,
                       QString(),
                       QStringLiteral("Bonne réception"),
                       e.apprenant.nom + QLatin1Char(' ') + e.apprenant.prenom}
        .join(QStringLiteral("\r\n"));
}

// These are the displayed message's lines without its closing greeting: the journal file's name, a
// blank line, then the learner's last name and first name separated by a space.
QString messageEnvoye(const EtatSession& e)
{
    return QStringList{QStringLiteral("Bonjour,"),
                       QString(),
                       QString(),
                       QStringLiteral("Veuillez trouver ci-joint mon journal inclus dans le fichier :"),
                       e.fichierJournal,
                       QString(),
                       e.apprenant.nom + QLatin1Char(' ') + e.apprenant.prenom}
        .join(QStringLiteral("\r\n"));
}

// Lower-casing comes before validation, because the pattern accepts only lower-case letters; for
// example, " AB " gives "ab".
QString adresseEnvoi(const QString& saisie) { return saisie.trimmed().toLower(); }

bool adresseValide(const QString& adresse)
{
    static const QRegularExpression forme(QStringLiteral(
        R"(\A[a-z0-9_+](?:[a-z0-9._+-]{0,63})@[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?(?:\.[a-z0-9](?:[a-z0-9-]{0,61}[a-z0-9])?)+\z)"));
    // There are three checks: a length of at most 254 characters, and the pattern, and no two dots
    // in a row, which the pattern alone lets through in the local part. The pattern asks for a
    // local part of 1 to 64 characters starting with a letter, digit, _ or +. It then asks for at
    // least two dot-separated domain labels of 1 to 63 characters, none starting or ending with a
    // hyphen.
    return adresse.size() <= 254 && forme.match(adresse).hasMatch() && !adresse.contains(QStringLiteral(".."));
}
