/*
 * Draws a chair in one of four directions and decides whether it can be used. checkAttachAble
 * first looks for a path from the door, then for a table two tiles ahead, then for a free place at
 * it, and leaves the outcome in m_table, m_disable and the lock picture. Chairs see each other
 * through the tables they are bound to, so at a crowded table the order in which they are checked
 * decides who gets a place. The moving copy shares the drawing code but skips these checks.
 */
#include "cafe/CSNGCatInnerChairObj.h"

#include <array>
#include <cstdint>
#include <string>

#include "data/CZQSprPacker.h"
#include "engine/platform/Log.h"
#include "engine/render/Sprite.h"
#include "cafe/CafeLayers.h"
#include "hud/HudApi.h"
#include "world/CZQPathFinder.h"
#include "world/WorldApi.h"

namespace {

constexpr const char* kObjectPack = "Data/Pack/Object.Pack";
constexpr uint8_t kCopyOpacity = 150;

// A tile as the path search takes it: each coordinate truncated to a byte.
stPOINT bytes(float x, float y)
{
    // Only the low byte of the whole part is kept: 3.9 becomes 3 and -1 becomes 255.
    return stPOINT{static_cast<uint8_t>(static_cast<int>(x)), static_cast<uint8_t>(static_cast<int>(y))};
}

bool faces(int direction) { return direction >= 0 && direction <= 3; }

// Directions 1 and 2 face away: the back half is drawn instead of the chair.
bool showsBack(int direction) { return direction == 1 || direction == 2; }

bool putBarShown() { return hudApi().CZQWndControler.getPutObjectWnd(); }

} // namespace

CSNGCatInnerChairObj::~CSNGCatInnerChairObj() = default;

engine::Point CSNGCatInnerChairObj::servedTile(engine::Point chair, int direction)
{
    // A chair at (10, 10) facing 0 serves (10, 12), and facing 1 it serves (8, 10). Values outside
    // 0 to 3 fall into the last case, so callers use the result only when faces() holds.
    switch (direction) {
    case 0: return {chair.x, chair.y + 2};
    case 1: return {chair.x - 2, chair.y};
    case 2: return {chair.x, chair.y - 2};
    default: return {chair.x + 2, chair.y};
    }
}

void CSNGCatInnerChairObj::Create()
{
    CZQSprPacker::getPacker()->ReadSprGamePacker(kObjectPack, true);
    build();
}

void CSNGCatInnerChairObj::CreateCopy()
{
    m_copy = true;
    build();
}

void CSNGCatInnerChairObj::build()
{
    const CSNGObjectInfo* info = getObjInfo();
    if (!info)
        return;
    const std::string& file = info->getFileName();
    // The name is cut at "front": "x_front.spr" gives "x_back.spr". A name without that word is
    // kept whole and "back.spr" is added to its end.
    const std::string backName = file.substr(0, file.find("front")) + "back.spr";
    // This test and the one for the lock let build run again without adding a second child.
    if (!m_back) {
        // A back script that does not load leaves the half out.
        if (CZQBaseSprite* half = CZQBaseSprite::create(backName.c_str())) {
            half->setAnchorPoint({0, 0});
            half->ChangeFrame(static_cast<unsigned>(info->getObjSpriteFrame() < 0 ? 0 : info->getObjSpriteFrame()));
            addChild(half, 0);
            m_back = half;
        }
    }
    if (!m_lock) {
        if (engine::Sprite* lock = engine::Sprite::create(kLockPicture)) {
            lock->setAnchorPoint({0, 0});
            addChild(lock, 1);
            m_lock = lock;
        }
    }
    if (m_back)
        m_back->setOpacity(m_copy ? kCopyOpacity : 255);
    // A real chair begins locked, matching m_disable's initial true, until checkAttachAble finds
    // it a table.
    if (m_lock)
        m_lock->setVisible(!m_copy);
    showDirection(info->getMirror());
}

void CSNGCatInnerChairObj::showDirection(int direction)
{
    // An unknown direction leaves the present look untouched.
    if (!faces(direction))
        return;
    const bool back = showsBack(direction);
    if (m_back) {
        m_back->setVisible(back);
        m_back->setFlipX(direction == 1);
    }
    // Two pictures cover four directions: 0 is the front, 1 the back flipped, 2 the back and 3 the
    // front flipped.
    setFlipX(direction == 1 || direction == 3);
    // The chair's own picture is hidden through its opacity and not its visibility, because the
    // back half and the lock are its children and still have to show.
    engine::Sprite::setOpacity(back ? 0 : (m_copy ? kCopyOpacity : 255));
}

