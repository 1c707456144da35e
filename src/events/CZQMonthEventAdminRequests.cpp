// The cafe's own state in the current event (from the copy kept at login or from
// event/get_cafe_monthly_event) and the requests of the event windows. Only Result 1 changes
// state; the window callbacks run after the fresh state has been applied.
#include "events/CZQMonthEventAdmin.h"

#include <string>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/XmlAttr.h"
#include "events/EventsApi.h"
#include "events/MonthEventTables.h"
#include "events/VAZMonthEventType2Wnd.h"
#include "events/VAZMonthEventWnd.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/SettingsKeys.h"
#include "player/CSNGObjectInfo.h"
#include "player/ZQBuffData.h"
#include "quests/CSNGVillageQuestRewardPopupWnd.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kEvent = "event";
constexpr int kEventLevel = 6;
// The event building on the own map: its server id and the overlay it wears while an event runs.
constexpr int kEventBuildingId = -1013;
constexpr int kEventBuildingEffect = 17;
constexpr int kEventBuildingType = 42, kEventBuildingSubtype = 12;
constexpr int kMileageTitle = 14400;
constexpr int kMileageBody = 14401;  // "%s" the bought item's name
// Passed to formatChecked as the limit for the finished purchase message.
constexpr std::size_t kTextCapacity = 512;

// Any type other than 1 or 2 has no window and counts as not visible.
bool windowVisible(int type)
{
    auto& e = eventsApi();
    return type == 2 ? e.VAZMonthEventType2Wnd.isVisible() : type == 1 ? e.VAZMonthEventWnd.isVisible() : false;
}

// The window of an event type, or null.
CZQBaseSpriteWnd* windowOf(int type)
{
    // The two windows are different classes, so both are cast to their common base to give the
    // expression one type.
    return type == 2 ? static_cast<CZQBaseSpriteWnd*>(VAZMonthEventType2Wnd::shared())
                     : type == 1 ? static_cast<CZQBaseSpriteWnd*>(VAZMonthEventWnd::shared()) : nullptr;
}

// Opens the window of the event type on a tab, unless its open animation runs.
void openWindow(int type, int tab)
{
    // The request to open is dropped here, not kept for later.
    if (const CZQBaseSpriteWnd* w = windowOf(type); w && w->isAnimating())
        return;
    if (type == 2)
        eventsApi().VAZMonthEventType2Wnd.setShow_MonthlyEventType2(true, tab);
    else if (type == 1)
        eventsApi().VAZMonthEventWnd.setShow_MonthlyEvent(true, tab);
}

// The event building on the own map wears its overlay while an event is known.
void markEventBuilding()
{
    // The building is looked for on the own map only, so a friend's map is left alone.
    if (appApi().CZQGameLayer.getisFriendMap())
        return;
    const CSNGObjectInfo* info = cafeApi().CSNGCatInnerObjMgr.getObjectInfo_atId(kEventBuildingId);
    // The id alone is not enough: type 42 and subtype 12 must match too before the overlay is set.
    if (info && info->getObjType() == kEventBuildingType && info->getObjSubType() == kEventBuildingSubtype)
        cafeApi().CSNGCatInnerObjMgr.setObjEffect(kEventBuildingId, kEventBuildingEffect);
}

void settingBanner(int type)
{
    // The HUD banner changes for any event type, the window banner just for types 1 and 2.
    if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
        hud->fnEventBannerImgChange();
    if (type == 2)
        eventsApi().VAZMonthEventType2Wnd.fnSettingBanner();
    else if (type == 1)
        eventsApi().VAZMonthEventWnd.fnSettingBanner();
}

int intAttr(rapidxml::xml_node<char>* n, const std::string& name) { return attributeAs<int>(n, name.c_str()); }

} // namespace

// --- event/get_cafe_monthly_event ------------------------------------------------------------------

