/*
 * Drives one popup with three uses: picking one of the player's own pets to swap with a hotel
 * lodger, showing the two pets after a swap, and listing what a gacha can draw. The mode given on
 * opening decides which labels, buttons and data appear, and the list rows read that same mode
 * when they are bound. In the picking mode a touched row reports its pet to the popup, which keeps
 * the selection and posts it with the lodger taken from the pet info window. Pets are shown as
 * standing copies, which must be dropped before they are replaced.
 */
#include "petcare/CSNGPetHotelPetSelectWnd.h"

#include <algorithm>

#include "cafe/CafeRequest.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQPetData.h"
#include "data/ObjData.h"
#include "data/PetData.h"
#include "engine/render/LabelTTF.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/CSNGPetHotelWnd.h"
#include "petcare/PetHotelRecords.h"
#include "petcare/PetPreviewCopy.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "quests/QuestsApi.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

constexpr const char* kCategory = "pet_hotel";
constexpr const char* kSwapCommand = "change_pet_at_hotel";
constexpr const char* kSwapGate = "CSNGPetHotelPetSelectWnd:swap";
constexpr const char* kSwapTag = "CSNGPetHotelPetSelectWnd::recive_change_pet";
constexpr const char* kCardIcon = "hotel_icon_petcard_c.spr";
constexpr int kVillageSwap = 114;
constexpr int kCopyDepth = 10;
constexpr unsigned char kFacing = 3;
// Positions of the two pets in the swap result, relative to the stand control that becomes their
// parent.
constexpr engine::Point kFirstCopyAt{100, 20};
constexpr engine::Point kSecondCopyAt{320, 20};
// Pet states and the state-machine state that keep a pet from the hotel.
constexpr uint8_t kOutState = 3;
constexpr uint8_t kBabyState = 5;
constexpr uint16_t kGreetingGuest = PET_FS_INGUESTMOVE;
constexpr int kErrandType = 9;

// Makes a preview of the pet, turns it to the fixed facing and hangs it under parent, so at is in
// the parent's coordinates. Returns null after a message box when no copy could be made. The
// caller keeps the pointer and has to hand it to petpreview::drop later.
CZQPet* standingCopy(CZQPet& pet, engine::Node* parent, engine::Point at)
{
    CZQPet* copy = petpreview::make(pet);
    if (!copy) {
        CZQWndControler::messageBox(CSNGPetHotelPetSelectWnd::kTextNoCopyTitle, CSNGPetHotelPetSelectWnd::kTextNoCopy);
        return nullptr;
    }
    copy->ChangeDirection(kFacing);
    copy->ChangeMotion(1);
    copy->fnChangeParent(parent, kCopyDepth, 0);
    copy->setPosition(at);
    return copy;
}

} // namespace

// === a row =======================================================================================

CSNGPetSelectItemWnd::~CSNGPetSelectItemWnd() = default;

