/*
 * Fills and drives a popup with two pages that share one list control. setShow resets the shop's
 * new-item counts, lets setUnlockList rebuild m_unlocks and raise those counts again, and then
 * shows the window. EventPro moves m_page from unlocks through switching to rewards, using a timed
 * sequence whose two callbacks finish the turn. The reward page reads m_rewards, loaded along with
 * the layout, by the player's current level. Closing goes through setShow(0), after which
 * closeRewardPage picks what opens next.
 */
#include "hud/CSNGCongratulationWnd_LevelUp.h"

#include <algorithm>
#include <optional>

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQUnlockListData.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/FormatCheck.h"
#include "data/ObjCategory.h"
#include "data/ObjData.h"
#include "engine/actions/CompositeActions.h"
#include "engine/actions/InstantActions.h"
#include "engine/actions/IntervalActions.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/CSNGCongratulationEffect.h"
#include "hud/CSNGUnlockItem.h"
#include "hud/CZQHudInfoLayer.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"

namespace {

constexpr std::size_t kTitleBuffer = 1024;
// Levels with a follow-up of their own.
constexpr int kLevelLandmarkBuff = 13;   // the landmark-buff shop pulses, the daily missions show
constexpr int kLevelNewCafeDone = 5;     // the new-cafe flag clears
constexpr int kLevelRandomFriend = 10;   // a random friend visits
constexpr int kLevelAvatarGrade = 12;    // above it the avatar grade badge shows
constexpr int kLevelCafeName = 8;        // the cafe-name window, else package 2
constexpr int kLevelPackage0 = 10;
constexpr int kLevelPackage1 = 14;
constexpr int kLevelMonthly = 7;         // the monthly event loads; with 11 and up, the review prompt
constexpr int kLevelReviewFrom = 11;
constexpr int kPackageCafeName = 2, kPackageLevel10 = 0, kPackageLevel14 = 1;
// Hint pointer types, tried in this order.
constexpr int kHintTypes[] = {12, 13, 3, 4};
// Unlock records of this kind list object groups.
constexpr int kRecordObjectGroups = 2;
// Object types with their own rules.
constexpr int kTypeGoods = 9;
constexpr int kTypeTruck = 39;
constexpr int kTypeSystem = 42;
constexpr int kSubtypeNeverListed = 14;
// Types whose category entry is looked up at subtype 1.
constexpr int kTypesAtSubtype1[] = {3, 22};
// Types listed by their own name and frame (no animation).
constexpr int kPlainTypes[] = {2, 9, 10, 11, 17, 39, 42, 44, 51, 52};
// Shop sections.
constexpr int kResetSections = 9;  // 0 to 8
constexpr int kKeptFirst = 11, kKeptLast = 17;

CZQWndControler* windows() { return CZQWndControler::sharedUIController(); }

// Null when there is no user, so callers test the result before reading from it.
UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

bool contains(std::initializer_list<int> set, int v) { return std::find(set.begin(), set.end(), v) != set.end(); }
template <std::size_t N>
bool contains(const int (&set)[N], int v)
{
    return std::find(std::begin(set), std::end(set), v) != std::end(set);
}

// A table cell of an 8-bit field.
uint8_t byteOf(const CsvReader& csv, int row, const char* column)
{
    // The cast keeps the low 8 bits, so a cell of 300 would read as 44; table values have to stay
    // within 0 to 255.
    return static_cast<uint8_t>(csv.getDataInt(row, column));
}

} // namespace

// --- the unlock entry -----------------------------------------------------------------------

void UnlockInfo::Init(int type, int subtype, int frame, const std::string& name, const std::string& file,
                      uint16_t sortIndex, bool animation)
{
    // m_changeImage is not among the values set here; it stays true until setChangImg is called.
    m_type = type;
    m_subtype = subtype;
    m_frame = frame;
    m_name = name;
    m_file = file;
    m_sortIndex = sortIndex;
    m_animation = animation;
}

// --- layout ---------------------------------------------------------------------------------

CSNGCongratulationWnd_LevelUp::CSNGCongratulationWnd_LevelUp() = default;
CSNGCongratulationWnd_LevelUp::~CSNGCongratulationWnd_LevelUp() = default;

CSNGCongratulationWnd_LevelUp* CSNGCongratulationWnd_LevelUp::shared()
{
    CZQWndControler* c = windows();
    return c ? c->getWndAs<CSNGCongratulationWnd_LevelUp>(WndSlot::CongratulationWnd_LevelUp) : nullptr;
}

