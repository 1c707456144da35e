/*
 * Builds animated sprites from sprite scripts, then plays, recolours, scales and draws them. A
 * script comes from a cached pack record, a raw pack record or an XML file; each road fills a
 * SPRITEINFO and a frame list and ends in build, which drops the old animation, makes the picture
 * by make type, then the animation frames, then the AnimateEx. Sprites built from the same cached
 * record share their frame objects through SharedFrameLists, so the setters that change frames
 * call ownFrames first. m_builtStamp ties a sprite to its cached record, which lets rewindToBuilt
 * restore the built state without a build.
 */
#include "data/CZQBaseSprite.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <unordered_map>

#include <rapidxml/rapidxml.hpp>

#include "data/BinaryFrameList.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/DataFile.h"
#include "data/FormatCheck.h"
#include "data/SpriteShaders.h"
#include "data/XmlAttr.h"
#include "engine/platform/XmlDepth.h"
#include "engine/actions/Actions.h"
#include "engine/platform/Log.h"
#include "engine/render/ShaderCache.h"
#include "engine/render/SpriteFrameCache.h"
#include "ui/UiApi.h"
#include "world/WorldApi.h"

namespace {

// Frame names are formatted into fixed buffers of these sizes.
constexpr std::size_t kNameBuffer = 128;
constexpr std::size_t kSourceNameBuffer = 256;

// A type outside 0 to 5 leaves the given anchor as it is. fnImgSort uses the same numbers for its
// positions: type 1 is anchored at (0, 1) here and placed at (0, height) there.
engine::Point anchorForType(uint8_t type, engine::Point current)
{
    switch (type) {
    case 0: return {0, 0};
    case 1: return {0, 1};
    case 2: return {1, 1};
    case 3: return {1, 0};
    case 4: return {0.5f, 0.5f};
    case 5: return {0.5f, 0};
    default: return current;
    }
}

// The frame list beside a make-type-2 image: extension replaced, the object folder capitalised
// as it is installed.
std::string frameListPath(const std::string& fileName)
{
    // Only the last dot counts, and a name without one just gains the ending: "x/object/cat.png"
    // becomes "x/Object/cat.bplist".
    std::size_t dot = fileName.rfind('.');
    std::string path = (dot == std::string::npos ? fileName : fileName.substr(0, dot)) + ".bplist";
    static const std::string from = "/object/", to = "/Object/";
    for (std::size_t at = path.find(from); at != std::string::npos; at = path.find(from, at + to.size()))
        path.replace(at, from.size(), to);
    return path;
}

const char* textOr(const char* text, const char* fallback) { return text ? text : fallback; }

// Appends `text` to the buffer, cut where a fixed buffer of `capacity` bytes would end.
void appendCut(std::string& out, std::string_view text, std::size_t capacity)
{
    // One byte is kept back for the terminator a char buffer would need, so a capacity of 128
    // holds at most 127 characters. The comparison comes first because the subtraction is unsigned
    // and would wrap on a full buffer.
    const std::size_t room = capacity - 1 > out.size() ? capacity - 1 - out.size() : 0;
    out.append(text.substr(0, std::min(room, text.size())));
}

// `value` (not negative) as printf's %d with the given width would print it.
void appendPadded(std::string& out, int value, unsigned width, char pad, std::size_t capacity)
{
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const std::size_t n = static_cast<std::size_t>(end - digits);
    // The width is a minimum, not a limit: with width 4 and pad '0', 7 becomes "0007" while 12345
    // is written whole.
    if (width > n)
        appendCut(out, std::string(width - n, pad), capacity);
    appendCut(out, {digits, n}, capacity);
}

// The screen with its margin in the world view's space. Two inverse transforms per sprite were
// a quarter of a frame: the rectangle is kept while no node's transform or parent has changed.
struct VisibleWorldRect {
    const engine::Node* world = nullptr;
    uint64_t epoch = 0;
    engine::Rect rect;
};

engine::Rect visibleWorldRect(const engine::Node* world)
{
    // One result is kept for all sprites, so calls that alternate between two world nodes compute
    // it each time.
    static VisibleWorldRect kept;
    const uint64_t epoch = engine::Node::transformEpoch();
    if (kept.world == world && kept.epoch == epoch)
        return kept.rect;
    constexpr float w = CZQBaseSprite::kScreenWidth, h = CZQBaseSprite::kScreenHeight, m = CZQBaseSprite::kCullMargin;
    const engine::Point p0 = world->convertToNodeSpace({0, 0});
    const engine::Point p1 = world->convertToNodeSpace({w, h});
    // The margin is added after the conversion, so it is measured in the world's units and covers
    // more or fewer screen pixels as the view zooms. It is taken off the origin once and added to
    // the size twice, which widens the rectangle on both sides.
    kept = {world, epoch, {p0.x - m, p0.y - m, p1.x - p0.x + 2 * m, p1.y - p0.y + 2 * m}};
    return kept.rect;
}

// The animation frames of one cached record shown with one image and frame-name pattern, made once
// and shared by every sprite built so: thirty pets switching motion rebuilt thousands of frames a
// frame. An entry holds while no frame has left the frame cache since it was made (its frames copy
// cached frames), and a sweep drops them all first so that the sweep frees what no sprite shows.
struct SharedFrames {
    engine::RefArray<SpriteFrameEx> frames;
    int totalMs = 0;
    // The frame cache's removal count at the time of keeping; find drops the entry as soon as the
    // count differs.
    std::size_t removalsSeen = 0;
    std::string listPath;
    engine::SpriteFrame* first = nullptr;  // cached frame number 1, there while no frame has left
};

class SharedFrameLists {
public:
    static SharedFrameLists& instance()
    {
        static SharedFrameLists* lists = [] {
            auto* made = new SharedFrameLists();  // lives to the end of the process, as the caches do
            // The listener captures a bare pointer, which stays valid because the object is never
            // deleted.
            engine::SpriteFrameCache::instance().addSweepListener([made] { made->m_lists.clear(); });
            return made;
        }();
        return *lists;
    }

    // Null when none holds for the record as it is now.
    const SharedFrames* find(const CZQSpriteReadInfo& record, const SPRITEINFO& info)
    {
        auto it = m_lists.find(keyOf(record, info));
        if (it == m_lists.end())
            return nullptr;
        // The count covers the whole frame cache, so a frame leaving it for any reason makes this
        // entry stale. The caller then builds its frames anew and may keep them under the same
        // key.
        if (it->second.removalsSeen != engine::SpriteFrameCache::instance().removals()) {
            m_lists.erase(it);
            return nullptr;
        }
        // The pointer leads into the map. It survives the map growing, but not the erasing of its
        // entry or a sweep.
        return &it->second;
    }
    void keep(const CZQSpriteReadInfo& record, const SPRITEINFO& info, SharedFrames made)
    {
        // The count is set here, so the value the caller put into the field does not matter.
        made.removalsSeen = engine::SpriteFrameCache::instance().removals();
        m_lists[keyOf(record, info)] = std::move(made);
    }

private:
    const std::string& keyOf(const CZQSpriteReadInfo& record, const SPRITEINFO& info)
    {
        const uint64_t stamp = record.stamp();
        // The stamp goes in as its raw bytes, whose fixed length needs no separator. The two names
        // do need one: without the newline "ab" + "c" and "a" + "bc" would share a key. The result
        // is the member buffer, reused to spare an allocation and valid until the next call.
        m_key.assign(reinterpret_cast<const char*>(&stamp), sizeof stamp);
        m_key += info.fileName;
        m_key += '\n';
        m_key += info.realFileName;
        return m_key;
    }

