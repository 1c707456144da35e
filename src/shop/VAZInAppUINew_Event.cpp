/*
 * Fills one row of the event gacha list and carries its purchase from the touch to the payment.
 * setItemWnd binds the row to a list entry and, where one matches, a sale package; the later steps
 * work on those two pointers. A finished touch opens the contents popup, whose buy button returns
 * to CB_BuyEventItemGoldDia, where sellType picks the route: a confirmed request for gold or cash,
 * a store purchase, or a server check followed by a package purchase. The entry being bought is
 * kept in the shop window rather than in the row, and it also blocks a second purchase.
 */
#include "shop/VAZInAppUINew_Event.h"

#include <optional>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "events/EventsApi.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "net/JavaCalls.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZTimeSaleWnd.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::showWnd;
using wndctl::putText;

constexpr const char* kGiftCategory = "gift";
constexpr const char* kBuyGacha = "buy_event_gacha_with_cash";
constexpr const char* kBuyGachaGate = "VAZInAppUINew_Event:2413";
constexpr const char* kBuyGachaTag = "VAZInAppUINew_Event::CB_fnbuy_event_gacha_with_cash_FromServer";
constexpr const char* kBillCategory = "bill";
constexpr const char* kCheckPackage = "check_cash_package";
constexpr const char* kCheckPackageGate = "VAZInAppUINew_Event:2288";
constexpr const char* kCheckPackageTag = "VAZInAppUINew_Event::fnCheckCashPackage_ForServer";

// Codes that fnCheckCashGold is called with. They differ from sellType (gold 0, cash 1), so the
// value has to be mapped and cannot be passed on as it is.
constexpr int kCheckGold = 19;
constexpr int kCheckCash = 18;
// The count and the index lookup in matchedPackage must both use this tab, or the index would run
// over another list.
constexpr int kEventTab = 5;
// The currency icon's frames: gold 2, cash 0; the badge's frame.
constexpr unsigned kGoldFrame = 2;
constexpr unsigned kCashFrame = 0;
constexpr unsigned kBadgeFrame = 1;
// Boxes of kind 500 and above carry a bonus of Amount thousand.
constexpr int kBonusKindFrom = 500;
constexpr int kBonusUnit = 1000;
// A package of BuyType 1 is sold once.
constexpr int kOnceBuyType = 1;
// Monthly-mission kind counted for a bought box.
constexpr int kEventGachaMission = 8;
// The fly-out of a bought box: kind 27, one icon.
constexpr int kFlyKind = 27;
constexpr float kFlyScale = 0.3f;
constexpr float kPulseGrow = 0.2f;
constexpr std::size_t kTextBuffer = 256;
constexpr int kYesNoBox = 1;

// Result codes of check_cash_package. Any other value falls to the switch's default and does
// nothing.
enum CheckResult { kAllowed = 1, kNotOnSale = -1, kBoughtBefore = -2 };

VAZInAppUINew* shop() { return VAZInAppUINew::shared(); }

// Reads the answer from the controller's message box, so call it in the box's own handler before
// another box is raised. A missing controller or box counts as a no.
bool confirmed()
{
    const CZQWndControler* c = CZQWndControler::sharedUIController();
    const CSNGMessageBox* box = c ? c->getMessageBox() : nullptr;
    return box && box->getOk();
}

// A set bought flag ends the sale by itself. Otherwise BuyType 0 means no limit, and any other
// type sells until boughtCount reaches BuyCount: with BuyCount 3, the package is still on sale at
// 2 and sold out at 3.
bool soldOut(const tagPACKAGEINFO& p) { return p.bought != 0 || (p.BuyType != 0 && p.boughtCount >= p.BuyCount); }

// The package of the event tab whose first good is this box.
tagPACKAGEINFO* matchedPackage(const tagEVENTGACHALIST& entry)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const int count = buffs->fnAvailabilityPackage(kEventTab);
    for (int i = 0; i < count; ++i) {
        tagPACKAGEINFO* p = buffs->fnGetPackage_to_Index(i, kEventTab);
        // The names cross over here: the cell's kind is compared with the entry's gtype, and the
        // cell's value with the entry's kind. Null packages and packages without cells are
        // skipped, and the first match wins.
        if (p && !p->cells.empty() && p->cells[0].kind == entry.gtype && p->cells[0].value == entry.kind)
            return p;
    }
    // Null is a normal result: the row then shows no discount or limit, and the package purchase
    // does nothing.
    return nullptr;
}

} // namespace

