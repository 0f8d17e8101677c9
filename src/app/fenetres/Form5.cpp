/*
 * The splash window paints its picture, black when the file is missing, and emits premierAffichage
 * on its first paint only. Every half-second tick of Timer1 then runs the tic callback.
 */
#include "app/fenetres/Form5.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

Form5::Form5(QWidget* parent)
    : QWidget(parent),
      image_(QCoreApplication::applicationDirPath() + QStringLiteral("/images/splash.png"))
{
    setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_DeleteOnClose);
    // The design size in twips over 15 gives 311 by 205 pixels.
    setFixedSize(4665 / 15, 3075 / 15);
    if (const QScreen* ecran = QGuiApplication::primaryScreen())
        move(ecran->geometry().center() - rect().center());
    Timer1.setInterval(500);
    connect(&Timer1, &QTimer::timeout, this, &Form5::Timer1_Timer);
    Timer1.start();
}

void Form5::Timer1_Timer()
{
    // tic is empty until the caller sets it, so a tick before then does nothing.
    if (tic)
        tic();
}

void Form5::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (image_.isNull())
        p.fillRect(rect(), Qt::black);
    else
        p.drawPixmap(rect(), image_);
    // peint_ lets only the first paint emit the signal; later repaints just draw.
    if (!peint_) {
        peint_ = true;
        emit premierAffichage();
    }
}
