// The dye salon on the pet menu's ground (the local game server, cafe 1001, cat_a 301 on the
// map): the material list with or without the free dye, a refused worn look told before any
// material check, a dye of part 1 with a held dye of frame 3 (colours 3, 4, 2: the server draws
// 3), a purchase of three dyes of 150 gold that reach storage on Result 1; the colour board
// (frame 5 gives 40 colours, frame 6 gives 41), the preview pet and its facing, the colour
// cycling, palette mode and the palette purchase popup (colour 5 comes from frames 4, 7 and 9,
// colour 92 from frame 7 only).
#include "PetMenuFixture.h"

#include "../cafe/CafeFixture.h"
#include "../pets/PetObjectGround.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "petcare/CSNGPetColorChangeWnd.h"
#include "petcare/CSNGPetColorConfirmWnd.h"
#include "petcare/CSNGDyeScrollItemWnd.h"
#include "petcare/CSNGPetColorPaletteBuyWnd.h"
#include "quests/CSNGIndicatorMgr.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "pets/PetInfo.h"
#include "player/CSNGColorMgr.h"
#include "player/UserData.h"
#include "ui/CSNGMessageBox.h"

namespace petcaretest {
namespace {

using S = CSNGPetColorChangeWnd;
using C = CSNGPetColorConfirmWnd;
using P = CSNGPetColorPaletteBuyWnd;

constexpr int kPet = 301;
constexpr int kDyeFrame = 3;
constexpr int kDyePrice = 150;
constexpr int kNoColourFrame = 11;

class DyeSalonTest : public PetMenuTest {
protected:
    void SetUp() override
    {
        PetMenuTest::SetUp();
        if (HasFatalFailure())
            return;
        // The menu's table and the dyes of frames 0 to 10 (frame 3 at 150 gold).
        std::string csv = cafetest::kHeader;
        for (const cafetest::Row& r : cafetest::sampleRows())
            csv += cafetest::csvRow(r);
        csv += cafetest::csvRow({"-1", 9, kFoodIndex, kFoodSubtype, kFoodFrame});
        for (int frame = 0; frame <= 10; ++frame) {
            cafetest::Row dye{"-1", 9, 40 + frame, 39, frame};
            dye.gold = frame == kDyeFrame ? kDyePrice : 100 + frame;
            csv += cafetest::csvRow(dye);
        }
        // A dye frame no colour-gacha row names.
        csv += cafetest::csvRow({"-1", 9, 51, 39, kNoColourFrame});
        // The pet salon, which the guidance of the frame-1 row points at.
        csv += cafetest::csvRow({"-1", 68, 1, 1, 0});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));

        salon = new S();
        salon->SetIndex(S::kIndex);
        controller->setWnd(WndSlot::PetColorChangeWnd, salon);
        controller->addChild(salon);
        salon->release();
        ASSERT_TRUE(salon->ReadScriptInfo(S::kLayout));
        salon->setVisible(false);
        confirm = new C();
        confirm->SetIndex(C::kIndex);
        controller->setWnd(WndSlot::PetColorConfirmWnd, confirm);
        controller->addChild(confirm);
        confirm->release();
        ASSERT_TRUE(confirm->ReadScriptInfo(C::kLayout));
        confirm->setVisible(false);
        palette = new P();
        palette->SetIndex(P::kIndex);
        controller->setWnd(WndSlot::PetColorPaletteBuyWnd, palette);
        controller->addChild(palette);
        palette->release();
        ASSERT_TRUE(palette->ReadScriptInfo(P::kLayout));
        palette->setVisible(false);
        // The dyes' category: the confirm popup shows a material by it.
        for (const auto& [file, bytes] : pettest::categoryFiles({9}, {39}, "goods_dye.spr"))
            writeResource(file, bytes);
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        // The ground's own category table stands aside while the test runs.
        groundCategories = CZQObjectInfo::_sm_SharedGameObjInfo;
        CZQObjectInfo::_sm_SharedGameObjInfo = categories.get();

