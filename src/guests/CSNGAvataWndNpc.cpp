// The NPC records of the profile window: the eight records and their order, npc/get_npc on both
// roads, the visited friend's billboards, the queries and the open state. Answers change records
// only with Result 1; any other outcome leaves them as they were.
#include "guests/CSNGAvataWnd.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>

#include "app/AppApi.h"
#include "cafe/CafeLayers.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectTables.h"
#include "data/CellConvert.h"
#include "data/FormatCheck.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "player/CSNGStandPopBuffMgr.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using XmlNode = AnswerDocument::Node;

constexpr const char* kNpc = "npc";
constexpr const char* kGetNpc = "get_npc";
// The village quest that counts the NPC records being read.
constexpr int kVillageNpcRead = 32;
// The highest mounted grade an answer may name (grade index 9 + 1).
constexpr int kMaxMountedGrade = tagNPCBILLBOARDINFO::kGrades;
constexpr std::size_t kCountTextCapacity = 256;

// Builds the per-VIP attribute names of an answer: prefix "NE" and VIP 3 give "NE3".
std::string numbered(const char* prefix, int v) { return prefix + std::to_string(v); }

// Turns friendliness experience into a level through the object tables. The value is clamped to
// the int range first, because a 32-bit unsigned experience above 2147483647 would not fit the
// table's argument.
int friendlyLevelOf(long long exp)
{
    return CZQObjectTables::getObjTables()->getUserInfo_ChangeFriendlyLevel(clampTo<int>(static_cast<double>(exp)));
}

// The page of a VIP number in the fixed page order; -1 when it has none.
int pageOf(int vip)
{
    // The position in kPageOrder is the page: VIP 8 stands fourth, so its page is 3, while a
    // number outside 1 to 8 is not found and gives -1.
    const auto& order = CSNGAvataWnd::kPageOrder;
    const auto at = std::find(order.begin(), order.end(), vip);
    return at == order.end() ? -1 : static_cast<int>(at - order.begin());
}

void villageNpcRead() { questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageNpcRead, 0, 0, 0, 0, 0, 0, 0); }

void billboardPulse(bool on) { hudApi().CZQHudInfoLayer.setScaleAction_OnOff(on); }

// Null when the answer has no top node or no NpcInfo child. The node belongs to the parsed
// document, so a caller keeps `doc` alive for as long as it reads attributes.
XmlNode* npcInfoOf(const AnswerDocument& doc)
{
    XmlNode* top = doc.top();
    return top ? top->first_node("NpcInfo") : nullptr;
}

} // namespace

// --- the list --------------------------------------------------------------------------------

void CSNGAvataWnd::setting_NpcInfo()
{
    // The records are built once. A second call must not rebuild them, since that would drop the
    // state read from the server and leave dangling the raw pointers the query methods hand out.
    if (!m_npcList.empty())
        return;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const CZQGuestMgr* guests = CZQGuestMgr::shared();
    for (int v = 1; v <= kVipCount; ++v) {
        auto record = std::make_unique<NpcInfo>();
        record->vipIndex = static_cast<uint8_t>(v);
        // A negative table value becomes 0 before the cast. Unsigned, -1 would turn into
        // 4294967295, an appeal the mount check could not see reached.
        record->needQScore = static_cast<uint32_t>(std::max(0, tables->getNpcFriendliness_NeedQScore_AtVipIndex(v)));
        record->sortIndex = clampTo<uint8_t>(tables->getNpcFriendliness_SortIndex_AtVipIndex(v));
        if (guests)
            record->name = guests->getNpcName_At_GuestIndex(v);
        int type = 0, subType = 0, frame = 0, lockLevel = 0;
        // The four values are lookup outputs; they are stored only when the tables report an entry
        // for this VIP, otherwise the record keeps its defaults.
        if (tables->getNpcFriendliness_T_ST_F_AtVipIndex(type, subType, frame, lockLevel, v)) {
            record->lockType = clampTo<uint8_t>(type);
            record->lockSubType = clampTo<uint8_t>(subType);
            record->lockFrame = clampTo<uint8_t>(frame);
        }
        record->billboard = std::make_unique<tagNPCBILLBOARDINFO>();
        m_npcList.push_back(std::move(record));
    }
    ReadBillboardRewardCost();
    // The pages and the rows rely on this exact exchange order for equal sort indices.
    const std::size_t n = m_npcList.size();
    // Only a strictly smaller index is exchanged, yet equal ones can still change places: A2, B2,
    // C1 becomes C1, B2, A2, where a stable sort would give C1, A2, B2. Replacing this with a
    // library sort would therefore reorder rows. The swap moves the owning pointers, so record
    // addresses stay the same.
    for (std::size_t i = 0; i + 1 < n; ++i)
        for (std::size_t j = i; j < n; ++j)
            if (m_npcList[j]->sortIndex < m_npcList[i]->sortIndex)
                std::swap(m_npcList[i], m_npcList[j]);
}

