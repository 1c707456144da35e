// The expansion popup: its window row and its links, each finding the popup through the
// controller on every call.
#include "outside/CSNGPopUp_Extend.h"
#include "outside/OutsideApi.h"
#include "outside/OutsideApiInstall.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndTable.h"

void installExpansionPopupLinks(OutsideApi& api)
{
    // Installing the row makes no popup: the new runs only when make is called, and the result is
    // handed over as its CZQBaseSpriteWnd base.
    CZQWndTable::install({.slot = WndSlot::PopUp_Extend, .layout = CSNGPopUp_Extend::kLayout,
                          .index = CSNGPopUp_Extend::kIndex, .batch = WndBatch::Game, .step = 38,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGPopUp_Extend()); },
                          .afterCreate = nullptr});
    auto& popup = api.CSNGPopUp_Extend;
    popup.setShow_Lake.linkMember(&CSNGPopUp_Extend::shared, &CSNGPopUp_Extend::setShow_Lake);
    popup.check_ExtendBtn.linkMember(&CSNGPopUp_Extend::shared, &CSNGPopUp_Extend::check_ExtendBtn);
    popup.fnSlotViewEmend.linkMember(&CSNGPopUp_Extend::shared, &CSNGPopUp_Extend::fnSlotViewEmend);
    popup.getRequirementCount.link([] {
        CSNGPopUp_Extend* p = CSNGPopUp_Extend::shared();
        // The count is taken from the popup's requirement list at the time of the call, so three
        // requirements give 3. With no popup the link's absent() value goes back instead.
        return p ? static_cast<int>(p->getRequirements().size()) : outsideApi().CSNGPopUp_Extend.getRequirementCount.absent();
    });
    // The tutorial's guide pointer sits on the popup's child 17.
    popup.setNextScenario.link([] {
        constexpr int kGuideHolder = 17;
        constexpr int kGuidePointer = 1;
        CSNGPopUp_Extend* p = CSNGPopUp_Extend::shared();
        // Goes two levels down, from the popup to child 17 and then to its child 1. Without the
        // popup or the holder the quest manager isn't called at all; the result of the second
        // lookup is handed on as it is.
        engine::Node* holder = p ? p->getChildByTag(kGuideHolder) : nullptr;
        if (holder)
            questsApi().CSNGNew_QuestMgr.setNextScenario(holder->getChildByTag(kGuidePointer));
    });
    popup.isVisible.link([] {
        CSNGPopUp_Extend* p = CSNGPopUp_Extend::shared();
        return p ? p->isVisible() : outsideApi().CSNGPopUp_Extend.isVisible.absent();
    });
}
