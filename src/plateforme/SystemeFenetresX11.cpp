#include "plateforme/SystemeFenetresX11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

namespace {
Display* dpy(void* d) { return static_cast<Display*>(d); }

// A window that disappears while it is being examined must not end the
// program: Xlib's default handler exits on BadWindow.
int ignorerErreur(Display*, XErrorEvent*) { return 0; }

struct GardeErreurs
{
    int (*ancien)(Display*, XErrorEvent*);
    Display* d;
    explicit GardeErreurs(Display* dd) : ancien(XSetErrorHandler(ignorerErreur)), d(dd) {}
    ~GardeErreurs()
    {
        XSync(d, False);
        XSetErrorHandler(ancien);
    }
};

Atom atome(Display* d, const char* nom) { return XInternAtom(d, nom, False); }

// A property as a list of 32-bit items (Xlib hands them over as longs).
std::vector<unsigned long> propriete(Display* d, Window w, Atom nom, Atom type)
{
    Atom typeLu = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    std::vector<unsigned long> r;
    if (XGetWindowProperty(d, w, nom, 0, 65536, False, type, &typeLu, &format, &n, &reste, &donnees) == Success
        && donnees && format == 32) {
        auto* v = reinterpret_cast<unsigned long*>(donnees);
        r.assign(v, v + n);
    }
    if (donnees)
        XFree(donnees);
    return r;
}

QString titre(Display* d, Window w)
{
    Atom typeLu = None;
    int format = 0;
    unsigned long n = 0, reste = 0;
    unsigned char* donnees = nullptr;
    QString t;
    if (XGetWindowProperty(d, w, atome(d, "_NET_WM_NAME"), 0, 1024, False, atome(d, "UTF8_STRING"), &typeLu,
                           &format, &n, &reste, &donnees)
            == Success
        && donnees && format == 8 && n > 0)
        t = QString::fromUtf8(reinterpret_cast<const char*>(donnees), int(n));
    if (donnees)
        XFree(donnees);
    if (t.isEmpty()) {
        XTextProperty prop{};
        if (XGetWMName(d, w, &prop) && prop.value && prop.nitems > 0) {
            char** liste = nullptr;
            int nombre = 0;
            if (Xutf8TextPropertyToTextList(d, &prop, &liste, &nombre) >= Success && liste && nombre > 0)
                t = QString::fromUtf8(liste[0]);
            else
                t = QString::fromLatin1(reinterpret_cast<const char*>(prop.value), int(prop.nitems));
            if (liste)
                XFreeStringList(liste);
        }
        if (prop.value)
            XFree(prop.value);
    }
    return t.left(255);
}

// Shown or minimised: a window the learner can bring back. A withdrawn or
// never-mapped window is not.
bool visible(Display* d, Window w)
{
    XWindowAttributes a{};
    if (!XGetWindowAttributes(d, w, &a))
        return false;
    if (a.map_state == IsViewable)
        return true;
    const auto etat = propriete(d, w, atome(d, "WM_STATE"), atome(d, "WM_STATE"));
    return !etat.empty() && etat[0] == IconicState;
}

void message(Display* d, Window w, const char* type, long a0, long a1 = 0, long a2 = 0, long a3 = 0, long a4 = 0)
{
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = w;
    e.xclient.message_type = atome(d, type);
    e.xclient.format = 32;
    e.xclient.data.l[0] = a0;
    e.xclient.data.l[1] = a1;
    e.xclient.data.l[2] = a2;
    e.xclient.data.l[3] = a3;
    e.xclient.data.l[4] = a4;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask, &e);
}

// The client's size for a window whose outer edge, its frame included, is
// the rectangle (the frame as it is now: a maximised frame may differ).
QSize tailleClient(Display* d, Window w, const QRect& r)
{
    long gauche = 0, droite = 0, haut = 0, bas = 0;
    const auto bord = propriete(d, w, atome(d, "_NET_FRAME_EXTENTS"), XA_CARDINAL);
    if (bord.size() == 4) {
        gauche = long(bord[0]);
        droite = long(bord[1]);
        haut = long(bord[2]);
        bas = long(bord[3]);
    }
    return QSize(int(std::max(1L, r.width() - gauche - droite)), int(std::max(1L, r.height() - haut - bas)));
}

constexpr long retirer = 0, ajouter = 1;
constexpr long sourcePager = 2; // a request made for the user, as a task bar does
} // namespace

SystemeFenetresX11::SystemeFenetresX11(const QByteArray& displayName)
{
    display_ = XOpenDisplay(displayName.isEmpty() ? nullptr : displayName.constData());
}

SystemeFenetresX11::~SystemeFenetresX11()
{
    if (display_)
        XCloseDisplay(dpy(display_));
}

bool SystemeFenetresX11::disponible() { return display_ != nullptr; }

