/*
 * Fills one slot of a shortage list, either with an item and its counts or with a pet and its
 * stats, through child controls the layout has already made. initSlot has to run first, because
 * setSlot and EventPro work through the pointers it keeps; setPetSlot looks its controls up by
 * index and does not need it. setSlot also stores the item, which EventPro later uses to open the
 * detail popup or, through followBookmark, to lead the player to the item's source.
 */
#include "hud/CSNGSlot_LakeWnd.h"

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "hud/CSNGPopUp_Lake.h"
#include "outside/OutsideApi.h"
#include "pets/CZQPet.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "trade/TradeApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"

namespace {

// The next slot position's parts follow at these steps.
constexpr int kCountStep = 2;
constexpr int kMarkStep = 3;

// Tells whether an index belongs to any of the kPositions slot positions, so the same code serves
// whichever position this slot has. With first 64 and step 3 it accepts 64, 67, 70, 73 and 76, and
// rejects 65.
bool isAt(int index, int first, int step)
{
    for (int i = 0; i < CSNGSlot_LakeWnd::kPositions; ++i)
        if (index == first + i * step)
            return true;
    return false;
}

// The detail popup's caption for a slot's item.
constexpr const char* kDetailCaption = "아이템 설명";

CZQLabelTTFWnd* labelAt(CZQBaseSpriteWnd* slot, int index) { return dynamic_cast<CZQLabelTTFWnd*>(slot->WndAtIndex(index)); }

// A count beside its need: red when short, else the layout's colour.
void putCount(CZQLabelTTFWnd* label, int have, int need)
{
    // A missing label is skipped; labelAt also gives null when the control at the index is not a
    // label.
    if (!label)
        return;
    label->setInt(have);
    const stWndInfo* info = label->getWindInfo();
    // An exact match counts as enough: 5 of 5 gets the layout's colour, 4 of 5 turns red.
    if (have < need)
        label->setLableColor(255, 0, 0, false);
    else if (info)
        label->setLableColor(info->ColorR, info->ColorG, info->ColorB, false);
}

// Kinds outside 1 to 3 read as level 0, so putCount paints the stat red for any need above 0.
int statOf(const PetInfo& pet, int kind)
{
    switch (kind) {
    case 1: return pet.getSkill_Level();
    case 2: return pet.getGrace_Level();
    case 3: return pet.getCharming_Level();
    default: return 0;
    }
}

} // namespace

// Keeps the first child that fits each role; the null checks leave a part alone once it is found,
// also on a second call. Held and needed counts share a step of 2 but cannot be mixed up, as one
// set has odd indices (43 to 51) and the other even ones (44 to 52).
void CSNGSlot_LakeWnd::initSlot()
{
    // childWindows skips the reserved tags 0 to 3 (the sprite and its overlays).
    for (CZQBaseSpriteWnd* child : childWindows()) {
        const int index = child->getIndex();
        auto* label = dynamic_cast<CZQLabelTTFWnd*>(child);
        switch (child->getWindType()) {
        case WND_KIND_IMAGE:
            if (!m_image && isAt(index, kFirstImage, 1))
                m_image = child;
            else if (!m_markIcon && isAt(index, kFirstMarkIcon, kMarkStep))
                m_markIcon = child;
            break;
        case WND_KIND_LABELTTF:
            if (!m_held && label && isAt(index, kFirstHeld, kCountStep))
                m_held = label;
            else if (!m_need && label && isAt(index, kFirstNeed, kCountStep))
                m_need = label;
            else if (!m_markLabel && label && isAt(index, kFirstMarkLabel, kMarkStep))
                m_markLabel = label;
            break;
        case WND_KIND_BUTTON:
            if (!m_markButton && isAt(index, kFirstMarkButton, kMarkStep))
                m_markButton = child;
            break;
        default: break;
        }
    }
    // The bookmark's icon and name may sit inside its button, one and two indices past it.
    if (m_markButton) {
        const int at = m_markButton->getIndex();
        // Only parts still missing are looked up here, so a direct child wins over one inside the
        // button. For a button at 67 the icon is 68 and the label 69.
        if (CZQBaseSpriteWnd* icon = m_markIcon ? nullptr : m_markButton->WndAtIndex(at + 1);
            icon && icon->getWindType() == WND_KIND_IMAGE)
            m_markIcon = icon;
        if (auto* name = m_markLabel ? nullptr : dynamic_cast<CZQLabelTTFWnd*>(m_markButton->WndAtIndex(at + 2)))
            m_markLabel = name;
    }
}

