// The server lists that fill an interior object manager: objects (OBI), walls (TileWall) and
// landmark plots (LDO). The readers only append records; the objects are built one per loading
// step.
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "app/AppApi.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeRequest.h"
#include "data/CZQObjectData.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQTimer.h"
#include "net/CurlApi.h"
#include "net/KeptLoginAnswers.h"

namespace {

using XmlNode = rapidxml::xml_node<char>;

constexpr int kTypeAttraction = 2;
// The range is inclusive at both ends, so the snack booth's type 7 is a machine too and falls
// under the rule of one record per machine type.
constexpr int kFirstMachineType = 5;
constexpr int kLastMachineType = 8;
constexpr int kTypeSnackBooth = 7;
constexpr engine::Point kSnackBoothTile{28, -31};
constexpr int kTypeOrder = 9;

// One row of the landmark table: the tile a plot stands on and the fixed local id it gets, since
// the answer's LDO nodes are read for type, subtype, frame and mirror only.
struct Plot {
    engine::Point tile;
    int id;
};
// Rows are matched to LDO nodes by position, so their order matters: the first node gets tile (29,
// -2) and id -1028. The ids are negative, and the record stores them unsigned, so -1028 is held as
// 4294966268.
constexpr std::array<Plot, 6> kPlots{{{{29, -2}, -1028},
                                      {{34, -20}, -1029},
                                      {{34, -10}, -1030},
                                      {{-1, -10}, -1031},
                                      {{-1, -20}, -1032},
                                      {{22, -10}, -1027}}};

int32_t i32(XmlNode* n, const char* name) { return attributeAs<int32_t>(n, name); }
// Reads 32 bits and keeps the low eight, so a value of 257 would come out as 1.
uint8_t low8(XmlNode* n, const char* name) { return static_cast<uint8_t>(attributeAs<uint32_t>(n, name)); }

// The coordinate is cut to a whole number first. The test is against 0 and not 1 because -3 % 2 is
// -1 in C++, and a negative odd tile has to count as odd.
bool isOdd(float v) { return static_cast<int>(v) % 2 != 0; }

// The loading chain shares its progress between the objects it is told of.
void countCreatedObject()
{
    auto& game = appApi().CZQGameLayer;
    game.setCreateObjectCnt(game.getCreateObjectCnt() + 1);
}

void fixFriendPicture(CSNGObjectInfo& info)
{
    // An id of 0 or less leaves the address as it was read; id 1 gets the fixed picture below,
    // whatever address came with it.
    if (info.getFavorId() <= 0)
        return;
    if (info.getFavorId() == 1) {
        info.setFavorFriend_url("Data/images/aUI/profile_npc01_pic.png");
        return;
    }
    const std::string& url = info.getFavorFriend_url();
    // The extension may stand anywhere in the address, so one with a query after ".jpg" passes.
    // The match is case sensitive: an address that only has ".JPG" gets the default picture.
    if (url.find(".jpg") == std::string::npos && url.find(".png") == std::string::npos)
        info.setFavorFriend_url("Data/images/aUI/profile_default_pic.png");
    else {
        std::string name;
        info.setFavorFriend_url(appApi().CZQGameLayer.ProfileUrlConvertDownload(url.c_str(), name));
    }
}

} // namespace

