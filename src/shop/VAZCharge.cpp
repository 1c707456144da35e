/*
 * Shows one prompt for many kinds of payment: a shortage of gold, ribbons or coupons, or the
 * question whether to spend them. fnChargeShow stores the kind, amount and callbacks, and a helper
 * for the kind fills the labels and picks one of two button pairs. EventPro then acts on the
 * stored kind: it calls back the opener, opens a purchase window or buys gold with ribbons.
 * Closing releases the target but leaves kind, amount and price in place, and the order of calls
 * in EventPro relies on both.
 */
#include "shop/VAZCharge.h"

#include <algorithm>
#include <string>

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectTables.h"
#include "engine/actions/InstantActions.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "bill";
constexpr const char* kCommand = "buy_gold";
constexpr const char* kGate = "VAZCharge:718";
// The road adds "POST " to it.
constexpr const char* kRequestTag = "VAZCharge::fnBuy_Gold";

// Currencies of the controller's check.
constexpr int kCurrencyCash = 18;
// Also used for the mission prompt, which is paid in gold.
constexpr int kCurrencyGold = 19;

// Icon frames.
constexpr unsigned kFrameGold = 1;
constexpr unsigned kFrameCash = 2;
// The two favour kinds differ in this frame only; text and price are shared.
constexpr unsigned kFrameFavorItem2 = 4;
constexpr unsigned kFrameFavorItem = 5;

// A favour item costs three ribbons a unit.
constexpr int kFavorItemRibbons = 3;

// Text numbers of a prompt's two message lines.
struct Lines {
    int first;
    int second;
};
// The message lines of the kinds of section 18 with a price in the amount label.
constexpr Lines kChangeLines{795, 794};
constexpr Lines kQuestPassLines{287, 288};
// Missions go through fnBuyShopItem like the purchases, with these lines in place of kChangeLines.
constexpr Lines kMissionLines{3644, 3645};
constexpr Lines kGoldLines{90, 91};
constexpr Lines kCashLines{92, 93};
constexpr Lines kFavorLines{651, 652};
// The same number as the first line of the ribbon shortage.
constexpr int kTextCouponShort = 92;  // first line of the time-coupon shortage
constexpr int kTextCouponUse = 3001;  // first line of spending time coupons

// A kind that hands a yes back needs its target and yes callback.
bool canConfirm(engine::Ref* target, engine::SEL_CallFuncND yes) { return target && yes; }

} // namespace

VAZCharge::VAZCharge() = default;
VAZCharge::~VAZCharge() = default;

