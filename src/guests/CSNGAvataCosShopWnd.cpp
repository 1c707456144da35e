// The costume shop: opening, pages, the preview, trying on, reverting and buying.
#include "guests/CSNGAvataCosShopWnd.h"

#include <string>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/AvataCosData.h"
#include "data/CZQAvataCosData.h"
#include "data/FormatCheck.h"
#include "guests/CSNGAvataCosShopConfirmWnd.h"
#include "guests/CSNGAvataCosShopItemWnd.h"
#include "guests/CSNGAvataCosShopTapWnd.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQAvata.h"
#include "guests/CZQGuestMgr.h"
#include "guests/VAZAvataCosShopCouponItemWnd.h"
#include "hud/HudApi.h"
#include "net/AsyncHttpResponse.h"
#include "net/CZQOrvaneLog.h"
#include "net/CurlApi.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQRadioButtonWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/CZQMiniMapAdmin.h"

namespace {

// Control index of the radio button through which ControllPage reaches the head of its group.
constexpr int kFirstRadio = 3;
// Preview motion and size inside its holder.
constexpr uint16_t kPreviewMotion = CZQAvata::kMotionStandFront;
constexpr float kPreviewScale = 0.8f;
// The order in which the preview's looks are first set.
constexpr std::array<uint16_t, CSNGAvataCosShopWnd::kParts> kPreviewBuildOrder = {24, 25, 20, 26, 23, 22, 21};
// A costume travels as (part - 19) x 1000 + look; a kept one is that times 10.
constexpr int kPartBase = 19;
constexpr int kPartStep = 1000;
// For looks below 1000 the two forms cannot collide: parts 20 to 26 give 1000 to 7999 for a bought
// costume and 10000 to 79990 for a kept one.
constexpr int kKeptFactor = 10;
// Village quest kind of a costume bought.
constexpr int kVillageCostume = 80;

bool isPart(uint16_t part)
{
    return part >= CSNGAvataCosShopWnd::kFirstPart && part <= CSNGAvataCosShopWnd::kLastPart;
}

// The part must have passed isPart: a lower one gives a negative difference, which the cast turns
// into a huge index.
std::size_t slotOf(uint16_t part) { return static_cast<std::size_t>(part - CSNGAvataCosShopWnd::kFirstPart); }

UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

int playerLevel()
{
    const UserData* record = playerRecord();
    // Without a record the level is 0, so a costume with any level requirement above 0 counts as
    // out of reach.
    return record ? record->getLevel() : 0;
}

AvataCosData* costume(uint16_t part, uint16_t look)
{
    const CZQAvataCosData* table = CZQAvataCosData::_sm_SharedGameAvataCosData;
    return table ? table->getAvataCosData(part, look) : nullptr;
}

const tagMINIMAPINFOMATION* shopEntry()
{
    CZQMiniMapAdmin* admin = CZQMiniMapAdmin::getShareLocalizaion();
    return admin ? admin->fnGetInfo(CSNGAvataCosShopWnd::kMinimapEntry) : nullptr;
}

void saveMinimapCondition(eMINIMAP_CONDITION kind)
{
    // An entry can only come from an existing admin, so the admin is used here without a second
    // test.
    if (const tagMINIMAPINFOMATION* entry = shopEntry())
        CZQMiniMapAdmin::getShareLocalizaion()->fnMinimapConditionSaveFile(entry, kind);
}

} // namespace

CSNGAvataCosShopWnd::CSNGAvataCosShopWnd() = default;

CSNGAvataCosShopWnd::~CSNGAvataCosShopWnd() = default;

CSNGAvataCosShopWnd* CSNGAvataCosShopWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGAvataCosShopWnd>(WndSlot::AvataCosShopWnd) : nullptr;
}

// The avatar held by the guest manager, as opposed to the preview copy in this window. It can be
// null, and callers then treat its looks as 0 or skip the change.
CZQAvata* CSNGAvataCosShopWnd::realAvata()
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    return guests ? guests->getAvata() : nullptr;
}

