/*
 * Registers the expert collection's two windows in the window table and connects the collection's
 * outside calls to the window's methods. Nothing is opened here: the table keeps a maker for each
 * window, and callers reach the collection through questsApi().
 */
#include "quests/ExpertApiInstall.h"

#include "player/CSNGTitleMgr.h"
#include "quests/QuestsApi.h"
#include "quests/VAZExpertReward.h"
#include "quests/VAZExpertWnd.h"
#include "ui/CZQWndTable.h"

void installExpertApi()
{
    // Both are read on their first show; the window reads its tables as soon as it exists.
    CZQWndTable::install({.slot = WndSlot::ExpertWnd, .layout = VAZExpertWnd::kLayout, .index = VAZExpertWnd::kIndex,
                          .batch = WndBatch::Game, .step = 86,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZExpertWnd()); },
                          .afterCreate = [](CZQBaseSpriteWnd* w) {
                              // The table hands over the base type; the cast yields null for a
                              // missing or different window, and the set-up is then left out.
                              if (auto* window = dynamic_cast<VAZExpertWnd*>(w))
                                  window->fnSettingData();
                          }});
    CZQWndTable::install({.slot = WndSlot::ExpertRewardWnd, .layout = VAZExpertReward::kLayout,
                          .index = VAZExpertReward::kIndex, .batch = WndBatch::Game, .step = 87,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZExpertReward()); },
                          .afterCreate = nullptr});

    auto& links = questsApi().VAZExpertWnd;
    // The finder is passed on as a function and not called here, so the links can be made before
    // the window exists.
    const auto find = &VAZExpertWnd::shared;
    links.fnExpertView.linkMember(find, &VAZExpertWnd::fnExpertView);
    links.fnGetAllCount.linkMember(find, &VAZExpertWnd::fnGetAllCount);
    links.setIsQuestGuide.linkMember(find, &VAZExpertWnd::setIsQuestGuide);
    links.fnGetRewardExperts.linkMember(find, &VAZExpertWnd::fnGetRewardExperts);
    links.getExpertEntries.linkMember(find, &VAZExpertWnd::getExpertEntries);
    links.fnCheckPetData.linkMember(find, &VAZExpertWnd::fnCheckPetData);
}
