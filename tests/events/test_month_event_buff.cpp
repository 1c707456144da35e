// The landmark buff's seconds left, the mission pictures and the mileage shop's tabs.
#include "MonthEventFixture.h"

#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/CZQPetData.h"
#include "data/CsvReader.h"
#include "data/PetData.h"
#include "pets/CZQPet.h"
#include "ui/CZQImageWnd.h"

namespace monthtest {
namespace {

using MonthBuffTest = MonthEventTest;

TEST_F(MonthBuffTest, TheBuffRunsOnlyWhileItsObjectStandsBetweenStartAndEnd)
{
    // The text holds start 100, end 200 and an object whose last three numbers, 61, 3 and 0, are
    // the ones the check takes. All three must agree: the same object with a last number of 1 is
    // refused.
    admin->fnSettingLandMarkBuffData("100^200^9#61#3#0");
    EXPECT_TRUE(admin->fnLandMarkBuffObjectCheck(61, 3, 0));
    EXPECT_FALSE(admin->fnLandMarkBuffObjectCheck(61, 3, 1));
    struct Case {
        const char* what;
        uint32_t now;
        bool placedOutside;
        int left;
    } cases[] = {
        {.what = "inside the window", .now = 150, .placedOutside = true, .left = 50},
        {.what = "before the start", .now = 99, .placedOutside = true, .left = 0},
        {.what = "after the end", .now = 201, .placedOutside = true, .left = 0},
        {.what = "object in the inventory", .now = 150, .placedOutside = false, .left = 0},
    };
    // The rows share one manager and one buff setting, so only the clock and the placed count
    // decide the result. At 150 the time left is 200 - 150 = 50; outside the window it is 0, never
    // a negative number.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Written in each round, also with 0, because the entry of the round before would
        // otherwise stay in the map.
        placed[{61, 3, 0}] = c.placedOutside ? 1 : 0;
        setNow(c.now);
        EXPECT_EQ(admin->fnLandBuffTimer(), c.left);
    }
    // A type the buff has no place for.
    admin->fnSettingLandMarkBuffData("100^200^9#42#3#0");
    // This object is placed and the clock is inside the window, so neither reason for the earlier
    // zeros applies and only type 42 can cause this one.
    placed[{42, 3, 0}] = 1;
    setNow(150);
    EXPECT_EQ(admin->fnLandBuffTimer(), 0);
}

TEST_F(MonthBuffTest, AMissionShowsItsIconElseThePictureOfItsKind)
{
    // Missions 1 and 2 have kinds 1 and 3 and no icon, so they fall back to slot_m.spr with frames
    // 0 and 1. Mission 3 names its sprite in the ninth value of its last argument, and that name
    // wins over the picture of its kind.
    load(mp(1, 100, 1) + mm(1, 1, "0", 3) + mm(2, 3, "0", 3) + mm(3, 2, "0", 3, "2,0,0,0,1,1,0,0,own_icon.spr,0,0,0,0"),
         dEvent(1, "SC=\"0\" PRC=\"0\" M1=\"1\" M2=\"2\" M3=\"3\""));
    EXPECT_EQ(admin->targetImage(0, 0, 1), (std::pair<std::string, int>{"slot_m.spr", 0}));
    EXPECT_EQ(admin->targetImage(1, 0, 1), (std::pair<std::string, int>{"slot_m.spr", 1}));
    EXPECT_EQ(admin->targetImage(2, 0, 1), (std::pair<std::string, int>{"own_icon.spr", 0}));
    // Index 3 is one past the three shown missions, and the answer must be an empty name.
    EXPECT_EQ(admin->targetImage(3, 0, 1).first, "");
}

TEST_F(MonthBuffTest, GoodsPetAndGachaMissionsShowTheirMakersPicture)
{
    // The object tables are reached without an instance, so they are emptied here and again at the
    // end to keep rows from passing between tests.
    CZQObjectTables::DeleteObjTables();
    CZQObjectData objects;
    ASSERT_TRUE(objects.Create("Data/ObjectData.csv"));
    CZQObjectInfo kinds;
    ASSERT_TRUE(kinds.Create("Data/Object.xml"));
    CZQPetData petTable;
    ASSERT_TRUE(petTable.Create("Data/PetData.csv"));
    const PetData* cat = petTable.getPetData(101);
    ASSERT_NE(cat, nullptr);
    // Without this check the pet expectation below could hold with two empty names and prove
    // nothing.
    ASSERT_FALSE(cat->getPetImage_FileName().empty());
    // Goods 4 (type 9) is made by machine 29, whose first entry is the bakery; goods 99 does not exist.
    load(mp(1, 100, 1) + mm(1, 4, "4", 3) + mm(2, 4, "99", 3) + mm(3, 16, "101", 3) + mm(4, 19, "0", 3),
         dEvent(1, "SC=\"0\" PRC=\"0\" M1=\"1\" M2=\"2\" M3=\"3\" M4=\"4\""));
    EXPECT_EQ(admin->targetImage(0, 0, 1), (std::pair<std::string, int>{"machine_bakery.spr", 0}));
    EXPECT_EQ(admin->targetImage(1, 0, 1).first, "") << "no such goods";
    EXPECT_EQ(admin->targetImage(2, 0, 1),
              (std::pair<std::string, int>{cat->getPetImage_FileName(), cat->getFrameNumber()}));
    EXPECT_EQ(admin->targetImage(3, 0, 1).first, "") << "the sample has no gacha box category";
    CZQObjectTables::DeleteObjTables();
}

TEST_F(MonthBuffTest, AType2PetMissionShowsALivePetOnItsPictureAndReplacesIt)
{
    CZQPetData petTable;
    ASSERT_TRUE(petTable.Create("Data/PetData.csv"));
    load(mp(1, 100, 2) + mm(1, 16, "101", 3) + mm(2, 2, "0", 3),
         dEvent(2, "SC=\"0\" PRC=\"0\" M1=\"1\" M2=\"2\""));
    ASSERT_NE(admin->fnGetMissionData(0), nullptr);
    // The pet is made only for a mission of this kind, so a wrong mission in place 0 has to stop
    // the test here.
    ASSERT_EQ(admin->fnGetMissionData(0)->kind, 16);
    engine::RefPtr<CZQImageWnd> picture(new CZQImageWnd());
    // The RefPtr holds its own reference; this gives up the one that came with new.
    picture->release();
    picture->setContentSize({100, 80});
    picture->setPosition({200, 300});
    admin->fnSetTargetUIImg(picture.get(), 0, 0, 1);
    CZQPet* pet = admin->getDisplayPet();
    ASSERT_NE(pet, nullptr);
    EXPECT_EQ(pet->getParent(), picture.get());
    EXPECT_EQ(pet->getZOrder(), 100);
    // Half the picture's width right of its place, less 40; its height and 70 below.
    EXPECT_FLOAT_EQ(pet->getPosition().x, 200 + 50 - 40);
    EXPECT_FLOAT_EQ(pet->getPosition().y, 300 - 80 - 70);

    // A second setting replaces the pet: the first leaves the picture.
    engine::RefPtr<CZQPet> first(pet);
    // The RefPtr above keeps the old pet alive through the replacement. Without it the parent
    // could not be read afterwards, and a new pet might even get the old one's address and compare
    // equal.
    admin->fnSetTargetUIImg(picture.get(), 0, 0, 1);
    EXPECT_NE(admin->getDisplayPet(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    first = nullptr;
    // The created pets were handed out autoreleased; no frame drains the pool here.
    engine::AutoreleasePool::instance().drain();
}

TEST_F(MonthBuffTest, MileageCategoriesMakeTheShopTabsInRisingOrder)
{
    CsvReader shop;
    // Category 3 stands on two rows but makes one tab, so four rows give three tabs, sorted as 1,
    // 2, 3 and not in the order of the rows.
    ASSERT_TRUE(shop.CSVRead("Index,Category,Price\n1,3,10\n2,1,10\n3,3,10\n4,2,10\n"));
    admin->readMileageTable(shop);
    EXPECT_EQ(admin->fnMonthlyMileageShopTapCount(), 3);
    EXPECT_EQ(admin->fnFineFrameNumberforIndex(0), 1);
    EXPECT_EQ(admin->fnFineFrameNumberforIndex(1), 2);
    EXPECT_EQ(admin->fnFineFrameNumberforIndex(2), 3);
    // The argument is a category and not a tab index: 3 selects the rows with Index 1 and 3, in
    // table order, while the last tab has index 2.
    admin->fnMaileageShopDataSetting(3);
    ASSERT_EQ(admin->currentMileageItems().size(), 2u);
    EXPECT_EQ(admin->currentMileageItems()[0]->Index, 1u);
    EXPECT_EQ(admin->currentMileageItems()[1]->Index, 3u);
}

} // namespace
} // namespace monthtest
