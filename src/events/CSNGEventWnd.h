#pragma once
// The cafe event window: by the running cafe event's type a bonus page, a gauge page on which the
// player delivers required items from storage toward three reward tiers, or a ranking page; each
// page shows the time left, the event's NPC, title and explanation. The delivery event window
// (CSNGEvent2Wnd) is the same window over the second event.
//
// File map: CSNGEventWnd.cpp (layout, opening, pages, gauge, boxes, touches),
// CSNGEventWndRequests.cpp (delivery and ranking requests, reward marks, rows).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "data/ObjData.h"
#include "engine/core/Ref.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"
#include "social/RankingList.h"

namespace engine {
class LabelTTF;
}
class CZQProgressWnd;
class CZQScrollWnd_Optimization;
struct EventDataItem;


// An item box: a button that keeps the item it shows.
class CEventItemBtn : public CZQBaseSpriteWnd {
public:
    ObjData* getpObjData() const { return m_item.get(); }
    void setpObjData(ObjData* item) { m_item = item; }
    bool getGray() const { return m_gray; }
    void setBoxGray(bool gray);
    std::string_view kindName() const override { return "CEventItemBtn"; }

private:
    engine::RefPtr<ObjData> m_item;
    bool m_gray = false;
};

class CSNGEventWnd;

// A ranking row.
class CSNGEventItemWnd : public CZQScrollItemWnd {
public:
    // Control indices of the row template.
    enum Ctrl {
        kMedal = 1,  // image: frames 0 to 2 for ranks 1 to 3
        kName = 3,   // label
        kScore = 4,  // label
        kRank = 5,   // label
        kLevel = 6,  // label
        kVisit = 7,  // image: visit button, shown by a first tap
    };
    bool ReadScriptInfo(const char*) override { return true; }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    int getCafeId() const { return m_cafeId; }
    std::string_view kindName() const override { return "CSNGEventItemWnd"; }

private:
    CSNGEventWnd* window() const;
    int m_cafeId = 0;
};

class CSNGEventWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Event.UI" (and "Data/UI/Event2.UI").
    enum Ctrl {
        kFixedText = 3,        // label: text 7000
        kGaugeImage = 4,       // image: the event picture of the gauge page
        kTitle = 5,            // label: title on the bonus and ranking pages
        kExplain = 6,          // label: explanation on the bonus and ranking pages
        kGaugeTitle = 7,       // label: title on the gauge page
        kGaugeExplain = 8,     // label: explanation on the gauge page
        kBonusImage = 9,       // image: the event picture of the bonus page, holder of the value label
        kGaugeFrame = 10,      // image: the gauge frame; rewards fly out from its centre
        kNpc = 11,             // image: the event's NPC
        kBoxPanel = 12,        // image: the panel of the three item boxes
        kTime = 13,            // label: time left
        kClose = 14,           // button: closes
        kTier3Icon = 18,       // image: reward of tier 3 (19 its count)
        kTier3Count = 19,
        kTier2Icon = 21,       // image: reward of tier 2 (22 its count)
        kTier2Count = 22,
        kTier1Icon = 24,       // image: reward of tier 1 (25 its count)
        kTier1Count = 25,
        kArrow = 26,           // image: the gauge arrow
        kProgressText = 27,    // label: "delivered/final goal"
        kAdjusterPanel = 28,   // image: the count adjusters' panel
        kMinus = 29,           // button: one fewer to deliver
        kPlus = 30,            // button: one more to deliver
        kDeliver = 31,         // button: delivers the selected items
        kFixedText2 = 32,      // label: text 3213
        kAdjusters = 33,       // button: shows the count adjusters
        kBox1 = 34,            // item box 1 (36 its storage count)
        kBox1Count = 36,
        kBox2 = 37,            // item box 2, the middle one (39 its storage count)
        kBox2Count = 39,
        kBox3 = 40,            // item box 3 (42 its storage count)
        kBox3Count = 42,
        kSelectedIcon = 43,    // image: the selected item
        kSelectedCount = 44,   // label: how many of it are to be delivered
        kHeader4 = 48,         // image: ranking header of type 4
        kOwnRow = 51,          // image: own-rank row
        kOwnMedal = 52,        // image: own medal, frames 0 to 2 for ranks 1 to 3
        kOwnName = 54,         // label
        kOwnScore = 55,        // label
        kOwnRank = 56,         // label
        kOwnLevel = 57,        // label
        kRewardList = 58,      // button: opens the reward list
        kHeader6 = 61,         // images: ranking headers of types 6 to 9
        kHeader9 = 64,
        kValueHolder10 = 65,   // image: holder of the value label for type 10
        kGauge = 70,           // progress bar: the gauge in percent
        kRankList = 71,        // scroll list of the ranking
        kRankRow = 72,         // the ranking row template
    };
    enum Text {
        kTextFixed = 7000,
        kTextFixed2 = 3213,
        kTextNoEvent = 430,  // no event, or it ended
        kTextDays = 204,     // days, hours
        kTextHours = 205,    // hours, minutes
        kTextMinutes = 206,  // minutes, seconds
        kTextSeconds = 210,
    };
    static constexpr const char* kLayout = "Data/UI/Event.UI";
    static constexpr int kIndex = 700;
    static constexpr const char* kClearMark = "bus_clear.spr";

    CSNGEventWnd();
    ~CSNGEventWnd() override;

    static CSNGEventWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    virtual void setShow_Event(bool show);

    // --- pages ---
    void setting_Page();
    void setting_Gage(const EventDataItem* item);
    void setting_Box(const EventDataItem* item);
    void MoveArrow(int add);
    void CheckItemCount_AndGray();
    void select_Item(int box);
    void setting_ItemCount(int delta);
    void tick_for_Time(float dt);
    void tick_forStraight(float dt);
    void Start_Straight(float dt);
    // The time-left text of `seconds` (texts 204 to 206, 210; "Language_fa" swaps the numbers).
    static std::string timeLeftText(int64_t seconds);

    // --- delivery and ranking (CSNGEventWndRequests.cpp) ---
    void set_Delivery(engine::Node* node, void* data);
    void deliveryStep(float dt);
    void reward_cafe_event(ObjData* item);
    void recive_reward_cafe_event(AsyncHttpClient* client, AsyncHttpResponse* response);
    void readserver_reward_cafe_event(const char* answer);
    void get_rank();
    void recive_get_rank(AsyncHttpClient* client, AsyncHttpResponse* response);
    void ReadServerData_get_rank(const char* answer);
    void setMyRankInfo(int rank, int score);
    void ScrollItem_All_VisitOff();
    void createCompleteImgs();
    void runClearAction(CZQBaseSprite* mark);
    void completeAction(int tier);

    // --- state for the rows, the host and the tests ---
    int getnSelectBox() const { return nSelectBox; }
    int getnSelectCount() const { return nSelectCount; }
    int getnSendCount() const { return nSendCount; }
    bool getisStraight() const { return isStraight; }
    CEventItemBtn* getpDragBox() const { return pDragBox; }
    CEventItemBtn* box(int n) const;
    CZQBaseSprite* clearMark(int tier) const;
    float getGaugePercent() const { return m_percent; }
    const std::vector<Rank_Info>& getRanks() const { return vecRank; }
    CZQScrollWnd_Optimization* getRankList() const { return m_rankList; }
    engine::LabelTTF* getValueLabel() const { return pValueLabel; }

    std::string_view kindName() const override { return "CSNGEventWnd"; }
    void describe(std::string& out) const override;
    // The page as the host's scene lines report it: type, tiers, boxes with their storage counts,
    // arrow, progress, selection and the shown tier marks.
    std::string sceneLine() const;

protected:
    // What differs in the delivery event window.
    virtual const EventDataItem* eventData() const;
    virtual int eventType() const;
    virtual void drawTypePage(int type, const EventDataItem& item);
    virtual void openRewardList();
    virtual const char* deliveryCommand() const { return "reward_cafe_event"; }
    virtual const char* deliveryGate() const { return "CSNGEventWnd:1842"; }
    virtual const char* rankCommand() const { return "get_rank_for_event"; }
    virtual const char* rankGate() const { return "CSNGEventWnd:2171"; }
    virtual const char* debugName() const { return "CSNGEventWnd"; }

    void drawBonusPage(const EventDataItem& item, int holder);
    void drawGaugePage(const EventDataItem& item);
    void drawRankingPage(int header);
    void hideRankingParts();
    void hideHeaders();
    void clearSelection();
    int finalGoal() const;
    int boxIndexOf(int control) const;
    int boxControl(int n) const;
    int countControl(int n) const;
    int stockOf(int n) const;

    int nSelectBox = 0;
    int nSelectCount = 0;
    int nSendCount = 0;
    CEventItemBtn* pDragBox = nullptr;
    bool isStraight = false;
    engine::LabelTTF* pValueLabel = nullptr;  // a child of its picture
    engine::RefPtr<CZQBaseSprite> pClearMark1, pClearMark2, pClearMark3;
    std::vector<Rank_Info> vecRank;
    CZQScrollWnd_Optimization* m_rankList = nullptr;
    // A delivery is being animated: the first step took the items and sent the request.
    bool m_delivering = false;
    // What the answer needs of its request: the item and the count taken, the count before.
    struct Delivery {
        engine::RefPtr<ObjData> item;
        int taken = 0;
        int countBefore = 0;
    };
    std::optional<Delivery> m_deliveryAsked;
    float m_percent = 0;
};
