/*
 * Keeps frames by name in two stages: adding an atlas hashes its names into a table, and the first
 * look-up of a name builds its frame and moves it to m_frames. A name is in one stage only and
 * waits in one atlas at most, since adding skips known names and storing a frame drops the waiting
 * one. m_waiting is the sum of the atlases' waiting counts and must change with them. Frames that
 * leave the cache add to m_removals; going from waiting to made does not.
 */
#include "engine/render/SpriteFrameCache.h"

#include <unordered_map>
#include <unordered_set>

#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache* cache = new SpriteFrameCache();  // lives to the end of the process
    return *cache;
}

namespace {

// Must give the same value as NameHash in the header, or a HashedName look-up would search the
// wrong bucket of m_frames.
std::size_t nameHash(std::string_view name) { return std::hash<std::string_view>{}(name); }

Size untrimmed(const SpriteFrameDescription& d)
{
    // Both sides must be positive: a source size of 0 by 20 falls back to the rectangle's size.
    return (d.sourceSize.width > 0 && d.sourceSize.height > 0) ? d.sourceSize : d.rect.size;
}

SpriteFrame* frameOf(Texture2D* texture, const SpriteFrameDescription& d)
{
    return SpriteFrame::createInPixels(texture, d.rect, d.rotated, d.offset, untrimmed(d));
}

// A list described up front, as a source.
class DescribedFrames final : public SpriteFrameSource {
public:
    explicit DescribedFrames(std::vector<SpriteFrameDescription> frames) : m_frames(std::move(frames)) {}
    std::size_t frameCount() const override { return m_frames.size(); }
    // The view points into m_frames, which must not change after construction, since the atlas
    // keeps these views.
    std::string_view frameName(std::size_t index) const override { return m_frames[index].name; }
    SpriteFrameDescription describeFrame(std::size_t index) const override
    {
        const SpriteFrameDescription& d = m_frames[index];
        // The name stays empty to spare a string copy; the cache takes it from frameName.
        return {std::string(), d.rect, d.rotated, d.offset, d.sourceSize};
    }

private:
    std::vector<SpriteFrameDescription> m_frames;
};

} // namespace

// Linear probing from the hash's low bits: with 8 slots, hash 13 starts at slot 5, then tries 6, 7
// and 0. The table is at most half full, so a zero slot ends the loop. An empty name is turned
// away first, as it would equal the emptied ones.
long SpriteFrameCache::Atlas::find(std::string_view name, std::size_t hash) const
{
    if (waiting == 0 || slots.empty() || name.empty())
        return -1;
    const std::size_t mask = slots.size() - 1;
    for (std::size_t at = hash & mask; slots[at] != 0; at = (at + 1) & mask) {
        const uint32_t index = slots[at] - 1;
        if (hashes[index] == hash && names[index] == name)
            return static_cast<long>(index);
    }
    return -1;
}

SpriteFrame* SpriteFrameCache::make(std::string_view name, std::size_t hash) const
{
    // Spares the walk over the atlases once every frame is made or dropped.
    if (m_waiting == 0)
        return nullptr;
    for (std::size_t i = 0; i < m_atlases.size(); ++i) {
        Atlas& atlas = m_atlases[i];
        const long index = atlas.find(name, hash);
        if (index < 0)
            continue;
        const auto at = static_cast<std::size_t>(index);
        // Described while the entry still waits; if no frame comes of it, the name and the counts
        // are untouched.
        SpriteFrame* frame = frameOf(atlas.texture.get(), atlas.source->describeFrame(at));
        if (!frame)
            return nullptr;
        // The name stays in the table for the probe chain; an emptied name matches no look-up.
        std::string key(atlas.names[at]);
        atlas.names[at] = {};
        frame->setName(key);
        --atlas.waiting;
        --m_waiting;
        SpriteFrame* made = (m_frames[std::move(key)] = RefPtr<SpriteFrame>(frame)).get();
        // The last waiting frame takes the atlas along, with its source and texture reference. The
        // made frame holds its own texture, and the atlas reference must not be used after the
        // erase.
        if (atlas.waiting == 0)
            m_atlases.erase(m_atlases.begin() + static_cast<long>(i));
        return made;
    }
    return nullptr;
}

