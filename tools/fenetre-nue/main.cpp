// fenetre-nue: a borderless window of the splash's size, centred; at its first
// paint it writes the milliseconds since PEDAVIN_T0 (epoch ms) to the file
// PEDAVIN_PRET names, then ends. Run by bench/startup.sh.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {
class Fenetre : public QWidget
{
public:
    Fenetre()
    {
        setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
        setFixedSize(4665 / 15, 3075 / 15);
        if (const QScreen* ecran = QGuiApplication::primaryScreen())
            move(ecran->geometry().center() - rect().center());
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::black);
        if (peint_)
            return;
        peint_ = true;
        QFile sortie(QString::fromLocal8Bit(qgetenv("PEDAVIN_PRET")));
        if (sortie.open(QIODevice::WriteOnly | QIODevice::Truncate))
            sortie.write(QByteArray::number(QDateTime::currentMSecsSinceEpoch() - qgetenv("PEDAVIN_T0").toLongLong())
                         + "\n");
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    }

private:
    bool peint_ = false;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Fenetre f;
    f.show();
    return app.exec();
}
