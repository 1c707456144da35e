// The laboratory tab of the facility upgrade window: the buff list, the chosen buff's level lock,
// coupon line or card needs, its duration or time left, and the start with a coupon or cards.
#include <algorithm>
#include <cmath>

#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "guests/GuestsApi.h"
#include "net/ServerTime.h"
#include "outside/CZQLaboratoryData.h"
#include "outside/ScrollRows.h"
#include "outside/VAZLabScrollItem.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Red marks a held-card count below the need and cyan the time left of a running buff; passing
// null to colour() takes either away again.
constexpr engine::Color3B kRed{255, 0, 0};
constexpr engine::Color3B kCyan{0, 255, 255};
constexpr int kLabRadio = 2;
// The buff icons are reward component kind 11, index kind - 1.
constexpr int kBuffIconKind = 11;
// Card pictures: frame 3 open, 4 with the question mark while the NPC is not open.
constexpr const char* kCardScript = "npc_card%03d.spr";
constexpr int kCardOpenFrame = 3, kCardLockedFrame = 4;
constexpr float kCardTilt = 15.0f;
constexpr const char* kQuestionMark = "mark_question_a.spr";
constexpr float kQuestionScale = 0.5f;
// The mode of the held-card count.
constexpr int kCardMode = 3;
// The premium shop's NPC-card tab, and its list's page offset before the first NPC.
constexpr int kPremiumCardTab = 3;
constexpr int kPremiumPageOffset = 4;
constexpr int kSinglePurchaseCount = 100;
constexpr int kNpcOpen = 0;

CZQLaboratoryData* lab() { return CZQLaboratoryData::getShareLocalizaion(); }

int64_t now() { return static_cast<int64_t>(server_time::serverNow()); }

// Seconds left of a running kind; nullopt when it does not run or has ended.
std::optional<int64_t> leftOf(int kind)
{
    // A kind can still be in the applied list after its end time, so finding the entry is not
    // enough: zero seconds left also counts as not running.
    const tagLABORATORYINFO* running = lab()->fnGetApplyLabInfo(kind);
    if (!running)
        return std::nullopt;
    const int64_t left = server_time::remaining(static_cast<uint32_t>(now()), running->endTime);
    return left > 0 ? std::optional<int64_t>(left) : std::nullopt;
}

// The text comes from the language data, so the format may be refused; the label then gets an
// empty string.
std::string formatted(int textId, const char* what, int n)
{
    return formatChecked(text(textId), 256, what, n).value_or(std::string());
}

std::string formatted(int textId, const char* what, const std::string& s)
{
    return formatChecked(text(textId), 256, what, s.c_str()).value_or(std::string());
}

// A null colour puts back the one from the label's own window info. The labels are reused for each
// chosen buff, so without this a red or cyan from the last one would stay.
void colour(CZQLabelTTFWnd* l, const engine::Color3B* c)
{
    if (!l)
        return;
    if (c)
        l->setLableColor(c->r, c->g, c->b, false);
    else if (const stWndInfo* info = l->getWindInfo())
        l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
}

} // namespace

// The price table starts at VIP 1, so VIP 1 reads entry 0. The range test comes before the index,
// and a count of zero or less costs 0.
int VAZUpgradeNewWnd::cardPrice(int vip, int missing)
{
    // VIP numbers come from the data: one outside 1 to 8 has no price.
    if (vip < 1 || vip > static_cast<int>(kCardPrices.size()) || missing <= 0)
        return 0;
    return missing * kCardPrices[static_cast<std::size_t>(vip - 1)];
}

// Shows the two largest units only. 93784 seconds is 1 day, 2 hours, 3 minutes and 4 seconds, and
// comes out as 1 and 2 in the day text. Below a minute, text 6 serves both forms.
std::string VAZUpgradeNewWnd::labTimeText(int seconds, bool runningForm)
{
    // A time already past is shown as zero seconds, not as negative parts.
    seconds = std::max(seconds, 0);
    const int d = seconds / 86400, h = seconds % 86400 / 3600, m = seconds % 3600 / 60, s = seconds % 60;
    // For Persian the two numbers are handed over in reverse, so 1 day 2 hours is passed as 2, 1.
    // Both are ints, so the swap suits the same format check.
    const bool persian = CZQLocalizaion::getCurrentLanguageName() == "Language_fa";
    auto two = [&](int textId, int a, int b) {
        const int first = persian ? b : a, second = persian ? a : b;
        return formatChecked(text(textId), 256, "laboratory time", first, second).value_or(std::string());
    };
    if (d >= 1)
        return two(runningForm ? 3 : 40, d, h);
    if (h >= 1)
        return two(runningForm ? 4 : 41, h, m);
    if (m >= 1)
        return two(runningForm ? 5 : 42, m, s);
    return formatChecked(text(6), 256, "laboratory seconds", s).value_or(std::string());
}

