/*
 * Shows Qt's own file dialogues for choosing a file to open or to save, passing the caller's
 * parent, title, folder or proposed name and filter straight through.
 */
#include "plateforme/Dialogues.h"

#include <QFileDialog>

QString DialoguesFichiersQt::fichierAOuvrir(QWidget* parent, const QString& titre, const QString& dossier,
                                            const QString& filtre)
{
    // DontUseNativeDialog keeps Qt's dialogue instead of the platform's; a cancel yields an empty
    // string.
    return QFileDialog::getOpenFileName(parent, titre, dossier, filtre, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}

QString DialoguesFichiersQt::fichierAEnregistrer(QWidget* parent, const QString& titre, const QString& propose,
                                                 const QString& filtre)
{
    return QFileDialog::getSaveFileName(parent, titre, propose, filtre, nullptr,
                                        QFileDialog::DontUseNativeDialog);
}
