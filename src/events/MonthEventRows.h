#pragma once
// The rows of the monthly event windows' lists: missions, point rewards, ranking, rank rewards,
// mileage shop tabs and goods.
//
// File map:
//   MonthEventMissionRow.cpp  VAZMonthEventMissionScrollItem
//   MonthEventPointRow.cpp    VAZMonthEventPointScrollItem
//   MonthEventRankRows.cpp    VAZMonthEventRankItem, VAZMonthlyEventRankRewardScrollItem
//   MonthEventMileageRows.cpp VAZMonthEventMileageShopTap, VAZMonthEventType2MileageShop
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;
struct MonthRankRecord;
struct tagMONTHEVENTMISSION;

// The text a mission row shows for a mission: its description or its kind's text with the goal
// and a name; empty when the kind has none or the name's record is missing.
std::string monthMissionText(const tagMONTHEVENTMISSION& mission);

// A ranking answer's `RANKS`: my rank (0 without a score) and score, and its records in document
// order. False without `RANKS`, which leaves the records empty and the rank and score as they were.
bool monthReadRanking(const std::string& answer, std::vector<MonthRankRecord>& ranks, int& myRank, int& myScore);
// The shown rank reward rows of a list, in list order, asked to take the highlight for a rank
// until one does; the rows after it lose theirs.
void monthFocusRankRewards(CZQScrollWnd_Optimization* list, int rank);

// Moves a node's anchor to its centre and its position with it, so it stays where it is drawn
// (a pulse or a turn then runs around the middle).
void monthCentreAnchor(engine::Node* n);

// What a row remembers of its layout before an animation moves its anchor to the centre.
class MonthRowHome {
public:
    // The first call stores the row's anchor and place; later calls put them back when an
    // animation left the anchor at the centre, stopping the row's actions.
    void settle(engine::Node* row);
    void restore(engine::Node* row) const;

private:
    std::optional<std::pair<engine::Point, engine::Point>> m_home;
};

class VAZMonthEventMissionScrollItem : public CZQScrollItemWnd {
public:
    // Control indices of the mission row of "Data/UI/Event3.UI".
    enum Ctrl {
        kTarget = 1,     // image: the mission's target picture
        kText = 2,       // label: the mission text
        kProgress = 3,   // label: "%d/%d" (current, goal)
        kAmount = 6,     // label: the reward amount
        kReward = 7,     // image: the reward icon or picture
        kPoints = 9,     // label: the event points of the reward
        kCurrency = 10,  // image: the currency icon
        kHidden = 11,    // image: hidden by every fill
        kStamp = 12,     // image: rewarded
        kBar = 14,       // progress: current against goal
        kHighlight = 15, // image: the reward can be claimed
        kShortcut = 16,  // button: leads to where the mission is done
        kHand = 17,      // image: points at the shortcut
    };
    enum Text {
        kTextAnyGuest = 900,
        kTextTipTitle = 2687,
        kTextShopTitle = 13045,  // shortcut of the premium shop's event draw (kind 8)
        kTextShopBody = 13046,
        kTextDyeTitle = 9980,    // shortcut of the dye house (kind 15)
        kTextDyeBody = 12194,
    };

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthEventMissionScrollItem"; }

    void fnSlotAction();
    void fnSlotEndAction();
    void fnStopAction();
    void fnMissionTipNextConnect(engine::Node*, void*);
    void fnPetDyeMissionTip(engine::Node*, void*);
    void fnGoPromiumShopEventTap(engine::Node*, void*);

    int getRowIndex() const { return m_index; }

private:
    void shortcut(tagMONTHEVENTMISSION& mission);

    int m_index = -1;
    MonthRowHome m_home;
};

