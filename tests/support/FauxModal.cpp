/*
 * Drives modal dialogues from a queue of scripted actions. Each call to executer records what the
 * window showed, including the message state for a Mesboite, then shows it and runs the oldest
 * queued action. A dialogue with nothing queued, or one still open after its action, fails the
 * test and is rejected.
 */
#include "FauxModal.h"

#include "app/EtatSession.h"
#include "app/fenetres/Mesboite.h"
#include "app/fenetres/ZoneCliquable.h"

#include <QTest>
#include <gtest/gtest.h>


// Actions run first in, first out, one for each modal window.
void ExecuteurScripte::ensuite(std::function<void(QDialog&)> action) { actions_.push_back(std::move(action)); }

void ExecuteurScripte::repondre(const QString& reponse)
{
    // reponse is captured by value because the action runs later, when the dialogue appears.
    ensuite([reponse](QDialog& d) {
        ZoneCliquable* b = boutonVisible(d, reponse);
        ASSERT_NE(b, nullptr) << "no visible button " << reponse.toStdString();
        cliquer(b);
    });
}

void ExecuteurScripte::executer(QDialog& fenetre)
{
    FenetreVue vue;
    vue.classe = QString::fromLatin1(fenetre.metaObject()->className());
    vue.titre = fenetre.windowTitle();
    if (qobject_cast<Mesboite*>(&fenetre)) {
        vue.texte = etat().texteMessage;
        vue.icone = etat().iconeMessage;
        vue.boutons = etat().boutonsMessage;
    }
    vues.push_back(vue);

    fenetre.show();
    // Events are processed so that the window and its buttons are shown before the action looks
    // for visible ones.
    QCoreApplication::processEvents();
    if (actions_.empty()) {
        ADD_FAILURE() << "unexpected modal window " << vue.classe.toStdString() << " "
                      << vue.texte.toStdString();
        // Rejecting ends the unexpected dialogue, so the code that opened it goes on.
        fenetre.reject();
        return;
    }
    auto action = std::move(actions_.front());
    actions_.pop_front();
    action(fenetre);
    if (fenetre.isVisible()) {
        ADD_FAILURE() << "modal window left open: " << vue.classe.toStdString();
        fenetre.reject();
    }
}

ZoneCliquable* boutonVisible(QDialog& boite, const QString& reponse)
{
    // Returns the first visible button whose tag equals reponse; hidden buttons with the same tag
    // are passed over.
    for (auto* b : boite.findChildren<ZoneCliquable*>())
        if (b->tag == reponse && b->isVisible())
            return b;
    return nullptr;
}

// The click lands at the widget's centre, inside its own rectangle.
void cliquer(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center()); }
