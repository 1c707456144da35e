// The pet hotel's lodger info, sale and room popups against the local server: the info shows
// the name (the kind's when empty) and the sale price; a sale pays a fifth of the kind's gold,
// and its gold flies only on the server's yes; a rename never carries a comma and changes the
// label only on the yes; a room pack costs packs x 25000 gold, five at most.
#include "PetHotelFixture.h"

#include "data/CZQBaseSprite.h"
#include "data/CZQSprPacker.h"
#include "engine/render/LabelAtlas.h"
#include "petcare/CSNGPetHotelPetCardWnd.h"
#include "pets/CZQPet.h"
#include "shop/ShopApi.h"
#include "social/SocialApi.h"
#include "ui/CZQLabelTTFWnd.h"
#include "engine/render/LabelTTF.h"
#include "ui/CZQWndControler.h"

namespace petinfotest {
namespace {

using I = CSNGPetHotelPetInfoWnd;

// An answer with Result 0 and no records. Queued for a request, it is used up by that one request;
// the next one gets the server's own answer, so a test can follow a refusal with a success.
const char* kRefused = "<RSLT Result=\"0\" timestamp=\"1700000000\"> </RSLT>";

class HotelPopupTest : public PetHotelTest {
protected:
    void SetUp() override
    {
        PetHotelTest::SetUp();
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Effect.Pack", false);
    }
    // The amounts of the fly-outs on the controller's layer ("+200" …).
    std::vector<std::string> flown() const
    {
        // Only direct children of the controller that are base sprites tagged 100 count, and each
        // amount is the text of an atlas label directly under such a sprite. An empty result means
        // no gold is in the air at this moment, not that none will fly later.
        std::vector<std::string> out;
        for (engine::Node* n : ctrl->getChildren())
            if (dynamic_cast<CZQBaseSprite*>(n) && n->getTag() == 100)
                for (engine::Node* child : n->getChildren())
                    if (auto* sign = dynamic_cast<engine::LabelAtlas*>(child))
                        out.push_back(sign->getString());
        return out;
    }
    // The room is counted from 0 on the page being shown, not over the whole lodger list. The
    // assert ends only this helper when it fails; the test that called it goes on.
    void openRoom(int room)
    {
        tapControl(hotel(), CSNGPetHotelWnd::kRoomFirst + room);
        ASSERT_TRUE(info()->isVisible());
    }
    // A copy of the server's state at the moment of the call. It must be taken again after a
    // request to see the change, and an edited copy counts only after setCafeState.
    std::optional<testserver::CafeSnapshot> held() { return server.cafeState(kCafe); }
};

TEST_F(HotelPopupTest, InfoShowsTheNameOrTheKindsAndTheSalePrice)
{
    lodge({{11, 101, "Tom"}, {12, 201, ""}});
    openRoom(0);
    EXPECT_EQ(labelText(info(), I::kNameLB), "Tom");
    EXPECT_EQ(labelText(info(), I::kKindLB), "Tabby Cat");
    EXPECT_EQ(labelText(info(), I::kPriceLB), "200") << "a fifth of 1000 gold";
    tapControl(info(), I::kClose);
    EXPECT_FALSE(info()->isVisible());
    // The list read gave the nameless corgi the table's name; an empty record name shows the kind's.
    hotel()->lodgers()[1]->name.clear();
    openRoom(1);
    EXPECT_EQ(labelText(info(), I::kNameLB), "Corgi");
    EXPECT_EQ(labelText(info(), I::kPriceLB), "300");
}

// The same lodger is put up for sale twice: first against the queued refusal, which must leave
// gold, list and rooms alone, then against the server's own answer.
TEST_F(HotelPopupTest, ASalePaysOnTheServersYesOnly)
{
    lodge({{11, 101, "Tom"}, {12, 201, "Rex"}});
    const int64_t gold = held()->player.number("G");

    server.queueAnswer("pet_hotel/sell_pet_at_hotel", kRefused);
    openRoom(0);
    tapControl(info(), I::kSell);
    ASSERT_TRUE(sale()->isVisible());
    EXPECT_EQ(labelText(sale(), CSNGPetHotelSellWnd::kPriceLB), "200");
    tapControl(sale(), CSNGPetHotelSellWnd::kSell);
    EXPECT_FALSE(sale()->isVisible());
    ASSERT_TRUE(answered("pet_hotel/sell_pet_at_hotel"));
    EXPECT_EQ(server.requestsFor("pet_hotel/sell_pet_at_hotel")[0].P, "1001,11");
    // Twenty frames reach past the 0.3 s delay of a fly-out. Looking right after the answer would
    // find nothing even if gold had wrongly been launched.
    frames(20);
    EXPECT_TRUE(flown().empty()) << "no gold flies for a refused sale";
    EXPECT_EQ(ids(), (std::vector<int>{11, 12}));
    EXPECT_FALSE(info()->isVisible()) << "the popup closes after any answer";

    openRoom(0);
    tapControl(info(), I::kSell);
    tapControl(sale(), CSNGPetHotelSellWnd::kSell);
    ASSERT_TRUE(answered("pet_hotel/sell_pet_at_hotel", 2));
    frames(20); // the fly-out starts after 0.3 s
    EXPECT_EQ(flown(), std::vector<std::string>{"+200"});
    EXPECT_EQ(ids(), std::vector<int>{12});
    EXPECT_EQ(held()->player.number("G"), gold + 200);
    // With id 11 gone the list is just id 12, so Rex moves up from room 1 to room 0.
    ASSERT_NE(hotel()->roomPet(0), nullptr);
    EXPECT_EQ(hotel()->roomPet(0)->getPetInfo()->getUserName(), "Rex") << "the rooms are redrawn";
    hotel()->sendserver_hotel_pet(false);
    ASSERT_TRUE(answered("pet_hotel/get_pet_hotel_info", 2));
    EXPECT_EQ(ids(), std::vector<int>{12}) << "gone in a later read";
}

TEST_F(HotelPopupTest, SellingTheLastPagesOnlyLodgerShowsPageZero)
{
    // With five rooms a page, 11 lodgers fill pages 0 and 1 and leave one on page 2, at list index
    // 2 x 5 + 0 = 10.
    lodge(numbered(11));
    hotel()->Change_Page(2);
    openRoom(0);
    tapControl(info(), I::kSell);
    tapControl(sale(), CSNGPetHotelSellWnd::kSell);
    ASSERT_TRUE(answered("pet_hotel/sell_pet_at_hotel"));
    ASSERT_EQ(hotel()->lodgers().size(), 10u);
    // Ten lodgers end at index 9, so page 2 would start past the list's end. The hotel then shows
    // page 0, with five rooms filled, and not the nearest full page 1.
    hotel()->Change_Page(hotel()->getPage());
    EXPECT_EQ(hotel()->getPage(), 0);
    EXPECT_EQ(filledRooms(), 5);
}

TEST_F(HotelPopupTest, ARenameNeverCarriesACommaAndLandsOnTheYes)
{
    lodge({{11, 101, "Tom"}});
    openRoom(0);
    // The request joins its fields with commas, as in 1001,11,Max. A comma in the name would split
    // it into a further field, so the name is refused with text 12150 before anything is sent.
    petcareApi().CSNGPetHotelPetInfoWnd.send_change_pet_name_at_hotel("Tom, Jr");
    frames(2);
    EXPECT_TRUE(server.requestsFor("pet_hotel/change_pet_name_at_hotel").empty());
    EXPECT_TRUE(boxShows(text(12150)));
    answerBox(true);

    server.queueAnswer("pet_hotel/change_pet_name_at_hotel", kRefused);
    petcareApi().CSNGPetHotelPetInfoWnd.send_change_pet_name_at_hotel("Max");
    EXPECT_EQ(labelText(info(), I::kNameLB), "Tom") << "nothing changes before the answer";
    ASSERT_TRUE(answered("pet_hotel/change_pet_name_at_hotel"));
    EXPECT_EQ(labelText(info(), I::kNameLB), "Tom");
    EXPECT_EQ(hotel()->lodgers()[0]->name, "Tom");

    petcareApi().CSNGPetHotelPetInfoWnd.send_change_pet_name_at_hotel("Max");
    ASSERT_TRUE(answered("pet_hotel/change_pet_name_at_hotel", 2));
    EXPECT_EQ(server.requestsFor("pet_hotel/change_pet_name_at_hotel")[1].P, "1001,11,Max");
    // The yes has to reach four places: the popup's label, the hotel's lodger record, the pet
    // standing in the room and the server's own record.
    EXPECT_EQ(labelText(info(), I::kNameLB), "Max");
    EXPECT_EQ(hotel()->lodgers()[0]->name, "Max");
    ASSERT_NE(hotel()->roomPet(0), nullptr);
    EXPECT_EQ(hotel()->roomPet(0)->getPetInfo()->getUserName(), "Max");
    ASSERT_EQ(held()->hotel.size(), 1u);
    EXPECT_EQ(held()->hotel[0].text("N"), "Max");
}

TEST_F(HotelPopupTest, RoomPacks)
{
    // A pack is five rooms, and the next pack costs the packs already held x 25000: with 4 packs,
    // 20 rooms now, 25 after, and 4 x 25000 = 100000 gold.
    struct Case {
        int packs;
        const char* now;
        const char* after;
        const char* price;
    } cases[] = {{1, "5", "10", "25000"}, {4, "20", "25", "100000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.packs) + " packs");
        user->getUserData()->setPetHotelSlotCount(static_cast<uint8_t>(c.packs));
        rooms()->setShow_HotelAddSlotWnd(true);
        ASSERT_TRUE(rooms()->isVisible());
        EXPECT_EQ(labelText(rooms(), CSNGPetHotelAddSlotWnd::kRoomsLB), c.now);
        EXPECT_EQ(labelText(rooms(), CSNGPetHotelAddSlotWnd::kAfterLB), c.after);
        EXPECT_EQ(labelText(rooms(), CSNGPetHotelAddSlotWnd::kPriceLB), c.price);
        rooms()->setShow_HotelAddSlotWnd(false);
    }
    user->getUserData()->setPetHotelSlotCount(5);
    rooms()->setShow_HotelAddSlotWnd(true);
    EXPECT_FALSE(rooms()->isVisible());
    EXPECT_TRUE(boxShows(text(1033)));
    answerBox(true);

    // One pack, enough gold: the server sells the second pack.
    lodge({});
    user->getUserData()->setPetHotelSlotCount(1);
    // The window looks at the user data while the server judges by its own record, so both sides
    // are given the same 30000 gold.
    user->getUserData()->setGold(30000);
    user->getUserData()->setRealGold(30000);
    auto state = held();
    ASSERT_TRUE(state.has_value());
    state->player.set("G", std::int64_t{30000});
    server.setCafeState(kCafe, *state);
    rooms()->setShow_HotelAddSlotWnd(true);
    tapControl(rooms(), CSNGPetHotelAddSlotWnd::kBuy);
    ASSERT_TRUE(answered("pet_hotel/buy_pet_slot_at_hotel"));
    EXPECT_FALSE(rooms()->isVisible());
    // The first extra pack costs 1 x 25000, so 30000 leaves 5000, and two packs make the 10 rooms
    // of the count label.
    EXPECT_EQ(held()->player.number("PHTC"), 2);
    EXPECT_EQ(held()->player.number("G"), 5000);
    EXPECT_EQ(user->getUserData()->getPetHotelSlotCount(), 2) << "the answer's record";
    EXPECT_EQ(labelText(hotel(), CSNGPetHotelWnd::kCountLB), "0 / 10");
}

// Two packs make the next one cost 50000, far above the 100 gold held, so the tap on buy must stop
// before a request is made.
TEST_F(HotelPopupTest, RoomPackShortOfGoldSendsNothing)
{
    user->getUserData()->setPetHotelSlotCount(2);
    user->getUserData()->setGold(100);
    user->getUserData()->setRealGold(100);
    rooms()->setShow_HotelAddSlotWnd(true);
    tapControl(rooms(), CSNGPetHotelAddSlotWnd::kBuy);
    // A few frames give a request sent by mistake the time to arrive; without them the empty list
    // would prove little.
    frames(5);
    EXPECT_TRUE(server.requestsFor("pet_hotel/buy_pet_slot_at_hotel").empty());
}

TEST_F(HotelPopupTest, CardShopRowsOfThreeAndTheFirstOfferSelected)
{
    hotel()->readTablesFromText(nullptr, "PetKind,Price,SortIndex,StartTime,EndTime,ColorA,ColorB,ColorC\n"
                                         "101,0,1,0,0,0,0,0\n201,0,2,0,0,0,0,0\n301,0,3,0,0,0,0,0\n401,0,4,0,0,0,0,0\n"
                                         "101,0,5,0,0,0,0,0\n201,0,6,0,0,0,0,0\n301,0,7,0,0,0,0,0\n");
    CSNGPetHotelPetCardWnd* shop = CSNGPetHotelPetCardWnd::shared();
    ASSERT_NE(shop, nullptr);
    shop->setShow_HotelPetCardBuyWnd(true);
    // Seven offers in rows of three give 3, 3 and 1. The last row is still three wide, with null
    // in its unused places, so a user of rows() has to check for null.
    ASSERT_EQ(shop->rows().size(), 3u);
    EXPECT_NE(shop->rows()[2][0], nullptr);
    EXPECT_EQ(shop->rows()[2][1], nullptr);
    EXPECT_EQ(shop->rows()[2][2], nullptr);
    ASSERT_NE(shop->getSelectPetBuyData(), nullptr);
    EXPECT_EQ(shop->getSelectPetBuyData()->petKind, 101);
    EXPECT_EQ(labelText(shop, CSNGPetHotelPetCardWnd::kPriceLB), "/ 1000") << "the pet table's gold price";
    shop->setting_SelectPetBuyUI(shop->rows()[1][0]);
    EXPECT_EQ(labelText(shop, CSNGPetHotelPetCardWnd::kNameLB), "Bunny") << "kind 401 of row 2";
    shop->setShow_HotelPetCardBuyWnd(false);
    shop->setShow_HotelPetCardBuyWnd(true);
    EXPECT_EQ(shop->getSelectPetBuyData()->petKind, 101) << "a new opening selects the first offer";

    // Falls back to a colour that neither case expects, so a missing label fails the comparison
    // instead of crashing.
    const auto colourOf = [shop] {
        auto* l = dynamic_cast<CZQLabelTTFWnd*>(shop->WndAtIndex(CSNGPetHotelPetCardWnd::kOwnedLB));
        return l && l->getLabelTTF() ? l->getLabelTTF()->getColor() : engine::Color3B{1, 1, 1};
    };
    // Kind 101 costs 1000. Holding just that many is enough and shows black; one fewer shows red.
    struct Case {
        int cards;
        engine::Color3B colour;
    } cases[] = {{1000, {0, 0, 0}}, {999, {255, 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        user->getUserData()->setPetCardCount(c.cards);
        shop->setting_SelectPetBuyUI(shop->getSelectPetBuyData());
        EXPECT_EQ(labelText(shop, CSNGPetHotelPetCardWnd::kOwnedLB), std::to_string(c.cards));
        EXPECT_EQ(colourOf(), c.colour);
    }
}

TEST_F(HotelPopupTest, CardShopBuysALodgerTheServerJudges)
{
    std::vector<int> shownResults;
    shopApi().VAZNewMagicShopResultWnd.setShow_HotelCouponBuyResult.link([&](bool show, const HotelPetBuyInfo* offer) {
        if (show && offer)
            shownResults.push_back(offer->petKind);
    });
    lodge({{11, 101, "Tom"}});
    auto state = held();
    ASSERT_TRUE(state.has_value());
    // PCP is the server's count that the purchase draws on: 1500 less the price of 1000 leaves the
    // 500 checked below.
    state->player.set("PCP", std::int64_t{1500});
    server.setCafeState(kCafe, *state);
    CSNGPetHotelPetCardWnd* shop = CSNGPetHotelPetCardWnd::shared();
    ASSERT_NE(shop, nullptr);
    tapControl(hotel(), CSNGPetHotelWnd::kCardShopBtn);
    ASSERT_TRUE(shop->isVisible());
    tapControl(shop, CSNGPetHotelPetCardWnd::kBuy);
    answerBox(true);
    ASSERT_TRUE(answered("pet_hotel/buy_pet_at_hotel"));
    // The shipped table's first offer by sort index is the tabby cat (kind 101, 1000 gold).
    EXPECT_EQ(server.requestsFor("pet_hotel/buy_pet_at_hotel")[0].P, "1001,101");
    EXPECT_EQ(held()->player.number("PCP"), 500);
    ASSERT_EQ(hotel()->lodgers().size(), 2u);
    EXPECT_EQ(hotel()->lodgers()[1]->kind, 101);
    EXPECT_TRUE(hotel()->isNewEffectShown());
    EXPECT_FALSE(shop->isVisible());
    EXPECT_EQ(shownResults, std::vector<int>{101});

    // Refused: nothing is added; the shop still closes.
    server.queueAnswer("pet_hotel/buy_pet_at_hotel", kRefused);
    shop->setShow_HotelPetCardBuyWnd(true);
    shop->sendserver_buy_pet_coupon(nullptr, nullptr);
    ASSERT_TRUE(answered("pet_hotel/buy_pet_at_hotel", 2));
    EXPECT_EQ(hotel()->lodgers().size(), 2u);
    EXPECT_FALSE(shop->isVisible());
}

TEST_F(HotelPopupTest, RoomPopupOpenedFromTheMailboxReturnsThere)
{
    std::vector<std::pair<int, bool>> mailbox;
    socialApi().CSNGMailBoxWnd.setMailItem.link([&](int tab, bool flag) { mailbox.emplace_back(tab, flag); });
    petcareApi().CSNGPetHotelAddSlotWnd.setShow_HotelAddSlotWnd(true);
    tapControl(rooms(), CSNGPetHotelAddSlotWnd::kClose);
    EXPECT_TRUE(mailbox.empty()) << "opened from the hotel";
    // The flag is set before the opening and makes the close button hand over to the mailbox with
    // tab 0. The first round, without it, must not call the mailbox at all.
    petcareApi().CSNGPetHotelAddSlotWnd.setIsGoMailUI(true);
    petcareApi().CSNGPetHotelAddSlotWnd.setShow_HotelAddSlotWnd(true);
    ASSERT_TRUE(rooms()->isVisible());
    tapControl(rooms(), CSNGPetHotelAddSlotWnd::kClose);
    EXPECT_FALSE(rooms()->isVisible());
    EXPECT_EQ(mailbox, (std::vector<std::pair<int, bool>>{{0, false}}));
}

} // namespace
} // namespace petinfotest