CZQBaseSpriteWnd* VAZInAppUINew_Event::getReadChildWnd(int kind, int index)
{
    (void)index;
    // Only these four control kinds are requested. A null result is handed on to the caller, so
    // the kind is stamped only on a control that exists.
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

// --- the row's fill ---------------------------------------------------------------------------

void VAZInAppUINew_Event::setItemWnd(int row)
{
    // Cleared before the lookup, so a row without an entry keeps nothing of its last fill and
    // EventPro ignores its touches.
    m_package = nullptr;
    m_entry = nullptr;
    m_row = row;
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    tagEVENTGACHALIST* entry = buffs->fnGetEventGachaListData(row);
    if (!entry) {
        // A row past the data still takes its index, but it is hidden and the base class fill is
        // skipped.
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    m_entry = entry;
    m_package = matchedPackage(*entry);
    buffs->setWndImgGtype(dynamic_cast<CZQImageWnd*>(WndAtIndex(kIcon)), entry->gtype, entry->kind, 0, 0, true, 0);
    putText(WndAtIndex(kName), buffs->setWndLBGtype(entry->gtype, entry->kind, 0, 0, false));
    CZQBaseSpriteWnd* currency = WndAtIndex(kCurrency);
    // Gold and cash prices are plain numbers with a currency icon. The other sell types show the
    // store's own price text, so the icon is hidden.
    if (entry->sellType == kSellGold || entry->sellType == kSellCash) {
        putText(WndAtIndex(kPrice), std::to_string(entry->price));
        showWnd(currency, true);
        if (currency)
            currency->ChangeFrame(entry->sellType == kSellGold ? kGoldFrame : kCashFrame);
    } else {
        showWnd(currency, false);
        putText(WndAtIndex(kPrice), appApi().CZQGameLayer.fnFindInAppPrice(entry->priceKey));
    }
    putText(WndAtIndex(kExplain), text(entry->explainIndex));

    // The bonus controls start hidden on each fill, because a row that is filled again may have
    // shown them for its previous box.
    for (int hidden : {kBonus, kBonus2, kBonusMark})
        showWnd(WndAtIndex(hidden), false);
    CZQBaseSpriteWnd* badge = WndAtIndex(kBadge);
    // Without an original price the package has no discount, and no badge.
    const std::optional<int> discount = m_package ? VAZTimeSaleWnd::discountOf(*m_package) : std::nullopt;
    if (discount) {
        showWnd(badge, true);
        if (badge)
            badge->ChangeFrame(kBadgeFrame);
        putText(WndAtIndex(kBadgeText),
                formatChecked(text(kTextDiscount), kTextBuffer, "event discount", *discount).value_or(std::string()));
    } else if (!m_package && entry->kind >= kBonusKindFrom) {
        // Reached only without a package. A box of kind 500 or above whose package has no discount
        // takes the last branch and shows no badge.
        showWnd(badge, true);
        if (badge)
            badge->ChangeFrame(kBadgeFrame);
        putText(WndAtIndex(kBadgeText), text(kTextBonus));
        // Widened to 64 bits before multiplying: amount 5 gives "+ 5000", and amount 3000000 gives
        // 3000000000, which would not fit a 32-bit int.
        const std::string bonus = "+ " + std::to_string(int64_t{entry->amount} * kBonusUnit);
        for (int shown : {kBonus, kBonus2}) {
            showWnd(WndAtIndex(shown), true);
            putText(WndAtIndex(shown), bonus);
        }
        showWnd(WndAtIndex(kBonusMark), true);
    } else {
        showWnd(badge, false);
        putText(WndAtIndex(kBadgeText), "");
    }
    const bool once = m_package && m_package->BuyType == kOnceBuyType;
    showWnd(WndAtIndex(kLimit), once);
    putText(WndAtIndex(kLimit), once ? text(kTextOnce) : std::string());

    const VAZInAppUINew* owner = shop();
    // The shop can ask for one box to open by itself: with a scroll target of 512, filling the row
    // whose entry has kind 512 opens its popup. Zero or less means no target. It comes last, when
    // m_entry is already set.
    if (owner && owner->getEventGachaScrollGO() > 0 && owner->getEventGachaScrollGO() == entry->kind)
        openContents();
}

// Can be called on each row with the same kind: the row with that box starts to pulse and the
// others stop. A kind of 0 stops the pulse everywhere.
void VAZInAppUINew_Event::fnScaleAction(int kind)
{
    auto* icon = WndAtIndex(kIcon);
    if (!icon)
        return;
    const bool on = kind > 0 && m_entry && m_entry->kind == kind;
    CZQWndControler::Action_ScaleBtn(icon, on, 0, kPulseGrow);
}

// Hands the popup this row and the callback for its buy button. Callers must have checked m_entry
// first, as setItemWnd and EventPro do.
void VAZInAppUINew_Event::openContents()
{
    shopApi().VAZPackageComponentsWnd.setShow_EventGacha(
        true, m_entry, this, engine::callfuncND_selector(&VAZInAppUINew_Event::CB_BuyEventItemGoldDia));
}

// --- touches ----------------------------------------------------------------------------------

int VAZInAppUINew_Event::EventPro(stWndEventPrc event)
{
    // Only the end of a touch counts, and only on a row bound to an entry. The result is 1 in
    // either case.
    if (event.message != WND_MSG_ENDED || !m_entry)
        return 1;
    if (auto* icon = WndAtIndex(kIcon))
        CZQWndControler::Action_ScaleBtn(icon, false, 0, kPulseGrow);
    openContents();
    return 1;
}

// Routes the purchase by sellType. m_entry is tested again because the popup calls back later, and
// the row may have been refilled with no entry by then.
void VAZInAppUINew_Event::CB_BuyEventItemGoldDia(engine::Node*, void*)
{
    if (!m_entry)
        return;
    switch (m_entry->sellType) {
    case kSellGold:
    case kSellCash: {
        CZQWndControler* ui = CZQWndControler::sharedUIController();
        const VAZInAppUINew* owner = shop();
        if (!ui || !owner)
            return;
        if (!ui->fnCheckCashGold(m_entry->sellType == kSellGold ? kCheckGold : kCheckCash, m_entry->price))
            return;
        // An entry already held by the shop means a purchase is still unanswered, so a second one
        // is not offered. Nothing is bought on a friend's map either.
        if (appApi().CZQGameLayer.getisFriendMap() || owner->getBuyEventGacha())
            return;
        const CZQBaseSpriteWnd* nameLabel = WndAtIndex(kName);
        const auto* label = dynamic_cast<const CZQLabelTTFWnd*>(nameLabel);
        // The question names the box by the text its label shows. Without a label, or when the
        // format yields nothing, the body is empty and the box is still raised.
        const std::string body = label ? formatChecked(text(kTextAskBody), kTextBuffer, "event gacha ask",
                                                       label->getString().c_str())
                                             .value_or(std::string())
                                       : std::string();
        CZQWndControler::messageBoxText(
            text(kTextAskTitle), body, this,
            engine::callfuncND_selector(&VAZInAppUINew_Event::CB_fnbuy_event_gacha_with_cash), kYesNoBox);
        break;
    }
    case kSellStore: CB_fnBuyEventItem(nullptr, nullptr); break;
    case kSellPackage: fnCheckCashPackage(); break;
    default: break;
    }
}

// --- gift/buy_event_gacha_with_cash -----------------------------------------------------------

void VAZInAppUINew_Event::CB_fnbuy_event_gacha_with_cash(engine::Node*, void*)
{
    // Handler of the yes/no box. It tests everything again, since time has passed since the
    // question was put.
    VAZInAppUINew* owner = shop();
    if (!confirmed() || !m_entry || !owner)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(m_entry->sellType).add(m_entry->kind);
    // The entry is stored before the post because the answer handler takes the bought box from the
    // shop. If the request cannot be sent, no answer will clear it, so the former value is put
    // back; otherwise the row would go on refusing purchases.
    tagEVENTGACHALIST* before = owner->getBuyEventGacha();
    owner->setBuyEventGacha(m_entry);
    if (!cafereq::post(kBuyGachaGate, kGiftCategory, kBuyGacha, params, this,
                       httpresponse_selector(&VAZInAppUINew_Event::CB_fnbuy_event_gacha_with_cash_FromServer),
                       kBuyGachaTag))
        owner->setBuyEventGacha(before);
}

void VAZInAppUINew_Event::CB_fnbuy_event_gacha_with_cash_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    VAZInAppUINew* owner = shop();
    // Taken out before the field is cleared, and used below instead of m_entry, which may point to
    // another box if the row was refilled meanwhile.
    tagEVENTGACHALIST* bought = owner ? owner->getBuyEventGacha() : nullptr;
    // Every answer ends the pending purchase, a failed or lost one too.
    if (owner)
        owner->setBuyEventGacha(nullptr);
    const CurlAnswer reply(response);
    if (!reply.succeeded())
        return;
    appApi().CZQGameLayer.setisPresent(true);
    // The present flag above is set for a successful answer even when the bought entry is unknown;
    // the mission count, fly-out and log need the entry.
    if (!bought)
        return;
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kEventGachaMission, bought->amount, bought->kind, 0, 0, 0, 0);
    const CZQBaseSpriteWnd* icon = WndAtIndex(kIcon);
    // The entry's sprite is a plain name (the table keeps no other), so the file stays in the
    // sprite folder.
    if (icon && !bought->sprite.empty()) {
        // The fly-out starts at the icon's centre in world coordinates: an 80 by 60 icon gives the
        // local point (40, 30), which is then converted.
        const engine::Size size = icon->getContentSize();
        const engine::Point origin = icon->convertToWorldSpace({size.width / 2, size.height / 2});
        const std::string file = bought->sprite + "_icon.spr";
        CZQEffectAction::GetInstance()->SetEffectActionUI_withStorage_ForFileName(file.c_str(), 0, origin, kFlyKind,
                                                                                 kFlyScale, kFlyScale, 1, 0);
    }
    CZQOrvaneLog::instance().SendLog(kGiftCategory, kBuyGacha,
                                     "K:" + std::to_string(bought->kind) + "; SeT:" + std::to_string(bought->sellType) +
                                         "; P:" + std::to_string(bought->price) + ";");
}

