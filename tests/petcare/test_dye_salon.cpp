// The dye salon in material mode on the pet menu's ground (the local game server, cafe 1001,
// cat_a 301 on the map): the material list with or without the free dye, a refused worn look
// told before any material check, a dye of part 1 with a held dye of frame 3 (colours 3, 4, 2:
// the server draws 3), and a purchase of three dyes of 150 gold that reach storage on Result 1.
#include "PetMenuFixture.h"

#include "../cafe/CafeFixture.h"
#include "../pets/PetObjectGround.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "petcare/CSNGPetColorChangeWnd.h"
#include "petcare/CSNGPetColorConfirmWnd.h"
#include "player/UserData.h"
#include "ui/CSNGMessageBox.h"

namespace petcaretest {
namespace {

using S = CSNGPetColorChangeWnd;
using C = CSNGPetColorConfirmWnd;

constexpr int kPet = 301;
constexpr int kDyeFrame = 3;
constexpr int kDyePrice = 150;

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

} // namespace
} // namespace petcaretest
