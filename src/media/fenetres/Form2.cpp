/*
 * The pause window shown while a lesson video is paused, which drives the floating video window
 * through a slider, play and pause zones and three switch zones. The switches show the document
 * zoom below the external program, show the floating video, or return to the course. It shares
 * state through etat(), chiefly positionAVI, typeEtape, etatZoom and fenetreExterne, and through
 * the fenetres() registry, where montrerForm2 makes one instance and Form_Unload clears it. Timer1
 * copies the video's frame into the slider every 200 ms; Timer4 fires once 1.5 s after loading to
 * set both to positionAVI, and play is refused until then. Each switch zone's tag holds "1" for
 * off and "2" for on.
 */
#include "media/fenetres/Form2.h"

#include "app/EtatSession.h"
#include "app/fenetres/AideFenetres.h"
#include "app/fenetres/Fenetres.h"
#include "app/fenetres/Form1.h"
#include "app/fenetres/Ressources.h"
#include "app/fenetres/Twips.h"
#include "app/fenetres/ZoneCliquable.h"
#include "external/Bascule.h"
#include "media/DispositionMedia.h"
#include "media/FenetresLecon.h"
#include "media/fenetres/Form3.h"
#include "media/fenetres/PanneauDocument.h"
#include "media/fenetres/ZoneAnimation.h"
#include "media/fenetres/Zoom.h"
#include "media/fenetres/lecteurs/ComposantFlash.h"
#include "media/fenetres/lecteurs/ComposantVideo.h"
#include "plateforme/Modal.h"
#include "plateforme/Services.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QSlider>

namespace {
// The program switched to, as the main window's subject line names it.
QString logicielExterne()
{
    // Without a main window the name is empty.
    Form1* f = fenetres().form1;
    return f ? f->Label2->text() : QString();
}

// The external window's operations are skipped when the course is about the
// system itself: no window of another program was brought to front.
SystemeFenetres* fenetreExterneAPlacer()
{
    SystemeFenetres* s = services().systemeFenetres.get();
    // Null when there is no window service, no recorded external window, or the subject is the
    // system itself; every helper below then does nothing.
    if (!s || etat().fenetreExterne == 0 || sujetWindows(logicielExterne()))
        return nullptr;
    return s;
}

// Only the stored id's low 32 bits count, widened without sign extension.
quintptr externe() { return quintptr(uint32_t(etat().fenetreExterne)); }

// Full screen, not kept above, without activating it.
void externePleinEcran()
{
    if (SystemeFenetres* s = fenetreExterneAPlacer()) {
        s->garderDessus(externe(), false);
        s->placer(externe(), QRect(QPoint(0, 0), tailleEcran()));
    }
}

// In the given place, at the top of the window order (not kept above).
void externeDevant(const QRect& place)
{
    if (SystemeFenetres* s = fenetreExterneAPlacer()) {
        s->placer(externe(), place);
        s->lever(externe());
    }
}

QString titreExterne()
{
    SystemeFenetres* s = services().systemeFenetres.get();
    if (!s)
        return QString();
    // The first window with the matching id gives the title, cut to 255 characters and then
    // trimmed; none gives an empty title.
    for (const FenetreSysteme& f : s->fenetres())
        if (f.id == externe())
            return f.titre.left(255).trimmed();
    return QString();
}

// Goes through chargerForm3 each time rather than keeping a pointer.
ComposantVideo* videoFlottante() { return chargerForm3()->AVI; }

const QString texteConflitPagemaker = QStringLiteral(
    "Note du service développement KORVAL :\r\rEn raison d'un conflit Mémoire, la présence de PageMaker et\r"
    "celle de la vidéo en vignette sur votre bureau sont incompatibles.\r"
    "Cette fonction n'est donc pas accessible dans cette formation.\r\rVeuillez nous en excuser !");
} // namespace

Form2* montrerForm2()
{
    // place is the registry's slot: a window is made and loaded only when the slot is empty, and
    // each call shows it again and moves it to the bottom-left corner.
    auto& place = fenetres().form2;
    if (!place) {
        auto* f = new Form2;
        place = f;
        f->Form_Load();
    }
    Form2* f = place.data();
    f->show();
    f->move(placeFenetrePause(tailleEcran(), f->height()));
    return f;
}

