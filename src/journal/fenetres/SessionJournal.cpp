/*
 * Saves the training journal, shows the reminder and journal screens, and keeps the lesson tree,
 * the main window's results table and the saved-journal list in step with the session state from
 * etat(). A save builds the journal from that state, the main window's course labels, the tree's
 * keys and the clock. It writes a tmp companion, then replaces the rap file, and on success
 * records the path in the list file. The list helpers reread the list file at the end, so
 * journauxListes and nombreJournauxListes are refreshed after each change.
 */
#include "journal/fenetres/SessionJournal.h"

#include "app/EtatSession.h"
#include "app/FichierTexte.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "catalogue/Catalogue.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "journal/ListeJournaux.h"
#include "journal/fenetres/Form6.h"
#include "journal/fenetres/PREVENIR.h"
#include "plateforme/Horloge.h"
#include "plateforme/Modal.h"
#include "plateforme/Services.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Colours are in blue-green-red byte order, as bleu being 0xFF0000 and bordeaux 0x000080 show.
constexpr int gris = 0x808080, blanc = 0xFFFFFF, bleu = 0xFF0000, bordeaux = 0x000080, violet = 0xC000C0;

const QString questionnaire = QStringLiteral("Questionnaire N°");
const QString test = QStringLiteral("Test N°");

// True when texte starts with any of the words, ignoring case; an empty word list gives false.
bool commencePar(const QString& texte, std::initializer_list<const char16_t*> mots)
{
    for (const char16_t* m : mots)
        if (texte.startsWith(QStringView(m), Qt::CaseInsensitive))
            return true;
    return false;
}
} // namespace

VueCours vueCours(const Form1& f) { return {f.Label5->text(), f.Label7->text(), f.Label2->text()}; }

QStringList clesArbre(const ArbreLecons& arbre)
{
    QStringList cles;
    cles.reserve(arbre.count());
    // The tree's items are numbered from 1 to count inclusive.
    for (int i = 1; i <= arbre.count(); ++i)
        cles << arbre.item(i)->key();
    return cles;
}

ResultatEnregistrement ecrireJournal(Form1& f)
{
    auto& e = etat();
    // With no file chosen nothing is written and the hourglass was never shown, so this return
    // needs no pointeurDefaut.
    if (e.fichierJournal.isEmpty())
        return {false, QStringLiteral("aucun fichier n'a été choisi")};
    pointeurSablier();
    const QString rap = cheminCompagnon(e.fichierJournal, QStringLiteral("rap"));
    // The rap path is stored before writing, so it stays the session's file even when the write
    // below fails.
    e.fichierJournal = rap;
    const QByteArray contenu = contenuFichierJournal(e, vueCours(f), ligneComptes(e, clesArbre(*f.treeview1)),
                                                     horloge().maintenant());
    // The companion is a by-product: it need not reach the disk first, and
    // its failure does not stop the journal's own save.
    services().fichiers->ecrireBrouillon(cheminCompagnon(rap, QStringLiteral("tmp")), contenu);
    // The saved-journal list is updated only after the replacement succeeded.
    const ResultatEnregistrement r = services().fichiers->remplacer(rap, contenu);
    if (r)
        noterJournalEnregistre(rap);
    pointeurDefaut();
    return r;
}

ResultatEnregistrement sauverjournal(Form1& f) { return ecrireJournal(f); }

bool sauverAvantDeQuitter(Form1& f)
{
    auto& e = etat();
    // Loops until a save succeeds. Any answer other than Oui, or a cancelled file dialog, returns
    // false.
    for (;;) {
        const ResultatEnregistrement r = sauverjournal(f);
        if (r)
            return true;
        if (demanderMessage(1,
                            QStringLiteral("Le journal n'a pas pu être enregistré : ") + r.erreur
                                + QStringLiteral(".\rVoulez-vous l'enregistrer à un autre endroit ?"),
                            3, QStringLiteral(" Quitter"))
            != QLatin1String("Oui"))
            return false;
        QString choisi = services().dialogues->fichierAEnregistrer(
            &f, QStringLiteral("Enregistrer un rapport (*.rap)"), e.fichierJournal, QStringLiteral("fichiers (*.rap)"));
        if (choisi.isEmpty())
            return false;
        // A chosen name without .rap gets it, e.g. notes becomes notes.rap, and the next pass
        // saves there.
        if (!choisi.endsWith(QLatin1String(".rap")))
            choisi += QStringLiteral(".rap");
        e.fichierJournal = choisi;
    }
}

