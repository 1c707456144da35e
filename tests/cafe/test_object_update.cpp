// The time-driven side of the interior objects: which kinds run a per-frame update (and that the
// engine's frame loop runs it), pet-toy readiness and expiry on the server clock, the finished
// icons' layout by zoom, the door timer, the mailbox mark, a pet taking a toy, the pet-species
// rule of attraction objects, the product counts and the repair show.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "CafeFixture.h"
#include "app/AppApi.h"
#include "cafe/CSNGCatInnerOrderObj.h"
#include "data/CZQEffectAction.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "data/CZQSpriteReadMgr.h"
#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "pets/PetsApi.h"
#include "quests/QuestsApi.h"
#include "support/EngineFixture.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

namespace {

using cafetest::row;

// Every timestamp below is an offset from this one second, so the age or wait a case describes is
// its difference from kNow and does not depend on when the tests run.
constexpr uint32_t kNow = testsupport::kServedClock;
constexpr uint32_t kDay = 86400;
// Forty of these frames make one second. The frame counts passed to frames() rest on that: 4
// frames are 0.1 s, 40 frames are 1 s.
constexpr float kFrame = 0.025f;

// Pet toys: 2/1 timed with a lifetime of three days, 2/2 timed for ever, 2/3 a sofa for species 2
// only, 2/4 a sofa for every pet; 73/1 an attraction for species 2 with a lifetime.
enum Toy { kTimedToy = 1, kEverToy = 2, kSpeciesSofa = 3, kAnySofa = 4 };

// Fixture that gives each test freshly written object data, a running scene and recorded message
// boxes. Objects come from make() or toy(). A test then either calls Update() by hand, which needs
// no parent for the layer, or calls showLayer() first and lets frames() drive the engine loop.
// Time has two sources here: dt moves timers and actions, while setClock() moves the server clock
// that readiness, lifetimes and builds are compared with. Advancing one does not advance the
// other.
class UpdateTest : public cafetest::CafeTest {
protected:
    // Whether the effect scripts are read (the effects then build).
    virtual bool withEffects() const { return true; }

    // The order matters: the data files are written before the tables that read them are created,
    // and the loading flag is raised last, because Update() does nothing to doors or toys while it
    // is down.
    void SetUp() override
    {
        CafeTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before its members are used.
        if (HasFatalFailure())
            return;
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
        // Held as a raw pointer with its creation reference. TearDown gives that reference back
        // after the base fixture has been torn down.
        m_registry = new CZQLoadingSpriteMemMgr();
        if (withEffects())
            CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);

        std::string csv = cafetest::kHeader;
        // MaxQueue is what gives toy 2/1 its life: 3 here goes with the expiry after three days,
        // or 259200 s. Toy 2/2 has the same chargetime but no MaxQueue, and so does not expire.
        csv += row({{"groupname", "Toys"}, {"type", "2"}, {"index", "1"}, {"subtype", "1"}, {"chargetime", "60"}, {"MaxQueue", "3"}});
        csv += row({{"type", "2"}, {"index", "2"}, {"subtype", "2"}, {"chargetime", "60"}});
        // The rows of the two species-bound objects, 2/3 and 73/1, carry IngIndex2 and Amount2.
        // Sofa 2/4 leaves both out and takes any pet.
        csv += row({{"type", "2"}, {"index", "3"}, {"subtype", "3"}, {"IngIndex2", "5"}, {"Amount2", "2"}});
        csv += row({{"type", "2"}, {"index", "4"}, {"subtype", "4"}});
        csv += row({{"type", "73"}, {"index", "5"}, {"subtype", "1"}, {"IngIndex2", "5"}, {"Amount2", "2"}, {"MaxQueue", "3"}});
        int index = 1;
        // Elements of a braced list are evaluated left to right, so the group name is chosen
        // before index++ takes effect: the first row opens the group "Kinds" and the others carry
        // -1. Fifteen types use up indexes 1 to 15, which leaves 16 for the machine row that
        // follows.
        for (int type : {4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 20, 29, 44, 45, 78})
            csv += row({{"groupname", index == 1 ? "Kinds" : "-1"}, {"type", std::to_string(type)}, {"index", std::to_string(index++)},
                        {"subtype", "1"}});
        // A machine that is built on the map in ten minutes.
        csv += row({{"type", "29"}, {"index", std::to_string(index++)}, {"subtype", "2"}, {"category", "1"}, {"subcategory", "1"},
                    {"BuildTime", "600"}, {"workspacex", "2"}, {"workspacey", "2"}});
        // Three products of type 9. The first two share subtype 20 and differ in spriteframe
        // alone, which lets the count test show that the frame is part of a product's identity.
        csv += row({{"groupname", "Goods"}, {"type", "9"}, {"index", "1"}, {"subtype", "20"}, {"BuildTime", "60"}});
        csv += row({{"type", "9"}, {"index", "2"}, {"subtype", "20"}, {"spriteframe", "1"}, {"BuildTime", "60"}});
        csv += row({{"type", "9"}, {"index", "3"}, {"subtype", "21"}, {"BuildTime", "60"}});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // Resetting first destroys the old table before the new one is constructed. A plain
        // assignment would construct the new table while the old one still lived and run the old
        // destructor last.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));

        // Every kind is drawn with a two-frame script of 64 x 64 (the guests' seats without one).
        std::string categoryIndex = "<Object>";
        // This list must cover each type used in the rows above, since an object finds its sprite
        // file through these entries. Type 9 gets subtypes 20 and 21 to match the goods; the other
        // types get 1 to 4, more than some of them have rows for.
        for (int type : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 20, 29, 44, 45, 73, 78}) {
            const std::string t = std::to_string(type);
            categoryIndex += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
            std::string entries = "<Object>";
            for (int subtype : type == 9 ? std::vector<int>{20, 21} : std::vector<int>{1, 2, 3, 4}) {
                const std::string file = type == 10 || type == 11 ? "obj_seat.spr" : "errand_bubble.spr";
                entries += "<Object_Info Index=\"" + std::to_string(subtype) + "\" ObJectFile=\"" + file + "\" sx=\"1\" sy=\"1\"/>";
            }
            writeResource("Data/Obj_" + t + ".xml", cafetest::enciphered(entries + "</Object>"));
        }
        writeResource("Data/Object.xml", cafetest::enciphered(categoryIndex + "</Object>"));
        writeResource("Data/Language_en.csv", cafetest::enciphered("Index,Text\r\n120,Not this pet\r\n563,Take it away?\r\n"
                                                                   "595,Worn out\r\n859,Another species\r\n"));
        // Dropped after the new language file is in place, so that texts loaded earlier are not
        // used in its stead.
        CZQLocalizaion::DeleteShareLocalizaion();
        categories.reset();
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        ASSERT_NE(cafe_layers::of(ownLayer, true), nullptr);

