#pragma once
// The test launch window: starts the course's test program once, and when
// closed after a start reads the score the program left in "Notest.ini".
#include "assessment/fenetres/ElementsEpreuves.h"

#include <array>

class QLabel;
class TableauResultats;

class Form7 : public FenetreEpreuve
{
    Q_OBJECT
public:
    // For test etat().numeroTest.
    explicit Form7(TableauResultats& tableau, QWidget* parent = nullptr);
    ~Form7() override;

    QLabel* Label2 = nullptr;              // "LANCEMENT DU TEST N°n"
    std::array<ZoneEpreuve*, 2> Label1{};  // 0 close, 1 start the test program

    void Form_Load();
    void Label1_Click(int index);
    void Label1_MouseMove(int index);
    void Form_Unload();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    // Starts the test program; false (the learner told why) when it could not.
    bool demarrerProgrammeTest();

    TableauResultats& tableau_;
    int n_ = 0;
};
