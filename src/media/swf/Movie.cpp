/*
 * Turns an SWF file into a Movie. swfBody checks the signature and produces the uncompressed body
 * from plain, zlib or LZMA data within the size limits. load reads the header and hands the tag
 * stream to parseTags, which cuts it into frames at ShowFrame and passes each other tag to
 * parseTag. parseTag either fills the per-id definition maps, where the first definition of an id
 * wins through define, or adds commands, scripts and sounds to the frame being built. DefineSprite
 * recurses into parseTags for the sprite's own timeline, sharing one ParseState, and therefore one
 * edge budget and one tag count, with the main timeline.
 */
#include "media/swf/Movie.h"
#include "media/swf/Bitmap.h"
#include <QFile>
#include <cmath>
#include <cstring>
#include <lzma.h>
#include <zlib.h>

namespace swf {

namespace tag {
// These values are the tag type carried in the upper 10 bits of each tag header.
enum : uint16_t {
    End = 0, ShowFrame = 1, DefineShape = 2, PlaceObject = 4, RemoveObject = 5, DefineBits = 6,
    DefineButton = 7, JPEGTables = 8, SetBackgroundColor = 9, DefineFont = 10, DefineText = 11,
    DoAction = 12, DefineFontInfo = 13, DefineSound = 14, StartSound = 15, DefineButtonSound = 17,
    SoundStreamHead = 18, SoundStreamBlock = 19, DefineBitsLossless = 20, DefineBitsJPEG2 = 21,
    DefineShape2 = 22, Protect = 24, PlaceObject2 = 26, RemoveObject2 = 28, DefineShape3 = 32,
    DefineText2 = 33, DefineButton2 = 34, DefineBitsJPEG3 = 35, DefineBitsLossless2 = 36,
    DefineEditText = 37, DefineSprite = 39, FrameLabel = 43, SoundStreamHead2 = 45,
    DefineMorphShape = 46, DefineFont2 = 48, ExportAssets = 56, DoInitAction = 59,
    DefineVideoStream = 60, VideoFrame = 61, DefineFontInfo2 = 62, FileAttributes = 69,
    PlaceObject3 = 70, DefineFontAlignZones = 73, CSMTextSettings = 74, DefineFont3 = 75,
    SymbolClass = 76, Metadata = 77, DefineScalingGrid = 78, DoABC = 82, DefineShape4 = 83,
    DefineMorphShape2 = 84, DefineSceneAndFrameLabelData = 86, DefineBinaryData = 87,
    DefineFontName = 88, StartSound2 = 89, DefineBitsJPEG4 = 90, DefineFont4 = 91, EnableTelemetry = 93,
};
}

int Font::glyphFor(char16_t c) const
{
    // The returned index matches the glyph index, because the code tables are read one code per
    // glyph; -1 means the code is absent.
    for (size_t i = 0; i < codes.size(); ++i)
        if (codes[i] == c) return int(i);
    return -1;
}

int Timeline::frameForLabel(const QString& l) const
{
    // The comparison ignores case, and the first label in list order wins.
    for (const auto& [name, f] : labels)
        if (name.compare(l, Qt::CaseInsensitive) == 0) return f;
    return -1;
}

bool swfBody(const QByteArray& file, Header& h, QByteArray& body, bool& truncated, const Limits& lim, QString& error)
{
    // False is returned only for a file shorter than 8 bytes or a bad signature. Every other
    // outcome returns true, possibly with a short body, and on LZMA problems with error also set.
    truncated = false;
    if (file.size() < 8) { error = QStringLiteral("fichier trop court"); return false; }
    const uint8_t* d = reinterpret_cast<const uint8_t*>(file.constData());
    char c0 = char(d[0]);
    if (!((c0 == 'F' || c0 == 'C' || c0 == 'Z') && d[1] == 'W' && d[2] == 'S')) {
        error = QStringLiteral("signature SWF absente");
        return false;
    }
    h.signature[0] = c0; h.signature[1] = 'W'; h.signature[2] = 'S';
    h.version = d[3];
    // The declared length is little-endian and includes the 8 header bytes, which is why 8 is
    // subtracted below.
    h.fileLength = uint32_t(d[4]) | uint32_t(d[5]) << 8 | uint32_t(d[6]) << 16 | uint32_t(d[7]) << 24;
    // The declared length is only a hint: never allocate more than the limit.
    size_t want = h.fileLength > 8 ? size_t(h.fileLength) - 8 : 0;
    // For example, a declared length of 1000 gives want 992, and cap is 992 unless the limit is
    // smaller.
    size_t cap = std::min(want, lim.maxBodyBytes);
    if (c0 == 'F') {
        size_t have = size_t(file.size()) - 8;
        size_t take = std::min(have, lim.maxBodyBytes);
        body = file.mid(8, qsizetype(take));
        // An uncompressed file counts as truncated when it holds fewer bytes than it declares.
        truncated = have < want;
        return true;
    }
    if (c0 == 'C') {
        bool t = false;
        // A zero or absurd declared length still decodes up to the limit.
        body = zlibInflate(d + 8, size_t(file.size()) - 8, cap > 0 ? cap : lim.maxBodyBytes, &t);
        truncated = size_t(body.size()) < want;
        return true;
    }
    // ZWS: UI32 compressed length, 5 bytes of LZMA properties, then raw LZMA data.
    if (file.size() < 17) { error = QStringLiteral("en-tête LZMA tronqué"); truncated = true; return true; }
    uint8_t hdr[13];
    // A 13-byte header is built for the decoder: the 5 property bytes from bytes 12–16, then an
    // 8-byte little-endian uncompressed size. That size is set to cap, so the decoder never
    // produces more than the buffer holds.
    memcpy(hdr, d + 12, 5);
    uint64_t usize = cap;
    for (int i = 0; i < 8; ++i) hdr[5 + i] = uint8_t(usize >> (8 * i));
    lzma_stream zs = LZMA_STREAM_INIT;
    // The decoder's memory use is limited to 1 GiB.
    if (lzma_alone_decoder(&zs, 1u << 30) != LZMA_OK) { error = QStringLiteral("LZMA indisponible"); return true; }
    body.resize(qsizetype(cap));
    zs.next_in = hdr; zs.avail_in = sizeof hdr;
    zs.next_out = reinterpret_cast<uint8_t*>(body.data()); zs.avail_out = cap;
    // The first call feeds only the built header; the compressed data after byte 16 follows.
    lzma_ret rc = lzma_code(&zs, LZMA_RUN);
    if (rc == LZMA_OK) {
        zs.next_in = d + 17; zs.avail_in = size_t(file.size()) - 17;
        // Decoding continues until the output is full or the return code is anything but LZMA_OK,
        // which includes the end of the stream. Once the input is used up, one LZMA_FINISH call
        // ends the loop.
        while (zs.avail_out > 0) {
            rc = lzma_code(&zs, LZMA_RUN);
            if (rc != LZMA_OK) break;
            if (zs.avail_in == 0) { rc = lzma_code(&zs, LZMA_FINISH); break; }
        }
    }
    // The body shrinks to the bytes actually produced, so an error partway through keeps the
    // partial output.
    body.resize(qsizetype(cap - zs.avail_out));
    lzma_end(&zs);
    truncated = size_t(body.size()) < want;
    return true;
}

struct Movie::ParseState
{
    // This budget is shared by every shape, glyph and morph in the file, sprites included.
    EdgeBudget edges;
    size_t tags = 0;
    // This flag is passed to the string readers and is set from version 6 onwards.
    bool utf8 = true;
};

std::shared_ptr<Movie> Movie::loadFile(const QString& path, const Limits& lim)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        // An open failure still returns a Movie, carrying the message, rather than null.
        auto m = std::make_shared<Movie>();
        m->error_ = QStringLiteral("impossible d'ouvrir ") + path;
        return m;
    }
    // Compressed data beyond what the body limit could need is never read.
    qint64 n = std::min<qint64>(f.size(), qint64(lim.maxBodyBytes) + 64);
    return load(f.read(n), lim);
}

