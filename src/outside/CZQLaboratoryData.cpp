// The laboratory's buff table, running buffs, coupons, the features' questions, and the 0.3 s
// refresh of the laboratory timers in the HUD and the laboratory windows.
#include "outside/CZQLaboratoryData.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "net/ServerTime.h"
#include "data/CellConvert.h"
#include "data/FormatCheck.h"
#include "data/CZQLocalizaion.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/Log.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "outside/OutsideApi.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

constexpr const char* kTable = "Data/LabData.csv";
constexpr int kCardNeeds = 4;
constexpr int kFirstKind = 1;
constexpr int kLastKind = 6;
constexpr const char* kPersian = "Language_fa";
// The running-time texts: days and hours, hours and minutes, minutes and seconds, seconds.
constexpr int kTextDays = 40;
constexpr int kTextHours = 41;
constexpr int kTextMinutes = 42;
constexpr int kTextSeconds = 6;
constexpr std::size_t kTextCapacity = 256;

// Held by a reference of its own, so the node outlives a layer that is destroyed without
// removing it; a plain pointer, so nothing tears it down after the engine at exit.
CZQLaboratoryData* g_shared = nullptr;

// Guards the coupon array, which is indexed by kind - 1: kinds 1 to 6 use slots 0 to 5, and any
// other kind must be stopped before indexing.
bool isKind(int kind) { return kind >= kFirstKind && kind <= kLastKind; }

// Buff ends are seconds on the server's clock, so they are compared with that clock and not with
// the device's.
int64_t nowSecond() { return static_cast<int64_t>(server_time::serverNow()); }

// Clamps a table number to the width of its field: 70000 in a 16-bit unsigned column becomes 65535
// instead of wrapping to 4464.
template <class T>
T cell(const CsvReader& csv, int row, const char* column)
{
    return clampTo<T>(csv.getDataVal(row, column));
}

// The remaining-time text of `c` seconds (c > 0) in the player's language; nullopt when the
// language table's text does not take the numbers.
std::optional<std::string> remainingText(int64_t c)
{
    // Only the two largest units are shown. 93784 seconds split into 1 day, 2 hours, 3 minutes and
    // 4 seconds and read as 1 and 2 in the days text; below one minute the seconds stand alone.
    const int days = static_cast<int>(c / 86400);
    const int hours = static_cast<int>((c % 86400) / 3600);
    const int minutes = static_cast<int>((c % 3600) / 60);
    const int seconds = static_cast<int>(c % 60);
    const bool persian = appApi().CZQGameLayer.getLanguage() == kPersian;
    CZQLocalizaion* texts = CZQLocalizaion::getShareLocalizaion();
    const auto two = [&](int id, int major, int minor) {
        // Persian texts name the smaller unit first.
        return persian ? formatChecked(texts->getLocalizationText(id), kTextCapacity, "lab timer", minor, major)
                       : formatChecked(texts->getLocalizationText(id), kTextCapacity, "lab timer", major, minor);
    };
    if (days > 0)
        return two(kTextDays, days, hours);
    if (hours > 0)
        return two(kTextHours, hours, minutes);
    if (minutes > 0)
        return two(kTextMinutes, minutes, seconds);
    return formatChecked(texts->getLocalizationText(kTextSeconds), kTextCapacity, "lab timer", seconds);
}

} // namespace

// Returns the one shared node, creating it on first use and hanging it on the game layer. g_shared
// keeps the reference from new, apart from the one the layer takes. Callers should fetch the node
// again instead of storing it, because a node that has lost its layer is replaced here.
CZQLaboratoryData* CZQLaboratoryData::getShareLocalizaion()
{
    // A node its layer removed is done: reaching it again would tick and answer from a node the
    // game no longer holds.
    // So is one whose layer went away without removing it: the next game layer starts afresh.
    if (g_shared && (g_shared->m_removed || (g_shared->m_attached && !g_shared->getParent()))) {
        g_shared->release();
        g_shared = nullptr;
    }
    if (!g_shared) {
        g_shared = new CZQLaboratoryData();
        g_shared->fnReadLabData();
        g_shared->schedule(engine::schedule_selector(&CZQLaboratoryData::fnTick), kTickInterval);
    }
    // Without a game layer the node stays unparented and m_attached stays false, so the check
    // above does not mistake it for an orphan. A later call attaches it once a layer exists.
    if (!g_shared->getParent())
        if (engine::Node* layer = appApi().CZQGameLayer._sm_SharedGameLayer()) {
            layer->addChild(g_shared);
            g_shared->m_attached = true;
        }
    return g_shared;
}