bool CSNGCatInnerObjMgr::ReadSeverScriptInfo(const char* text)
{
    // The lists are emptied before the answer is looked at, so a failed read returns false with
    // the manager already empty. m_pending is not touched: records queued earlier stay in front of
    // the new ones.
    m_objects.clear();
    m_attraction.clear();
    m_tempKeys.clear();
    m_tempIdCounter = 1;

    AnswerDocument doc(text);
    XmlNode* root = doc.top();
    if (!root || i32(root, "Result") == 0)
        return false;
    XmlNode* list = root->first_node("ObjectMgr");
    // Indexed by the type number itself, hence the extra element that makes type 8 a valid index.
    std::array<bool, kLastMachineType + 1> machineSeen{};
    for (XmlNode* e = list ? list->first_node("OBI") : nullptr; e; e = e->next_sibling()) {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        // Drops the creator's reference so that the RefPtr alone holds the record. A record that
        // one of the filters below skips is then freed at the next turn of the loop.
        info->release();
        info->setObjsId(attributeAs<uint32_t>(e, "OID"));
        // Kept in locals because the raw values are needed again further down: the wall test and
        // the zero test use what the server sent, even after a snack booth's position has been
        // replaced.
        const int32_t x = i32(e, "X");
        const int32_t y = i32(e, "Y");
        info->setMapPos(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        const int32_t type = i32(e, "T");
        info->setObjType(type);
        info->setObjSubType(i32(e, "S"));
        info->setObjSpriteFrame(i32(e, "F"));
        if (type != CSNGCatInnerObj::kTypeFloor)
            info->setMirror(low8(e, "M"));
        info->setFavorId(i32(e, "FavoredFriendId"));
        info->setFavorFriendType(i32(e, "FavoredFriendType"));
        info->setCropObjId(i32(e, "COID"));
        info->setLitterStatus(low8(e, "LS"));
        // One attribute feeds two fields: the duration keeps the full double, the start time gets
        // it clamped to 32 bits.
        const double at = first_attributeVal(e, "AT");
        info->setDurationTime(at);
        info->setStartTime(clampTo<int32_t>(at));
        info->setGoAttrTime(i32(e, "GAT"));
        info->setDRB(attributeAs<int16_t>(e, "DRB"));
        const char* name = first_attributeChar(e, "FavoredFriendName");
        // The friend's name arrives base64 encoded. A missing name is stored as empty, while a
        // missing channel or address below leaves its field as the new record has it.
        info->setFavorName(name ? CurlApi::base64_decode(name) : std::string());
        if (const char* channel = first_attributeChar(e, "FavoredFriendChannelId"))
            info->setFavorFacebookId(channel);
        if (const char* url = first_attributeChar(e, "FavoredFriendUrl"))
            info->setFavorFriend_url(url);
        info->setBuildTime(attributeAs<uint32_t>(e, "CT"));
        info->setBuildCnk(static_cast<int8_t>(low8(e, "BC")));
        info->setPetToy_UsedCount(i32(e, "CCS"));
        info->setCurrent_Slot(i32(e, "SL"));
        // Has to follow the friend id and the address, since it decides by the first and rewrites
        // the second.
        fixFriendPicture(*info);

        const bool machine = type >= kFirstMachineType && type <= kLastMachineType;
        if (type == CSNGCatInnerObj::kTypeWall) {
            // Walls are kept on the two back edges only: mirrored pieces where y is at most 1, the
            // others where x is at most 1. A mirrored piece at (7, 1) stays, an unmirrored one
            // there is dropped.
            const bool backEdge = info->getMirror() != 0 ? y <= 1 : x <= 1;
            if (!backEdge)
                continue;
        } else if (type == CSNGCatInnerObj::kTypeFloor) {
            // Floor pieces lie on every second tile, so both coordinates must be odd: (3, 5) is
            // kept, (3, 4) is not.
            if (!isOdd(info->getMapPos().x) || !isOdd(info->getMapPos().y))
                continue;
        } else if (machine) {
            // The first record of a machine type wins; later ones of that type are skipped
            // together with any order they carry.
            if (machineSeen[static_cast<std::size_t>(type)])
                continue;
            machineSeen[static_cast<std::size_t>(type)] = true;
        }
        // The booth stands on its fixed tile whatever the server sent, but it is still queued only
        // if the sent X and Y are both nonzero.
        if (type == kTypeSnackBooth)
            info->setMapPos(kSnackBoothTile);
        countCreatedObject();

        // ART is read once and used twice: for an attraction it replaces the GAT value set above,
        // for a machine it goes into the order's duration.
        const int32_t art = i32(e, "ART");
        if (type == kTypeAttraction)
            info->setGoAttrTime(art);
        // For a machine, COID is the frame of the product being made. Frame 0 is valid, so only a
        // negative value means that no order is running.
        if (machine && info->getCropObjId() >= 0) {
            // The machine stays, and its running order follows it so that it finds its machine.
            engine::RefPtr<CSNGObjectInfo> order(new CSNGObjectInfo());
            order->release();
            order->setObjType(kTypeOrder);
            // Machine types 5 to 8 become order subtypes 1 to 4; an order on machine type 6 has
            // subtype 2.
            order->setObjSubType(type - kFirstMachineType + 1);
            order->setObjSpriteFrame(info->getCropObjId());
            const double st = first_attributeVal(e, "ST");
            // Only a negative ST sets a time, as its magnitude: -90 gives 90. Zero or more leaves
            // the time the record starts with.
            if (st < 0)
                order->setTime(static_cast<int32_t>(-st));
            // ART 600 with LST 450 gives a duration of 150. The subtraction is done in double, so
            // large values cannot overflow an int.
            order->setDurationTime(static_cast<double>(art) - i32(e, "LST"));
            // The order points back at its machine here: on an order record this field holds the
            // machine's object id, not a product frame.
            order->setCropObjId(static_cast<int32_t>(info->getObjsId()));
            countCreatedObject();
            if (x != 0 && y != 0)
                m_pending.push_back(info);
            m_pending.push_back(order);
            continue;
        }
        // A zero in either coordinate keeps the record out of the queue, so no object is built for
        // it.
        if (x != 0 && y != 0)
            m_pending.push_back(info);
    }
    // The login's product orders belong to the own cafe; the kept text is read once.
    if (!appApi().CZQGameLayer.getisFriendMap())
        if (KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers())
            if (const auto products = kept->takeServerObject_Products())
                ReadSeverScriptInfo_Product(products->c_str());
    return true;
}

void CSNGCatInnerObjMgr::ReadSeverScriptInfo_Product(const char* text)
{
    // Fills m_pendingProducts, a queue apart from the objects' m_pending. The object table must be
    // loaded before this runs: without it the whole text is passed over.
    AnswerDocument doc(text);
    XmlNode* root = doc.top();
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    if (!root || !table)
        return;
    const long cafe = cafereq::playerCafeId();
    const int32_t now = static_cast<int32_t>(CZQTimer::getShareLocalizaion()->ServerTime);
    for (XmlNode* e = root->first_node("SysOrder"); e; e = e->next_sibling("SysOrder")) {
        if (i32(e, "Cid") != cafe)
            continue;
        const int32_t machine = i32(e, "Oid");
        const int32_t order = i32(e, "Sid");
        const int32_t ct = i32(e, "CT");
        ObjData* row = table->FindObjData(i32(e, "Type"), i32(e, "SubType"), i32(e, "Frame"));
        // The outside facilities keep their own orders.
        if (!row || row->getReqFacil() == 62 || row->getReqFacil() == 68 || row->getReqFacil() == 69)
            continue;
        engine::RefPtr<CProductInfo> product(new CProductInfo());
        product->release();
        product->setProduct_Id(static_cast<uint32_t>(order));
        product->setMachine_Id(machine);
        product->setProduct_ObjData(row);
        // CT is subtracted from the server time here and negated for the push below. With CT -120
        // the order time lies 120 after now and the push is registered with 120.
        product->setOrderTime(now - ct);
        appApi().CZQGameLayer.fnProductCompletedPushRegist(-ct);
        m_pendingProducts.push_back(product);
    }
}

void CSNGCatInnerObjMgr::ReadSeverScriptInfo_Light(const char* text)
{
    AnswerDocument doc(text);
    XmlNode* root = doc.top();
    // Each wall piece is an attribute of this one node, named after its tile: "w_5_1" holds the
    // look for the piece at (5, 1).
    XmlNode* walls = root ? root->first_node("TileWall") : nullptr;
    const CZQObjectData* table = CZQObjectData::_sm_SharedGameObjData;
    if (!walls || !table)
        return;
    const auto add = [&](int x, int y, uint8_t mirror) {
        char name[32];
        std::snprintf(name, sizeof name, "w_%d_%d", x, y);
        const int32_t index = i32(walls, name);
        // The attribute's value is the wall's subtype. Zero or less, or a subtype the table does
        // not know, leaves the tile without a record; the frame comes from the row found, not from
        // the answer.
        const ObjData* row = index > 0 ? table->FindObjData(CSNGCatInnerObj::kTypeWall, index) : nullptr;
        if (!row)
            return;
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setMapPos(engine::Point(static_cast<float>(x), static_cast<float>(y)));
        info->setObjType(row->getType());
        info->setObjSubType(row->getSubtype());
        info->setObjSpriteFrame(row->getSpriteframe());
        info->setMirror(mirror);
        m_pending.push_back(info);
    };
    // Steps of two give 16 mirrored pieces along y = 1, then 21 unmirrored ones along x = 1. These
    // are the same edges and mirror values that the back edge test in ReadSeverScriptInfo accepts.
    for (int k = 1; k <= 31; k += 2)
        add(k, 1, 1);
    for (int k = 1; k <= 41; k += 2)
        add(1, k, 0);
}

void CSNGCatInnerObjMgr::ReadServerScriptInfo_Landmark(const char* text)
{
    AnswerDocument doc(text);
    XmlNode* root = doc.top();
    if (!root || i32(root, "Result") == 0)
        return;
    // Counts from 1 because the attribute names carry the node's position: the first node has T1,
    // S1, F1 and M1, the second T2, S2, F2 and M2.
    int i = 1;
    for (XmlNode* e = root->first_node("LDO"); e; e = e->next_sibling(), ++i) {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        // Nodes past the end of the plot table are still queued, with the position and id a new
        // record starts with.
        if (i <= static_cast<int>(kPlots.size())) {
            const Plot& plot = kPlots[static_cast<std::size_t>(i - 1)];
            info->setMapPos(plot.tile);
            info->setObjsId(static_cast<uint32_t>(plot.id));
        }
        char name[16];
        std::snprintf(name, sizeof name, "T%d", i);
        info->setObjType(i32(e, name));
        std::snprintf(name, sizeof name, "S%d", i);
        info->setObjSubType(i32(e, name));
        std::snprintf(name, sizeof name, "F%d", i);
        info->setObjSpriteFrame(i32(e, name));
        std::snprintf(name, sizeof name, "M%d", i);
        info->setMirror(low8(e, name));
        m_pending.push_back(info);
    }
}

bool CSNGCatInnerObjMgr::WriteScriptInfo(const char* fileName)
{
    if (!fileName)
        return false;
    std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<ObjectMgr>\n";
    int index = 0;
    for (const auto& [key, object] : m_objects) {
        (void)key;
        CSNGObjectInfo* info = object->getObjInfo();
        // Numbers the objects from 0 in the order the container yields them. The number is written
        // into the live record too, not just into the file.
        info->setIndex(index++);
        char line[256];
        // Eight integers of at most 11 characters and some 80 characters of fixed text stay under
        // 256, so no line is cut short. Fractions of a position are dropped, and POSTYPE carries
        // the record's CropObjId, which ReadScriptInfo puts back.
        std::snprintf(line, sizeof line,
                      "    <OBI Index=\"%d\" X=\"%d\" Y=\"%d\" Type=\"%d\" SubType=\"%d\" Frame=\"%d\" Mirror=\"%d\" "
                      "POSTYPE=\"%d\" />\n",
                      info->getIndex(), static_cast<int>(info->getMapPos().x), static_cast<int>(info->getMapPos().y),
                      info->getObjType(), info->getObjSubType(), info->getObjSpriteFrame(),
                      static_cast<int>(info->getMirror()), info->getCropObjId());
        text += line;
    }
    text += "</ObjectMgr>\n";
    engine::FileUtils& files = engine::FileUtils::instance();
    std::string path = files.fullPathForFilename(fileName);
    // A layout not saved before goes into the writable folder.
    if (path.empty()) {
        path = files.writablePath() + fileName;
        // An error here needs no handling of its own: if the folder is missing, the fopen below
        // fails and the method returns false.
        std::error_code ignored;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    }
    engine::logf("interior layout: %s", path.c_str());
    // Mode "w" empties an existing file at once, so a write that fails afterwards leaves no
    // earlier layout behind.
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out)
        return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    // Buffered data may reach the disk only on closing, so a full disk can first show up here.
    // fclose stands first in the condition so that the file is closed after a short write too.
    return std::fclose(out) == 0 && written;
}

