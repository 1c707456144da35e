/*
 * Converts sprite scripts in XML to binary records and joins a folder of them into one pack.
 * packSpriteFolder gathers and reads the scripts, sprScriptToRecord turns each into a
 * CZQSpriteReadInfo, and writeSprPack lays out count, names and records with the help of
 * appendSprRecord. Output is assembled in local buffers and handed over at the end, so a refusal
 * leaves the caller's bytes as they were. Start with an empty error string: the field writer keeps
 * a message that is already there.
 */
#include "SprPackWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include <rapidxml/rapidxml.hpp>

#include "data/ByteCursor.h"
#include "data/XmlAttr.h"

namespace fs = std::filesystem;

namespace {

using Node = rapidxml::xml_node<char>;

// Appends fields to a byte vector that it borrows, as it does the error string; both must outlive
// it. The checked writers return false and add nothing when a value does not fit, so calls can be
// chained with && and the chain stops at the first refusal.
class Out {
public:
    Out(std::vector<unsigned char>& bytes, std::string& error) : m_bytes(bytes), m_error(error) {}

    // Grown with resize and memcpy: GCC 12 at -O3 misreads insert() of a few bytes as an overflow.
    void bytes(const void* data, std::size_t n)
    {
        std::size_t at = m_bytes.size();
        m_bytes.resize(at + n);
        if (n > 0)
            std::memcpy(m_bytes.data() + at, data, n);
    }
    template <class T>
    void raw(T value)
    {
        bytes(&value, sizeof(T));
    }
    void pad(std::size_t n) { m_bytes.resize(m_bytes.size() + n, 0); }

    // The range check runs first and the cast follows only on success; the comma expression turns
    // the void raw call into true. u8(256) adds no byte and reports 256 as outside 0..255.
    bool u8(long long v, const char* what) { return fits(v, 0, 0xFF, what) && (raw<uint8_t>(static_cast<uint8_t>(v)), true); }
    bool u16(long long v, const char* what) { return fits(v, 0, 0xFFFF, what) && (raw<uint16_t>(static_cast<uint16_t>(v)), true); }
    bool i16(long long v, const char* what)
    {
        return fits(v, -0x8000, 0x7FFF, what) && (raw<int16_t>(static_cast<int16_t>(v)), true);
    }
    void f32(float v) { raw<float>(v); }
    // Stored as a two-byte length and then the characters, with no terminator: "abc" takes 5
    // bytes, an empty text 2.
    bool text(const std::string& s, const char* what)
    {
        if (s.size() >= ByteCursor::kTextLimit)
            return failed(std::string(what) + " \"" + s.substr(0, 40) + "...\" is " + std::to_string(s.size()) +
                          " bytes; a text must be shorter than 128");
        raw<uint16_t>(static_cast<uint16_t>(s.size()));
        bytes(s.data(), s.size());
        return true;
    }
    bool failed(const std::string& message)
    {
        if (m_error.empty())
            m_error = message;
        return false;
    }

private:
    bool fits(long long v, long long lo, long long hi, const char* what)
    {
        if (v < lo || v > hi)
            return failed(std::string(what) + " " + std::to_string(v) + " is outside " + std::to_string(lo) + ".." +
                          std::to_string(hi));
        return true;
    }

    std::vector<unsigned char>& m_bytes;
    std::string& m_error;
};

// Casting NaN or infinity to an integer is undefined, so the minimum stands in for them; it lies
// outside the range of each checked writer, and the record is refused. Fractions are cut toward
// zero: 12.9 gives 12.
long long whole(float v)
{
    return std::isfinite(v) ? static_cast<long long>(v) : std::numeric_limits<long long>::min();
}

// A number the record carries as an integer: a value beyond its field is refused, not wrapped.
bool intAttr(Node* node, const char* name, long long lo, long long hi, long long& out, std::string& error)
{
    double v = first_attributeVal(node, name);
    // The cast below drops fractions, so the upper bound leaves room for one: with hi = 255, 255.5
    // passes and becomes 255, while 256 is refused. The lower bound has no such room, and -0.5 is
    // refused when lo is 0.
    if (!std::isfinite(v) || v < static_cast<double>(lo) || v > static_cast<double>(hi) + 0.999999) {
        error = std::string(node->name()) + " " + name + " " + std::to_string(v) + " is outside " +
                std::to_string(lo) + ".." + std::to_string(hi);
        return false;
    }
    out = static_cast<long long>(v);
    return true;
}

} // namespace

