#pragma once
// The journal report full-screen: a read-only text over the whole screen,
// closed by a double-click, Escape or the space bar.
#include <QDialog>

class QPlainTextEdit;
class QStatusBar;

class Form4 : public QDialog
{
    Q_OBJECT
public:
    explicit Form4(const QString& texte, QWidget* parent = nullptr);

    QPlainTextEdit* Text1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void placerTexte();
};
