/*
 * The search panel shown over the video area. It searches lesson titles through titresContenant
 * into List1, and it searches document text through IndexTexteFond into listeTexte, linking each
 * page found to its lesson node. construireIndex must run once the tree is filled: it fills the
 * keyword box, maps document names to nodes and records the order the tree shows them in.
 * rechercher runs both searches and remembers the query, so that if the text index becomes ready
 * later, the text part is run again on its own. Clicking a result emits titreChoisi or
 * pageChoisie.
 */
#include "catalogue/fenetres/PanneauRecherche.h"

#include "app/EtatSession.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "catalogue/fenetres/ArbreLecons.h"
#include "catalogue/fenetres/IndexTexteFond.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextDocument>
#include <QTreeWidgetItemIterator>
#include <algorithm>

namespace {
const QString motCleDepart = QStringLiteral("Mot-clé");
const QString texteLabel11 = QStringLiteral("Cliquez sur la leçon souhaitée");

const QColor fond(246, 243, 232);
const QColor bord(120, 140, 170);
const QColor encre(31, 58, 95);
const QColor rouge(Qt::red);

// The pages listed at most; beyond, their number is given.
constexpr int pagesListees = 200;

// Data kept on each listeTexte item: the node index, the page number and the HTML to draw.
enum Role { RoleNoeud = Qt::UserRole + 1, RolePage, RoleExtrait };

// A page found: its lesson and page on the first line, the snippet with the
// words found in bold on the second.
class DelegueExtrait : public QStyledItemDelegate
{
public:
    explicit DelegueExtrait(QListWidget* vue) : QStyledItemDelegate(vue), vue_(vue) {}

    // Lets the style draw the item's background and selection without text, then lays out the
    // RoleExtrait HTML inside the item's rectangle, in white on a selected item.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem o = option;
        initStyleOption(&o, index);
        o.text.clear();
        o.widget->style()->drawControl(QStyle::CE_ItemViewItem, &o, p, o.widget);
        QTextDocument d;
        d.setDefaultFont(o.font);
        d.setDocumentMargin(3);
        d.setTextWidth(o.rect.width());
        d.setHtml(index.data(RoleExtrait).toString());
        p->save();
        p->translate(o.rect.topLeft());
        QAbstractTextDocumentLayout::PaintContext c;
        c.palette.setColor(QPalette::Text, (o.state & QStyle::State_Selected) ? Qt::white : QColor(Qt::black));
        // Coordinates are relative to the item after the translate, so the clip keeps the HTML
        // inside the item's own rectangle.
        c.clip = QRectF(0, 0, o.rect.width(), o.rect.height());
        d.documentLayout()->draw(p, c);
        p->restore();
    }

    // The height comes from laying out the same HTML at the viewport width; the 2 extra pixels
    // separate the rows.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QTextDocument d;
        d.setDefaultFont(option.font);
        d.setDocumentMargin(3);
        d.setTextWidth(vue_->viewport()->width());
        d.setHtml(index.data(RoleExtrait).toString());
        return QSize(vue_->viewport()->width(), int(d.size().height()) + 2);
    }

private:
    QListWidget* vue_;
};

// Walks the matches in order, escaping the text between them. A match that starts inside one
// already marked is skipped; for example, texte "abcdef" with {(1,2),(2,2),(4,1)} gives
// a<b>bc</b>d<b>e</b>f. The matches are assumed to be sorted by start.
QString html(const TexteDocuments::Extrait& e)
{
    QString r;
    int i = 0;
    for (const auto& [debut, longueur] : e.mots) {
        if (debut < i)
            continue;
        r += e.texte.mid(i, debut - i).toHtmlEscaped() + QStringLiteral("<b style=\"color:#B00000\">")
             + e.texte.mid(debut, longueur).toHtmlEscaped() + QStringLiteral("</b>");
        i = debut + longueur;
    }
    return r + e.texte.mid(i).toHtmlEscaped();
}

QListWidget* liste(QWidget* parent, const QRect& place)
{
    auto* l = new QListWidget(parent);
    l->setGeometry(place);
    l->setFont(policeArial(9));
    l->setMouseTracking(true);
    l->setCursor(pointeurMain());
    l->setStyleSheet(QStringLiteral("QListWidget { background: white; border: 1px solid #7890AA; }"));
    return l;
}

QLabel* titre(QWidget* parent, const QRect& place, const QString& texte, double taille = 9)
{
    auto* l = new QLabel(texte, parent);
    l->setGeometry(place);
    l->setFont(policeArial(taille, true));
    l->setStyleSheet(QStringLiteral("color: #1F3A5F; background: transparent;"));
    return l;
}
} // namespace