void CZQMonthEventAdmin::fnGetCafeMonthlyEvent(bool login, int tab)
{
    // Up to level 6 nothing happens at all, so a stored rank reward is not shown from here either.
    if (!m_world.level || m_world.level() <= kEventLevel)
        return;
    // fnCheckCurrentMonthEvent reads this flag to decide whether an event that is already current
    // gets its banner set again.
    m_login = login;
    if (login) {
        // At login the state comes from the text kept by the game layer and no request is sent. An
        // empty text skips the event, but the rank check still runs.
        const std::string kept = appApi().CZQGameLayer.getget_event_login_info();
        if (!kept.empty()) {
            AnswerDocument doc;
            AnswerDocument::Node* root = doc.parseFromFirstTag(kept) ? doc.top() : nullptr;
            AnswerDocument::Node* ev2 = root ? root->first_node("EV2") : nullptr;
            markEventBuilding();
            if (ev2)
                fnGetCafeMonthlyEvent_XML_Data(ev2->first_node("DEvent"));
            logStep();
        }
        rankRewardCheck();
        return;
    }
    const int asked = tab;
    // The tab is remembered only if the request went out, so a refused one leaves the former tab
    // in place. windowStep reads it when the answer arrives.
    if (cafereq::post("CZQMonthEventAdmin:2057", kEvent, "get_cafe_monthly_event", RequestParams(cafereq::playerCafeId()),
                      this, httpresponse_selector(&CZQMonthEventAdmin::onCafeMonthlyEvent),
                      "CZQFavorInfoAdmin::do_favor_sys_obj"))
        m_requestedTab = asked;
}

void CZQMonthEventAdmin::onCafeMonthlyEvent(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        markEventBuilding();
        // The order matters: the state is applied first, logStep then logs the fresh point total,
        // and windowStep last lets the windows read the new data.
        fnGetCafeMonthlyEvent_XML(reply.text().c_str());
        logStep();
        windowStep();
    }
    // The rank popup waits for no success: the key was stored by any earlier answer.
    rankRewardCheck();
}

void CZQMonthEventAdmin::fnGetCafeMonthlyEvent_XML(const char* text)
{
    // The nodes live inside this document, so they are used up before it goes out of scope. A null
    // or unreadable text changes nothing.
    AnswerDocument doc;
    AnswerDocument::Node* root = text && doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    if (root)
        fnGetCafeMonthlyEvent_XML_Data(root->first_node("DEvent"));
}

void CZQMonthEventAdmin::fnGetCafeMonthlyEvent_XML_Data(rapidxml::xml_node<char>* node)
{
    // An answer without the event node leaves the former state untouched.
    if (!node)
        return;
    const uint32_t start = attributeAs<uint32_t>(node, "CTS");
    const uint32_t end = attributeAs<uint32_t>(node, "CTE");
    // This chooses m_current, which the type, the missions and the wait time below depend on, so
    // it must come first.
    fnCheckCurrentMonthEvent(start, end, attributeAs<uint32_t>(node, "CTA"), attributeAs<int>(node, "SC"),
                             attributeAs<unsigned>(node, "PRC"));
    if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
        buff->fnResetEventGachaTime(start, end);
    // The positions are filled anew below. Without clearing, a position missing from this answer
    // would keep its old mission.
    m_shown.clear();
    m_goldResets = attributeAs<int>(node, "GC");
    m_magnification1 = attributeAs<int>(node, "TTC");
    m_magnification2 = attributeAs<int>(node, "ACB");
    const int type = attributeAs<int>(node, "F");
    // The type decides how many positions the answer holds; a new event learns it here.
    if (m_current)
        m_current->type = type;
    int largest = 0;
    // Position 0 is the total mission and the others are the shown ones. Position 3 reads the
    // attributes M3, C3, R3 and RC3.
    for (int i = 0; i <= fnShowMissionCount(); ++i) {
        const std::string n = std::to_string(i);
        const int id = intAttr(node, "M" + n);
        fnSettingMission(i, id, intAttr(node, "C" + n), intAttr(node, "R" + n) != 0,
                         first_attributeChar(node, ("RC" + n).c_str()));
        // The total mission at position 0 is left out, as its id says nothing about how far the
        // shown ones have come.
        if (i >= 1 && id > largest)
            largest = id;
    }
    if (m_current) {
        m_current->wait = attributeAs<int>(node, "TS");
        m_current->RG = attributeAs<int>(node, "RG");
    }
    if (type == 2)
        for (int k = 1; k <= kSlots; ++k) {
            // Slots are numbered from 1 in the attributes and from 0 in m_slots. Slot 3 reads M23,
            // C23, R23 and RC23, but its start is TS3 without the extra 2.
            const std::string n = std::to_string(k);
            auto& s = m_slots[static_cast<std::size_t>(k - 1)];
            s.missionType = intAttr(node, "M2" + n);
            s.current = intAttr(node, "C2" + n);
            s.start = attributeAs<uint32_t>(node, ("TS" + n).c_str());
            s.rewarded = intAttr(node, "R2" + n) != 0;
            const char* rc = first_attributeChar(node, ("RC2" + n).c_str());
            // The first field is not read, so "1_10_3_50" gives goal 10, condition 3 and point 50.
            // Missing fields keep their former values, and a missing attribute is split as an
            // empty text.
            const auto parts = monthevent::split(rc ? rc : "", '_');
            if (parts.size() > 1)
                s.goal = monthevent::toInt(parts[1]);
            if (parts.size() > 2)
                s.condition = monthevent::toInt(parts[2]);
            if (parts.size() > 3)
                s.point = monthevent::toInt(parts[3]);
            // The row is looked up by the mission type set just above, so it has to follow that
            // line.
            s.row = fnMonthlyEventMission2FindData(s.missionType);
        }
    if (!m_current)
        return;
    // Missions before the shown ones are done.
    for (const auto& m : m_current->missions) {
        // With missions 4, 6 and 7 shown, the largest id is 7. Missions 1, 2, 3 and 5 get marked
        // as rewarded, while 4 and 6 keep the flag from the answer and anything from 7 on is left
        // alone.
        if (m->id <= 0 || m->id >= largest)
            continue;
        bool shown = false;
        for (std::size_t p = 0; p < m_shown.size() && p < 3; ++p)
            shown = shown || m_shown[p] == m.get();
        if (!shown)
            m->rewarded = true;
    }
}