bool CSNGAvataCosShopWnd::isOwned(uint16_t part, uint16_t look)
{
    const CSNGAvataWnd* avata = CSNGAvataWnd::shared();
    // With no avatar window there is no inventory to search, and nothing counts as owned.
    if (!avata)
        return false;
    for (const AVATA_INVEN_INFO& entry : avata->getAvataInven())
        if (entry.part == part && entry.look == look)
            return true;
    return false;
}

uint16_t CSNGAvataCosShopWnd::getWornLook(uint16_t part) const
{
    // The stored looks are a snapshot taken by Setting_Avata, not a live reading of the real
    // avatar.
    return isPart(part) ? m_wornLooks[slotOf(part)] : 0;
}

uint16_t CSNGAvataCosShopWnd::getChosenLook(uint16_t part) const
{
    // 0 means that nothing is picked for purchase in this part, even if the preview wears another
    // look there.
    return isPart(part) ? m_chosenLooks[slotOf(part)] : 0;
}

void CSNGAvataCosShopWnd::setChosenLook(uint16_t part, uint16_t look)
{
    if (isPart(part))
        m_chosenLooks[slotOf(part)] = look;
}

uint16_t CSNGAvataCosShopWnd::getPreviewLook(uint16_t part) const
{
    // 0 until Setting_Avata has built the preview.
    return m_previewAvata ? m_previewAvata->getLooks(part) : 0;
}

// --- layout --------------------------------------------------------------------------------------

CZQBaseSpriteWnd* CSNGAvataCosShopWnd::getReadChildWnd(int kind, int index)
{
    switch (kind) {
    case WND_KIND_SCROLLITEM: {
        CZQBaseSpriteWnd* row = nullptr;
        // The row template's index decides the row class, and with it what binding and taps do in
        // each of the lists.
        if (index == kTabRow)
            row = new CSNGAvataCosShopTapWnd();
        else if (index == kCosRow)
            row = new CSNGAvataCosShopItemWnd();
        else if (index == kCouponRow)
            row = new VAZAvataCosShopCouponItemWnd();
        else
            row = new CZQScrollItemWnd();
        if (row)
            row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    case WND_KIND_SCROLL_OPT: {
        CZQBaseSpriteWnd* w = makeControl(kind);
        // Both lists are kept with their own type for the later refills. Either pointer can be
        // null, so its users test it first.
        if (index == kTabList)
            m_tabList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        else if (index == kCosList)
            m_cosList = dynamic_cast<CZQScrollWnd_Optimization*>(w);
        return w;
    }
    default: return makeControl(kind);
    }
}

bool CSNGAvataCosShopWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Hidden without the base class's show steps: this may run inside the first setVisible.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    fnReadCouponData();
    return true;
}

CZQBaseSpriteWnd* CSNGAvataCosShopWnd::partImage(const std::array<int, kParts>& table, uint16_t part)
{
    // The tables hold one control index per part in part order, so part 23 uses entry 3. Callers
    // must expect null, for a wrong part as well as for a missing control.
    return isPart(part) ? WndAtIndex(table[slotOf(part)]) : nullptr;
}

void CSNGAvataCosShopWnd::hideRevertMarks()
{
    for (int mark : kPartRevert)
        setShown(mark, false);
}

void CSNGAvataCosShopWnd::refreshCosRows(const std::function<void(CZQBaseSpriteWnd* row)>& each)
{
    if (!m_cosList)
        return;
    // Rows are handed over with their base type, and the callback has to cast and skip those of
    // another class.
    for (CZQBaseSpriteWnd* row : m_cosList->getSlots())
        each(row);
}

// --- opening and pages ---------------------------------------------------------------------------

void CSNGAvataCosShopWnd::setshow_AvataCosShopWnd(bool show, int)
{
    // The layout may be read by the first setVisible, so a window not loaded yet is shown and
    // hidden once before its controls are used.
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    saveMinimapCondition(eMINIMAP_CONDITION_NEW_BUILDING);
    if (!show) {
        // Closing drops the picks, which is why a purchase under way works from its own copy in
        // m_asked.
        m_chosenLooks.fill(0);
        setVisible(false);
        return;
    }
    // Clears what an earlier visit left on the preview. It also runs Setting_Avata, which creates
    // the preview on the first opening and otherwise copies the real avatar's current looks into
    // it.
    set_Rollback_Avata();
    fnChangeTap(AVATACOSTAP_COSTUME);
    hideRevertMarks();
    fnSettingCouponData();
    const UserData* record = playerRecord();
    setting_TitleImage(WndAtIndex(kTitleHost), record ? record->getTitleIndex() : 0);
    setting_Gold_Cash(true);
    fnNewMarkingCheck();
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    // Shown last, once the page, labels and marks are filled in.
    setVisible(true);
}

