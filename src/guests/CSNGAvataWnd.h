#pragma once
// The manager profile window. Besides being a window it is the client's store of the player's NPC
// records (one per VIP guest, with its billboard record), of the billboard records of the cafe
// being visited, and of the owned avatar costumes; guests, the bill, billboards, shops and events
// read them through the window controller. It lives as long as the controller.
//
// The class is large; its parts live in:
//   CSNGAvataWnd.cpp        construction, the controller's window, the window itself
//   CSNGAvataWndNpc.cpp     the NPC records: the list, npc/get_npc on both roads, the friend's
//                           billboards, the queries and the open state
//   CSNGAvataWndInven.cpp   the costume inventory: cafe/get_avata_inven and the AVI readers
//   CSNGAvataWndPage.cpp    the window: opening, the two pages, page 0 (preview, stats, title,
//                           palette) and the costume list with cafe/change_avata_item
//   CSNGAvataWndTraining.cpp  cafe/upgrade_skill_level and its three answers
//   CSNGAvataWndNpcPage.cpp the NPC page: the list, the level-up reward effect
#include <array>
#include <cstdint>
#include <deque>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "data/AvataCosData.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "guests/NpcInfo.h"
#include "guests/TitleBadge.h"
#include "ui/CZQBaseSpriteWnd.h"

class AsyncHttpClient;
class CZQScrollWnd_Optimization;
class CZQAvata;
class CZQLabelTTFWnd;
class CZQScrollWnd_Optimization;
class AsyncHttpResponse;
namespace rapidxml {
template <class Ch>
class xml_node;
}

class CSNGAvataWnd : public CZQBaseSpriteWnd {
public:
    static constexpr const char* kLayout = "Data/UI/avata_new02.UI";
    static constexpr int kIndex = 226;
    static constexpr int kVipCount = 8;
    // Pages of the NPC list, by VIP number.
    static constexpr std::array<int, kVipCount> kPageOrder = {5, 3, 2, 8, 6, 4, 7, 1};
    // Costume nodes an inventory answer is read for.
    static constexpr int kMaxInvenNodes = 7;
    // Control indices of "Data/UI/avata_new02.UI".
    enum Ctrl {
        kFriendlinessBack = 1,  // image: backdrop of the NPC page
        kNpcList = 2,           // optimised scroll list: the NPC rows
        kNpcRow = 3,            // scroll item: row template of the NPC list
        kNpcCountLabel = 4,     // label: how many NPCs are opened (text 527)
        kPageRadios = 5,        // radio group: the page tabs
        kPageProfile = 6,       // radio: page 0
        kPageNpc = 7,           // radio: page 1
        kAppealTip = 19,        // touch-began tooltip (text 3110); optional
        kAppealLabel = 23,      // label: cafe appeal; optional
        kProfileBack = 25,      // image: backdrop of page 0
        kTitleButton = 26,      // button: opens the title window
        kTabPart21 = 40,        // images: part tabs, 40..44 for parts 21, 20, 22, 23, 24
        kTabPart20 = 41,
        kTabPart22 = 42,
        kTabPart23 = 43,
        kTabPart24 = 44,
        kPreviewHolder = 75,    // image: holds the preview avatar
        kCosList = 77,          // optimised scroll list: the costume rows
        kCosRow = 78,           // scroll item: row template of the costume list
        kCosRowIcon = 79,       // row image: the costume icon
        kCosRowSelect = 80,     // row image: the chosen mark
        kTabPart25 = 81,        // image: part tab of part 25
        kTabPart26 = 83,        // image: part tab of part 26
        kTitleNameLabel = 87,   // label: title name
        kWear = 96,             // button: wears the chosen costume
        kPartMark20 = 98,       // 98..104: selection mark of part 20..26 (part + 78)
        kPartMark26 = 104,
        kTitleHost = 108,       // image: host of the title badge
        kNothing = 114,         // button: no action
        kTrainHealth = 115,     // buttons: stat training for health, skill, kindness
        kTrainSkill = 116,
        kTrainKindness = 117,
        kLevelLabel = 120,      // label: player level (text 3272)
        kHealthLevel = 130,     // labels: stat level / player level
        kSkillLevel = 131,
        kKindnessLevel = 132,
        kStatTipFirst = 135,    // 135..142: touch-began tooltips (texts 1401..1408); optional
        kStatTipLast = 142,
        kHealthStat = 143,      // labels: stat values and their effect lines
        kHealthBuff1 = 144,
        kHealthBuff2 = 145,
        kSkillStat = 146,
        kSkillBuff1 = 147,
        kSkillBuff2 = 148,
        kKindnessStat = 149,
        kKindnessBuff1 = 150,
        kNameLabel = 151,       // label: cafe name (empty while it is still the user key)
        kHelp = 155,            // button: help window of this layout
        kClose = 156,           // button: closes (also the close-stack index)
        kHint = 157,            // image: hidden whenever a touch ends while it shows; optional
        kCosShop = 164,         // button: the costume shop
        kRename = 166,          // button: the cafe name window; optional
        kPaletteFirst = 168,    // 168, 169, 172..185: palette colours (entry = control - 168)
        kMissionHelp = 170,     // button: mission help page 3; optional
        kBillboard = 171,       // button: the billboard window of the stand; optional
        kPaletteLast = 185,
    };
    enum Text {
        kTextOpenedCount = 527,
    };