        scene = engine::Scene::create();
        // The scene runs from here on, but the own layer is not in it yet. Until showLayer() adds
        // it, an object's state changes only through direct calls, which keeps the single-step
        // tests exact.
        engine::Director::instance().runWithScene(scene);
        // Boxes are recorded as "title/body" instead of being opened, so a test can check both the
        // number of messages and their texts.
        uiApi().CZQWndControler.VAZMessageBox.link(
            [this](const std::string& title, const std::string& body, int, engine::Ref*, engine::SEL_CallFuncND) {
                boxes.push_back(title + "/" + body);
            });
        Updata_User_Info::GetInstance()->setGameLodingEnd(true);
    }

    // Undoes SetUp in an order that counts: the layer leaves the scene with cleanup, which stops
    // its actions and schedules, before the base fixture is torn down. The registry is released
    // after that.
    void TearDown() override
    {
        // Reads the instance pointer directly rather than through GetInstance(), so teardown does
        // not depend on the getter and copes with there being no instance.
        if (Updata_User_Info* flag = Updata_User_Info::_instance)
            flag->setGameLodingEnd(false);
        if (ownLayer && ownLayer->getParent())
            ownLayer->removeFromParentAndCleanup(true);
        CafeTest::TearDown();
        if (m_registry)
            m_registry->release();
        CZQSpriteReadMgr::SpriteReadMgr()->Clear();
    }

    // Sets the server clock alone. No frame runs, so an object notices the new time at its next
    // Update() or tick.
    void setClock(uint32_t seconds) { CZQTimer::getShareLocalizaion()->ServerTime = seconds; }

    // Builds an object of the own layer through its manager; `prepare` fills in the record.
    template <class Prepare>
    CSNGCatInnerObj* make(uint32_t id, int type, int subtype, Prepare prepare, bool inven = false)
    {
        // The RefPtr takes its own reference, and the release() after it gives back the one from
        // new. The record then lives exactly as long as its holders.
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setObjsId(id);
        info->setObjType(type);
        info->setObjSubType(subtype);
        // Columns run from 2 to 16 and repeat after fifteen ids: id 1 stands at x = 3, id 15 at x
        // = 2, and id 16 at x = 3 again.
        info->setMapPos({static_cast<float>(2 + id % 15), 3});
        // Runs after the defaults, so it may override them, and before creation, because creation
        // already acts on the record: an expired toy, for instance, is grey as soon as it is
        // built.
        prepare(*info);
        // An inventory object bypasses the manager, so what the manager's path would do must be
        // done by hand: set the file name, initialise, then bind the record. The inventory flag
        // has to come before binding, since whether an update gets scheduled depends on it.
        if (inven) {
            // As the shop and the inventory build theirs: flagged before binding, never placed.
            const CZQObjectInfo* files = CZQObjectInfo::_sm_SharedGameObjInfo;
            info->setFileName(std::string(files->getObjInfo(type, subtype)->getFileName()));
            auto* made = new CSNGCatInnerObj();
            made->handCreatorReferenceToPool();
            engine::RefPtr<CSNGCatInnerObj> object(made);
            object->setInven(true);
            if (!object->init() || !object->CreateInnerObj(info.get()))
                return nullptr;
            // No manager holds this object, so the fixture keeps a reference. Without it the
            // returned raw pointer could dangle.
            kept.push_back(object);
            return object.get();
        }
        // A refused creation gives nullptr, which callers assert on. Otherwise the object is
        // looked up by id, so ids must differ among the placed objects of one test.
        if (!manager()->CreateObject(info.get()))
            return nullptr;
        return manager()->getInnerObj_atId(static_cast<int>(id));
    }
    CSNGCatInnerObj* make(uint32_t id, int type, int subtype = 1, bool inven = false)
    {
        return make(id, type, subtype, [](CSNGObjectInfo&) {}, inven);
    }
    // The two times are independent: builtAt counts towards the lifetime, which matters for
    // kTimedToy, and readyAt is the second from which the ready mark is shown.
    CSNGCatInnerObj* toy(uint32_t id, int subtype, uint32_t builtAt, int32_t readyAt)
    {
        return make(id, 2, subtype, [&](CSNGObjectInfo& info) {
            info.setBuildTime(builtAt);
            info.setGoAttrTime(readyAt);
        });
    }

    // Puts the own layer into the running scene, so that the engine's frame loop drives it.
    void showLayer()
    {
        // Call this once per test: the layer must not have a parent yet. A failed ASSERT returns
        // from this helper alone and the calling test goes on.
        ASSERT_EQ(ownLayer->getParent(), nullptr);
        scene->addChild(ownLayer);
        // A frame of zero length lets the engine take in the new layer without using up any time,
        // so the frame counts that follow start from zero.
        engine::Director::instance().mainLoop(0);
    }
    // Advances the engine by n * 0.025 s. The server clock stays where it is.
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().mainLoop(kFrame);
    }

    ObjData* product(int subtype, int frame) const { return table->FindObjData(9, subtype, frame); }
    // Despite the name, the sign of secondsAgo decides where the product goes. The order time is
    // treated as the moment it is done: 5 or 0 seconds ago counts as finished, while -30 lies half
    // a minute ahead and stays in the making list.
    void finishProduct(CSNGCatInnerObj* machine, ObjData* item, int secondsAgo)
    {
        engine::RefPtr<CProductInfo> p(new CProductInfo());
        p->release();
        // The id is 100 plus the products the machine already has, so ids stay distinct as long as
        // none is taken away: with two finished and one in the making the next is 103.
        p->setProduct_Id(static_cast<uint32_t>(100 + machine->getCompletProducts().size() + machine->getMakingProducts().size()));
        p->setMachine_Id(static_cast<int32_t>(machine->getObjInfo()->getObjsId()));
        p->setProduct_ObjData(item);
        p->setOrderTime(static_cast<int32_t>(kNow) - secondsAgo);
        machine->AddProduct(p.get());
    }

    engine::Scene* scene = nullptr;
    // Strong references to the inventory objects from make(). They are dropped with the fixture
    // itself, after TearDown has run.
    std::vector<engine::RefPtr<CSNGCatInnerObj>> kept;
    std::vector<std::string> boxes;
    CZQLoadingSpriteMemMgr* m_registry = nullptr;
};