QList<FenetreSysteme> SystemeFenetresX11::fenetres()
{
    QList<FenetreSysteme> liste;
    Display* d = dpy(display_);
    if (!d)
        return liste;
    GardeErreurs garde(d);
    const Window racine = DefaultRootWindow(d);
    std::vector<unsigned long> ids = propriete(d, racine, atome(d, "_NET_CLIENT_LIST_STACKING"), XA_WINDOW);
    if (ids.empty()) {
        Window r = 0, parent = 0, *enfants = nullptr;
        unsigned int n = 0;
        if (XQueryTree(d, racine, &r, &parent, &enfants, &n) && enfants)
            ids.assign(enfants, enfants + n);
        if (enfants)
            XFree(enfants);
    }
    // Both lists run bottom to top.
    std::reverse(ids.begin(), ids.end());
    for (unsigned long w : ids)
        liste.append({quintptr(w), titre(d, Window(w)), visible(d, Window(w))});
    return liste;
}

void SystemeFenetresX11::minimiser(quintptr id)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    GardeErreurs garde(d);
    XIconifyWindow(d, Window(id), DefaultScreen(d));
    XFlush(d);
}

void SystemeFenetresX11::maximiser(quintptr id)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    GardeErreurs garde(d);
    XMapRaised(d, Window(id));
    message(d, Window(id), "_NET_WM_STATE", ajouter, long(atome(d, "_NET_WM_STATE_MAXIMIZED_VERT")),
            long(atome(d, "_NET_WM_STATE_MAXIMIZED_HORZ")), sourcePager);
    message(d, Window(id), "_NET_ACTIVE_WINDOW", sourcePager, CurrentTime);
    XFlush(d);
}

void SystemeFenetresX11::lever(quintptr id)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    GardeErreurs garde(d);
    XMapRaised(d, Window(id));
    message(d, Window(id), "_NET_ACTIVE_WINDOW", sourcePager, CurrentTime);
    XFlush(d);
}

void SystemeFenetresX11::garderDessus(quintptr id, bool dessus)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    GardeErreurs garde(d);
    message(d, Window(id), "_NET_WM_STATE", dessus ? ajouter : retirer, long(atome(d, "_NET_WM_STATE_ABOVE")), 0,
            sourcePager);
    XFlush(d);
}

void SystemeFenetresX11::placer(quintptr id, const QRect& r)
{
    Display* d = dpy(display_);
    if (!d)
        return;
    GardeErreurs garde(d);
    if (propriete(d, DefaultRootWindow(d), atome(d, "_NET_SUPPORTING_WM_CHECK"), XA_WINDOW).empty()) {
        // No window manager: the window is where it is put.
        const QSize t = tailleClient(d, Window(id), r);
        XMoveResizeWindow(d, Window(id), r.x(), r.y(), unsigned(t.width()), unsigned(t.height()));
        XFlush(d);
        return;
    }
    const Atom vert = atome(d, "_NET_WM_STATE_MAXIMIZED_VERT"), horz = atome(d, "_NET_WM_STATE_MAXIMIZED_HORZ");
    const QRect ecran(0, 0, DisplayWidth(d, DefaultScreen(d)), DisplayHeight(d, DefaultScreen(d)));
    if (r == ecran) {
        // The whole screen is the window manager's maximised state: it fits
        // the frame to the screen, which a plain resize does not always get.
        message(d, Window(id), "_NET_WM_STATE", ajouter, long(vert), long(horz), sourcePager);
        XFlush(d);
        return;
    }
    // A maximised window keeps its size until it is no longer maximised, and
    // a toolkit may then put back its own earlier size: the new place is
    // asked for once the window manager has taken the state off (a few
    // milliseconds, bounded).
    const Atom etatNet = atome(d, "_NET_WM_STATE");
    auto maximisee = [&] {
        const auto etats = propriete(d, Window(id), etatNet, XA_ATOM);
        return std::find(etats.begin(), etats.end(), vert) != etats.end()
               || std::find(etats.begin(), etats.end(), horz) != etats.end();
    };
    if (maximisee()) {
        message(d, Window(id), "_NET_WM_STATE", retirer, long(vert), long(horz), sourcePager);
        XSync(d, False);
        for (int i = 0; i < 50 && maximisee(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            XSync(d, False);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Asked of the window manager as a pager does: the frame's top-left
    // corner at x, y (north-west gravity), the client at that size.
    constexpr long nordOuest = 1, xyLargeurHauteur = 0xF00;
    const QSize t = tailleClient(d, Window(id), r);
    message(d, Window(id), "_NET_MOVERESIZE_WINDOW", nordOuest | xyLargeurHauteur | (sourcePager << 12), r.x(), r.y(),
            t.width(), t.height());
    XFlush(d);
}
