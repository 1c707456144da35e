#pragma once
// What the walk and visit tests stand on: the sample cafe (a door at (1, 9), a counter at (5, 6),
// four tables with two chairs each) on the pets' 20 x 20 stage with its path grid, manual wall
// clock and fixed-step frames, and the guest manager built over the sample guest data.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../pets/PetStatesFixture.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CafeLayers.h"
#include "data/CZQSprPacker.h"
#include "engine/core/Ref.h"
#include "guests/CZQGuest.h"
#include "guests/CZQGuestMgr.h"
#include "guests/GuestStates.h"

namespace guesttest {

constexpr engine::Point kDoor{1, 9};
constexpr engine::Point kCounter{5, 6};
constexpr engine::Point kBehindDoor{0, 10};  // door + (-1, 1), where a visitor comes in
constexpr int kChairs = 8;

class GuestStageTest : public pettest::PetStageTest {
protected:
    // The stage with the sample cafe's objects and a manager over the sample guests; the chairs
    // have found their tables and their way from the door.
    void SetUp() override
    {
        PetStageTest::SetUp();
        if (HasFatalFailure())
            return;
        addCafeRows();
        if (HasFatalFailure())
            return;
        loadSampleCafe();
        if (HasFatalFailure())
            return;
        own->CheckPossbleObject(false);
    }

    void TearDown() override
    {
        mgr = {};
        PetStageTest::TearDown();
    }

    void buildManager()
    {
        mgr = engine::RefPtr<CZQGuestMgr>(new CZQGuestMgr());
        mgr->release();
        ASSERT_TRUE(mgr->Create(CZQGuestMgr::kGuestData));
        ASSERT_EQ(guest_states::manager(), mgr.get());
    }

    // The object table of the cafe tests lacks the door and the second frames of tables and
    // chairs that the sample cafe places: they are added, so the cafe has its door (the sample
    // pack's door, whose second frame is the open door) and eight chairs.
    void addCafeRows()
    {
        std::vector<cafetest::Row> rows = cafetest::sampleRows();
        rows.push_back({"Door", 14, 1, 1, 0});
        rows.push_back({"-1", 10, 2, 1, 1, 2, 2});
        rows.push_back({"-1", 11, 2, 1, 1});
        std::string csv = cafetest::kHeader;
        for (const cafetest::Row& r : rows)
            csv += cafetest::csvRow(r);
        writeResource("Data/ObjectData.csv", cafetest::enciphered(csv));
        std::string index = "<Object>";
        for (int type : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 42, 43, 45, 56, 70, 78, 81}) {
            const std::string t = std::to_string(type);
            index += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
            std::string entries = "<Object>";
            for (int subtype = 1; subtype <= (type == 42 ? 16 : 4); ++subtype) {
                const std::string st = std::to_string(subtype);
                const std::string file = type == 14 ? "door_wood.spr" : "obj_" + t + "_" + st + ".spr";
                entries += "<Object_Info Index=\"" + st + "\" ObJectFile=\"" + file + "\" sx=\"1\" sy=\"1\"/>";
            }
            writeResource("Data/Obj_" + t + ".xml", cafetest::enciphered(entries + "</Object>"));
        }
        writeResource("Data/Object.xml", cafetest::enciphered(index + "</Object>"));
        CZQSprPacker::getPacker()->ReadSprGamePacker("Data/Pack/Object.Pack", false);
        categories.reset();
        table.reset();
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
    }

    // The pooled actor of a guest index.
    CZQGuest* pooled(int index) const
    {
        for (const auto& guest : mgr->getGuestPool())
            if (guest->getGuestIndex() == index)
                return guest.get();
        ADD_FAILURE() << "no pooled guest " << index;
        return nullptr;
    }

    std::vector<CSNGCatInnerChairObj*> chairs() const
    {
        std::vector<CSNGCatInnerChairObj*> found;
        if (CSNGCatInnerObjMgr* objects = cafe_layers::of(ownLayer))
            for (const auto& [key, object] : objects->getObjects()) {
                (void)key;
                if (auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(object))
                    found.push_back(chair);
            }
        return found;
    }
    int usedChairs() const
    {
        const auto all = chairs();
        return static_cast<int>(std::count_if(all.begin(), all.end(), [](auto* c) { return c->getUsed(); }));
    }
    static uint16_t stateOf(const CZQGuest* guest) { return guest->getStateMachine()->getCurrentId(); }

    engine::RefPtr<CZQGuestMgr> mgr;
};

} // namespace guesttest
