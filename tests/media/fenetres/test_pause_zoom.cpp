/*
 * Tests the pause window of a switch (Form2) and the main window's full-screen zoom with its
 * control window. The Pause fixture shows frame 40 on the main video and switches, so every Pause
 * test starts with the pause window open over a stopped lesson. The ZoomPrincipal fixture starts
 * from the main window, and its tests open the zoom through the main window's buttons. Fake
 * players record their frame, play state and commands. The desktop log in bureau().operations
 * records window placements, and the tests compare against that log.
 */
#include "FenetreBascule.h"
#include "app/EtatSession.h"
#include "app/fenetres/AideFenetres.h"
#include "app/fenetres/ZoneCliquable.h"
#include "assessment/fenetres/TRAVAIL.h"
#include "media/FenetresLecon.h"
#include "media/fenetres/PanneauDocument.h"

#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QSlider>
#include <QTest>

using namespace epreuves;

namespace {
// A switch to the spreadsheet (window 3) made from a lesson at frame 40.
struct Pause : FenetreBascule
{
    // The frame is shown before basculer() so that the switch starts from frame 40. The ASSERT
    // ends the test if the switch opened no pause window.
    void SetUp() override
    {
        video->montrer(40);
        basculer();
        ASSERT_NE(pause(), nullptr);
    }
    QString derniereOperation() const { return bureau().operations.last(); }
    // Builds the expected operation that puts window 3 over the whole screen, for example "placer
    // 3 0,0 1920x1080" on a 1920 by 1080 screen.
    QString pleinEcran() const
    {
        const QSize e = tailleEcran();
        return QStringLiteral("placer 3 0,0 %1x%2").arg(e.width()).arg(e.height());
    }
    // isVisibleTo checks visibility relative to the pause window, so the result does not depend on
    // whether the test window is actually exposed on screen.
    bool visible(QWidget* w) const { return w->isVisibleTo(pause()); }
};

// The full-screen zoom opened from the main window on the playing lesson.
struct ZoomPrincipal : FenetreBascule
{
    Zoom* zoom() const { return fenetres().zoom; }
    // The static casts hold only while the zoom's players are the fixture's fake classes.
    FauxVideo* videoZoom() const { return static_cast<FauxVideo*>(zoom()->AVI); }
    FauxFlash* flashZoom() const { return static_cast<FauxFlash*>(zoom()->fl); }
    Teozoom* controle() const { return fenetres().teozoom; }
};
} // namespace

// The floating video is loaded at the lesson's frame but stays stopped and hidden until its button
// is pressed.
TEST_F(Pause, OpensWithBothPlayersStoppedAtTheLessonsFrame)
{
    Form2* p = pause();
    EXPECT_EQ(p->Label2->text(), QStringLiteral("C01L01 - Pause"));
    EXPECT_EQ(p->Label5->text(), etat().titreLecon);
    EXPECT_EQ(p->SLID->value(), 40);
    EXPECT_EQ(p->SLID->maximum(), video->length());
    EXPECT_EQ(p->Label6->text(), QStringLiteral("40"));
    EXPECT_EQ(videoFlottante()->fichier, video->fichier);
    EXPECT_EQ(videoFlottante()->image, 40);
    EXPECT_FALSE(videoFlottante()->enLecture);
    EXPECT_FALSE(video->enLecture);
    EXPECT_FALSE(flottante()->isVisible()) << "prepared, hidden";
    // bottomRight() is inclusive, so adding (1,1) gives the outer corner. That corner equals the
    // screen size only when the floating window sits flush in the bottom-right corner.
    EXPECT_EQ(flottante()->geometry().bottomRight() + QPoint(1, 1), QPoint(tailleEcran().width(), tailleEcran().height()));
    EXPECT_EQ(p->fond(), QStringLiteral("bascoff.jpg"));
    EXPECT_FALSE(visible(p->Label4));
    // Tag "1" is the released state. The document and video buttons change to "2" while their
    // window is shown, as the later tests check.
    EXPECT_EQ(p->Label3[1]->tag, QStringLiteral("1"));
    EXPECT_EQ(p->Label3[2]->tag, QStringLiteral("1"));
    // 250 of 255 gives an opacity of about 0.98; the 1e-2 tolerance covers about 2.5 steps.
    EXPECT_NEAR(p->windowOpacity(), 250 / 255.0, 1e-2);
}

