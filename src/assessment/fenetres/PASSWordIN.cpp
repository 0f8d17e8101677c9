/*
 * Lets the trainer unlock the window, then cancel done scores or change the password. Form_Load
 * reads the trainer file and shows one check box per questionnaire or test already done. Typing
 * the exact password in Text1 enables the boxes, Ok and Modifier. Modifier makes the window
 * taller, Command3 stores a new password and locks everything again, and Ok resets each ticked
 * score and closes. Heights are set in twips, counted from hauteurInitiale.
 */
#include "assessment/fenetres/PASSWordIN.h"

#include "app/EtatSession.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "assessment/DispositionEpreuves.h"
#include "assessment/FichierFormateur.h"
#include "assessment/fenetres/TableauResultats.h"
#include "journal/Windows1252.h"
#include "plateforme/Services.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

PASSWordIN::PASSWordIN(TableauResultats& tableau, QWidget* parent) : FenetreEpreuve(parent), tableau_(tableau)
{
    setWindowTitle(QStringLiteral("Déblocage des questionnaires"));
    QPalette blanche = palette();
    blanche.setColor(QPalette::Window, Qt::white);
    setPalette(blanche);
    // Design twips at 15 per pixel.
    setFixedWidth(passwordin::largeur / 15);
    definirHauteur(passwordin::hauteur);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - rect().center());
    creerControles();
    Form_Load();
}

PASSWordIN::~PASSWordIN() = default;

void PASSWordIN::creerControles()
{
    const QFont police = policeArial(8.25);
    // Shared by every button: placed from twips, with the same font.
    auto bouton = [&](const QString& texte, const ZoneTwips& z) {
        auto* b = new QPushButton(texte, this);
        placer(b, z);
        b->setFont(police);
        return b;
    };
    auto saisie = [&](const ZoneTwips& z) {
        auto* t = new QLineEdit(this);
        placer(t, z);
        t->setFont(police);
        // Both entries take at most 10 characters.
        t->setMaxLength(10);
        t->setCursor(pointeurMain());
        // Releases on both entries go through eventFilter, which selects all the text.
        t->installEventFilter(this);
        return t;
    };

    Text1 = saisie(passwordin::motDePasse);
    Text1->setEchoMode(QLineEdit::Password);
    Text1->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    // The initial text is set before textChanged is connected, so it triggers no password check.
    Text1->setText(QStringLiteral("Text1"));
    connect(Text1, &QLineEdit::textChanged, this, &PASSWordIN::Text1_Change);

    Command4 = bouton(QStringLiteral("&Modifier"), passwordin::modifier);
    Command4->setEnabled(false);
    connect(Command4, &QPushButton::clicked, this, &PASSWordIN::Command4_Click);

    // Indices 0 to 4 are questionnaires 1 to 5, and 5 to 8 are tests 1 to 4: index 6 reads
    // "Annuler le test N°2".
    for (int i = 0; i < 9; ++i) {
        auto* c = new QCheckBox(i < 5 ? QStringLiteral("Annuler le questionnaire N°%1").arg(i + 1)
                                      : QStringLiteral("Annuler le test N°%1").arg(i - 4),
                                this);
        placer(c, passwordin::case_(i));
        c->setFont(police);
        // Hidden until Form_Load finds the score done, and disabled until the password is typed.
        c->hide();
        c->setEnabled(false);
        Check1[size_t(i)] = c;
    }

    Command2 = bouton(QStringLiteral("&Annuler"), passwordin::annuler);
    connect(Command2, &QPushButton::clicked, this, &PASSWordIN::Command2_Click);
    command1 = bouton(QStringLiteral("&Ok"), passwordin::ok);
    // Stays disabled until the password matches.
    command1->setEnabled(false);
    connect(command1, &QPushButton::clicked, this, &PASSWordIN::Command1_Click);

    Text2 = saisie(passwordin::nouveau);
    Command3 = bouton(QStringLiteral("Ok"), passwordin::enregistrer);
    connect(Command3, &QPushButton::clicked, this, &PASSWordIN::Command3_Click);
}

// For example, 4500 twips gives 300 px; qRound keeps whole pixels.
void PASSWordIN::definirHauteur(double twips) { setFixedHeight(qRound(twips / 15)); }

void PASSWordIN::Form_Load()
{
    auto& e = etat();
    // v starts with the session's values, so whatever the read leaves untouched keeps them; the
    // results go back into the session.
    FichierFormateur v{e.motDePasseFormateur, e.destinataireRapport};
    lireFichierFormateur(cheminFichierFormateur().lecture, v);
    e.motDePasseFormateur = v.motDePasse;
    e.destinataireRapport = v.destinataire;

    Text2->setText(e.motDePasseFormateur);
    // Box i shows only when flag i + 1 is 1, the same flags Form7 and TRAVAIL set.
    for (int i = 0; i < 9; ++i)
        if (e.epreuveFaite[size_t(i + 1)] == 1)
            Check1[size_t(i)]->show();
    // Back from pixels to twips, so a 300 px window stores 4500.
    hauteurInitiale = int16_t(qRound(height() * 15.0));
}

