// The recovery popup on the login ground with the sample data and the local game server: the HP
// item list (tonic 9/35/1 restores 10, elixir 9/35/0 30, feast 9/35/2 250) with the
// advertisement row, the openings for a pet and for the manager, a tonic used on the kitten 306
// with the gauge climbing to the server's HP, a refused use putting the gauge back and re-reading
// storage, and the HP shortage calls of the window controller.
#include "PetInfoFixture.h"

#include <chrono>
#include <thread>

#include "data/CZQObjectData.h"
#include "data/CZQSprPacker.h"
#include "engine/render/LabelAtlas.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "cafe/CSNGCatInnerObj.h"
#include "guests/GuestsApi.h"
#include "player/CSNGObjectInfo.h"
#include "petcare/VAZPopupRecovery.h"
#include "petcare/VAZPopupRecoveryItem.h"
#include "player/CSNGStorageMgr.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"
#include "ui/CZQScrollWnd_Optimization.h"
#include "ui/CZQWndControler.h"

namespace petinfotest {
namespace {

using R = VAZPopupRecovery;

constexpr int kTonic = 1;   // frame of the 10-point item
constexpr int kElixir = 0;  // 30 points
constexpr int kFeast = 2;   // 250 points

// Gives the local server and the client's storage the same recovery items. Advertisement, avatar
// and quest number are linked to members, which a test changes to steer the popup.
class RecoveryTest : public PetInfoTest {
protected:
    void SetUp() override
    {
        PetInfoTest::SetUp();
        if (HasFatalFailure())
            return;
        // Tables already loaded are used as they are. In that case objects stays null, and the
        // reset in TearDown does nothing.
        if (!CZQObjectData::_sm_SharedGameObjData) {
            objects = std::make_unique<CZQObjectData>();
            ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        }
        shopApi().ZQAd.fnADCheck.link([this](bool) { return adReady; });
        // Runs the callback inside the call, as if the advertisement had been watched to its end,
        // so a test needs no frames between the tap and adsShown.
        shopApi().ZQAd.fnADShow.link([this](engine::Ref* target, engine::SEL_CallFunc callback) {
            ++adsShown;
            if (target && callback)
                (target->*callback)();
        });
        // The popup gets a plain pointer; the RefPtr member keeps the node alive for the whole
        // test.
        guestsApi().CZQGuestMgr.getAvata.link([this] { return avatar.get(); });
        questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex.link([this](int) { return quest; });
        // Three tonics and a feast, on the server and in the client's storage.
        server.seedCafe(kCafe);
        // cafeState is edited through a local value and handed back with setCafeState below. The
        // 9/27/2 entry matches the two spanners that RepairTest puts in the client's storage.
        auto cafe = server.cafeState(kCafe);
        ASSERT_TRUE(cafe.has_value());
        cafe->products[{9, 35, kTonic}] = 3;
        cafe->products[{9, 35, kFeast}] = 1;
        cafe->products[{9, 27, 2}] = 2;
        server.setCafeState(kCafe, *cafe);
        // The counts repeat those on the server. A use is checked on both sides, so the two must
        // start equal. The elixir is left out on purpose of the tests that need an item not held.
        store(kTonic, 3);
        store(kFeast, 1);
    }
    void TearDown() override
    {
        objects.reset();
        PetInfoTest::TearDown();
    }

    // Looks up a record of the 9/35 recovery items by frame. The shared table must be loaded,
    // which SetUp has seen to.
    static ObjData* item(int frame) { return CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 35, frame); }
    static void store(int frame, int n) { CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(item(frame), n, false); }
    static int held(int frame) { return CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(item(frame)); }
    R* popup() const { return R::shared(); }