Form2::Form2(QWidget* parent) : QWidget(parent)
{
    // Stays on top without taking focus, so the external program keeps the keyboard.
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setWindowTitle(QStringLiteral("Pedavin - Pause"));
    setFixedSize(form2::fenetre.l(), form2::fenetre.h());
    setCursor(Qt::SizeAllCursor);
    setMouseTracking(true);

    auto etiquette = [this](const ZoneTwips& z, double taille, const char* couleur, bool lignes) {
        auto* l = new QLabel(this);
        placer(l, z);
        l->setFont(policeArial(taille, true));
        l->setAlignment(Qt::AlignCenter);
        l->setWordWrap(lignes);
        l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(QLatin1String(couleur)));
        l->setMouseTracking(true);
        l->installEventFilter(this);
        return l;
    };
    // "C01L02 - Lecture" fits its label on one line at 7.5 points.
    Label2 = etiquette(form2::legende, 7.5, "#FFFFFF", false);
    // Label6 shows the slider's frame number.
    Label6 = etiquette(form2::image, 8.25, "#FFFFFF", false);
    Label6->setText(QStringLiteral("0000"));
    Label5 = etiquette(form2::titre, 6.75, "#40FF40", true);

    SLID = new QSlider(Qt::Horizontal, this);
    placer(SLID, form2::curseur);
    SLID->setStyleSheet(QStringLiteral("background: transparent;"));
    SLID->setCursor(pointeurMain());
    SLID->setMouseTracking(true);
    SLID->installEventFilter(this);
    connect(SLID, &QSlider::valueChanged, this, &Form2::SLID_Change);
    connect(SLID, &QSlider::sliderMoved, this, &Form2::SLID_Scroll);

    auto* lire = new ZoneCliquable(this, 3);
    placer(lire, form2::lire);
    lire->setCursor(pointeurMain());
    lire->setToolTip(QStringLiteral("Lecture"));
    connect(lire, &ZoneCliquable::clic, this, &Form2::Label1_Click);
    connect(lire, &ZoneCliquable::survol, this, &Form2::Label1_MouseMove);
    Label1[3] = lire;

    // The pause zone, shown only while the video plays.
    Label4 = new ZoneCliquable(this, 0);
    placer(Label4, form2::pause);
    Label4->setCursor(pointeurMain());
    Label4->setToolTip(QStringLiteral("Pause"));
    // A plain red square, unlike the other zones: the hot zones' transparency
    // (which also turns off the system background) is taken back.
    Label4->setAttribute(Qt::WA_TranslucentBackground, false);
    Label4->setAttribute(Qt::WA_NoSystemBackground, false);
    QPalette rouge = Label4->palette();
    rouge.setColor(QPalette::Window, Qt::red);
    Label4->setPalette(rouge);
    Label4->setAutoFillBackground(true);
    Label4->hide();
    connect(Label4, &ZoneCliquable::clic, this, &Form2::Label4_Click);

    const std::array<QString, 3> bulles{QStringLiteral("Revenir dans la formation"),
                                        QStringLiteral("Afficher le document"),
                                        QStringLiteral("Afficher la vidéo")};
    for (int i = 0; i < 3; ++i) {
        auto* z = new ZoneCliquable(this, i);
        placer(z, form2::boutons[size_t(i)]);
        z->setCursor(pointeurMain());
        z->setToolTip(bulles[size_t(i)]);
        // Every switch starts off.
        z->tag = QStringLiteral("1");
        connect(z, &ZoneCliquable::clic, this, &Form2::Label3_Click);
        connect(z, &ZoneCliquable::appuye, this, [this](int idx, Qt::MouseButton) { Label3_MouseDown(idx); });
        connect(z, &ZoneCliquable::relache, this, [this](int idx, Qt::MouseButton) { Label3_MouseUp(idx); });
        connect(z, &ZoneCliquable::survol, this, &Form2::Label3_MouseMove);
        Label3[size_t(i)] = z;
    }

    // With these zones filtered, a press on them reaches eventFilter and clears a drag begun on a
    // caption.
    for (QWidget* z : {static_cast<QWidget*>(Label1[3]), static_cast<QWidget*>(Label4)})
        z->installEventFilter(this);
    for (ZoneCliquable* z : Label3)
        z->installEventFilter(this);

    // Timer1 polls the video's frame; Timer4 fires once, after loading.
    Timer1.setInterval(200);
    connect(&Timer1, &QTimer::timeout, this, &Form2::Timer1_Timer);
    Timer4.setInterval(1500);
    connect(&Timer4, &QTimer::timeout, this, &Form2::Timer4_Timer);
}

Form2::~Form2() = default;

QString Form2::legende(const char* suffixe) const
{
    // Example: "C01L02 - Pause".
    return nomAnimation(etat().cheminAnimation) + QLatin1String(suffixe);
}