void CSNGSlot_LakeWnd::setSlot(ObjData* item, int held, int need)
{
    m_item = item;
    // m_item is already set at this point, so getItem reports the item even when the slot hides. A
    // need of 5 with 3 held shows the slot, with 5 held it hides.
    if (!item || need - held <= 0) {
        setVisible(false);
        return;
    }
    setVisible(true);
    // The bookmark is updated only when all three parts were found; the picture and counts below
    // do not depend on it.
    if (m_markButton && m_markIcon && m_markLabel) {
        // The guidance's row for the item says where it comes from, if anywhere.
        auto& marks = questsApi().CSNGIndicatorMgr;
        const int index = item->getIndex();
        const int type = marks.getBookMarkType_At_Index(index);
        m_markButton->setVisible(type != 0);
        if (type != 0) {
            // Type 0 means no bookmark, so frames count from type 1: type 1 shows frame 0, type 3
            // frame 2.
            m_markButton->ChangeFrame(static_cast<unsigned>(type - 1));
            const std::string icon = marks.getSpriteName_At_Index(index);
            if (!icon.empty())
                m_markIcon->setWndImage(icon.c_str(), static_cast<unsigned>(marks.getSpriteFrame_At_Index(index)), true);
            m_markLabel->setString(text(marks.getIconName_At_Index(index)).c_str());
        }
    }
    if (m_image && CZQObjectInfo::_sm_SharedGameObjInfo) {
        const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(item->getType(), item->getSubtype());
        if (!file.empty())
            m_image->setWndImage(file.c_str(), item->getSpriteframe(), true);
    }
    if (m_held) {
        m_held->setInt(held);
        if (held < need)
            m_held->setLableColor(255, 0, 0, false);
        else
            m_held->setLableColor(0, 0, 0, false);
    }
    if (m_need)
        m_need->setInt(need);
}


// Uses m_item without a check, so it may run only while an item is set; EventPro tests that before
// the call.
void CSNGSlot_LakeWnd::followBookmark()
{
    questsApi().CSNGIndicatorMgr.Make_BookMark_At_Index(m_item->getIndex());
    // The guidance leads elsewhere: what stands over the map makes way.
    if (CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared())
        popup->setVisible(false);
    if (tradeApi().CSNGMachineWnd.isVisible())
        tradeApi().CSNGMachineWnd.hide();
    if (outsideApi().CSNGOutFactoryWnd.isVisible())
        outsideApi().CSNGOutFactoryWnd.fnOutFactoryShow(false, nullptr);
    if (tradeApi().CSNGTouristBusWnd.isVisible())
        tradeApi().CSNGTouristBusWnd.setShow_BusOrderBoard(false);
}

void CSNGSlot_LakeWnd::setPetSlot(CZQPet* pet, int kind, int need, int hpNeed)
{
    // Without a pet or its info the slot is left exactly as it was.
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return;
    // Skin data, when the pet has it, takes the place of the pet's own data for the look.
    const PetData* look = pet->getSkinPetData() ? pet->getSkinPetData() : pet->getPetData();
    if (CZQBaseSpriteWnd* image = WndAtIndex(kPetLook); image && look && !look->getPetImage_FileName().empty())
        image->setWndImage(look->getPetImage_FileName().c_str(), static_cast<unsigned>(look->getFrameNumber()), true);
    if (CZQLabelTTFWnd* l = labelAt(this, kPetStatNeed))
        l->setInt(need);
    if (CZQLabelTTFWnd* l = labelAt(this, kPetHpNeed))
        l->setInt(hpNeed);
    putCount(labelAt(this, kPetStat), statOf(*info, kind), need);
    putCount(labelAt(this, kPetHp), info->getHP_Current(), hpNeed);
    if (CZQLabelTTFWnd* l = labelAt(this, kPetCaption))
        l->setString(text(kTextPetCaption).c_str());
    const int name = kind == 1 ? kTextSkill : kind == 2 ? kTextGrace : kind == 3 ? kTextCharm : 0;
    if (CZQLabelTTFWnd* l = labelAt(this, kPetStatName))
        l->setString(text(name).c_str());
}

int CSNGSlot_LakeWnd::EventPro(stWndEventPrc event)
{
    // A touch on the item's picture explains the item while the finger stays.
    if (event.message == WND_MSG_BEGAN && m_item && m_image && event.index == m_image->getIndex())
        if (CZQWndControler* c = CZQWndControler::sharedUIController())
            c->PopUp_Detail(m_item, event.point, true, kDetailCaption, {}, 0, 0, 0);
    // Unlike the touch above, which goes on to the base class, a release on the bookmark ends
    // here. While the popup is animating the release is swallowed: it returns 1 and no bookmark is
    // made.
    if (event.message == WND_MSG_ENDED && m_item && m_markButton && event.index == m_markButton->getIndex()) {
        CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared();
        if (popup && popup->isAnimating())
            return 1;
        followBookmark();
        return 1;
    }
    return CZQImageWnd::EventPro(event);
}
