#pragma once
// The billboard window of one stand: the VIP NPCs as tabs, the chosen NPC's billboard grades as
// rows, and mounting, taking down, merging five into the next grade, selling and calling the NPC.
//
//   SNGNPCBillBoardWnd.cpp          opening, the NPC and grade display, the cool-down, touches
//   SNGNPCBillBoardWndCommands.cpp  npc/change_npc_billboard, upgrade_npc_billboard and
//                                   sell_npc_billboard, each request beside its answer
#include <cstdint>
#include <string>

#include "engine/core/Ref.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CSNGCatInnerObj;
class CZQImageWnd;
class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;
struct NpcInfo;

class SNGNPCBillBoardWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/standpop.UI";
    static constexpr int kIndex = 234;
    // Control indices of "Data/UI/standpop.UI".
    enum Ctrl {
        kTapList = 5,        // optimised list: one tab row per NPC record
        kItemList = 7,       // optimised list: one row per grade of the chosen NPC
        kMount = 8,          // button: mounts or takes down the chosen grade (frame 1: not usable)
        kMountCaption = 9,   // label: caption of 8 (texts 2891 / 2996)
        kUpgrade = 10,       // button: merges five into the next grade (frame 1: not usable)
        kNeedLabel = 12,     // label: always " / 5"
        kCountLabel = 13,    // label: count of the chosen grade (red with 4 or fewer)
        kSell = 14,          // button: sells one of the chosen grade (frame 1: not usable)
        kSellPrice = 17,     // label: sell price of the chosen grade
        kPreview = 21,       // image: the chosen grade's billboard (or its question mark)
        kNpcName = 22,       // label: "%s %s" NPC name and text 2862
        kLevelLabel = 23,    // label: level of the chosen grade (text 723)
        kClose = 24,         // button: closes
        kItemRow = 55,       // scroll item: row template of list 7 (SNGNPCBillBoardItemWnd)
        kTapRow = 56,        // scroll item: row template of list 5 (SNGNPCBillBoardTapWnd)
        kStandCount = 57,    // label: count of the grade the stand shows
        kGradeName = 58,     // label: name of the chosen grade (text 1003 + grade)
        kBuffText = 59,      // label: stand buff of the chosen grade
        kHelp = 60,          // button: help window of this layout
        kPremiumShop = 62,   // button: premium shop on the NPC's buff page
        kCall = 64,          // button: calls the NPC (frame 1: no call can be made)
        kCallCaption = 65,   // label: caption of 64
        kCoolPicture = 66,   // image: the call cool-down's clock
        kCoolLabel = 67,     // label: the cool-down's time left
        kCallCaption2 = 91,  // label: second caption of 64
        kNpcPage = 92,       // button: the NPC's page of the profile window
    };
    // Language texts.
    enum Text {
        kTextSeconds = 6,           // "%d" seconds left
        kTextMinutes = 42,          // "%d" minutes "%d" seconds left
        kTextOpenTitle = 133,       // title of the offer to open the NPC
        kTextUpgradeAsk = 361,      // "%s" merge five into the next grade?
        kTextUpgradeTitle = 362,
        kTextTopGrade = 363,        // the top grade cannot be merged
        kTextRefusedTitle = 267,
        kTextCallPending = 269,     // the NPC is being called
        kTextOnlyOne = 617,         // the last one of the mounted grade / the stand refuses it
        kTextFavorPending = 645,
        kTextCount = 616,           // "%d" a count
        kTextFewTitle = 710,
        kTextFewCount = 711,        // "%d" billboards owned, five needed
        kTextNotOpen = 713,
        kTextNoBillboard = 714,     // "%s" owns no billboard of that grade
        kTextKeepMounted = 716,     // the mounted one cannot be merged
        kTextLevel = 723,           // "%d" level
        kTextMinuteBuff = 728,      // a buff given in seconds, shown in minutes
        kTextOpenOffer = 987,
        kTextGradeName = 1003,      // + grade index
        kTextNoStandNpc = 1051,
        kTextRowTitle = 3229,       // "%d" "%d" row title on refresh
        kTextRowGrade = 3272,       // "%d" row title
        kTextCallOther = 3637,
        kTextCallThis = 3638,
        kTextCall = 3639,
        kTextCallBusy = 3640,
        kTextBillboard = 2862,
        kTextTakeDown = 2891,
        kTextMount = 2996,
        kTextSellAsk = 12091,       // price and "%s" name, order by language
        kTextSellTitle = 12092,
    };
    // Grades a sprite may claim at most (the record's counts) and at least (no sprite).
    static constexpr int kMaxGrades = 10;
    static constexpr int kFallbackGrades = 3;
    // Billboards a merge takes.
    static constexpr int kMergeCount = 5;
    // Seconds after a call before the NPC can be called again, and the cool-down tick.
    static constexpr int kCallCoolSeconds = 300;
    static constexpr float kTickSeconds = 0.5f;
    static constexpr int kCallEffect = 35;
    // Village quest kinds: a billboard mounted, an NPC called.
    static constexpr int kQuestMount = 29;
    static constexpr int kQuestCall = 30;
    static constexpr int kFavorNpc = 2;
    // The premium shop's tab of the stand buffs; its pages start after four other pages.
    static constexpr int kShopBuffTab = 3;
    static constexpr int kShopPageOffset = 4;

    SNGNPCBillBoardWnd();
    ~SNGNPCBillBoardWnd() override;

    // The window of the running controller, or null.
    static SNGNPCBillBoardWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // Opens for a stand (hides again without one), or closes.
    void setShow_StandPopWnd(bool show, CSNGCatInnerObj* stand);
    // Used with false: hides and forgets the stand.
    void fnNPCBillBoardShow(bool show, CSNGCatInnerObj* stand);
    void setting_NpcStandPopItem(int vip, int fromTab);
    void setting_NpcMainStandPopItem(int grade);
    void ControllSelectBox_Tap(int vip);
    void ControllSelectBox_Item(int grade);
    void setting_LevelLb(int grade);
    void tick_for_npcBillBord(float dt);

    // Grade rows of a VIP: its sprite's frames, capped at the record's ten; three without a sprite.
    static int gradeCountOf(int vip);
    // The call cool-down as shown: seconds up to a minute, else minutes and seconds.
    static std::string coolText(int64_t left);
    // The explanation of a VIP's stand buff at a billboard grade (1 up), its value filled in;
    // "" without the buff table.
    static std::string standBuffText(int vip, int grade);
    // Rows of the grade list now (0 before an NPC is shown).
    int getGradeCount() const { return m_gradeCount; }

    // --- requests (SNGNPCBillBoardWndCommands.cpp); grades are 1-based, 0 takes down ---
    void fnChange_npc_billboard(int vip, int grade);
    void fnChange_npc_billboard_From_Server(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnBillBoardUpgrade(int vip, int grade);
    void fnBillBoardUpgradePopupResult(engine::Node* node, void* data);
    void fnBillBoardUpgrade_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnBillBoardSell(int vip, int grade);
    void fnBillBoardSellPopupResult(engine::Node* node, void* data);
    void fnBillBoardSell_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);
    void fnNowNpcOpenPopup_Seccess(engine::Node* node, void* data);

    CSNGCatInnerObj* getStand() const { return m_stand.get(); }
    void setStand(CSNGCatInnerObj* stand);
    NpcInfo* getSelectNpcInfo() const { return m_selectNpc; }
    void setSelectNpcInfo(NpcInfo* npc) { m_selectNpc = npc; }
    int getSelectItemIndex() const { return m_selectItem; }
    void setSelectItemIndex(int grade) { m_selectItem = grade; }
    int getSelectTapIndex() const { return m_selectTap; }
    void setSelectTapIndex(int tab) { m_selectTap = tab; }
    int getChangeNpcVip() const { return m_changeVip; }
    void setChangeNpcVip(int vip) { m_changeVip = vip; }
    int getChangeNpcGrade() const { return m_changeGrade; }
    void setChangeNpcGrade(int grade) { m_changeGrade = grade; }
    int64_t getLastCallTime() const { return m_lastCallTime; }
    void setLastCallTime(int64_t seconds) { m_lastCallTime = seconds; }
    int getBuyNpcBillBoardVIP() const { return m_buyVip; }
    void setBuyNpcBillBoardVIP(int vip) { m_buyVip = vip; }
    bool getIsIndicator() const { return m_isIndicator; }
    void setIsIndicator(bool on) { m_isIndicator = on; }
    CZQScrollWnd_Optimization* getTapList() const { return m_tapList; }
    CZQScrollWnd_Optimization* getItemList() const { return m_itemList; }

    std::string_view kindName() const override { return "SNGNPCBillBoardWnd"; }