void CZQMonthEventAdmin::fnCheckCurrentMonthEvent(uint32_t start, uint32_t end, uint32_t aggregation, int points,
                                                  unsigned received)
{
    // The lambda reads m_current at the time of the call, so for a new event it must run after the
    // pointer has moved. It sets flags for the first "received" rewards and clears none.
    const auto markReceived = [&] {
        for (std::size_t i = 0; i < m_current->pointRewards.size() && i < received; ++i)
            m_current->pointRewards[i]->received = true;
    };
    // The start time identifies an event. The same start only refreshes the figures of the current
    // one.
    if (m_current && m_current->start == start) {
        m_current->end = end;
        m_current->aggregation = aggregation;
        m_points = points;
        m_received = received;
        markReceived();
        if (m_login)
            settingBanner(m_current->type);
        return;
    }
    tagMONTHEVENTDATA* found = nullptr;
    for (const auto& e : m_events)
        if (e->start == start)
            found = e.get();
    // A start that matches no known event leaves the former current event and its points in place.
    if (!found)
        return;
    m_current = found;
    m_current->end = end;
    m_current->aggregation = aggregation;
    m_points = points;
    m_received = received;
    const auto& rewards = m_current->pointRewards;
    if (received + 1 < rewards.size())
        m_nextThreshold = rewards[received + 1]->threshold;
    else if (!rewards.empty())
        m_nextThreshold = rewards.back()->threshold;
    markReceived();
    settingBanner(m_current->type);
}

