#pragma once
// The landmark favour window: the friends who did a favour for the player's landmark since the
// last reset, the landmark's icon and name, the favours waiting to be collected, the time until
// the favours reset and the landmark buff's time left. The favour manager owns the data and the
// requests; this window only shows it, visits a listed friend and asks for the collection.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

// One row: a friend who did a favour for the landmark.
class VAZLandMarkFavorItemWnd : public CZQScrollItemWnd {
public:
    // Control indices inside the row (element 50).
    enum Ctrl {
        kFriendName = 3, // label: the friend's name (CN)
        kFriendLevel = 6, // label: the friend's number (CL)
        kMark = 7,       // image: the row is selected; a second touch visits
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    // Hides the mark unless this row is the selected one.
    void fnUpdate(int selected);
    int EventPro(stWndEventPrc event) override;

    int32_t getCafeId() const { return m_cafeId; }
    bool marked();

    std::string_view kindName() const override { return "VAZLandMarkFavorItemWnd"; }

private:
    int32_t m_cafeId = 0;
};

class VAZLandMarkFavorWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/landmark_new.UI".
    enum Ctrl {
        kList = 49,         // scroll list: the friends who did a favour
        kRow = 50,          // scroll row template (VAZLandMarkFavorItemWnd)
        kHelpers = 51,      // label: text 886 with the favour helpers (CH)
        kPoints = 56,       // label: text 883 with the landmark's points per favour
        kCollect = 60,      // button: collects the waiting favours
        kWaiting = 59,      // label: favours waiting to be collected
        kFriendsCaption = 62, // label: text 884
        kResetTime = 63,    // label: text 885 with the time until the reset
        kIcon = 54,         // image: the landmark's icon
        kName = 55,         // label: the landmark's name
        kClose = 64,        // button: closes (the back key presses it too)
        kExplain = 65,      // button: the reward list's favour explanation
        kBuffCaptionA = 66, // label: text 10642 while the landmark buff runs
        kBuffCaptionB = 67,
        kBuffTimeA = 68,    // label: the buff's time left
        kBuffTimeB = 69,
    };
    enum Text {
        kTextPoints = 883,  // "%d": the landmark's points per favour
        kTextFriends = 884,
        kTextReset = 885,   // "%s": the time until the reset
        kTextHelpers = 886, // "%d": the favour helpers
        kTextBuff = 10642,
    };
    static constexpr const char* kLayout = "Data/UI/landmark_new.UI";
    static constexpr int kIndex = 275;
    // The village quest event of opening this window.
    static constexpr int kVillageOpen = 108;
    // A reload that brought no fresh reset time is asked again after this many seconds.
    static constexpr int64_t kReloadRetrySeconds = 10;

    static VAZLandMarkFavorWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnSetShow(bool show);
    // The 1 s countdown of the reset and the buff.
    void fnTick(float dt);
    // A row was released: the selection moves to it, or a second touch visits its friend.
    void fnRowTouched(VAZLandMarkFavorItemWnd* row);
    std::vector<VAZLandMarkFavorItemWnd*> rows() const;

    // The icon sprite of a landmark's sprite file: "_icon" names as they are, else the part from
    // ".spr" on becomes "_icon.spr".
    static std::string iconName(const std::string& sprite);

    std::string_view kindName() const override { return "VAZLandMarkFavorWnd"; }

private:
    void showLandmark();
    // The reset countdown, or one reload of the favour data when it ran out.
    void tickReset();
    void tickBuff();

    // The server second the last reload was asked while the reset time had run out; none while
    // the data is fresh.
    std::optional<int64_t> m_reloadAskedAt;
};
