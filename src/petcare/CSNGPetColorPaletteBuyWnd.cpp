/*
 * Offers up to two dye materials for each of three chosen colours and buys the checked ones, one
 * of each. An opening stores the colours, setting_UI turns them into slots and rows, and
 * setting_Price sums the checked rows. Touches change the checks and reprice. buy() then tests
 * gold, storage room and materials already held, and either sends the purchase through the dye
 * window, asks through the confirm popup or offers more storage. Prices and purchases both depend
 * on row visibility, so the rows must be laid out before anything is summed.
 */
#include "petcare/CSNGPetColorPaletteBuyWnd.h"

#include <algorithm>
#include <functional>

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/ObjData.h"
#include "engine/platform/Log.h"
#include "outside/CSNGPopUp_Extend.h"
#include "petcare/CSNGPetColorChangeWnd.h"
#include "petcare/CSNGPetColorConfirmWnd.h"
#include "player/CSNGColorMgr.h"
#include "player/CSNGStorageMgr.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr int kGold = 19;
constexpr int kStorageKind = 3;
constexpr int kMaterialType = 9;
constexpr int kMaterialSubtype = 39;
constexpr int kSwatches[] = {CSNGPetColorPaletteBuyWnd::kSwatchA, CSNGPetColorPaletteBuyWnd::kSwatchB,
                             CSNGPetColorPaletteBuyWnd::kSwatchC};
constexpr int kNoColour[] = {CSNGPetColorPaletteBuyWnd::kNoColourA, CSNGPetColorPaletteBuyWnd::kNoColourB,
                             CSNGPetColorPaletteBuyWnd::kNoColourC};

// Control index of slot k's copy of a row control: the check box base 17 gives 17 for slot 0 and
// 31 for slot 2. The name labels are spaced by 1 instead and do not use this.
int at(int base, int k) { return base + CSNGPetColorPaletteBuyWnd::kSlotStep * k; }

// The material's picture file; empty without a category entry.
std::string pictureOf(const ObjData& m)
{
    CZQObjectInfo* info = CZQObjectInfo::_sm_SharedGameObjInfo;
    if (!info || !info->getObjInfo(m.getType(), m.getSubtype()))
        return {};
    std::string file = info->getFilename(m.getType(), m.getSubtype());
    // Types other than the dye material's get the icon variant of their file: "hat.spr" becomes
    // "hat_icon.spr", and a name without ".spr" just has "_icon.spr" appended. A name already
    // containing "_icon" is kept.
    if (m.getType() != kMaterialType && file.find("_icon") == std::string::npos) {
        const std::size_t dot = file.find(".spr");
        file = (dot == std::string::npos ? file : file.substr(0, dot)) + "_icon.spr";
    }
    return file;
}

} // namespace

CSNGPetColorPaletteBuyWnd* CSNGPetColorPaletteBuyWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetColorPaletteBuyWnd>(WndSlot::PetColorPaletteBuyWnd) : nullptr;
}

bool CSNGPetColorPaletteBuyWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    setType(WND_TYPE_POPUP);
    return true;
}

CZQBaseSpriteWnd* CSNGPetColorPaletteBuyWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// Gives the raw check flag, which may be on for a slot that holds no material; an index outside 0
// to 5 reads as unchecked.
bool CSNGPetColorPaletteBuyWnd::isChecked(int k) const { return k >= 0 && k < kSlots && m_checked[k]; }

bool CSNGPetColorPaletteBuyWnd::slotShown(int k) const
{
    // The cast is needed because WndAtIndex is called here from a const method; the row is only
    // read.
    const CZQBaseSpriteWnd* row = const_cast<CSNGPetColorPaletteBuyWnd*>(this)->WndAtIndex(at(kSlotRow, k));
    return row && row->isVisible();
}