    std::unordered_map<std::string, SharedFrames> m_lists;
    std::string m_key;
};

} // namespace

// Frame names of one build. A build names every frame from the same pattern, so the pattern is
// checked once and its one conversion split out; the usual forms ("%d", "%04d", "%4d") are then
// written without printf. Other forms and negative numbers go through the checked formatter.
class CZQBaseSprite::FrameNames {
public:
    FrameNames(const std::string& pattern, const std::string& what) : m_pattern(pattern), m_what(what)
    {
        if (!isSingleIntFormat(pattern))
            return;
        // For "cat_%04d.png" this finds the sign at 4, reads the flag "0" and the width 4, and
        // leaves the prefix "cat_" and the suffix ".png"; frame 7 then becomes "cat_0007.png".
        const std::size_t at = pattern.find('%');
        std::size_t i = at + 1;
        std::string_view flags;
        const std::size_t flagsAt = i;
        while (i < pattern.size() && std::string_view("-+ 0#").find(pattern[i]) != std::string_view::npos)
            ++i;
        flags = std::string_view(pattern).substr(flagsAt, i - flagsAt);
        unsigned width = 0;
        while (i < pattern.size() && pattern[i] >= '0' && pattern[i] <= '9')
            width = width * 10 + static_cast<unsigned>(pattern[i++] - '0');
        // Past the checker, the letter follows unless a precision does; "%%" would need unescaping.
        if (i >= pattern.size() || pattern[i] == '.' || pattern.find('%', i) != std::string::npos ||
            flags.find_first_not_of('0') != std::string_view::npos)
            return;
        // What gets here is plain text, one integer conversion and plain text. Patterns such as
        // "%+d" or "%.3d" have returned above with m_fast still false, so they go through the
        // checked formatter for each name.
        m_prefix = std::string_view(pattern).substr(0, at);
        m_suffix = std::string_view(pattern).substr(i + 1);
        m_width = width;
        m_pad = flags.empty() ? ' ' : '0';
        m_fast = true;
    }

    // The name of frame `number`; false (logged, as the formatter logs) when the pattern is refused.
    bool name(int number, std::string& out) const
    {
        // Negative numbers must take the other road: appendPadded would put the zeros before the
        // sign, giving "00-7" for -7 with "%04d", where printf gives "-007".
        if (m_fast && number >= 0) {
            out.clear();
            appendCut(out, m_prefix, kNameBuffer);
            appendPadded(out, number, m_width, m_pad, kNameBuffer);
            appendCut(out, m_suffix, kNameBuffer);
            return true;
        }
        std::optional<std::string> formatted = formatSingleInt(m_pattern, number, kNameBuffer, m_what.c_str());
        if (!formatted)
            return false;
        out = std::move(*formatted);
        return true;
    }

    // A frame named from the source name ("<source>%04d.png"), the source being text.
    static void sourceName(const std::string& source, int number, std::string& out)
    {
        out.clear();
        if (number >= 0) {
            // Going through c_str ends the text at an embedded zero byte, as the "%s" of the
            // branch below does.
            appendCut(out, std::string_view(source.c_str()), kSourceNameBuffer);
            appendPadded(out, number, 4, '0', kSourceNameBuffer);
            appendCut(out, ".png", kSourceNameBuffer);
            return;
        }
        char buffer[kSourceNameBuffer];
        std::snprintf(buffer, sizeof buffer, "%s%04d.png", source.c_str(), number);
        out = buffer;
    }

private:
    // These references, and the views below, look into the caller's strings, which must outlive
    // this object unchanged. build and CopySprite pass strings of m_info, so m_info must not be
    // replaced while the names are in use.
    const std::string& m_pattern;
    const std::string& m_what;
    bool m_fast = false;
    std::string_view m_prefix, m_suffix;
    unsigned m_width = 0;
    char m_pad = ' ';
};

CZQBaseSprite::CZQBaseSprite(bool kept) : m_kept(kept) {}

CZQBaseSprite::~CZQBaseSprite() = default;

CZQBaseSprite* CZQBaseSprite::create(const char* name)
{
    // new gives one reference, which a successful build hands to the autorelease pool, so a caller
    // who wants to keep the sprite must retain it. After a failure the sprite is released here
    // only if the pool does not hold that reference already; otherwise it would be released twice.
    auto* sprite = new CZQBaseSprite(false);
    if (!sprite->AddSpriteScriptInfo(name)) {
        // A failed build may already have handed the sprite to the pool.
        if (!sprite->m_autoreleased)
            sprite->release();
        return nullptr;
    }
    return sprite;
}

bool CZQBaseSprite::init()
{
    return engine::Sprite::init();
}

void CZQBaseSprite::autoreleaseOnce()
{
    // A second build of the same sprite must not hand a second reference to the pool.
    if (m_autoreleased)
        return;
    m_autoreleased = true;
    autorelease();
}

// ---- loading roads ----

int CZQBaseSprite::AddSpriteScriptInfo(const char* name)
{
    if (!name)
        return 0;
    // The cached record is tried first, then the raw record in the pack, and the XML file only
    // when the registry knows no pack for the name. Only the cached record leads to shared frames
    // and a build stamp.
    if (CZQLoadingSpriteMemMgr* registry = CZQLoadingSpriteMemMgr::getInstance()) {
        if (const std::string* pack = registry->getPackerName(name)) {
            const std::string packPath = *pack;  // the registry may grow while we read
            if (CZQSpriteReadInfo* info = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(packPath, name))
                return AddSpriteScriptReadInfo(name, info);
            // The buffer stays in a local until the build returns, because the cursor reads from
            // it.
            ByteCursor cursor;
            auto buffer = CZQSprPacker::getPacker()->ReadSprBufferFromName(packPath, name, cursor);
            if (!buffer)
                return 0;  // no record: never build from a stale cursor
            return AddSpriteScriptBinary(cursor, name);
        }
    }
    return buildFromXml(name, nullptr, nullptr);
}

