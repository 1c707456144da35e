/*
 * Drives the dye window from opening to the dye button: it lists the pets and dye materials, keeps
 * one pet, one material and one colour part selected, and turns touches into changes of these.
 * selectPet notes the pet's own three colours in m_start and has a fresh preview pet built; later
 * steps go back to m_start or compare with it. Opening selects the pet before the material,
 * because the colour cycling works on the preview pet. pressDye ends the path: after the refusals
 * it hands the selection to a popup.
 */
#include "petcare/CSNGPetColorChangeWnd.h"

#include <algorithm>

#include "cafe/CafeRequest.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "petcare/CSNGDyePetSelectScrollItemWnd.h"
#include "petcare/CSNGDyeScrollItemWnd.h"
#include "petcare/CSNGPetColorConfirmWnd.h"
#include "petcare/CSNGPetColorPaletteBuyWnd.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGColorMgr.h"
#include "player/CSNGStorageMgr.h"
#include "player/UserData.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// Sub-species the salon refuses to dye.
constexpr int kRefused[] = {29, 15, 80, 52, 41, 37, 47, 12, 28, 34, 26, 13, 45, 50, 19, 5};
// Both tables are indexed by colour part, 0 to 2, in the order colourOf and m_start use.
constexpr int kSwatches[] = {CSNGPetColorChangeWnd::kSwatchA, CSNGPetColorChangeWnd::kSwatchB,
                             CSNGPetColorChangeWnd::kSwatchC};
constexpr int kMarks[] = {CSNGPetColorChangeWnd::kMarkA, CSNGPetColorChangeWnd::kMarkB,
                          CSNGPetColorChangeWnd::kMarkC};
constexpr int kGoldTab = 1;
constexpr int kCashTab = 2;
// The cash label shrinks its font from this value on.
constexpr int kCashFontLimit = 100;

// Gives a colour index for CSNGColorMgr, not an RGB value. A part other than 0 or 1 reads the
// third colour, so callers keep to 0 to 2.
int16_t colourOf(const PetInfo& r, int part)
{
    return part == 0 ? r.getType_1_Color() : part == 1 ? r.getType_2_Color() : r.getType_3_Color();
}

// The worn look's kind record, the pet's own without another look.
const PetData* wornKind(const CZQPet* pet)
{
    // pressDye calls this before its own test of m_pet, so a null pet has to be accepted and
    // yields no kind.
    if (!pet)
        return nullptr;
    return pet->getSkinPetData() ? pet->getSkinPetData() : pet->getPetData();
}

} // namespace

CSNGPetColorChangeWnd::CSNGPetColorChangeWnd() = default;
CSNGPetColorChangeWnd::~CSNGPetColorChangeWnd() = default;

CSNGPetColorChangeWnd* CSNGPetColorChangeWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetColorChangeWnd>(WndSlot::PetColorChangeWnd) : nullptr;
}

bool CSNGPetColorChangeWnd::refusedSubSpecies(int subSpecies)
{
    return std::find(std::begin(kRefused), std::end(kRefused), subSpecies) != std::end(kRefused);
}

// --- layout --------------------------------------------------------------------------------------

bool CSNGPetColorChangeWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // A control that is absent or of another class gives null here, which is why both lists are
    // tested before use.
    m_petList = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kPetList));
    m_materialList = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kMaterialList));
    setType(WND_TYPE_POPUP);
    // The board's sprites are built here, hidden; setting_Color_Board later just places, colours
    // and shows them.
    Create_Color_Board();
    return true;
}

