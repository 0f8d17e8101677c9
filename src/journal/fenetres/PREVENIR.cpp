/*
 * Shows a frameless modal reminder whose background picture carries the message, with two
 * clickable zones laid over its drawn buttons and a box to stop future reminders. Opening it
 * pauses the main window's video. Either zone sets compteurTops back to zero and closes the
 * dialog; the first does so only after the journal screen has run modally over it. Every way of
 * closing passes through done, which writes the box's state into rappelJournal.
 */
#include "journal/fenetres/PREVENIR.h"

#include "app/EtatSession.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "journal/DispositionJournal.h"
#include "journal/fenetres/SessionJournal.h"
#include "media/fenetres/ZoneAnimation.h"

#include <QCheckBox>
#include <algorithm>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

PREVENIR::PREVENIR(Form1& principal, QWidget* parent) : QDialog(parent), principal_(principal)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setModal(true);
    setWindowTitle(QStringLiteral("Enregistrer le journal de formation"));
    setFixedSize(prevenir::largeur / 15, prevenir::hauteur / 15);

    command1 = new ZoneCliquable(this, 1);
    placer(command1, prevenir::enregistrer);
    command2 = new ZoneCliquable(this, 2);
    placer(command2, prevenir::plusTard);
    for (ZoneCliquable* b : {command1, command2}) {
        b->setCursor(pointeurMain());
        b->setStyleSheet(QStringLiteral("background: transparent;"));
    }
    connect(command1, &ZoneCliquable::clic, this, [this] { command1_Click(); });
    connect(command2, &ZoneCliquable::clic, this, [this] { command2_Click(); });

    Check1 = new QCheckBox(QStringLiteral("Ne plus afficher ce message"), this);
    placer(Check1, prevenir::nePlusAfficher);
    Check1->setFont(policeArial(8.25, true));
    // The indicator is styled too: a style sheet on the box alone would leave it unseen on black.
    Check1->setStyleSheet(QStringLiteral("QCheckBox { color: #FFFFFF; background: #000000; spacing: 5px; }"
                                         "QCheckBox::indicator { width: 10px; height: 10px; border: 1px solid #C0C0C0;"
                                         " background: #FFFFFF; }"
                                         "QCheckBox::indicator:checked { background: #E0A030; border: 2px solid #FFFFFF; }"));
    // The box is widened to its size hint when the placed width is narrower, so the label in the
    // bold font is not clipped; the placed height is kept.
    Check1->resize(std::max(Check1->width(), Check1->sizeHint().width()), Check1->height());

    // With no primary screen the dialog keeps its default position.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - rect().center());
    // The lesson's video waits while the learner answers.
    if (principal_.animation)
        principal_.animation->arreter();
}

void PREVENIR::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPixmap fond = imageProgramme(QStringLiteral("fond mess prevenir.jpg"));
    // A missing picture leaves a plain black background, which the checkbox's white text is styled
    // for.
    if (fond.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawPixmap(rect(), fond);
}

void PREVENIR::command1_Click()
{
    // This call returns only when the journal screen has closed, so the reminder stays open
    // beneath it until then.
    ouvrirEcranJournal(principal_);
    etat().compteurTops = 0;
    accept();
}

void PREVENIR::command2_Click()
{
    etat().compteurTops = 0;
    accept();
}

void PREVENIR::done(int resultat)
{
    // Escape ends in done as well, through reject, so a ticked box turns the reminder off
    // whichever way the dialog is left.
    etat().rappelJournal = Check1->isChecked() ? FAUX : VRAI;
    QDialog::done(resultat);
}