// Applies one position of the answer to the mission with this id in the current event. An id that
// the event does not know is skipped, so nothing is stored for its position.
void CZQMonthEventAdmin::fnSettingMission(int position, int id, int current, bool rewarded, const char* rc)
{
    tagMONTHEVENTMISSION* m = m_current ? m_current->findMission(id) : nullptr;
    if (!m)
        return;
    if (position == 0) {
        m_total = m;
    } else {
        // The list grows with nulls up to the position. If position 2 was skipped, filling
        // position 3 leaves a null between, which is why readers of m_shown test for null.
        if (m_shown.size() < static_cast<std::size_t>(position))
            m_shown.resize(static_cast<std::size_t>(position), nullptr);
        m_shown[static_cast<std::size_t>(position - 1)] = m;
    }
    m->rewarded = rewarded;
    m->current = current;
    // Field 0 is not read, field 1 is the kind, field 2 the condition, and the numbers follow from
    // field 3. A short text leaves the remaining values as they were.
    if (rc) {
        const auto f = monthevent::split(rc, ',');
        const auto has = [&](std::size_t i) { return i < f.size(); };
        if (has(1))
            m->kind = monthevent::toInt(f[1]);
        // The kind has to be set before this, since it decides how the condition field is split.
        if (has(2)) {
            switch (m->kind) {
            case 7:
            case 14:
            case 20: {
                // The state is loaded again and again, so the old entries go first or the list
                // would grow with each load.
                m->conditionObjects.clear();
                for (std::string_view entry : monthevent::split(f[2], '^')) {
                    const auto p = monthevent::split(entry, '#');
                    if (p.size() < 4)
                        continue;
                    // An entry "5#10#2#1" gives kind 5, type 10, subtype 2 and frame 1. In the
                    // total mission the kind is set to 0 whatever the text says. Entries with
                    // fewer than four parts are skipped above.
                    m->conditionObjects.push_back({.kind = position == 0 ? 0 : monthevent::toInt(p[0]),
                                                   .type = monthevent::toInt(p[1]),
                                                   .subtype = monthevent::toInt(p[2]),
                                                   .frame = monthevent::toInt(p[3])});
                }
                break;
            }
            case 8:
                m->conditionIds.clear();
                // A text "12#15" lists the ids 12 and 15, and either one counts for the mission.
                for (std::string_view v : monthevent::split(f[2], '#'))
                    m->conditionIds.push_back(monthevent::toInt(v));
                break;
            default: m->condition = monthevent::toInt(f[2]); break;
            }
        }
        // The order of these pointers is the order of the fields from 3 to 9: field 3 is the goal,
        // field 7 the reward frame and field 9 the reward point.
        int* const numbers[] = {&m->goal, &m->rewardKind, &m->rewardType, &m->rewardSubtype,
                                &m->rewardFrame, &m->amount, &m->rewardPoint};
        for (std::size_t i = 0; i < std::size(numbers); ++i)
            if (has(3 + i))
                *numbers[i] = monthevent::toInt(f[3 + i]);
    }
    // For these kinds the progress is recounted from the client's world, which replaces the count
    // stored above. The mission must already be in m_shown, as the recount walks that list.
    if (position >= 1 && (m->kind == 7 || m->kind == 14 || m->kind == 16 || m->kind == 20))
        fnCurrentMissionCountUp(m->kind, 1, 0, 0, 0, 0, 0);
}

void CZQMonthEventAdmin::logStep()
{
    // State 1 comes from onRewardMission, whose log waits for this reload so that m_points is the
    // new total. onRewardSlot writes its log at once and sets 2, which logs nothing here.
    if (m_logState == 1) {
        const std::string detail = "MMN:" + std::to_string(m_lastMissionId) + "; MP:" + std::to_string(m_lastMissionPoint) +
                                   "; MTP:" + std::to_string(m_points);
        CZQOrvaneLog::instance().SendLog(kEvent, "reward_cafe_monthly_event", detail);
    }
    m_logState = 0;
}

void CZQMonthEventAdmin::runCallback(engine::Ref*& target, engine::SEL_CallFunc& callback)
{
    // Both values are copied and cleared before the call, so the callback finds the members
    // already empty and can't be started a second time from within itself.
    engine::Ref* t = target;
    const engine::SEL_CallFunc c = callback;
    target = nullptr;
    callback = nullptr;
    if (t && c)
        (t->*c)();
}

void CZQMonthEventAdmin::windowStep()
{
    // While the rank reward popup is open nothing else happens, and the waiting callbacks stay
    // stored.
    if (const CSNGVillageQuestRewardPopupWnd* popup = CSNGVillageQuestRewardPopupWnd::shared())
        if (popup->isVisible() && popup->getMode() == REWARD_MONTHLY_RANK)
            return;
    const int type = m_current ? m_current->type : 0;
    // A hidden window is opened on the requested tab instead of being called back. The stored
    // callbacks remain for a later pass.
    if ((type == 1 || type == 2) && !windowVisible(type)) {
        openWindow(type, m_requestedTab);
        return;
    }
    // A reward callback goes before a reset callback, and one pass handles just one of them.
    // Without an event type the callback is dropped and not run.
    if (m_rewardCallback) {
        if (type)
            runCallback(m_rewardTarget, m_rewardCallback);
        m_rewardTarget = nullptr;
        m_rewardCallback = nullptr;
    } else if (m_resetCallback) {
        if (type)
            runCallback(m_resetTarget, m_resetCallback);
        m_resetTarget = nullptr;
        m_resetCallback = nullptr;
    } else if (m_requestedTab == kTapMileage) {
        openWindow(2, kTapMileage);
    }
}