// --- which kinds run an update -----------------------------------------------------------------

TEST_F(UpdateTest, OnlyTheKindsWithTimedWorkRunAnUpdate)
{
    // The inventory flag stops the update for doors, mailboxes and production machines, but not
    // for timed pet toys. Within type 2 the subtype decides as well: a timed toy updates and a
    // sofa does not.
    const struct {
        const char* what;
        int type, subtype;
        bool inven;
        bool scheduled;
    } cases[] = {
        {"door", 14, 1, false, true},
        {"door in the inventory", 14, 1, true, false},
        {"mailbox", 20, 1, false, true},
        {"mailbox in the inventory", 20, 1, true, false},
        {"menu board", 44, 1, false, true},
        {"timed pet toy", 2, kTimedToy, false, true},
        {"timed pet toy in the inventory", 2, kEverToy, true, true},
        {"pet sofa", 2, kAnySofa, false, false},
        {"mixer", 6, 1, false, true},
        {"oven", 8, 1, false, true},
        {"production machine", 29, 1, false, true},
        {"production machine in the shop", 29, 1, true, false},
        {"fridge", 5, 1, false, false},
        {"snack booth", 7, 1, false, false},
        {"counter", 4, 1, false, false},
        {"guest table", 10, 1, false, false},
        {"guest chair", 11, 1, false, false},
        {"wall piece", 12, 1, false, false},
        {"floor piece", 13, 1, false, false},
        {"rug", 78, 1, false, false},
    };
    uint32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* object = make(id++, c.type, c.subtype, c.inven);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->isUpdateScheduled(), c.scheduled);
    }
}

TEST_F(UpdateTest, TheFrameLoopRunsTheUpdateAndAnObjectTakenAwayStopsIt)
{
    CSNGCatInnerObj* door = make(1, 14);
    ASSERT_NE(door, nullptr);
    // ChangeFrame(1) stands for the open door and frame 0 for the closed one, so the sprite must
    // really have two frames for the checks below to mean anything.
    ASSERT_EQ(door->getAniFrames().size(), 2u);
    showLayer();
    door->ChangeFrame(1);
    door->setCloseDoorTime(0.3f);
    // Four frames take off 0.1 s and leave 0.2 s. The comparison has a tolerance because 0.3 and
    // 0.025 have no exact float value.
    frames(4);
    EXPECT_NEAR(door->getCloseDoorTime(), 0.2f, 1e-5) << "dt of each frame taken off";
    EXPECT_EQ(door->getCurFrame(), 1);
    // Eight frames would land on about zero, where rounding decides the outcome. The ninth brings
    // the total to 0.225 s, clearly past the remaining 0.2 s, and the timer is then held at
    // exactly 0.
    frames(9);
    EXPECT_EQ(door->getCloseDoorTime(), 0.0f);
    EXPECT_EQ(door->getCurFrame(), 0) << "closed once the time ran out";

    door->scheduleUpdate(false);
    EXPECT_FALSE(door->isUpdateScheduled());
    door->ChangeFrame(1);
    // Two frames' worth of time, so the four frames that follow would have closed the door had the
    // update still been scheduled.
    door->setCloseDoorTime(0.05f);
    frames(4);
    EXPECT_EQ(door->getCurFrame(), 1) << "no update runs once it is unscheduled";
    // Asking twice must be harmless: the second call meets an object that is already scheduled,
    // and the door still closes with the time left over from before.
    door->scheduleUpdate(true);
    door->scheduleUpdate(true);
    frames(4);
    EXPECT_EQ(door->getCurFrame(), 0);
}

TEST_F(UpdateTest, TheDoorClosesOnTheFrameItsTimeRunsOut)
{
    // Times and frames exact in binary fractions.
    const struct {
        // Both cases close on the third step. From 0.3 the steps leave 0.175, 0.05 and then
        // -0.075, which must be stored as 0; from 0.375 they leave 0.25, 0.125 and exactly 0. The
        // second case fails if the door waits for a value below zero.
        const char* what;
        float open, dt;
    } cases[] = {
        {"the time falls below zero", 0.3f, 0.125f},
        {"the time lands on zero", 0.375f, 0.125f},
    };
    uint32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* door = make(id++, 14);
        ASSERT_NE(door, nullptr);
        door->ChangeFrame(1);
        door->setCloseDoorTime(c.open);
        door->Update(c.dt);
        door->Update(c.dt);
        EXPECT_EQ(door->getCurFrame(), 1);
        EXPECT_GT(door->getCloseDoorTime(), 0.0f);
        door->Update(c.dt);
        EXPECT_EQ(door->getCurFrame(), 0);
        EXPECT_EQ(door->getCloseDoorTime(), 0.0f);
        // The frame is opened again without a new time. Update() must tell a timer that has
        // stopped from one that has just run out, or it would shut a door nobody timed.
        door->ChangeFrame(1);
        door->Update(c.dt);
        EXPECT_EQ(door->getCurFrame(), 1) << "a stopped timer stays at 0 and leaves the frame alone";
    }
}

