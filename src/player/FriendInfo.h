#pragma once
// The friend record shared by the social features: who the friend is, how the friend looks,
// and the friendship, favour and visit timers. The friend lists fill the fields below.
#include <array>
#include <cstdint>
#include <string>

#include "data/GameProperty.h"

class FriendInfo {
public:
    // Avatar look slots hold kinds 20 to 26.
    static constexpr int kLookSlots = 7;
    static constexpr int kFirstLookKind = 20;

    FriendInfo() = default;
    virtual ~FriendInfo() = default;

    // Position given by the record's owner; -1 until it gives one.
    CZQ_GAME_PROPERTY(int32_t, Index) = -1;
    CZQ_GAME_PROPERTY(int32_t, CafeId) = 0;
    CZQ_GAME_PROPERTY(std::string, Name) = std::string();
    CZQ_GAME_PROPERTY(int32_t, ManagerSex) = 0;
    CZQ_GAME_PROPERTY(int32_t, Level) = 1;
    CZQ_GAME_PROPERTY(int32_t, BestFriend) = 0;
    CZQ_GAME_PROPERTY(int32_t, HelpCount) = 0;
    CZQ_GAME_PROPERTY(int32_t, FavorTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, FavorTime2) = 0;
    // Whole days since the friend's last login.
    CZQ_GAME_PROPERTY(int32_t, LoginTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, SellStandSlot) = 0;
    CZQ_GAME_PROPERTY(std::string, FacebookName) = std::string();
    // Picture address.
    CZQ_GAME_PROPERTY(std::string, FacebookUrl) = std::string();
    // Social id; "no_Id" when the answer has none.
    CZQ_GAME_PROPERTY(std::string, FacebookId) = std::string();
    CZQ_GAME_PROPERTY(bool, bBlocked) = false;
    // The messenger sign-in platform's nickname, image, id and resolved image address.
    CZQ_GAME_PROPERTY(std::string, KaKaoNickName) = std::string();
    CZQ_GAME_PROPERTY(std::string, KaKaoImgUrl) = std::string();
    CZQ_GAME_PROPERTY(std::string, KaKaoId) = std::string();
    CZQ_GAME_PROPERTY(std::string, KaKaoImgRealUrl) = std::string();
    // Where the profile picture is downloaded from.
    CZQ_GAME_PROPERTY(std::string, DownUrl) = std::string();
    CZQ_GAME_PROPERTY(bool, ProfileShow) = true;
    CZQ_GAME_PROPERTY(int32_t, FriendType) = 0;
    CZQ_GAME_PROPERTY(int32_t, BusTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, SalonTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, MagicTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, SpeedyTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, FlowerTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, HotelTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, SecretGardenTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, DressShopTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, UpgradeObjTime) = 0;
    CZQ_GAME_PROPERTY(int32_t, FriendTime) = 0;
    // Favour count of the day and the time of the last favour.
    CZQ_GAME_PROPERTY(int32_t, FVC) = 0;
    CZQ_GAME_PROPERTY(int32_t, FVT) = 0;
    CZQ_GAME_PROPERTY(uint8_t, FavorCount) = 0;
    // Friendship state (`FT`): 1 a friend.
    CZQ_GAME_PROPERTY(uint16_t, CafeStatus) = 0;
    CZQ_GAME_PROPERTY(uint16_t, FriendTitleIndex) = 0;
    CZQ_GAME_PROPERTY(uint16_t, BusHelpCount) = 0;

public:
    // Look slot 0..6 (kinds 20..26).
    int getLookKind(int slot) const { return validSlot(slot) ? m_lookKinds[static_cast<std::size_t>(slot)] : 0; }
    int getLookValue(int slot) const { return validSlot(slot) ? m_lookValues[static_cast<std::size_t>(slot)] : 0; }
    void setLookValue(int slot, int value)
    {
        if (validSlot(slot))
            m_lookValues[static_cast<std::size_t>(slot)] = value;
    }
    // The value of the slot holding `kind`; 0 for a kind no slot holds.
    int getLookValueOfKind(int kind) const { return getLookValue(kind - kFirstLookKind); }

private:
    static bool validSlot(int slot) { return slot >= 0 && slot < kLookSlots; }

    std::array<int, kLookSlots> m_lookKinds{20, 21, 22, 23, 24, 25, 26};
    // The looks worn until the friend's own are known.
    std::array<int, kLookSlots> m_lookValues{4, 2, 2, 2, 2, 2, 2};
};
