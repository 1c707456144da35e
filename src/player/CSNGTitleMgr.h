#pragma once
// Cafe titles: the badges of "Data/TitleData.csv" that the manager earns from the expert
// collection and wears. Keeps the titles in ascending sort order (earned ones first once the
// expert window has marked them), answers their texts, pictures and link buffs by title or by
// list group, and sends the player's choice of title. A singleton made on first use.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/CZQBaseScript.h"
#include "engine/core/Ref.h"

class AsyncHttpClient;
class AsyncHttpResponse;

// One title.
struct TitleData {
    uint16_t TitleIndex = 0;   // identity; 0 is no title
    uint16_t SortIndex = 0;    // list order; the icon frame is SortIndex - 1
    uint8_t FirstType = 0;     // group: 0, 1 or 2, 3 for pet-kind titles
    uint8_t SecondType = 0;
    uint16_t ThirdType = 0;
    int32_t ClaHurdle = 0;     // the expert count that earns the title
    uint8_t Link_Type = 0;
    int32_t Link_Buff_Count[3] = {};
    uint8_t Favor_Buff_Type = 0;
    uint8_t Favor_Buff_Give_Count = 0;
    uint8_t Favor_Buff_Recive_Count = 0;
    int32_t ExplainIndex[3] = {};  // paired with the link buff counts
    int32_t HaveExplainIndex = 0;
    int32_t TitleNameIndex = 0;
    int32_t TargetIndex = 0;
    uint8_t open = 0;          // earned
    uint8_t TitleGrade = 0;    // frame of the grade picture
    int32_t TitleGradeTextIndex = 0;
};

// One entry of the expert window's list: the expert record and the player's progress on it.
struct ExpertTitleEntry {
    struct Record {
        int firstType = 0;
        int secondType = 0;
        int thirdType = 0;
        uint16_t countA = 0;
        uint16_t countB = 0;
    };
    struct Progress {
        int count = 0;
        int ratingCode = 0;  // 32, 33, 35, 39 and 47 for ratings 1 to 5
    };
    std::optional<Record> record;
    std::optional<Progress> progress;
};

class CSNGTitleMgr : public engine::Ref, public CZQBaseScript {
public:
    static constexpr const char* kTablePath = "Data/TitleData.csv";
    // First type of the pet-kind titles, which give pets their bonuses.
    static constexpr int kPetTitleType = 3;
    static constexpr int kLinkBuffs = 3;
    // Expert window rating codes that earn titles.
    enum Rating : int {
        kRatingAlmost = 39,    // rating 4: the title of count A
        kRatingTopAbove = 46,  // codes above this (rating 5): the titles of counts B and A
    };
    // Grade a title opens with, by the rule that opened it.
    enum OpenGrade : uint8_t { kGradeThirdType = 0, kGradeRating4 = 1, kGradeRating5 = 2 };
    // Village quest kinds this manager reports.
    enum VillageQuest : int { kQuestTitleWorn = 102, kQuestTitlesOpened = 107 };

    static CSNGTitleMgr* getInstance();
    // Drops the singleton; the next getInstance reads the table again.
    static void destroyInstance();

    // Reads the table and sorts it by ascending sort index.
    bool ReadScriptInfo(const char* path) override;

    // --- by title index (0 or null when the index is not in the table) ---
    TitleData* SerchTitleData_At_TitleIndex(int title);
    int getTitleName_At_TitleIndex(int title) const;
    int getHaveExplainIndex_At_TitleIndex(int title) const;
    int getTargetExplainIndex_At_TitleIndex(int title) const;
    int getTitleGradeFrame_At_TitleIndex(int title) const;
    int getTitleGradeNameIdex_At_TitleIndex(int title) const;
    int getTitleIconFrame_At_TitleIndex(int title) const;
    bool getTitleIsOpen_AtTitleIndex(int title) const;
    // The title with exactly these four values; null when none.
    TitleData* SerchTitleData_At_MeisterTypes(int first, int second, int third, int hurdle);

    // --- list groups: 0 first type 0; 1 and 2 first types 1 and 2; 3 first type 3 ---
    int getTitle_Count(int group) const;
    int getTitleName_At_ListCount(int n, int group) const;
    int getTitleIndex_At_ListCount(int n, int group) const;

    // --- link buffs ---
    // How many of the title's link buff counts are above 0.
    int getTitle_Explain_Count(int title) const;
    // The n-th positive link buff count, and the explanation text paired with it.
    int getTitle_Explain_BuufCount_AtIndexAndTitleIndex(int n, int title) const;
    int getTitle_Explain_TextIndex_AtIndexAndTitleIndex(int n, int title) const;
    // Link buff count k + 1 of a pet-kind title of that second type; 0 otherwise.
    int fnGetPetTitleIndex_for_BuffCount(int title, int second, int k) const;

    int getTitle_HaveCount() const;

    // Opens the titles the expert window's progress has earned, then lists open titles first.
    void setting_Title_Opened();
    // Wears a title; false when the network gate refuses.
    bool sendserver_set_cafe_title(int title);
    void sendserver_set_cafe_title_FromServer(AsyncHttpClient* client, AsyncHttpResponse* response);

    const std::vector<TitleData>& getTitles() const { return m_titles; }
    int getBeforeTitle() const { return m_beforeTitle; }
    int getChosenTitle() const { return m_chosenTitle; }

private:
    CSNGTitleMgr() = default;
    ~CSNGTitleMgr() override;
    const TitleData* find(int title) const;
    const TitleData* atListCount(int n, int group) const;
    // Index in the title's link buffs of its n-th positive count; -1 when none.
    static int positiveLinkBuff(const TitleData& t, int n);
    void open(int first, int second, int third, int hurdle, uint8_t grade);

    std::vector<TitleData> m_titles;
    int m_beforeTitle = 0;
    int m_chosenTitle = 0;
};
