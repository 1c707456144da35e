// The costume shop's coupon page: the offer table grouped into dated periods, the page of the
// period of today, choosing an offer, and cafe/buy_avata_item_with_coupon.
//
// The page is filled at every opening of the shop and after every trade, so its list can be
// chosen from as soon as the page is shown.
#include "guests/CSNGAvataCosShopWnd.h"

#include <cstdio>
#include <ctime>
#include <optional>
#include <string>

#include "cafe/CafeRequest.h"
#include "data/AvataCosData.h"
#include "data/CZQAvataCosData.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/LocalCalendar.h"
#include "data/TableFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "guests/AvataCoupon.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/VAZAvataCosShopCouponItemWnd.h"
#include "net/AnswerDocument.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "net/SettingsKeys.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "cafe";
constexpr const char* kCommand = "buy_avata_item_with_coupon";
// The road adds "POST " to it.
constexpr const char* kRequestTag = "CSNGAvataCosShopWnd::Recive_buy_avata_item";
constexpr int kCouponGoodsType = 1;  // with goods type 4: an avatar coupon, subtype = its kind
constexpr std::size_t kTextCapacity = 256;
constexpr int kKinds = tagAVATACOUPONCELL::kKinds;
constexpr const char* kPersianLanguage = "Language_fa";
// The flight of the traded good to the storage gauge.
constexpr float kFlyFromX = 600.0f;
constexpr float kFlyFromY = 240.0f;
constexpr int kFlyEffect = 16;
constexpr int kFlyStorageKind = 1;

// The name may come back empty. The callers in this file test for that and then leave the
// control's image as it was, or skip the flight after a trade.
std::string goodsPicture(int goodsType, int type, int subtype)
{
    return shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName(goodsType, type, subtype, 0);
}

using local_calendar::localSeconds;
using local_calendar::splitDate;

bool contains(const tagAVATACOUPONDATA& period, int64_t now)
{
    // Both ends count as inside the period: it opens at 00:00:00 of its first day and closes at
    // 23:59:59 of its last. A period from the 3rd to the 5th still holds at 23:59:59 on the 5th
    // and has ended one second later. A date that cannot be turned into seconds gives an empty
    // value, and the period then contains no moment.
    const auto first = localSeconds(period.startYear, period.startMonth, period.startDay, 0, 0, 0);
    const auto last = localSeconds(period.endYear, period.endMonth, period.endDay, 23, 59, 59);
    return first && last && *first <= now && *last >= now;
}

// Without a player record a count reads as 0, so the page shows that kind as missing and an offer
// that needs it cannot be paid.
uint16_t couponCount(const UserData* player, int kind) { return player ? player->getAvataCouponCount(kind) : 0; }

// Some coupon count is below the offer's need of that kind.
bool tooFewCoupons(const UserData* player, const tagAVATACOUPONCELL& cell)
{
    // A kind the offer does not need has need 0, and an unsigned count is not below 0, so it
    // cannot fail the test. With needs of 2 for kind 1 and 1 for kind 6, a player holding two of
    // kind 1 and none of kind 6 fails at k = 6.
    for (int k = 1; k <= kKinds; ++k)
        if (couponCount(player, k) < cell.needOf(k))
            return true;
    return false;
}

void grayIf(CZQBaseSpriteWnd* wnd, bool gray)
{
    if (wnd)
        wnd->setGray(gray, false);
}

} // namespace

// --- the table -----------------------------------------------------------------------------------

