// The pet menu's long-press tooltips (title, body and hold by control, player level and pet
// state), and the confirmations of its two offers: the sofa in the shop and the salon for a pet
// the garden refuses.
#include "PetMenuFixture.h"

#include "data/CZQLocalizaion.h"
#include "data/ObjData.h"
#include "hud/HudApi.h"
#include "player/UserData.h"
#include "ui/CSNGMessageBox.h"

namespace petcaretest {
namespace {

// Text n reads "Tn"; the two level texts show their level: 300 "O%d" (heal and cute), 2 "R%d".
std::string tipTexts()
{
    // The %d in the two level texts is filled with the level that unlocks the control, so a title
    // such as O7 checks both the text chosen and the number put into it.
    std::string csv = std::string("Index,Text\r\n") + kTexts + "300,O%d\r\n2,R%d\r\n";
    for (int id : {250, 251, 2002, 252, 261, 253, 254, 3207, 1995, 255, 2953, 260, 256, 529, 257, 258, 259, 603, 12186,
                   3226, 12187, 3549, 12189, 12188, 2971, 11409, 12198, 12192, 12193, 3626})
        csv += std::to_string(id) + ",T" + std::to_string(id) + "\r\n";
    return csv;
}

// The defaults mean that no tooltip was asked for. The count is needed because some controls ask
// for one with empty title and body, which the strings alone could not tell from none.
struct Tip {
    float delay = -1;
    std::string title, body;
    int count = 0;
};

class PetMenuTipsTest : public PetMenuTest {
protected:
    void SetUp() override
    {
        PetMenuTest::SetUp();
        // A fatal failure in the base SetUp returns from that function only, so this one has to
        // stop by itself before it uses a half-built fixture.
        if (HasFatalFailure())
            return;
        writeResource("Data/Language_en.csv", cafetest::enciphered(tipTexts()));
        // The fixture may already have loaded its own texts; dropping the shared object makes the
        // next lookup read the file just written.
        CZQLocalizaion::DeleteShareLocalizaion();
        // The object table again with the photo zone (73, 3, 0) the sofa offer points at.
        std::string csv = cafetest::kHeader;
        for (const cafetest::Row& r : cafetest::sampleRows())
            csv += cafetest::csvRow(r);
        // The file is written anew as a whole, so the food row has to be repeated along with the
        // sample rows.
        csv += cafetest::csvRow({"-1", 9, kFoodIndex, kFoodSubtype, kFoodFrame});
        csv += cafetest::csvRow({"PhotoZone", 73, 3, 3, 0});
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        // The old table is destroyed first; assignment alone would build the new one while the old
        // one still existed.
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));

        // Catches the tooltip request instead of showing it. The item must be null, since the pet
        // menu's tips consist of text and describe no object.
        hudApi().CSNGPopUp_Detail.setDelayPopUp.link([this](engine::Node*, float delay, ObjData* item, engine::Point,
                                                            bool, const std::string& caption, const std::string& text,
                                                            int, short) {
            EXPECT_EQ(item, nullptr);
            tip.delay = delay;
            tip.title = caption;
            tip.body = text;
            ++tip.count;
        });
        petcareApi().CSNGNew_PetInfo.fnRatingBtnAction.link([this](bool pulse) { calls.push_back(pulse ? "pulse" : "no pulse"); });
        // This and the other shop links write to the same list as the info calls, so a test can
        // compare the order as well as the content. A null item is written as -1/-1.
        shopApi().CSNGShopWnd.setIndicateObjData.link([this](ObjData* item) {
            calls.push_back("shop points at " + std::to_string(item ? item->getType() : -1) + "/" +
                            std::to_string(item ? item->getSubtype() : -1));
        });
        shopApi().CSNGShopWnd.setisIndicateView.link([this](bool on) { calls.push_back(on ? "view on" : "view off"); });
        shopApi().CSNGShopWnd.SetShow.link([this](bool show) { calls.push_back(show ? "shop" : "no shop"); });
    }

