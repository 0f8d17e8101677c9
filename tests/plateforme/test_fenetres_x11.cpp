// The X11 window list and operations on a private Xvfb server, with windows
// of known titles made with Xlib.
#include "plateforme/SystemeFenetresX11.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QThread>
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace {
// Each test gets its own Xvfb server on the first display number from 160 to 199 that can be
// opened. d is the test's connection, and nom holds ":n" for the code under test.
struct ServeurX : ::testing::Test
{
    void SetUp() override
    {
        const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
        if (xvfb.isEmpty())
            GTEST_SKIP() << "Xvfb is not installed";
        // The loop ends at the first display that opens. For example, if /tmp/.X160-lock names a
        // running pid, the search moves on to :161.
        for (int n = 160; n < 200 && !d; ++n) {
            // A lock left by a server that no longer runs is Xvfb's to replace.
            if (serveurVivant(QStringLiteral("/tmp/.X%1-lock").arg(n)))
                continue;
            serveur.start(xvfb, {QStringLiteral(":%1").arg(n), QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("800x600x24"), QStringLiteral("-nolisten"), QStringLiteral("tcp")});
            nom = QByteArray(":") + QByteArray::number(n);
            // It tries up to 100 times, 20 ms apart (about 2 s), and stops early if the server has
            // exited, as it does when the display is already taken.
            for (int i = 0; i < 100 && !d && serveur.state() != QProcess::NotRunning; ++i) {
                d = XOpenDisplay(nom.constData());
                if (!d)
                    QThread::msleep(20);
            }
            // The failed server is stopped before the next number is tried, so serveur can be
            // started again.
            if (!d)
                arreter();
        }
        ASSERT_NE(d, nullptr) << "no Xvfb display could start";
    }
    void TearDown() override
    {
        if (d)
            XCloseDisplay(d);
        arreter();
    }
    // Terminated, not killed: the server then removes its lock file.
    void arreter()
    {
        serveur.terminate();
        // If the server ignores SIGTERM for 5 s, it is killed and waited for.
        if (!serveur.waitForFinished(5000)) {
            serveur.kill();
            serveur.waitForFinished();
        }
    }
    static bool serveurVivant(const QString& verrou)
    {
        QFile f(verrou);
        if (!f.open(QIODevice::ReadOnly))
            return false;
        // The lock holds the pid as text with padding; a file that does not parse gives 0 and
        // counts as dead.
        const qint64 pid = f.readAll().trimmed().toLongLong();
        // Signal 0 only tests that the process exists; EPERM means it exists but belongs to
        // another user.
        return pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno == EPERM);
    }
    Window fenetre(const char* titre, bool montree)
    {
        Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, 0, 0);
        // As toolkits do: UTF-8 in _NET_WM_NAME, and a Latin-1 WM_NAME.
        XStoreName(d, w, QString::fromUtf8(titre).toLatin1().constData());
        // Format 8 with strlen(titre) elements stores the UTF-8 bytes as they are, without a
        // terminator.
        XChangeProperty(d, w, XInternAtom(d, "_NET_WM_NAME", False), XInternAtom(d, "UTF8_STRING", False), 8,
                        PropModeReplace, reinterpret_cast<const unsigned char*>(titre), int(strlen(titre)));
        if (montree)
            XMapWindow(d, w);
        // XSync makes the window exist on the server before SystemeFenetresX11 looks at it over
        // its own connection.
        XSync(d, False);
        return w;
    }

    QProcess serveur;
    QByteArray nom;
    Display* d = nullptr;
};
} // namespace

TEST_F(ServeurX, ListsTopLevelWindowsTopFirstWithTitlesAndVisibility)
{
    const Window bas = fenetre("Classeur1 - Tableur", true);
    const Window cachee = fenetre("Fenêtre cachée", false);
    const Window haut = fenetre("Sans titre - Éditeur", true);

    // x opens its own connection to the display named by nom.
    SystemeFenetresX11 x(nom);
    ASSERT_TRUE(x.disponible());
    const QList<FenetreSysteme> liste = x.fenetres();
    // Gives w's index in the first snapshot, or -1 when it is absent.
    auto rang = [&](Window w) {
        for (int i = 0; i < liste.size(); ++i)
            if (liste[i].id == quintptr(w))
                return i;
        return -1;
    };
    ASSERT_GE(rang(bas), 0);
    ASSERT_GE(rang(haut), 0);
    EXPECT_LT(rang(haut), rang(bas)) << "the window created last is on top";
    EXPECT_EQ(liste[rang(haut)].titre, QStringLiteral("Sans titre - Éditeur"));
    // Without _NET_WM_NAME only the Latin-1 WM_NAME is left, and it can still hold "É". The check
    // uses indexes from the old snapshot, since the stacking order has not changed.
    XDeleteProperty(d, haut, XInternAtom(d, "_NET_WM_NAME", False));
    XSync(d, False);
    EXPECT_EQ(x.fenetres()[rang(haut)].titre, QStringLiteral("Sans titre - Éditeur")) << "from WM_NAME";
    EXPECT_TRUE(liste[rang(bas)].visible);
    ASSERT_GE(rang(cachee), 0);
    EXPECT_FALSE(liste[rang(cachee)].visible);

    // Raising the bottom window puts it first.
    x.lever(quintptr(bas));
    const QList<FenetreSysteme> apres = x.fenetres();
    ASSERT_FALSE(apres.isEmpty());
    EXPECT_EQ(apres.first().id, quintptr(bas));

    // The size is read back over the test's own connection after XSync, not through x.
    x.placer(quintptr(bas), QRect(0, 0, 800, 600));
    XSync(d, False);
    XWindowAttributes a{};
    XGetWindowAttributes(d, bas, &a);
    EXPECT_EQ(a.width, 800);
    EXPECT_EQ(a.height, 600);
}

TEST(SystemeFenetresX11, WithoutADisplayItSaysSoAndListsNothing)
{
    // A display that nothing serves, so the connection fails.
    SystemeFenetresX11 x(":199999");
    EXPECT_FALSE(x.disponible());
    EXPECT_TRUE(x.fenetres().isEmpty());
    // Calls on an unavailable display must do nothing.
    x.maximiser(1); // harmless
}