void CSNGAvataCosShopWnd::fnReadCouponData(const char* path)
{
    // Rows hold offers of the periods that go now.
    if (CZQScrollWnd_Optimization* list = getCouponList())
        list->deleteAll();
    // Clearing the periods frees their cells, and m_chosenCoupon points into one of them, so the
    // index and the choice are reset together with the table.
    m_couponPeriods.clear();
    m_currentCouponPeriod = -1;
    m_chosenCoupon = nullptr;
    std::optional<CsvReader> csv = ReadCsvTable(path, {"index", "Stime", "Etime"});
    if (!csv) {
        // The table could not be read with its required columns. The raw file is fetched again to
        // tell the cases apart: the alert appears when the file has content, while a missing or
        // empty one just leaves the page without periods.
        std::optional<DataText> file = ReadDataFile(path, true);
        if (file && file->length() > 0)
            engine::AlertBox::show(" --MagicShopDataRetry CSV Read Fail--", "CSV Read Fail");
        return;
    }
    for (int row = 1; row < csv->getRowCount(); ++row) {
        auto period = std::make_shared<tagAVATACOUPONDATA>();
        splitDate(csv->getDataInt(row, "Stime"), period->startYear, period->startMonth, period->startDay);
        splitDate(csv->getDataInt(row, "Etime"), period->endYear, period->endMonth, period->endDay);
        tagAVATACOUPONCELL cell;
        for (int k = 1; k <= kKinds; ++k) {
            const std::string column = "NeedCoupon_" + std::to_string(k);
            // Needs are kept in one byte, so the table has to stay within 0 to 255; the cast would
            // turn 256 into 0. Kind k is stored at k - 1, the slot that needOf(k) stands for.
            cell.need[static_cast<std::size_t>(k - 1)] = static_cast<uint8_t>(csv->getDataInt(row, column.c_str()));
        }
        cell.gType = csv->getDataInt(row, "gType");
        cell.type = csv->getDataInt(row, "Type");
        cell.subtype = csv->getDataInt(row, "SubType");
        cell.frame = csv->getDataInt(row, "Frame");
        cell.count = csv->getDataInt(row, "Count");
        cell.index = static_cast<uint16_t>(csv->getDataInt(row, "index"));
        // Offers with the same first and last day share one period, in table order. Three rows of
        // which the first and third have equal dates give two periods, the first holding two
        // cells. Periods keep the order of their first row, which decides the winner when two of
        // them overlap.
        std::shared_ptr<tagAVATACOUPONDATA> same;
        for (const auto& known : m_couponPeriods)
            if (known->sameDates(*period)) {
                same = known;
                break;
            }
        if (same) {
            same->cells.push_back(cell);
        } else {
            period->cells.push_back(cell);
            m_couponPeriods.push_back(std::move(period));
        }
    }
}

tagAVATACOUPONDATA* CSNGAvataCosShopWnd::getCurrentCouponPeriod() const
{
    if (m_currentCouponPeriod < 0 || m_currentCouponPeriod >= static_cast<int>(m_couponPeriods.size()))
        return nullptr;
    return m_couponPeriods[static_cast<std::size_t>(m_currentCouponPeriod)].get();
}

tagAVATACOUPONCELL* CSNGAvataCosShopWnd::fnGetCouponData(int n)
{
    tagAVATACOUPONDATA* period = getCurrentCouponPeriod();
    if (!period || n < 0 || n >= static_cast<int>(period->cells.size()))
        return nullptr;
    // The pointer goes straight into the period's cells. These grow only while fnReadCouponData
    // fills the table, so it stays valid until the table is read again.
    return &period->cells[static_cast<std::size_t>(n)];
}

CZQScrollWnd_Optimization* CSNGAvataCosShopWnd::getCouponList()
{
    return dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kCouponList));
}

bool CSNGAvataCosShopWnd::isCouponOwned(const tagAVATACOUPONCELL& cell) const
{
    const CSNGAvataWnd* avata = CSNGAvataWnd::shared();
    if (!avata)
        return false;
    const int part = cell.part();
    const int look = cell.look();
    // The worn look comes from the shop's own copy of the avatar's looks, and the inventory is
    // still searched afterwards: an offer whose look is worn counts as owned once some entry of
    // the same part exists, any other offer needs an entry with its exact look.
    const bool worn = getWornLook(static_cast<uint16_t>(part)) == look;
    for (const AVATA_INVEN_INFO& entry : avata->getAvataInven())
        if (entry.part == part && (worn || entry.look == look))
            return true;
    return false;
}

// --- the page ------------------------------------------------------------------------------------

