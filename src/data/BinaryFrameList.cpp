#include "data/BinaryFrameList.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <map>

#include "data/ByteCursor.h"
#include "engine/platform/FileUtils.h"

namespace {

// Frame-list texts have no fixed buffer; only the uint16 length bounds them.
constexpr std::size_t kNoTextLimit = 0x10000;

// A list read into the frame cache: its frame names, and the cache's removal count when they
// were last all there.
struct LoadedList {
    std::vector<std::string> names;
    std::size_t removalsSeen = 0;
};

std::map<std::string, LoadedList>& loadedLists()
{
    static std::map<std::string, LoadedList> loaded;
    return loaded;
}

std::size_t g_reads = 0;

// The N numbers of a text form in order, braces, commas and spaces being separators; false
// unless there are exactly N. from_chars: no locale, no allocation (thousands of frames a list).
template <std::size_t N>
bool numbersIn(const std::string& text, float (&out)[N])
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
        const auto [next, ec] = std::from_chars(p, end, out[found]);
        if (ec != std::errc() || next == p)
            return false;
        ++found;
        p = next;
    }
    return found == N;
}

std::string imageFor(const std::string& path, const std::string& fullPath, const FrameListData& data)
{
    if (data.hasMetadata && !data.textureFileName.empty())
        return engine::FileUtils::instance().fullPathFromRelativeFile(data.textureFileName, fullPath);
    std::string::size_type dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ".png";
}

template <typename Entries>
std::vector<engine::SpriteFrameDescription> describe(uint32_t layout, Entries& frames)
{
    std::vector<engine::SpriteFrameDescription> out;
    out.reserve(frames.size());
    for (auto& f : frames) {
        // A const list copies the name; a list given up moves it.
        auto name = std::move(f.name);
        if (layout == 0) {
            const float* v = f.values;
            out.emplace_back(std::move(name), engine::Rect(v[0], v[1], v[2], v[3]), false, engine::Point(v[4], v[5]),
                             engine::Size(std::fabs(v[6]), std::fabs(v[7])));
        } else {
            out.emplace_back(std::move(name), BinaryFrameList::rectFromString(f.frame), f.rotated,
                             BinaryFrameList::pointFromString(f.offset), BinaryFrameList::sizeFromString(f.sourceSize));
        }
    }
    return out;
}

} // namespace

std::vector<engine::SpriteFrameDescription> FrameListData::descriptions() const&
{
    return describe(layout, frames);
}

std::vector<engine::SpriteFrameDescription> FrameListData::descriptions() &&
{
    return describe(layout, frames);
}

FrameListData BinaryFrameList::parse(const unsigned char* data, std::size_t size)
{
    FrameListData out;
    ByteCursor cursor(data, size);
    out.layout = cursor.u32();
    if (cursor.failed() || out.layout > 2)
        return out;
    out.known = true;
    if (out.layout == 0) {
        out.textureWidth = cursor.u32();
        out.textureHeight = cursor.u32();
    }
    uint16_t count = cursor.u16();
    for (unsigned i = 0; i < count; ++i) {
        FrameListEntry entry;
        entry.name = cursor.text(kNoTextLimit);
        if (out.layout == 0) {
            for (float& v : entry.values)
                v = cursor.f32();
        } else {
            entry.frame = cursor.text(kNoTextLimit);
            entry.offset = cursor.text(kNoTextLimit);
            entry.sourceSize = cursor.text(kNoTextLimit);
            if (out.layout == 2)
                entry.rotated = cursor.u8() != 0;
        }
        if (cursor.failed())
            return out;
        out.frames.push_back(std::move(entry));
    }
    if (out.layout != 0) {
        std::string real = cursor.text(kNoTextLimit);
        std::string sizeText = cursor.text(kNoTextLimit);
        std::string smart = cursor.text(kNoTextLimit);
        std::string texture = cursor.text(kNoTextLimit);
        if (cursor.failed())
            return out;
        out.hasMetadata = true;
        out.realTextureFileName = std::move(real);
        out.size = std::move(sizeText);
        out.smartUpdate = std::move(smart);
        out.textureFileName = std::move(texture);
    }
    out.complete = true;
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
    FrameListData data = parse(bytes.data(), bytes.size());
    auto& cache = engine::SpriteFrameCache::instance();
    const std::string image = imageFor(path, fullPath, data);
    std::vector<engine::SpriteFrameDescription> frames = std::move(data).descriptions();
    // Names the cache already holds keep their frames; only the missing ones are made again.
    if (!cache.addSpriteFrames(frames, image))
        return;
    LoadedList& list = loadedLists()[path];
    list.names.clear();
    list.names.reserve(frames.size());
    for (engine::SpriteFrameDescription& f : frames)
        list.names.push_back(std::move(f.name));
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
    for (const std::string& name : list.names)
        if (!cache.spriteFrameByName(name))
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

engine::Point BinaryFrameList::pointFromString(const std::string& text)
{
    float n[2];
    return numbersIn(text, n) ? engine::Point(n[0], n[1]) : engine::Point();
}

engine::Size BinaryFrameList::sizeFromString(const std::string& text)
{
    float n[2];
    return numbersIn(text, n) ? engine::Size(n[0], n[1]) : engine::Size();
}

engine::Rect BinaryFrameList::rectFromString(const std::string& text)
{
    float n[4];
    return numbersIn(text, n) ? engine::Rect(n[0], n[1], n[2], n[3]) : engine::Rect();
}
