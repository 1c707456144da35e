// The game layer's lists and kept-answer reads: the store's price list (also as the Java side
// feeds it through the application object), the forbidden words, the notice serial, the package
// sale state, the before-action snapshot and the update page.
#include "GameLayerFixture.h"

#include <rapidxml/rapidxml.hpp>

#include "app/GameApplication.h"
#include "net/SettingsKeys.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "player/ZQBuffData.h"

namespace gltest {
namespace {

// A layer exists before each test body and has no player yet; the snapshot test counts on that for
// its first half.
class StoreTest : public GameLayerTest {
protected:
    void SetUp() override
    {
        GameLayerTest::SetUp();
        // A fatal failure here makes googletest skip the test body, so the tests use `layer`
        // without checking it again.
        ASSERT_NE(makeLayer(), nullptr);
    }
};

TEST_F(StoreTest, PriceListKeepsTheFirstReportOfACode)
{
    layer->fnInAppData("dia_01", "$0.99");
    layer->fnInAppData("dia_02", "$4.99");
    // A second report of a known code is dropped, even with another price: $0.99 stays and $9.99
    // is lost.
    layer->fnInAppData("dia_01", "$9.99");
    layer->fnInAppData("DIA_01", "$1.99");  // codes compare exactly
    EXPECT_EQ(layer->fnFindInAppPrice("dia_01"), "$0.99");
    EXPECT_EQ(layer->fnFindInAppPrice("dia_02"), "$4.99");
    EXPECT_EQ(layer->fnFindInAppPrice("DIA_01"), "$1.99");
    EXPECT_EQ(layer->fnFindInAppPrice("dia_03"), "");
    // Four reports, but three different codes: dia_01, dia_02 and DIA_01. Asking for the unknown
    // dia_03 must not add an entry either.
    EXPECT_EQ(layer->getProductList().size(), 3u);

    layer->fnInAppDataDestroy();
    EXPECT_EQ(layer->fnFindInAppPrice("dia_01"), "");
    layer->fnInAppData("dia_01", "$9.99");
    EXPECT_EQ(layer->fnFindInAppPrice("dia_01"), "$9.99") << "after a reset the next report counts";
}

TEST_F(StoreTest, ApplicationFeedsThePriceListFromTheJavaSide)
{
    // The application object is never handed the layer, yet its reports have to land in the list
    // of the layer made in SetUp.
    GameApplication app;
    app.fnSetProductData("pkg_7", "1,200 won");
    app.fnSetProductData("pkg_7", "2,400 won");
    // Either half of the pair may come as null. Both such calls are ignored, so four calls leave
    // one entry, and the repeated pkg_7 keeps its first price here too.
    app.fnSetProductData(nullptr, "3 won");
    app.fnSetProductData("pkg_8", nullptr);
    EXPECT_EQ(layer->fnFindInAppPrice("pkg_7"), "1,200 won");
    EXPECT_EQ(layer->getProductList().size(), 1u) << "a pair with a missing text is not listed";
}

TEST_F(StoreTest, BadWordsAreFoundAndEveryOccurrenceShrinksToOneX)
{
    // `found` is the answer for the untouched text, `changed` the text after the replacement. The
    // words go in from left to right, and the order matters because a later word works on what an
    // earlier one left.
    struct Case {
        std::vector<std::string> words;
        const char* text;
        bool found;
        const char* changed;
    };
    // In "a bad badge" both hits of "bad" shrink, the second inside a longer word, which gives "a
    // x xge". With "xx" on "xxxx" the search goes on behind each inserted x and ends at "xx";
    // starting over from the front would shrink that to a single x.
    const Case cases[] = {
        {{"a", "b"}, "ab", true, "xx"},
        {{"a"}, "aa", true, "xx"},
        {{"bad"}, "a bad badge", true, "a x xge"},
        {{"bad"}, "badbad bad", true, "xx x"},
        {{"aa"}, "aaa", true, "xa"},       // occurrences do not overlap
        {{"xx"}, "xxxx", true, "xx"},      // an inserted x is never searched again
        {{"bad", "x"}, "bad", true, "x"},  // the second word meets the first one's x
        {{"bad"}, "good", false, "good"},
        {{""}, "text", false, "text"},      // an empty word matches nothing
        {{}, "", false, ""},
        {{"\xea\xb0\x80"}, "\xea\xb0\x80!", true, "x!"},  // a word of several bytes becomes one x
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // All rows share one layer. Without the clearing, the "a" of the first row would still be
        // replaced in "a bad badge".
        layer->getBadWords().clear();
        for (const std::string& w : c.words)
            layer->InsertBadWord(w);
        EXPECT_EQ(layer->CheckBadWord(c.text), c.found);
        // The replacement edits the string it is given, so it gets a copy of the row's text.
        std::string text = c.text;
        layer->CheckBadWordChange(text);
        EXPECT_EQ(text, c.changed);
    }
    EXPECT_EQ(layer->CheckChangelength(3, "longer than three"), "longer than three");
}

TEST_F(StoreTest, NoticeSerialIsNewOnlyAboveTheStoredOne)
{
    struct Case {
        const char* answer;
        int stored;
        int notyVer;
    };
    // The stored -5 tells a serial that was read as 0 from one that was not read: 0 is above -5
    // and is reported as 0, while -1 means nothing new. An equal serial, 12 against 12, is not
    // new.
    const Case cases[] = {
        {"<RSLT Result=\"1\"><PT1><Notice SN=\"12\"/></PT1></RSLT>", 11, 12},
        {"<RSLT Result=\"1\"><PT1><Notice SN=\"12\"/></PT1></RSLT>", 12, -1},
        {"<RSLT Result=\"1\"><PT1><Notice SN=\"12\"/></PT1></RSLT>", 30, -1},
        {"<RSLT Result=\"1\"><PT1/></RSLT>", -5, 0},  // a missing node reads 0
        {"<RSLT Result=\"1\"><PT1><Notice/></PT1></RSLT>", 0, -1},
        {"", -5, -1},  // no kept answer
        {"not xml", -5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.answer) + " / " + std::to_string(c.stored));
        writeSetting(settings_keys::kNoty, c.stored);
        layer->setget_post_login_info(c.answer);
        // No row expects 77, so a result left over from the row before, or never written, cannot
        // pass.
        layer->setNotyVer(77);
        layer->fnGetNoty();
        EXPECT_EQ(layer->getNotyVer(), c.notyVer);
    }
}

TEST_F(StoreTest, NoticeSerialReadsOnlyTheFirst255Bytes)
{
    // With 0 stored, a serial read as 0 gives -1, and the 9 at the end counts as new.
    writeSetting(settings_keys::kNoty, 0);
    // 255 blanks keep the digits out of the buffer; a huge number does not fit an int.
    const std::string blanks(255, ' ');
    layer->setget_post_login_info("<RSLT><PT1><Notice SN=\"" + blanks + "9\"/></PT1></RSLT>");
    layer->fnGetNoty();
    EXPECT_EQ(layer->getNotyVer(), -1);
    layer->setget_post_login_info("<RSLT><PT1><Notice SN=\"99999999999999999999\"/></PT1></RSLT>");
    layer->fnGetNoty();
    EXPECT_EQ(layer->getNotyVer(), -1);
    // The 200 blanks and the digit fit into the 255 bytes, and the leading blanks do not hinder
    // the number.
    layer->setget_post_login_info("<RSLT><PT1><Notice SN=\"" + std::string(200, ' ') + "9\"/></PT1></RSLT>");
    layer->fnGetNoty();
    EXPECT_EQ(layer->getNotyVer(), 9);
}

TEST_F(StoreTest, PackageInfoReadsTheCsvThenTheKeptCf1Node)
{
    ZQBuffData* buffs = ZQBuffData::getShareGameBuffData();
    // Package 21 is looked up afresh on each call, so no pointer is held across a reload of the
    // list. -1 stands for a missing package.
    const auto buyType = [&] {
        const tagPACKAGEINFO* p = buffs->getPackageInfo(21);
        return p ? p->BuyType : -1;
    };
    layer->fnGetCafePackageInfo();
    EXPECT_EQ(buffs->getPackages().size(), 6u) << "no kept answer, only the CSV";
    const int fromTable = buyType();
    ASSERT_NE(fromTable, -1);

    // The node's value is built from the table's own, so the two differ whatever the CSV holds,
    // and the check shows which of them was applied last.
    layer->setget_cafe_login_info("<RSLT Result=\"1\"><CF1><PKGI IT=\"21\" BT=\"" + std::to_string(fromTable + 7) +
                                  "\"/><Package/></CF1></RSLT>");
    layer->fnGetCafePackageInfo();
    EXPECT_EQ(buyType(), fromTable + 7) << "the kept CF1 node is applied after the CSV";

    layer->setget_cafe_login_info("<RSLT Result=\"1\"><CF2/></RSLT>");
    layer->fnGetCafePackageInfo();
    EXPECT_EQ(buyType(), fromTable) << "the CSV again; an answer without CF1 hands nothing on";
    // The buff data is shared by the whole process; dropping it keeps these packages out of the
    // tests that follow.
    ZQBuffData::deleteShareGameBuffData();
}

TEST_F(StoreTest, BeforeUseSnapshotCopiesThePlayersValues)
{
    layer->setBeforeServerFruite(-1);
    layer->setBeforeUseInfo();
    EXPECT_EQ(layer->getBeforeServerFruite(), -1) << "no player, no snapshot";

    CSNGUser* user = CSNGUser::create();
    UserData* record = new UserData();
    // Four different numbers, so a value copied into the wrong field would show.
    record->setFruiteCount(31);
    record->setPetBoxCount(4);
    record->setEXP(1250);
    record->setLevel(9);
    user->setUserData(record);
    // The user holds its own reference to the record, so the one from `new` is given back.
    record->release();
    layer->setUser(user);
    layer->setBeforeUseInfo();
    EXPECT_EQ(layer->getBeforeServerFruite(), 31);
    EXPECT_EQ(layer->getBeforeServerPetBox(), 4);
    EXPECT_EQ(layer->getBeforeServerExp(), 1250);
    EXPECT_EQ(layer->getBeforeServerLv(), 9);
}

TEST_F(StoreTest, UpdatePopupOpensTheStorePage)
{
    CZQConfig::instance().setUseGamePage("market://details?id=org.petcafe.game");
    // Switched on first, so that the popup's handler is seen to switch it off.
    layer->setSleepModeTimeCal(true);
    layer->AppUpdate(nullptr, nullptr);
    EXPECT_FALSE(layer->getSleepModeTimeCal());
    const auto calls = java->callsTo(kEngineHelperClass, "goUrlUpdatePage");
    // An assertion that stops the test, because the next line reads the first recorded call.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(std::get<std::string>(calls[0].args[0]), "market://details?id=org.petcafe.game");
}

} // namespace
} // namespace gltest