CZQBaseSpriteWnd* CSNGPetColorChangeWnd::getReadChildWnd(int kind, int index)
{
    // The two list rows need their own classes: refreshRows finds them by dynamic_cast and would
    // pass over a plain control. A scroll item with another index goes on to makeControlOf.
    if (kind == WND_KIND_SCROLLITEM && (index == kMaterialRow || index == kPetRow)) {
        CZQBaseSpriteWnd* row = index == kMaterialRow ? static_cast<CZQBaseSpriteWnd*>(new CSNGDyeScrollItemWnd())
                                                      : new CSNGDyePetSelectScrollItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
}

// --- opening -------------------------------------------------------------------------------------

void CSNGPetColorChangeWnd::SetShow_PetColorChangeWnd(bool show, CZQPet* pet)
{
    if (!getPreLoad())
        setVisible(false);
    if (!show) {
        setVisible(false);
        End_RotationColor();
        // Set directly as well, because ChangeMode returns at once without a preview pet and the
        // next opening lays out its board by m_mode.
        m_mode = kModeMaterial;
        ChangeMode(kModeMaterial);
        selectPet(nullptr);
        unschedule(engine::schedule_selector(&CSNGPetColorChangeWnd::tick_for_cashgold));
        return;
    }
    setVisible(true);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->isMessageType_Visible();
    setting_Color_Board(m_mode);
    schedule(engine::schedule_selector(&CSNGPetColorChangeWnd::tick_for_cashgold));
    m_pets.clear();
    // Pets without a kind record or with sub-species 0 are left out. The entries are plain
    // pointers gathered anew on every opening, while the selected pet is held by the reference in
    // m_pet.
    if (CZQPetMgr* pets = CZQPetMgr::shown())
        for (const auto& [key, p] : pets->getPets())
            if (p && p->getPetData() && p->getPetData()->getSubSpecies() != 0)
                m_pets.push_back(p);
    if (m_petList) {
        m_petList->settotalItemCount(static_cast<unsigned>(m_pets.size()));
        m_petList->updateScrollWnd(true, 0);
    }
    // A pet missing from the list is not opened as asked: the first listed pet takes its place, or
    // none when the list is empty.
    const bool listed = pet && std::find(m_pets.begin(), m_pets.end(), pet) != m_pets.end();
    if (listed)
        selectPet(pet);
    else
        selectPet(m_pets.empty() ? nullptr : m_pets.front());
    rebuildMaterials();
    // Comes after selectPet because it starts the cycling on the preview built there. The first
    // material replaces the one kept from an earlier opening; a null first entry changes nothing.
    select_DyeObject(m_materials.empty() ? nullptr : m_materials.front());
    Type_Change_Controll(0);
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

void CSNGPetColorChangeWnd::rebuildMaterials()
{
    m_materials.clear();
    CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    const UserData* record = cafereq::playerRecord();
    const int freeDyes = record ? record->getFreeDyeCount() : 0;
    // Without free dyes ten rows come out (frames 1 to 10), with them eleven (0 to 10). A frame
    // the table does not know still gets a null entry.
    for (int frame = kFreeDyeFrame; frame <= kLastFrame; ++frame) {
        if (frame == kFreeDyeFrame && freeDyes == 0)
            continue;
        m_materials.push_back(table ? table->FindObjData(kMaterialType, kMaterialSubtype, frame) : nullptr);
    }
    // An earlier choice survives a rebuild; the first entry is taken when nothing was chosen yet.
    if (!m_material && !m_materials.empty())
        m_material = m_materials.front();
    if (m_materialList) {
        m_materialList->settotalItemCount(static_cast<unsigned>(m_materials.size()));
        m_materialList->updateScrollWnd(true, 0);
    }
}

// --- selections ----------------------------------------------------------------------------------

void CSNGPetColorChangeWnd::selectPet(CZQPet* pet)
{
    m_pet = engine::RefPtr<CZQPet>(pet);
    if (pet && pet->getPetInfo()) {
        CSNGColorMgr* colours = CSNGColorMgr::getInstance();
        for (int part = 0; part < 3; ++part) {
            // init_RotationColor restores the preview from m_start, and pressPalette finds the
            // changed parts by comparing with it. With a null pet the old values stay.
            m_start[part] = colourOf(*pet->getPetInfo(), part);
            if (CZQBaseSpriteWnd* swatch = WndAtIndex(kSwatches[part]); swatch && colours)
                swatch->setColor(colours->getColor_at_ColorIndex(m_start[part]));
        }
    }
    // The preview is rebuilt even when the same pet is selected again, as ChangeMode does, so
    // colours picked on the palette do not outlive a change of mode.
    Create_DummyPet();
    refreshRows();
}

void CSNGPetColorChangeWnd::select_DyeObject(ObjData* material)
{
    if (!material)
        return;
    m_material = material;
    setting_Color_Board(m_mode);
    refreshRows();
    Start_RotationColor();
}

void CSNGPetColorChangeWnd::Type_Change_Controll(int part)
{
    // In material mode the part left behind gets its own colour back; otherwise it would keep the
    // last colour the cycling put on it. In palette mode the picks on the other parts stay, since
    // the buy popup takes all three.
    if (m_mode == kModeMaterial)
        init_RotationColor();
    for (int mark : kMarks)
        setShown(mark, false);
    m_part = static_cast<uint8_t>(std::clamp(part, 0, 2));
    setShown(kMarks[m_part], true);
    // The mark moves to the colour the preview wears on this part. Colour 0 has no cell, as the
    // palette's indices start at 1.
    if (m_mode == kModePalette && m_dummy && m_dummy->getPetInfo())
        if (const int colour = colourOf(*m_dummy->getPetInfo(), m_part); colour != 0)
            select_Color(colour);
}

void CSNGPetColorChangeWnd::ChangeMode(int mode)
{
    if (!m_dummy)
        return;
    m_mode = mode == kModePalette ? kModePalette : kModeMaterial;
    init_RotationColor();
    selectPet(m_pet.get());
    // The board goes first: Type_Change_Controll marks a cell through select_Color, which ignores
    // hidden cells.
    setting_Color_Board(m_mode);
    if (m_mode == kModePalette) {
        setLabel(kPreviewLB, kTextPreviewPalette);
        setLabel(kDyeLB, kTextSwapPalette);
        setLabel(kDyeBtnLB, kTextButtonBuy);
        Type_Change_Controll(0);
    } else {
        setLabel(kPreviewLB, kTextPreviewMaterial);
        setLabel(kDyeLB, kTextSwapMaterial);
        setLabel(kDyeBtnLB, kTextDyeTitle);
        Start_RotationColor();
    }
}

void CSNGPetColorChangeWnd::refreshRows()
{
    // The null test on the row's pet keeps an empty row from matching when no pet is selected; the
    // material rows below do the same.
    if (m_petList)
        for (CZQBaseSpriteWnd* slot : m_petList->getSlots())
            if (auto* row = dynamic_cast<CSNGDyePetSelectScrollItemWnd*>(slot))
                row->showSelection(row->getPet() && row->getPet() == m_pet.get());
    if (m_materialList)
        for (CZQBaseSpriteWnd* slot : m_materialList->getSlots())
            if (auto* row = dynamic_cast<CSNGDyeScrollItemWnd*>(slot))
                row->showSelection(row->getObjData() && row->getObjData() == m_material);
}

// --- touches -------------------------------------------------------------------------------------

int CSNGPetColorChangeWnd::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_BEGAN) {
        // The colour-name tooltip of the cell under the touch.
        const int name = select_Color_at_ColorName(m_mode, toWindow(event.point));
        CZQBaseSpriteWnd* area = WndAtIndex(m_mode == kModePalette ? kPaletteArea : kBoardArea);
        if (CZQWndControler* c = CZQWndControler::sharedUIController(); c && area)
            c->PopUp_Detail_Delay(area, 0, nullptr, event.point, true, name ? text(name) : std::string{},
                                  text(kTextDyeTitle), 0, 0);
        return 1;
    }
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kTurnLeft:
    case kTurnRight:
        // Adding 3 modulo 4 steps back by one without going negative: view 0 turns left to 3, and
        // view 3 turns right to 0.
        m_view = static_cast<uint8_t>((m_view + (event.index == kTurnLeft ? 3 : 1)) % 4);
        faceView();
        break;
    case kPaletteArea: select_Color(toWindow(event.point)); break;
    case kSwatchA:
    case kSwatchB:
    case kSwatchC: {
        const int part = event.index == kSwatchA ? 0 : event.index == kSwatchB ? 1 : 2;
        m_view = part == 0 ? 0 : 2;
        faceView();
        Type_Change_Controll(part);
        // Type_Change_Controll has put the pet's own colours back, so the cycling starts over on
        // the new part.
        if (m_mode == kModeMaterial)
            Start_RotationColor();
        break;
    }
    case kSwitchMode:
        init_RotationColor();
        ChangeMode(m_mode == kModeMaterial ? kModePalette : kModeMaterial);
        break;
    case kDyeBtn: pressDye(); break;
    case kGoldBtn: shopApi().VAZInAppUINew.fnShowInApp(true, kGoldTab, false); break;
    case kCashBtn: shopApi().VAZInAppUINew.fnShowInApp(true, kCashTab, false); break;
    case kClose: SetShow_PetColorChangeWnd(false, nullptr); break;
    default: break;
    }
    return 1;
}

