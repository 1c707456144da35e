// Sprites built from the packed sample data, animated by the director frame by frame.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/AnimateEx.h"
#include "data/BinaryFrameList.h"
#include "data/CLoadData.h"
#include "data/CZQBaseSprite.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQPetData.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "data/SpriteFrameEx.h"
#include "data/TableFile.h"
#include "engine/platform/AudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/SettingsStore.h"
#include "engine/render/LabelAtlas.h"
#include "engine/render/SceneDump.h"
#include "test_spr_fixture.h"

namespace {

// Gives each test a fresh registry and empty sprite caches. The read manager and the frame lists
// are process-wide, so records read from a pack by one test would still answer the next; they are
// cleared on both sides of every test, and a test has to load what it needs itself.
class SampleSpriteTest : public spritetest::SpriteTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up before the caches and the registry are touched and goes down
        // after them, so TearDown undoes these steps with the base last.
        SpriteTest::SetUp();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        BinaryFrameList::forgetLoaded();
        m_registry = new CZQLoadingSpriteMemMgr();
    }
    void TearDown() override
    {
        // The registry is created in SetUp and given up here through release(), not delete.
        m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        BinaryFrameList::forgetLoaded();
        SpriteTest::TearDown();
    }

    CZQLoadingSpriteMemMgr* m_registry = nullptr;
};

} // namespace

// Plays one effect for exactly its length: 16 ticks at 40 a second are 0.4 s, the sum of four
// frames of 0.1 s. The sprite has to hang in the running scene, because the ticks reach it from
// there and the scene dump is read back as a second witness of its opacity.
TEST_F(SampleSpriteTest, EffectPackSpriteStepsThroughItsFramesOncePerDelay)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    BinaryFrameList::load("Data/Effect/acquire_eff.bplist");
    engine::SettingsStore::instance().setBool("IsFX", true);

    CZQBaseSprite* sprite = CZQBaseSprite::create("acquire_eff.spr");
    ASSERT_NE(sprite, nullptr);
    ASSERT_EQ(sprite->getAniFrames().size(), 4u);
    sprite->setNotCurling(true);
    runScene()->addChild(sprite);
    sprite->StartAnimation();

    // Four frames of 0.1 s at 40 ticks a second: frame by frame, never skipping, about four
    // ticks each (the boundary tick falls either side of a frame's end by rounding).
    std::vector<int> ticksPerFrame(4, 0);
    // Starting at 0 makes the first tick obey the same rule as the others: the index stays or
    // grows by one. A jump from 0 to 2 fails, and so does a wrap from 3 back to 0.
    unsigned last = 0;
    for (int i = 0; i < 16; ++i) {
        tick(1);
        const unsigned index = sprite->getAnimation()->getIndex();
        // Must stop the test, not just report, since the index is used on ticksPerFrame a few
        // lines down.
        ASSERT_LT(index, 4u);
        ASSERT_TRUE(index == last || index == last + 1) << "tick " << i << ": " << last << " -> " << index;
        last = index;
        ++ticksPerFrame[index];
    }
    // The last frame is left out because the run ends inside it. If the first three take 4 or 5
    // ticks each, they use 12 to 15 of the 16, which leaves 1 to 4 for frame 3.
    for (int f = 0; f < 3; ++f) {
        EXPECT_GE(ticksPerFrame[f], 4) << "frame " << f;
        EXPECT_LE(ticksPerFrame[f], 5) << "frame " << f;
    }
    EXPECT_EQ(last, 3u);

    // The last frame's transparency (alpha 120) is what the player sees.
    EXPECT_EQ(sprite->getOpacity(), 255 - 120);
    // The same 255 - 120 = 135, this time looked up in the dump of the whole scene, so a sprite
    // that holds the value but is not shown with it is noticed.
    const std::string dump = engine::SceneDump::running();
    EXPECT_NE(dump.find("opacity=135"), std::string::npos) << dump;

    // The sound of the pass plays once, after its moment of 0.1 s.
    int plays = 0;
    // Each matching call adds 1, as the condition is a bool. The file is matched by part of its
    // name, so a folder in front of it does not matter.
    for (const auto& call : engine::AudioEngine::instance().calls())
        plays += call.op == "playEffect" && call.file.find("gain_exp.mp3") != std::string::npos;
    EXPECT_EQ(plays, 1);
}

