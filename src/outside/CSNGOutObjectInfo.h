#pragma once
// The record of one object on the outside grounds: its server id, item identity, tile, mirror,
// the favour of a friend, and the construction and durability counters of a production building.
// Owned by its object (reference counted, never autoreleased).
#include <cstdint>
#include <string>

#include "data/GameProperty.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class CSNGOutObjectInfo : public engine::Ref {
public:
    CSNGOutObjectInfo() = default;

    // Tile on the outside grid (whole numbers).
    CZQ_GAME_PROPERTY(engine::Point, MapPos) = engine::Point();
    CZQ_GAME_PROPERTY(int32_t, CafeId) = 0;
    // The server's id; 0 until the server gave one; obstacles use 1000000 + their layout position.
    CZQ_GAME_PROPERTY(int32_t, ObjsId) = 0;
    CZQ_GAME_PROPERTY(int32_t, ObjType) = 0;
    CZQ_GAME_PROPERTY(int32_t, ObjSubType) = 0;
    CZQ_GAME_PROPERTY(int32_t, ObjSpriteFrame) = 0;
    // Running number the manager gave when the object was added.
    CZQ_GAME_PROPERTY(int32_t, Index) = 0;
    CZQ_GAME_PROPERTY(std::string, FileName) = std::string();
    CZQ_GAME_PROPERTY(uint8_t, Mirror) = 0;
    CZQ_GAME_PROPERTY(int32_t, FavorId) = 0;
    CZQ_GAME_PROPERTY(std::string, FavorName) = std::string();
    CZQ_GAME_PROPERTY(int32_t, FavorFriendType) = 0;
    CZQ_GAME_PROPERTY(std::string, FavorFaceBookId) = std::string();
    // Order slots of a production building.
    CZQ_GAME_PROPERTY(int32_t, SlotCount) = 2;
    // Server second at which construction started.
    CZQ_GAME_PROPERTY(uint32_t, CreateTime) = 0;
    // Construction finished and the building opened.
    CZQ_GAME_PROPERTY(bool, isBuilding) = false;
    // Durability counter of a production building.
    CZQ_GAME_PROPERTY(int16_t, DRB) = 0;

public:
    bool sameItem(int type, int subtype, int frame) const
    {
        return m_ObjType == type && m_ObjSubType == subtype && m_ObjSpriteFrame == frame;
    }
    // A copy of every field: an object's copy must not share the record it owns.
    engine::RefPtr<CSNGOutObjectInfo> clone() const
    {
        engine::RefPtr<CSNGOutObjectInfo> c(new CSNGOutObjectInfo);
        c->release();
        c->m_MapPos = m_MapPos;
        c->m_CafeId = m_CafeId;
        c->m_ObjsId = m_ObjsId;
        c->m_ObjType = m_ObjType;
        c->m_ObjSubType = m_ObjSubType;
        c->m_ObjSpriteFrame = m_ObjSpriteFrame;
        c->m_Index = m_Index;
        c->m_FileName = m_FileName;
        c->m_Mirror = m_Mirror;
        c->m_FavorId = m_FavorId;
        c->m_FavorName = m_FavorName;
        c->m_FavorFriendType = m_FavorFriendType;
        c->m_FavorFaceBookId = m_FavorFaceBookId;
        c->m_SlotCount = m_SlotCount;
        c->m_CreateTime = m_CreateTime;
        c->m_isBuilding = m_isBuilding;
        c->m_DRB = m_DRB;
        return c;
    }
};
