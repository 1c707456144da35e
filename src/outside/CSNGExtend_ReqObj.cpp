/*
 * Fills one requirement slot of the expansion popup and answers touches on it. initSlot has to run
 * first: it sorts the slot's child windows into m_parts by role, and the later calls work through
 * that array, skipping a role whose window was not found. Each of the four setters stores m_item
 * and m_missing, shows or hides parts and returns whether the need is met. EventPro reads those
 * two fields to open the item's detail, offer the purchase or follow the guide, so a setter must
 * leave them matching what is on screen.
 */
#include "outside/CSNGExtend_ReqObj.h"

#include <algorithm>
#include <vector>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "outside/CSNGPopUp_Extend.h"
#include "player/CSNGStorageMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "app/AppApi.h"
#include "quests/QuestsApi.h"
#include "hud/HudApi.h"
#include "outside/OutsideApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// Layout indices by role (rows) and slot position (columns); -1 where the gold slot has none.
constexpr int kControls[CSNGExtend_ReqObj::kRoles][CSNGExtend_ReqObj::kPositions] = {
    {28, 29, 30, 65}, // item picture
    {43, 45, 47, 67}, // owned count
    {44, 46, 48, 68}, // required count
    {38, 39, 40, 66}, // slot background
    {61, 62, 63, 71}, // check mark
    {54, 56, 58, 69}, // buy-with-ribbons button
    {55, 57, 59, 70}, // ribbon price
    {82, 84, 86, 80}, // owned gold
    {83, 85, 87, 81}, // required gold
    {88, 91, 94, -1}, // guide button
    {89, 92, 95, -1}, // guide icon
    {90, 93, 96, -1}, // guide caption
};
// One window kind per role, in the order of Role. initSlot wants both kind and index to match, so
// a new role needs its entry here and its row in kControls at the same place.
constexpr int kControlKinds[CSNGExtend_ReqObj::kRoles] = {
    WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_LABELTTF, WND_KIND_IMAGE, WND_KIND_IMAGE, WND_KIND_BUTTON,
    WND_KIND_LABELTTF, WND_KIND_LABELTTF, WND_KIND_LABELTTF, WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF,
};
// Red for what is short; the landmark path's colour for what is met.
constexpr uint8_t kShortRed[3] = {255, 0, 0};
constexpr uint8_t kMetBrown[3] = {90, 50, 50};
constexpr const char* kGoldIcon = "drop_icon.spr";
constexpr unsigned kGoldFrame = 0;
constexpr std::size_t kTextCapacity = 128;
// The detail popup's caption for a slot's item.
constexpr const char* kDetailCaption = "아이템 설명";
constexpr int kCurrencyCash = 18;

// Without a user or user data the player counts as owning 0. The 64-bit balance is capped before
// the cast: 3,000,000,000 gold comes back as 2,147,483,647.
int ownedGold()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    const UserData* r = user ? user->getUserData() : nullptr;
    return r ? static_cast<int>(std::min<int64_t>(r->getGold(), INT32_MAX)) : 0;
}

// If the localized pattern cannot be formatted, the bare digits are used, so the label still gets
// a number. Negative amounts read as 0 either way.
std::string goldText(int amount)
{
    return formatChecked(text(CSNGPopUp_Extend::kTextGold), kTextCapacity, "text 440", std::max(0, amount))
        .value_or(std::to_string(std::max(0, amount)));
}

// Returns direct children only, in child order; initSlot does the descent into deeper levels
// itself.
std::vector<CZQBaseSpriteWnd*> windowsUnder(const CZQBaseSpriteWnd* w)
{
    std::vector<CZQBaseSpriteWnd*> out;
    for (engine::Node* child : w->getChildren())
        if (IsWindowTag(child->getTag()))
            if (auto* c = dynamic_cast<CZQBaseSpriteWnd*>(child))
                out.push_back(c);
    return out;
}