void CSNGAvataCosShopWnd::fnChangeTap(eAVATACOSTAP page)
{
    m_page = page;
    setShown(kCostumePanel, true);
    setShown(kCouponPanel, false);
    for (int button : {kRevertAll, kBuy})
        if (CZQBaseSpriteWnd* w = WndAtIndex(button))
            w->setGray(false, true);
    setting_Gold_Cash(true);
    // The order matters: ControllPage prepares the preview and the tabs, the next call fills the
    // costume rows for the first part, and the last one marks the row that matches the preview.
    ControllPage(AVATACOSTAP_COSTUME);
    Controll_PartsScroll(kFirstPart);
    Controll_PartsItemScroll(0, 0);
}

void CSNGAvataCosShopWnd::ControllPage(int page)
{
    if (page != AVATACOSTAP_COSTUME)
        return;
    if (auto* radio = dynamic_cast<CZQRadioButtonWnd*>(WndAtIndex(kFirstRadio)))
        radio->getHead()->SetAllCheck(radio->getHead()->getNumber());
    setShown(kTabList, true);
    setShown(kCosList, true);
    // Set before the tabs are refreshed, because a tab compares its part with this value while it
    // binds and picks its frame from that.
    m_currentPart = kFirstPart;
    if (m_tabList) {
        m_tabList->settotalItemCount(kParts);
        m_tabList->updateScrollWnd(true, 0);
    }
    Setting_Avata();
}

// --- the preview ---------------------------------------------------------------------------------

void CSNGAvataCosShopWnd::Setting_Avata()
{
    CZQBaseSpriteWnd* holder = WndAtIndex(kPreviewHolder);
    if (!holder)
        return;
    const CZQAvata* real = realAvata();
    // Looks read as 0 when there is no real avatar, so the code below needs no separate case for
    // it.
    auto realLook = [real](uint16_t part) -> uint16_t { return real ? real->getLooks(part) : 0; };
    if (!m_previewAvata) {
        m_previewAvata = engine::RefPtr<CZQAvata>(new CZQAvata());
        // Drops the reference that came with new; the RefPtr's own reference keeps the preview
        // alive.
        m_previewAvata->release();
        m_previewAvata->setAvataType(AVATA_PREVIEW);
        // A new preview gets its looks through SetLooks before Create_Dumy runs. One that exists
        // already takes them through ChangeLooks in the other branch.
        for (uint16_t part : kPreviewBuildOrder)
            m_previewAvata->SetLooks(part, realLook(part));
        if (real)
            m_previewAvata->setSex(real->getSex());
        m_previewAvata->setCurMotion(kPreviewMotion);
        m_previewAvata->Create_Dumy();
        holder->addChild(m_previewAvata.get());
        // Moves the preview right by half the holder's width: from x 0 in a holder 200 wide it
        // goes to 100.
        m_previewAvata->setPosition(m_previewAvata->getPosition().x + holder->getContentSize().width / 2,
                                    m_previewAvata->getPosition().y);
        m_previewAvata->setScale(kPreviewScale);
        m_previewAvata->ChangeMotion(kPreviewMotion);
    } else {
        // The preview is kept between openings and only brought back to the real avatar's looks.
        for (uint16_t part = kFirstPart; part <= kLastPart; ++part)
            m_previewAvata->ChangeLooks(part, realLook(part));
        m_previewAvata->ChangeMotion(kPreviewMotion);
    }
    // This snapshot is the base for reverting and for telling whether a tapped look is a change at
    // all. It is taken together with the preview's looks so that the two agree.
    for (uint16_t part = kFirstPart; part <= kLastPart; ++part)
        m_wornLooks[slotOf(part)] = realLook(part);
    Setting_Avata_CosICon();
}

