// The sample cafe of the starter answers, held against the sample object table and categories:
// every listed object has its row and picture, stands inside the cafe on tiles of its own that
// the door reaches, every chair serves a table, and the running orders name goods their machines
// make.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "PathFixture.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "server/LocalGameServer.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"

namespace {

constexpr int kCafeSize = 20;   // the sample cafe map: one 20 x 20 main layer
constexpr int kBackRows = 2;    // tiles with x or y below this are the walls' band
constexpr long kClock = 1700000000;

// One element of an answer: its attributes as text, the placeholder filled.
using Element = std::map<std::string, std::string>;

std::vector<Element> answerElements(const char* file, const char* path, const char* element)
{
    std::ifstream in(testserver::LocalGameServer::defaultAnswerFolder() / file, std::ios::binary);
    std::stringstream read;
    read << in.rdbuf();
    std::string text = read.str();
    EXPECT_FALSE(text.empty()) << file;
    for (std::size_t at; (at = text.find("{{timestamp}}")) != std::string::npos;)
        text.replace(at, 13, std::to_string(kClock));
    std::vector<char> buffer(text.begin(), text.end());
    buffer.push_back('\0');
    rapidxml::xml_document<char> doc;
    doc.parse<0>(buffer.data());
    rapidxml::xml_node<char>* node = doc.first_node("RSLT");
    if (node && *path)
        node = node->first_node(path);
    std::vector<Element> out;
    for (auto* e = node ? node->first_node(element) : nullptr; e; e = e->next_sibling(element)) {
        Element attributes;
        for (auto* a = e->first_attribute(); a; a = a->next_attribute())
            attributes[a->name()] = a->value();
        out.push_back(std::move(attributes));
    }
    return out;
}

long number(const Element& e, const char* name)
{
    auto it = e.find(name);
    return it == e.end() ? 0 : std::stol(it->second);
}

struct Placed {
    Element e;
    int id, type, subtype, frame, x, y, mirror;
    const ObjData* row;
};

class SampleCafe : public worldtest::MapTest {
protected:
    void SetUp() override
    {
        MapTest::SetUp();
        ASSERT_TRUE(table.Create("Data/ObjectData.csv"));
        ASSERT_TRUE(categories.Create("Data/Object.xml"));
        for (const Element& e : answerElements("incafe_objs/get_incafe_objs_with_compress.xml", "ObjectMgr", "OBI")) {
            Placed p{e,
                     static_cast<int>(number(e, "OID")),
                     static_cast<int>(number(e, "T")),
                     static_cast<int>(number(e, "S")),
                     static_cast<int>(number(e, "F")),
                     static_cast<int>(number(e, "X")),
                     static_cast<int>(number(e, "Y")),
                     static_cast<int>(number(e, "M")),
                     nullptr};
            p.row = table.FindObjData(p.type, p.subtype, p.frame);
            objects.push_back(p);
        }
        ASSERT_FALSE(objects.empty());
    }
    void TearDown() override
    {
        CZQLocalizaion::DeleteShareLocalizaion();
        MapTest::TearDown();
    }

    // The objects that stand on the floor: not the floor and wall pieces the map layers draw.
    std::vector<const Placed*> standing() const
    {
        std::vector<const Placed*> out;
        for (const Placed& p : objects)
            if (p.type != 12 && p.type != 13)
                out.push_back(&p);
        return out;
    }
    std::vector<const Placed*> ofType(int type) const
    {
        std::vector<const Placed*> out;
        for (const Placed& p : objects)
            if (p.type == type)
                out.push_back(&p);
        return out;
    }

    // The tiles a placed object's footprint covers: the anchor is its front corner, the footprint
    // lies back from it, a mirror swaps its sides.
    static std::vector<std::pair<int, int>> footprint(const Placed& p)
    {
        std::vector<std::pair<int, int>> tiles;
        const int w = p.row->getWorkspaceX(), h = p.row->getWorkspaceY();
        for (int i = 0; i < w; ++i)
            for (int j = 0; j < h; ++j)
                if (p.row->getWorkspaceCell(i, j))
                    tiles.push_back(p.mirror == 0 ? std::make_pair(p.x + 1 - w + i, p.y + 1 - h + j)
                                                  : std::make_pair(p.x + 1 - h + j, p.y + 1 - w + i));
        return tiles;
    }