void Form2::peindre(const QString& nom)
{
    // The image is loaded once per change and reused by each paint.
    nomFond_ = nom;
    fond_ = imageProgramme(nom);
    update();
}

void Form2::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (fond_.isNull())
        p.fillRect(rect(), QColor(20, 40, 70));
    else
        p.drawPixmap(rect(), fond_);
}

// Opening: both players stopped at positionAVI, the floating window prepared
// but hidden, the slider at the same frame.
void Form2::Form_Load()
{
    auto& e = etat();
    ZoneAnimation* principal = fenetres().animation;
    // Started first: while Timer1 runs, SLID_Change moves neither the video nor positionAVI, so
    // the setValue calls below only show the frame.
    Timer1.start();
    Label2->setText(legende(" - Pause"));

    Form3* flottante = chargerForm3();
    if (principal)
        flottante->AVI->setFileName(principal->AVI->fileName());
    // The slider's default maximum may clamp this first value; it is set again once the maximum is
    // the main video's length.
    SLID->setValue(e.positionAVI);
    flottante->AVI->setPosition(e.positionAVI);
    flottante->AVI->setCommand(ComposantVideo::Arreter);
    if (!flottante->AVI->isHidden())
        flottante->AVI->setCommand(ComposantVideo::Lire);

    Timer4.start();

    flottante->placerDansLeCoin();
    externePleinEcran();
    reglerOpacite(this, 250);

    flottante->fl->setPlaying(false);
    // Whatever was started above, both players end stopped here, and so does the main window's
    // video.
    flottante->AVI->setCommand(ComposantVideo::Arreter);
    if (principal)
        principal->AVI->setCommand(ComposantVideo::Arreter);

    if (principal)
        SLID->setMaximum(principal->AVI->length());
    SLID->setValue(e.positionAVI);
    flottante->AVI->setPosition(e.positionAVI);

    Label5->setText(e.titreLecon);
    // Both switches start off.
    Label3[1]->tag = QStringLiteral("1");
    Label3[2]->tag = QStringLiteral("1");

    peindre(QStringLiteral("bascoff.jpg"));
    Label4->hide();
    Label2->setText(legende(" - Pause"));
}

void Form2::decharger()
{
    // Runs once however many times it is called, whether from Label3_Click or through the
    // registry.
    if (decharge_)
        return;
    decharge_ = true;
    hide();
    // Form_Unload runs while the object is still whole; deleteLater deletes it later from the
    // event loop.
    Form_Unload();
    deleteLater();
}

void Form2::Form_Unload()
{
    auto& e = etat();
    Timer1.stop();
    Timer4.stop();
    externePleinEcran();
    e.typeEtape = 0;
    if (Form3* flottante = fenetres().form3) {
        if (flottante->fl->isVisible())
            flottante->fl->setPlaying(false);
        flottante->AVI->setCommand(ComposantVideo::Arreter);
    }
    ::decharger(fenetres().zoom);
    ::decharger(fenetres().form3);
    // Clears the registry only when it still points to this instance.
    if (fenetres().form2 == this)
        fenetres().form2 = nullptr;

    // A main window being unloaded (the program ends) is left alone.
    Form1* principal = fenetres().form1;
    if (principal && !principal->isHidden()) {
        // etatZoom 1 or 2 sets the main video to positionAVI and clicks the main window's zone 3
        // or 4; any other value maximises, activates and raises the main window.
        switch (e.etatZoom) {
        case 1:
            principal->animation->AVI->setPosition(e.positionAVI);
            principal->Label1_Click(3);
            break;
        case 2:
            principal->animation->AVI->setPosition(e.positionAVI);
            principal->Label1_Click(4);
            break;
        default:
            principal->showMaximized();
            principal->activateWindow();
            principal->raise();
            break;
        }
    }
    // Set back to VRAI on every unload.
    e.sonAutorise = VRAI;
}

void Form2::noterSurvol()
{
    reglerOpacite(this, 250);
    // Records the floating video's frame each time the pointer moves over the window.
    if (Form3* flottante = fenetres().form3)
        etat().positionVideoFlottante = flottante->AVI->position();
}

void Form2::Form_MouseMove()
{
    // Drags only when the press began on the window or a caption and the left button is still
    // down.
    if (pressionSurFond_ && (QApplication::mouseButtons() & Qt::LeftButton))
        glisserFenetre(this);
    noterSurvol();
}

