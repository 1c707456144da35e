#pragma once
// The player record: every number of the player's own cafe and manager. The server sends it as
// the `UD` element of a `User` node; the local form is "Data/UserData.xml" (read, never written).
#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <rapidxml/rapidxml.hpp>

#include "data/CellConvert.h"
#include "data/GameProperty.h"
#include "engine/core/Ref.h"

// Field list: type, name, value of a new record. Declaration order is the getter/setter order.
#define USERDATA_FIELDS(X)                                  \
    X(std::string, GoogleId, {})                            \
    X(int32_t, AccountId, 0)                                \
    X(int32_t, CafeId, 0)                                   \
    X(std::string, LoginId, {})                             \
    X(int32_t, Sex, -1)                                     \
    X(std::string, Name, {})                                \
    X(uint16_t, Level, 0)                                   \
    X(uint32_t, EXP, 0)                                     \
    X(uint32_t, REXP, 0)                                    \
    X(uint32_t, Gold, 0)                                    \
    X(uint32_t, RealGold, 0)                                \
    X(uint32_t, Cash, 0)                                    \
    X(uint32_t, RealCash, 0)                                \
    X(uint32_t, CurrentMaxPet, 0)                           \
    X(uint32_t, PetFood, 0)                                 \
    X(uint8_t, VillaCount, 0)                               \
    X(uint32_t, CurrentDrinkCount, 0)                       \
    X(uint32_t, CurrentMaxDrink, 0)                         \
    X(uint16_t, CurQuestIndex, 0)                           \
    X(float, CafeAppeal, 10.0f)                             \
    X(uint8_t, PetMatchEnterCount, 0)                       \
    X(uint16_t, CurQuestProgress, 0)                        \
    X(uint32_t, FruiteCount, 0)                             \
    X(uint8_t, Refri_UpgradeCount, 0)                       \
    X(uint8_t, Mixer_UpgradeCount, 0)                       \
    X(uint32_t, PetBoxCount, 0)                             \
    X(uint8_t, SnackBooth_UpgradeCount, 0)                  \
    X(uint8_t, Oven_UpgradeCount, 0)                        \
    X(uint8_t, OrderCombo, 0)                               \
    X(int16_t, UserHp, 0)                                   \
    X(int16_t, ChargeHp, 1)                                 \
    X(int16_t, AddChargeHp, 0)                              \
    X(int32_t, HpTime, 0)                                   \
    X(int16_t, UserHealthStat, 14)                          \
    X(int16_t, UserSkillStat, 1)                            \
    X(int16_t, UserKindnessStat, 1)                         \
    X(uint8_t, UserHealthLevel, 0)                          \
    X(uint8_t, UserSkillLevel, 0)                           \
    X(uint8_t, UserKindnessLevel, 0)                        \
    X(uint32_t, LastFavorTime, 0)                           \
    X(uint8_t, FavoerCount, 0)                              \
    X(uint8_t, VisitCount, 0)                               \
    X(std::string, FacebookName, {})                        \
    X(std::string, FacebookUrl, {})                         \
    X(std::string, FacebookId, {})                          \
    X(bool, KaKaoBlocked, false)                            \
    X(uint8_t, AttentionCnt, 0)                             \
    X(int32_t, ReviewCount, 0)                              \
    X(bool, KakaoProfileShow, true)                         \
    X(double, LastLuckyTime, 0.0)                           \
    X(int32_t, PackageLevel, 0)                             \
    X(uint8_t, MaxTruckCount, 0)                            \
    X(uint8_t, NowTruckCount, 0)                            \
    X(uint32_t, TourBusTime, 0)                             \
    X(int32_t, AD_StartTime, 0)                             \
    X(int32_t, SellStandSlot, 0)                            \
    X(int32_t, TourBusCount, 0)                             \
    X(uint32_t, SpeedyEndTime, 0)                           \
    X(uint32_t, SpeedyUseTime, 0)                           \
    X(uint32_t, BusTime, 0)                                 \
    X(uint32_t, SalonTime, 0)                               \
    X(uint32_t, MagicTime, 0)                               \
    X(uint32_t, SpeedyTime, 0)                              \
    X(uint32_t, FlowerTime, 0)                              \
    X(uint32_t, HotelTime, 0)                               \
    X(uint32_t, SecretGardenTime, 0)                        \
    X(uint32_t, DressShopTime, 0)                           \
    X(uint32_t, UpgradeObjTime, 0)                          \
    X(int32_t, QIdx_Tuto, 1)                                \
    X(int32_t, QIdx_Salong, 1)                              \
    X(int32_t, QIdx_Speedy, 1)                              \
    X(int32_t, QIdx_Bus, 1)                                 \
    X(int32_t, QIdx_Magic, 1)                               \
    X(int32_t, QIdx_Expand, 1)                              \
    X(int32_t, QIdx_Garden, 1)                              \
    X(int32_t, QIdx_DressShop, 1)                           \
    X(int32_t, QIdx_Daily, 1)                               \
    X(int32_t, QIdx_AvataUpgrade, 1)                        \
    X(int32_t, QIdx_HurdleDelete, 1)                        \
    X(int32_t, QIdx_UpgradeObj, 1)                          \
    X(int32_t, QIdx_HotelObj, 1)                            \
    X(int32_t, StampCnt, 0)                                 \
    X(int32_t, EventCount, 0)                               \
    X(uint32_t, BFCafeID, 0)                                \
    X(uint32_t, BFTitleIndex, 0)                            \
    X(int32_t, TitleIndex, 0)                               \
    X(int16_t, LMI, 0)                                      \
    X(uint32_t, LMUT, 0)                                    \
    X(uint32_t, BLMUT, 0)                                   \
    X(uint32_t, LMET, 0)                                    \
    X(int32_t, TimeCoupon, 0)                               \
    X(int32_t, SpeedyCoupon, 0)                             \
    X(uint8_t, FreeDyeCount, 0)                             \
    X(int32_t, PetCardCount, 0)                             \
    X(uint8_t, PetGachaCount, 0)                            \
    X(uint8_t, PetHotelSlotCount, 0)                        \
    X(int32_t, EventMileage, 0)