TEST_F(UpdateTest, NothingRunsBeforeTheLoadingChainHasEnded)
{
    Updata_User_Info::GetInstance()->setGameLodingEnd(false);
    CSNGCatInnerObj* door = make(1, 14);
    // Both objects are due: the toy's time came five seconds ago, and the door's 0.01 s is less
    // than the 0.1 s step. Only the loading flag holds them back.
    CSNGCatInnerObj* ready = toy(2, kEverToy, kNow, static_cast<int32_t>(kNow - 5));
    ASSERT_NE(door, nullptr);
    ASSERT_NE(ready, nullptr);
    door->ChangeFrame(1);
    door->setCloseDoorTime(0.01f);
    door->Update(0.1f);
    ready->Update(0.1f);
    EXPECT_EQ(door->getCurFrame(), 1);
    EXPECT_EQ(ready->getEffect(), nullptr);
}

// --- pet toys ----------------------------------------------------------------------------------

TEST_F(UpdateTest, APetToyIsReadyOnceItsTimeHasCome)
{
    // The boundary is inclusive: a toy is ready in the very second its time names. The toy without
    // a lifetime is used so that expiry cannot interfere. The offset is a signed 64-bit value,
    // which keeps the sum with the unsigned kNow signed for negative offsets.
    const struct {
        const char* what;
        int64_t readyFromNow;
        bool ready;
    } cases[] = {
        {"a second to go", 1, false},
        {"an hour to go", 3600, false},
        {"this second", 0, true},
        {"a second ago", -1, true},
        {"an hour ago", -3600, true},
    };
    uint32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CSNGCatInnerObj* object = toy(id++, kEverToy, kNow, static_cast<int32_t>(kNow + c.readyFromNow));
        ASSERT_NE(object, nullptr);
        object->Update(kFrame);
        ASSERT_EQ(object->getEffect() != nullptr, c.ready);
        if (c.ready) {
            CZQBaseSprite* mark = object->getEffect();
            // Hidden by hand to show that a later Update() makes the existing mark visible again,
            // rather than merely checking that one exists.
            mark->setVisible(false);
            object->Update(kFrame);
            EXPECT_EQ(object->getEffect(), mark) << "the mark is kept, not made again";
            EXPECT_TRUE(mark->isVisible());
        }
    }
}

TEST_F(UpdateTest, APetToyNotYetReadyLosesAnEarlierMark)
{
    CSNGCatInnerObj* object = toy(1, kEverToy, kNow, static_cast<int32_t>(kNow));
    ASSERT_NE(object, nullptr);
    object->Update(kFrame);
    ASSERT_NE(object->getEffect(), nullptr);
    // A new play time was given by the server.
    object->getObjInfo()->setGoAttrTime(static_cast<int32_t>(kNow + 1));
    // Moving the time one second ahead is enough to remove the mark, so the mark follows the
    // record at each update and is not a one-time event. Once the clock reaches that second it is
    // built again.
    object->Update(kFrame);
    EXPECT_EQ(object->getEffect(), nullptr);
    setClock(kNow + 1);
    object->Update(kFrame);
    EXPECT_NE(object->getEffect(), nullptr);
}

TEST_F(UpdateTest, AToyPastItsLifetimeIsGreyBrokenAndNeverReady)
{
    // The life ends when the age exceeds 259200 s: an age of 259201 s is expired, an age of 259200
    // s is not. The stamp ahead of the clock guards the subtraction, because an unsigned age of
    // -600 would wrap to more than four thousand million seconds and look expired.
    const struct {
        const char* what;
        uint32_t builtAt;
        bool expired;
    } cases[] = {
        {"built four days ago", kNow - 4 * kDay, true},
        {"three days and a second ago", kNow - 3 * kDay - 1, true},
        {"exactly three days ago", kNow - 3 * kDay, false},
        {"two days ago", kNow - 2 * kDay, false},
        {"a build stamp ahead of the clock", kNow + 600, false},
    };
    uint32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The ready time has already passed in each case, so a missing mark can be put down to
        // expiry alone.
        CSNGCatInnerObj* object = toy(id++, kTimedToy, c.builtAt, static_cast<int32_t>(kNow - 10));
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->isGray(), c.expired);
        EXPECT_EQ(object->getChildByTag(CSNGCatInnerObj::kTagBrokenMark) != nullptr, c.expired);
        EXPECT_EQ(object->isExpiryTickScheduled(), !c.expired) << "a living toy checks once a second";
        object->Update(kFrame);
        EXPECT_EQ(object->getEffect() != nullptr, !c.expired);
    }
}

TEST_F(UpdateTest, AnExpiredToyKeepsTheEffectItHas)
{
    CSNGCatInnerObj* object = toy(1, kTimedToy, kNow - 2 * kDay, static_cast<int32_t>(kNow - 10));
    ASSERT_NE(object, nullptr);
    object->Update(kFrame);
    CZQBaseSprite* mark = object->getEffect();
    ASSERT_NE(mark, nullptr);
    object->getObjInfo()->setGoAttrTime(static_cast<int32_t>(kNow + 100));
    // The toy was two days old when its mark was made and is four days old now. fnPetObjTick() is
    // called by hand in place of the once-a-second schedule, which is not running without the
    // frame loop.
    setClock(kNow + 2 * kDay);
    object->fnPetObjTick(1.0f);
    ASSERT_TRUE(object->isGray());
    object->Update(kFrame);
    EXPECT_EQ(object->getEffect(), mark) << "not replaced although its time is ahead";
}

TEST_F(UpdateTest, TheExpiryCheckRunsOnceASecondNotEveryFrame)
{
    // Three days of life end at kNow + 5.
    CSNGCatInnerObj* object = toy(1, kTimedToy, kNow + 5 - 3 * kDay, static_cast<int32_t>(kNow + 100));
    ASSERT_NE(object, nullptr);
    ASSERT_FALSE(object->isGray());
    showLayer();
    // The lifetime still holds at kNow + 5, so kNow + 6 is the first second in which the toy
    // counts as expired. The clock jumps there at once; what is measured from here on is how long
    // the object takes to notice.
    setClock(kNow + 6);
    frames(1);
    EXPECT_FALSE(object->isGray()) << "not on the next frame";
    // With the frame before, this makes 39 frames or 0.975 s, just short of the tick. The next
    // frame completes the second.
    frames(38);
    EXPECT_FALSE(object->isGray()) << "not within the second";
    EXPECT_EQ(object->getChildByTag(CSNGCatInnerObj::kTagBrokenMark), nullptr);
    frames(1);
    EXPECT_TRUE(object->isGray()) << "at the second's tick";
    EXPECT_NE(object->getChildByTag(CSNGCatInnerObj::kTagBrokenMark), nullptr);
    EXPECT_FALSE(object->isExpiryTickScheduled());
    // Checks the engine's own schedule besides the object's answer, so that a flag cleared without
    // unscheduling the callback would be caught.
    EXPECT_FALSE(object->isScheduled(engine::schedule_selector(&CSNGCatInnerObj::fnPetObjTick)));
}

