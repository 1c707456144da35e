#pragma once
// The dye salon's confirm popup: dyeing with a material, buying 1 to 10 of one material, or a
// palette purchase of materials partly held already.
#include <cstdint>
#include <string>

#include "ui/CZQBaseSpriteWnd.h"

class ObjData;

class CSNGPetColorConfirmWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/popup_salong_confirm.UI".
    enum Ctrl {
        kOk = 6,            // button: confirms
        kCancel = 7,        // button: closes (also the back key)
        kSingleOk = 8,      // button: kept hidden; closes
        kTitle = 9,         // label: 3627 buying, 3626 dyeing
        kDyeBox = 13,       // image: the dye box
        kDyeText = 14,      // label: text 12006 with the material's name
        kDyeItem = 17,      // image: the material
        kBuyBox = 43,       // image: the buy box
        kBuyItem = 44,      // image: the material
        kBuyCount = 45,     // label: the count
        kMinus = 46,        // button: one fewer
        kPlus = 47,         // button: one more
        kBuyPrice = 49,     // label: count × price
        kNormalText = 5,    // label: the notice box's text
        kNormalBox = 10,    // image: the notice box
    };
    enum Mode : uint8_t { kModeBuy = 0, kModeDye = 1, kModeHeldBuy = 3 };
    enum Text { kTextBuyTitle = 3627, kTextDyeTitle = 3626, kTextDyeAsk = 12006, kTextHeldBuy = 12052 };
    static constexpr const char* kLayout = "Data/UI/popup_salong_confirm.UI";
    static constexpr int kIndex = 286;
    static constexpr int kMaxCount = 10;
    // The storage kind dye materials go to.
    static constexpr int kStorageKind = 3;

    static CSNGPetColorConfirmWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGPetColorConfirmWnd"; }

    void setShow_PetColorConfirm_Buy(bool show, ObjData* material);
    // The part is the salon's own; it is not read here.
    void setShow_PetColorConfirm_Dye(bool show, ObjData* material, int part);
    // A palette purchase of which some materials are held already: the player confirms it.
    void setShow_PetColorConfirm_HaveDyeBuy(bool show, const std::string& items);
    // The count plus a step (-1, 0, +1), kept within 1 to 10.
    void Buy_Counting_Controll(int step);

    int getBuyCount() const { return m_count; }
    void setBuyCount(int count) { m_count = count; }
    Mode getMode() const { return m_mode; }
    ObjData* getMaterial() const { return m_material; }

private:
    bool open(ObjData* material);
    void confirm();

    Mode m_mode = kModeBuy;
    ObjData* m_material = nullptr; // the object table's
    int m_count = 1;
    std::string m_items;
};
