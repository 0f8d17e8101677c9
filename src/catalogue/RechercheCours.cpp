/*
 * Keeps the ordered candidate places for the course folder (program folder, volumes, fallback) and
 * walks them, asking through callbacks for a retry when none holds the course. CHERCHEDRIVE fills
 * slots 1..nombreLecteurs and completerEmplacements then sets slot 0 and the last slot, so they
 * run in that order before rechercherCours; relisterVolumes redoes both while keeping the two
 * ends. Any callback may be left empty.
 */
#include "catalogue/RechercheCours.h"

#include "app/EtatSession.h"
#include "catalogue/CheminCours.h"

void CHERCHEDRIVE(Emplacements& e, const QStringList& volumes)
{
    e.listeEmplacements.assign(1, QString());
    e.nombreLecteurs = 0;
    for (const QString& v : volumes) {
        // Empty names are skipped, and the count stops at INT16_MAX - 1 so nombreLecteurs + 1
        // still fits an int16_t.
        if (v.isEmpty() || e.nombreLecteurs == INT16_MAX - 1)
            continue;
        e.listeEmplacements.push_back(v);
        ++e.nombreLecteurs;
    }
}

void completerEmplacements(Emplacements& e, const QString& dossierProgramme, const QString& secours)
{
    // Resizing to nombreLecteurs + 2 also drops anything past the fallback slot.
    e.listeEmplacements.resize(size_t(e.nombreLecteurs) + 2);
    e.listeEmplacements[0] = dossierProgramme;
    e.listeEmplacements[size_t(e.nombreLecteurs) + 1] = secours;
}

void relisterVolumes(Emplacements& e, const QStringList& volumes)
{
    const size_t secours = size_t(e.nombreLecteurs) + 1;
    const QString programme = e.listeEmplacements.empty() ? QString() : e.listeEmplacements.front();
    // The ends are read before CHERCHEDRIVE overwrites the list; a list too short for a fallback
    // slot takes dossierSecours.
    const QString repli = secours < e.listeEmplacements.size() ? e.listeEmplacements[secours] : dossierSecours;
    CHERCHEDRIVE(e, volumes);
    completerEmplacements(e, programme, repli);
}

bool contientCours(const QString& lieu, const QString& dossierCours)
{
    // The course folder is one name at the volume's root: a name read from the
    // configuration file may not lead elsewhere.
    if (dossierCours.isEmpty() || dossierCours.contains(QLatin1Char('/')) || dossierCours == QLatin1String(".")
        || dossierCours == QLatin1String(".."))
        return false;
    return existeFichier(lieu + QLatin1Char('/') + dossierCours + QStringLiteral("/textes"),
                         QStringLiteral("T-*.pdf"));
}

QString texteBoiteRecherche(const QString& dossierCours)
{
    // The box's lines are separated by carriage returns.
    const QChar CR(13);
    return QStringLiteral("Pedavin ne trouve pas le dossier :  ") + dossierCours + CR
           + QStringLiteral(" insérez le CDROM approprié dans un lecteur ") + CR
           + QStringLiteral("puis \"Ok\" pour recommencer,") + CR
           + QStringLiteral("sinon \"Annuler \" pour Quitter l'application");
}

IssueRecherche rechercherCours(Emplacements& emplacements, EtatSession& e, const RappelsRecherche& rappels)
{
    const auto contient = rappels.contientCours ? rappels.contientCours : contientCours;
    for (;;) {
        const size_t dernier = size_t(emplacements.nombreLecteurs) + 1;
        // The size bound keeps a list not yet completed from being read past its end.
        for (size_t i = 0; i <= dernier && i < emplacements.listeEmplacements.size(); ++i) {
            // lecteurCours is left at the last candidate examined, which Poursuivre goes on with.
            e.lecteurCours = emplacements.listeEmplacements[i];
            // Floppy drives are never probed (on Windows the probe would spin them).
            if (e.lecteurCours == QLatin1String("a:") || e.lecteurCours == QLatin1String("b:"))
                continue;
            if (contient(e.lecteurCours, e.dossierCours))
                return IssueRecherche::Trouve;
        }

        e.sonAutorise = VRAI;
        if (rappels.jouerSonMCI)
            rappels.jouerSonMCI(QStringLiteral("clic.wav"));
        if (rappels.curseurAttente)
            rappels.curseurAttente(false);
        // Without a message box the answer is empty, which ends in Poursuivre instead of looping.
        const QString reponse = rappels.afficherMessage
                                    ? rappels.afficherMessage(2, texteBoiteRecherche(e.dossierCours), 0,
                                                              QStringLiteral("Recherche des cours"))
                                    : QString();
        if (reponse == QLatin1String("Ok")) {
            if (rappels.curseurAttente)
                rappels.curseurAttente(true);
            if (rappels.volumes)
                relisterVolumes(emplacements, rappels.volumes());
            // The whole list is scanned again from the program folder.
            continue;
        }
        if (reponse == QLatin1String("Annuler"))
            return IssueRecherche::Quitter;
        return IssueRecherche::Poursuivre;
    }
}