// Fills `out` as it reads and appends to its frames, so pass a fresh record and discard it when
// the result is false.
bool sprScriptToRecord(std::string_view xml, CZQSpriteReadInfo& out, std::string& error)
{
    // rapidxml parses in place: it writes terminators into the text, and its nodes point there.
    // Hence a mutable, zero-ended copy, declared before doc so that it outlives the nodes.
    std::vector<char> text(xml.begin(), xml.end());
    text.push_back('\0');
    rapidxml::xml_document<char> doc;
    try {
        doc.parse<0>(text.data());
    } catch (const rapidxml::parse_error& e) {
        error = std::string("not well-formed XML: ") + e.what();
        return false;
    }
    Node* sprite = doc.first_node("Sprite");
    Node* header = sprite ? sprite->first_node() : nullptr;
    if (!header) {
        error = "no Sprite header element";
        return false;
    }
    long long v = 0;
    if (!intAttr(header, "MakeType", 0, 0xFF, v, error))
        return false;
    out.setMakeType(static_cast<uint8_t>(v));
    if (const char* s = first_attributeChar(header, "SpriteName"))
        out.setFileName(s);
    if (const char* s = first_attributeChar(header, "SpriteRealName"))
        out.setRealFileName(s);
    if (!intAttr(header, "WidthCount", 0, 0xFFFF, v, error))
        return false;
    out.setWidthCount(static_cast<uint16_t>(v));
    if (!intAttr(header, "TotalCount", 0, 0xFFFF, v, error))
        return false;
    out.setTotalCount(static_cast<uint16_t>(v));
    out.setAniTime(static_cast<float>(first_attributeVal(header, "AniTime")));
    if (!intAttr(header, "AnchorType", 0, 0xFF, v, error))
        return false;
    out.setAnchoType(static_cast<uint8_t>(v));
    out.setAniRepeat(first_attributeVal(header, "AniRepeat") != 0);
    out.setScreenEffect(first_attributeVal(header, "ScreenEffect") != 0);
    // The delay is read just for a sprite with a sound, in line with appendSprRecord, which writes
    // a delay only behind a sound path.
    if (const char* s = first_attributeChar(header, "Sound")) {
        out.setSoundPath(s);
        if (!intAttr(header, "SoundDelay", 0, 0xFFFF, v, error))
            return false;
        out.setSoundDelay(static_cast<uint16_t>(v));
    }
    float ax = static_cast<float>(first_attributeVal(header, "AnchorX"));
    float ay = static_cast<float>(first_attributeVal(header, "AnchorY"));
    out.setAnchorPoint({ax, ay});
    long long fw = 0, fh = 0;
    if (!intAttr(header, "FrameWidth", 0, 0xFFFF, fw, error) || !intAttr(header, "FrameHeight", 0, 0xFFFF, fh, error))
        return false;
    out.setFrameSize({static_cast<float>(fw), static_cast<float>(fh)});

    // Frames stands beside Sprite at the top of the document, not inside it; each of its children
    // counts as a frame, whatever its name.
    Node* frames = doc.first_node("Frames");
    for (Node* f = frames ? frames->first_node() : nullptr; f; f = f->next_sibling()) {
        SpriteFrameInfo frame;
        long long n = 0;
        if (!intAttr(f, "FrameNo", 0, 0xFFFF, n, error))
            return false;
        frame.frameNo = static_cast<int>(n);
        frame.delay = static_cast<float>(first_attributeVal(f, "FrameDelay"));
        if (!intAttr(f, "OffsetX", -0x8000, 0x7FFF, n, error))
            return false;
        frame.offsetX = static_cast<int>(n);
        if (!intAttr(f, "OffsetY", -0x8000, 0x7FFF, n, error))
            return false;
        frame.offsetY = static_cast<int>(n);
        frame.scaleX = static_cast<float>(first_attributeVal(f, "ScaleX"));
        frame.scaleY = static_cast<float>(first_attributeVal(f, "ScaleY"));
        frame.rotation = static_cast<float>(first_attributeVal(f, "Rotate"));
        // Alpha, like Type further down, keeps its low eight bits in place of a range check: 300
        // is stored as 44.
        frame.alpha = static_cast<uint8_t>(static_cast<long long>(first_attributeVal(f, "Alpha")) & 0xFF);
        if (const char* s = first_attributeChar(f, "SourceName"))
            frame.sourceName = s;
        // The name finds the first rectangle only; the loop then takes every following sibling, so
        // these elements must be the last ones in a frame.
        for (Node* r = f->first_node("CrashRectInfo"); r; r = r->next_sibling()) {
            long long left = 0, top = 0, width = 0, height = 0;
            if (!intAttr(r, "Left", -0x8000, 0x7FFF, left, error) || !intAttr(r, "Top", -0x8000, 0x7FFF, top, error) ||
                !intAttr(r, "Width", -0x8000, 0x7FFF, width, error) ||
                !intAttr(r, "Height", -0x8000, 0x7FFF, height, error))
                return false;
            frame.rects.emplace_back(static_cast<float>(left), static_cast<float>(top), static_cast<float>(width),
                                     static_cast<float>(height));
            // Pushed in step with rects, since appendSprRecord refuses a frame whose two lists
            // differ in length.
            frame.rectTypes.push_back(static_cast<uint8_t>(static_cast<long long>(first_attributeVal(r, "Type")) & 0xFF));
        }
        out.frames().push_back(std::move(frame));
    }
    return true;
}