std::shared_ptr<Movie> Movie::load(const QByteArray& file, const Limits& lim)
{
    auto m = std::make_shared<Movie>();
    m->limits_ = lim;
    QByteArray body;
    bool truncated = false;
    if (!swfBody(file, m->header_, body, truncated, lim, m->error_)) return m;
    m->truncated_ = truncated;
    BitReader r(body);
    m->header_.stage = readRect(r);
    // The frame rate is 8.8 fixed point: 0x1800 reads as 24.0.
    m->header_.frameRate = r.u16() / 256.0;
    m->header_.frameCount = r.u16();
    if (r.overrun()) { m->error_ = QStringLiteral("en-tête tronqué"); return m; }
    // A rate of 0.01 or less becomes 12, and a rate above 120 becomes 120.
    if (!(m->header_.frameRate > 0.01) || m->header_.frameRate > 120) m->header_.frameRate = m->header_.frameRate > 120 ? 120 : 12;
    ParseState ps{EdgeBudget(lim.maxTotalEdges), 0, m->header_.version >= 6};
    m->parseTags(r, m->main_, 0, ps);
    // The main timeline always has at least one frame, so runners can apply frame 0.
    if (m->main_.frames.empty()) m->main_.frames.emplace_back();
    m->ok_ = true;
    return m;
}

// Twips are converted to pixels with a floor of 1: 11000 twips gives 550.
int Movie::stageWidth() const { return std::max(1, int(std::lround(header_.stage.width() / 20.0))); }
int Movie::stageHeight() const { return std::max(1, int(std::lround(header_.stage.height() / 20.0))); }

// Callers skip the whole tag when this returns false, so a duplicate's body is never parsed and
// never spends any budget.
bool Movie::define(uint16_t id, CharType t)
{
    // The first definition of an id wins, as in Flash.
    return types_.emplace(id, t).second;
}

