/*
 * Shows the report text full-screen in a modal frameless dialog and closes it on Escape, Space or
 * a double-click in the text. The text area is laid out and shown only when the session's
 * modeVueJournal is 1. placerTexte checks this at construction and on every resize, and keeps the
 * status bar along the bottom edge.
 */
#include "journal/fenetres/Form4.h"

#include "app/EtatSession.h"
#include "app/fenetres/Twips.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStatusBar>

Form4::Form4(const QString& texte, QWidget* parent) : QDialog(parent)
{
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::Tool);
    setModal(true);
    setWindowTitle(QStringLiteral("Journal de formation"));

    Text1 = new QPlainTextEdit(this);
    Text1->setReadOnly(true);
    Text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Text1->setFont(policeArial(9.75));
    Text1->setStyleSheet(QStringLiteral("QPlainTextEdit { background: #FFFFC0; color: #000000; }"));
    Text1->setPlainText(texte);
    Text1->hide();
    // Keys reach the window before the text, and a double-click anywhere in it closes.
    Text1->installEventFilter(this);
    Text1->viewport()->installEventFilter(this);

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setSizeGripEnabled(false);
    // The three panels share the bar's width equally, with stretch 1 each.
    for (const char* panneau : {"Double-clic", "ou Échap", "pour sortir."})
        StatusBar1->addWidget(new QLabel(QString::fromUtf8(panneau)), 1);

    // Covers the primary screen. Without one, the dialog keeps its default size.
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        setGeometry(ecran->geometry());
    placerTexte();
}

void Form4::placerTexte()
{
    const int barre = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - barre, width(), barre);
    // Outside mode 1 the text stays hidden and only the status bar is shown.
    if (etat().modeVueJournal == 1) {
        Text1->setGeometry(0, 0, width(), height() - barre);
        Text1->show();
    } else {
        Text1->hide();
    }
}

void Form4::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    placerTexte();
}

// Reached when the dialog itself has the focus; keys pressed while the text has it go through
// eventFilter.
void Form4::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape || e->key() == Qt::Key_Space)
        accept();
}

bool Form4::eventFilter(QObject* objet, QEvent* evenement)
{
    if (evenement->type() == QEvent::KeyPress) {
        const int touche = static_cast<QKeyEvent*>(evenement)->key();
        if (touche == Qt::Key_Escape || touche == Qt::Key_Space) {
            accept();
            return true;
        }
        return false; // other keys only move through the read-only text
    }
    // Only the viewport receives double-clicks, so it is the only object checked. Other events go
    // on to QDialog's filter.
    if (objet == Text1->viewport() && evenement->type() == QEvent::MouseButtonDblClick) {
        accept();
        return true;
    }
    return QDialog::eventFilter(objet, evenement);
}
