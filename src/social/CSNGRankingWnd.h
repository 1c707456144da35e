#pragma once
// The rankings window: weekly or all-time rankings of cafe experience, sell-stand sales, pet
// orders and favours, over everyone, the player's country or by country; a second tap on a row
// visits that cafe.
#include <array>
#include <vector>

#include "net/AsyncHttpRequest.h"
#include "social/RankingList.h"
#include "ui/CZQBaseSpriteWnd.h"
#include "ui/CZQScrollItemWnd.h"

class CZQScrollWnd_Optimization;

class CSNGRankingWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/ranking.UI".
    enum Ctrl {
        kTabRadio = 2,       // radio window: the tab group
        kTab0 = 3,           // radios 3, 22, 25, 31: tabs 0, 2, 3 and 5
        kTab1 = 4,           // controls 4 and 28: tabs 1 and 4, not offered
        kList = 5,           // list: the ranking rows
        kRow = 6,            // scroll item: the row template
        kScopeShown = 11,    // control: shown for scopes 0 and 1
        kMedal = 12,         // image: own medal (frames 0 to 2 for ranks 1 to 3)
        kRank = 13,          // labels 13, 15, 17, 35: own rank, name, score, level
        kName = 15,
        kKindIcon = 16,      // image: own score-kind icon, frame = tab
        kScore = 17,
        kClose = 21,         // button: closes (the back key presses it too)
        kTab2 = 22,
        kTab3 = 25,
        kTab4 = 28,
        kTab5 = 31,
        kOwnBack = 34,       // image: own-row background
        kLevel = 35,
        kOwnHidden = 36,     // image: hidden whenever the own row is filled
        kPeriodBtn = 38,     // button: opens or closes the period menu
        kPeriodLabel = 40,   // label: the chosen period's name
        kPeriodMenu = 41,    // image: the period menu
        kPeriod0 = 42,       // labels 42, 43, 44: periods 0, 1, 2
        kPeriod1 = 43,
        kPeriod2 = 44,
        kScope0 = 48,        // buttons 48, 49, 54: scopes 0, 2, 1
        kScope2 = 49,
        kOwnFlag = 52,       // image: own country flag
        kReward = 53,        // button: the rankings' reward list
        kScope1 = 54,        // button: scope 1, showing the player's flag
    };
    enum Text {
        kTextWeekly = 13311,   // the period options' names, into labels 42, 43, 44
        kTextMonthly = 13312,
        kTextAllTime = 13313,
    };
    static constexpr const char* kLayout = "Data/UI/ranking.UI";
    static constexpr int kIndex = 402;

    CSNGRankingWnd();
    ~CSNGRankingWnd() override;
    static CSNGRankingWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGRankingWnd"; }

    void setVisible_Ranking(bool show);
    void get_rank();
    void ReadServerData_get_rank(const char* answer);
    void setMyRankInfo(const Rank_Info* entry);
    void setting_MenuText(int menu);
    std::vector<Rank_Info> getvector_Rank() const;
    void ScrollItem_All_VisitOff();

    int getTab() const { return nTab; }
    int getMenu() const { return nMenu; }
    int getScope() const { return nScope; }
    CZQScrollWnd_Optimization* list() const { return m_list; }

private:
    void recive_get_rank(AsyncHttpClient*, AsyncHttpResponse* response);
    void close();
    void showMedal(int index, int rank);
    void setFlag(int index, const std::string& code);

    int nTab = 0;
    int nMenu = 0;
    int nScope = 0;
    std::array<std::vector<Rank_Info>, 6> vecRank;
    CZQScrollWnd_Optimization* m_list = nullptr;
};

class CSNGRankingScrollItemWnd : public CZQScrollItemWnd {
public:
    enum Ctrl {
        kMedal = 1,  // image: medal of list positions 0 to 2
        kRank = 2,   // labels 2, 4, 6, 8: rank, name, score, level
        kName = 4,
        kIcon = 5,   // image: score-kind icon
        kScore = 6,
        kLevel = 8,
        kVisit = 9,  // image: the visit button, shown by a first tap
        kFlag = 11,  // image: the entry's country flag
    };
    bool ReadScriptInfo(const char*) override { return true; }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    void setItemWnd(int index) override;
    std::string_view kindName() const override { return "CSNGRankingScrollItemWnd"; }
    int cafeId() const { return m_cafeId; }

private:
    int m_cafeId = 0;
};
