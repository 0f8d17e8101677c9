#pragma once
// The cancellation window: behind the trainer's password, cancels ticked
// scores (one journal line each) so the learner may take them again, and
// changes the password kept in "passX.txt".
#include "assessment/fenetres/ElementsEpreuves.h"

#include <array>
#include <cstdint>

class QCheckBox;
class QLineEdit;
class QPushButton;
class TableauResultats;

class PASSWordIN : public FenetreEpreuve
{
    Q_OBJECT
public:
    explicit PASSWordIN(TableauResultats& tableau, QWidget* parent = nullptr);
    ~PASSWordIN() override;

    QLineEdit* Text1 = nullptr;            // password entry
    QPushButton* Command4 = nullptr;       // "&Modifier"
    std::array<QCheckBox*, 9> Check1{};    // questionnaires 1..5, tests 1..4
    QPushButton* Command2 = nullptr;       // "&Annuler"
    QPushButton* command1 = nullptr;       // "&Ok": cancel the ticked scores
    QLineEdit* Text2 = nullptr;            // new password
    QPushButton* Command3 = nullptr;       // "Ok": store it

    // The window's height in twips at load.
    int16_t hauteurInitiale = 0;

    void Form_Load();
    void Text1_Change();
    void Text1_Click();
    void Text2_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    void paintEvent(QPaintEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* e) override;

private:
    void creerControles();
    // Window height in twips (the design's unit), kept to whole pixels.
    void definirHauteur(double twips);

    TableauResultats& tableau_;
};
