// The congratulation windows' calls and their window rows.
#include "hud/CSNGCongratulationEffect.h"
#include "hud/CSNGCongratulationWnd_LevelUp.h"
#include "hud/CSNGCongratulationWnd_NewPet.h"
#include "hud/CSNGRewardListWnd.h"
#include "hud/HudApi.h"
#include "ui/CZQWndTable.h"

namespace {

// Steps 43 to 45 carry on from the edit bars' 40 to 42 in the same game batch, so these windows
// are ordered after those bars.
constexpr int kStepNewPet = 43;
constexpr int kStepStars = 44;
constexpr int kStepRewardList = 45;
// The level-up popup is made after every other window.
constexpr int kStepLevelUp = 999;

} // namespace

// Registers the rows first and then fills the API links. The links find their window through
// shared() when they are called, so linking here does not need a window to exist yet.
void installCongratulationLinks()
{
    CZQWndTable::install({.slot = WndSlot::CongratulationWnd_NewPet, .layout = CSNGCongratulationWnd_NewPet::kLayout,
                          .index = CSNGCongratulationWnd_NewPet::kIndex, .batch = WndBatch::Game, .step = kStepNewPet,
                          .z = CSNGCongratulationWnd_NewPet::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCongratulationWnd_NewPet()); },
                          .afterCreate = nullptr});
    // The star effect sits one step after the new-pet popup, 44 after 43. Its z comes from its own
    // class, so drawing depth and creation order are set separately.
    CZQWndTable::install({.slot = WndSlot::CongratulationEffect, .layout = CSNGCongratulationEffect::kLayout,
                          .index = CSNGCongratulationEffect::kIndex, .batch = WndBatch::Game, .step = kStepStars,
                          .z = CSNGCongratulationEffect::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCongratulationEffect()); },
                          .afterCreate = nullptr});
    // The one row here that carries WND_ROW_PRELOAD. Designated initialisers must follow the order
    // in which the row type declares its fields, which is why flags stands between step and z.
    CZQWndTable::install({.slot = WndSlot::CongratulationWnd_LevelUp, .layout = CSNGCongratulationWnd_LevelUp::kLayout,
                          .index = CSNGCongratulationWnd_LevelUp::kIndex, .batch = WndBatch::Game, .step = kStepLevelUp,
                          .flags = WND_ROW_PRELOAD, .z = CSNGCongratulationWnd_LevelUp::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGCongratulationWnd_LevelUp()); },
                          .afterCreate = nullptr});

    HudApi& api = hudApi();
    auto& levelUp = api.CSNGCongratulationWnd_LevelUp;
    levelUp.setShow.linkMember(&CSNGCongratulationWnd_LevelUp::shared, &CSNGCongratulationWnd_LevelUp::setShow);
    // Adapts between two list types: callers hold plain engine::Ref pointers, the popup works on
    // an UnlockList. The entries are copied into a typed list, handed to the popup and copied
    // back, so the caller sees whatever the popup left in it.
    levelUp.addUnlockListObj.link([](ObjData* row, std::vector<engine::RefPtr<engine::Ref>>& list) {
        CSNGCongratulationWnd_LevelUp* popup = CSNGCongratulationWnd_LevelUp::shared();
        // With no popup the caller's list is left exactly as it was, neither filtered nor cleared.
        if (!popup)
            return;
        // The caller's list holds only entries made here.
        UnlockList entries;
        // dynamic_cast gives null for a null entry and for an object of another class, so both are
        // dropped. A list of three with one foreign object goes to the popup as two entries.
        for (const auto& e : list)
            if (auto* info = dynamic_cast<UnlockInfo*>(e.get()))
                entries.emplace_back(info);
        popup->addUnlockListObj(row, entries);
        // The old contents must go before the refill, or each entry that went through the popup
        // would be listed twice.
        list.clear();
        for (const auto& e : entries)
            list.emplace_back(e.get());
    });
    // Only setShow is linked for the new-pet popup; the star effect gets a row above but no link.
    api.CSNGCongratulationWnd_NewPet.setShow.linkMember(&CSNGCongratulationWnd_NewPet::shared,
                                                        &CSNGCongratulationWnd_NewPet::setShow);
}

// Installed separately from the other congratulation windows, though its step 45 places it
// straight after the star effect in the game batch.
void installRewardListLinks()
{
    CZQWndTable::install({.slot = WndSlot::RewardListWnd, .layout = CSNGRewardListWnd::kLayout,
                          .index = CSNGRewardListWnd::kIndex, .batch = WndBatch::Game, .step = kStepRewardList,
                          .z = CSNGRewardListWnd::kZ,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGRewardListWnd()); },
                          .afterCreate = nullptr});
    // All these links lead to one window: each call selects a different way of filling and showing
    // the same reward list, so they share its single slot.
    auto& list = hudApi().CSNGRewardListWnd;
    list.setShow_RewardList.linkMember(&CSNGRewardListWnd::shared, &CSNGRewardListWnd::setShow_RewardList);
    list.setShow_Explanation_For_LandMarkFavor.linkMember(&CSNGRewardListWnd::shared,
                                                         &CSNGRewardListWnd::setShow_Explanation_For_LandMarkFavor);
    list.setShow_RewardList_For_Ranking.linkMember(&CSNGRewardListWnd::shared,
                                                  &CSNGRewardListWnd::setShow_RewardList_For_Ranking);
    list.setShow_RewardList_For_EventRanking.linkMember(&CSNGRewardListWnd::shared,
                                                       &CSNGRewardListWnd::setShow_RewardList_For_EventRanking);
    list.setShow_RewardList_For_EventRanking_OrderComplete.linkMember(
        &CSNGRewardListWnd::shared, &CSNGRewardListWnd::setShow_RewardList_For_EventRanking_OrderComplete);
    list.setShow_Explanation_For_StampStore.linkMember(&CSNGRewardListWnd::shared,
                                                      &CSNGRewardListWnd::setShow_Explanation_For_StampStore);
}
