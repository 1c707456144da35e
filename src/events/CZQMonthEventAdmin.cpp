/*
 * Turns the login answer and the event tables into records, and answers the plain questions asked
 * about them. fnReadCsvFiles runs the load in order: it clears the events, parses the kept login
 * answer into new ones, reads the tables, and last requests the cafe's own state. The events own
 * their rewards and missions; m_current, m_total and the shown missions are borrowed pointers, so
 * clearEvents drops them together with the events. The timed queries compare the current event
 * with server time and need no call to keep them up to date.
 */
#include "events/CZQMonthEventAdmin.h"

#include <algorithm>
#include <string_view>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CsvReader.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "events/MonthEventTables.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "hud/CZQHudInfoLayer.h"
#include "net/AnswerDocument.h"
#include "net/ServerTime.h"
#include "outside/OutsideLayers.h"
#include "outside/OutsideApi.h"
#include "petcare/CSNGPetHotelWnd.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"

using monthevent::split;
using monthevent::toInt;

namespace {

CZQMonthEventAdmin* s_shared = nullptr;

// Type 1 shows three missions at a time besides the total mission.
constexpr int kType1Shown = 3;
// The event point's fly-out; its times follow the fly-out of every event point.
constexpr int kPointFlyKind = 24;

uint32_t timeField(std::string_view text) { return static_cast<uint32_t>(monthevent::number(text)); }

// The "^"-separated entries of four "#"-separated numbers: kind, type, subtype, frame.
std::vector<tagADDPOINTOBJINFO> objectEntries(std::string_view text, bool kindZero)
{
    // An entry with fewer than four numbers is dropped without stopping the rest: "1#2#3#4^5#6"
    // gives one record with kind 1, type 2, subtype 3 and frame 4.
    std::vector<tagADDPOINTOBJINFO> out;
    for (std::string_view entry : split(text, '^')) {
        const auto f = split(entry, '#');
        if (f.size() < 4)
            continue;
        out.push_back({.kind = kindZero ? 0 : toInt(f[0]), .type = toInt(f[1]), .subtype = toInt(f[2]),
                       .frame = toInt(f[3])});
    }
    return out;
}

MonthEventWorld liveWorld()
{
    // The functions look the game up when they are called and capture nothing, so the manager can
    // be built before the player record or the guests exist. Until then the level reads 0, the pet
    // count leaves out what is missing, and the avatar look is -1.
    MonthEventWorld w;
    w.level = [] {
        const UserData* r = cafereq::playerRecord();
        return r ? static_cast<int>(r->getLevel()) : 0;
    };
    w.placedObjects = [](int type, int subtype, int frame) {
        return cafeApi().CSNGCatInnerObjMgr.fnSearchObjCount(type, subtype, frame) +
               outsideApi().CSNGCatOutObjMgr.fnSearchOutObjCount(type, subtype, frame);
    };
    w.avatarLook = [](int part) {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        const CZQAvata* avatar = guests ? guests->getAvata() : nullptr;
        return avatar ? static_cast<int>(avatar->getLooks(static_cast<uint16_t>(part))) : -1;
    };
    w.petsOfKind = [](int kind) {
        int n = 0;
        if (CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared())
            for (const auto& lodger : hotel->lodgers())
                if (lodger->kind == kind)
                    ++n;
        if (CZQPetMgr* pets = CZQPetMgr::shown())
            n += pets->fnPetSkinKindCountCheck(kind);
        return n;
    };
    w.petHouseSkins = [](int subtype) {
        const CSNGCatOutObjMgr* outside = outside_layers::shown(0);
        return outside ? outside->fnSearchOutObjPetHouseSkinCount(subtype) : 0;
    };
    w.buffObjectPlaced = [](int type, int subtype, int frame) {
        return cafeApi().CSNGCatInnerObjMgr.fnSearchObjCount(type, subtype, frame) > 0 ||
               outsideApi().CSNGCatOutObjMgr.fnSearchOutObjCount(type, subtype, frame) > 0;
    };
    w.pointFlyOut = [](engine::Point from, float delay, float time, int value) {
        CZQEffectAction::GetInstance()->SetEffectActionUI(from, kPointFlyKind, delay, time, value, false);
    };
    w.markHud = [] {
        if (CZQHudInfoLayer* hud = CZQHudInfoLayer::shared())
            hud->fnCompleteMonthlyMission(true);
    };
    return w;
}

} // namespace

CZQMonthEventAdmin* CZQMonthEventAdmin::getShareLocalizaion()
{
    if (!s_shared)
        s_shared = new CZQMonthEventAdmin();
    return s_shared;
}