        pet = cat(kPet, M::kReady);
        ASSERT_NE(pet, nullptr);
    }

    void TearDown() override
    {
        if (categories && CZQObjectInfo::_sm_SharedGameObjInfo == categories.get())
            CZQObjectInfo::_sm_SharedGameObjInfo = groundCategories;
        categories.reset();
        PetMenuTest::TearDown();
    }

    ObjData* dye(int frame) const { return table->FindObjData(9, 39, frame); }
    std::vector<int> listedFrames() const
    {
        std::vector<int> out;
        for (const ObjData* m : salon->getMaterials())
            out.push_back(m ? m->getSpriteframe() : -1);
        return out;
    }
    void press(CZQBaseSpriteWnd* w, int index)
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = index;
        e.message = WND_MSG_BEGAN;
        w->EventPro(e);
        e.message = WND_MSG_ENDED;
        w->EventPro(e);
    }
    // The server's cafe with `count` dyes of frame 3 in its product storage.
    void serverHolds(int count)
    {
        server.seedCafe(1001);
        auto cafe = server.cafeState(1001);
        ASSERT_TRUE(cafe.has_value());
        cafe->products[{9, 39, kDyeFrame}] = count;
        server.setCafeState(1001, *cafe);
    }
    UserData* record() const { return user->getUserData(); }
    bool boxShown() const { return controller->getMessageBox() && controller->getMessageBox()->isVisible(); }

    std::unique_ptr<CZQObjectInfo> categories;
    CZQObjectInfo* groundCategories = nullptr;
    S* salon = nullptr;   // owned by the controller
    C* confirm = nullptr; // owned by the controller
    P* palette = nullptr; // owned by the controller
    CZQPet* pet = nullptr;
};

TEST_F(DyeSalonTest, TheFreeDyeIsListedOnlyWhileThePlayerHasOne)
{
    const struct {
        int freeDyes;
        std::vector<int> frames;
    } cases[] = {
        {0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {2, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.freeDyes);
        record()->setFreeDyeCount(static_cast<uint8_t>(c.freeDyes));
        salon->SetShow_PetColorChangeWnd(true, pet);
        frames(1);
        EXPECT_TRUE(salon->isVisible());
        EXPECT_EQ(listedFrames(), c.frames);
        EXPECT_EQ(salon->getSelectPet(), pet);
        EXPECT_EQ(salon->getSelectPart(), 0);
        salon->SetShow_PetColorChangeWnd(false, nullptr);
    }
}

TEST_F(DyeSalonTest, ARefusedWornLookIsToldBeforeTheMaterial)
{
    CZQPetData* kinds = CZQPetData::_sm_SharedPetData;
    ASSERT_NE(kinds, nullptr);
    PetData* refused = nullptr;
    for (int kind : {193, 553}) // sample kinds of sub-species 29 and 15
        if (PetData* d = kinds->getPetData(kind); d && S::refusedSubSpecies(d->getSubSpecies()))
            refused = d;
    ASSERT_NE(refused, nullptr);
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    // No dye is held: without the worn look the material is what refuses.
    press(salon, S::kDyeBtn);
    EXPECT_TRUE(boxShown());
    EXPECT_FALSE(confirm->isVisible());
    controller->getMessageBox()->setVisible(false);

    pet->setSkinPetData(refused);
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(dye(kDyeFrame), 1, false);
    salon->select_DyeObject(dye(kDyeFrame));
    press(salon, S::kDyeBtn);
    EXPECT_TRUE(boxShown()) << "the look refuses though the dye is held";
    EXPECT_FALSE(confirm->isVisible());
    pet->setSkinPetData(nullptr);
}

TEST_F(DyeSalonTest, ADyeTakesTheServersColourAndTheMaterial)
{
    serverHolds(1);
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(dye(kDyeFrame), 1, false);
    pet->getPetInfo()->setType_1_Color(0);
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    salon->select_DyeObject(dye(kDyeFrame));
    press(salon, S::kDyeBtn);
    ASSERT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->getMode(), C::kModeDye);
    press(confirm, C::kOk);
    EXPECT_FALSE(confirm->isVisible());
    ASSERT_TRUE(answered("pet_salon/dye_pet_part_with_mat", 1));
    EXPECT_EQ(server.requestsFor("pet_salon/dye_pet_part_with_mat")[0].P, "1001,301,1,9,39,3");
    EXPECT_EQ(pet->getPetInfo()->getType_1_Color(), 3);
    EXPECT_EQ(salon->startColour(0), 3);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(dye(kDyeFrame)), 0);
    const auto held = server.cafeState(1001);
    ASSERT_TRUE(held.has_value());
    ASSERT_NE(held->pet(kPet), nullptr);
    EXPECT_EQ(held->pet(kPet)->text("C1"), "3");
}