void CZQMonthEventAdmin::rankRewardCheck()
{
    const int rank = readSetting(settings_keys::kMonthlyRank);
    if (rank <= 0)
        return;
    // The key is cleared before the popup opens, so a rank is announced once, even if no band
    // contains it.
    writeSetting(settings_keys::kMonthlyRank, 0);
    // Both ends belong to the band, and highRank is the smaller number: a band from 4 to 10 covers
    // the ranks 4, 7 and 10.
    for (const auto& band : m_bands)
        if (band->highRank <= rank && rank <= band->lowRank)
            questsApi().CSNGVillageQuestRewardPopupWnd.setShow_MonthlyEventRankRewardWnd(true, band.get(), rank);
}

void CZQMonthEventAdmin::fnMonthlyRankRewardShow(rapidxml::xml_node<char>* rr)
{
    if (!rr)
        return;
    // Stores the rank for a later rankRewardCheck and opens nothing itself. A rank outside the
    // known bands is not stored, though it is still logged, so the bands must be filled before
    // this call.
    const int rank = attributeAs<int>(rr, "RK");
    for (const auto& band : m_bands)
        if (band->highRank <= rank && rank <= band->lowRank) {
            writeSetting(settings_keys::kMonthlyRank, rank);
            break;
        }
    CZQOrvaneLog::instance().SendLog(kEvent, "monthly_event_rank_reward", "R:" + std::to_string(rank));
}

// --- event/reward_cafe_monthly_event -----------------------------------------------------------------

void CZQMonthEventAdmin::fnRewardCafeMonthlyEvent(int index, engine::Ref* target, engine::SEL_CallFunc callback)
{
    RequestParams p(cafereq::playerCafeId());
    p.add(index);
    // The gate comes before the members are set, so a refused request does not overwrite the index
    // and callback of one still under way.
    if (!cafereq::passGate("CZQMonthEventAdmin:2353"))
        return;
    m_rewardTarget = target;
    m_rewardCallback = callback;
    // The answer handler gets no index, so it is kept here. 0 is the total mission and 1 to 3 are
    // the shown positions.
    m_pendingIndex = index;
    cafereq::send(kEvent, "reward_cafe_monthly_event", p, this, httpresponse_selector(&CZQMonthEventAdmin::onRewardMission),
                  "CZQFavorInfoAdmin::do_favor_sys_obj");
}

void CZQMonthEventAdmin::onRewardMission(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // The reward is applied before the reload below, because the reload refills m_shown and
        // the index would then point at another mission.
        fnCompleteMonthEvent();
        m_logState = 1;
    } else {
        m_rewardTarget = nullptr;
        m_rewardCallback = nullptr;
        m_pendingIndex = 0;
    }
    // The state is loaded again after a failure too. With the callback cleared, that reload can't
    // report a reward to the window.
    fnGetCafeMonthlyEvent(false, 0);
}