void CSNGAvataCosShopWnd::Setting_Avata_CosICon()
{
    // The icons follow the preview and not the real avatar, so this has to run after the preview's
    // looks have changed.
    for (uint16_t part = kFirstPart; part <= kLastPart; ++part)
        if (CZQBaseSpriteWnd* icon = partImage(kPartIcon, part))
            CSNGAvataCosShopItemWnd::showCostumeIcon(icon, part, getPreviewLook(part));
}

// --- part tabs and costume rows ------------------------------------------------------------------

void CSNGAvataCosShopWnd::Controll_PartsScroll(unsigned short part)
{
    if (m_tabList) {
        for (CZQBaseSpriteWnd* slot : m_tabList->getSlots()) {
            auto* tab = dynamic_cast<CSNGAvataCosShopTapWnd*>(slot);
            if (!tab)
                continue;
            const bool selected = tab->getPart() == part;
            tab->ChangeFrame(selected ? 1 : 0);
            // The current part changes only if a tab row is bound to the requested part. The
            // costume rows read it when they bind, so it has to be set before the list below is
            // refilled.
            if (selected)
                m_currentPart = part;
        }
    }
    if (!m_cosList)
        return;
    // Rows of the previous part are removed before the new count is set.
    m_cosList->deleteAll();
    const CZQAvataCosData* table = CZQAvataCosData::_sm_SharedGameAvataCosData;
    const int count = table && isPart(part) ? table->getCount_AvataCos_At_Parts(part) : 0;
    m_cosList->settotalItemCount(count > 0 ? static_cast<unsigned>(count) : 0u);
    // An empty part gets a count of 0 and no refresh.
    if (count > 0)
        m_cosList->updateScrollWnd(true, 0);
    // Binding may already have shown a preview mark. All are hidden here, and the callers follow
    // up with Controll_PartsItemScroll to set the right one.
    refreshCosRows([](CZQBaseSpriteWnd* row) {
        if (auto* item = dynamic_cast<CSNGAvataCosShopItemWnd*>(row))
            item->setShown(CSNGAvataCosShopItemWnd::kPreviewMark, false);
    });
}

void CSNGAvataCosShopWnd::Controll_PartsItemScroll(unsigned short, unsigned short look)
{
    // Look 0 asks for whatever the preview wears in the current part; any other value is marked
    // directly.
    const uint16_t shown = look != 0 ? look : getPreviewLook(m_currentPart);
    refreshCosRows([this, shown](CZQBaseSpriteWnd* row) {
        auto* item = dynamic_cast<CSNGAvataCosShopItemWnd*>(row);
        // Rows without a costume or with one of another part are left alone. The rest are shown or
        // hidden, so the mark moves away from the row that had it.
        if (!item || !item->getCosData() || item->getCosData()->getItemParts() != m_currentPart)
            return;
        item->setShown(CSNGAvataCosShopItemWnd::kPreviewMark, item->getCosData()->getItemLooks() == shown);
    });
}

// --- trying on and reverting ---------------------------------------------------------------------

void CSNGAvataCosShopWnd::setting_Now_Select_ItemInfo(AvataCosData* item)
{
    if (!item || !isPart(m_currentPart))
        return;
    // The part comes from the shop's current tab and not from the costume, since the list holds
    // the costumes of that part.
    const uint16_t part = m_currentPart;
    const uint16_t look = item->getItemLooks();
    if (CZQBaseSpriteWnd* icon = partImage(kPartIcon, part))
        CSNGAvataCosShopItemWnd::showCostumeIcon(icon, part, look);
    // Picked for now; the checks below take it back to 0 if there is nothing to buy. With look 5
    // worn, a tap on look 8 that is not owned leaves 8 picked with the revert mark shown, and a
    // tap on 5 clears both.
    m_chosenLooks[slotOf(part)] = look;
    if (m_previewAvata) {
        m_previewAvata->ChangeLooks(part, look);
        // Passing the motion it already has keeps the preview's pose. Reverting goes back to the
        // standing motion instead.
        m_previewAvata->ChangeMotion(m_previewAvata->getCurMotion());
    }
    CZQBaseSpriteWnd* mark = partImage(kPartRevert, part);
    if (look == m_wornLooks[slotOf(part)]) {
        if (mark)
            mark->setVisible(false);
        m_chosenLooks[slotOf(part)] = 0;
    } else {
        if (mark)
            mark->setVisible(true);
        // An owned costume is only previewed, never bought.
        if (isOwned(part, look)) {
            if (mark)
                mark->setVisible(false);
            // With 0 picked, the request and the later wear step take this part from the preview,
            // so the owned costume is put on without being bought.
            m_chosenLooks[slotOf(part)] = 0;
        }
    }
    Controll_PartsItemScroll(0, look);
}

