// Asking friends for a favour, doing a visited friend's favour and collecting one, against the
// local game server.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FavourFixture.h"
#include "data/ObjData.h"
#include "outside/CSNGCatOutObj.h"
#include "outside/CSNGOutObjectInfo.h"
#include "data/CZQLoadingSpriteMemMgr.h"
#include "data/CZQSprPacker.h"
#include "engine/render/LabelAtlas.h"
#include "support/AnswerWait.h"

namespace {

using favourtest::FavourTest;

constexpr const char* kAsk = "friend/req_favor_sys_obj";
constexpr const char* kDo = "friend/do_favor_sys_obj";
constexpr const char* kDoNpc = "friend/do_favor_sys_obj_for_npc";
constexpr const char* kCollect = "friend/done_favor_sys_obj";

// Adds to the favour fixture a machine with the object id 9001 and a record of the durability
// changes asked for. atHome() and visiting() read a favour answer with the place already set,
// which decides whether the entries are the player's own or the visited friend's.
class FavourRequestTest : public FavourTest {
protected:
    void SetUp() override
    {
        FavourTest::SetUp();
        if (HasFatalFailure())
            return;
        machine->getObjInfo()->setObjsId(9001);
        outsideApi().ZQUpgradeObjectData.fnDurabilityValue.link([this](engine::Node*, int change) {
            durabilityChanges.push_back(change);
            return durability;
        });
    }
    void atHome(const std::string& favor)
    {
        friendMap = false;
        favours().fnGetFavorFromServer_XML(answer(favor).c_str());
    }
    void visiting(const std::string& favor)
    {
        friendMap = true;
        favours().fnGetFavorFromServer_XML(answer(favor).c_str());
    }
    std::vector<std::string> sentP(const char* key) const
    {
        // Collects the parameter strings of one command, oldest first, so a test compares content,
        // order and number at once.
        std::vector<std::string> out;
        for (const auto& r : server.requestsFor(key))
            out.push_back(r.P);
        return out;
    }
    void pin(const char* key, const std::string& body, int result = 1)
    {
        server.setAnswer(key, "<RSLT Result=\"" + std::to_string(result) + "\" timestamp=\"1700000100\">" + body +
                                  "</RSLT>");
    }
    FriendInfo* jun() const { return visited->getFriendInfo(); }
    // The amount of the rising number shown above a node; empty without one.
    static std::string risingNumber(engine::Node* node)
    {
        // The rising number hangs under the node with tag 20200 and its amount is an atlas label
        // inside it. An empty text means that nothing rises, which is different from a rising
        // number without an amount.
        engine::Node* rising = node->getChildByTag(20200);
        if (!rising)
            return "";
        for (engine::Node* child : rising->getChildren())
            if (auto* amount = dynamic_cast<engine::LabelAtlas*>(child))
                return amount->getString();
        return "<no amount>";
    }