// No pack is read in this test, and the cleared read manager is what gives it meaning: with
// records left from an earlier test, create() could succeed without going through the registry.
TEST_F(SampleSpriteTest, UiPackRecordsBuildWithoutTheirPackBeingReadFirst)
{
    // The registry alone names the pack; the record is read from it on demand.
    for (const char* name : {"button_ok.spr", "search_board_a.spr", "MessageBG.spr"})
        m_registry->AddPackerMem("Data/Pack/UI_NEW2.Pack", name);
    for (const char* name : {"button_ok.spr", "search_board_a.spr", "MessageBG.spr"}) {
        CZQBaseSprite* sprite = CZQBaseSprite::create(name);
        EXPECT_NE(sprite, nullptr) << name;
    }
}

// A presence check over scripts, glyphs, sounds and images that effects refer to by name. The
// names are literals here, so renaming a sample file means changing this list as well.
TEST_F(SampleSpriteTest, EffectScriptsAndTheNumberMapAreInTheSampleData)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    BinaryFrameList::load("Data/Effect/acquire_eff.bplist");
    for (const char* name : {"drop_icon.spr", "light_enter_a.spr", "acquire_eff.spr", "machine_eff.spr",
                             "star_eff01.spr", "star_eff02.spr", "eff_garden_a.spr", "icon_stamp_a.spr",
                             "icon_bus_a.spr", "hotel_icon_petcard_c.spr", "light_circle_orange_a.spr",
                             "icon_plus_machinebuff.spr", "pet_collect_slot_a.spr", "errand_bubble_b.spr",
                             "errand_bubble.spr", "NPC_table_ob.spr", "cafe_oven_ani.spr", "machineeff_fodder.spr"}) {
        CZQBaseSprite* sprite = CZQBaseSprite::create(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_FALSE(sprite->getAniFrames().empty()) << name;
    }
    // Every drop kind the effects name is a frame of its own.
    CZQBaseSprite* drops = CZQBaseSprite::create("drop_icon.spr");
    ASSERT_NE(drops, nullptr);
    // Frames count from 0, so 29 frames are the least that make frame 28, chosen next, a real one.
    EXPECT_GE(drops->getAniFrames().size(), 29u);
    drops->ChangeFrame(28);
    EXPECT_EQ(drops->getCurFrame(), 28);
    // The table's order display: frame 2 is the left-over look, the others served items.
    CZQBaseSprite* served = CZQBaseSprite::create("NPC_table_ob.spr");
    ASSERT_NE(served, nullptr);
    // Frame 2 needs at least three frames.
    EXPECT_GE(served->getAniFrames().size(), 3u);

    // The number signs' character map holds "+", "-" and the digits.
    engine::LabelAtlas* label = engine::LabelAtlas::create("+-0123456789", "Data/images/aUI/score_event.png", 25, 36, 40);
    ASSERT_NE(label, nullptr);
    engine::Rect cell;
    // The std::string matters: a range-for over the bare literal would also visit its closing zero
    // character and ask the label for a cell for it.
    for (char c : std::string("+-0123456789"))
        EXPECT_TRUE(label->cellFor(static_cast<unsigned char>(c), cell)) << c;

    // The sounds the effects play are files of the data tree.
    for (const char* sound : {"Data/Sound/gain_exp.mp3", "Data/Sound/gain_gold.mp3", "Data/Sound/yarro_win_SE_Sys02.mp3"})
        EXPECT_TRUE(engine::FileUtils::instance().isFileExist(engine::FileUtils::instance().fullPathForFilename(sound)))
            << sound;
    // The lock the unusable chairs, tables and counters show.
    EXPECT_TRUE(engine::FileUtils::instance().isFileExist(
        engine::FileUtils::instance().fullPathForFilename("Data/images/effect/chair_lock0001.png")));
}

