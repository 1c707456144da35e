// Reward kinds: the icon a window shows, the sprite, the name, a package slot and the fly-out.
#include "BuffFixture.h"

#include "hud/HudApi.h"
#include "ui/UiApi.h"
#include "outside/OutsideApi.h"
#include "shop/ShopApi.h"

#include <cmath>

#include "data/CZQAvataCosData.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "engine/core/Director.h"
#include "engine/render/PngFile.h"
#include "ui/CZQImageWnd.h"
#include "ui/CZQLabelTTFWnd.h"

using namespace bufftest;

namespace {

// Controls of the slot layout of this test.
enum SlotIndex {
    // These numbers must equal the Index attributes in kSlotLayout, because WndAtIndex finds the
    // controls by them.
    kSlotIcon = 1,   // the reward icon, 40 x 40
    kSlotName = 2,   // name label (groups numbers with commas)
    kSlotCount = 3,  // count label
};

// The 40 x 40 icon is the base of the scales the tests expect: a 16-point frame fitted into it
// gives 40 / 16 = 2.5 and a 64-point frame 0.625. Only the name label has UseComma, so 1500 is
// shown there as 1,500.
constexpr const char* kSlotLayout =
    "<UI><BASEWND Name=\"slot\" FullSize=\"1\" RectW=\"200\" RectH=\"100\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\">"
    "<IMAGE Name=\"icon\" PosX=\"10\" PosY=\"90\" RectW=\"40\" RectH=\"40\" Index=\"1\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "<LABELTTF Name=\"name\" FixWidth=\"12\" UseComma=\"1\" PosX=\"60\" PosY=\"90\" RectW=\"120\" RectH=\"40\" Index=\"2\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "<LABELTTF Name=\"count\" FixWidth=\"12\" PosX=\"60\" PosY=\"40\" RectW=\"120\" RectH=\"20\" Index=\"3\" IsEnable=\"1\" Show=\"1\" ScaleX=\"1\" ScaleY=\"1\"/>"
    "</BASEWND></UI>";

// The ids from 7001 on are the ones this test's own tables and links refer to; 7104 is what the
// laboratory link answers for buff kind 4. The lower ids are not in those tables, so a name such
// as "Coins" shows that the code under test asked for that id itself.
Texts rewardTexts()
{
    return {
        {289, "Coins"}, {3259, "Gold"}, {6862, "Hearts"}, {1020, "Pet card"}, {9956, "Mileage"},
        {13682, "Npc1"}, {13690, "Npc2"}, {13689, "Npc3"}, {13684, "Npc4"}, {13688, "Npc5"}, {13678, "Npc6"},
        {13680, "Npc7"}, {13676, "Npc8"},
        {7001, "Table"}, {7002, "Clover"}, {7003, "Magic box"}, {7004, "Magic lamp"}, {7005, "Ticket"},
        {7010, "Kitty"}, {7020, "Spring box"}, {7030, "Red scarf"}, {7104, "Lab 4"},
    };
}

// Frames are numbered from 0, so a test that expects frame 18 needs a script of at least 19
// frames.
std::string frames(int total)
{
    std::string out;
    for (int i = 0; i < total; ++i)
        out += "<F FrameNo=\"" + std::to_string(i) + "\" FrameDelay=\"0.1\" ScaleX=\"1\" ScaleY=\"1\"/>";
    return out;
}

// WidthCount and TotalCount are both the number of frames, which puts them in a single row. The
// picture therefore has to be cell * total wide and cell high, as writeSprite draws it.
std::string gridScript(const std::string& image, int cell, int total)
{
    return "<Sprite><Info MakeType=\"1\" SpriteName=\"" + image + "\" WidthCount=\"" + std::to_string(total) +
           "\" TotalCount=\"" + std::to_string(total) + "\" FrameWidth=\"" + std::to_string(cell) + "\" FrameHeight=\"" +
           std::to_string(cell) + "\" AnchorType=\"0\"/></Sprite><Frames>" + frames(total) + "</Frames>";
}

} // namespace