int CZQBaseSprite::AddSpriteScriptInfo(const char* name, const char* fileName, const char* realName)
{
    if (!name)
        return 0;
    if (CZQLoadingSpriteMemMgr* registry = CZQLoadingSpriteMemMgr::getInstance()) {
        if (const std::string* pack = registry->getPackerName(name)) {
            const std::string packPath = *pack;
            // This road does not ask for the cached record, so its frames are made anew for this
            // sprite and no build stamp is set.
            ByteCursor cursor;
            auto buffer = CZQSprPacker::getPacker()->ReadSprBufferFromName(packPath, name, cursor);
            if (!buffer)
                return 0;
            return AddSpriteScriptBinary(cursor, name, fileName, realName);
        }
    }
    return buildFromXml(name, fileName, realName);
}

int CZQBaseSprite::AddSpriteScriptReadInfo(const char* name, const CZQSpriteReadInfo* info)
{
    if (!info)
        return 0;
    return buildFromRecord(textOr(name, ""), *info, AnchorRule::AsStored, nullptr, nullptr);
}

int CZQBaseSprite::AddSpriteScriptReadInfo(const char* name, const CZQSpriteReadInfo* info, const char* fileName,
                                           const char* realName)
{
    if (!info)
        return 0;
    // AnyType lets realName replace the stored pattern whatever the make type is.
    return buildFromRecord(textOr(name, ""), *info, AnchorRule::AsStored, fileName, realName, PatternRule::AnyType);
}

int CZQBaseSprite::AddSpriteScriptBinary(ByteCursor& cursor, const char* name)
{
    return AddSpriteScriptBinary(cursor, name, nullptr, nullptr);
}

int CZQBaseSprite::AddSpriteScriptBinary(ByteCursor& cursor, const char* name, const char* fileName, const char* realName)
{
    std::unique_ptr<CZQSpriteReadInfo> record = CZQSprPacker::getPacker()->BinaryScriptContinue(cursor, true);
    if (!record)
        return 0;  // the record does not fit its buffer
    // The record dies with this call. FromType also tells buildFromRecord not to offer it for
    // sharing and not to store its stamp.
    return buildFromRecord(textOr(name, ""), *record, AnchorRule::FromType, fileName, realName);
}

int CZQBaseSprite::buildFromRecord(const char* name, const CZQSpriteReadInfo& record, AnchorRule rule,
                                   const char* fileName, const char* realName, PatternRule patternRule)
{
    auto info = std::make_unique<SPRITEINFO>();
    info->makeType = record.getMakeType();
    info->fileName = fileName ? fileName : record.getFileName();
    info->realFileName = record.getRealFileName();
    // Make types 0 and 1 cut their frames from the image and format no frame names, so for them
    // the pattern matters only to later comparisons such as isBuildOf.
    if (realName && (patternRule == PatternRule::AnyType || info->makeType >= 2))
        info->realFileName = realName;
    info->frameTime = record.getAniTime();
    info->widthCount = record.getWidthCount();
    info->totalCount = record.getTotalCount();
    info->anchorType = record.getAnchoType();
    info->frameSize = record.getFrameSize();
    const engine::Point stored = record.getAnchorPoint();
    // AsStored takes the record's anchor even when it is (0, 0). Otherwise the type decides,
    // unless the stored anchor has a positive part: type 4 with a stored (0, 0) gives (0.5, 0.5),
    // but with (0, 0.2) it gives (0, 0.2).
    if (rule == AnchorRule::AsStored) {
        info->anchorPoint = stored;
    } else {
        info->anchorPoint = anchorForType(info->anchorType, info->anchorPoint);
        if (stored.x > 0 || stored.y > 0)
            info->anchorPoint = stored;
    }
    info->scriptName = name;
    info->repeat = record.getAniRepeat();
    info->sound = record.getSoundPath();
    info->soundDelay = record.getSoundDelay();
    info->screenEffect = record.getScreenEffect();
    const bool cached = rule == AnchorRule::AsStored;
    const int built = build(std::move(info), record.frames(), false, cached ? &record : nullptr);
    // This must follow build, because startBuild clears the stamp. Zero means that the sprite
    // matches no cached record.
    m_builtStamp = built && cached ? record.stamp() : 0;
    return built;
}

int CZQBaseSprite::buildFromXml(const char* name, const char* fileName, const char* realName)
{
    std::optional<DataText> text = ReadDataFile(name, false);
    if (!text) {
        // An unreadable or malformed script still clears the old animation and leaves a blank
        // SPRITEINFO, so m_info is not null afterwards. A pack record that cannot be read returns
        // before startBuild and leaves the earlier build alone.
        startBuild(std::make_unique<SPRITEINFO>());
        return 0;
    }
    rapidxml::xml_document<char> doc;
    try {
        // The parser recurses into nested elements, so the depth is checked before it runs.
        // Throwing the parser's own error type brings both failures to one handler.
        if (!engine::xmlDepthAllowed(text->c_str()))
            throw rapidxml::parse_error("nested too deeply", text->data());
        // Parsing works in place: the document's names and values point into the text, which must
        // therefore live as long as the document is read.
        doc.parse<0>(text->data());
    } catch (const rapidxml::parse_error&) {
        engine::logf("CZQBaseSprite: %s is not a sprite script", name);
        startBuild(std::make_unique<SPRITEINFO>());
        return 0;
    }

    auto info = std::make_unique<SPRITEINFO>();
    info->scriptName = name;
    engine::Point explicitAnchor;
    if (auto* sprite = doc.first_node("Sprite")) {
        // Each child element writes to the same info, so with several of them the last one's
        // numbers stand, while a text field changes only when its attribute is present.
        for (auto* e = sprite->first_node(); e; e = e->next_sibling()) {
            info->makeType = wrapTo<uint8_t>(first_attributeVal(e, "MakeType"));
            if (const char* v = first_attributeChar(e, "SpriteName"))
                info->fileName = fileName ? fileName : v;
            if (const char* v = first_attributeChar(e, "SpriteRealName"))
                info->realFileName = realName ? realName : v;
            info->widthCount = wrapTo<uint16_t>(first_attributeVal(e, "WidthCount"));
            info->totalCount = wrapTo<uint16_t>(first_attributeVal(e, "TotalCount"));
            info->frameTime = static_cast<float>(first_attributeVal(e, "AniTime"));
            info->anchorType = wrapTo<uint8_t>(first_attributeVal(e, "AnchorType"));
            info->repeat = first_attributeVal(e, "AniRepeat") != 0;
            info->screenEffect = first_attributeVal(e, "ScreenEffect") != 0;
            if (const char* v = first_attributeChar(e, "Sound")) {
                info->sound = v;
                info->soundDelay = wrapTo<uint16_t>(first_attributeVal(e, "SoundDelay"));
            }
            explicitAnchor = {static_cast<float>(first_attributeVal(e, "AnchorX")),
                              static_cast<float>(first_attributeVal(e, "AnchorY"))};
            info->frameSize = {static_cast<float>(attributeAs<int>(e, "FrameWidth")),
                               static_cast<float>(attributeAs<int>(e, "FrameHeight"))};
        }
    }
    // The rule is that of a raw pack record: the type gives the anchor, and an explicit one wins
    // only if a part of it is above zero, so (0, 0) counts as not given.
    info->anchorPoint = anchorForType(info->anchorType, info->anchorPoint);
    if (explicitAnchor.x > 0 || explicitAnchor.y > 0)
        info->anchorPoint = explicitAnchor;

    std::vector<SpriteFrameInfo> frames;
    if (auto* list = doc.first_node("Frames")) {
        for (auto* e = list->first_node(); e; e = e->next_sibling()) {
            SpriteFrameInfo f;
            f.frameNo = attributeAs<int>(e, "FrameNo");
            f.delay = static_cast<float>(first_attributeVal(e, "FrameDelay"));
            f.offsetX = attributeAs<int>(e, "OffsetX");
            f.offsetY = attributeAs<int>(e, "OffsetY");
            f.scaleX = static_cast<float>(first_attributeVal(e, "ScaleX"));
            f.scaleY = static_cast<float>(first_attributeVal(e, "ScaleY"));
            f.rotation = static_cast<float>(first_attributeVal(e, "Rotate"));
            // The mask keeps the low byte, so 256 becomes 0 and -1 becomes 255.
            f.alpha = static_cast<uint8_t>(attributeAs<int>(e, "Alpha") & 0xFF);
            if (const char* v = first_attributeChar(e, "SourceName"))
                f.sourceName = v;
            for (auto* r = e->first_node("CrashRectInfo"); r; r = r->next_sibling()) {
                f.rects.emplace_back(static_cast<float>(attributeAs<int>(r, "Left")),
                                     static_cast<float>(attributeAs<int>(r, "Top")),
                                     static_cast<float>(attributeAs<int>(r, "Width")),
                                     static_cast<float>(attributeAs<int>(r, "Height")));
                // rects and rectTypes are filled in step, so entry i of one belongs to entry i of
                // the other.
                f.rectTypes.push_back(static_cast<uint8_t>(attributeAs<int>(r, "Type") & 0xFF));
            }
            frames.push_back(std::move(f));
        }
    }
    // Only this road asks build to keep the frames' rotation; buildFromRecord passes false, and
    // the rotation of its frames is then not set.
    return build(std::move(info), frames, true);
}