TEST_F(Pause, PlayIsRefusedInTheFirstSecondAndAHalf)
{
    Form2* p = pause();
    // Timer4 is the guard that blocks play after opening. Calling Timer4_Timer by hand makes the
    // delay pass without waiting.
    ASSERT_TRUE(p->Timer4.isActive());
    p->Label1_Click(3);
    EXPECT_FALSE(visible(p->Label4));
    EXPECT_FALSE(videoFlottante()->enLecture);
    EXPECT_EQ(p->Label2->text(), QStringLiteral("C01L01 - Pause"));

    etat().positionAVI = 40;
    p->Timer4_Timer();
    // The guard fires only once and does not restart itself.
    EXPECT_FALSE(p->Timer4.isActive()) << "once";
    p->Label1_Click(3);
    EXPECT_TRUE(visible(p->Label4));
    // grab() renders the window, so the red pixel at the centre of Label4 proves that the pause
    // button is drawn above the play button.
    EXPECT_EQ(p->grab().toImage().pixelColor(p->Label4->geometry().center()), QColor(Qt::red))
        << "the pause button shows red over the play button";
    EXPECT_TRUE(videoFlottante()->enLecture);
    EXPECT_EQ(p->Label2->text(), QStringLiteral("C01L01 - Lecture"));

    p->Label4_Click();
    EXPECT_FALSE(visible(p->Label4));
    EXPECT_FALSE(videoFlottante()->enLecture);
    EXPECT_EQ(p->Label2->text(), QStringLiteral("C01L01 - Pause"));
}

TEST_F(Pause, TheSliderDragStopsFollowsAndPlaysFromTheNewFrame)
{
    Form2* p = pause();
    // Clears the play guard first so that the release of the slider can start playback.
    p->Timer4_Timer();
    p->SLID_MouseDown();
    EXPECT_FALSE(p->Timer1.isActive());
    EXPECT_FALSE(videoFlottante()->enLecture);
    // While the thumb is held, each value seeks the video and updates both the frame label and
    // positionAVI.
    for (int v : {60, 120}) {
        p->SLID->setValue(v);
        EXPECT_EQ(videoFlottante()->image, v) << "the video follows the thumb";
        EXPECT_EQ(p->Label6->text(), QString::number(v));
        EXPECT_EQ(etat().positionAVI, v);
    }
    p->SLID_MouseUp();
    EXPECT_TRUE(p->Timer1.isActive());
    EXPECT_TRUE(videoFlottante()->enLecture);
    // The release sends a seek to the last value and then a play command, in that order.
    EXPECT_EQ(videoFlottante()->commandes.mid(videoFlottante()->commandes.size() - 2),
              QStringList({QStringLiteral("position 120"), QStringLiteral("lire")}));
    EXPECT_EQ(p->Label2->text(), QStringLiteral("C01L01 - Lecture"));
    EXPECT_TRUE(visible(p->Label4));

    // While playing the slider follows the video, and no longer seeks it.
    videoFlottante()->montrer(130);
    // After the tick, the last command is still "lire", so setting the slider from the video sent
    // no seek.
    p->Timer1_Timer();
    EXPECT_EQ(p->SLID->value(), 130);
    EXPECT_EQ(videoFlottante()->commandes.last(), QStringLiteral("lire"));
}

// The learner's own press on the slider's groove, away from the thumb.
TEST_F(Pause, APressOnTheSlidersGrooveStopsAndPlaysFromTheNewFrame)
{
    Form2* p = pause();
    p->Timer4_Timer();
    p->Label1_Click(3);
    ASSERT_TRUE(videoFlottante()->enLecture);
    // A point 3 pixels from the right end of the groove, away from the thumb at 40, so the press
    // must move the value forward.
    const QPoint versLaFin(p->SLID->width() - 3, p->SLID->height() / 2);
    // Real mouse events go through QSlider's own handlers rather than through the SLID_ methods
    // called in the drag test.
    QTest::mousePress(p->SLID, Qt::LeftButton, {}, versLaFin);
    EXPECT_FALSE(p->Timer1.isActive());
    EXPECT_FALSE(videoFlottante()->enLecture);
    const int choisie = p->SLID->value();
    EXPECT_GT(choisie, 40);
    EXPECT_EQ(videoFlottante()->image, choisie);
    QTest::mouseRelease(p->SLID, Qt::LeftButton, {}, versLaFin);
    EXPECT_TRUE(p->Timer1.isActive());
    EXPECT_TRUE(videoFlottante()->enLecture);
    EXPECT_EQ(etat().positionAVI, choisie);
    EXPECT_EQ(p->Label2->text(), QStringLiteral("C01L01 - Lecture"));
}

