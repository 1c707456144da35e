#pragma once
// The level news page: what a newly reached player level brings, one row of "Data/Available.csv"
// per level. The level-up congratulation asks it to show; closing it runs the level's follow-ups
// (the pendant offer, the review prompt or the monthly event) and the quest, story and map
// expansion updates.
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

// One row of the news table.
struct NewsRow {
    int UIType = 0;  // 0 or 1: which page frame shows
    int Level = 0;
    int MainTitle = 0;
    int MainText = 0;
    int SubTitle1 = 0;
    int SubText1 = 0;
    int SubTitle2 = 0;
    int SubText2 = 0;
    std::string Image1;
    std::string Image2;
};

class VAZNewsWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/package_newlevel.UI".
    enum Ctrl {
        kFrameA = 1,         // image: the page frame of UIType 0
        kClose = 4,          // button: closes the page
        kFrameB = 5,         // image: the page frame of UIType 1
        kCloseBack = 8,      // button: closes the page (the back key presses it too)
        kImage1 = 12,        // image: the row's Image1
        kImage2 = 13,        // image: the row's Image2
        kMainText = 14,      // label: MainText
        kMainTitle2 = 15,    // label: MainTitle's shadow
        kMainTitle = 16,     // label: MainTitle
        kSubTitle1b = 17,    // label: SubTitle1's shadow
        kSubTitle1 = 18,     // label: SubTitle1
        kSubText1b = 19,     // label: SubText1's shadow
        kSubText1 = 20,      // label: SubText1
        kSubTitle2b = 21,    // label: SubTitle2's shadow
        kSubTitle2 = 22,     // label: SubTitle2
        kSubText2b = 23,     // label: SubText2's shadow
        kSubText2 = 24,      // label: SubText2
    };
    static constexpr const char* kLayout = "Data/UI/package_newlevel.UI";
    static constexpr const char* kTable = "Data/Available.csv";
    static constexpr int kIndex = 270;

    static VAZNewsWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "VAZNewsWnd"; }

    // True shows the page of the player's level (none: it stays hidden); false closes it and
    // runs the level's follow-ups.
    void setNewsShow(bool show);
    // Reads the table; a missing or empty file leaves no rows.
    void fnReadData();
    // The same from a table's text.
    void fnReadData(const char* csvText);

    // The first row of `level`, or null.
    const NewsRow* rowOf(int level) const;
    const std::vector<NewsRow>& rows() const { return m_rows; }

private:
    void fill(const NewsRow& row);
    void followUps(int level);

    std::vector<NewsRow> m_rows;
};
