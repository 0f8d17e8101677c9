#pragma once
#include <QDateTime>

// The clock the program reads for the status line and the journal, so tests
// can set the time.
class Horloge
{
public:
    virtual ~Horloge() = default;
    virtual QDateTime maintenant() const = 0;
};

class HorlogeSysteme : public Horloge
{
public:
    QDateTime maintenant() const override;
};

// The installed clock (services().horloge); the system clock when none is.
Horloge& horloge();