void CZQMonthEventAdmin::DeleteShareLocalizaion()
{
    if (s_shared)
        s_shared->release();
    s_shared = nullptr;
}

CZQMonthEventAdmin::CZQMonthEventAdmin() : m_world(liveWorld()) {}

CZQMonthEventAdmin::~CZQMonthEventAdmin() = default;

// --- records -------------------------------------------------------------------------------------

void CZQMonthEventAdmin::clearEvents()
{
    // The mileage category list is emptied too, though its rows stay in m_mileage; points and
    // slots are left as they were.
    m_events.clear();
    m_current = nullptr;
    m_shown.clear();
    m_total = nullptr;
    m_categoryItems.clear();
}

tagMONTHEVENTDATA* CZQMonthEventAdmin::eventFor(uint32_t start)
{
    // The start time is the key, so lines with the same start fill one event. Records sit behind
    // unique_ptr, which keeps a returned pointer valid when the vector grows.
    for (const auto& e : m_events)
        if (e->start == start)
            return e.get();
    m_events.push_back(std::make_unique<tagMONTHEVENTDATA>());
    m_events.back()->start = start;
    return m_events.back().get();
}

void CZQMonthEventAdmin::fnReadCsvFiles()
{
    clearEvents();
    // The login answer comes before the help and object tables, because their readers are handed
    // the events it made. A table that does not load is skipped, and the bands, mission rows or
    // mileage items then keep their former content.
    const std::string kept = appApi().CZQGameLayer.getget_event_login_data();
    if (!kept.empty())
        get_monthly_event_info_XML(kept.c_str());
    if (auto csv = ReadCsvTable(kHelpTable, {"start_time"}))
        readHelpTable(*csv);
    if (auto csv = ReadCsvTable(kRankTable, {"high_rank", "low_rank"}))
        readRankTable(*csv);
    if (auto csv = ReadCsvTable(kObjectTable, {"start_time"}))
        readObjectTable(*csv);
    if (auto csv = ReadCsvTable(kMission2Table, {"MissionType"}))
        readMission2Table(*csv);
    if (auto csv = ReadCsvTable(kMileageTable, {"Index"}))
        readMileageTable(*csv);
    fnGetCafeMonthlyEvent(true, 0);
}

void CZQMonthEventAdmin::readHelpTable(const CsvReader& csv) { monthevent::readHelpRows(csv, m_events); }

void CZQMonthEventAdmin::readRankTable(const CsvReader& csv) { m_bands = monthevent::readRankBands(csv); }

void CZQMonthEventAdmin::readObjectTable(const CsvReader& csv) { monthevent::readEventObjects(csv, m_events); }

// Both lists are emptied first: a second read would otherwise show every row twice.
void CZQMonthEventAdmin::readMission2Table(const CsvReader& csv)
{
    // The slots point at rows of m_mission2, so they let go before it is cleared and are linked
    // again by mission type afterwards. A type that is not in the new table leaves null.
    for (auto& s : m_slots)
        s.row = nullptr;
    m_mission2.clear();
    monthevent::readMission2Rows(csv, m_mission2);
    for (auto& s : m_slots)
        s.row = fnMonthlyEventMission2FindData(s.missionType);
}

void CZQMonthEventAdmin::readMileageTable(const CsvReader& csv)
{
    // Emptied before m_mileage, as its pointers lead into those rows; it is not refilled here.
    m_categoryItems.clear();
    m_mileage.clear();
    monthevent::readMileageRows(csv, m_mileage);
}

