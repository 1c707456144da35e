#pragma once
// The record of one cafe object, on the map or in the inventory: server id, item identity, tile
// position, and the counters and timers that the object kinds use. Whoever creates it owns it
// (reference counted, never autoreleased).
#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "player/PlayerField.h"

class CSNGObjectInfo : public engine::Ref {
public:
    CSNGObjectInfo() = default;

    PLAYER_FIELD(engine::Point, MapPos, engine::Point());
    PLAYER_FIELD(int32_t, CafeId, 0);
    // The server's id (`OID`), also called the object's database index.
    PLAYER_FIELD(uint32_t, ObjsId, 0);
    PLAYER_FIELD(int32_t, ObjType, 0);
    PLAYER_FIELD(int32_t, ObjSubType, 0);
    PLAYER_FIELD(int32_t, ObjSpriteFrame, 0);
    // Position in its list (inventory order).
    PLAYER_FIELD(int32_t, Index, 0);
    PLAYER_FIELD(std::string, FileName, std::string());
    PLAYER_FIELD(uint8_t, Mirror, 0);
    // Object growing on this one (a machine's product points at its machine); -1 none.
    PLAYER_FIELD(int32_t, CropObjId, -1);
    PLAYER_FIELD(int32_t, FavorId, 0);
    PLAYER_FIELD(std::string, FavorName, std::string());
    PLAYER_FIELD(std::string, FavorFriend_url, std::string());
    PLAYER_FIELD(int32_t, FavorFriendType, 0);
    PLAYER_FIELD(std::string, FavorFacebookId, std::string());
    PLAYER_FIELD(uint32_t, Count, 1);
    PLAYER_FIELD(int32_t, Time, 0);
    PLAYER_FIELD(uint8_t, LitterStatus, 0);
    PLAYER_FIELD(float, DurationTime, 0.0f);
    PLAYER_FIELD(int32_t, StartTime, 0);
    PLAYER_FIELD(int32_t, GoAttrTime, 0);
    PLAYER_FIELD(int8_t, ActionState, 0);
    // Server time it went into the inventory (`IIT`).
    PLAYER_FIELD(int32_t, InInvenTime, 0);
    PLAYER_FIELD(int32_t, Current_Slot, 0);
    PLAYER_FIELD(uint32_t, BuildTime, 0);
    PLAYER_FIELD(int8_t, BuildCnk, 0);
    PLAYER_FIELD(int32_t, PetToy_UsedCount, 0);
    PLAYER_FIELD(int16_t, DRB, 0);

public:
    bool sameItem(int type, int subtype, int frame) const
    {
        return m_ObjType == type && m_ObjSubType == subtype && m_ObjSpriteFrame == frame;
    }
};
