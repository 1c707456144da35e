/*
 * Finds the controls that host scripts name and turns them into points to touch. A table pairs
 * each name with a help text and a finder, which looks the node up through the shared windows at
 * the moment it is asked, so no node is kept between frames. locate() uses a target's own point
 * function when it has one; otherwise it takes the centre of the found node, after onScreen() has
 * checked the node and its parents. Finders answer null when a window, row or control is absent,
 * and many also when it is hidden. The point functions instead scan a grid around an object for a
 * spot that the object's own hit test accepts.
 */
#include "ScreenTargets.h"

#include "social/CSNGNewFriendSearch.h"
#include "social/VAZBusOrderHelpFriendWnd.h"
#include "social/VAZRandomFriendWnd.h"

#include "shop/CSNGInAppBonusWnd.h"
#include "shop/CSNGMagicGachaItemWnd.h"
#include "shop/CSNGMagicShopItemWnd.h"
#include "shop/CSNGNPCCardExchangeWnd.h"
#include "shop/CSNGNewMagicShopItemExchange.h"
#include "shop/CSNGNewMagicShopWnd.h"
#include "shop/CSNGPackage_CosWnd.h"
#include "shop/CSNGShopScrollItemWnd.h"
#include "shop/CSNGShopWnd.h"
#include "shop/VAZInAppUINew.h"
#include "shop/VAZNewsWnd.h"
#include "shop/VAZBuyMagicCardsWnd.h"
#include "shop/VAZGachaListWnd.h"
#include "shop/VAZMagicCard.h"
#include "shop/VAZMagicCardPurchase.h"
#include "shop/VAZComponentsWnd.h"
#include "shop/VAZInAppUINew_Event.h"
#include "shop/VAZInAppUINew_GoldCash.h"
#include "shop/VAZInAppUINew_Package.h"
#include "shop/VAZInAppUINew_Special.h"
#include "shop/VAZPackageComponentsWnd.h"
#include "shop/VAZPackageLandMarkBuffWnd.h"
#include "events/CSNGEvent2Wnd.h"
#include "events/CSNGEventWnd.h"
#include "events/MonthEventRows.h"
#include "events/VAZMonthEventHelpWnd.h"
#include "events/VAZMonthEventType2Wnd.h"
#include "events/VAZMonthEventWnd.h"
#include "events/VAZMonthlyEventMissionHelp.h"
#include "shop/VAZPackagePandentBWnd.h"
#include "shop/VAZPackageWnd.h"
#include "shop/VAZPackageWndLayout.h"
#include "shop/VAZPendantUpgradeWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/CZQDownLoadingLayer.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeLayers.h"
#include "social/CSNGMailBoxWnd.h"
#include "social/CSNGRankingWnd.h"
#include "social/VAZBoardWnd.h"
#include "social/VAZCreatePostWnd.h"
#include "social/CSNGFriendvisit.h"
#include "social/CSNGNewFriendScrollItemWnd.h"
#include "social/CSNGNewFriendWnd.h"
#include "social/CSNGPresentItemWnd.h"
#include "social/VAZStampStoreItemWnd.h"
#include "app/WrenfieldScene.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/render/Sprite.h"
#include "guests/CSNGAvataCosItemWnd.h"
#include "guests/CSNGAvataTrainningWnd.h"
#include "guests/CSNGAvataWnd.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "hud/CSNGConfirmItemsWnd.h"
#include "hud/CSNGCongratulationWnd_LevelUp.h"
#include "hud/CSNGOptionWnd.h"
#include "hud/CSNGPutObjectWnd.h"
#include "hud/CSNGRedsignIconsWnd.h"
#include "hud/CZQHudInfoLayer.h"
#include "hud/CSNGBuildGageWnd.h"
#include "hud/CSNGPopUp_Lake.h"
#include "hud/CSNGStroageWnd.h"
#include "outside/CSNGPopUp_Extend.h"
#include "outside/CSNGDummyObjectWnd.h"
#include "outside/CSNGOutFactoryIcons.h"
#include "outside/CSNGOutFactorySlot.h"
#include "outside/CSNGOutFactoryWnd.h"
#include "outside/CSNGUpgradeResultWnd.h"
#include "outside/CZQLaboratoryData.h"
#include "outside/VAZLabPopupWnd.h"
#include "outside/VAZLabScrollItem.h"
#include "outside/VAZLandMarkFlowerBed.h"
#include "outside/VAZLandMarkTreeWnd.h"
#include "outside/VAZLandMarkWnd.h"
#include "outside/VAZNewCafeExtendWnd.h"
#include "outside/VAZUpgradeNewScrollItem.h"
#include "outside/VAZUpgradeNewWnd.h"
#include "hud/CSNGSlot_LakeWnd.h"
#include "hud/VAZPetToyStatus.h"
#include "petcare/CSNGGradeUpWnd.h"
#include "petcare/CSNGNew_PetInfo.h"
#include "petcare/CSNGCarepopupWnd.h"
#include "petcare/CSNGPetBabyCareWnd.h"
#include "petcare/CSNGPetNameingWnd.h"
#include "petcare/CSNGPetMenuWnd.h"
#include "petcare/VAZPetWithPlay.h"
#include "petcare/CSNGDyePetSelectScrollItemWnd.h"
#include "data/ObjData.h"
#include "petcare/CSNGDyeScrollItemWnd.h"
#include "petcare/CSNGPetColorChangeWnd.h"
#include "petcare/CSNGPetColorConfirmWnd.h"
#include "petcare/CSNGPetColorPaletteBuyWnd.h"
#include "petcare/CSNGPetHotelGachaWnd.h"
#include "shop/VAZPetHotelGachaResult_10.h"
#include "petcare/CSNGPetHotelPetCardWnd.h"
#include "petcare/CSNGPetHotelPetSelectWnd.h"
#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/CSNGPetHotelWnd.h"
#include "petcare/CSNGSecretGardenEnterWnd.h"
#include "petcare/CSNGSecretGardenItemWnd.h"
#include "petcare/CSNGSecretGardenWnd.h"
#include "petcare/VAZPopupRecovery.h"
#include "petcare/VAZPopupRecoveryItem.h"
#include "petcare/VAZNextPetInfo.h"
#include "petcare/VAZPetToyPopups.h"
#include "petcare/VAZPopupPetSelect.h"
#include "petcare/VAZPetClassUp.h"
#include "petcare/VAZPetMatchingEffectWnd.h"
#include "petcare/CSNGachaEffectWnd.h"
#include "pets/CZQPetMgr.h"
#include "quests/CSNGDaily_GuideWnd.h"
#include "quests/CSNGTodoListWnd.h"
#include "quests/CSNGCheckQuestWnd.h"
#include "quests/CSNGHelpWnd.h"
#include "quests/CSNGAlbum.h"
#include "quests/CSNGIntroWnd.h"
#include "quests/CSNGNpcStoryWnd.h"
#include "quests/CSNGNew_QuestNpcTalkWnd.h"
#include "quests/CSNGVillageQuestRewardPopupWnd.h"
#include "quests/CSNGVillageQuestWnd.h"
#include "quests/VAZExpertFourthTypeWnd.h"
#include "quests/VAZExpertReward.h"
#include "quests/VAZExpertThirdTypeWnd.h"
#include "quests/VAZExpertWnd.h"
#include "quests/CSNGAttendanceResultWnd.h"
#include "quests/CSNGAttendanceWnd.h"
#include "quests/VAZDailyMissionWnd.h"
#include "app/CSNGManagerCreateWnd.h"
#include "app/CZQHudLoginBtnWnd.h"
#include "shop/SNGADBallonWnd.h"
#include "trade/CAddItemsWnd.h"
#include "trade/CAddSlot.h"
#include "trade/CSNGAddSellStandWnd.h"
#include "trade/CSNGAddWnd_Sell.h"
#include "trade/CSNGAddWnd_Stroage.h"
#include "trade/CSNGPopUp_SellStandWnd.h"
#include "trade/CSNGSellStandWnd.h"
#include "trade/CSellStandItemsWnd.h"
#include "trade/CSlot.h"
#include "trade/VAZCalculator.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "trade/CSNGBusPageWnd.h"
#include "trade/CSNGBusPopupAfter_Wnd.h"
#include "trade/CSNGBusPopupBefore_Wnd.h"
#include "trade/CSNGSpeedyTalkWnd.h"
#include "trade/CSNGSpeedyWnd.h"
#include "trade/CSNGSpeedy_Stroage.h"
#include "trade/CSNGTouristBusWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "trade/CSNGCustomerOrderWnd.h"
#include "trade/CSNGOrderBoardWnd.h"
#include "trade/CSNGOrderPageWnd.h"
#include "shop/VAZCharge.h"
#include "shop/VAZNewMagicShopResultWnd.h"
#include "shop/VAZCountPopupWnd.h"
#include "ui/CSNGImageMessageBox.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQButtonWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "world/VAZPanZoomLayer.h"
#include "trade/CDeliveryItemsWnd.h"
#include "trade/CDelivery_SlotBtn.h"
#include "trade/CSNGIconBack.h"
#include "trade/CSNGMachineWnd.h"
#include "trade/CSNGMarket_Delivery.h"
#include "trade/CSNGMarket_OrderWnd.h"
#include "trade/CProduct_Icon.h"
#include "trade/CProducts_Display.h"
#include "trade/CSNGDeliveryTruckItemWnd.h"

