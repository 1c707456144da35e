// Links the random friend's popup and the photo manager, and adds the popup's window row.
#include "social/CZQPhotoAdmin.h"
#include "social/SocialApi.h"
#include "social/VAZRandomFriendWnd.h"
#include "ui/CZQWndTable.h"

void installSocialVisitorsApi()
{
    CZQWndTable::install({.slot = WndSlot::RandomFriend, .layout = VAZRandomFriendWnd::kLayout,
                          .index = VAZRandomFriendWnd::kIndex, .batch = WndBatch::Game, .step = 151,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new VAZRandomFriendWnd()); },
                          .afterCreate = nullptr});
    auto& random = socialApi().VAZRandomFriendWnd;
    const auto find = &VAZRandomFriendWnd::shared;
    random.isVisible.link([]() -> std::optional<bool> {
        const VAZRandomFriendWnd* w = VAZRandomFriendWnd::shared();
        return w ? std::optional<bool>(w->isVisible()) : std::nullopt;
    });
    random.fnSettingTimer.linkMember(find, &VAZRandomFriendWnd::fnSettingTimer);
    random.fnRandomFriendCheck.linkMember(find, &VAZRandomFriendWnd::fnRandomFriendCheck);
    random.fnRandomFriendShow.linkMember(find, &VAZRandomFriendWnd::fnRandomFriendShow);

    // The manager lives for the whole run: made on the first call.
    socialApi().CZQPhotoAdmin.setFileDownLoad.linkMember(&CZQPhotoAdmin::getShareLocalizaion,
                                                         &CZQPhotoAdmin::setFileDownLoad);
}