void CSNGPetColorPaletteBuyWnd::setShow_PetColorPaletteBuy(bool show, int a, int b, int c)
{
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        setVisible(false);
        return;
    }
    setShown(kHidden, false);
    m_colour[0] = a;
    m_colour[1] = b;
    m_colour[2] = c;
    // Slots of the previous opening are dropped first, so none of them can be priced or bought
    // under the new colours.
    std::fill(std::begin(m_slots), std::end(m_slots), nullptr);
    // Layout has to precede pricing, because setting_Price counts only rows that setting_UI has
    // made visible.
    setting_UI();
    setting_Price();
    setVisible(true);
}

// Part p owns slots 2p and 2p + 1, so part 2 fills slots 4 and 5. Each part starts with both rows
// hidden, and a row is shown again only when its slot has a material and a picture.
void CSNGPetColorPaletteBuyWnd::setting_UI()
{
    const CSNGColorMgr* colours = CSNGColorMgr::getInstance();
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    for (int part = 0; part < 3; ++part) {
        const int colour = m_colour[part];
        const int first = 2 * part;
        for (int k : {first, first + 1}) {
            m_slots[k] = nullptr;
            setShown(at(kSlotRow, k), false);
        }
        // A part without a chosen colour shows the notice in place of the swatch and keeps both
        // slots empty, so it adds nothing to the total.
        if (colour < 1) {
            setShown(kNoColour[part], true);
            setLabel(kNoColour[part], kTextNoColour);
            setShown(kSwatches[part], false);
            continue;
        }
        setShown(kNoColour[part], false);
        setShown(kSwatches[part], true);
        if (CZQBaseSpriteWnd* swatch = WndAtIndex(kSwatches[part]); swatch && colours)
            swatch->setColor(colours->getColor_at_ColorIndex(colour));
        std::vector<int> frames = colours ? colours->getColorGachaDataFrameIndex_at_ColorIndex(colour) : std::vector<int>{};
        // Sorted downwards so that the highest frames come first: frames 3, 7 and 5 put 7 in the
        // part's first slot and 5 in the second, and 3 is not offered.
        std::sort(frames.begin(), frames.end(), std::greater<>());
        // A colour with a single frame leaves the second slot null, and so does a frame the object
        // table does not know; the loop below skips such slots.
        for (int i = 0; i < 2 && i < static_cast<int>(frames.size()); ++i)
            m_slots[first + i] = table ? table->FindObjData(kMaterialType, kMaterialSubtype, frames[i]) : nullptr;
        for (int k : {first, first + 1}) {
            ObjData* m = m_slots[k];
            if (!m)
                continue;
            const std::string file = pictureOf(*m);
            if (file.empty()) {
                // The developer log names the material whose category the object info lacks.
                engine::logf("dye palette: no object info for type %d subtype %d", int{m->getType()},
                             int{m->getSubtype()});
                return;
            }
            setShown(at(kSlotRow, k), true);
            if (CZQBaseSpriteWnd* picture = WndAtIndex(at(kSlotPicture, k)))
                picture->setWndImage(file.c_str(), m->getSpriteframe(), true);
            setLabel(kSlotName + k, m->getName());
            setLabel(at(kSlotPrice, k), std::to_string(m->getGold()));
            setLabel(at(kSlotCount, k), "x" + std::to_string(storage ? storage->getStorage_Obj_Count(m) : 0));
            // Only the first slot of each part starts checked, so the opening total covers at most
            // one material per colour.
            m_checked[k] = k == first;
            if (CZQBaseSpriteWnd* box = WndAtIndex(at(kSlotCheck, k)))
                box->ChangeFrame(m_checked[k] ? 1 : 0);
        }
    }
}

// Recomputes the total from scratch instead of adjusting it, so it can be called after any change
// of checks or rows.
void CSNGPetColorPaletteBuyWnd::setting_Price()
{
    m_total = 0;
    // All three conditions are needed: a check flag can be on for an empty slot, and a slot can
    // hold a material while its row is hidden for lack of a picture. checkedMaterials() uses the
    // same test, which keeps the price in line with what is bought.
    for (int k = 0; k < kSlots; ++k)
        if (slotShown(k) && m_checked[k] && m_slots[k])
            m_total += m_slots[k]->getGold();
    setLabel(kTotal, std::to_string(m_total));
    if (CZQBaseSpriteWnd* buy = WndAtIndex(kBuy))
        buy->setGray(m_total < 1, true);
}

