#pragma once
// Draws a display list with QPainter: shapes, morphs, bitmaps, text, sprites,
// buttons and video, with masks (clip depth) and colour transforms.
#include "media/swf/Avm1.h"
#include "media/swf/DisplayList.h"
#include "media/swf/Raster.h"
#include "media/swf/Video.h"
#include <QPainter>
#include <map>
#include <string>
#include <unordered_map>
#include <memory>

namespace swf {

class Renderer
{
public:
    explicit Renderer(std::shared_ptr<const Movie> m);
    ~Renderer();

    // Paints the stage into the painter: background then the list, mapping
    // stage twips through stageToDevice. Into an image the drawing is done on
    // a thread of Qt's global pool, the caller waiting.
    void render(QPainter& p, const ClipState& root, const QTransform& stageToDevice, bool background = true);
    // Renders at the stage's own size.
    QImage renderImage(const ClipState& root, bool antialias);

    // The outline in device coordinates of an instance's hit area (buttons: their hit state).
    QPainterPath hitArea(const Instance& in, const QTransform& m, int level);

    void setAntialias(bool on) { antialias_ = on; }
    // Anti-aliased fills and strokes through our own rasteriser where the
    // target allows it (on by default); off, QPainter draws everything.
    void setOwnRasterizer(bool on) { ownRaster_ = on; }
    // Bounds of an instance in twips, through m (strokes included).
    QRectF bounds(const Instance& in, const QTransform& m, int level = 0);
    // Script state shown with the display list: focus, streams.
    void setScriptState(const avm1::State* s, double clockMs) { script_ = s; clockMs_ = clockMs; }
    void setBaseDir(const QString& dir) { baseDir_ = dir; }
    // The last frame's drawing work and the objects it left out for being
    // over the budget (Limits::maxOverdraw); the first frame cut is noted on stderr.
    double lastFrameWork() const { return work_; }
    double frameWorkLimit() const { return workLimit_; }
    size_t lastFrameSkipped() const { return skipped_; }

private:
    void drawFrame(QPainter& p, const ClipState& root, const QTransform& stageToDevice, bool background);
    // Charges the drawing of `elements` path elements over deviceRect to the
    // frame's budget; false (and nothing more is drawn) once it is spent.
    bool afford(QPainter& p, const QRectF& deviceRect, qsizetype elements);
    void drawList(QPainter& p, const std::vector<Instance>& list, const QTransform& m, const ColorTransform& cx, int level);
    // ownCx false: the instance's own colour transform is left to the caller (filters)
    void drawInstance(QPainter& p, const Instance& in, const QTransform& m, const ColorTransform& cx, int level, bool ownCx = true);
    void drawFiltered(QPainter& p, const Instance& in, const QTransform& m, const ColorTransform& cx, int level);
    void drawBlended(QPainter& p, const Instance& in, const QTransform& m, const ColorTransform& cx, int level);
    // key: the movie's shape character (its strokes' outlines are kept), 0 for others.
    void drawShape(QPainter& p, const Shape& s, const QTransform& m, const ColorTransform& cx, uint32_t key = 0);
    // Fills through our own rasteriser into the painter's image; false when
    // the fill needs QPainter (bitmaps, odd gradients, a transform it cannot take).
    bool fillDirect(QImage& img, const QRect& clip, const QPainterPath& path, const QTransform& toDevice, const FillStyle& f, const ColorTransform& cx);
    const std::array<uint32_t, 256>* rampFor(const FillStyle& f, const ColorTransform& cx);
    const QPainterPath& strokeOutline(const QPainterPath& path, const QPen& pen, double scale, uint32_t key, size_t layer, size_t line);
    void drawText(QPainter& p, const StaticText& t, const QTransform& m, const ColorTransform& cx);
    void drawEditText(QPainter& p, const EditText& t, const TextState* st, const QTransform& m, const ColorTransform& cx);
    void drawContent(QPainter& p, const Instance& in, const QTransform& m, const ColorTransform& cx, int level);
    void collectMasks(const ClipState& c, const QTransform& m, int level);
    void drawFocus(QPainter& p, const ClipState& root, const QTransform& m);
    void drawVideo(QPainter& p, uint16_t id, const Instance& in, const QTransform& m, const ColorTransform& cx);
    QBrush brushFor(const FillStyle& f, const ColorTransform& cx);
    QImage bitmapWithCx(uint16_t id, const ColorTransform& cx);
    QImage fillImage(const FillStyle& f, const ColorTransform& cx);
    const QImage* scriptImage(uint32_t obj) const;
    QImage streamFrame(const Instance& in);
    QPainterPath clipPath(const Instance& in, const QTransform& m, int level, bool hitState);
    const Shape* morphAt(uint16_t id, uint16_t ratio);
    QImage mipmap(const QImage& img, const QTransform& toDevice, QTransform& bitmapMatrix);

