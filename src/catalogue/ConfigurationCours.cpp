/*
 * Reads and writes the course configuration in data.dat: nombreLignesConfiguration lines, each run
 * through dsEncrypt under cleConfiguration and stored as Windows-1252 with CRLF endings. Reading
 * applies Encrypt to each line and fills fixed slots of EtatSession. Writing checks each value
 * first and refuses any that would not read back unchanged, or whose ciphered text would contain a
 * line break that splits the line when read.
 */
#include "catalogue/ConfigurationCours.h"

#include "app/EtatSession.h"
#include "app/FichierTexte.h"
#include "journal/Windows1252.h"
#include "journal/dsEncrypt.h"


QStringList decouperLignes(const QByteArray& contenu)
{
    const QString texte = decoderWindows1252(contenu);
    // The ending is chosen once for the whole text: CRLF if any appears, otherwise LF. A final
    // ending adds no empty last line, so "a\r\nb\r\n" gives ["a", "b"], and empty content gives an
    // empty list.
    const QString fin = texte.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    QStringList lignes;
    qsizetype debut = 0;
    while (debut < texte.size()) {
        const qsizetype f = texte.indexOf(fin, debut);
        if (f < 0) {
            lignes.append(texte.mid(debut));
            break;
        }
        lignes.append(texte.mid(debut, f - debut));
        debut = f + fin.size();
    }
    return lignes;
}

QStringList dechiffrerConfiguration(const QByteArray& contenu)
{
    dsEncrypt chiffre;
    chiffre.setKeyString(cleConfiguration);
    const QStringList lues = decouperLignes(contenu);
    QStringList valeurs;
    for (int i = 0; i < nombreLignesConfiguration; ++i) {
        // Missing lines become empty strings, so every index up to the configured count exists,
        // and extra lines are ignored. A line Encrypt cannot process is kept as read.
        if (i >= lues.size()) {
            valeurs.append(QString());
            continue;
        }
        valeurs.append(chiffre.Encrypt(lues[i]).value_or(lues[i]));
    }
    return valeurs;
}

void lireConfigurationCours(EtatSession& e, const QString& cheminDataDat)
{
    // Fifteen short lines: what lies beyond the first few kilobytes is not
    // configuration.
    const auto lu = lireDebutFichier(cheminDataDat, 64 * 1024);
    // An unreadable or missing file gives empty content, and so empty values in every slot.
    const QStringList v = dechiffrerConfiguration(lu ? lu->octets : QByteArray());
    for (int k = 1; k <= 5; ++k)
        e.animationsQuestionnaires[k] = v[k - 1];
    e.dossierCours = v[5];
    e.intituleCours = v[6];
    e.modeCours = v[7];
    e.typeQuestionnaire1 = v[8];
    e.basculeMultiple = v[9];
    for (int k = 1; k <= 5; ++k)
        e.logicielsExternes[k] = v[9 + k];
}

void lireConfigurationCours(EtatSession& e)
{
    lireConfigurationCours(e, dossierProgramme() + QStringLiteral("/data.dat"));
}

std::optional<RefusValeur> verifierValeur(int ligne, const QString& valeur)
{
    dsEncrypt chiffre;
    chiffre.setKeyString(cleConfiguration);
    // Column numbers in a refusal are 1-based.
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        if (dsEncrypt::position(valeur.at(i)) == 0)
            return RefusValeur{ligne, i + 1, valeur.at(i),
                               QStringLiteral("caractère hors de l'alphabet du chiffre")};
    }
    const QString chiffree = *chiffre.Encrypt(valeur);
    const QString relue = chiffre.Encrypt(chiffree).value_or(QString());
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        // The cipher works character by character, so a position names the
        // plain character responsible.
        if (relue.at(i) != valeur.at(i))
            return RefusValeur{ligne, i + 1, valeur.at(i),
                               QStringLiteral("son chiffré tombe sur la seconde espace de l'alphabet "
                                              "et se relirait « %1 »")
                                   .arg(relue.at(i))};
        // decouperLignes would split a line at this pair when reading it back.
        if (i + 1 < valeur.size() && chiffree.at(i) == QChar(13) && chiffree.at(i + 1) == QChar(10))
            return RefusValeur{ligne, i + 1, valeur.at(i),
                               QStringLiteral("son chiffré et celui du caractère suivant (« %1 ») forment "
                                              "une fin de ligne")
                                   .arg(valeur.at(i + 1))};
    }
    return std::nullopt;
}

ResultatEcriture ecrireConfiguration(const QStringList& valeurs)
{
    ResultatEcriture r;
    // Extra values are reported against the line after the last with column 0. Fewer values are
    // padded with empty lines.
    if (valeurs.size() > nombreLignesConfiguration) {
        r.refus = RefusValeur{nombreLignesConfiguration + 1, 0, QChar(),
                              QStringLiteral("plus de 15 valeurs")};
        return r;
    }
    dsEncrypt chiffre;
    chiffre.setKeyString(cleConfiguration);
    for (int i = 0; i < nombreLignesConfiguration; ++i) {
        const QString valeur = i < valeurs.size() ? valeurs[i] : QString();
        if (auto refus = verifierValeur(i + 1, valeur)) {
            r.refus = refus;
            // Any refusal empties the content, so a partial file is never returned.
            r.contenu.clear();
            return r;
        }
        // Every alphabet character has a Windows-1252 byte.
        r.contenu += *encoderWindows1252(*chiffre.Encrypt(valeur));
        r.contenu += "\r\n";
    }
    return r;
}