VAZCharge* VAZCharge::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // Null without a controller.
    return c ? c->getWndAs<VAZCharge>(WndSlot::Charge) : nullptr;
}

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZCharge::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZCharge::ReadScriptInfo(const char* path)
{
    // On failure the window keeps its type and visibility.
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening --------------------------------------------------------------------------------

std::optional<int> VAZCharge::goldPrice(int gold)
{
    UserData* record = cafereq::playerRecord();
    CZQObjectTables* tables = CZQObjectTables::getObjTables();
    // No record, no tables or nothing to buy means no price, which callers must tell apart from a
    // price of 0.
    if (!record || !tables || gold <= 0)
        return std::nullopt;
    // Whole gold per ribbon at the player's level. A table value of 5500 for 55 ribbons gives 100.
    const int perUnit = tables->getUserInfo_LevelGold(record->getLevel(), 0) / kRibbonUnit;
    // A level without a row, or one that sells fewer than 55 gold for 55 ribbons, has no price.
    if (perUnit <= 0)
        return std::nullopt;
    // Rounds down, but never below one ribbon: at 100 gold per ribbon, 250 gold cost 2 and 50 gold
    // cost 1.
    return std::max(1, gold / perUnit);
}

// Opens the prompt for a kind, or closes it when show is false, in which case the other arguments
// are ignored. A kind that reports back is refused unless the target and the callbacks it needs
// are given.
void VAZCharge::fnChargeShow(bool show, int kind, int amount, engine::Ref* target, engine::SEL_CallFuncND yes,
                             engine::SEL_CallFuncND no)
{
    if (!show) {
        setVisible(false);
        // Clearing the target means a callback has to be delivered before closing.
        m_target = nullptr;
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) >= 1)
            questsApi().CSNGNew_QuestMgr.updateQuest();
        return;
    }
    // The first show reads the layout script.
    setVisible(true);
    // Checked after the show, so the layout is loaded even when there is nothing to ask. The
    // values of the last prompt stay as they were.
    if (amount <= 0) {
        setVisible(false);
        return;
    }
    // Stored before the switch, because EventPro and fnBuy_Gold work from these members and not
    // from the arguments.
    m_amount = amount;
    m_kind = kind;
    m_target = target;
    m_yes = yes;
    m_no = no;
    // Only the gold kind sets a price, so one left from an earlier prompt must not survive.
    m_goldPrice.reset();
    // Both sections start hidden and the helper shows the one it fills; otherwise the last kind's
    // section would stay on.
    setShown(kSection, false);
    setShown(kCouponSection, false);
    bool keep = true;
    switch (kind) {
    case CHARGE_GOLD: keep = fnChargeGold(amount); break;
    case CHARGE_CASH: keep = fnChargeCash(amount); break;
    case CHARGE_NONE: break;
    case CHARGE_FAVOR_ITEM:
    // Favour items also need the no callback, because cancelling them is reported too.
    case CHARGE_FAVOR_ITEM2: keep = canConfirm(target, yes) && no && fnChargeFavorItem(amount, kind); break;
    case CHARGE_TIME_COUPON: keep = fnChargeTimeCoupon(amount); break;
    case CHARGE_USE_COUPON: keep = canConfirm(target, yes) && fnUseTimeCouponPopup(amount); break;
    case CHARGE_BUY_CASH:
    case CHARGE_BUY_GOLD:
    case CHARGE_MISSION: keep = canConfirm(target, yes) && fnBuyShopItem(amount, kind); break;
    case CHARGE_QUEST_PASS: keep = canConfirm(target, yes) && fnUseQuestPass(amount, kind); break;
    default: break;
    }
    // A refused kind is hidden directly, without the quest update that an ordinary close makes.
    if (!keep) {
        setVisible(false);
        m_target = nullptr;
        return;
    }
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void VAZCharge::setIconFrame(int index, unsigned frame, bool whenItHasIt)
{
    CZQBaseSpriteWnd* icon = WndAtIndex(index);
    CZQBaseSprite* sprite = icon ? icon->getWndSprite() : nullptr;
    // With whenItHasIt set, a frame the sprite does not have leaves the present picture. A sprite
    // with 2 base frames accepts 0 and 1.
    if (!sprite || (whenItHasIt && sprite->getBaseFrames().size() <= frame))
        return;
    sprite->ChangeFrame(frame);
}

// Two pairs share the window: buy with close, and go with cancel. Setting all four each time
// removes the pair of the previous prompt.
void VAZCharge::showButtons(bool buy)
{
    setShown(kBuy, buy);
    setShown(kClose, buy);
    setShown(kGo, !buy);
    setShown(kCancel, !buy);
}

bool VAZCharge::fnChargeGold(int amount)
{
    setShown(kSection, true);
    setLabel(kTitle, kTextTitleShort);
    setLabel(kFirstLine, kGoldLines.first);
    setLabel(kSecondLine, kGoldLines.second);
    setIconFrame(kIcon, kFrameGold, true);
    setLabel(kAmount, std::to_string(amount));
    m_goldPrice = goldPrice(amount);
    // Without a price there is nothing to buy: the prompt still tells what is missing.
    setLabel(kPrice, m_goldPrice ? std::to_string(*m_goldPrice) : std::string());
    showButtons(true);
    // Has to follow showButtons, which has just switched the buy button on.
    setShown(kBuy, m_goldPrice.has_value());
    return true;
}

bool VAZCharge::fnChargeCash(int amount)
{
    setShown(kSection, true);
    setLabel(kTitle, kTextTitleShort);
    setLabel(kFirstLine, kCashLines.first);
    setLabel(kSecondLine, kCashLines.second);
    setIconFrame(kIcon, kFrameCash, true);
    setLabel(kAmount, std::to_string(amount));
    // Ribbons cannot be bought in this prompt, so it offers the go button, which opens the cash
    // window.
    showButtons(false);
    return true;
}

bool VAZCharge::fnChargeFavorItem(int amount, int kind)
{
    setShown(kSection, true);
    setLabel(kTitle, kTextTitleShort);
    setLabel(kFirstLine, kFavorLines.first);
    setLabel(kSecondLine, kFavorLines.second);
    setIconFrame(kIcon, kind == CHARGE_FAVOR_ITEM ? kFrameFavorItem : kFrameFavorItem2, true);
    setLabel(kAmount, "X " + std::to_string(amount));
    // Four items show "X 4" and a price of 12. The product is taken in 64 bits, so a large amount
    // cannot overflow.
    setLabel(kPrice, std::to_string(std::max(1LL, static_cast<long long>(amount) * kFavorItemRibbons)));
    showButtons(true);
    return true;
}

