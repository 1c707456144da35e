/*
 * Lists the pendants on sale and starts their purchase. Each row fetches its record by index and
 * starts the buy on the purchase object owned by the list window, so one object serves all rows.
 * That object can also refuse a close, which is why the close button, the not-today button and the
 * billing result all go through fnPackagePandentB_Show instead of hiding the window themselves.
 */
#include "shop/VAZPackagePandentBWnd.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/platform/SettingsStore.h"
#include "net/JavaCalls.h"
#include "net/SettingsKeys.h"
#include "cafe/CafeRequest.h"
#include <algorithm>
#include "player/UserData.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

constexpr std::size_t kTextBuffer = 256;

std::string price(const std::string& code) { return appApi().CZQGameLayer.fnFindInAppPrice(code); }

} // namespace

// --- a row --------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZPackagePendentBItemWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

void VAZPackagePendentBItemWnd::setItemWnd(int index)
{
    // Stored before the null test, so a hidden row holds no pendant and fnBuyBuff does nothing for
    // it.
    m_pendant = ZQBuffData::getShareGameBuffData()->fnSaleBuff(index);
    // The list counts every pendant: rows past the ones on sale stay hidden.
    if (!m_pendant) {
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    // Needed because the same row may have been hidden by an earlier fill that found no pendant.
    setVisible(true);
    putText(WndAtIndex(kName), m_pendant->Name);
    putText(WndAtIndex(kName2), m_pendant->Name);
    if (CZQBaseSpriteWnd* image = WndAtIndex(kImage))
        image->setWndImage(m_pendant->Image.c_str(), m_pendant->frame, true);
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kAmountIcon))
        icon->ChangeFrame(m_pendant->PopupDiaImgFrame);
    std::string amount = std::to_string(m_pendant->PopupDiaAmount);
    // The label writes the number in its own format and the result is read back, to be placed
    // inside the amount text below. Without the label the plain digits are used.
    if (auto* label = dynamic_cast<CZQLabelTTFWnd*>(WndAtIndex(kAmount))) {
        label->setInt(static_cast<int>(m_pendant->PopupDiaAmount));
        amount = label->getString();
    }
    const std::string shown =
        formatChecked(text(kTextAmount), kTextBuffer, "pendant amount", amount.c_str()).value_or(std::string());
    putText(WndAtIndex(kAmount), shown);
    putText(WndAtIndex(kAmount2), shown);
    putText(WndAtIndex(kPrice), price(m_pendant->PriceKey));
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kBuffIcon))
        icon->ChangeFrame(m_pendant->PopupBuffSpriteFrame);
}

void VAZPackagePendentBItemWnd::fnBuyBuff()
{
    VAZPackagePandentBWnd* list = VAZPackagePandentBWnd::shared();
    if (list && m_pendant)
        list->purchase().start(m_pendant->PriceKey, m_pendant->Name);
}

int VAZPackagePendentBItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    // No target or call is passed along, so the contents popup has nothing to run in this window.
    case kContents: shopApi().VAZComponentsWnd.setShow(true, m_pendant, nullptr, nullptr); break;
    case kBuy: fnBuyBuff(); break;
    default: break;
    }
    return 1;
}

// --- the list -----------------------------------------------------------------------------

VAZPackagePandentBWnd* VAZPackagePandentBWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPackagePandentBWnd>(WndSlot::PendentBWnd) : nullptr;
}

CZQBaseSpriteWnd* VAZPackagePandentBWnd::getReadChildWnd(int kind, int index)
{
    return makeListChild(kind, index, kRowTemplate, kList, m_list,
                         [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPackagePendentBItemWnd()); },
                         {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

bool VAZPackagePandentBWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void VAZPackagePandentBWnd::fnPackagePandentB_Show(bool show, bool fromHud)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    if (!show && m_purchase.refuseClose()) {
        // The tap that asked took the back key's entry; the list stays, so does the entry.
        if (ui && isVisible())
            ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        return;
    }
    if (!show) {
        setVisible(false);
        return;
    }
    // The stored not-today choice blocks only the automatic show; opening from the HUD ignores it.
    // The two not-today controls are hidden in that case, as the setting has no effect there.
    if (!fromHud && readSetting(settings_keys::kpackagepandentB)) {
        setVisible(false);
        return;
    }
    showWnd(WndAtIndex(kNotToday), !fromHud);
    showWnd(WndAtIndex(kNotTodayText), !fromHud);
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    if (m_list) {
        // The clamp guards the unsigned cast: a count of -1 would otherwise become 4294967295
        // rows.
        m_list->settotalItemCount(static_cast<unsigned>(std::max(0, buffs->fnGetBuffDataCount())));
        m_list->updateScrollWnd(true, 0);
    }
    putText(WndAtIndex(kTitle), text(kTextTitle));
    putText(WndAtIndex(kCaption), text(kTextCaption));
    // A running pendant is not sold over.
    const UserData* record = cafereq::playerRecord();
    // Without a player record, or with an LMI of 0, nothing counts as running and the show goes
    // on.
    if (record && record->getLMI() != 0 && buffs->fnCheckBuffDoItNow(record->getLMI(), record->getLMET())) {
        setVisible(false);
        return;
    }
    // The back key's entry is added after the last check that can still cancel the show, so a
    // cancelled show adds none.
    if (ui)
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

int VAZPackagePandentBWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnPackagePandentB_Show(false, false); break;
    case kNotToday:
        if (CZQBaseSpriteWnd* box = WndAtIndex(kNotToday))
            box->ChangeFrame(1);
        // The choice is saved before the close is tried, so it holds even if the purchase object
        // refuses the close and the list stays open.
        writeSetting(settings_keys::kpackagepandentB, true);
        engine::SettingsStore::instance().flush();
        fnPackagePandentB_Show(false, false);
        break;
    default: break;
    }
    return 1;
}

// --- the billing result -----------------------------------------------------------------------

std::optional<std::string> VAZPackagePandentBWnd::pendingPurchase() const
{
    return m_purchase.whileShown(isVisible());
}

// Clearing comes before closing because the close asks the purchase object for leave first, and it
// should no longer hold this purchase by then. After a failed purchase the list stays open for
// another try; after a success with the window already hidden there is nothing to close.
void VAZPackagePandentBWnd::fnBillingResult(bool success)
{
    const bool wasShown = isVisible();
    m_purchase.clear();
    if (success && wasShown)
        fnPackagePandentB_Show(false, false);
}
