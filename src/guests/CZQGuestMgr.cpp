// The guest manager's own tables (the guest list and the guest settings), the pool of pre-built
// guest actors, and the lookups by guest index or VIP number.
#include "guests/CZQGuestMgr.h"

#include <cstdlib>
#include <cstring>
#include <optional>

#include <rapidxml/rapidxml.hpp>

#include "data/CWellRandom.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQSprPacker.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/core/Selectors.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuest.h"
#include "pets/CZQPet.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

constexpr const char* kNpcPack = "Data/Pack/NPC.Pack";
constexpr const char* kAvataPack = "Data/Pack/avata.Pack";
// Random swaps made in Suffle_GuestList, whatever the length of the list.
constexpr int kShuffleSwaps = 50;
// The file's numbers are cut to the members' widths (low bits kept).
uint8_t u8(XmlNode* e, const char* name) { return static_cast<uint8_t>(attributeAs<int64_t>(e, name)); }

// Set by the constructor and cleared by the destructor, so shared() returns null while no manager
// exists.
CZQGuestMgr* s_shared = nullptr;

// The first element of that name, the node itself included, depth first.
XmlNode* findElement(XmlNode* node, const char* name)
{
    // Takes in the siblings of the node as well as everything below them. The subtree of one
    // element is searched before its next sibling, and a null node ends the search.
    for (XmlNode* e = node; e; e = e->next_sibling()) {
        if (std::strcmp(e->name(), name) == 0)
            return e;
        if (XmlNode* inner = findElement(e->first_node(), name))
            return inner;
    }
    return nullptr;
}

// A null table changes nothing. A reward index absent from the file keeps its former values, and
// of two rows with the same index the later one counts.
void readRewards(XmlNode* table, std::array<GUEST_MATCH_REWARD, 3>& rewards)
{
    for (XmlNode* r = table ? table->first_node("Reward") : nullptr; r; r = r->next_sibling("Reward")) {
        const int index = attributeAs<int>(r, "index");
        // Only three reward indices exist; another one has nowhere to go.
        if (index < 0 || index >= static_cast<int>(rewards.size())) {
            engine::logf("GuestData: Reward index %d ignored", index);
            continue;
        }
        rewards[static_cast<std::size_t>(index)].gold = attributeAs<int32_t>(r, "gold");
        rewards[static_cast<std::size_t>(index)].exp = static_cast<float>(first_attributeVal(r, "exp"));
    }
}

// The one range check behind both reward getters: null for an index outside the table.
const GUEST_MATCH_REWARD* rewardAt(const std::array<GUEST_MATCH_REWARD, 3>& rewards, int index)
{
    if (index < 0 || index >= static_cast<int>(rewards.size()))
        return nullptr;
    return &rewards[static_cast<std::size_t>(index)];
}

} // namespace

CZQGuestMgr::CZQGuestMgr()
{
    // Set before anything else, so that code called during construction can already reach the
    // manager through shared().
    s_shared = this;
    CSVread_GuestList(kGuestList);
    ReadScript_TalkText();
    ReadScript_TalkTextManager();
    CZQSprPacker::getPacker()->ReadSprGamePacker(kNpcPack, false);
    CZQSprPacker::getPacker()->ReadSprGamePacker(kAvataPack, false);
    m_guestPool.clear();
    m_cafeGuests.clear();
    m_poolIndex = 0;
    // The guest list has to be loaded by now: each call uses up one row from m_poolIndex on, so a
    // call per row turns the whole list into actors.
    for (std::size_t i = 0; i < m_guestList.size(); ++i)
        PreCreateGuest();
    CreateStaff();
    m_TouchNPC = true;
    m_AlreadyIndicate = false;
    m_enterCounterGuest = false;
}

