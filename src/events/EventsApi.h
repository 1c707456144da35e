#pragma once
// What other subsystems may call on cafe delivery events and monthly events. Each call names the
// class and method that answer it and the absent default: what the game does before this subsystem
// holds state.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Link.h"
#include "engine/core/Selectors.h"

struct tagMONTHEVENTDATA;
namespace rapidxml {
template <class Ch>
class xml_node;
}

// The running cafe event as the HUD's icon shows it.
struct CafeEventRecord {
    int type = 0;              // 2 gold bonus, 10 medals, 11 VIP cards, 12 and 13 others
    uint32_t end = 0;          // server seconds
    float value = 0;           // the bonus value
    std::string text1, text2;  // its two texts
};

// The running monthly event's banner on the HUD: the button's and the banner's sprite and frame,
// and its two text ids.
struct MonthEventBanner {
    std::string buttonSprite;
    int buttonFrame = 0;
    std::string bannerSprite;
    int bannerFrame = 0;
    int text1 = 0;
    int text2 = 0;
};

// A monthly-event reward as the reward popup lists it: its reward kind (ePACKAGE_COMPONENTS_TYPE),
// item and count.
struct MonthRewardItem {
    int kind = 0;
    int type = 0;
    int subtype = 0;
    int frame = 0;
    int count = 0;
};

// A monthly mission's reward item and its event points.
struct MonthMissionReward {
    MonthRewardItem item;
    int points = 0;
};

// The running monthly event's landmark-buff offer: the presentation record's picture file and its
// "^"-separated text ids.
struct MonthLandMarkBuffOffer {
    std::string sprite;
    std::string texts;
};

// The running monthly event's new pet-toy announcement: the help record's "package_update" flag,
// its two picture files and its "^"-separated text ids.
struct MonthPackageUpdate {
    int flag = 0;
    std::string leftSprite;
    std::string rightSprite;
    std::string texts;
};

struct EventsApi : engine::LinkTable {
    EventsApi() : LinkTable("events") {}

    // CZQMonthEventAdmin: the monthly events.
    struct CZQMonthEventAdminLinks : engine::LinkGroup {
        // (called at the loading's end) Reads the events of the login answer and the event tables,
        // then applies the cafe's state kept at login. Absent: no monthly event is known.
        engine::Link<void()> fnReadCsvFiles{this, "fnReadCsvFiles"};
        // An answer's monthly rank reward node. Absent: nothing shows.
        engine::Link<void(rapidxml::xml_node<char>* node)> fnMonthlyRankRewardShow{this, "fnMonthlyRankRewardShow"};
        // fnGetCafeMonthlyEvent(login, tab): applies the state kept at login (login true, nothing
        // sent), or loads the cafe's monthly state and opens the event window on a tab (0 missions,
        // 2 ranking, 3 mileage shop). Absent: nothing is sent.
        engine::Link<void(bool login, int tab)> fnGetCafeMonthlyEvent{this, "fnGetCafeMonthlyEvent"};
        // Counts a player's action towards the shown missions of its kind; type, subtype and frame
        // are the drawn item of kind 19 (the reward kind is not read). Absent: nothing is counted.
        engine::Link<void(int kind, int count, int id, int rewardKind, int type, int subtype, int frame)>
            fnCurrentMissionCountUp{this, "fnCurrentMissionCountUp"};
        // Checks whether the running event's missions are complete (after the cafe was rearranged).
        // Absent: nothing happens.
        engine::Link<void()> fnCompleteCheck{this, "fnCompleteCheck"};
        // Counts towards a type-2 mission. Absent: nothing happens.
        engine::Link<void(int mission, int count, int index)> fnType2CurrentMissionCountUp{
            this, "fnType2CurrentMissionCountUp"};
        // The landmark buff data (`LDI`) of an answer. Absent: nothing happens.
        engine::Link<void(const std::string& text)> fnSettingLandMarkBuffData{this, "fnSettingLandMarkBuffData"};
        // The current monthly event, chosen by the cafe's state; null while none runs. Absent: null.
        engine::Link<const tagMONTHEVENTDATA*()> getCurrentEvent{this, "getCurrentEvent"};
        // Seconds until the running monthly event ends (0 or less once over). Absent: 0.
        engine::Link<long()> fnCurrentEventaggregationTime{this, "fnCurrentEventaggregationTime"};
        // Seconds until the running monthly event's missions close (then it is totalled). Absent: 0.
        engine::Link<long()> fnCurrentEventTimer{this, "fnCurrentEventTimer"};
        // The running monthly event's type (1 or 2). Absent: 0.
        engine::Link<int()> getCurrentEventType{this, "getCurrentEventType"};
        // The number of missions shown: 3 for an event of type 1, the mission count minus one for
        // type 2, else 0. Absent: 0, no mission reward shows.
        engine::Link<int()> fnShowMissionCount{this, "fnShowMissionCount"};
        // The reward and points of the current event's mission at an index. Absent: none.
        engine::Link<std::optional<MonthMissionReward>(int index)> getMissionReward{this, "getMissionReward"};
        // The point reward of the current event at an index. Absent: none.
        engine::Link<std::optional<MonthRewardItem>(int index)> getPointReward{this, "getPointReward"};
        // The running event's landmark-buff offer when its presentation record has one. Absent:
        // none, no offer shows.
        engine::Link<std::optional<MonthLandMarkBuffOffer>()> getLandMarkBuffOffer{this, "getLandMarkBuffOffer"};
        // (called by the pet-toy announcement) The running event's help record's announcement
        // columns. Absent: none, the announcement never shows.
        engine::Link<std::optional<MonthPackageUpdate>()> getPackageUpdate{this, "getPackageUpdate"};
        // The running monthly event's banner description. Absent: none (no event).
        engine::Link<std::optional<MonthEventBanner>()> getCurrentEventBanner{this, "getCurrentEventBanner"};
        // (called by the pet hotel) The start time of the current event's help record, none
        // without a current event or a help record. Absent: none, event-only hotel rows are off.
        engine::Link<std::optional<uint32_t>()> getHelpStartTime{this, "getHelpStartTime"};
        // The monthly-event window of a type shows the HUD's countdown text. Absent: nothing happens.
        engine::Link<void(int type, const std::string& text)> fnEventTimtUpdata{this, "fnEventTimtUpdata"};
        // (called by CZQPetToy.cpp) Month points earned by an action at a world position. Absent:
        // nothing is counted or shown.
        engine::Link<void(int action, engine::Point at, int points, int index, bool flag)> fnPointFromAction{
            this, "fnPointFromAction"};
        // (called by CSNGCatOut_WindmillObj) Seconds left of the landmark buff, 0 when it does not
        // apply. Absent: 0.
        engine::Link<int()> fnLandBuffTimer{this, "fnLandBuffTimer"};
        // (called by CSNGCatOut_WindmillObj, CSNGCatOutObjMgr) The identity is the landmark-buff
        // object. Absent: false.
        engine::Link<bool(int type, int subtype, int frame)> fnLandMarkBuffObjectCheck{
            this, "fnLandMarkBuffObjectCheck"};
    } CZQMonthEventAdmin{{this, "CZQMonthEventAdmin"}};

