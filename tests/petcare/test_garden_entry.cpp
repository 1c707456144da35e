// The secret garden's entry window: the time left until the daily reset in its three texts (the
// two numbers swapped in Persian), the dig window's auto-explore time in its four, the countdown
// that shows once the garden is read and stops once the window closed, and a layout whose scroll
// list yields no control.
#include "PetInfoFixture.h"

#include "data/FormatCheck.h"
#include "net/CZQTimer.h"
#include "petcare/CSNGSecretGardenEnterWnd.h"
#include "petcare/CSNGSecretGardenWnd.h"

namespace petinfotest {
namespace {

using G = CSNGSecretGardenEnterWnd;

std::string two(int id, int a, int b)
{
    return formatChecked(::text(id), 128, "test", a, b).value_or("?");
}

TEST_F(PetInfoTest, GardenTimeLeftTexts)
{
    struct Case {
        int seconds;
        const char* language;
        std::string shown;
    } cases[] = {
        {3 * 3600 + 5 * 60 + 9, "Language_en", two(205, 3, 5)},
        {3 * 3600 + 5 * 60 + 9, "Language_fa", two(205, 5, 3)},
        {2 * 60 + 7, "Language_en", two(206, 2, 7)},
        {2 * 60 + 7, "Language_fa", two(206, 7, 2)},
        {42, "Language_en", formatChecked(text(210), 128, "test", 42).value_or("?")},
        {42, "Language_fa", formatChecked(text(210), 128, "test", 42).value_or("?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " " + c.language);
        EXPECT_EQ(G::timeLeftText(c.seconds, c.language), c.shown);
    }
}

TEST_F(PetInfoTest, GardenAutoExploreTimeTexts)
{
    struct Case {
        long long seconds;
        const char* language;
        std::string shown;
    } cases[] = {
        {86400 + 2 * 3600 + 5, "Language_en", two(40, 1, 2)},
        {86400 + 2 * 3600 + 5, "Language_fa", two(40, 2, 1)},
        {3 * 3600 + 4 * 60, "Language_en", two(41, 3, 4)},
        {2 * 60 + 7, "Language_en", two(42, 2, 7)},
        {2 * 60 + 7, "Language_fa", two(42, 7, 2)},
        {42, "Language_en", formatChecked(text(6), 128, "test", 42).value_or("?")},
        {-5, "Language_en", formatChecked(text(6), 128, "test", 0).value_or("?")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.seconds) + " " + c.language);
        EXPECT_EQ(CSNGSecretGardenWnd::autoTimeText(c.seconds, c.language), c.shown);
    }
}

TEST_F(PetInfoTest, GardenCountdownShowsUntilTheWindowClosed)
{
    CZQTimer::getShareLocalizaion()->setMidNightTime(3 * 3600 + 5 * 60 + 9);
    G* garden = G::shared();
    ASSERT_NE(garden, nullptr);
    petcareApi().CSNGSecretGardenEnterWnd.setShow(true);
    // The window shows once the garden's read has been answered.
    ASSERT_TRUE(answered("secret_garden/get_secret_garden_info"));
    EXPECT_EQ(server.requestsFor("secret_garden/get_secret_garden_info")[0].P, "1001");
    frames(15);
    EXPECT_TRUE(garden->isVisible());
    ASSERT_NE(garden->getTimeLB(), nullptr);
    EXPECT_EQ(garden->getTimeLB()->getString(), two(205, 3, 5));
    // The layout's scroll list is not built.
    EXPECT_EQ(garden->WndAtIndex(80), nullptr);
    EXPECT_NE(garden->WndAtIndex(G::kSerchBtn), nullptr);

    // The pet menu's garden button hands over the pet that enters free.
    petcareApi().CSNGSecretGardenEnterWnd.setFreePassPet(kitten.get());
    EXPECT_EQ(garden->getFreePassPet(), kitten.get());

    petcareApi().CSNGSecretGardenEnterWnd.setShow(false);
    CZQTimer::getShareLocalizaion()->setMidNightTime(42);
    frames(15);
    EXPECT_FALSE(garden->isVisible());
    EXPECT_EQ(garden->getTimeLB()->getString(), two(205, 3, 5)) << "no tick after the close";
}

} // namespace
} // namespace petinfotest