void CZQLaboratoryData::destroyShared()
{
    if (!g_shared)
        return;
    CZQLaboratoryData* held = g_shared;
    // The global is cleared before the node is taken apart, so a call to getShareLocalizaion
    // during the removal cannot hand out the dying node. The release comes last because the steps
    // before it still use the node.
    g_shared = nullptr;
    held->unschedule(engine::schedule_selector(&CZQLaboratoryData::fnTick));
    held->m_removed = true;
    held->removeFromParentAndCleanup(true);
    held->release();
}

void CZQLaboratoryData::cleanup()
{
    engine::Node::cleanup();
    // Marks the node as finished when its layer cleans it up. The next getShareLocalizaion sees
    // the flag, drops the node and builds a new one, with empty running buffs until server data
    // arrives.
    m_removed = true;
}

CZQLaboratoryData::CZQLaboratoryData() = default;

CZQLaboratoryData::~CZQLaboratoryData()
{
    unschedule(engine::schedule_selector(&CZQLaboratoryData::fnTick));
}

void CZQLaboratoryData::describe(std::string& out) const
{
    out += "rows=" + std::to_string(m_rows.size()) + " running=" + std::to_string(m_running.size());
}

// --- the table -------------------------------------------------------------------------------

void CZQLaboratoryData::fnReadLabData()
{
    // Frees the old rows, so row pointers handed out by the lookups, and the one in m_pending, do
    // not survive a second read. If the table cannot be read, the list stays empty and the lookups
    // return null.
    m_rows.clear();
    std::optional<CsvReader> csv = ReadCsvTable(kTable, {"Kind"});
    if (!csv)
        return;
    for (int r = 1; r < csv->getRowCount(); ++r) {
        auto row = std::make_unique<tagLABORATORYDATA>();
        row->Kind = cell<int32_t>(*csv, r, "Kind");
        row->Time = cell<uint32_t>(*csv, r, "Time");
        row->ReqLevel = cell<uint16_t>(*csv, r, "ReqLevel");
        row->SortIndex = cell<int16_t>(*csv, r, "SortIndex");
        row->NameIndex = cell<uint32_t>(*csv, r, "NameIndex");
        row->TextIndex = cell<uint32_t>(*csv, r, "TextIndex");
        for (int n = 0; n < kCardNeeds; ++n) {
            const std::string card = "VIPCard" + std::to_string(n);
            const std::string count = "CardCount" + std::to_string(n);
            // A card id of 0 marks an unused slot and is skipped. With ids 5, 0, 9, 0 the row gets
            // two entries, so a position in cards need not match the column number.
            const auto id = cell<uint16_t>(*csv, r, card.c_str());
            if (id != 0)
                row->cards.emplace_back(id, cell<uint32_t>(*csv, r, count.c_str()));
        }
        m_rows.push_back(std::move(row));
    }
}

// Presence in m_running is what counts as running; the end second is not checked here.
// fnLabTimeCheck removes ended buffs on each tick, and with them the returned pointer, so it
// should not be kept across ticks.
const tagLABORATORYINFO* CZQLaboratoryData::fnGetApplyLabInfo(int kind) const
{
    for (const auto& buff : m_running)
        if (buff->kind == kind)
            return buff.get();
    return nullptr;
}

const tagLABORATORYDATA* CZQLaboratoryData::fnGetLabDataAtKind(int kind) const
{
    for (const auto& row : m_rows)
        if (row->Kind == kind)
            return row.get();
    return nullptr;
}

const tagLABORATORYDATA* CZQLaboratoryData::fnGetSearchIndex(int sortIndex) const
{
    for (const auto& row : m_rows)
        if (row->SortIndex == sortIndex)
            return row.get();
    return nullptr;
}

int CZQLaboratoryData::fnGetLabName(int kind) const
{
    const tagLABORATORYDATA* row = fnGetLabDataAtKind(kind);
    // Returns 0 for a kind without a row. The unsigned index is clamped so that a huge table value
    // cannot come out negative.
    return row ? clampTo<int>(static_cast<double>(row->NameIndex)) : 0;
}

