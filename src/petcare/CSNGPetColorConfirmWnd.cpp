/*
 * Asks the player to confirm a dye or a material purchase and then hands the request to
 * CSNGPetColorChangeWnd. Each opening fills one box and sets m_mode, and confirm() later branches
 * on that mode. The buy and dye openings share open(), which sets m_material, while the
 * held-material purchase carries a ready item text in m_items instead. Touches arrive through
 * EventPro, which changes the count, confirms or hides. Once a request is handed over the popup
 * hides without waiting for the server's answer.
 */
#include "petcare/CSNGPetColorConfirmWnd.h"

#include <algorithm>
#include <string>

#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "outside/CSNGPopUp_Extend.h"
#include "petcare/CSNGPetColorChangeWnd.h"
#include "player/CSNGStorageMgr.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kGold = 19;
constexpr int kTextCapacity = 256;

} // namespace

CSNGPetColorConfirmWnd* CSNGPetColorConfirmWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetColorConfirmWnd>(WndSlot::PetColorConfirmWnd) : nullptr;
}

bool CSNGPetColorConfirmWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* CSNGPetColorConfirmWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// The common start of both openings; false (and hidden) without a material or its picture.
bool CSNGPetColorConfirmWnd::open(ObjData* material)
{
    if (!getPreLoad())
        setVisible(false);
    // Every box and button is hidden first, since the same window serves all modes and would
    // otherwise keep the previous mode's box.
    for (int c : {kSingleOk, kCancel, kOk, kNormalBox, kDyeBox, kBuyBox})
        setShown(c, false);
    // Cleared before the checks, so a refused opening leaves no earlier material that confirm()
    // could act on.
    m_count = 0;
    m_material = nullptr;
    if (!material) {
        setVisible(false);
        return false;
    }
    CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    // The openings that call open() use the shared object info without a null check of their own;
    // they rely on this test having passed.
    if (!info || !info->getObjInfo(material->getType(), material->getSubtype())) {
        // The developer log names the material whose category the object info lacks.
        engine::logf("dye confirm: no object info for type %d subtype %d", int{material->getType()},
                     int{material->getSubtype()});
        setVisible(false);
        return false;
    }
    m_material = material;
    setShown(kCancel, true);
    setShown(kOk, true);
    return true;
}

void CSNGPetColorConfirmWnd::setShow_PetColorConfirm_Buy(bool show, ObjData* material)
{
    // When show is false, open() is not run at all, so hiding leaves the count, material and mode
    // untouched.
    if (!show || !open(material)) {
        setVisible(false);
        return;
    }
    setShown(kBuyBox, true);
    setLabel(kTitle, kTextBuyTitle);
    m_count = 1;
    const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(material->getType(), material->getSubtype());
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kBuyItem); icon && !file.empty())
        icon->setWndImage(file.c_str(), material->getSpriteframe(), true);
    // A step of 0 keeps the count at 1 but draws the count, the price and the grey state of both
    // buttons. It needs m_material, which open() has already set.
    Buy_Counting_Controll(0);
    m_mode = kModeBuy;
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kCancel, WND_MSG_ENDED);
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->isMessageType_Visible();
}

void CSNGPetColorConfirmWnd::setShow_PetColorConfirm_Dye(bool show, ObjData* material, int)
{
    if (!show || !open(material)) {
        setVisible(false);
        return;
    }
    setShown(kDyeBox, true);
    setLabel(kTitle, kTextDyeTitle);
    const std::string file = CZQObjectInfo::_sm_SharedGameObjInfo->getFilename(material->getType(), material->getSubtype());
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kDyeItem); icon && !file.empty())
        icon->setWndImage(file.c_str(), material->getSpriteframe(), true);
    // The name is put into a localized text, so the format is checked first; if it does not fit,
    // the label is left empty.
    setLabel(kDyeText,
             formatChecked(text(kTextDyeAsk), kTextCapacity, "dye confirm", material->getName().c_str()).value_or(""));
    m_mode = kModeDye;
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kCancel, WND_MSG_ENDED);
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->isMessageType_Visible();
}

