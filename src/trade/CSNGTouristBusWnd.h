#pragma once
// The tourist bus board and the bus's orders: twelve orders as pages in a grid of four columns,
// the selected order's goods, pay and held count, the help counter and the time until the bus
// leaves; and the order list, the bus state (here or away by the departure time) and every bus
// command with its answer.
//
//   CSNGTouristBusWnd.cpp        the layout, opening and closing, the pages, the selection, the
//                                gold-bonus mark, the touches and the tick
//   CSNGTouristBusWndOrders.cpp  the order answer, the bus state and the order commands
#include <cstdint>
#include <string>
#include <vector>

#include "net/AsyncHttpRequest.h"
#include "trade/BUSODER_INFO.h"
#include "ui/CZQBaseSpriteWnd.h"

class CSNGBusPageWnd;
class CurlAnswer;
class ObjData;
namespace engine {
class LabelTTF;
}

class CSNGTouristBusWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/Bus.UI".
    enum Ctrl {
        kPages = 2,          // control: the parent of the shown pages
        kDetail = 8,         // control: the selected order's panel; hidden after a command
        kItem = 10,          // image: the selected goods; a held touch opens its detail
        kHeld = 12,          // label: the count held in storage, red when short
        kNeed = 13,          // label: the count wanted
        kExp = 16,           // label: the order's experience
        kBusHere = 18,       // control: shown while the bus is at the cafe
        kGold = 19,          // label: the order's gold; carries the gold-bonus mark
        kHelpBus = 20,       // image: shown while 25 to 34 are hidden
        kHelpCount = 22,     // label: left as the layout has it
        kDeliver = 23,       // button: fills the selected order from storage
        kCheck = 24,         // image: left as the layout has it
        kHelp = 25,          // button: asks friends (own cafe) or helps (a friend's cafe)
        kHelpCounter = 26,   // label: text 220 with the helps used, or text 221
        kOwnFirst = 27,      // controls 27 to 34: the own cafe's send-off group
        kMedal = 29,         // image: left as the layout has it
        kNotBuilt = 30,      // image: dropped from the layout
        kBonusExp = 31,      // label: the send-off's bonus experience
        kBusScore = 33,      // label: left as the layout has it
        kSendOff = 34,       // button: sends the bus off (pulses when every order is filled)
        kOwnLast = 34,
        kTime = 37,          // label: the time until the bus leaves
        kTitle = 38,         // label: left as the layout has it
        kClose = 39,         // button: closes; the back key presses it
        kOwnPanel = 40,      // control: hidden on a friend's cafe
        kOwnMark = 41,       // label: 1 on the own cafe
        kHelpPage = 42,      // button: the help page of the board
        kMoved = 45,         // control: 20 points lower on the own cafe
        kFriendPanel = 46,   // control: shown on a friend's cafe only
        kFriendMark = 48,    // label: 1 on a friend's cafe
    };
    // Language texts.
    enum Text {
        kTextHours = 205,      // hours, minutes
        kTextMinutes = 206,    // minutes, seconds
        kTextSeconds = 210,    // seconds
        kTextHelps = 220,      // the helps used
        kTextFriendHelp = 221, // the help button on a friend's cafe
        kTextLandmark = 3050,  // the landmark buff's extra gold
        kTextEvent = 3214,     // the gold per event reward
    };
    static constexpr const char* kLayout = "Data/UI/Bus.UI";
    static constexpr int kIndex = 183;
    static constexpr int kSlots = 12;
    static constexpr int kColumns = 4;
    // The bus is back this long after it left, and leaves by itself this long after.
    static constexpr int64_t kAwaySeconds = 21600;
    static constexpr int64_t kStaySeconds = 57600;
    static constexpr int kMostHelps = 3;

    // Where the bus is at `now` for a departure time: away, at the cafe, or at the cafe past
    // its stay (the tick sends it off). A departure ahead of the clock counts as away.
    enum class Phase { Away, Here, Overdue };
    static Phase phaseAt(uint32_t departure, uint32_t now);

    CSNGTouristBusWnd();
    ~CSNGTouristBusWnd() override;

    // The board of the running controller, or null.
    static CSNGTouristBusWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGTouristBusWnd"; }

    // --- the board (CSNGTouristBusWnd.cpp) ---
    void setShow_BusOrderBoard(bool show);
    // The refresh after an order answer: the pages, or the waiting popup while the bus is away.
    void refreshBoard();
    void settingMenuPage();
    void setSelectOrder(CSNGBusPageWnd* page);
    void Event_Icon_Controll();
    // Shows (true) or hides controls 25 to 34, with 20 the other way.
    void RBoardVisible_Allcontrol_false(bool shown);
    static void Action_ScaleBtn(CZQBaseSpriteWnd* control, bool on);
    void tick(float dt);
    // The time text of `r` seconds (hours and minutes down to seconds); empty at 0 or less.
    static std::string leaveTimeText(int64_t r);
    // The bonus label's text for a total experience: "%d(+%d)".
    static std::string bonusText(int totalExp, int bonusPercent, float kindness);
    // The landmark buff's extra gold on `base` for a bonus of `percent`: round(base x (1 +
    // percent / 100)) - base.
    static int landmarkExtra(int base, int percent);
    // The helps used: orders with help asked or given, and those with compl 2.
    int helpsUsed() const;
    // A page touched ended (CSNGBusPageWnd): on the own cafe a friend's picture, else the choice.
    void pageReleased(CSNGBusPageWnd* page);

    // --- the orders (CSNGTouristBusWndOrders.cpp) ---
    void get_bus_order_for_login();
    void get_bus_order(bool quiet, bool blocking);
    bool ReadServer_TouristBusInfo(const char* answer);
    void setting_TourBusTime(bool drive);
    bool getCheckHelp() const;
    void CompleteOrder_Ones();
    void End_CheckLake_OK(int unused);
    void help_bus_order(bool fromPicture);
    void complete_bus_orders();
    void cancel_bus_order();
    void recive_get_bus_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_get_bus_order_timeout(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_CompleteOrder_Ones(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_End_CheckLake_OK(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_help_bus_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_help_bus_order_forfriend(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_complete_bus_orders(AsyncHttpClient* client, AsyncHttpResponse* response);
    void recive_cancel_bus_order(AsyncHttpClient* client, AsyncHttpResponse* response);
    int readserver_CompleteOrder_Ones(const char* answer);
    void readserver_help_bus_order_forfriend(const char* answer);
    void readserver_complete_bus_orders(const char* answer);

    const std::vector<BUSODER_INFO>& getOrderList() const { return m_orderList; }
    int getBusHere() const { return m_busHere; }
    bool getReLoad() const { return m_reLoad; }
    void setReLoad(bool on) { m_reLoad = on; }
    bool getisPossible() const { return m_isPossible; }
    void setisPossible(bool on) { m_isPossible = on; }
    CSNGBusPageWnd* getSelectPage() const { return m_selectPage; }
    void setSelectPage(CSNGBusPageWnd* page) { m_selectPage = page; }
    CSNGBusPageWnd* getCompletePage() const { return m_completePage; }
    void setCompletePage(CSNGBusPageWnd* page) { m_completePage = page; }
    // The shown page of slot i, or null.
    CSNGBusPageWnd* pageOf(int slot) const;
    const std::vector<CSNGBusPageWnd*>& getPages() const { return m_pages; }
    engine::Node* getGoldMark() const { return m_goldMark; }
    engine::LabelTTF* getGoldMarkText() const { return m_goldMarkText; }

private:
    CSNGBusPageWnd* pageAt(int slot);
    ObjData* goodsOf(const CSNGBusPageWnd* page) const;
    // The shortage popup for the selected order's missing goods (OK: End_CheckLake_OK).
    void openShortage(ObjData* goods, int count);
    // The board's state after a filled order: stamp, reload, reopen.
    void afterFilled(CSNGBusPageWnd* page);
    void putBack();
    // The page whose request was answered, once the answer succeeded; else the selection is put
    // back and null.
    CSNGBusPageWnd* acceptedPage(const CurlAnswer& reply);
    // The order of a page's slot; null for a slot outside the list.
    BUSODER_INFO* orderOf(const CSNGBusPageWnd* page);
    // The visited friend's cafe id; 0 on the own cafe.
    static long friendCafeId();
    static bool onFriendCafe();
    // The player record's departure time; 0 without a record.
    static uint32_t departure();
    // The fly-outs' start: the page's place on the screen.
    engine::Point flyFrom(const CSNGBusPageWnd* page) const;

    std::vector<BUSODER_INFO> m_orderList;
    int m_busHere = 0;
    bool m_reLoad = true;
    bool m_isPossible = true;
    CSNGBusPageWnd* m_template = nullptr;
    std::vector<CSNGBusPageWnd*> m_pages;
    CSNGBusPageWnd* m_selectPage = nullptr;
    CSNGBusPageWnd* m_completePage = nullptr;
    engine::Node* m_goldMark = nullptr;
    engine::LabelTTF* m_goldMarkText = nullptr;
};