// A dye refused or lost on the way leaves the pet's colour and the material as they were; the next
// dye then goes through.
TEST_F(DyeSalonTest, AFailedDyeKeepsTheColourAndTheMaterialAndTheNextDyeWorks)
{
    serverHolds(1);
    CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(dye(kDyeFrame), 1, false);
    pet->getPetInfo()->setType_1_Color(0);
    const char* key = "pet_salon/dye_pet_part_with_mat";
    std::size_t sent = 0;
    const auto dyeOnce = [&] {
        salon->SetShow_PetColorChangeWnd(true, pet);
        frames(1);
        salon->select_DyeObject(dye(kDyeFrame));
        press(salon, S::kDyeBtn);
        ASSERT_TRUE(confirm->isVisible());
        press(confirm, C::kOk);
        ASSERT_TRUE(answered(key, ++sent));
    };
    const struct {
        const char* what;
        const char* result;
        bool drop;
    } failures[] = {{"Result 0", "0", false}, {"Result -1", "-1", false}, {"a dropped transfer", "1", true}};
    for (const auto& c : failures) {
        SCOPED_TRACE(c.what);
        if (c.drop)
            server.setFault(key, testserver::Fault::closedWithoutAnswer());
        else
            server.setAnswer(key, std::string("<RSLT Result=\"") + c.result + "\" timestamp=\"1700000000\"> </RSLT>");
        dyeOnce();
        server.clearFaults();
        server.clearAnswers();
        EXPECT_EQ(pet->getPetInfo()->getType_1_Color(), 0);
        EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(dye(kDyeFrame)), 1);
        if (boxShown())
            controller->getMessageBox()->setVisible(false);
    }
    dyeOnce();
    EXPECT_EQ(pet->getPetInfo()->getType_1_Color(), 3);
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(dye(kDyeFrame)), 0);
}

TEST_F(DyeSalonTest, ThreeDyesCost450AndReachStorageOnResultOneOnly)
{
    record()->setGold(1000);
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    confirm->setShow_PetColorConfirm_Buy(true, dye(kDyeFrame));
    ASSERT_TRUE(confirm->isVisible());
    // The count stays within 1 and 10.
    press(confirm, C::kMinus);
    EXPECT_EQ(confirm->getBuyCount(), 1);
    for (int i = 0; i < 12; ++i)
        press(confirm, C::kPlus);
    EXPECT_EQ(confirm->getBuyCount(), 10);
    for (int i = 0; i < 7; ++i)
        press(confirm, C::kMinus);
    ASSERT_EQ(confirm->getBuyCount(), 3);
    auto* price = dynamic_cast<CZQLabelTTFWnd*>(confirm->WndAtIndex(C::kBuyPrice));
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getString(), "450");

    const struct {
        const char* what;
        const char* answer; // null: the server's own
        int stored;
    } cases[] = {
        {"refused", R"(<RSLT Result="-2" timestamp="1700000000"> </RSLT>)", 0},
        {"bought", nullptr, 3},
    };
    std::size_t sent = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.answer)
            server.setAnswer("pet_salon/buy_pet_dye_mat", c.answer);
        else
            server.clearAnswers();
        confirm->setShow_PetColorConfirm_Buy(true, dye(kDyeFrame));
        press(confirm, C::kPlus);
        press(confirm, C::kPlus);
        press(confirm, C::kOk);
        EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(dye(kDyeFrame)), 0) << "not before the answer";
        ASSERT_TRUE(answered("pet_salon/buy_pet_dye_mat", ++sent));
        EXPECT_EQ(server.requestsFor("pet_salon/buy_pet_dye_mat").back().P, "1001,9#39#3#3");
        EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(dye(kDyeFrame)), c.stored);
        if (boxShown())
            controller->getMessageBox()->setVisible(false);
    }
}