void CSNGAvataCosShopWnd::fnSettingCouponData()
{
    const int64_t now = static_cast<int64_t>(CZQTimer::getShareLocalizaion()->ServerTime);
    // The first period containing the server's time wins. When none does, the index keeps its
    // earlier value, so the page goes on showing the period found last, or has none if none was
    // found since the table was read.
    for (std::size_t i = 0; i < m_couponPeriods.size(); ++i)
        if (contains(*m_couponPeriods[i], now)) {
            m_currentCouponPeriod = static_cast<int>(i);
            break;
        }
    setShown(kChosenPicture, false);
    tagAVATACOUPONDATA* period = getCurrentCouponPeriod();
    // The row count must be set before updateScrollWnd, which lays the list out from it. Without a
    // period the list is left untouched.
    if (CZQScrollWnd_Optimization* list = getCouponList(); list && period) {
        list->deleteAll();
        list->settotalItemCount(static_cast<unsigned>(period->cells.size()));
        list->updateScrollWnd(true, 0);
    }
    const UserData* player = cafereq::playerRecord();
    bool anyMissing = false;
    // Kind k uses picture control 111 + k - 1 and frame k - 1, so kind 3 is control 113 with frame
    // 2. The labels need a table because their indices have a gap: kind 1 is 117 but kind 2 is
    // 119.
    for (int k = 1; k <= kKinds; ++k) {
        const uint16_t count = couponCount(player, k);
        anyMissing = anyMissing || count == 0;
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kCouponPicture1 + k - 1)) {
            const std::string file = goodsPicture(tagAVATACOUPONCELL::kCostumeGoods, kCouponGoodsType, k);
            if (!file.empty())
                picture->setWndImage(file.c_str(), static_cast<unsigned>(k - 1), true);
            picture->setGray(count == 0, false);
        }
        char shown[32];
        std::snprintf(shown, sizeof shown, "X %d", static_cast<int>(count));
        setLabel(kCouponCountLabel[static_cast<std::size_t>(k - 1)], std::string(shown));
    }
    // Until an offer is chosen the trade button is gray as soon as one of the six kinds is at
    // zero. fnCouponChoice then replaces this with a test against the needs of the chosen offer.
    grayIf(WndAtIndex(kCouponTrade), anyMissing);
    // Without a period there is no last day to show.
    if (period) {
        const bool persian = readSetting(settings_keys::kInGameLanguage) == kPersianLanguage;
        // The text takes two numbers whose order depends on the language. For a period ending on 5
        // March they are 5 and 3, in Persian 3 and 5. A text that does not fit two integers leaves
        // the label empty.
        const int first = persian ? period->endMonth : period->endDay;
        const int second = persian ? period->endDay : period->endMonth;
        setLabel(kPeriodLabel,
                 formatChecked(text(kTextPeriodEnd), kTextCapacity, "coupon period", first, second).value_or(""));
    } else {
        setLabel(kPeriodLabel, std::string());
    }
    // An offer has to be picked again after each refresh, since fnBuy_avata_item_with_coupon sends
    // nothing without a choice. This also keeps a second tap after a trade from repeating it.
    m_chosenCoupon = nullptr;
}

void CSNGAvataCosShopWnd::fnCouponScrollItemFocusInit()
{
    CZQScrollWnd_Optimization* list = getCouponList();
    if (!list)
        return;
    // Slots are typed as plain windows, so the cast picks out the offer rows and passes over empty
    // or other slots.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<VAZAvataCosShopCouponItemWnd*>(slot))
            row->setShown(VAZAvataCosShopCouponItemWnd::kFocus, false);
}

void CSNGAvataCosShopWnd::fnCouponChoice(tagAVATACOUPONCELL* cell, bool owned)
{
    if (!cell)
        return;
    const CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
    const AvataCosData* costume = costumes ? costumes->getAvataCosData(cell->part(), cell->look()) : nullptr;
    // An offer naming no costume of the table cannot be traded for: it reads as off sale.
    if (!costume || !costume->getIsShopVisible()) {
        // Both refusals drop the earlier choice as well; otherwise the trade button would still
        // send the offer picked before this one.
        m_chosenCoupon = nullptr;
        CZQWndControler::messageBox(kTextRefusedTitle, kTextOffSale);
        return;
    }
    const UserData* player = cafereq::playerRecord();
    // A missing player record is refused with the same message as a level that is too low. A level
    // equal to the required one is accepted.
    if (!player || costume->getItemReqLv() > player->getLevel()) {
        m_chosenCoupon = nullptr;
        CZQWndControler::messageBox(kTextRefusedTitle, kTextAboveLevel);
        return;
    }
    m_chosenCoupon = cell;
    if (CZQBaseSpriteWnd* picture = WndAtIndex(kChosenPicture)) {
        const std::string file = goodsPicture(cell->gType, cell->type, cell->subtype);
        if (!file.empty())
            picture->setWndImage(file.c_str(), static_cast<unsigned>(std::max(cell->frame, 0)), true);
        picture->setVisible(true);
    }
    for (int c = kChosenHidden1; c <= kChosenHidden4; ++c)
        setShown(c, false);
    setShown(kCouponOwned, owned);
    grayIf(WndAtIndex(kCouponTrade), owned || tooFewCoupons(player, *cell));
    setLabel(kChosenName, costume->getItemNameIndex());
}

bool CSNGAvataCosShopWnd::fnCouponEventPro(const stWndEventPrc& event)
{
    // Every message of the trade button is reported as handled, but the trade starts only when the
    // touch ends. Other controls return false, so the caller can go on with them.
    if (event.index != kCouponTrade)
        return false;
    if (event.message == WND_MSG_ENDED)
        fnBuy_avata_item_with_coupon();
    return true;
}

// --- cafe/buy_avata_item_with_coupon --------------------------------------------------------------