TEST_F(Pause, TheVideoFadesThePauseWindowAndItsEndMakesItOpaque)
{
    Form2* p = pause();
    p->Label3_Click(2);
    ASSERT_TRUE(flottante()->isVisible());
    videoFlottante()->montrer(10);
    // From this point the opacity follows the floating video's frame.
    p->Label3_MouseMove(2); // the mouse leaves the window at frame 10
    EXPECT_EQ(etat().positionVideoFlottante, 10);
    // Expected opacity out of 255 for each frame after frame 10: 250 at 14, fully opaque at 15,
    // down to 230 at 20, then 45 from frame 57 onward.
    struct { int16_t image; double opacite; } suite[] = {
        {14, 250}, {15, 255}, {20, 230}, {57, 45}, {58, 45}, {100, 45}};
    for (const auto& s : suite) {
        videoFlottante()->montrer(s.image);
        EXPECT_NEAR(p->windowOpacity(), s.opacite / 255.0, 1e-2) << "frame " << s.image;
    }
    EXPECT_TRUE(visible(p->Label4));
    // Reaching length() is the video's end; the end stops playback and brings the opacity back to
    // its opening value.
    videoFlottante()->montrer(videoFlottante()->length());
    EXPECT_FALSE(visible(p->Label4)) << "the end takes the pause button away";
    EXPECT_NEAR(p->windowOpacity(), 250 / 255.0, 1e-2);
}

TEST_F(Pause, TheDocumentTakesTheLowerThreeEighthsAndASecondPressGivesItBack)
{
    Form2* p = pause();
    const QSize ecran = tailleEcran();
    // Clearing the log lets the test compare the exact operations caused by one press.
    bureau().operations.clear();
    p->Label3_Click(1);
    Zoom* z = fenetres().zoom;
    ASSERT_NE(z, nullptr);
    EXPECT_TRUE(z->isVisible());
    EXPECT_EQ(z->geometry(), placeDocumentBascule(ecran));
    EXPECT_EQ(z->PDF1->geometry(), z->rect());
    EXPECT_EQ(etat().cibleZoom, VRAI);
    EXPECT_EQ(fenetres().teozoom, nullptr) << "no control window during a switch";
    // Window 3 keeps the top five eighths of the screen, for example 1080 * 5 / 8 = 675 rows, and
    // is raised after it is placed.
    EXPECT_EQ(bureau().operations,
              QStringList({QStringLiteral("placer 3 0,0 %1x%2").arg(ecran.width()).arg(ecran.height() * 5 / 8),
                           QStringLiteral("lever 3")}));
    EXPECT_EQ(p->Label3[1]->tag, QStringLiteral("2"));
    EXPECT_EQ(p->fond(), QStringLiteral("bascpdf.jpg"));
    EXPECT_TRUE(derniereAction().startsWith(QStringLiteral("Appel au document lors de la bascule pendant la séquence : ")));
    EXPECT_EQ(etat().typeEtape, 0);

    // A second press on the same button closes the zoom and gives window 3 the full screen again.
    p->Label3_Click(1);
    EXPECT_EQ(fenetres().zoom, nullptr);
    EXPECT_EQ(derniereOperation(), pleinEcran());
    EXPECT_EQ(p->Label3[1]->tag, QStringLiteral("1"));
    EXPECT_EQ(p->fond(), QStringLiteral("bascoff.jpg"));
}