bool VAZCharge::fnChargeTimeCoupon(int amount)
{
    setShown(kCouponSection, true);
    setLabel(kTitle, kTextTitleShort);
    setLabel(kFirstLine, kTextCouponShort);
    setLabel(kCouponText, kTextCouponLine);
    setIconFrame(kCouponIcon, 1, true);
    UserData* record = cafereq::playerRecord();
    // The owned and needed counts are two labels, so that only the needed one turns red; the slash
    // belongs to the owned one here. Without a player record 0 is shown.
    setLabel(kCouponHave, std::to_string(record ? record->getTimeCoupon() : 0) + " /");
    if (CZQLabelTTFWnd* need = label(kCouponNeed)) {
        need->setString(std::to_string(amount).c_str());
        need->setLableColor(255, 0, 0, false);
    }
    showButtons(false);
    return true;
}

bool VAZCharge::fnUseTimeCouponPopup(int amount)
{
    setShown(kCouponSection, true);
    setLabel(kTitle, kTextTitlePay);
    setLabel(kFirstLine, kTextCouponUse);
    setLabel(kCouponText, kTextCouponLine);
    setIconFrame(kCouponIcon, 1, true);
    UserData* record = cafereq::playerRecord();
    // Here the slash goes with the needed count instead.
    setLabel(kCouponHave, std::to_string(record ? record->getTimeCoupon() : 0));
    if (CZQLabelTTFWnd* need = label(kCouponNeed)) {
        need->setString(("/ " + std::to_string(amount)).c_str());
        // Back to the layout's colour after a shortage showed it red.
        if (const stWndInfo* info = need->getWindInfo())
            need->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    }
    showButtons(false);
    return true;
}

bool VAZCharge::fnBuyShopItem(int amount, int kind)
{
    // Anything but a mission uses the common lines.
    const Lines lines = kind == CHARGE_MISSION ? kMissionLines : kChangeLines;
    setShown(kSection, true);
    setLabel(kTitle, kTextTitlePay);
    setLabel(kFirstLine, lines.first);
    setLabel(kSecondLine, lines.second);
    // Title, section and lines are set by now; the mission helper adds icon, amount and buttons.
    if (kind == CHARGE_MISSION)
        return fnChangeMonthlyMission(amount);
    // The icon shows the currency that will be spent, matching the one checked when go is pressed.
    setIconFrame(kIcon, kind == CHARGE_BUY_CASH ? kFrameCash : kFrameGold, true);
    setLabel(kAmount, std::to_string(amount));
    showButtons(false);
    return true;
}

bool VAZCharge::fnChangeMonthlyMission(int amount)
{
    // This kind sets its frame whatever the icon holds.
    setIconFrame(kIcon, kFrameGold, false);
    setLabel(kAmount, std::to_string(amount));
    showButtons(false);
    return true;
}

bool VAZCharge::fnUseQuestPass(int amount, int kind)
{
    (void)kind;
    setShown(kSection, true);
    setLabel(kTitle, kTextTitlePay);
    setLabel(kFirstLine, kQuestPassLines.first);
    setLabel(kSecondLine, kQuestPassLines.second);
    // A quest pass is shown with the ribbon frame.
    setIconFrame(kIcon, kFrameCash, true);
    setLabel(kAmount, std::to_string(amount));
    showButtons(false);
    return true;
}

// --- touches --------------------------------------------------------------------------------

void VAZCharge::deliver(engine::SEL_CallFuncND selector)
{
    // A prompt opened without callbacks, such as a shortage, ends here without a call.
    if (!m_target || !selector)
        return;
    // No caller reads the datum; the call runs on the next action step, after the button.
    runAction(engine::CallFuncND::create(m_target.get(), selector, nullptr));
}