    // Opens the popup for 9/35 items and runs two frames, so that the list is ready when a test
    // goes on to call row().
    void openForKitten()
    {
        ASSERT_NE(popup(), nullptr);
        popup()->fnSetShow_RecoveryPet(true, 9, 35, kitten.get(), false, 0, false);
        frames(2);
    }
    // The bound rows of the list by the row index they show.
    VAZPopupRecoveryItem* row(int index) const
    {
        // Without a popup or a list there is no row, and the tests check the result for null
        // before using it.
        if (!popup() || !popup()->getList())
            return nullptr;
        // The slots are searched by the index they currently show, because a slot's place in the
        // vector need not be its row number.
        for (CZQBaseSpriteWnd* slot : popup()->getList()->getSlots())
            if (auto* r = dynamic_cast<VAZPopupRecoveryItem*>(slot); r && r->getCurrentIndex() == index)
                return r;
        return nullptr;
    }
    // Reads the popup's records and not its rows, so the order can be checked without the
    // advertisement row, which has no record.
    std::vector<int> listedFrames() const
    {
        std::vector<int> frames;
        for (const ObjData* r : popup()->items())
            frames.push_back(r->getSpriteframe());
        return frames;
    }
    std::string description() const { return labelText(popup(), R::kDescription); }
    // Puts the amount into the game's own text, so the expectation follows the text table. A text
    // that can't take one number gives "?", and the comparison then fails.
    static std::string amountText(int id, int amount)
    {
        return formatChecked(text(id), 256, "test", amount).value_or("?");
    }
    // A missing control or sprite counts as not greyed.
    bool useGreyed() const
    {
        CZQBaseSpriteWnd* use = popup()->WndAtIndex(R::kUse);
        return use && use->getWndSprite() && use->getWndSprite()->isGray();
    }

    std::unique_ptr<CZQObjectData> objects;
    engine::RefPtr<engine::Node> avatar{engine::Node::create()};
    bool adReady = false;
    int adsShown = 0;
    int quest = 0;
};

TEST_F(RecoveryTest, ItemsListByAmountWithTheirTexts)
{
    openForKitten();
    ASSERT_TRUE(popup()->isVisible());
    // Sorted by amount, 10, 30, 250, which gives the frames 1, 0, 2. Sorting by frame would put
    // the elixir first.
    EXPECT_EQ(listedFrames(), (std::vector<int>{kTonic, kElixir, kFeast}));
    // The elixir is listed with a count of 0 although none is held. The feast has a text of its
    // own with no amount in it.
    const struct {
        int row;
        int frame;
        std::string text;
        std::string count;
    } rows[] = {
        {0, kTonic, amountText(530, 10), "3"},
        {1, kElixir, amountText(530, 30), "0"},
        {2, kFeast, text(567), "1"},
    };
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row);
        VAZPopupRecoveryItem* r = row(c.row);
        ASSERT_NE(r, nullptr);
        ASSERT_NE(r->getRecord(), nullptr);
        EXPECT_EQ(r->getRecord()->getSpriteframe(), c.frame);
        ASSERT_NE(r->getCountLabel(), nullptr);
        EXPECT_EQ(r->getCountLabel()->getString(), c.count);
        // Choosing a row is what fills in the description and the chosen frame, so both are read
        // after this call.
        popup()->fnChoiseSlot(r);
        EXPECT_EQ(description(), c.text);
        EXPECT_EQ(popup()->getChoseFrame(), c.frame);
    }
    // The elixir is not held: its row greys the use button.
    popup()->fnChoiseSlot(row(1));
    EXPECT_TRUE(useGreyed());
    popup()->fnChoiseSlot(row(0));
    EXPECT_FALSE(useGreyed());
}

TEST_F(RecoveryTest, AReadyAdvertisementLeadsTheListAndShiftsTheItems)
{
    // Set before the opening, so that the list is built with the advertisement in it.
    adReady = true;
    openForKitten();
    VAZPopupRecoveryItem* ad = row(0);
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->isAdRow());
    EXPECT_EQ(ad->getRecord(), nullptr);
    ASSERT_NE(ad->getNameLabel(), nullptr);
    EXPECT_EQ(ad->getNameLabel()->getString(), text(3681));
    EXPECT_EQ(popup()->chosenRow(), ad) << "the first row is chosen";
    EXPECT_EQ(description(), text(567));
    // The advertisement takes row 0, so item k stands in row k + 1: the tonic in row 1, the elixir
    // in row 2, the feast in row 3.
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ASSERT_NE(row(k + 1), nullptr);
        EXPECT_EQ(row(k + 1)->getRecord(), popup()->items()[static_cast<std::size_t>(k)]);
    }
    // Watching it asks the server to rest the pet in full.
    tapControl(popup(), R::kUse);
    EXPECT_EQ(adsShown, 1);
    ASSERT_TRUE(answered("pet/charge_pet_hp_with_ad"));
    // The request names the cafe and the pet but no item, unlike a normal use, which adds type,
    // subtype and frame.
    EXPECT_EQ(server.requestsFor("pet/charge_pet_hp_with_ad")[0].P, "1001,306");
    EXPECT_EQ(record().getHP_Current(), 100) << "the kind's maximum on the server";
    EXPECT_EQ(held(kTonic), 3) << "no item is used";
}