void CSNGCatInnerChairObj::setMirrorEffrct(int mirror)
{
    CSNGObjectInfo* info = getObjInfo();
    if (!info)
        return;
    if (mirror < 0) {
        const int now = info->getMirror();
        if (faces(now)) {
            // Wraps round: 2 goes to 3, and 3 goes to 0.
            const int next = (now + 1) % 4;
            // A chair turned to face the viewer again is drawn whole, copy or not.
            const bool wasCopy = m_copy;
            // showDirection chooses the opacity from m_copy, so the flag is lowered just for that
            // call. A copy turning from 2 to 3 is therefore drawn at 255 and not at 150.
            if (next == 3)
                m_copy = false;
            showDirection(next);
            m_copy = wasCopy;
            info->setMirror(static_cast<uint8_t>(next));
        }
    } else if (mirror <= 3) {
        showDirection(mirror);
    }
    worldApi().VAZPanZoomLayer.createSelectStroke();
    // Puts the chair back on the tile in its record; a copy stays where it is.
    if (!m_copy)
        setPosition(worldApi().VAZPanZoomLayer.getLocationFromTilePos(info->getMapPos()));
}

void CSNGCatInnerChairObj::setPutSelectOpacity()
{
    const CSNGObjectInfo* info = getObjInfo();
    if (!info || !faces(info->getMirror()))
        return;
    const bool back = showsBack(info->getMirror());
    // One half gets full opacity and the other none, for a copy as well.
    engine::Sprite::setOpacity(back ? 0 : 255);
    if (m_back)
        m_back->setOpacity(back ? 255 : 0);
}

void CSNGCatInnerChairObj::setObjOpacity(unsigned char opacity)
{
    const CSNGObjectInfo* info = getObjInfo();
    if (!info || !faces(info->getMirror()))
        return;
    // Only the half on show is changed. Raising the front's opacity while the chair faces away
    // would draw both pictures at once.
    if (showsBack(info->getMirror())) {
        if (m_back)
            m_back->setOpacity(opacity);
    } else {
        engine::Sprite::setOpacity(opacity);
    }
}

void CSNGCatInnerChairObj::setDisableLock(bool disable)
{
    // Flag and lock change together here, whereas setDisable changes the flag alone.
    m_disable = disable;
    if (m_lock)
        m_lock->setVisible(disable);
}

void CSNGCatInnerChairObj::EndDisableChairText()
{
    if (engine::Node* text = getChildByTag(kTagDisableText))
        text->removeFromParentAndCleanup(true);
}

bool CSNGCatInnerChairObj::isSelected() const
{
    return worldApi().VAZPanZoomLayer.getSelectObject() == this;
}

void CSNGCatInnerChairObj::refuse(bool showText, int kind, bool checkBtnWhenSelected)
{
    m_disable = true;
    if (m_lock)
        m_lock->setVisible(true);
    // Letting go of the table frees the place, since boundAtTable counts only chairs still bound
    // to it.
    m_table.reset();
    // With checkBtnWhenSelected the button is touched only if this chair is the selected one;
    // without it a visible put bar is enough.
    if (putBarShown() && (!checkBtnWhenSelected || isSelected()))
        hudApi().CSNGPutObjectWnd.setCheckBtn(true);
    if (showText)
        setDisableText(kind);
}

int CSNGCatInnerChairObj::boundAtTable(const CSNGCatInnerTableObj* table, engine::Point tableTile, int direction) const
{
    // Side k of a table is where a chair facing (k + 2) % 4 serves it; this chair stands on its own.
    const std::array<engine::Point, 4> sides{engine::Point{tableTile.x, tableTile.y + 2},
                                             engine::Point{tableTile.x - 2, tableTile.y},
                                             engine::Point{tableTile.x, tableTile.y - 2},
                                             engine::Point{tableTile.x + 2, tableTile.y}};
    // A chair at (10, 10) facing 0 has its table at (10, 12). Its own side is (0 + 2) % 4 = 2, and
    // side 2 of that table is (10, 10) again.
    const int ownSide = (direction + 2) % 4;
    int count = 0;
    for (int k = 0; k < 4; ++k) {
        if (k == ownSide)
            continue;
        auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(
            worldApi().VAZPanZoomLayer.getObjectAtPosition(sides[static_cast<std::size_t>(k)], kTypeChair, true, nullptr));
        if (!chair || chair == this || !chair->getObjInfo() || chair->getObjInfo()->getObjType() != kTypeChair)
            continue;
        // Standing beside the table is not enough: the neighbour must face it and have been bound
        // to it by an earlier check.
        if (chair->getObjInfo()->getMirror() == (k + 2) % 4 && chair->getdependencyTable() == table)
            ++count;
    }
    return count;
}

