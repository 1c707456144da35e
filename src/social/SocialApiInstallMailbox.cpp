// Links the mailbox's calls and adds its window row to the window table.
#include "social/CSNGMailBoxWnd.h"
#include "social/SocialApi.h"
#include "ui/CZQWndTable.h"

// Adds the table row first and then links the calls through the shared() finder, which can return
// null while no mailbox exists. The row only stores the maker, so linking does not open or build a
// mailbox.
void installSocialMailboxApi()
{
    CZQWndTable::install({.slot = WndSlot::MailBoxWnd, .layout = CSNGMailBoxWnd::kLayout,
                          .index = CSNGMailBoxWnd::kIndex, .batch = WndBatch::Game, .step = 150,
                          .make = [] { return static_cast<CZQBaseSpriteWnd*>(new CSNGMailBoxWnd()); },
                          .afterCreate = nullptr});
    auto& mail = socialApi().CSNGMailBoxWnd;
    const auto find = &CSNGMailBoxWnd::shared;
    mail.setShowMail.linkMember(find, &CSNGMailBoxWnd::setShowMail);
    mail.setMailItem.linkMember(find, &CSNGMailBoxWnd::setMailItem);
    mail.setVisitFriendInfo.linkMember(find, &CSNGMailBoxWnd::setVisitFriendInfo);
    // Callers' setSelectTap lands on the window's setSavePresentTap; the two names must be kept
    // paired here.
    mail.setSelectTap.linkMember(find, &CSNGMailBoxWnd::setSavePresentTap);
    // Gives nullopt when no mailbox window exists, as distinct from false for one that is hidden.
    mail.isVisible.link([]() -> std::optional<bool> {
        const CSNGMailBoxWnd* w = CSNGMailBoxWnd::shared();
        return w ? std::optional<bool>(w->isVisible()) : std::nullopt;
    });
}