int CZQLaboratoryData::fnLabCouponCount(int kind) const
{
    return isKind(kind) ? m_coupons[static_cast<size_t>(kind - 1)] : 0;
}

void CZQLaboratoryData::fnUpdateLabCouponCount(int kind, int change)
{
    if (!isKind(kind))
        return;
    int32_t& count = m_coupons[static_cast<size_t>(kind - 1)];
    // The sum is formed in double, where two 32-bit numbers cannot overflow, and only then clamped
    // back to the counter.
    count = clampTo<int32_t>(static_cast<double>(count) + change);
}

// --- what the features ask -------------------------------------------------------------------

int CZQLaboratoryData::fnCreateTruckOrderTimeCheck(int seconds) const
{
    if (!fnGetApplyLabInfo(kLabTruckTime))
        return seconds;
    // The cut is taken on the single-precision product, rounded half away from zero.
    const float cut = static_cast<float>(seconds) * 0.2f;
    // With the buff a fifth of the time is cut: 90 seconds lose 18 and become 72, while 33 lose
    // 6.6, rounded to 7, and become 26.
    return seconds - static_cast<int>(std::lround(cut));
}

int CZQLaboratoryData::fnGetSellStandNpcObjsUpdateTime() const
{
    if (fnGetApplyLabInfo(kLabSellStandNpc)) {
        engine::logLine("### fnGetSellStandNpcObjsUpdateTime : 2h ###");
        return 7200;
    }
    engine::logLine("### fnGetSellStandNpcObjsUpdateTime : 4h ###");
    return 14400;
}

void CZQLaboratoryData::fnRecvServerData(const char* text)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(text);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* store = root ? root->first_node("MysStore") : nullptr;
    // An answer without this node says nothing about the laboratory, so the running buffs and the
    // coupons stay as they were.
    if (!store)
        return;
    // The server's list replaces the local one completely, including buffs that addRunning had
    // entered with a locally computed end.
    m_running.clear();
    const int64_t now = nowSecond();
    for (int k = kFirstKind; k <= kLastKind; ++k) {
        char name[16];
        // Each kind has two attributes: for kind 3, MS3_1 is the second its buff ends and MS3_2
        // its coupon count. Only an end still ahead becomes a running buff, but the coupons are
        // stored in either case.
        std::snprintf(name, sizeof name, "MS%d_%d", k, 1);
        const auto end = attributeAs<uint32_t>(store, name);
        if (now < static_cast<int64_t>(end)) {
            auto buff = std::make_unique<tagLABORATORYINFO>();
            buff->kind = k;
            buff->endTime = end;
            m_running.push_back(std::move(buff));
        }
        std::snprintf(name, sizeof name, "MS%d_%d", k, 2);
        m_coupons[static_cast<size_t>(k - 1)] = attributeAs<int32_t>(store, name);
    }
}

// --- expiry and refresh ----------------------------------------------------------------------

void CZQLaboratoryData::fnLabTimeCheck()
{
    const int64_t now = nowSecond();
    // A buff goes only once its end lies before the current second. With an end of 1000 it is
    // still listed at 1000 and removed at 1001.
    std::erase_if(m_running, [now](const std::unique_ptr<tagLABORATORYINFO>& buff) {
        return static_cast<int64_t>(buff->endTime) < now;
    });
}

void CZQLaboratoryData::fnTick(float)
{
    // Expiry runs first, so the rows and the HUD refreshed below already work from the shortened
    // list. The windows are updated only while visible.
    fnLabTimeCheck();
    OutsideApi& api = outsideApi();
    if (api.VAZUpgradeNewWnd.isVisible()) {
        for (engine::Node* row : api.VAZUpgradeNewWnd.getLabScroll())
            api.VAZLabScrollItem.fnSetLabTimer(row);
        api.VAZUpgradeNewWnd.fnChoseTimeShow();
    }
    if (api.VAZLabPopupWnd.isVisible())
        for (engine::Node* row : api.VAZLabPopupWnd.getScroll())
            api.VAZLabPopupScrollItem.fnSetLabTimer(row);
    refreshHudTimer();
}

