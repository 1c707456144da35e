/*
 * Fills a row of the shop's gold or cash tab and takes its purchase through to the server or the
 * store. The open tab, read from the shop window, decides both what setItemWnd shows and what a
 * touch does. Gold tab rows are paid with cash through a confirmed server request, while cash tab
 * rows go to the platform store. A cash row may also carry a timed bonus package: tick then runs
 * its countdown and refills the row at the end, and the server must approve the package before the
 * player is asked to confirm.
 */
#include "shop/VAZInAppUINew_GoldCash.h"

#include <array>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectTables.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "player/CSNGFriend.h"
#include "player/FriendInfo.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/VAZInAppUINew.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;
using wndctl::putText;

constexpr const char* kCategory = "bill";
constexpr const char* kBuyGold = "buy_gold_with_cash";
constexpr const char* kCheckPackage = "check_cash_package";
constexpr const char* kBuyGoldGate = "VAZInAppUINew_GoldCash:510";
constexpr const char* kCheckPackageGate = "VAZInAppUINew_GoldCash:187";
constexpr const char* kBuyGoldTag = "VAZInAppUINew_GoldCash::fnBuyGold_FromServer";
constexpr const char* kCheckPackageTag = "VAZInAppUINew_GoldCash::fnCheckCashPackage_ForServer";

// Currency codes of the price check.
constexpr int kCheckCash = 18;
// The records of the rows: gold packs, time coupons and cash packs.
constexpr int kGoldPackType = 19;
constexpr int kTimeCouponType = 72;
constexpr int kCashPackType = 18;
// Read in parallel with the frames below, so both need one element for each of the kGoldPackRows
// rows: row 1 takes subtype 4 and frame 3.
constexpr std::array<int, 3> kGoldPackSubtypes = {2, 4, 5};
constexpr std::array<unsigned, 3> kGoldPackFrames = {1, 3, 4};
constexpr int kGoldPackRows = 3;
// Frames of the coupon rows (row + 9 and row + 15) and cash rows (row + 6, row + 12 with a bonus).
constexpr int kCouponItemFrame = 9;
constexpr int kCouponMarkFrame = 15;
constexpr int kCashItemFrame = 6;
constexpr int kCashBonusFrame = 12;
// A package bound to cash row r names it by Coupling 100 + r; only event packages (EventType 1)
// carry a bonus.
constexpr int kCouplingBase = 100;
// With the coupling base this allows Coupling 100 to 105, for rows 0 to 5.
constexpr int kLastCashRow = 5;
constexpr int kBonusEventType = 1;
constexpr int kCashTabPackages = 2;
// The coin icon stands this far right of the amount's half width.
constexpr float kCoinGap = 30;
// Fly-outs of a purchase: kinds 18 (time coupons) and 0 (gold) from the screen centre unless
// the row's picture is known.
constexpr int kFlyCoupons = 18;
constexpr int kFlyGold = 0;
constexpr float kFlyScale = 0.3f;
const engine::Point kScreenCentre{400, 240};
constexpr std::size_t kTextBuffer = 256;
constexpr int kYesNoBox = 1;

// Result codes of check_cash_package; a value outside these is ignored by the switch.
enum CheckResult { kAllowed = 1, kNotOnSale = -1, kBoughtBefore = -2 };

VAZInAppUINew* shop() { return VAZInAppUINew::shared(); }

// The answer lives in the controller's message box, so it has to be read in that box's handler,
// before another box replaces it. No controller or no box means not confirmed.
bool confirmed()
{
    const CZQWndControler* c = CZQWndControler::sharedUIController();
    const CSNGMessageBox* box = c ? c->getMessageBox() : nullptr;
    return box && box->getOk();
}

// The bought flag closes the package whatever its type. A BuyType other than 0 also closes it once
// boughtCount reaches BuyCount, so one purchase is enough when BuyCount is 1; BuyType 0 ignores
// the count.
bool soldOut(const tagPACKAGEINFO& p) { return p.bought != 0 || (p.BuyType != 0 && p.boughtCount >= p.BuyCount); }

