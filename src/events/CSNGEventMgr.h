#pragma once
// The cafe events the server runs now: the cafe event (`EV`), the second event beside it (`EV2`)
// and the pet-matching event (`POD`), read from cafe/get_cafe_event; whether each runs, the
// effects of the two event objects in the cafe, the refresh of both event windows and the HUD
// icon, and the checks other features ask (pet-hotel sale, pet-matching bonus).
// A singleton node created on first use and kept for the run.
//
// File map: CSNGEventMgr.cpp (records, parsing, checks), CSNGEventMgrRequests.cpp (loading).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Node.h"

class AsyncHttpClient;
class AsyncHttpResponse;
namespace rapidxml {
template <class Ch>
class xml_node;
}

// One required item or reward item by its identity triple; present when the type is not 0.
struct EventItemId {
    uint8_t type = 0;
    uint8_t subtype = 0;
    uint8_t frame = 0;
};

// One reward tier: reached once `goal` items are delivered.
struct RewardTier {
    uint8_t lead = 0;  // stored as read, not interpreted
    EventItemId item;
    uint8_t count = 0;
    int32_t goal = 0;
};

// One cafe event as the answer gives it.
struct EventDataItem {
    uint8_t EventType = 0;
    std::array<EventItemId, 3> CompareItems{};
    // Tier 3 first and tier 1 last, as the record stores them; `tier(n)` reads tier n.
    std::array<RewardTier, 3> Reward{};
    int32_t Start = 0;
    int32_t End = 0;
    float fCompare = 0;
    std::string Npc;
    std::string Image;
    std::string Title;
    std::string Explain;

    const RewardTier& tier(int n) const { return Reward[static_cast<std::size_t>(3 - n)]; }
    RewardTier& tier(int n) { return Reward[static_cast<std::size_t>(3 - n)]; }
    // Required items present (type not 0): 0 to 3.
    int itemCount() const;
};

class CSNGEventMgr : public engine::Node {
public:
    // Server ids of the two event objects placed in the own cafe.
    static constexpr int kEventObjectId = -1013;
    static constexpr int kDeliveryObjectId = -1025;
    static constexpr int kTextNoEvent = 430;  // no event runs (an empty or refused answer, an ended event)

    static CSNGEventMgr* getInstance();
    // Drops the singleton; the next access makes an empty one.
    static void deleteInstance();

    // --- loading (CSNGEventMgrRequests.cpp) ---
    // fromLogin: the answer kept by the login's blocking read; else asks the server again.
    void get_cafe_event(bool fromLogin);
    void recive_get_cafe_event(AsyncHttpClient* client, AsyncHttpResponse* response);
    // Parses one answer. `fresh` is a server's answer just received: only such an answer sets the
    // clock, a text kept since the login carries a stale stamp.
    void read_server_get_cafe_event(const char* answer, bool fresh = true);
    // Redraws both windows and the HUD icon after a parse.
    void refresh();

    // --- checks ---
    float fnPetHotelGachaSaleEventCheck() const;
    int fnPetMatchingEventCheck() const;
    int64_t fnPetMatchingEventTimer() const;

    bool getisEventCheck() const { return isEventCheck; }
    void setisEventCheck(bool on) { isEventCheck = on; }
    bool getisEventCheck2() const { return isEventCheck2; }
    void setisEventCheck2(bool on) { isEventCheck2 = on; }

    const EventDataItem* getEventData() const { return pEventData.get(); }
    const EventDataItem* getEventData2() const { return pEventData2.get(); }
    int getnEventType() const { return nEventType; }
    int getnEventType2() const { return nEventType2; }
    int getnEventCount() const { return nEventCount; }
    void setnEventCount(int n) { nEventCount = n; }
    int getnPetMatchingKind() const { return nPetMatchingKind; }
    int getnPetMatchingValue() const { return nPetMatchingValue; }

    // The "^"/"#" lists of an answer; nullopt (the list refused) when a field is not a number of
    // its width. Empty fields read 0 and keep their place.
    static std::optional<std::array<EventItemId, 3>> readCompareItems(const std::string& text);
    static std::optional<std::array<RewardTier, 3>> readRewards(const std::string& text);

    std::string_view kindName() const override { return "CSNGEventMgr"; }

private:
    CSNGEventMgr() = default;

    // A new record from an `EV` or `EV2` node of a type other than 0.
    static std::unique_ptr<EventDataItem> readEvent(rapidxml::xml_node<char>* node, int type);
    // The effect sprite of an event object: shown and animated, or stopped and hidden.
    static void showObjectEffect(int objectId, bool on);

    std::unique_ptr<EventDataItem> pEventData;
    std::unique_ptr<EventDataItem> pEventData2;
    int nEventCount = 0;
    int nEventType = 0;
    int nEventType2 = 0;
    bool isEventCheck = false;
    bool isEventCheck2 = false;
    int nPetMatchingKind = 0;
    int nPetMatchingValue = 0;
    int64_t nPetMatchingStart = 0;
    int64_t nPetMatchingEnd = 0;
};