void CSNGPetColorPaletteBuyWnd::toggle(int k)
{
    m_checked[k] = !m_checked[k];
    if (CZQBaseSpriteWnd* box = WndAtIndex(at(kSlotCheck, k)))
        box->ChangeFrame(m_checked[k] ? 1 : 0);
    setting_Price();
}

// Flips m_allChecked and copies it to all six slots, so a mixed set of checks becomes uniform.
// Empty slots are set too, but pricing and buying pass over them.
void CSNGPetColorPaletteBuyWnd::checkAll()
{
    const bool on = !m_allChecked;
    m_allChecked = on;
    for (int k = 0; k < kSlots; ++k) {
        m_checked[k] = on;
        if (CZQBaseSpriteWnd* box = WndAtIndex(at(kSlotCheck, k)))
            box->ChangeFrame(on ? 1 : 0);
    }
    if (CZQBaseSpriteWnd* box = WndAtIndex(kCheckAll))
        box->ChangeFrame(on ? 1 : 0);
    setting_Price();
}

int CSNGPetColorPaletteBuyWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    // The check boxes sit 7 apart (17, 24, 31 and so on), so they are matched by a loop before the
    // switch handles the single buttons.
    for (int k = 0; k < kSlots; ++k)
        if (event.index == at(kSlotCheck, k)) {
            toggle(k);
            return 1;
        }
    switch (event.index) {
    case kCheckAll: checkAll(); break;
    case kClose: setVisible(false); break;
    case kBuy: buy(); break;
    default: break;
    }
    return 1;
}

std::vector<std::pair<const ObjData*, int>> CSNGPetColorPaletteBuyWnd::checkedMaterials() const
{
    std::vector<std::pair<const ObjData*, int>> out;
    for (int k = 0; k < kSlots; ++k)
        if (slotShown(k) && m_checked[k] && m_slots[k])
            out.emplace_back(m_slots[k], 1);
    return out;
}

void CSNGPetColorPaletteBuyWnd::buy()
{
    // Priced again at the moment of buying, so the gold check below works on the current checks.
    setting_Price();
    // Nothing checked: no purchase with an empty item text.
    if (m_total < 1)
        return;
    CZQWndControler* c = CZQWndControler::sharedUIController();
    // A refusal returns before the hide at the end, so the popup stays open with its checks and
    // the player can uncheck something.
    if (!c || !c->fnCheckCashGold(kGold, m_total))
        return;
    const auto materials = checkedMaterials();
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    bool held = false;
    // One material already in storage is enough to send the whole purchase through the confirm
    // popup.
    for (const auto& [m, count] : materials)
        held = held || (storage && storage->getStorage_Obj_Count(m) > 0);
    const std::string items = CSNGPetColorChangeWnd::itemText(materials);
    const int count = static_cast<int>(materials.size());
    // Each checked material takes one unit of room. With a maximum of 50 and 48 stored, two
    // materials fit, while three make 51 and open the extension popup. This is tested before the
    // held check, so a full storage does not lead to the confirm popup.
    if (storage && storage->getStorageMaxCount(kStorageKind) < storage->getStorageCount(kStorageKind) + count) {
        if (CSNGPopUp_Extend* extend = CSNGPopUp_Extend::shared())
            extend->setShow_Lake(kStorageKind, nullptr, nullptr, true);
    } else if (!held) {
        // The materials reach storage with the purchase's Result 1 (the dye window's answer).
        if (CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared())
            salon->sendserver_buy_pet_dye_mat(items);
    } else if (CSNGPetColorConfirmWnd* confirm = CSNGPetColorConfirmWnd::shared()) {
        // Nothing is sent yet: the confirm popup keeps the item text and sends it only if the
        // player agrees.
        confirm->setShow_PetColorConfirm_HaveDyeBuy(true, items);
    }
    // Reached after the purchase, the question or the extension offer alike; the checks are not
    // kept open for a second try.
    setVisible(false);
}