void ouvrirEcranJournal(Form1& f)
{
    // The main window stops its activity first; the screen lives on the stack and executerModal
    // returns when it closes.
    f.toutStopper();
    Form6 ecran(f);
    executerModal(ecran);
}

void afficherRappel(Form1& f)
{
    PREVENIR rappel(f);
    executerModal(rappel);
}

void marquerLeconsVues(ArbreLecons& arbre, const Parcours& parcours, int nombreEtapes)
{
    // Only steps within both the count and the route are visited: with nombreEtapes 10 and
    // dernierIndex 7, steps 1 to 7. References of five characters or fewer are skipped, and a node
    // already grey is left as it is.
    for (int i = 1; i <= nombreEtapes && i <= parcours.dernierIndex(); ++i) {
        const QString& reference = parcours.reference[size_t(i)];
        if (reference.size() <= 5)
            continue;
        // Keys are unique in the tree: the first node with the key is the only one.
        NoeudLecon* n = arbre.noeudParCle(reference);
        if (n && n->couleurTexte() != gris) {
            n->setMarque(1);
            n->setCouleurTexte(gris);
        }
    }
}

void annoterEpreuves(ArbreLecons& arbre, const EtatSession& e)
{
    // Questionnaires 1 to 5 use epreuveFaite 1 to 5, and tests 1 to 4 use 6 to 9. A finished one
    // gets its score appended: epreuveFaite[7] at 1 with note 14 turns Test N°2 into Test N°2 -
    // 14/20. An unfinished one (0) turns blue and unmarked. Titles must match exactly, so an
    // annotated title is not annotated twice.
    for (int i = 1; i <= arbre.count(); ++i) {
        NoeudLecon* n = arbre.item(i);
        for (int k = 1; k <= 5; ++k)
            if (e.epreuveFaite[size_t(k)] == 1 && n->text() == questionnaire + QString::number(k))
                n->setText(n->text() + QStringLiteral(" -  ") + QString::number(e.TableauNotes.note(k))
                           + QStringLiteral("/20"));
        for (int j = 1; j <= 4; ++j)
            if (e.epreuveFaite[size_t(j + 5)] == 1 && n->text() == test + QString::number(j))
                n->setText(n->text() + QStringLiteral(" -  ") + QString::number(e.TableauNotes.note(j + 5))
                           + QStringLiteral("/20"));
        for (int k = 1; k <= 5; ++k)
            if (e.epreuveFaite[size_t(k)] == 0 && n->text() == questionnaire + QString::number(k)) {
                n->setCouleurTexte(bleu);
                n->setMarque(0);
            }
        for (int j = 1; j <= 4; ++j)
            if (e.epreuveFaite[size_t(j + 5)] == 0 && n->text() == test + QString::number(j)) {
                n->setCouleurTexte(bleu);
                n->setMarque(0);
            }
    }
}