    // CSNGEventMgr: the cafe events.
    struct CSNGEventMgrLinks : engine::LinkGroup {
        // The running cafe events from the server. Absent: nothing is sent.
        engine::Link<void(bool blocking)> get_cafe_event{this, "get_cafe_event"};
        // A cafe event of the second kind runs (its mark shows). Absent: false.
        engine::Link<bool()> getisEventCheck2{this, "getisEventCheck2"};
        // The running pet hotel gacha sale as a fraction (0.3: 30 % off). Absent: 0, no sale.
        engine::Link<float()> fnPetHotelGachaSaleEventCheck{this, "fnPetHotelGachaSaleEventCheck"};
        // A cafe event is running. Absent: false.
        engine::Link<bool()> getisEventCheck{this, "getisEventCheck"};
        // The current cafe event's record. Absent: none.
        engine::Link<std::optional<CafeEventRecord>()> getCurrentEvent{this, "getCurrentEvent"};
        // The pet-matching event's bonus (above 1 while it runs), the seconds it has left and the
        // pet kind it favours. Absent: 0, 0 and 0.
        engine::Link<float()> fnPetMatchingEventCheck{this, "fnPetMatchingEventCheck"};
        engine::Link<long()> fnPetMatchingEventTimer{this, "fnPetMatchingEventTimer"};
        engine::Link<int()> getPetKind{this, "getPetKind"};
        // (called by VAZReceiptWnd) The bonus rate of the running cafe event: slot 1's when it
        // runs (state 2), else slot 2's when that runs; none when neither runs. Absent: none.
        engine::Link<std::optional<float>()> fnRunningCafeEventRate{this, "fnRunningCafeEventRate"};
        // (called by the order windows) The first (0) or second (1) current cafe event, as the
        // cafe event answer's EV and EV2 give them. Absent: none.
        engine::Link<std::optional<CafeEventRecord>(int which)> getCafeEvent{this, "getCafeEvent"};
    } CSNGEventMgr{{this, "CSNGEventMgr"}};

    // VAZMonthlyEventMissionHelp: the help pages.
    struct VAZMonthlyEventMissionHelpLinks : engine::LinkGroup {
        // Shows or hides a help page. Absent: nothing opens.
        engine::Link<void(bool show, int page)> setShow_HelpData{this, "setShow_HelpData"};
        // The billboard tooltip of an NPC (its VIP number names the pictures); its shop button calls
        // `shop` on `target`. Absent: nothing opens.
        engine::Link<void(bool show, int npc, engine::Ref* target, engine::SEL_CallFunc shop)>
            setShow_BillboardShow{this, "setShow_BillboardShow"};
        // (called by CSNGSecretGardenWnd) The auto-explore tooltip: mode 0 offers the video, 1
        // only informs. Absent: nothing opens.
        engine::Link<void(bool show, int mode)> setShow_SecretGarden_AutoPlay{this, "setShow_SecretGarden_AutoPlay"};
    } VAZMonthlyEventMissionHelp{{this, "VAZMonthlyEventMissionHelp"}};

