// The pet-toy announcement (shown from level 5 while "NewItemPopup" is off and the event's help
// record asks for it; every close but the hide-only control asks for the landmark-buff offer) and
// the item shop's pet-toy purchase popup (the species it serves as icon frames and names, the play
// time in minutes, the currency frame, the continue that runs the shop's step, and the close that a
// scenario quest takes away). The sample cafe has no pet of sub-species 25: the toy stands alone.
#include "app/LoginFixture.h"

#include <optional>
#include <string>
#include <vector>

#include "../guests/GuestWindowGround.h"
#include "cafe/CSNGCatInnerObj.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQObjectTables.h"
#include "data/ObjData.h"
#include "events/EventsApi.h"
#include "net/SettingsKeys.h"
#include "petcare/PetcareApi.h"
#include "petcare/VAZPetToyPopups.h"
#include "quests/QuestsApi.h"
#include "shop/ShopApi.h"
#include "ui/CZQLabelTTFWnd.h"

namespace {

using A = VAZNewPettoyPopupWnd;
using B = VAZBuyShopPettoyPopup;

constexpr long kCafe = 1001;

// Loads the object tables and installs both popups, then links the landmark offer, the help record
// and the quest check to members of this class. A test steers a popup by changing those members
// and reads back the counters landmarkOffers and buys.
class PetToyPopupTest : public logintest::LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        if (HasFatalFailure())
            return;
        // The tables are static, so what an earlier test loaded is dropped before this one builds
        // its own.
        CZQObjectTables::DeleteObjTables();
        objects = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(objects->Create("Data/ObjectData.csv"));
        kinds = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(kinds->Create("Data/Object.xml"));
        // The count returned must be 2, one for each slot asked for. Otherwise shared() could be
        // null in the tests below.
        ASSERT_EQ(windowground::installRows(ctrl, {WndSlot::NewPettoyPopupWnd, WndSlot::BuyShopPettoyPopup}, 10), 2);
        user = playAs({.cafe = kCafe, .account = 67, .level = 10, .gold = 5000, .cash = 50});
        writeSetting(settings_keys::kNewItemPopup, false);
        // Only a call that turns the offer on is counted; a call that hides it leaves
        // landmarkOffers alone.
        shopApi().VAZPackageLandMarkBuffWnd.fnPackageLandMarkBuffShow.link([this](bool on) {
            if (on)
                ++landmarkOffers;
        });
        // The link hands out the member as it stands at the call, so a test may change help after
        // SetUp and before fnShow.
        eventsApi().CZQMonthEventAdmin.getPackageUpdate.link([this] { return help; });
        // Kind 0 is the only kind that can report a running quest here, and it does so once a test
        // sets scenario.
        questsApi().CSNGNew_QuestMgr.getCurrentQuest.link([this](int kind) { return kind == 0 && scenario; });
        // This is the record that openToy's default offer names (2/22/0). The tests edit its
        // fields in place, and the popup shows the new values at the next opening.
        toyMouse = objects->FindObjData(2, 22, 0);
        ASSERT_NE(toyMouse, nullptr);
    }
    void TearDown() override
    {
        // Goes in the reverse order of loading and before the base class tears down. toyMouse was
        // looked up in these tables, so it must not be used after this.
        kinds.reset();
        objects.reset();
        LoginTest::TearDown();
    }

    A* announcement() const { return A::shared(); }
    B* purchase() const { return B::shared(); }
    // A missing control, or one that is no text label, gives a marker of its own, so that it can't
    // be mistaken for a label with empty text.
    static std::string labelOf(CZQBaseSpriteWnd* w, int index)
    {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(w->WndAtIndex(index));
        return l ? l->getString() : std::string("<no label>");
    }
    // A control that doesn't exist counts as not shown.
    static bool shows(CZQBaseSpriteWnd* w, int index)
    {
        CZQBaseSpriteWnd* c = w->WndAtIndex(index);
        return c && c->isVisible();
    }
    // Gives -1 when the control or its sprite is missing, a value that no expected frame uses.
    static int frameOf(CZQBaseSpriteWnd* w, int index)
    {
        CZQBaseSpriteWnd* c = w->WndAtIndex(index);
        return c && c->getWndSprite() ? static_cast<int>(c->getWndSprite()->getCurFrame()) : -1;
    }
    // Window and control must both match, because the stack is shared by the windows of the
    // controller and control indices repeat between windows.
    bool onCloseStack(CZQBaseSpriteWnd* w, int control) const
    {
        for (const auto& entry : ctrl->getCloseStack())
            if (entry.wnd == w && entry.index == control)
                return true;
        return false;
    }
    // By default this offers the toy mouse for 900 gold. The popup gets the address of the
    // parameter, which lives just for this call. The continuation raises buys, so the tests can
    // tell when the shop's step ran.
    void openToy(PetToyShopOffer offer = {.type = 2, .subtype = 22, .frame = 0, .price = 900, .priceKind = 0})
    {
        petcareApi().VAZBuyShopPettoyPopup.fnSetShow(true, &offer, [this] { ++buys; });
        ASSERT_NE(purchase(), nullptr);
    }

    std::unique_ptr<CZQObjectData> objects;
    std::unique_ptr<CZQObjectInfo> kinds;
    engine::RefPtr<CSNGUser> user;
    ObjData* toyMouse = nullptr;
    // The texts are six ids joined by ^. Their position decides which labels they fill, as the
    // placed table in the announcement test spells out. An empty optional stands for no help
    // record.
    std::optional<MonthPackageUpdate> help =
        MonthPackageUpdate{.flag = 1, .leftSprite = "premium_img_package.spr", .rightSprite = "premium_img_package.spr",
                           .texts = "120^121^114^3272^250^12105"};
    int landmarkOffers = 0;
    int buys = 0;
    bool scenario = false;
};