TEST_F(DyeSalonTest, TheItemTextJoinsMaterialsWithTheirCounts)
{
    EXPECT_EQ(S::itemText({{dye(7), 1}, {dye(4), 1}}), "9#39#7#1^9#39#4#1");
    EXPECT_EQ(S::itemText({{dye(3), 3}}), "9#39#3#3");
    EXPECT_EQ(S::itemText({}), "");
}


// --- the colour board, the preview pet and the colour cycling --------------------------------------

int shownCells(const S& s)
{
    int n = 0;
    for (int i = 0; i < S::kBoardCells; ++i)
        if (s.boardCell(i) && s.boardCell(i)->isVisible())
            ++n;
    return n;
}

int partColour(const CZQPet* p, int part)
{
    const PetInfo* r = p ? p->getPetInfo() : nullptr;
    if (!r)
        return -1;
    return part == 0 ? r->getType_1_Color() : part == 1 ? r->getType_2_Color() : r->getType_3_Color();
}

// The centre of a palette cell by row and column, from the board's own sprites.
engine::Point cellCentre(const S& s, int row, int column) { return s.boardCell(10 * row + column)->getPosition(); }

TEST_F(DyeSalonTest, AMaterialBoardHoldsFortyColoursAtMost)
{
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    ASSERT_NE(salon->boardCell(S::kBoardCells - 1), nullptr) << "all cells are built";
    const struct {
        int frame;
        int cells;
        bool tooMany;
    } cases[] = {{5, 40, false}, {6, 0, true}, {kDyeFrame, 3, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frame);
        salon->select_DyeObject(dye(c.frame));
        EXPECT_EQ(shownCells(*salon), c.cells);
        ASSERT_NE(salon->WndAtIndex(S::kAllColoursLB), nullptr);
        EXPECT_EQ(salon->WndAtIndex(S::kAllColoursLB)->isVisible(), c.tooMany);
    }
    // Frame 3's colours 3, 4, 2 in table order, from the top line 110 downwards.
    const CSNGColorMgr* colours = CSNGColorMgr::getInstance();
    ASSERT_EQ(salon->getBoardColours().size(), 3u);
    EXPECT_EQ(salon->getBoardColours()[0], colours->getColor_at_ColorIndex(3));
    EXPECT_EQ(salon->getBoardColours()[2], colours->getColor_at_ColorIndex(2));
    EXPECT_EQ(salon->boardCell(0)->getPosition().y, 110);
    EXPECT_EQ(salon->boardCell(0)->getPosition().x, 365);
    EXPECT_EQ(salon->boardCell(1)->getColor(), colours->getColor_at_ColorIndex(4));
}