// A free dye with none left, or a material not held: a box refuses.
bool CSNGPetColorChangeWnd::materialRefused(const ObjData* material)
{
    // The free dye is counted in the player's record, the other materials in storage. Without a
    // record or a storage the material counts as not held. The material itself must not be null.
    const UserData* record = cafereq::playerRecord();
    if (material->getSpriteframe() == kFreeDyeFrame) {
        if (!record || record->getFreeDyeCount() < 1) {
            CZQWndControler::messageBox(kTextDyeTitle, kTextNoFreeDye);
            return true;
        }
        return false;
    }
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();
    if (!storage || storage->getStorage_Obj_Count(material) < 1) {
        CZQWndControler::messageBox(kTextDyeTitle, kTextNoMaterial);
        return true;
    }
    return false;
}

void CSNGPetColorChangeWnd::pressDye()
{
    // A refused kind is told first, whatever the material.
    if (const PetData* kind = wornKind(m_pet.get()); kind && refusedSubSpecies(kind->getSubSpecies())) {
        // The worn look decides: a pet whose own kind could be dyed is refused while it wears a
        // refused one.
        CZQWndControler::messageBox(kTextRefusedTitle, kTextRefused);
        return;
    }
    if (!m_pet || !m_material)
        return;
    // Palette mode leaves before the stock test, since it buys dyes and does not spend one.
    if (m_mode == kModePalette) {
        pressPalette();
        return;
    }
    if (materialRefused(m_material))
        return;
    if (CSNGPetColorConfirmWnd* confirm = CSNGPetColorConfirmWnd::shared())
        confirm->setShow_PetColorConfirm_Dye(true, m_material, m_part);
}

