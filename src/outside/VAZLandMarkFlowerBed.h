#pragma once
// The flower-bed panel of the landmark grade window: the current grade, the next one and its
// conditions (machine expert points, the two bed materials, the tree at the same grade).
#include "ui/CZQBaseSpriteWnd.h"

struct tagFLOWERPOTGROWINGCONDITINOSDATA;

class VAZLandMarkFlowerBed : public CZQBaseSpriteWnd {
public:
    // Control indices of the panel (element 52 of "Data/UI/landmark.UI").
    enum Ctrl {
        kUpgrade = 57,      // button: hands the next grade to the expansion popup (grey is look only)
        kNextGrade = 58,    // label: text 3231, or 3470 at the top grade
        kTitle = 60,        // label: the current title
        kExplain = 61,      // label: the current explanation
        kGrade = 62,        // label: text 3229 with the grade
        kHidden = 71,       // image: kept hidden
        kPointsNeed = 73,   // label: "/n" machine expert points
        kMaterial1Need = 75, // labels: "/n" of each bed material
        kMaterial2Need = 95,
        kMaterial1Held = 76, // labels: the stored count of each (105 in place of 76 when the layout has it)
        kMaterial1HeldAlt = 105,
        kMaterial2Held = 104,
        kPicture = 79,      // image: the current grade
        kNextPicture = 81,  // image: the next grade
        kGradeAgain = 98,   // label: text 3229 with the current grade, by the next picture
        kNoPicture = 99,    // image: shown when no next picture exists
        kPointsHeld = 100,  // label: the machine expert points held
    };
    enum Text {
        kTextGrade = 3229,
        kTextNext = 3231,
        kTextTop = 3470,
    };
    // Expert points of the machine category.
    static constexpr int kExpertCategory = 0;

    std::string_view kindName() const override { return "VAZLandMarkFlowerBed"; }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnGetRatingUIView(const tagFLOWERPOTGROWINGCONDITINOSDATA* current,
                           const tagFLOWERPOTGROWINGCONDITINOSDATA* next);
    bool fnCheckUpgrade(const tagFLOWERPOTGROWINGCONDITINOSDATA* current, const tagFLOWERPOTGROWINGCONDITINOSDATA* next);
    const tagFLOWERPOTGROWINGCONDITINOSDATA* getNext() const { return m_next; }

private:
    const tagFLOWERPOTGROWINGCONDITINOSDATA* m_next = nullptr; // a row of the window, not owned
};