    CSNGAvataWnd();
    ~CSNGAvataWnd() override;
    std::string_view kindName() const override { return "CSNGAvataWnd"; }

    // The window of the running controller, or null.
    static CSNGAvataWnd* shared();

    // --- NPC records (CSNGAvataWndNpc.cpp) ---------------------------------------------------
    void setting_NpcInfo();
    void ReadBillboardRewardCost();
    void get_npc_info(bool fromLogin);
    void recive_get_npc_info(AsyncHttpClient* client, AsyncHttpResponse* response);
    int ReadServerData_NpcData(const char* xml);
    void fnGetFriendNpcInfo(long cafeId);
    void fnNpcBillboardInit();

    NpcInfo* getVector_NpcInfo_AtVipIndex(int vip) const;
    NpcInfo* getVector_NpcInfos(int vip) const { return getVector_NpcInfo_AtVipIndex(vip); }
    NpcInfo* getVector_NpcInfos_atIndex(int i) const;
    int getNpcOpen(int vip) const;
    int fnGetVIPLevel(int vip) const;
    bool Check_Inspect(int vip) const;
    bool fnAllCheckInspect() const;
    int fnGetNPCBillBoardCount(int vip, int grade) const;
    void fnAddNpcBillBoardCount(int vip, int grade, int add);
    int fnBillBoardMountCheck(int vip) const;
    bool get_Do_OpenNpc() const;
    // Some record of VIP 1 to 8 still owns no billboard of some grade.
    bool fnHasUngradedBillboard() const;
    // The shown window's record of a VIP, or null (no window or no such record).
    static NpcInfo* sharedNpcRecord(int vip);
    // The shown window's NPC of a VIP number is open; false without the window.
    static bool sharedNpcOpen(int vip);

