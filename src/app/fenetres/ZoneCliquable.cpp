/*
 * A QLabel that reports mouse actions with its index. A clic is emitted only when a left-button
 * press and its release both happen on the zone.
 */
#include "app/fenetres/ZoneCliquable.h"

#include <QMouseEvent>
#include <QPainter>

ZoneCliquable::ZoneCliquable(QWidget* parent, int index) : QLabel(parent), index_(index)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_TranslucentBackground);
}

void ZoneCliquable::setBordure(bool bordure)
{
    if (bordure_ != bordure) {
        bordure_ = bordure;
        update();
    }
}

void ZoneCliquable::mousePressEvent(QMouseEvent* e)
{
    enfonce_ = true;
    emit appuye(index_, e->button());
}

void ZoneCliquable::mouseReleaseEvent(QMouseEvent* e)
{
    // The position is checked on release, so dragging off the zone cancels the clic while relache
    // is still emitted.
    const bool dedans = rect().contains(e->position().toPoint());
    const bool etaitEnfonce = enfonce_;
    enfonce_ = false;
    emit relache(index_, e->button());
    if (etaitEnfonce && dedans && e->button() == Qt::LeftButton)
        emit clic(index_);
}

void ZoneCliquable::mouseMoveEvent(QMouseEvent* e)
{
    emit survol(index_);
    // Forwarding keeps QLabel's own handling of mouse moves.
    QLabel::mouseMoveEvent(e);
}

void ZoneCliquable::paintEvent(QPaintEvent* e)
{
    QLabel::paintEvent(e);
    if (bordure_) {
        QPainter p(this);
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    // The focus frame is drawn 2 pixels inside the border, so both can show at once.
    if (cadreFocus && hasFocus()) {
        QPainter p(this);
        p.setPen(QPen(QColor(255, 255, 0), 1, Qt::DotLine));
        p.drawRect(rect().adjusted(2, 2, -3, -3));
    }
}