TEST_F(UpdateTest, ARepairedToyLosesItsMarkAndShowsTheRepair)
{
    CSNGCatInnerObj* object = toy(1, kTimedToy, kNow - 4 * kDay, static_cast<int32_t>(kNow));
    ASSERT_NE(object, nullptr);
    ASSERT_NE(object->getChildByTag(CSNGCatInnerObj::kTagBrokenMark), nullptr);
    object->getObjInfo()->setPetToy_UsedCount(7);
    // Taken while the broken mark is still a child. The repair removes that one and adds three, so
    // a count of n becomes n + 2.
    const std::size_t before = object->getChildrenCount();
    object->fnPetToyrepair();
    EXPECT_EQ(object->getObjInfo()->getPetToy_UsedCount(), 0);
    EXPECT_FALSE(object->isGray());
    EXPECT_EQ(object->getChildByTag(CSNGCatInnerObj::kTagBrokenMark), nullptr);
    EXPECT_NE(object->getActionByTag(CSNGCatInnerObj::kTagRepairShow), nullptr) << "the show is running";
    EXPECT_EQ(object->getChildrenCount(), before - 1 + 3) << "sparkle and the two repair pieces";

    // The server renewed the toy: the next check keeps it alive.
    object->getObjInfo()->setBuildTime(kNow);
    // With the new build stamp the age is zero, so this check neither greys the toy again nor
    // leaves it unwatched: it starts the once-a-second tick that an expired toy does not have.
    object->checkPetToy_Break_Effect();
    EXPECT_FALSE(object->isGray());
    EXPECT_TRUE(object->isExpiryTickScheduled());

    // Without a broken mark a repair only resets the count.
    CSNGCatInnerObj* whole = toy(2, kTimedToy, kNow, static_cast<int32_t>(kNow));
    // A toy with no broken mark must gain no children and no running show, so the count is
    // compared unchanged.
    const std::size_t children = whole->getChildrenCount();
    whole->getObjInfo()->setPetToy_UsedCount(3);
    whole->fnPetToyrepair();
    EXPECT_EQ(whole->getObjInfo()->getPetToy_UsedCount(), 0);
    EXPECT_EQ(whole->getChildrenCount(), children);
    EXPECT_EQ(whole->getActionByTag(CSNGCatInnerObj::kTagRepairShow), nullptr);
}

TEST_F(UpdateTest, APetTakesAToyWhosePlayTimeHasBegun)
{
    const auto withPlay = [](int32_t start) {
        // The start is captured by value because the returned lambda outlives the call that made
        // it. With a start ten seconds ago the play has begun, and its ready time still lies 590 s
        // ahead.
        return [start](CSNGObjectInfo& info) {
            info.setStartTime(start);
            info.setGoAttrTime(start + 600);
        };
    };
    CSNGCatInnerObj* object = make(1, 2, kEverToy, withPlay(static_cast<int32_t>(kNow - 10)));
    ASSERT_NE(object, nullptr);

    // No pet to take it (the pets' absent answer).
    object->CheckTimeChangeState();
    // Without a pet the state stops at 1 and the toy is not in use. State 2 is reached further
    // down, once a pet has been found, by calling the same method again.
    EXPECT_EQ(object->getObjInfo()->getActionState(), 1);
    EXPECT_FALSE(object->getReadyPettoy());

    engine::RefPtr<engine::Node> pet(engine::Node::create());
    engine::Node* pointer = engine::Node::create();
    // The quest hook must receive this child and not the pet itself, which is what the comparison
    // of scenarios checks.
    pet->addChild(pointer, 0, 1);
    std::vector<std::string> calls;
    std::vector<engine::Node*> scenarios;
    auto& pets = petsApi();
    // The links log into one list, so the order of calls across the pet, map and quest interfaces
    // can be compared as a whole. For this toy type and subtype are both 2, so "search 2" does not
    // tell which of them is passed on.
    pets.CZQPetMgr.getSearchPetAtPettoyRandom.link([&](int kind) {
        calls.push_back("search " + std::to_string(kind));
        return pet.get();
    });
    pets.CZQPet.getIndex.link([](engine::Node*) { return 77; });
    pets.CZQPet.getPettoyUsing.link([](engine::Node*) { return true; });
    pets.CZQPet.setPettoyUse.link([&](engine::Node*, bool on) { calls.push_back(on ? "use" : "free"); });
    pets.CZQPet.RewardPetToy.link([&](engine::Node*) { calls.push_back("reward"); });
    worldApi().CSNGBaseMapMgr.AttrIconReset.link([&](int index) { calls.push_back("icons " + std::to_string(index)); });
    questsApi().CSNGNew_QuestMgr.setNextScenario.link([&](engine::Node* p) { scenarios.push_back(p); });

    object->CheckTimeChangeState();
    EXPECT_EQ(calls, (std::vector<std::string>{"search 2", "icons 77", "use", "reward"}));
    EXPECT_EQ(scenarios, std::vector<engine::Node*>{pointer});
    // The toy remembers its pet by index in the crop id. A later play uses that number to find the
    // pet it must let go.
    EXPECT_EQ(object->getObjInfo()->getCropObjId(), 77);
    EXPECT_EQ(object->getObjInfo()->getActionState(), 2);
    EXPECT_TRUE(object->getReadyPettoy());
    EXPECT_FALSE(object->getPossibleAttr());
    calls.clear();
    // State 2 keeps the toy from drawing again. Without that guard each call would look for a pet
    // and reward it once more.
    object->CheckTimeChangeState();
    EXPECT_TRUE(calls.empty()) << "a toy already given stays with its pet";

    // No play time recorded, a sofa, and a friend's cafe: no pet is looked for.
    CSNGCatInnerObj* idle = make(2, 2, kEverToy);
    CSNGCatInnerObj* sofa = make(3, 2, kAnySofa, withPlay(static_cast<int32_t>(kNow - 10)));
    CSNGCatInnerObj* visited = make(4, 2, kEverToy, withPlay(static_cast<int32_t>(kNow - 10)));
    ASSERT_TRUE(idle && sofa && visited);
    idle->CheckTimeChangeState();
    sofa->CheckTimeChangeState();
    // Linked this late on purpose: the answer applies from here on, so the idle toy and the sofa
    // were still checked as objects of the own cafe and are refused for their own reasons.
    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    visited->CheckTimeChangeState();
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(idle->getObjInfo()->getActionState(), 0);
    EXPECT_EQ(visited->getObjInfo()->getActionState(), 0);
}