// Store product code of a cash row: row 0 gives "dia_01" and row 5 gives "dia_06". The 0 is fixed
// text, not padding, so row 9 would give "dia_010".
std::string cashCode(int row) { return "dia_0" + std::to_string(row + 1); }

// The bonus package's event window running now.
const tagTIMEBUNDLE* runningWindow(const tagPACKAGEINFO* package)
{
    // Null stands for both no package and no window running now, so callers may pass m_package
    // untested.
    return package ? ZQBuffData::getShareGameBuffData()->fnPackageEventTimeCheck(package) : nullptr;
}

} // namespace

CZQBaseSpriteWnd* VAZInAppUINew_GoldCash::getReadChildWnd(int kind, int index)
{
    (void)index;
    // Controls are requested from these four kinds only, and a null result goes back to the caller
    // unstamped.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

// --- the row's fill ---------------------------------------------------------------------------

void VAZInAppUINew_GoldCash::setItemWnd(int row)
{
    // Must come before m_package is cleared and the row rebound, so that no countdown from the
    // previous fill keeps running on the new content.
    endBonus();
    m_package = nullptr;
    m_record = nullptr;
    // Brings the controls back to a common state. Gold pack rows hide the bonus and number images
    // and show the level gold group, and the same row may be filled for the other tab next.
    showWnd(WndAtIndex(kLevelGoldGroup), false);
    showWnd(WndAtIndex(kBonusImage), true);
    showWnd(WndAtIndex(kNumberImage), true);
    const VAZInAppUINew* owner = shop();
    const int tab = owner ? owner->getCurrentTap() : VAZInAppUINew::kDefaultTab;
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    // Rows out of range, missing object data and other tabs hide the row. m_record is already null
    // here, so EventPro ignores its touches.
    if (row < 0 || row >= static_cast<int>(VAZInAppUINew::kGoldCashRows) || !objects ||
        (tab != INAPP_TAP_GOLD && tab != INAPP_TAP_CASH)) {
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    CZQBaseSpriteWnd* item = WndAtIndex(kItemImage);
    CZQBaseSpriteWnd* bonus = WndAtIndex(kBonusImage);
    CZQBaseSpriteWnd* number = WndAtIndex(kNumberImage);
    const UserData* player = cafereq::playerRecord();
    if (tab == INAPP_TAP_GOLD) {
        showWnd(WndAtIndex(kBonusGroup), false);
        if (row < kGoldPackRows) {
            const auto r = static_cast<std::size_t>(row);
            // The first three rows are gold packs whose amount depends on the player's level, so
            // it is written into the row and the fixed pictures are hidden.
            m_record = objects->FindObjData(kGoldPackType, kGoldPackSubtypes[r], 0);
            if (item)
                item->ChangeFrame(kGoldPackFrames[r]);
            showWnd(bonus, false);
            showWnd(number, false);
            showWnd(WndAtIndex(kLevelGoldGroup), true);
            // Without a player record, level 0 is asked for.
            const int gold = CZQObjectTables::getObjTables()->getUserInfo_LevelGold(player ? player->getLevel() : 0, row);
            const std::string amount = std::to_string(gold);
            putText(WndAtIndex(kLevelGold), amount);
            putText(WndAtIndex(kLevelGold2), amount);
            CZQBaseSpriteWnd* coin = WndAtIndex(kCoinIcon);
            const CZQBaseSpriteWnd* amountLabel = WndAtIndex(kLevelGold);
            if (coin && coin->getWindInfo()) {
                const stWndInfo* info = amountLabel ? amountLabel->getWindInfo() : nullptr;
                const int glyph = info ? info->FixWidth : 0;
                // Each digit counts as half of FixWidth: five digits at FixWidth 16 give 5 * 16 /
                // 2 = 40, and half of that plus the gap moves the coin by 20 + 30 = 50. Without
                // label info the width is 0 and only the gap remains.
                const int width = static_cast<int>(amount.size()) * glyph / 2;
                const float shift = static_cast<float>((width + 1) / 2) + kCoinGap;
                // Measured from the layout's PosX, not from the current position, so repeated
                // fills do not push the coin further each time.
                coin->setPosition(coin->getWindInfo()->PosX + shift, coin->getPosition().y);
            }
        } else {
            // Coupon subtypes start at 1: row 3 takes subtype 1 with item frame 12 and mark frame
            // 18.
            m_record = objects->FindObjData(kTimeCouponType, row - kGoldPackRows + 1, 0);
            if (item)
                item->ChangeFrame(static_cast<unsigned>(row + kCouponItemFrame));
            if (bonus)
                bonus->ChangeFrame(static_cast<unsigned>(row + kCouponMarkFrame));
            if (number)
                number->ChangeFrame(static_cast<unsigned>(row + kCouponMarkFrame));
        }
        putText(WndAtIndex(kName), m_record ? m_record->getName() : std::string());
        // Both gold packs and coupons are paid with cash, so the price comes from the record and
        // the currency icon is shown.
        putText(WndAtIndex(kPrice), m_record ? std::to_string(m_record->getCash()) : std::string());
        showWnd(WndAtIndex(kCurrencyIcon), true);
    } else {
        ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
        tagPACKAGEINFO* package = buffs->fnGetPackage_to_Index(row, kCashTabPackages);
        m_record = objects->FindObjData(kCashPackType, row + 1, 0);
        // Being at index row is not enough; the package must also name this row, so Coupling 102
        // fits only row 2. The null test stands first because the later terms read the package.
        const bool live = package && !buffs->fnPackageBuyCheck(package) && package->EventType == kBonusEventType &&
                          package->Coupling - kCouplingBase == row && row <= kLastCashRow && runningWindow(package) &&
                          !soldOut(*package);
        // On a friend's map the row stays a plain cash pack, since purchases there are gifts and
        // take the path in EventPro that needs m_package to be null.
        if (live && !appApi().CZQGameLayer.getisFriendMap()) {
            m_package = package;
            // Remembers that tick is scheduled, so endBonus knows to remove it. The countdown
            // texts are written by tick, not here.
            m_ticking = true;
            schedule(engine::schedule_selector(&VAZInAppUINew_GoldCash::tick));
        }
        if (item)
            item->ChangeFrame(static_cast<unsigned>(row + kCashItemFrame));
        // Row 2 shows mark frame 14 with a bonus package and 8 without one; the item picture is 8
        // in both cases.
        const unsigned mark = static_cast<unsigned>(row + (m_package ? kCashBonusFrame : kCashItemFrame));
        if (bonus)
            bonus->ChangeFrame(mark);
        if (number)
            number->ChangeFrame(mark);
        putText(WndAtIndex(kName), m_record ? m_record->getName() : std::string());
        putText(WndAtIndex(kPrice), appApi().CZQGameLayer.fnFindInAppPrice(cashCode(row)));
        showWnd(WndAtIndex(kCurrencyIcon), false);
    }
    // tick refills the row by this number, and CB_fnBuyCash derives the product code from it.
    m_row = row;
}

// Stops the countdown if one is running. The flag makes repeated calls harmless, which matters
// because setItemWnd calls it on each fill and tick calls it just before a refill.
void VAZInAppUINew_GoldCash::endBonus()
{
    if (m_ticking)
        unschedule(engine::schedule_selector(&VAZInAppUINew_GoldCash::tick));
    m_ticking = false;
}

// Draws the remaining time of the bonus package, or takes the bonus off the row when it is over.
void VAZInAppUINew_GoldCash::tick(float)
{
    // A hidden row is treated as having no window, which ends its countdown.
    const tagTIMEBUNDLE* window = isVisible() ? runningWindow(m_package) : nullptr;
    const int64_t left = window ? server_time::remaining(server_time::serverNow(), window->end) : 0;
    // The order matters: a window exists only when m_package does, so soldOut may read the package
    // after the first test. A remaining time of 1 is still drawn, and 0 ends the bonus.
    if (!window || left < 1 || soldOut(*m_package)) {
        endBonus();
        showWnd(WndAtIndex(kBonusGroup), false);
        const VAZInAppUINew* owner = shop();
        // The refill checks the package afresh and, if it no longer qualifies, returns the row to
        // its plain frames and product. On another tab the row is left alone, as it would be
        // filled with that tab's content.
        if (owner && owner->getCurrentTap() == INAPP_TAP_CASH)
            setItemWnd(m_row);
        return;
    }
    showWnd(WndAtIndex(kBonusGroup), true);
    putText(WndAtIndex(kBonusTime), VAZInAppUINew::countdownText(left));
    putText(WndAtIndex(kBonusCaption), text(kTextBonusCaption));
    putText(WndAtIndex(kBonusCaption2), text(kTextBonusCaption));
}

// --- touches ----------------------------------------------------------------------------------

int VAZInAppUINew_GoldCash::EventPro(stWndEventPrc event)
{
    // A row without a record has no name or price to ask about, so its touch does nothing.
    if (event.message != WND_MSG_ENDED || !m_record)
        return 1;
    const VAZInAppUINew* owner = shop();
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    if (!owner || !ui)
        return 1;
    const std::string name = m_record->getName();
    const std::string asked =
        formatChecked(text(kTextAskBody), kTextBuffer, "premium row ask", name.c_str()).value_or(std::string());
    const bool friendMap = appApi().CZQGameLayer.getisFriendMap();
    if (owner->getCurrentTap() == INAPP_TAP_GOLD) {
        // Gold tab goods cost cash, so cash is the currency checked here. They cannot be bought on
        // a friend's map.
        if (!ui->fnCheckCashGold(kCheckCash, m_record->getCash()) || friendMap)
            return 1;
        CZQWndControler::messageBoxText(text(kTextGoldTitle), asked, this,
                                        engine::callfuncND_selector(&VAZInAppUINew_GoldCash::CB_fnBuyGold), kYesNoBox);
        return 1;
    }
    if (owner->getCurrentTap() != INAPP_TAP_CASH)
        return 1;
    // With a package the server is asked first, and the question to the player follows in
    // fnCheckCashPackage_ForServer once it allows the sale.
    if (m_package) {
        fnCheckCashPackage();
        return 1;
    }
    if (!friendMap) {
        CZQWndControler::messageBoxText(text(kTextCashTitle), asked, this,
                                        engine::callfuncND_selector(&VAZInAppUINew_GoldCash::CB_fnBuyCash), kYesNoBox);
        return 1;
    }
    // A gift question needs the visited friend's name, so without the friend layer or its info the
    // touch ends without a box. Gift and plain purchase share the handler CB_fnBuyCash; here they
    // differ only in title and text.
    auto* layer = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend());
    const FriendInfo* visited = layer ? layer->getFriendInfo() : nullptr;
    if (!visited)
        return 1;
    const std::string gift = formatChecked(text(kTextGiftBody), kTextBuffer, "premium gift ask", name.c_str(),
                                           visited->getName().c_str())
                                 .value_or(std::string());
    CZQWndControler::messageBoxText(text(kTextGiftTitle), gift, this,
                                    engine::callfuncND_selector(&VAZInAppUINew_GoldCash::CB_fnBuyCash), kYesNoBox);
    return 1;
}

// --- bill/buy_gold_with_cash ------------------------------------------------------------------

void VAZInAppUINew_GoldCash::CB_fnBuyGold(engine::Node*, void*)
{
    // m_record is tested again because the row can have been refilled while the box was open.
    if (!confirmed() || !m_record)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(m_record->getType()))
        .add(static_cast<int>(m_record->getSubtype()))
        .add(static_cast<int>(m_record->getSpriteframe()));
    cafereq::post(kBuyGoldGate, kCategory, kBuyGold, params, this,
                  httpresponse_selector(&VAZInAppUINew_GoldCash::fnBuyGold_FromServer), kBuyGoldTag);
}