// Gives an empty billboard to a record that has none and leaves existing ones, with their counts,
// untouched.
void CSNGAvataWnd::ReadBillboardRewardCost()
{
    for (auto& record : m_npcList)
        if (!record->billboard)
            record->billboard = std::make_unique<tagNPCBILLBOARDINFO>();
}

// Destroys the visited cafe's records, so pointers taken from getFriendNpcList() must not be kept
// across this call.
void CSNGAvataWnd::fnNpcBillboardInit() { m_friendNpcList.clear(); }

// --- npc/get_npc -------------------------------------------------------------------------------

void CSNGAvataWnd::get_npc_info(bool fromLogin)
{
    // The login road parses the kept answer at once and sends nothing; the other road finishes
    // later in recive_get_npc_info. Both then run the same three steps: fill the records, refresh
    // the page from them, report the quest.
    if (fromLogin) {
        const std::string kept = appApi().CZQGameLayer.getget_npc();
        if (kept.empty())
            return;
        ReadServerData_NpcData(kept.c_str());
        refreshAfterNpcRead();
        villageNpcRead();
        return;
    }
    // This read does not pass the network gate: the NPC page asks for it on every opening.
    cafereq::send(kNpc, kGetNpc, RequestParams(cafereq::playerCafeId()), this,
                  httpresponse_selector(&CSNGAvataWnd::recive_get_npc_info), "CSNGAvataWnd::recive_get_npc_info");
}

void CSNGAvataWnd::recive_get_npc_info(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // On failure the refresh is skipped too, so a requested VIP stays waiting for the next
    // successful read.
    if (!reply.succeeded())
        return;
    ReadServerData_NpcData(reply.text().c_str());
    refreshAfterNpcRead();
    villageNpcRead();
}

// The attribute names are built from record.vipIndex, so the caller must set it before calling. It
// serves both the player's own records and the friend's.
void CSNGAvataWnd::readBillboard(XmlNode* info, NpcInfo& record)
{
    const int v = record.vipIndex;
    if (!record.billboard)
        record.billboard = std::make_unique<tagNPCBILLBOARDINFO>();
    tagNPCBILLBOARDINFO& board = *record.billboard;
    // A grade the stands do not have would mount a billboard frame and a buff that do not exist.
    const int state = attributeAs<int>(info, numbered("NBS", v).c_str());
    if (state < 0 || state > kMaxMountedGrade) {
        engine::logf("npc/get_npc: NBS%d is %d, no such grade; read as none", v, state);
        board.state = 0;
    } else {
        board.state = static_cast<uint16_t>(state);
    }
    board.position.x = static_cast<float>(first_attributeVal(info, numbered("NBX", v).c_str()));
    board.position.y = static_cast<float>(first_attributeVal(info, numbered("NBY", v).c_str()));
    // Grades count from 1 in the answer and from 0 in the array: for VIP 3, "NB3_1" fills
    // count[0].
    for (int g = 0; g < tagNPCBILLBOARDINFO::kGrades; ++g) {
        const std::string name = "NB" + std::to_string(v) + "_" + std::to_string(g + 1);
        board.count[static_cast<std::size_t>(g)] = attributeAs<uint16_t>(info, name.c_str());
    }
}