CZQBaseSpriteWnd* CSNGCongratulationWnd_LevelUp::getReadChildWnd(int kind, int index)
{
    // The row is accepted under either kind, and is made directly because it needs the
    // CSNGUnlockItem class instead of a stock control.
    if ((kind == WND_KIND_BASE || kind == WND_KIND_SCROLLITEM) && index == kRow) {
        auto* row = new CSNGUnlockItem();
        m_rowElement = row;
        return row;
    }
    if (kind == WND_KIND_SCROLL_OPT && index == kList) {
        CZQBaseSpriteWnd* w = makeControl(kind);
        // The cast gives null for a control of another class, which is why each use of m_list
        // tests it first.
        m_list = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABEL, WND_KIND_LABELTTF});
    if (w && kind == WND_KIND_LABELTTF && index == kTitle)
        m_title = dynamic_cast<CZQLabelTTFWnd*>(w);
    return w;
}

bool CSNGCongratulationWnd_LevelUp::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    // Loaded with the layout, so the table is there before the first reward page asks for it.
    ReadCSV_LevelUpRewardData();
    engine::Node::setVisible(false);
    return true;
}

// Any failure leaves m_rewards empty. The popup still opens then, but geLevelUpRewardInfoAtIndex
// returns null for each level and the reward page has no rows.
void CSNGCongratulationWnd_LevelUp::ReadCSV_LevelUpRewardData()
{
    m_rewards.clear();
    std::optional<DataText> text = ReadDataFile(kRewardTable, true);
    if (!text || text->length() == 0) {
        engine::logf("Script Size = 0 FileName %s", kRewardTable);
        return;
    }
    CsvReader csv;
    if (!csv.CSVRead(std::move(*text))) {
        engine::AlertBox::show(" --CSNGCongratulationWnd_LevelUp::ReadCSV_LevelUpRewardData()--",
                               "LevelUpReward CSV Read Fail");
        return;
    }
    static const char* const kItemColumns[3][4] = {{"Type_1", "Stype_1", "Frame_1", "Amount_1"},
                                                   {"Type_2", "Stype_2", "Frame_2", "Amount_2"},
                                                   {"Type_3", "Stype_3", "Frame_3", "Amount_3"}};
    // Starts at row 1, so row r lands in m_rewards[r - 1]. Rewards are later found by level - 1,
    // which means the table must list the levels from 1 upward, in order and without gaps.
    for (int r = 1; r < csv.getRowCount(); ++r) {
        LevelUpRewardInfo info;
        for (int k = 0; k < 3; ++k) {
            RewardInfo& item = info.rewards[static_cast<std::size_t>(k)];
            item.type = byteOf(csv, r, kItemColumns[k][0]);
            item.subtype = byteOf(csv, r, kItemColumns[k][1]);
            item.frame = byteOf(csv, r, kItemColumns[k][2]);
            item.amount = csv.getDataInt(r, kItemColumns[k][3]);
        }
        // The gem and gold slots get their type even when the amount is 0, so whether they show is
        // decided by the amount and not by the type.
        info.rewards[3] = RewardInfo{.type = kRewardGems, .subtype = 0, .frame = 0, .amount = csv.getDataInt(r, "GemAmount")};
        info.rewards[4] = RewardInfo{.type = kRewardGold, .subtype = 0, .frame = 0, .amount = csv.getDataInt(r, "GoldAmount")};
        m_rewards.push_back(info);
    }
}

// --- opening and closing --------------------------------------------------------------------

int CSNGCongratulationWnd_LevelUp::playerLevel() const
{
    const UserData* record = playerRecord();
    return record ? record->getLevel() : 0;
}