// ---- building ----

void CZQBaseSprite::startBuild(std::unique_ptr<SPRITEINFO> info)
{
    // A rebuild replaces the old animation and its frames rather than appending to them.
    if (m_animation) {
        stopAction(m_animation.get());
        m_animation->stop();
    }
    // m_curFrame is deliberately not part of this reset: the create functions choose their first
    // picture by it, and CopySprite sets it just before calling here.
    m_animation.reset();
    m_aniFrames.clear();
    m_sharedFrames = false;
    m_builtStamp = 0;
    m_baseFrames.clear();
    m_info = std::move(info);
}

// A frame's own source name takes precedence over the sprite's pattern. The result is null when
// the pattern is refused or the cache has no frame of that name, so callers must check it. scratch
// is a buffer passed in so that a loop over many frames can reuse its memory.
engine::SpriteFrame* CZQBaseSprite::cachedFrame(int number, const std::string& source, const FrameNames& names,
                                               std::string& scratch) const
{
    if (!source.empty())
        FrameNames::sourceName(source, number, scratch);
    else if (!names.name(number, scratch))
        return nullptr;
    return engine::SpriteFrameCache::instance().spriteFrameByName(scratch);
}

bool CZQBaseSprite::createFrameSprite(bool grid)
{
    if (!initWithFile(m_info->fileName))
        return false;
    engine::Texture2D* texture = getTexture();
    const engine::Size size = m_info->frameSize;
    if (!grid) {
        // Make type 0 has this one base frame, cut from the image's origin, so only frame number 0
        // can be found in it later.
        m_baseFrames.push_back(engine::SpriteFrame::create(texture, {0, 0, size.width, size.height}));
    } else {
        if (m_info->widthCount < 1)
            return false;  // cells per row must be known
        // Cells run along each row before the next begins: with 4 cells per row and 32 by 32
        // frames, cell 6 lies in column 2 of row 1, at (64, 32).
        for (unsigned i = 0; i < m_info->totalCount; ++i) {
            const float x = static_cast<float>(i % m_info->widthCount) * size.width;
            const float y = static_cast<float>(i / m_info->widthCount) * size.height;
            m_baseFrames.push_back(engine::SpriteFrame::create(texture, {x, y, size.width, size.height}));
        }
        if (m_curFrame < m_baseFrames.size())
            initWithSpriteFrame(m_baseFrames[m_curFrame]);
    }
    autoreleaseOnce();
    return true;
}

bool CZQBaseSprite::createCacheSprite(const FrameNames& names, std::string& scratch, const KnownStart& known)
{
    // The list has to be loaded before the lookup, since it is what puts the named frames into the
    // cache. A known start supplies the path and the first frame, sparing the string work and the
    // search.
    BinaryFrameList::load(known.listPath ? *known.listPath : frameListPath(m_info->fileName));
    // Frame numbers count from 0 but the names in the cache count from 1, so frame 0 is looked up
    // as number 1.
    engine::SpriteFrame* first = known.first ? known.first : cachedFrame(m_curFrame + 1, {}, names, scratch);
    if (!first)
        return false;
    initWithSpriteFrame(first);
    autoreleaseOnce();
    // The offset is that of the frame just shown, so it can be read only after
    // initWithSpriteFrame.
    m_info->offsetPoint = getOffsetPosition();
    return true;
}

bool CZQBaseSprite::createByMakeType(const FrameNames& names, std::string& scratch, const KnownStart& known)
{
    bool made = false;
    switch (m_info->makeType) {
    // Types 0 and 1 cut frames out of the image file; every other value takes named frames from
    // the frame cache.
    case 0: made = createFrameSprite(false); break;
    case 1: made = createFrameSprite(true); break;
    default: made = createCacheSprite(names, scratch, known); break;
    }
    if (!made)
        return false;
    setAnchorPoint(m_info->anchorPoint);
    if (m_info->screenEffect)
        setBlendFunc(kScreenBlend);
    return true;
}