TEST_F(RecoveryTest, APreferredItemLeadsOnlyTheNextList)
{
    // The target moves the feast ahead of the tonic and the elixir, which keep their order by
    // amount.
    popup()->setTargetObjData(item(kFeast));
    openForKitten();
    EXPECT_EQ(listedFrames(), (std::vector<int>{kFeast, kTonic, kElixir}));
    // The opening uses the target up. If it stayed set, the second list below would start with the
    // feast too.
    EXPECT_EQ(popup()->getTargetObjData(), nullptr);
    popup()->fnSetShow_RecoveryPet(false, 0, 0, nullptr, false, 0, false);
    openForKitten();
    EXPECT_EQ(listedFrames(), (std::vector<int>{kTonic, kElixir, kFeast}));
}

TEST_F(RecoveryTest, OpeningsAtFullHp)
{
    // The manager at full HP: nothing opens.
    UserData* me = user->getUserData();
    // The maximum is read from the user and not written as a number, so the test holds for
    // whatever level the fixture gives.
    me->setUserHp(static_cast<int16_t>(user->getUserHpMax()));
    ASSERT_GT(user->getUserHpMax(), 0);
    popup()->fnSetShow_RecoveryAvata(true, 9, 35, avatar.get(), false);
    frames(1);
    EXPECT_FALSE(popup()->isVisible());
    // One point short, it opens.
    me->setUserHp(static_cast<int16_t>(user->getUserHpMax() - 1));
    popup()->fnSetShow_RecoveryAvata(true, 9, 35, avatar.get(), false);
    frames(1);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_TRUE(popup()->getIsAvataRecorvery());
    // Closes the manager's popup, so that the pet's opening below is judged by itself.
    popup()->fnSetShow_RecoveryAvata(false, 0, 0, nullptr, false);

    // The pet at full HP: the popup opens with use greyed, and use sends nothing.
    record().setHP_Current(kitten->nPetMaxHpCalculation());
    ASSERT_GT(kitten->nPetMaxHpCalculation(), 0);
    openForKitten();
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_TRUE(useGreyed());
    tapControl(popup(), R::kUse);
    // Gives a request time to reach the server before its absence is checked.
    frames(10);
    EXPECT_TRUE(server.requestsFor("pet/charge_pet_hp").empty());
    EXPECT_EQ(popup()->uses(), 0);
}

TEST_F(RecoveryTest, ATutorialStepKeepsThePetPopupClosed)
{
    // Reports a running quest of type 0, so the outcome of each row depends on the quest number
    // alone.
    questsApi().CSNGNew_QuestMgr.getCurrentQuest.link([](int) { return true; });
    questsApi().CSNGNew_QuestMgr.getCurrentQuestType.link([](int) { return 0; });
    // The numbers sit on both sides of the limits: 13 keeps the popup closed and 14 opens it, 34
    // keeps it closed and 35 opens it. 18 and 32 show that the closed numbers aren't one unbroken
    // range.
    const struct {
        int quest;
        bool opens;
    } cases[] = {{13, false}, {14, true}, {18, false}, {32, true}, {34, false}, {35, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quest);
        quest = c.quest;
        openForKitten();
        EXPECT_EQ(popup()->isVisible(), c.opens);
        // Hidden after each row, so that a popup left open can't pass for the next opening.
        popup()->fnSetShow_RecoveryPet(false, 0, 0, nullptr, false, 0, false);
    }
}