const CharType* Movie::typeOf(uint16_t id) const { auto it = types_.find(id); return it == types_.end() ? nullptr : &it->second; }
template <class M> static auto* findIn(const M& m, uint16_t id) { auto it = m.find(id); return it == m.end() ? nullptr : &it->second; }
const Shape* Movie::shape(uint16_t id) const { return findIn(shapes_, id); }
const MorphShape* Movie::morph(uint16_t id) const { return findIn(morphs_, id); }
const QImage* Movie::bitmap(uint16_t id) const { return findIn(bitmaps_, id); }
const Font* Movie::font(uint16_t id) const { return findIn(fonts_, id); }
const StaticText* Movie::text(uint16_t id) const { return findIn(texts_, id); }
const EditText* Movie::editText(uint16_t id) const { return findIn(editTexts_, id); }
const Sprite* Movie::sprite(uint16_t id) const { return findIn(sprites_, id); }
const Button* Movie::button(uint16_t id) const { return findIn(buttons_, id); }
const SoundDef* Movie::sound(uint16_t id) const { return findIn(sounds_, id); }
const VideoStreamDef* Movie::video(uint16_t id) const { return findIn(videos_, id); }

uint16_t Movie::fontNamed(const QString& name, bool bold, bool italic) const
{
    uint16_t best = 0;
    for (const auto& [id, f] : fonts_) {
        if (f.name != name || f.glyphs.empty()) continue;
        // An exact style match returns at once. Otherwise the lowest id with that name and some
        // glyphs is returned, or 0 when there is none.
        if (f.bold == bold && f.italic == italic) return id;
        if (!best || id < best) best = id;
    }
    return best;
}

uint16_t Movie::exported(const QString& name) const
{
    // The comparison ignores case, the first entry wins, and 0 means not exported.
    for (const auto& [n, id] : exports_)
        if (n.compare(name, Qt::CaseInsensitive) == 0) return id;
    return 0;
}

QString Movie::exportName(uint16_t id) const
{
    // Returns the first name exported for the id, or an empty string.
    for (const auto& [n, i] : exports_)
        if (i == id) return n;
    return {};
}

void Movie::parseTags(BitReader& r, Timeline& tl, int nesting, ParseState& ps)
{
    FrameDef frame;
    while (!r.atEnd()) {
        uint16_t h = r.u16();
        // For example, h = 0x02BF gives code 10 with a length of 63, which means a u32 length
        // follows.
        uint16_t code = h >> 6;
        uint32_t len = h & 63;
        if (len == 63) len = r.u32();
        if (r.overrun()) { truncated_ = true; break; }
        // A length that runs past the data is cut to what remains, and the movie is marked
        // truncated.
        if (len > r.remaining()) { truncated_ = true; len = uint32_t(r.remaining()); }
        // Each tag is parsed from t, which is bounded to that tag's len bytes.
        BitReader t = r.sub(len);
        // ps.tags counts across the main timeline and all sprites together, so the cap is four
        // times the per-timeline limit for the whole file.
        if (++ps.tags > limits_.maxTagsPerTimeline * 4) { truncated_ = true; break; }
        // Inside a sprite, End ends only that sprite's timeline.
        if (code == tag::End) break;
        if (code == tag::ShowFrame) {
            // Reaching the frame limit stops parsing the rest of this timeline.
            if (int(tl.frames.size()) >= limits_.maxFrames) { truncated_ = true; break; }
            tl.frames.push_back(std::move(frame));
            frame = FrameDef();
            continue;
        }
        parseTag(code, t, tl, frame, nesting, ps);
    }
    // Commands after the last ShowFrame still make a frame, as players show them.
    if (!frame.cmds.empty() || !frame.actions.empty() || !frame.initActions.empty()) tl.frames.push_back(std::move(frame));
}