void retablirArbre(ArbreLecons& arbre)
{
    for (int i = 1; i <= arbre.count(); ++i) {
        NoeudLecon* n = arbre.item(i);
        n->setMarque(0);
        // Grey or white nodes take the colour styleNoeud gives their text, or black (0) when it
        // gives none.
        if (n->couleurTexte() == gris || n->couleurTexte() == blanc) {
            n->retirerSurbrillance();
            // A lesson seen or current is no longer: it takes back the
            // colour the course gave it, as the cancel box promises.
            n->setCouleurTexte(styleNoeud(n->text()).couleurTexte.value_or(0));
        }
        const QString texte = n->text();
        // The rules run in order and later ones overwrite the colour; a text containing synthèse
        // ends violet whatever its prefix.
        if (commencePar(texte, {u"QUEST", u"EXERC", u"ACTIV", u"SYNTH"})) {
            n->retirerSurbrillance();
            n->setMarque(0);
            n->setGras(true);
            n->setCouleurTexte(bleu);
        }
        if (commencePar(texte, {u"COURS QZ"})) {
            n->setCouleurTexte(0);
            n->setGras(true);
        } else if (commencePar(texte, {u"CHAP", u"S\u00c9QU"})) {
            n->setCouleurTexte(bordeaux);
            n->setGras(true);
        } else if (commencePar(texte, {u"QUEST", u"EXERC", u"TEST", u"ACTI"})) {
            n->setCouleurTexte(bleu);
        }
        if (texte.contains(QStringLiteral("synthèse")))
            n->setCouleurTexte(violet);
    }
    // Strips appended scores by comparing the first 17 characters, the length of Questionnaire N°
    // plus its digit (8 for Test N° below). Questionnaire N°3 -  12/20 becomes Questionnaire N°3
    // again.
    for (int k = 0; k <= 5; ++k) {
        const QString titre = questionnaire + QString::number(k);
        for (int i = 1; i <= arbre.count(); ++i)
            if (arbre.item(i)->text().left(17) == titre)
                arbre.item(i)->setText(titre);
    }
    for (int j = 1; j <= 4; ++j) {
        const QString titre = test + QString::number(j);
        for (int i = 1; i <= arbre.count(); ++i)
            if (arbre.item(i)->text().left(8) == titre)
                arbre.item(i)->setText(titre);
    }
}

void afficherTableauResultats(Form1& f, const EtatSession& e)
{
    bool une = false;
    for (int k = 1; k <= 9; ++k) {
        if (e.epreuveFaite[size_t(k)] != 1)
            continue;
        // Slot 5 is kept for the average: questionnaires 1 to 5 use slots 0 to 4, and tests (k 6
        // to 9) use slots 6 to 9.
        QLabel* l = f.Label10[size_t(k <= 5 ? k - 1 : k)];
        l->setText(QString::number(e.TableauNotes.note(k)));
        l->show();
        une = true;
    }
    // The average appears only when at least one questionnaire or test was done.
    if (une) {
        f.Label10[5]->show();
        f.Label10[5]->setText(QString::number(e.TableauNotes.MOY));
    }
}

void viderTableauResultats(Form1& f)
{
    for (QLabel* l : f.Label10)
        l->hide();
    // Clearing still leaves the average slot visible, reading 00.
    f.Label10[5]->setText(QStringLiteral("00"));
    f.Label10[5]->show();
}

QString dateFichier(const QString& chemin)
{
    const QFileInfo info(chemin);
    // An empty or missing path gives an empty string; otherwise the modification time as
    // day/month/year hours:minutes:seconds.
    if (chemin.isEmpty() || !info.exists())
        return QString();
    return info.lastModified().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

QString dossierJournaux(const QString& fichierJournal)
{
    const QFileInfo actuel(fichierJournal);
    // Falls back from the current journal's folder (absolute path, existing folder) to Documents,
    // then to the home folder.
    if (!fichierJournal.isEmpty() && actuel.isAbsolute() && actuel.absoluteDir().exists())
        return actuel.absolutePath();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QDir(documents).exists())
        return documents;
    return QDir::homePath();
}

QStringList lireJournauxListes()
{
    const auto lignes = lireLignesTexte(cheminListeJournaux().lecture);
    // An unreadable list file counts as an empty list.
    const QStringList chemins = lignes ? lireListeJournaux(*lignes) : QStringList();
    auto& e = etat();
    e.nombreJournauxListes = QString::number(chemins.size());
    // Index 0 holds an empty placeholder, so the stored paths are numbered from 1.
    e.journauxListes.assign(1, QString());
    for (const QString& c : chemins)
        e.journauxListes.push_back(c);
    return chemins;
}

void noterJournalEnregistre(const QString& chemin)
{
    QStringList chemins = lireJournauxListes();
    // A path already first in the list is not written again. Any other goes through
    // ajouterJournalListe, the file is rewritten, and it is reread to refresh the session state.
    if (!chemins.isEmpty() && chemins.first() == chemin)
        return;
    ajouterJournalListe(chemins, chemin);
    services().fichiers->remplacer(cheminListeJournaux().ecriture, contenuListeJournaux(chemins));
    lireJournauxListes();
}

void effacerJournauxListes()
{
    // The list file is replaced with empty content, then reread to refresh the session state.
    services().fichiers->remplacer(cheminListeJournaux().ecriture, QByteArray());
    lireJournauxListes();
}