// The order matters: the page and the shop counts are reset first, then the unlock records are
// walked, then the badges are set from the new counts, and the list is refreshed last, when
// m_unlocks is complete.
void CSNGCongratulationWnd_LevelUp::setShow(int level)
{
    // The first show reads the layout (and the reward table).
    if (!getPreLoad() && !m_list && !m_title) {
        // Making the window visible triggers the read; hiding the node again keeps it off screen
        // until its texts and badges are filled in, or for good if this call is a close.
        setVisible(true);
        engine::Node::setVisible(false);
    }
    // Also done on the closing path, so a closed popup holds no unlock entries.
    m_unlocks.clear();
    if (level <= 0) {
        close();
        return;
    }
    // If formatting yields no value, the title is empty and the popup opens all the same.
    const std::string title = formatChecked(text(kTextTitle), kTitleBuffer, "level-up title", level).value_or(std::string());
    if (m_title)
        m_title->setString(title.c_str());
    if (CZQLabelTTFWnd* number = label(kLevel))
        number->setInt(level);
    CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
    if (level == kLevelLandmarkBuff && hud) {
        hud->fnLandMarkBuffShopAction(true);
        hud->setVisible_DailyBtn(true);
    }
    if (level == kLevelNewCafeDone)
        appApi().CZQGameLayer.setCreateID(false);
    // The page still has the value from the last showing, possibly kPageRewards, and on that page
    // getUnlockInfoAtIndex returns null for each row.
    m_page = kPageUnlock;
    CZQBaseSpriteWnd* next = WndAtIndex(kNext);
    CZQBaseSpriteWnd* closeBtn = WndAtIndex(kClose);
    if (next && closeBtn) {
        next->setVisible(true);
        closeBtn->setVisible(false);
    }

    // Has to come before setUnlockList, which counts new items up from these values; resetting
    // later would wipe what this level adds.
    auto& shop = shopApi().CSNGShopWnd;
    for (int section = 0; section < kResetSections; ++section) {
        shop.setNewFlag(section, false);
        shop.setNewItemCount(section, 0);
    }
    if (hud && hud->getShopNewBtn())
        hud->getShopNewBtn()->setVisible(false);
    shop.hideNewBadges();

    // List numbers start at 1 and run up to and including the count; numbers without a record are
    // passed over.
    if (const CZQUnlockListData* lists = CZQUnlockListData::_sm_SharedUnlockListData)
        for (int index = 1; index <= lists->getListCount(); ++index)
            if (UnlockListData* record = lists->getUnLockListData(static_cast<unsigned short>(index)))
                setUnlockList(record, level);

    // Adds up sections 0 to 8 and 11 to 17, leaving out 9 and 10. With 2 new items in section 1
    // and 1 in section 11, both sections get their flag and the badge reads 3.
    int total = 0;
    for (int section = 0; section <= kKeptLast; ++section) {
        if (section >= kResetSections && section < kKeptFirst)
            continue;
        const int count = shop.getNewItemCount(section);
        if (count > 0) {
            shop.setNewFlag(section, true);
            total += count;
        }
    }
    if (hud) {
        if (engine::Node* badge = hud->getShopNewBtn())
            badge->setVisible(total > 0);
        if (CZQLabelTTFWnd* count = hud->getShopNewBtnCount())
            count->setInt(total);
        if (level > kLevelAvatarGrade)
            hud->setVisible_AvataUpgradeIcon(true);
    }
    // Tests the player's own level, not the argument. The search for a friend runs just when
    // creating one reports failure.
    if (playerLevel() == kLevelRandomFriend && !guestsApi().CZQGuestMgr.fnCreateRandOomFriend())
        appApi().CZQGameLayer.fnFind_Random_Friend(false);

    setVisible(true);
    if (CZQWndControler* c = windows()) {
        c->setOff_UI();
        c->fnADDCLoseUIInfo(this, kNext, WND_MSG_ENDED);
    }
    if (CSNGCongratulationEffect* stars = CSNGCongratulationEffect::shared())
        stars->setShow();
    if (hud)
        hud->setting_VillageQuestScroll();
    // An exact match, so the balloon ad is started at the minimum level itself and not at later
    // ones.
    if (playerLevel() == shopApi().ZQAd.getMinLevel()) {
        shopApi().ZQBollonAdMgr.create_baloon_ad(false);
        shopApi().ZQBollonAdMgr.setBallonNowShow(true);
    }
    for (int hint : kHintTypes)
        if (questsApi().CSNGCheckQuestMgr.CheckQuestIndicator_AtType(hint))
            break;
    // The count goes in before the update, so the list is rebuilt with the new number of rows.
    if (m_list) {
        m_list->settotalItemCount(static_cast<unsigned>(m_unlocks.size()));
        m_list->updateScrollWnd(true, 0);
    }
}

// Leaves m_page as it is; the next opening resets it. With an item count of 0 the list asks for no
// entries of the emptied m_unlocks.
void CSNGCongratulationWnd_LevelUp::close()
{
    if (m_title)
        m_title->setString("");
    setVisible(false);
    if (m_questType != -1)
        m_questType = -1;
    if (m_list) {
        m_list->settotalItemCount(0);
        m_list->updateScrollWnd(true, 0);
    }
}