void CZQMonthEventAdmin::fnCompleteMonthEvent()
{
    const int index = m_pendingIndex;
    if (index < 0 || index > 3)
        return;
    // Only the total mission and final missions get this effect. Other missions open the reward
    // popup.
    const auto effect = [](const tagMONTHEVENTMISSION& m) {
        eventsApi().VAZMonthlyEventEffect.setShow(true, m.rewardKind, m.rewardType, m.rewardSubtype, m.rewardFrame,
                                                  false, m.changeRewardImage);
    };
    if (index == 0) {
        if (m_total) {
            m_total->rewarded = true;
            m_lastMissionPoint = m_total->rewardPoint;
            m_lastMissionId = m_total->id;
            effect(*m_total);
        }
    } else if (static_cast<std::size_t>(index) <= m_shown.size() && m_shown[static_cast<std::size_t>(index - 1)]) {
        tagMONTHEVENTMISSION* m = m_shown[static_cast<std::size_t>(index - 1)];
        m_lastMissionPoint = m->rewardPoint;
        m_lastMissionId = m->id;
        if (m->final)
            effect(*m);
        else
            questsApi().CSNGVillageQuestRewardPopupWnd.setShow_MonthlyEventMissionRewardWnd(true, index - 1);
        m->rewarded = true;
        // The position stays null until the next cafe state fills it, so it takes no more counts
        // and raises no mark.
        m_shown[static_cast<std::size_t>(index - 1)] = nullptr;
    }
    // -1 marks "nothing pending", since 0 would mean the total mission.
    m_pendingIndex = -1;
}

// --- event/reward_cafe_monthly_normal_event ----------------------------------------------------------

void CZQMonthEventAdmin::fnRewardCafeMonthlyEventType2(int slot, engine::Ref* target, engine::SEL_CallFunc callback)
{
    RequestParams p(cafereq::playerCafeId());
    p.add(slot);
    if (!cafereq::passGate("CZQMonthEventAdmin:2426"))
        return;
    // The members are set once the gate has let the request through and before it is sent, as
    // onRewardSlot and windowStep rely on them.
    m_rewardTarget = target;
    m_rewardCallback = callback;
    m_pendingIndex = slot;
    cafereq::send(kEvent, "reward_cafe_monthly_normal_event", p, this,
                  httpresponse_selector(&CZQMonthEventAdmin::onRewardSlot),
                  "CZQFavorInfoAdmin::reward_cafe_monthly_normal_event");
}

void CZQMonthEventAdmin::onRewardSlot(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const int slot = m_pendingIndex;
    m_pendingIndex = -1;
    // Slots are numbered from 1 here, and a number out of range is handled like a failure.
    if (reply.succeeded() && slot >= 1 && slot <= kSlots) {
        const auto& s = m_slots[static_cast<std::size_t>(slot - 1)];
        questsApi().CSNGVillageQuestRewardPopupWnd.setShow_MonthlyEventType2MissionRewardWnd(true, s.point);
        // The log is written before the reload, so m_points is still the total without this
        // reward, and the slot still holds the mission that was cleared.
        CZQOrvaneLog::instance().SendLog(kEvent, "reward_cafe_monthly_normal_event",
                                         "MissionKind:" + std::to_string(s.missionType) + "; MissionClearCount:" +
                                             std::to_string(s.goal) + "; MissionPoint:" + std::to_string(s.point) +
                                             "; BeforeTotalPoint:" + std::to_string(m_points));
        m_logState = 2;
    } else {
        // The reload must not move the window on as if the reward had come.
        m_rewardTarget = nullptr;
        m_rewardCallback = nullptr;
    }
    fnGetCafeMonthlyEvent(false, 0);
}

// --- event/reset_monthly_normal_event_with_gold ------------------------------------------------------

void CZQMonthEventAdmin::fnResetMonthlyNomalEventType2(int slot, engine::Ref* target, engine::SEL_CallFunc callback)
{
    RequestParams p(cafereq::playerCafeId());
    p.add(slot);
    if (!cafereq::passGate("CZQMonthEventAdmin:2500"))
        return;
    m_resetTarget = target;
    m_resetCallback = callback;
    // The type is kept for the log in onResetSlot. It is read now, while the slot still holds the
    // mission to be replaced.
    if (slot >= 1 && slot <= kSlots)
        m_resetSlotType = m_slots[static_cast<std::size_t>(slot - 1)].missionType;
    cafereq::send(kEvent, "reset_monthly_normal_event_with_gold", p, this,
                  httpresponse_selector(&CZQMonthEventAdmin::onResetSlot),
                  "CZQFavorInfoAdmin::reward_cafe_monthly_normal_event");
}