    CZQObjectData table;
    CZQObjectInfo categories;
    std::vector<Placed> objects;
};

} // namespace

TEST_F(SampleCafe, EveryListedObjectHasItsRowAndPicture)
{
    for (const Placed& p : objects) {
        SCOPED_TRACE("object " + std::to_string(p.id));
        EXPECT_NE(p.row, nullptr) << p.type << "/" << p.subtype << "/" << p.frame;
        EXPECT_FALSE(categories.getFilename(p.type, p.subtype).empty());
    }
    // What the sample cafe holds besides its floors and walls.
    std::map<int, std::size_t> counts;
    for (const Placed* p : standing())
        ++counts[p->type];
    EXPECT_EQ(counts, (std::map<int, std::size_t>{
                          {2, 1}, {4, 1}, {5, 1}, {8, 1}, {10, 4}, {11, 8}, {14, 1}, {20, 1}, {29, 1}, {44, 1}, {51, 1}, {52, 1}, {55, 1}, {73, 1}}));
}

TEST_F(SampleCafe, ObjectsStandInsideTheCafeOnTilesOfTheirOwn)
{
    std::map<std::pair<int, int>, int> owner;
    for (const Placed* p : standing()) {
        ASSERT_NE(p->row, nullptr) << p->id;
        if (p->type == 14)
            continue; // the door stands in the left wall
        if (p->type == 55) {
            // The flower bed stands by the landmark's plot, beyond the back wall: no path meets it.
            for (const auto& [x, y] : footprint(*p))
                EXPECT_LT(y, 0) << "the flower bed covers (" << x << "," << y << ")";
            continue;
        }
        const auto tiles = footprint(*p);
        EXPECT_FALSE(tiles.empty()) << p->id;
        for (const auto& [x, y] : tiles) {
            EXPECT_TRUE(x >= kBackRows && y >= kBackRows && x < kCafeSize && y < kCafeSize)
                << p->id << " covers (" << x << "," << y << ")";
            const auto [at, fresh] = owner.emplace(std::make_pair(x, y), p->id);
            EXPECT_TRUE(fresh) << p->id << " and " << at->second << " share (" << x << "," << y << ")";
        }
    }
}

TEST_F(SampleCafe, TheDoorReachesEveryObject)
{
    std::vector<MapObjectView> views;
    for (const Placed* p : standing()) {
        MapObjectView v;
        v.id = p->id;
        v.type = p->type;
        v.subtype = p->subtype;
        v.frame = p->frame;
        v.mirror = p->mirror;
        v.mapPos = engine::Point(static_cast<float>(p->x), static_cast<float>(p->y));
        v.data = p->row;
        views.push_back(v);
    }
    CZQPathFinder& finder = *CZQPathFinder::getInstance();
    finder.SetMapData(views, CZQPathFinder::kGrid, CZQPathFinder::kGrid, 64, 32);
    finder.SetMapOutSideAreaDisable(kCafeSize, kCafeSize);

    const auto doors = ofType(14);
    ASSERT_EQ(doors.size(), 1u);
    const stPOINT door{static_cast<uint8_t>(doors[0]->x), static_cast<uint8_t>(doors[0]->y)};
    // A guest or the manager walks up to a free tile beside each object: one of the tiles a
    // chair's check tries, a side tile of anything else.
    for (const Placed* p : standing()) {
        if (p->type == 14 || p->type == 55)
            continue;
        SCOPED_TRACE("object " + std::to_string(p->id));
        std::vector<std::pair<int, int>> goals;
        if (p->type == 11) {
            goals = {{p->x - 1, p->y - 1}, {p->x - 1, p->y}, {p->x, p->y - 1}};
        } else {
            for (const auto& [x, y] : footprint(*p))
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}})
                    goals.emplace_back(x + dx, y + dy);
        }
        bool reached = false;
        for (const auto& [x, y] : goals) {
            const stPOINT goal{static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
            if (x < 0 || y < 0 || finder.getTileState(goal) != 0)
                continue;
            reached = reached || !finder.PathFind(door, goal, false, false).empty();
        }
        EXPECT_TRUE(reached);
    }
}