// Joins three sources: the object table gives type, subtype and frame number, the categories turn
// type and subtype into a sprite name, and the object pack supplies that sprite. A mismatch
// between any two shows up with the row's name in the trace.
TEST_F(SampleSpriteTest, EverySampleObjectRowFindsItsPictureInTheObjectPack)
{
    CZQObjectData table;
    CZQObjectInfo categories;
    ASSERT_TRUE(table.Create("Data/ObjectData.csv"));
    ASSERT_TRUE(categories.Create("Data/Object.xml"));
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Object.Pack", true);

    // Every row the categories give a picture: its frame is in the picture and carries the hit
    // rectangles the object's tap test reads. Rows of types without a category (the gacha goods)
    // are never placed.
    std::set<int> types;
    for (int group = 0; group < table.getGroupCount(); ++group) {
        // Indices may have gaps, so a null row is skipped and does not end the scan. Rows at index
        // 256 or above in a group would not be looked at.
        for (int index = 0; index < 256; ++index) {
            const ObjData* row = table.getObjData(group, index);
            // The null test comes first, since the second half reads the row's type.
            if (!row || !categories.getCategory(row->getType()))
                continue;
            const std::string file = categories.getFilename(row->getType(), row->getSubtype());
            SCOPED_TRACE(row->getLogName() + " " + file);
            ASSERT_FALSE(file.empty());
            CZQBaseSprite* picture = CZQBaseSprite::create(file.c_str());
            ASSERT_NE(picture, nullptr);
            // Guards the indexing in the next check; a frame number equal to the frame count is
            // already one too many.
            ASSERT_LT(row->getSpriteframe(), picture->getAniFrames().size());
            EXPECT_FALSE(picture->getAniFrames()[row->getSpriteframe()]->hitRects().empty());
            // Collected only after the row has passed the filter and the assertions above, so the
            // set holds types that were really examined.
            types.insert(row->getType());
        }
    }
    // Skipped rows make no noise in the loop, so the exact set is what notices a type that lost
    // its category or all its rows. Adding a type with a category to the sample table means adding
    // its number here.
    EXPECT_EQ(types, (std::set<int>{2, 3, 4, 5, 8, 9, 10, 11, 12, 13, 14, 15, 16, 20, 29, 39, 42, 43, 44, 45, 49, 51, 52,
                                    53, 55, 56, 57, 61, 62, 63, 67, 68, 69, 70, 73, 74, 75, 76, 77, 78, 79, 81}));

    // A chair is drawn in two halves: its back half is the front's name cut before "front" with
    // "back.spr" after it, frame for frame; the guest's back rest follows the same rule.
    const std::string front = categories.getFilename(11, 1);
    // Everything from "front" on is dropped, extension included, which is why both tails bring
    // their own ".spr". A name such as "x_front.spr" gives "x_back.spr" and "x_backRest.spr".
    const std::size_t cut = front.find("front");
    ASSERT_NE(cut, std::string::npos) << front;
    CZQBaseSprite* frontHalf = CZQBaseSprite::create(front.c_str());
    ASSERT_NE(frontHalf, nullptr);
    for (const char* tail : {"back.spr", "backRest.spr"}) {
        const std::string half = front.substr(0, cut) + tail;
        CZQBaseSprite* other = CZQBaseSprite::create(half.c_str());
        ASSERT_NE(other, nullptr) << half;
        EXPECT_EQ(other->getAniFrames().size(), frontHalf->getAniFrames().size()) << half;
    }
    // The localization object is shared, not owned by the tables in this test, so it is dropped by
    // hand and the next test starts without it.
    CZQLocalizaion::DeleteShareLocalizaion();
}