CZQBaseSpriteWnd* CSNGPetSelectItemWnd::getReadChildWnd(int kind, int)
{
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// Binds the row to an entry of the gacha lineup or to one of the swappable pets, depending on the
// popup's mode. The same row windows serve both modes, so each branch sets the icon and the
// selection image itself.
void CSNGPetSelectItemWnd::setItemWnd(int index)
{
    CZQScrollItemWnd::setItemWnd(index);
    CSNGPetHotelPetSelectWnd* list = CSNGPetHotelPetSelectWnd::shared();
    // The old copy and pet go first, ahead of every early return. Otherwise a row bound to a new
    // index would still show the previous pet, and a touch could still select it.
    petpreview::drop(m_copy);
    m_pet = engine::RefPtr<CZQPet>();
    if (!list || index < 0)
        return;
    CZQBaseSpriteWnd* picture = WndAtIndex(kPicture);
    if (list->getMode() == CSNGPetHotelPetSelectWnd::kLineup) {
        setShown(kIcon, false);
        setItemSelectImage(false);
        const auto& rows = list->lineup();
        // The index is known not to be negative here, so the cast keeps its value; only the upper
        // end needs testing.
        if (static_cast<std::size_t>(index) >= rows.size())
            return;
        const HotelGachaItemInfo& row = *rows[static_cast<std::size_t>(index)];
        CZQPetData* pets = CZQPetData::_sm_SharedPetData;
        // The row's value is read as a pet kind only when the row is a pet; for other rows the
        // pointer stays null and the card test below gets its turn.
        const PetData* pet = pets && row.kind == HotelGachaItemInfo::kKindPet ? pets->getPetData(row.value) : nullptr;
        if (picture && pet && !pet->getPetImage_FileName().empty())
            picture->setWndImage(pet->getPetImage_FileName().c_str(),
                                 static_cast<unsigned>(std::max(0, int{pet->getFrameNumber()})), true);
        else if (picture && row.kind == HotelGachaItemInfo::kKindPetCards)
            picture->setWndImage(kCardIcon, 0, true);
        const std::string name = text(row.nameText);
        setLabel(kName, name.empty() ? std::string(" ") : name);
        return;
    }
    // The pets are collected anew at each binding, so the list may have become shorter than the
    // count given to the scroll list. The bounds test leaves such a row without a pet.
    const std::vector<CZQPet*> pets = CSNGPetHotelPetSelectWnd::swappablePets();
    if (static_cast<std::size_t>(index) >= pets.size())
        return;
    CZQPet* pet = pets[static_cast<std::size_t>(index)];
    // The counted reference keeps the pet object alive for as long as the row can be touched.
    m_pet = engine::RefPtr<CZQPet>(pet);
    if (picture) {
        const engine::Size size = picture->getContentSize();
        // Places the copy half a picture width to the right of the picture's position and one full
        // height below it. A picture at (10, 200) sized 80 by 60 puts the copy at (50, 140).
        m_copy = standingCopy(*pet, this, picture->getPosition() + engine::Point{size.width * 0.5f, -size.height});
    }
    setLabel(kName, pet->getPetInfo() ? pet->getPetInfo()->getUserName() : std::string());
    setShown(kIcon, true);
    CZQObjectData* objects = CZQObjectData::_sm_SharedGameObjData;
    // The icon's frame comes from the object entry for the pet kind's errand. Without the object
    // table, the pet's data or a matching entry, the frame is left alone.
    const ObjData* errand = objects && pet->getPetData() ? objects->FindObjData(kErrandType, pet->getPetData()->getErrand()) : nullptr;
    if (CZQBaseSpriteWnd* icon = WndAtIndex(kIcon); icon && errand)
        icon->ChangeFrame(static_cast<unsigned>(std::max(0, int{errand->getSpriteframe()})));
    setItemSelectImage(pet == list->getSelectPet());
}

int CSNGPetSelectItemWnd::EventPro(stWndEventPrc event)
{
    CSNGPetHotelPetSelectWnd* list = CSNGPetHotelPetSelectWnd::shared();
    // Lineup rows are for viewing only, and a row without a pet has nothing to select, so both
    // ignore touches.
    if (event.message != WND_MSG_ENDED || !list || !m_pet || list->getMode() == CSNGPetHotelPetSelectWnd::kLineup)
        return 1;
    list->SelectPet(m_pet.get());
    setItemSelectImage(true);
    return 1;
}

// === the popup ===================================================================================

CSNGPetHotelPetSelectWnd::~CSNGPetHotelPetSelectWnd() = default;

CSNGPetHotelPetSelectWnd* CSNGPetHotelPetSelectWnd::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<CSNGPetHotelPetSelectWnd>(WndSlot::PetHotelPetSelectWnd) : nullptr;
}

CZQBaseSpriteWnd* CSNGPetHotelPetSelectWnd::getReadChildWnd(int kind, int index)
{
    // The row template needs its own class, because SelectPet recognises rows by a dynamic_cast to
    // it.
    if (kind == WND_KIND_SCROLLITEM && index == kRow) {
        auto* row = new CSNGPetSelectItemWnd();
        row->setWindType(WND_KIND_SCROLLITEM);
        return row;
    }
    return makeControlOf(kind, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_SCROLL_OPT});
}