void CZQMonthEventAdmin::get_monthly_event_info_XML(const char* text)
{
    AnswerDocument doc;
    AnswerDocument::Node* root = text && doc.parseFromFirstTag(text) ? doc.top() : nullptr;
    if (!root)
        return;
    // Both line kinds start with the event's start, end and aggregation times.
    const auto fieldsOf = [](AnswerDocument::Node* n) {
        const char* d = first_attributeChar(n, "D");
        return split(d ? d : "", ',');
    };
    const auto eventOf = [this](const auto& f) {
        tagMONTHEVENTDATA* event = eventFor(timeField(f[0]));
        if (f.size() > 1)
            event->end = timeField(f[1]);
        if (f.size() > 2)
            event->aggregation = timeField(f[2]);
        return event;
    };
    for (AnswerDocument::Node* n = root->first_node("MP"); n; n = n->next_sibling("MP")) {
        const auto f = fieldsOf(n);
        if (f.empty())
            continue;
        tagMONTHEVENTDATA* event = eventOf(f);
        const auto has = [&](std::size_t i) { return i < f.size(); };
        if (has(10))
            event->type = toInt(f[10]);
        // Naming a reward takes at least four fields; a shorter line still creates or updates its
        // event.
        if (!has(3))
            continue;
        const int index = toInt(f[3]);
        tagMONTHEVENTPOINTREWARDDATA* reward = nullptr;
        // Rewards are matched by index, so a repeated line updates its reward instead of adding a
        // second. New ones keep their order of arrival, which fnUIOpen follows when it steps from
        // one threshold to the next.
        for (const auto& r : event->pointRewards)
            if (r->index == index)
                reward = r.get();
        if (!reward) {
            event->pointRewards.push_back(std::make_unique<tagMONTHEVENTPOINTREWARDDATA>());
            reward = event->pointRewards.back().get();
            reward->index = index;
        }
        if (has(4))
            reward->threshold = toInt(f[4]);
        if (has(5))
            reward->rewardKind = toInt(f[5]);
        if (has(6))
            reward->rewardType = toInt(f[6]);
        if (has(7))
            reward->rewardSubtype = toInt(f[7]);
        if (has(8))
            reward->rewardFrame = toInt(f[8]);
        if (has(9))
            reward->count = toInt(f[9]);
        if (has(11))
            reward->changeRewardImage = plainSpriteName(f[11]);
        if (has(12))
            reward->pictureFrame = toInt(f[12]);
    }
    for (AnswerDocument::Node* n = root->first_node("MM"); n; n = n->next_sibling("MM")) {
        const auto f = fieldsOf(n);
        if (f.empty())
            continue;
        tagMONTHEVENTDATA* event = eventOf(f);
        const auto has = [&](std::size_t i) { return i < f.size(); };
        if (has(19))
            event->dataKey = timeField(f[19]);
        if (!has(3))
            continue;
        const int id = toInt(f[3]);
        tagMONTHEVENTMISSION* m = event->findMission(id);
        if (!m) {
            event->missions.push_back(std::make_unique<tagMONTHEVENTMISSION>());
            m = event->missions.back().get();
            m->id = id;
        }
        // The kind is settled before field 5 is read, since it decides how that field is parsed. A
        // 0 keeps the kind set by an earlier line.
        if (has(4) && toInt(f[4]) != 0)
            m->kind = toInt(f[4]);
        if (has(5)) {
            // The same text means different things by kind: "5#2#1" is one object of type 5,
            // subtype 2, frame 1 for kind 19, but the three ids 5, 2 and 1 for kind 8. Lists are
            // appended to, so several lines with one mission id add up, while the single number of
            // the default case is overwritten.
            switch (m->kind) {
            case 7:
            case 14:
            case 20: {
                auto objects = objectEntries(f[5], false);
                m->conditionObjects.insert(m->conditionObjects.end(), objects.begin(), objects.end());
                break;
            }
            case 8:
                for (std::string_view id8 : split(f[5], '#'))
                    m->conditionIds.push_back(toInt(id8));
                break;
            case 19: {
                const auto p = split(f[5], '#');
                if (p.size() >= 3)
                    m->conditionObjects.push_back({.kind = 0, .type = toInt(p[0]), .subtype = toInt(p[1]),
                                                   .frame = toInt(p[2])});
                break;
            }
            default: m->condition = toInt(f[5]); break;
            }
        }
        // The order is that of the line: entry i takes field 6 + i, so goal is field 6 and
        // rewardPoint, at i = 6, is field 12. An entry moved or inserted here shifts what the
        // others read.
        int* const numbers[] = {&m->goal, &m->rewardKind, &m->rewardType, &m->rewardSubtype,
                                &m->rewardFrame, &m->amount, &m->rewardPoint};
        for (std::size_t i = 0; i < std::size(numbers); ++i)
            if (has(6 + i))
                *numbers[i] = toInt(f[6 + i]);
        if (has(13))
            m->changeRewardImage = plainSpriteName(f[13]);
        if (has(14))
            m->final = toInt(f[14]) == 1;
        if (has(15))
            m->missionIcon = plainSpriteName(f[15]);
        if (has(16))
            m->missionText = toInt(f[16]);
        if (has(17))
            m->FestRun = toInt(f[17]);
        if (has(18))
            m->avatarDressFrame = toInt(f[18]);
    }
    bool gacha = false;
    for (AnswerDocument::Node* n = root->first_node("EG"); n; n = n->next_sibling("EG")) {
        if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
            buff->fnFromServerEventGachaList(first_attributeChar(n, "D"));
        gacha = true;
    }
    // Runs once, after the last EG line has been handed over, and not at all without one.
    if (gacha)
        if (ZQBuffData* buff = ZQBuffData::getShareGameBuffData())
            buff->fnReadEventGachaData();
}

