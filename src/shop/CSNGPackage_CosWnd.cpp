/*
 * Shows a popup that offers two packages for store purchase, with a shared countdown and a choice
 * to hide it for the day. Opening and closing both go through fnPackage_CosShow, which decides
 * from the saved setting, the packages and the time left whether the window may appear.
 * m_buyPackage marks a purchase under way: fnBuyPackage sets it, it blocks closing and a second
 * purchase, and fnBillingResult clears it. m_chained remembers whether the window was opened as
 * part of a chain of offers, because only a close outside the chain updates quests and story.
 */
#include "shop/CSNGPackage_CosWnd.h"

#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/platform/SettingsStore.h"
#include "net/JavaCalls.h"
#include "net/ServerTime.h"
#include "net/SettingsKeys.h"
#include "player/ZQBuffData.h"
#include "player/ZQBuffDataTypes.h"
#include "quests/QuestsApi.h"
#include "shop/OfferCountdown.h"
#include "shop/PendingStorePurchase.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;

constexpr std::size_t kTextBuffer = 256;
constexpr CountdownTexts kCountdown{.days = 204, .hours = 205, .minutes = 206, .seconds = 210};

// The two sides' four text lines, each shown in two labels five ids apart.
constexpr int kFirstLines[] = {9431, 9433, 9435, 9437};
constexpr int kSecondLines[] = {9430, 9432, 9434, 9436};
// Line i goes to labels first + i and first + 5 + i, so the four lines use offsets 0 to 3 and 5 to
// 8.
constexpr int kShadowOffset = 5;

std::string price(const std::string& code) { return appApi().CZQGameLayer.fnFindInAppPrice(code); }

// Only the first cell of a package is counted: a count of 3 gives "x 3", and a missing or empty
// package gives "x 0". If formatting fails, the label is left empty.
std::string firstCount(const tagPACKAGEINFO* package)
{
    const int count = package && !package->cells.empty() ? package->cells.front().count : 0;
    return formatChecked("x %d", kTextBuffer, "costume count", count).value_or(std::string());
}

// The quest follow-up of a close outside the offer chain.
void questFollowUp()
{
    questsApi().CSNGNew_QuestMgr.updateQuest();
    questsApi().CSNGStoryMgr.updateStory();
}

void greyButton(CZQBaseSpriteWnd* button, bool grey)
{
    if (button)
        button->setGray(grey, true);
}

} // namespace

