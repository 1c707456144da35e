// Pointer steps on window controls: the arrow as the control's child with tag 1, a touch on the
// control passing the step, and the HUD's shop button step that opens the shop and passes at once.
#include "ScenarioQuestFixture.h"

#include "data/CZQBaseSprite.h"
#include "hud/CZQHudInfoLayer.h"
#include "shop/ShopApi.h"

namespace scenariotest {
namespace {

class ScenarioPointerTest : public ScenarioQuestTest {
protected:
    void SetUp() override
    {
        ScenarioQuestTest::SetUp();
        if (HasFatalFailure())
            return;
        ctrl->GameCreateWnd();
        while (ctrl->SetLodingUiList() == 1) {
        }
        frames(1);
        shopApi().CSNGShopWnd.SetShow.link([this](bool show) { shopShown.push_back(show); });
    }
    // A tutorial quest 1 of two pointer steps on HUD controls, then quest 9 without a row.
    void quest(const std::string& firstPath, const std::string& secondPath)
    {
        CSNGNew_QuestData::destroyInstance();
        writeResource(CSNGNew_QuestData::kFile,
                      "<QuestData><QuestInfo QuestType=\"0\" QuestIndex=\"1\" ReqLevel=\"1\" NextQuestIndex=\"9\">"
                      "<Scenario SNType=\"2\" Target=\"1\" UIName=\"Data/UI/Main_HUD.UI\" TgSubType=\"" + firstPath + "\"/>"
                      "<Scenario SNType=\"2\" Target=\"1\" UIName=\"Data/UI/Main_HUD.UI\" TgSubType=\"" + secondPath + "\"/>"
                      "</QuestInfo></QuestData>");
    }
    // A finger lifted on the control, as the window framework hands it on.
    static void touchEnded(CZQBaseSpriteWnd* control)
    {
        ASSERT_NE(control, nullptr);
        const engine::Size size = control->getContentSize();
        const engine::Point at = control->convertToWorldSpace({size.width / 2, size.height / 2});
        control->MessageProc(WND_MSG_BEGAN, at);
        control->MessageProc(WND_MSG_ENDED, at);
    }
    std::vector<bool> shopShown;
};

TEST_F(ScenarioPointerTest, TheArrowSitsOnTheControlAndATouchOnItPasses)
{
    CZQHudInfoLayer* hud = CZQHudInfoLayer::shared();
    ASSERT_NE(hud, nullptr);
    hud->setVisible(true);
    quest("134", "26");
    start(3, {.tutorial = 1});
    CZQBaseSprite* arrow = mgr()->getIndicator(0);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(arrow->getParent(), hud->WndAtIndex(134));
    EXPECT_EQ(arrow->getTag(), 1);

    touchEnded(hud->WndAtIndex(134));
    EXPECT_EQ(stepNumber(), 2) << "the touch on the marked control passed the step";
    EXPECT_EQ(arrow->getParent(), hud->WndAtIndex(26)) << "the same arrow moves on";
    touchEnded(hud->WndAtIndex(26));
    EXPECT_EQ(mgr()->getCurrentQuestIndex(0), 0) << "the quest without a demand ends with its last step";
}

TEST_F(ScenarioPointerTest, TheShopButtonStepOpensTheShopAndPassesAtOnce)
{
    quest("16,3", "134");
    start(3, {.tutorial = 1});
    EXPECT_EQ(shopShown, std::vector<bool>{true});
    EXPECT_EQ(stepNumber(), 2);
}

} // namespace
} // namespace scenariotest
