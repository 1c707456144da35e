/*
 * Turns a cafe-map answer into map layers, then answers questions about the objects standing on
 * them. ReadServerScriptInfo walks the BaseMapInfo elements, readLayer fills one record from each,
 * and CreateMapLayer builds a layer from that record and files it under the record's index. Later
 * calls work on those filed layers: they combine or forward over the whole set, stop at the first
 * layer that answers, or ask the first layer alone. Object texts come from the login answers kept
 * by the option window, unless the game layer reports a reset, and three of them are given up once
 * a layer has been made.
 */
#include "world/CSNGBaseMapMgr.h"

#include <climits>
#include <cstdio>
#include <vector>

#include <rapidxml/rapidxml.hpp>

#include "data/XmlAttr.h"
#include "net/AnswerDocument.h"
#include "net/KeptLoginAnswers.h"
#include "app/AppApi.h"
#include "hud/HudApi.h"
#include "world/ClampedInt.h"
#include "world/CZQPathFinder.h"

namespace {

// Not an owner: the constructor points it at the new manager, and the destructor clears it only
// while it still points at the one being destroyed.
CSNGBaseMapMgr* g_shown = nullptr;

// Answer numbers are decimals truncated toward zero.
int intAttr(rapidxml::xml_node<char>* node, const char* name)
{
    return clampedInt(first_attributeVal(node, name), INT_MIN, INT_MAX);
}

uint32_t unsignedAttr(rapidxml::xml_node<char>* node, const char* name)
{
    return attributeAs<uint32_t>(node, name);
}

// Building a std::string from a null pointer is undefined, so a null text becomes an empty string
// here.
std::string keptText(const char* text) { return text ? std::string(text) : std::string(); }

} // namespace

CSNGBaseMapMgr::CSNGBaseMapMgr(int mapIndex) : m_mapIndex(mapIndex)
{
    setShown(this);
}

CSNGBaseMapMgr::~CSNGBaseMapMgr()
{
    // A newer manager may have taken this place already; without the comparison, destroying the
    // older one would hide the newer one.
    if (g_shown == this)
        g_shown = nullptr;
    // The layers go after the pointer is cleared, so code run by their destruction cannot reach
    // this manager through getShown().
    m_layers.clear();
}

CSNGBaseMapMgr* CSNGBaseMapMgr::getShown() { return g_shown; }

void CSNGBaseMapMgr::setShown(CSNGBaseMapMgr* mgr)
{
    g_shown = mgr;
}

// Map 3 and layer 1 give "Data/BaseMap0003_001.xml" and then "Data/Org_BaseMap0003_001.xml". The
// widths only pad, so a larger number keeps all its digits, and two full-length ints still fit the
// 64 bytes.
std::string CSNGBaseMapMgr::resetFileName(int mapIndex, int layerIndex)
{
    char name[64];
    std::snprintf(name, sizeof name, "Data/BaseMap%04d_%03d.xml", mapIndex, layerIndex);
    std::string path(name);
    const std::size_t slash = path.find('/');
    if (slash != std::string::npos)
        path.replace(slash, 1, "/Org_");
    return path;
}

// True does not promise a layer: an empty BaseMap gives true, and so does a layer that fails to
// initialise. Layers filed earlier are not cleared first. The nodes belong to `doc`, so they may
// be used only inside this call.
bool CSNGBaseMapMgr::ReadServerScriptInfo(const char* text)
{
    AnswerDocument doc;
    if (!doc.parse(text))
        return false;
    rapidxml::xml_node<char>* root = doc.top();
    if (!root)
        return false;
    // Only -1 counts as a refusal; other results go on to the BaseMap lookup.
    if (intAttr(root, "Result") == -1)
        return false;
    rapidxml::xml_node<char>* baseMap = root->first_node("BaseMap");
    if (!baseMap)
        return false;
    for (rapidxml::xml_node<char>* info = baseMap->first_node("BaseMapInfo"); info;
         info = info->next_sibling("BaseMapInfo"))
        readLayer(info);
    return true;
}