TEST_F(DyeSalonTest, PalettePicksByPointWithTheLaterRowInTheOverlap)
{
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    press(salon, S::kSwitchMode);
    ASSERT_EQ(salon->getMode(), S::kModePalette);
    EXPECT_EQ(shownCells(*salon), 120);
    const engine::Size cell = salon->boardCell(0)->getContentSize();
    // Colour 120 is row 11, column 9: 12 rows from 350 down, each h - 2 below the last.
    const engine::Point last = cellCentre(*salon, 11, 9);
    EXPECT_EQ(last.x, 365 + 9 * cell.width);
    EXPECT_EQ(last.y, 350 - 11 * (cell.height - 2));
    const engine::Point first = cellCentre(*salon, 0, 0);
    const struct {
        const char* what;
        engine::Point at;
        int colour; // the selected colour after the pick; 0: unchanged from the one before
    } cases[] = {
        {"cell of colour 120", last, 120},
        {"cell of colour 1", first, 1},
        {"column border", {first.x + cell.width / 2, first.y}, 0},
        {"row overlap band", {first.x, first.y - cell.height / 2 + 1}, 11},
        {"outside the board", {100, 100}, 0},
    };
    int before = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        salon->select_Color(c.at);
        const int expected = c.colour ? c.colour : before;
        EXPECT_EQ(salon->getSelectColour(), expected);
        EXPECT_EQ(partColour(salon->getDummyPet(), 0), expected) << "the preview pet wears it";
        EXPECT_EQ(partColour(pet, 0), salon->startColour(0)) << "the pet itself is untouched";
        before = expected;
    }
    // A touch on the palette area, in screen points, picks the cell under it.
    stWndEventPrc touch;
    touch.kind = WND_KIND_IMAGE;
    touch.index = S::kPaletteArea;
    touch.message = WND_MSG_ENDED;
    touch.point = salon->convertToWorldSpace(cellCentre(*salon, 2, 3));
    salon->EventPro(touch);
    EXPECT_EQ(salon->getSelectColour(), 24);
}

TEST_F(DyeSalonTest, ThePreviewPetFacesTheViewAndCyclesTheMaterialsColours)
{
    pet->getPetInfo()->setType_1_Color(7);
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    CZQPet* copy = salon->getDummyPet();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, pet);
    EXPECT_EQ(copy->getParent(), salon);
    EXPECT_FLOAT_EQ(copy->getScale(), 1.3f);

    // Turning: 14 from view 0 gives 3, 15 from 3 gives 0; views 3 and 0 face directions 2 and 3.
    press(salon, S::kTurnLeft);
    EXPECT_EQ(salon->getView(), 3);
    EXPECT_EQ(copy->getDirection(), 2);
    press(salon, S::kTurnRight);
    EXPECT_EQ(salon->getView(), 0);
    EXPECT_EQ(copy->getDirection(), 3);
    EXPECT_EQ(copy->getState(), 2);

    // Frame 3 gives 3, 4, 2: one every 0.2 s, then from the start again.
    salon->select_DyeObject(dye(kDyeFrame));
    std::vector<int> seen;
    for (int step = 0; step < 4; ++step) {
        salon->tick_for_RotationColor(0.25f);
        salon->tick_for_RotationColor(0.0f);
        seen.push_back(partColour(copy, 0));
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 4, 2, 3}));
    salon->init_RotationColor();
    EXPECT_EQ(partColour(copy, 0), 7) << "a reset shows the pet's own colour again";

    // A material whose frame gives no colour: the cycling previews nothing.
    ObjData* none = table->FindObjData(9, 39, kNoColourFrame);
    ASSERT_NE(none, nullptr);
    salon->select_DyeObject(none);
    for (int step = 0; step < 3; ++step) {
        salon->tick_for_RotationColor(0.25f);
        salon->tick_for_RotationColor(0.0f);
    }
    EXPECT_EQ(partColour(copy, 0), 7);
    EXPECT_EQ(shownCells(*salon), 0);

    // Switching modes rebuilds the preview pet: one stays on the window.
    press(salon, S::kSwitchMode);
    press(salon, S::kSwitchMode);
    int copies = 0;
    for (engine::Node* child : salon->getChildren())
        copies += dynamic_cast<CZQPet*>(child) ? 1 : 0;
    EXPECT_EQ(copies, 1);

    salon->SetShow_PetColorChangeWnd(false, nullptr);
    EXPECT_EQ(salon->getDummyPet(), nullptr);
    EXPECT_EQ(partColour(pet, 0), 7);
}

