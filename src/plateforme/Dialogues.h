#pragma once
// The toolkit's file dialogues, so a test can give the file a learner would pick.
#include <QString>

class QWidget;

class DialoguesFichiers
{
public:
    virtual ~DialoguesFichiers() = default;
    // The chosen existing file, or "" when the learner cancelled.
    virtual QString fichierAOuvrir(QWidget* parent, const QString& titre, const QString& dossier,
                                   const QString& filtre) = 0;
    // The chosen file to write (it may not exist yet), or "" when cancelled.
    virtual QString fichierAEnregistrer(QWidget* parent, const QString& titre, const QString& propose,
                                        const QString& filtre) = 0;
};

// QFileDialog, Qt's own (translated) rather than a desktop portal's.
class DialoguesFichiersQt : public DialoguesFichiers
{
public:
    QString fichierAOuvrir(QWidget* parent, const QString& titre, const QString& dossier,
                           const QString& filtre) override;
    QString fichierAEnregistrer(QWidget* parent, const QString& titre, const QString& propose,
                                const QString& filtre) override;
};
