/*
 * Edits one listing of the player's stand: its price, its advertisement, its recall or its
 * cancelling. setShow binds a record and fills the controls, and a null record closes the popup.
 * The hold buttons change only m_edited, which OK writes into the record, while the keypad works
 * on the record's price and sends it to the server at once. The stand window carries out the other
 * changes. Two scheduled methods run meanwhile, one repeating a held button and one counting down
 * the advertisement wait.
 */
#include "trade/CSNGPopUp_SellStandWnd.h"

#include <algorithm>
#include <cstdio>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/ZQBuffData.h"
#include "trade/CSNGSellStandWnd.h"
#include "trade/SellStandItemInfo.h"
#include "trade/VAZCalculator.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "sell_stand";
constexpr const char* kCmdReprice = "reset_sell_stand_obj_price";
constexpr const char* kGateReprice = "CSNGPopUp_SellStandWnd:487";
constexpr const char* kTagReprice = "CSNGPopUp_SellStandWnd::reset_sell_stand_obj_price";
constexpr int kTimeCoupons = 72;
constexpr int kCash = 18;
constexpr int kCancelCash = 1;
// Only the keypad is given this limit; the hold buttons stop at mostPrice, which depends on the
// listing.
constexpr int kMostPrice = 9999;

// May be null, so callers test it.
CSNGUser* player() { return appApi().CZQGameLayer.getUser(); }

} // namespace

CSNGPopUp_SellStandWnd* CSNGPopUp_SellStandWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPopUp_SellStandWnd>(WndSlot::PopupSellStandWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPopUp_SellStandWnd::getReadChildWnd(int kind, int index)
{
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    // The price label is kept in a member because the keypad wants the address of a label pointer.
    if (index == kPrice)
        if (auto* l = dynamic_cast<CZQLabelTTFWnd*>(w))
            m_priceLabel = l;
    return w;
}

bool CSNGPopUp_SellStandWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Loading alone must not show the popup; setShow does that once a record is bound. The
    // qualified call runs Node's own setVisible and no override of it.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// The upper limit is the good's gold for the whole stack: gold 30 and count 4 give 120. Without a
// record or item it is 0, which callers treat like 1, as no choice of price.
int CSNGPopUp_SellStandWnd::mostPrice() const
{
    return m_record && m_record->item ? m_record->item->getGold() * m_record->count : 0;
}

void CSNGPopUp_SellStandWnd::priceButtons(bool downGrey, bool upGrey)
{
    greyControl(kDown, downGrey);
    greyControl(kUp, upGrey);
}

void CSNGPopUp_SellStandWnd::setShow(SellStandItemInfo* record, CZQLabelTTFWnd** holder)
{
    // The layout is read on the first show only, when no window info exists yet.
    if (!getWindInfo() && !getUILoadingFileName().empty())
        ReadScriptInfo(getUILoadingFileName().c_str());
    // A hold still running for the former record must not step the price of the new one.
    stopSteps();
    if (!record || !record->item) {
        m_holder = nullptr;
        // This may drop the last reference to the record, so methods that still need it take their
        // own RefPtr before closing.
        m_record.reset();
        unschedule(engine::schedule_selector(&CSNGPopUp_SellStandWnd::Update_AD_Time));
        setVisible(false);
        return;
    }
    m_record.reset(record);
    // This is the address of the opener's label pointer, not the label, so the pointer is read
    // when the price answer arrives and may be null by then.
    m_holder = holder;
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon); icon && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(record->item->getType(),
                                                                                   record->item->getSubtype());
        if (!file.empty())
            icon->setWndImage(file.c_str(), record->item->getSpriteframe(), true);
    }
    setLabel(kCount, std::to_string(record->count) + " x");
    setLabel(kPrice, std::to_string(record->price));
    // m_priceAtOpen stays as the price to go back to, while m_edited moves with the buttons.
    m_priceAtOpen = m_edited = record->price;
    if (!record->advertised) {
        const CSNGUser* u = player();
        m_adTime = static_cast<float>(u ? u->getSellStand_AD_Remaining_Time() : 0);
        setShown(kAdText, true);
        // During the wait the paid button replaces the check. The waiting text is not written here
        // but by the first call of Update_AD_Time.
        if (m_adTime > 0) {
            setShown(kEndWait, true);
            setLabel(kEndWaitPrice, std::to_string(u ? u->fnReAdvertisingCash() : 0));
            setShown(kAdToggle, false);
            setShown(kAdCheck, false);
            schedule(engine::schedule_selector(&CSNGPopUp_SellStandWnd::Update_AD_Time));
        } else {
            setShown(kEndWait, false);
            setShown(kAdToggle, true);
            setShown(kAdCheck, true);
            setLabel(kAdText, static_cast<int>(kTextAdReady));
        }
    } else {
        for (int c : {kAdText, kAdToggle, kEndWait, kAdCheck})
            setShown(c, false);
    }
    const int most = mostPrice();
    // With a limit of 0 or 1 the price cannot move, so both buttons are grey; otherwise only the
    // one at its limit is.
    if (most <= 1)
        priceButtons(true, true);
    else
        priceButtons(record->price <= 1, most <= record->price);
    setLabel(kOne, "1");
    // The panel may be absent from the layout, and then the lock state is not shown.
    if (WndAtIndex(kLockPanel)) {
        setShown(kLockPanel, record->isLocked());
        if (record->isLocked()) {
            setLabel(kLockCode, record->getLockCode());
            // A locked listing is never advertised.
            for (int c : {kAdText, kAdToggle, kEndWait, kAdCheck})
                setShown(c, false);
        }
    }
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void CSNGPopUp_SellStandWnd::stopSteps()
{
    // Clearing the step makes the next hold start slowly again.
    m_step = 0;
    unschedule(engine::schedule_selector(&CSNGPopUp_SellStandWnd::setGold_UpAndDown));
}

