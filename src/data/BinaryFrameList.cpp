#include "data/BinaryFrameList.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <algorithm>
#include <map>
#include <memory>
#include <string_view>

#include "data/ByteCursor.h"
#include "data/PlainDecimal.h"
#include "engine/platform/FileUtils.h"

namespace {

// Frame-list texts have no fixed buffer; only the uint16 length bounds them.
constexpr std::size_t kNoTextLimit = 0x10000;

// A list read into the frame cache (its frame names are the source's), and the cache's removal
// count when they were last all there.
struct LoadedList {
    std::shared_ptr<const engine::SpriteFrameSource> frames;
    std::size_t removalsSeen = 0;
};

std::map<std::string, LoadedList>& loadedLists()
{
    static std::map<std::string, LoadedList> loaded;
    return loaded;
}

std::size_t g_reads = 0;

// The N numbers of a text form in order, braces, commas and spaces being separators; false
// unless there are exactly N. No locale, no allocation (thousands of frames a list).
template <std::size_t N>
bool numbersIn(std::string_view text, float (&out)[N])
{
    const char* p = text.data();
    const char* const end = p + text.size();
    std::size_t found = 0;
    while (p != end) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        if (found == N)
            return false;
        // from_chars takes no leading '+', which the text forms may carry.
        if (*p == '+' && end - p > 1 && (p[1] == '.' || (p[1] >= '0' && p[1] <= '9')))
            ++p;
        const char* next = plaindecimal::read(p, end, out[found]);
        if (!next) {
            const auto [after, ec] = std::from_chars(p, end, out[found]);
            if (ec != std::errc() || after == p)
                return false;
            next = after;
        }
        ++found;
        p = next;
    }
    return found == N;
}

// One frame as the file holds it; its texts are views into the file's bytes.
struct EntryView {
    std::string_view name;
    float values[8] = {};
    std::string_view frame;
    std::string_view offset;
    std::string_view sourceSize;
    bool rotated = false;
};

// What follows a frame's name: numbers (layout 0) or the three text forms and, in layout 2, the
// rotated byte.
void readPlacement(ByteCursor& cursor, uint32_t layout, EntryView& entry)
{
    if (layout == 0) {
        for (float& v : entry.values)
            v = cursor.f32();
        return;
    }
    entry.frame = cursor.textView(kNoTextLimit);
    entry.offset = cursor.textView(kNoTextLimit);
    entry.sourceSize = cursor.textView(kNoTextLimit);
    if (layout == 2)
        entry.rotated = cursor.u8() != 0;
}

// The list's metadata texts, views into the file's bytes.
struct MetadataView {
    std::string_view realTexture;
    std::string_view size;
    std::string_view smartUpdate;
    std::string_view texture;
};

engine::SpriteFrameDescription describe(uint32_t layout, std::string name, const float* v, std::string_view frame,
                                        std::string_view offset, std::string_view sourceSize, bool rotated)
{
    if (layout == 0)
        return {std::move(name), engine::Rect(v[0], v[1], v[2], v[3]), false, engine::Point(v[4], v[5]),
                engine::Size(std::fabs(v[6]), std::fabs(v[7]))};
    return {std::move(name), BinaryFrameList::rectFromString(frame), rotated, BinaryFrameList::pointFromString(offset),
            BinaryFrameList::sizeFromString(sourceSize)};
}

template <typename Entries>
std::vector<engine::SpriteFrameDescription> describeAll(uint32_t layout, Entries& frames)
{
    std::vector<engine::SpriteFrameDescription> out;
    out.reserve(frames.size());
    for (auto& f : frames) {
        // A const list copies the name; a list given up moves it.
        auto name = std::move(f.name);
        out.push_back(describe(layout, std::move(name), f.values, f.frame, f.offset, f.sourceSize, f.rotated));
    }
    return out;
}

// The one reading of the format. The sink takes the header (layout, texture size, count), each
// frame that fits, and the metadata; the result tells whether the layout is known and whether
// everything declared fitted.
struct WalkResult {
    bool known = false;
    bool complete = false;
};

template <typename Sink>
WalkResult walk(const unsigned char* data, std::size_t size, Sink& sink)
{
    WalkResult result;
    ByteCursor cursor(data, size);
    const uint32_t layout = cursor.u32();
    if (cursor.failed() || layout > 2)
        return result;
    result.known = true;
    uint32_t width = 0;
    uint32_t height = 0;
    if (layout == 0) {
        width = cursor.u32();
        height = cursor.u32();
    }
    const uint16_t count = cursor.u16();
    sink.header(layout, width, height, count);
    for (unsigned i = 0; i < count; ++i) {
        EntryView entry;
        entry.name = cursor.textView(kNoTextLimit);
        const unsigned char* placement = cursor.position();
        readPlacement(cursor, layout, entry);
        if (cursor.failed())
            return result;
        sink.entry(layout, entry, placement);
    }
    if (layout != 0) {
        MetadataView meta;
        meta.realTexture = cursor.textView(kNoTextLimit);
        meta.size = cursor.textView(kNoTextLimit);
        meta.smartUpdate = cursor.textView(kNoTextLimit);
        meta.texture = cursor.textView(kNoTextLimit);
        if (cursor.failed())
            return result;
        sink.metadata(meta);
    }
    result.complete = true;
    return result;
}