// Follows a pet from its data row to finished sprites: the row names the packs and the worn looks,
// the catalogue turns part, look and motion into file names, and the registry and read manager
// supply the script record. The sprite is then assembled by hand from that record, without
// CZQBaseSprite::create.
TEST_F(SampleSpriteTest, EveryWornPetPartBuildsFromItsPackAndSheetAsThePetBuildsIt)
{
    CLoadData catalogue;
    CZQPetData pets;
    ASSERT_TRUE(pets.Create("Data/PetData.csv"));
    // Every motion a pet plays by number, in every look a sample kind wears or draws at random.
    const std::vector<int> motions = {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 23, 24, 35, 40, 41, 42, 43, 44};
    // Expected cell size by part name. The lookup below uses at(), which throws for a name not
    // listed, so a sample pet wearing a new kind of part fails until its size is entered here.
    const std::map<std::string, engine::Size> cells = {{"body", {64, 48}}, {"head", {48, 48}}, {"tail", {32, 32}},
                                                       {"ear", {32, 16}},  {"fur_a", {48, 32}}, {"spot", {32, 32}},
                                                       {"hat", {32, 16}}};
    // Look numbers count from 1 within a part, in the order the entries were inserted, which a
    // multimap keeps for equal keys. For look 2 the first entry is passed at n = 1 and the second
    // returned at n = 2. Look 0, or a number beyond the last entry, gives null.
    auto lookOf = [&](int part, int look) -> const _PETSPRINFO* {
        auto range = catalogue.m_mmLookSpr.equal_range(static_cast<uint16_t>(part));
        for (int n = 1; range.first != range.second; ++range.first, ++n)
            if (n == look)
                return &range.first->second;
        return nullptr;
    };
    int built = 0;
    for (int kind : {101, 102, 201}) {
        SCOPED_TRACE(kind);
        PetData* row = pets.getPetData(kind);
        ASSERT_NE(row, nullptr);
        CZQSprPacker::getPacker()->ReadSprGamePacker(row->getPack(), false);
        // The costume pack is optional; a kind without one has an empty name and nothing is read
        // for it.
        if (!row->getCos().empty())
            CZQSprPacker::getPacker()->ReadSprGamePacker(row->getCos(), false);
        std::vector<std::pair<int, int>> worn;
        for (const PetData::LOOK& look : row->getLooks())
            worn.emplace_back(look.part, look.look);
        // The random looks of a part are numbered from 1 and end at the first answer that is not
        // positive. A look that is also in the fixed list goes in twice, which only repeats its
        // checks.
        for (int part : {7, 9, 6, 8})
            for (int n = 1; pets.getRandomPartsLooks(kind, part, n) > 0; ++n)
                worn.emplace_back(part, pets.getRandomPartsLooks(kind, part, n));
        ASSERT_GE(worn.size(), 6u);
        for (auto [part, look] : worn) {
            ASSERT_LT(static_cast<std::size_t>(part), catalogue.m_vtPartName.size());
            const _PETSPRINFO* files = lookOf(part, look);
            ASSERT_NE(files, nullptr) << "part " << part << " look " << look;
            const std::string& partName = catalogue.m_vtPartName[static_cast<std::size_t>(part)];
            // Parts 14 to 26 are costume parts and come from the row's second pack, the others
            // from its main pack: part 6 uses getPack(), part 14 getCos().
            const std::string pack = part >= 14 && part <= 26 ? row->getCos() : row->getPack();
            for (int motion : motions) {
                const std::string& motionName = catalogue.m_vtMotionName[static_cast<std::size_t>(motion)];
                // With the look's spr "a", motion "b" and part "head" this asks for
                // "a_b_head.spr". The image pattern below is built the same way, from the look's
                // png name.
                const std::string script = files->spr + "_" + motionName + "_" + partName + ".spr";
                SCOPED_TRACE(script);
                // The test adds no names to the registry itself, so this checks that it already
                // knows the script and agrees with the pack worked out from the part number.
                const std::string* packOfName = m_registry->getPackerName(script);
                ASSERT_NE(packOfName, nullptr);
                EXPECT_EQ(*packOfName, pack);
                CZQSpriteReadInfo* record = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(pack, script);
                ASSERT_NE(record, nullptr);
                // The record has to name its frame list and images before the sprite is built from
                // it. "%04d" is the frame number padded to four digits, so 7 becomes "0007".
                record->setFileName("Data/images/char/" + files->plist + ".bplist");
                record->setRealFileName(files->png + "_" + motionName + "_" + partName + "%04d.png");
                auto* sprite = new CZQBaseSprite();
                ASSERT_TRUE(sprite->AddSpriteScriptReadInfo(script.c_str(), record));
                sprite->retain();
                EXPECT_EQ(sprite->getAniFrames().size(), static_cast<std::size_t>(catalogue.m_vtMotionFrame[motion]));
                EXPECT_EQ(sprite->getContentSize(), cells.at(partName));
                // The body carries the rectangle that the touch test reads, in every frame.
                for (const auto* frame : sprite->getAniFrames())
                    EXPECT_EQ(frame->hitRects().empty(), part != 6);
                sprite->release();
                ++built;
            }
        }
    }
    // Shows that the nested loops reached at least one sprite; the count is not exact because
    // duplicates in the worn list are counted too.
    EXPECT_GT(built, 0);
    CZQLocalizaion::DeleteShareLocalizaion();
}

