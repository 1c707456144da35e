/*
 * Checks the analytics records as exact text, from the game state down to the string handed to the
 * Java side. BuildLog turns a category, an action and a detail into the cafe number, an ampersand
 * and a JSON object, and SendLog passes that on percent-encoded behind the log server's address.
 * The log keeps side texts and currency snapshots between calls and a built record uses them up,
 * so the order of calls matters in these tests. The last tests take the JSON writer alone and pin
 * its escapes, number forms and handling of stray calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "net/CZQConfig.h"
#include "net/JavaCalls.h"
#include "net/JsonWriter.h"
#include "player/PlayerFixture.h"

namespace {

using playertest::PlayerTest;

// Fixes what would otherwise vary in a record: the log address, the cafe number and the server
// time that appears as "Now".
class AnalyticsTest : public PlayerTest {
protected:
    void SetUp() override
    {
        PlayerTest::SetUp();
        CZQConfig::instance().setLogServerURL("https://log.example/in");
        links.cafe = 12;
        CZQTimer::getShareLocalizaion()->ServerTime = 5000;
    }
    void TearDown() override
    {
        // Undoes the log address, since the configuration is shared with later tests.
        CZQConfig::instance().resetToInitial();
        PlayerTest::TearDown();
    }
    // Logs in cafe 70 at level 3 with REXP 500, HP 20 and 40 ribbons, 100 gold.
    void loginPlayer()
    {
        ASSERT_TRUE(login("CID=\"70\" CL=\"3\" E=\"500\" HP=\"20\" C=\"40\" G=\"100\" CP=\"1\" QCP=\"2\" PCP=\"3\" CM=\"4\""));
        // Set once more after the login, so "Now" reads 5000 whatever the login did to the clock.
        CZQTimer::getShareLocalizaion()->ServerTime = 5000;
    }
    CZQOrvaneLog& log() { return CZQOrvaneLog::instance(); }
    // Counts the records that reached the Java side; a record that is refused leaves the number
    // unchanged.
    std::size_t sent() const { return java->callCount(kEngineHelperClass, "SendPetLog"); }
};

TEST_F(AnalyticsTest, OnlyStartLoginBeforeTheRecordExists)
{
    // Without a user record the level and currency fields have no source. A start_login record
    // needs neither and takes its number from links.cafe, here 12.
    links.user = nullptr;
    EXPECT_EQ(log().BuildLog("network", "network_error", "timeout"), "");
    EXPECT_EQ(log().BuildLog("start_login", "initMap", "ignored"),
              "12&{\"I_GameCode\":\"PCAFE\",\"I_LogId\":20,\"I_LogDetailId\":3,\"I_LogDes\":{\"Now\":\"5000\"},"
              "\"I_ConnectIP\":\"0\"}");
    log().SendLog("start_login", "CreateMapObject", "a&b=c d");
    auto calls = java->callsTo(kEngineHelperClass, "SendPetLog");
    ASSERT_EQ(calls.size(), 1u);
    // The address, the number and the two separating ampersands stay plain while the JSON is
    // encoded. The ampersand in the caller's detail becomes %26 and so can't be taken for a
    // separator.
    EXPECT_EQ(std::get<std::string>(calls[0].args[0]),
              "https://log.example/in&12&%7B%22I_GameCode%22%3A%22PCAFE%22%2C%22I_LogId%22%3A20%2C%22I_LogDetailId%22%3A4"
              "%2C%22I_LogDes%22%3A%7B%22Now%22%3A%225000%22%2C%22AddInfo%22%3A%22a%26b%3Dc%20d%22%7D%2C%22I_ConnectIP%22"
              "%3A%220%22%7D");
    log().SendLog("network", "network_error", "timeout");
    EXPECT_EQ(sent(), 1u);
}

TEST_F(AnalyticsTest, CallerTextsAreEscaped)
{
    loginPlayer();
    EXPECT_EQ(log().BuildLog("network", "network_error", "say \"hi\" C:\\dir\nnext\x01 카페"),
              "70&{\"I_GameCode\":\"PCAFE\",\"I_LogId\":25,\"I_LogDetailId\":1,\"I_LogDes\":{\"Now\":\"5000\",\"LV\":3,"
              "\"AddInfo\":\"say \\\"hi\\\" C:\\\\dir\\u000Anext\\u0001 카페\"},\"I_ConnectIP\":\"0\"}");
    // This text tries to close its own string and add a second I_LogId. With its quotes escaped it
    // stays inside OrderInfo, and the record keeps log id 2.
    log().setOrderInfo("\",\"I_LogId\":99");
    EXPECT_EQ(log().BuildLog("order", "create_cafe_order", ""),
              "70&{\"I_GameCode\":\"PCAFE\",\"I_LogId\":2,\"I_LogDetailId\":1,\"I_LogDes\":{\"Now\":\"5000\",\"LV\":3,"
              "\"OrderInfo\":\"\\\",\\\"I_LogId\\\":99\"},\"I_ConnectIP\":\"0\"}");
}

TEST_F(AnalyticsTest, CurrencyDescriptionReportsWhatTheAnswerChanged)
{
    loginPlayer();
    // Sets the state before the answer, against which the login's values are compared: experience
    // 500 - 480 gives chE 20, level 3 - 2 gives chLV 1, and HP 20 - 25 gives chAHP -5.
    links.setBeforeServerExp(480);
    links.setBeforeServerLv(2);
    links.setBeforeServerAvataHP(25);
    // Ribbons come first, then gold. Gold rises from the login's 100 to 110, so chG is 10; the
    // other amounts equal those of the login and report 0.
    log().fnChangeMoney(40, 110, 1, 2, 3, 4);
    log().setAvataHPRegen(2);
    EXPECT_EQ(log().BuildLog("order", "create_truck_order", ""),
              "70&{\"I_GameCode\":\"PCAFE\",\"I_LogId\":2,\"I_LogDetailId\":5,\"I_LogDes\":{\"Now\":\"5000\","
              "\"chE\":20,\"E\":500,\"chAHP\":-5,\"cgAHP\":2,\"AHP\":20,\"chLV\":1,\"LV\":3,\"chG\":10,\"G\":110,"
              "\"chC\":0,\"C\":40,\"chTcp\":0,\"Tcp\":1,\"chSPcp\":0,\"SPcp\":2,\"chPCC\":0,\"PCC\":3,\"chMMP\":0,"
              "\"MMP\":4},\"I_ConnectIP\":\"0\"}");
    // The snapshot is spent: the next record reads from zero, with an explicit HP change.
    EXPECT_EQ(links.beforeServerExp(), 0);
    // An explicit change wins over the computed one, which would be 20 - 0 = 20. Experience has no
    // such override and reports 500 - 0 = 500; the regenerated HP set earlier is back to 0.
    log().setAvataChangeHP(-7);
    const std::string next = log().BuildLog("sell_stand", "update_ad_time", "");
    EXPECT_NE(next.find("\"chE\":500,\"E\":500,\"chAHP\":-7,\"cgAHP\":0"), std::string::npos) << next;
}

TEST_F(AnalyticsTest, LoginAndLeaveRecords)
{
    // The quote in the id checks that ids are escaped like caller texts. It must be escaped in
    // both places where the leave record writes it.
    links.socialId = "fb\"1";
    loginPlayer();
    // The detail is passed but must not appear, as a login record has no AddInfo.
    EXPECT_EQ(log().BuildLog("auth", "login_", "unused"),
              "70&{\"I_GameCode\":\"PCAFE\",\"I_LogId\":1,\"I_LogDetailId\":1,\"I_ChannelUserId\":\"fb\\\"1\","
              "\"I_PCSeq\":\"70\",\"I_LogDes\":{\"Now\":\"5000\",\"chE\":0,\"E\":500,\"chAHP\":0,\"cgAHP\":0,\"AHP\":20,"
              "\"chLV\":0,\"LV\":3,\"chG\":0,\"G\":100,\"chC\":0,\"C\":40,\"chTcp\":0,\"Tcp\":1,\"chSPcp\":0,\"SPcp\":2,"
              "\"chPCC\":0,\"PCC\":3,\"chMMP\":0,\"MMP\":4},\"I_ConnectIP\":\"0\"}");
    EXPECT_EQ(log().BuildLog("auth", "leave_cafe", ""),
              "70&{\"I_GameCode\":\"PCAFE\",\"I_LogId\":1,\"I_LogDetailId\":4,\"I_ChannelUserId\":\"fb\\\"1\","
              "\"I_PCSeq\":\"70\",\"I_LogDes\":{\"Now\":\"5000\",\"C\":40,\"G\":100,\"ChannelUserID\":\"fb\\\"1\","
              "\"ChannelCode\":\"003\",\"LV\":3,\"E\":0,\"myVillacnt\":0,\"myAppeal\":0,\"myCurDrink\":0,\"myMaxDrink\":0,"
              "\"myfruit\":0,\"mypetBox\":0,\"myMixerUpgrade\":0,\"myRefriUpgrade\":0,\"mySnackBoothUpgrade\":0,"
              "\"myOvenUpgrade\":0,\"myfavorcnt\":0,\"myPetbox\":0,\"myFruit\":0,\"myvisitBonus\":0},\"I_ConnectIP\":\"0\"}");
    // The number is read when the record is built, so both the prefix and I_PCSeq switch from 70
    // to 88.
    links.cafe = 88;
    EXPECT_EQ(log().BuildLog("auth", "NewCreate", "New \"Cafe\""),
              "70&{\"I_GameCode\":\"PCAFE\",\"I_LogId\":1,\"I_LogDetailId\":10,\"I_ChannelUserId\":\"fb\\\"1\","
              "\"I_PCSeq\":\"88\",\"I_LogDes\":{\"Now\":\"5000\",\"name\":\"New \\\"Cafe\\\"\"},\"I_ConnectIP\":\"0\"}");
}

TEST_F(AnalyticsTest, ObjectTextJoinsTheDetail)
{
    loginPlayer();
    struct Case {
        const char* detail;
        const char* addInfo;
    };
    for (const Case& c : {Case{"", "\"AddInfo\":\"T:1; S:2; F:3; C:1;\""}, Case{"x", "\"AddInfo\":\"x; T:1; S:2; F:3; C:1;\""}}) {
        // Set inside the loop because building a record uses the object text up. The four numbers
        // become T, S, F and C; a detail that isn't empty goes in front with "; " between.
        log().fnObjLogSetting(1, 2, 3, 1);
        const std::string record = log().BuildLog("gift", "land_mark_buff_gift", c.detail);
        EXPECT_NE(record.find(c.addInfo), std::string::npos) << record;
        EXPECT_EQ(log().getObjLog(), "");
    }
}

TEST_F(AnalyticsTest, SideTextsLiveUntilARecordIsSent)
{
    loginPlayer();
    // With no order text set, the key is left out rather than written with an empty value.
    EXPECT_EQ(log().BuildLog("order", "create_cafe_order", "").find("OrderInfo"), std::string::npos);
    log().setOrderInfo("table 3");
    log().setPetInfo("bonuse:1, skill:2, grace:3, charm:4");
    // A listed category with an unknown action writes no description and sends nothing.
    EXPECT_EQ(log().BuildLog("order", "no_such_action", ""), "");
    log().SendLog("no_such_category", "x", "");
    EXPECT_EQ(sent(), 0u);
    // Neither the unknown action nor the unknown category used up the text, so it is still there
    // for the next valid record.
    EXPECT_EQ(log().getOrderInfo(), "table 3");

    log().fnPetHpLvSetting(5, -3, 40, 1, 6);
    // Building the record is enough to clear the order and pet texts; SendLog isn't called. The
    // closing brace in the search text shows that PetInfo is the last member of the description.
    const std::string record = log().BuildLog("order", "complete_cafe_order", "");
    EXPECT_NE(record.find("\"OrderInfo\":\"table 3\",\"PetInfo\":\"bonuse:1, skill:2, grace:3, charm:4\"}"), std::string::npos)
        << record;
    EXPECT_EQ(log().getOrderInfo(), "");
    EXPECT_EQ(log().getPetInfo(), "");

    // The arguments land in order as Pet 5, ChPHP -3, PHP 40, ChPLV 1 and PLV 6.
    log().fnPetHpLvSetting(5, -3, 40, 1, 6);
    const std::string pet = log().BuildLog("pet", "feed_pet", "d");
    EXPECT_NE(pet.find("\"LV\":3,\"Pet\":5,\"ChPHP\":-3,\"PHP\":40,\"ChPLV\":1,\"PLV\":6,\"AddInfo\":\"d\"}"), std::string::npos)
        << pet;
    EXPECT_EQ(log().getPetHpLv(), "");
}

TEST_F(AnalyticsTest, DetailNumbersAdAndListFlags)
{
    loginPlayer();
    // Two actions share one pair of ids, so the record doesn't tell them apart by number.
    for (const char* action : {"create_sys_objs_order", "create_sys_objs_order_with_ribbon"})
        EXPECT_NE(log().BuildLog("system_objs", action, "").find("\"I_LogId\":10,\"I_LogDetailId\":3,"), std::string::npos);
    EXPECT_NE(log().BuildLog("order", "complete_watch_ad", "").find("\"Ad\":\"0\"}"), std::string::npos);
    // Without the mystery store window the card list is left out and stays asked for.
    const std::string store = log().BuildLog("mystery_store", "charge_materials", "");
    EXPECT_EQ(store.find("\"cd\""), std::string::npos);
    EXPECT_TRUE(log().getCardInfoAdd());
}

TEST_F(AnalyticsTest, FirstCurrencySnapshotReportsNoChange)
{
    // There is no earlier snapshot to compare with, so the first amount counts as unchanged: 0,
    // not 100. The second call then gives 110 - 100 = 10.
    log().fnChangeMoney(1, 100, 0, 0, 0, 0);
    EXPECT_EQ(log().moneyChange(CZQOrvaneLog::kRealGold), 0);
    log().fnChangeMoney(1, 110, 0, 0, 0, 0);
    EXPECT_EQ(log().moneyChange(CZQOrvaneLog::kRealGold), 10);
    EXPECT_EQ(log().moneyValue(CZQOrvaneLog::kRealGold), 110);
}

TEST(JsonWriterText, EscapesAndNumbers)
{
    // Byte 0x7F is escaped as well, although JSON would allow it raw; the space and the two bytes
    // of é stay.
    EXPECT_EQ(JsonWriter::quote("a\"b\\c\n\t\x1f\x7f é"), "\"a\\\"b\\\\c\\u000A\\u0009\\u001F\\u007F é\"");
    JsonWriter w;
    // JSON has no form for a NaN, so it is written as 0 and the record stays parseable.
    w.beginObject().number("f", 12.5).number("i", -3LL).number("n", std::nan("")).endObject();
    EXPECT_EQ(w.text(), "{\"f\":12.5,\"i\":-3,\"n\":0}");
    // Encoding works on bytes: é is two of them in UTF-8 and gives %C3%A9. Letters, digits and the
    // marks - . _ ~ stay as they are.
    EXPECT_EQ(percentEncode("Az09-._~ /&%é"), "Az09-._~%20%2F%26%25%C3%A9");
}

TEST(JsonWriterText, EveryControlCharacterIsAHexEscape)
{
    // No short forms such as \n or \t: the log server reads the hex form only.
    for (int c = 0; c < 0x20; ++c) {
        char expected[16];
        std::snprintf(expected, sizeof expected, "\"\\u%04X\"", c);
        EXPECT_EQ(JsonWriter::quote(std::string(1, static_cast<char>(c))), expected) << c;
    }
    // "/", other ASCII and bytes from 0x80 up, valid UTF-8 or not, go through as they are.
    EXPECT_EQ(JsonWriter::quote("a/b </script> ~"), "\"a/b </script> ~\"");
    EXPECT_EQ(JsonWriter::quote("\xC3\xA9\xF0\x9F\x90\xB1 \xFF\x80"), "\"\xC3\xA9\xF0\x9F\x90\xB1 \xFF\x80\"");
}

TEST(JsonWriterText, MembersNestingAndNumberForms)
{
    JsonWriter w;
    // Keys go through the same escaping as values. Closing an object returns to its parent, where
    // the next member needs a comma again.
    w.beginObject().string("s\n", "v/\x7f").key("o").beginObject().endObject();
    w.key("p").beginObject().number("a", 1LL).key("q").beginObject().string("b", "").endObject().endObject();
    // Both ends of the 64-bit range must appear digit for digit, which a detour through double
    // would not manage.
    w.number("min", static_cast<long long>(INT64_MIN)).number("max", static_cast<long long>(INT64_MAX));
    struct Double {
        double value;
        const char* text;
    };
    // Doubles come out in the shortest form that reads back as the same value: 0.1 stays "0.1",
    // but 0.1f widened to double needs 17 digits. Minus zero keeps its sign, and the infinities
    // become 0.
    const Double doubles[] = {{3.0, "3"},          {-0.0, "-0"},        {0.1, "0.1"},
                              {1e21, "1e+21"},     {1.5e-7, "1.5e-07"}, {123456789012.25, "123456789012.25"},
                              {static_cast<double>(0.1f), "0.10000000149011612"},
                              {INFINITY, "0"},     {-INFINITY, "0"}};
    std::string expected = "{\"s\\u000A\":\"v/\\u007F\",\"o\":{},\"p\":{\"a\":1,\"q\":{\"b\":\"\"}},"
                           "\"min\":-9223372036854775808,\"max\":9223372036854775807";
    for (const Double& d : doubles) {
        // The key "d" repeats on purpose: the writer doesn't look for duplicates and appends each
        // member in turn.
        w.number("d", d.value);
        expected += std::string(",\"d\":") + d.text;
    }
    w.endObject();
    EXPECT_EQ(w.text(), expected + "}");
}

TEST(JsonWriterText, WritesOutsideTheOneObjectAreDropped)
{
    // The record is one object: anything after it, or a stray close, leaves the text alone.
    JsonWriter w;
    w.beginObject().number("a", 1LL).endObject();
    // The root is closed by now, so a second close, a new object and single members must all leave
    // the text untouched.
    w.endObject().beginObject().string("late", "x").number("n", 1LL).key("k");
    EXPECT_EQ(w.text(), "{\"a\":1}");
    // Here no object was ever opened. A close and two members are dropped, and the text stays
    // empty.
    JsonWriter unopened;
    unopened.endObject().string("a", "b").number("n", 2.5);
    EXPECT_EQ(unopened.text(), "");
}

} // namespace