static std::vector<Filter> readFilters(BitReader& t)
{
    std::vector<Filter> out;
    // Every filter is read to keep the reader in step, but only the first 8 supported ones are
    // kept.
    unsigned n = t.u8();
    for (unsigned i = 0; i < n && !t.overrun(); ++i) {
        uint8_t id = t.u8();
        Filter f;
        switch (id) {
        case 0: case 2: {
            f.kind = id == 0 ? Filter::DropShadow : Filter::Glow;
            f.color = readRgba(t);
            f.blurX = t.fixed16(); f.blurY = t.fixed16();
            if (id == 0) { f.angle = t.fixed16(); f.distance = t.fixed16(); }
            f.strength = t.fixed8();
            f.inner = t.flag(); f.knockout = t.flag(); f.compositeSource = t.flag();
            f.passes = int(t.ub(5));
            t.align();
            if (out.size() < 8) out.push_back(f);
            break;
        }
        case 1:
            f.kind = Filter::Blur;
            f.blurX = t.fixed16(); f.blurY = t.fixed16();
            f.passes = int(t.ub(5));
            t.align();
            if (out.size() < 8) out.push_back(f);
            break;
        case 3: {
            // highlight first: the order files use, not the one documented
            f.kind = Filter::Bevel;
            f.highlight = readRgba(t);
            f.color = readRgba(t);
            f.blurX = t.fixed16(); f.blurY = t.fixed16();
            f.angle = t.fixed16(); f.distance = t.fixed16();
            f.strength = t.fixed8();
            f.inner = t.flag(); f.knockout = t.flag(); f.compositeSource = t.flag(); f.onTop = t.flag();
            f.passes = int(t.ub(4));
            t.align();
            if (out.size() < 8) out.push_back(f);
            break;
        }
        // This filter is skipped by size: 3 colours skip 3 × 5 + 19 = 34 bytes.
        case 4: case 7: { unsigned c = t.u8(); t.skip(size_t(c) * 5 + 19); break; }
        // A 3 × 3 matrix skips 8 + 36 + 5 = 49 bytes.
        case 5: { unsigned x = t.u8(), y = t.u8(); t.skip(8 + size_t(x) * y * 4 + 5); break; }
        case 6: {
            f.kind = Filter::ColorMatrix;
            // Each u32's bit pattern is reinterpreted as a float; non-finite values become 0.
            for (float& v : f.matrix) { uint32_t b = t.u32(); std::memcpy(&v, &b, 4); if (!std::isfinite(v)) v = 0; }
            if (out.size() < 8) out.push_back(f);
            break;
        }
        // An unknown id consumes the rest of the data, so the next read overruns and the loop
        // ends.
        default: t.skip(t.remaining()); break;
        }
    }
    return out;
}

// The filters are read and discarded only to advance past them.
static void skipFilters(BitReader& t) { readFilters(t); }

static Script scriptOf(BitReader& t)
{
    // All remaining bytes of the reader are copied into one shared, immutable script.
    return std::make_shared<const QByteArray>(t.bytes(t.remaining()));
}

// PlaceObject2/3 clip actions: event flags (16 bits before SWF 6), then
// records of flags, length and code up to a zero flag word.
static ClipActions readClipActions(BitReader& t, int version)
{
    auto out = std::make_shared<std::vector<ClipAction>>();
    auto flags = [&]() -> uint32_t {
        if (version <= 5) return t.u16();
        return t.u32();
    };
    // A reserved word and the all-events flags are read and ignored; records follow.
    t.u16();
    flags();
    // At most 64 records are kept.
    while (!t.atEnd() && !t.overrun() && out->size() < 64) {
        uint32_t ev = flags();
        if (ev == 0) break;
        // SWF 6+: byte 0 keyUp..load, byte 1 dragOver..data, byte 2 (reserved 5) construct keyPress dragOut.
        uint32_t size = t.u32();
        ClipAction a;
        a.events = ev;
        // The record's code is bounded by its declared size. With KeyPress set, its first byte is
        // the key code.
        BitReader body = t.sub(size);
        if (ev & ClipEvent::KeyPress) { a.key = body.u8(); }
        a.code = scriptOf(body);
        out->push_back(std::move(a));
    }
    return out;
}

static SoundFormat readSoundFormat(BitReader& t)
{
    SoundFormat f;
    f.format = uint8_t(t.ub(4));
    static const uint32_t rates[4] = {5512, 11025, 22050, 44100};
    // The 2-bit index selects a rate: 3 gives 44100.
    f.rate = rates[t.ub(2)];
    f.is16 = t.flag();
    f.stereo = t.flag();
    t.align();
    return f;
}

static SoundStart readSoundInfo(BitReader& t, uint16_t id)
{
    SoundStart s;
    s.soundId = id;
    // Two reserved bits come first. The optional fields then follow in the order in point, out
    // point, loop count and envelope, and envelope points are skipped at 8 bytes each.
    t.ub(2);
    s.stop = t.flag();
    s.noMultiple = t.flag();
    bool env = t.flag(), loops = t.flag();
    s.hasOut = t.flag();
    s.hasIn = t.flag();
    t.align();
    if (s.hasIn) s.inPoint = t.u32();
    if (s.hasOut) s.outPoint = t.u32();
    if (loops) s.loops = t.u16();
    if (env) { unsigned n = t.u8(); t.skip(size_t(n) * 8); }
    return s;
}

