#pragma once
// Ground of the interior object tests: an object table and category files of the test's own (the
// type codes the managers act on), the shown cafe's map manager with one 20 x 20 main layer, the
// subsystems wired, and the local game server to serve the object lists.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/SubsystemWiring.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeApi.h"
#include "cafe/CafeLayers.h"
#include "data/CZQLocalizaion.h"
#include "data/CZQObjectData.h"
#include "data/CZQObjectInfo.h"
#include "data/CZQSpriteReadInfo.h"
#include "data/CZQXMLEncryptHelper.h"
#include "engine/core/Director.h"
#include "engine/platform/JavaSide.h"
#include "engine/render/PngFile.h"
#include "net/AsyncHttpClient.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "server/LocalGameServer.h"
#include "support/DataFixture.h"
#include "support/EngineFixture.h"
#include "support/ServedGame.h"
#include "world/CSNGBaseMapMgr.h"
#include "support/AnswerWait.h"

namespace cafetest {

// One object-table row; columns not named stay 0.
struct Row {
    const char* group;
    int type, index, subtype, frame;
    int workX = 1, workY = 1;
    int feed = 0;
    int chargeTime = 0;
    int buildTime = 0;
    int category = 0, subCategory = 0;
    int putType = 0;
    int gold = 0, cash = 0, exp = 0, maxCount = 0;
};

// The tables lie on the device enciphered.
inline std::string enciphered(std::string_view plain)
{
    auto packed = CZQXMLEncryptHelper::instance().encode(reinterpret_cast<const unsigned char*>(plain.data()), plain.size());
    EXPECT_TRUE(packed.has_value());
    return packed ? std::string(packed->begin(), packed->end()) : std::string();
}

inline std::string csvRow(const Row& r)
{
    std::vector<std::string> cells(56, "0");
    cells[0] = r.group;
    cells[1] = std::to_string(r.type);
    cells[2] = std::to_string(r.index);
    cells[5] = "-1";
    cells[6] = std::to_string(r.subtype);
    cells[7] = std::to_string(r.frame);
    cells[8] = std::to_string(r.putType);
    cells[9] = std::to_string(r.category);
    cells[10] = std::to_string(r.subCategory);
    cells[13] = std::to_string(r.gold);
    cells[14] = std::to_string(r.cash);
    cells[16] = std::to_string(r.exp);
    cells[20] = "row_" + std::to_string(r.type) + "_" + std::to_string(r.index);
    cells[21] = "-1";
    cells[22] = std::to_string(r.maxCount);
    cells[23] = std::to_string(r.feed);
    cells[24] = "-1";
    cells[26] = std::to_string(r.workX);
    cells[27] = std::to_string(r.workY);
    cells[36] = std::to_string(r.chargeTime);
    cells[41] = std::to_string(r.buildTime);
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i)
        line += (i ? "," : "") + cells[i];
    return line + "\r\n";
}

constexpr const char* kHeader =
    "groupname,type,index,NameIndex,ExplainIndex,titlename,subtype,spriteframe,puttype,category,subcategory,"
    "sellable,inven,gold,cash,reqlevel,exp,ReactionMotion,DefaultDiction,IconFrame,name,ReactionPets,MaxCount,"
    "feed,objsoundfile,aniobj,workspacex,workspacey,workspace0,workspace1,workspace2,connect,qscore,newobj,visible,"
    "sortindex,chargetime,rewardgold,rewardexp,rewardCash,ReqFacil,BuildTime,BasicQueue,MaxQueue,OrderTime,"
    "NeedRibon,IngIndex1,Amount1,IngIndex2,Amount2,IngIndex3,Amount3,IngIndex4,Amount4,OrderAllowed,AddReqLevel\r\n";

// One table row by column name, in the file's text; the other columns stay 0 (the group name
// "-1").
inline std::string row(const std::map<std::string, std::string>& cells)
{
    std::vector<std::string> names;
    std::string header = kHeader;
    header.erase(header.find('\r'));
    for (std::size_t at = 0; at != std::string::npos;) {
        const std::size_t comma = header.find(',', at);
        names.push_back(header.substr(at, comma == std::string::npos ? std::string::npos : comma - at));
        at = comma == std::string::npos ? comma : comma + 1;
    }
    std::string line;
    for (std::size_t i = 0; i < names.size(); ++i) {
        const auto it = cells.find(names[i]);
        line += (i ? "," : "") + (it != cells.end() ? it->second : std::string(i == 0 ? "-1" : "0"));
    }
    return line + "\r\n";
}

