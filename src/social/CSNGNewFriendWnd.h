#pragma once
// The friends window: six tabs listing the friends, the friends who did the player a favour
// (help-me), the requests sent and received, a search and the SNS friends; and the loader of a
// friend's cafe that the rows, the mailbox and the visit overlay use.
//
// File map: CSNGNewFriendWnd.cpp (layout, opening, tabs, touches, the help-me list),
// CSNGNewFriendWndVisit.cpp (the visit: seven blocking reads, the visited friend, its neighbours);
// its rows are CSNGNewFriendScrollItemWnd.
#include <cstdint>
#include <string>

#include "engine/core/Array.h"
#include "engine/core/Ref.h"
#include "player/CSNGFriend.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGNewFriendSearch;
class CZQScrollWnd_Optimization;
class FriendInfo;

enum eFRIEND_UI_TAP {
    FRIEND_TAP_FRIENDS = 0,  // the friend manager's friend list
    FRIEND_TAP_HELPME = 1,   // friends who did the player a favour
    FRIEND_TAP_SENT = 2,     // requests the player sent
    FRIEND_TAP_RECEIVED = 3, // requests the player received
    FRIEND_TAP_SEARCH = 4,   // the search panel
    FRIEND_TAP_SNS = 5,      // the SNS friends
};

class CSNGNewFriendWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Friend_new04.UI".
    enum Ctrl {
        kTabRadio = 1,       // radio window: the tab group
        kTabFriends = 2,     // button: tab 0
        kTabReceived = 3,    // button: tab 3
        kTabHelpMe = 4,      // button: tab 1
        kTabSent = 5,        // button: tab 2
        kListSlot = 9,       // base window read from an optimised-list slot
        kFriendList = 14,    // list: rows of tabs 0 to 3
        kFriendRow = 15,     // scroll item: the friend row template
        kEditToggle = 116,   // image: delete mode (frame 1 on)
        kRecordRow = 119,    // scroll item: the record row template
        kClose = 137,        // button: closes (the back key presses it too)
        kPageLabel = 138,    // label: the tab's caption and entry count
        kTabSearch = 139,    // button: tab 4
        kSearchPanel = 141,  // panel: the friend search
        kSubTabBar = 181,    // image: sub-tabs of tabs 4 and 5
        kSubSearch = 183,    // button: tab 4 from the sub-tab bar
        kSearchCaption = 185, // label: the search sub-tab's caption
        kSubSns = 186,       // button: tab 5 from the sub-tab bar
        kSnsCaption = 188,   // label: the SNS sub-tab's caption
        kSnsList = 198,      // list: SNS friends
        kSnsRow = 200,       // scroll item: the SNS friend row template
        kSnsBtn = 201,       // button: tab 5 (signs in first)
        kTabZeroOnly = 202,  // image: shown on tab 0 only
        kSnsEmpty = 204,     // label: no SNS friends
        kBadgeSent = 205,    // image: new sent requests
        kBadgeHelpMe = 206,  // image: friends did a favour
        kBadgeReceived = 207, // image: new received requests
        kHelp = 208,         // button: the window's help page
        kShortcut69 = 210,   // button: to the outside object of kind 69
        kShortcut68 = 211,   // button: to the outside object of kind 68
    };
    enum Text {
        kTextFriends = 608,  // page label of tab 0
        kTextHelpMe = 609,   // page label of tab 1
        kTextSent = 610,     // page label of tab 2
        kTextReceived = 611, // page label of tab 3
        kTextVisitFailTitle = 133,
        kTextVisitFailBody = 182,
    };
    static constexpr const char* kLayout = "Data/UI/Friend_new04.UI";
    static constexpr int kIndex = 198;

    CSNGNewFriendWnd();
    ~CSNGNewFriendWnd() override;
    static CSNGNewFriendWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGNewFriendWnd"; }

    // --- opening and tabs (CSNGNewFriendWnd.cpp) ---
    void setshow_Friends(bool show);
    void get_friends(eFRIEND_UI_TAP tab);
    void control_FriendPage();
    void fnSaveScrollMoveToPage();
    void setting_FavorItemView(bool) {}
    int getCurrentTab() const { return m_tab; }
    // The tab while the window shows; -1 while hidden.
    int getShownTab() const { return isVisible() ? m_tab : -1; }
    void set_serch_friend(FriendInfo* record);

    // --- the help-me list (CSNGNewFriendWnd.cpp) ---
    void get_favored_history();
    void fnAddFavedID(unsigned cafeId);
    void fnUpdateFriendHelpMe();

    // --- the visit (CSNGNewFriendWndVisit.cpp) ---
    void MoveFriendMap(long cafeId);
    CSNGFriend* ReadServerScriptInfo_get_friend(const char* text, int cafeId);
    void setting_LRvisit_Friends(CSNGFriend* visited);

    const engine::RefArray<CSNGFriend>& getFriendArray() const { return m_friends; }
    const engine::RefArray<CSNGFriend>& getBestFriendArray() const { return m_bestFriends; }
    const engine::RefArray<CSNGFriend>& getHelpMeArray() const { return m_helpMe; }
    const engine::RefArray<CSNGFriend>& getSelectArray() const { return m_selected; }
    CZQScrollWnd_Optimization* getFriendList() const { return m_list; }
    // The search panel of tab 4 (element 141), made with the layout.
    CSNGNewFriendSearch* getSearchPanel() const { return m_search; }
    CZQScrollWnd_Optimization* getSnsList() const { return m_snsList; }
    bool getFriendADDView() const { return m_addView; }
    void setFriendADDView(bool v) { m_addView = v; }
    bool isDeleteMode() const { return m_deleteMode; }
    // An entry a row deleted, answered or cancelled leaves the tab's list, which is laid out again.
    void fnRemoveEntry(CSNGFriend* entry);
    // Every bound row's best-friend caption again.
    void fnLinkBtnNameChangeAll();
    int getSavedPage(int tab) const { return tab == 0 ? m_savedPage0 : tab == 1 ? m_savedPage1 : 0; }

private:
    void loadLayout();
    void recive_get_friends(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_get_friends_for_req(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_get_friends_for_follow(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The common part of the three answers: false when the window closed on a refused answer.
    bool listAnswer(AsyncHttpResponse* response, int tab, std::string& text);
    void rebuildBestFriends();
    void showPage(int textId, std::size_t count);
    void listCount(std::size_t count, int page);
    void pickTab(int tab);
    void frameOf(int index, int frame);
    void colourCaption(int index);

    int m_tab = FRIEND_TAP_FRIENDS;
    bool m_holdsList = false;
    bool m_refreshOnOpen = true;
    bool m_addView = false;
    bool m_deleteMode = false;
    int m_savedPage0 = 0;
    int m_savedPage1 = 0;
    CZQScrollWnd_Optimization* m_list = nullptr;
    CZQScrollWnd_Optimization* m_snsList = nullptr;
    CSNGNewFriendSearch* m_search = nullptr;
    engine::RefArray<CSNGFriend> m_friends;
    engine::RefArray<CSNGFriend> m_bestFriends;
    engine::RefArray<CSNGFriend> m_helpMe;
    engine::RefArray<CSNGFriend> m_selected;
};
