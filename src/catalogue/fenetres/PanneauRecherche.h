#pragma once
// The search panel of the main window: a keyword ("Mot-clé") finds the
// lesson titles that contain it, and the text of the course's documents is
// searched at the same time, each page found listed with a snippet. The
// panel lies over the animation screen while it is open; choosing a result
// is the main window's business (titreChoisi, pageChoisie).
#include "catalogue/MotsCles.h"

#include <QHash>
#include <QWidget>
#include <vector>

class ArbreLecons;
class IndexTexteFond;
class NoeudLecon;
class QColor;
class QComboBox;
class QLabel;
class QListWidget;
class ZoneCliquable;

class PanneauRecherche : public QWidget
{
    Q_OBJECT
public:
    PanneauRecherche(ArbreLecons* arbre, QWidget* parent);
    ~PanneauRecherche() override;

    // Controls
    QComboBox* Combo4 = nullptr;      // keyword list and entry, "Mot-clé" at first
    ZoneCliquable* Label13 = nullptr; // the search button
    QListWidget* List1 = nullptr;     // the titles found
    QLabel* Label11 = nullptr;        // "Cliquez sur la leçon souhaitée"
    QListWidget* listeTexte = nullptr; // the pages found in the documents
    QLabel* etatTexte = nullptr;      // how many pages, or why none can be listed
    ZoneCliquable* fermer = nullptr;

    // The keyword work list and keywords, built once from the node texts.
    IndexMotsCles index;
    IndexTexteFond* indexTexte = nullptr;

    // At start-up, once the tree holds its nodes: the keywords, and which
    // node each document of the text folder makes.
    void construireIndex();
    // Makes the documents' text searchable in the background.
    void demarrerIndexTexte(const QString& racineCours, const QString& fichierIndex, const QString& extracteur);

    // Shows the panel and its controls, the keyword ready to be typed over.
    void ouvrir();
    // Hides the panel (the main window's "Tout stopper", a press on the tree).
    void masquer();
    // The result list and the search button are both shown: what the journal
    // records then is a search line.
    bool rechercheVisible() const;

    // Handlers
    void Combo4_Change();
    void Combo4_Click();
    void Combo4_KeyPress(int code);
    void Label13_Click();
    // The titles containing the keyword, then the pages containing its words.
    void rechercher();

signals:
    // A search was run and its results listed.
    void recherche();
    // A line of List1 was clicked, with its text.
    void titreChoisi(const QString& texte);
    // A page found in the documents was chosen.
    void pageChoisie(NoeudLecon* noeud, int page);
    // The pointer moves over a result list.
    void survolListe();

protected:
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void rechercherTexte();
    void couleurList1(const QColor& couleur, bool gras);
    void montrerEtatTexte();

    ArbreLecons* arbre_;
    // Node index of each document's name without its extension.
    QHash<QString, int> noeudDuDocument_;
    // Place of each node (by index) as the tree shows them, from the top.
    std::vector<int> rangAffichage_;
    QString derniereRequete_;
    bool rechercheFaite_ = false;
};