    std::vector<int> durabilityChanges;
};

TEST_F(FavourRequestTest, AtMostFiveOpenRequestsYetAWithdrawalStillGoes)
{
    // Five entries with state 1 fill the limit: four machine types and one pet. A sixth ask
    // returns 0 and sends nothing, while a last argument of 0 withdraws and is let through.
    atHome("IC6=\"1\" IC8=\"1\" IO8=\"9001\" IC29=\"1\" IC30=\"1\" PC2=\"1\"");
    ASSERT_EQ(favours().fnFavorReqCount(), 5);
    EXPECT_EQ(favours().fnReq_favor_sys_obj_ToServer(3, pet.get(), 1), 0);
    EXPECT_TRUE(sentP(kAsk).empty());

    pin(kAsk, "<REQFV IDX=\"1\"/>");
    EXPECT_EQ(favours().fnReq_favor_sys_obj_ToServer(0, machine.get(), 0), 1);
    ASSERT_TRUE(answerwait::answered(server, kAsk, 1));
    // The player's cafe, the kind, the type, the object's id and the flag for asking (1) or
    // withdrawing (0).
    EXPECT_EQ(sentP(kAsk), (std::vector<std::string>{"1001,0,8,9001,0"}));
    EXPECT_EQ(favours().list(0)[1].state, 0u) << "the machine's request is withdrawn";
    EXPECT_EQ(favours().fnFavorReqCount(), 4);
    // Asking again now goes: the server marks the machine open once more.
    EXPECT_EQ(favours().fnReq_favor_sys_obj_ToServer(0, machine.get(), 1), 1);
    ASSERT_TRUE(answerwait::answered(server, kAsk, 2));
    EXPECT_EQ(favours().list(0)[1].state, 1u);
    EXPECT_EQ(favours().list(0)[1].objectId, 9001u);
}

TEST_F(FavourRequestTest, AnAskAnswerMarksTheBuildingEntryItsIndexNames)
{
    atHome("");
    auto row = engine::RefPtr<ObjData>(new ObjData());
    row->release();
    row->setType(12);
    auto info = engine::RefPtr<CSNGOutObjectInfo>(new CSNGOutObjectInfo());
    info->release();
    info->setObjsId(8123);
    auto building = engine::RefPtr<CSNGCatOutObj>(new CSNGCatOutObj());
    building->release();
    building->setVazObjInfo(info.get());
    building->setVazObjData(row.get());

    // The answer's index counts from 1, so IDX 2 means the second entry of type 12, entries[1],
    // even though entries[0] is free. The entry's time is taken from the answer's timestamp.
    pin(kAsk, "<REQFV IDX=\"2\"/>");
    ASSERT_EQ(favours().fnReq_favor_sys_obj_ToServer(1, building.get(), 1), 1);
    ASSERT_TRUE(answerwait::answered(server, kAsk, 1));
    EXPECT_EQ(sentP(kAsk), (std::vector<std::string>{"1001,1,12,8123,1"}));
    const auto& entries = favours().list(1);
    EXPECT_EQ(entries[0].state, 0u) << "the first free entry is not the one named";
    EXPECT_EQ(entries[1].state, 1u);
    EXPECT_EQ(entries[1].objectId, 8123u);
    EXPECT_EQ(entries[1].time, 1700000100u);

    // A refused ask changes no entry and frees the way for the next one.
    pin(kAsk, "", -1);
    ASSERT_EQ(favours().fnReq_favor_sys_obj_ToServer(3, pet.get(), 1), 1);
    ASSERT_TRUE(answerwait::answered(server, kAsk, 2));
    EXPECT_EQ(favours().list(3)[2].state, 0u);
    EXPECT_EQ(favours().fnReq_favor_sys_obj_ToServer(3, pet.get(), 1), 1);
}

TEST_F(FavourRequestTest, AFavourGoesToTheVisitedCafeAndCafeOneTakesTheNpcCommand)
{
    server.seedCafe(1002);
    visiting("PC8=\"1\"");
    ASSERT_EQ(favours().fnDo_favor_sys_obj(3, pet.get(), nullptr, 0), 1);
    ASSERT_TRUE(answerwait::answered(server, kDo, 1));
    // The visited cafe comes first, then kind 3, type 8, the player's own cafe and the pet's id 7.
    EXPECT_EQ(sentP(kDo), (std::vector<std::string>{"1002,3,8,1001,7,0,0,0"}));
    EXPECT_EQ(jun()->getFVC(), 1);
    EXPECT_EQ(favours().list(3)[2].state, 1001u) << "the entry now names the player";
    EXPECT_EQ(favours().list(3)[2].amount, 5u);
    // The server's record of cafe 1002 holds the favour for its next read.
    const auto state = server.cafeState(1002);
    ASSERT_TRUE(state.has_value());
    EXPECT_EQ(state->favorEntries.number("PC8"), 1001);

    // With cafe 1 as the visited one, the same favour must go out under the NPC command. The
    // parameters keep their form and just the first changes to 1.
    jun()->setCafeId(1);
    ASSERT_EQ(favours().fnDo_favor_sys_obj(3, pet.get(), nullptr, 1), 1);
    ASSERT_TRUE(answerwait::answered(server, kDoNpc, 1));
    EXPECT_EQ(sentP(kDoNpc), (std::vector<std::string>{"1,3,8,1001,7,0,0,0"}));
}

TEST_F(FavourRequestTest, NoFavourWithoutAVisitedFriendAndNoneKeptWhenNoChargeOpens)
{
    visiting("PC8=\"1\" IC8=\"1\"");
    struct Case {
        const char* what;
        bool visitedShown;
        int itemType;
    } cases[] = {
        {.what = "no visited friend", .visitedShown = false, .itemType = 9},
        {.what = "an item that is no favour item", .visitedShown = true, .itemType = 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        friendMap = c.visitedShown;
        auto item = engine::RefPtr<ObjData>(new ObjData());
        item->release();
        item->setType(c.itemType);
        EXPECT_EQ(favours().fnDo_favor_sys_obj(0, machine.get(), item.get(), 3), 0);
        // -1 means that no favour is waiting or under way. A kind left behind here could be sent
        // with the next favour in place of its own target.
        EXPECT_EQ(favours().getRememberedKind(), -1);
        EXPECT_EQ(favours().getDoingKind(), -1);
    }
    // The next favour sends its own target, not the one that waited.
    server.seedCafe(1002);
    friendMap = true;
    ASSERT_EQ(favours().fnDo_favor_sys_obj(3, pet.get(), nullptr, 1), 1);
    ASSERT_TRUE(answerwait::answered(server, kDo, 1));
    // The one request names the pet, kind 3 and id 7. The machine of the two refused tries does
    // not appear.
    EXPECT_EQ(sentP(kDo), (std::vector<std::string>{"1002,3,8,1001,7,0,0,0"}));
}

TEST_F(FavourRequestTest, TheHundredAndFirstFavourOfADayAsksOnce)
{
    server.seedCafe(1002);
    visiting("PC8=\"1\" IC8=\"1\"");
    // 100 favours are already done, so the next is the 101st. It returns 0 and waits for the
    // question to be answered.
    user->getUserData()->setFavoerCount(100);
    EXPECT_EQ(favours().fnDo_favor_sys_obj(3, pet.get(), nullptr, 1), 0);
    EXPECT_TRUE(favours().getDoFavorConfirmShown());
    EXPECT_TRUE(sentP(kDo).empty());
    // Calls the handler of the yes answer directly. The waiting favour is sent from there, without
    // the test naming its target again.
    favours().CBDo_favor_sys_obj_success(nullptr, nullptr);  // yes
    ASSERT_TRUE(answerwait::answered(server, kDo, 1));
    // Later favours of the day go at once.
    EXPECT_EQ(favours().fnDo_favor_sys_obj(0, machine.get(), nullptr, 1), 1);
    ASSERT_TRUE(answerwait::answered(server, kDo, 2));
    EXPECT_EQ(sentP(kDo), (std::vector<std::string>{"1002,3,8,1001,7,0,0,0", "1002,0,8,1001,9001,0,0,0"}));
}

TEST_F(FavourRequestTest, TheFifthFavourOfAFriendClearsTheMarksAndAFailureReloadsTheLists)
{
    visiting("PC8=\"1\" IC8=\"1\"");
    // Four favours are done in this cafe, so the next success is the fifth. It clears the
    // machine's open request too, although the favour was done for the pet.
    jun()->setFVC(4);
    pin(kDo, "<Stamp CNT=\"3\"/><ME P=\"0\"/>");
    ASSERT_EQ(favours().fnDo_favor_sys_obj(3, pet.get(), nullptr, 1), 1);
    ASSERT_TRUE(answerwait::answered(server, kDo, 1));
    EXPECT_EQ(jun()->getFVC(), 5);
    EXPECT_EQ(favours().list(0)[1].state, 0u) << "no more favours in this cafe today";
    EXPECT_EQ(favours().list(3)[2].state, 0u);

    visiting("PC8=\"1\"");
    const std::size_t reads = server.requestsFor("friend/get_favors").size();
    // Result 0 is a refusal. It makes the manager read the lists of the visited cafe 1002 again
    // and forget the favour under way.
    pin(kDo, "", 0);
    ASSERT_EQ(favours().fnDo_favor_sys_obj(3, pet.get(), nullptr, 1), 1);
    ASSERT_TRUE(answerwait::answered(server, "friend/get_favors", reads + 1));
    EXPECT_EQ(server.requestsFor("friend/get_favors").back().P, "1002");
    EXPECT_EQ(favours().getDoingKind(), -1);
}

TEST_F(FavourRequestTest, CollectingGivesTheAnswersValueOrTheEntrysAmountButNothingOnAPetWithout)
{
    atHome("IC8=\"1002\" IO8=\"9001\" II8=\"30\" PC8=\"1002\" PO8=\"7\" PI8=\"40\"");
    pet->getPetInfo()->setEXP(12);
    struct Case {
        const char* what;
        int kind;
        const char* odd;
        std::vector<int> durability;
        int petExp;
    } cases[] = {
        {.what = "machine, ODD 0", .kind = 0, .odd = "0", .durability = {-30}, .petExp = 12},
        {.what = "pet, ODD 0", .kind = 3, .odd = "0", .durability = {}, .petExp = 12},
    };
    std::size_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        durabilityChanges.clear();
        pin(kCollect, std::string("<Favor ODD=\"") + c.odd + "\"/>");
        engine::Node* target = c.kind == 0 ? static_cast<engine::Node*>(machine.get()) : pet.get();
        ASSERT_EQ(favours().fnDone_favor_sys_obj(c.kind, target), 1);
        ASSERT_TRUE(answerwait::answered(server, kCollect, ++n));
        EXPECT_EQ(durabilityChanges, c.durability);
        EXPECT_EQ(pet->getPetInfo()->getEXP(), c.petExp);
        const auto& entries = favours().list(c.kind);
        // Type 8 is the second entry of the machine list (6, 8, 29, 30) and the third of the pet
        // list (2, 6, 8), hence the indexes 1 and 2.
        EXPECT_EQ(entries[c.kind == 0 ? 1 : 2].state, 0u) << "collected";
        EXPECT_EQ(risingNumber(pet.get()), "") << "no rising number without a value";
    }
    // The fourth field is the friend who did the favour, 1002, taken from the entry's state. The
    // collected object's id follows.
    EXPECT_EQ(sentP(kCollect), (std::vector<std::string>{"1001,0,8,1002,9001", "1001,3,8,1002,7"}));

    // A value collected on a pet rises above it and adds to its experience.
    engine::RefPtr<CZQLoadingSpriteMemMgr> sprites(new CZQLoadingSpriteMemMgr());
    sprites->release();
    // This pass expects a number to be drawn above the pet, so the sprite manager and the effect
    // pack are made ready before the answer arrives.
    CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    atHome("PC8=\"1002\" PO8=\"7\"");
    pin(kCollect, "<Favor ODD=\"25\"/>");
    ASSERT_EQ(favours().fnDone_favor_sys_obj(3, pet.get()), 1);
    ASSERT_TRUE(answerwait::answered(server, kCollect, ++n));
    // The pet still has 12 from before, as the pass with ODD 0 added nothing, so 25 more make 37.
    EXPECT_EQ(pet->getPetInfo()->getEXP(), 12 + 25);
    EXPECT_EQ(risingNumber(pet.get()), "+25");

    // A refused collect reloads the own lists.
    atHome("PC8=\"1002\" PO8=\"7\"");
    const std::size_t reads = server.requestsFor("friend/get_favors").size();
    pin(kCollect, "", -1);
    ASSERT_EQ(favours().fnDone_favor_sys_obj(3, pet.get()), 1);
    ASSERT_TRUE(answerwait::answered(server, "friend/get_favors", reads + 1));
    // The reload asks for cafe 1001, the player's own, whereas a refused favour reloads the
    // visited friend's.
    EXPECT_EQ(server.requestsFor("friend/get_favors").back().P, "1001");
}

} // namespace