// The numbers are minimums, compared with >=, so scripts may gain frames freely. They may not
// shrink below the highest frame addressed: 3 for care_icon.spr covers frames 0 to 2.
TEST_F(SampleSpriteTest, PetEffectScriptsAndImagesAreInTheSampleData)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    // Frame counts that the pets address by number; the rest need a frame to show.
    const std::vector<std::pair<const char*, std::size_t>> scripts = {
        {"pet_shadow.spr", 1},         {"breed_heart.spr", 1},        {"lvup_eff.spr", 1},
        {"lvup_text.spr", 1},          {"levelup_heart.spr", 1},      {"care_icon.spr", 3},
        {"pettoy_icon.spr", 1},        {"eff_speedy_dust.spr", 4},    {"pet_match_effect01.spr", 1},
        {"pet_match_effect02.spr", 1}, {"pet_match_effect03.spr", 1}, {"pet_match_effect04.spr", 1},
        {"pet_match_effect05.spr", 1}, {"pet_baloon_za.spr", 1},      {"pet_baloon_zb.spr", 1},
        {"eff_baloonicon_a.spr", 8},   {"eff_baloondust_a.spr", 1},   {"care_fly_ani.spr", 1},
        {"care_sleep_effect.spr", 1},  {"care_bath_ani.spr", 1},      {"cafe_food.spr", 1},
        {"errand_bubble.spr", 1},      {"mark_pettrain.spr", 1},      {"eff_favor_purple.spr", 1},
        {"profile_balloon.spr", 1},    {"drop_icon.spr", 15},
    };
    for (const auto& [name, frames] : scripts) {
        CZQBaseSprite* sprite = CZQBaseSprite::create(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GE(sprite->getAniFrames().size(), frames) << name;
    }
    for (const char* image : {"Data/images/effect/pet_match_foot.png", "Data/images/aUI/gageback_pet.png",
                              "Data/images/aUI/gage_pethp.png", "Data/images/aUI/gage_petexp.png",
                              "Data/images/aUI/avata_bg.png", "Data/images/aUI/profile_npc01_pic.png",
                              "Data/images/aUI/profile_default_pic.png", "Data/images/effect/speech_balloon_big01.png"})
        EXPECT_TRUE(engine::FileUtils::instance().isFileExist(engine::FileUtils::instance().fullPathForFilename(image)))
            << image;
}

