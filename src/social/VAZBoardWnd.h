#pragma once
// The board window: the guest book of the cafe on screen, the community board, the trading forum
// and the operator's notices, one tab each, with the pages and rows that show them.
//
// File map: VAZBoardWnd.cpp (layout, opening, closing, tabs, refresh, touches),
// VAZBoardWndPosts.cpp (the guest book: post/get_posts, notice_post, delete_post and the friend
// request to a writer), VAZBoardWndLists.cpp (board/get_board_list, get_bs_board_list, the
// deletes, board/get_notice_list), VAZBoardPages.cpp (the three pages and their rows).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/AsyncHttpRequest.h"
#include "social/BoardPosts.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;

enum eBOARD_TAP {
    BOARD_TAP_NONE = 0,
    BOARD_TAP_GUEST = 1,    // the guest book of the cafe on screen
    BOARD_TAP_BOARD = 2,    // the community board
    BOARD_TAP_TRADE = 3,    // the trading forum
    BOARD_TAP_NOTICE = 4,   // the operator's notices
};

class CZQAvataPhoto;
class VAZGuestBoardWnd;
class SNGBBSWnd;
class VAZNotipyBBSWnd;

class VAZBoardWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/board_new01.UI".
    enum Ctrl {
        kBoardPage = 225,    // page: the board and trading forum
        kGuestPage = 228,    // page: the guest book
        kNoticePage = 234,   // page: the notices
        kTabGuest = 231,     // radio 1: the guest book
        kTabBoard = 4,       // radio 2: the board
        kTabTrade = 5,       // radio 3: the trading forum
        kTabNotice = 3,      // radio 4: the notices
        kRefresh = 229,      // button: reloads the tab (grey for 10 s after)
        kWrite = 213,        // button: opens the write-post popup
        kClose = 137,        // button: closes (the back key presses it too)
        kNoticeMark = 207,   // image: a notice of the last three days
        kGuestBadge = 233,   // image: new posts in the own guest book
    };
    enum Text {
        kTextVisit = 779,         // "%s": visit the writer's cafe?
        kTextDeleteTitle = 2688,
        kTextDelete = 780,        // delete this post?
        kTextFriendTitle = 248,
        kTextFriendHeld = 263,    // result -2
        kTextFriendsFull = 264,   // result -3
        kTextPushFriend = 9161,
    };
    static constexpr const char* kLayout = "Data/UI/board_new01.UI";
    static constexpr int kIndex = 400;
    static constexpr float kRefreshCooldown = 10.0f;

    VAZBoardWnd();
    ~VAZBoardWnd() override;
    static VAZBoardWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZBoardWnd"; }

    // --- opening and tabs (VAZBoardWnd.cpp) ---
    void setShow(bool show, bool chained);
    void fnMoveTap(eBOARD_TAP tab);
    void fnShoeGuestBook();
    void fnBBS();
    void fnNotipyBBS();
    void fnRefresh();
    void fnResetF5(float dt);
    eBOARD_TAP getBoardTap() const { return m_tab; }
    void setBoardTap(eBOARD_TAP tab) { m_tab = tab; }
    bool getisLogin() const { return m_chained; }
    float getRefreshCooldown() const { return m_cooldown; }
    bool refreshGrey() const { return m_refreshGrey; }
    // Whether the write-post popup is open; a touch on the board then only closes it.
    static bool closesWritePopup();

    // --- the guest book (VAZBoardWndPosts.cpp) ---
    void fnGetPosts(unsigned int cafeId, int ownBook, bool fromLogin);
    void fnNoticePost(const tagBOARDMESSAGE* post, bool clear);
    void fnDeletePost(const tagBOARDMESSAGE* post);
    // The friend request to a post's writer from a guest-book row or a board row.
    void fnRequestFriend(const tagBOARDMESSAGE* post, const char* gate);
    // The friend-request button rule: not the player, not a friend, not asked, not followed, not
    // the NPC friend.
    static bool mayRequestFriend(uint32_t writer);
    // The cafe whose guest book shows (the visited friend's, else the player's); 0 without one.
    static uint32_t bookOwner();
    static uint32_t playerCafe();

    // --- the board lists and the notices (VAZBoardWndLists.cpp) ---
    void fnGetBoardList(uint32_t lastId);
    void fnDeleteBoard(const tagBOARDMESSAGE* post);
    void fnGetNoticelist(bool);
    // The post list of the current tab (guest book, board or forum); null on the notices.
    std::vector<tagBOARDMESSAGE>* currentList();

    // --- the lists ---
    const std::vector<tagBOARDMESSAGE>& guestBook() const { return m_guest; }
    const std::vector<tagBOARDMESSAGE>& boardPosts() const { return m_board; }
    const std::vector<tagBOARDMESSAGE>& tradePosts() const { return m_trade; }
    const std::vector<tagNOTICEINFO>& notices() const { return m_notices; }
    const std::string& getGuestBoardNotice() const { return m_notice; }
    void setGuestBoardNotice(std::string notice) { m_notice = std::move(notice); }
    const board::Paging& paging() const { return m_paging; }
    void fnGuestBookInfoDestroy() { m_guest.clear(); }
    void fnNoticeBoardDestroy() { m_board.clear(); }
    void fnTradingForumDestroy() { m_trade.clear(); }
    void fnNoticeInfoDestroy() { m_notices.clear(); }
    void fnDeleteGuestBoardInfo(uint32_t id) { dropId(m_guest, id); }
    void fnDeleteNoticeBoardInfo(uint32_t id) { dropId(m_board, id); }
    void fnDeleteTradingForumInfo(uint32_t id) { dropId(m_trade, id); }

    VAZGuestBoardWnd* guestPage() const { return m_guestPage; }
    SNGBBSWnd* boardPage() const { return m_boardPage; }
    VAZNotipyBBSWnd* noticePage() const { return m_noticePage; }