// Updates records that already exist and creates none, so setting_NpcInfo() has to run first; with
// an empty list nothing is stored. The return value is 1 on every path.
int CSNGAvataWnd::ReadServerData_NpcData(const char* xml)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(xml);
    int opened = 0;
    if (XmlNode* info = npcInfoOf(doc)) {
        const bool google = appApi().CZQGameLayer.getIsGoogleLogin();
        for (auto& record : m_npcList) {
            const int v = record->vipIndex;
            record->friendlyExp = attributeAs<uint32_t>(info, numbered("NE", v).c_str());
            record->friendlyLevel = clampTo<uint8_t>(friendlyLevelOf(record->friendlyExp));
            // Any non-zero value is stored as exactly 1, which fnBillBoardMountCheck() compares
            // against.
            record->opened = attributeAs<int>(info, numbered("NO", v).c_str()) != 0 ? 1 : 0;
            if (record->opened) {
                ++opened;
                if (google)
                    if (const int step = fnOpenAchievementStep(v))
                        setAddGoogleAchive(step);
            }
            record->rewardLevel = attributeAs<uint16_t>(info, numbered("NR", v).c_str());
            readBillboard(info, *record);
            const tagNPCBILLBOARDINFO& board = *record->billboard;
            // State 0 means nothing is mounted. Otherwise it is the grade index plus one: state 3
            // goes to the cafe objects as index 2, but to the buff manager as 3. The buff is set
            // even when no cafe layer is there to show the billboard.
            if (board.state != 0) {
                if (CSNGCatInnerObjMgr* objects = cafe_layers::shown(0))
                    objects->fnNPCBillBoardLogin(v, board.position, board.state - 1);
                CSNGStandPopBuffMgr::getInstance()->setting_StandBuff(v, board.state);
            }
        }
    }
    // The label keeps its old text when text 527 cannot be formatted.
    if (CZQLabelTTFWnd* count = label(kNpcCountLabel))
        if (const auto shown = formatSingleInt(text(kTextOpenedCount), opened, kCountTextCapacity, "text 527"))
            count->setString(shown->c_str());
    return 1;
}

// Chooses one page to show, in falling priority: the requested VIP, the first NPC that can be
// opened, the first with a level reward due. The list is refreshed first, so a jump lands on
// current rows.
void CSNGAvataWnd::refreshAfterNpcRead()
{
    setting_Wnds();
    if (m_requestedVip > 0) {
        // A VIP without a page keeps waiting, and the pulse stays as it was.
        if (const int at = pageOf(m_requestedVip); at >= 0) {
            moveNpcListToPage(at);
            m_requestedVip = 0;
        }
        return;
    }
    // "First" follows the page order, not the VIP number: if VIPs 1 and 8 can both be opened, the
    // list moves to page 3 for VIP 8.
    if (get_Do_OpenNpc()) {
        billboardPulse(true);
        for (int vip : kPageOrder)
            if (fnBillBoardMountCheck(vip) == NPC_CAN_OPEN) {
                moveNpcListToPage(pageOf(vip));
                break;
            }
        return;
    }
    // This branch leaves the pulse alone; it is switched off only when no branch above applies.
    if (fnAllCheckInspect()) {
        for (int vip : kPageOrder)
            if (Check_Inspect(vip)) {
                moveNpcListToPage(pageOf(vip));
                break;
            }
        return;
    }
    billboardPulse(false);
}

// --- the visited friend's billboards ---------------------------------------------------------