CSNGPopUp_Extend* popupOf(CZQBaseSpriteWnd* slot)
{
    if (auto* p = dynamic_cast<CSNGPopUp_Extend*>(slot->getMostParentWnd()))
        return p;
    return CSNGPopUp_Extend::shared();
}

} // namespace

// The range check comes before the table read, so a bad role or position gives -1, the same answer
// as a control the gold slot lacks. For example kBuy at position 1 is 56, and kGuide at position 3
// is -1.
int CSNGExtend_ReqObj::controlOf(Role role, int position)
{
    if (role < 0 || role >= kRoles || position < 0 || position >= kPositions)
        return -1;
    return kControls[role][position];
}

void CSNGExtend_ReqObj::initSlot(int position)
{
    m_position = std::clamp(position, 0, kPositions - 1);
    m_layoutPosition = engine::Node::getPosition();
    // The reserved tags 0 to 3 are skipped; the first window of the role's kind and index wins,
    // also inside a button (the price sits on the buy button, the guide's parts on the guide).
    std::vector<CZQBaseSpriteWnd*> open = windowsUnder(this);
    // A breadth-first walk: the windows inside each child are appended to the list being walked,
    // so the loop counts by index and rereads size(); an iterator would be invalidated by
    // push_back. Outer windows come before inner ones, which decides who wins when two match a
    // role.
    for (std::size_t i = 0; i < open.size(); ++i) {
        CZQBaseSpriteWnd* child = open[i];
        for (int r = 0; r < kRoles; ++r)
            if (!m_parts[r] && child->getWindType() == kControlKinds[r] && child->getIndex() == kControls[r][m_position])
                m_parts[r] = child;
        for (CZQBaseSpriteWnd* inner : windowsUnder(child))
            open.push_back(inner);
    }
}

CZQLabelTTFWnd* CSNGExtend_ReqObj::label(Role role) const { return dynamic_cast<CZQLabelTTFWnd*>(m_parts[role]); }

void CSNGExtend_ReqObj::show(Role role, bool on) const
{
    if (m_parts[role])
        m_parts[role]->setVisible(on);
}

// Goes back to the position initSlot stored, so it is meaningful only after that call. The
// qualified call reaches the engine's own setter and passes by any override, matching how the
// position was read.
void CSNGExtend_ReqObj::restorePosition() { engine::Node::setPosition(m_layoutPosition); }

// Bookmark type 0 means no guide, and so does an empty slot; all three controls are then hidden.
// Types count from 1 and frames from 0, so type 2 shows frame 1.
void CSNGExtend_ReqObj::showGuide(bool on) const
{
    const int kind = on && m_item ? questsApi().CSNGIndicatorMgr.getBookMarkType_At_Index(m_item->getIndex()) : 0;
    show(kGuide, kind != 0);
    show(kGuideIcon, kind != 0);
    show(kGuideCaption, kind != 0);
    if (kind == 0)
        return;
    if (m_parts[kGuide])
        m_parts[kGuide]->ChangeFrame(kind - 1);
    if (m_parts[kGuideIcon]) {
        const std::string sprite = questsApi().CSNGIndicatorMgr.getSpriteName_At_Index(m_item->getIndex());
        if (!sprite.empty())
            m_parts[kGuideIcon]->setWndImage(sprite.c_str(),
                                             static_cast<unsigned>(questsApi().CSNGIndicatorMgr.getSpriteFrame_At_Index(
                                                 m_item->getIndex())),
                                             true);
    }
    if (CZQLabelTTFWnd* caption = label(kGuideCaption))
        caption->setString(text(questsApi().CSNGIndicatorMgr.getIconName_At_Index(m_item->getIndex())).c_str());
}

namespace {

// With no item, or no file name for it, the picture window keeps the image it had.
void pictureOf(CZQBaseSpriteWnd* picture, const ObjData* item)
{
    if (!picture || !item || !CZQObjectInfo::_sm_SharedGameObjInfo)
        return;
    const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(item->getType(), item->getSubtype());
    if (!file.empty())
        picture->setWndImage(file.c_str(), item->getSpriteframe(), true);
}

} // namespace