int CZQBaseSprite::build(std::unique_ptr<SPRITEINFO> info, const std::vector<SpriteFrameInfo>& frames, bool keepRotation,
                         const CZQSpriteReadInfo* shareable)
{
    startBuild(std::move(info));
    // The names refer to strings inside m_info, so startBuild has to put the new info in place
    // first.
    const FrameNames names(m_info->realFileName, m_info->scriptName);
    std::string scratch;
    // Only a fresh sprite starts at frame number 1, which an entry knows.
    if (m_info->makeType < 2 || m_curFrame != 0)
        shareable = nullptr;
    // The lookup uses the names in m_info rather than the record's, since a caller may have
    // replaced them; the same record with another image has an entry of its own.
    const SharedFrames* shared = shareable ? SharedFrameLists::instance().find(*shareable, *m_info) : nullptr;
    if (!createByMakeType(names, scratch, shared ? KnownStart{&shared->listPath, shared->first} : KnownStart{}))
        return 0;

    const bool fromCache = m_info->makeType >= 2;
    int totalMs = 0;
    if (shared) {
        // This copies the list, not the frames: each element is the same object that other sprites
        // show, which is what m_sharedFrames records.
        m_aniFrames = shared->frames;
        totalMs = shared->totalMs;
        m_sharedFrames = true;
        // rewindToBuilt compares this count with the cache's current one to learn whether these
        // are still the frames a build would take.
        m_sharedSince = engine::SpriteFrameCache::instance().removals();
    } else {
        bool complete = true;
        for (std::size_t i = 0; i < frames.size(); ++i) {
            const SpriteFrameInfo& f = frames[i];
            engine::SpriteFrame* engineFrame = nullptr;
            if (fromCache) {
                engineFrame = cachedFrame(f.frameNo + 1, f.sourceName, names, scratch);
                if (engineFrame && i == 0)
                    setDisplayFrame(engineFrame);
            } else if (f.frameNo >= 0 && static_cast<std::size_t>(f.frameNo) < m_baseFrames.size()) {
                engineFrame = m_baseFrames[static_cast<std::size_t>(f.frameNo)];
            }
            // A missing frame is skipped and the build goes on, so m_aniFrames can be shorter than
            // the script's list and still gives a working animation.
            if (!engineFrame) {
                complete = false;
                continue;
            }
            SpriteFrameEx* frame = SpriteFrameEx::create(engineFrame);
            frame->setFrameNo(static_cast<uint16_t>(f.frameNo));
            frame->setDelay(f.delay);
            frame->setOffset({static_cast<float>(f.offsetX), static_cast<float>(f.offsetY)});
            frame->setScale({f.scaleX, f.scaleY});
            frame->setAlpha(f.alpha);
            frame->setSource(f.sourceName);
            if (keepRotation)
                frame->setRotate(f.rotation);
            // The script's offset is added to the one the cached frame brings: (3, 0) from the
            // frame and (5, -2) from the script give (8, -2).
            frame->setOffsetInPixels(frame->getOffsetInPixels() + frame->getOffset());
            frame->hitRects() = f.rects;
            frame->hitRectTypes() = f.rectTypes;
            m_aniFrames.push_back(frame);
            // Delays are in seconds and the total in milliseconds, so two frames of 0.5 give 1000.
            // The sum goes through float and is clamped, so a huge delay cannot overflow the int.
            totalMs = clampTo<int>(static_cast<float>(totalMs) + f.delay * 1000.0f);
        }
        // A list missing frames is not kept: the frames may be cached later.
        if (shareable && complete) {
            SharedFrames made{m_aniFrames, totalMs, 0, frameListPath(m_info->fileName), nullptr};
            // The first frame is the one numbered 1 in the cache, which a fresh sprite shows at
            // the start; it need not be the first frame of the animation.
            made.first = cachedFrame(1, {}, names, scratch);
            SharedFrameLists::instance().keep(*shareable, *m_info, std::move(made));
            // The kept list now holds this sprite's own frames, so it must copy them before a
            // change just like the sprites that come later.
            m_sharedFrames = true;
            m_sharedSince = engine::SpriteFrameCache::instance().removals();
        }
    }

    if (!m_aniFrames.empty()) {
        // For the moment m_curFrame holds a frame number of the script. Once finishAnimation calls
        // ChangeFrame(0) it is a position in m_aniFrames again, for the make types that
        // ChangeFrame handles.
        m_curFrame = m_aniFrames[0]->getFrameNo();
        if (m_curFrame != 0) {
            if (fromCache) {
                if (m_curFrame < m_aniFrames.size())
                    if (engine::SpriteFrame* shown = cachedFrame(m_curFrame + 1, {}, names, scratch))
                        setDisplayFrame(shown);
            } else if (m_curFrame < m_baseFrames.size()) {
                setDisplayFrame(m_baseFrames[m_curFrame]);
            }
        }
    }
    finishAnimation(totalMs);
    return 1;
}

// Makes private copies of shared frames, once, before the first change to them. Without it, dyeing
// one sprite would dye every sprite built from the same record.
void CZQBaseSprite::ownFrames()
{
    if (!m_sharedFrames)
        return;
    m_sharedFrames = false;
    engine::RefArray<SpriteFrameEx> own;
    for (const SpriteFrameEx* frame : m_aniFrames)
        own.push_back(SpriteFrameEx::createCopy(*frame));
    m_aniFrames = own;
    // The animation was given the old list, so it has to be handed the copies or it would go on
    // playing the shared frames.
    if (m_animation)
        m_animation->replaceFrames(m_aniFrames);
}

namespace {

// `text` is the pieces joined.
bool joins(std::string_view text, CZQBaseSprite::NamePieces pieces)
{
    // Each piece is taken off the front in turn, so "cat_12" matches the pieces "cat", "_" and
    // "12" without a joined string being built. A piece longer than what is left simply fails to
    // match, and text left over at the end means no match.
    for (std::string_view piece : pieces) {
        if (text.substr(0, piece.size()) != piece)
            return false;
        text.remove_prefix(piece.size());
    }
    return text.empty();
}

} // namespace

// Tells whether a build from this record under these names would repeat the one this sprite had.
// The names are compared with those in m_info, which already include any replacements.
bool CZQBaseSprite::isBuildOf(const CZQSpriteReadInfo& record, std::string_view name, NamePieces fileName,
                              NamePieces realName) const
{
    return m_builtStamp != 0 && m_builtStamp == record.stamp() && m_info && m_info->scriptName == name &&
           joins(m_info->fileName, fileName) && joins(m_info->realFileName, realName);
}

