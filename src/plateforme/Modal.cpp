/*
 * Runs every modal window through the installed executor and adds up the wall time spent in them.
 */
#include "plateforme/Modal.h"

#include "plateforme/Services.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>

namespace {
// Shared by every call and never reset. Nested modals count their inner time twice, once in their
// own call and once in the outer one.
qint64 attenteCumulee = 0;
} // namespace

void ExecuteurModalQt::executer(QDialog& fenetre) { fenetre.exec(); }

void executerModal(QDialog& fenetre)
{
    auto& executeur = services().modal;
    if (!executeur)
        qFatal("executerModal: no modal executor installed");
    QElapsedTimer t;
    t.start();
    executeur->executer(fenetre);
    attenteCumulee += t.elapsed();
}

qint64 attenteModaleMs() { return attenteCumulee; }

void boiteSysteme(const QString& texte)
{
    QMessageBox boite(QMessageBox::NoIcon, QStringLiteral("Pedavin"), texte, QMessageBox::Ok);
    executerModal(boite);
}