// Leaves m_removals to the callers, which add the returned number.
std::size_t SpriteFrameCache::dropWaiting(std::string_view name)
{
    if (m_waiting == 0)
        return 0;
    const std::size_t hash = nameHash(name);
    std::size_t dropped = 0;
    for (Atlas& atlas : m_atlases) {
        const long index = atlas.find(name, hash);
        if (index < 0)
            continue;
        atlas.names[static_cast<std::size_t>(index)] = {};
        --atlas.waiting;
        --m_waiting;
        ++dropped;
    }
    // Done after the loop, since erasing inside it would invalidate its iterators.
    std::erase_if(m_atlases, [](const Atlas& atlas) { return atlas.waiting == 0; });
    return dropped;
}

template <typename Match>
void SpriteFrameCache::dropAtlases(Match match)
{
    // The predicate also does the counting, which works because it runs exactly once for each
    // atlas.
    std::erase_if(m_atlases, [&](const Atlas& atlas) {
        if (!match(atlas))
            return false;
        m_removals += atlas.waiting;
        m_waiting -= atlas.waiting;
        return true;
    });
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    // The first name sticks: a frame stored again under a second name still reports the first.
    if (frame->getName().empty())
        frame->setName(name);
    // A replaced frame has left the cache as much as a removed one.
    m_removals += dropWaiting(name);
    RefPtr<SpriteFrame>& slot = m_frames[name];
    // Storing the same frame again under its name is no removal.
    if (slot && slot.get() != frame)
        ++m_removals;
    slot = RefPtr<SpriteFrame>(frame);
}

bool SpriteFrameCache::addSpriteFrames(std::vector<SpriteFrameDescription> frames, Texture2D* texture)
{
    return addSpriteFrames(std::make_shared<DescribedFrames>(std::move(frames)), texture);
}

bool SpriteFrameCache::addSpriteFrames(std::vector<SpriteFrameDescription> frames, const std::string& textureFile)
{
    return addSpriteFrames(std::move(frames), TextureCache::instance().addImage(textureFile));
}

bool SpriteFrameCache::addSpriteFrames(std::shared_ptr<const SpriteFrameSource> source, Texture2D* texture)
{
    if (!texture || !source)
        return false;
    Atlas atlas;
    atlas.texture = RefPtr<Texture2D>(texture);
    // The bits outlive the last atlas and are wiped only here, before new names are tested. Stale
    // bits would cost needless probes, not wrong answers.
    if (m_atlases.empty())
        m_waitedBits.fill(0);
    const std::size_t count = source->frameCount();
    // A power of two, so the mask can wrap the probe, and at least twice the count: 5 frames get
    // 16 slots.
    std::size_t size = 1;
    while (size < count * 2)
        size <<= 1;
    atlas.slots.assign(size, 0);
    const std::size_t mask = size - 1;
    atlas.names.reserve(count);
    atlas.hashes.reserve(count);
    for (std::size_t index = 0; index < count; ++index) {
        // Skipped frames get an entry too, so positions in names and hashes match the source's
        // indices.
        std::string_view& name = atlas.names.emplace_back(source->frameName(index));
        std::size_t& hash = atlas.hashes.emplace_back(0);
        // An empty name cannot wait: emptied names mark the frames made or dropped.
        if (name.empty()) {
            if (!m_frames.count(std::string()))
                if (SpriteFrame* frame = frameOf(texture, source->describeFrame(index)))
                    m_frames[std::string()] = RefPtr<SpriteFrame>(frame);
            continue;
        }
        hash = nameHash(name);
        // A name made already, or waiting in an earlier atlas or earlier in this one, keeps that frame.
        bool known = m_frames.find(HashedName{name, hash}) != m_frames.end();
        // The hash's top 16 bits pick the bit: a value of 130 is bit 2 of word 2.
        const std::size_t bit = static_cast<std::size_t>(static_cast<uint64_t>(hash) >> kWaitedShift);
        uint64_t& waitedWord = m_waitedBits[bit / 64];
        const uint64_t waitedMask = uint64_t{1} << (bit % 64);
        if (waitedWord & waitedMask)
            for (const Atlas& earlier : m_atlases)
                known = known || earlier.find(name, hash) >= 0;
        std::size_t at = hash & mask;
        // One walk does two jobs: it finds a duplicate within this atlas, or stops at the free
        // slot the name will take.
        for (; !known && atlas.slots[at] != 0; at = (at + 1) & mask) {
            const uint32_t other = atlas.slots[at] - 1;
            known = atlas.hashes[other] == hash && atlas.names[other] == name;
        }
        if (known) {
            // Emptied and given no slot, so this index can never be found.
            name = {};
            continue;
        }
        atlas.slots[at] = static_cast<uint32_t>(index + 1);
        waitedWord |= waitedMask;
        ++atlas.waiting;
    }
    // When no name is left waiting, the atlas is not stored, yet the call succeeds.
    if (atlas.waiting == 0)
        return true;
    // Moved only now, as the loop still reads it. The names stay valid because the source object
    // itself does not move.
    atlas.source = std::move(source);
    m_waiting += atlas.waiting;
    m_atlases.push_back(std::move(atlas));
    return true;
}