// --- the unlock list ------------------------------------------------------------------------

int CSNGCongratulationWnd_LevelUp::shopSectionOf(const ObjData* record)
{
    if (!record)
        return -1;
    const int type = record->getType();
    switch (record->getCategory()) {
    case 1: return record->getSubCategory() == 1 ? 2 : -1;
    case 3: return record->getSubCategory() == 1 ? 1 : -1;
    case 4: {
        // The position in this array gives the section, starting at 3: type 12 is section 3, type
        // 13 is section 7 and type 17 is section 8. Reordering it would move the badges.
        static constexpr int kTypes[] = {12, 14, 15, 16, 13, 17};
        for (int k = 0; k < 6; ++k)
            if (type == kTypes[k])
                return 3 + k;
        return -1;
    }
    case 10: return 11;
    case 11: return 12;
    case 12:
        // Three types in a row map to three sections in a row: 58 to 14, 59 to 15, 60 to 16.
        if (type >= 58 && type <= 60)
            return 14 + (type - 58);
        return contains({61, 63, 64}, type) ? 17 : -1;
    default: return -1;
    }
}

// Walks the object groups of one unlock record, collects what the level opens, sorts it within its
// group and appends the visible entries to m_unlocks. Groups keep the order of the record's
// sub-list.
void CSNGCongratulationWnd_LevelUp::setUnlockList(UnlockListData* record, int level)
{
    if (!record || record->getType() != kRecordObjectGroups)
        return;
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    if (!table)
        return;
    const UserData* player = playerRecord();
    const int playerLvl = player ? player->getLevel() : 0;
    const int trucks = player ? player->getMaxTruckCount() : 0;
    UnlockList result;
    for (int group : record->getSubList()) {
        const CZQObjectData::Group* dictionary = table->FindObjDataDictionary(group);
        if (!dictionary)
            continue;
        UnlockList added;
        for (const auto& [key, row] : *dictionary) {
            ObjData* r = row;
            if (!r)
                continue;
            // Drops the mark from an earlier level-up; addUnlockListObj sets it again on the
            // records this level opens.
            r->setNewObj(0);
            if (r->getReqLevel() == level) {
                if (!(r->getType() == kTypeSystem && r->getSubtype() == kSubtypeNeverListed))
                    addUnlockListObj(r, added);
            } else if (r->getType() == kTypeTruck) {
                // A step of 0 unlocks one truck at the required level and no more.
                const int req = r->getReqLevel();
                // The number of levels between one further truck and the next.
                const int step = r->getAddReqLevel();
                const int most = r->getMaxObjCount();
                // Trucks allowed at a level, capped at most. With req 5, step 3 and most 4, level
                // 4 allows 0, level 5 allows 1, level 10 allows 5 / 3 + 1 = 2, level 11 allows 3,
                // and from level 14 it stays at 4. The test for a step of 0 also keeps the
                // division from running with a zero divisor.
                const auto allowedAt = [&](int lvl) {
                    if (lvl < req)
                        return 0;
                    return step == 0 ? std::min(1, most) : std::min((lvl - req) / step + 1, most);
                };
                // Compares the player's level with the one below it, so a truck is listed just at
                // the level where the allowance grows. In the example above, level 11 goes from 2
                // to 3, and a player who already has 3 trucks is not told.
                const int now = allowedAt(playerLvl);
                const int before = allowedAt(playerLvl - 1);
                if (before < now && trucks < now)
                    addUnlockListObj(r, added);
            }
        }
        // Puts the group in ascending sort index, replacing the order in which the dictionary was
        // walked.
        for (std::size_t i = 0; i < added.size(); ++i)
            for (std::size_t j = i + 1; j < added.size(); ++j)
                if (added[j]->getSortIndex() < added[i]->getSortIndex())
                    std::swap(added[i], added[j]);
        result.insert(result.end(), added.begin(), added.end());
    }
    // Drops entries whose record is marked as not visible in the shop. Goods stay regardless, and
    // so does an entry for which the lookup finds no record.
    for (const auto& entry : result) {
        const ObjData* r = table->FindObjData(entry->getItemType(), entry->getItemSubType(), entry->getItemFrame());
        if (!r || r->getType() == kTypeGoods || r->getSVisible() != 0)
            m_unlocks.push_back(entry);
    }
}