void CSNGAvataWnd::fnGetFriendNpcInfo(long cafeId)
{
    // Clearing comes before the request, so a failed one leaves an empty list instead of the
    // previously visited cafe's billboards.
    fnNpcBillboardInit();
    CurlApi api;
    // The result is read straight after the call, so this request completes inside it, unlike the
    // player's own read with its callback.
    if (!api.easyCmdCurlByPost(kNpc, kGetNpc, RequestParams(cafeId).text(), false) || api.getResult() != 1)
        return;
    AnswerDocument doc;
    doc.parseFromFirstTag(api.getResponseXml());
    XmlNode* info = npcInfoOf(doc);
    if (!info)
        return;
    // The friend's list takes its VIP numbers and order from the player's records, so it stays
    // empty until those exist. Only the VIP number, reward level and billboard are filled; other
    // fields keep their defaults.
    for (const auto& mine : m_npcList) {
        auto record = std::make_unique<NpcInfo>();
        record->vipIndex = mine->vipIndex;
        record->rewardLevel = attributeAs<uint16_t>(info, numbered("NR", record->vipIndex).c_str());
        readBillboard(info, *record);
        m_friendNpcList.push_back(std::move(record));
    }
}

// --- queries -------------------------------------------------------------------------------------

NpcInfo* CSNGAvataWnd::getVector_NpcInfo_AtVipIndex(int vip) const
{
    // The list is ordered by sort index, so a VIP number cannot be used as a position and has to
    // be searched for. The window keeps ownership of the returned record.
    for (const auto& record : m_npcList)
        if (record->vipIndex == vip)
            return record.get();
    return nullptr;
}

// Takes a position in the sorted list, not a VIP number.
NpcInfo* CSNGAvataWnd::getVector_NpcInfos_atIndex(int i) const
{
    if (i < 0 || static_cast<std::size_t>(i) >= m_npcList.size())
        return nullptr;
    return m_npcList[static_cast<std::size_t>(i)].get();
}

int CSNGAvataWnd::getNpcOpen(int vip) const
{
    // VIP 0 has no record and counts as open.
    if (vip == 0)
        return 1;
    const NpcInfo* record = getVector_NpcInfo_AtVipIndex(vip);
    return record && record->opened != 0 ? 1 : 0;
}

int CSNGAvataWnd::fnGetVIPLevel(int vip) const
{
    const NpcInfo* record = getVector_NpcInfo_AtVipIndex(vip);
    return record ? record->friendlyLevel : 0;
}

// A reward is due while the rewarded level is more than one below the friendliness level: level 3
// with reward level 1 gives 1 < 2, true; with reward level 2 it is false. The comparison is
// signed, so level 0 yields -1 and no reward.
bool CSNGAvataWnd::Check_Inspect(int vip) const
{
    for (const auto& record : m_npcList)
        if (record->vipIndex == vip && static_cast<int>(record->rewardLevel) < static_cast<int>(record->friendlyLevel) - 1)
            return true;
    return false;
}

// True as soon as one record has a reward due, not when all of them do.
bool CSNGAvataWnd::fnAllCheckInspect() const
{
    return std::any_of(m_npcList.begin(), m_npcList.end(),
                       [this](const auto& record) { return Check_Inspect(record->vipIndex); });
}

int CSNGAvataWnd::fnGetNPCBillBoardCount(int vip, int grade) const
{
    if (vip < 0 || grade >= tagNPCBILLBOARDINFO::kGrades)
        return 0;
    const NpcInfo* record = getVector_NpcInfo_AtVipIndex(vip);
    if (!record || !record->billboard)
        return 0;
    const auto& count = record->billboard->count;
    // A negative grade asks for the total over all grades, which is how the mount check tests
    // whether any billboard is owned.
    if (grade >= 0)
        return count[static_cast<std::size_t>(grade)];
    int sum = 0;
    for (uint16_t n : count)
        sum += n;
    return sum;
}