// The pet a toy still holds from its last play gets up before a pet is drawn for the new one.
TEST_F(UpdateTest, APetTheToyStillHoldsIsLetGoBeforeAnotherIsDrawn)
{
    CSNGCatInnerObj* object = make(1, 2, kEverToy, [](CSNGObjectInfo& info) {
        info.setStartTime(static_cast<int32_t>(kNow - 10));
        info.setGoAttrTime(static_cast<int32_t>(kNow + 590));
        // The crop id left over from the last play names pet 55, which the linked search below can
        // find.
        info.setCropObjId(55);
    });
    ASSERT_NE(object, nullptr);
    engine::RefPtr<engine::Node> held(engine::Node::create());
    engine::RefPtr<engine::Node> drawn(engine::Node::create());
    std::vector<std::string> calls;
    // Turns the node pointers into words, so the recorded calls show which pet was freed and which
    // was put to use.
    const auto name = [&](engine::Node* p) { return p == held.get() ? "held" : p == drawn.get() ? "drawn" : "other"; };
    auto& pets = petsApi();
    pets.CZQPetMgr.getSearchPetAtIndex.link([&](int index) { return index == 55 ? held.get() : nullptr; });
    pets.CZQPetMgr.getSearchPetAtPettoyRandom.link([&](int) {
        calls.push_back("draw");
        return drawn.get();
    });
    pets.CZQPet.getIndex.link([&](engine::Node* p) { return p == held.get() ? 55 : 77; });
    pets.CZQPet.setPettoyUse.link([&](engine::Node* p, bool on) { calls.push_back(std::string(name(p)) + (on ? " uses" : " free")); });

    object->CheckTimeChangeState();
    // The old pet must be freed before the draw. The crop id can hold one index, and it is
    // overwritten with 77, after which pet 55 could no longer be found through this toy.
    EXPECT_EQ(calls, (std::vector<std::string>{"held free", "draw", "drawn uses"}));
    EXPECT_EQ(object->getObjInfo()->getCropObjId(), 77);
    EXPECT_TRUE(object->getReadyPettoy());

    // A crop id without a pet on the map lets nobody go.
    CSNGCatInnerObj* other = make(2, 2, kEverToy, [](CSNGObjectInfo& info) {
        info.setStartTime(static_cast<int32_t>(kNow - 10));
        info.setCropObjId(56);
    });
    ASSERT_NE(other, nullptr);
    calls.clear();
    // The search by index answers nullptr for 56. The toy must skip the release and still draw a
    // pet, so a stale id does not block the next play.
    other->CheckTimeChangeState();
    EXPECT_EQ(calls, (std::vector<std::string>{"draw", "drawn uses"}));
}

TEST_F(UpdateTest, AnAttractionAsksForThePetsSpecies)
{
    engine::RefPtr<engine::Node> pet(engine::Node::create());
    CSNGCatInnerObj* speciesSofa = make(1, 2, kSpeciesSofa);
    CSNGCatInnerObj* anySofa = make(2, 2, kAnySofa);
    CSNGCatInnerObj* timed = make(3, 2, kEverToy);
    // Type 73/1 has a lifetime like toy 2/1, so it is given a build stamp of now to keep its age
    // at zero.
    CSNGCatInnerObj* attraction = make(4, 73, 1, [](CSNGObjectInfo& info) { info.setBuildTime(kNow); });
    CSNGCatInnerObj* fridge = make(5, 5);
    ASSERT_TRUE(speciesSofa && anySofa && timed && attraction && fridge);

    // Before the pets hold state no species is known: only the objects for every pet accept.
    EXPECT_TRUE(anySofa->fnCheckPetToyPlayPet(pet.get(), true));
    EXPECT_TRUE(timed->fnCheckPetToyPlayPet(pet.get(), true));
    EXPECT_FALSE(speciesSofa->fnCheckPetToyPlayPet(pet.get(), false));
    EXPECT_TRUE(boxes.empty());

    int species = 2;
    // The local is captured by reference, so assigning species below changes what the linked
    // function answers without linking it again.
    petsApi().CZQPet.getSpecies.link([&](engine::Node* p) { return p == pet.get() ? species : -1; });
    EXPECT_TRUE(speciesSofa->fnCheckPetToyPlayPet(pet.get(), true));
    EXPECT_TRUE(attraction->fnCheckPetToyPlayPet(pet.get(), true));
    EXPECT_TRUE(boxes.empty());
    species = 3;
    EXPECT_FALSE(speciesSofa->fnCheckPetToyPlayPet(pet.get(), false));
    EXPECT_TRUE(boxes.empty()) << "no message unless asked for";
    EXPECT_FALSE(speciesSofa->fnCheckPetToyPlayPet(pet.get(), true));
    EXPECT_FALSE(attraction->fnCheckPetToyPlayPet(pet.get(), true));
    EXPECT_FALSE(fridge->fnCheckPetToyPlayPet(pet.get(), true)) << "no attraction at all";
    // Three refusals asked for a message: the sofa, the attraction and the fridge. The sofa's
    // refusal with false added nothing, and neither did the accepted pets.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], text(120) + "/" + text(859));
}

