#pragma once
// The tree panel of the landmark grade window: the current grade, the next one and its conditions
// (NPC expert points, the flower-bed grade, gold).
#include <map>

#include "engine/core/Geometry.h"
#include "ui/CZQBaseSpriteWnd.h"

struct tagLANDMARKGROWINGCONDITIONSDATA;

class VAZLandMarkTreeWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of the panel (element 2 of "Data/UI/landmark.UI").
    enum Ctrl {
        kUpgrade = 7,       // button: hands the next grade to the expansion popup (grey is look only)
        kNextGrade = 8,     // label: text 3230, or 3471 at the top grade
        kTitle = 10,        // label: the current title
        kExplain = 11,      // label: the current explanation
        kGrade = 12,        // label: text 3229 with the grade
        kPointsNeed = 23,   // label: "/n" NPC expert points
        kBedNeed = 24,      // label: text 3229 with the bed grade needed
        kPictureA = 28,     // images: the current grade's pictures
        kPictureB = 29,
        kNextPictureA = 30, // images: the next grade's pictures
        kNextPictureB = 31,
        kNoPicture = 35,    // image: shown when no next picture exists
        kPointsHeld = 36,   // label: the NPC expert points held
        kGoldNeed = 106,    // label: "/gold"
        kGoldHeld = 107,    // label: the player's gold
    };
    enum Text {
        kTextGrade = 3229,
        kTextNext = 3230,
        kTextTop = 3471,
    };
    // Expert points of the NPC category.
    static constexpr int kExpertCategory = 1;

    std::string_view kindName() const override { return "VAZLandMarkTreeWnd"; }
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;

    void fnGetRatingUIView(const tagLANDMARKGROWINGCONDITIONSDATA* current, const tagLANDMARKGROWINGCONDITIONSDATA* next);
    bool fnCheckUpgrade(const tagLANDMARKGROWINGCONDITIONSDATA* current, const tagLANDMARKGROWINGCONDITIONSDATA* next);
    const tagLANDMARKGROWINGCONDITIONSDATA* getNext() const { return m_next; }

private:
    // Moves a grade picture up from its layout place.
    void raise(int index, float by);

    const tagLANDMARKGROWINGCONDITIONSDATA* m_next = nullptr; // a row of the window, not owned
    std::map<int, engine::Point> m_home;
};
