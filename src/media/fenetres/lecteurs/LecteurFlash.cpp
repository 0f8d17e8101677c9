#include "media/fenetres/lecteurs/LecteurFlash.h"
#include "app/FichierTexte.h"
#include "media/swf/Audio.h"
#include "media/swf/Player.h"
#include "media/swf/QtAudioSink.h"
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

LecteurFlash::LecteurFlash(QWidget* parent, FabriqueAudio makeAudio)
    : ComposantFlash(parent), makeAudio_(std::move(makeAudio))
{
    if (!makeAudio_) makeAudio_ = [] { return std::make_unique<swf::QtAudioSink>(); };
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &LecteurFlash::suivreHorloge);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

LecteurFlash::~LecteurFlash()
{
    timer_.stop();
    player_.reset();
    audio_.reset();
}

void LecteurFlash::vider()
{
    timer_.stop();
    enAvance_.clear();
    etatAffiche_.reset();
    player_.reset();
    audio_.reset();
    update();
}

void LecteurFlash::setMovie(const QString& chemin)
{
    vider();
    if (chemin.trimmed().isEmpty()) { chemin_.clear(); return; }
    chemin_ = chemin;
    // Read by its stored name, a regular file only (a FIFO would block the
    // program); compressed data beyond what the body limit needs is not read.
    const auto lu = lireDebutFichier(chemin, qint64(swf::Limits{}.maxBodyBytes) + 64);
    if (!lu) return;
    auto movie = swf::Movie::load(lu->octets);
    if (!movie->ok()) return; // an unreadable movie leaves the player empty
    bool sons = movie->mainTimeline().stream.present;
    for (int id = 0; id < 65536 && !sons; ++id)
        if (auto* t = movie->typeOf(uint16_t(id)); t && *t == swf::CharType::Sound) sons = true;
    if (sons) audio_ = makeAudio_();
    // Scripts may play FLV files lying beside the movie.
    swf::PlayerOptions options;
    options.baseDir = QFileInfo(chemin).absolutePath();
    player_ = std::make_unique<swf::Player>(movie, audio_.get(), options);
    player_->setLoop(loop_);
    recaler();
    update();
}

const swf::ClipState& LecteurFlash::etatAffiche() const
{
    return etatAffiche_ ? *etatAffiche_ : player_->root();
}

void LecteurFlash::revenirAuxImagesAffichees()
{
    if (etatAffiche_ && etatAffiche_->frame != player_->frame()) player_->seek(etatAffiche_->frame);
}

void LecteurFlash::setPlaying(bool enLecture)
{
    if (!player_) return;
    revenirAuxImagesAffichees();
    player_->setPlaying(enLecture);
    recaler();
    update();
}

bool LecteurFlash::playing() const { return player_ && etatAffiche().playing; }

int32_t LecteurFlash::frameNum() const { return player_ ? etatAffiche().frame : 0; }

void LecteurFlash::setFrameNum(int32_t image)
{
    if (!player_) return;
    player_->seek(image);
    recaler();
    update();
}

void LecteurFlash::setLoop(bool enBoucle)
{
    loop_ = enBoucle;
    if (player_) player_->setLoop(enBoucle);
}

bool LecteurFlash::suitLeSon() const { return audio_ && audio_->playedFrames() >= 0; }

void LecteurFlash::recaler()
{
    if (!player_) return;
    enAvance_.clear();
    etatAffiche_.reset();
    produits_ = affiche_ = 0;
    swf::AudioMixer* mixer = player_->mixer();
    if (audio_) {
        if (player_->playing()) mixer->streamFrame(player_->frame());
        else mixer->holdStream();
        mixer->restart();
        mixer->advance(); // the sound of the frame shown now opens the queue
    }
    vidages_ = mixer->flushes();
    sonSuivi_ = suitLeSon();
    if (sonSuivi_) etatAffiche_ = player_->root(); // the engine is about to run ahead
    dernierJoue_ = -1;
    depuisProgres_.start();
    depuisRecalage_.start();
    timer_.start(0);
}

void LecteurFlash::produire()
{
    player_->tick();
    ++produits_;
    enAvance_.emplace_back(produits_, player_->root());
}

void LecteurFlash::avancer()
{
    if (!player_) return;
    player_->tick();
    ++produits_;
    affiche_ = produits_;
    enAvance_.clear();
    etatAffiche_.reset();
    update();
}