void CSNGAvataCosShopWnd::set_Rollback_Avata_At_Parts(unsigned short part)
{
    if (!isPart(part))
        return;
    if (m_previewAvata) {
        // The preview changes first, because the icons and the row mark refreshed below both read
        // their looks from it.
        m_previewAvata->ChangeLooks(part, m_wornLooks[slotOf(part)]);
        m_previewAvata->ChangeMotion(kPreviewMotion);
    }
    Setting_Avata_CosICon();
    Controll_PartsItemScroll(0, 0);
    if (CZQBaseSpriteWnd* mark = partImage(kPartRevert, part))
        mark->setVisible(false);
    // Clears the pick of this part only; the other parts keep theirs.
    m_chosenLooks[slotOf(part)] = 0;
}

void CSNGAvataCosShopWnd::set_Rollback_Avata()
{
    if (m_previewAvata) {
        for (uint16_t part = kFirstPart; part <= kLastPart; ++part)
            m_previewAvata->ChangeLooks(part, m_wornLooks[slotOf(part)]);
        m_previewAvata->ChangeMotion(kPreviewMotion);
    }
    // Goes through Setting_Avata, so the real avatar's looks are read again and replace both the
    // preview's looks and the snapshot used just above. The shop also returns to its first tab.
    ControllPage(AVATACOSTAP_COSTUME);
    Controll_PartsScroll(kFirstPart);
    Controll_PartsItemScroll(0, 0);
    hideRevertMarks();
    m_chosenLooks.fill(0);
}

// --- buying --------------------------------------------------------------------------------------

void CSNGAvataCosShopWnd::set_Buy_ConfirmWnd()
{
    std::vector<engine::RefPtr<AvataCosData>> items;
    const int level = playerLevel();
    for (uint16_t part = kFirstPart; part <= kLastPart; ++part) {
        // The level is checked on the look the preview wears. At level 10 a previewed costume that
        // requires 12 is left out without a message, while one that requires 10 passes.
        const AvataCosData* previewed = costume(part, getPreviewLook(part));
        if (previewed && previewed->getItemReqLv() > level)
            continue;
        const uint16_t chosen = m_chosenLooks[slotOf(part)];
        if (chosen == 0)
            continue;
        // A pick that the table does not know is left out. The list ends up with at most one
        // costume per part, in ascending part order.
        if (AvataCosData* item = costume(part, chosen))
            items.emplace_back(item);
    }
    // Also reached when costumes were picked but all of them were left out above.
    if (items.empty()) {
        CZQWndControler::messageBox(kTextNothingTitle, kTextNothingBody);
        return;
    }
    if (CSNGAvataCosShopConfirmWnd* confirm = CSNGAvataCosShopConfirmWnd::shared())
        confirm->setshow_AvataCosShopConfirmWnd(true, items);
}

