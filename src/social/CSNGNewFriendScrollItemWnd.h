#pragma once
// One row of the friends window's list on tabs 0 to 3: a friend's portrait, name, level, title,
// today's favours and a mark for something to do there, the buttons of the tab, and the
// friendship requests behind them (delete or cancel, answer a request, the best friend).
#include "engine/core/Ref.h"
#include "guests/TitleBadge.h"
#include "net/AsyncHttpRequest.h"
#include "player/CSNGFriend.h"
#include "ui/CZQScrollItemWnd.h"

class CZQAvataPhoto;

class CSNGNewFriendScrollItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of the friend row template (15) of "Data/UI/Friend_new04.UI".
    enum Ctrl {
        kTouch = 1,            // image: the row's touch area, visits the cafe
        kPortraitFrame = 11,   // image: holds a player friend's portrait
        kNpcPortrait = 12,     // image: the NPC friend's picture
        kLoginFrame = 14,      // image: behind the last-login line
        kName = 17,            // label: the friend's name
        kSpare = 19,           // image: always hidden
        kFrame = 115,          // image: always shown
        kGauge = 116,          // progress: today's favours of 5
        kFavours = 118,        // label: "%d / %d" of the favours and 5
        kBestFriend = 119,     // button: the best friend (frame 1: no title to choose by)
        kBestCaption = 120,    // label: its caption
        kTitleParent = 121,    // image: holds the title badge
        kLevel = 125,          // label: the friend's level
        kMarker = 170,         // image: something to do at this friend
        kDelete = 171,         // button: deletes, shown in delete mode
        kAccept = 172,         // button: accepts a received request (shows with group 176)
        kRefuse = 174,         // button: refuses a received request (shows with group 176)
        kReceivedGroup = 176,  // image: behind tab 3's buttons
        kFriendsGroup = 177,   // image: behind the best-friend button, tabs 0 and 1
        kCancel = 178,         // button: cancels a sent request (tab 2's group)
        kSentGroup = 180,      // image: tab 2's second group
        kLoginLabel = 182,     // label: the last login
    };
    enum Text {
        kTextLoginToday = 16,
        kTextLoginDays = 17,      // "%d"-formatted days since the last login
        kTextDeleteTitle = 604,
        kTextFavoured = 605,      // favours exchanged today; answer -2
        kTextIsBest = 606,
        kTextTooNew = 646,        // friends for less than a day
        kTextAskDelete = 589,
        kTextAcceptBody = 607,
        kTextFull = 264,
        kTextFriendsTitle = 248,
        kTextAcceptTitle = 2886,
        kTextBestCaption = 2891,  // the best friend's caption
        kTextRefuseTitle = 2893,
        kTextRefuseBody = 2894,
        kTextBestTitle = 2897,
        kTextBestClear = 2890,
        kTextBestChoose = 2889,
        kTextBestOfNpc = 3273,
        kTextNoTitle = 3274,
        kTextAnswerTitle = 3065,
        kTextAnswerGone = 12021,   // answer -2
        kTextAnswerFull = 12022,   // answer -3
    };
    static constexpr int kMaxFriends = 99;

    CSNGNewFriendScrollItemWnd();
    ~CSNGNewFriendScrollItemWnd() override;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGNewFriendScrollItemWnd"; }

    void setting_MinusBtn(bool on);
    void setting_TitleImage(engine::Node* parent, int title);

    void Delete_Friend(int unused);
    void fnDeleteFriendPopup(engine::Node* node, void* data);
    void recive_Delete_Friend(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnAccept_friend_To_Server(engine::Node* node, void* data);
    void fnAccept_friend_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnSet_best_friends_To_Server(engine::Node* node, void* data);
    void fnSet_best_friends_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnLinkBtnNameChange();

    CSNGFriend* getFriend() const { return m_friend.get(); }
    const TitleBadge& getTitleBadge() const { return m_badge; }

private:
    bool hidesDelete() const;

    engine::RefPtr<CSNGFriend> m_friend;
    bool m_refuse = false;
    TitleBadge m_badge;
    CZQAvataPhoto* m_portrait = nullptr;
    // What the answer needs of its request.
    engine::RefPtr<CSNGFriend> m_deleting;
    engine::RefPtr<CSNGFriend> m_answering;
    bool m_answerRefuses = false;
};