void LecteurFlash::suivreHorloge()
{
    if (!player_) return;
    swf::AudioMixer* mixer = player_->mixer();
    if (mixer->flushes() != vidages_) recaler();
    const double fps = player_->movie().header().frameRate > 0 ? player_->movie().header().frameRate : 12.0;
    const double tickUs = 1e6 / fps;

    int64_t du = 0;
    int64_t voulu = 0;
    if (sonSuivi_) {
        const int64_t joue = audio_->playedFrames();
        if (joue < 0) { recaler(); return; } // the device is gone: the steady clock takes over
        if (joue != dernierJoue_) {
            dernierJoue_ = joue;
            depuisProgres_.restart();
        }
        du = mixer->framesToTicks(joue);
        voulu = du + int64_t(std::ceil(AvanceSonUs / tickUs));
        if (depuisProgres_.elapsed() > SonBloqueMs && produits_ > du) {
            // Stuck: the sound already queued is given up on, the frames go on by the steady clock.
            sonSuivi_ = false;
            depuisRecalage_.start();
            produits_ -= affiche_;
            for (auto& e : enAvance_) e.first -= affiche_;
            affiche_ = 0;
        }
    }
    if (!sonSuivi_) {
        du = int64_t(double(depuisRecalage_.nsecsElapsed() / 1000) / tickUs);
        if (du > produits_ + int64_t(fps) * 2 && enAvance_.empty()) {
            // Far behind (the machine stalled): frames are dropped, not rushed.
            depuisRecalage_.start();
            produits_ = du = 0;
            affiche_ = -1;
        }
        voulu = du;
    }

    // At most a second of frames per turn, so a slow movie never locks the interface.
    for (int tours = 0; produits_ < voulu && tours < int(fps) + 1; ++tours) {
        if (sonSuivi_ || !enAvance_.empty()) produire();
        else { player_->tick(); ++produits_; }
    }
    bool change = false;
    while (!enAvance_.empty() && enAvance_.front().first <= du) {
        affiche_ = enAvance_.front().first;
        etatAffiche_ = std::move(enAvance_.front().second);
        enAvance_.pop_front();
        change = true;
    }
    if (enAvance_.empty() && !sonSuivi_ && etatAffiche_) etatAffiche_.reset();
    if (!etatAffiche_ && affiche_ != produits_) {
        affiche_ = produits_;
        change = true;
    }
    if (change) update();

    // Wakes at the next frame, and often enough to keep the sound queue full.
    int64_t attenteUs;
    if (sonSuivi_)
        attenteUs = std::min<int64_t>((mixer->ticksToFrames(du + 1) - dernierJoue_) * 1000000 / swf::kAudioRate, 20000);
    else
        attenteUs = int64_t((du + 1) * tickUs) - depuisRecalage_.nsecsElapsed() / 1000;
    timer_.start(int(std::clamp<int64_t>((attenteUs + 999) / 1000, 1, 500)));
}

QTransform LecteurFlash::stageToWidget() const
{
    if (!player_) return {};
    const QRectF st = player_->movie().header().stage;
    if (st.width() <= 0 || st.height() <= 0) return {};
    double s = std::min(width() / st.width(), height() / st.height());
    double ox = (width() - st.width() * s) / 2, oy = (height() - st.height() * s) / 2;
    return QTransform::fromTranslate(-st.left(), -st.top()) * QTransform::fromScale(s, s) * QTransform::fromTranslate(ox, oy);
}

void LecteurFlash::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (!player_) {
        p.fillRect(rect(), palette().window());
        return;
    }
    // Over the movie's background colour everywhere, the stage kept in aspect.
    const qreal dpr = devicePixelRatioF();
    const QSize px = (QSizeF(size()) * dpr).toSize();
    if (image_.size() != px) {
        image_ = QImage(px, QImage::Format_ARGB32_Premultiplied);
        image_.setDevicePixelRatio(dpr);
    }
    image_.fill(player_->movie().background().toQColor());
    {
        QPainter ip(&image_);
        player_->renderer().setAntialias(true);
        player_->renderer().render(ip, etatAffiche(), stageToWidget(), true);
    }
    p.drawImage(0, 0, image_);
}

void LecteurFlash::mouseReleaseEvent(QMouseEvent* e)
{
    if (!player_) return;
    bool ok = false;
    QTransform inv = stageToWidget().inverted(&ok);
    if (!ok) return;
    // The click is on what is shown: an engine frames ahead comes back to it first.
    if (etatAffiche_ && etatAffiche_->frame != player_->frame()) {
        revenirAuxImagesAffichees();
        recaler();
    }
    if (player_->click(inv.map(e->position()))) {
        if (player_->mixer()->flushes() != vidages_) recaler(); // the click moved the timeline
        update();
    }
}
