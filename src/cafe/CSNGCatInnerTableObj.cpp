/*
 * Handles what a cafe table shows beyond its own picture: a lock when no chair belongs to it, a
 * display sprite for its guests, and litter. Create adds both sprites as hidden children, and the
 * other methods switch them on and off. showNpcObject keeps a count of seated guests that decides
 * when the display changes or disappears. A tap on a littered table of the own cafe starts a
 * gauge, whose callback posts the clearing; clearTrashToTabel resets the local state and checks
 * the chairs again.
 */
#include "cafe/CSNGCatInnerTableObj.h"

#include <array>
#include <cstdlib>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeFlyOut.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/WorldApi.h"


CSNGCatInnerTableObj::~CSNGCatInnerTableObj()
{
    // The display is removed only while it is still a child of this table.
    if (m_display && m_display->getParent() == this)
        m_display->removeFromParentAndCleanup(true);
}

bool CSNGCatInnerTableObj::littered() const
{
    // A table without a record counts as not littered.
    return getObjInfo() && getObjInfo()->getLitterStatus() != 0;
}

void CSNGCatInnerTableObj::Create()
{
    // Each sprite is made only if it is missing, so a repeated call adds no duplicates. One that
    // fails to load stays null, which is why the other methods test the pointers.
    if (!m_lock) {
        if (engine::Sprite* lock = engine::Sprite::create(CSNGCatInnerChairObj::kLockPicture)) {
            lock->setAnchorPoint({0, 0});
            lock->setVisible(false);
            addChild(lock, 1);
            m_lock = lock;
        }
    }
    if (!m_display) {
        if (CZQBaseSprite* display = CZQBaseSprite::create(kDisplayScript)) {
            display->setVisible(false);
            // Uses the table's content size, so the table's own picture must be built first: a
            // width of 80 gives x = 40.
            display->setPosition({getContentSize().width * 0.5f, 0});
            addChild(display, 2);
            m_display = display;
        }
    }
    if (littered())
        m_disable = true;
}

bool CSNGCatInnerTableObj::IsTouchedEvent(engine::Node* view, engine::Point point)
{
    (void)view;
    (void)point;
    // A friend's litter is not the visitor's to clear.
    if (littered() && !appApi().CZQGameLayer.getisFriendMap())
        ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(
            kClearTrashGauge, this, engine::callfunc_selector(&CSNGCatInnerTableObj::onClearTrashGauge), false);
    return true;
}

void CSNGCatInnerTableObj::onClearTrashGauge()
{
    ServerPostClearTrash();
}

void CSNGCatInnerTableObj::setObjOpacity(unsigned char opacity)
{
    CSNGCatInnerObj::setObjOpacity(opacity, false);
    if (m_display)
        m_display->setOpacity(opacity);
}

void CSNGCatInnerTableObj::setDisableLock(bool disable)
{
    if (!m_lock)
        return;
    if (disable) {
        // Litter keeps the lock from being shown, but a lock already visible can be hidden either
        // way.
        if (!littered())
            m_lock->setVisible(true);
    } else if (m_lock->isVisible()) {
        m_lock->setVisible(false);
    }
}

// Needs a display; showNpcObject checks for it before calling.
void CSNGCatInnerTableObj::drawServedFrame()
{
    const std::size_t frames = m_display->getAniFrames().size();
    // A display script without frames has nothing to draw from.
    if (frames == 0)
        return;
    // With 5 frames a random 13 gives frame 3. A draw that lands on the left-over frame falls back
    // to 0, as that frame is set by showNpcObject itself.
    unsigned frame = static_cast<unsigned>(static_cast<unsigned long>(lrand48()) % frames);
    if (frame == kLeftOverFrame)
        frame = 0;
    m_display->ChangeFrame(frame);
}

// Two guests sitting down raise the count to 2, with a frame drawn for the first only. When one
// leaves, the count falls to 1 and a new frame is drawn; when the last leaves, the display is
// hidden. A call with leftOver shows the left-over frame and does not touch the count.
void CSNGCatInnerTableObj::showNpcObject(bool show, int leftOver)
{
    if (!m_display)
        return;
    if (show) {
        if (m_sitDownCount == 0)
            drawServedFrame();
        // While matching, the guest is still counted but the display is not switched on.
        if (!m_matching)
            m_display->setVisible(true);
        ++m_sitDownCount;
        return;
    }
    if (leftOver != 0) {
        m_display->setVisible(true);
        m_display->ChangeFrame(kLeftOverFrame);
        return;
    }
    if (m_sitDownCount > 1) {
        --m_sitDownCount;
        drawServedFrame();
    } else {
        m_display->setVisible(false);
        m_sitDownCount = 0;
    }
}

void CSNGCatInnerTableObj::reset(bool littered)
{
    if (littered) {
        // The parameter hides the method of the same name, hence the explicit this. This branch
        // leaves the count and the display as they are.
        if (m_lock && m_lock->isVisible() && this->littered())
            m_lock->setVisible(false);
        return;
    }
    m_matching = false;
    m_sitDownCount = 0;
    if (m_display)
        m_display->setVisible(false);
}

void CSNGCatInnerTableObj::setMatching(bool matching)
{
    if (m_display)
        m_display->setVisible(!matching);
    m_matching = matching;
}

void CSNGCatInnerTableObj::checkAttachAble(bool showText)
{
    const CSNGObjectInfo* info = getObjInfo();
    if (!info)
        return;
    const engine::Point t = info->getMapPos();
    // A table at (10, 10) looks at (10, 12), (10, 8), (12, 10) and (8, 10).
    const std::array<engine::Point, 4> places{engine::Point{t.x, t.y + 2}, engine::Point{t.x, t.y - 2},
                                              engine::Point{t.x + 2, t.y}, engine::Point{t.x - 2, t.y}};
    for (const engine::Point& place : places) {
        auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(
            worldApi().VAZPanZoomLayer.getObjectAtPosition(place, kTypeChair, true, nullptr));
        // A chair beside the table counts only if it depends on this very table, so a neighbour's
        // chair does not lift the lock.
        if (chair && chair->getdependencyTable() == this) {
            if (m_lock)
                m_lock->setVisible(false);
            return;
        }
    }
    if (m_lock)
        m_lock->setVisible(true);
    if (showText)
        setDisableText(kTextNoChair);
}

void CSNGCatInnerTableObj::clearTrashToTabel()
{
    m_disable = false;
    if (CSNGObjectInfo* info = getObjInfo())
        info->setLitterStatus(0);
    cafe_fly::reward(cafe_fly::worldPosition(*this), cafe_fly::kExp, 1);
    // Decides the lock afresh, since setDisableLock does not show it on a littered table.
    checkAttachAble(false);
    worldApi().CSNGBaseMapMgr.CheckPossbleObject(false);
}

void CSNGCatInnerTableObj::EndDisableChairText()
{
    if (engine::Node* text = getChildByTag(kTagDisableText))
        text->removeFromParentAndCleanup(true);
}

void CSNGCatInnerTableObj::describe(std::string& out) const
{
    CSNGCatInnerObj::describe(out);
    // The served value is the present count of seated guests, not a running total.
    out += engine::formatString(" disable=%d served=%d", m_disable ? 1 : 0, static_cast<int>(m_sitDownCount));
}