// A null item hides the whole slot and reports false. With `free` the owned count is set equal to
// the need, so storage is not asked, nothing is missing and the slot shows as met.
bool CSNGExtend_ReqObj::setSlot(ObjData* item, int need, bool free)
{
    m_item = item;
    if (!item) {
        m_missing = 0;
        setVisible(false);
        return false;
    }
    setVisible(true);
    show(kBackground, true);
    show(kOwned, true);
    show(kRequired, true);
    show(kOwnedGold, false);
    show(kRequiredGold, false);
    const int owned = free ? need : CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item);
    if (CZQLabelTTFWnd* l = label(kRequired))
        l->setInt(need);
    if (CZQLabelTTFWnd* l = label(kOwned)) {
        l->setInt(owned);
        if (owned >= need) {
            const stWndInfo* info = l->getWindInfo();
            if (info)
                l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
        } else {
            l->setLableColor(kShortRed[0], kShortRed[1], kShortRed[2], false);
        }
    }
    // Zero or negative means met. Needing 5 and owning 2 leaves 3 missing; at 4 ribbons apiece the
    // price label reads 12, and EventPro computes the same product when the buy button is
    // released.
    m_missing = need - owned;
    if (m_missing < 1) {
        show(kBuy, false);
        show(kPrice, false);
        show(kCheck, true);
        showGuide(false);
    } else {
        if (CZQLabelTTFWnd* price = label(kPrice)) {
            price->setVisible(true);
            price->setInt(m_missing * item->getNeedRibbon());
        }
        show(kBuy, true);
        show(kCheck, false);
        showGuide(true);
    }
    pictureOf(m_parts[kPicture], item);
    return owned >= need;
}

// The caller has already decided `isShort`; it alone sets the colour, the check mark and the
// result, and `need` is only displayed. Clearing m_item and m_missing keeps the buy, guide and
// detail branches of EventPro from acting on an item shown here earlier.
bool CSNGExtend_ReqObj::setSlotMoney(int need, bool isShort)
{
    m_item = nullptr;
    m_missing = 0;
    setVisible(true);
    show(kBackground, false);
    show(kOwned, false);
    show(kRequired, false);
    show(kBuy, false);
    show(kPrice, false);
    show(kOwnedGold, true);
    show(kRequiredGold, true);
    if (m_parts[kPicture])
        m_parts[kPicture]->setWndImage(kGoldIcon, kGoldFrame, true);
    if (CZQLabelTTFWnd* l = label(kRequiredGold))
        l->setString(goldText(need).c_str());
    if (CZQLabelTTFWnd* l = label(kOwnedGold)) {
        l->setInt(ownedGold());
        if (isShort)
            l->setLableColor(kShortRed[0], kShortRed[1], kShortRed[2], false);
        else if (const stWndInfo* info = l->getWindInfo())
            l->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
    }
    show(kCheck, !isShort);
    return !isShort;
}

// Unlike setSlot, a null item leaves the slot visible with 0 owned, and a met count turns brown
// instead of taking the layout's colour.
bool CSNGExtend_ReqObj::fnSlotSetting(ObjData* item, int need, bool buyable)
{
    m_item = item;
    setVisible(true);
    show(kBackground, true);
    show(kOwned, true);
    show(kRequired, true);
    show(kOwnedGold, false);
    show(kRequiredGold, false);
    const int owned = item ? CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item) : 0;
    m_missing = need - owned;
    pictureOf(m_parts[kPicture], item);
    if (CZQLabelTTFWnd* l = label(kRequired))
        l->setInt(need);
    CZQLabelTTFWnd* ownedLabel = label(kOwned);
    if (ownedLabel)
        ownedLabel->setInt(owned);
    if (m_missing < 1) {
        show(kBuy, false);
        show(kPrice, false);
        showGuide(false);
        show(kCheck, true);
        if (ownedLabel)
            ownedLabel->setLableColor(kMetBrown[0], kMetBrown[1], kMetBrown[2], false);
        return true;
    }
    if (ownedLabel)
        ownedLabel->setLableColor(kShortRed[0], kShortRed[1], kShortRed[2], false);
    show(kCheck, false);
    // The price is worked out only when the purchase is offered, which also guarantees that item
    // is not null there.
    const bool offer = buyable && item && item->getType() != CSNGPopUp_Extend::kGoldType;
    show(kBuy, offer);
    show(kPrice, offer);
    if (offer)
        if (CZQLabelTTFWnd* price = label(kPrice))
            price->setInt(m_missing * item->getNeedRibbon());
    // Positions 0 to 2 are the item slots; the gold slot at 3 has no guide controls.
    showGuide(m_position < 3);
    return false;
}