// Turns an object record into a list entry, marks the record as new and raises the count of its
// shop section. Without a category entry it returns before any of that happens.
void CSNGCongratulationWnd_LevelUp::addUnlockListObj(ObjData* record, UnlockList& list)
{
    const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
    if (!record || !files)
        return;
    const int type = record->getType();
    const int lookup = contains(kTypesAtSubtype1, type) ? 1 : record->getSubtype();
    const ObjCategory* entry = files->getObjInfo(type, lookup);
    if (!entry)
        return;
    const std::string& sprite = entry->getFileName();
    // The extension is cut off and put back in another form: "chair.spr" becomes "chair_icon.spr",
    // or stays "chair.spr" for goods. A name without ".spr" is taken whole, because substr accepts
    // the npos that find returns.
    const std::string file = sprite.substr(0, sprite.find(".spr")) + (type == kTypeGoods ? ".spr" : "_icon.spr");
    // Plain entries keep the record's own frame and name. Others use frame 0, the title name and
    // animation: type 2 with frame 5 stays at frame 5, while type 3 with frame 5 becomes an
    // animated entry at frame 0.
    const bool plain = record->getSpriteframe() == 0 || contains(kPlainTypes, type);
    engine::RefPtr<UnlockInfo> info(new UnlockInfo());
    // Gives back the reference that came with new; the RefPtr holds its own and keeps the object
    // alive.
    info->release();
    info->Init(type, record->getSubtype(), plain ? record->getSpriteframe() : 0,
               plain ? record->getName() : record->getTitleName(), file, record->getSortIndex(), !plain);
    if (type == kTypeGoods)
        info->setChangImg(false);
    // Frames of the same type and subtype share one row, and the record added last wins. The list
    // passed in covers a single group, so the same object in two groups is not merged.
    std::erase_if(list, [&](const engine::RefPtr<UnlockInfo>& e) {
        return e->getItemType() == type && e->getItemSubType() == record->getSubtype();
    });
    record->setNewObj(1);
    if (record->getSVisible() == 1) {
        const int section = shopSectionOf(record);
        // Section 0 is valid, so the test is for a negative result and not for zero.
        if (section >= 0) {
            auto& shop = shopApi().CSNGShopWnd;
            shop.setNewItemCount(section, shop.getNewItemCount(section) + 1);
        }
    }
    list.push_back(info);
}

// Returns a borrowed pointer, which stays good until m_unlocks is cleared by the next setShow
// unless the caller retains the entry.
UnlockInfo* CSNGCongratulationWnd_LevelUp::getUnlockInfoAtIndex(int n) const
{
    if (m_page == kPageRewards || n < 0 || static_cast<std::size_t>(n) >= m_unlocks.size())
        return nullptr;
    return m_unlocks[static_cast<std::size_t>(n)].get();
}

// --- the reward page ------------------------------------------------------------------------

const RewardInfo* CSNGCongratulationWnd_LevelUp::geLevelUpRewardInfoAtIndex(int n) const
{
    const int level = playerLevel();
    // No rewards past the table's end.
    if (level < 1 || static_cast<std::size_t>(level) > m_rewards.size() || n < 0)
        return nullptr;
    // Level 1 uses row 0; the check above lets the level equal the table size, which is the last
    // row.
    const LevelUpRewardInfo& row = m_rewards[static_cast<std::size_t>(level - 1)];
    int k = 0;
    for (std::size_t i = 0; i < row.rewards.size(); ++i) {
        const RewardInfo& r = row.rewards[i];
        const bool shows = i < 3 ? r.type != kRewardNone : r.amount > 0;
        if (!shows)
            continue;
        if (k++ == n)
            return &r;
    }
    return nullptr;
}

// Relies on the shown rewards being numbered without gaps, so the first null marks the end; the
// result is at most 5.
int CSNGCongratulationWnd_LevelUp::shownRewardCount() const
{
    int n = 0;
    while (geLevelUpRewardInfoAtIndex(n))
        ++n;
    return n;
}

// First callback of the page turn, run 0.3 seconds after the tap. It swaps the list contents and
// the title while m_page is still kPageSwitching.
void CSNGCongratulationWnd_LevelUp::setting_Next_Page_1(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    if (!m_list)
        return;
    // The unlock rows are removed before the reward count is set, so the list starts afresh.
    m_list->deleteAll();
    m_list->settotalItemCount(static_cast<unsigned>(shownRewardCount()));
    m_list->updateScrollWnd(true, 0);
    m_list->setVisible(true);
    if (m_title) {
        m_title->setVisible(true);
        m_title->setString(text(kTextRewards).c_str());
    }
    appApi().CZQGameLayer.setisPresent(true);
    setShown(kNext, false);
    // The button appears now, but EventPro ignores it until the second callback has set m_page.
    setShown(kClose, true);
}