// --- queries -------------------------------------------------------------------------------------

int CZQMonthEventAdmin::fnShowMissionCount() const
{
    if (!m_current)
        return 0;
    if (m_current->type == 1)
        return kType1Shown;
    // Without missions a type-2 event shows none (the count would be -1).
    if (m_current->type == 2)
        return std::max(0, static_cast<int>(m_current->missions.size()) - 1);
    return 0;
}

tagMONTHEVENTMISSION* CZQMonthEventAdmin::fnGetMissionData(int i) const
{
    // Both upper limits are needed: a type-1 event counts three missions even while m_shown holds
    // fewer.
    if (i < 0 || i >= fnShowMissionCount() || i >= static_cast<int>(m_shown.size()))
        return nullptr;
    return m_shown[static_cast<std::size_t>(i)];
}

const tagRANKREWARDDATA* CZQMonthEventAdmin::fnGetRankRewardData(int i) const
{
    if (!m_current || i < 0 || i >= static_cast<int>(m_bands.size()))
        return nullptr;
    return m_bands[static_cast<std::size_t>(i)].get();
}

int CZQMonthEventAdmin::fnGetEventState() const
{
    if (!m_current)
        return 2;
    const uint32_t now = server_time::serverNow();
    // With start 100, end 200 and aggregation 250, time 199 gives 0, 200 to 249 give 1, and 250
    // gives 2. A time before the start also comes out as 2, because the end is still ahead and the
    // second test fails.
    if (server_time::elapsed(now, m_current->start) >= 0 && server_time::remaining(now, m_current->end) > 0)
        return 0;
    if (server_time::remaining(now, m_current->end) <= 0 && server_time::remaining(now, m_current->aggregation) > 0)
        return 1;
    return 2;
}

namespace {
// Limits before narrowing, so a time too far off becomes the largest int instead of wrapping to a
// negative one.
int clampSeconds(int64_t v) { return static_cast<int>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }
} // namespace

int CZQMonthEventAdmin::fnCurrentEventTimer() const
{
    // 0 also stands for no current event, so a caller has to tell that apart from an event ending
    // right now.
    return m_current ? clampSeconds(server_time::remaining(server_time::serverNow(), m_current->end)) : 0;
}

int CZQMonthEventAdmin::fnCurrentEventaggregationTime() const
{
    return m_current ? clampSeconds(server_time::remaining(server_time::serverNow(), m_current->aggregation)) : 0;
}

int CZQMonthEventAdmin::fnCurrentApplyMagnificationValue() const
{
    switch (appApi().CZQGameLayer.getMonthlyMagnificationBuff()) {
    case 2: return m_magnification2;
    case 1: return m_magnification1;
    default: return 0;
    }
}

const tagMONTHLYEVENTMISSION2* CZQMonthEventAdmin::fnMonthlyEventMission2FindData(int type) const
{
    for (const auto& r : m_mission2)
        if (r->MissionType == type)
            return r.get();
    return nullptr;
}

bool CZQMonthEventAdmin::fnMonthlyEventType2MissionCheck(int slot) const
{
    if (slot < 0 || slot >= kSlots || !m_current)
        return false;
    const auto& s = m_slots[static_cast<std::size_t>(slot)];
    // A finished slot still has to wait: with start 1000 and wait 60 it can be taken from 1060 on,
    // unless it was rewarded already.
    return s.current >= s.goal && !s.rewarded &&
           server_time::elapsed(server_time::serverNow(), s.start) >= m_current->wait;
}

int CZQMonthEventAdmin::fnUIOpen()
{
    const auto done = [](const tagMONTHEVENTMISSION* m) { return m && m->current >= m->goal && !m->rewarded; };
    // The result is 1 for a finished mission whose reward is still due, 2 for a reached point
    // threshold, and 0 for neither. A finished mission wins, and the threshold then does not move.
    if (done(m_total))
        return 1;
    for (const tagMONTHEVENTMISSION* m : m_shown)
        if (done(m))
            return 1;
    if (!m_current || m_points < m_nextThreshold || m_received >= m_current->pointRewards.size())
        return 0;
    const auto& rewards = m_current->pointRewards;
    // Reporting a threshold steps to the following one, so this query changes state. With
    // thresholds 100, 200 and 300, points 250 and next 100, two calls return 2 and the third
    // returns 0, as 250 is below 300. The last threshold has no successor and stays, so there 2
    // repeats until m_received reaches the number of rewards.
    for (std::size_t i = 0; i + 1 < rewards.size(); ++i)
        if (rewards[i]->threshold == m_nextThreshold) {
            m_nextThreshold = rewards[i + 1]->threshold;
            break;
        }
    return 2;
}
