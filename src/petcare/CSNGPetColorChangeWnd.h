#pragma once
// The dye salon: recolours one of the three colour parts of a pet of the shown cafe with a dye
// material (the server draws the colour), or buys the dyes that can give colours picked on a
// palette.
//   CSNGPetColorChangeWnd.cpp        layout, opening, lists, selections, touches, money labels
//   CSNGPetColorChangeWndBoard.cpp   the colour board, the preview pet and the colour cycling
//   CSNGPetColorChangeWndServer.cpp  pet_salon/dye_pet_part_with_mat and buy_pet_dye_mat
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "pets/CZQPet.h"
#include "net/AsyncHttpRequest.h"
#include "engine/core/Geometry.h"
#include "engine/render/Sprite.h"
#include "ui/CZQBaseSpriteWnd.h"

class CZQPet;
class CZQScrollWnd_Optimization;
class ObjData;

class CSNGPetColorChangeWnd : public CZQBaseSpriteWnd {
public:
    // Control indices of "Data/UI/salong_dye.UI".
    enum Ctrl {
        kBoardArea = 1,      // image: the material-mode board area
        kMaterialList = 2,   // scroll list: dye materials (rows of item index 2)
        kPaletteArea = 5,    // image: the palette board area; a touch picks a colour
        kDyeLB = 6,          // label: text 3622 in material mode, 3623 in palette mode
        kSwitchMode = 7,     // button: material mode <-> palette mode
        kPreviewLB = 8,      // label: text 3624 in material mode, 3625 in palette mode
        kModeLB = 9,         // label: the board's mode name
        kPetList = 11,       // scroll list: pets (rows of item index 3)
        kPetStand = 13,      // image: where the preview pet stands
        kTurnLeft = 14,      // button: the preview pet's view down by one
        kTurnRight = 15,     // button: the preview pet's view up by one
        kSwatchA = 17,       // image: part 1's colour; a touch selects part 1
        kSwatchB = 19,       // image: part 2's colour
        kSwatchC = 21,       // image: part 3's colour
        kDyeBtn = 24,        // button: dyes with the selected material
        kDyeBtnLB = 25,      // label: text 3626 in material mode, 3627 in palette mode
        kGoldLB = 28,        // label: the player's gold
        kGoldBtn = 29,       // button: the premium shop's gold tab
        kCashLB = 31,        // label: the player's cash
        kCashBtn = 32,       // button: the premium shop's cash tab
        kClose = 33,         // button: closes (also the back key)
        kAllColoursLB = 34,  // label: text 12007 when a material gives more than the board holds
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
        kTextMaterialBoard = 2901,
        kTextPaletteBoard = 3031,
        kTextTooManyColours = 12007,
        kTextSwapMaterial = 3622,
        kTextSwapPalette = 3623,
        kTextPreviewMaterial = 3624,
        kTextPreviewPalette = 3625,
        kTextButtonBuy = 3627,
        kTextNoPreviewTitle = 114,
        kTextNoPreview = 12122,
    };
    enum Mode : uint8_t { kModeMaterial = 0, kModePalette = 1 };
    static constexpr int kBoardRows = 12;
    static constexpr int kBoardColumns = 10;
    static constexpr int kBoardCells = kBoardRows * kBoardColumns;
    // A material board shows at most this many colours (4 rows).
    static constexpr int kMaterialBoardMax = 40;
    static constexpr float kCycleStep = 0.2f;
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
    void ChangeMode(int mode);

    // --- board, preview pet, cycling (CSNGPetColorChangeWndBoard.cpp) ---
    void Create_Color_Board();
    void setting_Color_Board(int mode);
    // Picks the cell under a point (window coordinates); every hit is applied in turn.
    void select_Color(engine::Point point);
    void select_Color(int colour);
    // The name text of the colour under a point; 0 when none.
    int select_Color_at_ColorName(int mode, engine::Point point) const;
    void DyePet(int part, int colour);
    void Create_DummyPet();
    void init_RotationColor();
    void Start_RotationColor();
    void End_RotationColor();
    void tick_for_RotationColor(float dt);
    // A touch point on the screen in window coordinates (the backdrop's scale undone, then the
    // window's own place and scale taken off).
    engine::Point toWindow(engine::Point screen) const;
    // The preview pet faces the view.
    void faceView();

    int getMode() const { return m_mode; }
    int getView() const { return m_view; }
    int getSelectColour() const { return m_colour; }
    CZQPet* getDummyPet() const { return m_dummy; }
    const std::vector<engine::Color3B>& getBoardColours() const { return m_boardColours; }
    // A board cell (back or colour) by number; null when its sprite was not built.
    engine::Sprite* boardCell(int n) const { return n >= 0 && n < kBoardCells ? m_cells[n] : nullptr; }
    engine::Sprite* boardBack(int n) const { return n >= 0 && n < kBoardCells ? m_backs[n] : nullptr; }
    engine::Sprite* boardMark() const { return m_mark; }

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
    // The colour indices of the material's frame (frame 3 without a material), in table order.
    std::vector<int> materialColours() const;
    void pressPalette();

    uint8_t m_mode = kModeMaterial;
    uint8_t m_view = 0;
    int16_t m_colour = 0;
    engine::Sprite* m_cells[kBoardCells] = {};  // children of the window
    engine::Sprite* m_backs[kBoardCells] = {};
    engine::Sprite* m_mark = nullptr;
    std::vector<engine::Color3B> m_boardColours;
    CZQPet* m_dummy = nullptr;                  // child of the window
    int m_cycleIndex = 0;
    float m_cycleTimer = 0;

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
