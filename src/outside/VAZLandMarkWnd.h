#pragma once
// The landmark grade window: the landmark tree and the flower bed side by side, each with its
// current and next grade and the conditions of the next one. The two leapfrog: the bed rises only
// while its grade equals the tree's, and the tree's next grade asks for a bed grade. An upgrade is
// handed to the expansion popup, which collects the materials or gold and sends it.
// Files: the window and its table (VAZLandMarkWnd.cpp), the panels (VAZLandMarkTreeWnd.cpp,
// VAZLandMarkFlowerBed.cpp).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/CZQBaseSpriteWnd.h"

class VAZLandMarkTreeWnd;
class VAZLandMarkFlowerBed;

// A flower-bed row of "Data/LandMarkData.csv" (Type 1).
struct tagFLOWERPOTGROWINGCONDITINOSDATA {
    uint16_t grade = 0;
    int32_t gradeIndex = 0, titleIndex = 0, explaintIndex = 0;
    int16_t cond2 = 0; // the count of each of the two bed materials
    int16_t Goldbar = 0, Silverbar = 0, Bronzebar = 0, Ironbar = 0;
    int16_t cond1 = 0; // the machine expert points needed
};

// A tree row (any other Type).
struct tagLANDMARKGROWINGCONDITIONSDATA {
    uint16_t grade = 0;
    int32_t gradeIndex = 0, titleIndex = 0, explaintIndex = 0;
    int32_t cond1 = 0;        // the NPC expert points needed
    uint16_t needBedGrade = 0; // the grade below 7, else 0
    int32_t cond2 = 0;        // the gold needed
    int16_t Goldbar = 0, Silverbar = 0, Bronzebar = 0, Ironbar = 0;
};

// What the panels share: the grade pictures' offsets and the grade texts.
namespace landmark_view {
// How far the grade pictures move up for a grade; grades past the table's five move not at all.
float gradeOffset(int grade);
// The picture frame of a grade: grade - 1, never below 0.
unsigned gradeFrame(int grade);
// A grade text (3229, 3230, 3231) with the grade.
std::string gradeText(int textId, int grade);
// The frames a picture control's sprite holds.
unsigned frameCount(CZQBaseSpriteWnd* picture);
// Paints a held-count label red when short, else in its layout colour.
void paintHeld(CZQBaseSpriteWnd* panel, int index, bool isShort);
} // namespace landmark_view

class VAZLandMarkWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/landmark.UI" (the window's own; the panels have theirs).
    enum Ctrl {
        kTreePanel = 2, // base window: VAZLandMarkTreeWnd
        kBedPanel = 52, // base window: VAZLandMarkFlowerBed
        kClose = 100,   // button: closes (the back key presses it too)
        kHelp = 101,    // button: the help of this layout
    };
    enum Text {
        kTextBedTitle = 438,  // "%d %s": the bed's next grade and its title
        kTextTreeTitle = 439, // "%d %s": the tree's next grade and its title
    };
    static constexpr const char* kLayout = "Data/UI/landmark.UI";
    static constexpr const char* kTable = "Data/LandMarkData.csv";
    static constexpr int kIndex = 213;
    static constexpr int kTypeBedRow = 1;

    VAZLandMarkWnd();
    ~VAZLandMarkWnd() override;

    // The window of the running controller, or null.
    static VAZLandMarkWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnShow(bool show);
    // The tree or the bed could rise now (the to-do list asks).
    bool Check_Upgrade_LandMark();
    const tagLANDMARKGROWINGCONDITIONSDATA* fnGetTreeData(int grade) const;
    const tagFLOWERPOTGROWINGCONDITINOSDATA* fnGetFlowerpotData(int grade) const;
    // Reads the table again (made once with the window).
    void fnReadData();
    void fnDesttoyData();

    // The panels' upgrade buttons: the requirements go to the expansion popup, this closes.
    void fnTreeUpgrade();
    void fnBedUpgrade();

    VAZLandMarkTreeWnd* getTreePanel() const { return m_tree; }
    VAZLandMarkFlowerBed* getBedPanel() const { return m_bed; }
    std::size_t treeRows() const { return m_treeRows.size(); }
    std::size_t bedRows() const { return m_bedRows.size(); }

    std::string_view kindName() const override { return "VAZLandMarkWnd"; }

private:
    std::vector<std::unique_ptr<tagLANDMARKGROWINGCONDITIONSDATA>> m_treeRows;
    std::vector<std::unique_ptr<tagFLOWERPOTGROWINGCONDITINOSDATA>> m_bedRows;
    VAZLandMarkTreeWnd* m_tree = nullptr;  // children
    VAZLandMarkFlowerBed* m_bed = nullptr;
};