namespace {

// Reaches the sprite in three steps: running scene, its downloading layer, the layer's OK sprite.
// A missing step gives null. Visibility is not tested here; locate() does that for the sprite and
// its parents.
engine::Node* languageOk()
{
    // The cast gives null both for a scene of another class and for no running scene at all, so
    // the one test on the next line covers both.
    auto* scene = dynamic_cast<WrenfieldScene*>(engine::Director::instance().getRunningScene());
    CZQDownLoadingLayer* layer = scene ? scene->getDownLoadingLayer() : nullptr;
    return layer ? layer->getOkSprite() : nullptr;
}

// Reads the button from the shared start window, which may not exist yet or any more. The window's
// and the button's visibility are left to locate().
engine::Node* startButton()
{
    CZQHudLoginBtnWnd* start = CZQHudLoginBtnWnd::shared();
    return start ? start->getStartBtn() : nullptr;
}

// One path for box-ok, box-yes and box-no, which differ only in the index they pass. Controller
// and box may each be missing. A button is returned without a look at its visibility, so when the
// box hides it, the refusal comes from onScreen() in locate().
engine::Node* boxControl(int index)
{
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    CSNGMessageBox* box = ui ? ui->getMessageBox() : nullptr;
    return box ? box->WndAtIndex(index) : nullptr;
}

// Needs only the shared settings window to exist. A control inside a hidden window is still
// returned and is then turned down when locate() walks its parents.
engine::Node* settingsControl(int index)
{
    CSNGOptionWnd* settings = CSNGOptionWnd::shared();
    return settings ? settings->WndAtIndex(index) : nullptr;
}

// The image box is a separate object from the plain message box, with its own getter and its own
// control ids. An index meant for boxControl() must not be passed here.
engine::Node* imageBoxControl(int index)
{
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    CSNGImageMessageBox* box = ui ? ui->getImageMessageBox() : nullptr;
    return box ? box->WndAtIndex(index) : nullptr;
}

// The three balloon targets ask the same popup for different buttons. Which of them is usable
// depends on the balloon, and a hidden one is refused later by locate().
engine::Node* balloonControl(int index)
{
    SNGADBallonWnd* popup = SNGADBallonWnd::shared();
    return popup ? popup->WndAtIndex(index) : nullptr;
}

// The common lookup of the hud- targets. It tests only that the HUD layer exists; whether the
// button or the panel it sits in is shown is decided by onScreen(), so a target inside a closed
// panel gives no point.
engine::Node* hudControl(int index)
{
    CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
    return hud ? hud->WndAtIndex(index) : nullptr;
}

// The buy button of card `card`'s slot in the shown card list, while it shows (an open NPC's).
engine::Node* cardSlotBuy(int card)
{
    // A hidden card window is treated like a missing one, so its list is not even asked for.
    VAZMagicCard* window = VAZMagicCard::shared();
    CZQScrollWnd_Optimization* list = window && window->isVisible() ? window->list() : nullptr;
    if (!list)
        return nullptr;
    // Rows and, inside each row, the slots are tried in turn until a slot lists the card. That
    // first match settles the answer: if its buy button is hidden, the result is null and no
    // further row is looked at.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<VAZMagicCardScrollItemWnd*>(slot); row && row->isVisible())
            for (int i = 0; i < VAZMagicCardScrollItemWnd::kSlots; ++i)
                if (row->cardOf(i) == card) {
                    // kBuy holds control ids by slot position, so it is indexed with i and not
                    // with the card number. Card 5 in a row's first slot uses kBuy[0].
                    CZQBaseSpriteWnd* buy = row->WndAtIndex(VAZMagicCardScrollItemWnd::kBuy[static_cast<std::size_t>(i)]);
                    return buy && buy->isVisible() ? buy : nullptr;
                }
    // No visible row lists the card, or the rows are of another class.
    return nullptr;
}

// A control of the first shown row of a monthly event list (in list order), or the row itself
// with index 0.
engine::Node* monthRowControl(CZQScrollWnd_Optimization* (VAZMonthEventWnd::*list)() const, int index)
{
    // The list arrives as a pointer to a const getter, so the missions, the mileage categories and
    // the mileage goods share this search. (wnd->*list)() calls that getter on the shown window;
    // with no window, or a hidden one, it is not called.
    const VAZMonthEventWnd* wnd = VAZMonthEventWnd::shared();
    CZQScrollWnd_Optimization* scroll = wnd && wnd->isVisible() ? (wnd->*list)() : nullptr;
    if (!scroll)
        return nullptr;
    // The slots are not taken to be in list order. The loop keeps the visible row with the
    // smallest index: for rows with indexes 4, 2 and 3 it first holds 4, then 2, and stays there.
    // Only CZQScrollItemWnd rows are stored here, which is what makes the static_cast back to that
    // class valid.
    CZQBaseSpriteWnd* first = nullptr;
    for (CZQBaseSpriteWnd* slot : scroll->getSlots())
        if (auto* row = dynamic_cast<CZQScrollItemWnd*>(slot); row && row->isVisible() &&
                                                            (!first || row->getCurrentIndex() < static_cast<CZQScrollItemWnd*>(first)->getCurrentIndex()))
            first = row;
    // Handles two cases at once: with no visible row first is null, and index 0 asks for the row
    // itself. Control id 0 can therefore not be reached through this function.
    if (!first || index == 0)
        return first;
    // Only the first row is asked. When its control is hidden the answer is null, even if a later
    // row shows the same control.
    CZQBaseSpriteWnd* control = first->WndAtIndex(index);
    return control && control->isVisible() ? control : nullptr;
}

// A shown control of the type-2 window's first shown normal row.
engine::Node* monthSlotControl(int index)
{
    // The type-2 window is a different class with its own list, so it has its own search instead
    // of a getter passed to monthRowControl().
    const VAZMonthEventType2Wnd* wnd = VAZMonthEventType2Wnd::shared();
    CZQScrollWnd_Optimization* scroll = wnd && wnd->isVisible() ? wnd->getNormalScroll() : nullptr;
    if (!scroll)
        return nullptr;
    // Kept as the row type from the start, so the index comparison needs no cast. As above, the
    // smallest index wins, not the earliest slot.
    CZQScrollItemWnd* first = nullptr;
    for (CZQBaseSpriteWnd* slot : scroll->getSlots())
        if (auto* row = dynamic_cast<CZQScrollItemWnd*>(slot);
            row && row->isVisible() && (!first || row->getCurrentIndex() < first->getCurrentIndex()))
            first = row;
    // The change and the skip button are both asked of this one row. Whichever of them the row
    // hides comes back as null, so a script notices that the slot is in the other state.
    CZQBaseSpriteWnd* control = first ? first->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// The point row's slot of the next point reward while its light shows.
engine::Node* monthNextPointSlot()
{
    // The point list is read only while its window shows; otherwise the scroll pointer stays null
    // and the search ends here.
    const VAZMonthEventWnd* wnd = VAZMonthEventWnd::shared();
    CZQScrollWnd_Optimization* scroll = wnd && wnd->isVisible() ? wnd->getPointScroll() : nullptr;
    if (!scroll)
        return nullptr;
    // The slots of each visible row are tried from 0 upwards and the first visible light decides.
    // kLight and kFrame run in parallel: the light at position s tells that the reward is due, and
    // the frame at the same position s is the node that gets tapped. The two arrays must keep the
    // same order.
    for (CZQBaseSpriteWnd* slot : scroll->getSlots())
        if (auto* row = dynamic_cast<VAZMonthEventPointScrollItem*>(slot); row && row->isVisible())
            for (int s = 0; s < VAZMonthEventPointScrollItem::kSlots; ++s)
                if (CZQBaseSpriteWnd* light = row->WndAtIndex(VAZMonthEventPointScrollItem::kLight[s]); light && light->isVisible())
                    return row->WndAtIndex(VAZMonthEventPointScrollItem::kFrame[s]);
    // No light shows, so there is no reward to tap.
    return nullptr;
}

// A control of an offer popup while it shows.
engine::Node* offerControl(WndSlot slot, int index)
{
    // The window comes from the controller by its slot, so one function serves the pendant,
    // costume, landmark, bonus and monthly windows. The window must be visible; the control itself
    // is not tested, and a hidden one is refused later in locate().
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    CZQBaseSpriteWnd* wnd = ui ? ui->getWnd(slot) : nullptr;
    return wnd && wnd->isVisible() ? wnd->WndAtIndex(index) : nullptr;
}

// A control of the package offer's shown layout, by its three-cell id (the four-cell one's is 100
// higher).
engine::Node* packageControl(int threeCellId)
{
    // The offer window must show before its layouts are asked, since a layout inside a closed
    // offer is no target.
    VAZPackageWnd* offer = VAZPackageWnd::shared();
    if (!offer || !offer->isVisible())
        return nullptr;
    // The two layouts are child windows of the offer, and the first visible one is used, with
    // three cells tried first. Callers pass three-cell ids only: an id of 5 is asked as 5 in the
    // three-cell layout and as 105 in the other. Both layouts must keep that distance of 100 for
    // the shared names to work.
    for (int layout : {VAZPackageWnd::kThreeCells, VAZPackageWnd::kFourCells})
        if (CZQBaseSpriteWnd* shown = offer->WndAtIndex(layout); shown && shown->isVisible())
            return shown->WndAtIndex(layout == VAZPackageWnd::kThreeCells ? threeCellId : threeCellId + 100);
    // The offer is up but neither layout is visible, so there is no button to name.
    return nullptr;
}

// The buy button of row n (from 1) of the pendant list while it shows.
engine::Node* pendantRowBuy(int n)
{
    // Reads the list only from a visible window; a closed one leaves the pointer null.
    VAZPackagePandentBWnd* list = VAZPackagePandentBWnd::shared();
    CZQScrollWnd_Optimization* scroll = list && list->isVisible() ? list->getList() : nullptr;
    if (!scroll)
        return nullptr;
    // Names count rows from 1 and the list counts from 0, so row 1 is index 0. A row that holds no
    // pendant is passed over even when its index fits. The buy button is returned without a
    // visibility test, which locate() makes up for.
    for (CZQBaseSpriteWnd* slot : scroll->getSlots())
        if (auto* row = dynamic_cast<VAZPackagePendentBItemWnd*>(slot);
            row && row->isVisible() && row->getPendant() && row->getCurrentIndex() == n - 1)
            return row->WndAtIndex(VAZPackagePendentBItemWnd::kBuy);
    // Fewer pendants than n, or the row is not among the visible ones.
    return nullptr;
}

// The placement bar, the icon bar, the confirm list and the level-up popup are reached by their
// slot in the controller. It differs from offerControl() in that it does not ask whether the
// window shows.
engine::Node* editControl(WndSlot slot, int index)
{
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    CZQBaseSpriteWnd* wnd = ui ? ui->getWnd(slot) : nullptr;
    // A control of a hidden window can pass here; locate() still refuses it, because onScreen()
    // tests every parent up to the scene.
    return wnd ? wnd->WndAtIndex(index) : nullptr;
}

// Returns the receipt window itself, not a control in it, so locate() aims at the middle of the
// window's own content size.
engine::Node* orderBill()
{
    CZQWndControler* ui = CZQWndControler::sharedUIController();
    return ui ? ui->getWnd(WndSlot::ReceiptWnd) : nullptr;
}

// Looks a control up by its id in the profile window, whichever page is open. A control on a
// hidden page is returned too and turned down by locate().
engine::Node* profileControl(int index)
{
    CSNGAvataWnd* profile = CSNGAvataWnd::shared();
    return profile ? profile->WndAtIndex(index) : nullptr;
}

// The first row the costume list shows (the list leaves out the look worn).
engine::Node* profileCostume()
{
    // The list exists only with the window, so both pointers are tested in turn before any row is
    // read.
    CSNGAvataWnd* profile = CSNGAvataWnd::shared();
    CZQScrollWnd_Optimization* list = profile ? profile->getCosScrollWnd() : nullptr;
    // The list's own visibility stands for its page being open. The window is not tested here;
    // locate() checks it as a parent of the returned row.
    if (!list || !list->isVisible())
        return nullptr;
    // Rows are taken in slot order, not by index, and the first visible row with costume data
    // bound to it is returned. The whole row is the target, so the tap lands in its middle.
    for (CZQBaseSpriteWnd* slot : list->getSlots()) {
        auto* row = dynamic_cast<CSNGAvataCosItemWnd*>(slot);
        if (row && row->isVisible() && row->getCosData())
            return row;
    }
    // The list is open but has no bound, visible row, for instance when there is no costume
    // besides the one worn.
    return nullptr;
}

// Serves the train and close buttons of the stat training popup. A null popup means that it has
// not been opened; visibility is left to locate().
engine::Node* trainingControl(int index)
{
    CSNGAvataTrainningWnd* training = CSNGAvataTrainningWnd::shared();
    return training ? training->WndAtIndex(index) : nullptr;
}

// The four charge- targets share this lookup. The prompt can show different buttons, so a script
// should name the one that fits: a hidden button yields a node here but no point from locate().
engine::Node* chargeControl(int index)
{
    VAZCharge* prompt = VAZCharge::shared();
    return prompt ? prompt->WndAtIndex(index) : nullptr;
}

// Buttons only; the goods pictures of the same popup go through shortageItem(), which also checks
// that the slot lists something.
engine::Node* shortageControl(int index)
{
    CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared();
    return popup ? popup->WndAtIndex(index) : nullptr;
}

// Serves the expand and the close button of the storage window. As with the neighbouring lookups,
// a missing window is the only case refused here.
engine::Node* storageControl(int index)
{
    CSNGStroageWnd* window = CSNGStroageWnd::shared();
    return window ? window->WndAtIndex(index) : nullptr;
}

// This is the popup that the storage window's expand button and the landmark window's upgrade
// buttons lead to, so expand-ok follows either of them in a script.
engine::Node* expandControl(int index)
{
    CSNGPopUp_Extend* popup = CSNGPopUp_Extend::shared();
    return popup ? popup->WndAtIndex(index) : nullptr;
}

// Unlike expandControl() this is the popup that enlarges the cafe itself, with one button per
// direction and a tab for the other currency.
engine::Node* cafeExtendControl(int index)
{
    VAZNewCafeExtendWnd* window = VAZNewCafeExtendWnd::shared();
    return window ? window->WndAtIndex(index) : nullptr;
}

// A control of the shown landmark grade window's tree or flower-bed panel.
engine::Node* landmarkControl(bool bed, int index)
{
    // The window must be visible as well as present, because its panels could otherwise be read
    // while it is closed.
    VAZLandMarkWnd* window = VAZLandMarkWnd::shared();
    if (!window || !window->isVisible())
        return nullptr;
    // The two panels are of different classes, and a conditional expression needs one type, so
    // both branches are cast to the common base. Each panel has its own control ids: the id passed
    // in must belong to the panel that `bed` selects.
    CZQBaseSpriteWnd* panel = bed ? static_cast<CZQBaseSpriteWnd*>(window->getBedPanel())
                                  : static_cast<CZQBaseSpriteWnd*>(window->getTreePanel());
    // The panel may be missing even while the window shows. The button's visibility is checked
    // later by locate().
    return panel ? panel->WndAtIndex(index) : nullptr;
}

// The tool picture the clearing popup shows.
engine::Node* clearingTool()
{
    // Only the popup's existence is tested; whether it shows follows from the picture's parents
    // when locate() runs.
    CSNGDummyObjectWnd* popup = CSNGDummyObjectWnd::shared();
    if (!popup)
        return nullptr;
    // The three pictures are tried in this fixed order, and the first that exists and is visible
    // becomes the start of the drag. A script needs no knowledge of which tool the obstacle asks
    // for.
    for (CZQBaseSpriteWnd* tool : {popup->getItemImgAx(), popup->getItemImgPicKax(), popup->getItemImgSpade()})
        if (tool && tool->isVisible())
            return tool;
    // The popup exists but shows no tool.
    return nullptr;
}

// Common lookup of the pet-menu- targets. The menu must be visible; a button it hides for the
// current pet is returned all the same and then refused by onScreen(), so the script gets no point
// for it.
engine::Node* petMenuControl(int index)
{
    CSNGPetMenuWnd* menu = CSNGPetMenuWnd::shared();
    return menu && menu->isVisible() ? menu->WndAtIndex(index) : nullptr;
}

// The first care icon of the baby care window that is still to be done (shown grey).
engine::Node* babyCareIcon()
{
    // Only a visible care window is searched, so icons of a window closed earlier do not count.
    CSNGPetBabyCareWnd* window = CSNGPetBabyCareWnd::shared();
    if (!window || !window->isVisible())
        return nullptr;
    // icon(k) returns null past the last icon, and that ends the loop, so no count is needed here.
    // The walk starts at 0 and stops at the first icon that is both visible and grey. With icons 0
    // and 1 done and 2 still grey, icon 2 is returned.
    for (int k = 0; CareIcon* icon = window->icon(k); ++k)
        if (icon->isVisible() && icon->isGrey())
            return icon;
    // Nothing is left to do: no visible icon is grey.
    return nullptr;
}

// Serves the rub backdrop and the close button of the care game. The backdrop is a large picture,
// so its centre is a usable starting point for a drag command.
engine::Node* petGameControl(int index)
{
    VAZPetWithPlay* game = VAZPetWithPlay::shared();
    return game && game->isVisible() ? game->WndAtIndex(index) : nullptr;
}

// The item picture of the shortage popup's goods slot k (from 1), while it lists an item.
engine::Node* shortageItem(std::size_t k)
{
    // The popup is the one shortageControl() uses; here its goods slots are read instead of its
    // buttons.
    CSNGPopUp_Lake* popup = CSNGPopUp_Lake::shared();
    // k counts from 1. Zero has to be refused before k - 1 is computed, because std::size_t is
    // unsigned and would wrap round to a huge index. With 5 slots, k = 5 reads element 4 and k = 6
    // gives null.
    if (!popup || !popup->isVisible() || k < 1 || k > popup->getSlots().size())
        return nullptr;
    // The tests above make k - 1 a valid index. The slot pointer itself is used without a null
    // test, so the popup's list must hold real slots.
    CSNGSlot_LakeWnd* slot = popup->getSlots()[k - 1];
    // A slot can be visible without listing an item. The item test keeps such a slot from offering
    // an empty picture to hold or drag.
    return slot->isVisible() && slot->getItem() ? slot->getItemImage() : nullptr;
}

// The gauge must be visible, not merely exist. Its finish button is returned without a further
// test, so the final word on it belongs to locate().
engine::Node* gaugeControl(int index)
{
    CSNGBuildGageWnd* gauge = CSNGBuildGageWnd::shared();
    return gauge && gauge->isVisible() ? gauge->WndAtIndex(index) : nullptr;
}

// A shown control of the shown order board.
engine::Node* boardControl(int index)
{
    // Goes one step further than the plain lookups: window and control must both be visible, so a
    // button that the board hides in its present state gives null at once.
    CSNGOrderBoardWnd* board = CSNGOrderBoardWnd::shared();
    CZQBaseSpriteWnd* control = board && board->isVisible() ? board->WndAtIndex(index) : nullptr;
    // This tests the control's own flag; a hidden group between the board and the control is
    // caught by onScreen() in locate().
    return control && control->isVisible() ? control : nullptr;
}

// The shown page of order slot k + 1 on the shown board.
engine::Node* boardPage(std::size_t k)
{
    // The board must show before its pages are counted.
    CSNGOrderBoardWnd* board = CSNGOrderBoardWnd::shared();
    // k counts from 0 and is unsigned, so one upper bound is enough. With 9 pages, board-page-8 is
    // the last that can answer and board-page-9 gives null.
    if (!board || !board->isVisible() || k >= board->getPages().size())
        return nullptr;
    // An entry of the page list may be null or hidden, for an order slot that shows no page; both
    // cases end as null.
    CSNGOrderPageWnd* page = board->getPages()[k];
    return page && page->isVisible() ? page : nullptr;
}

// A shown control of a shown window.
engine::Node* shownControl(CZQBaseSpriteWnd* window, int index)
{
    // The base of the many targets that name one control of one window. A null window is accepted,
    // so callers can pass W::shared() or a page getter straight in. The window and the control
    // must each be visible; nodes between them are not looked at here.
    CZQBaseSpriteWnd* control = window && window->isVisible() ? window->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// The shown row of a shown list bound to item k (from 0), or null.
template <class Row>
Row* shownRow(CZQScrollWnd_Optimization* list, int k)
{
    // The list's parent is tested as well, so a list on a hidden page gives no row even though the
    // list's own flag may still be set. A list that is attached to nothing is refused for the same
    // reason.
    if (!list || !list->isVisible() || !list->getParent() || !list->getParent()->isVisible())
        return nullptr;
    // A slot counts only if it is of the wanted row class, visible, and bound to item k. The
    // binding is compared, not the position in getSlots(), so the answer does not depend on the
    // order of the slots. k counts from 0 here, unlike in the row searches that subtract 1.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getCurrentIndex() == k)
            return row;
    // Item k does not exist, or no visible row is bound to it at the moment; a script may have to
    // scroll first.
    return nullptr;
}

// A shown control of the guest-book row k (from 0): `a` in layout A, `b` in layout B.
engine::Node* guestRowControl(int k, int a, int b)
{
    // The guest book is one page of the board window, so the board must show before its page is
    // asked for.
    VAZBoardWnd* board = VAZBoardWnd::shared();
    // With the board closed the page stays null, and the row lookup below is skipped.
    VAZGuestBoardWnd* page = board && board->isVisible() ? board->guestPage() : nullptr;
    // shownRow() also checks that the list's parent is visible, which keeps this from finding rows
    // while another tab of the board is open.
    auto* row = page ? shownRow<VAZGuestBoardItemWnd>(page->list(), k) : nullptr;
    // A row without a post id carries no post, so its buttons have nothing to act on.
    if (!row || !row->postId())
        return nullptr;
    // The same button has a different id in each layout, and the row itself tells which layout it
    // uses at this moment.
    const int index = row->layoutA() ? a : b;
    // An index of 0 marks a button that the layout lacks. guest-row-1-notice passes 0 for layout
    // B, so on a layout-B row it yields null instead of asking for control 0. guest-row-1-friend
    // does the same for layout A.
    return index ? shownControl(row, index) : nullptr;
}

// A shown control of the board or trading-forum row k (from 0).
engine::Node* bbsRowControl(int k, int index)
{
    // Both the community board and the trading forum come through boardPage(), so the bbs- names
    // act on whichever of the two tabs is open.
    VAZBoardWnd* board = VAZBoardWnd::shared();
    // Null while the board window is closed, and then no row is searched.
    SNGBBSWnd* page = board && board->isVisible() ? board->boardPage() : nullptr;
    // The row class differs from the guest book's, so the template picks only this page's rows.
    auto* row = page ? shownRow<SNGBBSItemWnd>(page->list(), k) : nullptr;
    // As in the guest book, a row without a post id is refused; the button must also be visible,
    // so the delete button answers only on rows that show it.
    return row && row->postId() ? shownControl(row, index) : nullptr;
}

// The notice row k (from 0) of the shown notices page.
engine::Node* noticeRow(int k)
{
    // The notices page hangs on the same board window, and a closed board ends the search before
    // the page is asked for.
    VAZBoardWnd* board = VAZBoardWnd::shared();
    VAZNotipyBBSWnd* page = board && board->isVisible() ? board->noticePage() : nullptr;
    // The whole row is returned, not a button in it, since a tap anywhere on a notice opens it.
    // There is no post id test here, so a bound, visible row is enough.
    return page ? shownRow<VAZNotyBBSItemWnd>(page->list(), k) : nullptr;
}

// The ranking row k (from 0) of the shown rankings.
engine::Node* rankRow(int k)
{
    // The same list shows whatever tab, period and scope are chosen, so rank-row-1 names the top
    // row of the current choice.
    CSNGRankingWnd* w = CSNGRankingWnd::shared();
    // The window is tested here and the list with its parent inside shownRow(). While a new
    // ranking is loading the list may have no bound rows, and the answer is null.
    return w && w->isVisible() ? shownRow<CSNGRankingScrollItemWnd>(w->list(), k) : nullptr;
}

// The shown row of the toy pet chooser that lists pet n (from 1): its name label, inside the row.
engine::Node* petSelectRow(int n)
{
    // The chooser is one shared popup; its list is read only while the popup is visible.
    VAZPopupPetSelect* chooser = VAZPopupPetSelect::shared();
    CZQScrollWnd_Optimization* list = chooser && chooser->isVisible() ? chooser->getScroll() : nullptr;
    if (!list)
        return nullptr;
    // This row class carries its own row index, which is compared instead of the current index
    // used elsewhere. n counts from 1 and the row index from 0, so petselect-row-1 looks for row
    // index 0.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<VAZPopupPetSelectItem*>(slot); row && row->isVisible() && row->getRowIndex() == n - 1)
            return row->WndAtIndex(VAZPopupPetSelectItem::kName);
    // Fewer than n pets are listed, or that row is not visible.
    return nullptr;
}

// The shown row of mailbox list `list` bound to item k (from 0), or null.
template <class Row>
Row* mailRow(CZQScrollWnd_Optimization* list, int k)
{
    // The caller passes a list it got from the mailbox, and the mailbox is looked up again here to
    // test that it shows. That way the gift and the stamp rows share the check.
    CSNGMailBoxWnd* mail = CSNGMailBoxWnd::shared();
    // Both sections have their own list in the same window. The list's visibility tells which
    // section is open, so a stamp row is not found while the gifts show.
    if (!mail || !mail->isVisible() || !list || !list->isVisible())
        return nullptr;
    // The row class keeps the two kinds of row apart, and the index is compared directly because k
    // counts from 0.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getCurrentIndex() == k)
            return row;
    // The section is closed further down the list, or has fewer than k + 1 items.
    return nullptr;
}

// A control of the friends window's search panel while the search tab shows.
engine::Node* searchControl(int index)
{
    // The friends window has to show; the panel is then tested by shownControl(), which accepts a
    // null panel, so no separate test is needed here.
    CSNGNewFriendWnd* friends = CSNGNewFriendWnd::shared();
    return friends && friends->isVisible() ? shownControl(friends->getSearchPanel(), index) : nullptr;
}

// The request button of the search's result row k (from 0) while it shows.
engine::Node* searchAsk(int k)
{
    // The same window and panel as in searchControl(), but the search continues into the result
    // list.
    CSNGNewFriendWnd* friends = CSNGNewFriendWnd::shared();
    // The panel may be missing while the window is up, so it is tested again before its list is
    // read.
    CSNGNewFriendSearch* panel = friends && friends->isVisible() ? friends->getSearchPanel() : nullptr;
    CZQScrollWnd_Optimization* list = panel ? panel->getScrollWnd() : nullptr;
    // Before a search has brought results the list may be hidden, and then there is no row to ask.
    if (!list || !list->isVisible())
        return nullptr;
    // The result rows are matched by getShownIndex(), which this row class offers, with k from 0:
    // search-row-1-ask passes 0.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CSNGNewFriendSearch_Slot*>(slot); row && row->isVisible() && row->getShownIndex() == k) {
            // Row k alone decides. If it hides its request button the answer is null, and the next
            // row's button is not taken in its place, so a request cannot reach the wrong person.
            CZQBaseSpriteWnd* ask = row->WndAtIndex(CSNGNewFriendSearch_Slot::kRequest);
            return ask && ask->isVisible() ? ask : nullptr;
        }
    // The search found fewer than k + 1 people, or the row is not visible.
    return nullptr;
}

// The take button of the mailbox's gift row k (from 0) while it shows.
engine::Node* mailTake(int k)
{
    // The mailbox is tested before its gift list is read; mailRow() then tests that the window
    // shows.
    CSNGMailBoxWnd* mail = CSNGMailBoxWnd::shared();
    // Searches only rows of the gift class, so the stamp store's rows do not match even if the
    // lists were mixed up.
    auto* row = mail ? mailRow<CSNGPresentItemWnd>(mail->getPresentScrollWnd(), k) : nullptr;
    // The button is taken from the row, so it acts on the gift bound to that row at this moment.
    // After a gift is taken, the same name can stand for the next one.
    CZQBaseSpriteWnd* take = row ? row->WndAtIndex(CSNGPresentItemWnd::kTake) : nullptr;
    // A gift row may hide its take button; then the script gets no point rather than a tap on the
    // bare row.
    return take && take->isVisible() ? take : nullptr;
}

// The mailbox's stamp store row k (from 0) while it shows.
engine::Node* stampRow(int k)
{
    // Shares mailRow() with the gifts but returns the row itself, because the whole row is what
    // one taps to buy a stamp item.
    CSNGMailBoxWnd* mail = CSNGMailBoxWnd::shared();
    return mail ? mailRow<VAZStampStoreItemWnd>(mail->getStampScrollWnd(), k) : nullptr;
}

// Control `index` of the friends window's shown row k (from 0), while it shows.
engine::Node* friendRowControl(int k, int index)
{
    // Each tab of the friends window fills the same list, so a friends-row- name means the row of
    // the open tab.
    CSNGNewFriendWnd* window = CSNGNewFriendWnd::shared();
    // The list is asked only of a visible window.
    CZQScrollWnd_Optimization* list = window && window->isVisible() ? window->getFriendList() : nullptr;
    // On the search tab the results have their own list; this one may then be hidden, which ends
    // the search.
    if (!list || !list->isVisible())
        return nullptr;
    // A row is accepted by its class, visibility and bound index, with k counted from 0.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CSNGNewFriendScrollItemWnd*>(slot);
            row && row->isVisible() && row->getCurrentIndex() == k) {
            // The rows of the tabs differ in the buttons they show: accept and refuse belong to
            // received requests, cancel to sent ones, delete to delete mode. The visibility test
            // below is what tells a script that the button is not on offer in the current tab.
            CZQBaseSpriteWnd* control = row->WndAtIndex(index);
            return control && control->isVisible() ? control : nullptr;
        }
    // Row k is not shown; nothing is said about whether the friend exists.
    return nullptr;
}

// The shown ranking row k (from 0) of a shown cafe event window.
engine::Node* eventRow(CSNGEventWnd* window, int k)
{
    // Both event windows can be passed as CSNGEventWnd, so their ranking rows share this search
    // and the caller chooses the window.
    CZQScrollWnd_Optimization* list = window && window->isVisible() ? window->getRankList() : nullptr;
    // The ranking list must itself be visible, not only the window around it.
    if (!list || !list->isVisible())
        return nullptr;
    // The row is returned whole. A first tap on it only shows its visit button, so a script has to
    // tap again to visit.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CSNGEventItemWnd*>(slot); row && row->isVisible() && row->getCurrentIndex() == k)
            return row;
    // The ranking has fewer than k + 1 entries, or the row is not visible.
    return nullptr;
}

// The shown page of bus order slot k + 1 on the shown bus board.
engine::Node* busPage(int k)
{
    // The bus board finds its page itself through pageOf(), so no index is checked here. k counts
    // from 0: bus-page-0 is order slot 1.
    CSNGTouristBusWnd* board = CSNGTouristBusWnd::shared();
    // The page's own visibility is not tested; an empty or hidden page is refused by locate().
    return board && board->isVisible() ? board->pageOf(k) : nullptr;
}

// The shown goods cell of the express picker's list that shows entry n (from 1, in the list's
// order: row r holds entries 2r + 1 and 2r + 2).
engine::Node* speedyCell(int n = 1)
{
    // The picker contains a goods browser, and the browser contains the list, so three objects
    // have to be present in turn.
    CSNGSpeedyWnd* picker = CSNGSpeedyWnd::shared();
    CSNGSpeedy_Stroage* browser = picker && picker->isVisible() ? picker->getStorage() : nullptr;
    // The list is fetched as a plain control by its id, hence the cast to the scroll class; a
    // missing browser or a control of another class gives null.
    auto* list = browser ? dynamic_cast<CZQScrollWnd_Optimization*>(browser->WndAtIndex(CSNGSpeedy_Stroage::kList)) : nullptr;
    // The lower bound matters for the arithmetic below: n = 0 would give -1 / 2 = 0 and -1 % 2 =
    // -1, which means the second cell of row 0 instead of no cell.
    if (!list || n < 1)
        return nullptr;
    // Two entries share a row. For n = 5, (5 - 1) / 2 gives row 2 and (5 - 1) % 2 gives 0, the
    // first cell; n = 6 gives row 2 again and the second cell.
    const int row = (n - 1) / 2;
    const int cellIndex = (n - 1) % 2 == 0 ? CSpeedyItemsWnd::kFirstCell : CSpeedyItemsWnd::kSecondCell;
    // The rows are searched by their bound index, so the order of the slots does not matter.
    for (CZQBaseSpriteWnd* slot : list->getSlots()) {
        // Cast to the common row base only, which is enough to read the index and the cells.
        auto* items = dynamic_cast<CZQScrollItemWnd*>(slot);
        if (!items || !items->isVisible() || items->getCurrentIndex() != row)
            continue;
        // The cell is looked up in the one matching row, and the search ends there.
        CZQBaseSpriteWnd* cell = items->WndAtIndex(cellIndex);
        // A hidden cell gives null; the second cell of the last row has no entry when the number
        // of goods is odd.
        return cell && cell->isVisible() ? cell : nullptr;
    }
    // The list has no visible row for entry n.
    return nullptr;
}

// A shown control of the shown guest order window.
engine::Node* orderControl(int index)
{
    // Common lookup of the order- targets. Testing the control as well as the window matters here,
    // because the window hides parts by the kind of order, such as the special order or the pet
    // part.
    CSNGCustomerOrderWnd* window = CSNGCustomerOrderWnd::shared();
    CZQBaseSpriteWnd* control = window && window->isVisible() ? window->WndAtIndex(index) : nullptr;
    // The two pet switches are separate controls, so asking for the one that is hidden gives null
    // and shows which state the part is in.
    return control && control->isVisible() ? control : nullptr;
}

// The bubble has one button for toys and another for the matching house. status-tip and
// status-help therefore answer only when the bubble shows the matching kind.
engine::Node* petToyStatusControl(int index)
{
    VAZPetToyStatus* bubble = VAZPetToyStatus::shared();
    CZQBaseSpriteWnd* control = bubble && bubble->isVisible() ? bubble->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// Only the popup's existence is tested; a popup that has been closed but still exists is refused
// in locate().
engine::Node* resultControl(int index)
{
    VAZNewMagicShopResultWnd* popup = VAZNewMagicShopResultWnd::shared();
    return popup ? popup->WndAtIndex(index) : nullptr;
}

// Serves minus, plus, OK and close of the quantity chooser. The chosen count lives in the chooser,
// so a script presses count-plus as often as needed and then count-ok.
engine::Node* countControl(int index)
{
    VAZCountPopupWnd* chooser = VAZCountPopupWnd::shared();
    return chooser ? chooser->WndAtIndex(index) : nullptr;
}

// The first finished-product icon over the production machine, while it shows.
engine::Node* productIcon()
{
    // The machine is looked up afresh on each call, through the same search the script's machine
    // commands can use.
    CSNGCatInnerObj* machine = ScreenTargets::productionMachine();
    // The emptiness test must come first, because front() of an empty container is undefined.
    if (!machine || machine->getCompletProducts().empty())
        return nullptr;
    // get() only borrows the icon; the machine's container keeps owning it. The pointer must not
    // be kept beyond the current step, since collecting the product can remove it.
    CSNGCatInnerObj* icon = machine->getCompletProducts().front().get();
    return icon->isVisible() ? icon : nullptr;
}

// A point the first icon's own hit test takes and, where it can, no interior object's does (the
// world view asks the objects first), the hit nearest the middle of all such hits; searched in the
// space the world view hands the icons, around the machine.
std::optional<engine::Point> productIconPoint()
{
    // The finder returns a plain node, so it is cast back to the object class whose IsTouch() is
    // needed below. A null icon stays null through the cast.
    auto* icon = dynamic_cast<CSNGCatInnerObj*>(productIcon());
    // The machine gives the centre of the search; the icon floats somewhere above it.
    CSNGCatInnerObj* machine = ScreenTargets::productionMachine();
    // The object layer answers which interior object a point would hit, and thus whether the tap
    // would be taken before it reaches the icon.
    const CSNGCatInnerObjMgr* layer = cafe_layers::shown(0);
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // All four objects are needed for the search, and the icon must really be shown. locate() does
    // not call onScreen() for targets with a point function, so the test has to happen here.
    if (!icon || !machine || !layer || !view || !ScreenTargets::onScreen(icon))
        return std::nullopt;
    // Taken as a point in the space of the view, in which the hit tests and the conversion at the
    // end also work.
    const engine::Point at = machine->getPosition();
    // Hits are kept in two groups: free ones, where no interior object answers, and covered ones,
    // where an object would get the tap first.
    std::vector<engine::Point> free, covered;
    // A grid of step 4, 200 to either side and 400 upwards: 101 by 101, or 10201 points. For a
    // machine at (600, 300) it covers x from 400 to 800 and y from 300 to 700. An icon outside
    // that box is not found.
    for (float dy = 0; dy <= 400; dy += 4)
        for (float dx = -200; dx <= 200; dx += 4) {
            // The candidate in view space; it is converted only once, for the chosen point.
            const engine::Point p = at + engine::Point(dx, dy);
            // The object lookup runs only for points the icon accepts, which keeps the costlier
            // test off most of the grid.
            if (icon->IsTouch(p))
                (layer->getInnerObj(p) ? covered : free).push_back(p);
        }
    // An icon drawn over its machine's body is tapped there: the machine's own tap collects too.
    const std::vector<engine::Point>& hits = free.empty() ? covered : free;
    // nearestMiddle() divides by the number of hits, so an empty list must not reach it.
    if (hits.empty())
        return std::nullopt;
    // The hits are in the view's space while a touch is given in world space. The conversion takes
    // the current pan and zoom into account, so the point is good for this frame only.
    return view->convertToWorldSpace(ScreenTargets::nearestMiddle(hits));
}

// The first guest in the cafe whose heart icon (the table pet match) shows.
CZQGuest* heartGuest()
{
    // Without a guest manager there is no cafe to search.
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    if (!guests)
        return nullptr;
    // The guests are tried in the manager's order, and the first that fits is used by both the
    // finder and the point function, so the two agree on the guest.
    for (CZQGuest* guest : guests->getCafeGuests()) {
        // Entries may be null and a guest may have no heart sprite, so each is tested before use.
        engine::Sprite* heart = guest ? guest->getMatchCompleteIcon() : nullptr;
        // The sprite's own flag is the cheap first test; onScreen() then makes sure that the guest
        // and the view around it show too.
        if (heart && heart->isVisible() && ScreenTargets::onScreen(heart))
            return guest;
    }
    // No pet has been matched yet, or the guest with the heart is not shown.
    return nullptr;
}

// The plain finder beside heartIconPoint(). locate() prefers the point function, so this node
// serves those who want the icon itself rather than a place to tap.
engine::Node* heartIcon()
{
    CZQGuest* guest = heartGuest();
    return guest ? guest->getMatchCompleteIcon() : nullptr;
}

// A point of the window the guest's own icon test answers with the heart and no pet's test takes
// (the world view offers a touch to the pets before the guests), the hit nearest the middle of
// all such hits; nullopt when none lies inside the window.
std::optional<engine::Point> heartIconPoint()
{
    // Starts from the same guest as heartIcon().
    CZQGuest* guest = heartGuest();
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // The guest must hang directly in the view: its position is relative to its parent, and the
    // search uses it as a point in the view's space. With another parent the grid would lie in the
    // wrong place.
    if (!guest || !view || guest->getParent() != view)
        return std::nullopt;
    // May be null, in which case no pet can take the touch and the pet tests below are skipped.
    const CZQPetMgr* pets = CZQPetMgr::shown();
    // The window's size bounds the points that a finger could reach.
    const engine::Size window = engine::Director::instance().getWinSize();
    const engine::Point at = guest->getPosition();
    // Collects points in view space, as nearestMiddle() and the final conversion expect.
    std::vector<engine::Point> hits;
    // The step is 2, finer than for the product icon: 201 by 201, or 40401 points, from the
    // guest's position 400 upwards and 200 to either side. The finer grid gives a small heart more
    // points to be hit.
    for (float dy = 0; dy <= 400; dy += 2)
        for (float dx = -200; dx <= 200; dx += 2) {
            // One candidate in the view's space, the space the guest's and the pets' tests are
            // given.
            const engine::Point p = at + engine::Point(dx, dy);
            // An answer of 2 means the heart; any other answer, such as another icon of the guest,
            // drops the point. The pet searches come after it in the expression, so they run only
            // where the heart was hit. Both the pets' icons and their bodies can take a touch
            // away.
            if (guest->HitIcon(p) != 2 || (pets && (pets->getSearchPetIconAtTouch(p) || pets->getSearchPetAtTouch(p))))
                continue;
            // The window test needs world space, as the view may be panned or zoomed.
            const engine::Point onScreen = view->convertToWorldSpace(p);
            // The comparisons are strict, so a point exactly on the window's edge is left out.
            // What is stored is p, not the converted point, because the middle is worked out in
            // view space.
            if (onScreen.x > 0 && onScreen.y > 0 && onScreen.x < window.width && onScreen.y < window.height)
                hits.push_back(p);
        }
    // The heart is outside the window or covered by pets at each grid point. The script gets no
    // point and would have to pan the view first.
    if (hits.empty())
        return std::nullopt;
    // Only the chosen hit is returned in world space, ready for the touch dispatcher.
    return view->convertToWorldSpace(ScreenTargets::nearestMiddle(hits));
}

// The grandfather of the shown own cafe, where his tap opens the express talk.
CZQGuest* grandFather()
{
    // The manager may be missing, and it may have no grandfather; both give null.
    CZQGuestMgr* guests = CZQGuestMgr::shared();
    CZQGuest* grandFar = guests ? guests->getGrandFar() : nullptr;
    // onScreen() covers the case that he exists but another scene or layer is shown.
    return grandFar && ScreenTargets::onScreen(grandFar) ? grandFar : nullptr;
}

// Hands the guest on as the node type that the table's finders return. The tap itself is aimed by
// grandFatherPoint().
engine::Node* grandFatherNode() { return grandFather(); }

// A point of the window on the grandfather's drawn body that his own touch test takes and no
// pet's does (the world view offers a touch to the pets first), the hit nearest the middle of
// all such hits; nullopt when none lies inside the window.
std::optional<engine::Point> grandFatherPoint()
{
    // Already tested as shown by grandFather(), so no second visibility check follows.
    CZQGuest* grandFar = grandFather();
    VAZPanZoomLayer* view = VAZPanZoomLayer::current();
    // As for the heart, his position is only usable as a view point when the view is his direct
    // parent.
    if (!grandFar || !view || grandFar->getParent() != view)
        return std::nullopt;
    // Null when no pet manager is shown; the pet tests are then left out.
    const CZQPetMgr* pets = CZQPetMgr::shown();
    // Used below to drop points outside the window.
    const engine::Size window = engine::Director::instance().getWinSize();
    // The grid is laid around this point, in the space of the view.
    const engine::Point at = grandFar->getPosition();
    // Hits in view space; the world conversion follows once the middle one is chosen.
    std::vector<engine::Point> hits;
    // The box is 100 below to 300 above his position and 150 to either side, in steps of 2: 201 by
    // 151, or 30351 points. It reaches below the position, unlike the icon searches, because the
    // body and not something above it is wanted.
    for (float dy = -100; dy <= 300; dy += 2)
        for (float dx = -150; dx <= 150; dx += 2) {
            // Candidate point handed to both his and the pets' tests.
            const engine::Point p = at + engine::Point(dx, dy);
            // HitsBody() tests the drawn figure, so gaps around it do not count. A point where a
            // pet or its icon would answer is dropped, since the tap would go to the pet.
            if (!grandFar->HitsBody(p) || (pets && (pets->getSearchPetIconAtTouch(p) || pets->getSearchPetAtTouch(p))))
                continue;
            // Converted for the window test only.
            const engine::Point onScreen = view->convertToWorldSpace(p);
            // Strictly inside the window; the edges themselves are left out.
            if (onScreen.x > 0 && onScreen.y > 0 && onScreen.x < window.width && onScreen.y < window.height)
                hits.push_back(p);
        }
    // He stands outside the window or is fully covered by pets. The empty list must not reach
    // nearestMiddle(), which divides by its size.
    if (hits.empty())
        return std::nullopt;
    // The chosen view point in world space, valid for the current pan and zoom.
    return view->convertToWorldSpace(ScreenTargets::nearestMiddle(hits));
}

// A control of one of the trade windows while that window is shown.
template <class W>
engine::Node* tradeControl(int index)
{
    // The window class is the template argument and must offer a static shared(). Despite its name
    // it is used for story, album, pet, upgrade and other windows as well. Both window and control
    // must be visible, and talkNext() depends on that: it moves on to the next control when one
    // comes back null.
    W* window = W::shared();
    CZQBaseSpriteWnd* control = window && window->isVisible() ? window->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// The background of the sell stand's cell at a slot position (1 to 4 in the first two rows).
engine::Node* standCell(int position)
{
    // The stand is searched only while it shows; its scroll list may still be null.
    CSNGSellStandWnd* stand = CSNGSellStandWnd::shared();
    CZQScrollWnd_Optimization* list = stand && stand->isVisible() ? stand->getKioskScroll() : nullptr;
    // Positions start at 1. Zero must be refused because (0 - 1) / 2 is 0 in C++, which would
    // match the first row.
    if (!list || position < 1)
        return nullptr;
    for (CZQBaseSpriteWnd* slot : list->getSlots()) {
        // Rows of another class give null here and are skipped.
        auto* row = dynamic_cast<CSellStandItemsWnd*>(slot);
        // Two positions share a row: 1 and 2 give index 0, 3 and 4 give index 1.
        if (!row || !row->isVisible() || row->getCurrentIndex() != (position - 1) / 2)
            continue;
        // Odd positions are the left cell and even ones the right, so position 3 is the left cell
        // of row 1.
        CSlot* cell = row->cell(position % 2 == 1 ? CSellStandItemsWnd::kLeft : CSellStandItemsWnd::kRight);
        // The cell's background is the node aimed at, because it exists in whichever state the
        // slot is: empty, listed, sold or closed. The cell must be visible before its parts are
        // read.
        CZQBaseSpriteWnd* back = cell && cell->isVisible() ? cell->part(CSlot::kPartBackground) : nullptr;
        // The row was the right one, so the search ends here, with or without a visible
        // background.
        return back && back->isVisible() ? back : nullptr;
    }
    // The stand has no visible row for that position.
    return nullptr;
}

// The first good of the add-item popup's picker.
engine::Node* addGood(int k)
{
    // The popup holds two panes: this picker and the selling pane that addSellControl() reads.
    CSNGAddSellStandWnd* popup = CSNGAddSellStandWnd::shared();
    // The pane is asked only of a visible popup and may itself be null.
    CSNGAddWnd_Stroage* picker = popup && popup->isVisible() ? popup->getStoragePane() : nullptr;
    CZQScrollWnd_Optimization* list = picker ? picker->getList() : nullptr;
    if (!list)
        return nullptr;
    // k counts from 0 here, so the row is k / 2 without a subtraction: goods 0 and 1 are in row 0.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CAddItemsWnd*>(slot); row && row->isVisible() && row->getCurrentIndex() == k / 2) {
            // Even numbers are left and odd ones right, the opposite of standCell(), which counts
            // its positions from 1. add-good-2 passes k = 1 and gets the right cell of row 0.
            CAddSlot* cell = row->cell(k % 2 == 0 ? CAddItemsWnd::kLeft : CAddItemsWnd::kRight);
            // An empty cell may be hidden when there are fewer goods than cells; then there is
            // nothing to pick.
            return cell && cell->isVisible() ? cell : nullptr;
        }
    // The picker has no visible row for good k.
    return nullptr;
}

// The count, price, advertisement, lock and list controls belong to the selling pane and not to
// the popup, so their ids are looked up in the pane. The popup's own close button goes through
// tradeControl() instead.
engine::Node* addSellControl(int index)
{
    CSNGAddSellStandWnd* popup = CSNGAddSellStandWnd::shared();
    CSNGAddWnd_Sell* sell = popup && popup->isVisible() ? popup->getSellPane() : nullptr;
    // The pane's own visibility is not tested; if it is hidden, locate() finds that out through
    // the parents.
    CZQBaseSpriteWnd* control = sell ? sell->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// The keypad's key of a digit: 1 to 9 on keys 1, 3, ..., 17; 0 on key 19.
engine::Node* keypadDigit(int digit)
{
    // Digit 7 gives 2 * 7 - 1 = 13. Zero needs its own case, as the formula would give -1 for it.
    // The argument must be a single digit from 0 to 9.
    return tradeControl<VAZCalculator>(digit == 0 ? 19 : 2 * digit - 1);
}

// Without an illustration the talk has no button: a touch on its text passes it.
engine::Node* talkNext()
{
    using W = CSNGNew_QuestNpcTalkWnd;
    // The button is asked first. tradeControl() returns null for a hidden control, and that is
    // what lets the next candidates be tried.
    if (engine::Node* next = tradeControl<W>(W::kNext))
        return next;
    // The talk has two text controls; the first one that shows is used.
    if (engine::Node* text = tradeControl<W>(W::kText1))
        return text;
    // The last candidate; if it is hidden too, the talk window is closed or still without text,
    // and the answer is null.
    return tradeControl<W>(W::kText2);
}

// The first recipe of the machine window's shown page.
engine::Node* machineRecipe()
{
    // The machine window has several page layouts, and activeIconBack() gives the one in use.
    CSNGMachineWnd* window = CSNGMachineWnd::shared();
    // The layout is asked only of a visible window and may be null.
    CSNGIconBack* layout = window && window->isVisible() ? window->activeIconBack() : nullptr;
    // The first recipe has the same id in each layout of this class, so the id does not depend on
    // the page.
    CZQBaseSpriteWnd* button = layout ? layout->WndAtIndex(CSNGIconBack::kRecipeFirst) : nullptr;
    // A hidden button means that the page offers no recipe in its first place. The returned node
    // is meant as the start of a drag.
    return button && button->isVisible() ? button : nullptr;
}

// The first product of the outside factory window's shown page.
engine::Node* factoryProduct()
{
    // Built like machineRecipe(), but for the outside factories, which have window and layout
    // classes of their own.
    CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
    // The layout in use belongs to the page that shows; it is not read from a closed window.
    CSNGOutFactoryIcons* layout = window && window->isVisible() ? window->activeIcons() : nullptr;
    // kProductFirst is an id of the layout, not of the window, so it has to be asked of the
    // layout.
    CZQBaseSpriteWnd* button = layout ? layout->WndAtIndex(CSNGOutFactoryIcons::kProductFirst) : nullptr;
    // Null when the first product place is hidden.
    return button && button->isVisible() ? button : nullptr;
}

// The cancel button of the outside factory window's queue slot k (1 to 9).
engine::Node* factoryCancel(std::size_t k)
{
    // The queue slots are read from the window itself and not from the page layout.
    CSNGOutFactoryWnd* window = CSNGOutFactoryWnd::shared();
    // k counts from 1 and is unsigned, so 0 must be stopped before k - 1 wraps round. The upper
    // bound is the number of slots the window really holds.
    if (!window || !window->isVisible() || k < 1 || k > window->getSlots().size())
        return nullptr;
    // The index is in range here; the slot pointer is used without a further test.
    CZQBaseSpriteWnd* cancel = window->getSlots()[k - 1]->WndAtIndex(CSNGOutFactorySlot::kCancel);
    // The cancel button is visible only when the slot lets its order be cancelled, so an empty
    // slot gives null.
    return cancel && cancel->isVisible() ? cancel : nullptr;
}

// The row of the facility upgrade window's list bound to entry k - 1.
engine::Node* upgradeRow(int k)
{
    // rows() already returns the right row class, so no cast is needed, unlike in the searches
    // over getSlots().
    VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared();
    if (!window || !window->isVisible())
        return nullptr;
    // The bound entry is compared with k - 1, so upgrade-row-1 is entry 0. The row pointers are
    // used untested and must not be null.
    for (VAZUpgradeNewScrollItem* row : window->rows())
        if (row->isVisible() && row->getCurrentIndex() == k - 1)
            return row;
    // Fewer than k facilities are listed, or the row is not visible.
    return nullptr;
}

// The laboratory tab's row of the buff with sort index k.
// A control of the item shop while it shows.
engine::Node* shopControl(int index)
{
    // Common lookup of the shop-tab- names, which carry the control id in the name itself. Tabs of
    // the side that is not open are returned and then refused by locate().
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    return shop && shop->isVisible() ? shop->WndAtIndex(index) : nullptr;
}

// Row n (from 1) of the item shop's list, or one of its controls.
engine::Node* shopRow(int n, int control)
{
    // The same shop window as in shopControl(); here one of its list rows is wanted.
    CSNGShopWnd* shop = CSNGShopWnd::shared();
    // The shop finds the row itself; n counts from 1, so row 1 is asked as 0. A row that does not
    // exist comes back as null.
    CSNGShopScrollItemWnd* row = shop && shop->isVisible() ? shop->rowAt(n - 1) : nullptr;
    // The icon, the sell and the take-out button are all controls of the row. Sell and take-out
    // belong to the held panel, so a script has to tap the icon first to make that panel show.
    return row ? row->WndAtIndex(control) : nullptr;
}

// A tab of the premium shop while it shows, by its control id.
engine::Node* premiumTab(int index)
{
    // Also serves the close button, which is looked up by its id like a tab.
    VAZInAppUINew* shop = VAZInAppUINew::shared();
    return shop && shop->isVisible() ? shop->WndAtIndex(index) : nullptr;
}

// The control of row n (from 1) of one of the premium shop's lists while that list shows.
template <class Row>
engine::Node* premiumListRow(CZQScrollWnd_Optimization* list, int n, int control)
{
    // The list's visibility tells which tab of the premium shop is open, so a hidden list gives no
    // row.
    if (!list || !list->isVisible())
        return nullptr;
    // The row class must fit the list, as each list has its own. n counts from 1 and the bound
    // index from 0.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<Row*>(slot); row && row->isVisible() && row->getCurrentIndex() == n - 1)
            return row->WndAtIndex(control);
    // The open list has no visible row n.
    return nullptr;
}

// Row n (from 1) of the premium shop's gold or cash list, or of its special, package or event
// list while that shows.
engine::Node* premiumRow(int n)
{
    // One name, such as premium-row-2, stands for a row in whichever tab is open, so the open list
    // has to be found first.
    VAZInAppUINew* shop = VAZInAppUINew::shared();
    if (shop && shop->isVisible()) {
        // The package list is tried first, then the event list, then the special list. Each branch
        // supplies the row class of its list and the control that takes the tap there.
        if (CZQScrollWnd_Optimization* list = shop->getPackageScroll(); list && list->isVisible())
            return premiumListRow<VAZInAppUINew_Package>(list, n, VAZInAppUINew_Package::kPicture);
        // Reached only while the package list is hidden; its rows are tapped on the icon.
        if (CZQScrollWnd_Optimization* list = shop->getEventScroll(); list && list->isVisible())
            return premiumListRow<VAZInAppUINew_Event>(list, n, VAZInAppUINew_Event::kIcon);
        // The special tab's list goes by the name of the buff scroll.
        if (CZQScrollWnd_Optimization* list = shop->getBuffScroll(); list && list->isVisible())
            return premiumListRow<VAZInAppUINew_Special>(list, n, VAZInAppUINew_Special::kItemImage);
        // Gold and cash share one list, which is the remaining case. It needs no test here,
        // because premiumListRow() refuses a null or hidden list itself.
        return premiumListRow<VAZInAppUINew_GoldCash>(shop->getGoldCashScroll(), n, VAZInAppUINew_GoldCash::kItemImage);
    }
    // The premium shop is closed.
    return nullptr;
}

// The buy button the contents popup of a package or an event box shows.
engine::Node* contentsBuy()
{
    // The popup serves both packages and event boxes, so its buy button can be one of three
    // controls.
    VAZPackageComponentsWnd* popup = VAZPackageComponentsWnd::shared();
    if (!popup || !popup->isVisible())
        return nullptr;
    // The three ids are tried in this order and the first visible button is returned. A script can
    // therefore use one name without knowing how the package is sold.
    for (int index : {VAZPackageComponentsWnd::kDiscountBuy, VAZPackageComponentsWnd::kTimedBuy,
                      VAZPackageComponentsWnd::kEventBuy})
        if (CZQBaseSpriteWnd* buy = popup->WndAtIndex(index); buy && buy->isVisible())
            return buy;
    // The popup only lists contents and offers nothing to buy.
    return nullptr;
}

// A button of the buff effects popup while it shows it.
engine::Node* buffPopupButton(int index)
{
    // Used for both buy and close, which lets a script leave the effects popup without a purchase.
    VAZComponentsWnd* popup = VAZComponentsWnd::shared();
    CZQBaseSpriteWnd* button = popup && popup->isVisible() ? popup->WndAtIndex(index) : nullptr;
    // A hidden buy button gives null, so the script does not tap through to what lies below.
    return button && button->isVisible() ? button : nullptr;
}

// Finds a buff of the laboratory tab by the sort index in its data, not by the row's place in the
// list. lab-row-3 therefore means the buff with SortIndex 3 wherever its row stands.
engine::Node* labRow(int k)
{
    // The laboratory is a tab of the facility upgrade window, so it is that window's visibility
    // which counts.
    VAZUpgradeNewWnd* window = VAZUpgradeNewWnd::shared();
    if (!window || !window->isVisible())
        return nullptr;
    // The data pointer is tested before SortIndex is read, since a row may be unbound. The row
    // pointer itself is taken as valid.
    for (VAZLabScrollItem* row : window->labRows())
        if (row->isVisible() && row->getLabData() && row->getLabData()->SortIndex == k)
            return row;
    // No visible row is bound to such a buff; the tab may not be open yet.
    return nullptr;
}

// The first product button of the arrived-goods window's first row.
engine::Node* arrivedGood()
{
    // The window of the goods that trucks have brought.
    CSNGMarket_Delivery* window = CSNGMarket_Delivery::shared();
    // rowOf(0) is the first row. It is null when nothing is left to unload.
    CDeliveryItemsWnd* row = window && window->isVisible() ? window->rowOf(0) : nullptr;
    // The row hands out its buttons by id through button() instead of WndAtIndex().
    CZQBaseSpriteWnd* button = row ? row->button(CDeliveryItemsWnd::kButtonFirst) : nullptr;
    // After the last piece is unloaded the button may be hidden, and the script gets no point.
    return button && button->isVisible() ? button : nullptr;
}

// The first good of the market window's shown page.
engine::Node* marketGood()
{
    // The market window where trucks are loaded, not the arrival window above.
    CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared();
    // Several pages of goods exist, and the one in use is asked of the window.
    CProducts_Display* page = window && window->isVisible() ? window->activeDisplay() : nullptr;
    // The icons of a page are counted from 1, so 1 and not 0 is the first good.
    CProduct_Icon* icon = page ? page->icon(1) : nullptr;
    // The visibility test drops an icon that the page does not use at the moment. The node is a
    // starting point for a drag that loads the good.
    return icon && icon->isVisible() ? icon : nullptr;
}

// The good of the first row of the market window's trucks on the road.
engine::Node* marketTruck()
{
    // The same window as for marketGood(), but its view of trucks under way.
    CSNGMarket_OrderWnd* window = CSNGMarket_OrderWnd::shared();
    // A closed window gives an empty vector, spelled out by type so that both branches of the
    // conditional match. The test below then treats it like a window without trucks.
    const auto rows = window && window->isVisible() ? window->truckRows() : std::vector<CSNGDeliveryTruckItemWnd*>{};
    // front() is reached only for a non-empty list. The picture's visibility is left to locate(),
    // so while the trucks view is not open the target gives no point.
    return rows.empty() ? nullptr : rows.front()->WndAtIndex(CSNGDeliveryTruckItemWnd::kPicture);
}

// A control of the shown village quest window, or of the first sub-quest row that shows it.
engine::Node* questControl(int index)
{
    // For controls of the window itself, such as complete and close. Controls of the sub-quest
    // rows need questRowControl(), as they have ids of their own.
    CSNGVillageQuestWnd* window = CSNGVillageQuestWnd::shared();
    CZQBaseSpriteWnd* control = window && window->isVisible() ? window->WndAtIndex(index) : nullptr;
    // The complete button gives null while it is hidden, which keeps a script from pressing it too
    // early.
    return control && control->isVisible() ? control : nullptr;
}

// Chooses among the rows that show the control, and not simply the first row. With row 0 finished
// and its pay button hidden, and rows 1 and 2 showing theirs, row 1 is used.
engine::Node* questRowControl(int index)
{
    CSNGVillageQuestWnd* window = CSNGVillageQuestWnd::shared();
    // The sub-quest list is read only from a visible window.
    CZQScrollWnd_Optimization* list = window && window->isVisible() ? window->getSubList() : nullptr;
    if (!list)
        return nullptr;
    // Holds the best row so far; the smallest bound index wins, whatever the order of the slots.
    CSNGVillageQuestItemWnd* first = nullptr;
    for (CZQBaseSpriteWnd* slot : list->getSlots()) {
        auto* row = dynamic_cast<CSNGVillageQuestItemWnd*>(slot);
        // Rows must hang in the list's moving window. A spare row that is kept elsewhere can still
        // carry the visible flag and an old index, and the parent test leaves it out.
        if (!row || !row->isVisible() || row->getParent() != list->getMoveWnd())
            continue;
        // Asked of each row before the comparison, so that a row without the button cannot become
        // the first.
        CZQBaseSpriteWnd* control = row->WndAtIndex(index);
        if (control && control->isVisible() && (!first || row->getCurrentIndex() < first->getCurrentIndex()))
            first = row;
    }
    // The control was visible when the row was chosen, so it is looked up once more without a new
    // test.
    return first ? first->WndAtIndex(index) : nullptr;
}

// A shown control of a shown window of the controller.
template <class Window>
engine::Node* shownControl(int index)
{
    // The form for a window class given as a template argument, next to the overload that takes a
    // window pointer. The call picks between them: shownControl<W>(id) comes here, and
    // shownControl(window, id) goes to the other.
    Window* window = Window::shared();
    CZQBaseSpriteWnd* control = window && window->isVisible() ? window->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// The claim marker of the expert window's header while it is claimable, else of its first
// claimable item row.
engine::Node* expertClaim()
{
    // The whole search depends on the expert window being visible.
    VAZExpertWnd* window = VAZExpertWnd::shared();
    if (!window || !window->isVisible())
        return nullptr;
    // The header goes first: if its reward can be claimed, its marker is returned at once and the
    // rows are not looked at. Repeating experts-claim in a script thus takes the header's reward
    // and then works through the rows.
    if (VAZExpertThirdTypeWnd* panel = window->getPanel(); panel && panel->isClaimable())
        return panel->WndAtIndex(VAZExpertThirdTypeWnd::kClaim);
    // Only reached when the header has nothing to claim.
    CZQScrollWnd_Optimization* list = window->getItemList();
    if (!list)
        return nullptr;
    // Holds the claimable row with the smallest index seen so far.
    VAZExpertFourthTypeWnd* first = nullptr;
    for (CZQBaseSpriteWnd* slot : list->getSlots()) {
        auto* row = dynamic_cast<VAZExpertFourthTypeWnd*>(slot);
        // A row must be visible, hang in the moving window and be claimable before its index is
        // compared. With rows 1 and 4 claimable, row 1 is chosen even if row 4 comes first among
        // the slots.
        if (row && row->isVisible() && row->getParent() == list->getMoveWnd() && row->isClaimable() &&
            (!first || row->getCurrentIndex() < first->getCurrentIndex()))
            first = row;
    }
    // The marker is returned without a visibility test; isClaimable() has decided, and locate()
    // checks the rest.
    return first ? first->WndAtIndex(VAZExpertFourthTypeWnd::kClaim) : nullptr;
}

// Aims at a child of the popup instead of the popup itself. Since any release on the popup closes
// it, either of the two labels will do.
engine::Node* expertRewardControl()
{
    VAZExpertReward* popup = VAZExpertReward::shared();
    // The reward count is the first choice, as long as it shows.
    CZQBaseSpriteWnd* control = popup && popup->isVisible() ? popup->WndAtIndex(VAZExpertReward::kRewardCount) : nullptr;
    // Some rewards may show no count; the name label is used then. The popup is tested again
    // because a null control can also mean that the popup is closed.
    return control && control->isVisible() ? control : popup && popup->isVisible() ? popup->WndAtIndex(VAZExpertReward::kName) : nullptr;
}

// A shown control of the shown daily mission window's row at a list position.
engine::Node* dailyRowControl(int position, int index)
{
    // The position counts from 0, so daily-row1 asks for position 0.
    VAZDailyMissionWnd* window = VAZDailyMissionWnd::shared();
    // The mission list is read only from a visible window.
    CZQScrollWnd_Optimization* list = window && window->isVisible() ? window->getList() : nullptr;
    if (!list)
        return nullptr;
    for (CZQBaseSpriteWnd* slot : list->getSlots()) {
        auto* row = dynamic_cast<VAZDailyMissionItemWnd*>(slot);
        // Rows are matched by getListPosition(), the place in the list as shown, and must hang in
        // the moving window. After the list is sorted anew, the same name can mean another
        // mission.
        if (!row || !row->isVisible() || row->getParent() != list->getMoveWnd() || row->getListPosition() != position)
            continue;
        // The gauge is asked for a claim and the guide button for help; both come from the same
        // row.
        CZQBaseSpriteWnd* control = row->WndAtIndex(index);
        // The row was found, so a hidden control ends the search with null and does not fall to
        // the next row.
        return control && control->isVisible() ? control : nullptr;
    }
    // No visible row stands at that position.
    return nullptr;
}

// The popup that a mission's guide button opens. Since any release on it guides, the go button is
// simply a well-defined place to touch.
engine::Node* guidePopupControl(int index)
{
    CSNGDaily_GuideWnd* popup = CSNGDaily_GuideWnd::shared();
    CZQBaseSpriteWnd* control = popup && popup->isVisible() ? popup->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// The go button of the to-do list's row of an entry kind (0: the first row).
engine::Node* todoRowGo(int kind)
{
    // Reads the list window only while it shows.
    CSNGTodoListWnd* list = CSNGTodoListWnd::shared();
    CZQScrollWnd_Optimization* scroll = list && list->isVisible() ? list->getList() : nullptr;
    if (!scroll)
        return nullptr;
    for (CZQBaseSpriteWnd* slot : scroll->getSlots()) {
        auto* row = dynamic_cast<CSNGTodoListItemWnd*>(slot);
        // A row without an entry has to be skipped before the kind is read through the entry
        // pointer below.
        if (!row || !row->isVisible() || row->getParent() != scroll->getMoveWnd() || !row->getEntry())
            continue;
        if (kind == 0 || row->getEntry()->kind == kind)
            return row->WndAtIndex(CSNGTodoListItemWnd::kGo);
    }
    // No row of that kind is listed.
    return nullptr;
}

// The reward popup has a confirm button that is tested for visibility, so a script cannot confirm
// before the popup offers it.
engine::Node* rewardPopupControl(int index)
{
    CSNGVillageQuestRewardPopupWnd* popup = CSNGVillageQuestRewardPopupWnd::shared();
    CZQBaseSpriteWnd* control = popup && popup->isVisible() ? popup->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// A control of the recovery popup while it shows.
engine::Node* recoveryControl(int index)
{
    // Serves use and close. The use button acts on the row chosen before, so recovery-row-k has to
    // be tapped first.
    VAZPopupRecovery* popup = VAZPopupRecovery::shared();
    CZQBaseSpriteWnd* control = popup && popup->isVisible() ? popup->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// The recovery popup's row bound to list entry k - 1 (the advertisement row first when it shows).
engine::Node* recoveryRow(int k)
{
    // The same popup as in recoveryControl(), searched for its list rows.
    VAZPopupRecovery* popup = VAZPopupRecovery::shared();
    CZQScrollWnd_Optimization* list = popup && popup->isVisible() ? popup->getList() : nullptr;
    if (!list)
        return nullptr;
    // The row must be visible, hang in the moving window and be bound to k - 1. When the
    // advertisement row shows it is entry 0, and each item then moves one name down: the first
    // item is recovery-row-2.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<VAZPopupRecoveryItem*>(slot);
            row && row->isVisible() && row->getParent() == list->getMoveWnd() && row->getCurrentIndex() == k - 1)
            return row;
    // The list is shorter than k, or the row is a spare one outside the moving window.
    return nullptr;
}

// A control of the dye salon, or of its confirm popup, while it shows.
engine::Node* dyeControl(int index)
{
    // The dye button and the mode switch belong to the salon window itself. The confirm popup and
    // the palette purchase are windows of their own, with dyeConfirmOk() and paletteBuy().
    CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared();
    CZQBaseSpriteWnd* control = salon && salon->isVisible() ? salon->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// --- the mystery store ---

CZQBaseSpriteWnd* storeShown()
{
    // Returns the store as the base class, which is all the lookups below need; null stands for a
    // missing or a hidden store alike.
    CSNGNewMagicShopWnd* store = CSNGNewMagicShopWnd::shared();
    return store && store->isVisible() ? store : nullptr;
}

// A control must be visible as well as the store, and storePage() builds on this null answer when
// it chooses between title and radio.
engine::Node* storeControl(int index)
{
    CZQBaseSpriteWnd* store = storeShown();
    return store ? shownControl(store, index) : nullptr;
}

// The page radio or tab title that opens a store page.
engine::Node* storePage(int page)
{
    // Maps a page number to the control that opens it. Page 4 has no case, so it falls to the
    // default like any unknown number.
    switch (page) {
    case 0: return storeControl(CSNGNewMagicShopWnd::kRadioShop);
    case 1: {
        // The title shows on the exchange and trade pages; elsewhere the exchange radio leads there.
        engine::Node* title = storeControl(CSNGNewMagicShopWnd::kExchangeTitle);
        // onScreen() is asked in addition to the control's own flag, since the title may be
        // flagged visible inside a hidden group. In that case the radio is used, which would not
        // happen if the title were returned and only refused later.
        return title && ScreenTargets::onScreen(title) ? title : storeControl(CSNGNewMagicShopWnd::kRadioExchange);
    }
    // Only the title leads to the trade page, so from the shop page a script has to open page 1
    // first for the title to show.
    case 2: return storeControl(CSNGNewMagicShopWnd::kTradeTitle);
    case 3: return storeControl(CSNGNewMagicShopWnd::kRadioGacha);
    case 5: return storeControl(CSNGNewMagicShopWnd::kRadioExchange5);
    case 6: return storeControl(CSNGNewMagicShopWnd::kRadioExchange6);
    // Unknown pages give null, which reads as not on screen.
    default: return nullptr;
    }
}

// The shown row k (from 1) of one of the store's lists.
template <class RowWnd>
RowWnd* storeRow(int listIndex, int k)
{
    // The three lists of the store are controls with ids of their own, so the caller passes the
    // list's id and the matching row class.
    CZQBaseSpriteWnd* store = storeShown();
    // WndAtIndex() returns the base class; the cast also gives null if the id names something
    // other than a list.
    auto* list = store ? dynamic_cast<CZQScrollWnd_Optimization*>(store->WndAtIndex(listIndex)) : nullptr;
    // Each page shows its own list, so a hidden list means that another page is open.
    if (!list || !list->isVisible())
        return nullptr;
    // k counts from 1 and the bound index from 0. The typed row is returned so that callers can
    // ask for the controls of that class.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<RowWnd*>(slot); row && row->isVisible() && row->getCurrentIndex() == k - 1)
            return row;
    // The list has no visible row k.
    return nullptr;
}

// The row itself is tapped, which opens the buy popup; the purchase follows with store-buy.
engine::Node* storeShopRow(int k) { return storeRow<CSNGMagicShopItemWnd>(CSNGNewMagicShopWnd::kShopList, k); }

// The box's draw button is wanted, not the row, so a box whose draw is hidden gives null.
engine::Node* storeBox(int k)
{
    CSNGMagicGachaItemWnd* row = storeRow<CSNGMagicGachaItemWnd>(CSNGNewMagicShopWnd::kGachaList, k);
    // The id belongs to the gacha row class, which is why storeRow() returns the row with its
    // type.
    CZQBaseSpriteWnd* draw = row ? row->WndAtIndex(CSNGMagicGachaItemWnd::kDraw) : nullptr;
    return draw && draw->isVisible() ? draw : nullptr;
}

// The buy button an exchange row shows: with a price or without.
engine::Node* storeExchange(int k)
{
    // The exchange rows have two buy buttons for the same place, of which the row shows one.
    CSNGNewMagicShopItemExchange* row = storeRow<CSNGNewMagicShopItemExchange>(CSNGNewMagicShopWnd::kExchangeList, k);
    if (!row)
        return nullptr;
    // The button without a price is tried first, and the first visible one is returned. A script
    // can use one name for both kinds of row.
    for (int index : {CSNGNewMagicShopItemExchange::kFree, CSNGNewMagicShopItemExchange::kBuy})
        if (CZQBaseSpriteWnd* buy = row->WndAtIndex(index); buy && buy->isVisible())
            return buy;
    // The row shows neither button, so nothing can be exchanged there now.
    return nullptr;
}

// The trade panel's button to kind index k.
engine::Node* storeTrade(int k)
{
    // The position in this array is the kind index: 0 is the rarest kind and 3 the common card.
    // The order has to stay in step with the store-trade- names.
    static constexpr int buttons[] = {CSNGNPCCardExchangeWnd::kToRarest, CSNGNPCCardExchangeWnd::kToKind1,
                                      CSNGNPCCardExchangeWnd::kToKind2, CSNGNPCCardExchangeWnd::kToCommon};
    CZQBaseSpriteWnd* store = storeShown();
    // The trade panel is a child window of the store and has its own control ids.
    CZQBaseSpriteWnd* panel = store ? store->WndAtIndex(CSNGNewMagicShopWnd::kCardTrade) : nullptr;
    // The range of k is checked before the array is read below; it must be changed together with
    // the number of buttons.
    if (!panel || !panel->isVisible() || k < 0 || k > 3)
        return nullptr;
    CZQBaseSpriteWnd* button = panel->WndAtIndex(buttons[k]);
    // A kind that cannot be traded for may have its button hidden; the result is null then.
    return button && button->isVisible() ? button : nullptr;
}

// Makes the same tests as tradeControl(): window and control have to be visible. The hotel lookups
// go through it as well, and their fallbacks rely on null for a closed popup.
template <class W>
engine::Node* gardenControl(int index)
{
    W* w = W::shared();
    CZQBaseSpriteWnd* control = w && w->isVisible() ? w->WndAtIndex(index) : nullptr;
    return control && control->isVisible() ? control : nullptr;
}

// The dig window's pet row bound to pet k - 1, or its recovery button.
engine::Node* gardenPetRow(int k, bool recover)
{
    // The dig window, not the entry window that comes before it.
    CSNGSecretGardenWnd* garden = CSNGSecretGardenWnd::shared();
    CZQScrollWnd_Optimization* list = garden && garden->isVisible() ? garden->getPetList() : nullptr;
    // The pet list may be hidden while the window shows; then no pet can be sent.
    if (!list || !list->isVisible())
        return nullptr;
    // Only rows with a pet bound to them count. k counts from 1, so garden-pet-1 is index 0.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CSNGSecretGardenItemWnd*>(slot);
            row && row->isVisible() && row->getPet() && row->getCurrentIndex() == k - 1) {
            // The same row serves two targets: the row itself sends the pet to dig, and the button
            // inside it restores the pet.
            if (!recover)
                return row;
            // Asked only when the recovery button is wanted.
            CZQBaseSpriteWnd* button = row->WndAtIndex(CSNGSecretGardenItemWnd::kRecover);
            // A pet that is not tired may hide its recovery button; null is returned and no other
            // row is tried.
            return button && button->isVisible() ? button : nullptr;
        }
    // There are fewer than k pets, or the row has none bound.
    return nullptr;
}

// The pet hotel's controls: the first shown of the popups asked, top popup first.
template <class W>
engine::Node* hotelControl(int index)
{
    // Only forwards to gardenControl(). The order of the popups comes from the callers, which ask
    // the topmost one first.
    return gardenControl<W>(index);
}

// The sale popup lies over the lodger info, so it has to be asked first. A script can name
// info-sell twice: the first tap opens the sale popup from the info, the second one sells.
engine::Node* hotelSell()
{
    if (engine::Node* ok = hotelControl<CSNGPetHotelSellWnd>(CSNGPetHotelSellWnd::kSell))
        return ok;
    // Used only while the sale popup is closed.
    return hotelControl<CSNGPetHotelPetInfoWnd>(CSNGPetHotelPetInfoWnd::kSell);
}

// Works like hotelSell(): the room popup's buy button comes before the hotel page's room button,
// so the same name first opens the popup and then buys.
engine::Node* hotelRoomBuy()
{
    if (engine::Node* buy = hotelControl<CSNGPetHotelAddSlotWnd>(CSNGPetHotelAddSlotWnd::kBuy))
        return buy;
    // The page's own button, when no room popup covers it.
    return hotelControl<CSNGPetHotelWnd>(CSNGPetHotelWnd::kRoomBuyBtn);
}

// The confirm popup is a separate shared window; while it is closed the target gives null, even
// though the dye salon below it shows.
engine::Node* dyeConfirmOk()
{
    CSNGPetColorConfirmWnd* confirm = CSNGPetColorConfirmWnd::shared();
    CZQBaseSpriteWnd* ok = confirm && confirm->isVisible() ? confirm->WndAtIndex(CSNGPetColorConfirmWnd::kOk) : nullptr;
    // Both the popup and its OK must be visible.
    return ok && ok->isVisible() ? ok : nullptr;
}

// Like dyeConfirmOk(), for the popup that sells a palette.
engine::Node* paletteBuy()
{
    CSNGPetColorPaletteBuyWnd* palette = CSNGPetColorPaletteBuyWnd::shared();
    CZQBaseSpriteWnd* buy = palette && palette->isVisible() ? palette->WndAtIndex(CSNGPetColorPaletteBuyWnd::kBuy) : nullptr;
    // A missing, closed or button-less popup all end as null, which a script sees as not on
    // screen.
    return buy && buy->isVisible() ? buy : nullptr;
}

// Row k (from 1) of one of the dye salon's lists.
template <class RowWnd>
engine::Node* dyeRow(int listIndex, int k)
{
    // The pets and the materials are two lists of the same salon, chosen by the list's control id
    // together with the row class.
    CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared();
    // The list is fetched only from a visible salon. The cast gives null for an id that is not a
    // list.
    auto* list = salon && salon->isVisible() ? dynamic_cast<CZQScrollWnd_Optimization*>(salon->WndAtIndex(listIndex))
                                             : nullptr;
    if (!list)
        return nullptr;
    // The parent test leaves out spare rows that are not in the list's moving window. k counts
    // from 1: dye-material-2 is the row bound to index 1.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<RowWnd*>(slot);
            row && row->isVisible() && row->getParent() == list->getMoveWnd() && row->getCurrentIndex() == k - 1)
            return row;
    // No such pet or material is shown, or the salon is in the mode that hides the list's rows.
    return nullptr;
}

// The salon button of the dye salon's salon row (the dye of frame 1), while it shows.
engine::Node* dyeSalonWay()
{
    // Searches the material list directly, because the row is known by its data and not by its
    // place.
    CSNGPetColorChangeWnd* salon = CSNGPetColorChangeWnd::shared();
    // The same two steps as in dyeRow(): a visible salon, then the list by its id.
    auto* list = salon && salon->isVisible()
                     ? dynamic_cast<CZQScrollWnd_Optimization*>(salon->WndAtIndex(CSNGPetColorChangeWnd::kMaterialList))
                     : nullptr;
    if (!list)
        return nullptr;
    // The row's object data must be there before its sprite frame is read. Frame 1 marks the salon
    // row. Unlike in dyeRow(), a matching row with a hidden button does not end the search; the
    // loop goes on.
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CSNGDyeScrollItemWnd*>(slot);
            row && row->isVisible() && row->getParent() == list->getMoveWnd() && row->getObjData() &&
            row->getObjData()->getSpriteframe() == 1)
            if (CZQBaseSpriteWnd* way = row->WndAtIndex(CSNGDyeScrollItemWnd::kSalon); way && way->isVisible())
                return way;
    // No material row leads to the pet salon at the moment.
    return nullptr;
}

// Sized by its entries, so a new target is one line.
const auto kTargets = std::to_array<ScreenTargets::Target>({
    {"pet-menu-feed", "the feed button (1) of the pet menu", [] { return petMenuControl(CSNGPetMenuWnd::kFeed); }},
    {"pet-menu-errand", "the errand button (2) of the pet menu", [] { return petMenuControl(CSNGPetMenuWnd::kErrand); }},
    {"pet-menu-info", "the info button (3) of the pet menu", [] { return petMenuControl(CSNGPetMenuWnd::kInfo); }},
    {"pet-menu-baby", "the gauge frame (7) of the pet menu: a baby's care window",
     [] { return petMenuControl(CSNGPetMenuWnd::kGaugeFrame); }},
    {"baby-care-icon", "the first care icon still to be done of the baby care window (the current care)", babyCareIcon},
    {"care-rub", "the picture (1) of the touch-care popup: a drag over it rubs the baby",
     [] { return tradeControl<CSNGCarepopupWnd>(CSNGCarepopupWnd::kTouchImage); }},
    {"baby-care-close", "the close button (26) of the baby care window",
     [] { return tradeControl<CSNGPetBabyCareWnd>(CSNGPetBabyCareWnd::kClose); }},
    {"pet-menu-walk", "the walk button (24) of the pet menu", [] { return petMenuControl(CSNGPetMenuWnd::kWalk); }},
    {"pet-menu-play", "the play button (29) of the pet menu (a care game of a drawn kind)",
     [] { return petMenuControl(CSNGPetMenuWnd::kPlay); }},
    {"pet-menu-sofa", "the sofa button (39) of the pet menu", [] { return petMenuControl(CSNGPetMenuWnd::kSofa); }},
    {"pet-menu-dye", "the dye button (54) of the pet menu", [] { return petMenuControl(CSNGPetMenuWnd::kDye); }},
    {"recovery-row-1", "the first row of the recovery popup (the advertisement row when one is ready)",
     [] { return recoveryRow(1); }},
    {"recovery-row-2", "its second row", [] { return recoveryRow(2); }},
    {"recovery-row-3", "its third row", [] { return recoveryRow(3); }},
    {"recovery-row-4", "its fourth row", [] { return recoveryRow(4); }},
    {"recovery-use", "the use button (23) of the recovery popup: the chosen item or the advertisement",
     [] { return recoveryControl(VAZPopupRecovery::kUse); }},
    {"recovery-close", "the close button (50) of the recovery popup",
     [] { return recoveryControl(VAZPopupRecovery::kClose); }},
    {"dye-pet-1", "the first pet of the dye salon's list",
     [] { return dyeRow<CSNGDyePetSelectScrollItemWnd>(CSNGPetColorChangeWnd::kPetList, 1); }},
    {"dye-pet-2", "its second pet", [] { return dyeRow<CSNGDyePetSelectScrollItemWnd>(CSNGPetColorChangeWnd::kPetList, 2); }},
    {"dye-material-1", "the first dye material of the dye salon's list",
     [] { return dyeRow<CSNGDyeScrollItemWnd>(CSNGPetColorChangeWnd::kMaterialList, 1); }},
    {"dye-material-2", "its second material", [] { return dyeRow<CSNGDyeScrollItemWnd>(CSNGPetColorChangeWnd::kMaterialList, 2); }},
    {"dye-material-3", "its third material", [] { return dyeRow<CSNGDyeScrollItemWnd>(CSNGPetColorChangeWnd::kMaterialList, 3); }},
    {"dye-button", "the dye button (24) of the dye salon", [] { return dyeControl(CSNGPetColorChangeWnd::kDyeBtn); }},
    {"dye-ok", "the OK button (6) of the dye salon's confirm popup", dyeConfirmOk},
    {"dye-mode", "the dye salon's mode switch (7): material mode <-> palette mode",
     [] { return dyeControl(CSNGPetColorChangeWnd::kSwitchMode); }},
    {"palette-buy", "the buy button (71) of the dye salon's palette purchase popup", paletteBuy},
    {"dye-salon-way", "the salon button (9) of the dye salon's salon row: the way to the pet salon", dyeSalonWay},
    {"store-page-0", "the mystery store's shop radio (317): page 0", [] { return storePage(0); }},
    {"store-page-1", "the mystery store's exchange title (306), else its exchange radio (319): page 1",
     [] { return storePage(1); }},
    {"store-page-2", "the mystery store's card trade title (307): page 2", [] { return storePage(2); }},
    {"store-page-3", "the mystery store's gacha radio (362): page 3", [] { return storePage(3); }},
    {"store-page-5", "the mystery store's radio of page 5 (321)", [] { return storePage(5); }},
    {"store-page-6", "the mystery store's radio of page 6 (361)", [] { return storePage(6); }},
    {"store-row-1", "the first row of the mystery store's shop page: its buy popup", [] { return storeShopRow(1); }},
    {"store-row-2", "its second row", [] { return storeShopRow(2); }},
    {"store-row-3", "its third row", [] { return storeShopRow(3); }},
    {"store-plus", "the plus button (116) of the mystery store's buy popup: one piece more",
     [] { return storeControl(CSNGNewMagicShopWnd::kBuyPlus); }},
    {"store-buy", "the buy button (123) of the mystery store's buy popup",
     [] { return storeControl(CSNGNewMagicShopWnd::kBuySend); }},
    {"store-box-1", "the draw button of the mystery store's first gacha box", [] { return storeBox(1); }},
    {"store-box-2", "its second box", [] { return storeBox(2); }},
    {"store-box-3", "its third box", [] { return storeBox(3); }},
    {"store-box-4", "its fourth box", [] { return storeBox(4); }},
    {"store-exchange-1", "the buy button (27 or 48) of the mystery store's first exchange row", [] { return storeExchange(1); }},
    {"store-exchange-2", "its second row", [] { return storeExchange(2); }},
    {"store-exchange-3", "its third row", [] { return storeExchange(3); }},
    {"store-trade-0", "the card trade's button to the rarest kind (33)", [] { return storeTrade(0); }},
    {"store-trade-1", "its button to kind index 1 (28)", [] { return storeTrade(1); }},
    {"store-trade-2", "its button to kind index 2 (23)", [] { return storeTrade(2); }},
    {"store-trade-3", "its button to the common card (18)", [] { return storeTrade(3); }},
    {"hotel-room-1", "room 1 (12) of the pet hotel's page", [] { return hotelControl<CSNGPetHotelWnd>(CSNGPetHotelWnd::kRoomFirst); }},
    {"hotel-room-2", "room 2 (13)", [] { return hotelControl<CSNGPetHotelWnd>(CSNGPetHotelWnd::kRoomFirst + 1); }},
    {"hotel-room-3", "room 3 (14)", [] { return hotelControl<CSNGPetHotelWnd>(CSNGPetHotelWnd::kRoomFirst + 2); }},
    {"hotel-room-4", "room 4 (15)", [] { return hotelControl<CSNGPetHotelWnd>(CSNGPetHotelWnd::kRoomFirst + 3); }},
    {"hotel-room-5", "room 5 (16)", [] { return hotelControl<CSNGPetHotelWnd>(CSNGPetHotelWnd::kRoomLast); }},
    {"hotel-gacha", "the currency gacha button (28) of the pet hotel",
     [] { return hotelControl<CSNGPetHotelWnd>(CSNGPetHotelWnd::kGachaBtn); }},
    {"info-sell", "the sell button (60) of the hotel's sale popup, else the lodger info's sell (31)", hotelSell},
    {"info-move", "the move button (26) of the hotel's lodger info",
     [] { return hotelControl<CSNGPetHotelPetInfoWnd>(CSNGPetHotelPetInfoWnd::kMove); }},
    {"info-swap", "the swap button (24) of the hotel's lodger info",
     [] { return hotelControl<CSNGPetHotelPetInfoWnd>(CSNGPetHotelPetInfoWnd::kSwap); }},
    {"swap-ok", "the swap button (23) of the hotel's pet list: the selected cafe pet changes places with the lodger",
     [] { return hotelControl<CSNGPetHotelPetSelectWnd>(CSNGPetHotelPetSelectWnd::kSwap); }},
    {"gacha-one", "the one-draw button (13) of the hotel gacha",
     [] { return hotelControl<CSNGPetHotelGachaWnd>(CSNGPetHotelGachaWnd::kOne); }},
    {"gacha-ten", "the ten-draw button (32) of the hotel gacha",
     [] { return hotelControl<CSNGPetHotelGachaWnd>(CSNGPetHotelGachaWnd::kTen); }},
    {"gacha-free", "the free-draw button (37) of the hotel gacha",
     [] { return hotelControl<CSNGPetHotelGachaWnd>(CSNGPetHotelGachaWnd::kFree); }},
    {"gacha-close", "the close button (18) of the hotel gacha",
     [] { return hotelControl<CSNGPetHotelGachaWnd>(CSNGPetHotelGachaWnd::kClose); }},
    {"gacha-ten-close", "the close button (26) of the hotel's ten-draw result",
     [] { return hotelControl<VAZPetHotelGachaResult_10>(VAZPetHotelGachaResult_10::kClose); }},
    {"card-buy", "the buy button (13) of the hotel's pet card shop, else the NPC card purchase popup's buy (a box asks)",
     [] {
         // The card shop of the hotel is asked first. Its null answer when closed is what lets the
         // purchase popup be tried.
         if (engine::Node* buy = hotelControl<CSNGPetHotelPetCardWnd>(CSNGPetHotelPetCardWnd::kBuy))
             return buy;
         // The other place with a buy button for cards. shownControl() accepts a null window, so
         // the popup needs no test of its own.
         return shownControl(VAZMagicCardPurchase::shared(), VAZMagicCardPurchase::kBuy);
     }},
    {"room-buy", "the buy button (50) of the hotel's room popup, else the hotel's room button (63)", hotelRoomBuy},
    {"garden-enter", "the search button (35) of the secret garden's entry window: into the dig window",
     [] { return gardenControl<CSNGSecretGardenEnterWnd>(CSNGSecretGardenEnterWnd::kSerchBtn); }},
    {"garden-reward-1", "the first reward button (44) of the secret garden's entry window",
     [] { return gardenControl<CSNGSecretGardenEnterWnd>(CSNGSecretGardenEnterWnd::kRewardFirst); }},
    {"garden-reward-2", "its second reward button (45)",
     [] { return gardenControl<CSNGSecretGardenEnterWnd>(CSNGSecretGardenEnterWnd::kRewardFirst + 1); }},
    {"garden-reward-3", "its third reward button (46)",
     [] { return gardenControl<CSNGSecretGardenEnterWnd>(CSNGSecretGardenEnterWnd::kRewardLast); }},
    {"garden-reset", "the reset button (37) of the dig window: a new garden once dug through",
     [] { return gardenControl<CSNGSecretGardenWnd>(CSNGSecretGardenWnd::kReset); }},
    {"garden-auto", "the auto-explore button (93) of the dig window",
     [] { return gardenControl<CSNGSecretGardenWnd>(CSNGSecretGardenWnd::kAuto); }},
    {"garden-skill-1", "the first skill icon (10) of the dig window: a drag from it digs where it ends",
     [] { return gardenControl<CSNGSecretGardenWnd>(CSNGSecretGardenWnd::kSkillImg1); }},
    {"garden-pet-1", "the first pet row of the dig window: that pet digs", [] { return gardenPetRow(1, false); }},
    {"garden-pet-2", "its second pet row", [] { return gardenPetRow(2, false); }},
    {"garden-pet-3", "its third pet row", [] { return gardenPetRow(3, false); }},
    {"garden-pet-recover-1", "the recovery button (7) of the first pet row: HP for a tired pet",
     [] { return gardenPetRow(1, true); }},
    {"pet-game-rub", "the backdrop (1) of the pet care game: a drag over it rubs the pet",
     [] { return petGameControl(VAZPetWithPlay::kBackdrop); }},
    {"pet-game-close", "the close button (9) of the pet care game", [] { return petGameControl(VAZPetWithPlay::kClose); }},
    {"machine-recipe", "the first recipe of the production machine window (a drag over the window orders it)",
     machineRecipe},
    {"machine-add-slot", "the add-slot button of the production machine window",
     [] { return tradeControl<CSNGMachineWnd>(CSNGMachineWnd::kAddSlot); }},
    {"machine-finish", "the finish-now button of the production machine window",
     [] { return tradeControl<CSNGMachineWnd>(CSNGMachineWnd::kFinishNow); }},
    {"factory-product", "the first product of the outside factory window (a drag over the window orders it)",
     factoryProduct},
    {"factory-add-slot", "the add-slot button of the outside factory window",
     [] { return tradeControl<CSNGOutFactoryWnd>(CSNGOutFactoryWnd::kAddSlot); }},
    {"factory-finish", "the finish-now button of the outside factory window",
     [] { return tradeControl<CSNGOutFactoryWnd>(CSNGOutFactoryWnd::kFinishNow); }},
    {"factory-cancel-1", "the cancel button of the outside factory window's first queue slot", [] { return factoryCancel(1); }},
    {"factory-cancel-2", "the cancel button of its second queue slot", [] { return factoryCancel(2); }},
    {"upgrade-ok", "the upgrade button of the facility upgrade window (a box asks)",
     [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kUpgrade); }},
    {"upgrade-close", "the close button of the facility upgrade window",
     [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kClose); }},
    {"upgrade-stat-durability", "the durability row of the facility upgrade window (selects the stat)",
     [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kStatRow[0]); }},
    {"upgrade-stat-time", "its production-time row", [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kStatRow[1]); }},
    {"upgrade-stat-energy", "its manager-energy row", [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kStatRow[2]); }},
    {"upgrade-stat-output", "its extra-output row", [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kStatRow[3]); }},
    {"upgrade-row-1", "the first object of the facility upgrade window's list", [] { return upgradeRow(1); }},
    {"upgrade-row-2", "its second object", [] { return upgradeRow(2); }},
    {"upgrade-row-3", "its third object", [] { return upgradeRow(3); }},
    {"upgrade-row-4", "its fourth object", [] { return upgradeRow(4); }},
    {"upgrade-lab-tab", "the laboratory tab of the facility upgrade window",
     [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kLabTabButton); }},
    {"shop-tab-19", "a tab, sub-tab or button of the item shop by its control id (114 switches the side, 31 the expansion)", [] { return shopControl(19); }},
    {"shop-tab-20", "the same", [] { return shopControl(20); }},
    {"shop-tab-21", "the same", [] { return shopControl(21); }},
    {"shop-tab-22", "the same", [] { return shopControl(22); }},
    {"shop-tab-26", "the same", [] { return shopControl(26); }},
    {"shop-tab-27", "the same", [] { return shopControl(27); }},
    {"shop-tab-28", "the same", [] { return shopControl(28); }},
    {"shop-tab-29", "the same", [] { return shopControl(29); }},
    {"shop-tab-30", "the same", [] { return shopControl(30); }},
    {"shop-tab-151", "the same", [] { return shopControl(151); }},
    {"shop-tab-31", "the same", [] { return shopControl(31); }},
    {"shop-tab-69", "the same", [] { return shopControl(69); }},
    {"shop-tab-70", "the same", [] { return shopControl(70); }},
    {"shop-tab-71", "the same", [] { return shopControl(71); }},
    {"shop-tab-72", "the same", [] { return shopControl(72); }},
    {"shop-tab-76", "the same", [] { return shopControl(76); }},
    {"shop-tab-77", "the same", [] { return shopControl(77); }},
    {"shop-tab-78", "the same", [] { return shopControl(78); }},
    {"shop-tab-79", "the same", [] { return shopControl(79); }},
    {"shop-tab-114", "the same", [] { return shopControl(114); }},
    {"shop-tab-117", "the same", [] { return shopControl(117); }},
    {"shop-tab-121", "the same", [] { return shopControl(121); }},
    {"shop-tab-130", "the same", [] { return shopControl(130); }},
    {"shop-tab-134", "the same", [] { return shopControl(134); }},
    {"shop-tab-138", "the same", [] { return shopControl(138); }},
    {"shop-tab-142", "the same", [] { return shopControl(142); }},
    {"shop-tab-148", "the same", [] { return shopControl(148); }},
    {"shop-tab-149", "the same", [] { return shopControl(149); }},
    {"shop-tab-150", "the same", [] { return shopControl(150); }},
    {"shop-tab-157", "the same", [] { return shopControl(157); }},
    {"shop-tab-158", "the same", [] { return shopControl(158); }},
    {"shop-tab-159", "the same", [] { return shopControl(159); }},
    {"premium-tab-12", "a tab of the premium shop by its control id (12 gold, 9 cash, 6 special, 3 package, 145 event)", [] { return premiumTab(12); }},
    {"premium-tab-9", "the same", [] { return premiumTab(9); }},
    {"premium-tab-6", "the same", [] { return premiumTab(6); }},
    {"premium-tab-3", "the same", [] { return premiumTab(3); }},
    {"premium-tab-145", "the same", [] { return premiumTab(145); }},
    {"premium-close", "the premium shop's close button", [] { return premiumTab(VAZInAppUINew::kClose); }},
    {"premium-row-1", "row 1 of the premium shop's gold or cash tab (asks to buy it), of its special tab (opens the quantity chooser), of its package tab (a buff's effects, or the package check) or of its event tab (the box's contents)", [] { return premiumRow(1); }},
    {"premium-row-2", "the same, row 2", [] { return premiumRow(2); }},
    {"premium-row-3", "the same, row 3", [] { return premiumRow(3); }},
    {"premium-row-4", "the same, row 4", [] { return premiumRow(4); }},
    {"premium-row-5", "the same, row 5", [] { return premiumRow(5); }},
    {"premium-row-6", "the same, row 6", [] { return premiumRow(6); }},
    {"contents-buy", "the buy button of the package or event box contents popup", [] { return contentsBuy(); }},
    {"buff-buy", "the buy button of the buff effects popup (opened from a package-tab buff row)", [] { return buffPopupButton(VAZComponentsWnd::kBuy); }},
    {"buff-close", "the close button of the buff effects popup (opened without buying)", [] { return buffPopupButton(VAZComponentsWnd::kClose); }},
    {"shop-row-1", "row 1 of the item shop (its icon: buys, or shows the held panel)", [] { return shopRow(1, CSNGShopScrollItemWnd::kIcon); }},
    {"shop-row-1-sell", "its held panel's sell button", [] { return shopRow(1, CSNGShopScrollItemWnd::kSell); }},
    {"shop-row-1-take-out", "its held panel's take-out button", [] { return shopRow(1, CSNGShopScrollItemWnd::kTakeOut); }},
    {"shop-row-2", "the same", [] { return shopRow(2, CSNGShopScrollItemWnd::kIcon); }},
    {"shop-row-2-sell", "the same", [] { return shopRow(2, CSNGShopScrollItemWnd::kSell); }},
    {"shop-row-2-take-out", "the same", [] { return shopRow(2, CSNGShopScrollItemWnd::kTakeOut); }},
    {"shop-row-3", "the same", [] { return shopRow(3, CSNGShopScrollItemWnd::kIcon); }},
    {"shop-row-3-sell", "the same", [] { return shopRow(3, CSNGShopScrollItemWnd::kSell); }},
    {"shop-row-3-take-out", "the same", [] { return shopRow(3, CSNGShopScrollItemWnd::kTakeOut); }},
    {"shop-row-4", "the same", [] { return shopRow(4, CSNGShopScrollItemWnd::kIcon); }},
    {"shop-row-4-sell", "the same", [] { return shopRow(4, CSNGShopScrollItemWnd::kSell); }},
    {"shop-row-4-take-out", "the same", [] { return shopRow(4, CSNGShopScrollItemWnd::kTakeOut); }},
    {"lab-row-1", "the laboratory tab's first buff", [] { return labRow(1); }},
    {"lab-row-2", "its second buff", [] { return labRow(2); }},
    {"lab-row-3", "its third buff", [] { return labRow(3); }},
    {"lab-row-4", "its fourth buff", [] { return labRow(4); }},
    {"lab-row-5", "its fifth buff", [] { return labRow(5); }},
    {"lab-start", "the start button of the laboratory tab (a box asks)",
     [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kLabStart); }},
    {"lab-popup-close", "the close button of the running-buff popup",
     [] { return tradeControl<VAZLabPopupWnd>(VAZLabPopupWnd::kClose); }},
    {"upgrade-buy-1", "the buy button of the first upgrade material (iron; a box asks)",
     [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kMatBuy[0]); }},
    {"upgrade-buy-2", "of the second (copper)", [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kMatBuy[1]); }},
    {"upgrade-buy-3", "of the third (silver)", [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kMatBuy[2]); }},
    {"upgrade-buy-4", "of the fourth (bullion)", [] { return tradeControl<VAZUpgradeNewWnd>(VAZUpgradeNewWnd::kMatBuy[3]); }},
    {"upgrade-result-ok", "the OK of the upgrade result window",
     [] { return tradeControl<CSNGUpgradeResultWnd>(CSNGUpgradeResultWnd::kOk); }},
    {"market-send", "the send button of the market order window (the loaded truck drives)",
     [] { return tradeControl<CSNGMarket_OrderWnd>(CSNGMarket_OrderWnd::kSend); }},
    {"market-trucks", "the trucks-on-the-road button of the market order window",
     [] { return tradeControl<CSNGMarket_OrderWnd>(CSNGMarket_OrderWnd::kTrucksView); }},
    {"market-collect", "the collect button of the market order window (the arrived goods)",
     [] { return tradeControl<CSNGMarket_OrderWnd>(CSNGMarket_OrderWnd::kCollect); }},
    {"market-good", "the first good of the market order window's page (a drag over the window loads one)", marketGood},
    {"market-truck", "the first truck on the road in the market order window's trucks view (a tap shows its cargo)",
     marketTruck},
    {"arrival-good", "the first good of the arrived-goods window (a tap unloads one)", arrivedGood},
    {"arrival-take-all", "the take-all button of the arrived-goods window",
     [] { return tradeControl<CSNGMarket_Delivery>(CSNGMarket_Delivery::kTakeAll); }},
    {"arrival-close", "the close button of the arrived-goods window",
     [] { return tradeControl<CSNGMarket_Delivery>(CSNGMarket_Delivery::kClose); }},
    {"quest-complete", "the complete button of the village quest window (once every sub-quest is done)",
     [] { return questControl(CSNGVillageQuestWnd::kComplete); }},
    {"quest-close", "the close button of the village quest window", [] { return questControl(CSNGVillageQuestWnd::kClose); }},
    {"quest-pay", "the pay-ribbons button of the first open sub-quest of the village quest window",
     [] { return questRowControl(CSNGVillageQuestItemWnd::kPay); }},
    {"quest-guide", "the guide button of the first open sub-quest of the village quest window",
     [] { return questRowControl(CSNGVillageQuestItemWnd::kGuide); }},
    {"experts-close", "the close button of the expert window", [] { return shownControl<VAZExpertWnd>(VAZExpertWnd::kClose); }},
    {"experts-machines", "the expert window's first tab: cafe machines", [] { return shownControl<VAZExpertWnd>(VAZExpertWnd::kTabMachines); }},
    {"experts-town", "the expert window's second tab: outside buildings and NPCs",
     [] { return shownControl<VAZExpertWnd>(VAZExpertWnd::kTabTown); }},
    {"experts-pets", "the expert window's third tab: pets", [] { return shownControl<VAZExpertWnd>(VAZExpertWnd::kTabPets); }},
    {"experts-sub1", "the expert window's first sub-tab", [] { return shownControl<VAZExpertWnd>(VAZExpertWnd::kSub0); }},
    {"experts-sub2", "the expert window's second sub-tab", [] { return shownControl<VAZExpertWnd>(VAZExpertWnd::kSub1); }},
    {"experts-sub3", "the expert window's third sub-tab", [] { return shownControl<VAZExpertWnd>(VAZExpertWnd::kSub2); }},
    {"experts-claim", "the claim marker of the expert window's claimable header, else of its first claimable row",
     expertClaim},
    {"experts-reward", "the expert reward popup (any release on it closes it)", expertRewardControl},
    {"attendance-mascot", "the attendance mascot (it takes one touch once its twinkle shows)",
     [] { return shownControl<CSNGAttendanceWnd>(CSNGAttendanceWnd::kButton); }},
    {"attendance-close", "the close button of the attendance gift page",
     [] { return shownControl<CSNGAttendanceResultWnd>(CSNGAttendanceResultWnd::kClose); }},
    {"daily-row1", "the first mission row of the daily mission window (claims it once reached)",
     [] { return dailyRowControl(0, VAZDailyMissionItemWnd::kGauge); }},
    {"daily-row2", "the second mission row of the daily mission window", [] { return dailyRowControl(1, VAZDailyMissionItemWnd::kGauge); }},
    {"daily-row3", "the third mission row of the daily mission window", [] { return dailyRowControl(2, VAZDailyMissionItemWnd::kGauge); }},
    {"daily-guide1", "the guide button of the daily mission window's first row",
     [] { return dailyRowControl(0, VAZDailyMissionItemWnd::kGuide); }},
    {"daily-total", "the claim button of the daily mission window's total mission",
     [] { return shownControl<VAZDailyMissionWnd>(VAZDailyMissionWnd::kTotalClaim); }},
    {"daily-close", "the close button of the daily mission window", [] { return shownControl<VAZDailyMissionWnd>(VAZDailyMissionWnd::kClose); }},
    {"guide-go", "the go button of the mission guide popup (any release on it guides)",
     [] { return guidePopupControl(CSNGDaily_GuideWnd::kGo); }},
    {"todo-first", "the go button of the to-do list's first row", [] { return todoRowGo(0); }},
    {"todo-open", "the go button of the to-do list's facility-to-open row (kind 12)", [] { return todoRowGo(12); }},
    {"todo-finish", "the go button of the to-do list's facility-to-finish row (kind 14)", [] { return todoRowGo(14); }},
    {"reward-ok", "the confirm button of the reward popup (after a village quest: its next quest)",
     [] { return rewardPopupControl(CSNGVillageQuestRewardPopupWnd::kConfirm); }},
    {"language-ok", "the OK of the first-start language picker", languageOk},
    {"start-button", "the start button of the title screen's start window", startButton},
    {"create-name", "the name box of the cafe creation window (focuses its field; `java insert-text` types)",
     [] { return tradeControl<CSNGManagerCreateWnd>(CSNGManagerCreateWnd::kNameBox); }},
    {"create-confirm", "the confirm button of the cafe creation window",
     [] { return tradeControl<CSNGManagerCreateWnd>(CSNGManagerCreateWnd::kConfirm); }},
    {"box-ok", "the OK of the shown message box", [] { return boxControl(CSNGMessageBox::kOk); }},
    {"stand-slot-1", "the sell stand's cell of slot 1 (lists, collects, opens or buys)", [] { return standCell(1); }},
    {"stand-slot-2", "the sell stand's cell of slot 2", [] { return standCell(2); }},
    {"stand-slot-3", "the sell stand's cell of slot 3", [] { return standCell(3); }},
    {"stand-slot-4", "the sell stand's cell of slot 4", [] { return standCell(4); }},
    {"stand-close", "the sell stand's close button", [] { return tradeControl<CSNGSellStandWnd>(CSNGSellStandWnd::kClose); }},
    {"add-good-1", "the first good of the add-item popup's picker", [] { return addGood(0); }},
    {"add-good-2", "the second good of the add-item popup's picker", [] { return addGood(1); }},
    {"add-count-up", "the add-item popup's count up", [] { return addSellControl(CSNGAddWnd_Sell::kCountUp); }},
    {"add-count-down", "the add-item popup's count down", [] { return addSellControl(CSNGAddWnd_Sell::kCountDown); }},
    {"add-price-up", "the add-item popup's price up", [] { return addSellControl(CSNGAddWnd_Sell::kPriceUp); }},
    {"add-price-down", "the add-item popup's price down", [] { return addSellControl(CSNGAddWnd_Sell::kPriceDown); }},
    {"add-price-keypad", "the add-item popup's price (opens the keypad)",
     [] { return addSellControl(CSNGAddWnd_Sell::kPriceKeypad); }},
    {"add-count-keypad", "the add-item popup's count (opens the keypad)",
     [] { return addSellControl(CSNGAddWnd_Sell::kCountKeypad); }},
    {"add-ad", "the add-item popup's advertisement check", [] { return addSellControl(CSNGAddWnd_Sell::kAdToggle); }},
    {"add-lock", "the add-item popup's lock code", [] { return addSellControl(CSNGAddWnd_Sell::kSetLock); }},
    {"add-list", "the add-item popup's list button", [] { return addSellControl(CSNGAddWnd_Sell::kList); }},
    {"add-close", "the add-item popup's close button",
     [] { return tradeControl<CSNGAddSellStandWnd>(CSNGAddSellStandWnd::kClose); }},
    {"keypad-0", "the keypad's 0", [] { return keypadDigit(0); }},
    {"keypad-1", "the keypad's 1", [] { return keypadDigit(1); }},
    {"keypad-2", "the keypad's 2", [] { return keypadDigit(2); }},
    {"keypad-3", "the keypad's 3", [] { return keypadDigit(3); }},
    {"keypad-4", "the keypad's 4", [] { return keypadDigit(4); }},
    {"keypad-5", "the keypad's 5", [] { return keypadDigit(5); }},
    {"keypad-6", "the keypad's 6", [] { return keypadDigit(6); }},
    {"keypad-7", "the keypad's 7", [] { return keypadDigit(7); }},
    {"keypad-8", "the keypad's 8", [] { return keypadDigit(8); }},
    {"keypad-9", "the keypad's 9", [] { return keypadDigit(9); }},
    {"keypad-ok", "the keypad's OK", [] { return tradeControl<VAZCalculator>(VAZCalculator::kOk); }},
    {"keypad-clear", "the keypad's clear", [] { return tradeControl<VAZCalculator>(VAZCalculator::kClear); }},
    {"keypad-cancel", "the keypad's cancel", [] { return tradeControl<VAZCalculator>(VAZCalculator::kCancel); }},
    {"listing-ok", "the listed slot popup's OK", [] { return tradeControl<CSNGPopUp_SellStandWnd>(CSNGPopUp_SellStandWnd::kOk); }},
    {"listing-up", "the listed slot popup's price up",
     [] { return tradeControl<CSNGPopUp_SellStandWnd>(CSNGPopUp_SellStandWnd::kUp); }},
    {"listing-down", "the listed slot popup's price down",
     [] { return tradeControl<CSNGPopUp_SellStandWnd>(CSNGPopUp_SellStandWnd::kDown); }},
    {"listing-keypad", "the listed slot popup's price (opens the keypad)",
     [] { return tradeControl<CSNGPopUp_SellStandWnd>(CSNGPopUp_SellStandWnd::kPriceKeypad); }},
    {"listing-recall", "the listed slot popup's recall",
     [] { return tradeControl<CSNGPopUp_SellStandWnd>(CSNGPopUp_SellStandWnd::kRecall); }},
    {"listing-cancel", "the listed slot popup's cancel of the listing",
     [] { return tradeControl<CSNGPopUp_SellStandWnd>(CSNGPopUp_SellStandWnd::kCancelListing); }},
    {"listing-close", "the listed slot popup's close button",
     [] { return tradeControl<CSNGPopUp_SellStandWnd>(CSNGPopUp_SellStandWnd::kClose); }},
    {"box-yes", "the yes of the shown message box", [] { return boxControl(CSNGMessageBox::kYes); }},
    {"box-no", "the no of the shown message box", [] { return boxControl(CSNGMessageBox::kNo); }},
    {"settings-music", "the music switch of the settings window",
     [] { return settingsControl(CSNGOptionWnd::kMusicSwitch); }},
    {"balloon-watch", "the watch-a-video button of the balloon popup",
     [] { return balloonControl(SNGADBallonWnd::kWatchAd); }},
    {"balloon-take", "the take-the-gift button of a free balloon's popup",
     [] { return balloonControl(SNGADBallonWnd::kTakeGift); }},
    {"balloon-another", "the another-balloon button of a video balloon's popup",
     [] { return balloonControl(SNGADBallonWnd::kAnother); }},
    {"repair-start", "the start-the-repair button of a system building's repair offer",
     [] { return imageBoxControl(CSNGImageMessageBox::kStartRepair); }},
    {"bill", "the order bill of a paid order (a tap on it closes it once it has been up 1 s)", orderBill},
    {"profile-page", "the profile page tab of the profile window (it opens on the NPC page while an NPC can open)",
     [] {
         // The page tabs sit in a radio group inside the profile window, so profileControl()
         // cannot reach them by their id.
         CSNGAvataWnd* profile = CSNGAvataWnd::shared();
         // The radio group may be missing even while the window exists.
         CZQBaseSpriteWnd* radios = profile ? profile->getRadioWnd() : nullptr;
         // The cast gives both branches of the conditional the node type that the finder returns.
         return radios ? static_cast<engine::Node*>(radios->WndAtIndex(CSNGAvataWnd::kPageProfile)) : nullptr;
     }},
    {"profile-part-21", "the part-21 tab of the profile window, which lists that part's costumes",
     [] { return profileControl(CSNGAvataWnd::kTabPart21); }},
    {"profile-costume", "the first costume row of the profile window's list (a costume not worn)", profileCostume},
    {"profile-wear", "the wear button of the profile window",
     [] { return profileControl(CSNGAvataWnd::kWear); }},
    {"profile-train-health", "the health training button of the profile window",
     [] { return profileControl(CSNGAvataWnd::kTrainHealth); }},
    {"profile-help", "the help button of the profile window", [] { return profileControl(CSNGAvataWnd::kHelp); }},
    {"intro-page", "the picture of the intro window (a tap turns its page; after the last it closes)",
     [] { return tradeControl<CSNGIntroWnd>(CSNGIntroWnd::kPicture); }},
    {"story-skip", "the skip button of the story window (asks first)",
     [] { return tradeControl<CSNGNpcStoryWnd>(CSNGNpcStoryWnd::kSkip); }},
    {"story-next", "the next-page button of the story window", [] { return tradeControl<CSNGNpcStoryWnd>(CSNGNpcStoryWnd::kNext); }},
    {"story-prev", "the previous-page button of the story window",
     [] { return tradeControl<CSNGNpcStoryWnd>(CSNGNpcStoryWnd::kPrev); }},
    {"story-text", "the page text of the story window (a touch on the last page ends the story)",
     [] { return tradeControl<CSNGNpcStoryWnd>(CSNGNpcStoryWnd::kText); }},
    {"album-slot-1", "the first photo of the album's spread (zooms a seen one)",
     [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kFrame); }},
    {"album-slot-2", "the second photo of the album's spread", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kFrame + 5); }},
    {"album-slot-3", "the third photo of the album's spread", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kFrame + 10); }},
    {"album-slot-4", "the fourth photo of the album's spread", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kFrame + 15); }},
    {"album-replay-1", "the replay button of the album's first photo",
     [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kReplay); }},
    {"album-replay-2", "the replay button of the album's second photo",
     [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kReplay + 5); }},
    {"album-replay-3", "the replay button of the album's third photo",
     [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kReplay + 10); }},
    {"album-replay-4", "the replay button of the album's fourth photo",
     [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kReplay + 15); }},
    {"album-tab-0", "the album's tab of the cafe's stories", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kTab0); }},
    {"album-tab-1", "the album's tab of the pet stories", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kTab1); }},
    {"album-tab-2", "the album's tab of the guests' stories", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kTab2); }},
    {"album-next", "the album's next-spread button", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kNextSpread); }},
    {"album-prev", "the album's previous-spread button", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kPrevSpread); }},
    {"album-close", "the album's close button", [] { return tradeControl<CSNGAlbum>(CSNGAlbum::kClose); }},
    {"talk-next", "the next button of the tutorial talk window (without an illustration: its text)",
     talkNext},
    {"hint-page", "the text of the feature hint window (a tap turns its page)",
     [] { return tradeControl<CSNGCheckQuestWnd>(CSNGCheckQuestWnd::kText); }},
    {"help-page", "the help window (a tap turns its page)", [] {
         // The window itself is the target, because a tap anywhere on it turns the page; locate()
         // aims at its middle.
         CSNGHelpWnd* help = CSNGHelpWnd::shared();
         return help && help->isVisible() ? static_cast<engine::Node*>(help) : nullptr;
     }},
    {"help-close", "the close button of the help window", [] { return tradeControl<CSNGHelpWnd>(CSNGHelpWnd::kClose); }},
    {"profile-close", "the close button of the profile window",
     [] { return profileControl(CSNGAvataWnd::kClose); }},
    {"product-icon", "the first finished-product icon over the production machine (a tap collects it)", productIcon,
     productIconPoint},
    {"training-train", "the train button of the stat training popup",
     [] { return trainingControl(CSNGAvataTrainningWnd::kTrain); }},
    {"training-close", "the close button (81) of the stat training popup",
     [] { return trainingControl(CSNGAvataTrainningWnd::kClose); }},
    {"heart-icon", "the heart icon of the first guest showing one (a tap matches its pet at its table)",
     heartIcon, heartIconPoint},
    {"grandfather", "the grandfather's drawn body on the own cafe (a tap opens the express talk)", grandFatherNode,
     grandFatherPoint},
    {"charge-buy", "the buy button of the charge prompt (missing gold for ribbons)",
     [] { return chargeControl(VAZCharge::kBuy); }},
    {"charge-go", "the go button of the charge prompt (the premium shop, or yes)",
     [] { return chargeControl(VAZCharge::kGo); }},
    {"charge-cancel", "the cancel button of the charge prompt", [] { return chargeControl(VAZCharge::kCancel); }},
    {"charge-close", "the close button of the charge prompt", [] { return chargeControl(VAZCharge::kClose); }},
    {"shortage-ok", "the OK button of the shortage popup (completes the action with ribbons)",
     [] { return shortageControl(CSNGPopUp_Lake::kOk); }},
    {"shortage-close", "the close button of the shortage popup", [] { return shortageControl(CSNGPopUp_Lake::kClose); }},
    {"storage-expand", "the expand button of the storage window (the expansion popup)",
     [] { return storageControl(CSNGStroageWnd::kExpand); }},
    {"storage-close", "the close button of the storage window", [] { return storageControl(CSNGStroageWnd::kClose); }},
    {"expand-ok", "the expand button of the expansion popup (asks, then upgrades)",
     [] { return expandControl(CSNGPopUp_Extend::kExpand); }},
    {"expand-close", "the close button of the expansion popup", [] { return expandControl(CSNGPopUp_Extend::kClose); }},
    {"cafe-extend-left", "the direction-1 button of the cafe expansion popup (asks, then expands)",
     [] { return cafeExtendControl(VAZNewCafeExtendWnd::kLeft); }},
    {"cafe-extend-right", "the direction-0 button of the cafe expansion popup",
     [] { return cafeExtendControl(VAZNewCafeExtendWnd::kRight); }},
    {"cafe-extend-cash-tab", "the cash tab of the cafe expansion popup",
     [] { return cafeExtendControl(VAZNewCafeExtendWnd::kCashTabHit); }},
    {"cafe-extend-close", "the close button of the cafe expansion popup",
     [] { return cafeExtendControl(VAZNewCafeExtendWnd::kClose); }},
    {"clearing-tool", "the tool picture of the obstacle clearing popup (drag it down onto the obstacle)", clearingTool},
    {"landmark-bed-up", "the flower bed's upgrade button of the landmark window (the expansion popup)",
     [] { return landmarkControl(true, VAZLandMarkFlowerBed::kUpgrade); }},
    {"landmark-tree-up", "the tree's upgrade button of the landmark window (the expansion popup)",
     [] { return landmarkControl(false, VAZLandMarkTreeWnd::kUpgrade); }},
    {"shortage-item-1", "the item picture of the shortage popup's first goods slot (a hold shows its detail)",
     [] { return shortageItem(1); }},
    {"shortage-item-2", "the same of its second goods slot", [] { return shortageItem(2); }},
    {"shortage-item-3", "the same of its third goods slot", [] { return shortageItem(3); }},
    {"shortage-item-4", "the same of its fourth goods slot", [] { return shortageItem(4); }},
    {"shortage-item-5", "the same of its fifth goods slot", [] { return shortageItem(5); }},
    {"gauge-finish", "the finish-now button of the timer gauge (through the charge prompt)",
     [] { return gaugeControl(CSNGBuildGageWnd::kFinish); }},
    {"status-tip", "the button of a pet toy's status bubble (its tip)",
     [] { return petToyStatusControl(VAZPetToyStatus::kToyButton); }},
    {"status-help", "the help button of the pet matching house's status bubble (help page 10)",
     [] { return petToyStatusControl(VAZPetToyStatus::kHouseButton); }},
    {"result-close", "the close button of the result popup of a draw or reward (a tap takes the good)",
     [] { return resultControl(VAZNewMagicShopResultWnd::kClose); }},
    {"count-minus", "the minus button of the quantity chooser (one piece fewer)",
     [] { return countControl(VAZCountPopupWnd::kMinus); }},
    {"count-plus", "the plus button of the quantity chooser (one piece more)",
     [] { return countControl(VAZCountPopupWnd::kPlus); }},
    {"count-ok", "the OK button of the quantity chooser (buys the chosen count)",
     [] { return countControl(VAZCountPopupWnd::kOk); }},
    {"count-close", "the close button of the quantity chooser", [] { return countControl(VAZCountPopupWnd::kClose); }},
    {"hud-lab", "the HUD's laboratory group (the running-buff popup)", [] { return hudControl(CZQHudInfoLayer::kLabGroup); }},
    {"hud-gold", "the HUD's gold icon (the premium shop's gold tab)", [] { return hudControl(CZQHudInfoLayer::kGoldIcon); }},
    {"hud-cash", "the HUD's ribbon icon (the premium shop's ribbon tab)",
     [] { return hudControl(CZQHudInfoLayer::kCashIcon); }},
    {"hud-system-info", "the HUD's switch of the system objects' info",
     [] { return hudControl(CZQHudInfoLayer::kSystemInfo); }},
    {"hud-friends", "the HUD's friends button", [] { return hudControl(CZQHudInfoLayer::kFriends); }},
    {"hud-shop", "the HUD's shop button", [] { return hudControl(CZQHudInfoLayer::kShop); }},
    {"hud-avatar", "the HUD's portrait button (the profile window)", [] { return hudControl(CZQHudInfoLayer::kAvatar); }},
    {"hud-map-mode", "the HUD's map-mode button (modes 0, 1, 5, 0)", [] { return hudControl(CZQHudInfoLayer::kMapMode); }},
    {"hud-achieve", "the HUD's expert collection button", [] { return hudControl(CZQHudInfoLayer::kAchieve); }},
    {"hud-pendant", "the HUD's landmark buff button", [] { return hudControl(CZQHudInfoLayer::kPendant); }},
    {"hud-package", "the HUD's package button", [] { return hudControl(CZQHudInfoLayer::kPackage); }},
    {"hud-bonus", "the HUD's payment-bonus banner (the payment bonus window)", [] { return hudControl(CZQHudInfoLayer::kInAppBonus); }},
    {"pendant-row-1-buy", "the buy button of row 1 of the pendant list (starts its store purchase)", [] { return pendantRowBuy(1); }},
    {"pendant-row-2-buy", "the same, row 2", [] { return pendantRowBuy(2); }},
    {"pendant-close", "the pendant list's close button", [] { return offerControl(WndSlot::PendentBWnd, VAZPackagePandentBWnd::kClose); }},
    {"pendant-not-today", "the pendant list's not-today checkbox", [] { return offerControl(WndSlot::PendentBWnd, VAZPackagePandentBWnd::kNotToday); }},
    {"pendant-upgrade-buy", "the pendant upgrade's buy button", [] { return offerControl(WndSlot::PendatnUpgradeWnd, VAZPendantUpgradeWnd::kBuy); }},
    {"pendant-upgrade-close", "the pendant upgrade's close button", [] { return offerControl(WndSlot::PendatnUpgradeWnd, VAZPendantUpgradeWnd::kClose); }},
    {"package-buy", "the package offer's buy button, in whichever layout shows", [] { return packageControl(VAZPackageWnd_Type5::kBuy); }},
    {"package-close", "the package offer's close button", [] { return packageControl(VAZPackageWnd_Type5::kClose); }},
    {"costume-buy-1", "the costume offer's first package (item type 10)", [] { return offerControl(WndSlot::Package_CosWnd, CSNGPackage_CosWnd::kFirstBuy); }},
    {"costume-buy-2", "the costume offer's second package (item type 11)", [] { return offerControl(WndSlot::Package_CosWnd, CSNGPackage_CosWnd::kSecondBuy); }},
    {"costume-close", "the costume offer's close button", [] { return offerControl(WndSlot::Package_CosWnd, CSNGPackage_CosWnd::kClose); }},
    {"costume-not-today", "the costume offer's not-today checkbox", [] { return offerControl(WndSlot::Package_CosWnd, CSNGPackage_CosWnd::kNotToday); }},
    {"landmark-offer-close", "the landmark-buff offer's close button", [] { return offerControl(WndSlot::PackageLandMarkBuffWnd, VAZPackageLandMarkBuffWnd::kClose); }},
    {"landmark-offer-not-today", "the landmark-buff offer's not-today button", [] { return offerControl(WndSlot::PackageLandMarkBuffWnd, VAZPackageLandMarkBuffWnd::kNotToday); }},
    {"landmark-offer-event", "the landmark-buff offer's button to the monthly event", [] { return offerControl(WndSlot::PackageLandMarkBuffWnd, VAZPackageLandMarkBuffWnd::kGoToEvent); }},
    {"bonus-claim-1", "the payment bonus window's claim of tier 1", [] { return offerControl(WndSlot::InAppBonusWnd, CSNGInAppBonusWnd::kClaimFirst); }},
    {"bonus-claim-2", "the same, tier 2", [] { return offerControl(WndSlot::InAppBonusWnd, CSNGInAppBonusWnd::kClaimFirst + 1); }},
    {"bonus-claim-3", "the same, tier 3", [] { return offerControl(WndSlot::InAppBonusWnd, CSNGInAppBonusWnd::kClaimFirst + 2); }},
    {"bonus-close", "the payment bonus window's close button", [] { return offerControl(WndSlot::InAppBonusWnd, CSNGInAppBonusWnd::kClose); }},
    {"bonus-not-again", "the payment bonus window's do-not-show-again picture", [] { return offerControl(WndSlot::InAppBonusWnd, CSNGInAppBonusWnd::kCheck); }},
    {"hud-daily", "the HUD's daily missions button", [] { return hudControl(CZQHudInfoLayer::kDailyMission); }},
    {"hud-next-pet", "the HUD's next-pet button (the upcoming pets list)", [] { return hudControl(CZQHudInfoLayer::kNextPet); }},
    {"hud-options", "the HUD's options button (the settings window)", [] { return hudControl(CZQHudInfoLayer::kOptions); }},
    {"hud-edit", "the HUD's edit-mode button", [] { return hudControl(CZQHudInfoLayer::kEdit); }},
    {"edit-ok", "the placement bar's OK (commits the held object; `put` presses it)",
     [] { return editControl(WndSlot::PutObjectWnd, CSNGPutObjectWnd::kConfirm); }},
    {"edit-rotate", "the placement bar's rotate button", [] { return editControl(WndSlot::PutObjectWnd, CSNGPutObjectWnd::kRotate); }},
    {"edit-sell", "the placement bar's sell button", [] { return editControl(WndSlot::PutObjectWnd, CSNGPutObjectWnd::kSell); }},
    {"edit-remove", "the placement bar's remove button", [] { return editControl(WndSlot::PutObjectWnd, CSNGPutObjectWnd::kRemove); }},
    {"edit-store", "the placement bar's store button", [] { return editControl(WndSlot::PutObjectWnd, CSNGPutObjectWnd::kStore); }},
    {"edit-buy-all", "the placement bar's buy-all button", [] { return editControl(WndSlot::PutObjectWnd, CSNGPutObjectWnd::kBuyAll); }},
    {"edit-clear", "the icon bar's clear button", [] { return editControl(WndSlot::RedsignIconsWnd, CSNGRedsignIconsWnd::kClear); }},
    {"edit-shop", "the icon bar's shop button", [] { return editControl(WndSlot::RedsignIconsWnd, CSNGRedsignIconsWnd::kShop); }},
    {"edit-end", "the icon bar's end button (`edit-close` presses it)",
     [] { return editControl(WndSlot::RedsignIconsWnd, CSNGRedsignIconsWnd::kEnd); }},
    {"edit-mode", "the icon bar's map-mode toggle (modes 3 and 4)",
     [] { return editControl(WndSlot::RedsignIconsWnd, CSNGRedsignIconsWnd::kModeToggle); }},
    {"confirm-list-ok", "the confirm list's OK (stores or sells the selection)",
     [] { return editControl(WndSlot::ConfirmItemsWnd, CSNGConfirmItemsWnd::kConfirm); }},
    {"confirm-list-cancel", "the confirm list's cancel", [] { return editControl(WndSlot::ConfirmItemsWnd, CSNGConfirmItemsWnd::kCancel); }},
    {"levelup-next", "the level-up popup's next button (closes, or from level 6 turns to the rewards)",
     [] { return editControl(WndSlot::CongratulationWnd_LevelUp, CSNGCongratulationWnd_LevelUp::kNext); }},
    {"levelup-close", "the level-up popup's close button of the reward page",
     [] { return editControl(WndSlot::CongratulationWnd_LevelUp, CSNGCongratulationWnd_LevelUp::kClose); }},
    {"hud-menu", "the HUD's menu button (its panel)", [] { return hudControl(CZQHudInfoLayer::kMenu); }},
    {"hud-monthly", "the HUD's monthly event button", [] { return hudControl(CZQHudInfoLayer::kMonthly); }},
    {"month-help-left", "the monthly help popup's left button (a help page's prev step)",
     [] { return offerControl(WndSlot::MonthlyEventMissionHelp, VAZMonthlyEventMissionHelp::kLeft); }},
    {"month-help-right", "the monthly help popup's right button (a help page's next step)",
     [] { return offerControl(WndSlot::MonthlyEventMissionHelp, VAZMonthlyEventMissionHelp::kRight); }},
    {"month-help-close", "the monthly help popup's close button",
     [] { return offerControl(WndSlot::MonthlyEventMissionHelp, VAZMonthlyEventMissionHelp::kClose); }},
    {"month-tab-missions", "the monthly event window's missions tab", [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kTabMissions); }},
    {"month-tab-points", "the monthly event window's points tab", [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kTabPoints); }},
    {"month-tab-ranking", "the monthly event window's ranking tab", [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kTabRanking); }},
    {"month-tab-mileage", "the monthly event window's mileage shop tab", [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kTabMileage); }},
    {"month-total", "the monthly event window's total mission picture (claims it when due)",
     [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kTotalPicture); }},
    {"month-last-reward", "the monthly event window's last point reward picture (claims it when due)",
     [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kFinalPicture); }},
    {"month-mission-row", "the first mission row (claims it when due)",
     [] { return monthRowControl(&VAZMonthEventWnd::getMissionScroll, VAZMonthEventMissionScrollItem::kTarget); }},
    {"month-mission-shortcut", "the first mission row's shortcut",
     [] { return monthRowControl(&VAZMonthEventWnd::getMissionScroll, VAZMonthEventMissionScrollItem::kShortcut); }},
    {"month-point-next", "the point row's slot of the next reachable reward", [] { return monthNextPointSlot(); }},
    {"month-rank-refresh", "the ranking tab's refresh button", [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kRankRefresh); }},
    {"month-rank-around-me", "the ranking tab's around-my-rank button", [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kRankAroundMe); }},
    {"month-mileage-category", "the mileage shop's first category tab",
     [] { return monthRowControl(&VAZMonthEventWnd::getMileageTabScroll, VAZMonthEventMileageShopTap::kPicture); }},
    {"month-mileage-goods", "the mileage shop's first goods row (buys after a question)",
     [] { return monthRowControl(&VAZMonthEventWnd::getMileageScroll, VAZMonthEventType2MileageShop::kIcon); }},
    {"month-help", "the monthly event window's help button", [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kHelp); }},
    {"month-close", "the monthly event window's close button", [] { return offerControl(WndSlot::MonthEventWnd, VAZMonthEventWnd::kClose); }},
    {"month2-change", "the type-2 window's first normal mission's change button (asks for gold)",
     [] { return monthSlotControl(VAZMonthEventType2MissionScrollItem::kChange); }},
    {"month2-skip", "the type-2 window's first normal mission's skip button (a waiting slot)",
     [] { return monthSlotControl(VAZMonthEventType2MissionScrollItem::kSkip); }},
    {"month2-close", "the type-2 window's close button", [] { return offerControl(WndSlot::MonthEventType2Wnd, VAZMonthEventType2Wnd::kClose); }},
    {"month-help-page-close", "the monthly event help pages' close button",
     [] { return offerControl(WndSlot::MonthEventHelpWnd, VAZMonthEventHelpWnd::kClose); }},
    {"hud-pet-hotel", "the HUD's pet hotel button", [] { return hudControl(CZQHudInfoLayer::kPetHotel); }},
    {"hud-minimap", "the HUD's minimap button", [] { return hudControl(CZQHudInfoLayer::kMiniMap); }},
    {"order-complete", "the complete button of the guest order window (pays from storage, or the shortage popup)",
     [] { return orderControl(CSNGCustomerOrderWnd::kComplete); }},
    {"order-delete", "the delete button of the guest order window (asks first)",
     [] { return orderControl(CSNGCustomerOrderWnd::kDelete); }},
    {"order-close", "the close button of the guest order window", [] { return orderControl(CSNGCustomerOrderWnd::kClose); }},
    {"order-watch-ad", "the bonus video button of the guest order window (doubles the gold)",
     [] { return orderControl(CSNGCustomerOrderWnd::kWatchAd); }},
    {"order-special", "the VIP special-order button of the guest order window (the pet list)",
     [] { return orderControl(CSNGCustomerOrderWnd::kSpecialBtn); }},
    {"order-pet-off", "the switch-off of the guest order window's pet part",
     [] { return orderControl(CSNGCustomerOrderWnd::kPetSwitchOff); }},
    {"order-pet-on", "the switch-on of the guest order window's pet part",
     [] { return orderControl(CSNGCustomerOrderWnd::kPetSwitchOn); }},
    {"order-info", "the information button of the guest order window", [] { return orderControl(CSNGCustomerOrderWnd::kInfo); }},
    {"bus-page-0", "the page of bus order slot 1 on the bus board (selects it)", [] { return busPage(0); }},
    {"bus-page-1", "the page of bus order slot 2 on the bus board (selects it)", [] { return busPage(1); }},
    {"bus-page-2", "the page of bus order slot 3 on the bus board (selects it)", [] { return busPage(2); }},
    {"bus-page-3", "the page of bus order slot 4 on the bus board (selects it)", [] { return busPage(3); }},
    {"bus-page-4", "the page of bus order slot 5 on the bus board (selects it)", [] { return busPage(4); }},
    {"bus-page-5", "the page of bus order slot 6 on the bus board (selects it)", [] { return busPage(5); }},
    {"bus-page-6", "the page of bus order slot 7 on the bus board (selects it)", [] { return busPage(6); }},
    {"bus-page-7", "the page of bus order slot 8 on the bus board (selects it)", [] { return busPage(7); }},
    {"bus-page-8", "the page of bus order slot 9 on the bus board (selects it)", [] { return busPage(8); }},
    {"bus-page-9", "the page of bus order slot 10 on the bus board (selects it)", [] { return busPage(9); }},
    {"bus-page-10", "the page of bus order slot 11 on the bus board (selects it)", [] { return busPage(10); }},
    {"bus-page-11", "the page of bus order slot 12 on the bus board (selects it)", [] { return busPage(11); }},
    {"bus-deliver", "the bus board's deliver button (from storage, or the shortage popup)", [] { return shownControl(CSNGTouristBusWnd::shared(), CSNGTouristBusWnd::kDeliver); }},
    {"bus-help", "the bus board's help button (asks friends; on a friend's cafe, fills the order)", [] { return shownControl(CSNGTouristBusWnd::shared(), CSNGTouristBusWnd::kHelp); }},
    {"bus-send-off", "the bus board's send-off button (with open orders, the send-off popup)", [] { return shownControl(CSNGTouristBusWnd::shared(), CSNGTouristBusWnd::kSendOff); }},
    {"bus-close", "the bus board's close button", [] { return shownControl(CSNGTouristBusWnd::shared(), CSNGTouristBusWnd::kClose); }},
    {"bus-waiting-close", "the close of the bus's waiting popup", [] { return shownControl(CSNGBusPopupBefore_Wnd::shared(), CSNGBusPopupBefore_Wnd::kClose); }},
    {"bus-call-back", "the waiting popup's call-back for time coupons (asks first)", [] { return shownControl(CSNGBusPopupBefore_Wnd::shared(), CSNGBusPopupBefore_Wnd::kCallBack); }},
    {"bus-leave", "the send-off popup's button that sends the bus away unfinished", [] { return shownControl(CSNGBusPopupAfter_Wnd::shared(), CSNGBusPopupAfter_Wnd::kLeave); }},
    {"speedy-short", "the express talk's short period for cash (asks first)", [] { return shownControl(CSNGSpeedyTalkWnd::shared(), CSNGSpeedyTalkWnd::kBuyShort); }},
    {"speedy-coupons", "the express talk's period for ten coupons (asks first)", [] { return shownControl(CSNGSpeedyTalkWnd::shared(), CSNGSpeedyTalkWnd::kBuyCoupons); }},
    {"speedy-decline", "the express talk's decline", [] { return shownControl(CSNGSpeedyTalkWnd::shared(), CSNGSpeedyTalkWnd::kDecline); }},
    {"speedy-first", "the first goods cell of the express picker (chooses it)", [] { return speedyCell(); }},
    {"speedy-cell-2", "the express picker's cell of its second listed goods (fewest held first)", [] { return speedyCell(2); }},
    {"speedy-cell-3", "its third", [] { return speedyCell(3); }},
    {"speedy-cell-4", "its fourth", [] { return speedyCell(4); }},
    {"speedy-cell-5", "its fifth", [] { return speedyCell(5); }},
    {"speedy-cell-6", "its sixth", [] { return speedyCell(6); }},
    {"speedy-plus", "the express picker's one more", [] { return shownControl(CSNGSpeedyWnd::shared(), CSNGSpeedyWnd::kPlus); }},
    {"speedy-minus", "the express picker's one fewer", [] { return shownControl(CSNGSpeedyWnd::shared(), CSNGSpeedyWnd::kMinus); }},
    {"speedy-send", "the express picker's send (pays the gold)", [] { return shownControl(CSNGSpeedyWnd::shared(), CSNGSpeedyWnd::kSend); }},
    {"speedy-close", "the express picker's close", [] { return shownControl(CSNGSpeedyWnd::shared(), CSNGSpeedyWnd::kClose); }},
    {"board-page-0", "the page of order slot 1 on the order board (selects it)", [] { return boardPage(0); }},
    {"board-page-1", "the page of order slot 2 on the order board (selects it)", [] { return boardPage(1); }},
    {"board-page-2", "the page of order slot 3 on the order board (selects it)", [] { return boardPage(2); }},
    {"board-page-3", "the page of order slot 4 on the order board (selects it)", [] { return boardPage(3); }},
    {"board-page-4", "the page of order slot 5 on the order board (selects it)", [] { return boardPage(4); }},
    {"board-page-5", "the page of order slot 6 on the order board (selects it)", [] { return boardPage(5); }},
    {"board-page-6", "the page of order slot 7 on the order board (selects it)", [] { return boardPage(6); }},
    {"board-page-7", "the page of order slot 8 on the order board (selects it)", [] { return boardPage(7); }},
    {"board-page-8", "the page of order slot 9 on the order board (selects it)", [] { return boardPage(8); }},
    {"board-page-9", "the page of order slot 10 on the order board (selects it)", [] { return boardPage(9); }},
    {"board-page-10", "the page of order slot 11 on the order board (selects it)", [] { return boardPage(10); }},
    {"board-page-11", "the page of order slot 12 on the order board (selects it)", [] { return boardPage(11); }},
    {"board-cancel", "the cancel button of the order board (asks first)", [] { return boardControl(CSNGOrderBoardWnd::kCancel); }},
    {"board-complete", "the complete button of the order board (pays from storage, or the shortage popup)",
     [] { return boardControl(CSNGOrderBoardWnd::kComplete); }},
    {"board-close", "the close button of the order board", [] { return boardControl(CSNGOrderBoardWnd::kClose); }},
    {"board-cool-finish", "the order board's button that ends a cool-down with ribbons",
     [] { return boardControl(CSNGOrderBoardWnd::kCoolFinish); }},
    {"petinfo-skill", "the skill stat button of the pet info window (a box asks)",
     [] { return tradeControl<CSNGNew_PetInfo>(CSNGNew_PetInfo::kSkillUp); }},
    {"petinfo-grace", "its grace stat button", [] { return tradeControl<CSNGNew_PetInfo>(CSNGNew_PetInfo::kGraceUp); }},
    {"petinfo-charm", "its charm stat button", [] { return tradeControl<CSNGNew_PetInfo>(CSNGNew_PetInfo::kCharmUp); }},
    {"petinfo-rename", "its rename button (the naming window)",
     [] { return tradeControl<CSNGNew_PetInfo>(CSNGNew_PetInfo::kRename); }},
    {"petinfo-class-up", "its class-up button", [] { return tradeControl<CSNGNew_PetInfo>(CSNGNew_PetInfo::kClassUp); }},
    {"petinfo-close", "its close button", [] { return tradeControl<CSNGNew_PetInfo>(CSNGNew_PetInfo::kClose); }},
    {"classup-ok", "the class-up button (76) of the class-up offer (the salon upgrade)",
     [] { return shownControl(VAZPetClassUp::shared(), VAZPetClassUp::kClassUp); }},
    {"classup-close", "the close button (81) of the class-up offer",
     [] { return shownControl(VAZPetClassUp::shared(), VAZPetClassUp::kClose); }},
    {"naming-box", "the name box of the pet naming window (opens the keyboard)",
     [] { return tradeControl<CSNGPetNameingWnd>(CSNGPetNameingWnd::kNameBox); }},
    {"naming-confirm", "the confirm button of the pet naming window",
     [] { return tradeControl<CSNGPetNameingWnd>(CSNGPetNameingWnd::kConfirm); }},
    {"next-pets-close", "the close button (23) of the upcoming pets list",
     [] { return shownControl(VAZNextPetInfo::shared(), VAZNextPetInfo::kClose); }},
    {"gacha-reveal", "the event gacha reveal's screen (9): the first touch turns the goods over, the next flies them",
     [] { return shownControl(CSNGachaEffectWnd::shared(), CSNGachaEffectWnd::kClose); }},
    {"pethouse-skip", "the skip button (7) of the pet matching reward scene (to its turn, then closes)",
     [] { return shownControl(VAZPetMatchingEffectWnd::shared(), VAZPetMatchingEffectWnd::kSkip); }},
    {"pettoy-continue", "the continue button (9) of the item shop's pet-toy purchase popup (goes on to placement)",
     [] { return shownControl(VAZBuyShopPettoyPopup::shared(), VAZBuyShopPettoyPopup::kContinue); }},
    {"pettoy-close", "its close button (20)",
     [] { return shownControl(VAZBuyShopPettoyPopup::shared(), VAZBuyShopPettoyPopup::kClose); }},
    {"petselect-row-1", "row 1 of the toy pet chooser (selects its pet)", [] { return petSelectRow(1); }},
    {"petselect-row-2", "the same", [] { return petSelectRow(2); }},
    {"petselect-row-3", "the same", [] { return petSelectRow(3); }},
    {"petselect-row-4", "the same", [] { return petSelectRow(4); }},
    {"petselect-send", "the send button (23) of the toy pet chooser",
     [] { return shownControl(VAZPopupPetSelect::shared(), VAZPopupPetSelect::kSend); }},
    {"petselect-close", "its close button (50)",
     [] { return shownControl(VAZPopupPetSelect::shared(), VAZPopupPetSelect::kClose); }},
    {"gradeup", "the grade-up popup (any tap closes it)", [] {
         // There is no button to name, as any tap closes the popup, so the popup itself is
         // returned while it is visible.
         CSNGGradeUpWnd* w = CSNGGradeUpWnd::shared();
         return w && w->isVisible() ? static_cast<engine::Node*>(w) : nullptr;
     }},
    {"news-close", "the close button (8) of the level news page (runs the level's follow-ups)", [] { return shownControl(VAZNewsWnd::shared(), VAZNewsWnd::kCloseBack); }},
    {"friends-tab-0", "the friends window's friend list tab (2)", [] { return shownControl(CSNGNewFriendWnd::shared(), CSNGNewFriendWnd::kTabFriends); }},
    {"friends-tab-1", "the friends window's help-me tab (4)", [] { return shownControl(CSNGNewFriendWnd::shared(), CSNGNewFriendWnd::kTabHelpMe); }},
    {"friends-tab-2", "the friends window's sent-request tab (5)", [] { return shownControl(CSNGNewFriendWnd::shared(), CSNGNewFriendWnd::kTabSent); }},
    {"friends-tab-3", "the friends window's received-request tab (3)", [] { return shownControl(CSNGNewFriendWnd::shared(), CSNGNewFriendWnd::kTabReceived); }},
    {"friends-tab-4", "the friends window's search tab (139)", [] { return shownControl(CSNGNewFriendWnd::shared(), CSNGNewFriendWnd::kTabSearch); }},
    {"friends-close", "the friends window's close button (137)", [] { return shownControl(CSNGNewFriendWnd::shared(), CSNGNewFriendWnd::kClose); }},
    {"search-box", "the friend search's name box (142; empties it and opens the keyboard)", [] { return searchControl(CSNGNewFriendSearch::kInputBox); }},
    {"search-button", "the friend search's search button (144)", [] { return searchControl(CSNGNewFriendSearch::kSearch); }},
    {"search-row-1-ask", "the friendship request of the search's first result", [] { return searchAsk(0); }},
    {"random-deliver", "the random friend popup's deliver button (79)", [] { return shownControl(VAZRandomFriendWnd::shared(), VAZRandomFriendWnd::kDeliver); }},
    {"random-friendship", "the random friend popup's friendship request (77)", [] { return shownControl(VAZRandomFriendWnd::shared(), VAZRandomFriendWnd::kFriendship); }},
    {"random-visit", "the random friend popup's visit of the visitor's cafe (23)", [] { return shownControl(VAZRandomFriendWnd::shared(), VAZRandomFriendWnd::kVisit); }},
    {"random-close", "the random friend popup's close button (56)", [] { return shownControl(VAZRandomFriendWnd::shared(), VAZRandomFriendWnd::kClose); }},
    {"bushelp-help", "the bus-help popup's help button (77)", [] { return shownControl(VAZBusOrderHelpFriendWnd::shared(), VAZBusOrderHelpFriendWnd::kHelp); }},
    {"bushelp-decline", "the bus-help popup's decline button (79)", [] { return shownControl(VAZBusOrderHelpFriendWnd::shared(), VAZBusOrderHelpFriendWnd::kDecline); }},
    {"bushelp-visit", "the bus-help popup's visit of the friend's cafe (23)", [] { return shownControl(VAZBusOrderHelpFriendWnd::shared(), VAZBusOrderHelpFriendWnd::kVisit); }},
    {"bushelp-close", "the bus-help popup's close button (56)", [] { return shownControl(VAZBusOrderHelpFriendWnd::shared(), VAZBusOrderHelpFriendWnd::kClose); }},
    {"friends-row-1", "the friends window's row 1: a tap visits its cafe", [] { return friendRowControl(0, CSNGNewFriendScrollItemWnd::kTouch); }},
    {"friends-row-2", "the friends window's row 2: a tap visits its cafe", [] { return friendRowControl(1, CSNGNewFriendScrollItemWnd::kTouch); }},
    {"friends-row-3", "the friends window's row 3: a tap visits its cafe", [] { return friendRowControl(2, CSNGNewFriendScrollItemWnd::kTouch); }},
    {"friends-row-1-delete", "the delete button (delete mode) of the friends window's first row", [] { return friendRowControl(0, CSNGNewFriendScrollItemWnd::kDelete); }},
    {"friends-row-1-cancel", "the cancel of a sent request of the friends window's first row", [] { return friendRowControl(0, CSNGNewFriendScrollItemWnd::kCancel); }},
    {"friends-row-1-accept", "the accept of a received request of the friends window's first row", [] { return friendRowControl(0, CSNGNewFriendScrollItemWnd::kAccept); }},
    {"friends-row-1-refuse", "the refusal of a received request of the friends window's first row", [] { return friendRowControl(0, CSNGNewFriendScrollItemWnd::kRefuse); }},
    {"friends-row-1-best", "the best-friend button of the friends window's first row", [] { return friendRowControl(0, CSNGNewFriendScrollItemWnd::kBestFriend); }},
    {"visit-previous", "the visit overlay's arrow to the previous friend (14)", [] { return shownControl(CSNGFriendvisit::shared(), CSNGFriendvisit::kPrevious); }},
    {"visit-next", "the visit overlay's arrow to the next friend (18)", [] { return shownControl(CSNGFriendvisit::shared(), CSNGFriendvisit::kNext); }},
    {"visit-add-friend", "the visit overlay's friend request button (22)", [] { return shownControl(CSNGFriendvisit::shared(), CSNGFriendvisit::kAddFriend); }},
    {"visit-home", "the visit overlay's back-home button (2)", [] { return shownControl(CSNGFriendvisit::shared(), CSNGFriendvisit::kBackHome); }},
    {"mail-gifts", "the mailbox's gift section button (13)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kGiftBtn); }},
    {"mail-stamps", "the mailbox's stamp store button (8; loads the store)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kStampBtn); }},
    {"mail-tab-0", "the mailbox's tab 0 (objects, pets, cards, looks)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kTab0); }},
    {"mail-tab-1", "the mailbox's tab 1 (currencies, pet cards, mileage)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kTab1); }},
    {"mail-tab-2", "the mailbox's tab 2 (stamps, coupons)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kTab2); }},
    {"mail-tab-3", "the mailbox's tab 3 (event gacha, store coupons)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kTab3); }},
    {"mail-take-all", "the mailbox's take-all of tab 1 or 2 (74)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kTakeAll); }},
    {"mail-row-1-take", "the take button of the mailbox's first gift row", [] { return mailTake(0); }},
    {"mail-row-2-take", "the take button of the mailbox's second gift row", [] { return mailTake(1); }},
    {"mail-row-3-take", "the take button of the mailbox's third gift row", [] { return mailTake(2); }},
    {"stamp-row-1", "the stamp store's first row (buys it after the confirmation)", [] { return stampRow(0); }},
    {"stamp-row-2", "the stamp store's second row", [] { return stampRow(1); }},
    {"stamp-row-3", "the stamp store's third row", [] { return stampRow(2); }},
    {"stamp-row-4", "the stamp store's fourth row", [] { return stampRow(3); }},
    {"stamp-reset", "the stamp store's early renewal (98; the time-coupon prompt)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kReset); }},
    {"board-tab-guest", "the board's guest-book tab (231)", [] { return shownControl(VAZBoardWnd::shared(), VAZBoardWnd::kTabGuest); }},
    {"board-tab-board", "the board's community board tab (4)", [] { return shownControl(VAZBoardWnd::shared(), VAZBoardWnd::kTabBoard); }},
    {"board-tab-trade", "the board's trading forum tab (5)", [] { return shownControl(VAZBoardWnd::shared(), VAZBoardWnd::kTabTrade); }},
    {"board-tab-notice", "the board's notices tab (3)", [] { return shownControl(VAZBoardWnd::shared(), VAZBoardWnd::kTabNotice); }},
    {"board-refresh", "the board's refresh (229; reloads the tab)", [] { return shownControl(VAZBoardWnd::shared(), VAZBoardWnd::kRefresh); }},
    {"board-write", "the board's write button (213; the write-post popup)", [] { return shownControl(VAZBoardWnd::shared(), VAZBoardWnd::kWrite); }},
    {"board-close", "the board's close button (137)", [] { return shownControl(VAZBoardWnd::shared(), VAZBoardWnd::kClose); }},
    {"board-clear-notice", "the guest book's clear-the-notice button (222)", [] {
         // The guest book is a page inside the board. The board has to be visible before its page
         // is asked for the button; shownControl() then tests the page and the button.
         VAZBoardWnd* b = VAZBoardWnd::shared();
         return b && b->isVisible() ? shownControl(b->guestPage(), VAZGuestBoardWnd::kClearNotice) : nullptr;
     }},
    {"guest-row-1-visit", "the first guest-book row's writer portrait (asks to visit)", [] { return guestRowControl(0, VAZGuestBoardItemWnd::kPortraitA, VAZGuestBoardItemWnd::kPortraitB); }},
    {"guest-row-2-visit", "the second guest-book row's writer portrait", [] { return guestRowControl(1, VAZGuestBoardItemWnd::kPortraitA, VAZGuestBoardItemWnd::kPortraitB); }},
    {"guest-row-3-visit", "the third guest-book row's writer portrait", [] { return guestRowControl(2, VAZGuestBoardItemWnd::kPortraitA, VAZGuestBoardItemWnd::kPortraitB); }},
    {"guest-row-1-delete", "the first guest-book row's delete button (235 or 244)", [] { return guestRowControl(0, VAZGuestBoardItemWnd::kDeleteA, VAZGuestBoardItemWnd::kDeleteB); }},
    {"guest-row-2-delete", "the second guest-book row's delete button", [] { return guestRowControl(1, VAZGuestBoardItemWnd::kDeleteA, VAZGuestBoardItemWnd::kDeleteB); }},
    {"guest-row-1-notice", "the first guest-book row's make-the-notice button (233, own posts)", [] { return guestRowControl(0, VAZGuestBoardItemWnd::kNoticeA, 0); }},
    {"guest-row-1-friend", "the first guest-book row's friend request (245)", [] { return guestRowControl(0, 0, VAZGuestBoardItemWnd::kFriendB); }},
    {"guest-row-2-friend", "the second guest-book row's friend request", [] { return guestRowControl(1, 0, VAZGuestBoardItemWnd::kFriendB); }},
    {"bbs-row-1-visit", "the first board row (1; asks to visit the writer)", [] { return bbsRowControl(0, SNGBBSItemWnd::kVisit); }},
    {"bbs-row-2-visit", "the second board row", [] { return bbsRowControl(1, SNGBBSItemWnd::kVisit); }},
    {"bbs-row-1-delete", "the first board row's delete button (8, own posts)", [] { return bbsRowControl(0, SNGBBSItemWnd::kDelete); }},
    {"bbs-row-1-friend", "the first board row's friend request (9)", [] { return bbsRowControl(0, SNGBBSItemWnd::kFriend); }},
    {"notice-row-1", "the first notice row (opens its web page)", [] { return noticeRow(0); }},
    {"notice-row-2", "the second notice row", [] { return noticeRow(1); }},
    {"post-text", "the write-post popup's text area (3; opens the keyboard)", [] { return shownControl(VAZCreatePostWnd::shared(), VAZCreatePostWnd::kTextArea); }},
    {"post-secret", "the write-post popup's secret switch (4)", [] { return shownControl(VAZCreatePostWnd::shared(), VAZCreatePostWnd::kSecret); }},
    {"post-send", "the write-post popup's post button (6)", [] { return shownControl(VAZCreatePostWnd::shared(), VAZCreatePostWnd::kPost); }},
    {"post-close", "the write-post popup's close button (8)", [] { return shownControl(VAZCreatePostWnd::shared(), VAZCreatePostWnd::kClose); }},
    {"rank-tab-0", "the rankings' cafe experience tab (3)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kTab0); }},
    {"rank-tab-2", "the rankings' sell-stand tab (22)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kTab2); }},
    {"rank-tab-3", "the rankings' pet tab (25)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kTab3); }},
    {"rank-tab-5", "the rankings' favour tab (31)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kTab5); }},
    {"rank-period", "the rankings' period button (38; opens the menu)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kPeriodBtn); }},
    {"rank-period-0", "the period menu's weekly option (42)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kPeriod0); }},
    {"rank-period-1", "the period menu's option 1 (43; asks nothing)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kPeriod1); }},
    {"rank-period-2", "the period menu's all-time option (44)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kPeriod2); }},
    {"rank-scope-0", "the rankings' scope 0 (48)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kScope0); }},
    {"rank-scope-1", "the rankings' own-country scope (54)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kScope1); }},
    {"rank-scope-2", "the rankings' by-country scope (49)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kScope2); }},
    {"rank-row-1", "the first ranking row (a second tap visits)", [] { return rankRow(0); }},
    {"rank-row-2", "the second ranking row", [] { return rankRow(1); }},
    {"rank-row-3", "the third ranking row", [] { return rankRow(2); }},
    {"rank-close", "the rankings' close button (21)", [] { return shownControl(CSNGRankingWnd::shared(), CSNGRankingWnd::kClose); }},
    {"event-box-1", "the cafe event window's item box 1 (drag down to select, hold for more)", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kBox1); }},
    {"event-box-2", "the cafe event window's middle item box", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kBox2); }},
    {"event-box-3", "the cafe event window's item box 3", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kBox3); }},
    {"event-minus", "the cafe event window's one fewer to deliver (29)", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kMinus); }},
    {"event-plus", "the cafe event window's one more to deliver (30)", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kPlus); }},
    {"event-adjusters", "the cafe event window's shows the count adjusters (33)", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kAdjusters); }},
    {"event-deliver", "the cafe event window's delivers the selected items (31)", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kDeliver); }},
    {"event-close", "the cafe event window's close button (14)", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kClose); }},
    {"event-rewards", "the cafe event window's reward list (58)", [] { return shownControl(CSNGEventWnd::shared(), CSNGEventWnd::kRewardList); }},
    {"event-row-1", "the cafe event window's ranking row 1 (a first tap shows its visit button)", [] { return eventRow(CSNGEventWnd::shared(), 0); }},
    {"event-row-2", "the cafe event window's ranking row 2 (a first tap shows its visit button)", [] { return eventRow(CSNGEventWnd::shared(), 1); }},
    {"event-row-3", "the cafe event window's ranking row 3 (a first tap shows its visit button)", [] { return eventRow(CSNGEventWnd::shared(), 2); }},
    {"event2-box-1", "the delivery event window's item box 1 (drag down to select, hold for more)", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kBox1); }},
    {"event2-box-2", "the delivery event window's middle item box", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kBox2); }},
    {"event2-box-3", "the delivery event window's item box 3", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kBox3); }},
    {"event2-minus", "the delivery event window's one fewer to deliver (29)", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kMinus); }},
    {"event2-plus", "the delivery event window's one more to deliver (30)", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kPlus); }},
    {"event2-adjusters", "the delivery event window's shows the count adjusters (33)", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kAdjusters); }},
    {"event2-deliver", "the delivery event window's delivers the selected items (31)", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kDeliver); }},
    {"event2-close", "the delivery event window's close button (14)", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kClose); }},
    {"event2-rewards", "the delivery event window's reward list (58)", [] { return shownControl(CSNGEvent2Wnd::shared(), CSNGEvent2Wnd::kRewardList); }},
    {"event2-row-1", "the delivery event window's ranking row 1 (a first tap shows its visit button)", [] { return eventRow(CSNGEvent2Wnd::shared(), 0); }},
    {"event2-row-2", "the delivery event window's ranking row 2 (a first tap shows its visit button)", [] { return eventRow(CSNGEvent2Wnd::shared(), 1); }},
    {"event2-row-3", "the delivery event window's ranking row 3 (a first tap shows its visit button)", [] { return eventRow(CSNGEvent2Wnd::shared(), 2); }},
    {"mail-close", "the mailbox's close button (69)", [] { return shownControl(CSNGMailBoxWnd::shared(), CSNGMailBoxWnd::kClose); }},
    {"hud-cards", "the HUD's NPC card button (the card list)", [] { return hudControl(CZQHudInfoLayer::kMagicCard); }},
    {"card-1-buy", "the buy button of NPC card 1 in the card list (the purchase popup)", [] { return cardSlotBuy(1); }},
    {"card-2-buy", "the same of card 2", [] { return cardSlotBuy(2); }},
    {"card-3-buy", "the same of card 3", [] { return cardSlotBuy(3); }},
    {"card-4-buy", "the same of card 4", [] { return cardSlotBuy(4); }},
    {"card-5-buy", "the same of card 5", [] { return cardSlotBuy(5); }},
    {"card-6-buy", "the same of card 6", [] { return cardSlotBuy(6); }},
    {"card-7-buy", "the same of card 7", [] { return cardSlotBuy(7); }},
    {"card-8-buy", "the same of card 8", [] { return cardSlotBuy(8); }},
    {"card-special-buy", "the card list's buy of the special card", [] { return shownControl(VAZMagicCard::shared(), VAZMagicCard::kSpecialBuy); }},
    {"card-list-close", "the card list's close button", [] { return shownControl(VAZMagicCard::shared(), VAZMagicCard::kClose); }},
    {"card-minus", "the card purchase popup's minus (held: three fewer every 0.3 s)", [] { return shownControl(VAZMagicCardPurchase::shared(), VAZMagicCardPurchase::kMinus); }},
    {"card-plus", "the card purchase popup's plus (held: three more every 0.3 s)", [] { return shownControl(VAZMagicCardPurchase::shared(), VAZMagicCardPurchase::kPlus); }},
    {"card-close", "the card purchase popup's close", [] { return shownControl(VAZMagicCardPurchase::shared(), VAZMagicCardPurchase::kClose); }},
    {"missing-cards-buy", "the missing-cards purchase's buy (all rows in one request)", [] { return shownControl(VAZBuyMagicCardsWnd::shared(), VAZBuyMagicCardsWnd::kBuy); }},
    {"missing-cards-close", "the missing-cards purchase's close", [] { return shownControl(VAZBuyMagicCardsWnd::shared(), VAZBuyMagicCardsWnd::kClose); }},
    {"gacha-list-close", "the draw contents list's close", [] { return shownControl(VAZGachaListWnd::shared(), VAZGachaListWnd::kClose); }},
});

} // namespace