bool CSNGCatInnerObjMgr::ReadScriptInfo(const char* fileName)
{
    if (!fileName)
        return false;
    engine::FileUtils& files = engine::FileUtils::instance();
    std::string path = files.fullPathForFilename(fileName);
    // Where WriteScriptInfo puts a layout that no search path holds.
    if (path.empty())
        path = files.writablePath() + fileName;
    const std::vector<uint8_t> bytes = files.getFileData(path);
    // A file that is missing or has no content both end here, before any object is created.
    if (bytes.empty())
        return false;
    AnswerDocument doc(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    XmlNode* root = doc.top("ObjectMgr");
    for (XmlNode* e = root ? root->first_node("OBI") : nullptr; e; e = e->next_sibling()) {
        engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
        info->release();
        info->setIndex(i32(e, "Index"));
        info->setMapPos(engine::Point(static_cast<float>(i32(e, "X")), static_cast<float>(i32(e, "Y"))));
        info->setObjType(i32(e, "Type"));
        info->setObjSubType(i32(e, "SubType"));
        info->setObjSpriteFrame(i32(e, "Frame"));
        info->setMirror(low8(e, "Mirror"));
        info->setCropObjId(i32(e, "POSTYPE"));
        // Unlike the server lists, a layout file does not go through the pending queue: each
        // object is created while the file is being read.
        CreateObject(info.get());
        ++m_tempIdCounter;
    }
    return true;
}