QString stripHtml(const QString& in)
{
    QString out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        QChar c = in[i];
        if (c == '<') {
            qsizetype e = in.indexOf('>', i);
            // An unclosed '<' ends the output there.
            if (e < 0) break;
            QString tagName = in.mid(i + 1, e - i - 1).trimmed().toLower();
            // Any tag starting with "br", and "</p>", becomes a newline; every other tag is
            // dropped. For example, "a<p>b</p>" gives "ab\n", and the trailing newline is then
            // chopped to leave "ab".
            if (tagName.startsWith(QLatin1String("br")) || tagName == QLatin1String("/p")) out += '\n';
            i = e;
        } else if (c == '&') {
            qsizetype e = in.indexOf(';', i);
            QString ent = e > i ? in.mid(i + 1, e - i - 1) : QString();
            if (ent == "amp") out += '&'; else if (ent == "lt") out += '<'; else if (ent == "gt") out += '>';
            else if (ent == "quot") out += '"'; else if (ent == "apos") out += '\''; else if (ent == "nbsp") out += QChar(0xA0);
            else { out += c; continue; }
            i = e;
        } else {
            out += c;
        }
    }
    while (out.endsWith('\n')) out.chop(1);
    return out;
}

void Movie::parseTag(uint16_t code, BitReader& t, Timeline& tl, FrameDef& frame, int nesting, ParseState& ps)
{
    using namespace tag;
    switch (code) {
    case SetBackgroundColor: background_ = readRgb(t); break;
    // These tags are ignored and nothing in them is read.
    case FileAttributes: case Metadata: case Protect: case DefineSceneAndFrameLabelData: case DefineFontName:
    case DefineFontAlignZones: case CSMTextSettings: case SymbolClass: case DoABC:
    case DefineScalingGrid: case DefineBinaryData: case EnableTelemetry:
    case DefineButtonSound: case StartSound2:
        break;
    case DefineShape: case DefineShape2: case DefineShape3: case DefineShape4: {
        uint16_t id = t.u16();
        int v = code == DefineShape ? 1 : code == DefineShape2 ? 2 : code == DefineShape3 ? 3 : 4;
        if (!define(id, CharType::Shape)) break;
        shapes_[id] = readDefineShape(t, v, limits_, ps.edges);
        break;
    }
    case DefineMorphShape: case DefineMorphShape2: {
        uint16_t id = t.u16();
        if (!define(id, CharType::Morph)) break;
        morphs_[id] = readDefineMorphShape(t, code == DefineMorphShape ? 1 : 2, limits_, ps.edges);
        break;
    }
    // A later JPEGTables replaces an earlier one; each DefineBits uses whichever tables came
    // before it.
    case JPEGTables: jpegTables_ = t.bytes(t.remaining()); break;
    case DefineBits: case DefineBitsJPEG2: case DefineBitsJPEG3: case DefineBitsJPEG4:
    case DefineBitsLossless: case DefineBitsLossless2: {
        uint16_t id = t.u16();
        if (!define(id, CharType::Bitmap)) break;
        QImage img;
        // Once the budget is used up, the id stays defined with a null image, which counts as 0
        // bytes.
        if (bitmapBytes_ < limits_.maxTotalBitmapBytes) {
            if (code == DefineBits) img = decodeJpegWithTables(jpegTables_, t.bytes(t.remaining()), limits_);
            else if (code == DefineBitsJPEG2) img = decodeImageData(t.bytes(t.remaining()), limits_);
            else if (code == DefineBitsJPEG3 || code == DefineBitsJPEG4) {
                // The u32 gives the size of the image data; DefineBitsJPEG4 then has a u16 that is
                // skipped, and the rest of the tag is the zlib alpha plane.
                uint32_t off = t.u32();
                if (code == DefineBitsJPEG4) t.u16();
                QByteArray data = t.bytes(off);
                img = decodeJpeg3(data, t.bytes(t.remaining()), limits_);
            } else {
                img = decodeLossless(t, code == DefineBitsLossless2, limits_);
            }
            // A decoded image that would go over the remaining budget is discarded.
            if (size_t(img.sizeInBytes()) + bitmapBytes_ > limits_.maxTotalBitmapBytes) img = QImage();
        }
        bitmapBytes_ += size_t(img.sizeInBytes());
        bitmaps_[id] = img;
        break;
    }
    case DefineFont: {
        uint16_t id = t.u16();
        if (!define(id, CharType::Font)) break;
        Font f;
        size_t base = t.pos();
        uint16_t first = t.u16();
        // Offsets are u16 values from the table start, so the first offset also gives the glyph
        // count: an offset of 10 means 5 glyphs.
        size_t n = first / 2;
        std::vector<uint32_t> offs{first};
        for (size_t i = 1; i < n && !t.overrun(); ++i) offs.push_back(t.u16());
        for (size_t i = 0; i < offs.size(); ++i) {
            // Each glyph is read through a copy seeked to its offset, so t's position stays put.
            BitReader g = t;
            g.seek(base + offs[i]);
            RawShape raw;
            // A single default fill style is supplied, for the glyph records to fill with.
            raw.styleSets.push_back(StyleSet{{FillStyle{}}, {}});
            readShapeRecords(g, 1, raw, limits_, ps.edges);
            f.glyphs.push_back(buildShape(raw, false));
        }
        // A glyph's path is its first layer's first fill path, or an empty path when there is
        // none.
        for (auto& g : f.glyphs) f.glyphPaths.push_back(g.layers.empty() || g.layers[0].fillPaths.empty() ? QPainterPath() : g.layers[0].fillPaths[0]);
        fonts_[id] = std::move(f);
        break;
    }
    case DefineFontInfo: case DefineFontInfo2: {
        // the character codes of a DefineFont's glyphs, its name and style
        uint16_t id = t.u16();
        auto it = fonts_.find(id);
        // Only a font that exists and has no codes yet is filled in, with at most one code per
        // glyph.
        if (it == fonts_.end() || !it->second.codes.empty()) break;
        Font& f = it->second;
        uint8_t nl = t.u8();
        f.name = QString::fromUtf8(t.bytes(nl)).remove(QChar(0));
        uint8_t flags = t.u8();
        // Bit 0x04 is italic, 0x02 is bold and 0x01 means u16 codes.
        f.italic = flags & 0x04; f.bold = flags & 0x02;
        bool wide = flags & 0x01;
        if (code == DefineFontInfo2) t.u8(); // language
        for (size_t i = 0; i < f.glyphs.size() && !t.overrun() && !t.atEnd(); ++i) f.codes.push_back(wide ? t.u16() : t.u8());
        break;
    }
    case DefineFont2: case DefineFont3: {
        uint16_t id = t.u16();
        if (!define(id, CharType::Font)) break;
        Font f;
        // DefineFont3 glyphs are marked with emSquare20.
        f.emSquare20 = code == DefineFont3;
        uint8_t flags = t.u8();
        // Bit 0x80 is layout, 0x08 wide offsets, 0x04 wide codes, 0x02 italic and 0x01 bold; the
        // byte after the flags is skipped.
        f.hasLayout = flags & 0x80;
        bool wideOffsets = flags & 0x08, wideCodes = flags & 0x04;
        f.italic = flags & 0x02; f.bold = flags & 0x01;
        t.u8();
        uint8_t nl = t.u8();
        f.name = QString::fromUtf8(t.bytes(nl)).remove(QChar(0));
        uint16_t n = t.u16();
        size_t base = t.pos();
        std::vector<uint32_t> offs;
        for (uint16_t i = 0; i < n && !t.overrun(); ++i) offs.push_back(wideOffsets ? t.u32() : t.u16());
        uint32_t codeOff = wideOffsets ? t.u32() : t.u16();
        for (size_t i = 0; i < offs.size(); ++i) {
            BitReader g = t;
            g.seek(base + offs[i]);
            RawShape raw;
            raw.styleSets.push_back(StyleSet{{FillStyle{}}, {}});
            readShapeRecords(g, 1, raw, limits_, ps.edges);
            f.glyphs.push_back(buildShape(raw, false));
        }
        for (auto& g : f.glyphs) f.glyphPaths.push_back(g.layers.empty() || g.layers[0].fillPaths.empty() ? QPainterPath() : g.layers[0].fillPaths[0]);
        // The code table lies codeOff bytes from the start of the offset table.
        t.seek(base + codeOff);
        for (uint16_t i = 0; i < n && !t.overrun(); ++i) f.codes.push_back(wideCodes ? t.u16() : t.u8());
        if (f.hasLayout) {
            // Only the metrics and the per-glyph advances are read from the layout.
            f.ascent = t.s16(); f.descent = t.s16(); f.leading = t.s16();
            for (uint16_t i = 0; i < n && !t.overrun(); ++i) f.advances.push_back(t.s16());
        }
        fonts_[id] = std::move(f);
        break;
    }
    case DefineText: case DefineText2: {
        uint16_t id = t.u16();
        if (!define(id, CharType::Text)) break;
        StaticText st;
        st.bounds = readRect(t);
        st.matrix = readMatrix(t);
        // These give the bit widths of the glyph indexes and advances in each record.
        unsigned gb = t.u8(), ab = t.u8();
        TextRun cur;
        while (!t.overrun() && !t.atEnd()) {
            uint8_t flags = t.u8();
            // A zero flags byte ends the records. The style fields stay in cur from record to
            // record.
            if (flags == 0) break;
            if (flags & 0x08) cur.fontId = t.u16();
            if (flags & 0x04) cur.color = code == DefineText2 ? readRgba(t) : readRgb(t);
            if (flags & 0x01) cur.x = t.s16();
            if (flags & 0x02) cur.y = t.s16();
            // The height is read here, after the offsets, as the record lays it out, though the
            // same flag as the font id governs it.
            if (flags & 0x08) cur.height = t.u16();
            unsigned count = t.u8();
            TextRun run = cur;
            run.glyphs.clear();
            double x = cur.x;
            for (unsigned i = 0; i < count && !t.overrun(); ++i) {
                TextGlyph g;
                g.index = t.ub(gb);
                g.advance = t.sb(ab);
                run.glyphs.push_back(g);
                x += g.advance;
            }
            t.align();
            st.runs.push_back(run);
            // For example, x = 100 with advances 200 and 300 starts the next record at 600, unless
            // that record sets its own x.
            cur.x = x; // the next record continues where this one ended
        }
        texts_[id] = std::move(st);
        break;
    }
    case DefineEditText: {
        uint16_t id = t.u16();
        if (!define(id, CharType::EditText)) break;
        EditText e;
        e.bounds = readRect(t);
        uint8_t f1 = t.u8(), f2 = t.u8();
        bool hasText = f1 & 0x80, hasColor = f1 & 0x04, hasMax = f1 & 0x02, hasFont = f1 & 0x01;
        e.wordWrap = f1 & 0x40; e.multiline = f1 & 0x20;
        bool hasFontClass = f2 & 0x80, hasLayout = f2 & 0x20;
        e.border = f2 & 0x08; e.html = f2 & 0x02; e.useOutlines = f2 & 0x01;
        if (hasFont) { e.fontId = t.u16(); e.hasFont = true; }
        // The font class name and the maximum length are read only to skip them.
        if (hasFontClass) t.string();
        if (hasFont || hasFontClass) e.height = t.u16();
        if (hasColor) e.color = readRgba(t);
        if (hasMax) t.u16();
        if (hasLayout) { e.align = t.u8(); e.leftMargin = t.u16(); e.rightMargin = t.u16(); e.indent = t.u16(); e.leading = t.s16(); }
        e.variable = t.string(ps.utf8);
        if (hasText) e.text = t.string(ps.utf8);
        e.rawText = e.text;
        // HTML text is stripped for display, and the original is kept in rawText.
        if (e.html) e.text = stripHtml(e.text);
        editTexts_[id] = std::move(e);
        break;
    }
    case DefineSprite: {
        uint16_t id = t.u16();
        t.u16(); // frame count: the ShowFrame tags are what count
        // The nesting check comes before define, so a sprite nested too deep leaves its id
        // undefined.
        if (nesting + 1 > limits_.maxSpriteNesting || !define(id, CharType::Sprite)) break;
        Sprite s;
        // The sprite's timeline is parsed from this tag's reader with the shared ParseState.
        parseTags(t, s.timeline, nesting + 1, ps);
        if (s.timeline.frames.empty()) s.timeline.frames.emplace_back();
        sprites_[id] = std::move(s);
        break;
    }
    case DefineButton: case DefineButton2: {
        uint16_t id = t.u16();
        if (!define(id, CharType::Button)) break;
        Button b;
        size_t actionAt = 0;
        if (code == DefineButton2) {
            t.u8();
            size_t at = t.pos();
            uint16_t off = t.u16();
            // The action offset counts from its own position; 0 means no actions.
            actionAt = off ? at + off : 0;
        }
        while (!t.overrun() && !t.atEnd()) {
            uint8_t flags = t.u8();
            if (flags == 0) break;
            ButtonRecord br;
            // The low four bits are the states. Bit 0x10 means filters follow and 0x20 a blend
            // byte.
            br.states = flags & 0x0F;
            br.charId = t.u16();
            br.depth = t.u16();
            br.matrix = readMatrix(t);
            if (code == DefineButton2) {
                br.cx = readCxform(t, true);
                if (flags & 0x10) skipFilters(t);
                if (flags & 0x20) t.u8();
            }
            b.records.push_back(br);
        }
        if (code == DefineButton) {
            ButtonAction a;
            // DefineButton has a single action, with the fixed condition mask 0x0008, made of the
            // rest of the tag.
            a.conditions = 0x0008;
            a.code = scriptOf(t);
            b.actions.push_back(std::move(a));
        } else if (actionAt) {
            t.seek(actionAt);
            while (!t.overrun() && !t.atEnd()) {
                size_t start = t.pos();
                uint16_t size = t.u16();
                uint8_t c0 = t.u8(), c1 = t.u8();
                ButtonAction a;
                a.conditions = uint16_t(c0 | (c1 << 8));
                // Each record's size counts from its start. A size of 0 marks the last record,
                // which runs to the end of the tag.
                size_t end = size ? start + size : t.size();
                BitReader ar = t.sub(end > t.pos() ? end - t.pos() : 0);
                a.code = scriptOf(ar);
                b.actions.push_back(std::move(a));
                if (size == 0) break;
                t.seek(end);
            }
        }
        buttons_[id] = std::move(b);
        break;
    }
    case PlaceObject: {
        PlaceCmd c;
        c.hasChar = true; c.hasMatrix = true;
        c.charId = t.u16(); c.depth = t.u16();
        c.matrix = readMatrix(t);
        // A colour transform is present only when bytes remain in the tag.
        if (!t.atEnd()) { c.hasCx = true; c.cx = readCxform(t, false); }
        frame.cmds.push_back(c);
        break;
    }
    case PlaceObject2: case PlaceObject3: {
        PlaceCmd c;
        uint8_t f = t.u8();
        uint8_t f2 = code == PlaceObject3 ? t.u8() : 0;
        c.move = f & 0x01; c.hasChar = f & 0x02; c.hasMatrix = f & 0x04; c.hasCx = f & 0x08;
        c.hasRatio = f & 0x10; c.hasName = f & 0x20; c.hasClip = f & 0x40;
        c.depth = t.u16();
        // A class name string is skipped when f2 has bit 0x08, or bit 0x10 together with a
        // character.
        if (code == PlaceObject3 && ((f2 & 0x08) || ((f2 & 0x10) && c.hasChar))) t.string();
        if (c.hasChar) c.charId = t.u16();
        if (c.hasMatrix) c.matrix = readMatrix(t);
        if (c.hasCx) c.cx = readCxform(t, true);
        if (c.hasRatio) c.ratio = t.u16();
        if (c.hasName) c.name = t.string(ps.utf8);
        if (c.hasClip) c.clipDepth = t.u16();
        if (code == PlaceObject3) {
            if (f2 & 0x01) { c.hasFilters = true; c.filters = readFilters(t); }
            if (f2 & 0x02) { c.hasBlend = true; c.blend = t.u8(); }
            if (f2 & 0x04) c.cacheAsBitmap = t.u8() != 0;
            if (f2 & 0x20) { c.hasVisible = true; c.visible = t.u8() != 0; }
            if (f2 & 0x40) { c.hasBackground = true; c.background = readRgba(t); }
        }
        // Clip actions are read only from version 5 onwards.
        if ((f & 0x80) && header_.version >= 5) c.clipActions = readClipActions(t, header_.version);
        frame.cmds.push_back(c);
        break;
    }
    // The character id is stored, but place finds instances by depth alone.
    case RemoveObject: { PlaceCmd c; c.remove = true; c.charId = t.u16(); c.depth = t.u16(); frame.cmds.push_back(c); break; }
    case RemoveObject2: { PlaceCmd c; c.remove = true; c.depth = t.u16(); frame.cmds.push_back(c); break; }
    // The label goes to the frame being built, which the next ShowFrame closes.
    case FrameLabel: tl.labels.emplace_back(t.string(ps.utf8), int(tl.frames.size())); break;
    case DoAction: frame.actions.push_back(scriptOf(t)); break;
    // Init actions are keyed by the id read at the start of the tag.
    case DoInitAction: { uint16_t id = t.u16(); frame.initActions.emplace_back(id, scriptOf(t)); break; }
    case ExportAssets: {
        unsigned n = t.u16();
        // The total number of export entries is capped at 65536.
        for (unsigned i = 0; i < n && !t.overrun() && exports_.size() < 65536; ++i) {
            uint16_t id = t.u16();
            exports_.emplace_back(t.string(ps.utf8), id);
        }
        break;
    }
    case DefineSound: {
        uint16_t id = t.u16();
        if (!define(id, CharType::Sound)) break;
        SoundDef s;
        s.fmt = readSoundFormat(t);
        s.sampleCount = t.u32();
        s.data = t.bytes(t.remaining());
        sounds_[id] = std::move(s);
        break;
    }
    case StartSound: { uint16_t id = t.u16(); frame.sounds.push_back(readSoundInfo(t, id)); break; }
    case SoundStreamHead: case SoundStreamHead2: {
        // Each head tag replaces the timeline's previous stream format.
        t.u8(); // playback format
        tl.stream.present = true;
        tl.stream.fmt = readSoundFormat(t);
        tl.stream.samplesPerBlock = t.u16();
        break;
    }
    case SoundStreamBlock:
        // Only the first block in each frame is kept, and only after a stream head. The frame
        // stores the block's index in streamBlocks.
        if (tl.stream.present && frame.streamBlock < 0) {
            frame.streamBlock = int(tl.streamBlocks.size());
            tl.streamBlocks.push_back(t.bytes(t.remaining()));
        }
        break;
    case DefineVideoStream: {
        uint16_t id = t.u16();
        if (!define(id, CharType::Video)) break;
        VideoStreamDef v;
        v.numFrames = t.u16(); v.width = t.u16(); v.height = t.u16();
        // Four reserved bits come first, then 3 bits of deblocking and a smoothing flag.
        t.ub(4);
        v.deblocking = uint8_t(t.ub(3));
        v.smoothing = t.flag();
        v.codec = t.u8();
        videos_[id] = std::move(v);
        break;
    }
    case VideoFrame: {
        uint16_t id = t.u16();
        uint16_t n = t.u16();
        auto it = videos_.find(id);
        // Frames are keyed by frame number, so a repeated number overwrites the earlier one;
        // frames for an unknown stream are dropped.
        if (it != videos_.end()) it->second.frames[n] = t.bytes(t.remaining());
        break;
    }
    default:
        // Only the first 64 unknown tag codes are recorded.
        if (unknownTags_.size() < 64) unknownTags_.push_back(code);
        break;
    }
}

} // namespace swf