bool SpriteFrameCache::addSpriteFrames(std::shared_ptr<const SpriteFrameSource> source, const std::string& textureFile)
{
    return addSpriteFrames(std::move(source), TextureCache::instance().addImage(textureFile));
}

// Const to callers, though the first look-up of a waiting name changes the mutable tables. The
// cache owns the result, so a caller that must outlast a removal retains it.
SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const
{
    const std::size_t hash = nameHash(name);
    auto it = m_frames.find(HashedName{name, hash});
    return it != m_frames.end() ? it->second.get() : make(name, hash);
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    // At most one of the two terms is 1, since a name is either made or waiting.
    m_removals += m_frames.erase(name) + dropWaiting(name);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture)
{
    dropAtlases([texture](const Atlas& atlas) { return atlas.texture.get() == texture; });
    m_removals += std::erase_if(m_frames, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

void SpriteFrameCache::beforeSweep() const
{
    // A listener must not add another from here, as growing the vector would invalidate this loop.
    for (const auto& listener : m_sweepListeners)
        listener();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // Must come before the counting, so that references the listeners let go of no longer keep a
    // frame in use.
    beforeSweep();
    // A frame no one has asked for is unused.
    dropAtlases([](const Atlas&) { return true; });
    // A frame cached under several names holds one reference per name.
    // Decided before erasing, since each erase drops one of those references.
    std::unordered_map<const SpriteFrame*, unsigned> cacheRefs;
    for (const auto& entry : m_frames)
        ++cacheRefs[entry.second.get()];
    std::unordered_set<const SpriteFrame*> unused;
    // A frame under two names with a reference count of 2 is unused; a third reference means a
    // holder outside, and it stays. Each erased name counts as a removal, so that frame adds 2.
    for (const auto& [frame, refs] : cacheRefs)
        if (frame->referenceCount() == refs)
            unused.insert(frame);
    m_removals += std::erase_if(m_frames, [&](const auto& entry) { return unused.count(entry.second.get()) != 0; });
}

void SpriteFrameCache::removeSpriteFrames()
{
    beforeSweep();
    dropAtlases([](const Atlas&) { return true; });
    // Read before the clear, which would leave zero to add. Frames held elsewhere live on, but can
    // no longer be found by name.
    m_removals += m_frames.size();
    m_frames.clear();
}

void removeUnusedSpriteFramesAndTextures()
{
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
}

} // namespace engine
