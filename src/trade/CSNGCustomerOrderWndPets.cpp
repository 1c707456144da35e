// The pets of a guest order: the pet part an order may ask of one of the player's pets (shown from
// level 14, switched off and on by the player) and the VIP pet list, whose choice starts the
// cute-pet special order.
#include "trade/CSNGCustomerOrderWnd.h"

#include <cstdlib>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/PetData.h"
#include "guests/CZQGuestMgr.h"
#include "petcare/PetcareApi.h"
#include "pets/CZQPet.h"
#include "pets/CZQPetMgr.h"
#include "pets/PetInfo.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGTitleMgr.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace {

// The pet list fills from this level on.
constexpr int kPetListLevel = 7;
// A pet needs this much HP to go to a VIP, less its title bonus.
constexpr int kSpecialOrderHp = 10;
// The state of a pet that cannot be sent.
constexpr int kUnsendableState = 3;
// The one-time hint of a pet order, and the scenario types that hold it back.
constexpr int kPetOrderHint = 18;
// The recovery popup of a pet chosen in the order window.
constexpr int kRecoveryKind = 9, kRecoveryQuest = 35;
// The title bonus counted for the pet's sub-species.
constexpr int kTitleBuffKind = 2;

// With no player record the level reads as 0, which is below the pet list's minimum, so the list
// stays unfilled.
int playerLevel()
{
    const UserData* record = cafereq::playerRecord();
    return record ? static_cast<int>(record->getLevel()) : 0;
}

} // namespace

// Turns a row of m_petList into a pet. The list holds pet indices, not pointers, so each call
// looks the pet up again in the manager. A row outside the list gives null, and the callers here
// test for that before they read the pet.
CZQPet* CSNGCustomerOrderWnd::petAt(int index) const
{
    CZQPetMgr* pets = CZQPetMgr::shown();
    if (!pets || index < 0 || static_cast<std::size_t>(index) >= m_petList.size())
        return nullptr;
    return pets->getSearchPetAtIndex(m_petList[static_cast<std::size_t>(index)]);
}

// --- the pet part ---------------------------------------------------------------------------

void CSNGCustomerOrderWnd::fnPetOrderRendering(CZQPet* pet)
{
    setShown(kPetSwitchOff, true);
    if (!pet) {
        // Without a pet the whole part goes dark, including the switch that was shown just above.
        for (int i : {kPetPanel, kPetDetails, kPetSwitchOff, kPetPartOff, kPetPartOn})
            setShown(i, false);
        return;
    }
    setShown(kPetPanel, true);
    CZQBaseSpriteWnd* details = WndAtIndex(kPetDetails);
    if (details)
        details->setVisible(true);
    // With the part declined, the details stay visible but grey, and the early return keeps the
    // hint below from starting for a part that is switched off.
    if (!m_order.petOrderPass) {
        setShown(kPetPartOff, true);
        setShown(kPetPartOn, false);
        if (details)
            details->setGray(true, true);
        return;
    }
    setShown(kPetPartOff, false);
    setShown(kPetPartOn, true);
    if (details)
        details->setGray(false, true);
    auto& hints = questsApi().CSNGCheckQuestMgr;
    auto& quests = questsApi().CSNGNew_QuestMgr;
    const int scenario = quests.getCurrentQuestType(0);
    // Only a scenario of type 0 or 5 with a positive quest index holds the hint back: index 12
    // with type 5 does, while index 0, or index 12 with type 3, lets it through.
    const bool scenarioRuns = quests.getCurrentQuestIndex(0) > 0 && (scenario == 0 || scenario == 5);
    if (hints.getCheckQuest_State(kPetOrderHint) == 1 && !scenarioRuns) {
        hints.CheckQuestIndicator_AtType(kPetOrderHint);
        hints.startTutorial(kPetOrderHint);
    }
}

// Derives m_allHeld from the numbers in the labels, not from the order itself. A visible need of 3
// beside a held count of 2 clears it, while a row whose need label is hidden is skipped, so an
// order with no visible needs counts as fully held. completeGoods reads the result to choose
// between completing and the shortage popup.
void CSNGCustomerOrderWnd::recountAllHeld()
{
    m_allHeld = true;
    for (const CUSTOM_ORDERINFO& row : m_items)
        if (row.need && row.need->isVisible() && row.held &&
            std::atoi(row.need->getString().c_str()) > std::atoi(row.held->getString().c_str()))
            m_allHeld = false;
}