// Counts by time left, not by list size: an entry that has ended but is still listed does not use
// up one of the allowed places.
int VAZUpgradeNewWnd::runningCount() const
{
    int n = 0;
    for (const auto& r : lab()->getRunning())
        if (r && server_time::remaining(static_cast<uint32_t>(now()), r->endTime) > 0)
            ++n;
    return n;
}

// The rows are looked up on each call and not kept, because fnLabShow deletes and rebuilds them.
// The cast is there only to call WndAtIndex from a const method.
std::vector<VAZLabScrollItem*> VAZUpgradeNewWnd::labRows() const
{
    return rowsUnder<VAZLabScrollItem>(const_cast<VAZUpgradeNewWnd*>(this)->WndAtIndex(kLabList));
}

// Switches the window to this tab and rebuilds it. The list is filled before a buff is chosen,
// since choosing one sets the focus on the rows that exist at that moment.
void VAZUpgradeNewWnd::fnLabShow(int sortIndex)
{
    m_flag = kLabTab;
    setShown(kUpgradePanel, false);
    setShown(kLabPanel, true);
    if (auto* tab = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kTabs))) {
        // The check is set through the head of the radio group; a button without a head is used as
        // its own.
        CZQRadioButtonWnd* head = tab->getHead() ? tab->getHead() : tab;
        head->SetAllCheck(kLabRadio);
    }
    if (auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kLabList))) {
        list->deleteAll();
        list->settotalItemCount(static_cast<unsigned>(lab()->getLabData().size()));
        list->updateScrollWnd(true, 0);
    }
    // fnChoseLabData returns early on null and leaves m_labData as it was, so the time line below
    // then follows the earlier choice, or the empty state if there was none.
    fnChoseLabData(lab()->fnGetSearchIndex(sortIndex));
    fnChoseTimeShow();
}

// Keeps a plain pointer to the buff, which must stay valid while it is chosen. The time line and
// the start button are not touched here: fnChoseTimeShow has to follow, as in fnLabShow.
void VAZUpgradeNewWnd::fnChoseLabData(const tagLABORATORYDATA* buff)
{
    if (!buff)
        return;
    m_labData = buff;
    for (VAZLabScrollItem* row : labRows())
        row->fnFocus(buff);
    if (auto* icon = dynamic_cast<CZQImageWnd*>(WndAtIndex(kLabIcon)))
        if (ZQBuffData* buffs = ZQBuffData::getShareGameBuffData())
            buffs->setWndImgGtype(icon, kBuffIconKind, buff->Kind - 1, 0, 0, true, 0);
    setLabel(kLabName, text(static_cast<int>(buff->NameIndex)));
    setLabel(kLabText, text(static_cast<int>(buff->TextIndex)));
    fnLabUIBtnSetting(buff);
}

