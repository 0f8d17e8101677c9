#pragma once
// The desktop's top-level windows: the list in stacking order and what the
// switch to another program does to them.
#include <QList>
#include <QRect>
#include <QString>

struct FenetreSysteme
{
    quintptr id = 0;
    QString titre; // read up to 255 characters
    bool visible = false;
};

class SystemeFenetres
{
public:
    virtual ~SystemeFenetres() = default;
    // False where the windows of other programs cannot be reached (a Wayland
    // session without X).
    virtual bool disponible() = 0;
    // Top of the stacking order first.
    virtual QList<FenetreSysteme> fenetres() = 0;
    virtual void minimiser(quintptr id) = 0;
    virtual void maximiser(quintptr id) = 0;
    virtual void lever(quintptr id) = 0;
    virtual void garderDessus(quintptr id, bool dessus) = 0;
    // The rectangle is the window's outer edge, its frame included; the
    // whole screen maximises it.
    virtual void placer(quintptr id, const QRect& rect) = 0;
};

// A desktop whose windows cannot be reached: nothing is listed.
class SystemeFenetresAbsent : public SystemeFenetres
{
public:
    bool disponible() override { return false; }
    QList<FenetreSysteme> fenetres() override { return {}; }
    void minimiser(quintptr) override {}
    void maximiser(quintptr) override {}
    void lever(quintptr) override {}
    void garderDessus(quintptr, bool) override {}
    void placer(quintptr, const QRect&) override {}
};