// Fixture with a small set of reward tables. A reward's file is found in two steps, from the
// category in Object.xml to the item in that category's own list, while names and frames come from
// ObjectData.csv, PetData.csv and the gacha list. The sprite pictures are not written here: each
// test writes the ones it wants to be loadable, and a name without a file stays a name.
class RewardTest : public BuffTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first, since the language, the tables and buffs() below are used
        // through it.
        BuffTest::SetUp();
        useLanguage("Language_en", rewardTexts());
        // Index and Type differ for the materials: the entry with Index 4 has Type 9, and the
        // cases ask for it as value 9. Item 39 of its list is clover.spr.
        writeTable("Data/Object.xml",
                   "<Object><Object_Info Index=\"1\" Type=\"1\" ObJectFile=\"Data/Obj_F.xml\"/>"
                   "<Object_Info Index=\"4\" Type=\"9\" ObJectFile=\"Data/Obj_M.xml\"/>"
                   "<Object_Info Index=\"71\" Type=\"71\" ObJectFile=\"Data/Obj_G.xml\"/>"
                   "<Object_Info Index=\"74\" Type=\"74\" ObJectFile=\"Data/Obj_T.xml\"/>"
                   "<Object_Info Index=\"78\" Type=\"78\" ObJectFile=\"Data/Obj_R.xml\"/></Object>");
        writeTable("Data/Obj_F.xml", "<Object><Object_Info Index=\"1\" ObJectFile=\"obj_table.spr\"/></Object>");
        writeTable("Data/Obj_M.xml", "<Object><Object_Info Index=\"39\" ObJectFile=\"clover.spr\"/>"
                                     "<Object_Info Index=\"35\" ObJectFile=\"cookie_icon.spr\"/></Object>");
        writeTable("Data/Obj_G.xml", "<Object><Object_Info Index=\"1\" ObJectFile=\"magic_box.spr\"/></Object>");
        writeTable("Data/Obj_T.xml", "<Object><Object_Info Index=\"1\" ObJectFile=\"ticket.spr\"/></Object>");
        writeTable("Data/Obj_R.xml", "<Object><Object_Info Index=\"1\" ObJectFile=\"rug.spr\"/></Object>");
        // Both rows of type 71 have subtype 1, so they share magic_box.spr and differ in index,
        // frame and name. Kind 302 is expected to find the second one: index 2, frame 2, text
        // 7004. The rug borrows text 7001.
        writeTable("Data/ObjectData.csv", "groupname,type,index,subtype,spriteframe,inven,NameIndex,name\n"
                                          "F,1,1,1,0,0,7001,table\n"
                                          "M,9,1,39,0,2,7002,clover\n"
                                          "G,71,1,1,0,0,7003,magic_box\n"
                                          "-1,71,2,1,2,0,7004,magic_lamp\n"
                                          "T,74,1,1,0,2,7005,ticket\n"
                                          "R,78,1,1,0,0,7001,rug\n");
        // Kind 101 is the value a pet reward carries, SubSpecies 3 becomes the number in
        // peticon0003.spr, and 7010 is the name "Kitty".
        writeTable("Data/PetData.csv", "Species,Kind,SubSpecies,NameIndex\n1,101,3,7010\n");
        // The three tables are created only after their files are written, because ReadScriptInfo
        // reads them at once. If an assertion ends SetUp early, TearDown still runs and deletes
        // the pointers that are still null, which does nothing.
        info = new CZQObjectInfo();
        ASSERT_TRUE(info->ReadScriptInfo("Data/Object.xml"));
        objects = new CZQObjectData();
        ASSERT_TRUE(objects->ReadScriptInfo("Data/ObjectData.csv"));
        pets = new CZQPetData();
        ASSERT_TRUE(pets->ReadScriptInfo("Data/PetData.csv"));
        // One boxed gacha of kind 7.
        buffs().fnFromServerEventGachaList("0,0,0,7,6,1,100,x,key7,spring_box,7020,0,0,1");
    }
    // The tables go in the reverse order of their creation, and before the base fixture is taken
    // down.
    void TearDown() override
    {
        delete pets;
        delete objects;
        delete info;
        BuffTest::TearDown();
    }

    // The path is first written through the fixture with empty content, then the encoder writes
    // the picture there. The assertion leaves only this helper, so a failed write marks the test
    // as failed but the caller goes on.
    void writePng(const std::string& rel, int w, int h)
    {
        writeResource(rel, "");
        ASSERT_TRUE(engine::png::writePlain((resourceDir() / rel).string(), w, h, {255, 255, 255, 255}));
    }
    // Sprite scripts of square frames (`cell` points) in one row.
    void writeSprite(const std::string& name, int cell, int frames)
    {
        // 20 frames of 16 points give a picture of 320 x 16. The script itself is stored under the
        // bare sprite name, the name the code under test returns.
        writePng("Data/img/" + name + ".png", cell * frames, cell);
        writeResource(name, gridScript("Data/img/" + name + ".png", cell, frames));
    }
    // The slot window of this test, under the running scene.
    CZQBaseSpriteWnd* slotWindow()
    {
        writeResource("Data/UI/RewardSlot.UI", tabletest::encipher(kSlotLayout));
        auto* w = new CZQBaseSpriteWnd();
        // The scene takes its own reference in addChild, so the creator's reference is released
        // only afterwards; the other way round the window would be gone before it had a parent.
        // The returned pointer is borrowed from the scene.
        engine::Director::instance().getRunningScene()->addChild(w);
        w->release();
        EXPECT_TRUE(w->ReadScriptInfo("Data/UI/RewardSlot.UI"));
        return w;
    }

    CZQObjectInfo* info = nullptr;
    CZQObjectData* objects = nullptr;
    CZQPetData* pets = nullptr;
};