void Form2::mousePressEvent(QMouseEvent* e)
{
    pressionSurFond_ = true;
    QWidget::mousePressEvent(e);
}

void Form2::mouseMoveEvent(QMouseEvent*) { Form_MouseMove(); }

// The slider's and the buttons' pointer moves reach this window too when
// they leave them unused (a press on the slider's groove, a button pressed
// and the pointer moved): only a press on the window itself or on its
// captions drags it. The slider's press and release, on its thumb or its
// groove, stop the video and play it again from the frame chosen.
bool Form2::eventFilter(QObject* objet, QEvent* ev)
{
    const bool curseur = objet == SLID;
    // A move's button() is NoButton, so moves are excluded; for press and release only the left
    // button counts.
    const bool gauche = ev->type() != QEvent::MouseMove && ev->isPointerEvent()
                        && static_cast<QMouseEvent*>(ev)->button() == Qt::LeftButton;
    switch (ev->type()) {
    case QEvent::MouseButtonPress:
        // Every filtered press resets the flag, so a press on the slider or a zone never starts a
        // drag.
        pressionSurFond_ = objet == Label2 || objet == Label5 || objet == Label6;
        if (curseur && gauche)
            SLID_MouseDown();
        break;
    case QEvent::MouseButtonRelease:
        if (curseur && gauche)
            SLID_MouseUp();
        break;
    case QEvent::MouseMove:
        if (curseur)
            SLID_MouseMove();
        else if (objet == Label2 || objet == Label5 || objet == Label6)
            Label2_MouseMove(); // Label2, Label5 and Label6 drag the window alike
        break;
    default:
        break;
    }
    // Events are never consumed: each object still handles its own.
    return QWidget::eventFilter(objet, ev);
}

void Form2::Label2_MouseMove() { Form_MouseMove(); }

void Form2::Label1_MouseMove(int) { reglerOpacite(this, 250); }

void Form2::Label3_MouseMove(int) { noterSurvol(); }

void Form2::SLID_MouseMove() { noterSurvol(); }

void Form2::Label1_Click(int index)
{
    // Only zone 3 plays, and only once Timer4 has fired.
    if (index != 3 || Timer4.isActive())
        return;
    Form3* flottante = chargerForm3();
    Label4->show();
    Label4->raise();
    flottante->AVI->setCommand(ComposantVideo::Lire);
    if (flottante->fl->isVisible())
        flottante->fl->setPlaying(true);
    Label2->setText(legende(" - Lecture"));
}

void Form2::Label4_Click()
{
    Form3* flottante = chargerForm3();
    flottante->AVI->setCommand(ComposantVideo::Arreter);
    if (flottante->fl->isVisible())
        flottante->fl->setPlaying(false);
    Label2->setText(legende(" - Pause"));
    Label4->hide();
}

void Form2::SLID_MouseDown()
{
    // With Timer1 stopped, polling no longer moves the slider and SLID_Change moves the video
    // along with the thumb.
    Timer1.stop();
    ComposantVideo* v = videoFlottante();
    v->setCommand(ComposantVideo::Arreter);
    v->setPosition(int16_t(SLID->value()));
}

// While the learner drags (Timer1 stopped) the floating video follows the
// thumb; positionAVI follows the shown frame.
void Form2::SLID_Change()
{
    if (!Timer1.isActive()) {
        videoFlottante()->setPosition(int16_t(SLID->value()));
        etat().positionAVI = int16_t(SLID->value());
    }
    Label6->setText(QString::number(SLID->value()));
}

// sliderMoved comes only while the thumb is dragged, so positionAVI follows it even as Timer1
// runs.
void Form2::SLID_Scroll() { etat().positionAVI = int16_t(SLID->value()); }

void Form2::SLID_MouseUp()
{
    Form3* flottante = chargerForm3();
    Label2->setText(legende(" - Lecture"));
    Label4->show();
    Label4->raise();
    if (flottante->fl->isVisible())
        flottante->fl->setPlaying(true);
    flottante->AVI->setPosition(int16_t(SLID->value()));
    flottante->AVI->setCommand(ComposantVideo::Lire);
    // Restarted last, once the video is at the chosen frame, so polling resumes from it.
    Timer1.start();
}

void Form2::Timer1_Timer()
{
    // Until Timer4 fires, polling is skipped so the slider keeps positionAVI.
    if (!Timer4.isActive())
        SLID->setValue(videoFlottante()->position());
}

