/*
 * A modal message box built from the mesboite layout and the session record. The constructor makes
 * four hidden button groups, then Form_Load reads etat() to show one group, the icon, the text and
 * the title, so the record must be filled before the box is constructed. showEvent puts the focus
 * on the first shown button. Every answer path, whether click, key or reject, goes through
 * Bouton_Click, which stores the button's tag in etat().reponseMessage before accepting.
 * afficherMessage fills the record and runs the box.
 */
#include "app/fenetres/Mesboite.h"

#include "app/fenetres/DispositionMesboite.h"
#include "app/EtatSession.h"
#include "plateforme/Modal.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Sons.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <algorithm>

namespace {
QString imageBouton(const QString& etiquette)
{
    // For example, the tag "Oui" gives "bouton-oui.png".
    return QStringLiteral("bouton-") + etiquette.toLower() + QStringLiteral(".png");
}
} // namespace

Mesboite::Mesboite(QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setModal(true);
    setFixedSize(mesboite::largeur / 15, mesboite::hauteur / 15);

    Label1 = new QLabel(this);
    placer(Label1, mesboite::texte);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setWordWrap(true);
    Label1->setAttribute(Qt::WA_TranslucentBackground);
    Label1->setFont(policeArial(8.25));
    Label1->setStyleSheet(QStringLiteral("color: #FFFF00; background: transparent;"));

    Image1 = new QLabel(this);
    Image1->move(mesboite::iconeGauche / 15, mesboite::iconeHaut / 15);

    // Group g is the one shown when etat().boutonsMessage equals g.
    for (size_t g = 0; g < mesboite::groupes().size(); ++g) {
        const auto& def = mesboite::groupes()[g];
        auto* groupe = new QWidget(this);
        placer(groupe, def.place);
        groupe->hide();
        for (int i = 0; i < int(def.etiquettes.size()); ++i) {
            auto* b = new ZoneCliquable(groupe, i);
            const auto& etiquette = def.etiquettes[size_t(i)];
            // The tag is both the answer given and the fallback caption.
            b->tag = QString::fromUtf8(etiquette.data(), qsizetype(etiquette.size()));
            b->setGeometry(mesboite::gaucheBouton(def, i), 0, mesboite::largeurBouton / 15,
                           mesboite::hauteurBouton / 15);
            const QPixmap p = imageProgramme(imageBouton(b->tag));
            // When a button picture is missing, its tag is shown as white text instead.
            if (p.isNull()) {
                b->setText(b->tag);
                b->setAlignment(Qt::AlignCenter);
                b->setStyleSheet(QStringLiteral("color: white;"));
            } else {
                b->setPixmap(p.scaled(b->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            }
            b->setCursor(pointeurMain());
            b->setFocusPolicy(Qt::StrongFocus);
            b->cadreFocus = true;
            // The lambda captures the button itself, so Bouton_Click knows which tag to store.
            connect(b, &ZoneCliquable::clic, this, [this, b] { Bouton_Click(b); });
            boutons[g].push_back(b);
        }
        groupes[g] = groupe;
    }
    Form_Load();
}

void Mesboite::Form_Load()
{
    const auto& e = etat();
    // Any other value shows no group, and boutonsAffiches then returns the empty list.
    if (e.boutonsMessage >= 0 && e.boutonsMessage < 4)
        groupes[size_t(e.boutonsMessage)]->show();
    // Icon 4 means no icon. Any other value loads "icone<N>.png", and a missing file still keeps a
    // 32 by 32 area.
    if (e.iconeMessage == 4) {
        Image1->hide();
    } else {
        const QPixmap p = imageProgramme(QStringLiteral("icone%1.png").arg(e.iconeMessage));
        Image1->setPixmap(p);
        Image1->resize(p.isNull() ? QSize(32, 32) : p.size());
    }
    // The texts break lines with a lone CR; the label breaks on LF.
    QString affiche = e.texteMessage;
    // CRLF is replaced first so that each pair becomes a single LF rather than two.
    affiche.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    Label1->setText(affiche);
    setWindowTitle(e.titreMessage);

    // Centring is done after the fixed size is set, so rect() is the box's final size.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - rect().center());
}

void Mesboite::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Form_Activate runs after the base showEvent, once the buttons are visible and can take the
    // focus.
    Form_Activate();
}

void Mesboite::Form_Activate()
{
    // Without an icon, the text moves to x 2 to use the space the icon would take.
    if (Image1->isHidden())
        Label1->move(2, Label1->y());
    if (!boutonsAffiches().empty())
        boutonsAffiches().front()->setFocus(Qt::OtherFocusReason);
}

const std::vector<ZoneCliquable*>& Mesboite::boutonsAffiches() const
{
    // A static empty list keeps the returned reference valid when no group is shown.
    static const std::vector<ZoneCliquable*> aucun;
    const int jeu = etat().boutonsMessage;
    return jeu >= 0 && jeu < 4 ? boutons[size_t(jeu)] : aucun;
}

ZoneCliquable* Mesboite::boutonAffiche(const QString& reponse) const
{
    for (ZoneCliquable* b : boutonsAffiches())
        if (b->tag == reponse)
            return b;
    return nullptr;
}

void Mesboite::reject()
{
    // "Annuler" is preferred over "Non". When neither is shown, nothing is answered and the box
    // stays open.
    ZoneCliquable* b = boutonAffiche(QStringLiteral("Annuler"));
    if (!b)
        b = boutonAffiche(QStringLiteral("Non"));
    if (b)
        Bouton_Click(b);
}

void Mesboite::keyPressEvent(QKeyEvent* e)
{
    const auto& affiches = boutonsAffiches();
    // courant is end() when the focus is not on a shown button; Enter and the arrow keys then do
    // nothing.
    const auto courant = std::find(affiches.begin(), affiches.end(), focusWidget());
    switch (e->key()) {
    case Qt::Key_Escape:
        reject();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (courant != affiches.end())
            Bouton_Click(*courant);
        return;
    case Qt::Key_Left:
        // Left on the first button and Right on the last do nothing; the focus does not wrap.
        if (courant != affiches.end() && courant != affiches.begin())
            (*std::prev(courant))->setFocus(Qt::TabFocusReason);
        return;
    case Qt::Key_Right:
        if (courant != affiches.end() && std::next(courant) != affiches.end())
            (*std::next(courant))->setFocus(Qt::TabFocusReason);
        return;
    default:
        QDialog::keyPressEvent(e);
    }
}

void Mesboite::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // imageProgramme serves the decoded background from its cache, so repainting does not reload
    // the file.
    const QPixmap fond = imageProgramme(QStringLiteral("fond-message.png"));
    if (fond.isNull())
        p.fillRect(rect(), QColor(32, 32, 48));
    else
        p.drawPixmap(rect(), fond);
}

void Mesboite::Bouton_Click(ZoneCliquable* bouton)
{
    // The answer is stored before accept(), so it is ready as soon as the modal run returns.
    etat().reponseMessage = bouton->tag;
    accept();
}

void afficherMessage(int16_t icone, const QString& texte, int16_t boutons, const QString& titre)
{
    // jouerClic raises the sound permission itself, so the click plays whatever the flag was.
    jouerClic();
    auto& e = etat();
    e.iconeMessage = icone;
    e.texteMessage = texte;
    e.boutonsMessage = boutons;
    e.titreMessage = titre;
    // The box is constructed only now, because its constructor reads the fields just set.
    Mesboite boite;
    executerModal(boite);
}

QString demanderMessage(int16_t icone, const QString& texte, int16_t boutons, const QString& titre)
{
    afficherMessage(icone, texte, boutons, titre);
    // The answer is read only after the modal box has closed.
    return etat().reponseMessage;
}