// The first case that fits wins: level lock, then coupons, then card needs. Each case sets both
// the single line and the card box, so nothing of the last buff stays visible. labStart tests in
// the same order, and the two have to stay in step.
void VAZUpgradeNewWnd::fnLabUIBtnSetting(const tagLABORATORYDATA* buff)
{
    setShown(kLabLine, false);
    if (!buff) {
        setShown(kCards, false);
        return;
    }
    if (playersvc::playerLevel() < buff->ReqLevel) {
        setShown(kCards, false);
        setShown(kLabLine, true);
        setLabel(kLabLine, text(kTextLevelLocked));
        return;
    }
    const int coupons = lab()->fnLabCouponCount(buff->Kind);
    if (coupons >= 1) {
        setShown(kCards, false);
        setShown(kLabLine, true);
        setLabel(kLabLine, formatted(kTextCoupons, "laboratory coupons", coupons));
        fnGoldCashUpdate();
        return;
    }
    // Counts the empty ones of the four slots; the card box is moved by this number at the end.
    int missingNeeds = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const bool has = k < buff->cards.size() && buff->cards[k].first > 0;
        if (!has) {
            setShown(kCardBack[k], false);
            ++missingNeeds;
            continue;
        }
        const int vip = buff->cards[k].first;
        const int needed = static_cast<int>(buff->cards[k].second);
        // The card count is asked with a number from 0, while the NPC check below takes the VIP
        // number itself.
        const int heldCards = shopApi().CSNGNewMagicShopWnd.fnGetCardCount(vip - 1, kCardMode);
        const bool open = guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(vip) == kNpcOpen;
        setShown(kCardBack[k], true);
        if (CZQBaseSpriteWnd* picture = WndAtIndex(kCardPicture[k])) {
            // VIP 7 gives npc_card007.spr. Even a ten-digit number needs only 23 characters with
            // the ending zero, so the buffer suffices.
            char file[32];
            std::snprintf(file, sizeof file, kCardScript, vip);
            picture->setWndImage(file, open ? kCardOpenFrame : kCardLockedFrame, true);
            picture->setRotation(kCardTilt);
            // Both branches set the overlay, because the same picture window may have shown a
            // closed NPC for the buff before.
            if (open)
                picture->fnBlindImg(nullptr, kCardOpenFrame, 0);
            else
                picture->fnBlindImg(kQuestionMark, kCardLockedFrame, kQuestionScale);
        }
        setLabel(kCardHeld[k], std::to_string(heldCards));
        setLabel(kCardNeeded[k], std::to_string(needed));
        // With 3 held and 5 needed the 3 turns red, the get button appears and the price is for
        // the 2 missing cards. With 5 or more held only the enough mark shows.
        const bool short_ = heldCards < needed;
        colour(label(kCardHeld[k]), short_ ? &kRed : nullptr);
        setShown(kCardEnough[k], !short_);
        setShown(kCardGet[k], short_);
        setShown(kCardPrice[k], short_);
        if (short_)
            setLabel(kCardPrice[k], std::to_string(cardPrice(vip, needed - heldCards)));
    }
    if (CZQBaseSpriteWnd* box = WndAtIndex(kCards)) {
        box->setVisible(true);
        // Each empty slot moves the box right by an eighth of its width, half a slot. At width 400
        // with two needs that is 2 x 50 = 100, which centres two slots of 100 each. The sum starts
        // from the laid-out position, not the current one, so repeated calls do not add up.
        if (const stWndInfo* info = box->getWindInfo())
            box->setPositionX(info->PosX +
                              static_cast<float>(missingNeeds) * std::floor(box->getContentSize().width * 0.125f));
    }
    fnGoldCashUpdate();
}

// The start button is grey when no buff is chosen, when the chosen one is running, or when the
// running limit is reached.
void VAZUpgradeNewWnd::fnChoseTimeShow()
{
    CZQBaseSpriteWnd* start = WndAtIndex(kLabStart);
    if (!m_labData) {
        setShown(kLabTime, false);
        if (start)
            start->setGray(true, true);
        return;
    }
    setShown(kLabTime, true);
    bool grey = false;
    if (const auto left = leftOf(m_labData->Kind)) {
        setLabel(kLabTime, text(kTextRunning) + " " + labTimeText(static_cast<int>(*left), true));
        colour(label(kLabTime), &kCyan);
        grey = true;
    } else {
        // Whole hours only: 9000 seconds is shown as 2.
        const int hours = static_cast<int>(m_labData->Time / 3600);
        setLabel(kLabTime, text(kTextDuration) + " " + formatted(kTextHours, "laboratory hours", hours));
        colour(label(kLabTime), nullptr);
    }
    if (runningCount() >= kMaxRunning)
        grey = true;
    if (start)
        start->setGray(grey, true);
}

// Returns 1 when the event was one of this tab's buttons and 0 otherwise, so the caller can go on
// looking. A get button counts as handled even if its slot has no need.
int VAZUpgradeNewWnd::labEvent(const stWndEventPrc& event)
{
    if (event.message != WND_MSG_ENDED)
        return 0;
    if (event.index == kLabStart) {
        labStart();
        return 1;
    }
    for (std::size_t k = 0; k < 4; ++k) {
        if (event.index != kCardGet[k])
            continue;
        if (m_labData && k < m_labData->cards.size() && m_labData->cards[k].first > 0) {
            const int vip = m_labData->cards[k].first;
            // Cards of an open NPC are bought directly; for a closed one the player is asked about
            // the premium shop.
            if (guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(vip) == kNpcOpen)
                shopApi().VAZMagicCardPurchase.fnSetShow(true, vip, 0, kSinglePurchaseCount);
            else
                askPremiumShop(vip);
        }
        return 1;
    }
    return 0;
}

