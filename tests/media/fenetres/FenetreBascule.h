#pragma once
// The loaded main window of the assessment course, as the program's main
// window, with the lesson "Ouvrir LibreOffice Calc" (C01L01.avi) playing, a
// desktop of known windows, and players that only remember for the zoom and
// the floating video. Every window of the switch is unloaded afterwards.
#include "../../assessment/fenetres/CoursEpreuves.h"
#include "app/fenetres/Fenetres.h"
#include "external/fenetres/bascule.h"
#include "media/fenetres/Form2.h"
#include "media/fenetres/Form3.h"
#include "media/fenetres/Teozoom.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/Zoom.h"

#include <QCoreApplication>
#include <QEvent>
#include <vector>

struct FenetreBascule : epreuves::FenetreEpreuves
{
    FenetreBascule()
    {
        fenetres().form1 = form.get();
        form->animation->fabriqueVideo = [this] {
            videos.push_back(new FauxVideo);
            return videos.back();
        };
        form->animation->fabriqueFlash = [this] {
            flashs.push_back(new FauxFlash);
            return flashs.back();
        };
        bureau().liste = {{7, QStringLiteral("Pedavin - Korval©"), true},
                          {3, QStringLiteral("Sans nom 1 - LibreOffice Calc"), true},
                          {5, QStringLiteral("Terminal"), true}};
        selectionner(QStringLiteral("Ouvrir LibreOffice Calc"));
    }
    ~FenetreBascule() override
    {
        auto& f = fenetres();
        ::decharger(f.choix);
        ::decharger(f.form2);
        ::decharger(f.teozoom);
        ::decharger(f.zoom);
        ::decharger(f.form3);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        f.form1 = nullptr;
    }

    FauxSystemeFenetres& bureau() const { return *services_.systemeFenetres; }
    Form2* pause() const { return fenetres().form2; }
    Form3* flottante() const { return fenetres().form3; }
    FauxVideo* videoFlottante() const { return static_cast<FauxVideo*>(fenetres().form3->AVI); }
    // The switch button, as the learner presses it.
    void basculer() { form->Label1_Click(2); }

    std::vector<FauxVideo*> videos;
    std::vector<FauxFlash*> flashs;
};
