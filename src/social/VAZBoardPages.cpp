// The board window's three pages and their rows: the guest book with its notice box, the board
// and trading-forum list that grows page by page, and the notices.
#include "social/VAZBoardWnd.h"

#include "app/AppApi.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "engine/actions/Actions.h"
#include "guests/CZQAvata.h"
#include "guests/CZQAvataPhoto.h"
#include "guests/GuestsApi.h"
#include "net/JavaCalls.h"
#include "player/CSNGFriendMgr.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"
#include "player/PlayerServices.h"
#include "player/UserData.h"
#include "player/CSNGFriend.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQLabelTTFWnd.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"
#include "ui/WndControls.h"

namespace {

using wndctl::putText;
using wndctl::showWnd;

// The distance the panel moves down when the notice box appears and back up when it goes. Both
// directions must use the same value, or the panel would drift with each toggle.
constexpr float kSlide = 120.0f;
constexpr float kSlideSeconds = 0.5f;
// Shorter than the 0.5 second slide, so the box vanishes about 0.1 seconds before the panel has
// finished moving back over its place.
constexpr float kHideDelay = 0.4f;
constexpr std::size_t kTextCapacity = 256;
constexpr const char* kBoardRowGate = "SNGBBSItemWnd::SendServer_create_friend:1531";
constexpr const char* kGuestRowGate = "VAZGuestBoardItemWnd::SendServer_create_friend:451";

// Can be null, so callers look the window up again each time and test it instead of keeping the
// pointer.
VAZBoardWnd* boardWnd() { return VAZBoardWnd::shared(); }

constexpr const char* kPortraitBack = "Data/images/aUI/avata_bg.png";
// The frame width at which the portrait is drawn at scale 1. A frame 43 wide gives 43 / 86 = 0.5.
constexpr float kPortraitWidth = 86.0f;
constexpr float kPortraitRight = 5.0f, kPortraitDrop = -85.0f;

// A writer's portrait in its frame: made once (the avatar background, the avatar scaled to the
// frame's width and clipped to it), then dressed in the seven looks (kinds 20 to 26).
CZQAvataPhoto* drawPortrait(CZQBaseSpriteWnd* frame, CZQAvataPhoto* made, const std::array<int, 7>& looks)
{
    // Without a frame nothing is drawn, and the caller gets back the pointer it passed in, so
    // assigning the result never loses a portrait made earlier.
    if (!frame)
        return made;
    if (!made) {
        frame->setWndImagePNG(kPortraitBack, false);
        // Read after the background is set, so that any size the image gives the frame is the one
        // used for the scale.
        const engine::Size size = frame->getContentSize();
        const float scale = size.width / kPortraitWidth;
        made = new CZQAvataPhoto();
        made->setScale(scale);
        // The drop is scaled but the shift to the right is not. A 43-wide frame puts the portrait
        // at x = 21.5 + 5 = 26.5 and y = -85 * 0.5 = -42.5.
        made->setPosition(engine::Point{size.width / 2 + kPortraitRight, kPortraitDrop * scale});
        // The clip box is given in the portrait's own unscaled units, hence the division: 43 / 0.5
        // = 86. The test keeps a frame of zero width from dividing by zero.
        if (scale > 0)
            made->fnSetClipping(0, 0, static_cast<int>(size.width / scale), static_cast<int>(size.height / scale));
        frame->addChild(made, static_cast<int>(frame->getChildrenCount()) + 1, 0);
        // Gives up the reference from new, since the frame holds the portrait once it is added as
        // a child. The pointer returned is therefore not an owning one and lasts only as long as
        // the frame keeps that child.
        made->release();
    }
    // The array position sets the look's kind: position 0 is kFirstLookKind and position 3 is
    // three above it. This also runs for a portrait made earlier, which is how a reused row takes
    // on another writer's looks.
    for (std::size_t slot = 0; slot < looks.size(); ++slot)
        made->ChangeLooks(static_cast<uint16_t>(FriendInfo::kFirstLookKind + static_cast<int>(slot)),
                          static_cast<uint16_t>(looks[slot]), false);
    // Runs once after all seven looks are in, so the sorting covers the complete figure.
    made->fnZSort();
    return made;
}

// Separates the two situations the pages distinguish: visiting a friend's cafe, or being at home,
// where the player may manage the guest book.
bool friendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// The shared way for all three row types to build a control. The kind is stored on the control
// afterwards, and null is returned when none was made.
CZQBaseSpriteWnd* rowOf(int kind, int index, std::initializer_list<int> kinds, CZQBaseSpriteWnd& self)
{
    CZQBaseSpriteWnd* w = self.makeControlOf(kind, kinds);
    if (w)
        w->setWindType(static_cast<uint8_t>(kind));
    (void)index;
    return w;
}

// The writer's cafe visit: a yes/no box with the writer's name; yes visits and closes the board.
struct VisitAsk {
    uint32_t writer = 0;
};
// One slot for the whole file: a new question overwrites the previous writer. It holds the id and
// not a pointer to the post, because the list may change while the box is open.
VisitAsk g_visit;

// Receives the answer in place of the row that asked, so the visit does not depend on that row
// still showing the same post.
class VisitTarget : public engine::Ref {
public:
    void yes(engine::Node*, void*)
    {
        // Copied out before the slot is cleared, so the pending question is already gone when the
        // visit starts and the board closes.
        const uint32_t writer = g_visit.writer;
        g_visit = {};
        CSNGUser* user = playersvc::player();
        // With no player or no friend manager the visit is skipped, but the board is still closed
        // below.
        if (CSNGFriendMgr* friends = user ? user->getFriendMgr() : nullptr)
            friends->move_FriendCafe(static_cast<int32_t>(writer), true);
        if (VAZBoardWnd* b = boardWnd())
            b->setShow(false, false);
    }
};

// Built on first use and kept for the rest of the run. The extra retain, which is never undone
// here, keeps the object alive whatever the message box does with its own reference.
VisitTarget& visitTarget()
{
    static VisitTarget* target = [] {
        auto* t = new VisitTarget();
        t->retain();
        return t;
    }();
    return *target;
}

// Puts the writer's name into the localized question. If the text fails the format check, no box
// opens and any earlier g_visit stays as it was.
void askVisit(const tagBOARDMESSAGE& post)
{
    const std::optional<std::string> body = formatChecked(CZQLocalizaion::getShareLocalizaion()->getLocalizationText(
                                                              VAZBoardWnd::kTextVisit),
                                                          kTextCapacity, "board visit", post.name.c_str());
    if (!body)
        return;
    // Must be set before the box is opened, since yes() reads the writer from here and gets no
    // post of its own.
    g_visit.writer = post.writer;
    CZQWndControler::messageBoxText("", *body, &visitTarget(),
                                    engine::callfuncND_selector(&VisitTarget::yes), MSGBOX_YESNO);
}

} // namespace

