#include "data/BinaryFrameList.h"

#include <cmath>
#include <cstdlib>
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

// The numbers of a text form in order, braces and commas being separators.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ') {
            ++p;
            continue;
        }
        char* next = nullptr;
        float value = std::strtof(p, &next);
        if (next == p)
            return {};
        out.push_back(value);
        p = next;
    }
    return out;
}

std::string imageFor(const std::string& path, const std::string& fullPath, const FrameListData& data)
{
    if (data.hasMetadata && !data.textureFileName.empty())
        return engine::FileUtils::instance().fullPathFromRelativeFile(data.textureFileName, fullPath);
    std::string::size_type dot = path.rfind('.');
    return (dot == std::string::npos ? path : path.substr(0, dot)) + ".png";
}

} // namespace

std::vector<engine::SpriteFrameDescription> FrameListData::descriptions() const
{
    std::vector<engine::SpriteFrameDescription> out;
    out.reserve(frames.size());
    for (const FrameListEntry& f : frames) {
        if (layout == 0) {
            const float* v = f.values;
            out.emplace_back(f.name, engine::Rect(v[0], v[1], v[2], v[3]), false, engine::Point(v[4], v[5]),
                             engine::Size(std::fabs(v[6]), std::fabs(v[7])));
        } else {
            out.emplace_back(f.name, BinaryFrameList::rectFromString(f.frame), f.rotated,
                             BinaryFrameList::pointFromString(f.offset), BinaryFrameList::sizeFromString(f.sourceSize));
        }
    }
    return out;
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
    // Names the cache already holds keep their frames; only the missing ones are made again.
    if (!cache.addSpriteFrames(data.descriptions(), imageFor(path, fullPath, data)))
        return;
    LoadedList& list = loadedLists()[path];
    list.names.clear();
    for (const FrameListEntry& f : data.frames)
        list.names.push_back(f.name);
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
    std::vector<float> n = numbersIn(text);
    return n.size() == 2 ? engine::Point(n[0], n[1]) : engine::Point();
}

engine::Size BinaryFrameList::sizeFromString(const std::string& text)
{
    std::vector<float> n = numbersIn(text);
    return n.size() == 2 ? engine::Size(n[0], n[1]) : engine::Size();
}

engine::Rect BinaryFrameList::rectFromString(const std::string& text)
{
    std::vector<float> n = numbersIn(text);
    return n.size() == 4 ? engine::Rect(n[0], n[1], n[2], n[3]) : engine::Rect();
}