void CSNGCatInnerChairObj::checkAttachAble(bool showText)
{
    if (m_copy)
        return;
    const CSNGObjectInfo* info = getObjInfo();
    if (!info)
        return;
    const engine::Point at = info->getMapPos();

    // Guests walk in through the door: a chair no path reaches is of no use.
    if (const CSNGCatInnerObj* door = cafe_layers::firstOnMap(kTypeDoor)) {
        CZQPathFinder* finder = CZQPathFinder::getInstance();
        const engine::Point from = door->getObjInfo()->getMapPos();
        const stPOINT start = bytes(from.x, from.y);
        // Any one of four tiles will do: for a chair at (10, 10) these are (9, 9), (9, 10), (10,
        // 9) and its own. The search stops at the first one reached.
        const std::array<stPOINT, 4> goals{bytes(at.x - 1, at.y - 1), bytes(at.x - 1, at.y), bytes(at.x, at.y - 1),
                                           bytes(at.x, at.y)};
        bool reached = false;
        for (const stPOINT& goal : goals) {
            if (!finder->PathFind(start, goal, false, false).empty()) {
                reached = true;
                break;
            }
        }
        if (!reached) {
            // Does the same as refuse, except that the check button is left alone.
            m_disable = true;
            if (m_lock)
                m_lock->setVisible(true);
            m_table.reset();
            if (showText)
                setDisableText(kTextNoPath);
            return;
        }
    }

    const int direction = info->getMirror();
    const engine::Point tableTile = servedTile(at, direction);
    auto* table = faces(direction) ? dynamic_cast<CSNGCatInnerTableObj*>(worldApi().VAZPanZoomLayer.getObjectAtPosition(
                                         tableTile, kTypeTable, true, nullptr))
                                   : nullptr;
    if (!table) {
        refuse(showText, kTextNoTable, false);
        return;
    }
    // The count leaves this chair out, so one other bound chair still lets it in as the second,
    // while two turn it away. A chair already bound can thus be checked again without blocking
    // itself.
    if (boundAtTable(table, tableTile, direction) >= kChairsPerTable) {
        refuse(showText, kTextNoTable, true);
        return;
    }
    m_table = table;
    if (m_lock)
        m_lock->setVisible(false);
    // A littered table makes its chairs unusable without a lock: clearing it frees them.
    m_disable = table->getDisable();
    if (isSelected() && putBarShown())
        hudApi().CSNGPutObjectWnd.setCheckBtn(true);
}

bool CSNGCatInnerChairObj::checkChairCount()
{
    const CSNGObjectInfo* info = getObjInfo();
    // A copy, a missing record or an unknown direction has no table to overfill, so the answer is
    // true.
    if (m_copy || !info || !faces(info->getMirror()))
        return true;
    const engine::Point tableTile = servedTile(info->getMapPos(), info->getMirror());
    auto* table = dynamic_cast<CSNGCatInnerTableObj*>(
        worldApi().VAZPanZoomLayer.getObjectAtPosition(tableTile, kTypeTable, true, nullptr));
    if (!table)
        return true;
    // Uses the same count as checkAttachAble but binds nothing and ignores the path from the door.
    return boundAtTable(table, tableTile, info->getMirror()) < kChairsPerTable;
}

void CSNGCatInnerChairObj::describe(std::string& out) const
{
    CSNGCatInnerObj::describe(out);
    // An unbound chair, or a table without a record, is written as table=0.
    const CSNGObjectInfo* table = m_table ? m_table->getObjInfo() : nullptr;
    out += engine::formatString(" disable=%d used=%d table=%u", m_disable ? 1 : 0, m_used ? 1 : 0,
                                table ? table->getObjsId() : 0u);
}

engine::Sprite* CSNGCatInnerChairObj::getStrokeCompanion() const
{
    // Facing away, the chair shows its back half: the outline is drawn of that.
    return m_back && m_back->isVisible() ? m_back.get() : nullptr;
}