    // A press of a control: the tooltip it asks for, if any.
    Tip press(int index)
    {
        // Cleared first, so the returned count belongs to this press alone; a control without a
        // tooltip leaves the defaults.
        tip = Tip{};
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = index;
        // Only the start of the press is sent, never its end, so the control's tooltip is asked
        // for without a completed tap.
        e.message = WND_MSG_BEGAN;
        e.point = {400, 240};
        menu->EventPro(e);
        return tip;
    }
    CSNGMessageBox* box() const { return controller->getMessageBox(); }
    // True when the box exists, is visible and has exactly this text. Tests assert it before
    // answerYes(), which uses the box without a null check.
    bool boxShows(const std::string& body) const
    {
        CSNGMessageBox* b = box();
        return b && b->isVisible() && b->getInnerMsg() && b->getInnerMsg()->getString() == body;
    }
    void answerYes()
    {
        stWndEventPrc e;
        e.kind = WND_KIND_BUTTON;
        e.index = CSNGMessageBox::kYes;
        e.message = WND_MSG_ENDED;
        box()->EventPro(e);
        // One frame lets the effects of the answer run before the test looks at them.
        frames(1);
    }

    Tip tip;
};

// A delay of 0 shows the tip at once and goes with a control that is unavailable; 1.0 makes the
// player hold. The level rows sit just below a threshold: at level 9 walk gives R10 at once, at
// level 10 it gives T12186 after the hold.
struct TipCase {
    int level;
    uint8_t state;
    int control;
    const char* title;
    const char* body;
    float delay;
};

TEST_F(PetMenuTipsTest, EachControlTellsWhatItDoesAtOnceWhenUnavailableAndAfterAHoldOtherwise)
{
    const TipCase cases[] = {
        {10, M::kHungry, M::kFeed, "T251", "T2002", 1.0f},
        {10, M::kReady, M::kFeed, "T251", "T2002", 0},
        {10, M::kBaby, M::kFeed, "T250", "T2002", 0},
        {10, M::kHungry, M::kErrand, "T252", "T1995", 0},
        {10, M::kDigesting, M::kErrand, "T261", "T1995", 0},
        {10, M::kBaby, M::kErrand, "T253", "T3207", 0},
        {10, M::kReady, M::kErrand, "T254", "T1995", 1.0f},
        {10, M::kBaby, M::kGaugeFrame, "T253", "T1995", 1.0f},
        {10, M::kReady, M::kInfo, "T255", "T2953", 1.0f},
        {6, M::kReady, M::kHeal, "O7", "T529", 0},
        {10, M::kHungry, M::kHeal, "T260", "T529", 0},
        {10, M::kReady, M::kHeal, "T256", "T529", 1.0f},
        {6, M::kReady, M::kCute, "O7", "T603", 0},
        {10, M::kReady, M::kCute, "T258", "T603", 1.0f},  // no VIP guest on the map
        {9, M::kReady, M::kWalk, "R10", "T3226", 0},
        {10, M::kReady, M::kWalk, "T12186", "T3226", 1.0f},
        {4, M::kReady, M::kPlay, "R5", "T3549", 0},
        {10, M::kReady, M::kPlay, "T12187", "T3549", 1.0f},
        {12, M::kReady, M::kGarden, "R13", "T2971", 0},
        {13, M::kReady, M::kGarden, "T12189", "T2971", 0},  // the garden is not open today
        {5, M::kReady, M::kSofa, "R6", "T11409", 0},
        {6, M::kReady, M::kSofa, "", "", 1.0f},
        {4, M::kReady, M::kDye, "T12192", "T3626", 0},
        {10, M::kReady, M::kDye, "T12193", "T3626", 1.0f},
        {10, M::kReady, M::kBabyMark, "", "", 1.0f},
        {10, M::kReady, M::kGaugeTail, "", "", 1.0f},
    };
    CZQPet* pet = cat(301, M::kReady);
    ASSERT_NE(pet, nullptr);
    for (const TipCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << " state " << int(c.state) << " control " << c.control);
        // Closed for each row, so that the new level, state and pet level are in place before the
        // menu is opened and works out its controls.
        menu->setShow_PetMenu(false, nullptr, false);
        frames(1);
        record()->setLevel(c.level);
        pet->getPetInfo()->setPetState(c.state);
        // A baby goes with pet level 0 and the other states with level 5, so the state and the
        // level do not contradict each other.
        pet->getPetInfo()->setLevel(c.state == M::kBaby ? 0 : 5);
        // Fed just now: a digesting pet stays so while its menu is open.
        pet->getPetInfo()->setErrandTime(testsupport::kServedClock);
        open(pet);
        const Tip t = press(c.control);
        // The rows with empty texts still have to ask once; the two presses after the loop must
        // not ask at all.
        EXPECT_EQ(t.count, 1);
        EXPECT_EQ(t.title, c.title);
        EXPECT_EQ(t.body, c.body);
        EXPECT_FLOAT_EQ(t.delay, c.delay);
    }
    // Other controls ask for none.
    EXPECT_EQ(press(M::kGauge).count, 0);
    EXPECT_EQ(press(M::kSofa + 1).count, 0);
}