PanneauRecherche::PanneauRecherche(ArbreLecons* arbre, QWidget* parent) : QWidget(parent), arbre_(arbre)
{
    // Covers exactly the video area of the main form.
    setGeometry(form1::video.x(), form1::video.y(), form1::video.l(), form1::video.h());
    const int l = width();
    titre(this, QRect(16, 10, l - 60, 24), QStringLiteral("Rechercher une leçon"), 12);

    fermer = new ZoneCliquable(this);
    fermer->setGeometry(l - 38, 10, 24, 24);
    fermer->setText(QStringLiteral("✕"));
    fermer->setAlignment(Qt::AlignCenter);
    fermer->setFont(policeArial(11, true));
    fermer->setStyleSheet(QStringLiteral("color: #1F3A5F;"));
    fermer->setToolTip(QStringLiteral("Fermer la recherche (Échap)"));
    fermer->setCursor(pointeurMain());
    connect(fermer, &ZoneCliquable::clic, this, [this] {
        jouerClic();
        masquer();
    });

    Combo4 = new QComboBox(this);
    Combo4->setGeometry(16, 44, l - 160, 26);
    Combo4->setEditable(true);
    Combo4->setInsertPolicy(QComboBox::NoInsert);
    Combo4->setCompleter(nullptr); // what is typed is searched as typed
    Combo4->setMaxVisibleItems(16);
    Combo4->setFont(policeArial(9));
    Combo4->setToolTip(QStringLiteral("Choisissez un mot-clé ou saisissez un mot ou une partie de mot"));
    Combo4->setEditText(motCleDepart);
    // The keys reach the box or, forwarded past any filter, its line edit.
    Combo4->installEventFilter(this);
    Combo4->lineEdit()->installEventFilter(this);
    // Any edit of the text enables the Rechercher button again.
    connect(Combo4, &QComboBox::editTextChanged, this, [this] { Combo4_Change(); });
    // Picking a keyword from the drop-down list searches at once.
    connect(Combo4, &QComboBox::activated, this, [this] { Combo4_Click(); });

    Label13 = new ZoneCliquable(this, 13);
    Label13->setGeometry(l - 134, 44, 118, 26);
    Label13->setText(QStringLiteral("Rechercher"));
    Label13->setAlignment(Qt::AlignCenter);
    Label13->setFont(policeArial(9, true));
    // A hot zone: the panel draws the button under it.
    Label13->setStyleSheet(QStringLiteral("QLabel { color: white; } QLabel:disabled { color: #D8E0EA; }"));
    Label13->setToolTip(QStringLiteral("Rechercher le mot dans les titres des leçons et dans leurs documents"));
    Label13->setCursor(pointeurMain());
    connect(Label13, &ZoneCliquable::clic, this, [this] { Label13_Click(); });

    Label11 = new QLabel(texteLabel11, this);
    Label11->setGeometry(16, 76, l - 32, 18);
    Label11->setFont(policeArial(9));
    Label11->setStyleSheet(QStringLiteral("color: red; background: transparent;"));
    // Shown only after a search that found titles.
    Label11->hide();

    titre(this, QRect(16, 96, 300, 18), QStringLiteral("Titres des leçons"));
    List1 = liste(this, QRect(16, 116, l - 32, 122));
    for (const char* ligne : {"Faites votre choix dans la liste \"Mot-clé\"", "ou saisissez un mot ou une partie de mot, ",
                              "puis cliquez sur le bouton \"Rechercher\"", "afin de retrouver", "une leçon précise."})
        List1->addItem(QString::fromUtf8(ligne));
    // The instructions are shown in red until the first search.
    couleurList1(rouge, false);
    connect(List1, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) { emit titreChoisi(i->text()); });
    connect(List1, &QListWidget::itemEntered, this, [this] { emit survolListe(); });

    titre(this, QRect(16, 246, 300, 18), QStringLiteral("Dans le texte des documents"));
    etatTexte = new QLabel(this);
    etatTexte->setGeometry(230, 246, l - 246, 18);
    etatTexte->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    etatTexte->setFont(policeArial(8.25));
    etatTexte->setStyleSheet(QStringLiteral("color: #404040; background: transparent;"));
    listeTexte = liste(this, QRect(16, 266, l - 32, height() - 282));
    listeTexte->setItemDelegate(new DelegueExtrait(listeTexte));
    listeTexte->setWordWrap(true);
    listeTexte->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    listeTexte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(listeTexte, &QListWidget::itemClicked, this, [this](QListWidgetItem* i) {
        emit pageChoisie(arbre_->item(i->data(RoleNoeud).toInt()), i->data(RolePage).toInt());
    });
    connect(listeTexte, &QListWidget::itemEntered, this, [this] { emit survolListe(); });

    indexTexte = new IndexTexteFond(this);
    // If a search was already made while the index was being prepared, its text part runs now with
    // the remembered query, so the learner does not have to search again.
    connect(indexTexte, &IndexTexteFond::pret, this, [this] {
        if (rechercheFaite_)
            rechercherTexte();
        else
            montrerEtatTexte();
    });
    connect(indexTexte, &IndexTexteFond::indisponible, this, [this] { montrerEtatTexte(); });
    // The index starts as Arrete, so the status line reads "Préparation…".
    montrerEtatTexte();
    hide();
}