void VAZInAppUINew_GoldCash::fnBuyGold_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // The balance has to be read before CurlAnswer is built. The fly-out shows the later balance
    // less this one, and an answer already applied to the player record would be missing from that
    // difference.
    const UserData* before = cafereq::playerRecord();
    const int goldBefore = before ? static_cast<int>(before->getGold()) : 0;
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !m_record)
        return;
    engine::Point origin = kScreenCentre;
    // The fly-out starts at the centre of the item picture, converted to world coordinates;
    // without the picture the screen centre is kept.
    if (const CZQBaseSpriteWnd* item = WndAtIndex(kItemImage)) {
        const engine::Size size = item->getContentSize();
        origin = item->convertToWorldSpace({size.width / 2, size.height / 2});
    }
    CZQEffectAction* effects = CZQEffectAction::GetInstance();
    // Coupons leave the gold balance out of it: the number that flies out and is logged comes from
    // the record's getRewardGold, and the method returns before the gold steps.
    if (m_record->getType() == kTimeCouponType) {
        const int count = m_record->getRewardGold();
        CZQOrvaneLog::instance().SendLog(kCategory, "buy_gold_with_cash_Token", "TimeToken=" + std::to_string(count));
        effects->SetEffectActionUI(origin, kFlyCoupons, kFlyScale, kFlyScale, count, false);
        return;
    }
    const UserData* after = cafereq::playerRecord();
    // With 2000 before and 12000 after, 10000 flies out. A missing player record gives 0.
    const int gained = after ? static_cast<int>(after->getRealGold()) - goldBefore : 0;
    effects->SetEffectActionUI(origin, kFlyGold, kFlyScale, kFlyScale, gained, false);
    CZQOrvaneLog::instance().SendLog(kCategory, kBuyGold, "");
}