CZQGuestMgr::~CZQGuestMgr()
{
    // The tick is stopped first, so that it cannot run on a manager that is half taken down.
    unschedule(engine::schedule_selector(&CZQGuestMgr::tick));
    m_enterSeconds.clear();
    m_cafeGuests.clear();
    m_creatingGuest = nullptr;
    m_matchGuest = nullptr;
    fnTeporaryStorageAllDelete(true);
    // Each guest leaves the cafe before its node is removed and before the pool lets go of it. The
    // shared pointer is still set at this point, so code reached from here can find the manager.
    for (auto& guest : m_guestPool) {
        guest->LeaveCafe();
        guest->removeFromParentAndCleanup(true);
    }
    m_guestPool.clear();
    if (m_neverComes) {
        m_neverComes->removeFromParentAndCleanup(true);
        m_neverComes = nullptr;
    }
    // The staff and the visitors go with their manager.
    for (engine::Node* figure : std::initializer_list<engine::Node*>{
             m_managerNpc.get(), m_avata.get(), m_grandFar.get(), m_friendGrandFar.get(),
             m_randomFriendAvatas[0].get(), m_randomFriendAvatas[1].get(), m_busOrderHelpFriendAvata.get(),
             m_friendAvata.get()})
        if (figure)
            figure->removeFromParentAndCleanup(true);
    m_guestList.clear();
    for (auto& rows : m_talkRows)
        rows.clear();
    m_managerRows.clear();
    // If another manager has been constructed since, the pointer belongs to that one and is left
    // alone.
    if (s_shared == this)
        s_shared = nullptr;
}

CZQGuestMgr* CZQGuestMgr::shared() { return s_shared; }

// --- the guest list ------------------------------------------------------------------------------

bool CZQGuestMgr::CSVread_GuestList(const char* path)
{
    // The old list is dropped before reading, so a failed read leaves it empty rather than stale.
    // The result is true even then; a caller has to look at the list to learn whether there are
    // guests.
    m_guestList.clear();
    m_guestCount = 0;
    std::optional<CsvReader> csv = ReadCsvTable(path, {"Index"});
    if (!csv) {
        // Read a second time only to tell the two failures apart: a missing or empty file is
        // logged, while a file with content that is no usable table raises an alert.
        std::optional<DataText> file = ReadDataFile(path, true);
        if (!file || file->length() == 0)
            engine::logf("Script Size = 0 FileName %s", path);
        else
            engine::AlertBox::show(" --Guest CSV Read Fail--", "CSV Read Fail");
        return true;
    }
    static constexpr std::array<const char*, GUEST_LIST::kLooks> kLookColumns = {
        "Pants_Looks", "Shirt_Looks", "Face_Looks", "Eye_Looks",  "Hair_Looks",
        "Ear_Looks",   "Cap_Looks",   "Tail_Looks", "Head_Looks", "Ani_Looks"};
    // Row 0 holds the column names, so the guests start at row 1.
    for (int row = 1; row < csv->getRowCount(); ++row) {
        GUEST_LIST entry;
        // Cut to eight bits before the test for 0 below, so a file value of 256 becomes 0 and its
        // row is skipped like an empty one.
        entry.Index = static_cast<uint8_t>(csv->getDataInt(row, "Index"));
        entry.Sex = static_cast<uint8_t>(csv->getDataInt(row, "Sex"));
        const int vip = csv->getDataInt(row, "IsVip");
        // The place in kLookColumns is also the place in GUEST_LIST::kLookParts, which
        // PreCreateGuest uses to apply the looks. The two lists have to keep the same order.
        for (std::size_t i = 0; i < kLookColumns.size(); ++i)
            entry.looks[i] = static_cast<int16_t>(csv->getDataInt(row, kLookColumns[i]));
        entry.ReqLv = static_cast<uint8_t>(csv->getDataInt(row, "ReqLv"));
        const int nameId = csv->getDataInt(row, "NameIndex");
        if (nameId > 0)
            entry.name = text(nameId);
        if (entry.Index == 0)
            continue;
        // The VIP number names one of eight NPCs and indexes their tables; a row naming another
        // one would read past them.
        if (vip < 0 || vip > kVipCount) {
            engine::logf("GuestList: guest %d has IsVip %d; row dropped", entry.Index, vip);
            continue;
        }
        // Narrowed only after the range check on the full number; cut earlier, 257 would pass as
        // VIP 1.
        entry.IsVip = static_cast<uint8_t>(vip);
        m_guestList.push_back(std::move(entry));
    }
    m_guestCount = static_cast<uint8_t>(m_guestList.size());
    // The pool is built by walking this list, so shuffling it here also puts the actors in random
    // order.
    Suffle_GuestList();
    return true;
}

