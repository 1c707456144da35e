/*
 * Shows the results of a pet hotel draw in a row of cells, each either a pet or a number of pet
 * cards. The caller passes the results to fnPetHotelGachaResult10_Show, which makes the window
 * visible, fills one cell per result and may add a message about rooms, depending on m_popupKind.
 * The static index helpers translate a cell number into the ids of its controls. Closing only
 * hides the window.
 */
#include "shop/VAZPetHotelGachaResult_10.h"

#include <algorithm>
#include <string>

#include "data/CZQEffectAction.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "petcare/PetHotelRecords.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQWndControler.h"

namespace {

const engine::Point kScreenCentre{400, 240};
constexpr float kFlyScale = 0.3f;
constexpr int kPetCardEffect = 28;
constexpr const char* kPetCardIcon = "hotel_icon_petcard_c.spr";

} // namespace

VAZPetHotelGachaResult_10::VAZPetHotelGachaResult_10() = default;
VAZPetHotelGachaResult_10::~VAZPetHotelGachaResult_10() = default;

VAZPetHotelGachaResult_10* VAZPetHotelGachaResult_10::shared()
{
    CZQWndControler* c = CZQWndControler::sharedUIController();
    return c ? c->getWndAs<VAZPetHotelGachaResult_10>(WndSlot::PetHotelGachaRestul10) : nullptr;
}

// Cell 0 has its own icon and name ids; the step formula holds from cell 1 on, where the name's id
// is the icon's plus one. Counts follow one formula for all cells.
int VAZPetHotelGachaResult_10::iconIndex(int cell) { return cell == 0 ? kFirstIcon : 42 + kIconStep * cell; }
int VAZPetHotelGachaResult_10::countIndex(int cell) { return kFirstCount + kIconStep * cell; }
int VAZPetHotelGachaResult_10::nameIndex(int cell) { return cell == 0 ? kFirstName : 43 + kIconStep * cell; }
int VAZPetHotelGachaResult_10::badgeIndex(int cell) { return kBadgeFirst + cell; }

// --- layout ---------------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZPetHotelGachaResult_10::getReadChildWnd(int kind, int index)
{
    (void)index;
    return makeControlOf(kind, {WND_KIND_IMAGE, WND_KIND_LABELTTF, WND_KIND_BUTTON});
}

bool VAZPetHotelGachaResult_10::ReadScriptInfo(const char* path)
{
    if (!CZQBaseSpriteWnd::ReadScriptInfo(path))
        return false;
    // Calls the engine's version directly, because the first show reads the layout from within
    // setVisible and must not run its show steps a second time.
    engine::Node::setVisible(false);
    setType(WND_TYPE_POPUP);
    return true;
}

// --- opening --------------------------------------------------------------------------------

void VAZPetHotelGachaResult_10::fnPetHotelGachaResult10_Show(bool show,
                                                             const std::vector<const HotelGachaItemInfo*>& results)
{
    if (!show) {
        setVisible(false);
        return;
    }
    // The first show reads the layout script.
    setVisible(true);
    CZQPetData* pets = CZQPetData::_sm_SharedPetData;
    // Results beyond kCells are dropped, which keeps the index helpers within the window's cells.
    const int n = std::min(static_cast<int>(results.size()), kCells);
    for (int i = 0; i < n; ++i) {
        const HotelGachaItemInfo* result = results[static_cast<std::size_t>(i)];
        CZQBaseSpriteWnd* icon = WndAtIndex(iconIndex(i));
        if (!result) {
            setShown(iconIndex(i), false);
            continue;
        }
        if (result->kind == HotelGachaItemInfo::kKindPet) {
            // For a pet, value is the key of its data; for cards it is their number. A negative
            // frame number is raised to 0 below, as the cast to unsigned would turn -1 into a huge
            // frame.
            const PetData* pet = pets ? pets->getPetData(result->value) : nullptr;
            if (icon && pet && !pet->getPetImage_FileName().empty())
                icon->setWndImage(pet->getPetImage_FileName().c_str(),
                                  static_cast<unsigned>(std::max<int>(pet->getFrameNumber(), 0)), false);
            // Both branches set the count and the badge, since a cell may have held the other kind
            // at the last show. A pet has no count, so its label is emptied.
            setLabel(countIndex(i), std::string());
            setShown(badgeIndex(i), true);
        } else if (result->kind == HotelGachaItemInfo::kKindPetCards) {
            if (icon)
                icon->setWndImage(kPetCardIcon, 0, false);
            // Runs once per card result, so several card cells start several effects. A value of 5
            // goes to the effect and also appears as "x 5" in the cell.
            CZQEffectAction::GetInstance()->SetEffectActionUI(kScreenCentre, kPetCardEffect, kFlyScale, kFlyScale,
                                                              result->value, false);
            setLabel(countIndex(i), "x " + std::to_string(result->value));
            setShown(badgeIndex(i), false);
        }
        // Brings back an icon that a null result hid in an earlier show.
        setShown(iconIndex(i), true);
    }
    // Only these two popup kinds raise a message; with another value the results stand alone.
    if (m_popupKind == kKindRoomsToBuy || m_popupKind == kKindNoRooms)
        CZQWndControler::messageBox(kTextTitle, m_popupKind == kKindRoomsToBuy ? kTextRoomsToBuy : kTextNoRooms);
    // Lets the back key press kClose, which EventPro answers by hiding the window.
    if (CZQWndControler* c = CZQWndControler::sharedUIController())
        c->fnADDCLoseUIInfo(this, kClose, WND_MSG_ENDED);
}

// --- touches --------------------------------------------------------------------------------

int VAZPetHotelGachaResult_10::EventPro(stWndEventPrc event)
{
    if (event.message == WND_MSG_ENDED && event.index == kClose)
        setVisible(false);
    return 1;
}