private:
    void recive_get_posts(AsyncHttpClient*, AsyncHttpResponse* response);
    void recive_notice_post(AsyncHttpClient*, AsyncHttpResponse* response);
    void recive_delete_post(AsyncHttpClient*, AsyncHttpResponse* response);
    void recive_create_friend(AsyncHttpClient*, AsyncHttpResponse* response);
    // After a refused request (-2, -3): the writer's request buttons on the shown rows hide.
    void hideFriendButtons(uint32_t writer);
    void recive_board_list(AsyncHttpClient*, AsyncHttpResponse* response);
    void recive_delete_board(AsyncHttpClient*, AsyncHttpResponse* response);
    void recive_notice_list(AsyncHttpClient*, AsyncHttpResponse* response);
    void readGuestBook(AnswerDocument::Node* parent);
    void hidePages();
    // The next step of the start-up chain: the pendant upgrade offer, then the quests and stories.
    void continueChain();
    void pickRadio(int value);
    void greyRefresh(bool grey);
    static void dropId(std::vector<tagBOARDMESSAGE>& list, uint32_t id);

    eBOARD_TAP m_tab = BOARD_TAP_NONE;
    bool m_chained = false;
    bool m_ticking = false;
    bool m_refreshGrey = false;
    float m_cooldown = 0;
    std::vector<tagBOARDMESSAGE> m_guest;
    std::vector<tagBOARDMESSAGE> m_board;
    std::vector<tagBOARDMESSAGE> m_trade;
    std::vector<tagNOTICEINFO> m_notices;
    std::string m_notice;
    board::Paging m_paging;
    // What the answers need of their requests, moved out on their first line.
    struct NoticeAsked {
        std::optional<tagBOARDMESSAGE> post;  // none: clear
    };
    std::optional<NoticeAsked> m_noticeAsked;
    std::optional<uint32_t> m_deleteAsked;
    std::optional<uint32_t> m_friendAsked;
    std::optional<eBOARD_TAP> m_pageAsked;
    std::optional<std::pair<eBOARD_TAP, uint32_t>> m_boardDeleteAsked;
    VAZGuestBoardWnd* m_guestPage = nullptr;  // child pages
    SNGBBSWnd* m_boardPage = nullptr;
    VAZNotipyBBSWnd* m_noticePage = nullptr;
};

// The guest-book page: the post rows and the notice box.
class VAZGuestBoardWnd : public CZQBaseSpriteWnd {
public:
    enum Ctrl {
        kRow = 2,            // scroll item: the post row template
        kClip = 209,         // image: clipping frame of the list
        kPanel = 210,        // image: list panel (slides when the notice box opens)
        kList = 211,         // list: post rows
        kNoticeBox = 215,    // sprite: the notice box
        kOwnerFrame = 217,   // image: owner portrait frame
        kOwnerName = 219,    // label: the book owner's name
        kNoticeText = 221,   // label: the notice text
        kClearNotice = 222,  // button: clears the notice (own cafe only)
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZGuestBoardWnd"; }