PanneauRecherche::~PanneauRecherche() = default;

// Draws the rounded frame of the panel and, under the Label13 hot zone, the Rechercher button, in
// grey while it is disabled.
void PanneauRecherche::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(bord, 1.5));
    p.setBrush(fond);
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);

    if (!Label13->isHidden()) {
        const QRectF b = QRectF(Label13->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        QLinearGradient g(b.topLeft(), b.bottomLeft());
        const QColor teinte = Label13->isEnabled() ? QColor(60, 98, 150) : QColor(138, 156, 180);
        g.setColorAt(0, teinte.lighter(135));
        g.setColorAt(1, teinte.darker(130));
        p.setPen(QPen(encre, 1));
        p.setBrush(g);
        p.drawRoundedRect(b, 4, 4);
    }
}

// Must run after the tree is filled: it maps "key-text" of each node to its index, so that a
// document file named after it can be found again.
void PanneauRecherche::construireIndex()
{
    QStringList textes;
    noeudDuDocument_.clear();
    for (int i = 1; i <= arbre_->count(); ++i) {
        const NoeudLecon* n = arbre_->item(i);
        textes << n->text();
        noeudDuDocument_.insert(n->key() + QLatin1Char('-') + n->text(), i);
    }
    // Sized count + 1 so that the 1-based node indexes fit; entry 0 stays 0. The iterator visits
    // every item, collapsed ones included, in the order the tree shows them.
    rangAffichage_.assign(size_t(arbre_->count()) + 1, 0);
    int rang = 0;
    for (QTreeWidgetItemIterator it(arbre_); *it; ++it)
        if (const NoeudLecon* n = arbre_->noeudDe(*it))
            rangAffichage_[size_t(n->index())] = ++rang;
    index = indexerMotsCles(textes);
    // Blocks the signals while the box is refilled, so Combo4_Change does not enable the button.
    const QSignalBlocker calme(Combo4);
    Combo4->clear();
    Combo4->addItems(index.Combo4);
    Combo4->setEditText(motCleDepart);
}

void PanneauRecherche::demarrerIndexTexte(const QString& racineCours, const QString& fichierIndex,
                                          const QString& extracteur)
{
    indexTexte->demarrer(racineCours, fichierIndex, extracteur);
    montrerEtatTexte();
}

void PanneauRecherche::ouvrir()
{
    // These three must be visible for rechercheVisible to report true.
    for (QWidget* w : {static_cast<QWidget*>(Combo4), static_cast<QWidget*>(Label13), static_cast<QWidget*>(List1)})
        w->show();
    show();
    raise();
    Combo4->setFocus(Qt::ShortcutFocusReason);
    // Selects the whole text, so what is typed replaces it.
    Combo4->lineEdit()->selectAll();
}

void PanneauRecherche::masquer()
{
    // Closes any open drop-down list first, so it does not stay on screen after the panel is
    // hidden.
    Combo4->hidePopup();
    hide();
}

bool PanneauRecherche::rechercheVisible() const
{
    return !isHidden() && !List1->isHidden() && !Label13->isHidden();
}

void PanneauRecherche::couleurList1(const QColor& couleur, bool gras)
{
    QPalette p = List1->palette();
    p.setColor(QPalette::Text, couleur);
    List1->setPalette(p);
    QFont f = List1->font();
    f.setBold(gras);
    List1->setFont(f);
}

void PanneauRecherche::Combo4_Change()
{
    Label13->setEnabled(true);
    update(Label13->geometry());
}

void PanneauRecherche::Combo4_Click() { rechercher(); }

void PanneauRecherche::Combo4_KeyPress(int code)
{
    if (code == 13)
        rechercher();
}

void PanneauRecherche::Label13_Click()
{
    if (!Label13->isEnabled())
        return;
    // The session's sound flag is raised for this one sound only and lowered again right after.
    etat().sonAutorise = VRAI;
    jouerSon(QStringLiteral("laser1"));
    etat().sonAutorise = FAUX;
    rechercher();
    // The button stays disabled until the text is edited again.
    Label13->setEnabled(false);
    update(Label13->geometry());
}