TEST_F(PetMenuTipsTest, ACutePetAndATutorialsInfoButton)
{
    CZQPet* pet = cat(301, M::kReady);
    ASSERT_NE(pet, nullptr);
    // The cute control has a separate title for a pet that is cute already: T259 instead of T258.
    pet->getPetInfo()->setCute(true);
    open(pet);
    EXPECT_EQ(press(M::kCute).title, "T259");
    // During a tutorial quest the info button shows frame 1 and tells nothing.
    menu->setShow_PetMenu(false, nullptr, false);
    quest = 13;
    open(pet);
    ASSERT_EQ(frameOf(M::kInfo), 1);
    EXPECT_EQ(press(M::kInfo).count, 0);
}

TEST_F(PetMenuTipsTest, TheGardenOffersTheSalonToAPetOfNoGradeAndItsYesOpensTheInfoPulsingItsUpgrade)
{
    record()->setLevel(13);
    // Level 13 meets the garden's level, but without this time the press would say that the garden
    // is not open today, and the salon would not be offered.
    record()->setSecretGardenTime(1);
    // cat_a is of no rarity: the garden takes it not.
    CZQPet* pet = cat(301, M::kReady);
    ASSERT_NE(pet, nullptr);
    ASSERT_EQ(static_cast<int>(pet->getPetData()->getRare()), 0);
    // The pet's level equals BasicLoyal, which is what makes the yes pulse the upgrade button;
    // with BasicLoyal + 1, further down, the info window opens alone.
    pet->getPetInfo()->setLevel(static_cast<uint16_t>(pet->getPetData()->getBasicLoyal()));
    open(pet);
    const Tip t = press(M::kGarden);
    // The press does two things here: it asks for a tooltip without a title, after the usual hold,
    // and it raises the salon question.
    EXPECT_EQ(t.title, "");
    EXPECT_EQ(t.body, "T2971");
    EXPECT_FLOAT_EQ(t.delay, 1.0f);
    ASSERT_TRUE(boxShows("T12188"));
    answerYes();
    EXPECT_FALSE(menu->isVisible());
    // The info window has to be opened before its button can pulse, so the order of the two calls
    // is part of the check.
    EXPECT_EQ(calls, (std::vector<std::string>{"info", "pulse"}));

    // Below its BasicLoyal level the info window opens without the pulse.
    calls.clear();
    pet->getPetInfo()->setLevel(static_cast<uint16_t>(pet->getPetData()->getBasicLoyal() + 1));
    open(pet);
    // Calls the yes handler directly, without the press and the box, since just the choice between
    // pulse and no pulse is of interest here.
    menu->fnGoSalon(nullptr, nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{"info"});
}

TEST_F(PetMenuTipsTest, ThePetOnNoSofaIsOfferedOneAndTheYesPointsTheShopAtIt)
{
    CZQPet* pet = cat(301, M::kReady);
    ASSERT_NE(pet, nullptr);
    open(pet);
    // Frame 1 is the icon for a pet on no sofa, the condition for the offer; the tap below relies
    // on it.
    ASSERT_EQ(frameOf(M::kSofa), 1);
    tap(M::kSofa);
    ASSERT_TRUE(boxShows("T12198"));
    EXPECT_TRUE(menu->isVisible()) << "the menu stays while the box asks";
    answerYes();
    EXPECT_FALSE(menu->isVisible());
    // 73/3 is the photo zone row that SetUp adds to the object table. The shop is told what to
    // point at before it is shown.
    EXPECT_EQ(calls, (std::vector<std::string>{"shop points at 73/3", "view off", "shop"}));
}

} // namespace
} // namespace petcaretest
