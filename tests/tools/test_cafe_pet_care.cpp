// The pet menu's commands on the local game server with the sample cafe, over real HTTP: feeding
// the hungry cat_b 305 from storage (its food, good 12, is the tool 9/31/1), the errand of the ready 301, the coupon ends of the waits and the
// plays of the care mini-game; each change shows in a later pet/get_pets.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "server/LocalGameServer.h"
#include "tools/HttpProbe.h"

using testserver::LocalGameServer;

namespace {

// Posts pet commands to a local game server over HTTP and checks both the reply and what a later
// list read shows. Each test gets its own fixture and therefore its own server, filled from the
// default answer folder, so the expected counts, HP values and coupons are those of that sample
// data. Within a test the commands build on each other, and their order matters. The clock stays
// at one fixed second, so time stamps can be compared exactly and no wait runs out by itself.
constexpr std::int64_t kClock = 1700000000;

class PetCareServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no command is posted to
        // a server that did not start.
        ASSERT_TRUE(server.start());
        server.setClock(kClock);
    }
    void TearDown() override { server.stop(); }

    // A refused command still answers with status 200; the refusal shows only in Result. The check
    // is an EXPECT because a fatal ASSERT cannot be used in a function that returns a value.
    std::string ask(const std::string& key, const std::string& p)
    {
        const probe::Reply reply = probe::post(server.baseUrl() + key + ".php", probe::body(p, "key"));
        EXPECT_EQ(reply.status, 200) << key;
        return reply.body;
    }
    // Returns the code as text with its sign, or "none" when the reply has no such element, so a
    // malformed reply fails the comparison and does not throw.
    static std::string resultOf(const std::string& body)
    {
        std::smatch m;
        return std::regex_search(body, m, std::regex(R"re(<RSLT Result="(-?\d+)")re")) ? m[1].str() : "none";
    }
    // An attribute of the pet's PI element in the pet list as it stands now.
    std::string listed(int index, const std::string& attribute)
    {
        const std::string list = ask("pet/get_pets", "1001");
        std::smatch m;
        // The closing quote after the index keeps 30 from matching 305, and stopping at the first
        // > keeps the search inside this one pet's element.
        const std::regex element("<PI PID=\"" + std::to_string(index) + "\"[^>]*");
        if (!std::regex_search(list, m, element))
            return "no pet";
        std::smatch a;
        // A named string is needed because the match results hold iterators into the text they
        // searched.
        const std::string text = m[0].str();
        // The leading blank makes the name match whole: asking for T must not find the end of ET
        // or PT.
        return std::regex_search(text, a, std::regex(" " + attribute + "=\"([^\"]*)\"")) ? a[1].str() : "none";
    }
    // The item is the run of attributes that stands directly before C in the list, and it is used
    // as regex text, so special characters in it would need escaping. An item that is not listed
    // counts as 0.
    int stored(const std::string& item)
    {
        const std::string list = ask("order/get_storage_for_login", "1001");
        std::smatch m;
        return std::regex_search(list, m, std::regex(item + " C=\"(\\d+)\"")) ? std::stoi(m[1].str()) : 0;
    }

    LocalGameServer server{LocalGameServer::defaultAnswerFolder()};
};

TEST_F(PetCareServerTest, FeedingTheHungryPetTakesItsFoodAndStartsTheWait)
{
    const std::string food = R"(T="9" S="31" F="1")";
    ASSERT_EQ(stored(food), 5);
    EXPECT_EQ(ask("pet/feed_pet", "1001,305,9,12,102"),
              R"(<RSLT Result="1" timestamp="1700000000"><Feed utime="1700000000" State="1" /></RSLT>)");
    EXPECT_EQ(listed(305, "S"), "1");
    EXPECT_EQ(listed(305, "ET"), "1700000000");
    EXPECT_EQ(stored(food), 4);
    // The first feeding set S to 1, so the same request is now refused. Neither refusal may take
    // food, which is why the count is still 4 afterwards.
    EXPECT_EQ(resultOf(ask("pet/feed_pet", "1001,305,9,12,102")), "-1") << "no longer hungry";
    EXPECT_EQ(resultOf(ask("pet/feed_pet", "1001,301,6,9,101")), "-1") << "301 is ready, not hungry";
    EXPECT_EQ(stored(food), 4);
}

TEST_F(PetCareServerTest, OnlyAReadyPetGoesOnAnErrand)
{
    EXPECT_EQ(ask("pet/go_errand_pet", "1001,301"),
              R"(<RSLT Result="1" timestamp="1700000000"><ME P="10" /></RSLT>)");
    EXPECT_EQ(listed(301, "S"), "3");
    EXPECT_EQ(listed(301, "RE"), "1");
    EXPECT_EQ(resultOf(ask("pet/go_errand_pet", "1001,301")), "-1") << "on its errand already";
    EXPECT_EQ(resultOf(ask("pet/go_errand_pet", "1001,305")), "-1") << "hungry";
    EXPECT_EQ(resultOf(ask("pet/go_errand_pet", "1001,999")), "-1") << "no such pet";
}