void CSNGAvataCosShopWnd::SendServer_buy_avata_item()
{
    if (!appApi().CZQGameLayer.fnNetworkCountCheck(kGate, false, false, false))
        return;
    // Sale state and level are checked again here, on the picked looks and before anything is
    // sent.
    const int level = playerLevel();
    for (uint16_t part = kFirstPart; part <= kLastPart; ++part) {
        const uint16_t chosen = m_chosenLooks[slotOf(part)];
        const AvataCosData* item = chosen != 0 ? costume(part, chosen) : nullptr;
        if (!item)
            continue;
        // One costume off sale ends the whole purchase: nothing is sent, and the picks and the
        // preview stay as they are.
        if (!item->getIsShopVisible()) {
            CZQWndControler::messageBox(kTextRefusedTitle, kTextOffSale);
            return;
        }
        // Affects only this part, unlike the case above: it is reverted and the loop goes on with
        // the others.
        if (item->getItemReqLv() > level) {
            CZQWndControler::messageBox(kTextRefusedTitle, kTextAboveLevel);
            // The part goes back to the worn look too: left on the preview it would go out as a
            // kept costume the player does not own, and the server refuses the whole purchase.
            set_Rollback_Avata_At_Parts(part);
        }
    }
    // The request is built in a second loop because the first one may still revert parts, which
    // changes both the picks and the preview read here.
    const CSNGAvataCosShopConfirmWnd* confirm = CSNGAvataCosShopConfirmWnd::shared();
    const CZQAvata* real = realAvata();
    BuyRequest asked;
    RequestParams params(cafereq::playerCafeId());
    // Adds a value for each part, changed or not, in ascending part order after the cafe id.
    for (uint16_t part = kFirstPart; part <= kLastPart; ++part) {
        const std::size_t s = slotOf(part);
        const int n = part - kPartBase;
        asked.chosen[s] = m_chosenLooks[s];
        // Without the confirmation window the flag is 0, so nothing is sent as bought.
        asked.flags[s] = confirm ? confirm->getBuyFlag(part) : 0;
        asked.preview[s] = getPreviewLook(part);
        int value = 0;
        // For part 23, n is 4. Look 45 picked and checked gives 4045. The same pick unchecked,
        // with look 12 on the real avatar, gives (4000 + 12) x 10 = 40120. With no pick and look
        // 30 on the preview it is 40300.
        if (asked.chosen[s] != 0 && asked.flags[s] != 0)
            value = n * kPartStep + asked.chosen[s];
        else if (asked.chosen[s] != 0)
            value = (n * kPartStep + (real ? real->getLooks(part) : 0)) * kKeptFactor;
        else
            value = (n * kPartStep + asked.preview[s]) * kKeptFactor;
        params.add(value);
    }
    // The answer arrives later, when picks, flags and preview may have changed. The copy keeps
    // what was really asked, and it is stored before the request goes out.
    m_asked = asked;
    cafereq::send("cafe", "buy_avata_item", params, this,
                  httpresponse_selector(&CSNGAvataCosShopWnd::Recive_buy_avata_item),
                  "CSNGAvataCosShopWnd::Recive_buy_avata_item");
}

void CSNGAvataCosShopWnd::Recive_buy_avata_item(AsyncHttpClient*, AsyncHttpResponse* response)
{
    const CurlAnswer reply(response);
    // After a failure the shop stays open with its picks and preview, and the avatar is not
    // touched.
    if (!reply.succeeded())
        return;
    // Puts the looks on the avatar and closes the shop, which clears the picks. The looks come
    // from the copy and not from the window's current state.
    wear(m_asked);
    setting_Gold_Cash(false);
    // Fetches the inventory again, since the ownership checks and the owned marks are based on it.
    if (CSNGAvataWnd* avata = CSNGAvataWnd::shared())
        avata->Sendserver_get_avata_inven(false);
}

// Applies the looks of the latest request without looking at a server answer itself.
void CSNGAvataCosShopWnd::set_Buy_WearAvata() { wear(m_asked); }

