#pragma once
// The popup of a friend who visits to ask for help with a tourist-bus order: the friend (portrait,
// name, level, title badge), the wanted item with the owned and needed counts, the rewards and the
// time left, and the buttons to help, to decline, to visit the friend's cafe or to close. Every
// number shown is the favour manager's help record.
#include <cstdint>
#include <string>

#include "guests/TitleBadge.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQAvataPhoto;
class ObjData;
struct tagFRIENDBUSHELPINFO;

class VAZBusOrderHelpFriendWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/FriendBusOrder.UI".
    enum Ctrl {
        kTimer = 22,          // label: time left
        kVisit = 23,          // button: closes and visits the friend's cafe
        kGreeting = 49,       // label: text 3327 with the name
        kClose = 56,          // button: closes (the back key presses it too)
        kStatus = 58,         // label: text 175 run out, 174 completed, else 171 with the name
        kItemIcon = 59,       // image: the wanted item
        kOwned = 61,          // label: how many the player owns; red below the needed count
        kNeeded = 62,         // label: how many the friend needs
        kExperience = 67,     // label: the experience reward
        kGold = 68,           // label: the gold reward
        kPortraitHolder = 70, // image: holds the friend's portrait
        kLevel = 73,          // label: the friend's level
        kName = 74,           // label: the friend's name
        kBadge = 75,          // control: carries the title badge
        kHelp = 77,           // button: helps, or opens the shortage popup; greyed once closed
        kDecline = 79,        // button: the friend leaves, nothing is sent
        kHelpCaption = 80,    // label: text 650, or 173 once the help is closed
        kDoneMark = 159,      // image: shown only for a completed order
        kOne = 168,           // label: the number 1
    };
    enum Text {
        kTextAsking = 171,   // "%s": the order is open
        kTextClosed = 173,   // help caption once run out or completed
        kTextCompleted = 174,
        kTextRunOut = 175,   // the help deadline has passed
        kTextHelp = 650,     // help caption
        kTextGreeting = 3327, // "%s"
    };
    static constexpr const char* kLayout = "Data/UI/FriendBusOrder.UI";
    static constexpr int kIndex = 372;

    VAZBusOrderHelpFriendWnd();
    ~VAZBusOrderHelpFriendWnd() override;
    static VAZBusOrderHelpFriendWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZBusOrderHelpFriendWnd"; }

    // --- showing ---
    // With show and a help avatar and a requester to help: loads the order, whose answer fills
    // and shows the popup. Otherwise it closes.
    void fnBusOrderHelpFriendShow(bool show);
    // Fills and shows the popup from the help record; hidden again when the item has no row.
    void fnSettingUI();
    // Makes (once) and dresses the portrait in the help avatar's looks.
    void fnFriendAvataPhotoLoad();
    // The time label.
    void fnSettingTimer(int64_t seconds);
    // The kept title badge on its node, updated in place.
    void setting_TitleImage(engine::Node* node, int title);

private:
    static tagFRIENDBUSHELPINFO* record();
    static ObjData* orderRow(const tagFRIENDBUSHELPINFO& r);
    // The help deadline lies before the server time.
    static bool runOut(const tagFRIENDBUSHELPINFO& r);
    // The help can no longer be given: run out or already done.
    static bool helpClosed(const tagFRIENDBUSHELPINFO& r);
    void prepareLayout();
    void close();
    void help();
    void decline();

    CZQAvataPhoto* m_portrait = nullptr; // a child of the portrait holder
    TitleBadge m_badge;                  // children of the badge node
};