// The guest counterpart of the pet test, with two differences: all parts come from one pack, and
// the looks are gathered from the whole guest list before anything is built.
TEST_F(SampleSpriteTest, EveryWornGuestPartBuildsFromTheNpcPackAndItsSheet)
{
    CLoadData catalogue;
    std::optional<CsvReader> list = ReadCsvTable("Data/GuestList.csv", {"Index"});
    ASSERT_TRUE(list);
    const std::string pack = "Data/Pack/NPC.Pack";
    CZQSprPacker::getPacker()->ReadSprGamePacker(pack.c_str(), false);
    // The look columns and the part each dresses; every motion a guest plays by number.
    const std::pair<const char*, int> columns[] = {{"Pants_Looks", 0}, {"Shirt_Looks", 1}, {"Face_Looks", 2},
                                                   {"Eye_Looks", 3},   {"Hair_Looks", 4},  {"Ear_Looks", 9},
                                                   {"Cap_Looks", 5},   {"Tail_Looks", 7},  {"Head_Looks", 8},
                                                   {"Ani_Looks", 13}};
    const std::vector<int> motions = {1, 2, 3, 4, 5, 17, 18, 19, 20, 21, 22, 25, 26, 27, 28, 39};
    const std::map<std::string, engine::Size> cells = {{"pants", {40, 32}}, {"shirt", {48, 40}}, {"face", {32, 24}},
                                                       {"hair", {48, 24}},  {"cap", {40, 20}},   {"head", {40, 40}}};
    // A set, because many guests may share a look; each pair of part and look is built once, and
    // the exact total at the end depends on that.
    std::set<std::pair<int, int>> worn;
    // Row 0 is passed over. A value of 0 or less in a look column means there is nothing to build
    // for that part.
    for (int r = 1; r < list->getRowCount(); ++r)
        for (const auto& [column, part] : columns)
            if (list->getDataInt(r, column) > 0)
                worn.emplace(part, list->getDataInt(r, column));
    ASSERT_GE(worn.size(), 6u);

    int built = 0;
    for (auto [part, look] : worn) {
        ASSERT_LT(static_cast<std::size_t>(part), catalogue.m_vtPartName.size());
        auto files = catalogue.m_mmLookSpr.equal_range(static_cast<uint16_t>(part));
        // Has to hold before the iterator moves: advancing past the part's own entries would land
        // on another part's look or on the end. Look 3 moves two steps from the first entry, and
        // the filter above keeps look at 1 or more.
        ASSERT_LE(static_cast<std::size_t>(look), catalogue.m_mmLookSpr.count(static_cast<uint16_t>(part)));
        std::advance(files.first, look - 1);
        const _PETSPRINFO& lookFiles = files.first->second;
        const std::string& partName = catalogue.m_vtPartName[static_cast<std::size_t>(part)];
        for (int motion : motions) {
            const std::string& motionName = catalogue.m_vtMotionName[static_cast<std::size_t>(motion)];
            const std::string script = lookFiles.spr + "_" + motionName + "_" + partName + ".spr";
            SCOPED_TRACE(script);
            const std::string* packOfName = m_registry->getPackerName(script);
            ASSERT_NE(packOfName, nullptr);
            EXPECT_EQ(*packOfName, pack);
            CZQSpriteReadInfo* record = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(pack, script);
            ASSERT_NE(record, nullptr);
            record->setFileName("Data/images/char/" + lookFiles.plist + ".bplist");
            record->setRealFileName(lookFiles.png + "_" + motionName + "_" + partName + "%04d.png");
            auto* sprite = new CZQBaseSprite();
            ASSERT_TRUE(sprite->AddSpriteScriptReadInfo(script.c_str(), record));
            sprite->retain();
            EXPECT_EQ(sprite->getAniFrames().size(), static_cast<std::size_t>(catalogue.m_vtMotionFrame[motion]));
            EXPECT_EQ(sprite->getContentSize(), cells.at(partName));
            // The shirt carries the rectangle that the guest's touch test reads, in every frame.
            for (const auto* frame : sprite->getAniFrames())
                EXPECT_EQ(frame->hitRects().empty(), partName != "shirt");
            sprite->release();
            ++built;
        }
    }
    // Nothing in the loops is skipped, so each pair must yield one sprite per motion: six pairs
    // and 16 motions make 96.
    EXPECT_EQ(built, static_cast<int>(worn.size() * motions.size()));
}

