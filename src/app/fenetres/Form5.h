#pragma once
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <functional>

// The splash: the program's first window, shown by the start-up executable
// before the rest of the program is loaded. Each tick of its timer runs
// `tic` (the program's: show the main window); the first tick therefore runs
// the main window's whole loading.
class Form5 : public QWidget
{
    Q_OBJECT
public:
    explicit Form5(QWidget* parent = nullptr);

    QTimer Timer1;
    void Timer1_Timer();
    std::function<void()> tic;

signals:
    // The splash's first paint: the learner sees the program has started.
    void premierAffichage();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap image_;
    bool peint_ = false;
};