TEST_F(RecoveryTest, ATonicRaisesThePetsHpAndTheGaugeClimbsToIt)
{
    // 50 plus the tonic's 10 makes 60, below the maximum of 100, so the popup has no reason to
    // close by itself. The gauge needs two steps of 5 to get there.
    record().setHP_Current(50);
    openForKitten();
    // The first row is chosen on opening, so the tap on use below spends a tonic without any row
    // being picked.
    ASSERT_EQ(popup()->chosenRow(), row(0));
    tapControl(popup(), R::kUse);
    EXPECT_TRUE(popup()->getisGageAni()) << "from the send on";
    ASSERT_TRUE(answered("pet/charge_pet_hp"));
    frames(5);
    // The fields are cafe, pet, and the item's type, subtype and frame.
    EXPECT_EQ(server.requestsFor("pet/charge_pet_hp")[0].P, "1001,306,9,35,1");
    EXPECT_EQ(record().getHP_Current(), 60);
    EXPECT_EQ(held(kTonic), 2);
    EXPECT_EQ(row(0)->getCountLabel()->getString(), "2") << "the row shows the new count";
    EXPECT_TRUE(popup()->getTutorialPetHP());
    EXPECT_EQ(popup()->shownValue(), 60) << "climbed by 5 a frame during the answer's frames";
    EXPECT_FALSE(popup()->getisGageAni()) << "the gauge reached the goal";
    EXPECT_TRUE(popup()->isVisible()) << "not full: the popup stays";
    EXPECT_EQ(labelText(popup(), R::kValue),
              formatChecked("%d / %d", 64, "test", 60, kitten->nPetMaxHpCalculation()).value_or("?"));
    // From here on this local hides the helper held(), so the tonic count has to be checked above
    // it.
    const auto held = server.cafeState(kCafe);
    ASSERT_TRUE(held.has_value());
    ASSERT_NE(held->pet(kKitten), nullptr);
    EXPECT_EQ(held->pet(kKitten)->text("Hp"), "60");
}

