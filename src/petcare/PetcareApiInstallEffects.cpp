/*
 * Adds nine rows to the window table and links the calls that reach these popups. Both happen in
 * one function at install time; after that, control enters through the links. Apart from the
 * rating text rule, the links go through shared() of the window's class. Where a link takes an
 * engine node, it narrows it to the pet or object class the window expects, and several links hand
 * the call to their own absent() while there is no window. The matching effect also turns a pet
 * kind into a sub-species on the way.
 */
#include "petcare/PetcareApi.h"
#include "petcare/CSNGSpecialResultWnd.h"
#include "petcare/CSNGachaEffectWnd.h"
#include "petcare/PetcareEffectWindows.h"
#include "petcare/VAZNextPetInfo.h"
#include "petcare/VAZPetClassUp.h"
#include "petcare/VAZPetErrandEffectWnd.h"
#include "petcare/VAZPetMatchingEffectWnd.h"
#include "petcare/VAZPetToyPopups.h"
#include "petcare/VAZPopupPetSelect.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQPetData.h"
#include "data/PetData.h"
#include "pets/CZQPet.h"
#include "ui/CZQWndTable.h"

// Slot, layout, index and make in one row must belong to the same window. The compiler does not
// check this: a row with another window's kLayout would still build.
void installPetcareEffectWindows()
{
    // Read on their first show.
    CZQWndTable::install({.slot = WndSlot::SpecialResultWnd, .layout = CSNGSpecialResultWnd::kLayout,
                          .index = CSNGSpecialResultWnd::kIndex, .batch = WndBatch::Game, .step = 102,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGSpecialResultWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PetClassUpWnd, .layout = VAZPetClassUp::kLayout,
                          .index = VAZPetClassUp::kIndex, .batch = WndBatch::Game, .step = 116,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetClassUp()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::NextPetInfo, .layout = VAZNextPetInfo::kLayout,
                          .index = VAZNextPetInfo::kIndex, .batch = WndBatch::Game, .step = 143,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNextPetInfo()); },
                          .afterCreate = nullptr});
    // This popup and the next one have similar names but separate classes, slots and shared()
    // functions, so each needs its own row.
    CZQWndTable::install({.slot = WndSlot::BuyShopPettoyPopup, .layout = VAZBuyShopPettoyPopup::kLayout,
                          .index = VAZBuyShopPettoyPopup::kIndex, .batch = WndBatch::Game, .step = 144,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZBuyShopPettoyPopup()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::NewPettoyPopupWnd, .layout = VAZNewPettoyPopupWnd::kLayout,
                          .index = VAZNewPettoyPopupWnd::kIndex, .batch = WndBatch::Game, .step = 145,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNewPettoyPopupWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PetMatchingEffect, .layout = VAZPetMatchingEffectWnd::kLayout,
                          .index = VAZPetMatchingEffectWnd::kIndex, .batch = WndBatch::Game, .step = 140,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetMatchingEffectWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::GachaEffectWnd, .layout = CSNGachaEffectWnd::kLayout,
                          .index = CSNGachaEffectWnd::kIndex, .batch = WndBatch::Game, .step = 102,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGachaEffectWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PetErrandEffectWnd, .layout = VAZPetErrandEffectWnd::kLayout,
                          .index = VAZPetErrandEffectWnd::kIndex, .batch = WndBatch::Game, .step = 140,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPetErrandEffectWnd()); },
                          .afterCreate = nullptr});
    CZQWndTable::install({.slot = WndSlot::PopupPetSelect, .layout = VAZPopupPetSelect::kLayout,
                          .index = VAZPopupPetSelect::kIndex, .batch = WndBatch::Game, .step = 95,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZPopupPetSelect()); },
                          .afterCreate = nullptr});

    auto& api = petcareApi();
    auto& chooser = api.VAZPopupPetSelect;
    // chooser refers into the object that petcareApi() returns, and the lambda goes on using it
    // after this function has ended, so that object must outlive the link. absent() gets the toy
    // as a plain node, the window gets it as a CSNGCatInnerObj or null.
    chooser.fnSetShow.link([&chooser](bool show, engine::Node* toy) {
        VAZPopupPetSelect* w = VAZPopupPetSelect::shared();
        if (!w)
            return chooser.fnSetShow.absent(show, toy);
        w->fnSetShow(show, dynamic_cast<CSNGCatInnerObj*>(toy));
    });
    api.VAZNewPettoyPopupWnd.fnShow.linkMember(&VAZNewPettoyPopupWnd::shared, &VAZNewPettoyPopupWnd::fnShow);
    auto& toyBuy = api.VAZBuyShopPettoyPopup;
    // The purchase travels as a callback that this link forwards and does not run. entry is a
    // plain pointer owned elsewhere, so it has to stay valid for as long as the receiver uses it.
    toyBuy.fnSetShow.link([&toyBuy](bool show, const PetToyShopOffer* entry, const std::function<void()>& buy) {
        VAZBuyShopPettoyPopup* w = VAZBuyShopPettoyPopup::shared();
        if (!w)
            return toyBuy.fnSetShow.absent(show, entry, buy);
        w->fnSetShow(show, entry, buy);
    });
    // Item info and showing are two separate links; the show link does not carry the item info
    // along.
    api.CSNGachaEffectWnd.setGachaItemInfo.linkMember(&CSNGachaEffectWnd::shared, &CSNGachaEffectWnd::setGachaItemInfo);
    api.CSNGachaEffectWnd.setShow_GachaEffectWnd.linkMember(&CSNGachaEffectWnd::shared,
                                                           &CSNGachaEffectWnd::setShow_GachaEffectWnd);
    auto& errand = api.VAZPetErrandEffectWnd;
    // This link and fnHungryEffectShow end in the same window, so isVisible and hide below speak
    // for both effects and cannot tell them apart.
    errand.fnErrandEffectShow.link([&errand](bool show, engine::Node* pet) {
        VAZPetErrandEffectWnd* w = VAZPetErrandEffectWnd::shared();
        if (!w)
            return errand.fnErrandEffectShow.absent(show, pet);
        w->fnErrandEffectShow(show, dynamic_cast<CZQPet*>(pet));
    });
    errand.fnHungryEffectShow.link([&errand](bool show, engine::Node* pet) {
        VAZPetErrandEffectWnd* w = VAZPetErrandEffectWnd::shared();
        if (!w)
            return errand.fnHungryEffectShow.absent(show, pet);
        w->fnHungryEffectShow(show, dynamic_cast<CZQPet*>(pet));
    });
    errand.fnDummyPetHungryEffectStart.linkMember(&VAZPetErrandEffectWnd::shared,
                                                  &VAZPetErrandEffectWnd::fnDummyPetHungryEffectStart);
    errand.fnNextPetShow.linkMember(&VAZPetErrandEffectWnd::shared, &VAZPetErrandEffectWnd::fnNextPetShow);
    // The names differ here: getState in the API is answered by the window's getEAction.
    errand.getState.linkMember(&VAZPetErrandEffectWnd::shared, &VAZPetErrandEffectWnd::getEAction);
    // Asks something else than isVisible. A window that is made but hidden gives true here and
    // false there; a missing one gives false in both.
    errand.exists.link([] { return VAZPetErrandEffectWnd::shared() != nullptr; });
    errand.isVisible.link([] {
        const VAZPetErrandEffectWnd* w = VAZPetErrandEffectWnd::shared();
        return w && w->isVisible();
    });
    // Switches the visibility off directly. It does not call fnErrandEffectShow with show false,
    // so anything that method does when hiding is not run from here.
    errand.hide.link([] {
        if (VAZPetErrandEffectWnd* w = VAZPetErrandEffectWnd::shared())
            w->setVisible(false);
    });
    api.VAZNextPetInfo.setShow_NextPet.linkMember(&VAZNextPetInfo::shared, &VAZNextPetInfo::setShow_NextPet);
    auto& special = api.CSNGSpecialResultWnd;
    // guestIndex and orderNumber are both int and differ only by their place around the pet, so a
    // swap would compile unnoticed.
    special.setShow_SpecialResultWnd.link([&special](bool show, int guestIndex, engine::Node* pet, int orderNumber) {
        CSNGSpecialResultWnd* w = CSNGSpecialResultWnd::shared();
        if (!w)
            return special.setShow_SpecialResultWnd.absent(show, guestIndex, pet, orderNumber);
        w->setShow_SpecialResultWnd(show, guestIndex, dynamic_cast<CZQPet*>(pet), orderNumber);
    });
    auto& classUp = api.VAZPetClassUp;
    // target and callback belong together, an object and the member function to call on it, so
    // they are forwarded as a pair, to absent() as well. The link takes no ownership: the target
    // must stay alive for as long as the callback can run.
    classUp.fnPetClassUpShow.link(
        [&classUp](bool show, engine::Node* pet, engine::Ref* target, engine::SEL_CallFunc callback) {
            VAZPetClassUp* w = VAZPetClassUp::shared();
            if (!w)
                return classUp.fnPetClassUpShow.absent(show, pet, target, callback);
            w->fnPetClassUpShow(show, dynamic_cast<CZQPet*>(pet), target, callback);
        });
    auto& matching = api.VAZPetMatchingEffectWnd;
    // The lambda's return type is deduced from both return statements, so absent() and the
    // window's method must return the same type.
    matching.fnPetMatchingEffectShow.link(
        [&matching](bool show, int npc, int petKind, const PetMatchingReward& reward) {
            VAZPetMatchingEffectWnd* w = VAZPetMatchingEffectWnd::shared();
            if (!w)
                return matching.fnPetMatchingEffectShow.absent(show, npc, petKind, reward);
            // The reward has to be set before the scene is started below. On a hide the reward
            // argument is ignored.
            if (show)
                w->setReward(reward);
            // The house orders by kind; the scene stages the kind's sub-species.
            const CZQPetData* pets = CZQPetData::_sm_SharedPetData;
            // A missing table, a kind of 0 or below, or a null record all lead to sub-species 0.
            // With petKind 0, for example, the table is not asked at all.
            const PetData* record = pets && petKind > 0 ? pets->getPetData(petKind) : nullptr;
            return w->fnPetMatchingEffectShow(show, npc, record ? record->getSubSpecies() : 0);
        });
    matching.setPetImgFileName.linkMember(&VAZPetMatchingEffectWnd::shared, &VAZPetMatchingEffectWnd::setPetImgFileName);
    matching.setPetImgFrame.linkMember(&VAZPetMatchingEffectWnd::shared, &VAZPetMatchingEffectWnd::setPetImgFrame);
    matching.setPetImgText.linkMember(&VAZPetMatchingEffectWnd::shared, &VAZPetMatchingEffectWnd::setPetImgText);
    // The rule reads no state of the popup.
    classUp.fnPetRatingText.link(&VAZPetClassUp::fnPetRatingText);
}