TEST_F(PetCareServerTest, CouponsEndTheErrandWaitAndTheCooldowns)
{
    ASSERT_EQ(resultOf(ask("pet/feed_pet", "1001,305,9,12,102")), "1");
    const std::string waitOver = ask("pet/go_errand_pet_with_ribbon", "1001,305");
    EXPECT_EQ(resultOf(waitOver), "1");
    EXPECT_NE(waitOver.find(R"( CP="1")"), std::string::npos) << "one of the sample's two coupons";
    EXPECT_EQ(listed(305, "ET"), "0");
    // This refusal must not spend a coupon: one of the two is gone, and the play below needs the
    // other.
    EXPECT_EQ(resultOf(ask("pet/go_errand_pet_with_ribbon", "1001,301")), "-1") << "not waiting";

    ASSERT_EQ(resultOf(ask("pet/play_pet", "1001,301,1")), "1");
    ASSERT_EQ(listed(301, "PT"), "1700000000");
    const std::string playOver = ask("pet/play_pet_with_ribbon", "1001,301,1");
    EXPECT_NE(playOver.find(R"(<PlayPet CMD="1" RT="0" />)"), std::string::npos) << playOver;
    EXPECT_EQ(listed(301, "PT"), "0");
    EXPECT_EQ(resultOf(ask("pet/play_pet_with_ribbon", "1001,301,0")), "-2") << "the coupons are spent";
    // With no coupon left, cooldown 0 answers -2 but cooldown 2 answers -1, so the cooldown number
    // is judged before the coupons are counted.
    EXPECT_EQ(resultOf(ask("pet/play_pet_with_ribbon", "1001,301,2")), "-1") << "no such cooldown";
}

struct PlayCase {
    int kind;
    const char* reward;
};

TEST_F(PetCareServerTest, CareGamesStampThePlayAndRewardByKind)
{
    // All four plays go to pet 303 at the same second, so a fresh play stamp does not block the
    // next game. Kind 4 pays the same as kind 1, and only kind 3 adds HP: 90 + 5 = 95 after the
    // loop.
    const PlayCase cases[] = {
        {1, R"(<PlayPet R="1" G="50" E="0" B="0" H="0" />)"},
        {2, R"(<PlayPet R="2" G="0" E="20" B="1" H="0" />)"},
        {3, R"(<PlayPet R="3" G="0" E="0" B="0" H="5" />)"},
        {4, R"(<PlayPet R="1" G="50" E="0" B="0" H="0" />)"},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.kind);
        const std::string answer = ask("pet/play_pet", "1001,303," + std::to_string(c.kind));
        EXPECT_NE(answer.find(c.reward), std::string::npos) << answer;
    }
    EXPECT_EQ(listed(303, "PT"), "1700000000");
    EXPECT_EQ(listed(303, "Hp"), "95") << "90 and the HP reward";
    EXPECT_EQ(resultOf(ask("pet/play_pet", "1001,303,5")), "-1");
}

TEST_F(PetCareServerTest, WalksCostHpAndBringGoldExperienceThenTheErrandItem)
{
    // Each walk costs 10 HP, and H is what remains: 70, 60, 50. The order of the rows is the order
    // in which the server hands out the rewards.
    const char* rewards[] = {
        R"(<PlayPet T="19" S="0" F="0" C="30" H="70" />)",
        R"(<PlayPet T="18" S="0" F="0" C="15" H="60" />)",
        R"(<PlayPet T="9" S="1" F="1" C="1" H="50" />)",
    };
    const std::string milk = R"(T="9" S="1" F="1")";
    // Read before the walks, so the check holds whatever amount the sample stores, including none.
    const int milkBefore = stored(milk);
    for (const char* reward : rewards) {
        const std::string answer = ask("pet/play_pet", "1001,301,0");
        EXPECT_NE(answer.find(reward), std::string::npos) << answer;
    }
    EXPECT_EQ(listed(301, "WT"), "1700000000");
    EXPECT_EQ(listed(301, "Hp"), "50");
    EXPECT_EQ(stored(milk), milkBefore + 1);
    // These replies are not checked one by one; the HP proves them: 50 - 4 * 10 = 10, the least
    // that still allows a walk.
    for (int n = 0; n < 4; ++n)
        ask("pet/play_pet", "1001,301,99");
    EXPECT_EQ(listed(301, "Hp"), "10");
    EXPECT_EQ(resultOf(ask("pet/play_pet", "1001,301,0")), "1") << "10 HP is enough";
    EXPECT_EQ(resultOf(ask("pet/play_pet", "1001,301,0")), "-1") << "0 HP is not";
}

} // namespace
