#pragma once
// The reward list popup: the rewards a window explains, opened by itself whenever a window whose
// layout file has a row in "Data/RewardItemList.csv" opens; also the ranking and event ranking
// reward panels and two seven-line explanations (stamp store, landmark favours).
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

// One row of the table: the rewards of one layout file, in three groups of four item indices.
struct RewardItemList {
    std::string UI_FileName;
    int32_t TitleIndex = 0;
    int32_t SubTitleIndex = 0;
    std::array<std::array<int16_t, 4>, 3> items{};
    std::array<int32_t, 3> itemTitle{};
    std::array<int32_t, 3> itemText{};
};

class CSNGRewardListWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/PopUp_itemlist.UI".
    enum Ctrl {
        kPanelRewards = 3,
        kPanelRanking = 4,
        kPanelOther5 = 5,
        kPanelEventRanking = 93,
        kPanelOther94 = 94,
        kPanelOther131 = 131,
        kPanelExplanation = 139,
        kTitle = 26,      // label: the row's title
        kSubTitle = 25,   // label: the row's subtitle
    };
    // Per group: the three-icon set, the four-icon set, the title and text labels.
    struct GroupControls {
        int three[3];
        int four[4];
        int title;
        int text;
    };
    static constexpr GroupControls kGroups[3] = {
        {{6, 7, 8}, {15, 16, 17, 18}, 19, 20},
        {{9, 10, 11}, {29, 30, 31, 32}, 21, 22},
        {{12, 13, 14}, {33, 34, 35, 36}, 23, 24},
    };
    // The explanation's labels.
    static constexpr int kExplanationLabels[7] = {140, 143, 144, 145, 146, 147, 148};
    static constexpr int kStampStoreTexts[7] = {875, 876, 877, 878, 879, 880, 881};
    static constexpr int kLandMarkFavorTexts[7] = {893, 887, 888, 889, 890, 891, 892};
    static constexpr const char* kLayout = "Data/UI/PopUp_itemlist.UI";
    static constexpr const char* kTable = "Data/RewardItemList.csv";
    static constexpr const char* kCurrencySprite = "drop_icon.spr";
    static constexpr int kIndex = 238;
    static constexpr int kZ = 1002;

    CSNGRewardListWnd();
    ~CSNGRewardListWnd() override;

    static CSNGRewardListWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    // True when the table has a row for the layout file and its list shows.
    bool setShow_RewardList(bool show, const std::string& layoutName);
    void setShow_RewardList_For_Ranking(bool show);
    void setShow_RewardList_For_EventRanking(bool show);
    void setShow_RewardList_For_EventRanking_OrderComplete(bool show);
    void setShow_Explanation_For_StampStore(bool show);
    void setShow_Explanation_For_LandMarkFavor(bool show);

    bool IsHaveRewardItemList(const std::string& layoutName);
    void setting_RewardItemList(const RewardItemList& row);
    void reset_All_Items();
    void fnSetiConSlot(CZQBaseSpriteWnd* image, int index);
    // The "drop_icon.spr" frame of a currency index.
    static int fnDrapiconFrameNum(int index);
    void ReadCSV_RewardItemList();

    const std::vector<std::unique_ptr<RewardItemList>>& getTable() const { return m_table; }

    std::string_view kindName() const override { return "CSNGRewardListWnd"; }

private:
    // Loads the layout, shows one panel and hides the others, arms the back key, shows.
    void showPanel(int panel);
    void showExplanation(const int (&texts)[7]);

    std::vector<std::unique_ptr<RewardItemList>> m_table;
};