// A view of the static table in its written order; it owns nothing and stays valid for the whole
// run.
std::span<const ScreenTargets::Target> ScreenTargets::all() { return kTargets; }

// Compares the full name, case included. The returned pointer leads into the static table and must
// not be freed.
const ScreenTargets::Target* ScreenTargets::find(std::string_view name)
{
    // Walks the table from the top, so if a name were entered twice, the first entry would be
    // used.
    for (const Target& t : kTargets)
        if (name == t.name)
            return &t;
    // The caller has to test for null; an unknown name is not reported here.
    return nullptr;
}

// Tells whether a node really shows: it and each parent must be visible, and the chain must end at
// the running scene. A null node gives false, since the loop does not start.
bool ScreenTargets::onScreen(const engine::Node* node)
{
    // May be null when no scene runs; no node in the chain equals null, so the answer is false
    // then.
    const engine::Scene* running = engine::Director::instance().getRunningScene();
    // Climbs from the node to its parents. The node itself is tested first, so a hidden control
    // ends the walk at once.
    for (; node; node = node->getParent()) {
        // One hidden ancestor is enough to hide everything below it, even though the lower nodes
        // keep their own visible flag.
        if (!node->isVisible())
            return false;
        // The scene's own visibility has been tested by the line above before it is accepted as
        // the end of the chain.
        if (node == running)
            return true;
    }
    // The chain ended without reaching the running scene: the node is detached, or belongs to a
    // scene that is not running.
    return false;
}