bool appendSprRecord(const CZQSpriteReadInfo& r, std::vector<unsigned char>& bytes, std::string& error)
{
    std::vector<unsigned char> record;
    Out o(record, error);
    bool ok = o.u8(r.getMakeType(), "make type") && o.text(r.getFileName(), "file name");
    if (!ok)
        return false;
    // Make types 0 and 1 carry a frame size and both counts; the others carry a second file name
    // and the total count alone. Nothing but the make type marks the difference, so a reader must
    // branch in the same way.
    if (r.getMakeType() <= 1) {
        ok = o.u16(whole(r.getFrameSize().width), "frame width") && o.u16(whole(r.getFrameSize().height), "frame height") &&
             o.u16(r.getWidthCount(), "width count") && o.u16(r.getTotalCount(), "total count");
    } else {
        ok = o.text(r.getRealFileName(), "real file name") && o.u16(r.getTotalCount(), "total count");
    }
    if (!ok)
        return false;
    o.f32(r.getAniTime());
    o.u8(r.getAnchoType(), "anchor type");
    o.u8(r.getAniRepeat() ? 1 : 0, "repeat");
    o.u8(r.getScreenEffect() ? 1 : 0, "screen effect");
    o.f32(r.getAnchorPoint().x);
    o.f32(r.getAnchorPoint().y);
    bool sound = !r.getSoundPath().empty();
    o.u8(sound ? 1 : 0, "has sound");
    if (sound && !(o.text(r.getSoundPath(), "sound") && o.u16(r.getSoundDelay(), "sound delay")))
        return false;
    const auto& frames = r.frames();
    // The count is stored in one byte. Checking it here is why the result of the u8 call below
    // needs no test.
    if (frames.size() > 0xFF)
        return o.failed(std::to_string(frames.size()) + " frames; a record holds at most 255");
    o.u8(static_cast<long long>(frames.size()), "frame count");
    for (const SpriteFrameInfo& f : frames) {
        if (f.rects.size() > 0xFF || f.rects.size() != f.rectTypes.size())
            return o.failed("frame " + std::to_string(f.frameNo) + " has " + std::to_string(f.rects.size()) +
                            " rectangles; a frame holds at most 255, each with a type");
        if (!o.u16(f.frameNo, "frame number"))
            return false;
        // This filler and the one after the rectangle count bring the fixed part of a frame to 28
        // bytes: 2 + 2 here, 4 for the delay, 4 for the offsets, 12 for scales and rotation, then
        // 1 + 1 + 2.
        o.pad(2);
        o.f32(f.delay);
        if (!o.i16(f.offsetX, "offset x") || !o.i16(f.offsetY, "offset y"))
            return false;
        o.f32(f.scaleX);
        o.f32(f.scaleY);
        o.f32(f.rotation);
        o.u8(f.alpha, "alpha");
        o.u8(static_cast<long long>(f.rects.size()), "rectangle count");
        o.pad(2);
        // Only make type 2 stores source names; for another type, a name read from the script is
        // dropped here.
        if (r.getMakeType() == 2 && !o.text(f.sourceName, "source name"))
            return false;
        for (std::size_t i = 0; i < f.rects.size(); ++i) {
            const engine::Rect& rc = f.rects[i];
            if (!o.i16(whole(rc.origin.x), "rectangle left") || !o.i16(whole(rc.origin.y), "rectangle top") ||
                !o.i16(whole(rc.size.width), "rectangle width") || !o.i16(whole(rc.size.height), "rectangle height"))
                return false;
            o.u8(f.rectTypes[i], "rectangle type");
            o.pad(1);
        }
    }
    std::size_t at = bytes.size();
    bytes.resize(at + record.size());
    std::memcpy(bytes.data() + at, record.data(), record.size());
    return true;
}