TEST_F(Pause, TheVideoButtonReplacesTheDocumentAndHidesOnASecondPress)
{
    Form2* p = pause();
    p->Timer4_Timer();
    p->Label3_Click(1);
    ASSERT_NE(fenetres().zoom, nullptr);
    // Pressing the video button while the document is shown closes the document, resets the
    // document button's tag and starts the floating video.
    p->Label3_Click(2);
    EXPECT_EQ(fenetres().zoom, nullptr);
    EXPECT_TRUE(flottante()->isVisible());
    EXPECT_TRUE(videoFlottante()->enLecture);
    EXPECT_EQ(p->Label3[1]->tag, QStringLiteral("1"));
    EXPECT_EQ(p->Label3[2]->tag, QStringLiteral("2"));
    EXPECT_EQ(p->Label2->text(), QStringLiteral("C01L01 - Lecture"));
    EXPECT_EQ(p->fond(), QStringLiteral("bascavi.jpg"));
    EXPECT_TRUE(derniereAction().startsWith(QStringLiteral("Appel à l'animation lors de la bascule pendant la séquence : ")));
    // Window 3 is put back to full screen before it is raised.
    EXPECT_EQ(bureau().operations.mid(bureau().operations.size() - 2), QStringList({pleinEcran(), QStringLiteral("lever 3")}));

    p->Label3_Click(2);
    EXPECT_FALSE(flottante()->isVisible());
    EXPECT_EQ(p->Label3[2]->tag, QStringLiteral("1"));
    EXPECT_EQ(p->fond(), QStringLiteral("bascoff.jpg"));
}

TEST_F(Pause, PageMakerRefusesTheFloatingVideo)
{
    // Index 1 of the fake desktop's window list is given this title; the check for PageMaker looks
    // at that list.
    bureau().liste[1].titre = QStringLiteral("Adobe PAGEMAKER 7.0 - [Sans titre]");
    // The handler answers the next modal dialog: it checks that the dialog is the message box and
    // closes it with accept.
    modal.ensuite([](QDialog& d) {
        auto* b = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->text().startsWith(QStringLiteral("Note du service développement KORVAL :")));
        EXPECT_TRUE(b->text().contains(QStringLiteral("la présence de PageMaker et")));
        d.accept();
    });
    // MouseDown comes before Click, as in a real press.
    pause()->Label3_MouseDown(2);
    pause()->Label3_Click(2);
    // restantes() at 0 means the queued handler ran, so the message was shown.
    EXPECT_EQ(modal.restantes(), 0);
    EXPECT_FALSE(flottante()->isVisible());
    EXPECT_EQ(pause()->Label3[2]->tag, QStringLiteral("1"));
    EXPECT_EQ(pause()->fond(), QStringLiteral("bascoff.jpg"));
}

TEST_F(Pause, TheFloatingVideoKeepsFourThirdsAndRestartsFromThePausesFrame)
{
    Form2* p = pause();
    p->Label3_Click(2);
    Form3* f = flottante();
    // The restart reads its frame from the frame label, so 77 here shows up as "position 77".
    p->Label6->setText(QStringLiteral("77"));
    f->resize(400, 100);
    // The resize alone stops the video and arms Timer1, which corrects the shape later.
    EXPECT_FALSE(videoFlottante()->enLecture) << "a resize stops the video";
    EXPECT_TRUE(f->Timer1.isActive());
    // The tick sets the outer height from the outer width. The video fills the width and takes the
    // height given by hauteurVideoFlottante.
    f->Timer1_Timer();
    EXPECT_EQ(f->frameGeometry().height(), hauteurFenetreFlottante(f->frameGeometry().width()))
        << "outer height = outer width / 1.33";
    EXPECT_EQ(f->AVI->geometry(), QRect(0, 0, 400, hauteurVideoFlottante(400)));
    EXPECT_EQ(videoFlottante()->commandes.mid(videoFlottante()->commandes.size() - 2),
              QStringList({QStringLiteral("position 77"), QStringLiteral("lire")}));
}

TEST_F(Pause, ReturningRestoresTheCourse)
{
    Form2* p = pause();
    p->Label3_Click(2);
    // The slider's value, not the floating video's frame, is carried back to the lesson.
    p->SLID->setValue(77);
    p->Label3_Click(0);
    EXPECT_EQ(pause(), nullptr);
    EXPECT_EQ(flottante(), nullptr);
    EXPECT_EQ(etat().positionAVI, 77);
    EXPECT_FALSE(form->isMinimized());
    EXPECT_TRUE(form->isMaximized());
    EXPECT_EQ(derniereOperation(), pleinEcran());
    // "dessus 3 0" comes just before the full-screen placement, so window 3 is set and then sized
    // last.
    EXPECT_EQ(bureau().operations[bureau().operations.size() - 2], QStringLiteral("dessus 3 0"));
    EXPECT_EQ(etat().sonAutorise, VRAI);
}

// One case per zoom button of the main window; nom also names the instantiated test.
struct CasZoomRouvert
{
    const char* nom;
    int bouton; // the main window's zoom button
    // The value cibleZoom must take after the zoom reopens.
    int16_t cible;
};