// Compares the gold itself, so the colour, check mark and result all come from one reading of the
// balance.
bool CSNGExtend_ReqObj::fnSlotGoldSetting(int need)
{
    m_item = nullptr;
    m_missing = 0;
    setVisible(true);
    if (m_parts[kPicture])
        m_parts[kPicture]->setWndImage(kGoldIcon, kGoldFrame, true);
    show(kBackground, false);
    show(kBuy, false);
    show(kPrice, false);
    show(kOwned, false);
    show(kRequired, false);
    showGuide(false);
    show(kOwnedGold, true);
    show(kRequiredGold, true);
    const int gold = ownedGold();
    if (CZQLabelTTFWnd* l = label(kOwnedGold)) {
        l->setInt(gold);
        if (gold < need)
            l->setLableColor(kShortRed[0], kShortRed[1], kShortRed[2], false);
        else
            l->setLableColor(kMetBrown[0], kMetBrown[1], kMetBrown[2], false);
    }
    if (CZQLabelTTFWnd* l = label(kRequiredGold))
        l->setString(goldText(need).c_str());
    show(kCheck, gold >= need);
    return gold >= need;
}

// The press opens the item's detail; buying and the guide wait for the release and need the popup.
// Whatever the touch hits, the slot reports it as handled.
int CSNGExtend_ReqObj::EventPro(stWndEventPrc event)
{
    CSNGPopUp_Extend* popup = popupOf(this);
    CZQWndControler* c = CZQWndControler::sharedUIController();
    if (event.message == WND_MSG_BEGAN) {
        if (m_item && m_parts[kPicture] && event.index == m_parts[kPicture]->getIndex() && c)
            c->PopUp_Detail(m_item, event.point, false, kDetailCaption);
        return 1;
    }
    if (event.message != WND_MSG_ENDED || !popup)
        return 1;
    // The popup is asked to confirm the purchase only if the ribbon balance covers the price;
    // otherwise its in-app lock is set instead. m_missing above 0 keeps a met slot from being
    // bought.
    if (m_parts[kBuy] && event.index == m_parts[kBuy]->getIndex() && m_missing > 0 && m_item) {
        const int price = m_missing * m_item->getNeedRibbon();
        if (c && c->fnCheckCashGold(kCurrencyCash, price))
            popup->askBuy(this);
        else
            popup->setisInAppLock(true);
        return 1;
    }
    if (m_parts[kGuide] && event.index == m_parts[kGuide]->getIndex() && m_item) {
        // While the popup is animating the release is swallowed, so the guide cannot close it
        // halfway.
        if (popup->isAnimating())
            return 1;
        questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index(m_item->getIndex());
        // The guide leads away: the popup and the windows under it close.
        popup->setVisible(false);
        hudApi().CSNGStroageWnd.setShow_StroageWnd(nullptr);
        tradeApi().CSNGMachineWnd.setShow(nullptr);
        if (outsideApi().CSNGOutFactoryWnd.exists() && outsideApi().CSNGOutFactoryWnd.isVisible())
            outsideApi().CSNGOutFactoryWnd.fnOutFactoryShow(false, nullptr);
    }
    return 1;
}
