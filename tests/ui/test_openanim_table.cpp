// The open-animation table: numbering of records and the reading of the shipped file.
#include <gtest/gtest.h>

#include "test_popups_fixture.h"
#include "ui/CActionInfos.h"

namespace {

class ActionTableTest : public popuptest::PopupTest {
protected:
    // The shared table outlives a single test, so it is deleted here and the next test that asks
    // for it starts with a new one.
    void TearDown() override
    {
        CActionInfos::DeleteShareGameActionInfo();
        PopupTest::TearDown();
    }
    static engine::RefPtr<ActionInfoData> record(uint32_t index)
    {
        engine::RefPtr<ActionInfoData> r(new ActionInfoData());
        // The RefPtr holds its own reference, so the one that came from new is given up here and
        // the record goes away with its last RefPtr.
        r->release();
        r->setIndex(index);
        return r;
    }
};

TEST_F(ActionTableTest, IndexZeroTakesTheNextNumberAndALaterRecordReplaces)
{
    CActionInfos table;
    // Index given -> key it is stored under.
    struct Step {
        // An index of 0 asks for the highest index so far plus one. After 3 the first 0 becomes 4,
        // the 2 fills a lower place without moving the maximum, the next 0 becomes 5, and the
        // second 3 takes the place of the first.
        uint32_t given;
        int key;
    } steps[] = {{3, 3}, {0, 4}, {2, 2}, {0, 5}, {3, 3}};
    for (const Step& s : steps) {
        auto r = record(s.given);
        table.addActionInfo(r.get());
        EXPECT_EQ(table.ActionInfoAtIndex(s.key), r.get()) << s.given;
        // The number given out is also written back into the record, so a record added with 0 no
        // longer reads 0.
        EXPECT_EQ(r->getIndex(), static_cast<uint32_t>(s.key));
    }
    EXPECT_EQ(table.getMaxIndex(), 5);
    // Five records went in but two shared key 3, which leaves the keys 2, 3, 4 and 5.
    EXPECT_EQ(table.getDictionary()->size(), 4u);
    EXPECT_EQ(table.ActionInfoAtIndex(9), nullptr);
}

TEST_F(ActionTableTest, ReadsRecordsAndMissingAttributesReadZero)
{
    writeEnciphered("Data/UI/anim_test.xml",
                    "<ActionInfo>"
                    "<ActionInfoData Index=\"7\" ActionType=\"2\" ActionEaseType=\"14\" ActionTime=\"0.75\"/>"
                    "<ActionInfoData ActionType=\"5\"/>"
                    "<Other Index=\"40\"/>"
                    "</ActionInfo>");
    CActionInfos table;
    ASSERT_TRUE(table.ReadScriptInfo("Data/UI/anim_test.xml"));
    ActionInfoData* slide = table.ActionInfoAtIndex(7);
    ASSERT_NE(slide, nullptr);
    EXPECT_EQ(slide->getActionType(), ACTION_SLIDE_RIGHT);
    EXPECT_EQ(slide->getActionEaseType(), EASE_BOUNCE_OUT);
    EXPECT_FLOAT_EQ(slide->getActionTime(), 0.75f);
    ActionInfoData* zoom = table.ActionInfoAtIndex(8);  // no Index: numbered after 7
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->getActionType(), ACTION_ZOOM);
    EXPECT_EQ(zoom->getActionEaseType(), EASE_NONE);
    EXPECT_FLOAT_EQ(zoom->getActionTime(), 0.0f);
    // Elements of another name are passed over, even when they carry an Index.
    EXPECT_EQ(table.ActionInfoAtIndex(40), nullptr);
}

TEST_F(ActionTableTest, MissingOrGarbledFileReadsNothing)
{
    setSearchBuildTree(false);
    CActionInfos table;
    EXPECT_FALSE(table.ReadScriptInfo("Data/UI/none.xml"));
    // The text breaks off inside the tag, after a complete Index attribute. The record must still
    // not reach the table.
    writeEnciphered("Data/UI/bad.xml", "<ActionInfo><ActionInfoData Index=\"1\"");
    EXPECT_FALSE(table.ReadScriptInfo("Data/UI/bad.xml"));
    EXPECT_EQ(table.ActionInfoAtIndex(1), nullptr);
}

TEST_F(ActionTableTest, SharedTableLoadsTheShippedFile)
{
    CActionInfos* shared = CActionInfos::getShareGameActionInfo();
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(CActionInfos::getShareGameActionInfo(), shared);
    ActionInfoData* zoom = shared->ActionInfoAtIndex(1);
    ASSERT_NE(zoom, nullptr);
    EXPECT_EQ(zoom->getActionType(), ACTION_ZOOM);
    EXPECT_GT(zoom->getActionTime(), 0);
}

} // namespace