class VAZMonthEventPointScrollItem : public CZQScrollItemWnd {
public:
    // Control indices of the point row of "Data/UI/Event3.UI": three reward slots.
    static constexpr int kSlots = 3;
    static constexpr int kFrame[kSlots] = {38, 30, 22};     // image: a slot
    static constexpr int kMark[kSlots] = {45, 37, 29};      // image: received
    static constexpr int kLight[kSlots] = {39, 31, 23};     // image: turns while due
    static constexpr int kCurrency[kSlots] = {42, 34, 26};  // image: currency icon
    static constexpr int kIcon[kSlots] = {41, 33, 25};      // image: the reward
    static constexpr int kNeeded[kSlots] = {43, 35, 27};    // label: points needed
    static constexpr int kAmountA[kSlots] = {46, 48, 50};   // labels: "X %d"
    static constexpr int kAmountB[kSlots] = {47, 49, 51};
    static constexpr int kLinks[kSlots - 1] = {36, 28};     // images: slot 0 to 1, slot 1 to 2

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    void setItemUpdate();
    int EventPro(stWndEventPrc event) override;
    bool fnCheckRewatd();
    void fnClearEffect();
    void fnNextAction();
    std::string_view kindName() const override { return "VAZMonthEventPointScrollItem"; }

    int getRow() const { return m_row; }

private:
    void fill(bool amountAlways);
    // The first slot whose light shows and whose mark is hidden; -1 when none.
    int claimedSlot() const;

    int m_row = -1;
};

class VAZMonthEventRankItem : public CZQScrollItemWnd {
public:
    // Control indices of the ranking row of "Data/UI/Event3.UI".
    enum Ctrl {
        kMedal = 1,   // image: frames 0 to 2 for ranks 1 to 3
        kName = 3,    // label
        kScore = 4,   // label
        kRank = 5,    // label
        kLevel = 6,   // label: the cafe's level
        kVisit = 7,   // image: the visit bubble; a second touch visits
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthEventRankItem"; }

protected:
    // The record a row index shows, from the list's own window; null when none.
    virtual const MonthRankRecord* record(int index) const;
    virtual void closeWindow();
    // Above 0: the rank label's font fits this width.
    virtual int rankWidth() const { return 0; }

private:
    int m_cafeId = 0;
};

class VAZMonthlyEventRankRewardScrollItem : public CZQScrollItemWnd {
public:
    // Control indices of the rank reward row of "Data/UI/Event3.UI".
    static constexpr int kRewards = 3;
    enum Ctrl {
        kRangeA = 200,       // labels 200 and 201: text 3325 and the range
        kRangeB = 201,
        kHighlightA = 273,   // images 273 and 274: the player's band
        kHighlightB = 274,
        kOthersA = 250,      // labels 250 and 251: only on the record-less last row
        kOthersB = 251,
    };
    static constexpr int kIcon[kRewards] = {202, 205, 208};     // image: a reward
    static constexpr int kAmountA[kRewards] = {203, 206, 209};  // labels: "x %d"
    static constexpr int kAmountB[kRewards] = {204, 207, 210};
    static constexpr int kTextRank = 3325;

    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    bool fnFocus(int rank);
    // Hides the highlight (another row took it).
    void clearFocus();
    std::string_view kindName() const override { return "VAZMonthlyEventRankRewardScrollItem"; }

private:
    int m_band = -1;
};

class VAZMonthEventMileageShopTap : public CZQScrollItemWnd {
public:
    // Control indices of the mileage category tab of "Data/UI/Event3.UI".
    enum Ctrl {
        kSeparator = 1,  // image: hidden on the first tab
        kPicture = 2,    // image: the category, frame v - 1 selected, v + 6 not
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    void fnChoise(bool unselected);
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZMonthEventMileageShopTap"; }
    int getCategory() const { return m_category; }

protected:
    // The list's window: its selected tab, and selecting one.
    virtual int selectedTab() const;
    virtual void choose(int tab);

private:
    int m_tab = -1;
    int m_category = 0;
};

class VAZMonthEventType2MileageShop : public CZQScrollItemWnd {
public:
    // Control indices of the mileage goods row of "Data/UI/Event3.UI" and "Data/UI/Event4.UI".
    enum Ctrl {
        kIcon = 1,   // image: "Sprite" or the goods' icon
        kPrice = 4,  // label: "Price"
        kName = 5,   // label: the goods' name
    };
    enum Text {
        kTextTitle = 14400,
        kTextShort = 14402,  // the mileage is below the price
        kTextAsk = 114,
    };
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    void setItemWnd(int index) override;
    int EventPro(stWndEventPrc event) override;
    void fnBuyLandMark(engine::Node*, void*);
    std::string_view kindName() const override { return "VAZMonthEventType2MileageShop"; }

private:
    std::optional<uint32_t> m_goods;  // the shown record's "Index"
};