// --- the guest-book page ---------------------------------------------------------------------

CZQBaseSpriteWnd* VAZGuestBoardWnd::getReadChildWnd(int kind, int index)
{
    // The lambda supplies the row type for this page's list. The three page classes share this
    // helper and differ in the row they create.
    return makeListChild(kind, index, kRow, kList, m_list, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZGuestBoardItemWnd()); },
                         {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// Hiding stops after the visibility change. Showing counts the rows, sets the clear button and
// then brings the notice box in line with the stored notice text.
void VAZGuestBoardWnd::setShow(bool show)
{
    setVisible(show);
    if (!show)
        return;
    recount();
    // Clearing the notice is offered only at home, not in a friend's guest book.
    setShown(kClearNotice, !friendMap());
    VAZBoardWnd* b = boardWnd();
    fnGuestBoardAction(b && !b->getGuestBoardNotice().empty());
}

// The row count depends on the notice text as well as on the posts, so this has to run again after
// a change to either one.
void VAZGuestBoardWnd::recount()
{
    VAZBoardWnd* b = boardWnd();
    if (!m_list || !b)
        return;
    m_list->settotalItemCount(static_cast<unsigned>(board::guestRowCount(b->guestBook().size(), b->getGuestBoardNotice())));
    m_list->updateScrollWnd(true, 0);
}

// Moves the panel only when the state really changes. MoveBy is relative, so sliding on each call
// would push the panel a further 120 down every time. Content is refreshed on each call with a
// notice shown, even without a slide.
void VAZGuestBoardWnd::fnGuestBoardAction(bool shown)
{
    CZQBaseSpriteWnd* box = WndAtIndex(kNoticeBox);
    CZQBaseSpriteWnd* panel = WndAtIndex(kPanel);
    if (shown != m_noticeShown) {
        m_noticeShown = shown;
        if (panel)
            panel->runAction(engine::MoveBy::create(kSlideSeconds, {0, shown ? -kSlide : kSlide}));
        // On opening, the box appears at once while the panel moves; on closing, it stays for the
        // delay and then hides, so it does not vanish at the start of the slide.
        if (box && shown)
            box->setVisible(true);
        else if (box)
            box->runAction(engine::Sequence::create(engine::DelayTime::create(kHideDelay), engine::Hide::create()));
    } else if (box && !shown) {
        // The state was already hidden, so nothing slides; this only makes sure the box itself is
        // not visible.
        box->setVisible(false);
    }
    recount();
    if (!m_noticeShown) {
        setShown(kOwnerFrame, false);
        return;
    }
    setShown(kOwnerFrame, true);
    std::string owner;
    // Fallback looks, used as they are when neither a friend's record nor the player's avatar can
    // be found.
    std::array<int, 7> looks{4, 2, 2, 2, 2, 2, 2};
    if (friendMap()) {
        // In a friend's cafe the notice belongs to that friend, so name and looks come from the
        // friend's record. A missing friend leaves the name empty.
        const auto* f = dynamic_cast<const CSNGFriend*>(appApi().CZQGameLayer.getFriend());
        if (const FriendInfo* r = f ? f->getFriendInfo() : nullptr) {
            owner = r->getName();
            for (std::size_t slot = 0; slot < looks.size(); ++slot)
                looks[slot] = r->getLookValueOfKind(FriendInfo::kFirstLookKind + static_cast<int>(slot));
        }
    } else {
        if (const UserData* me = playersvc::record())
            owner = me->getName();
        if (const auto* avatar = dynamic_cast<const CZQAvata*>(guestsApi().CZQGuestMgr.getAvata()))
            for (std::size_t slot = 0; slot < looks.size(); ++slot)
                looks[slot] = avatar->getLooks(static_cast<uint16_t>(FriendInfo::kFirstLookKind + static_cast<int>(slot)));
    }
    // The result is stored back so that the next call changes the looks of the same portrait and
    // does not add a second one.
    m_ownerPortrait = drawPortrait(WndAtIndex(kOwnerFrame), m_ownerPortrait, looks);
    setLabel(kOwnerName, owner);
    if (VAZBoardWnd* b = boardWnd())
        setLabel(kNoticeText, b->getGuestBoardNotice());
}

// Reacts only to the end of a touch. closesWritePopup is called only for that message, and when it
// returns true the tap is used up and no button acts.
int VAZGuestBoardWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || VAZBoardWnd::closesWritePopup())
        return 1;
    if (event.index == kClearNotice)
        if (VAZBoardWnd* b = boardWnd())
            b->fnNoticePost(nullptr, true);
    return 1;
}