// Does not go through open(), because the item text may cover several materials and there is no
// single one to show. It therefore repeats the hiding of the boxes and leaves m_material null.
void CSNGPetColorConfirmWnd::setShow_PetColorConfirm_HaveDyeBuy(bool show, const std::string& items)
{
    if (!getPreLoad())
        setVisible(false);
    if (!show || items.empty()) {
        setVisible(false);
        return;
    }
    for (int c : {kSingleOk, kCancel, kOk, kNormalBox, kDyeBox, kBuyBox})
        setShown(c, false);
    m_count = 0;
    m_material = nullptr;
    m_items = items;
    setShown(kCancel, true);
    setShown(kOk, true);
    setShown(kNormalBox, true);
    setLabel(kTitle, kTextBuyTitle);
    setLabel(kNormalText, kTextHeldBuy);
    m_mode = kModeHeldBuy;
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kCancel, WND_MSG_ENDED);
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->isMessageType_Visible();
}

void CSNGPetColorConfirmWnd::Buy_Counting_Controll(int step)
{
    // At a count of 10 a step of +1 gives 11, which is clamped back to 10; at 1 a step of -1 stays
    // at 1.
    m_count = std::clamp(m_count + step, 1, kMaxCount);
    setLabel(kBuyCount, std::to_string(m_count));
    // The price follows the clamped count: 3 of a material costing 50 gold shows 150.
    setLabel(kBuyPrice, std::to_string(m_material ? m_count * m_material->getGold() : 0));
    // Minus greys at a count of 1 and plus at 10, the two ends of the clamp.
    if (CZQBaseSpriteWnd* minus = WndAtIndex(kMinus))
        minus->setGray(m_count < 2, true);
    if (CZQBaseSpriteWnd* plus = WndAtIndex(kPlus))
        plus->setGray(m_count > kMaxCount - 1, true);
}

int CSNGPetColorConfirmWnd::EventPro(stWndEventPrc event)
{
    // Only the end of a touch acts; other messages are answered with the same 1 and change
    // nothing.
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kMinus: Buy_Counting_Controll(-1); break;
    case kPlus: Buy_Counting_Controll(1); break;
    case kOk: confirm(); break;
    case kCancel:
    case kSingleOk: setVisible(false); break;
    default: break;
    }
    return 1;
}

void CSNGPetColorConfirmWnd::confirm()
{
    CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared();
    // Must come before the material check below, since m_material is null in this mode. Gold and
    // storage room are not tested here because the palette popup tests both before it opens this
    // one.
    if (m_mode == kModeHeldBuy) {
        // The materials reach storage with the purchase's Result 1.
        if (salon)
            salon->sendserver_buy_pet_dye_mat(m_items);
        setVisible(false);
        return;
    }
    if (!m_material || !salon) {
        setVisible(false);
        return;
    }
    if (m_mode == kModeDye) {
        salon->sendserver_dye_pet(m_material);
        setVisible(false);
        return;
    }
    const std::string items = CSNGPetColorChangeWnd::itemText({{m_material, m_count}});
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    // Room is tested before gold. With a maximum of 100 and 95 stored, buying 5 fits exactly,
    // while 6 makes 101 and opens the storage extension popup instead of sending.
    if (storage && storage->getStorageMaxCount(kStorageKind) < storage->getStorageCount(kStorageKind) + m_count) {
        if (CSNGPopUp_Extend* extend = CSNGPopUp_Extend::shared())
            extend->setShow_Lake(kStorageKind, nullptr, nullptr, true);
        setVisible(false);
        return;
    }
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // A failed gold check returns without hiding, so the popup stays open and the count can still
    // be lowered.
    if (!c || !c->fnCheckCashGold(kGold, m_count * m_material->getGold()))
        return;
    // The materials go into storage with the purchase's Result 1.
    salon->sendserver_buy_pet_dye_mat(items);
    setVisible(false);
}