TEST_F(SampleCafe, EveryTableServesTwoChairsThatFaceIt)
{
    // A chair facing d serves the table two tiles ahead of it.
    const std::pair<int, int> ahead[4] = {{0, 2}, {-2, 0}, {0, -2}, {2, 0}};
    std::map<int, int> chairsOf;
    for (const Placed* chair : ofType(11)) {
        SCOPED_TRACE("chair " + std::to_string(chair->id));
        ASSERT_GE(chair->mirror, 0);
        ASSERT_LE(chair->mirror, 3);
        const int tx = chair->x + ahead[chair->mirror].first, ty = chair->y + ahead[chair->mirror].second;
        const Placed* served = nullptr;
        for (const Placed* t : ofType(10))
            if (t->x == tx && t->y == ty)
                served = t;
        ASSERT_NE(served, nullptr) << "no table at (" << tx << "," << ty << ")";
        ++chairsOf[served->id];
    }
    ASSERT_EQ(chairsOf.size(), ofType(10).size()) << "a table without chairs";
    for (const auto& [tableId, chairs] : chairsOf)
        EXPECT_EQ(chairs, 2) << "table " << tableId;
    // Every facing is used once or more.
    std::set<int> facings;
    for (const Placed* chair : ofType(11))
        facings.insert(chair->mirror);
    EXPECT_EQ(facings, (std::set<int>{0, 1, 2, 3}));
}

TEST_F(SampleCafe, RunningOrdersNameGoodsTheirMachinesMake)
{
    // The kitchen machines' seed orders (the oven's and the fridge's): a COID is the frame of
    // order 9/k, k = 1..4 for machine types 5..8; it finishes at ART - LST, ahead of the answer's
    // clock, and has run -ST seconds.
    std::vector<const Placed*> kitchen;
    for (const Placed* p : standing())
        if (p->type >= 5 && p->type <= 8 && number(p->e, "COID") >= 0)
            kitchen.push_back(p);
    ASSERT_EQ(kitchen.size(), 2u);
    for (const Placed* machine : kitchen) {
        SCOPED_TRACE("machine " + std::to_string(machine->id));
        const ObjData* seed = table.FindObjData(9, machine->type - 4, static_cast<int>(number(machine->e, "COID")));
        ASSERT_NE(seed, nullptr);
        EXPECT_EQ(seed->getType(), 9);
        EXPECT_NE(categories.getObjInfo(9, machine->type - 4), nullptr);
        EXPECT_GT(number(machine->e, "ART") - number(machine->e, "LST"), kClock);
        EXPECT_LT(number(machine->e, "ST"), 0);
    }

    // The production orders of the login, of the bakery machine inside and the smithy outside:
    // each building has one in work and one done, each a product of the building (its ReqFacil
    // is the building's type) that a product icon can draw.
    const auto orders = answerElements("system_objs/get_sys_objs_order_for_login.xml", "", "SysOrder");
    ASSERT_EQ(orders.size(), 4u);
    std::vector<Placed> outside;
    for (const Element& e : answerElements("outcafe_objs/get_outcafe_objs.xml", "ObjectMgr", "ObjectInfo"))
        outside.push_back(Placed{e, static_cast<int>(number(e, "OID")), static_cast<int>(number(e, "T")), 0, 0, 0, 0, 0, nullptr});
    int inWork = 0, done = 0;
    for (const Element& o : orders) {
        SCOPED_TRACE("order " + std::to_string(number(o, "Sid")));
        EXPECT_EQ(number(o, "Cid"), 1001);
        const Placed* owner = nullptr;
        for (const auto* list : {&objects, &outside})
            for (const Placed& p : *list)
                if (p.id == number(o, "Oid"))
                    owner = &p;
        ASSERT_NE(owner, nullptr);
        EXPECT_TRUE(owner->type == 29 || owner->type == 62) << owner->type;
        const ObjData* product = table.FindObjData(static_cast<int>(number(o, "Type")), static_cast<int>(number(o, "SubType")),
                                                   static_cast<int>(number(o, "Frame")));
        ASSERT_NE(product, nullptr);
        EXPECT_EQ(product->getType(), 9);
        EXPECT_EQ(product->getInven(), 3);
        EXPECT_EQ(product->getReqFacil(), owner->type);
        EXPECT_FALSE(categories.getFilename(product->getType(), product->getSubtype()).empty());
        if (number(o, "CT") < 0) {
            ++inWork;
            EXPECT_LT(-number(o, "CT"), product->getBuildTime()) << "finishes within its making time";
        } else {
            ++done;
        }
    }
    EXPECT_EQ(inWork, 2);
    EXPECT_EQ(done, 2);
}