TEST_F(UpdateTest, TheRemovalBoxOfAnExpiredToyOffersTheShopAndTheSale)
{
    CSNGCatInnerObj* object = toy(1, kTimedToy, kNow - 4 * kDay, static_cast<int32_t>(kNow));
    ASSERT_NE(object, nullptr);
    // A bare controller logs each box it is asked for.
    engine::RefPtr<CZQWndControler> controller(new CZQWndControler());
    controller->release();
    // The capture must begin before the popup is requested, since the logged line is the only
    // trace of the box that is checked here.
    testsupport::LogCapture log;
    object->fnPetToyAndSofaDeletePopup();
    EXPECT_TRUE(log.contains(text(595) + " / " + text(563) + " (8)"));
}

// --- machines ----------------------------------------------------------------------------------

TEST_F(UpdateTest, FinishedIconsSpreadByTheZoom)
{
    CSNGCatInnerObj* machine = make(1, 29);
    ASSERT_NE(machine, nullptr);
    for (int i = 0; i < 7; ++i)
        finishProduct(machine, product(20, 0), 5);
    machine->setComplet(false);
    const auto& icons = machine->getCompletProducts();
    ASSERT_EQ(icons.size(), 7u);
    // The expected positions are built from this width, so a sprite without a size would make the
    // layout check meaningless.
    const float w = machine->getContentSize().width;
    ASSERT_GT(w, 0);
    std::vector<float> heights;
    for (const auto& icon : icons)
        heights.push_back(icon->getPositionY());
    // Position and scale are copied before a zoom layer exists. The list itself is held by
    // reference, so later reads see what Update() has done to the icons.
    const engine::Point sixth = icons[5]->getPosition();
    const float sixthScale = icons[5]->getScaleX();

    engine::RefPtr<VAZPanZoomLayer> view(VAZPanZoomLayer::create());
    ASSERT_EQ(VAZPanZoomLayer::current(), view.get());
    // The lower limit is set before the view is scaled to 0.5. The assertion in the loop confirms
    // that the view really took the scale asked for.
    view->setMinScale(0.5f);
    // Zoomed out to 0.5, the first icon stays in the middle and the next four go 22 and 32 to
    // either side. At 1.0 all five share the middle. The four others have four fifths of the first
    // one's scale: 1.25 gives 1.0 and 0.7 gives 0.56.
    const struct {
        float zoom;
        float x[5];
        float scale[5];
    } cases[] = {
        {0.5f, {w / 2, w / 2 + 22, w / 2 - 22, w / 2 + 32, w / 2 - 32}, {1.25f, 1.0f, 1.0f, 1.0f, 1.0f}},
        {1.0f, {w / 2, w / 2, w / 2, w / 2, w / 2}, {0.7f, 0.56f, 0.56f, 0.56f, 0.56f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zoom);
        view->setScale(c.zoom);
        ASSERT_FLOAT_EQ(view->getScale(), c.zoom);
        machine->Update(kFrame);
        for (std::size_t i = 0; i < 5; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(icons[i]->getPositionX(), c.x[i]);
            EXPECT_FLOAT_EQ(icons[i]->getPositionY(), heights[i]) << "the icon keeps its height";
            EXPECT_FLOAT_EQ(icons[i]->getScaleX(), c.scale[i]);
        }
        EXPECT_EQ(icons[5]->getPosition(), sixth) << "icons from the sixth on keep their place";
        EXPECT_EQ(icons[5]->getScaleX(), sixthScale);
    }
}

TEST_F(UpdateTest, CountsOfFinishedAndQueuedProducts)
{
    CSNGCatInnerObj* fresh = make(1, 29);
    CSNGCatInnerObj* machine = make(2, 6);
    ASSERT_TRUE(fresh && machine);
    // A machine that has had no product yet must answer 0 for both counts.
    EXPECT_EQ(fresh->getComplet_Obj_Count(product(20, 0)), 0) << "never finished anything";
    EXPECT_EQ(fresh->getMaking_Obj_Count(product(20, 0)), 0);

    // Five products spread over both lists. Subtype 20, frame 0 has two finished, one of them due
    // this very second, and one still 30 s away; subtype 21 has one finished; frame 1 of subtype
    // 20 has one waiting.
    finishProduct(machine, product(20, 0), 5);
    finishProduct(machine, product(20, 0), 0);
    finishProduct(machine, product(21, 0), 5);
    finishProduct(machine, product(20, 0), -30);
    finishProduct(machine, product(20, 1), -60);
    EXPECT_EQ(machine->getComplet_Obj_Count(product(20, 0)), 2);
    EXPECT_EQ(machine->getComplet_Obj_Count(product(21, 0)), 1);
    EXPECT_EQ(machine->getComplet_Obj_Count(product(20, 1)), 0) << "another frame is another product";
    EXPECT_EQ(machine->getMaking_Obj_Count(product(20, 0)), 1);
    EXPECT_EQ(machine->getMaking_Obj_Count(product(20, 1)), 1);
    EXPECT_EQ(machine->getMaking_Obj_Count(product(21, 0)), 0);
    // A null product matches nothing and counts as 0, even on a machine whose lists are filled.
    EXPECT_EQ(machine->getComplet_Obj_Count(nullptr), 0);
    EXPECT_EQ(machine->getMaking_Obj_Count(nullptr), 0);
}

TEST_F(UpdateTest, ABuildPastItsTimeWaitsToBeOpened)
{
    std::vector<int> demands;
    questsApi().CSNGNew_QuestMgr.checkCompletQuest.link([&](int demand) { demands.push_back(demand); });
    const struct {
        // The build lasts 600 s and, unlike toy readiness, its end is exclusive: at exactly 600 s
        // it is still building, and at 601 s it is done. A start ahead of the clock must not be
        // taken for a long elapsed time.
        const char* what;
        int64_t startedFromNow;
        bool done;
    } cases[] = {
        {"half way", -300, false},
        {"the build time exactly", -600, false},
        {"a start ahead of the clock", 50, false},
        {"a second past the build time", -601, true},
    };
    uint32_t id = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Built while the clock stood earlier, so that creation still finds it building.
        setClock(kNow - 1000);
        // At the earlier clock even the oldest start, kNow - 601, still lies 399 s ahead, so each
        // case begins in the Building state. The change is then left to the single Update() below.
        CSNGCatInnerObj* machine =
            make(id++, 29, 2, [&](CSNGObjectInfo& info) { info.setBuildTime(static_cast<uint32_t>(kNow + c.startedFromNow)); });
        setClock(kNow);
        ASSERT_NE(machine, nullptr);
        ASSERT_EQ(machine->getBuildState(), CSNGCatInnerObj::BuildState::Building);
        CZQBaseSprite* box = machine->getEffectBox();
        ASSERT_NE(box, nullptr);
        // Drops whatever creation may have reported, so that the list holds the quest demands of
        // this one update.
        demands.clear();
        machine->Update(kFrame);
        EXPECT_EQ(box->getCurFrame(), c.done ? 1 : 0);
        EXPECT_EQ(machine->getBuildState(), c.done ? CSNGCatInnerObj::BuildState::Unopened : CSNGCatInnerObj::BuildState::Building);
        EXPECT_EQ(demands, c.done ? std::vector<int>{5} : std::vector<int>{});
        if (c.done) {
            // The finished machine is made fully transparent while its box, now on frame 1, waits
            // to be opened.
            EXPECT_EQ(machine->getOpacity(), 0);
        }
    }

    // A friend's build is not looked at.
    setClock(kNow - 1000);
    // Started 900 s ago, this build is 300 s past its end and would open in the own cafe. The
    // friend answer is linked after creation, so it affects the update alone.
    CSNGCatInnerObj* visited = make(id++, 29, 2, [](CSNGObjectInfo& info) { info.setBuildTime(kNow - 900); });
    setClock(kNow);
    ASSERT_NE(visited, nullptr);
    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    demands.clear();
    visited->Update(kFrame);
    EXPECT_EQ(visited->getEffectBox()->getCurFrame(), 0);
    EXPECT_TRUE(demands.empty());
}

