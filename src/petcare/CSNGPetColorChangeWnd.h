#pragma once
// The dye salon: recolours one of the three colour parts of a pet of the shown cafe with a dye
// material; the server draws the colour. Material mode only for now: the colour board, the
// preview pet, the colour cycling, palette mode and the palette purchase popup are to come.
//   CSNGPetColorChangeWnd.cpp        layout, opening, lists, selections, touches, money labels
//   CSNGPetColorChangeWndServer.cpp  pet_salon/dye_pet_part_with_mat and buy_pet_dye_mat
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/CZQPet.h"
#include "net/AsyncHttpRequest.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQPet;
class CZQScrollWnd_Optimization;
class ObjData;

class CSNGPetColorChangeWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/salong_dye.UI".
    enum Ctrl {
        kMaterialList = 2,   // scroll list: dye materials (rows of item index 2)
        kDyeLB = 6,          // label: text 3622 in material mode
        kPreviewLB = 8,      // label: text 3624 in material mode
        kPetList = 11,       // scroll list: pets (rows of item index 3)
        kPetStand = 13,      // image: where the preview pet will stand
        kSwatchA = 17,       // image: part 1's colour; a touch selects part 1
        kSwatchB = 19,       // image: part 2's colour
        kSwatchC = 21,       // image: part 3's colour
        kDyeBtn = 24,        // button: dyes with the selected material
        kDyeBtnLB = 25,      // label: text 3626 in material mode
        kGoldLB = 28,        // label: the player's gold
        kGoldBtn = 29,       // button: the premium shop's gold tab
        kCashLB = 31,        // label: the player's cash
        kCashBtn = 32,       // button: the premium shop's cash tab
        kClose = 33,         // button: closes (also the back key)
        kMarkA = 35,         // image: part 1 selected
        kMarkB = 36,         // image: part 2 selected
        kMarkC = 37,         // image: part 3 selected
    };
    enum Row { kMaterialRow = 2, kPetRow = 3 };
    // Language texts.
    enum Text {
        kTextRefusedTitle = 3095,
        kTextRefused = 12027,     // the pet's kind cannot be dyed
        kTextDyeTitle = 3626,
        kTextNoFreeDye = 12049,
        kTextNoMaterial = 12050,
    };
    static constexpr const char* kLayout = "Data/UI/salong_dye.UI";
    static constexpr int kIndex = 230;
    static constexpr int kMaterialType = 9;
    static constexpr int kMaterialSubtype = 39;
    static constexpr int kFreeDyeFrame = 0;
    static constexpr int kLastFrame = 10;

    CSNGPetColorChangeWnd();
    ~CSNGPetColorChangeWnd() override;
    static CSNGPetColorChangeWnd* shared();

    bool ReadScriptInfo(const char* path) override;
    CZQBaseSpriteWnd* getReadChildWnd(int kind, int index) override;
    int EventPro(stWndEventPrc event) override;
    std::string_view kindName() const override { return "CSNGPetColorChangeWnd"; }

    // --- opening and selections (CSNGPetColorChangeWnd.cpp) ---
    void SetShow_PetColorChangeWnd(bool show, CZQPet* pet);
    void selectPet(CZQPet* pet);
    void select_DyeObject(ObjData* material);
    void Type_Change_Controll(int part);
    // Lists frames 0 to 10 of the dye materials; frame 0 (the free dye) only while the player
    // has free dyes.
    void rebuildMaterials();
    // The dye button: refusals, then the confirm popup.
    void pressDye();
    void tick_for_cashgold(float dt);

    // --- requests (CSNGPetColorChangeWndServer.cpp) ---
    void sendserver_dye_pet(ObjData* material);
    void recive_dye_pet(AsyncHttpClient*, AsyncHttpResponse* response);
    // Buys the materials of an item text ("type#subtype#frame#count" joined by "^"); the counts
    // go into storage when the server answers Result 1.
    void sendserver_buy_pet_dye_mat(const std::string& items);
    void recive_buy_pet_dye_mat(AsyncHttpClient*, AsyncHttpResponse* response);
    // The item text of materials with their counts.
    static std::string itemText(const std::vector<std::pair<const ObjData*, int>>& materials);
    // Sub-species whose pets the salon refuses.
    static bool refusedSubSpecies(int subSpecies);

    CZQPet* getSelectPet() const { return m_pet.get(); }
    ObjData* getSelectDye() const { return m_material; }
    int getSelectPart() const { return m_part; }
    const std::vector<CZQPet*>& getPets() const { return m_pets; }
    const std::vector<ObjData*>& getMaterials() const { return m_materials; }
    int startColour(int part) const { return part >= 0 && part < 3 ? m_start[part] : 0; }

private:
    bool materialRefused(const ObjData* material);
    void refreshRows();

    engine::RefPtr<CZQPet> m_pet;
    ObjData* m_material = nullptr; // the object table's
    uint8_t m_part = 0;
    int16_t m_start[3] = {};
    std::vector<CZQPet*> m_pets;        // the shown cafe's
    std::vector<ObjData*> m_materials;  // the object table's; null for a frame without a row
    CZQScrollWnd_Optimization* m_petList = nullptr;
    CZQScrollWnd_Optimization* m_materialList = nullptr;
    // What the answers need of their requests.
    struct DyeAsked {
        engine::RefPtr<CZQPet> pet;
        ObjData* material = nullptr;
        int part = 0;
    };
    std::optional<DyeAsked> m_dyeAsked;
    std::vector<std::pair<ObjData*, int>> m_buyAsked;
    std::string m_buyItems;
};