void CZQMonthEventAdmin::onResetSlot(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (reply.succeeded()) {
        // The count goes up at once, and the reload below then sets it from the answer.
        ++m_goldResets;
        CZQOrvaneLog::instance().SendLog(kEvent, "reset_monthly_normal_event_with_gold",
                                         "ChangeMissionKinde:" + std::to_string(m_resetSlotType));
    } else {
        m_resetTarget = nullptr;
        m_resetCallback = nullptr;
    }
    fnGetCafeMonthlyEvent(false, 0);
}

// --- event/reset_time_cafe_monthly_normal_event ------------------------------------------------------

void CZQMonthEventAdmin::fnResetTimeMonthlyEventType2Nomal(int slot)
{
    RequestParams p(cafereq::playerCafeId());
    p.add(slot);
    if (!cafereq::passGate("CZQMonthEventAdmin:2751"))
        return;
    m_waitSkipSlot = slot;
    cafereq::send(kEvent, "reset_time_cafe_monthly_normal_event", p, this,
                  httpresponse_selector(&CZQMonthEventAdmin::onResetTime),
                  "CZQFavorInfoAdmin::reset_time_cafe_monthly_normal_event");
}

void CZQMonthEventAdmin::onResetTime(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // The slot is taken and cleared first, so neither outcome leaves an old number behind.
    const int slot = m_waitSkipSlot;
    m_waitSkipSlot = 0;
    if (reply.succeeded() && slot >= 1 && slot <= kSlots) {
        // fnCompleteCheck measures the wait from this start. No reload follows, so the 0 holds
        // until the next cafe state brings a start of its own.
        m_slots[static_cast<std::size_t>(slot - 1)].start = 0;
        CZQOrvaneLog::instance().SendLog(kEvent, "reset_time_cafe_monthly_normal_event", "");
    }
}

// --- event/reward_cafe_monthly_event2 ----------------------------------------------------------------

void CZQMonthEventAdmin::fnRewardCafeMonthlyPevent(engine::Ref* target, engine::SEL_CallFunc callback)
{
    // Nothing is asked for once every point reward has been received.
    if (!m_current || m_received >= m_current->pointRewards.size())
        return;
    RequestParams p(cafereq::playerCafeId());
    // The server counts rewards from 1: with two received, the third is requested.
    p.add(m_received + 1);
    if (!cafereq::passGate("CZQMonthEventAdmin:2632"))
        return;
    m_pointTarget = target;
    m_pointCallback = callback;
    cafereq::send(kEvent, "reward_cafe_monthly_event2", p, this, httpresponse_selector(&CZQMonthEventAdmin::onRewardPoint),
                  "CZQFavorInfoAdmin::do_favor_sys_obj");
}

void CZQMonthEventAdmin::onRewardPoint(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Target and callback are taken out before the success test, so a failed answer drops them and
    // they are not called later.
    engine::Ref* target = m_pointTarget;
    const engine::SEL_CallFunc callback = m_pointCallback;
    m_pointTarget = nullptr;
    m_pointCallback = nullptr;
    // The event and the count are tested again, because a reload may have changed them while the
    // request was out.
    if (!reply.succeeded() || !m_current || m_received >= m_current->pointRewards.size())
        return;
    const auto& rewards = m_current->pointRewards;
    // The number received is also the index of the next reward: with two received, this is
    // rewards[2]. It must be read before the count goes up.
    tagMONTHEVENTPOINTREWARDDATA& r = *rewards[m_received];
    ++m_received;
    r.received = true;
    std::string name;
    // The name serves only the log and stays empty if there is no buff table.
    if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
        name = buff->setWndLBGtype(r.rewardKind, r.rewardType, r.rewardSubtype, r.rewardFrame, false);
    CZQOrvaneLog::instance().SendLog(kEvent, "reward_cafe_monthly_event2",
                                     "G:" + std::to_string(r.rewardKind) + "; T:" + std::to_string(r.rewardType) +
                                         "; S:" + std::to_string(r.rewardSubtype) + "; F:" +
                                         std::to_string(r.rewardFrame) + "; Name:" + name);
    const int type = m_current->type;
    // While rewards remain, the callback is the last step. After the final one, the effect is
    // shown first, then the callback runs and the window's action is stopped.
    if (m_received < rewards.size()) {
        if (target && callback && type)
            (target->*callback)();
        return;
    }
    const tagMONTHEVENTPOINTREWARDDATA& last = *rewards.back();
    eventsApi().VAZMonthlyEventEffect.setShow(true, last.rewardKind, last.rewardType, last.rewardSubtype,
                                              last.rewardFrame, true, "");
    if (target && callback && type)
        (target->*callback)();
    if (type == 2)
        eventsApi().VAZMonthEventType2Wnd.fnStopAction();
    else if (type == 1)
        eventsApi().VAZMonthEventWnd.fnStopAction();
}