// Puts a detached sprite back to the state its build left it in, without building. A false return
// comes before anything on the sprite is changed, so the caller can still use it as it was or
// build it again.
bool CZQBaseSprite::rewindToBuilt(const CZQSpriteReadInfo& record)
{
    // Children or a user object were put on by someone else; a build would come without them.
    if (m_builtStamp == 0 || record.stamp() != m_builtStamp || !m_info || !m_animation || getParent() || m_gray ||
        m_green || getChildrenCount() != 0 || getUserObject() || getUserData())
        return false;
    // Make types 0 and 1 never enter SharedFrameLists, so there would be no kept frames to compare
    // with.
    if (m_info->makeType < 2)
        return false;
    // Shared frames are never changed in place, and while no frame has left the cache they are
    // still the record's kept ones: what a build now would take.
    const bool asBuilt = m_sharedFrames && m_sharedSince == engine::SpriteFrameCache::instance().removals();
    // Otherwise a build would take the kept frames of the record; without them it reads them anew.
    const SharedFrames* shared = asBuilt ? nullptr : SharedFrameLists::instance().find(record, *m_info);
    // The sizes must match before the comparisons below, which walk the kept list by the length of
    // m_aniFrames and would run past the end of a shorter one.
    if (!asBuilt && (!shared || shared->frames.size() != m_aniFrames.size()))
        return false;

    // An animation action that is the only one running stays attached but parked, so
    // StartAnimation can restart it instead of making a new one. If other actions run, all are
    // stopped.
    m_parkedAnimation = onlyAnimationAction() != nullptr;
    if (!m_parkedAnimation)
        stopAllActions();
    m_animation->stop();
    // This compares which frame objects are held, not their contents: a sprite that has made its
    // own copies differs here even if they look the same.
    if (!asBuilt && !std::equal(m_aniFrames.begin(), m_aniFrames.end(), shared->frames.begin())) {
        // Own copies that differ only in their dye keep their memory and take the built colour
        // back; any other change takes the kept frames again.
        const auto onlyDyed = [](const SpriteFrameEx* own, const SpriteFrameEx* built) {
            return own->getFrameNo() == built->getFrameNo() && own->getDelay() == built->getDelay() &&
                   own->getAlpha() == built->getAlpha() && own->getScale() == built->getScale() &&
                   own->getRotate() == built->getRotate() && own->getOffset() == built->getOffset() &&
                   own->getOffsetInPixels() == built->getOffsetInPixels() && own->getShow() == built->getShow() &&
                   own->getMirror() == built->getMirror();
        };
        // Frames still marked as shared are not recoloured in place, because other sprites may be
        // showing them; they are exchanged for the kept ones instead.
        if (!m_sharedFrames &&
            std::equal(m_aniFrames.begin(), m_aniFrames.end(), shared->frames.begin(), onlyDyed)) {
            for (std::size_t i = 0; i < m_aniFrames.size(); ++i) {
                m_aniFrames[i]->setRGB_R(shared->frames[i]->getRGB_R());
                m_aniFrames[i]->setRGB_G(shared->frames[i]->getRGB_G());
                m_aniFrames[i]->setRGB_B(shared->frames[i]->getRGB_B());
            }
        } else {
            m_aniFrames = shared->frames;
            m_sharedFrames = true;
            m_sharedSince = engine::SpriteFrameCache::instance().removals();
            m_animation->replaceFrames(m_aniFrames);
        }
    }
    engine::Sprite::setOpacity(255);
    setColor({255, 255, 255});
    setVisible(true);
    setFlipX(false);
    setFlipY(false);
    setRotation(0);
    setSkewX(0);
    setSkewY(0);
    setScale(1);
    setPosition(0, 0);
    setAnchorPoint(m_info->anchorPoint);
    setZOrder(0);
    setTag(kInvalidTag);
    setBlendFunc(m_info->screenEffect ? kScreenBlend : engine::BlendFunc{});
    m_notCulling = false;
    m_delayScaleFrom = m_delayScaleDelta = m_delayScaleDuration = 0;
    // This comes last because ChangeFrame takes the scale from the frame for these make types, and
    // setScale(1) would overwrite it.
    ChangeFrame(0);
    return true;
}

void CZQBaseSprite::finishAnimation(int totalMs)
{
    // A positive frame time replaces every frame's own delay. The total was summed from the
    // script's delays before this and is not adjusted. Sprites sharing these frames come from the
    // same record, so each writes the same value.
    if (m_info->frameTime > 0)
        for (SpriteFrameEx* frame : m_aniFrames)
            frame->setDelay(m_info->frameTime);
    auto* animation = new AnimateEx();
    animation->initWithFrames(m_aniFrames, m_info->sound.empty() ? nullptr : m_info->sound.c_str(), m_info->soundDelay);
    animation->setTotalTime(totalMs);
    m_animation.reset(animation);
    animation->release();  // the RefPtr keeps the one reference
    ChangeFrame(0);
}

int CZQBaseSprite::CopySprite(const CZQBaseSprite* source)
{
    // A copy onto itself is refused because startBuild would clear the very frames that are to be
    // read.
    if (!source || !source->m_info || source == this)
        return 0;
    // Set before the picture is made, since createByMakeType picks the first cell or cached frame
    // by it.
    m_curFrame = source->m_curFrame;
    startBuild(std::make_unique<SPRITEINFO>(*source->m_info));
    const FrameNames names(m_info->realFileName, m_info->scriptName);
    std::string scratch;
    if (!createByMakeType(names, scratch, KnownStart{}))
        return 0;
    const bool fromCache = m_info->makeType >= 2;
    for (const SpriteFrameEx* from : source->m_aniFrames) {
        engine::SpriteFrame* engineFrame = nullptr;
        if (fromCache)
            engineFrame = cachedFrame(from->getFrameNo() + 1, {}, names, scratch);
        else if (from->getFrameNo() < m_baseFrames.size())
            engineFrame = m_baseFrames[from->getFrameNo()];
        if (!engineFrame)
            continue;
        // These frames belong to the copy alone, even when the source's are shared: startBuild has
        // cleared m_sharedFrames, so later setters change them directly.
        SpriteFrameEx* frame = SpriteFrameEx::create(engineFrame);
        frame->setFrameNo(from->getFrameNo());
        frame->setDelay(from->getDelay());
        frame->setOffset(from->getOffset());
        frame->setScale(from->getScale());
        frame->setAlpha(from->getAlpha());
        // The source's frames carry their script offset; so must the copy's, to look the same.
        frame->setOffsetInPixels(frame->getOffsetInPixels() + frame->getOffset());
        frame->hitRects() = from->hitRects();
        frame->hitRectTypes() = from->hitRectTypes();
        m_aniFrames.push_back(frame);
    }
    if (m_info->frameTime > 0)
        for (SpriteFrameEx* frame : m_aniFrames)
            frame->setDelay(m_info->frameTime);
    auto* animation = new AnimateEx();
    animation->initWithFrames(m_aniFrames, m_info->sound.empty() ? nullptr : m_info->sound.c_str(), m_info->soundDelay);
    // The total is taken over rather than summed again, because the source's frames no longer hold
    // the script's delays once a frame time has replaced them.
    animation->setTotalTime(source->getAniTime());
    m_animation.reset(animation);
    animation->release();
    // The current frame is an animation frame; the grid re-creation showed the cell of that number.
    ChangeFrame(m_curFrame);
    return 1;
}

// ---- frames and animation ----