// Runs setWndLBGtype over a list of rewards and compares the returned text. An unknown record,
// gacha, pet, card or kind has to give an empty string.
TEST_F(RewardTest, NamesOfEveryKind)
{
    // The laboratory answers a name text id per buff kind.
    outsideApi().CZQLaboratoryData.fnGetLabName.link([](int kind) { return 7100 + kind; });
    // What value means depends on the kind: the object type for 0, the gacha kind for 6, the pet
    // kind for 10, the buff kind for 11, the card number for 12, and a packed category and item
    // from 400 on. With log set, the answer is the name column of ObjectData.csv instead of the
    // language text.
    struct Case {
        int kind, value, subtype, frame;
        bool log;
        const char* name;
    };
    // Some kinds carry the number themselves: 203 names the same NPC as kind 12 with value 3. From
    // 400 on the value is split by thousands: 1002 is category 1 and item 2, which is the row 20,2
    // with text 7030, "Red scarf"; 1003 asks for item 3 of that part, which has no row.
    const Case cases[] = {
        {0, 1, 1, 0, false, "Table"},
        {0, 1, 1, 0, true, "table"},        // the log name
        {0, 1, 9, 0, false, ""},            // no such record
        {1, 0, 0, 0, false, "Coins"},
        {2, 0, 0, 0, false, "Gold"},
        {3, 0, 0, 0, false, ""},
        {4, 0, 0, 0, false, "Hearts"},
        {5, 0, 0, 0, false, ""},
        {6, 7, 0, 0, false, "Spring box"},
        {6, 8, 0, 0, false, ""},            // no such gacha
        {7, 0, 0, 0, false, "Clover"},
        {8, 0, 0, 0, false, "Pet card"},
        {9, 0, 0, 0, false, "Mileage"},
        {10, 101, 0, 0, false, "Kitty"},
        {10, 999, 0, 0, false, ""},
        {11, 4, 0, 0, false, "Lab 4"},
        {12, 1, 0, 0, false, "Npc1"},
        {12, 3, 0, 0, false, "Npc3"},
        {12, 8, 0, 0, false, "Npc8"},
        {12, 9, 0, 0, false, ""},
        {100, 0, 0, 0, false, ""},
        {105, 0, 0, 0, false, ""},
        {201, 0, 0, 0, false, "Npc1"},
        {203, 0, 0, 0, false, "Npc3"},
        {208, 0, 0, 0, false, "Npc8"},
        {302, 0, 0, 0, false, "Magic lamp"},
        {305, 0, 0, 0, false, ""},
        {400, 1002, 0, 0, false, "Red scarf"},  // category 1 is part 20, item 2
        {401, 1002, 0, 0, false, "Red scarf"},  // any kind from 400 on
        {400, 1003, 0, 0, false, ""},
        {13, 0, 0, 0, false, ""},
    };
    // The neighbouring rows catch a wrong lookup: item 1 of part 20 would answer "Table" and item
    // 2 of part 21 would answer "Clover".
    writeTable("Data/AvataDress.csv", "Parts,Looks,NameIndex\n20,1,7001\n20,2,7030\n21,2,7002\n");
    // The costume table has to be read before the loop and stay alive through it, as the rows of
    // kind 400 and 401 are looked up in it.
    CZQAvataCosData costumes;
    ASSERT_TRUE(costumes.ReadScriptInfo("Data/AvataDress.csv"));
    for (const Case& c : cases)
        EXPECT_EQ(buffs().setWndLBGtype(c.kind, c.value, c.subtype, c.frame, c.log), c.name) << "kind " << c.kind << " value " << c.value;
    // The same reward gave "Lab 4" in the loop, so the empty name below can come only from the
    // missing link.
    outsideApi().CZQLaboratoryData.fnGetLabName.unlink();
    EXPECT_EQ(buffs().setWndLBGtype(11, 4, 0, 0, false), "") << "no laboratory table yet";
}

