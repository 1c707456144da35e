// The pet hotel's gacha against the local server: the free draw (no question, no room check,
// then the paid buttons), the sale price and ten times it, the full and nearly full hotel, ten
// draws naming one row twice, and the card draw's needs, its card purchase popup and its
// subtraction that never wraps.
#include "PetHotelFixture.h"

#include "data/CZQSprPacker.h"
#include "events/EventsApi.h"
#include "petcare/CSNGPetHotelGachaWnd.h"
#include "shop/ShopApi.h"
#include "ui/CSNGMessageBox.h"

namespace petinfotest {
namespace {

using G = CSNGPetHotelGachaWnd;

// Replaces the result windows by recorders, so a test can see which result was shown without
// opening the shop's windows.
class HotelGachaTest : public PetHotelTest {
protected:
    void SetUp() override
    {
        PetHotelTest::SetUp();
        // A fatal failure in the base setup only leaves that function, so it has to be checked
        // here before the setup goes on.
        if (HasFatalFailure())
            return;
        shopApi().VAZNewMagicShopResultWnd.setShow_HotelGachaResult.link(
            [this](bool show, const HotelGachaItemInfo* r) {
                // Single results are kept as copies of the name, since a later draw can overwrite
                // the table row.
                if (show && r)
                    singles.push_back(r->name);
            });
        shopApi().VAZPetHotelGachaResult_10.fnPetHotelGachaResult10_Show.link(
            [this](bool show, const std::vector<const HotelGachaItemInfo*>& list) {
                if (show)
                    tens = list;
            });
        shopApi().VAZPetHotelGachaResult_10.setPopupKind.link([this](int kind) { popupKind = kind; });
    }
    G* gacha() const { return G::shared(); }
    // Sets the amount on both sides: the client's user data, which the window checks before it
    // asks, and the local server's state for the same user.
    void cash(int amount)
    {
        user->getUserData()->setCash(static_cast<uint32_t>(amount));
        user->getUserData()->setRealCash(static_cast<uint32_t>(amount));
        // Seeds only when there is no state yet, so that this and drawnBefore can be called in
        // either order without wiping each other's value.
        if (!server.cafeState(kCafe))
            server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->player.set("C", std::int64_t{amount});
        server.setCafeState(kCafe, *state);
    }
    // Sets the number of earlier draws on both client and server. A count of 0 offers the free
    // draw; a count of 1 is enough for the paid buttons. The client field is 8 bits wide, so the
    // count must stay within 0 to 255.
    void drawnBefore(int count)
    {
        user->getUserData()->setPetGachaCount(static_cast<uint8_t>(count));
        if (!server.cafeState(kCafe))
            server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->player.set("PHT", std::int64_t{count});
        server.setCafeState(kCafe, *state);
    }
    std::vector<std::string> singles;
    std::vector<const HotelGachaItemInfo*> tens;
    // -1 means that no popup kind was chosen, as 0 is a valid kind.
    int popupKind = -1;
};

TEST_F(HotelGachaTest, TheFreeDrawAsksNothingAndThenThePaidButtonsShow)
{
    // One lodger leaves room for the draw, so the second list entry below can only be the drawn
    // pet.
    lodge({{11, 101, "Tom"}});
    drawnBefore(0);
    gacha()->setShow_HotelGachaWnd(true, false);
    EXPECT_TRUE(shown(gacha(), G::kFree));
    EXPECT_FALSE(shown(gacha(), G::kOne));
    EXPECT_FALSE(shown(gacha(), G::kTen));
    EXPECT_EQ(labelText(gacha(), G::kPriceLB), "0");

    tapControl(gacha(), G::kFree);
    EXPECT_FALSE(box()->isVisible()) << "no question";
    ASSERT_TRUE(answered("pet_hotel/gacha_pet_at_hotel"));
    EXPECT_EQ(server.requestsFor("pet_hotel/gacha_pet_at_hotel")[0].P, "1001,1");
    // The server drew row 1 of the table, a tabby cat; the hotel shows it on its last page, marked.
    ASSERT_EQ(hotel()->lodgers().size(), 2u);
    EXPECT_EQ(hotel()->lodgers()[1]->kind, 101);
    EXPECT_EQ(hotel()->lodgers()[1]->name, "Lucky1");
    EXPECT_TRUE(hotel()->isNewEffectShown());
    EXPECT_TRUE(gacha()->isAnimating());
    EXPECT_EQ(gacha()->revealPhase(), 1) << "the light show first";
    // The answer's record counted the draw: the paid buttons replace the free one.
    EXPECT_TRUE(shown(gacha(), G::kOne));
    EXPECT_TRUE(shown(gacha(), G::kTen));
    EXPECT_FALSE(shown(gacha(), G::kFree));
    EXPECT_EQ(labelText(gacha(), G::kPriceLB), "25");

    // Ends the reveal at once instead of running its frames; this is the call that delivers the
    // result, so nothing may be in singles before it.
    gacha()->End_GachaAnimation();
    EXPECT_FALSE(gacha()->isAnimating());
    EXPECT_EQ(gacha()->drawnPet(), nullptr);
    EXPECT_EQ(singles, std::vector<std::string>{"Lucky1"});
}

// The reveal: the light show until D + (t - 0.3 s), D = 7 s + 4.5 t with t half the sample focus
// light's 1 s animation, then the drawn pet at (400, 80), scaled 1.8, for its phase; the result
// popup opens when the reveal ends, or at once on a touch. The answer wait itself runs about
// half a second of the show, so the times are checked from the answer with that margin.
class HotelRevealTest : public HotelGachaTest {
protected:
    static constexpr float kT = 0.5f;
    // With t = 0.5 the cross shows at 7 + 2.25 = 9.25 s and the pet 0.2 s later, at 9.45 s.
    static constexpr float kCrossAt = 7.0f + 4.5f * kT;
    static constexpr float kPetAt = kCrossAt + (kT - 0.3f);
    static constexpr float kWaitMargin = 0.7f;
    void SetUp() override
    {
        // Setup runs up to the server's answer, so each test starts in phase 1 with the lights
        // already made.
        HotelGachaTest::SetUp();
        if (HasFatalFailure())
            return;
        // The effect pack is loaded before the draw, since the reveal's lights are built as soon
        // as the answer arrives.
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
        lodge({{11, 101, "Tom"}});
        drawnBefore(0);
        gacha()->setShow_HotelGachaWnd(true, false);
        tapControl(gacha(), G::kFree);
        ASSERT_TRUE(answered("pet_hotel/gacha_pet_at_hotel"));
        ASSERT_EQ(gacha()->revealPhase(), 1);
        ASSERT_NE(gacha()->crossLight(), nullptr);
    }
};

TEST_F(HotelRevealTest, TheLightsThenTheDrawnPetThenTheResult)
{
    EXPECT_EQ(gacha()->drawnPet(), nullptr);
    float elapsed = 0, crossAt = -1, petAt = -1;
    // The limit of one second past the expected time keeps the loop from running forever should
    // the pet's phase not come.
    while (elapsed < kPetAt + 1 && petAt < 0) {
        frames(1);
        elapsed += logintest::kDt;
        // Takes the first frame on which the cross is visible; later frames leave the time alone.
        if (crossAt < 0 && gacha()->crossLight()->isVisible())
            crossAt = elapsed;
        if (gacha()->revealPhase() == 2)
            petAt = elapsed;
    }
    ASSERT_GE(crossAt, 0) << "the cross showed";
    ASSERT_GE(petAt, 0) << "the pet's phase came";
    // Both times come from the same clock, so the time lost in the answer wait cancels out and the
    // 0.2 s gap can be checked closely.
    EXPECT_NEAR(petAt - crossAt, kPetAt - kCrossAt, 0.06f);
    EXPECT_LE(petAt, kPetAt + 0.05f);
    // The wait can only make the pet appear early on this clock, so the margin is wide below and
    // narrow above: 8.75 to 9.5 s.
    EXPECT_GE(petAt, kPetAt - kWaitMargin);
    ASSERT_NE(gacha()->drawnPet(), nullptr);
    EXPECT_EQ(gacha()->drawnPet()->getParent(), gacha());
    EXPECT_EQ(gacha()->drawnPet()->getPosition(), (engine::Point{400, 80}));
    EXPECT_FLOAT_EQ(gacha()->drawnPet()->getScale(), 1.8f);
    EXPECT_TRUE(singles.empty()) << "the result waits for the pet's phase";
    // Adding 0.5 before the cast rounds to the nearest whole frame rather than down.
    const auto framesFor = [](float seconds) { return static_cast<int>(seconds / logintest::kDt + 0.5f); };
    // Stops 0.1 s short of the phase's end, where the reveal must still run; the next 0.2 s
    // carries it 0.1 s past the end.
    frames(framesFor(G::kPetPhaseSeconds - 0.1f));
    EXPECT_TRUE(gacha()->isAnimating());
    frames(framesFor(0.2f));
    EXPECT_FALSE(gacha()->isAnimating());
    EXPECT_EQ(gacha()->drawnPet(), nullptr);
    EXPECT_FALSE(gacha()->whiteCover()->isVisible());
    EXPECT_EQ(singles, std::vector<std::string>{"Lucky1"});
}

TEST_F(HotelRevealTest, ATouchEndsItWithTheResult)
{
    // The event is handed straight to the window as a finished touch on the lineup control, during
    // the light show and before there is a drawn pet.
    stWndEventPrc touch;
    touch.kind = 1;
    touch.message = WND_MSG_ENDED;
    touch.index = G::kLineup;
    gacha()->EventPro(touch);
    EXPECT_FALSE(gacha()->isAnimating());
    EXPECT_EQ(singles, std::vector<std::string>{"Lucky1"});
    const auto framesFor = [](float seconds) { return static_cast<int>(seconds / logintest::kDt + 0.5f); };
    // Runs 10.45 s, longer than the whole light show, so a step still scheduled after the touch
    // would have fired by then.
    frames(framesFor(kPetAt + 1.0f));
    EXPECT_EQ(gacha()->revealPhase(), 0) << "no step of the ended reveal comes back";
    EXPECT_EQ(gacha()->drawnPet(), nullptr);
    // The result must not be delivered a second time when the old end time passes.
    EXPECT_EQ(singles.size(), 1u);
}

// The decoration pets: kinds 97 left and 241 right for the currency gacha, swapped for the card
// gacha; rebuilt only when the mode changes.
TEST_F(HotelGachaTest, DecorationPetsFollowTheMode)
{
    // Gives -1 for a missing pet or missing pet data, so a failure shows as a wrong kind and not
    // as a crash.
    const auto kindOf = [](const CZQPet* p) { return p && p->getPetData() ? p->getPetData()->getKind() : -1; };
    gacha()->setShow_HotelGachaWnd(true, false);
    ASSERT_NE(gacha()->leftPet(), nullptr);
    ASSERT_NE(gacha()->rightPet(), nullptr);
    EXPECT_EQ(kindOf(gacha()->leftPet()), 97);
    EXPECT_EQ(kindOf(gacha()->rightPet()), 241);
    EXPECT_EQ(gacha()->leftPet()->getPosition(), (engine::Point{350, 70}));
    EXPECT_EQ(gacha()->rightPet()->getPosition(), (engine::Point{650, 60}));
    EXPECT_EQ(gacha()->leftPet()->getParent(), gacha());
    // The pointer serves for comparing identity: a rebuilt pet would have another address. It is
    // not used after the mode changes, when the pets are replaced.
    CZQPet* left = gacha()->leftPet();
    gacha()->setShow_HotelGachaWnd(true, false);
    EXPECT_EQ(gacha()->leftPet(), left) << "the same mode keeps its pets";
    gacha()->setShow_HotelGachaWnd(true, true);
    EXPECT_EQ(kindOf(gacha()->leftPet()), 241);
    EXPECT_EQ(kindOf(gacha()->rightPet()), 97);
}

TEST_F(HotelGachaTest, SalePricesAndTheTenDrawCharge)
{
    lodge({{11, 101, "Tom"}});
    drawnBefore(1);
    gacha()->setShow_HotelGachaWnd(true, false);
    EXPECT_EQ(labelText(gacha(), G::kPriceLB), "25");
    // The ten-draw price is ten times the rounded single price. In the sale below, 25 * 0.7 rounds
    // to 18 and ten draws cost 180, not the 175 that 250 * 0.7 would give.
    EXPECT_EQ(labelText(gacha(), G::kTenLB), "250") << "ten times what one draw costs";

    eventsApi().CSNGEventMgr.fnPetHotelGachaSaleEventCheck.link([] { return 0.7f; });
    // Linking the rate changes nothing on screen; this call reads it and refreshes the prices and
    // the badge.
    gacha()->fnPetGachaSale();
    EXPECT_EQ(labelText(gacha(), G::kPriceLB), "18");
    EXPECT_EQ(labelText(gacha(), G::kTenLB), "180");
    EXPECT_TRUE(shown(gacha(), G::kSaleBadgeA));
    EXPECT_EQ(labelText(gacha(), G::kSaleA1), "70%");

    // Exactly the price is enough: 180 brings up the question, and 179 is refused before any
    // question is asked.
    cash(180);
    tapControl(gacha(), G::kTen);
    ASSERT_TRUE(box()->isVisible()) << "180 cash pays ten draws at 18";
    EXPECT_EQ(box()->getMakeType(), MSGBOX_YESNO);
    // Answering no keeps the draw from being sent, which the last check of the test needs.
    answerBox(false);
    cash(179);
    tapControl(gacha(), G::kTen);
    EXPECT_FALSE(box()->isVisible()) << "179 cash cannot pay 180";
    // A few frames give a wrongly sent request time to reach the server before the check that
    // there is none.
    frames(5);
    EXPECT_TRUE(server.requestsFor("pet_hotel/gacha_pets_at_hotel").empty());
}

TEST_F(HotelGachaTest, AFullOrNearlyFullHotel)
{
    drawnBefore(1);
    cash(1000);
    // Four lodgers in five rooms: ten draws may not fit, so the box offers rooms first instead of
    // asking the plain question.
    lodge(numbered(4));
    gacha()->setShow_HotelGachaWnd(true, false);
    tapControl(gacha(), G::kTen);
    ASSERT_TRUE(box()->isVisible());
    EXPECT_EQ(box()->getMakeType(), MSGBOX_YES3655);
    EXPECT_TRUE(boxShows(text(3656)));
    answerBox(false);
    EXPECT_TRUE(rooms()->isVisible()) << "no buys rooms";
    rooms()->setShow_HotelAddSlotWnd(false);

    // With all five rooms taken, a single draw asks nothing: the rooms window replaces the gacha
    // and no request goes out.
    lodge(numbered(5));
    gacha()->setShow_HotelGachaWnd(true, false);
    tapControl(gacha(), G::kOne);
    EXPECT_TRUE(rooms()->isVisible());
    EXPECT_FALSE(gacha()->isVisible());
    EXPECT_TRUE(server.requestsFor("pet_hotel/gacha_pet_at_hotel").empty());
}

TEST_F(HotelGachaTest, TenDrawsNamingOneRowTwiceReReadTheList)
{
    lodge(numbered(1));
    // Setting up the lodgers has read the list already, so the wait below counts from this number.
    const std::size_t reads = server.requestsFor("pet_hotel/get_pet_hotel_info").size();
    // The first and third records name the same table row with different pets, and the second is a
    // card prize with no pet.
    server.queueAnswer("pet_hotel/gacha_pets_at_hotel",
                       "<RSLT Result=\"1\" timestamp=\"1700000000\">"
                       "<PHT GT=\"1\" IT=\"1\" K=\"101\" A=\"1\" B=\"1\" C=\"1\" ID=\"50\" N=\"First\" />"
                       "<PHT GT=\"1\" IT=\"2\" K=\"3\" A=\"0\" B=\"0\" C=\"0\" ID=\"0\" />"
                       "<PHT GT=\"1\" IT=\"1\" K=\"101\" A=\"4\" B=\"5\" C=\"6\" ID=\"51\" N=\"Second\" />"
                       "</RSLT>");
    gacha()->setShow_HotelGachaWnd(true, false);
    // Called directly, which skips the button, the cash check and the question.
    gacha()->gacha_pets_at_hotel(1);
    ASSERT_TRUE(answered("pet_hotel/gacha_pets_at_hotel"));
    ASSERT_TRUE(answered("pet_hotel/get_pet_hotel_info", reads + 1)) << "the list is read again";
    EXPECT_EQ(hotel()->lodgers().size(), 1u) << "nothing is added locally; the server's list holds one";
    // One lodger and two drawn pets make three, which fit in five rooms, so the kind is 0.
    EXPECT_EQ(popupKind, 0);
    gacha()->End_GachaAnimation();
    ASSERT_EQ(tens.size(), 3u);
    EXPECT_EQ(tens[0], tens[2]) << "the row stands for both draws";
    // A table row holds one drawn pet at a time, so the later record's name and colours replace
    // the first's. This is why the pets cannot be added from the rows and the list is read from
    // the server.
    EXPECT_EQ(tens[0]->name, "Second");
    EXPECT_EQ(tens[0]->colours, (std::array<uint8_t, 3>{4, 5, 6}));
    EXPECT_EQ(tens[1]->kind, HotelGachaItemInfo::kKindPetCards);
}

TEST_F(HotelGachaTest, TenDrawsPastTheRoomsChooseThePopupKind)
{
    // Each case leaves one room free and draws two pets: 4 + 2 = 6 in 5 rooms gives kind 1, and 24
    // + 2 = 26 in the 25 rooms of five packs gives kind 2.
    struct Case {
        int packs;
        int kind;
    } cases[] = {{1, 1}, {5, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.packs) + " packs");
        lodge(numbered(c.packs * 5 - 1));
        user->getUserData()->setPetHotelSlotCount(static_cast<uint8_t>(c.packs));
        server.queueAnswer("pet_hotel/gacha_pets_at_hotel",
                           "<RSLT Result=\"1\" timestamp=\"1700000000\">"
                           "<PHT GT=\"1\" IT=\"1\" K=\"101\" ID=\"90\" /><PHT GT=\"1\" IT=\"1\" K=\"201\" ID=\"91\" />"
                           "</RSLT>");
        // Requests add up over the loop, so each case waits for one more than were made before it.
        const std::size_t asked = server.requestsFor("pet_hotel/gacha_pets_at_hotel").size();
        gacha()->gacha_pets_at_hotel(1);
        ASSERT_TRUE(answered("pet_hotel/gacha_pets_at_hotel", asked + 1));
        EXPECT_EQ(popupKind, c.kind);
        // Ends the running reveal so that the next case starts from an idle window.
        gacha()->End_GachaAnimation();
    }
}

TEST_F(HotelGachaTest, CardDrawNeedsAndTheirSubtraction)
{
    int special = 0;
    // All shop calls go into one list, so the test checks their order as well as their values.
    std::vector<std::string> calls;
    auto& store = shopApi().CSNGNewMagicShopWnd;
    store.getHansCardCount.link([&] { return special; });
    store.setHansCardCount.link([&](int n) { calls.push_back("special " + std::to_string(n)); special = n; });
    // The row's kind 2 is asked for here as NPC 1, so the NPC number counts from 0 while the
    // table's kind counts from 1. The count stays at 7 because the subtraction below is merely
    // recorded.
    store.fnGetCardCount.link([](int npc, int kind) { return npc == 1 && kind == 3 ? 7 : 0; });
    store.fnCalculCardCount.link([&](int npc, int kind, int delta) {
        calls.push_back("npc " + std::to_string(npc) + " kind " + std::to_string(kind) + " " + std::to_string(delta));
    });
    auto& popup = shopApi().VAZBuyMagicCardsWnd;
    popup.fnBuyPetHotelGachaCardShow.link([&](bool show) { calls.push_back(show ? "popup" : "no popup"); });
    popup.fnBuyPetHotelGachaCardInit.link([&] { calls.push_back("init"); });
    popup.fnBuyPetHotelGachaCardSetting.link([&](int row, int vip, int held, int needed) {
        calls.push_back("row " + std::to_string(row) + ": " + std::to_string(vip) + " " + std::to_string(held) + "/" +
                        std::to_string(needed));
    });
    lodge(numbered(1));
    gacha()->setShow_HotelGachaWnd(true, true);
    EXPECT_TRUE(shown(gacha(), G::kCardDraw));
    // The table's card row needs five of NPC 2's cards (seven held) and one special card (none).
    EXPECT_EQ(labelText(gacha(), G::kNeed1Owned), "7");
    EXPECT_EQ(labelText(gacha(), G::kNeed1Count), "/5");
    EXPECT_EQ(labelText(gacha(), G::kNeed2Owned), "0");
    EXPECT_EQ(labelText(gacha(), G::kNeed2Count), "/1");
    // One uncovered need is enough to refuse: 7 of 5 is covered, 0 of 1 is not.
    EXPECT_FALSE(gacha()->fnBuyCardGachaCheck());
    tapControl(gacha(), G::kCardDraw);
    EXPECT_EQ(calls, (std::vector<std::string>{"popup", "init", "row 0: 0 0/3"})) << "only the uncovered need";
    // Cleared so that the next comparison sees just the calls made by the draw.
    calls.clear();

    // Should the server still grant the draw, the special count stops at 0.
    server.queueAnswer("pet_hotel/gacha_pet_at_hotel", "<RSLT Result=\"1\" timestamp=\"1700000000\">"
                                                       "<PHT GT=\"2\" IT=\"1\" K=\"301\" ID=\"70\" N=\"Bun\" /></RSLT>");
    // Asks the server directly, past the check that has just refused, to reach the subtraction
    // with too few special cards.
    gacha()->sendserver_hotel_gacha_pet(2);
    ASSERT_TRUE(answered("pet_hotel/gacha_pet_at_hotel"));
    EXPECT_EQ(server.requestsFor("pet_hotel/gacha_pet_at_hotel")[0].P, "1001,2");
    // NPC cards are reduced by a difference, but the special count is set as a final value, so the
    // window has to work it out itself: 0 - 1 must become 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"npc 1 kind 3 -5", "special 0"}));
    EXPECT_EQ(special, 0);
    ASSERT_EQ(hotel()->lodgers().size(), 2u);
    EXPECT_EQ(hotel()->lodgers()[1]->name, "Bun");

    // One special card now covers the second need, and the seven NPC cards still cover the first.
    special = 1;
    EXPECT_TRUE(gacha()->fnBuyCardGachaCheck());
}

} // namespace
} // namespace petinfotest