// --- bill/check_cash_package ------------------------------------------------------------------

void VAZInAppUINew_GoldCash::fnCheckCashPackage()
{
    // Only rows that setItemWnd gave a running bonus package get past this point.
    if (!m_package)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(m_package->ItemType));
    cafereq::post(kCheckPackageGate, kCategory, kCheckPackage, params, this,
                  httpresponse_selector(&VAZInAppUINew_GoldCash::fnCheckCashPackage_ForServer), kCheckPackageTag);
}

void VAZInAppUINew_GoldCash::fnCheckCashPackage_ForServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.passed())
        return;
    switch (static_cast<int>(reply.result())) {
    case kAllowed: {
        // Approval does not start the purchase yet: the player is asked now, and CB_fnBuyCash runs
        // from that box. The name is empty if the record is gone by then.
        const std::string name = m_record ? m_record->getName() : std::string();
        const std::string asked =
            formatChecked(text(kTextAskBody), kTextBuffer, "premium row ask", name.c_str()).value_or(std::string());
        CZQWndControler::messageBoxText(text(kTextCashTitle), asked, this,
                                        engine::callfuncND_selector(&VAZInAppUINew_GoldCash::CB_fnBuyCash), kYesNoBox);
        break;
    }
    case kNotOnSale: cafereq::messageBox(kTextPackageTitle, kTextPackageGone); break;
    case kBoughtBefore: cafereq::messageBox(kTextPackageTitle, kTextPackageBought); break;
    default: break;
    }
}

// --- the store purchase -----------------------------------------------------------------------

void VAZInAppUINew_GoldCash::CB_fnBuyCash(engine::Node*, void*)
{
    VAZInAppUINew* owner = shop();
    // Handler for plain packs, gifts and approved packages alike. It does nothing without an OK or
    // while the shop reports a store purchase.
    if (!confirmed() || !owner || owner->getisInApp())
        return;
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    // Starts with the row's own product, for example "dia_03" for row 2; the package below may
    // replace it.
    std::string code = cashCode(m_row);
    std::string name = owner->getInAppItemName();
    // The package is judged again because its window can close while the box is open. If it did,
    // the row's own code stays and no package is stored in the shop.
    if (m_package && !buffs->fnPackageBuyCheck(m_package) && m_package->EventType == kBonusEventType &&
        runningWindow(m_package)) {
        name = buffs->fnGetPackageName(m_package->ItemType);
        owner->setBuyPackage(m_package);
        code = m_package->PriceKey;
    }
    // The record's name has the last word, so the package's name is used only when the row has no
    // record, while the code remains the package's.
    if (m_record)
        name = m_record->getName();
    owner->purchase().start(code, name);
}