void CSNGPopUp_SellStandWnd::setGold_UpAndDown(float)
{
    // A popup hidden during a hold ends the repeat and gives the record its opening price back.
    if (!isVisible() || !m_record) {
        if (m_record)
            m_record->price = m_priceAtOpen;
        stopSteps();
        return;
    }
    const int most = mostPrice();
    if (most <= 1) {
        priceButtons(true, true);
        m_edited = 1;
        stopSteps();
        setLabel(kPrice, std::to_string(m_edited));
        return;
    }
    if (m_direction == 1) {
        // The step grows while the button is held, and the cast drops its fraction. From 10 the
        // steps 1.3, 2.99 and 5.187 add 1, 2 and 5, giving 11, 13 and 18.
        m_step = (m_step + 1) * kStepGrowth;
        const int next = m_edited + static_cast<int>(m_step);
        if (next < most) {
            priceButtons(false, false);
            m_edited = next;
        } else {
            // At the limit the timer runs on until the release, but each further call lands on the
            // same limit.
            m_edited = most;
            m_step = 0;
            priceButtons(false, true);
        }
    } else {
        m_step = (m_step - 1) * kStepGrowth;
        // Keeps the direction downward if a positive step was left over; after stopSteps the step
        // starts at 0 and is negative anyway.
        if (m_step > 0)
            m_step = -m_step;
        const int next = m_edited + static_cast<int>(m_step);
        // The lowest price is 1, and reaching it ends the repeat.
        if (next < 2) {
            m_edited = 1;
            priceButtons(true, false);
            stopSteps();
        } else if (next >= most) {
            // A price can start above the limit, for instance from the keypad. With a limit of
            // 120, a step down from 500 goes straight to 120.
            m_edited = most;
            priceButtons(false, true);
        } else {
            m_edited = next;
            priceButtons(false, false);
        }
    }
    setLabel(kPrice, std::to_string(m_edited));
}

void CSNGPopUp_SellStandWnd::Update_AD_Time(float dt)
{
    // The countdown ends itself when the popup is hidden; setShow reads the remaining time afresh
    // from the player.
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGPopUp_SellStandWnd::Update_AD_Time));
        return;
    }
    m_adTime -= dt;
    if (m_adTime > 0) {
        CZQWndControler* c = CZQWndControler::sharedUIController();
        setLabel(kAdText, ::text(kTextAdWait) + "\n" + (c ? c->getTimeText(static_cast<int>(m_adTime)) : std::string()));
        return;
    }
    // From here the controls match what setShow gives a listing whose wait is already over.
    unschedule(engine::schedule_selector(&CSNGPopUp_SellStandWnd::Update_AD_Time));
    setShown(kEndWait, false);
    setShown(kAdToggle, true);
    setShown(kAdCheck, true);
    setLabel(kAdText, static_cast<int>(kTextAdReady));
}