void CSNGAvataCosShopWnd::wear(const BuyRequest& asked)
{
    CZQAvata* real = realAvata();
    if (real && m_previewAvata) {
        for (uint16_t part = kFirstPart; part <= kLastPart; ++part) {
            const std::size_t s = slotOf(part);
            // Mirrors the three cases of the request. A picked and checked look is put on, a
            // picked but unchecked one leaves the avatar's look as it is, and a part without a
            // pick takes the preview's look.
            if (asked.chosen[s] != 0) {
                if (asked.flags[s] != 0)
                    real->ChangeLooks(part, asked.chosen[s]);
                questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageCostume, part, asked.chosen[s], 0, 0, 0, 0,
                                                                  0);
            } else {
                // This is how an owned costume that was only tried on gets worn.
                real->ChangeLooks(part, asked.preview[s]);
            }
        }
        real->ChangeMotion(kPreviewMotion);
    }
    // Comes after the look changes, as does the log below, which reads the looks from the avatar
    // and so records the result.
    hudApi().CZQHudInfoLayer.fnChangeMyPhoto();
    std::string detail;
    for (uint16_t part = kFirstPart; part <= kLastPart; ++part) {
        const int look = real ? real->getLooks(part) : 0;
        // A piece that cannot be formatted adds nothing, and the log entry goes out with the
        // remaining parts.
        detail += formatChecked("Part:%d Look:%d ", 64, "costume log", static_cast<int>(part), look).value_or("");
    }
    CZQOrvaneLog::instance().SendLog("cafe", "buy_avata_item", detail);
    setshow_AvataCosShopWnd(false, 0);
}

// --- labels, new mark, title ---------------------------------------------------------------------

void CSNGAvataCosShopWnd::setting_Gold_Cash(bool shown)
{
    const UserData* record = playerRecord();
    // The flag chooses between two pairs of figures in the record: the opening uses the first
    // pair, and a completed purchase uses the real amounts. Without a record both labels show 0.
    const long long gold = !record ? 0 : shown ? record->getGold() : record->getRealGold();
    const long long cash = !record ? 0 : shown ? record->getCash() : record->getRealCash();
    setLabel(kGoldLabel, std::to_string(gold));
    setLabel(kCashLabel, std::to_string(cash));
}

void CSNGAvataCosShopWnd::fnNewMarkingCheck()
{
    const tagMINIMAPINFOMATION* entry = shopEntry();
    // The entry is tested first, which also covers a missing admin.
    setShown(kNewMark, entry && CZQMiniMapAdmin::getShareLocalizaion()->fnDotAndNewHowShow(entry) == 2);
}

void CSNGAvataCosShopWnd::setting_TitleImage(CZQBaseSpriteWnd* host, int titleIndex)
{
    m_titleBadge.draw(host, titleIndex);
}

// --- touches -------------------------------------------------------------------------------------

int CSNGAvataCosShopWnd::EventPro(stWndEventPrc event)
{
    // The coupon handler sees an event before the message filter does, so it can also take
    // messages other than a finished tap. What it takes goes no further.
    if (fnCouponEventPro(event))
        return 1;
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The revert marks have their indices in a table by part, so they are matched in a loop ahead
    // of the fixed buttons.
    for (uint16_t part = kFirstPart; part <= kLastPart; ++part) {
        if (event.index == kPartRevert[slotOf(part)]) {
            set_Rollback_Avata_At_Parts(part);
            return 1;
        }
    }
    CZQWndControler* ctrl = CZQWndControler::sharedUIController();
    switch (event.index) {
    case kCostumePage:
        fnChangeTap(AVATACOSTAP_COSTUME);
        // Saved before the new mark is checked, so that the mark is worked out from the updated
        // state.
        saveMinimapCondition(eMINIMAP_CONDITION_NEW_COSTUME);
        fnNewMarkingCheck();
        break;
    case kRevertAll: set_Rollback_Avata(); break;
    case kBuy: set_Buy_ConfirmWnd(); break;
    case kCashShop:
    case kCashShop2:
        // The shop closes before the other window opens, and the costumes picked so far are
        // dropped with it.
        setshow_AvataCosShopWnd(false, 0);
        if (ctrl)
            ctrl->CB_InAppCashOpen();
        break;
    case kGoldShop:
    case kGoldShop2:
        setshow_AvataCosShopWnd(false, 0);
        if (ctrl)
            ctrl->CB_InAppGoldOpen();
        break;
    case kClose:
        saveMinimapCondition(eMINIMAP_CONDITION_NEW_COSTUME);
        fnNewMarkingCheck();
        setshow_AvataCosShopWnd(false, 0);
        break;
    default: fnCouponEventPro(event); break;
    }
    return 1;
}