void Form2::Timer4_Timer()
{
    const int16_t p = etat().positionAVI;
    SLID->setValue(p);
    videoFlottante()->setPosition(p);
    // Stopped at once, so it acts a single time.
    Timer4.stop();
}

void Form2::Label3_MouseDown(int index)
{
    // Pressed images by zone: 0 return, 1 document, 2 video.
    static const char* const noms[] = {"bascon.jpg", "bascpdf.jpg", "bascavi.jpg"};
    if (index < 0 || index > 2)
        return;
    peindre(QLatin1String(noms[index]));
    // repaint paints at once, so the pressed image shows before the click's work runs.
    repaint();
    setFocus();
}

void Form2::Label3_MouseUp(int index)
{
    // Only the return zone goes back to the off image on release; the switches keep theirs until
    // Label3_Click paints their state.
    if (index == 0)
        peindre(QStringLiteral("bascoff.jpg"));
}

void Form2::Label3_Click(int index)
{
    auto& e = etat();
    const bool windows = sujetWindows(logicielExterne());
    const QSize ecran = tailleEcran();
    Form1* principal = fenetres().form1;
    switch (index) {
    case 1: {
        chargerForm3()->hide();
        ::decharger(fenetres().zoom);
        // Off: the program takes the top 5/8 unless the subject is the system, the zoom the bottom
        // 3/8 with the panel screen height / 2.92 high, and a step of type 1 is recorded.
        if (Label3[1]->tag == QLatin1String("1")) {
            if (!windows)
                externeDevant(placeLogicielAvecDocument(ecran));
            e.cibleZoom = VRAI;
            Zoom* z = chargerZoom();
            z->setGeometry(placeDocumentBascule(ecran));
            z->show();
            z->raise();
            z->PDF1->resize(z->PDF1->width(), hauteurPanneauBascule(ecran));
            z->ajusterPanneau();
            Label3[1]->tag = QStringLiteral("2");
            // Showing the document turns the video switch off; the floating window was hidden
            // above.
            Label3[2]->tag = QStringLiteral("1");
            peindre(QStringLiteral("bascpdf.jpg"));
            raise();
            // typeEtape is 1 only for the ajouteretape call, then back to 0.
            e.typeEtape = 1;
            if (principal)
                principal->ajouteretape();
            e.typeEtape = 0;
        } else {
            if (!windows)
                externePleinEcran();
            Label3[1]->tag = QStringLiteral("1");
            peindre(QStringLiteral("bascoff.jpg"));
        }
        break;
    }
    case 2: {
        if (Label3[2]->tag == QLatin1String("1")) {
            // A title containing this word refuses the video: a message box, then the off image
            // through Label3_MouseUp(0), and the switch stays off.
            if (titreExterne().toLower().contains(QLatin1String("pagemaker"))) {
                boiteSysteme(texteConflitPagemaker);
                Label3_MouseUp(0);
                return;
            }
            ::decharger(fenetres().zoom);
            Form3* flottante = chargerForm3();
            flottante->show();
            flottante->raise();
            if (!windows)
                externeDevant(QRect(QPoint(0, 0), ecran));
            Label2->setText(legende(" - Lecture"));
            Label4->show();
            Label4->raise();
            if (!flottante->AVI->isHidden())
                flottante->AVI->setCommand(ComposantVideo::Lire);
            // Showing the video turns the document switch off; the zoom was unloaded above.
            Label3[1]->tag = QStringLiteral("1");
            Label3[2]->tag = QStringLiteral("2");
            e.typeEtape = 2;
            if (principal)
                principal->ajouteretape();
            e.typeEtape = 0;
            peindre(QStringLiteral("bascavi.jpg"));
            // The program was raised: this window and the video go back above it.
            flottante->raise();
            raise();
        } else {
            ::decharger(fenetres().zoom);
            chargerForm3()->hide();
            Label3[2]->tag = QStringLiteral("1");
            peindre(QStringLiteral("bascoff.jpg"));
        }
        break;
    }
    case 0: {
        // Saved so Form_Unload can put the main video at the slider's frame.
        e.positionAVI = int16_t(SLID->value());
        if (principal)
            principal->animation->fl->setPlaying(false);
        if (Form3* flottante = fenetres().form3) {
            flottante->fl->setPlaying(false);
            flottante->hide();
        }
        // Unloading puts the program back full screen, not kept above.
        ::decharger(fenetres().form2);
        // If the registry's unload did not reach this instance, decharge_ is still false and it
        // unloads itself; the guard keeps this to a single run.
        if (!decharge_)
            decharger();
        break;
    }
    default:
        break;
    }
}
