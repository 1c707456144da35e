/*
 * Checks a holder of login answers in which each text is either absent or an owned copy. Setters
 * copy the caller's text in, the get calls lend it out as a C string, with null standing for
 * absent, and a take call moves it out and leaves the field empty. The tests cover ownership,
 * clearing, the doubled product text, and that no setter writes into another's field.
 */
#include <gtest/gtest.h>

#include <string>

#include "net/KeptLoginAnswers.h"

namespace {

TEST(KeptLoginAnswers, StoresOwnCopiesAndReplacesThem)
{
    KeptLoginAnswers kept;
    EXPECT_EQ(kept.getServerMap(), nullptr);
    std::string text = "<RSLT>map one</RSLT>";
    kept.setMapScript(text.c_str());
    // Index 7 is the 'a' of "map", just past the six characters of <RSLT>, so a kept pointer to
    // the buffer would now read "mXp one".
    text[7] = 'X';  // the caller's buffer changes; the kept copy does not
    EXPECT_STREQ(kept.getServerMap(), "<RSLT>map one</RSLT>");
    kept.setMapScript("<RSLT>map two</RSLT>");
    EXPECT_STREQ(kept.getServerMap(), "<RSLT>map two</RSLT>");
    // Null clears the field; it does not keep the old text or store an empty one.
    kept.setMapScript(nullptr);
    EXPECT_EQ(kept.getServerMap(), nullptr);
}

TEST(KeptLoginAnswers, ReaderTakesAndClearsTheText)
{
    KeptLoginAnswers kept;
    kept.setMapScript("map");
    const KeptLoginAnswers::Text taken = kept.takeServerMap();
    ASSERT_TRUE(taken.has_value());
    EXPECT_EQ(*taken, "map");
    EXPECT_EQ(kept.getServerMap(), nullptr);
    kept.setPetScript("pets");
    // The optional-taking setter clears with nullopt, as the pointer one does with null.
    kept.setServerPet(std::nullopt);
    EXPECT_EQ(kept.getServerPet(), nullptr);
}

TEST(KeptLoginAnswers, ProductTextIsKeptTwiceIndependently)
{
    KeptLoginAnswers kept;
    kept.setObject_ProductScript("products");
    // Compares the two pointers, not the characters: different addresses show that there are two
    // copies, so clearing one leaves the other readable.
    EXPECT_NE(kept.getServerObject_Products(), kept.getOutObjProducts());
    kept.setServerObject_Products(std::nullopt);
    EXPECT_EQ(kept.getServerObject_Products(), nullptr);
    EXPECT_STREQ(kept.getOutObjProducts(), "products");
}

TEST(KeptLoginAnswers, EachSetterFillsItsOwnField)
{
    KeptLoginAnswers kept;
    kept.setObjectScript("obj");
    kept.setOutObjectScript("out");
    kept.setLightObjectScript("wall");
    kept.setFriendScript("friend");
    kept.setPetCosinfo("cos");
    kept.setPetVillainfo("villa");
    kept.setLandMarkInfo("land");
    kept.setPetScript("pet");
    EXPECT_STREQ(kept.getServerObject(), "obj");
    EXPECT_STREQ(kept.getServerOutObject(), "out");
    EXPECT_STREQ(kept.getServerLightObject(), "wall");
    EXPECT_STREQ(kept.getServerFriend(), "friend");
    EXPECT_STREQ(kept.getServerPetCosInfo(), "cos");
    EXPECT_STREQ(kept.getServerPetVillaInfo(), "villa");
    EXPECT_STREQ(kept.getServerLandmarkInfo(), "land");
    EXPECT_STREQ(kept.getServerPet(), "pet");
    // The one field not set here stays absent, so no setter spilled into it.
    EXPECT_EQ(kept.getServerMap(), nullptr);
}

} // namespace