// Acts on release only and returns 1 for every message. What a button does depends on m_kind, so
// one control serves several kinds.
int VAZCharge::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // Goes through fnChargeShow so that the target is released and the quest display updated.
    const auto close = [this] { fnChargeShow(false, m_kind, 0, nullptr, nullptr, nullptr); };
    const auto confirm = [&] {
        // Must run before close, which clears the target that deliver needs.
        deliver(m_yes);
        close();
    };
    switch (event.index) {
    case kBuy:
        if (m_kind == CHARGE_GOLD || m_kind == CHARGE_CASH) {
            // Closed first because fnBuy_Gold may open this same window again for missing ribbons,
            // and a later close would hide that prompt. Kind, amount and price outlast the close.
            close();
            // Returns at once for the cash kind.
            fnBuy_Gold();
        } else if (m_kind == CHARGE_FAVOR_ITEM || m_kind == CHARGE_FAVOR_ITEM2) {
            confirm();
        }
        break;
    case kGo:
        switch (m_kind) {
        case CHARGE_GOLD:
        case CHARGE_CASH:
            // The prompt goes away before the purchase window opens.
            close();
            if (c)
                c->CB_InAppCashOpen();
            break;
        case CHARGE_TIME_COUPON:
            // A coupon shortage leads to the gold window, not the cash window.
            close();
            if (c)
                c->CB_InAppGoldOpen();
            break;
        case CHARGE_FAVOR_ITEM:
        case CHARGE_FAVOR_ITEM2:
        case CHARGE_USE_COUPON:
        case CHARGE_QUEST_PASS: confirm(); break;
        case CHARGE_BUY_CASH:
        case CHARGE_BUY_GOLD:
        case CHARGE_MISSION: {
            // Ribbons are checked for the cash kind, gold for the other two.
            const int currency = m_kind == CHARGE_BUY_CASH ? kCurrencyCash : kCurrencyGold;
            // A refused check has opened its own prompt in this one's place.
            if (c && c->fnCheckCashGold(currency, m_amount))
                confirm();
            break;
        }
        default: break;
        }
        break;
    case kCancel:
    case kClose:
        switch (m_kind) {
        case CHARGE_FAVOR_ITEM:
        case CHARGE_FAVOR_ITEM2:
            // The refusal goes out before close for the same reason as in confirm.
            deliver(m_no);
            close();
            break;
        case CHARGE_QUEST_PASS:
            // Declining the pass also clears the village quest data; the other kinds have nothing
            // to undo.
            questsApi().CSNGVillageQuestMgr.init_Clear_QuestData();
            close();
            break;
        case CHARGE_GOLD:
        case CHARGE_CASH:
        case CHARGE_TIME_COUPON:
        case CHARGE_USE_COUPON:
        case CHARGE_BUY_CASH:
        case CHARGE_BUY_GOLD:
        case CHARGE_MISSION: close(); break;
        // A kind without a case, CHARGE_NONE among them, does not react to these buttons.
        default: break;
        }
        break;
    default:
        break;
    }
    return 1;
}

// --- bill/buy_gold ---------------------------------------------------------------------------

void VAZCharge::fnBuy_Gold()
{
    // Without a price there is nothing to compare with the ribbons, so no request is made.
    if (m_kind != CHARGE_GOLD || !m_goldPrice)
        return;
    UserData* record = cafereq::playerRecord();
    const long long cash = record ? record->getCash() : 0;
    // Too few ribbons turns the purchase into a shortage prompt for the difference: a price of 12
    // with 5 owned asks for 7. Without a record the player counts as having none.
    if (*m_goldPrice > cash) {
        fnChargeShow(true, CHARGE_CASH, static_cast<int>(*m_goldPrice - cash), nullptr, nullptr, nullptr);
        return;
    }
    if (!cafereq::passGate(kGate))
        return;
    // Kept apart from m_amount, which another prompt may overwrite before the answer comes.
    m_goldAsked = m_amount;
    RequestParams params(cafereq::playerCafeId());
    // The request carries the gold amount, not the ribbon price that was shown.
    params.add(m_amount);
    cafereq::send(kCategory, kCommand, params, this, httpresponse_selector(&VAZCharge::fnBuy_Gold_FromServer),
                  kRequestTag);
}

void VAZCharge::fnBuy_Gold_FromServer(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const std::optional<int> asked = std::move(m_goldAsked);
    // Needed because a moved-from optional still counts as holding a value.
    m_goldAsked.reset();
    // The central check applies the player record (gold and ribbons) of the answer.
    const CurlAnswer reply(response);
    // Only a successful purchase is logged, with the amount asked for, such as "NeedGold:250".
    if (reply.succeeded() && asked)
        CZQOrvaneLog::instance().SendLog(kCategory, kCommand, "NeedGold:" + std::to_string(*asked));
    // A row's price may have become affordable, whatever the result.
    shopApi().CSNGMagicGachaItemWnd.fnUpdate();
}
