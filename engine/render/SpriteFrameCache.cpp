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

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (!frame)
        return;
    if (frame->getName().empty())
        frame->setName(name);
    RefPtr<SpriteFrame>& slot = m_frames[name];
    // A replaced frame has left the cache as much as a removed one.
    if (slot && slot.get() != frame)
        ++m_removals;
    slot = RefPtr<SpriteFrame>(frame);
}

bool SpriteFrameCache::addSpriteFrames(const std::vector<SpriteFrameDescription>& frames, Texture2D* texture)
{
    if (!texture)
        return false;
    for (const SpriteFrameDescription& d : frames) {
        if (m_frames.count(d.name))
            continue;
        const Size source = (d.sourceSize.width > 0 && d.sourceSize.height > 0) ? d.sourceSize : d.rect.size;
        SpriteFrame* frame = SpriteFrame::createInPixels(texture, d.rect, d.rotated, d.offset, source);
        if (frame)
            addSpriteFrame(frame, d.name);
    }
    return true;
}

bool SpriteFrameCache::addSpriteFrames(const std::vector<SpriteFrameDescription>& frames, const std::string& textureFile)
{
    return addSpriteFrames(frames, TextureCache::instance().addImage(textureFile));
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(std::string_view name) const
{
    auto it = m_frames.find(name);
    return it == m_frames.end() ? nullptr : it->second.get();
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    m_removals += m_frames.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture)
{
    m_removals += std::erase_if(m_frames, [texture](const auto& entry) { return entry.second->getTexture() == texture; });
}

void SpriteFrameCache::beforeSweep() const
{
    for (const auto& listener : m_sweepListeners)
        listener();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    beforeSweep();
    // A frame cached under several names holds one reference per name.
    // Decided before erasing, since each erase drops one of those references.
    std::unordered_map<const SpriteFrame*, unsigned> cacheRefs;
    for (const auto& entry : m_frames)
        ++cacheRefs[entry.second.get()];
    std::unordered_set<const SpriteFrame*> unused;
    for (const auto& [frame, refs] : cacheRefs)
        if (frame->referenceCount() == refs)
            unused.insert(frame);
    m_removals += std::erase_if(m_frames, [&](const auto& entry) { return unused.count(entry.second.get()) != 0; });
}

void SpriteFrameCache::removeSpriteFrames()
{
    beforeSweep();
    m_removals += m_frames.size();
    m_frames.clear();
}

void removeUnusedSpriteFramesAndTextures()
{
    SpriteFrameCache::instance().removeUnusedSpriteFrames();
    TextureCache::instance().removeUnusedTextures();
}

} // namespace engine