private:
    int standVip() const;
    int standGrade() const;
    // The stand shows this NPC at this grade index.
    bool standShows(int vip, int grade) const;
    int countOf(const NpcInfo* npc, int grade) const;
    int64_t coolLeft() const;
    void showCoolLabel(int64_t left);
    void startTick();
    void stopTick();
    // Label 13, its colour and button 10 by the count of the chosen grade.
    void showCountAndUpgrade();
    void refreshRows();
    void close();
    void call();
    std::string npcTitle(const NpcInfo* npc) const;

    engine::RefPtr<CSNGCatInnerObj> m_stand;
    NpcInfo* m_selectNpc = nullptr;  // a record of the profile window
    int m_selectItem = 0;
    int m_selectTap = 0;
    int m_changeVip = 0;
    int m_changeGrade = 0;
    int64_t m_lastCallTime = 0;
    int m_buyVip = 0;
    bool m_isIndicator = false;
    int m_gradeCount = 0;
    // Children of the window.
    CZQScrollWnd_Optimization* m_tapList = nullptr;
    CZQScrollWnd_Optimization* m_itemList = nullptr;

    // --- members of SNGNPCBillBoardWndCommands.cpp ---
    // What each request asked, so its answer lands on that NPC whatever the selection is by then.
    struct Asked {
        int vip = 0;
        int grade = 0;  // 1-based; 0 a take-down
        engine::Point tile;
        int64_t goldBefore = 0;
        engine::RefPtr<CSNGCatInnerObj> stand;  // held until the answer came
    };
    Asked m_askedChange;
    Asked m_askedUpgrade;
    Asked m_askedSell;
    Asked m_popupAsk;  // the grade the open yes/no box is about
};