void CSNGBaseMapMgr::readLayer(rapidxml::xml_node<char>* info)
{
    // This reference lasts to the end of the function, so the record is alive throughout
    // CreateMapLayer.
    engine::RefPtr<CBaseMapInfo> record(new CBaseMapInfo());
    record->release();  // the RefPtr holds the only reference
    record->setIndex(intAttr(info, "Index"));
    record->setCafeId(intAttr(info, "CafeId"));
    const float x = static_cast<float>(intAttr(info, "X"));
    const float y = static_cast<float>(intAttr(info, "Y"));
    record->setMapPos(engine::Point(x, y));
    record->setIsObjFile(intAttr(info, "ObjFile") != 0);

    // The index must be set before this point because the reset file name is built from it. A
    // reset sets only the map object file. With neither a reset nor kept answers, all four texts
    // stay as the record was constructed.
    if (appApi().CZQGameLayer.getIsReset()) {
        record->setMapObjFile(resetFileName(m_mapIndex, record->getIndex()));
    } else if (const KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers()) {
        record->setMapObjFile(keptText(kept->getServerObject()));
        record->setMapOutObjFile(keptText(kept->getServerOutObject()));
        record->setMapLightObjFile(keptText(kept->getServerLightObject()));
        record->setLandMarkFile(keptText(kept->getServerLandmarkInfo()));
    }

    record->setFloorType(intAttr(info, "FloorSub"));
    record->setFloorSpriteFrame(intAttr(info, "Frame"));
    record->setWallSubType(intAttr(info, "WallSub"));
    record->setWallFrameIndex(intAttr(info, "WallFrame"));
    record->setWidth(intAttr(info, "Width"));
    record->setHeight(intAttr(info, "Height"));
    record->setType(intAttr(info, "Type"));
    record->setExpansionTime(unsignedAttr(info, "UT"));
    record->setServerTime(unsignedAttr(info, "CT"));
    // The cast keeps the low 8 bits, so 255 is the largest value that arrives unchanged; the two
    // grades below keep 16 bits, up to 65535.
    record->setExpandFromAnswer(static_cast<uint8_t>(unsignedAttr(info, "Expand")));
    record->setFlowerpotGrade(static_cast<uint16_t>(unsignedAttr(info, "BExpand")));
    record->setLandMarkGrade(static_cast<uint16_t>(unsignedAttr(info, "TExpand")));

    // The result is not used: a layer that fails is left out and the caller's loop goes on with
    // the next element.
    CreateMapLayer(record.get());
}

bool CSNGBaseMapMgr::CreateMapLayer(CBaseMapInfo* record)
{
    if (!record)
        return false;
    auto* layer = new CSNGBaseMapLayer();
    // After a failed init the reference is still the creator's, so the layer is deleted directly;
    // after a successful one a delete here would free it under the pool.
    if (!layer->init()) {  // a successful init hands the creator's reference to the pool
        delete layer;
        return false;
    }
    layer->CreateBaseMap(record);
    // Filed only after CreateBaseMap, so the queries never meet a layer that has not been given
    // its record.
    m_layers.set(record->getIndex(), layer);

    // The record took its own string copies in readLayer, so the kept texts can go. They therefore
    // serve one created layer, and later elements of the same answer no longer get them. The
    // landmark text is not cleared and stays available.
    if (KeptLoginAnswers* kept = hudApi().CSNGOptionWnd.getKeptAnswers()) {
        kept->setServerObject(std::nullopt);
        kept->setServerOutObject(std::nullopt);
        kept->setServerLightObject(std::nullopt);
    }
    return true;
}

CSNGBaseMapLayer* CSNGBaseMapMgr::getMapLayer(int index) const { return m_layers.get(index); }

// First means first in the dictionary's iteration order; an empty dictionary gives null, which the
// callers test.
CSNGBaseMapLayer* CSNGBaseMapMgr::firstLayer() const
{
    return m_layers.empty() ? nullptr : m_layers.begin()->second;
}

// Each layer is finished before the next begins, so an earlier layer places its objects while a
// later one may still lack its floor.
void CSNGBaseMapMgr::SetMapLayerFloor()
{
    for (const auto& [index, layer] : m_layers) {
        layer->CreateFloor();
        layer->SetInnerObject();
    }
}

// The new size reaches main-type layers only. A layer without a record is handled like an inner
// one.
void CSNGBaseMapMgr::SetResizeAllMap(int width, int height)
{
    for (const auto& [index, layer] : m_layers) {
        const CBaseMapInfo* record = layer->getMapInfo();
        if (record && record->getType() == CBaseMapInfo::kMainLayerType)
            layer->CreateResizeFloor(width, height);
        else
            layer->CreateInnerResizeFloor();
    }
}

CSNGBaseMapLayer* CSNGBaseMapMgr::getChoiceMapLayer(engine::Point tile) const
{
    for (const auto& [index, layer] : m_layers)
        if (layer->IsCheckMyRect(tile))
            return layer;
    return nullptr;
}

CSNGBaseMapLayer* CSNGBaseMapMgr::getChoiceMapOuterLayer() const
{
    for (const auto& [index, layer] : m_layers)
        if (layer->getMapInfo() && layer->getMapInfo()->getType() == CBaseMapInfo::kMainLayerType)
            return layer;
    return nullptr;
}

int CSNGBaseMapMgr::getObjectCount(int type, int subtype, int frame) const
{
    int sum = 0;
    for (const auto& [index, layer] : m_layers)
        sum += layer->getObjectCount(type, subtype, frame);
    return sum;
}

// The layers' own results are added up; nothing is compared between layers.
int CSNGBaseMapMgr::getDifferentObjectCount(int type, int subtype, int frame) const
{
    int sum = 0;
    for (const auto& [index, layer] : m_layers)
        sum += layer->getDifferentObjectCount(type, subtype, frame);
    return sum;
}

std::optional<MapObjectView> CSNGBaseMapMgr::getObject(int type, int subtype, int frame) const
{
    // The first layer that has one answers; a later layer without one must not hide it.
    for (const auto& [index, layer] : m_layers)
        if (std::optional<MapObjectView> found = layer->getObject(type, subtype, frame))
            return found;
    return std::nullopt;
}