CSNGPackage_CosWnd* CSNGPackage_CosWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPackage_CosWnd>(WndSlot::Package_CosWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPackage_CosWnd::getReadChildWnd(int kind, int index)
{
    (void)index;
    CZQBaseSpriteWnd* w = makeControlOf(kind, {WND_KIND_BASE, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    return w;
}

bool CSNGPackage_CosWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

void CSNGPackage_CosWnd::hide(bool chained)
{
    setVisible(false);
    // The back key's entry goes together with the window; left behind, it would point at a popup
    // that is no longer shown.
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnDeleteCloseUIInfo(this, kClose);
    if (!chained)
        questFollowUp();
}

// Both packages are read here without a null test, so this may be called only after both slots
// have been filled.
void CSNGPackage_CosWnd::fillLabels()
{
    putText(WndAtIndex(kTitle), text(kTextTitle));
    putText(WndAtIndex(kTitle2), text(kTextTitle));
    putText(WndAtIndex(kCaption), text(kTextCaption));
    putText(WndAtIndex(kNoteA), text(kTextNoteA));
    putText(WndAtIndex(kNoteB), text(kTextNoteB));
    for (int i = 0; i < 4; ++i) {
        putText(WndAtIndex(kFirstLineFirst + i), text(kFirstLines[i]));
        putText(WndAtIndex(kFirstLineFirst + kShadowOffset + i), text(kFirstLines[i]));
        putText(WndAtIndex(kSecondLineFirst + i), text(kSecondLines[i]));
        putText(WndAtIndex(kSecondLineFirst + kShadowOffset + i), text(kSecondLines[i]));
    }
    putText(WndAtIndex(kFirstCount), firstCount(m_first));
    putText(WndAtIndex(kFirstCount2), firstCount(m_first));
    putText(WndAtIndex(kSecondCount), firstCount(m_second));
    putText(WndAtIndex(kSecondCount2), firstCount(m_second));
    putText(WndAtIndex(kFirstRegular), price(m_first->OliginalPriceKey));
    putText(WndAtIndex(kFirstPrice), price(m_first->PriceKey));
    putText(WndAtIndex(kSecondRegular), price(m_second->OliginalPriceKey));
    putText(WndAtIndex(kSecondPrice), price(m_second->PriceKey));
}

void CSNGPackage_CosWnd::fnPackage_CosShow(bool show, bool chained)
{
    // The first show reads the layout.
    if (!getPreLoad())
        setVisible(false);
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    // A close is refused while a purchase is pending, because fnBillingResult needs the window
    // visible to mark the package as bought.
    if (m_buyPackage && !show) {
        PendingStorePurchase::showRefusal(buffs->fnGetPackageName(m_buyPackage->ItemType));
        // The tap that asked took the back key's entry; the offer stays, so does the entry.
        if (CZQWndControler* ui = CZQWndControler::sharedUIController(); ui && isVisible())
            ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
        return;
    }
    // Once the player has chosen not to see the offer, even a request to show it ends in hide.
    if (readSetting(settings_keys::kpackageonday)) {
        hide(chained);
        return;
    }
    m_chained = chained;
    if (!show) {
        hide(chained);
        return;
    }
    // The entry is added before the offer is checked. Each early exit below goes through hide,
    // which removes it again.
    if (CZQWndControler* ui = CZQWndControler::sharedUIController())
        ui->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // A package that is missing or already bought leaves its slot as it was. On the first show
    // that means null, and the window stays closed; later the slot keeps the earlier package,
    // whose bought flag is tested further down.
    for (auto [slot, itemType] : {std::pair{&m_first, kFirstItemType}, std::pair{&m_second, kSecondItemType}}) {
        tagPACKAGEINFO* package = buffs->getPackageInfo(itemType);
        if (package && !buffs->fnPackageBuyCheck(package))
            *slot = package;
    }
    if (!m_first || !m_second) {
        hide(chained);
        return;
    }
    fillLabels();
    const int64_t left = server_time::remaining(server_time::serverNow(), m_first->end);
    // The first package's end time counts for both. At exactly 0 seconds left both are marked as
    // bought and the last check closes the window; below 0 it closes right after the countdown
    // text.
    if (left < 1) {
        m_first->bought = 1;
        m_second->bought = 1;
    }
    putText(WndAtIndex(kTimeLeft), offerCountdownText(left, kCountdown));
    if (left < 0) {
        m_buyPackage = nullptr;
        hide(chained);
        return;
    }
    putText(WndAtIndex(kSaleNote), text(kTextSaleNote));
    greyButton(WndAtIndex(kFirstBuy), m_first->bought != 0);
    greyButton(WndAtIndex(kSecondBuy), m_second->bought != 0);
    if (m_first->bought && m_second->bought) {
        m_buyPackage = nullptr;
        hide(chained);
        return;
    }
    setVisible(true);
}

void CSNGPackage_CosWnd::fnBuyPackage(tagPACKAGEINFO* package)
{
    // A purchase under way blocks both buttons, so m_buyPackage always names the one package that
    // the billing answer belongs to.
    if (!package || package->bought || m_buyPackage)
        return;
    m_buyPackage = package;
    if (package->PriceKey.empty())
        return;
    appApi().CZQGameLayer.setSleepModeTimeCal(true);
    SendShopCode(package->PriceKey.c_str());
}

int CSNGPackage_CosWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kClose: fnPackage_CosShow(false, m_chained); break;
    case kFirstBuy: fnBuyPackage(m_first); break;
    case kSecondBuy: fnBuyPackage(m_second); break;
    case kNotToday:
        if (CZQBaseSpriteWnd* box = WndAtIndex(kNotToday))
            box->ChangeFrame(1);
        // The close comes before the setting is written, so it takes the ordinary closing path.
        // After that, a later call hides the window unless a pending purchase refuses the close.
        fnPackage_CosShow(false, m_chained);
        writeSetting(settings_keys::kpackageonday, true);
        engine::SettingsStore::instance().flush();
        break;
    default: break;
    }
    return 1;
}

// --- the billing result -----------------------------------------------------------------------

std::optional<std::string> CSNGPackage_CosWnd::pendingPurchase() const
{
    // A name is returned only while the window is visible and a purchase is pending; otherwise the
    // caller gets an empty optional.
    if (!isVisible() || !m_buyPackage)
        return std::nullopt;
    return ZQBuffData::getShareGameBuffData()->fnGetPackageName(m_buyPackage->ItemType);
}

void CSNGPackage_CosWnd::fnBillingResult(bool success)
{
    if (success && isVisible()) {
        if (m_buyPackage)
            m_buyPackage->bought = 1;
        appApi().CZQGameLayer.setisPresent(true);
        // This must be cleared before the close below, which would otherwise refuse because a
        // purchase is still pending. The close passes false for chained, so the quest follow-up
        // runs after a purchase.
        m_buyPackage = nullptr;
        fnPackage_CosShow(false, false);
    }
    // A failed purchase, or an answer that comes while the window is hidden, only ends the pending
    // state. A visible window stays open, and its buttons work again.
    m_buyPackage = nullptr;
}