void CSNGCustomerOrderWnd::switchPetPart(bool on)
{
    CZQBaseSpriteWnd* details = WndAtIndex(kPetDetails);
    if (!on) {
        setShown(kPetOnMark, false);
        setShown(kPetOffMark, true);
        // Switching off a part that is already declined leaves its panels as they are.
        if (m_petOrderPass) {
            m_petOrderPass = false;
            setShown(kPetPartOff, true);
            setShown(kPetPartOn, false);
            if (details) {
                details->setVisible(true);
                details->setGray(true, true);
            }
        }
    } else {
        setShown(kPetOnMark, true);
        m_petOrderPass = true;
        setShown(kPetPartOff, false);
        setShown(kPetPartOn, true);
        if (details) {
            details->setVisible(true);
            details->setGray(false, true);
        }
    }
    recountAllHeld();
    // The order copy must follow the flag, because fnPetOrderRendering draws from the copy and
    // completeGoods hands it to fnPetOrderCheck.
    m_order.petOrderPass = m_petOrderPass ? 1 : 0;
    if (CZQGuestMgr* guests = CZQGuestMgr::shared())
        guests->fnPetOrderPassSave(m_order.guestIndex, m_petOrderPass);
}

// --- the VIP pet list -----------------------------------------------------------------------

void CSNGCustomerOrderWnd::fillPetList()
{
    // Emptied before the manager is looked up, so a missing manager leaves an empty list, not the
    // previous one.
    m_petList.clear();
    CZQPetMgr* pets = CZQPetMgr::shown();
    if (!pets)
        return;
    for (const auto& [key, pet] : pets->getPets()) {
        (void)key;
        const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
        const PetData* kind = pet ? pet->getPetData() : nullptr;
        if (info && kind && kind->getKind() != 0 && info->getPetState() != kUnsendableState)
            m_petList.push_back(info->getIndex());
    }
}

void CSNGCustomerOrderWnd::setPetSpecial_ScrollItem()
{
    if (playerLevel() < kPetListLevel)
        return;
    // The list is filled before the scroll window gets its count, since a released row is resolved
    // through m_petList by its position.
    fillPetList();
    if (m_petScroll) {
        m_petScroll->setVisible(true);
        m_petScroll->settotalItemCount(static_cast<unsigned>(m_petList.size()));
        m_petScroll->updateScrollWnd(true, 0);
    }
    if (CZQLabelTTFWnd* caption = label(kPetListCaption)) {
        caption->setVisible(true);
        setLabel(kPetListCaption, kTextPetList);
    }
    setShown(kSpecialBtn, false);
}

void CSNGCustomerOrderWnd::fnPetRowReleased(int index, bool recoveryButton)
{
    CZQPet* pet = petAt(index);
    const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
    if (!info)
        return;
    // A pet with 10 HP goes at once and the order window closes. With 9 HP, or through the
    // recovery button at any HP, the recovery popup opens and this window stays.
    if (!recoveryButton && info->getHP_Current() >= kSpecialOrderHp) {
        CZQGuestMgr* guests = CZQGuestMgr::shared();
        const int number = guests ? guests->getGoCutePetOrderNumber(m_order.guestIndex, info->getIndex()) : 0;
        petcareApi().CSNGSpecialResultWnd.setShow_SpecialResultWnd(true, m_order.guestIndex, pet, number);
        closeWindow();
        return;
    }
    petcareApi().VAZPopupRecovery.fnSetShow_RecoveryPet(true, kRecoveryKind, kRecoveryQuest, pet, false, 0, false);
}

// Callback of the VIP question that picks the pet for the player: the first one in list order with
// enough HP. It opens the same result window as a row chosen by hand.
void CSNGCustomerOrderWnd::fnGetSpecialOrderPetCute(engine::Node*, void*)
{
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!guests || !guests->SerchGuest_atGuestIndex(m_order.guestIndex)) {
        CZQWndControler::messageBox(kTextNotSeatedTitle, kTextNotSeated);
        return;
    }
    const UserData* record = cafereq::playerRecord();
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr;
    const int title = friends && record ? friends->getFriendTitle_At_CafeId(static_cast<int32_t>(record->getBFCafeID())) : 0;
    CSNGTitleMgr* titles = CSNGTitleMgr::getInstance();
    // Filled here as well, because this path can run without the scroll list having been opened.
    fillPetList();
    for (std::size_t i = 0; i < m_petList.size(); ++i) {
        CZQPet* pet = petAt(static_cast<int>(i));
        const PetInfo* info = pet ? pet->getPetInfo() : nullptr;
        if (!info)
            continue;
        const PetData* look = pet->getSkinPetData();
        // The bonus lowers the HP a pet needs: with a bonus of 3, a pet at 7 HP passes and one at
        // 6 is skipped. Without title data or skin data the bonus is 0 and the full 10 applies.
        const int bonus = look && titles ? titles->fnGetPetTitleIndex_for_BuffCount(title, look->getSubSpecies(), kTitleBuffKind) : 0;
        if (info->getHP_Current() < kSpecialOrderHp - bonus)
            continue;
        const int number = guests->getGoCutePetOrderNumber(m_order.guestIndex, info->getIndex());
        petcareApi().CSNGSpecialResultWnd.setShow_SpecialResultWnd(true, m_order.guestIndex, pet, number);
        closeWindow();
        // One pet is enough. Without this return the loop would open the result window again for
        // the next fitting pet, and the no-pet message would follow.
        return;
    }
    CZQWndControler::messageBox(kTextInfoTitle, kTextNoPet);
}