// Waits until the server was asked `key` `n` times in all, then steps the frames that hand the
// answer back; true when it came and no request is left in flight.
inline bool answered(testserver::LocalGameServer& server, const std::string& key, std::size_t n)
{
    const bool arrived = server.waitForRequests(key, n, std::chrono::seconds(2));
    return answerwait::handBack() && arrived;
}

// A one-frame grid script of `file` with that frame, sized `size`; a plain white picture of that
// size is written at `png` when one is given.
inline CZQSpriteReadInfo oneFrameScript(const std::string& file, engine::Size size, const SpriteFrameInfo& frame = {},
                                        const std::string& png = {})
{
    if (!png.empty()) {
        EXPECT_TRUE(engine::png::writePlain(png, static_cast<int>(size.width), static_cast<int>(size.height),
                                            engine::Color4B{255, 255, 255, 255}));
    }
    CZQSpriteReadInfo script;
    script.setMakeType(1);
    script.setFileName(file);
    script.setWidthCount(1);
    script.setTotalCount(1);
    script.setFrameSize(size);
    script.frames().push_back(frame);
    return script;
}

// The same of a plain white picture written at `png`, its frame drawn `offsetY` low and carrying
// one touch rectangle.
inline CZQSpriteReadInfo oneFrameScript(const std::string& png, int width, int height, const engine::Rect& touch,
                                        int offsetY = 0)
{
    SpriteFrameInfo frame;
    frame.offsetY = offsetY;
    frame.rects = {touch};
    frame.rectTypes = {0};
    return oneFrameScript(png, {static_cast<float>(width), static_cast<float>(height)}, frame, png);
}

// The rows the tests build from: a pet toy, the four kitchen machines, order subtypes 1 to 4 (feed
// 0 on subtype 2, 100 on subtype 4), a table, a chair, two walls, two floors, a buildable
// counter and a rug of 2 x 3 tiles.
inline std::vector<Row> sampleRows()
{
    std::vector<Row> rows{
        {"PetToy", 2, 1, 1, 0},
        {"Fridge", 5, 1, 1, 0},
        {"Mixer", 6, 1, 1, 0},
        {"Booth", 7, 1, 1, 0},
        {"Oven", 8, 1, 1, 0},
        {"Order", 9, 1, 1, 0, 1, 1, 0, 60},
        {"-1", 9, 2, 2, 0},
        {"-1", 9, 3, 3, 0, 1, 1, 0, 90},
        {"-1", 9, 4, 4, 4, 1, 1, 100},
        {"-1", 9, 5, 4, 0, 1, 1, 0},
        {"Table", 10, 1, 1, 0, 2, 2},
        {"Chair", 11, 1, 1, 0},
        {"Wall", 12, 1, 1, 0},
        {"-1", 12, 2, 2, 0},
        {"Floor", 13, 1, 1, 0, 2, 2},
        {"-1", 13, 2, 2, 0, 2, 2},
        {"Counter", 4, 1, 1, 0, 2, 1, 0, 0, 600, 1, 1},
        {"Rug", 78, 1, 1, 0, 2, 3},
        {"Stand", 43, 1, 1, 0},
        {"Bus", 45, 1, 1, 0},
        {"Garden", 56, 1, 1, 0},
        {"Billboard", 70, 1, 1, 0},
        {"Balloon", 81, 1, 1, 0},
    };
    // The system buildings, one row per subtype; the bus stop (subtype 2) stands on 2 x 2 tiles.
    rows.push_back({"System", 42, 1, 1, 0});
    for (int subtype = 2; subtype <= 16; ++subtype)
        rows.push_back({"-1", 42, subtype, subtype, 0, subtype == 2 ? 2 : 1, subtype == 2 ? 2 : 1});
    return rows;
}

// An interior object bound to a new record of that kind, mirror and build start.
inline engine::RefPtr<CSNGCatInnerObj> boundObject(int type, int subtype, uint8_t mirror = 0, uint32_t buildTime = 0)
{
    engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
    info->release();
    info->setObjType(type);
    info->setObjSubType(subtype);
    info->setMirror(mirror);
    info->setBuildTime(buildTime);
    engine::RefPtr<CSNGCatInnerObj> o(new CSNGCatInnerObj());
    o->handCreatorReferenceToPool();
    EXPECT_TRUE(o->init());
    EXPECT_TRUE(o->CreateInnerObj(info.get()));
    return o;
}

