#pragma once
// One goods slot of the shortage popup: the item's picture, held and needed counts and, when the
// item has a bookmark, the button that leads to where it is made.
#include "ui/CZQImageWnd.h"

class CZQLabelTTFWnd;
class CZQButtonWnd;
class CZQPet;
class ObjData;

class CSNGSlot_LakeWnd : public CZQImageWnd {
public:
    // Control indices of the five slot positions (first slot; each further slot adds the step).
    enum Ctrl {
        kFirstImage = 28,     // image: the item (28 to 32)
        kFirstHeld = 43,      // label: the held count, red when short (43, 45 … 51)
        kFirstNeed = 44,      // label: the needed count (44, 46 … 52)
        kFirstMarkButton = 64, // button: follows the bookmark (64, 67 … 76)
        kFirstMarkIcon = 65,  // image: the bookmark's picture (65, 68 … 77)
        kFirstMarkLabel = 66, // label: the bookmark's name (66, 69 … 78)
    };
    // Control indices of the pet slot.
    enum PetCtrl {
        kPetLook = 54,      // image: the pet's look
        kPetStatNeed = 56,  // label: the stat the order asks for
        kPetHp = 57,        // label: the pet's HP, red when short
        kPetStat = 59,      // label: the pet's level of the stat, red when short
        kPetHpNeed = 60,    // label: the HP the order asks for
        kPetStatName = 61,  // label: the stat's name
        kPetCaption = 62,   // label: text 479
    };
    enum Text {
        kTextPetCaption = 479,
        kTextSkill = 461,  // the stat names by kind 1 to 3
        kTextGrace = 462,
        kTextCharm = 463,
    };
    static constexpr int kPositions = 5;

    // Takes its parts among its children by window type and index.
    void initSlot();
    // Shows the item with its counts; hides without an item or a shortfall.
    void setSlot(ObjData* item, int held, int need);
    // The pet slot: the pet's look, its stat of the kind and HP beside what the order asks.
    void setPetSlot(CZQPet* pet, int kind, int need, int hpNeed);
    int EventPro(stWndEventPrc event) override;

    ObjData* getItem() const { return m_item; }
    CZQBaseSpriteWnd* getItemImage() const { return m_image; }
    CZQLabelTTFWnd* getHeldLabel() const { return m_held; }
    CZQLabelTTFWnd* getNeedLabel() const { return m_need; }

    std::string_view kindName() const override { return "CSNGSlot_LakeWnd"; }

private:
    // The bookmark's release: the guidance follows it and the windows over the map close.
    void followBookmark();
    // Its own child windows.
    CZQBaseSpriteWnd* m_image = nullptr;
    CZQBaseSpriteWnd* m_markIcon = nullptr;
    CZQLabelTTFWnd* m_markLabel = nullptr;
    CZQBaseSpriteWnd* m_markButton = nullptr;
    CZQLabelTTFWnd* m_held = nullptr;
    CZQLabelTTFWnd* m_need = nullptr;
    // A table row, not owned.
    ObjData* m_item = nullptr;
};