// --- bill/check_cash_package ------------------------------------------------------------------

void VAZInAppUINew_Event::fnCheckCashPackage()
{
    // Without a matched package there is nothing to ask about, so the touch ends here silently.
    if (!m_package)
        return;
    RequestParams params(cafereq::playerCafeId());
    params.add(static_cast<int>(m_package->ItemType));
    cafereq::post(kCheckPackageGate, kBillCategory, kCheckPackage, params, this,
                  httpresponse_selector(&VAZInAppUINew_Event::fnCheckCashPackage_ForServer), kCheckPackageTag);
}

void VAZInAppUINew_Event::fnCheckCashPackage_ForServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    if (!reply.passed())
        return;
    switch (static_cast<int>(reply.result())) {
    // The purchase starts at once, with no further question; the two refusals each show their own
    // message.
    case kAllowed: CB_fnBuyPackage(nullptr, nullptr); break;
    case kNotOnSale: cafereq::messageBox(kTextPackageTitle, kTextPackageGone); break;
    case kBoughtBefore: cafereq::messageBox(kTextPackageTitle, kTextPackageBought); break;
    default: break;
    }
}

// --- the store purchases ----------------------------------------------------------------------

void VAZInAppUINew_Event::CB_fnBuyPackage(engine::Node*, void*)
{
    // Checks m_package once more, because a refill during the server check can have cleared it. An
    // empty PriceKey has no product to order, and nothing starts while the shop reports a store
    // purchase.
    VAZInAppUINew* owner = shop();
    if (!owner || !m_package || soldOut(*m_package) || m_package->PriceKey.empty() || owner->getisInApp())
        return;
    owner->setBuyPackage(m_package);
    owner->purchase().start(m_package->PriceKey,
                            ZQBuffData::getShareGameBuffData()->fnGetPackageName(m_package->ItemType));
}

void VAZInAppUINew_Event::CB_fnBuyEventItem(engine::Node*, void*)
{
    VAZInAppUINew* owner = shop();
    // Refuses while either kind of purchase is open: a store purchase by getisInApp, or a gacha
    // purchase by the stored entry.
    if (!owner || !m_entry || m_entry->priceKey.empty() || owner->getisInApp() || owner->getBuyEventGacha())
        return;
    owner->setBuyEventGacha(m_entry);
    const auto* label = dynamic_cast<const CZQLabelTTFWnd*>(WndAtIndex(kName));
    owner->purchase().start(m_entry->priceKey, label ? label->getString() : std::string());
}