void CZQLaboratoryData::refreshHudTimer()
{
    auto& hud = hudApi().CZQHudInfoLayer;
    // On a friend's map the timer group is hidden and nothing is computed. It comes back on the
    // first tick at home if a buff is still running.
    if (appApi().CZQGameLayer.getisFriendMap()) {
        if (engine::Node* group = hud.getLabGroupImg(); group && group->isVisible())
            group->setVisible(false);
        return;
    }
    if (!hud.isVisible())
        return;
    engine::Node* group = hud.getLabGroupImg();
    if (!group)
        return;
    const int64_t now = nowSecond();
    // Finds the buff that ends soonest, with 0 standing for none yet. Remaining times of 500, 0
    // and 120 set c to 500, skip the 0 and end at 120.
    int64_t c = 0;
    for (const auto& buff : m_running) {
        const int64_t left = server_time::remaining(static_cast<uint32_t>(now), buff->endTime);
        if (left > 0 && (c == 0 || left < c))
            c = left;
    }
    if (c == 0) {
        if (group->isVisible())
            group->setVisible(false);
        return;
    }
    // When the text cannot be formatted the group is still shown, and the label keeps the string
    // it had.
    const std::optional<std::string> text = remainingText(c);
    if (!group->isVisible())
        group->setVisible(true);
    if (CZQLabelTTFWnd* label = hud.getLabTimerLB(); label && text)
        label->setString(text->c_str());
}

// --- the two start commands, each request beside its answer ---------------------------------

namespace {

constexpr const char* kCategory = "mystery_store";
// Failures that tell the player why: no coupon, too few cards, the buff already runs.
constexpr int kNoCoupon = -3;
constexpr int kNoCards = -4;
constexpr int kRunning = -6;
constexpr int kFailTitle = 133;
constexpr int kNoCouponText = 3721;
constexpr int kNoCardsText = 3722;
constexpr int kRunningText = 3723;
// The mystery store counts NPC cards in this mode.
constexpr int kCardMode = 3;

// Saturates so that the card count can be negated. A need of 3000000000 becomes 2147483647; a
// plain cast would make it negative, and subtracting it would add cards.
int asInt(uint32_t v) { return v > static_cast<uint32_t>(INT_MAX) ? INT_MAX : static_cast<int>(v); }

} // namespace

// Common sending half of the coupon and card starts, which differ only in command, callback and
// trace text. Nothing is sent when the gate refuses, the row is null or that kind is already
// running.
void CZQLaboratoryData::sendStart(const tagLABORATORYDATA* row, const char* trace, const char* command,
                                  SEL_HttpResponse callback, const char* requestTag)
{
    if (!cafereq::passGate(trace) || !row)
        return;
    if (fnGetApplyLabInfo(row->Kind))
        return;
    // The answer handlers take the row from here, not from the reply. Both commands share this one
    // slot, so only one start may be in flight at a time, and the row must stay in the table until
    // the answer arrives.
    m_pending = row;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(row->Kind));
    cafereq::send(kCategory, command, params, this, callback, requestTag);
}

// Reached only for replies that passed the general check but did not succeed. It shows a message
// at most and changes no buff, coupon or card.
void CZQLaboratoryData::failedStart(int result)
{
    switch (result) {
    case kNoCoupon: cafereq::messageBox(kFailTitle, kNoCouponText); break;
    case kNoCards: cafereq::messageBox(kFailTitle, kNoCardsText); break;
    case kRunning: cafereq::messageBox(kFailTitle, kRunningText); break;
    default: break; // -2 shows nothing; others had the general check
    }
}

// Common closing half of both starts. The handlers call it after addRunning, so the button setting
// in the upgrade window already finds the buff running.
void CZQLaboratoryData::applyStart(const tagLABORATORYDATA& row, const std::string& answer, const char* action,
                                   const std::string& detail)
{
    OutsideApi& api = outsideApi();
    if (api.VAZUpgradeNewWnd.isVisible())
        api.VAZUpgradeNewWnd.fnLabUIBtnSetting(&row);
    if (row.Kind == kLabSpeedyDelivery) {
        AnswerDocument doc;
        doc.parseFromFirstTag(answer);
        AnswerDocument::Node* root = doc.top();
        AnswerDocument::Node* lab = root ? root->first_node("Lab") : nullptr;
        // Without the node the use time the player has stays.
        if (lab)
            if (UserData* record = cafereq::playerRecord())
                record->setSpeedyUseTime(attributeAs<uint32_t>(lab, "UT"));
    }
    CZQOrvaneLog::instance().SendLog(kCategory, action, detail);
}