bool CSNGPetHotelPetSelectWnd::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Null if the layout lacks the list; every later use tests for that.
    m_list = dynamic_cast<CZQScrollWnd_Optimization*>(WndAtIndex(kList));
    // Calls the base node's version directly, bypassing any override in the window classes.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// Collects the pets that may move into the hotel, in the order of the manager's container. The
// popup's row count, the row contents and the initial selection all come from this one function,
// so that an index means the same pet in each of them.
std::vector<CZQPet*> CSNGPetHotelPetSelectWnd::swappablePets()
{
    std::vector<CZQPet*> out;
    CZQPetMgr* pets = CZQPetMgr::shown();
    if (!pets)
        return out;
    for (const auto& [key, p] : pets->getPets()) {
        const PetInfo* r = p ? p->getPetInfo() : nullptr;
        // Pets without a record or kind data cannot be described or sent, and one at a match table
        // is busy; kind 0 is left out as well.
        if (!r || !p->getPetData() || p->getPetData()->getKind() == 0 || p->getMatchTable())
            continue;
        // A pet without a state machine passes this test; only one currently in the guest state is
        // held back.
        if (p->getStateMachine() && p->getStateMachine()->getCurrentId() == kGreetingGuest)
            continue;
        if (r->getPetState() == kOutState || r->getPetState() == kBabyState)
            continue;
        out.push_back(p);
    }
    return out;
}

void CSNGPetHotelPetSelectWnd::dropCopies()
{
    for (CZQPet*& c : m_copies)
        petpreview::drop(c);
}

// Opens the popup in one of its modes or closes it. gachaType matters only for the lineup, first
// and second only for the swap result; closing ignores all of them. Any mode other than those two
// is treated as picking a pet.
void CSNGPetHotelPetSelectWnd::setShow_HotelPetSelectWnd(bool show, int mode, int gachaType, CZQPet* first, CZQPet* second)
{
    if (!show) {
        // Closing releases the reference to the chosen pet, so an answer arriving afterwards finds
        // no selection and changes nothing.
        m_selected = engine::RefPtr<CZQPet>();
        dropCopies();
        setVisible(false);
        return;
    }
    if (!getPreLoad()) {
        setVisible(true);
        setVisible(false);
    }
    // Must be set before the list is updated, because the rows ask getMode() to decide what they
    // show.
    m_mode = mode;
    if (WndAtIndex(kTitle) && WndAtIndex(kHint)) {
        if (CZQBaseSpriteWnd* frame = WndAtIndex(kFrame))
            frame->ChangeFrame(mode == kLineup ? 1 : 0);
        if (mode == kLineup) {
            setLabel(kTitle, kTextLineupTitle);
            setLabel(kHint, kTextLineupHint);
            m_lineup.clear();
            // The lineup is stored before the list update for the same reason: the rows fetch
            // their entries from lineup(). Without the hotel window it stays empty.
            if (CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared())
                m_lineup = hotel->getPetGachaItemInfo(gachaType);
            if (!m_lineup.empty() && m_list) {
                m_list->setVisible(true);
                m_list->settotalItemCount(static_cast<unsigned>(m_lineup.size()));
                m_list->updateScrollWnd(true, 0);
            }
            setShown(kClose, false);
            setShown(kSwap, false);
            setShown(kCloseOther, true);
            setShown(kStand, false);
        } else if (mode == kSwapResult) {
            setLabel(kTitle, kTextSwapTitle);
            setLabel(kHint, kTextSwapped);
            if (m_list)
                m_list->setVisible(false);
            setShown(kClose, false);
            setShown(kSwap, false);
            setShown(kCloseOther, true);
            // The result can be shown again without a close in between, so the previous pair is
            // dropped before its pointers are overwritten.
            dropCopies();
            CZQBaseSpriteWnd* stand = WndAtIndex(kStand);
            // Either pet may be null, in which case its place on the stand stays empty.
            if (first && stand)
                m_copies[0] = standingCopy(*first, stand, kFirstCopyAt);
            if (second && stand)
                m_copies[1] = standingCopy(*second, stand, kSecondCopyAt);
            setShown(kStand, true);
        } else {
            setLabel(kTitle, kTextSwapTitle);
            setLabel(kHint, kTextSwapHint);
            const std::vector<CZQPet*> pets = swappablePets();
            if (!pets.empty() && m_list) {
                m_list->setVisible(true);
                m_list->settotalItemCount(static_cast<unsigned>(pets.size()));
                m_list->updateScrollWnd(true, 0);
                // Preselects the first pet, so the swap button works without a touch. It follows
                // the list update because the marks are set on rows that must already hold their
                // pets.
                SelectPet(pets.front());
            }
            setShown(kClose, true);
            setShown(kSwap, true);
            setShown(kCloseOther, false);
            setShown(kStand, false);
        }
    }
    if (CZQWndControler* ctrl = CZQWndControler::sharedUIController())
        ctrl->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
    setVisible(true);
}