bool writeSprPack(const std::vector<SprPackEntry>& entries, std::vector<unsigned char>& bytes, std::string& error)
{
    std::vector<unsigned char> pack;
    Out o(pack, error);
    // No sizes or offsets are stored: a reader reaches an entry by walking through those before
    // it, so one field of the wrong length shifts everything behind it. An empty list gives just
    // the four-byte zero count.
    o.raw<uint32_t>(static_cast<uint32_t>(entries.size()));
    for (const SprPackEntry& e : entries) {
        if (!o.text(e.name, "entry name"))
            return false;
        // Out refers to the vector and not to a position in it, so `o` and appendSprRecord can
        // take turns adding to pack.
        if (!appendSprRecord(e.record, pack, error)) {
            error = e.name + ": " + error;
            return false;
        }
    }
    bytes = std::move(pack);
    return true;
}

bool packSpriteFolder(const fs::path& folder, std::vector<unsigned char>& bytes, std::string& error,
                      std::vector<SprPackEntry> generated, std::string_view rulesFile)
{
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) {
        error = folder.string() + ": not a folder";
        return false;
    }
    std::vector<fs::path> scripts;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || (!rulesFile.empty() && name == rulesFile))
            continue;
        // A subfolder is refused just like a stray file; skipping either in silence would hide a
        // misspelt extension.
        if (!it->is_regular_file(ec) || it->path().extension() != ".spr") {
            error = it->path().string() + ": not a sprite script (.spr)";
            return false;
        }
        scripts.push_back(it->path());
    }
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    // Directory order is unspecified; with this sort, the script reported as the first bad one
    // does not depend on it.
    std::sort(scripts.begin(), scripts.end(),
              [](const fs::path& a, const fs::path& b) { return a.filename().string() < b.filename().string(); });
    std::vector<SprPackEntry> entries = std::move(generated);
    for (const fs::path& script : scripts) {
        std::ifstream in(script, std::ios::binary);
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in && !in.eof()) {
            error = script.string() + ": cannot be read";
            return false;
        }
        SprPackEntry entry;
        entry.name = script.filename().string();
        if (!sprScriptToRecord(xml, entry.record, error)) {
            error = script.string() + ": " + error;
            return false;
        }
        entries.push_back(std::move(entry));
    }
    // Generated entries sit ahead of the folder's until this sort mixes them. Equal names become
    // neighbours, so comparing each entry with the one before it is enough to find a duplicate.
    // The order goes by byte value: "B.spr" comes before "a.spr".
    std::stable_sort(entries.begin(), entries.end(),
                     [](const SprPackEntry& a, const SprPackEntry& b) { return a.name < b.name; });
    for (std::size_t i = 1; i < entries.size(); ++i) {
        if (entries[i].name == entries[i - 1].name) {
            error = folder.string() + ": " + entries[i].name + " is given twice";
            return false;
        }
    }
    return writeSprPack(entries, bytes, error);
}