// Finds the machine that the product targets work on. The types are tried in the order of the
// list, and the first type with an object on the map decides, so with machines of types 31 and 35
// on the map the one of type 31 is used.
CSNGCatInnerObj* ScreenTargets::productionMachine()
{
    // A new machine type must be added here for the product icon targets to find it. Its place in
    // the list sets its rank among the others.
    for (int type : {29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 47, 48})
        if (CSNGCatInnerObj* machine = cafe_layers::firstOnMap(type))
            return machine;
    // The map has no machine of these types.
    return nullptr;
}

// Turns a target into a world point for this frame, or nullopt when it cannot be touched. The
// result depends on the present layout, pan and zoom, so it should be asked again for each touch
// and not be stored.
std::optional<engine::Point> ScreenTargets::locate(const Target& target)
{
    // A target's own point function takes precedence and its answer is final: if it finds no
    // point, the centre of the node is not tried instead. Such a function has to check by itself
    // that its object shows.
    if (target.point)
        return target.point();
    // Runs the finder now, against the windows as they are in this frame.
    engine::Node* node = target.find();
    // This is the one visibility test that the simple finders rely on, as several of them return
    // hidden controls.
    if (!node || !onScreen(node))
        return std::nullopt;
    // The size is in the node's own space, before any scaling by the node or its parents.
    const engine::Size size = node->getContentSize();
    // The centre is given in the node's own space and converted, so the position, scale and anchor
    // of the parents are accounted for. A node of size 100 by 40 is touched at its local point
    // (50, 20).
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

// Picks the hit closest to the average of all hits. The average itself is not returned, because it
// may lie in a gap of the shape where the hit test fails. The list must not be empty, since the
// code divides by its size and dereferences the minimum; the callers here check that first.
engine::Point ScreenTargets::nearestMiddle(const std::vector<engine::Point>& hits)
{
    // Starts as the sum of all points and becomes their average after the division.
    engine::Point middle;
    for (const engine::Point& p : hits)
        middle = middle + p;
    // For hits at x = 0, 4 and 20 with y = 0, the sum 24 divided by 3 gives a middle of (8, 0).
    middle = engine::Point(middle.x / static_cast<float>(hits.size()), middle.y / static_cast<float>(hits.size()));
    // The squared distance is enough to compare, so no root is needed. In the example the
    // distances are 64, 16 and 144, and the hit at x = 4 is chosen.
    const auto distance = [&middle](const engine::Point& p) {
        return (p.x - middle.x) * (p.x - middle.x) + (p.y - middle.y) * (p.y - middle.y);
    };
    // Among equally near hits min_element keeps the first, so the result is the same on each run
    // for the same list. The point is returned by value and does not depend on the list
    // afterwards.
    return *std::min_element(hits.begin(), hits.end(),
                             [&](const engine::Point& a, const engine::Point& b) { return distance(a) < distance(b); });
}

// One line per target, in table order, built from the same entries that find() searches, so names
// and help cannot drift apart.
std::string ScreenTargets::helpText()
{
    std::string out;
    for (const Target& t : kTargets) {
        // The four blanks of the indent are part of the string, so they count towards the column
        // width below.
        std::string name = std::string("    ") + t.name;
        // A name as long as the column keeps one blank before its text.
        name.resize(std::max<std::size_t>(22, name.size() + 1), ' ');
        // The column is 22 wide with the indent: dye-ok takes 10 characters and is padded to 22,
        // while landmark-offer-not-today takes 28 and grows to 29, so its text starts further
        // right.
        out += name + t.description + "\n";
    }
    // Ends with a line break after the last target, so further help text can follow directly.
    return out;
}