// --- ranking/get_rank_for_monthly_event --------------------------------------------------------------

void CZQMonthEventAdmin::fnGetRankForMonthlyEvent(int type, int n)
{
    constexpr int kPage = 100;
    RequestParams p;
    // The first page is asked for with three zeros, and type 1 beyond it with the hundred places
    // up to n: n = 250 sends 150, 250 and 0.
    if (type == 0 || (type == 1 && n <= kPage))
        p = RequestParams(cafereq::playerCafeId()).add(0).add(0).add(0);
    else if (type == 1)
        p = RequestParams(cafereq::playerCafeId()).add(n - kPage).add(n).add(0);
    if (!cafereq::passGate("CZQMonthEventAdmin:2566"))
        return;
    // Kept for the answer, because the window needs to know which ranking the text belongs to.
    m_rankType = type;
    cafereq::send("ranking", "get_rank_for_monthly_event", p, this, httpresponse_selector(&CZQMonthEventAdmin::onRank),
                  "CZQFavorInfoAdmin::do_favor_sys_obj");
}

void CZQMonthEventAdmin::onRank(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const int type = m_rankType;
    m_rankType = 0;
    if (!reply.succeeded() || !m_current)
        return;
    // The text is handed on unread, and the window of the current event type takes it apart.
    if (m_current->type == 2)
        eventsApi().VAZMonthEventType2Wnd.fnGetMonthlyEventRank_XML(type, reply.text());
    else if (m_current->type == 1)
        eventsApi().VAZMonthEventWnd.fnGetMonthlyEventRank_XML(type, reply.text());
}

// --- bill/buy_landmark_with_maileage -----------------------------------------------------------------

void CZQMonthEventAdmin::fnBuyLandMarkWithMaileage(int index)
{
    // Only an index found in the loaded mileage list is sent. The list holds it unsigned, hence
    // the casts.
    bool known = false;
    for (const auto& item : m_mileage)
        known = known || item->Index == static_cast<uint32_t>(index);
    if (!known)
        return;
    RequestParams p(cafereq::playerCafeId());
    p.add(index);
    if (!cafereq::passGate("CZQMonthEventAdmin:2811"))
        return;
    m_mileageIndex = static_cast<uint32_t>(index);
    cafereq::send("bill", "buy_landmark_with_maileage", p, this, httpresponse_selector(&CZQMonthEventAdmin::onBuyMileage),
                  "CZQFavorInfoAdmin::reset_time_cafe_monthly_normal_event");
}

void CZQMonthEventAdmin::onBuyMileage(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // The index is taken over and cleared before the success test, so a failed purchase leaves
    // none behind.
    const uint32_t index = m_mileageIndex;
    m_mileageIndex = 0;
    if (!reply.succeeded())
        return;
    for (const auto& item : m_mileage) {
        if (item->Index != index)
            continue;
        std::string name;
        if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
            name = buff->setWndLBGtype(item->gType, item->Type, item->SubType, item->Frame, false);
        // If the text can't be formatted there is no body, and the box shows the bare item name
        // instead.
        const std::optional<std::string> body = formatChecked(text(kMileageBody), kTextCapacity, "text 14401", name.c_str());
        CZQWndControler::messageBoxText(text(kMileageTitle), body.value_or(name));
        break;
    }
    CZQOrvaneLog::instance().SendLog("bill", "buy_landmark_with_maileage", "index:" + std::to_string(index));
    // Both windows are tested separately, so whichever is visible refreshes its mileage points.
    if (eventsApi().VAZMonthEventType2Wnd.isVisible())
        eventsApi().VAZMonthEventType2Wnd.fnResetMileagePoint();
    if (eventsApi().VAZMonthEventWnd.isVisible())
        eventsApi().VAZMonthEventWnd.fnResetMileagePoint();
}