class CafeTest : public testsupport::DataTest {
protected:
    void SetUp() override
    {
        DataTest::SetUp();
        testsupport::resetEngine();
        std::string csv = kHeader;
        for (const Row& r : sampleRows())
            csv += csvRow(r);
        writeResource("Data/ObjectData.csv", enciphered(csv));
        std::string index = "<Object>";
        for (int type : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 42, 43, 45, 56, 70, 78, 81}) {
            const std::string t = std::to_string(type);
            index += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
            std::string entries = "<Object>";
            for (int subtype = 1; subtype <= (type == 42 ? 16 : 4); ++subtype) {
                const std::string st = std::to_string(subtype);
                entries += "<Object_Info Index=\"" + st + "\" ObJectFile=\"obj_" + t + "_" + st + ".spr\" sx=\"1\" sy=\"1\"/>";
            }
            writeResource("Data/Obj_" + t + ".xml", enciphered(entries + "</Object>"));
        }
        writeResource("Data/Object.xml", enciphered(index + "</Object>"));
        table = std::make_unique<CZQObjectData>();
        ASSERT_TRUE(table->Create("Data/ObjectData.csv"));
        categories = std::make_unique<CZQObjectInfo>();
        ASSERT_TRUE(categories->Create("Data/Object.xml"));
        ASSERT_EQ(CZQObjectData::_sm_SharedGameObjData, table.get());
        ASSERT_EQ(CZQObjectInfo::_sm_SharedGameObjInfo, categories.get());
        CZQTimer::getShareLocalizaion()->ServerTime = testsupport::kServedClock;

        wireSubsystems();
        own = std::make_unique<CSNGBaseMapMgr>();
        ASSERT_TRUE(own->ReadServerScriptInfo(kCafeMap));
        ownLayer = own->getMapLayer(0);
        ASSERT_NE(ownLayer, nullptr);
    }

    void TearDown() override
    {
        friendMap.reset();
        own.reset();
        // The layers go with the pool, while their release is still linked.
        engine::AutoreleasePool::instance().drain();
        unwireSubsystems();
        categories.reset();
        table.reset();
        CZQTimer::DeleteShareLocalizaion();
        CZQLocalizaion::DeleteShareLocalizaion();
        testsupport::resetEngine();
        DataTest::TearDown();
    }

    // Serves an object list answer with these OBI elements and reads the fetched text into the
    // manager of the layer.
    void serveAndRead(const std::string& elements, engine::Node* layer = nullptr, const char* result = "1")
    {
        testserver::LocalGameServer server{testserver::LocalGameServer::defaultAnswerFolder()};
        ASSERT_TRUE(testsupport::serveGame(server));
        std::unique_ptr<engine::JavaSide> previousJava;
        testsupport::installConnectedJavaSide(previousJava);
        server.setAnswer("incafe_objs/get_incafe_objs_with_compress",
                         std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?><RSLT Result=\"") + result +
                             "\"><ObjectMgr>" + elements + "</ObjectMgr></RSLT>");
        CurlApi api;
        const bool sent = api.easyCmdCurlByPost("incafe_objs", "get_incafe_objs_with_compress", "1001", false);
        engine::setJavaSide(std::move(previousJava));
        testsupport::stopServing(server);
        ASSERT_TRUE(sent);
        cafeApi().CSNGCatInnerObjMgr.ReadSeverScriptInfo(layer ? layer : ownLayer, api.getResponseXml());
    }

    CSNGCatInnerObjMgr* manager(engine::Node* layer = nullptr) const { return cafe_layers::of(layer ? layer : ownLayer); }

    // Builds every pending record of the layer's manager, one per step; the number of steps.
    int loadAll(int layerIndex = 0)
    {
        int steps = 0;
        while (cafeApi().CSNGCatInnerObjMgr.CreateLoadingObject(layerIndex) && steps < 1000)
            ++steps;
        return steps;
    }

    static constexpr const char* kCafeMap =
        "<RSLT Result=\"1\"><BaseMap><BaseMapInfo Index=\"0\" CafeId=\"1001\" X=\"0\" Y=\"0\" ObjFile=\"1\" "
        "FloorSub=\"1\" Frame=\"0\" WallSub=\"1\" WallFrame=\"0\" Width=\"20\" Height=\"20\" Type=\"1\" "
        "Expand=\"2\"/></BaseMap></RSLT>";

    std::unique_ptr<CZQObjectData> table;
    std::unique_ptr<CZQObjectInfo> categories;
    std::unique_ptr<CSNGBaseMapMgr> own;
    std::unique_ptr<CSNGBaseMapMgr> friendMap;
    CSNGBaseMapLayer* ownLayer = nullptr;
};

} // namespace cafetest
