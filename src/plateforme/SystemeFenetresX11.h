#pragma once
#include "plateforme/SystemeFenetres.h"

// The X11 desktop through Xlib and the window manager's EWMH hints, on a
// connection of its own. The window list is _NET_CLIENT_LIST_STACKING where a
// window manager provides it, the root window's children otherwise.
class SystemeFenetresX11 : public SystemeFenetres
{
public:
    // displayName "" uses $DISPLAY.
    explicit SystemeFenetresX11(const QByteArray& displayName = QByteArray());
    ~SystemeFenetresX11() override;

    bool disponible() override;
    QList<FenetreSysteme> fenetres() override;
    void minimiser(quintptr id) override;
    void maximiser(quintptr id) override;
    void lever(quintptr id) override;
    void garderDessus(quintptr id, bool dessus) override;
    void placer(quintptr id, const QRect& rect) override;

private:
    void* display_ = nullptr; // Display*
};