// Keeps the dictionary as text, for readers of the format itself.
struct DataSink {
    FrameListData& out;
    void header(uint32_t layout, uint32_t width, uint32_t height, uint16_t count)
    {
        out.layout = layout;
        out.textureWidth = width;
        out.textureHeight = height;
        out.frames.reserve(count);
    }
    void entry(uint32_t, const EntryView& e, const unsigned char*)
    {
        FrameListEntry& f = out.frames.emplace_back();
        f.name = e.name;
        std::copy(std::begin(e.values), std::end(e.values), f.values);
        f.frame = e.frame;
        f.offset = e.offset;
        f.sourceSize = e.sourceSize;
        f.rotated = e.rotated;
    }
    void metadata(const MetadataView& m)
    {
        out.hasMetadata = true;
        out.realTextureFileName = m.realTexture;
        out.size = m.size;
        out.smartUpdate = m.smartUpdate;
        out.textureFileName = m.texture;
    }
};

// The file's bytes kept for the cache, which describes a frame from them when it is first asked
// for (a pet's atlas holds every motion's frames while its sprites show one). The walk checked
// that every frame kept fits.
class FrameListSource final : public engine::SpriteFrameSource {
public:
    explicit FrameListSource(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

    const std::vector<uint8_t>& bytes() const { return m_bytes; }

    // The walk's sink.
    void header(uint32_t layout, uint32_t, uint32_t, uint16_t count)
    {
        m_layout = layout;
        m_frames.reserve(count);
    }
    void entry(uint32_t, const EntryView& e, const unsigned char* placement)
    {
        m_frames.push_back({e.name, placement});
    }
    void metadata(const MetadataView& m)
    {
        hasMetadata = true;
        textureFileName = m.texture;
    }

    std::size_t frameCount() const override { return m_frames.size(); }
    std::string_view frameName(std::size_t index) const override { return m_frames[index].name; }
    engine::SpriteFrameDescription describeFrame(std::size_t index) const override
    {
        ByteCursor cursor(m_frames[index].placement, m_bytes.data() + m_bytes.size());
        EntryView e;
        readPlacement(cursor, m_layout, e);
        return describe(m_layout, std::string(), e.values, e.frame, e.offset, e.sourceSize, e.rotated);
    }

    bool hasMetadata = false;
    std::string textureFileName;

private:
    struct Frame {
        std::string_view name;
        const unsigned char* placement;
    };
    std::vector<uint8_t> m_bytes;
    uint32_t m_layout = 0;
    std::vector<Frame> m_frames;
};

std::string imageFor(const std::string& path, const std::string& fullPath, bool hasMetadata, const std::string& texture)
{
    if (hasMetadata && !texture.empty())
        return engine::FileUtils::instance().fullPathFromRelativeFile(texture, fullPath);
    std::string::size_type dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ".png";
}

} // namespace

std::vector<engine::SpriteFrameDescription> FrameListData::descriptions() const&
{
    return describeAll(layout, frames);
}

std::vector<engine::SpriteFrameDescription> FrameListData::descriptions() &&
{
    return describeAll(layout, frames);
}

FrameListData BinaryFrameList::parse(const unsigned char* data, std::size_t size)
{
    FrameListData out;
    DataSink sink{out};
    const WalkResult read = walk(data, size, sink);
    out.known = read.known;
    out.complete = read.complete;
    return out;
}

void BinaryFrameList::load(const std::string& path)
{
    if (isLoaded(path))
        return;
    auto& files = engine::FileUtils::instance();
    std::string fullPath = files.fullPathForFilename(path);
    std::vector<uint8_t> bytes = files.getFileData(path);
    ++g_reads;
    // A missing list is not marked loaded, so it is looked for again once it exists.
    if (bytes.empty())
        return;
    auto read = std::make_shared<FrameListSource>(std::move(bytes));
    walk(read->bytes().data(), read->bytes().size(), *read);
    auto& cache = engine::SpriteFrameCache::instance();
    const std::string image = imageFor(path, fullPath, read->hasMetadata, read->textureFileName);
    // Names the cache already holds keep their frames; only the missing ones are made again.
    if (!cache.addSpriteFrames(read, image))
        return;
    LoadedList& list = loadedLists()[path];
    list.frames = std::move(read);
    list.removalsSeen = cache.removals();
}

bool BinaryFrameList::isLoaded(const std::string& path)
{
    auto it = loadedLists().find(path);
    if (it == loadedLists().end())
        return false;
    // A sweep of unused frames may have taken some of the list's: then it is read again.
    const auto& cache = engine::SpriteFrameCache::instance();
    LoadedList& list = it->second;
    if (list.removalsSeen == cache.removals())
        return true;
    for (std::size_t i = 0, n = list.frames->frameCount(); i < n; ++i)
        if (!cache.spriteFrameByName(list.frames->frameName(i)))
            return false;
    list.removalsSeen = cache.removals();
    return true;
}

std::size_t BinaryFrameList::readCount()
{
    return g_reads;
}

void BinaryFrameList::forgetLoaded()
{
    loadedLists().clear();
}

engine::Point BinaryFrameList::pointFromString(std::string_view text)
{
    float n[2];
    return numbersIn(text, n) ? engine::Point(n[0], n[1]) : engine::Point();
}

engine::Size BinaryFrameList::sizeFromString(std::string_view text)
{
    float n[2];
    return numbersIn(text, n) ? engine::Size(n[0], n[1]) : engine::Size();
}

engine::Rect BinaryFrameList::rectFromString(std::string_view text)
{
    float n[4];
    return numbersIn(text, n) ? engine::Rect(n[0], n[1], n[2], n[3]) : engine::Rect();
}