class UserData : public engine::Ref {
public:
    static constexpr int kGuestFriendlyCount = 10;

    UserData() = default;
    bool init() { return true; }
    // A new record with the defaults, autoreleased.
    static UserData* create() { return engine::create<UserData>(); }

    // Guest friendliness by guest number 1..10; 0 outside that range.
    int32_t getGuestFriendly(int number) const;
    void setGuestFriendly(int number, int32_t value);

    // Avatar coupon counts by coupon kind 1..6 (the avatar answer's "CP%d"); 0 outside that range.
    static constexpr int kAvataCouponKinds = 6;
    uint16_t getAvataCouponCount(int kind) const
    {
        return kind >= 1 && kind <= kAvataCouponKinds ? m_avataCoupons[static_cast<std::size_t>(kind - 1)] : 0;
    }
    void setAvataCouponCount(int kind, uint16_t count)
    {
        if (kind >= 1 && kind <= kAvataCouponKinds)
            m_avataCoupons[static_cast<std::size_t>(kind - 1)] = count;
    }

    // The current village quest of lines 1..7, written only by the village quest manager; 0
    // outside that range.
    static constexpr int kVillageQuestLines = 7;
    int32_t getVillageQuestIndex(int line) const
    {
        return line >= 1 && line <= kVillageQuestLines ? m_villageQuests[static_cast<std::size_t>(line - 1)] : 0;
    }
    void setVillageQuestIndex(int line, int32_t index)
    {
        if (line >= 1 && line <= kVillageQuestLines)
            m_villageQuests[static_cast<std::size_t>(line - 1)] = index;
    }

#define USERDATA_PROPERTY(type, name, init) CZQ_GAME_PROPERTY(type, name) = init;
    USERDATA_FIELDS(USERDATA_PROPERTY)
#undef USERDATA_PROPERTY
    std::array<int32_t, kGuestFriendlyCount> m_guestFriendly{};
    std::array<uint16_t, kAvataCouponKinds> m_avataCoupons{};
    std::array<int32_t, kVillageQuestLines> m_villageQuests{};
};

// Attribute reads of the record's XML forms. Numbers take the attribute's longest numeric prefix
// (0 when missing or malformed) truncated toward zero into the field's width; each read takes the
// attribute off its element.
namespace userdata_xml {

// A number converted to an integer width, truncating toward zero; out-of-range values wrap as the
// 64-bit integer would, and numbers past the 64-bit range saturate at the field's range (wrapTo).
// Floating-point and flag fields take the truncated 64-bit value. Not for record fields: those
// go through fieldValue.
template <class T>
T toWidth(double v)
{
    if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
        return wrapTo<T>(v);
    else
        return static_cast<T>(clampTo<int64_t>(v));
}

// A record field's value from a read number: integers truncated toward zero, floats as read.
// A number outside the field's range (or NaN, or infinite) is refused: a faulty server's
// 2147483647 or 1e30 must neither wrap nor be saturated into a level, a balance or a timer the
// server never sent, so the field keeps what it holds (a new record's default, or the value the
// last sound answer gave).
template <class T>
std::optional<T> fieldValue(double v)
{
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if (!std::isfinite(v))
        return std::nullopt;
    if constexpr (std::is_integral_v<T>) {
        static_assert(sizeof(T) <= 4, "bounds exact in a double");
        const double whole = std::trunc(v);
        if (whole < static_cast<double>(std::numeric_limits<T>::min()) ||
            whole > static_cast<double>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(whole);
    } else {
        if (std::fabs(v) > static_cast<double>(std::numeric_limits<T>::max()))
            return std::nullopt;
        return static_cast<T>(v);
    }
}

double number(rapidxml::xml_node<char>* element, const char* name);
// The attribute's text; empty when missing.
std::string text(rapidxml::xml_node<char>* element, const char* name);
// A Base64 attribute decoded (standard alphabet); empty when missing or undecodable.
std::string base64Text(rapidxml::xml_node<char>* element, const char* name);

// Standard-alphabet Base64; padding optional, whitespace skipped; nullopt-like empty result with
// `ok` false on a character outside the alphabet.
std::string base64Decode(const std::string& in, bool* ok = nullptr);

} // namespace userdata_xml