// --- guest-book rows ------------------------------------------------------------------------

CZQBaseSpriteWnd* VAZGuestBoardItemWnd::getReadChildWnd(int kind, int index)
{
    return rowOf(kind, index, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF}, *this);
}

// Looks the post up by its id on each call, because the book may have been reloaded since the row
// was filled. Null means the post is gone. The pointer should not be kept past a change of the
// list.
const tagBOARDMESSAGE* VAZGuestBoardItemWnd::post() const
{
    VAZBoardWnd* b = boardWnd();
    if (!b || !m_post)
        return nullptr;
    for (const tagBOARDMESSAGE& p : b->guestBook())
        if (p.id == *m_post)
            return &p;
    return nullptr;
}

// Rows are reused while scrolling, so each call must set both panels, the mark, the texts and the
// buttons again, or parts of the previous post would remain.
void VAZGuestBoardItemWnd::setItemWnd(int index)
{
    VAZBoardWnd* b = boardWnd();
    // Both branches end up as a temporary or a reference that lives until the method returns, so
    // an absent board simply reads as an empty book.
    const auto& book = b ? b->guestBook() : std::vector<tagBOARDMESSAGE>();
    if (!b || index < 0 || index >= static_cast<int>(book.size())) {
        m_post.reset();
        CZQScrollItemWnd::setItemWnd(index);
        // The notice row (and any row past the posts) is empty.
        showWnd(WndAtIndex(kPanelA), false);
        showWnd(WndAtIndex(kPanelB), false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    const tagBOARDMESSAGE& p = book[static_cast<std::size_t>(index)];
    m_post = p.id;
    const uint32_t player = VAZBoardWnd::playerCafe();
    // Layout A is for posts by the owner of the book, layout B for everyone else. In the book of
    // cafe 7, a post by writer 7 uses A and one by writer 9 uses B.
    m_layoutA = p.writer == VAZBoardWnd::bookOwner();
    showWnd(WndAtIndex(kPanelA), m_layoutA);
    showWnd(WndAtIndex(kPanelB), !m_layoutA);
    const bool home = !friendMap();
    // Frame 1 is chosen only for a secret post whose sprite has more than one frame. In all other
    // cases frame 0 is set outright, which also resets a reused row.
    if (CZQBaseSpriteWnd* mark = WndAtIndex(m_layoutA ? kSecretA : kSecretB))
        mark->ChangeFrame(p.secret && mark->getWndSprite() && mark->getWndSprite()->getAniFrames().size() > 1 ? 1 : 0);
    // Each layout has a frame of its own, so each keeps its own portrait; sharing one pointer
    // would dress a portrait sitting in the hidden panel.
    if (m_layoutA)
        m_portraitA = drawPortrait(WndAtIndex(kPortraitA), m_portraitA, p.looks);
    else
        m_portraitB = drawPortrait(WndAtIndex(kPortraitB), m_portraitB, p.looks);
    putText(WndAtIndex(m_layoutA ? kNameA : kNameB), p.name);
    putText(WndAtIndex(m_layoutA ? kTimeA : kTimeB), p.created);
    putText(WndAtIndex(m_layoutA ? kTextA : kTextB), p.text);
    // At home the player may delete any post; in a friend's book, only the posts the player wrote.
    showWnd(WndAtIndex(m_layoutA ? kDeleteA : kDeleteB), home || p.writer == player);
    showWnd(WndAtIndex(kNoticeA), home);
    // Comes last because it relies on m_post and m_layoutA, both set above.
    fnResetItemWnd();
}

// Updates the friend button alone, without refilling the row. It stays hidden in layout A, when
// the post is gone, or when no request may be sent to the writer.
void VAZGuestBoardItemWnd::fnResetItemWnd()
{
    const tagBOARDMESSAGE* p = post();
    showWnd(WndAtIndex(kFriendB), p && !m_layoutA && VAZBoardWnd::mayRequestFriend(p->writer));
}

int VAZGuestBoardItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || VAZBoardWnd::closesWritePopup())
        return 1;
    const tagBOARDMESSAGE* p = post();
    VAZBoardWnd* b = boardWnd();
    if (!p || !b)
        return 1;
    switch (event.index) {
    case kPortraitA:
    case kVisitA:
    case kPortraitB:
    case kVisitB:
        // No visit is offered to the cafe whose book is open, nor to the player's own.
        if (p->writer != VAZBoardWnd::bookOwner() && p->writer != VAZBoardWnd::playerCafe())
            askVisit(*p);
        break;
    case kNoticeA: b->fnNoticePost(p, false); break;
    case kDeleteA:
    case kDeleteB: {
        // Keeps the id at the moment of asking. By the time of the answer this row may have been
        // scrolled on to another post.
        m_deleteAsk = p->id;
        CZQWndControler::messageBox(VAZBoardWnd::kTextDeleteTitle, VAZBoardWnd::kTextDelete, this,
                                    engine::callfuncND_selector(&VAZGuestBoardItemWnd::deleteYes), MSGBOX_YESNO);
        break;
    }
    case kFriendB: b->fnRequestFriend(p, kGuestRowGate); break;
    default: break;
    }
    return 1;
}

