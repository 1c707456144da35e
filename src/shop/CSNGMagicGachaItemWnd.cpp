/*
 * Fills one gacha row of the mystery store and carries its tap through to a draw. setItemWnd finds
 * the row's box among the visible ones and keeps it in m_box; fnUpdate then paints it and works
 * out m_state. EventPro does not read m_state: it compares the counter or the purse afresh, asks a
 * yes/no question, and fnBuyResult hands m_box to the store window. A row without a box has m_box
 * null, and both fnUpdate and EventPro stop early on that.
 */
#include "shop/CSNGMagicGachaItemWnd.h"

#include <string>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "player/UserData.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/MagicStoreState.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQProgressWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr int kGoldIconFrame = 1;
constexpr int kCashIconFrame = 2;
constexpr int kCurrencyGold = 19;
constexpr int kCurrencyCash = 18;
// BasicQueue 1: the box is paid from the use counter, its Cash value being the need.
constexpr int kUseCountBox = 1;

bool usesCounter(const ObjData& box) { return box.getBasicQueue() == kUseCountBox; }
// A priced box costs its gold when it has one, else its cash.
bool goldPriced(const ObjData& box) { return box.getGold() >= 1; }
// A box with gold 500 and cash 30 costs 500 gold and its cash figure is ignored; with gold 0 and
// cash 30 it costs 30 cash. It is meant for priced boxes: on a use-count box the Cash value is a
// number of uses.
int priceOf(const ObjData& box) { return goldPriced(box) ? box.getGold() : static_cast<int>(box.getCash()); }

} // namespace

CZQBaseSpriteWnd* CSNGMagicGachaItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    // The progress kind is in the list for the counter gauge, which fnUpdate casts to
    // CZQProgressWnd.
    CZQBaseSpriteWnd* w =
        makeControlOf(kind, {WND_KIND_BASE, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_PROGRESS});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void CSNGMagicGachaItemWnd::setItemWnd(int row)
{
    // Cleared before the search, so a row that now finds no box does not answer taps for the one
    // it showed before.
    m_box = nullptr;
    // Rows count from 0 and sort indices from 1, so row 0 takes the box sorted at 1. The loop runs
    // to the end: if two visible boxes share an index, the later one is shown.
    for (const tagMAGICGACHADATA* box : MagicStoreState::shared().visibleGacha())
        if (box->box && box->box->getSortIndex() == row + 1)
            m_box = box;
    if (!m_box) {
        // The base setItemWnd is skipped on this path, so the row's index is set here by hand
        // before the row hides.
        setCurrentIndex(row);
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(row);
    fnUpdate();
}

void CSNGMagicGachaItemWnd::fnUpdate()
{
    if (!m_box || !m_box->box)
        return;
    const ObjData& box = *m_box->box;
    const CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    const std::string file = info ? info->getFilename(box.getType(), box.getSubtype()) : std::string();
    CZQBaseSpriteWnd* picture = WndAtIndex(kPicture);
    // The picture shows when the object has a file name and the image loads; a failure in either
    // hides the control rather than leaving an older image on it.
    showWnd(picture, picture && !file.empty() && picture->setWndImage(file.c_str(), box.getSpriteframe(), false));
    putText(WndAtIndex(kName), box.getName());
    putText(WndAtIndex(kExplain), box.getExplain());
    showWnd(WndAtIndex(kSpare), false);

    const int uses = MagicStoreState::shared().getMagicGachaUseCount();
    const int need = box.getCash();
    // The two sets of controls exclude each other: a use-count box shows the counter and hides the
    // price, a priced box the reverse.
    const bool counted = usesCounter(box);
    for (int control : {kCounterMark, kCounter, kCounterGauge, kCounterBack})
        showWnd(WndAtIndex(control), counted);
    for (int control : {kPriceIcon, kPrice, kPriceBack})
        showWnd(WndAtIndex(control), !counted);
    const UserData* player = cafereq::playerRecord();
    if (counted) {
        putText(WndAtIndex(kCounter), std::to_string(uses) + "/" + std::to_string(need));
        if (auto* gauge = dynamic_cast<CZQProgressWnd*>(WndAtIndex(kCounterGauge)))
            gauge->setProgress(static_cast<float>(uses), static_cast<float>(need));
        // With a need of 10, 7 uses give kShortOfUses and 10 give kReady.
        m_state = uses < need ? kShortOfUses : kReady;
        return;
    }
    const bool gold = goldPriced(box);
    const int price = priceOf(box);
    putText(WndAtIndex(kPrice), std::to_string(price));
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kPriceIcon))
        icon->ChangeFrame(gold ? kGoldIconFrame : kCashIconFrame);
    // Without a player record the purse counts as 0, so a box with a price above 0 reads as short
    // of its currency.
    const int64_t held = player ? (gold ? player->getGold() : player->getCash()) : 0;
    m_state = held >= price ? kReady : gold ? kShortOfGold : kShortOfCash;
}

int CSNGMagicGachaItemWnd::EventPro(stWndEventPrc event)
{
    CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared();
    if (event.message != WND_MSG_ENDED || !store || !m_box || !m_box->box)
        return 1;
    // A true result means the my-cards panel took this tap, so it must not also start a draw.
    if (store->fnMyCardUIReset())
        return 1;
    // Handled before the payment checks, so the goods list opens even for a player who cannot
    // afford the box.
    if (event.index == kContents) {
        shopApi().VAZGachaListWnd.setMagicGachaItemShow(m_box);
        return 1;
    }
    const ObjData& box = *m_box->box;
    if (usesCounter(box)) {
        if (MagicStoreState::shared().getMagicGachaUseCount() < box.getCash()) {
            CZQWndControler::messageBox(CSNGNewMagicShopWnd::kTextUsesTitle, CSNGNewMagicShopWnd::kTextUses);
            return 1;
        }
        CZQWndControler::messageBox(CSNGNewMagicShopWnd::kTextUseAskTitle, CSNGNewMagicShopWnd::kTextUseAsk, this,
                                    callfuncND_selector(&CSNGMagicGachaItemWnd::fnBuyResult), MSGBOX_YESNO);
        return 1;
    }
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    // Both currencies are checked, the unused one with 0. A box of 30 cash asks for 0 gold first,
    // then for 30 cash; a failed check ends the tap before the question.
    const bool gold = goldPriced(box);
    // Each check opens the charge prompt when the player lacks that currency.
    if (!ui || !ui->fnCheckCashGold(kCurrencyGold, gold ? priceOf(box) : 0) ||
        !ui->fnCheckCashGold(kCurrencyCash, gold ? 0 : priceOf(box)))
        return 1;
    CZQWndControler::messageBox(CSNGNewMagicShopWnd::kTextDrawAskTitle, CSNGNewMagicShopWnd::kTextDrawAsk, this,
                                callfuncND_selector(&CSNGMagicGachaItemWnd::fnBuyResult), MSGBOX_YESNO);
    return 1;
}

// Both questions, for use-count and for priced boxes, end here. The payment differs but the store
// gets the same call.
void CSNGMagicGachaItemWnd::fnBuyResult(engine::Node*, void*)
{
    if (CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared())
        store->fnGacha_mystery_store_item(m_box);
}
