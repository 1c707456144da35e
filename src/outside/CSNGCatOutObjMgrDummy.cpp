// The obstacles of a layer: the fixed layout grid, the clearing table that says what stands on each
// cell and how it is cleared, the server's presence text, and the obstacles built from them.
#include "outside/CSNGCatOutObjMgr.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/AppApi.h"
#include "cafe/CafeRequest.h"
#include "data/CsvReader.h"
#include "data/DataFile.h"
#include "data/XmlAttr.h"
#include "engine/platform/AlertBox.h"
#include "engine/platform/Log.h"
#include "net/AnswerDocument.h"
#include "net/CurlApi.h"
#include "net/RequestParams.h"
#include "outside/CSNGCatOut_DummyObj.h"
#include "player/CSNGFriend.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/FriendInfo.h"

namespace {

constexpr const char* kLayoutFile = "Data/DummyObject.csv";
constexpr const char* kClearingFile = "Data/ClearingObject.csv";
// The layout has 127 cell columns named "1" to "127".
constexpr int kLayoutColumns = 127;
// Data row r, column j stands on tile (r - 68, j - 53).
constexpr int kRowOrigin = 68;
constexpr int kColumnOrigin = 53;
// The presence text holds one character per clearing index 1 to 320.
constexpr std::size_t kPresenceLength = 320;

// Reads a data file into the CSV reader; a missing or empty file logs, one that does not parse
// shows the table's failure box. False in both cases.
bool readTable(const char* path, bool decipher, const char* failText, CsvReader& csv)
{
    std::optional<DataText> text = ReadDataFile(path, decipher);
    if (!text || text->length() == 0) {
        engine::logf("Script Size = 0 FileName %s", path);
        return false;
    }
    if (!csv.CSVRead(std::move(*text))) {
        engine::AlertBox::show(failText, "CSV Read Fail");
        return false;
    }
    return true;
}

// A table cell that must fit its byte; nullopt when it does not.
std::optional<uint8_t> byteCell(const CsvReader& csv, int row, const char* column)
{
    const int value = csv.getDataInt(row, column);
    if (value < 0 || value > 255)
        return std::nullopt;
    return static_cast<uint8_t>(value);
}

bool onFriendMap() { return appApi().CZQGameLayer.getisFriendMap(); }

// The cafe whose map is shown: the visited friend's, else the player's.
long shownCafeId()
{
    if (onFriendMap())
        if (auto* visited = dynamic_cast<CSNGFriend*>(appApi().CZQGameLayer.getFriend()))
            if (const FriendInfo* info = visited->getFriendInfo(); info && info->getCafeId() > 0)
                return info->getCafeId();
    return cafereq::playerCafeId();
}

} // namespace

void CSNGCatOutObjMgr::ReadScript_DummyObject()
{
    // A second read replaces the layout instead of doubling it.
    m_dummies.clear();
    CsvReader csv;
    if (!readTable(kLayoutFile, false, " --DummyObject CSV Read Fail--", csv))
        return;
    std::string names[kLayoutColumns + 1];
    for (int j = 1; j <= kLayoutColumns; ++j)
        names[j] = std::to_string(j);
    for (int r = 1; r < csv.getRowCount(); ++r) {
        for (int j = 1; j <= kLayoutColumns; ++j) {
            const int value = csv.getDataInt(r, names[j].c_str());
            if (value == 0)
                continue;
            auto entry = std::make_unique<DummyObj_Info>();
            entry->clearingIndex = value;
            entry->present = 1;
            entry->tile = engine::Point(static_cast<float>(r - kRowOrigin), static_cast<float>(j - kColumnOrigin));
            m_dummies.push_back(std::move(entry));
        }
    }
}

void CSNGCatOutObjMgr::ReadScript_ClearingObject()
{
    CsvReader csv;
    if (!readTable(kClearingFile, true, " --ClearingObject CSV Read Fail--", csv))
        return;
    for (int a = 1; a < csv.getRowCount(); ++a) {
        DummyObj_Info* first = nullptr;
        for (const auto& entry : m_dummies)
            if (entry->clearingIndex == a) {
                first = entry.get();
                break;
            }
        if (!first)
            continue;
        const auto hurdle = byteCell(csv, a, "HuddleObjSubType");
        const auto tool = byteCell(csv, a, "ToolSubType");
        const auto amount = byteCell(csv, a, "NeedToolAmount");
        if (!hurdle || !tool || !amount) {
            engine::logf("ClearingObject: row %d holds a value past its byte; row skipped", a);
            continue;
        }
        first->hurdleSubtype = *hurdle;
        first->toolSubtype = *tool;
        first->needToolAmount = *amount;
    }
}

bool CSNGCatOutObjMgr::get_clearing_objs()
{
    const RequestParams params(shownCafeId());
    CurlApi api;
    // A failed read keeps the presence the entries hold (on the first read: every obstacle of the
    // layout), so a lost answer never brings back obstacles that were cleared.
    if (!api.easyCmdCurlByPost("outcafe_objs", "get_clearing_objs", params.text(), false) || api.getResult() != 1)
        return false;
    ReadScript_get_clearing_objs(api.getResponseXml().c_str());
    return true;
}

void CSNGCatOutObjMgr::ReadScript_get_clearing_objs(const char* answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* root = doc.top();
    if (!root || doc.result() == -1)
        return;
    std::unordered_map<int, DummyObj_Info*> firstOf;
    for (const auto& entry : m_dummies)
        firstOf.emplace(entry->clearingIndex, entry.get());
    int16_t count = 0;
    if (AnswerDocument::Node* info = root->first_node("ClearingInfo")) {
        const char* objs = first_attributeChar(info, "OBJS");
        const std::string_view text = objs ? std::string_view(objs) : std::string_view();
        // A text shorter than 320 characters says nothing of the indexes past its end: their
        // entries keep the presence they have.
        const std::size_t length = std::min(text.size(), kPresenceLength);
        for (std::size_t i = 0; i < length; ++i) {
            const auto it = firstOf.find(static_cast<int>(i) + 1);
            if (it == firstOf.end())
                continue;
            if (text[i] == '0') {
                it->second->present = 1;
            } else {
                it->second->present = 0;
                ++count;
            }
        }
    }
    if (!onFriendMap())
        if (CSNGUser* user = appApi().CZQGameLayer.getUser())
            user->setClearingCount(count);
}

void CSNGCatOutObjMgr::Create_OutMap_Dummy()
{
    get_clearing_objs();
    const int cafe = static_cast<int>(shownCafeId());
    for (std::size_t i = 0; i < m_dummies.size(); ++i) {
        DummyObj_Info* entry = m_dummies[i].get();
        if (entry->hurdleSubtype == 0 || !entry->present)
            continue;
        engine::RefPtr<CSNGOutObjectInfo> info(new CSNGOutObjectInfo());
        info->release(); // the RefPtr holds the only reference until the object keeps it
        info->setObjsId(CSNGCatOut_DummyObj::kFirstId + static_cast<int32_t>(i));
        info->setCafeId(cafe);
        info->setMapPos(entry->tile);
        info->setObjType(CSNGCatOutObj::kTypeDummy);
        info->setObjSubType(entry->hurdleSubtype);
        info->setObjSpriteFrame(0);
        CreateObject(info.get(), entry);
    }
}