TEST_F(UpdateTest, TheRepairPiecesShowAfterTheirWaitAndGoWhenPlayed)
{
    CSNGCatInnerObj* object = toy(1, kTimedToy, kNow - 4 * kDay, static_cast<int32_t>(kNow));
    ASSERT_NE(object, nullptr);
    showLayer();
    // The broken mark is part of this count. fnRepairObj() by itself plays the show and leaves
    // that mark, which is why the count returns to the same number at the end.
    const std::size_t before = object->getChildrenCount();
    object->fnRepairObj();
    ASSERT_EQ(object->getChildrenCount(), before + 3);
    std::vector<engine::Node*> pieces;
    // The pieces have no tag to look for, so they are found by exclusion: neither the effect nor
    // the broken mark, and still hidden.
    for (engine::Node* child : object->getChildren())
        if (child->getTag() != CZQEffectAction::kEffectTag && child->getTag() != CSNGCatInnerObj::kTagBrokenMark &&
            !child->isVisible())
            pieces.push_back(child);
    ASSERT_EQ(pieces.size(), 2u) << "both pieces wait hidden";
    // The wait lies between 19 frames, 0.475 s, and 21 frames, 0.525 s. Checking a frame either
    // side of half a second leaves room for rounding.
    frames(19);
    EXPECT_FALSE(pieces[0]->isVisible());
    frames(2);
    EXPECT_TRUE(pieces[0]->isVisible());
    EXPECT_TRUE(pieces[1]->isVisible());
    // Three frames of 0.2 s each, then they are gone.
    frames(30);
    EXPECT_EQ(object->getChildrenCount(), before);

    // The paid repair's show holds its tag for the longest of 2.5 s and the pieces' run.
    object->fnPetToyrepair();
    ASSERT_NE(object->getActionByTag(CSNGCatInnerObj::kTagRepairShow), nullptr);
    // The pieces' own run, about 0.5 s of waiting and 0.6 s of frames, is shorter than 2.5 s, so
    // the longer time decides. The checks at 98 frames, 2.45 s, and 102 frames, 2.55 s, close in
    // on it from both sides.
    frames(98);
    EXPECT_NE(object->getActionByTag(CSNGCatInnerObj::kTagRepairShow), nullptr);
    frames(4);
    EXPECT_EQ(object->getActionByTag(CSNGCatInnerObj::kTagRepairShow), nullptr);
}

// --- the mailbox -------------------------------------------------------------------------------

TEST_F(UpdateTest, TheMailboxMarkShowsWhileAPresentWaits)
{
    CSNGCatInnerObj* mailbox = make(1, 20);
    ASSERT_NE(mailbox, nullptr);
    bool present = false;
    // The link captures the local by reference, so changing present is enough to alter the answer
    // at the next update.
    appApi().CZQGameLayer.getisPresent.link([&] { return present; });
    mailbox->Update(kFrame);
    ASSERT_NE(mailbox->getEffect(), nullptr);
    // The mark exists even with no present waiting and is merely hidden; Update() switches its
    // visibility.
    EXPECT_FALSE(mailbox->getEffect()->isVisible());
    present = true;
    mailbox->Update(kFrame);
    EXPECT_TRUE(mailbox->getEffect()->isVisible());
    appApi().CZQGameLayer.getisFriendMap.link([] { return true; });
    // In the own cafe this answer would hide the mark. That it stays visible shows the friend
    // check comes before the present is looked at.
    present = false;
    mailbox->Update(kFrame);
    EXPECT_TRUE(mailbox->getEffect()->isVisible()) << "a friend's mailbox is left as it is";
}

// Without the effect scripts no status effect builds.
class BareUpdateTest : public UpdateTest {
protected:
    // SetUp() runs after the fixture is fully constructed, so its virtual call reaches this
    // override and the effect pack is left unread.
    bool withEffects() const override { return false; }
};

TEST_F(BareUpdateTest, AMailboxWithoutItsMarkKeepsRunning)
{
    CSNGCatInnerObj* mailbox = make(1, 20);
    ASSERT_NE(mailbox, nullptr);
    // Both answers are tried because showing and hiding the mark would each touch an effect that
    // could not be built. The update has to get past the null mark either way.
    for (bool present : {false, true}) {
        appApi().CZQGameLayer.getisPresent.link([present] { return present; });
        mailbox->Update(kFrame);
        EXPECT_EQ(mailbox->getEffect(), nullptr);
    }
}

} // namespace