int CSNGPopUp_SellStandWnd::EventPro(stWndEventPrc event)
{
    // With no record bound there is nothing to act on, and the cases below use m_record without a
    // further test.
    if (!m_record)
        return 1;
    if (event.message == WND_MSG_BEGAN) {
        if (event.index == kDown || event.index == kUp) {
            stopSteps();
            m_direction = event.index == kUp ? 1 : 0;
            // The first step comes at once, so a short tap changes the price by 1; the timer adds
            // the later ones. If this step already reaches 1, the timer is still started and ends
            // itself on its next call.
            setGold_UpAndDown(0);
            schedule(engine::schedule_selector(&CSNGPopUp_SellStandWnd::setGold_UpAndDown), kStepEvery);
        }
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    // A release on any control ends the hold, before the control's own action reads m_edited.
    stopSteps();
    CSNGSellStandWnd* stand = CSNGSellStandWnd::shared();
    switch (event.index) {
    case kAdToggle: {
        CZQBaseSpriteWnd* check = WndAtIndex(kAdCheck);
        // The visibility of the check image is itself the choice; OK reads it from there.
        if (check)
            check->setVisible(!check->isVisible());
        break;
    }
    case kEndWait:
        CZQWndControler::messageBox(kTextEndWaitTitle, kTextEndWaitBody, this,
                                    engine::callfuncND_selector(&CSNGPopUp_SellStandWnd::fnADSpeedTrain), MSGBOX_YESNO);
        break;
    case kOk: {
        // Keeps the record alive and reachable while setShow clears m_record.
        engine::RefPtr<SellStandItemInfo> l(m_record);
        const CZQBaseSpriteWnd* toggle = WndAtIndex(kAdToggle);
        const CZQBaseSpriteWnd* check = WndAtIndex(kAdCheck);
        // The flag changes only where the player could choose. With the toggle hidden, as during
        // the wait, it keeps its value.
        if (toggle && toggle->isVisible())
            l->advertised = check && check->isVisible();
        l->price = m_edited;
        if (stand)
            stand->update_ad_tiem(l.get());
        setShow(nullptr, nullptr);
        break;
    }
    // Closing drops m_edited, so a price reached with the hold buttons is not kept.
    case kClose: setShow(nullptr, nullptr); break;
    case kCancelListing:
        CZQWndControler::messageBox(kTextCancelTitle, kTextCancelBody, this,
                                    engine::callfuncND_selector(&CSNGPopUp_SellStandWnd::fnDeleteSellStandObj),
                                    MSGBOX_YESNO);
        break;
    case kPriceKeypad:
        if (VAZCalculator* keypad = VAZCalculator::shared())
            keypad->fnSetShow(&m_priceLabel, &m_record->price, true, kMostPrice, this,
                              engine::callfunc_selector(&CSNGPopUp_SellStandWnd::reset_sell_stand_obj_price), 0,
                              nullptr);
        break;
    case kRecall: {
        CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
        const int kind = m_record->item->getInven();
        // The goods must fit in full: with 95 stored and room for 100, 5 may return and 6 may not.
        // This is tested before the question, and fnRecallSellStandObj does not test it again.
        if (storage && storage->getStorageCount(kind) + m_record->count > storage->getStorageMaxCount(kind))
            CZQWndControler::messageBox(kTextFullTitle, kTextRecallFull);
        else
            CZQWndControler::messageBox(kTextRecallTitle, kTextRecallBody, this,
                                        engine::callfuncND_selector(&CSNGPopUp_SellStandWnd::fnRecallSellStandObj),
                                        MSGBOX_YESNO);
        break;
    }
    case kHelp:
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->showWndController_HelpWnd(true, kLayout);
        break;
    default: break;
    }
    return 1;
}

void CSNGPopUp_SellStandWnd::fnADSpeedTrain(engine::Node*, void*)
{
    const CZQLabelTTFWnd* shown = label(kEndWaitPrice);
    // The price is read back from the label, so the amount checked is the one the player saw. A
    // missing label gives 0.
    const int price = shown ? std::atoi(shown->getString().c_str()) : 0;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (c && c->fnCheckCashGold(kTimeCoupons, price))
        if (CSNGUser* u = player())
            u->update_ad_time_with_ribbon();
}

void CSNGPopUp_SellStandWnd::fnDeleteSellStandObj(engine::Node*, void*)
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // The popup may have lost its record while the question was open, so that is tested before the
    // ribbon check.
    if (!m_record || !c || !c->fnCheckCashGold(kCash, kCancelCash))
        return;
    engine::RefPtr<SellStandItemInfo> l(m_record);
    if (CSNGSellStandWnd* stand = CSNGSellStandWnd::shared())
        stand->SubSellStandObj(l.get(), true);
    setShow(nullptr, nullptr);
}