// Second callback, 0.5 seconds after the first. From here on kClose is accepted and
// getUnlockInfoAtIndex returns null.
void CSNGCongratulationWnd_LevelUp::setting_Next_Page_2(engine::Node* node, void* data)
{
    (void)node;
    (void)data;
    m_page = kPageRewards;
}

// --- touches --------------------------------------------------------------------------------

int CSNGCongratulationWnd_LevelUp::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    const int level = playerLevel();
    if (event.index == kNext) {
        // Below level 6 there is no reward page, so this button closes the popup and goes straight
        // to the follow-ups.
        if (level < kRewardPageLevel) {
            setShow(0);
            followUps();
        } else if (m_page == kPageUnlock) {
            // Set before the sequence starts, so a second tap during the switch finds another page
            // value and cannot start the sequence twice.
            m_page = kPageSwitching;
            if (CZQWndControler* c = windows())
                c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
            if (m_list)
                m_list->setVisible(false);
            if (m_title)
                m_title->setVisible(false);
            setShown(kNext, false);
            setShown(kClose, false);
            using namespace engine;
            runAction(Sequence::create(
                DelayTime::create(kSwitchFirst),
                CallFuncND::create(this, callfuncND_selector(&CSNGCongratulationWnd_LevelUp::setting_Next_Page_1), nullptr),
                DelayTime::create(kSwitchSecond),
                CallFuncND::create(this, callfuncND_selector(&CSNGCongratulationWnd_LevelUp::setting_Next_Page_2), nullptr)));
        }
        return 1;
    }
    if (event.index == kClose) {
        // From level 6 on, the popup cannot be closed before the rewards page is reached; an early
        // tap is swallowed.
        if (level >= kRewardPageLevel && m_page != kPageRewards)
            return 1;
        closeRewardPage(level);
    }
    return 1;
}

// Closes the popup, then works down a list of candidates and stops at the first that applies, so
// windows do not pile up. The quest, story and map updates in followUps are reached just when none
// of them returned.
void CSNGCongratulationWnd_LevelUp::closeRewardPage(int level)
{
    const bool rewardPage = m_page == kPageRewards;
    setShow(0);
    auto& packages = shopApi().VAZPackageWnd;
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    if (rewardPage && level == kLevelCafeName) {
        // A player whose name still equals the user key is asked for a name; others get the
        // package offer.
        const UserData* record = playerRecord();
        if (record && record->getName() == appApi().CZQGameLayer.getUKey())
            guestsApi().CSNGAvataNameWnd.setShow_AvataNameWnd(true, 0, true);
        else
            packages.fnPackageShow(true, buffs->fnGetLevelLimitPackage(kPackageCafeName), false);
        return;
    }
    if (rewardPage && level == kLevelPackage0) {
        packages.fnPackageShow(true, buffs->fnGetLevelLimitPackage(kPackageLevel10), false);
        return;
    }
    if (rewardPage && level == kLevelPackage1) {
        packages.fnPackageShow(true, buffs->fnGetLevelLimitPackage(kPackageLevel14), false);
        return;
    }
    // The news window is asked to show and may stay hidden; visibility afterwards tells whether it
    // took the turn.
    auto& news = shopApi().VAZNewsWnd;
    news.setNewsShow(true);
    if (news.isVisible())
        return;
    const UserData* record = playerRecord();
    // Applies at level 7 and from 11 up, as long as the review count is 0; levels 8 to 10 pass by.
    if ((level == kLevelMonthly || level >= kLevelReviewFrom) && record && record->getReviewCount() == 0) {
        if (CZQWndControler* c = windows())
            c->fnReviePopup(true);
        return;
    }
    if (level == kLevelMonthly)
        eventsApi().CZQMonthEventAdmin.fnGetCafeMonthlyEvent(false, 0);
    followUps();
}

// Shared by both ways out: the next button below level 6, and closeRewardPage when nothing else
// opened. The map view may be absent, so it is tested.
void CSNGCongratulationWnd_LevelUp::followUps()
{
    questsApi().CSNGNew_QuestMgr.updateQuest();
    questsApi().CSNGStoryMgr.updateStory();
    if (VAZPanZoomLayer* view = VAZPanZoomLayer::current())
        view->ExtendObj_CheckItem();
}