void CSNGAvataWnd::fnAddNpcBillBoardCount(int vip, int grade, int add)
{
    // A negative grade names no count (it would write before the first one).
    if (vip < 0 || grade < 0 || grade >= tagNPCBILLBOARDINFO::kGrades)
        return;
    for (auto& record : m_npcList) {
        if (record->vipIndex != vip || !record->billboard)
            continue;
        // The sum is formed in 64 bits and then clamped: 1 with -3 added gives 0, and 65535 with 1
        // added stays 65535.
        uint16_t& count = record->billboard->count[static_cast<std::size_t>(grade)];
        // A sale past the last billboard or a gift past the 16-bit count must not wrap around.
        count = static_cast<uint16_t>(std::clamp<long long>(static_cast<long long>(count) + add, 0, UINT16_MAX));
    }
    // Owning a billboard can make a closed NPC openable, so the pulse is worked out again after a
    // count changes.
    billboardPulse(get_Do_OpenNpc());
}

int CSNGAvataWnd::fnBillBoardMountCheck(int vip) const
{
    const NpcInfo* record = getVector_NpcInfo_AtVipIndex(vip);
    if (!record)
        return NPC_NONE;
    if (record->opened == 1)
        return NPC_OPENED;
    // One owned billboard of any grade is enough: the friendliness and appeal conditions below are
    // then not looked at.
    if (fnGetNPCBillBoardCount(vip, -1) > 0)
        return NPC_CAN_OPEN;
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    const int size = static_cast<int>(m_npcList.size());
    // Here k is the VIP number of the NPC whose friendliness is required, and k - 1 its column in
    // the table. A requirement of 0 means no condition on that NPC.
    for (int k = 1; k <= size; ++k) {
        const int required = tables->getNpcFriendliness_LimiteFriendliness_AtVipIndex(vip, k - 1);
        if (required == 0)
            continue;
        const NpcInfo* other = getVector_NpcInfo_AtVipIndex(k);
        // The requirement is experience, but levels are compared. If 100 were required and both 85
        // and 100 fell in level 2, 85 would pass.
        if (other && other->friendlyLevel < friendlyLevelOf(required))
            return NPC_FRIEND_TOO_LOW;
    }
    const UserData* player = cafereq::playerRecord();
    // Without a player record the appeal counts as 0, which meets only a needed score of 0.
    const float appeal = player ? player->getCafeAppeal() : 0.0f;
    if (appeal < static_cast<float>(record->needQScore))
        return NPC_APPEAL_TOO_LOW;
    return record->opened == 0 ? NPC_CAN_OPEN : NPC_OPENED;
}

bool CSNGAvataWnd::get_Do_OpenNpc() const
{
    return std::any_of(m_npcList.begin(), m_npcList.end(), [this](const auto& record) {
        return fnBillBoardMountCheck(record->vipIndex) == NPC_CAN_OPEN;
    });
}

bool CSNGAvataWnd::fnHasUngradedBillboard() const
{
    // VIPs without a record are skipped because fnGetNPCBillBoardCount() answers 0 for them as
    // well, which would pass for a grade not owned. With no records at all the result is false.
    for (int vip = 1; vip <= kVipCount; ++vip)
        if (getVector_NpcInfo_AtVipIndex(vip))
            for (int grade = 0; grade < tagNPCBILLBOARDINFO::kGrades; ++grade)
                if (fnGetNPCBillBoardCount(vip, grade) == 0)
                    return true;
    return false;
}

NpcInfo* CSNGAvataWnd::sharedNpcRecord(int vip)
{
    const CSNGAvataWnd* w = shared();
    return w ? w->getVector_NpcInfo_AtVipIndex(vip) : nullptr;
}

// VIP 0 is open here too, but only while the window exists.
bool CSNGAvataWnd::sharedNpcOpen(int vip)
{
    const CSNGAvataWnd* w = shared();
    return w && w->getNpcOpen(vip) != 0;
}