void CSNGAvataCosShopWnd::fnBuy_avata_item_with_coupon()
{
    if (!cafereq::passGate(kCouponGate) || !m_chosenCoupon)
        return;
    // The counts are checked here again, independently of the button's gray state, and a shortage
    // ends the call without a message.
    if (tooFewCoupons(cafereq::playerRecord(), *m_chosenCoupon))
        return;
    // A copy is kept instead of the pointer, because a refresh clears the choice and a new reading
    // of the table frees the cell while the answer is still on its way.
    m_couponAsked = std::make_shared<tagAVATACOUPONCELL>(*m_chosenCoupon);
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(m_couponAsked->index));
    cafereq::send(kCategory, kCommand, params, this,
                  httpresponse_selector(&CSNGAvataCosShopWnd::fnBuy_avata_item_with_coupon_FromServer), kRequestTag);
}

void CSNGAvataCosShopWnd::fnBuy_avata_item_with_coupon_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Moving the offer out empties the member before the reply is judged, so a failed answer also
    // ends the pending trade, and a further answer with nothing pending is ignored.
    const std::shared_ptr<tagAVATACOUPONCELL> asked = std::move(m_couponAsked);
    const CurlAnswer reply(response);
    if (!reply.succeeded() || !asked)
        return;
    AnswerDocument doc;
    doc.parseFromFirstTag(reply.text());
    AnswerDocument::Node* top = doc.top();
    AnswerDocument::Node* counts = top ? top->first_node("AC") : nullptr;
    UserData* player = cafereq::playerRecord();
    std::string detail;
    for (int k = 1; k <= kKinds; ++k) {
        const std::string name = "C" + std::to_string(k);
        const uint16_t now = counts ? attributeAs<uint16_t>(counts, name.c_str()) : 0;
        // The old count has to be read before it is overwritten, as the log reports the change and
        // the answer carries the new total. Going from 5 to 3 of kind 1 logs "HairCP:1
        // HairCPNum:-2 ".
        const int before = couponCount(player, k);
        if (player)
            player->setAvataCouponCount(k, now);
        char piece[64];
        std::snprintf(piece, sizeof piece, "HairCP:%d HairCPNum:%d ", k, static_cast<int>(now) - before);
        detail += piece;
    }

    // The flight is only the picture; the costume is owned whether or not the picture loads.
    const std::string file = goodsPicture(asked->gType, asked->type, asked->subtype);
    if (CZQBaseSprite* sprite = file.empty() ? nullptr : CZQBaseSprite::create(file.c_str())) {
        sprite->ChangeFrame(static_cast<unsigned>(std::max(asked->frame, 0)));
        CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage(
            sprite, engine::Point(kFlyFromX, kFlyFromY), kFlyEffect, 0.3f, 0.3f, 1, kFlyStorageKind, false, 1.0f,
            nullptr, 71, 200, 62);
        // The window's position is relative to its parent, so the parent converts it to world
        // coordinates. A window without a parent uses its position as it is.
        const engine::Point at = getParent() ? getParent()->convertToWorldSpace(getPosition()) : getPosition();
        CZQEffectAction::GetInstance()->setLast_Effect_Pos(at);
    } else {
        engine::logf("buy_avata_item_with_coupon: no picture for offer %d", static_cast<int>(asked->index));
    }

    const CZQAvataCosData* costumes = CZQAvataCosData::_sm_SharedGameAvataCosData;
    CSNGAvataWnd* avata = CSNGAvataWnd::shared();
    const int part = asked->part();
    const int look = asked->look();
    // The inventory entry holds part and look in one byte each, so both are checked against 0 to
    // 255 before the casts; a look of 300 would otherwise be stored as 44. Goods that are not
    // costumes, or name none in the table, add no entry.
    if (asked->gType == tagAVATACOUPONCELL::kCostumeGoods && costumes && costumes->getAvataCosData(part, look) &&
        part >= 0 && part <= UINT8_MAX && look >= 0 && look <= UINT8_MAX) {
        if (avata) {
            AVATA_INVEN_INFO entry;
            entry.part = static_cast<uint8_t>(part);
            entry.look = static_cast<uint8_t>(look);
            entry.count = 0;
            avata->addAvataInven(entry);
        }
        char piece[48];
        std::snprintf(piece, sizeof piece, "Part:%d Look:%d", part, look);
        detail += piece;
    }
    CZQOrvaneLog::instance().SendLog(kCategory, kCommand, detail);
    // The page is rebuilt after the counts and the inventory have changed, because both feed its
    // gray states and owned marks. The rows are updated last, on top of the rebuilt list.
    fnSettingCouponData();
    if (CZQScrollWnd_Optimization* list = getCouponList())
        for (CZQBaseSpriteWnd* slot : list->getSlots())
            if (auto* row = dynamic_cast<VAZAvataCosShopCouponItemWnd*>(slot))
                row->fnUpdateWnd();
}
