// The still avatar portrait: one sprite per worn part for the front stand, and the clipped visit.
#include "guests/CZQAvataPhoto.h"

#include <algorithm>
#include <iterator>

#include "data/CLoadData.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "world/VAZPanZoomLayer.h"

namespace {

// The monthly mission kind counted for a look the packs do not hold yet.
constexpr int kMissingLookMission = 14;
// Upper limit for the vertical visibility test in visit.
constexpr float kScreenHeight = 480;

CLoadData& catalogue() { return *CLoadData::getInstance(); }

// Parts the portrait tints from the own avatar's colours.
bool isTinted(uint16_t part) { return part == 20 || part == 21 || part == 24 || part == 25 || part == 26; }

uint16_t companionLook(uint16_t look) { return CZQAvata::companionLook(look); }
const _PETSPRINFO* lookFiles(uint16_t part, uint16_t look) { return catalogue().lookFiles(part, look); }

} // namespace

CZQAvataPhoto::CZQAvataPhoto()
{
    // Both vectors are indexed by part number and have one slot for each part name in the
    // catalogue. Look 0 stands for a part that has not been set.
    m_looks.assign(catalogue().m_vtPartName.size(), 0);
    m_partSprites.resize(catalogue().m_vtPartName.size());
}

CZQAvataPhoto::~CZQAvataPhoto()
{
    m_looks.clear();
    // The sprites leave this node one by one before the vector lets go of its references.
    for (uint16_t part = 0; part < m_partSprites.size(); ++part)
        dropPart(part);
    m_partSprites.clear();
}

void CZQAvataPhoto::describe(std::string& out) const
{
    out += "photo looks=";
    for (uint16_t part = CZQAvata::kFirstCostumePart; part <= CZQAvata::kLastCostumePart; ++part)
        out += engine::formatString("%d:%d,", part, getLooks(part));
    out += engine::formatString("%d:%d clip=%d", kCompanionPart, getLooks(kCompanionPart), m_clipping ? 1 : 0);
}

void CZQAvataPhoto::dropPart(uint16_t part)
{
    // A part number outside the table is ignored, so callers need no check of their own.
    if (part >= m_partSprites.size())
        return;
    auto& slot = m_partSprites[part];
    // Detaching gives up the parent's hold on the sprite and the reset gives up this object's;
    // both are needed for the part to disappear and be freed.
    if (slot && slot->getParent())
        slot->removeFromParentAndCleanup(true);
    slot.reset();
}

bool CZQAvataPhoto::CopyPetSprite(const std::string& pList, const std::string& png, const std::string& name,
                                  uint16_t motion, uint16_t part, CZQBaseSprite* sprite)
{
    return catalogue().loadPartSprite(sprite, CZQAvata::kPack, CZQAvata::kFrameListFolder, pList, png, name, motion,
                                      part);
}

void CZQAvataPhoto::ChangeLooks(uint16_t part, uint16_t look, bool force)
{
    // Look 0 never counts as unchanged, so asking for it always goes on to drop the part's sprite.
    if (part < m_looks.size() && look != 0 && m_looks[part] == look && !force)
        return;
    // The own map avatar lends its colours; none (no map yet) leaves the parts untinted.
    CZQGuestMgr* manager = CZQGuestMgr::shared();
    const CZQAvata* own = manager ? manager->getAvata() : nullptr;
    // Looks are numbered from 1 up to the count of entries for the part: with 12 entries, 12 is
    // accepted and 13 returns with the old sprite still in place.
    if (part >= m_looks.size() || look > catalogue().m_mmLookSpr.count(part) ||
        kMotion >= catalogue().m_vtMotionName.size())
        return;
    dropPart(part);
    if (part == CZQAvata::kFirstCostumePart)
        dropPart(kCompanionPart);
    const _PETSPRINFO* files = lookFiles(part, look);
    if (files && !files->spr.empty()) {
        const std::string name = catalogue().partScriptName(files->spr, kMotion, part);
        CZQLoadingSpriteMemMgr* names = CZQLoadingSpriteMemMgr::getInstance();
        if (!names || !names->getPackerName(name)) {
            // The look is recorded although no sprite exists, so getLooks reports it, and asking
            // for it again without force returns early instead of counting the mission twice.
            m_looks[part] = look;
            eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissingLookMission, 1, 0, 0, 0, 0, 0);
        } else {
            auto* sprite = new CZQBaseSprite();
            sprite->handCreatorReferenceToPool();
            // The pool owns the first reference; this one holds the sprite while it loads. If
            // loading fails, the part's slot stays empty but the look is still recorded below.
            engine::RefPtr<CZQBaseSprite> keep(sprite);
            if (sprite->init() && CopyPetSprite(files->plist, files->png, name, kMotion, part, sprite)) {
                m_partSprites[part] = sprite;
                // Every part is added at depth 0; fnZSort gives the real order afterwards.
                addChild(sprite, 0);
                sprite->setFlipX(true);
                if (own && isTinted(part)) {
                    // The sprite colour is the inverse of the avatar's part colour, while
                    // setAniColor gets the colour itself: (200, 100, 0) gives a sprite colour of
                    // (55, 155, 255).
                    const engine::Color3B c = own->getPartColour(part);
                    sprite->setColor({static_cast<uint8_t>(255 - c.r), static_cast<uint8_t>(255 - c.g),
                                      static_cast<uint8_t>(255 - c.b)});
                    sprite->setAniColor(c);
                }
            }
            m_looks[part] = look;
        }
    } else {
        m_looks[part] = look;
    }
    if (part == CZQAvata::kFirstCostumePart) {
        const uint16_t companion = companionLook(look);
        if (companion != 0)
            ChangeLooks(kCompanionPart, companion, force);
    }
}