void PASSWordIN::paintEvent(QPaintEvent*)
{
    // The picture carries the printed texts, the taller part included.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    const QPixmap fond = imageProgramme(QStringLiteral("deblocage.jpg"));
    // Scaled to the window's width with its aspect ratio kept; qMax avoids dividing by zero for an
    // empty picture.
    if (!fond.isNull())
        p.drawPixmap(QRect(0, 0, width(), fond.height() * width() / qMax(1, fond.width())), fond);
}

bool PASSWordIN::eventFilter(QObject* objet, QEvent* ev)
{
    if (ev->type() == QEvent::MouseButtonRelease) {
        // After the line edit has placed its cursor, as a click's own handler would.
        if (objet == Text1)
            QTimer::singleShot(0, this, &PASSWordIN::Text1_Click);
        else if (objet == Text2)
            QTimer::singleShot(0, this, &PASSWordIN::Text2_Click);
    }
    // The event is not eaten, so the line edit still gets its own release.
    return FenetreEpreuve::eventFilter(objet, ev);
}

void PASSWordIN::Text1_Change()
{
    // Only an exact match unlocks. Typing on afterwards does not lock again; only Command3_Click
    // does.
    if (Text1->text() != etat().motDePasseFormateur)
        return;
    for (auto* c : Check1)
        c->setEnabled(true);
    command1->setEnabled(true);
    Command4->setEnabled(true);
}

void PASSWordIN::Text1_Click() { Text1->selectAll(); }

void PASSWordIN::Text2_Click() { Text2->selectAll(); }

// Integer division: for a 4500-twip window and a divisor of 3, 4500 + 1500 = 6000 twips, which is
// 400 px.
void PASSWordIN::Command4_Click() { definirHauteur(hauteurInitiale + hauteurInitiale / passwordin::diviseurAgrandi); }

void PASSWordIN::Command3_Click()
{
    auto& e = etat();
    const QString nouveau = Text2->text();
    // The file is Windows-1252: a character it cannot hold would be saved as
    // "?", and the trainer locked out at the next opening.
    qsizetype refuse = -1;
    // refuse receives the position of the first character with no Windows-1252 form.
    if (!encoderWindows1252(nouveau, &refuse)) {
        afficherMessage(1,
                        QStringLiteral("Le caractère « ") + nouveau.mid(refuse, 1)
                            + QStringLiteral(" » ne peut pas faire partie du mot de passe."),
                        1, QStringLiteral(" Mot de passe"));
        return;
    }
    const ResultatEnregistrement r = services().fichiers->remplacer(
        cheminFichierFormateur().ecriture, contenuFichierFormateur({nouveau, e.destinataireRapport}));
    // On failure nothing in the session changes, so the old password still works.
    if (!r) {
        afficherMessage(1, QStringLiteral("Le nouveau mot de passe n'a pas pu être enregistré :\r") + r.erreur
                               + QStringLiteral(".\rL'ancien mot de passe reste valable."),
                        1, QStringLiteral(" Mot de passe"));
        return;
    }
    // Back to the load height, with everything locked until the new password is typed.
    definirHauteur(hauteurInitiale);
    e.motDePasseFormateur = nouveau;
    command1->setEnabled(false);
    Command4->setEnabled(false);
    for (auto* c : Check1)
        c->setEnabled(false);
}

void PASSWordIN::Command1_Click()
{
    auto& e = etat();
    // Stays 0 when nothing is ticked.
    e.noteAnnulee = 0;
    std::array<bool, 9> annulees{};
    for (int i = 0; i < 9; ++i) {
        annulees[size_t(i)] = Check1[size_t(i)]->isChecked();
        if (!annulees[size_t(i)])
            continue;
        // Flag 0 lets the learner take this questionnaire or test again.
        e.epreuveFaite[size_t(i + 1)] = 0;
        e.typeEtape = 3;
        // Both are set before ajouteretape is called once per ticked box, so each call sees that
        // box's number; noteAnnulee ends as the last one ticked.
        e.noteAnnulee = int16_t(i + 1);
        if (tableau_.principale().ajouteretape)
            tableau_.principale().ajouteretape();
        // Note i + 1 goes with flag i + 1.
        e.TableauNotes.note(i + 1) = 0;
    }
    // The table gets all nine ticks at once, after the loop.
    tableau_.apresAnnulation(annulees);
    decharger();
    // typeEtape goes back to 0 only after decharger().
    e.typeEtape = 0;
}

// Closes without cancelling anything or storing a password.
void PASSWordIN::Command2_Click() { decharger(); }
