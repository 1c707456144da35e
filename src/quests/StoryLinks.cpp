/*
 * Binds the story manager's and the album's entries in questsApi to the member functions that do
 * the work, then registers the two story windows with the window table. Each link is given a
 * getter instead of an object, and each table row a lambda that creates its window when called, so
 * no window is constructed in this code itself.
 */
#include "quests/StoryLinks.h"

#include "quests/CSNGAlbum.h"
#include "quests/CSNGNpcStoryWnd.h"
#include "quests/CSNGStoryMgr.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndTable.h"

namespace {

// Passed to linkMember as the getter for the manager object its members are called on.
CSNGStoryMgr* stories() { return CSNGStoryMgr::getInstance(); }

void installRows()
{
    // Read on their first show.
    CZQWndTable::install({.slot = WndSlot::NpcStoryWnd, .layout = CSNGNpcStoryWnd::kLayout,
                          .index = CSNGNpcStoryWnd::kIndex, .batch = WndBatch::Game, .step = 58,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGNpcStoryWnd()); },
                          .afterCreate = nullptr});
    // The cast fixes the lambda's return type to the base window pointer; without it the lambda
    // would return CSNGAlbum*.
    CZQWndTable::install({.slot = WndSlot::AlbumWnd, .layout = CSNGAlbum::kLayout, .index = CSNGAlbum::kIndex,
                          .batch = WndBatch::Game, .step = 59,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGAlbum()); },
                          .afterCreate = nullptr});
}

} // namespace

void installStoryLinks()
{
    auto& s = questsApi().CSNGStoryMgr;
    s.updateStory.linkMember(&stories, &CSNGStoryMgr::updateStory);
    s.updateStory_forFirstIncafeNPC.linkMember(&stories, &CSNGStoryMgr::updateStory_forFirstIncafeNPC);
    s.get_story_info.linkMember(&stories, &CSNGStoryMgr::get_story_info);
    s.updateStory_forPet.linkMember(&stories, &CSNGStoryMgr::updateStory_forPet);
    s.fnCheckPetStoryView.linkMember(&stories, &CSNGStoryMgr::fnCheckPetStoryView);
    s.fnUpdateStory_for_PetSkin.linkMember(&stories, &CSNGStoryMgr::fnUpdateStory_for_PetSkin);
    s.fnUpdateStory_for_PetSkin_NoView.linkMember(&stories, &CSNGStoryMgr::fnUpdateStory_for_PetSkin_NoView);
    auto& album = questsApi().CSNGAlbum;
    album.fnAlbumShow.linkMember(&CSNGAlbum::shared, &CSNGAlbum::fnAlbumShow);
    album.fnSetStory.linkMember(&CSNGAlbum::shared, &CSNGAlbum::fnSetStory);
    installRows();
}