void PanneauRecherche::rechercher()
{
    List1->clear();
    couleurList1(Qt::black, false);

    QStringList textes;
    for (int i = 1; i <= arbre_->count(); ++i)
        textes << arbre_->item(i)->text();
    List1->addItems(titresContenant(textes, Combo4->currentText()));
    // An empty list, or a first entry that is an empty string, both count as no title found.
    if (List1->count() == 0 || List1->item(0)->text().isEmpty()) {
        jouerClic();
        List1->addItem(aucuneOccurrence());
        couleurList1(rouge, true);
        Label11->hide();
    } else {
        Label11->show();
    }
    rechercheFaite_ = true;
    // Kept so that the text search can be run again when the index becomes ready.
    derniereRequete_ = Combo4->currentText();
    rechercherTexte();
    emit recherche();
}

void PanneauRecherche::rechercherTexte()
{
    listeTexte->clear();
    // Until the index is Pret, the list stays empty and the status line tells why.
    if (indexTexte->etat() != IndexTexteFond::Etat::Pret) {
        montrerEtatTexte();
        return;
    }
    const QStringList mots = motsRequete(derniereRequete_);
    // A query with no words clears the status line and lists nothing.
    if (mots.isEmpty()) {
        etatTexte->clear();
        return;
    }
    const TexteDocuments& textes = indexTexte->textes();
    const QStringList& documents = indexTexte->documents();
    struct Trouvee
    {
        int noeud;
        TexteDocuments::Occurrence o;
    };
    std::vector<Trouvee> trouvees;
    for (const auto& o : textes.rechercher(mots)) {
        const QString nom = documents.value(o.document);
        // Drops the last four characters of the file name; for example, "L3-Fractions.pdf" finds
        // the node with key "L3" and text "Fractions". Documents that match no node are left out.
        const auto n = noeudDuDocument_.constFind(nom.left(nom.size() - 4));
        if (n != noeudDuDocument_.cend())
            trouvees.push_back({*n, o});
    }
    // In the order the tree shows its lessons.
    auto rang = [this](int noeud) { return size_t(noeud) < rangAffichage_.size() ? rangAffichage_[size_t(noeud)] : 0; };
    // A stable sort keeps the pages of each lesson in the order the search returned them.
    std::stable_sort(trouvees.begin(), trouvees.end(),
                     [&](const Trouvee& a, const Trouvee& b) { return rang(a.noeud) < rang(b.noeud); });

    // At most 200 pages are listed, while the status line still counts them all.
    for (size_t i = 0; i < trouvees.size() && i < size_t(pagesListees); ++i) {
        const Trouvee& t = trouvees[i];
        const NoeudLecon* n = arbre_->item(t.noeud);
        auto* item = new QListWidgetItem(listeTexte);
        item->setData(RoleNoeud, t.noeud);
        item->setData(RolePage, t.o.page);
        // The first line shows the escaped lesson title and the page number; the second shows the
        // snippet with the matches in bold.
        item->setData(RoleExtrait, QStringLiteral("<b>%1</b> — page %2<br>%3")
                                       .arg(n->text().toHtmlEscaped())
                                       .arg(t.o.page)
                                       .arg(html(textes.extrait(t.o, mots))));
        item->setToolTip(n->text() + QStringLiteral(" — page %1").arg(t.o.page));
    }
    // Four cases: no page, exactly one, up to the 200-page limit, and beyond it, where the status
    // tells how many are listed.
    if (trouvees.empty())
        etatTexte->setText(QStringLiteral("Aucune page ne contient ce texte."));
    else if (trouvees.size() == 1)
        etatTexte->setText(QStringLiteral("1 page"));
    else if (trouvees.size() <= size_t(pagesListees))
        etatTexte->setText(QStringLiteral("%1 pages").arg(trouvees.size()));
    else
        etatTexte->setText(QStringLiteral("%1 pages, les %2 premières listées").arg(trouvees.size()).arg(pagesListees));
}

void PanneauRecherche::montrerEtatTexte()
{
    switch (indexTexte->etat()) {
    case IndexTexteFond::Etat::Arrete:
    case IndexTexteFond::Etat::EnPreparation:
        etatTexte->setText(QStringLiteral("Préparation de la recherche dans les documents…"));
        break;
    case IndexTexteFond::Etat::Indisponible:
        etatTexte->setText(QStringLiteral("La recherche dans les documents n'est pas disponible."));
        break;
    case IndexTexteFond::Etat::Pret:
        // Once the index is ready, the status line is left empty until a search fills it.
        etatTexte->clear();
        break;
    }
}

void PanneauRecherche::keyPressEvent(QKeyEvent* e)
{
    // Escape closes the panel when the key reaches the panel itself.
    if (e->key() == Qt::Key_Escape) {
        masquer();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool PanneauRecherche::eventFilter(QObject* objet, QEvent* e)
{
    // Watches both the box and its line edit, whichever receives the key. Return and Enter are
    // consumed and start a search; Escape is consumed and closes the panel.
    if ((objet == Combo4 || objet == Combo4->lineEdit()) && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Combo4_KeyPress(13);
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            masquer();
            return true;
        }
    }
    return QWidget::eventFilter(objet, e);
}