// Holds a reference to the pet and puts the selection image on the row showing it, removing it
// from the others. A row without a pet is never marked, not even when pet is null.
void CSNGPetHotelPetSelectWnd::SelectPet(CZQPet* pet)
{
    m_selected = engine::RefPtr<CZQPet>(pet);
    if (m_list)
        for (CZQBaseSpriteWnd* slot : m_list->getSlots())
            if (auto* row = dynamic_cast<CSNGPetSelectItemWnd*>(slot))
                row->setItemSelectImage(row->getSelectPet() && row->getSelectPet() == pet);
}

int CSNGPetHotelPetSelectWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED)
        return 1;
    switch (event.index) {
    case kSwap:
        // With no swappable pet nothing is selected, and the button does nothing.
        if (m_selected)
            send_change_pet_at_hotel();
        break;
    case kClose:
    case kCloseOther: setShow_HotelPetSelectWnd(false, m_mode, 0, nullptr, nullptr); break;
    default: break;
    }
    return 1;
}

// --- pet_hotel/change_pet_at_hotel ---------------------------------------------------------------

void CSNGPetHotelPetSelectWnd::send_change_pet_at_hotel()
{
    CSNGPetHotelPetInfoWnd* info = CSNGPetHotelPetInfoWnd::shared();
    // The lodger to be exchanged is not passed in: it is the one the pet info window currently
    // holds. Without that window or its lodger no request is sent.
    HotelPetInfo* lodger = info ? info->getLodger() : nullptr;
    const PetInfo* r = m_selected ? m_selected->getPetInfo() : nullptr;
    if (m_asked || !r || !lodger)
        return;
    // A pet on a stage or at a toy is bound to that object: it cannot leave for the hotel.
    if (r->getStageObjId() != 0 || r->getPetToy_Index() != 0) {
        CZQWndControler::messageBox(kTextSwapTitle, kTextBusy);
        return;
    }
    RequestParams params(cafereq::playerCafeId());
    // The order is fixed by the request: first the index of the player's pet, then the id of the
    // lodger.
    params.add(r->getIndex()).add(lodger->id);
    // Set from the result of post, so only a request that really started blocks the next one.
    m_asked = cafereq::post(kSwapGate, kCategory, kSwapCommand, params, this,
                            httpresponse_selector(&CSNGPetHotelPetSelectWnd::recive_change_pet), kSwapTag);
}

void CSNGPetHotelPetSelectWnd::recive_change_pet(AsyncHttpClient*, AsyncHttpResponse* response)
{
    // Released before the checks, so a failed swap can be tried again.
    m_asked = false;
    const CurlAnswer reply(response);
    // On failure the popup stays as it is, with the same pet selected, and neither the hotel nor
    // the quest check is touched.
    if (!reply.succeeded() || !m_selected)
        return;
    // Hands over the player's pet that was sent; the hotel window carries out the exchange on the
    // client, and the quest check follows it.
    if (CSNGPetHotelWnd* hotel = CSNGPetHotelWnd::shared())
        hotel->Change_Pet(m_selected.get());
    questsApi().CSNGVillageQuestMgr.CheckVillageQuest(kVillageSwap, 0, 0, 0, 0, 0, 0, 0);
}