// Each row fails at most one of the three conditions: level, setting and help record. Level 5
// against level 4 fixes the lower limit.
TEST_F(PetToyPopupTest, TheAnnouncementShowsFromLevelFiveWhileNotStoppedAndTheHelpRecordAsks)
{
    struct Case {
        const char* what;
        int level;
        bool stopped;
        std::optional<int> flag;  // none: no help record
        bool shown;
    };
    const Case cases[] = {
        {"level 5 with flag 1", 5, false, 1, true},
        {"level 4 never", 4, false, 1, false},
        {"stopped by NewItemPopup", 10, true, 1, false},
        {"flag 0", 10, false, 0, false},
        {"no help record", 10, false, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The level, the setting and help are all written before fnShow, which decides from them
        // whether to appear.
        user->getUserData()->setLevel(static_cast<uint16_t>(c.level));
        writeSetting(settings_keys::kNewItemPopup, c.stopped);
        help = c.flag ? std::optional<MonthPackageUpdate>(MonthPackageUpdate{.flag = *c.flag, .leftSprite = "", .rightSprite = "", .texts = "120"})
                      : std::nullopt;
        // Reset for each row, so that the expected count is 0 or 1 and not a running total.
        landmarkOffers = 0;
        petcareApi().VAZNewPettoyPopupWnd.fnShow(true);
        ASSERT_NE(announcement(), nullptr);
        EXPECT_EQ(announcement()->isVisible(), c.shown);
        EXPECT_EQ(landmarkOffers, c.shown ? 0 : 1) << "a refused announcement goes straight to the landmark offer";
        // Hides the window directly and not through a close control, so nothing but the next row's
        // fnShow can decide its visibility.
        announcement()->setVisible(false);
    }
}

TEST_F(PetToyPopupTest, TheAnnouncementPutsTheSixTextsInTheirLabelsAndEveryCloseButTheHideAsksForTheOffer)
{
    petcareApi().VAZNewPettoyPopupWnd.fnShow(true);
    ASSERT_TRUE(announcement()->isVisible());
    // Eleven labels take six texts: the first five ids fill two labels each, and the last one,
    // 12105, fills label 102 alone.
    const struct {
        int label;
        int textId;
    } placed[] = {{5, 120}, {6, 120}, {100, 121}, {101, 121}, {64, 114}, {65, 114},
                  {62, 3272}, {63, 3272}, {68, 250}, {69, 250}, {102, 12105}};
    for (const auto& p : placed)
        EXPECT_EQ(labelOf(announcement(), p.label), text(p.textId)) << p.label;
    EXPECT_TRUE(onCloseStack(announcement(), 58));

    tapControl(announcement(), 72);
    EXPECT_FALSE(announcement()->isVisible());
    EXPECT_EQ(landmarkOffers, 0) << "72 only hides";

    petcareApi().VAZNewPettoyPopupWnd.fnShow(true);
    tapControl(announcement(), 58);
    EXPECT_FALSE(announcement()->isVisible());
    EXPECT_EQ(landmarkOffers, 1);
    // Closing through 58 leaves the setting off, which is why the next fnShow still opens the
    // window.
    EXPECT_FALSE(readSetting(settings_keys::kNewItemPopup));

    petcareApi().VAZNewPettoyPopupWnd.fnShow(true);
    tapControl(announcement(), 59);
    EXPECT_FALSE(announcement()->isVisible());
    EXPECT_EQ(landmarkOffers, 2);
    EXPECT_TRUE(readSetting(settings_keys::kNewItemPopup)) << "59 stops later announcements";
    // With the setting now on, fnShow refuses and goes straight to the offer. That brings the
    // count from 2 to 3 without a tap.
    petcareApi().VAZNewPettoyPopupWnd.fnShow(true);
    EXPECT_FALSE(announcement()->isVisible());
    EXPECT_EQ(landmarkOffers, 3);
}

TEST_F(PetToyPopupTest, TheSpeciesAToyServesShowAsIconFramesAndJoinedNames)
{
    struct Case {
        const char* what;
        int every;  // IngIndex2: 0 every species
        int first;  // Amount2
        int second; // IngIndex3
        int frameA; // -1: image 14 hidden
        int frameB; // -1: image 15 hidden
        std::string names;
    };
    // The first row keeps species 6 and 11 in the record, yet 0 in IngIndex2 overrides them: no
    // icons, just "ALL". With 0 as first and 18 as second, the name stands without a leading
    // comma. Species 7 has neither frame nor name, so the text is empty.
    const Case cases[] = {
        {"every species", 0, 6, 11, -1, -1, "ALL"},
        {"species 6 and 11", 3, 6, 11, 2, 5, text(10061) + ", " + text(10121)},
        {"species 25 alone", 1, 25, 0, 0, -1, text(10289)},
        {"species 2 and 8", 1, 2, 8, 1, 3, text(3733) + ", " + text(10085)},
        {"species 18 second", 1, 0, 18, -1, 4, text(10205)},
        {"a species the popup cannot name", 1, 7, 0, -1, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The fields are set before openToy because the popup works out icons and names when it
        // opens.
        toyMouse->setIngIndex2(static_cast<int16_t>(c.every));
        toyMouse->setAmount2(static_cast<int16_t>(c.first));
        toyMouse->setIngIndex3(static_cast<int16_t>(c.second));
        openToy();
        ASSERT_TRUE(purchase()->isVisible());
        EXPECT_EQ(shows(purchase(), B::kAllSpecies), c.every == 0);
        EXPECT_EQ(shows(purchase(), B::kSpeciesA), c.frameA >= 0);
        EXPECT_EQ(shows(purchase(), B::kSpeciesB), c.frameB >= 0);
        if (c.frameA >= 0) {
            EXPECT_EQ(frameOf(purchase(), B::kSpeciesA), c.frameA);
        }
        if (c.frameB >= 0) {
            EXPECT_EQ(frameOf(purchase(), B::kSpeciesB), c.frameB);
        }
        EXPECT_EQ(purchase()->getSpeciesText(), c.names);
        EXPECT_FALSE(shows(purchase(), B::kHidden));
    }
}

TEST_F(PetToyPopupTest, ThePopupShowsNamePriceCurrencyAndThePlayTimeInMinutes)
{
    // The record's build time is the toy's play time in seconds, and 5400 / 60 gives the 90 of the
    // description.
    toyMouse->setBuildTime(5400);
    openToy({.type = 2, .subtype = 22, .frame = 0, .price = 900, .priceKind = 1});
    EXPECT_EQ(labelOf(purchase(), B::kName), text(50012));
    EXPECT_EQ(labelOf(purchase(), B::kPrice), "900");
    EXPECT_EQ(frameOf(purchase(), B::kCurrency), 1) << "cash";
    // Text 9061 ("For %s: bonus +%d for %d min of play.") with the species, the toy's bonus (30)
    // and 5400 s as 90 minutes.
    EXPECT_EQ(labelOf(purchase(), B::kDescription), "For ALL: bonus +30 for 90 min of play.");

    // A second opening must replace the currency frame of the first: price kind 1 showed frame 1,
    // kind 0 shows frame 0.
    openToy({.type = 2, .subtype = 22, .frame = 0, .price = 900, .priceKind = 0});
    EXPECT_EQ(frameOf(purchase(), B::kCurrency), 0) << "gold";
}

TEST_F(PetToyPopupTest, WithoutACafePetOfTheSubSpeciesTheToyStandsAloneAndAnotherObjectShowsItsIcon)
{
    openToy();
    ASSERT_NE(purchase()->getToy(), nullptr) << "the toy is staged";
    EXPECT_TRUE(purchase()->getToy()->isVisible());
    EXPECT_EQ(purchase()->getToy()->getObjInfo()->getFileName(), "toy_mouse.spr") << "the map picture, not the icon";
    EXPECT_EQ(purchase()->getPreviewPet(), nullptr) << "no pet of sub-species 25 to copy";

    // A table: no toy on the stage, text 9062 with the species.
    openToy({.type = 10, .subtype = 1, .frame = 0, .price = 300, .priceKind = 0});
    // The toy staged by the first opening is still there but hidden, so getToy() can be read
    // without a null check.
    EXPECT_FALSE(purchase()->getToy()->isVisible());
    EXPECT_EQ(labelOf(purchase(), B::kDescription), "For ALL.") << "text 9062";
}

TEST_F(PetToyPopupTest, ContinueRunsTheShopsStepOnALaterTickAndAScenarioQuestTakesTheCloseAway)
{
    openToy();
    EXPECT_TRUE(onCloseStack(purchase(), B::kClose));
    // Sent straight to EventPro, with no frame run before buys is read. The popup hides at once,
    // while the continuation waits for a later tick.
    purchase()->EventPro(windowground::ended(B::kContinue));
    EXPECT_FALSE(purchase()->isVisible());
    EXPECT_EQ(buys, 0) << "not inside the touch";
    frames(2);
    EXPECT_EQ(buys, 1);

    openToy();
    tapControl(purchase(), B::kClose);
    EXPECT_FALSE(purchase()->isVisible());
    frames(2);
    EXPECT_EQ(buys, 1) << "a close buys nothing";

    scenario = true;
    // Empties the close stack first, since an entry left by the openings above could make the next
    // onCloseStack check pass or fail for the wrong reason.
    ctrl->fnDeleteCloseUiInfo_VisibleFalse();
    openToy();
    EXPECT_FALSE(onCloseStack(purchase(), B::kClose));
    tapControl(purchase(), B::kClose);
    EXPECT_TRUE(purchase()->isVisible()) << "only continue closes it during a scenario quest";
    tapControl(purchase(), B::kContinue);
    frames(2);
    EXPECT_FALSE(purchase()->isVisible());
    EXPECT_EQ(buys, 2);
}

TEST_F(PetToyPopupTest, WithoutAContinuationOrAnEntryThePopupOnlyHides)
{
    // Opened properly first, so that the hidden state checked below is a change and not just the
    // state the popup started in.
    openToy();
    PetToyShopOffer offer{.type = 2, .subtype = 22};
    petcareApi().VAZBuyShopPettoyPopup.fnSetShow(true, &offer, nullptr);
    EXPECT_FALSE(purchase()->isVisible());
    openToy();
    petcareApi().VAZBuyShopPettoyPopup.fnSetShow(true, nullptr, [this] { ++buys; });
    EXPECT_FALSE(purchase()->isVisible());
    // The continuation runs on a later tick, so frames must pass before a count of 0 proves that
    // nothing was bought.
    frames(2);
    EXPECT_EQ(buys, 0);
}

} // namespace
