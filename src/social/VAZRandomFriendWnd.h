#pragma once
// The popup of a random friend's visit: who walked in (portrait, name, level, title badge), the
// item it wants with the count the player owns, the gold it pays, and the buttons to deliver, to
// ask the visitor for friendship, to visit its cafe or to close.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "guests/TitleBadge.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQAvata;
class CZQAvataPhoto;
class ObjData;
struct tagRANDOMFRIENDINFO;

class VAZRandomFriendWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Friend_come.UI".
    enum Ctrl {
        kTimer = 22,       // label: time left of the order
        kVisit = 23,       // button: closes and visits the visitor's cafe
        kGreeting = 49,    // label: text 3327 with the name
        kClose = 56,       // button: closes (the back key presses it too)
        kWish = 58,        // label: text 3328 with the name
        kItemIcon = 59,    // image: the wanted item
        kOwned = 61,       // label: how many the player owns; red below the wanted count
        kWanted = 62,      // label: how many the visitor wants
        kFive = 67,        // label: the number 5
        kGold = 68,        // label: the gold the order pays
        kPortraitHolder = 70, // image: holds the visitor's portrait
        kLevel = 73,       // label: the visitor's level
        kName = 74,        // label: the visitor's name
        kBadge = 75,       // control: carries the title badge
        kFriendship = 77,  // button: asks the visitor for friendship; greyed once asked
        kDeliver = 79,     // button: delivers the order, or opens the shortage popup
    };
    enum Text {
        kTextGreeting = 3327, // "%s"
        kTextWish = 3328,     // "%s"
        kTextTitle = 248,
        kTextAskedFormat = 247, // "%s": result -1
        kTextTooMany = 8,       // result -2
        kTextFull = 132,        // result -3
        kTextRefused = 124,     // result -5
    };
    static constexpr const char* kLayout = "Data/UI/Friend_come.UI";
    static constexpr int kIndex = 371;

    VAZRandomFriendWnd();
    ~VAZRandomFriendWnd() override;
    static VAZRandomFriendWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZRandomFriendWnd"; }

    // --- showing ---
    // Fills and shows the popup for a visiting avatar; closes it for show false or no avatar.
    void fnRandomFriendShow(bool show, CZQAvata* avatar);
    // Closes it when its avatar's visit is the given cafe's, or it has no avatar.
    void fnRandomFriendCheck(uint32_t cafeId);
    // The time label, when the cafe is the shown avatar's.
    void fnSettingTimer(uint32_t cafeId, int64_t seconds);
    // The gold an order pays: 0.3 of the item's gold per item, rounded half away from zero, at
    // least 1 per item.
    static int64_t rewardGold(int rowGold, int count);

    // --- order/complete_friend_order ---
    void fnComplete_Friend_Order();
    // --- friend/reqeust_friend ---
    void create_friend();

    CZQAvata* getAvatar() const { return m_avatar.get(); }
    // The kept title badge on its node, updated in place.
    void setting_TitleImage(engine::Node* node, int title);

private:
    struct OrderAsked {
        uint32_t cafeId = 0;
        int type = 0, subtype = 0, frame = 0, count = 0;
    };
    const tagRANDOMFRIENDINFO* record() const;
    ObjData* orderRow(const tagRANDOMFRIENDINFO& r) const;
    void fill(const tagRANDOMFRIENDINFO& r);
    void dressPortrait(const tagRANDOMFRIENDINFO& r);
    void close();
    void fnComplete_Friend_Order_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void CB_recive_create_friend(AsyncHttpClient* client, AsyncHttpResponse* response);

    engine::RefPtr<CZQAvata> m_avatar;
    CZQAvataPhoto* m_portrait = nullptr; // a child of the portrait holder
    TitleBadge m_badge;                  // children of the badge node
    std::optional<OrderAsked> m_orderAsked;
    std::optional<uint32_t> m_friendAsked;
    std::string m_friendAskedName;
};