// Both handlers end here after a successful reply, once any coupon has been taken off, so that the
// rows show the new count. A closed upgrade window is left alone.
void CZQLaboratoryData::refreshCouponRows()
{
    OutsideApi& api = outsideApi();
    if (!api.VAZUpgradeNewWnd.isVisible())
        return;
    for (engine::Node* row : api.VAZUpgradeNewWnd.getLabScroll())
        api.VAZLabScrollItem.fnCouponCountUpdate(row);
}

void CZQLaboratoryData::reset_lab_buff_coupon(const tagLABORATORYDATA* row)
{
    sendStart(row, "CZQLaboratoryData:345", "reset_lab_buff_coupon",
              httpresponse_selector(&CZQLaboratoryData::Recive_reset_lab_buff_coupon),
              "CZQLaboratoryData::Recive_reset_lab_buff_coupon");
}

void CZQLaboratoryData::Recive_reset_lab_buff_coupon(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const tagLABORATORYDATA* row = m_pending;
    // Cleared before the first return, so a failed start cannot leave its row behind for a later
    // answer to apply.
    m_pending = nullptr;
    if (!reply.passed())
        return;
    if (!reply.succeeded()) {
        failedStart(static_cast<int>(reply.result()));
        return;
    }
    if (row) {
        // The buff starts from the moment the answer is handled, with its length taken from the
        // table row. The next fnRecvServerData replaces this end with the server's own.
        addRunning(row->Kind, row->Time);
        std::string detail;
        if (isKind(row->Kind)) {
            // The count is read before it is lowered, because the log wants both values: 3 coupons
            // spent on kind 4 give "CCB:3 CCA:2 Lab:4".
            const int before = fnLabCouponCount(row->Kind);
            detail = "CCB:" + std::to_string(before) + " CCA:" + std::to_string(before - 1) +
                     " Lab:" + std::to_string(row->Kind);
            fnUpdateLabCouponCount(row->Kind, -1);
        }
        applyStart(*row, reply.text(), "reset_lab_buff_coupon", detail);
    }
    refreshCouponRows();
}

void CZQLaboratoryData::reset_lab_buff_card(const tagLABORATORYDATA* row)
{
    sendStart(row, "CZQLaboratoryData:263", "reset_lab_buff_card",
              httpresponse_selector(&CZQLaboratoryData::Recive_reset_lab_buff_card),
              "CZQLaboratoryData::Recive_reset_lab_buff_card");
}

void CZQLaboratoryData::Recive_reset_lab_buff_card(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    const tagLABORATORYDATA* row = m_pending;
    m_pending = nullptr;
    if (!reply.passed())
        return;
    if (!reply.succeeded()) {
        failedStart(static_cast<int>(reply.result()));
        return;
    }
    if (row) {
        addRunning(row->Kind, row->Time);
        auto& shop = shopApi().CSNGNewMagicShopWnd;
        std::string detail;
        for (const auto& [card, count] : row->cards) {
            // Card ids count from 1 and the shop's index from 0, so card 5 is asked for at index
            // 4.
            const int index = static_cast<int>(card) - 1;
            const int need = asInt(count);
            if (!detail.empty())
                detail += "#";
            // The stock is read before fnCalculCardCount lowers it, so C is the count before
            // payment. Two cards give, for example, "V:5 Use:2 C:7#V:9 Use:1 C:3", and the kind is
            // appended after the loop.
            detail += "V:" + std::to_string(card) + " Use:" + std::to_string(need) +
                      " C:" + std::to_string(shop.fnGetCardCount(index, kCardMode));
            shop.fnCalculCardCount(index, kCardMode, -need);
        }
        detail += " Lab:" + std::to_string(row->Kind);
        applyStart(*row, reply.text(), "reset_lab_buff_card", detail);
    }
    refreshCouponRows();
}

// Appends without looking for an entry of the same kind. sendStart has already refused a kind that
// is running, which keeps the list to one entry per kind for fnGetApplyLabInfo.
void CZQLaboratoryData::addRunning(int kind, uint32_t seconds)
{
    auto buff = std::make_unique<tagLABORATORYINFO>();
    buff->kind = kind;
    // An end past the clock's range would wrap to a second long gone.
    buff->endTime = clampTo<uint32_t>(static_cast<double>(nowSecond()) + seconds);
    m_running.push_back(std::move(buff));
}