// Takes the stored id and clears it first, so one question leads to one deletion at most. If the
// post has left the book in the meantime, nothing is sent.
void VAZGuestBoardItemWnd::deleteYes(engine::Node*, void*)
{
    const std::optional<uint32_t> id = m_deleteAsk;
    m_deleteAsk.reset();
    VAZBoardWnd* b = boardWnd();
    if (!b || !id)
        return;
    for (const tagBOARDMESSAGE& p : b->guestBook())
        if (p.id == *id) {
            // The loop is left straight after this call, so it does not go on iterating a list the
            // deletion may have changed.
            b->fnDeletePost(&p);
            return;
        }
}

// --- the board page -------------------------------------------------------------------------

CZQBaseSpriteWnd* SNGBBSWnd::getReadChildWnd(int kind, int index)
{
    return makeListChild(kind, index, kRow, kList, m_list, [] { return static_cast<CZQBaseSpriteWnd*>(new SNGBBSItemWnd()); },
                         {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// Fills the list from the start for the board and trade tabs. For other tabs the list counts as
// empty, whatever currentList returns.
void SNGBBSWnd::setShow(bool show)
{
    setVisible(show);
    VAZBoardWnd* b = boardWnd();
    if (!show || !b || !m_list)
        return;
    const std::vector<tagBOARDMESSAGE>* list = b->currentList();
    if (b->getBoardTap() != BOARD_TAP_BOARD && b->getBoardTap() != BOARD_TAP_TRADE)
        list = nullptr;
    // Registers fnGetAddInfo as the list's callback for fetching more posts, before the list is
    // given its count and refreshed.
    m_list->fnSettingCBInfo(this, engine::callfunc_selector(&SNGBBSWnd::fnGetAddInfo));
    m_list->settotalItemCount(static_cast<unsigned>(list ? list->size() : 0));
    m_list->updateScrollWnd(true, 0);
}

// Used when posts have been added: it raises the count and passes the page after the current one,
// where setShow passes page 0.
void SNGBBSWnd::fnScrollUpdate()
{
    VAZBoardWnd* b = boardWnd();
    const std::vector<tagBOARDMESSAGE>* list = b ? b->currentList() : nullptr;
    if (!m_list || !list)
        return;
    m_list->settotalItemCount(static_cast<unsigned>(list->size()));
    m_list->updateScrollWnd(false, m_list->getCurrentPageNum() + 1);
}

// Asks for the next batch using the last post's id as the marker: a list ending in post 340 leads
// to fnGetBoardList(340). The order of the list therefore matters, as its last element decides
// where loading goes on.
void SNGBBSWnd::fnGetAddInfo()
{
    VAZBoardWnd* b = boardWnd();
    const std::vector<tagBOARDMESSAGE>* list = b ? b->currentList() : nullptr;
    if (m_list)
        m_list->setIsEnable(false);
    if (list && !list->empty())
        b->fnGetBoardList(list->back().id);
}

// --- board rows -----------------------------------------------------------------------------

CZQBaseSpriteWnd* SNGBBSItemWnd::getReadChildWnd(int kind, int index)
{
    return rowOf(kind, index, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF}, *this);
}

const tagBOARDMESSAGE* SNGBBSItemWnd::post() const
{
    VAZBoardWnd* b = boardWnd();
    const std::vector<tagBOARDMESSAGE>* list = b ? b->currentList() : nullptr;
    // A non-null list implies a non-null board, so the tab can be read here. The guest tab is
    // refused because its posts belong to the other row type.
    if (!list || !m_post || b->getBoardTap() == BOARD_TAP_GUEST)
        return nullptr;
    for (const tagBOARDMESSAGE& p : *list)
        if (p.id == *m_post)
            return &p;
    return nullptr;
}

// Unlike a guest-book row, which hides its two panels, a board row without a post hides itself
// completely.
void SNGBBSItemWnd::setItemWnd(int index)
{
    VAZBoardWnd* b = boardWnd();
    const std::vector<tagBOARDMESSAGE>* list = b ? b->currentList() : nullptr;
    if (b && b->getBoardTap() == BOARD_TAP_GUEST)
        list = nullptr;
    if (!list || index < 0 || index >= static_cast<int>(list->size())) {
        m_post.reset();
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    const tagBOARDMESSAGE& p = (*list)[static_cast<std::size_t>(index)];
    m_post = p.id;
    m_portrait = drawPortrait(WndAtIndex(kPortrait), m_portrait, p.looks);
    // Only the writer may delete here; being at home gives no extra right, as it does in the guest
    // book.
    showWnd(WndAtIndex(kDelete), p.writer == VAZBoardWnd::playerCafe());
    putText(WndAtIndex(kName), p.name);
    putText(WndAtIndex(kTime), p.created);
    putText(WndAtIndex(kText), p.text);
    // Needs the m_post set above, because it finds the post again through post().
    fnResetItemWnd();
}

void SNGBBSItemWnd::fnResetItemWnd()
{
    const tagBOARDMESSAGE* p = post();
    showWnd(WndAtIndex(kFriend), p && VAZBoardWnd::mayRequestFriend(p->writer));
}

int SNGBBSItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || VAZBoardWnd::closesWritePopup())
        return 1;
    const tagBOARDMESSAGE* p = post();
    VAZBoardWnd* b = boardWnd();
    if (!p || !b)
        return 1;
    switch (event.index) {
    case kDelete:
        m_deleteAsk = p->id;
        CZQWndControler::messageBox(VAZBoardWnd::kTextDeleteTitle, VAZBoardWnd::kTextDelete, this,
                                    engine::callfuncND_selector(&SNGBBSItemWnd::deleteYes), MSGBOX_YESNO);
        break;
    case kFriend: b->fnRequestFriend(p, kBoardRowGate); break;
    case kVisit:
    case kPortrait:
        // Skips the player's own posts and, while visiting, those of the friend whose cafe is
        // already open. At home, only the first condition counts.
        if (p->writer == VAZBoardWnd::playerCafe() || (friendMap() && p->writer == VAZBoardWnd::bookOwner()))
            break;
        askVisit(*p);
        break;
    default: break;
    }
    return 1;
}

// Searches the list that is current when the answer comes, by the id saved with the question, and
// does nothing if that id is not in it.
void SNGBBSItemWnd::deleteYes(engine::Node*, void*)
{
    const std::optional<uint32_t> id = m_deleteAsk;
    m_deleteAsk.reset();
    VAZBoardWnd* b = boardWnd();
    const std::vector<tagBOARDMESSAGE>* list = b ? b->currentList() : nullptr;
    if (!list || !id)
        return;
    for (const tagBOARDMESSAGE& p : *list)
        if (p.id == *id) {
            b->fnDeleteBoard(&p);
            return;
        }
}

// --- the notices page -----------------------------------------------------------------------

CZQBaseSpriteWnd* VAZNotipyBBSWnd::getReadChildWnd(int kind, int index)
{
    return makeListChild(kind, index, kRow, kList, m_list, [] { return static_cast<CZQBaseSpriteWnd*>(new VAZNotyBBSItemWnd()); },
                         {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF});
}

// The empty message depends only on the number of notices and is set even when there is no list
// control. Message and list are exclusive: 0 notices shows the message, 1 or more the list.
void VAZNotipyBBSWnd::setShow(bool show)
{
    setVisible(show);
    VAZBoardWnd* b = boardWnd();
    if (!show || !b)
        return;
    const std::size_t n = b->notices().size();
    setShown(kEmpty, n == 0);
    if (!m_list)
        return;
    m_list->setVisible(n > 0);
    m_list->settotalItemCount(static_cast<unsigned>(n));
    m_list->updateScrollWnd(true, 0);
}

CZQBaseSpriteWnd* VAZNotyBBSItemWnd::getReadChildWnd(int kind, int index)
{
    return rowOf(kind, index, {WND_KIND_BUTTON, WND_KIND_IMAGE, WND_KIND_LABELTTF}, *this);
}

void VAZNotyBBSItemWnd::setItemWnd(int index)
{
    VAZBoardWnd* b = boardWnd();
    if (!b || index < 0 || index >= static_cast<int>(b->notices().size())) {
        m_notice.reset();
        setVisible(false);
        return;
    }
    CZQScrollItemWnd::setItemWnd(index);
    // Notices are remembered by position, not by id as posts are, so the position has to be
    // checked again before each later use.
    m_notice = static_cast<std::size_t>(index);
    const tagNOTICEINFO& n = b->notices()[*m_notice];
    setLabel(kTitle, n.title);
    if (CZQLabelTTFWnd* title = label(kTitle)) {
        // Other categories keep the layout's colour, also on a row a coloured notice used before.
        const stWndInfo* info = title->getWindInfo();
        // A control without layout data falls back to black.
        const board::Colour layout = info ? board::Colour{info->ColorR, info->ColorG, info->ColorB} : board::Colour{0, 0, 0};
        // The colour is set for every notice, coloured or not.
        const board::Colour c = board::titleColour(n.category).value_or(layout);
        title->setLableColor(c.r, c.g, c.b, false);
    }
    setLabel(kDate, board::noticeDate(n.registered));
}

int VAZNotyBBSItemWnd::EventPro(stWndEventPrc event)
{
    if (event.message != WND_MSG_ENDED || VAZBoardWnd::closesWritePopup())
        return 1;
    VAZBoardWnd* b = boardWnd();
    // The order counts: m_notice must hold a value before it is read, and the size test covers a
    // notice list that became shorter after the row was filled.
    if (!b || !m_notice || *m_notice >= b->notices().size())
        return 1;
    const std::string& link = b->notices()[*m_notice].link;
    // Only web pages: a scheme such as javascript: or file: from the server is never opened.
    if (!board::openableLink(link))
        return 1;
    appApi().CZQGameLayer.setSleepModeTimeCal(true);
    goUrlPage(link.c_str(), false);
    return 1;
}