    // VAZMonthEventWnd and VAZMonthEventType2Wnd: the monthly event windows of event types 1 and 2.
    struct VAZMonthEventWndLinks : engine::LinkGroup {
        // Shown now. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Opens or closes it on a tab. Absent: nothing happens.
        engine::Link<void(bool show, int tab)> setShow_MonthlyEvent{this, "setShow_MonthlyEvent"};
        // The event banner follows the current event. Absent: nothing happens.
        engine::Link<void()> fnSettingBanner{this, "fnSettingBanner"};
        // A ranking answer of a rank type. Absent: nothing shows.
        engine::Link<void(int type, const std::string& text)> fnGetMonthlyEventRank_XML{this, "fnGetMonthlyEventRank_XML"};
        // The mileage after a purchase. Absent: nothing happens.
        engine::Link<void()> fnResetMileagePoint{this, "fnResetMileagePoint"};
        // Stops the reward animations once every point reward is taken. Absent: nothing happens.
        engine::Link<void()> fnStopAction{this, "fnStopAction"};
        // The HUD's countdown text. Absent: nothing happens.
        engine::Link<void(const std::string& text)> fnEventTimtUpdata{this, "fnEventTimtUpdata"};
        // The mileage goods list shows the manager's current category. Absent: nothing happens.
        engine::Link<void()> fnMileageShopScrollReset{this, "fnMileageShopScrollReset"};
    } VAZMonthEventWnd{{this, "VAZMonthEventWnd"}};
    struct VAZMonthEventType2WndLinks : engine::LinkGroup {
        // Shown now. Absent: false.
        engine::Link<bool()> isVisible{this, "isVisible"};
        // Opens or closes it on a tab. Absent: nothing happens.
        engine::Link<void(bool show, int tab)> setShow_MonthlyEventType2{this, "setShow_MonthlyEventType2"};
        // The event banner follows the current event. Absent: nothing happens.
        engine::Link<void()> fnSettingBanner{this, "fnSettingBanner"};
        // A ranking answer of a rank type. Absent: nothing shows.
        engine::Link<void(int type, const std::string& text)> fnGetMonthlyEventRank_XML{this, "fnGetMonthlyEventRank_XML"};
        // The mileage after a purchase. Absent: nothing happens.
        engine::Link<void()> fnResetMileagePoint{this, "fnResetMileagePoint"};
        // Stops the reward animations once every point reward is taken. Absent: nothing happens.
        engine::Link<void()> fnStopAction{this, "fnStopAction"};
        // The HUD's countdown text. Absent: nothing happens.
        engine::Link<void(const std::string& text)> fnEventTimtUpdata{this, "fnEventTimtUpdata"};
        // The mileage goods list shows the manager's current category. Absent: nothing happens.
        engine::Link<void()> fnMileageShopScrollReset{this, "fnMileageShopScrollReset"};
    } VAZMonthEventType2Wnd{{this, "VAZMonthEventType2Wnd"}};

    // VAZMonthlyEventEffect: the big reward popup of the monthly event.
    struct VAZMonthlyEventEffectLinks : engine::LinkGroup {
        // Shows a reward (kind, type, subtype, frame), the last point reward with `last`, with its
        // picture when `image` is not empty. Absent: nothing shows.
        engine::Link<void(bool show, int kind, int type, int subtype, int frame, bool last, const std::string& image)>
            setShow{this, "setShow"};
    } VAZMonthlyEventEffect{{this, "VAZMonthlyEventEffect"}};

    // CSNGEventWnd: the cafe event window.
    struct CSNGEventWndLinks : engine::LinkGroup {
        // Opens or closes it. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_Event{this, "setShow_Event"};
    } CSNGEventWnd{{this, "CSNGEventWnd"}};

    // CSNGEvent2Wnd: the delivery event window.
    struct CSNGEvent2WndLinks : engine::LinkGroup {
        // Opens or closes it. Absent: nothing opens.
        engine::Link<void(bool show)> setShow_Event{this, "setShow_Event"};
    } CSNGEvent2Wnd{{this, "CSNGEvent2Wnd"}};
};

EventsApi& eventsApi();

// Links the monthly event manager and its windows.
void installEventsApi();
// Builds the monthly event windows (types 1 and 2, help, reward effect) and links their calls.
void installMonthlyWindows();
// Links the cafe event manager and the two cafe event windows.
void installCafeEventsApi();