float CSNGBaseMapMgr::getInnerObjQscoreSum() const
{
    float sum = 0;
    for (const auto& [index, layer] : m_layers)
        sum += layer->getInnerObjQscoreSum();
    return sum;
}

// With z orders 5, 8 and 8 over three layers the second one's object wins, because only a strictly
// higher z replaces the best so far.
engine::Node* CSNGBaseMapMgr::getChoiceObject(engine::Point point) const
{
    engine::Node* best = nullptr;
    for (const auto& [index, layer] : m_layers) {
        engine::Node* found = layer->getSearchObject(point);
        if (found && (!best || found->getZOrder() > best->getZOrder()))
            best = found;
    }
    return best;
}

// Only the layer that holds the tile is searched; when it has no match, the other layers are not
// tried.
engine::Node* CSNGBaseMapMgr::getObjectAtPosition(engine::Point tile, int type, bool sameType, engine::Node* except) const
{
    CSNGBaseMapLayer* layer = getChoiceMapLayer(tile);
    return layer ? layer->getSearchTileObject(tile, type, sameType, except) : nullptr;
}

engine::Node* CSNGBaseMapMgr::getRugObjectAtPosition(engine::Point tile, int exceptId) const
{
    CSNGBaseMapLayer* layer = getChoiceMapLayer(tile);
    return layer ? layer->getSearchTileRugObject(tile, exceptId) : nullptr;
}

void CSNGBaseMapMgr::CheckPossbleObject(bool showText)
{
    for (const auto& [index, layer] : m_layers)
        layer->CheckPossbleObject(showText);
}

void CSNGBaseMapMgr::updateObject(bool flag)
{
    for (const auto& [index, layer] : m_layers)
        layer->updateObject(flag);
}

// --- attraction objects ---
bool CSNGBaseMapMgr::getChoiceAttObject(engine::Node* pet, int flag)
{
    for (const auto& [index, layer] : m_layers) {
        if (layer->getAttractionObj(pet, flag) != 0)
            return true;
    }
    return false;
}

void CSNGBaseMapMgr::AttrIconReset(int petIndex)
{
    for (const auto& [index, layer] : m_layers)
        layer->AttrIconReset(petIndex);
}

bool CSNGBaseMapMgr::setSystemNavi(int type, int subtype, CZQBaseSprite* arrow, int frame)
{
    for (const auto& [index, layer] : m_layers)
        if (layer->setSystemNavi(type, subtype, arrow, frame))
            return true;
    return false;
}

void CSNGBaseMapMgr::OutOfAttrPet(engine::Node* pet)
{
    for (const auto& [index, layer] : m_layers)
        layer->OutOfAttrPet(pet);
}
// --- end of attraction objects ---

void CSNGBaseMapMgr::setReObjectKey(engine::Node* object)
{
    for (const auto& [index, layer] : m_layers)
        layer->setReObjectKey(object);
}

void CSNGBaseMapMgr::setReOutObjectKey(engine::Node* object)
{
    for (const auto& [index, layer] : m_layers)
        layer->setReOutObjectKey(object);
}

engine::Node* CSNGBaseMapMgr::getEnableChair() const
{
    CSNGBaseMapLayer* layer = firstLayer();
    return layer ? layer->getEnableChair() : nullptr;
}

std::optional<MapObjectView> CSNGBaseMapMgr::getTile(int excludeId, engine::Point tile) const
{
    CSNGBaseMapLayer* layer = firstLayer();
    return layer ? layer->getTile(excludeId, tile) : std::nullopt;
}

std::optional<MapObjectView> CSNGBaseMapMgr::getWall(int excludeId, engine::Point tile) const
{
    CSNGBaseMapLayer* layer = firstLayer();
    return layer ? layer->getWall(excludeId, tile, true) : std::nullopt;
}

// `name` is the manager's method and `call` the layer's; they are separate because getOven
// forwards to getSnackOven. Without layers the result is empty.
#define FORWARD_TO_FIRST(name, call)                                                              \
    std::optional<MapObjectView> CSNGBaseMapMgr::name() const                                  \
    {                                                                                          \
        CSNGBaseMapLayer* layer = firstLayer();                                                \
        return layer ? layer->call() : std::nullopt;                                           \
    }
FORWARD_TO_FIRST(getDoor, getDoor)
FORWARD_TO_FIRST(getMailBox, getMailBox)
FORWARD_TO_FIRST(getAlbum, getAlbum)
FORWARD_TO_FIRST(getRankingObj, getRankingObj)
FORWARD_TO_FIRST(getCounter, getCounter)
FORWARD_TO_FIRST(getMixer, getMixer)
FORWARD_TO_FIRST(getSnackBooth, getSnackBooth)
FORWARD_TO_FIRST(getOven, getSnackOven)
FORWARD_TO_FIRST(getFridge, getFridge)
#undef FORWARD_TO_FIRST