TEST_F(RecoveryTest, TheGaugeStepsFiveAFrameWhileTheHideIsIgnored)
{
    record().setHP_Current(50);
    openForKitten();
    // 72 is no multiple of 5 away from 50. The gauge runs 50, 55, 60, 65, 70, and its last step
    // must stop at 72 and not go on to 75.
    server.setAnswer("pet/charge_pet_hp", R"(<RSLT Result="1" timestamp="1700000000"><PHP HP="72" /></RSLT>)");
    tapControl(popup(), R::kUse);
    // Stop as soon as the answer is in: the first frames after it climb 50, 55, ...
    for (int i = 0; i < 400 && record().getHP_Current() != 72; ++i) {
        engine::Director::instance().mainLoop(0.0f);
        // The pause leaves the local server real time to answer, while the game clock gets a zero
        // step.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_EQ(record().getHP_Current(), 72);
    ASSERT_TRUE(popup()->getisGageAni());
    // The gauge may already have taken a step when the loop ends, so the next value is worked out
    // from what is shown now and not from 50.
    const int start = popup()->shownValue();
    popup()->fnSetShow_RecoveryPet(false, 0, 0, nullptr, false, 0, false);
    EXPECT_TRUE(popup()->isVisible()) << "a hide is ignored while the gauge climbs";
    frames(1);
    EXPECT_EQ(popup()->shownValue(), std::min(start + 5, 72));
    // Ten steps of 5 cover more than the 22 points between 50 and 72, so the gauge must have
    // arrived.
    frames(10);
    EXPECT_EQ(popup()->shownValue(), 72) << "stops at the goal";
    EXPECT_FALSE(popup()->getisGageAni());
}

// The numbers rising over a pet once the popup closed: the amounts of its labels, in the order
// added (an icon over a map node carries tag 20200).
std::vector<std::string> risingNumbers(engine::Node* pet)
{
    // Keeps the order in which the labels were added, which the test compares, and stays empty
    // when no icon is attached.
    std::vector<std::string> out;
    for (engine::Node* icon : pet->getChildren()) {
        if (icon->getTag() != 20200)
            continue;
        for (engine::Node* child : icon->getChildren())
            if (auto* number = dynamic_cast<engine::LabelAtlas*>(child))
                out.push_back(number->getString());
    }
    return out;
}

TEST_F(RecoveryTest, AGainAboveTheItemsAmountRisesInTwoNumbersOnceClosed)
{
    // The rising icons are effect sprites.
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    record().setHP_Current(50);
    // The pet has 50 points when the popup opens, and the answer below sets 75. Of the 25 gained,
    // 10 are the tonic's own amount and 15 the rest, hence "+10" and "+15".
    openForKitten();
    // The server gives 25 for the 10-point tonic (a bonus of its own).
    server.setAnswer("pet/charge_pet_hp", R"(<RSLT Result="1" timestamp="1700000000"><PHP HP="75" /></RSLT>)");
    tapControl(popup(), R::kUse);
    ASSERT_TRUE(answered("pet/charge_pet_hp"));
    frames(10);
    // The gain is held back until the popup closes, so ten frames after the answer there must
    // still be no number on the pet.
    EXPECT_TRUE(risingNumbers(kitten.get()).empty()) << "nothing rises while the popup shows";
    tapControl(popup(), R::kClose);
    frames(2);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_EQ(risingNumbers(kitten.get()), (std::vector<std::string>{"+10", "+15"}));
    EXPECT_EQ(popup()->geteType(), R::kNone);
}

TEST_F(RecoveryTest, AManagerGainCappedAtTheMaximumFillsTheGaugeAndClosesThePopup)
{
    UserData* me = user->getUserData();
    const int maximum = user->getUserHpMax();
    ASSERT_GT(maximum, 10);
    // Ten points short, while the answer below grants 30. Without the cap the target would be the
    // maximum plus 20.
    me->setUserHp(static_cast<int16_t>(maximum - 10));
    popup()->fnSetShow_RecoveryAvata(true, 9, 35, avatar.get(), false);
    frames(2);
    ASSERT_TRUE(popup()->isVisible());
    server.setAnswer("cafe/charge_cafe_hp", R"(<RSLT Result="1" timestamp="1700000000"><CHP CHP="30" /></RSLT>)");
    tapControl(popup(), R::kUse);
    ASSERT_TRUE(answered("cafe/charge_cafe_hp"));
    frames(10);
    EXPECT_EQ(server.requestsFor("cafe/charge_cafe_hp")[0].P, "1001,9,35,1");
    EXPECT_EQ(popup()->targetValue(), maximum) << "30 more than 10 short fills it";
    // Nothing tapped close: the popup went away by itself when the gauge was full. In the pet's
    // test above, 60 of 100 left it open.
    EXPECT_FALSE(popup()->isVisible()) << "a full gauge closes the popup";
    EXPECT_FALSE(popup()->getisGageAni());
    EXPECT_EQ(held(kTonic), 2);
}

TEST_F(RecoveryTest, ClosingAfterAUseReturnsToThePetMenuAndStaysOpenInQuest32)
{
    std::vector<engine::Node*> menus;
    // Records the pet for each call that shows the menu and ignores hides, so the size of menus is
    // the number of reopenings.
    petcareApi().CSNGPetMenuWnd.setShow_PetMenu.link(
        [&](bool show, engine::Node* pet, bool) { if (show) menus.push_back(pet); });
    const struct {
        int quest;
        bool use;
        bool staysOpen;
        std::size_t menus;
    } cases[] = {
        {0, false, false, 0}, // closed without a use: nothing reopens
        {0, true, false, 1},  // after a use: the pet menu for the pet
        {32, true, true, 1},  // quest 32 keeps the popup, the menu reopens all the same
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.quest) + (c.use ? " used" : ""));
        menus.clear();
        record().setHP_Current(50);
        // The fifth argument is true here, where openForKitten passes false; the rest is the same.
        popup()->fnSetShow_RecoveryPet(true, 9, 35, kitten.get(), true, 0, false);
        frames(2);
        if (c.use) {
            // Requests add up over the rows, so the wait is for one more than were already there
            // and not for the first.
            const std::size_t sent = server.requestsFor("pet/charge_pet_hp").size();
            tapControl(popup(), R::kUse);
            ASSERT_TRUE(answered("pet/charge_pet_hp", sent + 1));
            frames(5);
        }
        // Set after the opening and the use, so that the quest number bears on the close and
        // nothing before it.
        quest = c.quest;
        tapControl(popup(), R::kClose);
        EXPECT_EQ(popup()->isVisible(), c.staysOpen);
        ASSERT_EQ(menus.size(), c.menus);
        if (!menus.empty()) {
            EXPECT_EQ(menus[0], kitten.get());
        }
        // Back to 0 before the hide, so that neither it nor the next row's opening runs under
        // quest 32, which keeps the popup open.
        quest = 0;
        popup()->fnSetShow_RecoveryPet(false, 0, 0, nullptr, false, 0, false);
    }
}