void CZQBaseSprite::ChangeFrame(unsigned n)
{
    // n is a position in m_aniFrames, not a frame number of the script. A position past the end,
    // or a sprite of make type 0, leaves the picture as it is.
    if (!m_info || m_info->makeType == 0 || n >= m_aniFrames.size())
        return;
    SpriteFrameEx* frame = m_aniFrames[n];
    setDisplayFrame(frame);
    m_curFrame = static_cast<uint16_t>(n);
    setFlipX(isFlipX());
    // For cached frames the node's scale is overwritten at each change: a node scaled to 2 goes
    // back to 1 when a frame of scale 1 is shown. A scale meant to last has to be set on the
    // frames, or again after the change.
    if (m_info->makeType >= 2) {
        setScaleX(frame->getScale().x);
        setScaleY(frame->getScale().y);
    }
}

void CZQBaseSprite::StartAnimation()
{
    if (!m_animation)
        return;
    // The flag alone is not enough: other actions may have been added since the rewind, and then
    // the normal start below is taken.
    engine::Action* parked = m_parkedAnimation ? onlyAnimationAction() : nullptr;
    m_parkedAnimation = false;
    if (parked) {
        // What `StopAnimation` and a new action would do, on the action already there.
        m_animation->stop();
        ChangeFrame(0);
        parked->startWithTarget(this);
        return;
    }
    // Stopping shows frame 0 already.
    StopAnimation();
    engine::Action* action = m_info && m_info->repeat ? static_cast<engine::Action*>(engine::RepeatForever::create(m_animation.get()))
                                                      : m_animation.get();
    // onlyAnimationAction and onEnter find the action again by this tag.
    action->setTag(kAnimationActionTag);
    runAction(action);
}

// Returns the running animation action if it is the node's only action, and null otherwise. The
// tag is not proof enough, since an action of an earlier animation could carry it, so the action
// must also be m_animation or a repeat around it.
engine::Action* CZQBaseSprite::onlyAnimationAction() const
{
    if (!m_animation || numberOfRunningActions() != 1)
        return nullptr;
    engine::Action* action = getActionByTag(kAnimationActionTag);
    if (!action)
        return nullptr;
    if (m_info && m_info->repeat) {
        auto* repeat = dynamic_cast<engine::RepeatForever*>(action);
        return repeat && repeat->getInnerAction() == m_animation.get() ? action : nullptr;
    }
    return action == m_animation.get() ? action : nullptr;
}

// Cleans up the node and its children but leaves a lone animation action attached, which is what
// rewindToBuilt needs in order to park it.
void CZQBaseSprite::cleanupKeepingAnimation()
{
    if (!onlyAnimationAction())
        stopAllActions();
    unscheduleAllSelectors();
    for (engine::Node* child : getChildren())
        child->cleanup();
}

void CZQBaseSprite::onEnter()
{
    // A rewound sprite shown without a start has no action, as a new build.
    if (m_parkedAnimation) {
        m_parkedAnimation = false;
        stopActionByTag(kAnimationActionTag);
    }
    engine::Sprite::onEnter();
}

void CZQBaseSprite::StopAnimation()
{
    if (!m_animation)
        return;
    // This ends every action on the node, not just the animation, so a move, a fade or a delayed
    // start still waiting is cancelled too.
    stopAllActions();
    m_animation->stop();
    ChangeFrame(0);
}

void CZQBaseSprite::fnDelayStartAnimetion(float delay, float scaleFrom, float scaleDelta, float scaleDuration)
{
    if (!m_animation)
        return;
    StopAnimation();
    ChangeFrame(0);
    // The callback takes no arguments, so the scale values wait in members until it runs. A second
    // call before then cancels the first through StopAnimation and replaces them.
    m_delayScaleFrom = scaleFrom;
    m_delayScaleDelta = scaleDelta;
    m_delayScaleDuration = scaleDuration;
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create(this, engine::callfunc_selector(&CZQBaseSprite::CBDelayStartAnimetion))));
}

void CZQBaseSprite::CBDelayStartAnimetion()
{
    if (!m_animation)
        return;
    ChangeFrame(0);
    if (m_info && m_info->repeat)
        runAction(engine::RepeatForever::create(m_animation.get()));
    else
        runAction(m_animation.get());
    // The first step has no duration and jumps to the start scale; the second grows by the delta.
    // From 0.5 with a delta of 0.5 the sprite ends at 1. A duration of zero or less leaves the
    // scale alone.
    if (m_delayScaleDuration > 0)
        runAction(engine::Sequence::create(engine::ScaleTo::create(0, m_delayScaleFrom),
                                           engine::ScaleTo::create(m_delayScaleDuration, m_delayScaleFrom + m_delayScaleDelta)));
}

int CZQBaseSprite::getAniTime() const
{
    return m_animation ? m_animation->getTotalTime() : 0;
}

// Sums in seconds the delays the frames have now, whereas getAniTime gives the script's total in
// milliseconds. Two frames of 0.5 under a frame time of 0.1 give 0.2 here and 1000 there.
float CZQBaseSprite::getAniFrameTotalTime() const
{
    float total = 0;
    for (const SpriteFrameEx* frame : m_aniFrames)
        total += frame->getDelay();
    return total;
}

void CZQBaseSprite::setAniColor(const engine::Color3B& colour)
{
    const auto same = [&colour](const SpriteFrameEx* f) {
        return f->getRGB_R() == colour.r && f->getRGB_G() == colour.g && f->getRGB_B() == colour.b;
    };
    // Leaving early keeps shared frames shared when the colour is already right; an empty list
    // counts as right too.
    if (std::all_of(m_aniFrames.begin(), m_aniFrames.end(), same))
        return;
    ownFrames();
    for (SpriteFrameEx* frame : m_aniFrames) {
        frame->setRGB_R(colour.r);
        frame->setRGB_G(colour.g);
        frame->setRGB_B(colour.b);
    }
}

void CZQBaseSprite::setAniScale(float scale)
{
    // The frames are copied here even if they already have this scale. The node itself takes the
    // new scale when ChangeFrame next shows one of them.
    ownFrames();
    for (SpriteFrameEx* frame : m_aniFrames)
        frame->setScale({scale, scale});
}

// Looks the record up by script name. It is null for a sprite whose script is in no registered
// pack, and the setters then leave the frames alone even when asked to change them.
const CZQSpriteReadInfo* CZQBaseSprite::cachedRecord() const
{
    if (!m_info)
        return nullptr;
    CZQLoadingSpriteMemMgr* registry = CZQLoadingSpriteMemMgr::getInstance();
    const std::string* pack = registry ? registry->getPackerName(m_info->scriptName) : nullptr;
    return pack ? CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(*pack, m_info->scriptName) : nullptr;
}