// Swaps two random rows up to 50 times, passing over a draw of the same row twice. An empty list
// has to leave early, because the remainder by a count of 0 is undefined.
void CZQGuestMgr::Suffle_GuestList()
{
    const std::size_t count = m_guestList.size();
    if (count == 0)
        return;
    CWellRandom* random = CWellRandom::getInstance();
    for (int i = 0; i < kShuffleSwaps; ++i) {
        const std::size_t a = random->WELLRNG512a() % count;
        const std::size_t b = random->WELLRNG512a() % count;
        if (a != b)
            std::swap(m_guestList[a], m_guestList[b]);
    }
}

// Builds one actor from the next unused row and does nothing once all rows are used. The index
// moves on before the actor is made, so no row is taken twice.
void CZQGuestMgr::PreCreateGuest()
{
    if (m_poolIndex >= m_guestList.size())
        return;
    const GUEST_LIST& row = m_guestList[m_poolIndex];
    ++m_poolIndex;
    // The RefPtr adds its own reference and the release gives up the one from new, which leaves
    // the RefPtr as the owner. In the opposite order the guest would be destroyed at once.
    engine::RefPtr<CZQGuest> guest(new CZQGuest());
    guest->release();
    guest->setPosition(engine::Point(0, 0));
    guest->setMapPos(engine::Point(0, 0));
    guest->setGuestIndex(row.Index);
    guest->setVipNumber(row.IsVip);
    // Only VIP guests carry a name label. The name of an ordinary guest stays in the list, where
    // getGuestName_At_GuestIndex finds it.
    if (!row.name.empty() && row.IsVip != 0)
        guest->setName(row.name, false);
    guest->setSex(row.Sex != 0);
    guest->setReqLv(row.ReqLv);
    // A look of 0 or less means the row sets nothing for that part.
    for (std::size_t i = 0; i < row.looks.size(); ++i)
        if (row.looks[i] > 0)
            guest->SetLooks(GUEST_LIST::kLookParts[i], static_cast<uint16_t>(row.looks[i]));
    if (row.IsVip != 0)
        guest->CreatePreferencePet();
    guest->setCurMotion(CZQGuest::kMotionStandFront);
    guest->Create(false);
    // Out of the pool an actor is hidden; letting it in shows it.
    guest->setVisible(false);
    // This guest is kept apart from the pool, so the lookups that walk the pool do not return it.
    if (row.Index == kNeverComes) {
        m_neverComes = guest;
        return;
    }
    // A new actor takes the opacity of the pool's first one, so all of them match. The first actor
    // has none to copy and keeps its own.
    if (!m_guestPool.empty())
        guest->setOpacity(m_guestPool.front()->getAppliedOpacity());
    m_guestPool.push_back(guest);
}

// --- the guest settings ----------------------------------------------------------------------------

bool CZQGuestMgr::ReadScriptInfo(const char* path)
{
    // False means no path or an unreadable file. A file without a GuestReward element still counts
    // as read, and the guest text is loaded in that case too. Each section is optional, and one
    // that is absent leaves its members as they were.
    if (!path)
        return false;
    std::unique_ptr<XmlTable> table = XmlTable::read(path);
    XmlNode* root = table ? findElement(table->root(nullptr), "GuestReward") : nullptr;
    if (!table) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    if (root) {
        if (XmlNode* e = root->first_node("EnterTimes")) {
            m_normalCount = u8(e, "normal");
            m_counterCount = u8(e, "counter");
            m_snackCount = u8(e, "snack");
            m_enterSeconds.clear();
            for (XmlNode* g = e->first_node("guest"); g; g = g->next_sibling("guest"))
                m_enterSeconds.push_back(u8(g, "sec"));
            // Called only after the three counts and the list of seconds have been replaced, so
            // the order is made from the new values.
            setGuestEnterOrder();
        }
        if (XmlNode* e = root->first_node("WaitTime")) {
            m_ratingWait = u8(e, "RatingWait");
            m_drinkWait = u8(e, "drinkWait");
            m_matchWait = u8(e, "matchWait");
            m_snackWait = u8(e, "snackWait");
        }
        if (XmlNode* e = root->first_node("TableReward")) {
            m_tableRewardGold = u8(e, "gold");
            m_tableRewardExp = u8(e, "exp");
        }
        if (XmlNode* e = root->first_node("SnackReward")) {
            m_snackRewardGold = u8(e, "gold");
            m_snackRewardExp = u8(e, "exp");
        }
        readRewards(root->first_node("Matching"), m_matchRewards);
        readRewards(root->first_node("MatchingVIP"), m_vipMatchRewards);
    }
    ReadTextScript(kGuestText);
    return true;
}