class ZoomRouvert : public ZoomPrincipal, public ::testing::WithParamInterface<CasZoomRouvert>
{};

TEST_P(ZoomRouvert, ClosingThePauseWindowReopensTheZoomThatWasOpen)
{
    const auto& c = GetParam();
    form->Label1_Click(c.bouton);
    ASSERT_NE(zoom(), nullptr);
    // etatZoom is the button minus 2: button 3 gives 1 and button 4 gives 2. The value survives
    // the switch and selects which zoom to reopen.
    EXPECT_EQ(etat().etatZoom, c.bouton - 2);
    // The zoom's first tick creates and shows its control window.
    zoom()->Timer1_Timer();
    ASSERT_NE(controle(), nullptr);
    EXPECT_TRUE(controle()->isVisible());

    controle()->Label1_Click(); // the switch from the control window
    EXPECT_EQ(zoom(), nullptr);
    EXPECT_EQ(controle(), nullptr);
    ASSERT_NE(pause(), nullptr);
    EXPECT_EQ(etat().etatZoom, c.bouton - 2) << "kept";

    // positionAVI and the slider are both set to 88; after the return, the reopened zoom must seek
    // the main video to that frame.
    etat().positionAVI = 88;
    pause()->SLID->setValue(88);
    pause()->Label3_Click(0);
    ASSERT_NE(zoom(), nullptr);
    EXPECT_TRUE(zoom()->isVisible());
    EXPECT_EQ(etat().cibleZoom, c.cible);
    EXPECT_TRUE(video->commandes.contains(QStringLiteral("position 88")));
}

// The lambda names the instances Animation and Document after nom.
INSTANTIATE_TEST_SUITE_P(Zooms, ZoomRouvert,
                         ::testing::Values(CasZoomRouvert{"Animation", 3, FAUX}, CasZoomRouvert{"Document", 4, VRAI}),
                         [](const auto& i) { return std::string(i.param.nom); });

// The zoom's windows going, the window manager gives the main window the
// focus: the choice comes after that activation, which would close it.
TEST_F(ZoomPrincipal, AChoiceFromTheControlWindowOutlivesTheCoursesActivation)
{
    auto& e = etat();
    // With "O" and several external programs listed, the switch asks for a choice instead of going
    // straight to the pause window.
    e.basculeMultiple = QStringLiteral("O");
    e.logicielsExternes = {QString(), QStringLiteral("LibreOffice Calc"), QStringLiteral("Terminal"), QString(),
                           QString(), QString()};
    form->Label1_Click(3);
    zoom()->Timer1_Timer();
    ASSERT_NE(controle(), nullptr);

    controle()->Label1_Click();
    EXPECT_EQ(zoom(), nullptr);
    EXPECT_EQ(controle(), nullptr);
    // The choice window must wait; if it opened now, the course's activation would close it.
    EXPECT_EQ(fenetres().choix, nullptr) << "not before the course is active";

    // Calling Form_Activate by hand reproduces the activation that the window manager would send.
    form->Form_Activate();
    ASSERT_NE(fenetres().choix, nullptr);
    EXPECT_TRUE(fenetres().choix->isVisible());
    EXPECT_EQ(etat().etatZoom, 1) << "kept, so the return reopens the zoom";

    // Selecting the second option and confirming with Command1 makes the switch go ahead, and the
    // pause window opens.
    fenetres().choix->Option1[1]->click();
    fenetres().choix->Command1_Click();
    ASSERT_NE(pause(), nullptr);
    EXPECT_EQ(quintptr(e.fenetreExterne), quintptr(5));
}

TEST_F(ZoomPrincipal, TheZoomedVideosEndLaunchesItsQuestionnaire)
{
    video->montrer(30);
    form->Label1_Click(3);
    ASSERT_NE(zoom(), nullptr);
    EXPECT_EQ(videoZoom()->fichier, video->fichier);
    // The zoom reads its start frame from positionAVI, so the main video's frame 30 carries over.
    EXPECT_EQ(videoZoom()->image, 30) << "continues from positionAVI";
    EXPECT_FALSE(video->enLecture);
    EXPECT_EQ(zoom()->AVI->geometry(), placeVideoZoom(etat().cheminDocument, zoom()->size(), tailleEcran()));

    // Queues a handler that presses button 2 of the questionnaire dialog when it opens.
    ensuite<TRAVAIL>(modal, [](TRAVAIL& w) { w.SSCommand1_Click(2); });
    videoZoom()->montrer(videoZoom()->length());
    // classesVues() lists the dialogs shown, which shows that reaching the end opened exactly one
    // questionnaire.
    EXPECT_EQ(classesVues(), QStringList({QStringLiteral("TRAVAIL")}));
    EXPECT_EQ(etat().numeroQuestionnaire, 1);
}