void CZQBaseSprite::setOpacity(uint8_t opacity, bool frames)
{
    if (opacity != getOpacity())
        setOpacity(opacity);
    if (!frames)
        return;
    const CZQSpriteReadInfo* record = cachedRecord();
    if (!record)
        return;
    // The build skips frames it cannot find, so the two lists may differ in length; the shorter
    // one sets the limit.
    const std::size_t n = std::min(m_aniFrames.size(), record->frames().size());
    const auto alphaOf = [&](std::size_t i) {
        // A frame's alpha counts transparency, so 255 minus it is what shows. With a stored alpha
        // of 155 and an opacity of 51, 100 * 51 / 255 leaves 20 visible and the frame gets 235.
        // Starting from the record's alpha keeps repeated calls from adding up.
        const float visible = static_cast<float>(255 - record->frames()[i].alpha) * static_cast<float>(opacity) / 255.0f;
        return static_cast<uint8_t>(255.0f - visible);
    };
    // Shared frames already showing these alphas (a part sprite made at full opacity) stay shared:
    // a copy of every frame per part and switch was much of a guest's motion change.
    bool same = true;
    for (std::size_t i = 0; i < n && same; ++i)
        same = m_aniFrames[i]->getAlpha() == alphaOf(i);
    if (same)
        return;
    ownFrames();
    for (std::size_t i = 0; i < n; ++i)
        m_aniFrames[i]->setAlpha(alphaOf(i));
}

void CZQBaseSprite::setScale(float scale, bool frames)
{
    if (scale != getScaleX() || scale != getScaleY())
        setScale(scale);
    if (frames && cachedRecord())
        setAniScale(scale);
}

void CZQBaseSprite::setRotation(float degrees, bool frames)
{
    if (degrees != getRotation())
        setRotation(degrees);
    // As in setScale, the node always turns, but the frames follow only when a cached record is
    // found for the script.
    if (frames && cachedRecord()) {
        ownFrames();
        for (SpriteFrameEx* frame : m_aniFrames)
            frame->setRotate(degrees);
    }
}

void CZQBaseSprite::fnChilerenAction(engine::ActionInterval* action)
{
    if (!action)
        return;
    const auto& children = getChildren();
    for (std::size_t i = children.size(); i-- > 0;) {
        engine::Node* child = children[i];
        if (!child)
            break;
        // Sprites of this class pass the action on to their own children; other nodes run it but
        // do not hand it down. The sprite the call starts from does not run it.
        if (auto* sprite = dynamic_cast<CZQBaseSprite*>(child))
            sprite->fnChilerenAction(action);
        // A running action is bound to one target, so each child needs its own copy.
        if (engine::ActionInterval* copy = action->clone())
            child->runAction(copy);
    }
}

void CZQBaseSprite::fnImgSort(int width, int height, float extraScale)
{
    if (!m_info || m_curFrame >= m_aniFrames.size())
        return;
    // The frame is shown first because this can change both the scale and the content size, which
    // the fitting below relies on.
    ChangeFrame(m_curFrame);
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    switch (m_info->anchorType) {
    case 0: setPosition(0, 0); break;
    case 1: setPosition(0, h); break;
    case 2: setPosition(w, h); break;
    case 3: setPosition(w, 0); break;
    // The halves are integer divisions, so a width of 101 gives 50.
    case 4: setPosition(static_cast<float>(width / 2), static_cast<float>(height / 2)); break;
    case 5: setPosition(static_cast<float>(width / 2), 0); break;
    default: break;
    }
    const engine::Size own = getContentSize();
    // An empty picture keeps the position just set but is not scaled, which avoids dividing by
    // zero.
    if (own.width <= 0 || own.height <= 0)
        return;
    // The smaller ratio makes the whole picture fit: 50 by 40 in a box of 100 by 60 gives min(2,
    // 1.5) = 1.5, to which extraScale is added.
    const float scale = std::min(w / own.width, h / own.height) + extraScale;
    const engine::Point offset = m_aniFrames[m_curFrame]->getOffset();
    // The script offset is taken back out at the new scale, and the picture is raised by half its
    // scaled height. With scale 1.5, height 40, offset (4, 0) and anchor type 0 the position is
    // (-6, 30).
    setPosition(getPosition() - offset * scale + engine::Point{0, own.height * 0.5f * scale});
    engine::Sprite::setScale(scale);
}

void CZQBaseSprite::SetOffsetPoint(float x, float y)
{
    if (m_info)
        m_info->offsetPoint = {x, y};
}

bool CZQBaseSprite::IsTouch(const engine::Point& point)
{
    return boundingBox().containsPoint(point);
}

// ---- shaders ----

void CZQBaseSprite::applyShader(bool on, const std::string& fragment)
{
    // Switching off installs the plain texture and colour program again. If no program can be
    // made, the sprite keeps the one it has.
    engine::ShaderProgram* program =
        spriteshaders::makeProgram(on ? fragment : engine::ShaderCache::positionTextureColorFragmentSource());
    if (program)
        setShaderProgram(program);
}

void CZQBaseSprite::setGray(bool on)
{
    if (on == m_gray)
        return;
    // rewindToBuilt turns a sprite down while this flag or m_green is set, since it does not put
    // the plain shader back.
    m_gray = on;
    applyShader(on, spriteshaders::greyFragmentSource());
}

void CZQBaseSprite::setGreen(bool on)
{
    if (on == m_green)
        return;
    m_green = on;
    applyShader(on, spriteshaders::blueGreyFragmentSource());
}

// ---- drawing ----

bool CZQBaseSprite::isCulled() const
{
    // Without a shown world view nothing is culled.
    engine::Node* world = worldApi().VAZPanZoomLayer.current();
    engine::Node* parent = getParent();
    if (!world || m_notCulling || !parent)
        return false;

    // The node tested is always a direct child of the world, so its position is in the same space
    // as the screen rectangle. Its position and size are used without regard to anchor or scale. A
    // sprite at any other depth is not culled.
    engine::Rect object;
    if (parent->getParent() == world)
        object = {parent->getPosition(), parent->getContentSize()};
    else if (parent == world && !worldApi().VAZPanZoomLayer.getbObjectStroking())
        object = {getPosition(), getContentSize()};
    else
        return false;
    // The window test is a cast through the parent's class tree, many times the rectangle's cost:
    // only a sprite outside the screen needs it, and its answer for a parent is kept while the
    // parent and the link stay (most of a busy cafe is off the screen every frame).
    if (object.intersectsRect(visibleWorldRect(world)))
        return false;
    const auto& isWindow = uiApi().CZQBaseSpriteWnd.isWindow;
    if (m_windowParent != parent->serial() || m_windowLinkVersion != isWindow.version()) {
        m_parentIsWindow = isWindow(parent);
        m_windowParent = parent->serial();
        m_windowLinkVersion = isWindow.version();
    }
    // A sprite whose parent is a window is drawn even when its rectangle lies off the screen.
    return !m_parentIsWindow;
}

void CZQBaseSprite::draw(engine::Renderer& renderer, const engine::AffineTransform& world)
{
    if (isCulled())
        return;
    engine::Sprite::draw(renderer, world);
}
