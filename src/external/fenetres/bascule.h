#pragma once
#include <QPixmap>
#include <QWidget>
#include <array>

class QRadioButton;
class ZoneCliquable;

// The choice among the course's programs, when it offers several: one
// option per configured name; the chosen one becomes the main window's
// subject line and is kept for the whole run.
class bascule : public QWidget
{
    Q_OBJECT
public:
    explicit bascule(QWidget* parent = nullptr);
    ~bascule() override;

    std::array<QRadioButton*, 5> Option1{};
    ZoneCliquable* command1 = nullptr; // confirm
    ZoneCliquable* Command2 = nullptr; // close without switching

    void Form_Load();
    void Option1_Click(int index);
    void Command1_Click();
    void Command2_Click();
    void decharger();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    bool decharge_ = false;
    QPixmap fond_;
};

// Shows the choice window (not modal), loaded on first use.
bascule* montrerBascule();