// The callback's arguments bring no VIP number, so it is stored in m_premiumVip before the box
// opens and read back in CBGoPremiumShop.
void VAZUpgradeNewWnd::askPremiumShop(int vip)
{
    m_premiumVip = vip;
    const std::string body = formatted(kTextGoPremium, "premium shop question", guestsApi().CZQGuestMgr.getNpcName_At_GuestIndex(vip));
    CZQWndControler::messageBoxText(text(kTextGoPremiumTitle), body, this,
                                    engine::callfuncND_selector(&VAZUpgradeNewWnd::CBGoPremiumShop), MSGBOX_YESNO);
}

// Only asks or opens a purchase window; the start itself is requested from the two callbacks.
// Running state, limit and level are tested again here instead of relying on how the button looks.
void VAZUpgradeNewWnd::labStart()
{
    const tagLABORATORYDATA* buff = m_labData;
    if (!buff || leftOf(buff->Kind))
        return;
    if (runningCount() >= kMaxRunning) {
        CZQWndControler::messageBox(kTextInfo, kTextThreeRunning);
        return;
    }
    if (playersvc::playerLevel() < buff->ReqLevel)
        return;
    // One coupon is enough and goes before cards, so the card needs are not looked at.
    if (lab()->fnLabCouponCount(buff->Kind) >= 1) {
        CZQWndControler::messageBox(kTextInfo, kTextStartQuestion, this,
                                    engine::callfuncND_selector(&VAZUpgradeNewWnd::fnBuyLabSuccessCoupon), MSGBOX_YESNO);
        return;
    }
    // Open NPCs with too few cards go to the purchase window, and closed ones are then left aside.
    // If only closed ones stand in the way, the first is offered in the premium shop.
    int closed = 0, firstClosed = 0, shortRows = 0;
    for (std::size_t k = 0; k < buff->cards.size() && k < 4; ++k) {
        const int vip = buff->cards[k].first;
        if (vip <= 0)
            continue;
        if (guestsApi().CSNGAvataWnd.fnBillBoardMountCheck(vip) != kNpcOpen) {
            // A closed NPC's cards cannot be spent: the need is short whatever the count says.
            ++closed;
            if (firstClosed == 0)
                firstClosed = vip;
            continue;
        }
        const int heldCards = shopApi().CSNGNewMagicShopWnd.fnGetCardCount(vip - 1, kCardMode);
        const int needed = static_cast<int>(buff->cards[k].second);
        if (heldCards >= needed)
            continue;
        // The purchase window is shown and reset once, before its first row is written. shortRows
        // is also the row number, so needs 0 and 2 being short fill rows 0 and 1 without a gap.
        if (shortRows == 0) {
            shopApi().VAZBuyMagicCardsWnd.fnBuyPetHotelGachaCardShow(true);
            shopApi().VAZBuyMagicCardsWnd.fnBuyPetHotelGachaCardInit();
        }
        shopApi().VAZBuyMagicCardsWnd.fnBuyPetHotelGachaCardSetting(shortRows, vip, heldCards, needed);
        ++shortRows;
    }
    // Short only of a closed NPC's cards: the premium shop is offered for it.
    if (closed > 0 && shortRows == 0) {
        askPremiumShop(firstClosed);
        return;
    }
    // A buff without any card need also ends here and gets the same question.
    if (shortRows == 0 && closed == 0)
        CZQWndControler::messageBox(kTextInfo, kTextStartQuestion, this,
                                    engine::callfuncND_selector(&VAZUpgradeNewWnd::fnBuyLabSuccessCard), MSGBOX_YESNO);
}

// Acts on the buff chosen at the time of the call, since the box hands none over; the same holds
// for the coupon callback.
void VAZUpgradeNewWnd::fnBuyLabSuccessCard(engine::Node*, void*)
{
    if (m_labData)
        lab()->reset_lab_buff_card(m_labData);
}

void VAZUpgradeNewWnd::fnBuyLabSuccessCoupon(engine::Node*, void*)
{
    if (m_labData)
        lab()->reset_lab_buff_coupon(m_labData);
}

void VAZUpgradeNewWnd::CBGoPremiumShop(engine::Node*, void*)
{
    // The number is copied before this window is told to hide, so nothing after that depends on
    // the member.
    const int vip = m_premiumVip;
    fnUpgradeAndLabUIShow(false, m_flag, 0);
    shopApi().VAZInAppUINew.fnShowInApp(true, kPremiumCardTab, false);
    // VIP 3 goes to page 3 - 1 + 4 = 6. The move comes after fnShowInApp, which selects the tab
    // holding that page.
    shopApi().VAZInAppUINew.fnMovePackagePage(vip - 1 + kPremiumPageOffset);
}
