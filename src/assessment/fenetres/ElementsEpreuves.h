#pragma once
// Pieces the assessment windows share: a hot zone that the keyboard can
// reach, a picture box that keeps what was painted on it, the modal window
// that only closes itself, and small helpers.
#include "app/fenetres/ZoneCliquable.h"

#include <QDialog>
#include <QPixmap>
#include <QWidget>

struct ZoneTwips;
class QLabel;

// A hot zone (or a clickable label) that also takes the keyboard focus:
// Tab reaches it, it shows a frame while focused, and Enter or Space on it
// does what a click does (press, release, click).
class ZoneEpreuve : public ZoneCliquable
{
    Q_OBJECT
public:
    explicit ZoneEpreuve(QWidget* parent = nullptr, int index = 0);

    // The press, release and click a mouse click gives.
    void activer();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    bool focusClavier_ = false;
};

// A picture box that keeps its picture: backgrounds and question pictures
// are painted onto it and stay until painted over.
class ImageEpreuve : public QWidget
{
    Q_OBJECT
public:
    explicit ImageEpreuve(QWidget* parent = nullptr);

    // Paints the picture stretched over this rectangle; a null picture
    // leaves the area as it was.
    void peindre(const QPixmap& image, const QRect& ou);
    // Stretched over the whole box.
    void peindreFond(const QPixmap& image);
    const QPixmap& toile() const { return toile_; }

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // The kept picture follows the box's size (a box not yet shown gets no
    // resize event).
    void ajuster();
    QPixmap toile_;
};

// A modal assessment window: borderless, out of the task bar, and closed
// only by its own controls (no Escape, no window-manager close).
class FenetreEpreuve : public QDialog
{
    Q_OBJECT
public:
    explicit FenetreEpreuve(QWidget* parent = nullptr);

    // Unloads the window: the modal call that showed it returns.
    void decharger();
    bool decharge() const { return decharge_; }

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    bool decharge_ = false;
};

// A cue of the program's "sons" folder, with the sound permission raised
// just for it.
void jouerCue(const QString& nom);

// A packed &HBBGGRR colour as a style-sheet colour.
QString couleurVB(int bbggrr);

// A label at its design place (twips) with a font and text colour,
// transparent; one sized to its text when the zone has no size.
QLabel* etiquetteEpreuve(QWidget* parent, const ZoneTwips& z, const QFont& police, int couleur);
