#pragma once
// The overlay over the HUD while the player visits another cafe: whose cafe it is, the time to
// the server's midnight, today's favours, a friend request, the previous and next friend and the
// way home.
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "player/CSNGFriend.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQAvataPhoto;
class CZQLabelTTFWnd;
class FriendInfo;

class CSNGFriendvisit : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Friend_visit.UI".
    enum Ctrl {
        kNothing = 1,          // button: does nothing
        kBackHome = 2,         // button: back to the own cafe (pulses during a visit)
        kFriends = 3,          // button: opens the friends window
        kName = 6,             // label: the visited cafe's name
        kFavourToggle = 8,     // image: hidden once the layout is read
        kPicture = 10,         // image: the NPC friend's picture
        kHidden = 12,          // base window: hidden once the layout is read
        kPortraitFrame = 13,   // image: holds the visited friend's portrait
        kPrevious = 14,        // image: arrow, visits the previous friend
        kPreviousPicture = 15, // image: the previous friend's NPC picture
        kPreviousFrame = 16,   // image: holds the previous friend's portrait
        kNext = 18,            // image: arrow, visits the next friend
        kNextPicture = 19,     // image: the next friend's NPC picture
        kNextFrame = 20,       // image: holds the next friend's portrait
        kAddFriend = 22,       // button: a friend request to the visited cafe
        kPreviousName = 24,    // label: the previous friend's name (also 31)
        kNextName = 25,        // label: the next friend's name (also 32)
        kFavourCount = 27,     // label: favours done today of 100
        kPreviousName2 = 31,
        kNextName2 = 32,
        kBoard = 33,           // button: the visited cafe's board
        kShop = 36,            // button: the premium shop, shown for a friend's cafe
        kMidnight = 41,        // label: time to the server's midnight (also 42)
        kMidnight2 = 42,
        kLandmarkCount = 44,   // label: landmark favours done today of 10
    };
    enum Text {
        kTextHours = 4,          // "%d h %d min"
        kTextMinutes = 5,        // "%d min %d s"
        kTextSeconds = 6,        // "%d s"
        kTextMidnight = 50,      // heads the time to midnight
        kTextFriendTitle = 248,
        kTextRequested = 263,    // request answer -2
        kTextFull = 264,         // 99 friends, or request answer -3
        kTextRequestPush = 9161, // pushed to the asked cafe
    };
    static constexpr const char* kLayout = "Data/UI/Friend_visit.UI";
    static constexpr int kIndex = 86;
    static constexpr int kZ = 1000;

    CSNGFriendvisit();
    ~CSNGFriendvisit() override;

    // The overlay of the running controller, or null.
    static CSNGFriendvisit* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGFriendvisit"; }

    // Fills the overlay for the visited cafe; the picture address is not used.
    void setFriendInfo(FriendInfo* record, const std::string& name, int level, const std::string& picture);
    void setBeforeAfterFriend(CSNGFriend* before, CSNGFriend* after);
    void fnFriendAvataReset();
    void fnFavorCountUpdate();
    void RefreshFriendsInfo();
    void Action_ScaleBtn(CZQBaseSpriteWnd* button, bool on, float unused);
    void tick(float dt);
    // The back-home button's work; false when it did nothing.
    bool fnBackHome();

    void SendServer_create_friend();
    void Recive_create_friend(AsyncHttpClient* client, AsyncHttpResponse* response);

    CSNGFriend* getBeforeFriend() const { return m_before.get(); }
    CSNGFriend* getAfterFriend() const { return m_after.get(); }
    CZQBaseSpriteWnd* getBackHomeBtn() const { return m_backHome; }
    CZQBaseSpriteWnd* getAddFriendBtn() const { return m_addFriend; }
    FriendInfo* getVisitedRecord() const { return m_visited.get(); }

private:
    // The portrait rule: the NPC picture for cafe 1, else the avatar in the frame.
    void drawPortrait(const FriendInfo* record, int pictureIndex, int frameIndex, CZQAvataPhoto*& photo);
    void stopPulse(CZQBaseSpriteWnd* button);

    CZQBaseSpriteWnd* m_levelLabel = nullptr;
    CZQLabelTTFWnd* m_nameLabel = nullptr;
    CZQBaseSpriteWnd* m_addFriend = nullptr;
    CZQBaseSpriteWnd* m_backHome = nullptr;
    CZQAvataPhoto* m_portrait = nullptr;
    CZQAvataPhoto* m_beforePortrait = nullptr;
    CZQAvataPhoto* m_afterPortrait = nullptr;
    engine::RefPtr<CSNGFriend> m_before;
    engine::RefPtr<CSNGFriend> m_after;
    std::unique_ptr<FriendInfo> m_visited;  // a copy: the loader's record may go
    // The asked cafe while a friend request is out.
    long m_asked = 0;
    bool m_pulsing = false;
};
