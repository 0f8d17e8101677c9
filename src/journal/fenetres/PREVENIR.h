#pragma once
// The reminder to save the journal, shown by the main window's timer while
// the journal has no file. Its message and buttons are drawn in its picture.
#include <QDialog>

class Form1;
class QCheckBox;
class ZoneCliquable;

class PREVENIR : public QDialog
{
    Q_OBJECT
public:
    explicit PREVENIR(Form1& principal, QWidget* parent = nullptr);

    ZoneCliquable* command1 = nullptr; // save now: the journal screen
    ZoneCliquable* command2 = nullptr; // later
    QCheckBox* Check1 = nullptr;       // "Ne plus afficher ce message"

    void command1_Click();
    void command2_Click();

    void done(int resultat) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    Form1& principal_;
};