    // --- costume inventory (CSNGAvataWndInven.cpp) ----------------------------------------------
    // False when no request went out (the gate refused, or the login copy was read instead).
    bool Sendserver_get_avata_inven(bool fromLogin);
    void Recive_get_avata_inven(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Read_get_avata_inven(const char* xml);
    // Reads the AVI children of `parent` (an RSLT or CF6 node of a parsed answer).
    void Read_get_avata_inven_Data(rapidxml::xml_node<char>* parent);
    int getCount_InvecCos_At_Parts(int part, bool sex) const;
    // Appends one owned costume (a coupon trade's gain, until the next full read replaces all).
    void addAvataInven(const AVATA_INVEN_INFO& entry) { m_avataInven.push_back(entry); }

    // --- the window, page 0, the costume list (CSNGAvataWndPage.cpp) ------------------------------
    // Palette colours, one per button 168 + k (entries 2 and 3 belong to buttons with other roles).
    static constexpr int kPaletteSize = 18;
    static const std::array<engine::Color3B, kPaletteSize> kPalette;
    // The part shown by each part tab (40..44, 81, 83); 0 for any other control.
    static int partOfTab(int control);
    // The costume code the server knows: (part - 19) x 1000 + look.
    static int costumeCode(int part, int look);

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    // Opens on page 0 (profile) or 1 (NPC list), optionally on the NPC page of a VIP; or closes.
    void setshow_AvataWnd(bool show, int page, int vip);
    void ControllPage(int page);
    void tick(float dt);
    void Setting_Avata();
    void setting_UpGradeButtonAction();
    void Action_ScaleBtn(CZQBaseSpriteWnd* button, bool on);
    void setTitleName();
    void setting_TitleImage(CZQBaseSpriteWnd* host, int title);
    void Setting_Avata_CosICon();
    // Tints part CurrentParts of both avatars with palette entry `entry`.
    void applyPaletteColour(int entry);
    void Setting_Avata_Cos_ScrollItem(int part);
    void init_ItemInfo();
    void init_ScrollItem();
    void setting_Now_Select_ItemInfo(AvataCosData* cos);
    // False when nothing went out (gate, level, or the look is worn already).
    bool Sendserver_change_avata_item(AvataCosData* cos);
    void Recive_change_avata_item(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The inventory entries of `part` other than the map avatar's worn look, in inventory order.
    std::vector<AVATA_INVEN_INFO> listedCostumes(int part) const;

    CZQScrollWnd_Optimization* getScrollWnd() const { return m_scrollWnd; }
    CZQBaseSpriteWnd* getRadioWnd() const { return m_radioWnd; }
    CZQLabelTTFWnd* getNpcCountLB() const { return m_npcCountLB; }
    CZQLabelTTFWnd* getAvataNameLB() const { return m_avataNameLB; }
    CZQScrollWnd_Optimization* getCosScrollWnd() const { return m_cosScrollWnd; }
    CZQBaseSpriteWnd* getAvataAllImg() const { return m_avataAllImg; }
    CZQBaseSpriteWnd* getAvataImg() const { return m_avataImg; }
    CZQLabelTTFWnd* getAvataLevelLB() const { return m_avataLevelLB; }
    CZQLabelTTFWnd* getTitleName() const { return m_titleName; }
    CZQBaseSpriteWnd* getTitleImageWnd() const { return m_titleImageWnd; }
    CZQBaseSpriteWnd* getFriendlnessBackImg() const { return m_friendlnessBackImg; }
    CZQAvata* getDumyAvata() const { return m_dumyAvata; }
    int32_t getCurrentParts() const { return m_currentParts; }
    void setCurrentParts(int32_t part) { m_currentParts = part; }
    int32_t getCurrentParts_OutSelect() const { return m_currentPartsOutSelect; }
    void setCurrentParts_OutSelect(int32_t part) { m_currentPartsOutSelect = part; }
    int32_t getSettingParts() const { return m_settingParts; }
    int32_t getSettingLooks() const { return m_settingLooks; }
    AvataCosData* getSelectedCos() const { return m_selectedCos.get(); }

    // --- stat training requests (CSNGAvataWndTraining.cpp) --------------------------------------
    // cafe/upgrade_skill_level for a stat kind (1 health, 2 skill, 3 kindness); false when nothing
    // went out (the gate refused, or no such kind).
    bool Sendserver_increase_skill_level(int kind);
    void Recive_increase_health_level(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Recive_increase_skill_level(AsyncHttpClient* client, AsyncHttpResponse* response);
    void Recive_increase_kindness_level(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- the NPC page (CSNGAvataWndNpcPage.cpp) -------------------------------------------------
    // Refreshes the NPC list from the records; then the page of a waiting requested VIP.
    void setting_Wnds();
    // Scrolls the NPC list to a page (0 to 7); nothing without the list.
    void moveNpcListToPage(int page);
    // Rebuilds whichever shown row is bound to that VIP's record now, if any.
    void refreshNpcRowOf(int vip);
    // Reads an npc/reward_npc answer and starts the level-up effect; returns 1.
    int ReadServerData_reward_npc(const char* xml, int vip, int level);
    void fnVIPLevelUpRewardEffect(int vip, int kind, int type, int subtype, int frame, int level);
    // Removes the level-up effect (any touch while it shows, or the close button).
    void EndEffectAction(engine::Node* node, void* data);
    // True while the level-up effect shows.
    bool isRewardEffectShown() const { return m_effectShown; }
    // The premium shop on the buff page of a VIP, then this window closes.
    void fnGoPrimeumShopOf(int vip);
    // The achievement step an opened NPC reports on a Google Play Games login; 0 for none.
    static int fnOpenAchievementStep(int vip);

    // --- read-only views ---------------------------------------------------------------------------
    const std::vector<std::unique_ptr<NpcInfo>>& getNpcList() const { return m_npcList; }
    const std::vector<std::unique_ptr<NpcInfo>>& getFriendNpcList() const { return m_friendNpcList; }
    const std::vector<AVATA_INVEN_INFO>& getAvataInven() const { return m_avataInven; }

    uint8_t getNpcFetched() const { return m_npcFetched; }
    void setNpcFetched(uint8_t v) { m_npcFetched = v; }
    uint8_t getInvenFetched() const { return m_invenFetched; }
    void setInvenFetched(uint8_t v) { m_invenFetched = v; }
    int32_t getRequestedVip() const { return m_requestedVip; }
    void setRequestedVip(int32_t vip) { m_requestedVip = vip; }

private:
    // After every read of the NPC records: the NPC page, its page jump and the HUD's pulse.
    void refreshAfterNpcRead();
    // Reads one NPC's billboard attributes of an NpcInfo node into `record` (no map or buff work).
    static void readBillboard(rapidxml::xml_node<char>* info, NpcInfo& record);

    // --- members of CSNGAvataWndPage.cpp ---
    // A label of the layout by index, as a TrueType label (null when missing or of another kind).
    CZQLabelTTFWnd* labelAt(int index);
    void setStatLabels();
    // Touch-ended actions that reach other windows; each returns what EventPro reports.
    int openBillboardStand();
    void openTraining(int button);
    void openCosShop();

    CZQScrollWnd_Optimization* m_scrollWnd = nullptr;     // children of the window
    CZQBaseSpriteWnd* m_radioWnd = nullptr;
    CZQLabelTTFWnd* m_npcCountLB = nullptr;
    CZQLabelTTFWnd* m_avataNameLB = nullptr;
    CZQScrollWnd_Optimization* m_cosScrollWnd = nullptr;
    CZQBaseSpriteWnd* m_avataAllImg = nullptr;
    CZQBaseSpriteWnd* m_avataImg = nullptr;
    CZQLabelTTFWnd* m_avataLevelLB = nullptr;
    CZQLabelTTFWnd* m_titleName = nullptr;
    CZQBaseSpriteWnd* m_titleImageWnd = nullptr;
    CZQBaseSpriteWnd* m_friendlnessBackImg = nullptr;
    CZQAvata* m_dumyAvata = nullptr;                       // a child of AvataImg
    int32_t m_currentParts = 21;
    int32_t m_currentPartsOutSelect = 0;
    int32_t m_settingParts = 0;
    int32_t m_settingLooks = 0;
    engine::RefPtr<AvataCosData> m_selectedCos;
    // Costumes asked to be worn, oldest first: each answer applies to its own request's costume.
    std::deque<std::pair<int, int>> m_wearAsked;
    bool m_ticking = false;
    TitleBadge m_titleBadge;

    // --- members of CSNGAvataWndTraining.cpp ---
    // One answer of a training request of `kind`: the profile labels, the popup, the analytics.
    void applyTrainingAnswer(int kind, AsyncHttpResponse* response);
    void setTrainedStatLabels();

    // --- members of CSNGAvataWndNpcPage.cpp ---
    // Level-up effect nodes; each is held until the effect ends.
    engine::RefPtr<engine::Node> m_effectBackdrop;
    engine::RefPtr<engine::Node> m_effectPortrait;
    engine::RefPtr<engine::Node> m_effectBalloon;
    engine::RefPtr<engine::Node> m_effectClover;
    engine::RefPtr<engine::Node> m_effectGift;
    engine::RefPtr<engine::Node> m_effectLight;
    engine::RefPtr<engine::Node> m_effectRewardIcon;
    engine::RefPtr<engine::Node> m_effectBalloonText;
    engine::RefPtr<engine::Node> m_effectLevel;
    engine::RefPtr<engine::Node> m_effectLevelShadow;
    bool m_effectShown = false;

    std::vector<std::unique_ptr<NpcInfo>> m_npcList;
    std::vector<std::unique_ptr<NpcInfo>> m_friendNpcList;
    std::vector<AVATA_INVEN_INFO> m_avataInven;
    uint8_t m_npcFetched = 0;
    uint8_t m_invenFetched = 0;
    int32_t m_requestedVip = 0;
};