// --- palette mode and the palette purchase popup ---------------------------------------------------

TEST_F(DyeSalonTest, PaletteModeSendsOnlyTheChangedPartsToThePurchasePopup)
{
    record()->setGold(1000);
    pet->getPetInfo()->setType_1_Color(7);
    pet->getPetInfo()->setType_2_Color(5);
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    press(salon, S::kSwitchMode);
    ASSERT_EQ(salon->getMode(), S::kModePalette);
    auto* preview = dynamic_cast<CZQLabelTTFWnd*>(salon->WndAtIndex(S::kPreviewLB));
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->getString(), text(3625));
    // Part 1 gets colour 5; part 2 is picked at its own colour 5, so it stays unchanged.
    salon->select_Color(5);
    press(salon, S::kSwatchB);
    salon->select_Color(5);
    press(salon, S::kDyeBtn);
    ASSERT_TRUE(palette->isVisible());
    // Colour 5 comes from frames 4, 7 and 9: the two highest are offered, 9 checked.
    ASSERT_NE(palette->getSlot(0), nullptr);
    ASSERT_NE(palette->getSlot(1), nullptr);
    EXPECT_EQ(palette->getSlot(0)->getSpriteframe(), 9);
    EXPECT_EQ(palette->getSlot(1)->getSpriteframe(), 7);
    EXPECT_TRUE(palette->isChecked(0));
    EXPECT_FALSE(palette->isChecked(1));
    for (int k = 2; k < P::kSlots; ++k)
        EXPECT_EQ(palette->getSlot(k), nullptr) << k;
    for (int label : {P::kNoColourB, P::kNoColourC})
        EXPECT_TRUE(palette->WndAtIndex(label)->isVisible()) << label;
    EXPECT_FALSE(palette->WndAtIndex(P::kNoColourA)->isVisible());
    EXPECT_EQ(palette->getTotal(), dye(9)->getGold());

    // Closing in palette mode reopens in material mode.
    palette->setVisible(false);
    salon->SetShow_PetColorChangeWnd(false, nullptr);
    salon->SetShow_PetColorChangeWnd(true, pet);
    EXPECT_EQ(salon->getMode(), S::kModeMaterial);
    EXPECT_EQ(preview->getString(), text(3624));
}