// Passes no window, so only the choice of the file name is tested. No sprite is written, which
// shows that the name is returned without the file having to exist.
TEST_F(RewardTest, IconFilesOfEveryKind)
{
    // The link writes its arguments into the name, so the expected text also checks which goods
    // number and index the shop was asked for.
    shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.link([](int goods, int index, int, int) {
        return "goods" + std::to_string(goods) + "_" + std::to_string(index) + ".spr";
    });
    // The size matters for gachas here: 0 gives the plain file, 1 the one with _icon and 2 the one
    // with _big.
    struct Case {
        int kind, value, subtype, frame, size;
        const char* file;
    };
    // For category 1 the list file obj_table.spr becomes obj_table_icon.spr. Material 35 has no
    // row in ObjectData.csv, so its file must come from the list alone. Kinds 1, 2, 4 and 5 share
    // one file and are told apart by the frame, which the tests with real sprites check.
    const Case cases[] = {
        {0, 1, 1, 0, 0, "obj_table_icon.spr"},   // the icon script of the category
        {0, 9, 39, 0, 0, "clover.spr"},          // materials keep their file
        {0, 9, 35, 3, 0, "cookie_icon.spr"},
        {0, 1, 9, 0, 0, ""},
        {1, 0, 0, 0, 0, "drop_icon.spr"}, {2, 0, 0, 0, 0, "drop_icon.spr"}, {3, 0, 0, 0, 0, "icon_stamp_a.spr"},
        {4, 0, 0, 0, 0, "drop_icon.spr"}, {5, 0, 0, 0, 0, "drop_icon.spr"},
        {6, 7, 0, 0, 2, "spring_box_big.spr"}, {6, 7, 0, 0, 1, "spring_box_icon.spr"}, {6, 7, 0, 0, 0, "spring_box.spr"},
        {6, 8, 0, 0, 0, ""},
        {7, 0, 0, 0, 0, "clover.spr"},
        {8, 0, 0, 0, 0, "hotel_icon_petcard_c.spr"}, {9, 0, 0, 0, 0, "icon_mileage_a.spr"},
        {10, 101, 0, 0, 0, "peticon0003.spr"},
        {11, 4, 0, 0, 0, "icon_couponb.spr"},
        {12, 3, 0, 0, 0, "goods5_2.spr"},        // card 3 is the store's index 2
        {100, 0, 0, 0, 0, "npc_card009.spr"},
        {117, 0, 0, 0, 0, "goods5_2.spr"},       // group 2 of the cards
        {203, 0, 0, 4, 0, "npc_billboard0003.spr"},
        {302, 0, 0, 0, 0, "magic_box.spr"},
        {999, 0, 0, 0, 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(buffs().setWndImgGtype(nullptr, c.kind, c.value, c.subtype, c.frame, false, c.size), c.file)
            << "kind " << c.kind << " value " << c.value;
}

// Sets one real window to different rewards in turn and checks the file, the frame, the scale and
// the position of its sprite.
TEST_F(RewardTest, WindowShowsTheIconAndPlacesItByKind)
{
    writeSprite("drop_icon.spr", 16, 20);
    writeSprite("obj_table_icon.spr", 16, 1);
    writeSprite("rug_icon.spr", 16, 1);
    writeSprite("hotel_icon_petcard_c.spr", 16, 1);
    writeSprite("peticon0003.spr", 16, 1);
    // The buff kind picks the frame, so value 5 needs a script of six frames.
    writeSprite("icon_couponb.spr", 16, 6);
    // The only sprite here larger than the 40-point window, so it has to be shrunk, to 40 / 64 =
    // 0.625.
    writeSprite("icon_stamp_a.spr", 64, 1);
    CZQBaseSpriteWnd* slot = slotWindow();
    auto* icon = dynamic_cast<CZQImageWnd*>(slot->WndAtIndex(kSlotIcon));
    // The cast gives null if the control is missing or of another class, and the loop below uses
    // the pointer without asking again.
    ASSERT_NE(icon, nullptr);

    struct Case {
        int kind, value;
        bool fit;
        const char* file;
        unsigned frame;
        bool placed;   // brought to the window's corner by its anchor
        float scale;
    };
    // The first two rows are the same reward with and without fit: unfitted it keeps scale 1 and
    // stays centred, fitted it grows to 2.5 and moves to the corner. The other rows show the kinds
    // that depart from this, either fitted without the flag or fitted without being moved.
    const Case cases[] = {
        {1, 0, false, "drop_icon.spr", 8, false, 1.0f},        // smaller than the window: left as it is
        {1, 0, true, "drop_icon.spr", 8, true, 2.5f},
        {0, 1, true, "obj_table_icon.spr", 0, true, 2.5f},
        {0, 78, true, "rug_icon.spr", 0, false, 2.5f},         // rugs keep their place
        {8, 0, false, "hotel_icon_petcard_c.spr", 0, true, 2.5f},  // always fitted and placed
        {10, 101, true, "peticon0003.spr", 0, false, 2.5f},
        {11, 5, false, "icon_couponb.spr", 5, false, 2.5f},   // fitted, not placed
        {3, 0, false, "icon_stamp_a.spr", 0, true, 0.625f},   // larger than the window: placed
    };
    // The window is the same for all rows, so each call also has to replace the sprite, scale and
    // place left by the row before.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " fit " << c.fit);
        // Subtype 1 is passed every time; the rows of kind 0 need it, as the table and the rug are
        // both item 1 of their lists.
        EXPECT_EQ(buffs().setWndImgGtype(icon, c.kind, c.value, 1, 0, c.fit, 0), c.file);
        // A missing sprite ends the test here, before the checks below use it.
        ASSERT_NE(icon->getWndSprite(), nullptr);
        EXPECT_EQ(icon->getSprFileName(), c.file);
        EXPECT_EQ(icon->getWndSprite()->getCurFrame(), c.frame);
        // A centred sprite has x = 20, half of the 40-point window.
        EXPECT_NEAR(icon->getWndSprite()->getScaleX(), c.scale, 1e-4);
        // Placed by its anchor (0, 0) at the left edge; otherwise centred.
        EXPECT_NEAR(icon->getWndSprite()->getPositionX(), c.placed ? 0.0f : 20.0f, 1e-3);
    }
}

// This variant hands the sprite out through a pointer to the caller's pointer and returns the file
// name. The three calls show the possible pairs: name and sprite, name without sprite, and
// neither.
TEST_F(RewardTest, SpriteVariant)
{
    writeSprite("drop_icon.spr", 16, 20);
    // The shop answers a file that can be loaded, so the empty result for kind 12 at the end
    // cannot be put down to a missing picture.
    shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.link([](int, int, int, int) { return std::string("drop_icon.spr"); });
    CZQBaseSprite* sprite = nullptr;
    EXPECT_EQ(buffs().setWndImgGtype_for_sprite(&sprite, 4, 0, 0, 0, 0), "drop_icon.spr");
    ASSERT_NE(sprite, nullptr);
    // Kind 4 is frame 18 of the shared drop_icon strip.
    EXPECT_EQ(sprite->getCurFrame(), 18u);

    // The value is the address of the variable itself: not null, but no sprite either. The call
    // has to overwrite it without using or releasing what it points to.
    sprite = reinterpret_cast<CZQBaseSprite*>(&sprite);  // anything left there is replaced
    EXPECT_EQ(buffs().setWndImgGtype_for_sprite(&sprite, 9, 0, 0, 0, 0), "icon_mileage_a.spr");
    EXPECT_EQ(sprite, nullptr) << "the file cannot be loaded";
    // The previous call left null, so the pointer is filled again; otherwise a null afterwards
    // would prove nothing.
    sprite = reinterpret_cast<CZQBaseSprite*>(&sprite);
    EXPECT_EQ(buffs().setWndImgGtype_for_sprite(&sprite, 12, 1, 0, 0, 0), "");
    EXPECT_EQ(sprite, nullptr) << "NPC cards have no sprite";
}

// Fills a slot from a package cell and checks the three controls together. The count goes either
// into the name label on a second line or into the count label, depending on the flag.
TEST_F(RewardTest, PackageSlotShowsIconNameAndCount)
{
    // Four frames are needed because the strip is asked for frame 0 by kind 1, frame 1 by kind 2
    // and frame 3 by kind 12.
    writeSprite("package_icon_a.spr", 16, 4);
    writeSprite("obj_table.spr", 16, 1);
    writeSprite("magic_box.spr", 16, 3);
    writeSprite("npc_billboard_face002.spr", 16, 4);
    shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.link(
        [](int, int, int, int) { return std::string("package_icon_a.spr"); });
    CZQBaseSpriteWnd* slot = slotWindow();
    auto* icon = dynamic_cast<CZQImageWnd*>(slot->WndAtIndex(kSlotIcon));
    auto* name = dynamic_cast<CZQLabelTTFWnd*>(slot->WndAtIndex(kSlotName));
    auto* count = dynamic_cast<CZQLabelTTFWnd*>(slot->WndAtIndex(kSlotCount));
    ASSERT_TRUE(icon && name && count);

    // The last number of a cell is the amount. A scale of 0 means that the scale is not checked in
    // that row.
    struct Case {
        tagPACKAGECELL cell;
        bool withCount;
        const char* file;  // "" : no picture
        unsigned frame;
        float scale;
        const char* name;
        const char* count;
    };
    // With the flag, 1500 coins become "Coins" and "1,500" on two lines and the count label is
    // left alone; without it, the label gets the bare number. Kind 12 puts its amount into the
    // name label even without the flag. The billboard cell asks for frame 3 and shows frame 2,
    // counted from 0. Kind 302 is scaled to 2.66 with the flag and 2.5 without.
    const Case cases[] = {
        {{1, 0, 0, 0, 1500}, true, "package_icon_a.spr", 0, 2.5f, "Coins\n1,500", "-"},
        {{2, 0, 0, 0, 7}, false, "package_icon_a.spr", 1, 2.5f, "Gold", "7"},
        {{0, 1, 1, 0, 2}, false, "obj_table.spr", 0, 2.5f, "Table", "2"},  // the category file itself
        {{3, 0, 0, 0, 4}, false, "", 0, 0, "", "4"},
        {{12, 2, 0, 0, 3}, false, "package_icon_a.spr", 3, 0, "3", "-"},    // only the count
        {{201, 2, 0, 3, 1}, false, "npc_billboard_face002.spr", 2, 2.5f, "Npc2", "1"},
        {{302, 0, 0, 0, 2}, true, "magic_box.spr", 2, 2.66f, "Magic lamp\n2", "-"},
        {{302, 0, 0, 0, 2}, false, "magic_box.spr", 2, 2.5f, "Magic lamp", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.cell.kind << " count flag " << c.withCount);
        // The dash marks the label, so a row that expects "-" proves that the call did not touch
        // it.
        count->setString("-");
        buffs().fnSettingImgAndName(&c.cell, &icon, &name, c.withCount, &count);
        // Kind 3 has no picture and must hide the icon the row before showed; the next row must
        // bring it back.
        EXPECT_EQ(icon->isVisible(), *c.file != 0);
        if (*c.file) {
            EXPECT_EQ(icon->getSprFileName(), c.file);
            ASSERT_NE(icon->getWndSprite(), nullptr);
            EXPECT_EQ(icon->getWndSprite()->getCurFrame(), c.frame);
            if (c.scale > 0) {
                EXPECT_NEAR(icon->getWndSprite()->getScaleX(), c.scale, 1e-4);
            }
        }
        EXPECT_EQ(name->getString(), c.name);
        EXPECT_EQ(count->getString(), c.count);
    }
}

// Calls fnEffectActionUI for different kinds and looks at the nodes it adds to a layer owned by
// the test.
TEST_F(RewardTest, FlyOutEffects)
{
    // The effects copy the icon a reward shows; what they put on the controller's layer is what
    // the player sees fly.
    writeSprite("drop_icon.spr", 16, 30);
    for (const char* name : {"ticket_icon.spr", "obj_table_icon.spr", "hotel_icon_petcard_c.spr", "icon_stamp_a.spr"})
        writeSprite(name, 16, 1);
    // Kind 7 flies with the frame it is given, 2 here, so three frames are the least that will do.
    writeSprite("clover_icon.spr", 16, 3);
    // Card 4 is asked for as index 3, which the link below turns into card3.spr, and it is shown
    // at frame 3.
    writeSprite("card3.spr", 16, 4);
    engine::RefPtr<engine::Node> layer(engine::Node::create());
    // Adds the nodes to the test's layer with their order and tag, so they can be inspected after
    // the call.
    uiApi().CZQWndControler.addChild.link([&](engine::Node* node, int z, int tag) {
        layer->addChild(node, z, tag);
        return true;
    });
    shopApi().CSNGNewMagicShopWnd.fnGachaObjImgFileName.link(
        [](int, int index, int, int) { return "card" + std::to_string(index) + ".spr"; });
    struct Case {
        int kind, value, subtype, frame;
        const char* flight;  // "script:frame" of the icon, "" for none
        engine::Point from;
        float scale;
    };
    // The first point is the one passed to every call. Kinds 8 and 12 do not start from it but
    // from the centre.
    const engine::Point at{10, 20}, centre{400, 240};
    const Case cases[] = {
        {0, 74, 1, 0, "ticket_icon.spr:0", at, 0.2f},
        {0, 1, 1, 0, "obj_table_icon.spr:0", at, 1.0f},
        {1, 0, 0, 0, "drop_icon.spr:8", at, 1.0f},
        {2, 0, 0, 0, "drop_icon.spr:0", at, 1.0f},
        {3, 0, 0, 0, "icon_stamp_a.spr:0", at, 1.0f},
        {4, 0, 0, 0, "drop_icon.spr:18", at, 1.0f},
        {5, 0, 0, 0, "drop_icon.spr:19", at, 1.0f},
        {7, 0, 0, 2, "clover_icon.spr:2", at, 1.0f},
        {8, 0, 0, 0, "hotel_icon_petcard_c.spr:0", centre, 1.0f},
        {12, 4, 0, 0, "card3.spr:3", centre, 1.0f},
        {6, 7, 0, 0, "", at, 0},
        {10, 101, 0, 0, "", at, 0},
        {203, 0, 0, 1, "", at, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "kind " << c.kind);
        // Emptied before each call, so the number of children belongs to this reward alone.
        layer->removeAllChildren();
        buffs().fnEffectActionUI(c.kind, c.value, c.subtype, c.frame, 3, {10, 20});
        // Gachas, pets and billboards have no flight, and then the number sign must not appear
        // either.
        if (!*c.flight) {
            EXPECT_EQ(layer->getChildrenCount(), 0u);
            continue;
        }
        // Checked before child 0 is taken; the icon is added first and the sign after it.
        ASSERT_EQ(layer->getChildrenCount(), 2u) << "the icon and its number sign";
        auto* icon = dynamic_cast<CZQBaseSprite*>(layer->getChildren().at(0));
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->getSpriteInfo()->scriptName + ":" + std::to_string(icon->getCurFrame()), c.flight);
        // Raised by 10 and jittered by at most 10 either way.
        EXPECT_NEAR(icon->getPosition().x, c.from.x, 10.001);
        // For a start at (10, 20) this allows x from 0 to 20 and y from 20 to 40, with a little
        // room for rounding.
        EXPECT_NEAR(icon->getPosition().y, c.from.y + 10, 10.001);
        EXPECT_NEAR(icon->getScaleX(), c.scale, 1e-4);
    }
    layer->removeAllChildren();
}
