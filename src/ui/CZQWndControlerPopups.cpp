// Shortcuts to the image message box, the review prompt and the connection-failure notice.
#include "app/AppApi.h"
#include "data/CZQLocalizaion.h"
#include "engine/platform/Log.h"
#include "petcare/PetcareApi.h"
#include "quests/QuestsApi.h"
#include "guests/GuestsApi.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQWndControler.h"
#include "ui/VAZReviewPopupWnd.h"

CSNGImageMessageBox* CZQWndControler::getImageMessageBox() const
{
    return getWndAs<CSNGImageMessageBox>(WndSlot::ImageMessageBox);
}

VAZReviewPopupWnd* CZQWndControler::getReviePopupWnd() const { return getWndAs<VAZReviewPopupWnd>(WndSlot::ReviePopupWnd); }

void CZQWndControler::VAZImageMessageBox(int kind, const char* text, engine::Ref* target, engine::SEL_CallFuncND callback)
{
    CSNGImageMessageBox* box = getImageMessageBox();
    // Without the box the request is logged and dropped, and the callback will not be called.
    if (!box) {
        engine::logf("VAZImageMessageBox without an image message box: %s (%d)", text ? text : "", kind);
        return;
    }
    box->VAZImageMessageBox(kind, text, target, callback);
}

void CZQWndControler::fnPopUpGameServerConnectFail() { appApi().CSNGNetworkDelayWnd.fnShowConnectFail(); }

void CZQWndControler::fnReviePopup(bool show)
{
    if (VAZReviewPopupWnd* review = getReviePopupWnd())
        review->fnSetShow(show);
}

// --- HP shortages --------------------------------------------------------------------------------

namespace {

constexpr int kRecoveryType = 9;
constexpr int kHpItems = 35;
constexpr int kLackHpTitle = 145;
constexpr int kTutorialTitle = 556;

// Both shortage methods call this after opening the recovery popup, since it changes the title of
// that popup in place. A null title leaves the popup as it is.
void redLackTitle()
{
    if (CZQLabelTTFWnd* title = petcareApi().VAZPopupRecovery.getTitle()) {
        title->setString(text(kLackHpTitle).c_str());
        title->setLableColor(255, 0, 0, false);
    }
}

} // namespace

void CZQWndControler::fnLackAvataHP()
{
    CZQBaseSpriteWnd* delivery = getWnd(WndSlot::Market_Delivery);
    // The delivery window must exist, though it may be hidden. Its visibility goes along as the
    // last argument and decides whether the popup returns to it.
    if (!delivery)
        return;
    petcareApi().VAZPopupRecovery.fnSetShow_RecoveryAvata(true, kRecoveryType, kHpItems,
                                                          guestsApi().CZQGuestMgr.getAvata(), delivery->isVisible());
    redLackTitle();
}

void CZQWndControler::fnLackPetHP(int, engine::Node* pet)
{
    // Any index other than 0 counts as a running tutorial step. Text 145, the popup's title
    // otherwise, is the body here under title 556, and the pet menu stays as it is.
    if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) != 0) {
        messageBox(kTutorialTitle, kLackHpTitle);
        return;
    }
    CZQBaseSpriteWnd* menu = getWnd(WndSlot::PetMenuWnd);
    // Read once, before the popup opens, so that the return flag given to the popup and the
    // closing of the menu below rest on the same state.
    const bool menuShown = menu && menu->isVisible();
    petcareApi().VAZPopupRecovery.fnSetShow_RecoveryPet(true, kRecoveryType, kHpItems, pet, menuShown, 0, false);
    redLackTitle();
    if (menuShown)
        petcareApi().CSNGPetMenuWnd.setShow_PetMenu(false, nullptr, false);
}