    void setShow(bool show);
    void fnGuestBoardAction(bool noticeShown);
    // Recounts the rows (posts and the notice row) and redraws from the top.
    void recount();
    bool noticeBoxShown() const { return m_noticeShown; }
    CZQScrollWnd_Optimization* list() const { return m_list; }

private:
    bool m_noticeShown = false;
    CZQAvataPhoto* m_ownerPortrait = nullptr;  // a child of the owner portrait frame
    CZQScrollWnd_Optimization* m_list = nullptr;
};

// A guest-book row: layout A for the book owner's posts, B for others.
class VAZGuestBoardItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kPanelA = 10,        // image: layout A's panel
        kDeleteA = 235,      // button: delete
        kNoticeA = 233,      // button: make this post the notice (own cafe only)
        kSecretA = 225,      // image: secret mark (frame 1)
        kPortraitA = 227,    // image: writer portrait frame; touch: visit
        kNameA = 230,        // labels 230, 231, 232: name, time, text
        kTimeA = 231,
        kTextA = 232,
        kPanelB = 226,       // image: layout B's panel
        kDeleteB = 244,      // button: delete
        kFriendB = 245,      // button: friend request to the writer
        kSecretB = 228,      // image: secret mark
        kPortraitB = 237,    // image: writer portrait frame; touch: visit
        kNameB = 239,        // labels 239, 240, 241: name, time, text
        kTimeB = 240,
        kTextB = 241,
        kVisitA = 229,       // touches 229 and 238: visit the writer
        kVisitB = 238,
    };
    bool ReadScriptInfo(const char*) override { return true; }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    void fnResetItemWnd();
    std::string_view kindName() const override { return "VAZGuestBoardItemWnd"; }
    // The post shown (by id: a reload replaces the records); none for the notice row.
    std::optional<uint32_t> postId() const { return m_post; }
    const tagBOARDMESSAGE* shownPost() const { return post(); }
    bool layoutA() const { return m_layoutA; }

private:
    const tagBOARDMESSAGE* post() const;
    void deleteYes(engine::Node*, void*);
    std::optional<uint32_t> m_post;
    std::optional<uint32_t> m_deleteAsk;
    bool m_layoutA = false;
    CZQAvataPhoto* m_portraitA = nullptr;  // children of the layouts' portrait frames
    CZQAvataPhoto* m_portraitB = nullptr;
};

// The board page, for the board and the trading forum.
class SNGBBSWnd : public CZQBaseSpriteWnd {
public:
    enum Ctrl {
        kRow = 4,     // scroll item: the post row template
        kList = 227,  // list: post rows
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    std::string_view kindName() const override { return "SNGBBSWnd"; }
    void setShow(bool show);
    // Recount and redraw at the page after the one showing.
    void fnScrollUpdate();
    // The list was dragged past its end: the next page.
    void fnGetAddInfo();
    CZQScrollWnd_Optimization* list() const { return m_list; }

private:
    CZQScrollWnd_Optimization* m_list = nullptr;
};

class SNGBBSItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kVisit = 1,     // touch: visit the writer
        kPortrait = 2,  // image: writer portrait frame
        kName = 5,      // labels 5, 6, 7: name, time, text
        kTime = 6,
        kText = 7,
        kDelete = 8,    // button: delete the own post
        kFriend = 9,    // button: friend request to the writer
    };
    bool ReadScriptInfo(const char*) override { return true; }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    void fnResetItemWnd();
    std::string_view kindName() const override { return "SNGBBSItemWnd"; }
    std::optional<uint32_t> postId() const { return m_post; }
    const tagBOARDMESSAGE* shownPost() const { return post(); }

private:
    const tagBOARDMESSAGE* post() const;
    void deleteYes(engine::Node*, void*);
    std::optional<uint32_t> m_post;
    std::optional<uint32_t> m_deleteAsk;
    CZQAvataPhoto* m_portrait = nullptr;  // a child of the portrait frame
};

// The notices page.
class VAZNotipyBBSWnd : public CZQBaseSpriteWnd {
public:
    enum Ctrl {
        kList = 1,   // list: notice rows
        kRow = 2,    // scroll item: the notice row template
        kEmpty = 3,  // label: no notices
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    std::string_view kindName() const override { return "VAZNotipyBBSWnd"; }
    void setShow(bool show);
    CZQScrollWnd_Optimization* list() const { return m_list; }

private:
    CZQScrollWnd_Optimization* m_list = nullptr;
};

class VAZNotyBBSItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kTitle = 1,  // label: the title in its category's colour
        kDate = 2,   // label: the registration date
    };
    bool ReadScriptInfo(const char*) override { return true; }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "VAZNotyBBSItemWnd"; }

private:
    std::optional<std::size_t> m_notice;
};