TEST_F(RecoveryTest, ARefusedUseKeepsTheCountAndReReadsStorage)
{
    // Both 0 and -1 count as a refusal and must end the same way: HP still 50, the gauge let go
    // and the storage asked for again.
    const struct {
        const char* what;
        const char* answer;
    } cases[] = {
        {"Result 0", R"(<RSLT Result="0" timestamp="1700000000"> </RSLT>)"},
        {"Result -1", R"(<RSLT Result="-1" timestamp="1700000000"> </RSLT>)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        record().setHP_Current(50);
        openForKitten();
        // Both counts are taken before the tap, because the second row finds the requests of the
        // first already logged.
        const std::size_t reads = server.requestsFor("order/get_product_storage").size();
        const std::size_t sent = server.requestsFor("pet/charge_pet_hp").size();
        server.setAnswer("pet/charge_pet_hp", c.answer);
        tapControl(popup(), R::kUse);
        ASSERT_TRUE(answered("pet/charge_pet_hp", sent + 1));
        ASSERT_TRUE(answered("order/get_product_storage", reads + 1)) << "storage asked again";
        EXPECT_FALSE(popup()->getisGageAni());
        EXPECT_EQ(record().getHP_Current(), 50);
        // A box raised by the refusal is answered here, as it could otherwise catch the next row's
        // taps. None is required to appear.
        if (ctrl->getMessageBox() && ctrl->getMessageBox()->isVisible())
            answerBox(true);
        // Drops the canned answer, so that it can't reach a later request.
        server.clearAnswers();
    }
}

// A use whose answer never comes keeps the pet's HP and the tonics and lets the gauge go; the
// next use then goes through.
TEST_F(RecoveryTest, AUseWhoseAnswerIsLostKeepsEverythingAndTheNextUseWorks)
{
    record().setHP_Current(50);
    openForKitten();
    const int tonics = held(kTonic);
    server.setFault("pet/charge_pet_hp", testserver::Fault::closedWithoutAnswer());
    tapControl(popup(), R::kUse);
    // The count is of requests that arrived, so this holds although the connection was closed
    // without an answer.
    ASSERT_TRUE(answered("pet/charge_pet_hp", 1));
    // Removed before the second use, which must get the server's real answer.
    server.clearFaults();
    EXPECT_FALSE(popup()->getisGageAni()) << "the gauge is let go";
    EXPECT_EQ(record().getHP_Current(), 50);
    EXPECT_EQ(held(kTonic), tonics);
    if (ctrl->getMessageBox() && ctrl->getMessageBox()->isVisible())
        answerBox(true);

    openForKitten();
    tapControl(popup(), R::kUse);
    // The lost request counts too, so the second use is number 2.
    ASSERT_TRUE(answered("pet/charge_pet_hp", 2));
    frames(5);
    EXPECT_EQ(record().getHP_Current(), 60);
    EXPECT_EQ(held(kTonic), tonics - 1);
}

// The bakery machine 7022 of the sample (29/1/0) as the popup's target, with two spanners stored.
class RepairTest : public RecoveryTest {
protected:
    void SetUp() override
    {
        RecoveryTest::SetUp();
        if (HasFatalFailure())
            return;
        machine->release(); // the member holds the only reference
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        // The RefPtr took a reference of its own. Giving up the one from new leaves it the sole
        // owner, and info is freed when SetUp returns.
        info->release();
        info->setObjsId(7022);
        info->setObjType(29);
        info->setObjSubType(1);
        ASSERT_TRUE(machine->CreateInnerObj(info.get()));
        ASSERT_NE(machine->getObjData(), nullptr);
        // Equal to the two that the base class put in the server's 9/27/2 entry, so that client
        // and server agree before a repair.
        CSNGStorageMgr::getStorageMgr()->AddStorage_Obj(repairItem(kSpanner), 2, false);
    }
    // The counterpart of item() for the repair items, which have subtype 27 in place of 35.
    static ObjData* repairItem(int frame) { return CZQObjectData::_sm_SharedGameObjData->FindObjData(9, 27, frame); }
    void openForMachine()
    {
        popup()->fnSetShow_Durability(true, 9, 27, machine.get());
        frames(2);
        ASSERT_TRUE(popup()->isVisible());
    }

    // The frames don't follow the amounts. Ordered by points they read 0, 2, 1, which is the order
    // of the rows in the list.
    static constexpr int kOilCan = 0;   // 10 points
    static constexpr int kToolbox = 1;  // 250
    static constexpr int kSpanner = 2;  // 30
    engine::RefPtr<CSNGCatInnerObj> machine{new CSNGCatInnerObj()};
};

TEST_F(RepairTest, RepairItemsListByAmountWithTheirTexts)
{
    openForMachine();
    EXPECT_EQ(popup()->geteType(), R::kMachine);
    const struct {
        int row;
        int frame;
        std::string text;
    } rows[] = {
        {0, kOilCan, amountText(519, 10)},
        {1, kSpanner, amountText(519, 30)},
        {2, kToolbox, text(580)},
    };
    // Row 1 must show the spanner and not frame 1, since 30 points come before the toolbox's 250.
    // The tests below rely on this when they choose row 1.
    for (const auto& c : rows) {
        SCOPED_TRACE(c.row);
        ASSERT_NE(row(c.row), nullptr);
        ASSERT_NE(row(c.row)->getRecord(), nullptr);
        EXPECT_EQ(row(c.row)->getRecord()->getSpriteframe(), c.frame);
        popup()->fnChoiseSlot(row(c.row));
        EXPECT_EQ(description(), c.text);
    }
    EXPECT_EQ(labelText(popup(), R::kNote), text(3686));
}

TEST_F(RepairTest, TooLittleStaminaOpensTheManagersPopupAndSendsNothing)
{
    // Five points don't cover a repair, which costs 10 without a buff, as StaminaCostOfARepair
    // shows. The maximum is checked too, since the manager's popup doesn't open at full HP.
    user->getUserData()->setUserHp(5);
    ASSERT_GT(user->getUserHpMax(), 5);
    openForMachine();
    // Two spanners are held, so a missing item can't be what stops the repair.
    popup()->fnChoiseSlot(row(1));
    ASSERT_EQ(popup()->getChoseFrame(), kSpanner);
    tapControl(popup(), R::kUse);
    frames(10);
    EXPECT_TRUE(server.requestsFor("system_objs/raise_sys_obj_durability").empty());
    EXPECT_TRUE(popup()->isVisible());
    // The same popup changes its type from machine to manager, so it stays visible throughout and
    // geteType() is what tells the two apart.
    EXPECT_EQ(popup()->geteType(), R::kManager) << "the manager's recovery instead";
    ASSERT_NE(popup()->getTitle(), nullptr);
    EXPECT_EQ(popup()->getTitle()->getString(), text(145));
    EXPECT_FALSE(popup()->getisGageAni());
}

TEST_F(RepairTest, AnUnwornMachineKeepsItsItemOnAnAnswerOfNothingRestored)
{
    // 50 points are enough for the cost, so this time the request goes out.
    user->getUserData()->setUserHp(50);
    openForMachine();
    popup()->fnChoiseSlot(row(1));
    tapControl(popup(), R::kUse);
    ASSERT_TRUE(answered("system_objs/raise_sys_obj_durability"));
    frames(5);
    EXPECT_EQ(server.requestsFor("system_objs/raise_sys_obj_durability")[0].P, "1001,2,7022,29,1,0,0");
    // The sample machine is unworn: the server restores 0 and keeps the spanner; so does the client.
    EXPECT_EQ(CSNGStorageMgr::getStorageMgr()->getStorage_Obj_Count(repairItem(kSpanner)), 2);
    EXPECT_FALSE(popup()->getisGageAni());
}

TEST_F(RecoveryTest, StaminaCostOfARepair)
{
    // The cost is 10 less the buff and never below 0: a buff of 3 leaves 7, while 12 gives 0 and
    // not -2.
    const struct {
        int buff, cost;
    } cases[] = {{0, 10}, {3, 7}, {8, 2}, {10, 0}, {12, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(R::staminaCost(c.buff), c.cost) << c.buff;
}

TEST_F(RecoveryTest, APetsHpShortageOpensThePopupOutsideTheTutorial)
{
    // quest is still 0 here, which counts as outside the tutorial, so the controller opens the
    // popup for the pet.
    ctrl->fnLackPetHP(0, kitten.get());
    frames(1);
    EXPECT_TRUE(popup()->isVisible());
    EXPECT_EQ(popup()->geteType(), R::kPet);
    ASSERT_NE(popup()->getTitle(), nullptr);
    EXPECT_EQ(popup()->getTitle()->getString(), text(145));
    // Closed before the second half, where the popup must be seen to stay hidden.
    popup()->fnSetShow_RecoveryPet(false, 0, 0, nullptr, false, 0, false);

    // With quest 5 the same call shows text 145, the popup's title above, in a message box.
    quest = 5;
    ctrl->fnLackPetHP(0, kitten.get());
    frames(1);
    EXPECT_FALSE(popup()->isVisible());
    EXPECT_TRUE(boxShows(text(145))) << "a message box instead";
}

} // namespace
} // namespace petinfotest