TEST_F(ZoomPrincipal, AQuestionnaireDoneIsRefusedAtTheZoomedVideosEnd)
{
    // Marks questionnaire 1 as done, so the end of the video gives a refusal message instead of
    // the questionnaire.
    etat().epreuveFaite[1] = 1;
    form->Label1_Click(3);
    modal.repondre(QStringLiteral("Ok"));
    videoZoom()->montrer(videoZoom()->length());
    ASSERT_EQ(modal.vues.size(), 1u);
    EXPECT_EQ(modal.vues[0].texte, QStringLiteral("Questionnaire déjà réalisé !"));
    EXPECT_EQ(modal.vues[0].titre, QStringLiteral(" Questionnaire"));
    EXPECT_TRUE(video->isHidden()) << "everything stopped first";
}

TEST_F(ZoomPrincipal, NoAnimationZoomOnAnExercisesDocument)
{
    // A document whose name marks it as a questionnaire refuses the animation zoom before any zoom
    // window is created.
    etat().cheminDocument = cours.racine + QStringLiteral("/C01L03-Questionnaire N°1.pdf");
    modal.ensuite([](QDialog& d) {
        auto* b = qobject_cast<QMessageBox*>(&d);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->text(), QStringLiteral("Pas de zoom sur l'animation d'exercice !"));
        d.accept();
    });
    form->Label1_Click(3);
    EXPECT_EQ(modal.restantes(), 0);
    EXPECT_EQ(zoom(), nullptr);
}

TEST_F(ZoomPrincipal, ClosingTheVideoZoomLeavesTheMainVideoStoppedAtItsFrame)
{
    form->Label1_Click(3);
    zoom()->Timer1_Timer();
    const QSize ecran = tailleEcran();
    // Command1 fills the screen, Command3 gives the medium size, and Command2 gives the normal
    // size worked out from the document path.
    controle()->Command1_Click();
    EXPECT_EQ(zoom()->AVI->geometry(), QRect(QPoint(0, 0), ecran));
    controle()->Command3_Click();
    EXPECT_EQ(zoom()->AVI->geometry(), placeVideoMoyenne(ecran));
    controle()->Command2_Click();
    EXPECT_EQ(zoom()->AVI->geometry(), placeVideoNormale(etat().cheminDocument, zoom()->size()).place);

    videoZoom()->montrer(90);
    // Label2 closes both the zoom and the control window, resets etatZoom to 0 and leaves the main
    // video stopped at the zoom's frame.
    controle()->Label2_Click();
    EXPECT_EQ(zoom(), nullptr);
    EXPECT_EQ(controle(), nullptr);
    EXPECT_EQ(etat().etatZoom, 0);
    EXPECT_EQ(video->image, 90);
    EXPECT_FALSE(video->enLecture);
}

TEST_F(ZoomPrincipal, ClosingTheFlashZoomResumesTheMainMovieAtItsFrame)
{
    // Loading a movie makes the zoom carry the movie instead of the video.
    form->animation->lancerFlash(cours.racine + QStringLiteral("/anim/T.swf"));
    flash->image = 12;
    form->Label1_Click(3);
    ASSERT_NE(zoom(), nullptr);
    EXPECT_EQ(flashZoom()->film, flash->film);
    EXPECT_EQ(flashZoom()->image, 12);
    EXPECT_TRUE(flashZoom()->enLecture);
    EXPECT_FALSE(flash->enLecture);
    zoom()->Timer1_Timer();
    const QRect avant = zoom()->AVI->geometry();
    controle()->Command1_Click();
    // The video size buttons leave the geometry as it was when a movie is zoomed.
    EXPECT_EQ(zoom()->AVI->geometry(), avant) << "the video sizes do nothing for a movie";

    flashZoom()->image = 33;
    // Closing hands the movie's frame back to the main movie, which resumes playing, unlike the
    // stopped video in the previous test.
    controle()->Label2_Click();
    EXPECT_EQ(flash->image, 33);
    EXPECT_TRUE(flash->enLecture);
}
