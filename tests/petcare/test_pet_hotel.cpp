// The pet hotel window: the lodger list of an answer, pages of five rooms, the monthly-event
// availability of the table rows, the card-price text, the coupon order, the draw and sale
// prices, and the move of a lodger to another room against the local server.
#include "PetHotelFixture.h"

#include "data/CsvReader.h"
#include "data/FormatCheck.h"
#include "events/EventsApi.h"
#include "pets/CZQPet.h"
#include "pets/PetsApi.h"
#include "world/CZQMiniMapAdmin.h"

namespace petinfotest {
namespace {

using H = CSNGPetHotelWnd;

TEST_F(PetHotelTest, LodgerListOfAnAnswer)
{
    struct Case {
        const char* what;
        std::vector<Lodger> sent;
        std::vector<std::string> names;
    } cases[] = {
        {"a name given", {{1, 101, "Tom"}}, {"Tom"}},
        {"no name: the pet table's", {{1, 201, ""}}, {"Corgi"}},
        {"a kind the table lacks", {{1, 777, ""}}, {"No_Data"}},
        {"K 0 is no lodger", {{1, 0, "Ghost"}, {2, 101, "Tom"}}, {"Tom"}},
    };
    // The order of the cases matters: the list left by the last one, Tom with id 2, is what the
    // checks after the loop rely on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each read replaces the whole list, so a case sees no lodger of the case before it.
        hotel()->readLodgers(answerOf(c.sent).c_str());
        std::vector<std::string> names;
        for (const auto& l : hotel()->lodgers())
            names.push_back(l->name);
        EXPECT_EQ(names, c.names);
    }
    // A text that is no answer leaves the list as it was.
    hotel()->readLodgers("not xml");
    // Id 2 also shows that dropping the K 0 record does not shift another record's fields: the
    // first kept lodger is the second one sent.
    ASSERT_EQ(hotel()->lodgers().size(), 1u);
    EXPECT_EQ(hotel()->lodgers()[0]->id, 2);
    EXPECT_EQ(hotel()->lodgers()[0]->colours, (std::array<uint8_t, 3>{1, 2, 3}));
}

TEST_F(PetHotelTest, ElevenLodgersFillThreePages)
{
    // Eleven lodgers at five rooms a page give pages of 5, 5 and 1.
    lodge(numbered(11));
    ASSERT_EQ(hotel()->lodgers().size(), 11u);
    // A page past the last wraps to 0 and a page below 0 wraps to the last, so asking 3 shows page
    // 0 and asking -1 shows page 2. The arrows do not wrap: the first page hides the previous one
    // and the last page hides the next one.
    struct Case {
        int asked;
        int page;
        int rooms;
        bool previous;
        bool next;
    } cases[] = {
        {0, 0, 5, false, true}, {1, 1, 5, true, true}, {2, 2, 1, true, false},
        {3, 0, 5, false, true}, {-1, 2, 1, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("page " + std::to_string(c.asked));
        hotel()->Change_Page(c.asked);
        EXPECT_EQ(hotel()->getPage(), c.page);
        EXPECT_EQ(filledRooms(), c.rooms);
        EXPECT_EQ(shown(hotel(), H::kPrevPage), c.previous);
        EXPECT_EQ(shown(hotel(), H::kNextPage), c.next);
        // Pages count from 0 in the code and from 1 in the label. Should the table's text fail the
        // format check, the expected value becomes "?" and the comparison fails instead of the
        // test crashing.
        EXPECT_EQ(labelText(hotel(), H::kPageA), formatChecked(text(1046), 64, "test", c.page + 1).value_or("?"));
    }
    hotel()->Change_Page(2);
    // Rooms are numbered within the page, so room 0 here is list position 2 * 5 + 0 = 10. The null
    // check must stop the test before the pointer is used.
    ASSERT_NE(hotel()->roomPet(0), nullptr);
    EXPECT_EQ(hotel()->roomPet(0)->getPetInfo()->getUserName(), "P10") << "position 10 is room 1 of page 2";
    // The first number counts all lodgers, not those of the page, and is not capped by the rooms
    // owned.
    EXPECT_EQ(labelText(hotel(), H::kCountLB), "11 / 5");
    EXPECT_EQ(labelText(hotel(), H::kHintA), text(1013));

    // The page's only lodger leaves: the page asked again is past the last and shows page 0.
    hotel()->SellPet(hotel()->lodgers()[10].get());
    // Ten lodgers fill two pages, so page 2 no longer exists. It wraps to page 0 by the same rule
    // as above and does not fall back to page 1.
    hotel()->Change_Page(hotel()->getPage());
    EXPECT_EQ(hotel()->getPage(), 0);
    EXPECT_EQ(hotel()->lodgers().size(), 10u);
    // A record the list does not hold changes nothing.
    HotelPetInfo stranger;
    hotel()->SellPet(&stranger);
    EXPECT_EQ(hotel()->lodgers().size(), 10u);
}

TEST_F(PetHotelTest, AnEmptyHotelAsksForTheGacha)
{
    std::vector<bool> gacha;
    petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd.link([&](bool show, bool cards) {
        // Records true only when the window is opened in currency mode; opening it for cards or
        // hiding it would record false and fail the comparison.
        gacha.push_back(show && !cards);
    });
    lodge({});
    EXPECT_EQ(gacha, std::vector<bool>{true}) << "the read by request opens the currency gacha";
    EXPECT_FALSE(shown(hotel(), H::kPrevPage));
    EXPECT_FALSE(shown(hotel(), H::kNextPage));
    EXPECT_EQ(labelText(hotel(), H::kHintA), text(1048));
    // Room controls have consecutive indices, so this is the third room of the page. The size
    // check expects one more call on top of the one made when the list was read.
    tapControl(hotel(), H::kRoomFirst + 2);
    EXPECT_EQ(gacha.size(), 2u) << "an empty room opens it too";
}

// The album button shows from level 9, in the card gacha's place until that shows at 19; its dot
// follows the pet collection's rewards.
TEST_F(PetHotelTest, TheAlbumTakesTheCardGachasPlaceBelowItsLevelAndItsDotFollowsTheCollection)
{
    struct Case {
        int level;
        bool album;
        bool cardGacha;
        // The expected centre is the left edge plus half the width and the top minus half the
        // height: 140 + 55 = 195 and 70 - 25 = 45 for the first place, 260 + 40 = 300 and 45 for
        // the second.
        engine::Point centre; // the layout's place of 221 (140, 70, 110 x 50) or of 29 (260, 70, 80 x 50)
    };
    const Case cases[] = {
        {8, false, false, {}},
        {12, true, false, {195, 45}},
        {18, true, false, {195, 45}},
        {19, true, true, {300, 45}},
    };
    for (const Case& c : cases) {
        user->getUserData()->setLevel(c.level);
        lodge({});
        EXPECT_EQ(shown(hotel(), H::kAlbumBtn), c.album) << c.level;
        EXPECT_EQ(shown(hotel(), H::kCardGachaBtn), c.cardGacha) << c.level;
        if (c.album) {
            CZQBaseSpriteWnd* album = hotel()->WndAtIndex(H::kAlbumBtn);
            EXPECT_FLOAT_EQ(album->getPositionX(), c.centre.x) << c.level;
            EXPECT_FLOAT_EQ(album->getPositionY(), c.centre.y) << c.level;
        }
        // The window is closed so that the next level is applied by a new opening.
        hotel()->setShow_PetHotelWnd(false);
    }

    // The shared minimap object is set up for this part and deleted at the end, so that it does
    // not carry over into other tests.
    CZQMiniMapAdmin::getShareLocalizaion()->fnMinimapInfoSetting();
    bool reward = true;
    // The handler reads the local variable by reference, so changing it below changes the next
    // answer. It has to be unlinked before the test returns, because the variable dies with the
    // test.
    petsApi().CSNGPetCollectionMgr.fnAllCheckImgPetCollectReward.link([&] { return reward; });
    lodge({});
    EXPECT_TRUE(shown(hotel(), H::kAlbumDot));
    reward = false;
    hotel()->setShow_PetHotelWnd(false);
    lodge({});
    EXPECT_FALSE(shown(hotel(), H::kAlbumDot));
    petsApi().CSNGPetCollectionMgr.fnAllCheckImgPetCollectReward.unlink();
    CZQMiniMapAdmin::DeleteShareLocalizaion();
}

TEST_F(PetHotelTest, EventRowsAreOnOfferOnlyUnderTheirHelpRecord)
{
    // A row with start and end both 0 is on offer whatever the help record says. For other rows
    // the help value must equal the start or the end; 1250 lies between 1200 and 1300 and is still
    // refused, so this is no range check.
    struct Case {
        uint32_t start;
        uint32_t end;
        std::optional<uint32_t> help;
        bool offered;
    } cases[] = {
        {0, 0, std::nullopt, true}, {0, 0, 1250, true},   {1200, 1300, std::nullopt, false},
        {1200, 1300, 1200, true},   {1200, 1300, 1300, true}, {1200, 1300, 1250, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " with help " + (c.help ? std::to_string(*c.help) : "none"));
        EXPECT_EQ(pethotel::onOffer(c.start, c.end, c.help), c.offered);
    }
    // The shipped table: rows 101, 201 and the cards always; the 1200/1300 row (kind 401) only under
    // its event.
    const auto kinds = [this] {
        std::vector<int> out;
        for (const HotelGachaItemInfo* r : hotel()->getPetGachaItemInfo(1))
            out.push_back(r->value);
        return out;
    };
    EXPECT_EQ(kinds(), (std::vector<int>{101, 201, 3}));
    // 1300 equals the end of the event row, which is enough to put it on offer.
    eventsApi().CZQMonthEventAdmin.getHelpStartTime.link([] { return std::optional<uint32_t>(1300); });
    EXPECT_EQ(kinds(), (std::vector<int>{101, 201, 3, 401}));
}

TEST_F(PetHotelTest, CardPriceTextAndCouponOrder)
{
    HotelGachaItemInfo row;
    // "^" separates the needs and "#" separates a kind from its count, so "2#5^0#1" is five of
    // kind 2 and one of kind 0. Kind 0 is a real need here, so an unused slot is told by its count
    // of 0.
    pethotel::readCardNeeds("2#5^0#1", row);
    EXPECT_EQ(row.cardKinds, (std::array<int16_t, 3>{2, 0, 0}));
    EXPECT_EQ(row.cardCounts, (std::array<int16_t, 3>{5, 1, 0}));
    // The same row is reused on purpose: the count of 5 from the first text must not survive a
    // text that gives none.
    pethotel::readCardNeeds("4", row);
    EXPECT_EQ(row.cardKinds[0], 4);
    EXPECT_EQ(row.cardCounts[0], 0) << "a need without its count";
    pethotel::readCardNeeds("1#1^2#2^3#3^4#4", row);
    EXPECT_EQ(row.cardKinds, (std::array<int16_t, 3>{1, 2, 3})) << "three needs at most";

    // The Price column is read by price type: the type 3 row holds a card text, the type 2 row a
    // plain number. The coupon rows are given out of order, and row 999 has sort index 0, so it
    // would come first if it were not filtered out.
    hotel()->readTablesFromText(
        "GachaType,ItemType,Kind,PriceType,Price,NameIndex,ExplainIndex,StartTime,EndTime,ColorA,ColorB,ColorC\n"
        "2,1,301,3,2#5^0#1,0,0,0,0,0,0,0\n1,1,101,2,25,0,0,0,0,0,0,0\n",
        "PetKind,Price,SortIndex,StartTime,EndTime,ColorA,ColorB,ColorC\n"
        "301,0,3,0,0,0,0,0\n101,0,1,0,0,0,0,0\n999,0,0,1200,1300,0,0,0\n201,0,2,0,0,0,0,0\n");
    const auto cards = hotel()->getPetGachaItemInfo(2);
    ASSERT_EQ(cards.size(), 1u);
    EXPECT_EQ(cards[0]->cardCounts, (std::array<int16_t, 3>{5, 1, 0}));
    EXPECT_EQ(hotel()->getPetGachaItemInfo(1).at(0)->price, 25);
    std::vector<int> order;
    for (const auto& c : hotel()->getCouponRows())
        order.push_back(c->petKind);
    EXPECT_EQ(order, (std::vector<int>{101, 201, 301})) << "sort 3, 1, 2 shows 1, 2, 3; the event row is out";
}

TEST(PetHotelPrices, DrawAndSalePrices)
{
    // The rate is the share that is paid, not the share taken off: 25 at 0.7 costs 17.5, rounded
    // to 18.
    struct Case {
        const char* what;
        int price;
        float rate;
        int one;
    } cases[] = {
        {"70 of 25 is 17.5: halves away from zero", 25, 0.7f, 18},
        {"no sale: the row's price", 25, 0.0f, 25},
        {"below one percent is no sale", 25, 0.009f, 25},
        {"half of 30", 30, 0.5f, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(pethotel::drawPrice(c.price, c.rate), c.one);
    }
    // A pet sells for a fifth of its price, rounded down, unlike the draw price: 999 gives 199.8
    // and so 199.
    EXPECT_EQ(pethotel::sellPrice(1000), 200);
    EXPECT_EQ(pethotel::sellPrice(999), 199);
}

TEST_F(PetHotelTest, AMoveSwapsThePetsAndKeepsTheIds)
{
    lodge({{11, 101, "Tom"}, {12, 201, "Rex"}, {13, 301, "Bun"}});
    // Ids are left out here and checked apart, since a move swaps kind and name while each id
    // stays at its position.
    const auto kindsAndNames = [this] {
        std::vector<std::pair<int, std::string>> out;
        for (const auto& l : hotel()->lodgers())
            out.emplace_back(l->kind, l->name);
        return out;
    };
    const auto before = kindsAndNames();

    // Refused: nothing moves, the arrows go off.
    server.queueAnswer("pet_hotel/exchange_pet_info_at_hotel", "<RSLT Result=\"0\" timestamp=\"1700000000\"> </RSLT>");
    // A move takes three steps: set the pet to move, switch the arrows on, then tap the target's
    // room, which sends the request.
    hotel()->setExChangePet(hotel()->lodgers()[0].get());
    hotel()->ChangePet_ArrowControl(true);
    EXPECT_TRUE(shown(hotel(), H::kArrowFirst + 2));
    EXPECT_EQ(labelText(hotel(), H::kHintA), text(1047));
    tapControl(hotel(), H::kRoomFirst + 2);
    ASSERT_TRUE(answered("pet_hotel/exchange_pet_info_at_hotel"));
    // The moving pet's id comes before the id of the lodger in the tapped room.
    EXPECT_EQ(server.requestsFor("pet_hotel/exchange_pet_info_at_hotel")[0].P, "1001,11,13");
    EXPECT_EQ(kindsAndNames(), before);
    EXPECT_EQ(hotel()->getExChangePet(), nullptr);
    EXPECT_FALSE(shown(hotel(), H::kArrowFirst + 2));

    hotel()->setExChangePet(hotel()->lodgers()[0].get());
    hotel()->ChangePet_ArrowControl(true);
    tapControl(hotel(), H::kRoomFirst + 2);
    // Waits for the second answer, as the refused request already counts as the first.
    ASSERT_TRUE(answered("pet_hotel/exchange_pet_info_at_hotel", 2));
    EXPECT_EQ(ids(), (std::vector<int>{11, 12, 13}));
    EXPECT_EQ(kindsAndNames(), (std::vector<std::pair<int, std::string>>{{301, "Bun"}, {201, "Rex"}, {101, "Tom"}}));
    ASSERT_NE(hotel()->roomPet(0), nullptr);
    // The pet drawn in the room must follow the swapped record, not just the list.
    EXPECT_EQ(hotel()->roomPet(0)->getPetInfo()->getUserName(), "Bun");
    // A later read of the server shows the same.
    hotel()->sendserver_hotel_pet(false);
    // The first read was made when the lodgers were set up, so this waits for the second.
    ASSERT_TRUE(answered("pet_hotel/get_pet_hotel_info", 2));
    EXPECT_EQ(kindsAndNames(), (std::vector<std::pair<int, std::string>>{{301, "Bun"}, {201, "Rex"}, {101, "Tom"}}));
}

TEST_F(PetHotelTest, DuringAMoveAnotherControlEndsIt)
{
    std::vector<bool> gacha;
    petcareApi().CSNGPetHotelGachaWnd.setShow_HotelGachaWnd.link([&](bool show, bool) { gacha.push_back(show); });
    lodge({{11, 101, "Tom"}});
    hotel()->setExChangePet(hotel()->lodgers()[0].get());
    hotel()->ChangePet_ArrowControl(true);
    // With one lodger, room 3 is empty. The tap ends the move and still does what it does outside
    // a move, opening the gacha, and no exchange is sent.
    tapControl(hotel(), H::kRoomFirst + 3);
    EXPECT_EQ(hotel()->getExChangePet(), nullptr) << "an empty room ends the move";
    EXPECT_EQ(gacha, std::vector<bool>{true});
    EXPECT_TRUE(server.requestsFor("pet_hotel/exchange_pet_info_at_hotel").empty());

    // The move has to be started again because the tap above ended it. Closing the window must
    // drop the pointer to the moving pet as well.
    hotel()->setExChangePet(hotel()->lodgers()[0].get());
    hotel()->ChangePet_ArrowControl(true);
    tapControl(hotel(), H::kClose);
    EXPECT_EQ(hotel()->getExChangePet(), nullptr);
    EXPECT_FALSE(hotel()->isVisible());
}

} // namespace
} // namespace petinfotest