// Walks every look the catalogue lists for the avatar parts, not just those some row wears, so a
// new catalogue entry is covered without touching the test.
TEST_F(SampleSpriteTest, EveryAvatarCostumeLookBuildsFromTheAvatarPackAndItsSheet)
{
    CLoadData catalogue;
    const std::string pack = "Data/Pack/avata.Pack";
    CZQSprPacker::getPacker()->ReadSprGamePacker(pack.c_str(), false);
    const std::map<std::string, engine::Size> cells = {
        {"cos_body", {40, 40}}, {"cos_head", {40, 32}}, {"cos_hand", {24, 24}},  {"cos_tail", {24, 24}},
        {"cos_face", {32, 24}}, {"cos_neck", {32, 16}}, {"cos_extra", {24, 24}}, {"cos_cape", {40, 48}}};
    int built = 0, empty = 0;
    for (uint16_t part : {20, 21, 22, 23, 24, 25, 26, 38}) {
        ASSERT_LT(part, catalogue.m_vtPartName.size());
        const std::string& partName = catalogue.m_vtPartName[part];
        auto looks = catalogue.m_mmLookSpr.equal_range(part);
        // A part without entries would pass the loop below unseen, so an empty range is stopped
        // here.
        ASSERT_NE(looks.first, looks.second) << partName;
        for (auto look = looks.first; look != looks.second; ++look) {
            // An entry without a script name is a look that draws nothing. It is counted, not
            // built, so that the number of such looks stays under check.
            if (look->second.spr.empty()) {
                ++empty;
                continue;
            }
            for (int motion : {45, 46, 47, 48}) {
                const std::string& motionName = catalogue.m_vtMotionName[static_cast<std::size_t>(motion)];
                const std::string script = look->second.spr + "_" + motionName + "_" + partName + ".spr";
                SCOPED_TRACE(script);
                const std::string* packOfName = m_registry->getPackerName(script);
                ASSERT_NE(packOfName, nullptr);
                EXPECT_EQ(*packOfName, pack);
                CZQSpriteReadInfo* record = CZQSpriteReadMgr::SpriteReadMgr()->getSpriteReadInfo(pack, script);
                ASSERT_NE(record, nullptr);
                // Avatar sheets lie in their own folder, unlike the pet and guest sheets under
                // "char"; the rest of the naming is the same.
                record->setFileName("Data/images/avata/" + look->second.plist + ".bplist");
                record->setRealFileName(look->second.png + "_" + motionName + "_" + partName + "%04d.png");
                auto* sprite = new CZQBaseSprite();
                ASSERT_TRUE(sprite->AddSpriteScriptReadInfo(script.c_str(), record));
                sprite->retain();
                EXPECT_EQ(sprite->getAniFrames().size(), static_cast<std::size_t>(catalogue.m_vtMotionFrame[motion]));
                EXPECT_EQ(sprite->getContentSize(), cells.at(partName));
                // The top carries the rectangle of the avatar's touch test.
                for (const auto* frame : sprite->getAniFrames())
                    EXPECT_EQ(frame->hitRects().empty(), partName != "cos_body");
                sprite->release();
                ++built;
            }
        }
    }
    // Looks 5 to 30 are 30 - 5 + 1 = 26. The count runs over all parts, so an empty name turning
    // up in another part changes it too.
    EXPECT_EQ(empty, 26) << "the top's looks 5 to 30 wear nothing";
    EXPECT_GT(built, 0);
}

TEST_F(SampleSpriteTest, GuestEffectScriptsImagesAndSoundAreInTheSampleData)
{
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    // Frame counts the guests address by number (the gauge face shows frame VIP number - 1).
    const std::vector<std::pair<const char*, std::size_t>> scripts = {
        {"pet_match_exclam.spr", 1},  {"pet_snack_npc.spr", 1},     {"order_fonteff.spr", 1},
        {"achieve_star_a.spr", 1},    {"icon_movie.spr", 1},        {"eff_matching_lamp.spr", 1},
        {"eff_matching_down.spr", 1}, {"spark_eff.spr", 2},         {"petmatching_npc.spr", 8},
        {"pet_shadow.spr", 1},        {"levelup_heart.spr", 1},     {"drop_icon.spr", 6},
        {"luckybox.spr", 1},
    };
    for (const auto& [name, frames] : scripts) {
        CZQBaseSprite* sprite = CZQBaseSprite::create(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_GE(sprite->getAniFrames().size(), frames) << name;
    }
    CZQBaseSprite* faces = CZQBaseSprite::create("petmatching_npc.spr");
    ASSERT_NE(faces, nullptr);
    // Frame 7 is the last of the eight required above and stands for VIP number 8.
    faces->ChangeFrame(7);
    EXPECT_EQ(faces->getCurFrame(), 7);

    auto& files = engine::FileUtils::instance();
    // The guest sheet is listed as a pair, image and frame list, as one is of no use without the
    // other.
    for (const char* path :
         {"Data/images/effect/pet_match_pet.png", "Data/images/effect/pet_match_heart.png",
          "Data/images/effect/speech_balloon_big.png", "Data/images/effect/speech_balloon_small.png",
          "Data/images/effect/order_balloon_big.png", "Data/images/effect/speech_balloon_big01.png",
          "Data/images/aUI/gageback_petmatch.png", "Data/images/aUI/gage_petmatch.png",
          "Data/images/char/npc_guest.png", "Data/images/char/npc_guest.bplist", "Data/Sound/yarro_win_SE_Sys01.mp3"})
        EXPECT_TRUE(files.isFileExist(files.fullPathForFilename(path))) << path;
}
