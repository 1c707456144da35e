#pragma once
// The record of one cafe object, on the map or in the inventory: server id, item identity, tile
// position, and the counters and timers that the object kinds use. Whoever creates it owns it
// (reference counted, never autoreleased).
#include <cstdint>
#include <string>

#include "data/GameProperty.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class CSNGObjectInfo : public engine::Ref {
public:
    CSNGObjectInfo() = default;

    CZQ_GAME_PROPERTY(engine::Point, MapPos) = engine::Point();
    CZQ_GAME_PROPERTY(int32_t, CafeId) = 0;
    // The server's id (`OID`), also called the object's database index.
    CZQ_GAME_PROPERTY(uint32_t, ObjsId) = 0;
    CZQ_GAME_PROPERTY(int32_t, ObjType) = 0;
    CZQ_GAME_PROPERTY(int32_t, ObjSubType) = 0;
    CZQ_GAME_PROPERTY(int32_t, ObjSpriteFrame) = 0;
    // Position in its list (inventory order).
    CZQ_GAME_PROPERTY(int32_t, Index) = 0;
    CZQ_GAME_PROPERTY(std::string, FileName) = std::string();
    CZQ_GAME_PROPERTY(uint8_t, Mirror) = 0;
    // Object growing on this one (a machine's product points at its machine); -1 none.
    CZQ_GAME_PROPERTY(int32_t, CropObjId) = -1;
    CZQ_GAME_PROPERTY(int32_t, FavorId) = 0;
    CZQ_GAME_PROPERTY(std::string, FavorName) = std::string();
    CZQ_GAME_PROPERTY(std::string, FavorFriend_url) = std::string();
    CZQ_GAME_PROPERTY(int32_t, FavorFriendType) = 0;
    CZQ_GAME_PROPERTY(std::string, FavorFacebookId) = std::string();
    CZQ_GAME_PROPERTY(uint32_t, Count) = 1;
    CZQ_GAME_PROPERTY(int32_t, Time) = 0;
    CZQ_GAME_PROPERTY(uint8_t, LitterStatus) = 0;
    // Seconds as a double: it may hold a server second, which a float rounds to 128 s steps.
    CZQ_GAME_PROPERTY(double, DurationTime) = 0.0;
    CZQ_GAME_PROPERTY(int32_t, StartTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, GoAttrTime) = 0;
    CZQ_GAME_PROPERTY(int8_t, ActionState) = 0;
    // Server time it went into the inventory (`IIT`).
    CZQ_GAME_PROPERTY(int32_t, InInvenTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, Current_Slot) = 0;
    CZQ_GAME_PROPERTY(uint32_t, BuildTime) = 0;
    CZQ_GAME_PROPERTY(int8_t, BuildCnk) = 0;
    CZQ_GAME_PROPERTY(int32_t, PetToy_UsedCount) = 0;
    CZQ_GAME_PROPERTY(int16_t, DRB) = 0;

public:
    bool sameItem(int type, int subtype, int frame) const
    {
        return m_ObjType == type && m_ObjSubType == subtype && m_ObjSpriteFrame == frame;
    }
};
