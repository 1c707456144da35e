// Links the visitors' popups (a random friend's, a friend's bus-order help) and the photo manager,
// and adds the popups' window rows.
#include "social/CZQPhotoAdmin.h"
#include "social/SocialApi.h"
#include "social/VAZBusOrderHelpFriendWnd.h"
#include "social/VAZRandomFriendWnd.h"
#include "ui/CZQWndTable.h"

// The two popups are reached through finders that can return null, so their isVisible links answer
// with an optional. The photo manager is linked through its own getter and has no window row.
void installSocialVisitorsApi()
{
    // Step 151 is also used by the board window's row in installSocialBoardApi. The rows differ by
    // slot, so a step must not be taken as a unique key.
    CZQWndTable::install({.slot = WndSlot::RandomFriend, .layout = VAZRandomFriendWnd::kLayout,
                          .index = VAZRandomFriendWnd::kIndex, .batch = WndBatch::Game, .step = 151,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZRandomFriendWnd()); },
                          .afterCreate = nullptr});
    auto& random = socialApi().VAZRandomFriendWnd;
    const auto find = &VAZRandomFriendWnd::shared;
    // Written as a lambda because the missing popup needs its own answer: nullopt, where a hidden
    // popup gives false.
    random.isVisible.link([]() -> std::optional<bool> {
        const VAZRandomFriendWnd* w = VAZRandomFriendWnd::shared();
        return w ? std::optional<bool>(w->isVisible()) : std::nullopt;
    });
    random.fnSettingTimer.linkMember(find, &VAZRandomFriendWnd::fnSettingTimer);
    random.fnRandomFriendCheck.linkMember(find, &VAZRandomFriendWnd::fnRandomFriendCheck);
    random.fnRandomFriendShow.linkMember(find, &VAZRandomFriendWnd::fnRandomFriendShow);

    // A separate slot and step 154 keep this popup's row independent of the random friend's, so
    // either can be changed alone.
    CZQWndTable::install({.slot = WndSlot::BusOrderHelpFriendWnd, .layout = VAZBusOrderHelpFriendWnd::kLayout,
                          .index = VAZBusOrderHelpFriendWnd::kIndex, .batch = WndBatch::Game, .step = 154,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZBusOrderHelpFriendWnd()); },
                          .afterCreate = nullptr});
    auto& busHelp = socialApi().VAZBusOrderHelpFriendWnd;
    const auto findBusHelp = &VAZBusOrderHelpFriendWnd::shared;
    // Follows the same three-way answer as the random friend's popup: shown, hidden, or not there.
    busHelp.isVisible.link([]() -> std::optional<bool> {
        const VAZBusOrderHelpFriendWnd* w = VAZBusOrderHelpFriendWnd::shared();
        return w ? std::optional<bool>(w->isVisible()) : std::nullopt;
    });
    // Uses its own finder; passing the random friend's finder with this class's member would pair
    // the wrong object type.
    busHelp.fnSettingTimer.linkMember(findBusHelp, &VAZBusOrderHelpFriendWnd::fnSettingTimer);
    busHelp.fnBusOrderHelpFriendShow.linkMember(findBusHelp, &VAZBusOrderHelpFriendWnd::fnBusOrderHelpFriendShow);
    busHelp.fnSettingUI.linkMember(findBusHelp, &VAZBusOrderHelpFriendWnd::fnSettingUI);

    // The manager lives for the whole run: made on the first call.
    socialApi().CZQPhotoAdmin.setFileDownLoad.linkMember(&CZQPhotoAdmin::getShareLocalizaion,
                                                         &CZQPhotoAdmin::setFileDownLoad);
}