TEST_F(DyeSalonTest, PalettePurchaseBuysTheCheckedDyesOnResultOne)
{
    record()->setGold(1000);
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    CSNGStorageMgr* storage = CSNGStorageMgr::getStorageMgr();

    // Colour 92 comes from frame 7 only: one row for the part, the second hidden.
    palette->setShow_PetColorPaletteBuy(true, 92, 0, 0);
    ASSERT_NE(palette->getSlot(0), nullptr);
    EXPECT_EQ(palette->getSlot(0)->getSpriteframe(), 7);
    EXPECT_FALSE(palette->WndAtIndex(P::kSlotRow + P::kSlotStep)->isVisible());

    // Nothing checked: the buy control is greyed and sends nothing.
    press(palette, P::kSlotCheck);
    EXPECT_EQ(palette->getTotal(), 0);
    press(palette, P::kBuy);
    frames(5);
    EXPECT_TRUE(server.requestsFor("pet_salon/buy_pet_dye_mat").empty());

    // Checked and not held: bought at once; storage rises with the answer.
    press(palette, P::kSlotCheck);
    press(palette, P::kBuy);
    EXPECT_FALSE(palette->isVisible());
    EXPECT_EQ(storage->getStorage_Obj_Count(dye(7)), 0) << "not before the answer";
    ASSERT_TRUE(answered("pet_salon/buy_pet_dye_mat", 1));
    EXPECT_EQ(server.requestsFor("pet_salon/buy_pet_dye_mat").back().P, "1001,9#39#7#1");
    EXPECT_EQ(storage->getStorage_Obj_Count(dye(7)), 1);

    // Two checked, one held: the confirm popup asks first; cancel buys nothing, OK buys both.
    palette->setShow_PetColorPaletteBuy(true, 5, 0, 0);
    press(palette, P::kSlotCheck + P::kSlotStep);
    ASSERT_TRUE(palette->isChecked(1));
    EXPECT_EQ(palette->getTotal(), dye(9)->getGold() + dye(7)->getGold());
    press(palette, P::kBuy);
    ASSERT_TRUE(confirm->isVisible());
    EXPECT_EQ(confirm->getMode(), C::kModeHeldBuy);
    auto* notice = dynamic_cast<CZQLabelTTFWnd*>(confirm->WndAtIndex(C::kNormalText));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->getString(), text(12052));
    press(confirm, C::kCancel);
    frames(5);
    EXPECT_EQ(server.requestsFor("pet_salon/buy_pet_dye_mat").size(), 1u);

    palette->setShow_PetColorPaletteBuy(true, 5, 0, 0);
    press(palette, P::kSlotCheck + P::kSlotStep);
    press(palette, P::kBuy);
    ASSERT_TRUE(confirm->isVisible());
    press(confirm, C::kOk);
    ASSERT_TRUE(answered("pet_salon/buy_pet_dye_mat", 2));
    EXPECT_EQ(server.requestsFor("pet_salon/buy_pet_dye_mat").back().P, "1001,9#39#9#1^9#39#7#1");
    EXPECT_EQ(storage->getStorage_Obj_Count(dye(9)), 1);
    EXPECT_EQ(storage->getStorage_Obj_Count(dye(7)), 2);
}


// --- the salon row's guidance ----------------------------------------------------------------------

TEST_F(DyeSalonTest, TheSalonRowOpensTheShopAtTheSalonWhenItIsNotPlaced)
{
    std::vector<std::string> shopCalls;
    auto& shop = shopApi().CSNGShopWnd;
    shop.SetShow.link([&](bool on) { shopCalls.push_back(on ? "shop open" : "shop close"); });
    shop.setShopItemInfo_Indicate.link([&](int, int t, int st, int f) {
        shopCalls.push_back("shop at " + std::to_string(t) + "/" + std::to_string(st) + "/" + std::to_string(f));
    });
    auto& guidance = questsApi().CSNGIndicatorMgr.Make_BookMark_for_PetSalon;
    guidance.linkMember([] { return CSNGIndicatorMgr::getInstance(); }, &CSNGIndicatorMgr::Make_BookMark_for_PetSalon);

    record()->setFreeDyeCount(0);
    salon->SetShow_PetColorChangeWnd(true, pet);
    frames(1);
    auto* list = dynamic_cast<CZQScrollWnd_Optimization*>(salon->WndAtIndex(S::kMaterialList));
    ASSERT_NE(list, nullptr);
    CSNGDyeScrollItemWnd* salonRow = nullptr;
    for (CZQBaseSpriteWnd* slot : list->getSlots())
        if (auto* row = dynamic_cast<CSNGDyeScrollItemWnd*>(slot); row && row->getObjData() == dye(1))
            salonRow = row;
    ASSERT_NE(salonRow, nullptr);
    // No map holds a salon here: the shop opens at it, and the dye window closes.
    press(salonRow, CSNGDyeScrollItemWnd::kSalon);
    EXPECT_EQ(shopCalls, (std::vector<std::string>{"shop at 68/1/0", "shop open"}));
    EXPECT_FALSE(salon->isVisible());

    guidance.unlink();
    shop.SetShow.unlink();
    shop.setShopItemInfo_Indicate.unlink();
    CSNGIndicatorMgr::destroyInstance();
}

} // namespace
} // namespace petcaretest
