#pragma once
// Ground of the pet hotel tests: the pet info ground (the game windows, the pet table and the
// player of cafe 1001) with one room pack, and the server's hotel of that cafe filled with
// lodgers of a known list, read into the hotel window as the game reads it.
#include "PetInfoFixture.h"

#include <string>
#include <vector>

#include "petcare/CSNGPetHotelPopups.h"
#include "petcare/CSNGPetHotelWnd.h"
#include "petcare/PetHotelTables.h"

namespace petinfotest {

struct Lodger {
    int id;
    int kind;
    std::string name; // "" sends no N
};

class PetHotelTest : public PetInfoTest {
protected:
    void SetUp() override
    {
        PetInfoTest::SetUp();
        if (HasFatalFailure())
            return;
        user->getUserData()->setPetHotelSlotCount(1);
        // Answers' player records apply, as once the game has loaded (the sample account's).
        user->getUserData()->setAccountId(5001);
        layer->setbInitEnd(true);
        ASSERT_NE(hotel(), nullptr);
    }

    CSNGPetHotelWnd* hotel() const { return CSNGPetHotelWnd::shared(); }
    CSNGPetHotelPetInfoWnd* info() const { return CSNGPetHotelPetInfoWnd::shared(); }
    CSNGPetHotelSellWnd* sale() const { return CSNGPetHotelSellWnd::shared(); }
    CSNGPetHotelAddSlotWnd* rooms() const { return CSNGPetHotelAddSlotWnd::shared(); }

    static std::string answerOf(const std::vector<Lodger>& list)
    {
        std::string xml = "<RSLT Result=\"1\" timestamp=\"1700000000\">";
        for (const Lodger& l : list) {
            xml += "<PHT ID=\"" + std::to_string(l.id) + "\" K=\"" + std::to_string(l.kind) + "\" A=\"1\" B=\"2\" C=\"3\"";
            if (!l.name.empty())
                xml += " N=\"" + l.name + "\"";
            xml += " />";
        }
        return xml + "</RSLT>";
    }
    // The server's hotel of the cafe holds the list; the hotel opens and reads it.
    void lodge(const std::vector<Lodger>& list)
    {
        server.seedCafe(kCafe);
        auto state = server.cafeState(kCafe);
        ASSERT_TRUE(state.has_value());
        state->hotel.clear();
        for (const Lodger& l : list) {
            testserver::XmlRecord r;
            r.set("ID", std::int64_t{l.id});
            r.set("K", std::int64_t{l.kind});
            r.set("A", std::int64_t{1});
            r.set("B", std::int64_t{2});
            r.set("C", std::int64_t{3});
            r.set("N", l.name);
            state->hotel.push_back(r);
        }
        state->player.set("PHTC", std::int64_t{1});
        server.setCafeState(kCafe, *state);
        const std::size_t before = server.requestsFor("pet_hotel/get_pet_hotel_info").size();
        hotel()->setShow_PetHotelWnd(true);
        ASSERT_TRUE(answered("pet_hotel/get_pet_hotel_info", before + 1));
        ASSERT_TRUE(hotel()->isVisible());
    }
    static std::vector<Lodger> numbered(int n)
    {
        std::vector<Lodger> list;
        for (int i = 0; i < n; ++i)
            list.push_back({100 + i, 101, "P" + std::to_string(i)});
        return list;
    }
    int filledRooms() const
    {
        int n = 0;
        for (int k = 0; k < pethotel::kRoomsPerPage; ++k)
            n += hotel()->roomPet(k) ? 1 : 0;
        return n;
    }
    bool shown(CZQBaseSpriteWnd* w, int index) const
    {
        CZQBaseSpriteWnd* c = w ? w->WndAtIndex(index) : nullptr;
        return c && c->isVisible();
    }
    std::vector<int> ids() const
    {
        std::vector<int> out;
        for (const auto& l : hotel()->lodgers())
            out.push_back(l->id);
        return out;
    }
};

} // namespace petinfotest
