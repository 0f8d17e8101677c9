/*
 * Presents a LectureVideo engine through ComposantVideo: each operation is passed straight to the
 * engine, whose signals drive repaints and PositionChanged. Frame numbers are narrowed to 16 bits
 * on the way out, and painting scales the engine's current image into the rectangle that
 * rectangleImage chooses.
 */
#include "media/fenetres/lecteurs/LecteurAVI.h"

#include <QPainter>

LecteurAVI::LecteurAVI(QWidget* parent) : ComposantVideo(parent)
{
    // Not opaque, so where paintEvent draws nothing, as in an empty player, Qt leaves what lies
    // beneath the control visible.
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    connect(&lecture_, &LectureVideo::imageChangee, this, qOverload<>(&QWidget::update));
    connect(&lecture_, &LectureVideo::positionChangee, this,
            [this](int p) { emit PositionChanged(int16_t(p)); });
}

LecteurAVI::~LecteurAVI() = default;

void LecteurAVI::setFileName(const QString& chemin) { lecture_.charger(chemin); }

QString LecteurAVI::fileName() const { return lecture_.chemin(); }

void LecteurAVI::setCommand(int16_t commande)
{
    if (commande == Arreter)
        lecture_.arreter();
    else if (commande == Lire)
        lecture_.lire();
}

int16_t LecteurAVI::length() const { return int16_t(lecture_.derniereImage()); }

int16_t LecteurAVI::position() const { return int16_t(lecture_.position()); }

void LecteurAVI::setPosition(int16_t image) { lecture_.allerA(image); }

void LecteurAVI::setNaturalSize(bool naturelle)
{
    if (naturelle != tailleNaturelle_) {
        tailleNaturelle_ = naturelle;
        update();
    }
}

void LecteurAVI::refresh() { repaint(); }

QRect LecteurAVI::rectangleImage() const
{
    const QSize naturelle = lecture_.tailleNaturelle();
    if (!tailleNaturelle_ || naturelle.isEmpty())
        return rect();
    QSize taille = naturelle;
    // Only a larger picture is shrunk; a smaller one keeps its own size. Example: 640x480 in a
    // 320x400 control becomes 320x240, centred with bands above and below.
    if (taille.width() > width() || taille.height() > height())
        taille.scale(size(), Qt::KeepAspectRatio);
    QRect r(QPoint(0, 0), taille);
    r.moveCenter(rect().center());
    return r;
}

void LecteurAVI::paintEvent(QPaintEvent*)
{
    if (!lecture_.charge())
        return; // an empty player shows nothing
    QPainter peintre(this);
    peintre.fillRect(rect(), Qt::black);
    const QImage& image = lecture_.image();
    if (image.isNull())
        return;
    peintre.setRenderHint(QPainter::SmoothPixmapTransform);
    peintre.drawImage(rectangleImage(), image);
}