// Each part's preview colour when it differs from the pet's own, else 0.
void CSNGPetColorChangeWnd::pressPalette()
{
    // With own colours 5, 12, 7 and a preview of 5, 30, 7 the popup gets 0, 30, 0. With nothing
    // changed it still opens, with three zeros.
    int chosen[3] = {};
    if (m_dummy && m_dummy->getPetInfo())
        for (int part = 0; part < 3; ++part)
            if (const int c = colourOf(*m_dummy->getPetInfo(), part); c != m_start[part])
                chosen[part] = c;
    if (CSNGPetColorPaletteBuyWnd* palette = CSNGPetColorPaletteBuyWnd::shared())
        palette->setShow_PetColorPaletteBuy(true, chosen[0], chosen[1], chosen[2]);
}

// --- money labels --------------------------------------------------------------------------------

void CSNGPetColorChangeWnd::tick_for_cashgold(float)
{
    // Covers a window hidden by another way than the close path, which unschedules this tick
    // itself.
    if (!isVisible()) {
        unschedule(engine::schedule_selector(&CSNGPetColorChangeWnd::tick_for_cashgold));
        return;
    }
    const UserData* record = cafereq::playerRecord();
    if (!record)
        return;
    if (CZQLabelTTFWnd* gold = label(kGoldLB))
        gold->setInt(static_cast<int>(record->getGold()));
    if (CZQLabelTTFWnd* cash = label(kCashLB)) {
        cash->fnResizeFontSize(static_cast<int>(record->getCash()), kCashFontLimit);
        cash->setInt(static_cast<int>(record->getCash()));
    }
}