void CZQAvataPhoto::fnZSort()
{
    // The catalogue keeps, for each motion and frame, a list of parts in draw order. Without a
    // list for this motion the depths stay as they are.
    const auto order = catalogue().m_mapDrawOrder.find(kMotion);
    if (order == catalogue().m_mapDrawOrder.end())
        return;
    const auto& frames = order->second;
    for (uint16_t part = 0; part < m_partSprites.size() && part < m_looks.size(); ++part) {
        CZQBaseSprite* sprite = m_partSprites[part].get();
        if (!sprite || m_looks[part] == 0)
            continue;
        const std::size_t frame = sprite->getCurFrame();
        if (frame < frames.size()) {
            const auto& parts = frames[frame];
            const auto at = std::find(parts.begin(), parts.end(), part);
            if (at != parts.end()) {
                // The place in the frame's list is the depth: in a list of 24, 20, 21, part 20
                // gets 1 and part 21 gets 2. A part missing from the list keeps its depth.
                const int z = static_cast<int>(at - parts.begin());
                if (sprite->getZOrder() != z)
                    reorderChild(sprite, z);
            }
        }
        sprite->setFlipX(true);
    }
}

void CZQAvataPhoto::fnSetClipping(int x, int y, int width, int height)
{
    // Only stores the rectangle; visit turns it into screen coordinates on each draw, so it
    // follows the node as it moves or the view zooms.
    m_clipX = x;
    m_clipY = y;
    m_clipWidth = width;
    m_clipHeight = height;
    m_clipping = true;
}

void CZQAvataPhoto::fnCloseClipping() { m_clipping = false; }

void CZQAvataPhoto::visit(engine::Renderer& renderer, const engine::VisitState& parent)
{
    if (!m_clipping) {
        engine::Node::visit(renderer, parent);
        return;
    }
    const engine::Point w = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // The map view's zoom scales both the offsets and the size; without a view the scale is 1.
    const float s = view ? view->getScaleX() : 1.0f;
    const float height = getContentSize().height;
    // The bottom edge is measured from the node's height: at scale 1, with world y 300, height
    // 100, clip y 10 and clip height 50, it is 300 - 100 + 60 = 260. At scale 2 it is 300 - 200 +
    // 120 = 220.
    const float y0 = w.y - s * height + s * static_cast<float>(m_clipY + m_clipHeight);
    const float h = s * static_cast<float>(m_clipHeight);
    // The rectangle is off screen when its bottom reaches 480 or its top, y0 + h, is at 0 or
    // below. Only the vertical direction is tested.
    if (y0 >= kScreenHeight || y0 <= -h) {
        setVisible(false);
        engine::Node::visit(renderer, parent);
        return;
    }
    // Undoes the hiding from an earlier off-screen visit. While clipping is on, this method
    // therefore decides the node's visibility.
    setVisible(true);
    // clipX marks the horizontal middle: an offset of 5 and a width of 60 start the rectangle 25
    // left of the node at scale 1. The halving is in whole numbers.
    const float x = w.x + s * static_cast<float>(m_clipX - m_clipWidth / 2);
    renderer.pushClip({x, y0, s * static_cast<float>(m_clipWidth), h});
    engine::Node::visit(renderer, parent);
    // Must match the push above, or the rectangle would stay on the renderer for the nodes drawn
    // next.
    renderer.popClip();
}