    std::shared_ptr<const Movie> movie_;
    bool antialias_ = true;
    double stagePixel_ = 1; // device pixels per stage pixel
    std::map<uint16_t, std::unique_ptr<VideoDecoder>> videos_;
    std::map<std::pair<uint16_t, uint16_t>, Shape> morphCache_;
    struct CxImage { ColorTransform cx; QImage img; };
    std::map<uint16_t, CxImage> cxImages_;
    std::map<std::pair<qint64, int>, QImage> mips_;
    // Our fills and plain pictures, queued and drawn by bands on two threads;
    // drawn (settle) before QPainter draws anything else or an image is read.
    BandedCanvas canvas_;
    void settle() { canvas_.flush(); }
    bool ownRaster_ = true;
    // Painters whose only clip is the stage's rectangle (in device pixels,
    // as QPainter rounds it), and the other clips in force.
    std::vector<std::pair<const QPainter*, QRect>> stageClips_;
    int clips_ = 0;
    QImage* directTarget(QPainter& p, QRect& clip) const;
    void noteStageClip(QPainter& p, const QTransform& stageToDevice, bool clippedBefore);
    std::unordered_map<std::string, std::array<uint32_t, 256>> ramps_; // by the ramp's stops after the colour transform
    struct StrokeKey { uint32_t shape; uint32_t layer, line; int scale; auto operator<=>(const StrokeKey&) const = default; };
    std::map<StrokeKey, QPainterPath> strokes_; // stroke outlines in shape twips, per half octave of scale
    QPainterPath stroke_;                       // the last outline of a stroke not kept
    const avm1::State* script_ = nullptr;
    double clockMs_ = 0;
    int layers_ = 0; // layer-blended ancestors of what is being drawn
    QString baseDir_;
    // The bottom of the stage kept drawn: the longest run of the main
    // timeline's lowest objects that stayed as they were since the last frame
    // and whose drawing depends on nothing else (shapes, static text, bitmaps).
    struct Kept { uint32_t serial; uint16_t charId, ratio; QTransform matrix; ColorTransform cx; bool operator==(const Kept&) const = default; };
    struct StillBottom { std::vector<Kept> keys; QImage image; QTransform toDevice; bool antialias = true; };
    StillBottom still_;
    std::vector<Kept> lastBottom_; // the run seen in the last frame drawn
    size_t refused_ = 0;           // a run that was over the frame's budget when kept
    size_t drawStillBottom(QPainter& p, const ClipState& root, const QTransform& stageToDevice);
    double work_ = 0, workLimit_ = 0;
    size_t skipped_ = 0;
    bool budgetNoted_ = false;
    std::map<uint32_t, QPainterPath> scriptMasks_; // setMask: device outline by mask serial
    struct Stream { bool tried = false; std::shared_ptr<const FlvVideo> flv; std::unique_ptr<VideoDecoder> decoder; };
    std::map<QString, Stream> streams_; // NetStream files by path
};

} // namespace swf