// The flag chooses between the two reward tables. An index outside 0 to 2 gives 0, the same as a
// reward without gold.
int CZQGuestMgr::getRewardGold(int index, bool vip) const
{
    const GUEST_MATCH_REWARD* r = rewardAt(vip ? m_vipMatchRewards : m_matchRewards, index);
    return r ? r->gold : 0;
}

// The table holds experience as a fraction, which is cut off here: 2.9 gives 2.
int CZQGuestMgr::getRewardExp(int index, bool vip) const
{
    const GUEST_MATCH_REWARD* r = rewardAt(vip ? m_vipMatchRewards : m_matchRewards, index);
    return r ? static_cast<int>(r->exp) : 0;
}

// --- lookups -----------------------------------------------------------------------------------------

const GUEST_LIST* CZQGuestMgr::getGuest_List(int index) const
{
    for (const GUEST_LIST& row : m_guestList)
        if (row.Index == index)
            return &row;
    return nullptr;
}

std::string CZQGuestMgr::getGuestName_At_GuestIndex(int index) const
{
    const GUEST_LIST* row = getGuest_List(index);
    return row ? row->name : std::string();
}

// The frame is the VIP number itself, so an ordinary guest gives 0. An index not in the list gives
// 100.
int CZQGuestMgr::getGuestFrame_AtIndex(int index) const
{
    const GUEST_LIST* row = getGuest_List(index);
    return row ? row->IsVip : 100;
}

// Returns 0 for an ordinary guest and for an unknown index alike; getGuestFrame_AtIndex tells the
// two apart.
int CZQGuestMgr::getVipIndex_At_GuestIndex(int index) const
{
    const GUEST_LIST* row = getGuest_List(index);
    return row ? row->IsVip : 0;
}

// Points into the guest list, so the result must not be kept across a reload. VIP number 0 matches
// the first ordinary guest of the shuffled list.
const std::string* CZQGuestMgr::getName_At_GuestVipIndex(int vip) const
{
    for (const GUEST_LIST& row : m_guestList)
        if (row.IsVip == vip)
            return &row.name;
    return nullptr;
}

// Takes a VIP number, not a guest index, and returns a copy that stays valid after the list
// changes.
std::string CZQGuestMgr::getNpcName_At_GuestIndex(int vip) const
{
    const std::string* name = getName_At_GuestVipIndex(vip);
    return name ? *name : std::string();
}

// Looks at the whole pool without regard to state, so the guest found may not be in the cafe. As
// ordinary guests carry number 0, asking for 0 returns the first of them.
CZQGuest* CZQGuestMgr::fnFindVIPIndex(int vip) const
{
    for (const auto& guest : m_guestPool)
        if (guest->getVipNumber() == vip)
            return guest.get();
    return nullptr;
}

// Finds a guest only while it is seated or eating; the same guest on its way in or back in the
// pool gives null.
CZQGuest* CZQGuestMgr::SerchGuest_atGuestIndex(int index) const
{
    for (const auto& guest : m_guestPool) {
        const uint8_t state = guest->getState();
        if (guest->getGuestIndex() == index && (state == GUEST_SEATED || state == GUEST_EATING))
            return guest.get();
    }
    return nullptr;
}

// A guest with a chair counts as entering in whatever state it is, which is how an eating guest is
// found, since that state is not in the list. The flag decides whether the number is compared with
// the guest index or with the VIP number.
CZQGuest* CZQGuestMgr::SerchGuestEnter_atGuestIndex(int index, bool byIndex) const
{
    for (const auto& guest : m_guestPool) {
        const uint8_t state = guest->getState();
        const bool entering = guest->getSitChair() != nullptr || state == GUEST_ENTERED || state == GUEST_TO_CHAIR ||
                              state == GUEST_TO_COUNTER || state == GUEST_SEATED || state == GUEST_STREET;
        const int key = byIndex ? guest->getGuestIndex() : guest->getVipNumber();
        if (entering && key == index)
            return guest.get();
    }
    return nullptr;
}

CZQGuest* CZQGuestMgr::getmatchGuest() const
{
    // A guest that went back to the pool no longer waits for a match.
    return m_matchGuest && m_matchGuest->getUsed() ? m_matchGuest.get() : nullptr;
}

void CZQGuestMgr::setmatchGuest(CZQGuest* guest) { m_matchGuest = guest; }
