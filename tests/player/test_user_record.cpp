/*
 * Feeds hand-written XML to the player's record reader and checks the resulting UserData record,
 * the user's derived figures and the server clock. Data takes three roads: a login answer through
 * login(), a local file through Create or ReadScriptInfo, and an update node through
 * fnApplyUserNode onto a record that a login has built. The timer is shared state, so midnight is
 * set ahead of logins whose favour count matters. The range tests run one list of boundary numbers
 * over one table of fields, on the login road and on the update road. The Base64 tests need no
 * fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <limits>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "net/JavaCalls.h"
#include "support/DeepXml.h"
#include "support/EngineFixture.h"

namespace {

using playertest::PlayerTest;

// One login carries a long attribute list, and the table then reads the results back through their
// getters. Runs of neighbouring codes hold different numbers, such as BTS 11 up to DTS 19, so two
// codes that land in each other's fields show up as wrong values.
TEST_F(PlayerTest, LoginRecordTakesEveryAttributeCode)
{
    // Midnight lies 1000 s after the server time of 100000, so the last favour at LFT 99500 counts
    // as today and FC keeps its 3.
    CZQTimer::getShareLocalizaion()->setMidNightTime(1000);
    ASSERT_TRUE(login(
        "AID=\"77\" CID=\"4321\" LID=\"dXNlcjAx\" SX=\"1\" NM=\"7Lm07Y6YIE1hbmFnZXI=\" E=\"12345\" CL=\"12\" RE=\"900\" "
        "G=\"5000\" C=\"40\" CP=\"3\" QCP=\"4\" PCP=\"5\" CM=\"6\" CMP=\"9\" APL=\"12.5\" PMEC=\"2\" CFC=\"11\" CSC=\"12\" "
        "CIG=\"3\" CSG=\"4\" BF=\"999\" HP=\"55\" AHP=\"5\" HPLT=\"99000\" TIT=\"7\" DCP=\"2\" PHT=\"3\" PHTC=\"4\" "
        "LLT=\"123.75\" MPN=\"2\" LFT=\"99500\" FC=\"3\" VBC=\"6\" RC=\"1\" TC=\"2\" BS=\"8\" AT=\"99900\" SSSL=\"1\" "
        "BTS=\"11\" SLTS=\"12\" USTS=\"13\" MTS=\"14\" SPTS=\"15\" FTS=\"16\" HTS=\"17\" SGTS=\"18\" DTS=\"19\" "
        "TQI=\"21\" SLQI=\"22\" SPQI=\"23\" BQI=\"24\" MQI=\"25\" EQI=\"26\" SGQI=\"27\" DSQI=\"28\" USQI=\"29\" "
        "HTQI=\"30\" VC=\"31\" FS=\"32\" AUT=\"33\" SHT=\"34\" ECT=\"35\" LMI=\"2\" LMUT=\"500\" LMET=\"600\" "
        "BLMUT=\"500\" GuestFriendly_1=\"41\" GuestFriendly_10=\"50\" HSL=\"3\" SSL=\"2\" KSL=\"1\""));
    UserData& r = record();
    // The getters return different number types; wrapping each in a function that gives a double
    // lets one table hold them all. A double holds any 32-bit integer exactly, so nothing is lost
    // in the comparison.
    struct Field {
        const char* code;
        std::function<double()> value;
        double expected;
    };
    // Most rows expect the number as sent, but some do not map one to one. AHP 5 reads 13 because
    // 8 is added, G fills both the gold and the real gold, and C does the same for cash. E goes to
    // getREXP while RE goes to getEXP, a pair that is easily swapped.
    const Field fields[] = {
        {"AID", [&] { return r.getAccountId(); }, 77},        {"CID", [&] { return r.getCafeId(); }, 4321},
        {"SX", [&] { return r.getSex(); }, 1},                {"CL", [&] { return r.getLevel(); }, 12},
        {"RE", [&] { return r.getEXP(); }, 900},              {"E", [&] { return r.getREXP(); }, 12345},
        {"G", [&] { return r.getGold(); }, 5000},             {"G real", [&] { return r.getRealGold(); }, 5000},
        {"C", [&] { return r.getCash(); }, 40},               {"C real", [&] { return r.getRealCash(); }, 40},
        {"CP", [&] { return r.getTimeCoupon(); }, 3},         {"QCP", [&] { return r.getSpeedyCoupon(); }, 4},
        {"PCP", [&] { return r.getPetCardCount(); }, 5},      {"CM", [&] { return r.getEventMileage(); }, 6},
        {"CMP", [&] { return r.getCurrentMaxPet(); }, 9},     {"APL", [&] { return r.getCafeAppeal(); }, 12.5},
        {"PMEC", [&] { return r.getPetMatchEnterCount(); }, 2}, {"CFC", [&] { return r.getFruiteCount(); }, 11},
        {"CSC", [&] { return r.getPetBoxCount(); }, 12},      {"CIG", [&] { return r.getRefri_UpgradeCount(); }, 3},
        {"CSG", [&] { return r.getSnackBooth_UpgradeCount(); }, 4}, {"BF", [&] { return r.getBFCafeID(); }, 999},
        {"HP", [&] { return r.getUserHp(); }, 55},            {"AHP", [&] { return r.getAddChargeHp(); }, 13},
        {"HPLT", [&] { return r.getHpTime(); }, 99000},       {"TIT", [&] { return r.getTitleIndex(); }, 7},
        {"DCP", [&] { return r.getFreeDyeCount(); }, 2},      {"PHT", [&] { return r.getPetGachaCount(); }, 3},
        {"PHTC", [&] { return r.getPetHotelSlotCount(); }, 4}, {"LLT", [&] { return r.getLastLuckyTime(); }, 123.75},
        {"MPN", [&] { return r.getPackageLevel(); }, 2},      {"LFT", [&] { return r.getLastFavorTime(); }, 99500},
        {"FC", [&] { return r.getFavoerCount(); }, 3},        {"VBC", [&] { return r.getVisitCount(); }, 6},
        {"RC", [&] { return r.getReviewCount(); }, 1},        {"TC", [&] { return r.getMaxTruckCount(); }, 2},
        {"BS", [&] { return r.getTourBusCount(); }, 8},       {"AT", [&] { return r.getAD_StartTime(); }, 99900},
        {"SSSL", [&] { return r.getSellStandSlot(); }, 1},    {"BTS", [&] { return r.getBusTime(); }, 11},
        {"SLTS", [&] { return r.getSalonTime(); }, 12},       {"USTS", [&] { return r.getUpgradeObjTime(); }, 13},
        {"MTS", [&] { return r.getMagicTime(); }, 14},        {"SPTS", [&] { return r.getSpeedyTime(); }, 15},
        {"FTS", [&] { return r.getFlowerTime(); }, 16},       {"HTS", [&] { return r.getHotelTime(); }, 17},
        {"SGTS", [&] { return r.getSecretGardenTime(); }, 18}, {"DTS", [&] { return r.getDressShopTime(); }, 19},
        {"TQI", [&] { return r.getQIdx_Tuto(); }, 21},        {"SLQI", [&] { return r.getQIdx_Salong(); }, 22},
        {"SPQI", [&] { return r.getQIdx_Speedy(); }, 23},     {"BQI", [&] { return r.getQIdx_Bus(); }, 24},
        {"MQI", [&] { return r.getQIdx_Magic(); }, 25},       {"EQI", [&] { return r.getQIdx_Expand(); }, 26},
        {"SGQI", [&] { return r.getQIdx_Garden(); }, 27},     {"DSQI", [&] { return r.getQIdx_DressShop(); }, 28},
        {"USQI", [&] { return r.getQIdx_UpgradeObj(); }, 29}, {"HTQI", [&] { return r.getQIdx_HotelObj(); }, 30},
        {"VC", [&] { return r.getQIdx_Daily(); }, 31},        {"FS", [&] { return r.getStampCnt(); }, 32},
        {"AUT", [&] { return r.getQIdx_AvataUpgrade(); }, 33}, {"SHT", [&] { return r.getQIdx_HurdleDelete(); }, 34},
        {"ECT", [&] { return r.getEventCount(); }, 35},       {"LMI", [&] { return r.getLMI(); }, 2},
        {"LMUT", [&] { return r.getLMUT(); }, 500},           {"LMET", [&] { return r.getLMET(); }, 600},
        {"BLMUT", [&] { return r.getBLMUT(); }, 500},         {"GuestFriendly_1", [&] { return r.getGuestFriendly(1); }, 41},
        {"GuestFriendly_10", [&] { return r.getGuestFriendly(10); }, 50},
        {"HSL", [&] { return r.getUserHealthLevel(); }, 3},   {"SSL", [&] { return r.getUserSkillLevel(); }, 2},
        {"KSL", [&] { return r.getUserKindnessLevel(); }, 1},
    };
    for (const Field& f : fields)
        EXPECT_DOUBLE_EQ(f.value(), f.expected) << f.code;
    // LID and NM travel as Base64 and are stored decoded; the name also checks that non-ASCII text
    // comes through beside plain letters.
    EXPECT_EQ(r.getLoginId(), "user01");
    EXPECT_EQ(r.getName(), "카페 Manager");
    // The requirement is the level squared times 100, so level 12 gives 12 * 12 * 100 = 14400.
    EXPECT_EQ(user->getReqEXP(), 14400);
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, 100000u);
    // The login record starts the currency snapshot: every change reads 0.
    EXPECT_EQ(CZQOrvaneLog::instance().moneyValue(CZQOrvaneLog::kRealGold), 5000);
    EXPECT_EQ(CZQOrvaneLog::instance().moneyChange(CZQOrvaneLog::kRealGold), 0);
}

TEST_F(PlayerTest, LoginRecordConversionsAndDefaults)
{
    // The getter receives the user as well as the record, because figures such as getReqEXP and
    // the stats are read from the user and not from UserData.
    struct Case {
        const char* attributes;
        std::function<double(UserData&, CSNGUser&)> value;
        double expected;
        const char* what;
    };
    // An absent attribute, a malformed one and one out of range are three separate cases. Text is
    // read up to the first character that is no part of a number, so 12abc gives 12 and abc gives
    // 0. Level 5000 would need 5000 * 5000 * 100 = 2500000000, which is held at 2147483647. The
    // base stats are packed in decimal, so 1411 stands for 14, 1 and 1. With midnight at 101000,
    // today begins at 101000 - 86400 = 14600, which makes 14599 the day before.
    const Case cases[] = {
        {"AHP=\"0\"", [](UserData& r, CSNGUser&) { return r.getAddChargeHp(); }, 8, "AHP 0"},
        {"", [](UserData& r, CSNGUser&) { return r.getAddChargeHp(); }, 8, "AHP missing"},
        {"AHP=\"5\"", [](UserData& r, CSNGUser&) { return r.getAddChargeHp(); }, 13, "AHP 5"},
        {"CL=\"1\"", [](UserData&, CSNGUser& u) { return u.getReqEXP(); }, 100, "level 1"},
        {"CL=\"2\"", [](UserData&, CSNGUser& u) { return u.getReqEXP(); }, 400, "level 2"},
        {"CL=\"12\"", [](UserData&, CSNGUser& u) { return u.getReqEXP(); }, 14400, "level 12"},
        {"C=\"7\"", [](UserData& r, CSNGUser&) { return r.getGold() + r.getRealGold(); }, 0, "no G"},
        {"CL=\"3.9\"", [](UserData& r, CSNGUser&) { return r.getLevel(); }, 3, "fraction truncated"},
        {"G=\"12abc\"", [](UserData& r, CSNGUser&) { return r.getGold(); }, 12, "numeric prefix"},
        {"G=\"abc\"", [](UserData& r, CSNGUser&) { return r.getGold(); }, 0, "no number"},
        // Past the field's range a number is refused and the new record's value stays.
        {"CL=\"65537\"", [](UserData& r, CSNGUser&) { return r.getLevel(); }, 0, "level past 16 bits"},
        {"G=\"inf\"", [](UserData& r, CSNGUser&) { return r.getGold(); }, 0, "infinite gold"},
        {"G=\"-inf\"", [](UserData& r, CSNGUser&) { return r.getRealGold(); }, 0, "negative infinite gold"},
        {"G=\"nan\"", [](UserData& r, CSNGUser&) { return r.getGold(); }, 0, "gold not a number"},
        {"CL=\"1e400\"", [](UserData& r, CSNGUser&) { return r.getLevel(); }, 0, "level past double's range"},
        {"HP=\"-5e300\"", [](UserData& r, CSNGUser&) { return r.getUserHp(); }, 0, "far negative hp"},
        {"CID=\"1e30\"", [](UserData& r, CSNGUser&) { return r.getCafeId(); }, 0, "huge cafe id"},
        {"E=\"inf\"", [](UserData& r, CSNGUser&) { return r.getREXP(); }, 0, "infinite experience"},
        {"APL=\"inf\"", [](UserData& r, CSNGUser&) { return r.getCafeAppeal(); }, 10, "infinite appeal"},
        {"SX=\"2147483648\"", [](UserData& r, CSNGUser&) { return r.getSex(); }, -1, "sex past 32 bits"},
        {"CL=\"5000\"", [](UserData&, CSNGUser& u) { return u.getReqEXP(); }, 2147483647, "requirement past 32 bits"},
        {"", [](UserData& r, CSNGUser&) { return r.getQIdx_Tuto(); }, 0, "missing quest index reads 0"},
        {"", [](UserData& r, CSNGUser&) { return r.getUserHealthLevel() + r.getUserSkillLevel() + r.getUserKindnessLevel(); }, 0, "no training"},
        {"CL=\"1\"", [](UserData&, CSNGUser& u) { return u.getUser_HealthStat() * 100 + u.getUser_SkillStat() * 10 + u.getUser_KindnessStat(); }, 1411, "base stats"},
        // Last favour one second before midnight is today; the day before is not.
        {"LFT=\"100999\" FC=\"3\"", [](UserData& r, CSNGUser&) { return r.getFavoerCount(); }, 3, "favour today"},
        {"LFT=\"14599\" FC=\"3\"", [](UserData& r, CSNGUser&) { return r.getFavoerCount(); }, 0, "favour yesterday"},
    };
    for (const Case& c : cases) {
        // Set again for each login, so that each row is judged against the same midnight.
        CZQTimer::getShareLocalizaion()->setMidNightTime(1000);
        ASSERT_TRUE(login(c.attributes)) << c.what;
        EXPECT_DOUBLE_EQ(c.value(record(), *user), c.expected) << c.what;
    }
}

// Unlike a record field, which refuses a number out of range and keeps its value, the clock takes
// the nearest end of its unsigned 32-bit range. Anything below goes to 0 and anything above to
// 4294967295, while nan gives 0. The text 1e400 is too large for a double and behaves like inf.
TEST_F(PlayerTest, LoginClockPastItsRangeSaturates)
{
    struct Case {
        const char* timestamp;
        unsigned serverTime;
    };
    for (const Case c : {Case{"-5e300", 0u}, Case{"inf", 4294967295u}, Case{"-inf", 0u}, Case{"nan", 0u},
                         Case{"1e400", 4294967295u}}) {
        SCOPED_TRACE(c.timestamp);
        // The second argument supplies the Result and timestamp of the answer in place of the
        // default, which gives 100000.
        ASSERT_TRUE(login("CL=\"1\"", std::string("Result=\"1\" timestamp=\"") + c.timestamp + "\""));
        EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, c.serverTime);
    }
}

TEST_F(PlayerTest, LoginAnswerFailures)
{
    // A Result of -1 fails the login before anything is taken over: no record is created, and the
    // clock stays at 0 although the answer carries a timestamp of 100.
    EXPECT_FALSE(login("CID=\"5\"", "Result=\"-1\" timestamp=\"100\""));
    EXPECT_EQ(user->getUserData(), nullptr);
    EXPECT_EQ(CZQTimer::getShareLocalizaion()->ServerTime, 0u);

    // The elements here are never all closed, so the text does not parse. That and a null pointer
    // both return false and leave the user without a record.
    EXPECT_FALSE(user->ReadServerScriptInfo("<RSLT Result=\"1\"><User><UD CID=\"5\"></RSLT>"));
    EXPECT_FALSE(user->ReadServerScriptInfo(nullptr));
    EXPECT_EQ(user->getUserData(), nullptr);

    // Well-formed XML with another root is not a failure, yet it creates no record. A true result
    // therefore does not prove that getUserData returns something.
    EXPECT_TRUE(user->ReadServerScriptInfo("<OTHER/>"));
    EXPECT_EQ(user->getUserData(), nullptr);
}

// The same login runs twice with only the sign-in flag changed. The first must make no Java call;
// the second must make exactly one, whose second argument is the experience from E.
TEST_F(PlayerTest, LoginReportsExperienceToTheLeaderboardWhenSignedIn)
{
    ASSERT_TRUE(login("E=\"321\""));
    EXPECT_EQ(java->callCount(kEngineHelperClass, "setAddGoogleLeaderboard"), 0u);
    links.google = true;
    ASSERT_TRUE(login("E=\"321\""));
    auto calls = java->callsTo(kEngineHelperClass, "setAddGoogleLeaderboard");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].args, (std::vector<engine::JavaValue>{1, 321}));
}

TEST_F(PlayerTest, LocalRecordFile)
{
    // The packed sample of the build tree.
    ASSERT_TRUE(user->Create("Data/UserData.xml"));
    EXPECT_EQ(record().getName(), "Manager");
    EXPECT_EQ(record().getLevel(), 1);
    EXPECT_EQ(record().getGold(), 500u);
    EXPECT_EQ(user->getReqEXP(), 100);

    writeResource("Data/Org_UserData.xml",
                  "<User><UserData AccountId=\"3\" Name=\"QmFzZTY0\" Level=\"4\" CafeFruitsCount=\"8\" cafeSnackCount=\"9\" "
                  "CafeMixerGrade=\"2\" CafeIceboxGrade=\"3\" CafeSnackGrade=\"4\" CafeOvenGrade=\"5\"/></User>");
    // With the reset flag set, a request for Data/UserData.xml is served from
    // Data/Org_UserData.xml. The values expected below exist only in that second file, which
    // proves the switch.
    links.reset = true;
    ASSERT_TRUE(user->ReadScriptInfo("Data/UserData.xml"));
    UserData& r = record();
    // The name is itself valid Base64, so decoding it by mistake would change the text and fail
    // here. On the login road the NM attribute is decoded.
    EXPECT_EQ(r.getName(), "QmFzZTY0");  // plain text in the local form
    EXPECT_EQ(r.getAccountId(), 3);
    EXPECT_EQ(r.getFruiteCount(), 8u);
    EXPECT_EQ(r.getPetBoxCount(), 9u);
    EXPECT_EQ(r.getMixer_UpgradeCount(), 2);
    EXPECT_EQ(r.getRefri_UpgradeCount(), 3);
    EXPECT_EQ(r.getSnackBooth_UpgradeCount(), 4);
    EXPECT_EQ(r.getOven_UpgradeCount(), 5);
    // Level 4 gives 4 * 4 * 100, so the requirement is worked out again on a local read too.
    EXPECT_EQ(user->getReqEXP(), 1600);
}

TEST_F(PlayerTest, LocalRecordNumbersPastTheirRangeAreRefused)
{
    // Keeps the sample in the build tree out of the search, so only what the test writes can be
    // found.
    setSearchBuildTree(false);
    // The grades are 8-bit, so 256 is the first number refused and 255 the last one taken;
    // CurQuestIndex is tried at the 16-bit top. The other attributes cover nan, both infinities,
    // an exponent beyond double and finite numbers far outside 32 bits.
    writeResource("Data/UserData.xml", "<User><UserData AccountId=\"nan\" Level=\"inf\" EXP=\"1e400\" Gold=\"-inf\" "
                                       "Cash=\"-5e300\" CafeFruitsCount=\"1e30\" CafeMixerGrade=\"256\" "
                                       "CafeOvenGrade=\"255\" CurQuestIndex=\"65535\"/></User>");
    ASSERT_TRUE(user->ReadScriptInfo("Data/UserData.xml"));
    UserData& r = record();
    EXPECT_EQ(r.getAccountId(), 0);
    EXPECT_EQ(r.getLevel(), 0);
    EXPECT_EQ(r.getEXP(), 0u);
    EXPECT_EQ(r.getGold(), 0u);
    EXPECT_EQ(r.getCash(), 0u);
    EXPECT_EQ(r.getFruiteCount(), 0u);
    EXPECT_EQ(r.getMixer_UpgradeCount(), 0);
    // The top of a field's range is still in it.
    EXPECT_EQ(r.getOven_UpgradeCount(), 255);
    EXPECT_EQ(r.getCurQuestIndex(), 65535);
}

// Excessive nesting is handled differently by file: in the record file it fails the whole read, in
// the collection file it does not.
TEST_F(PlayerTest, LocalFilesNestedTooDeeplyAreNotRead)
{
    setSearchBuildTree(false);
    const std::string deep = testsupport::nestedXml(testsupport::kHostileDepth);
    const std::string good = "<User><UserData AccountId=\"3\" Level=\"4\"/></User>";
    // The sound UserData element comes before the deep part, so a reader that kept what it had
    // seen so far would leave a record behind. None may remain.
    writeResource("Data/UserData.xml", "<User><UserData AccountId=\"3\" Level=\"4\"/>" + deep + "</User>");
    EXPECT_FALSE(user->ReadScriptInfo("Data/UserData.xml"));
    EXPECT_EQ(user->getUserData(), nullptr);

    // The collection file is only looked at; a deep one is passed over.
    writeResource("Data/UserData.xml", good);
    writeResource("Data/PetCollection.xml", "<Data>" + deep + "</Data>");
    // The read succeeds either way, so the log line is what shows that the deep collection was
    // passed over and counted as size 0.
    testsupport::LogCapture log;
    EXPECT_TRUE(user->ReadScriptInfo("Data/UserData.xml"));
    EXPECT_EQ(record().getAccountId(), 3);
    EXPECT_TRUE(log.contains("Script Size = 0 FileName PetCollection.xml"));
}

// With no file to find, the read returns false, logs a size of 0 under the full requested path and
// creates no record.
TEST_F(PlayerTest, MissingLocalRecordFileFails)
{
    setSearchBuildTree(false);
    testsupport::LogCapture log;
    EXPECT_FALSE(user->ReadScriptInfo("Data/UserData.xml"));
    EXPECT_TRUE(log.contains("Script Size = 0 FileName Data/UserData.xml"));
    EXPECT_EQ(user->getUserData(), nullptr);
}

TEST(UserDataBase64, DecodesStandardAlphabetAndRejectsOthers)
{
    bool ok = false;
    EXPECT_EQ(userdata_xml::base64Decode("dXNlcjAx", &ok), "user01");
    EXPECT_TRUE(ok);
    EXPECT_EQ(userdata_xml::base64Decode("YQ==", &ok), "a");
    // These bytes use both + and /, the last two characters of the standard alphabet, and give
    // output that is not printable text.
    EXPECT_EQ(userdata_xml::base64Decode("+/8=", &ok), "\xfb\xff");
    EXPECT_TRUE(ok);
    // One foreign character discards the whole result; the a and b before it are not returned.
    EXPECT_EQ(userdata_xml::base64Decode("ab$c", &ok), "");
    EXPECT_FALSE(ok);
}

TEST(UserDataBase64, WhitespaceIsSkippedAndPaddingOnlyCloses)
{
    struct Case {
        std::string text;
        bool ok;
        std::string plain;
    };
    // Missing padding is accepted, so Zm9vYg gives foob just as Zm9vYg== does. A single left-over
    // character, as in Zm9vY, holds only 6 bits, too few for a byte, and is dropped without an
    // error. After the first = only more padding or whitespace may follow. The URL alphabet, a
    // zero byte and a vertical tab are refused; the row with the zero byte passes its length,
    // since the string would otherwise end there.
    const Case cases[] = {
        {"", true, ""},
        {"Zm9vYmFy", true, "foobar"},
        {"Zm9vYmE=", true, "fooba"},
        {"Zm9vYg==", true, "foob"},
        {"Zm9vYg", true, "foob"},
        {" Zm9v\r\n YmE =\t", true, "fooba"},
        {"Zg= =", true, "f"},
        {"Zm9vY", true, "foo"},
        {"==", true, ""},
        {"Zg==Zm9v", false, ""},
        {"Zg=!", false, ""},
        {"Zm9v-_", false, ""},
        {std::string("Zm\0v", 4), false, ""},
        {"Zm9v\v", false, ""},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected flag, so the check fails if the decoder does not
        // write it.
        bool ok = !c.ok;
        EXPECT_EQ(userdata_xml::base64Decode(c.text, &ok), c.plain) << c.text;
        EXPECT_EQ(ok, c.ok) << c.text;
    }
}

// A faulty server's numbers on every numeric attribute of the record, on the login read and on an
// answer's update: a number inside its field's range is taken, one outside it leaves the field as
// it was (the new record's value at login, the last sound value on an update), and no read or sum
// on the way overflows (UBSan halts the run if one does).
class RecordRangeTest : public PlayerTest {
protected:
    // Names the type a field is stored in; fits and stored both switch on it to predict what the
    // reader must do with a probe.
    enum class Width { U8, U16, U32, I16, I32, F32, F64 };
    // Says on which road a field is tested. The login test skips UpdateOnly rows and the update
    // test skips LoginOnly rows.
    enum class Road { Both, LoginOnly, UpdateOnly };
    struct Field {
        std::string code;
        Width width;
        std::function<double(const UserData&)> get;
        double fresh;           // a new record's value
        Road road = Road::Both;
    };

    // Judges whether a number can be stored in the given width. The fraction is cut off first, so
    // 255.9 still fits U8 as 255. A nan fails each integer case by itself, because comparisons
    // with it are false.
    static bool fits(Width w, double v)
    {
        const double t = std::trunc(v);
        switch (w) {
        case Width::U8: return t >= 0 && t <= 255;
        case Width::U16: return t >= 0 && t <= 65535;
        case Width::U32: return t >= 0 && t <= 4294967295.0;
        case Width::I16: return t >= -32768 && t <= 32767;
        case Width::I32: return t >= -2147483648.0 && t <= 2147483647.0;
        // The limit is the largest finite float, so 1e30 fits here while 1e39 fits only F64.
        // Infinity and nan are ruled out by isfinite.
        case Width::F32: return std::isfinite(v) && std::fabs(v) <= 3.4028234663852886e38;
        case Width::F64: return std::isfinite(v);
        }
        return false;
    }
    // Gives the value the getter should return for a number that fits: 12.9 becomes 12 in an
    // integer field and the nearest float in F32. Comparing an F32 field with the plain double
    // 12.9 would fail, as the two differ by more than the check tolerates.
    static double stored(Width w, double v)
    {
        if (w == Width::F32)
            return static_cast<float>(v);
        return w == Width::F64 ? v : std::trunc(v);
    }

    // Builds the table that both range tests walk through. The fresh value matters when a number
    // is refused at login: a quest index then stays at 1, whereas the conversion test shows that a
    // missing one reads 0. The two cases must not be merged.
    std::vector<Field> fields() const
    {
        using W = Width;
// Builds a row that is tested on both roads, since road is left at its default. The getter's name
// is pasted into the lambda, so it has to be a member that can be called without arguments on a
// const UserData.
#define F(code, width, getter, fresh) Field{code, W::width, [](const UserData& r) { return double(r.getter()); }, fresh}
        std::vector<Field> list = {
            F("AID", I32, getAccountId, 0),      F("CID", I32, getCafeId, 0),        
            F("E", U32, getREXP, 0),             F("CL", U16, getLevel, 0),          F("RE", U32, getEXP, 0),
            F("G", U32, getRealGold, 0),         F("C", U32, getRealCash, 0),        F("CP", I32, getTimeCoupon, 0),
            F("QCP", I32, getSpeedyCoupon, 0),   F("PCP", I32, getPetCardCount, 0),  F("CM", I32, getEventMileage, 0),
            F("CMP", U32, getCurrentMaxPet, 0),  F("APL", F32, getCafeAppeal, 10),   F("PMEC", U8, getPetMatchEnterCount, 0),
            F("CFC", U32, getFruiteCount, 0),    F("CSC", U32, getPetBoxCount, 0),   F("CIG", U8, getRefri_UpgradeCount, 0),
            F("CSG", U8, getSnackBooth_UpgradeCount, 0), F("BF", U32, getBFCafeID, 0), F("HP", I16, getUserHp, 0),
            F("HPLT", I32, getHpTime, 0),        F("TIT", I32, getTitleIndex, 0),    F("DCP", U8, getFreeDyeCount, 0),
            F("PHT", U8, getPetGachaCount, 0),   F("PHTC", U8, getPetHotelSlotCount, 0), F("LLT", F64, getLastLuckyTime, 0),
            F("MPN", I32, getPackageLevel, 0),   F("LFT", U32, getLastFavorTime, 0), F("VBC", U8, getVisitCount, 0),
            F("RC", I32, getReviewCount, 0),     F("TC", U8, getMaxTruckCount, 0),   F("BS", I32, getTourBusCount, 0),
            F("AT", I32, getAD_StartTime, 0),    F("SSSL", I32, getSellStandSlot, 0), F("BTS", U32, getBusTime, 0),
            F("SLTS", U32, getSalonTime, 0),     F("USTS", U32, getUpgradeObjTime, 0), F("MTS", U32, getMagicTime, 0),
            F("SPTS", U32, getSpeedyTime, 0),    F("FTS", U32, getFlowerTime, 0),    F("HTS", U32, getHotelTime, 0),
            F("SGTS", U32, getSecretGardenTime, 0), F("DTS", U32, getDressShopTime, 0), F("TQI", I32, getQIdx_Tuto, 1),
            F("SLQI", I32, getQIdx_Salong, 1),   F("SPQI", I32, getQIdx_Speedy, 1),  F("BQI", I32, getQIdx_Bus, 1),
            F("MQI", I32, getQIdx_Magic, 1),     F("EQI", I32, getQIdx_Expand, 1),   F("SGQI", I32, getQIdx_Garden, 1),
            F("DSQI", I32, getQIdx_DressShop, 1), F("USQI", I32, getQIdx_UpgradeObj, 1), F("HTQI", I32, getQIdx_HotelObj, 1),
            F("VC", I32, getQIdx_Daily, 1),      F("FS", I32, getStampCnt, 0),       F("AUT", I32, getQIdx_AvataUpgrade, 1),
            F("SHT", I32, getQIdx_HurdleDelete, 1), F("ECT", I32, getEventCount, 0), F("LMI", I16, getLMI, 0),
            F("LMUT", U32, getLMUT, 0),          F("LMET", U32, getLMET, 0),         F("HSL", U8, getUserHealthLevel, 0),
            F("SSL", U8, getUserSkillLevel, 0),  F("KSL", U8, getUserKindnessLevel, 0),
        };
#undef F
        // Sex starts at -1, so a refused number leaves -1 and not 0.
        list.push_back({"SX", W::I32, [](const UserData& r) { return double(r.getSex()); }, -1, Road::LoginOnly});
        list.push_back({"FC", W::U8, [](const UserData& r) { return double(r.getFavoerCount()); }, 0});
        list.push_back({"COC", W::U8, [](const UserData& r) { return double(r.getOrderCombo()); }, 0, Road::UpdateOnly});
        list.push_back({"BLMUT", W::U32, [](const UserData& r) { return double(r.getBLMUT()); }, 0, Road::LoginOnly});
        // The lambda copies n because it is called long after the loop has ended.
        for (int n = 1; n <= 10; ++n)
            list.push_back({"GuestFriendly_" + std::to_string(n), W::I32,
                            [n](const UserData& r) { return double(r.getGuestFriendly(n)); }, 0, Road::LoginOnly});
        return list;
    }

    // The favour count is only read for a last favour of today (midnight is 1000 s after 100000).
    static std::string withToday(const Field& f, const std::string& attr)
    {
        return f.code == "FC" ? attr + " LFT=\"100500\"" : attr;
    }
    // The value is inserted without escaping, so it must not contain quotes or markup characters.
    static std::string attr(const std::string& code, const char* value) { return code + "=\"" + value + "\""; }

    // Applies one answer node to the current record and reports whether it was taken. The ids 7
    // and 70 are fixed, so the login before it must use the same pair, or the node matches no
    // record.
    bool update(const std::string& attributes)
    {
        std::string xml = "<User><UD AID=\"7\" CID=\"70\" " + attributes + "/></User>";
        rapidxml::xml_document<char> doc;
        // rapidxml parses in place: it writes into the buffer, and its nodes point there. The
        // string must therefore be writable and outlive the document, which its earlier
        // declaration ensures.
        doc.parse<0>(xml.data());
        return user->fnApplyUserNode(doc.first_node("User")).applied;
    }

    // Holds neighbours on both sides of a limit, such as 255 and 256 or 65535 and 65536, so an
    // edge that is off by one shows up. 1e39 passes as a double but not as a float, and 12.9 tests
    // that the fraction is dropped.
    static constexpr const char* kProbes[] = {"2147483647", "-2147483648", "2147483648",  "4294967295", "4294967296",
                                              "-1",         "255",         "256",         "32767",      "32768",
                                              "-32769",     "65535",       "65536",       "1e30",       "-1e30",
                                              "1e39",       "1e400",       "nan",         "12.9"};
};

// The sets must be equal in both directions. A numeric code added to the reader without a row in
// fields() fails here, and so does a row whose code the reader does not know.
TEST_F(RecordRangeTest, ListCoversEveryAttributeTheReaderKnows)
{
    std::set<std::string> mine;
    for (const Field& f : fields())
        mine.insert(f.code);
    mine.insert("AHP");  // its own rule below
    const std::vector<std::string>& known = CSNGUser::recordNumberCodes();
    EXPECT_EQ(mine, std::set<std::string>(known.begin(), known.end()));
}

TEST_F(RecordRangeTest, LoginReadKeepsEveryFieldInItsRange)
{
    CZQTimer::getShareLocalizaion()->setMidNightTime(1000);
    for (const Field& f : fields()) {
        if (f.road == Road::UpdateOnly)
            continue;
        for (const char* probe : kProbes) {
            SCOPED_TRACE(f.code + "=" + probe);
            // A new login for each probe, so that a refused number is measured against a new
            // record and not against the previous probe's result.
            ASSERT_TRUE(login(withToday(f, attr(f.code, probe))));
            const double v = std::strtod(probe, nullptr);
            // For CL, a U16 field, 65535 is stored as it is, while 65536 is refused and leaves the
            // fresh 0. The expected number comes from strtod, which turns 1e400 into infinity, so
            // that probe fits no width.
            EXPECT_DOUBLE_EQ(f.get(record()), fits(f.width, v) ? stored(f.width, v) : f.fresh);
        }
    }
}

TEST_F(RecordRangeTest, UpdateKeepsTheLastSoundValueOfAFieldPastItsRange)
{
    CZQTimer::getShareLocalizaion()->setMidNightTime(1000);
    for (const Field& f : fields()) {
        // The two ids choose the record to update and update() already writes them, so they cannot
        // be probed as ordinary fields; the ids have their own test below.
        if (f.road == Road::LoginOnly || f.code == "AID" || f.code == "CID")
            continue;
        for (const char* probe : kProbes) {
            SCOPED_TRACE(f.code + "=" + probe);
            ASSERT_TRUE(login("AID=\"7\" CID=\"70\""));
            // The value 3 fits each width and differs from the fresh values 0, 1 and 10. A field
            // that was reset on refusal, instead of keeping its last value, would therefore be
            // noticed.
            ASSERT_TRUE(update(withToday(f, attr(f.code, "3"))));
            ASSERT_EQ(f.get(record()), 3);
            ASSERT_TRUE(update(withToday(f, attr(f.code, probe))));
            const double v = std::strtod(probe, nullptr);
            EXPECT_DOUBLE_EQ(f.get(record()), fits(f.width, v) ? stored(f.width, v) : 3);
        }
    }
}

TEST_F(RecordRangeTest, IdsPastTheirRangeMatchNoRecord)
{
    // The large ids are 4294967296 + 7 and 4294967296 + 70, so cutting them to 32 bits would give
    // exactly 7 and 70 and hit the record. The update must be turned down and the level stay at 5
    // instead of becoming 9.
    for (const char* ids : {"AID=\"4294967303\" CID=\"70\"", "AID=\"7\" CID=\"4294967366\"", "AID=\"7\" CID=\"nan\""}) {
        SCOPED_TRACE(ids);
        ASSERT_TRUE(login("AID=\"7\" CID=\"70\" CL=\"5\""));
        std::string xml = std::string("<User><UD ") + ids + " CL=\"9\"/></User>";
        rapidxml::xml_document<char> doc;
        doc.parse<0>(xml.data());
        EXPECT_FALSE(user->fnApplyUserNode(doc.first_node("User")).applied);
        EXPECT_EQ(record().getLevel(), 5);
    }
}

// `AHP` + 8 into a 16-bit field: 0 or less gives 8; a sum past 32767 is refused.
TEST_F(RecordRangeTest, AdditionalChargeOfAHugeAhpIsRefused)
{
    struct Case {
        const char* ahp;
        int login;   // after a login with it
        int update;  // after an update with it, over a record whose AHP was 2 (charge 10)
    };
    // 32759 + 8 = 32767 just fits, and 32760 + 8 = 32768 is refused. At login a refusal and a
    // number of 0 or less both read 8, so only the update column separates them: a refusal keeps
    // 10, while -1e30 gives 8. A nan counts as refused.
    const Case cases[] = {
        {"2147483647", 8, 10}, {"32759", 32767, 32767}, {"32760", 8, 10}, {"-2147483648", 8, 8},
        {"1e30", 8, 10},       {"-1e30", 8, 8},         {"nan", 8, 10},   {"2", 10, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ahp);
        ASSERT_TRUE(login(std::string("AID=\"7\" CID=\"70\" AHP=\"") + c.ahp + "\""));
        EXPECT_EQ(record().getAddChargeHp(), c.login);
        // Puts the charge back to 2 + 8 = 10, so the update below does not start from what the
        // probed login left.
        ASSERT_TRUE(login("AID=\"7\" CID=\"70\" AHP=\"2\""));
        ASSERT_TRUE(update(std::string("AHP=\"") + c.ahp + "\""));
        EXPECT_EQ(record().getAddChargeHp(), c.update);
    }
}

} // namespace