void CSNGPopUp_SellStandWnd::fnRecallSellStandObj(engine::Node*, void*)
{
    if (!m_record)
        return;
    // The stand gets the record through this reference, which outlives the reset in setShow.
    engine::RefPtr<SellStandItemInfo> l(m_record);
    if (CSNGSellStandWnd* stand = CSNGSellStandWnd::shared())
        stand->RecallSellStandObj(l.get());
    setShow(nullptr, nullptr);
}

void CSNGPopUp_SellStandWnd::reset_sell_stand_obj_price()
{
    if (!m_record || !m_record->item)
        return;
    // The keypad's price is the edited one now, so that OK keeps it.
    m_edited = m_record->price;
    RequestParams p(cafereq::playerCafeId());
    // The values are added without names, so their order matters: slot, type, subtype, sprite
    // frame, price.
    p.add(m_record->slot).add(static_cast<int>(m_record->item->getType()))
        .add(static_cast<int>(m_record->item->getSubtype())).add(static_cast<int>(m_record->item->getSpriteframe()))
        .add(m_record->price);
    if (!cafereq::passGate(kGateReprice))
        return;
    // The popup may close or show another record before the answer comes, so the request keeps its
    // own record and old price. Both are set before sending so that the handler finds them.
    m_asked = m_record;
    m_askedAtOpen = m_priceAtOpen;
    cafereq::send(kCategory, kCmdReprice, p, this,
                  httpresponse_selector(&CSNGPopUp_SellStandWnd::reset_sell_stand_obj_price_from_server), kTagReprice);
}

void CSNGPopUp_SellStandWnd::reset_sell_stand_obj_price_from_server(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // Taking the reference out of m_asked marks the request as finished.
    engine::RefPtr<SellStandItemInfo> l = std::move(m_asked);
    if (!l || !l->item)
        return;
    if (!reply.succeeded()) {
        // A refused price is undone: if 120 was changed to 150, the record returns to 120. The
        // edited price and label follow only if the popup still shows this record.
        l->price = m_askedAtOpen;
        if (l == m_record) {
            m_edited = l->price;
            setLabel(kPrice, std::to_string(l->price));
        }
        return;
    }
    if (m_holder && *m_holder)
        (*m_holder)->setString(std::to_string(l->price).c_str());
    const int t = l->item->getType(), s = l->item->getSubtype(), f = l->item->getSpriteframe();
    const ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    const std::string name = buffs ? buffs->setWndLBGtype(0, t, s, f, true) : std::string();
    char detail[256];
    // A long name is cut to fit the buffer; it stands last so that the numbers before it stay
    // whole.
    std::snprintf(detail, sizeof detail, "T:%d; S:%d; F:%d; BGold:%d; AGold:%d; Name:%s", t, s, f, m_askedAtOpen,
                  l->price, name.c_str());
    CZQOrvaneLog::instance().SendLog(kCategory, kCmdReprice, detail);
}

void CSNGPopUp_SellStandWnd::greyControl(int index, bool grey)
{
    // The state is noted even when the layout lacks the control, so isGreyed answers from the rule
    // and not from the drawing.
    if (grey)
        m_greyed.insert(index);
    else
        m_greyed.erase(index);
    if (CZQBaseSpriteWnd* w = WndAtIndex(index))
        w->setGray(grey, true);
}
