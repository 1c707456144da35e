// Committing a picked object: the check once more, the charge or count, the server, and the
// object settled in its layer, its depth and the path grid. The move, turn and exchange requests
// are blocking: each answer is read here, next to its request.
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "app/AppApi.h"
#include "cafe/CafeApi.h"
#include "data/CZQLocalizaion.h"
#include "data/FormatCheck.h"
#include "data/ObjData.h"
#include "data/XmlAttr.h"
#include "engine/render/TMXLayer.h"
#include "engine/render/TMXTiledMap.h"
#include "events/EventsApi.h"
#include "guests/GuestsApi.h"
#include "hud/HudApi.h"
#include "net/AnswerDocument.h"
#include "net/CZQPacketSender.h"
#include "outside/OutsideApi.h"
#include "pets/PetsApi.h"
#include "player/CSNGObjectInfo.h"
#include "player/CSNGUser.h"
#include "player/UserData.h"
#include "quests/QuestsApi.h"
#include "ui/CZQWndControler.h"
#include "ui/UiApi.h"
#include "ui/ZQSeverLodingBar.h"
#include "world/CSNGBaseMapLayer.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/CZQPathFinder.h"
#include "world/MapObjectView.h"
#include "world/VAZPanZoomLayer.h"
#include "world/WorldApi.h"

using engine::Point;

namespace {

// Record types (and the attraction's row type) the commit treats apart.
constexpr int kTypePetToy = 2;
constexpr int kTypeTable = 10;
constexpr int kTypeChair = 11;
constexpr int kTypeAttraction = 73;
constexpr int kTypeLandmarkSide = 76;
// Fixed z-orders of the kinds that stand outside the depth sort.
constexpr int kZFloor = 3;
constexpr int kZWall = 4;
constexpr int kZRugOrDoor = 5;
constexpr int kZWallHung = 6;

// Message texts.
constexpr int kTextChairTitle = 126;
constexpr int kTextChairBody = 127;
constexpr int kTextLimitTitle = 267;
constexpr int kTextLimitBody = 268; // "%d" placed of at most "%d"
constexpr int kTextShortOfCash = 276;
constexpr int kTextRefusedSpot = 303;
// The portrait of the picture message box.
constexpr int kRefusedPortrait = 0;
// A language text formatted with numbers fits this buffer.
constexpr std::size_t kTextCapacity = 1024;
// The language whose limit text names the maximum first.
constexpr const char* kMaxFirstLanguage = "Language_fa";

constexpr int kCurrencyGold = 19;
// The gauge kind shown while an inventory take-out goes to the server.
constexpr uint8_t kGaugeOutInven = 4;
// During this tutorial quest the first purchase is not charged in ribbons.
constexpr int kFreePurchaseQuest = 28;
// The monthly-event mission of a finished redesign.
constexpr int kMissionRedesign = 7;

// The tile layer of the map that the tile maths read.
constexpr const char* kTileLayerName = "Layer 0";

// The mirrors remembered at pick-up, when none was.
constexpr int kNoSelectMirror = -1;
constexpr uint8_t kNoMirror = 255;

// What a blocking answer said. A Result of 1 counts only when the request completed and the
// answer passed the central check.
enum class Outcome { Done, Refused, Other, NoAnswer };

Outcome outcomeOf(const CZQPacketSender& sender)
{
    if (!sender.getSucceeded())
        return Outcome::NoAnswer;
    if (sender.getResult() == 1)
        return Outcome::Done;
    if (sender.getResult() == 0)
        return Outcome::Refused;
    return Outcome::Other;
}

// How a commit ended: settled (and maybe sent), stopped with the object left as it was, or
// stopped before anything went out for an object that is not on the server yet.
enum class CommitEnd { Settled, Stopped, StoppedUnsent };

UserData* playerRecord()
{
    CSNGUser* user = appApi().CZQGameLayer.getUser();
    return user ? user->getUserData() : nullptr;
}

int cafeId()
{
    const UserData* record = playerRecord();
    return record ? static_cast<int>(record->getCafeId()) : static_cast<int>(appApi().CZQGameLayer.getCafeId());
}

void messageBox(const std::string& title, const std::string& body)
{
    uiApi().CZQWndControler.VAZMessageBox(title, body, 0, nullptr, nullptr);
}

void refusedSpotBox()
{
    if (CZQWndControler* windows = CZQWndControler::sharedUIController())
        windows->VAZImageMessageBox(kRefusedPortrait, text(kTextRefusedSpot).c_str(), nullptr, nullptr);
}

void connectionFailed() { uiApi().CZQWndControler.fnPopUpGameServerConnectFail(); }

void hidePlacementBar(engine::Node* object, bool outside)
{
    if (CZQWndControler* windows = CZQWndControler::sharedUIController())
        windows->SetPutObjectWnd(false, Point(), object, VAZPanZoomLayer::kPutNone, outside);
}

// The count-limit text with both numbers; the plain text when its pattern does not take them.
std::string limitText(int first, int second)
{
    const std::string pattern = text(kTextLimitBody);
    return formatChecked(pattern, kTextCapacity, "VAZPanZoomLayer limit", first, second).value_or(pattern);
}

// Cash and gold of the player; 0 without a record.
uint32_t playerCash()
{
    const UserData* record = playerRecord();
    return record ? record->getCash() : 0;
}
uint32_t playerGold()
{
    const UserData* record = playerRecord();
    return record ? record->getGold() : 0;
}

// A row's gold price; a negative one counts as none.
uint32_t goldPrice(const ObjData& row) { return row.getGold() > 0 ? static_cast<uint32_t>(row.getGold()) : 0; }

// Whether the player can pay a bought object's price; shows why not. A row without any price is
// no purchase at all.
enum class Price { Payable, Short, None };

Price checkPrice(const ObjData& row)
{
    if (row.getCash() != 0) {
        if (questsApi().CSNGNew_QuestMgr.getCurrentQuestIndex(0) != kFreePurchaseQuest && playerCash() < row.getCash()) {
            messageBox(text(kTextShortOfCash), text(kTextShortOfCash));
            return Price::Short;
        }
        return Price::Payable;
    }
    const uint32_t gold = goldPrice(row);
    if (gold == 0)
        return Price::None;
    if (playerGold() < gold) {
        if (CZQWndControler* windows = CZQWndControler::sharedUIController())
            windows->fnCheckCashGold(kCurrencyGold, static_cast<int>(gold));
        return Price::Short;
    }
    return Price::Payable;
}

bool isPiece(int type) { return type == VAZPanZoomLayer::kTypeWall || type == VAZPanZoomLayer::kTypeFloor; }

bool isLandmarkPiece(int type)
{
    return type == VAZPanZoomLayer::kTypeLandmarkBack || type == VAZPanZoomLayer::kTypeLandmarkBase ||
           type == kTypeLandmarkSide;
}

// The tile whose location a node stands on: getLocationFromTilePos undone.
Point tileAtLocation(const VAZPanZoomLayer& view, Point location)
{
    const engine::TMXTiledMap* map = view.getTileMap();
    const engine::TMXLayer* layer = map ? map->layerNamed(kTileLayerName) : nullptr;
    if (!layer)
        return {};
    const engine::Size t = map->getTileSize();
    const engine::Size l = layer->getLayerSize();
    if (t.width <= 0 || t.height <= 0)
        return {};
    const float px = location.x + view.getMapOffset().x - t.width / 2;
    const float py = location.y + view.getMapOffset().y;
    const float difference = 2 * px / t.width - l.width + 1;     // x - y
    const float sum = 2 * l.height - 2 - 2 * py / t.height;       // x + y
    return {std::round((sum + difference) / 2), std::round((sum - difference) / 2)};
}

// The picked object back on its pick-up tile with its pick-up mirror.
void restoreToPickUp(VAZPanZoomLayer& view, engine::Node* node, PlaceableObject& object)
{
    object.getObjInfo()->setMapPos(view.getSelectObjPos());
    node->setPosition(view.getLocationFromTilePos(view.getSelectObjPos()));
    view.setSelectObjDisablePos(Point());
    // -1: no mirror was remembered, and setMirrorEffrct would read it as a toggle.
    if (view.getSelectObjMirror() != kNoSelectMirror)
        object.setMirrorEffrct(view.getSelectObjMirror());
    view.setSelectObjMirror(kNoSelectMirror);
}

// The same after a refused turn, with the mirror the object had when it was picked.
void restoreAfterTurn(VAZPanZoomLayer& view, engine::Node* node, PlaceableObject& object)
{
    object.getObjInfo()->setMapPos(view.getSelectObjPos());
    node->setPosition(view.getLocationFromTilePos(view.getSelectObjPos()));
    view.setSelectObjDisablePos(Point());
    if (view.getnMirror() != kNoMirror)
        object.setMirrorEffrct(view.getnMirror());
    view.setnMirror(kNoMirror);
    hudApi().CSNGPutObjectWnd.setCheckBtn(true);
}

// The new server id of a turned piece; 0 when the answer names none.
uint32_t turnedId(const std::string& answer)
{
    AnswerDocument doc;
    doc.parseFromFirstTag(answer);
    AnswerDocument::Node* root = doc.top();
    AnswerDocument::Node* info = root ? root->first_node("ObjectInfo") : nullptr;
    if (!info)
        return 0;
    const double index = first_attributeVal(info, "Index");
    if (!(index >= 1) || index > static_cast<double>(UINT32_MAX))
        return 0;
    return static_cast<uint32_t>(index);
}

// The exchange of a floor or wall piece with the piece of its type on its new tile, which goes
// to the placeholder's tile. Null answer: no such piece, nothing sent.
struct Exchange {
    engine::Node* other = nullptr;
    Point placeholderTile;
    std::optional<Outcome> outcome;
};

Exchange sendExchange(VAZPanZoomLayer& view, engine::Node* node, const CSNGObjectInfo& info)
{
    Exchange out;
    out.other = view.getObjectAtPosition(info.getMapPos(), info.getObjType(), true, node);
    auto* other = dynamic_cast<PlaceableObject*>(out.other);
    if (!other || !other->getObjInfo())
        return out;
    if (engine::Node* placeholder = view.getChildByTag(VAZPanZoomLayer::kTagPiecePlaceholder))
        out.placeholderTile = tileAtLocation(view, placeholder->getPosition());
    const CSNGObjectInfo& o = *other->getObjInfo();
    const CZQPacketSender* sender = CZQPacketSender::getPacketSender()->update_incafe_obj(
        cafeId(), static_cast<int>(info.getObjsId()), info.getMapPos().x, info.getMapPos().y, info.getObjType(),
        info.getObjSubType(), info.getObjSpriteFrame(), info.getMirror(), info.getCropObjId(),
        static_cast<int>(out.placeholderTile.x), static_cast<int>(out.placeholderTile.y), o.getObjSubType(),
        o.getObjSpriteFrame());
    out.outcome = outcomeOf(*sender);
    // A refusal stops the commit with its box; a done exchange moved the other piece too.
    if (out.outcome == Outcome::Refused)
        refusedSpotBox();
    else if (out.outcome == Outcome::Done)
        other->getObjInfo()->setMapPos(out.placeholderTile);
    return out;
}

// The move requests of a picked object that was already placed (putType 0 and 1). Returns
// nullopt when a refusal stopped the commit (text 303), else whether the move went through.
std::optional<bool> commitMove(VAZPanZoomLayer& view, engine::Node* node, PlaceableObject& object)
{
    CSNGObjectInfo& info = *object.getObjInfo();
    const int type = info.getObjType();
    const bool unbatched = node->getTag() == VAZPanZoomLayer::kTagPickedUnbatched;
    CZQPacketSender* sender = CZQPacketSender::getPacketSender();
    bool moved = false;

    if (unbatched && isPiece(type)) {
        const Exchange exchange = sendExchange(view, node, info);
        if (exchange.outcome == Outcome::Refused)
            return std::nullopt;
        if (exchange.outcome == Outcome::Done) {
            moved = true;
        } else if (exchange.outcome) {
            // Only a 1 is the server's yes: any other answer puts the piece back.
            restoreToPickUp(view, node, object);
        }
    } else if (unbatched) {
        // A generated object becomes a placed one only by being turned.
        if (info.getMirror() != view.getnMirror()) {
            sender->rotate_tile_incafe_obj(cafeId(), info.getMapPos().x, info.getMapPos().y, type, info.getObjSubType(),
                                           info.getObjSpriteFrame(), info.getMirror());
            // Without an id of its own the object could only be filed under 0.
            const uint32_t id = outcomeOf(*sender) == Outcome::Done ? turnedId(sender->getResponseXml()) : 0;
            if (id != 0) {
                node->setTag(-1);
                info.setObjsId(id);
                if (CSNGBaseMapMgr* map = view.getMapMgr())
                    map->setReObjectKey(node);
                moved = true;
            } else {
                restoreAfterTurn(view, node, object);
            }
        }
    } else if (isPiece(type)) {
        const Exchange exchange = sendExchange(view, node, info);
        if (exchange.outcome == Outcome::Refused)
            return std::nullopt;
        if (exchange.outcome == Outcome::Done) {
            moved = true;
        } else if (exchange.outcome == Outcome::Other) {
            // The server kept the pieces where they were: the picked one goes back to its place.
            info.setMapPos(exchange.placeholderTile);
            node->setPosition(view.getLocationFromTilePos(exchange.placeholderTile));
            moved = true;
        } else if (exchange.outcome == Outcome::NoAnswer) {
            restoreToPickUp(view, node, object);
        }
    } else if (isLandmarkPiece(type)) {
        // The landmark's pieces keep their plots on the server.
        moved = true;
    } else {
        sender->update_incafe_obj(cafeId(), static_cast<int>(info.getObjsId()), info.getMapPos().x, info.getMapPos().y,
                                  type, info.getObjSubType(), info.getObjSpriteFrame(), info.getMirror(),
                                  info.getCropObjId(), 0, 0, 0, 0);
        const Outcome outcome = outcomeOf(*sender);
        if (outcome == Outcome::Refused) {
            refusedSpotBox();
            return std::nullopt;
        }
        if (outcome == Outcome::Done)
            moved = true;
        else
            restoreToPickUp(view, node, object);
    }

    // The object an exchange moved aside takes the picked object's old tile.
    auto* aside = dynamic_cast<PlaceableObject*>(view.getExchangeObject());
    const Point pickUp = view.getSelectObjPos();
    if (aside && aside->getObjInfo() && pickUp.x != 0 && pickUp.y != 0 && !isPiece(type)) {
        CSNGObjectInfo& a = *aside->getObjInfo();
        sender->update_incafe_obj(cafeId(), static_cast<int>(a.getObjsId()), pickUp.x, pickUp.y, a.getObjType(),
                                  a.getObjSubType(), a.getObjSpriteFrame(), a.getMirror(), a.getCropObjId(), 0, 0, 0, 0);
        const Outcome outcome = outcomeOf(*sender);
        if (outcome == Outcome::Refused) {
            refusedSpotBox();
            return std::nullopt;
        }
        if (outcome == Outcome::Done)
            a.setMapPos(pickUp);
    }
    return moved;
}

// The object stands where its record says: its layer, its depth, the path grid.
bool settle(VAZPanZoomLayer& view, engine::Node* node, PlaceableObject& object)
{
    CSNGObjectInfo& info = *object.getObjInfo();
    CSNGBaseMapMgr* map = view.getMapMgr();
    CSNGBaseMapLayer* layer = map ? map->getChoiceMapLayer(info.getMapPos()) : nullptr;
    if (!layer)
        layer = view.getMainMapLayer();
    if (!layer)
        return false;
    if (layer->getIndex() != object.getLayerIndex()) {
        if (object.getLayerIndex() >= 0 && map)
            if (CSNGBaseMapLayer* old = map->getMapLayer(object.getLayerIndex()))
                old->DeleteInnerObject(static_cast<int>(info.getObjsId()));
        object.setLayerIndex(layer->getIndex());
        if (node->getTag() != VAZPanZoomLayer::kTagPickedUnbatched)
            layer->SetAddObject(node);
    }
    object.setPutSelectOpacity();
    view.setBeforeInstallObject(node);

    int fixedZ = -1;
    switch (info.getObjType()) {
    case VAZPanZoomLayer::kTypeFloor: fixedZ = kZFloor; break;
    case VAZPanZoomLayer::kTypeWall: fixedZ = kZWall; break;
    case VAZPanZoomLayer::kTypeRug:
    case VAZPanZoomLayer::kTypeDoor: fixedZ = kZRugOrDoor; break;
    case VAZPanZoomLayer::kTypeWallHung:
    case VAZPanZoomLayer::kTypeMenuBoard:
    case VAZPanZoomLayer::kTypeRankingBoard: fixedZ = kZWallHung; break;
    default: break;
    }
    if (fixedZ < 0)
        view.ReorderZNode(node, info.getMapPos(), info.getMirror());
    else if (node->getParent() == &view)
        view.reorderChild(node, fixedZ);

    view.setEdgeScrollDir(VAZPanZoomLayer::kEdgeNone);
    view.setPlacementActive(false);
    view.SetMapOpacity(255);
    view.SetPathFinderAll();
    if (map)
        map->CheckPossbleObject(true);
    return true;
}

// A bought object's placement goes on with the next copy of its kind while the map takes one.
bool nextPurchaseFits(VAZPanZoomLayer& view, const CSNGObjectInfo& info, const ObjData& row)
{
    if (row.getMaxObjCount() <= 1)
        return false;
    if (row.getType() == kTypeTable && view.CheckTableCnt())
        return false;
    if (row.getType() == kTypeChair && view.CheckChairCnt())
        return false;
    CSNGBaseMapMgr* map = view.getMapMgr();
    if (row.getType() != kTypeTable && row.getMaxObjCount() != 0 && map &&
        map->getObjectCount(info.getObjType(), info.getObjSubType(), info.getObjSpriteFrame()) >= row.getMaxObjCount())
        return false;
    if (row.getType() == VAZPanZoomLayer::kTypeWall && !view.CheckPutDoor())
        return false;
    return true;
}

CommitEnd commitPicked(VAZPanZoomLayer& view)
{
    engine::RefPtr<engine::Node> node(view.getSelectObject());
    auto* object = dynamic_cast<PlaceableObject*>(node.get());
    if (!object || !object->getObjInfo())
        return CommitEnd::Stopped;
    CSNGObjectInfo& info = *object->getObjInfo();
    const ObjData* row = object->getObjData();
    const uint8_t putType = view.getPutType();
    const bool placing = putType == VAZPanZoomLayer::kPutBought || putType == VAZPanZoomLayer::kPutInventory;

    // Judged even under the input lock: a blocked spot is never committed as free.
    if (!view.CheckPutObject(false, true)) {
        if (placing) {
            // A bought or stored object has no valid tile to go back to.
            hudApi().CSNGPutObjectWnd.setCheckBtn(false);
            return CommitEnd::StoppedUnsent;
        }
        restoreToPickUp(view, node.get(), *object);
        hudApi().CSNGPutObjectWnd.setCheckBtn(true);
    }

    if (info.getObjType() == kTypeChair && !object->checkChairCount()) {
        messageBox(text(kTextChairTitle), text(kTextChairBody));
        view.setcontinuePlace(true);
        return placing ? CommitEnd::StoppedUnsent : CommitEnd::Stopped;
    }
    if ((info.getObjType() == kTypePetToy || (row && row->getType() == kTypeAttraction)) &&
        petsApi().CZQPetMgr.getSearchPetAtIndex(info.getCropObjId()))
        restoreToPickUp(view, node.get(), *object);

    if (putType == VAZPanZoomLayer::kPutBought) {
        if (!row)
            return CommitEnd::StoppedUnsent;
        switch (checkPrice(*row)) {
        case Price::Short: return CommitEnd::StoppedUnsent;
        case Price::None: connectionFailed(); return CommitEnd::StoppedUnsent;
        case Price::Payable: break;
        }
        if (!object->ServerPostBuyObject()) {
            // The purchase took the object off the map already.
            view.DeleteObject();
            return CommitEnd::Stopped;
        }
    } else if (putType == VAZPanZoomLayer::kPutInventory) {
        if (!row)
            return CommitEnd::StoppedUnsent;
        const int count = cafeApi().CSNGCatInnerObjMgr.fnSearchObjCount(row->getType(), row->getSubtype(),
                                                                       row->getSpriteframe());
        // A MaxObjCount of 0 sets no limit (walls, floors, doors).
        if (row->getMaxObjCount() != 0 && count >= row->getMaxObjCount()) {
            messageBox(text(kTextLimitTitle), limitText(count, row->getMaxObjCount()));
            view.DeleteObject(node.get());
            return CommitEnd::Stopped;
        }
        ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(kGaugeOutInven, node.get(), object->getOutInvenCallback(),
                                                            false);
    } else if (info.getMapPos() != view.getSelectObjPos() || info.getMirror() != view.getnMirror()) {
        const std::optional<bool> moved = commitMove(view, node.get(), *object);
        if (!moved)
            return CommitEnd::Stopped;
        if (!*moved) {
            connectionFailed();
            return CommitEnd::Stopped;
        }
    }

    if (!settle(view, node.get(), *object))
        return CommitEnd::Stopped;

    switch (putType) {
    case VAZPanZoomLayer::kPutMove:
        view.RemoveStroke();
        view.DeleteObject();
        break;
    case VAZPanZoomLayer::kPutInventory:
        view.RemoveStroke();
        if (info.getObjType() == kTypePetToy || info.getObjType() == VAZPanZoomLayer::kTypeDoor)
            view.DeleteObject();
        else
            view.setcontinuePlace(false);
        break;
    case VAZPanZoomLayer::kPutBought:
        view.RemoveStroke();
        // The next copy of the same kind comes out beside this one while the map takes one; the
        // object just bought must never stay picked for a second purchase, so the placement ends
        // when no copy follows (or nothing answers the take-out).
        if (row && nextPurchaseFits(view, info, *row) && worldApi().VAZPanZoomLayer.TakeOutInvenObject.linked())
            worldApi().VAZPanZoomLayer.TakeOutInvenObject(&info, putType, true);
        else
            view.DeleteObject();
        break;
    default: break;
    }
    return CommitEnd::Settled;
}

} // namespace

void VAZPanZoomLayer::SetPutObjectPanLayer()
{
    if (m_selectObject)
        commitPicked(*this);
}

void VAZPanZoomLayer::SetPutOutObjectPanLayer()
{
    engine::RefPtr<engine::Node> object(m_selectOutObject);
    MapObjectView placed;
    if (!object || !outsideApi().CSNGCatOutObj.getMapObjectView(object.get(), placed))
        return;
    auto& outside = outsideApi().CSNGCatOutObj;
    const ObjData* row = placed.data;
    const int width = row ? row->getWorkspaceX() : 0;
    const int height = row ? row->getWorkspaceY() : 0;
    const bool free = CZQPathFinder::getInstance()->getIsOutMap_Enable(
        static_cast<int>(placed.mapPos.x), static_cast<int>(placed.mapPos.y), width, height, placed.mirror,
        row ? row->getType() : placed.type);

    if (!free) {
        if (m_putType == kPutBought || m_putType == kPutInventory) {
            // Nothing of it is on the server: it goes, and redesign ends with it.
            object->removeFromParentAndCleanup(true);
            RemoveStroke();
            hidePlacementBar(object.get(), true);
            m_selectOutObject = nullptr;
            m_placementActive = false;
            m_reDesign = false;
            CZQPathFinder::getInstance()->setting_Map_Area(false);
            hudApi().CSNGRedsignIconsWnd.clearEditMode();
            EndRedesignMode();
            return;
        }
        const Point pickUp = getSelectObjPos();
        outside.setMapPos(object.get(), pickUp);
        object->setPosition(getLocationFromTilePos(pickUp));
        setSelectObjDisablePos(Point());
        setSelectObjPos(Point());
        if (getSelectObjMirror() != kNoSelectMirror)
            outside.setMirrorEffrct(object.get(), getSelectObjMirror());
        setSelectObjMirror(kNoSelectMirror);
    }

    if (m_putType == kPutBought) {
        const Price price = row ? checkPrice(*row) : Price::None;
        if (price == Price::Short)
            return;
        if (price == Price::Payable)
            outside.ServerPostBuyObject(object.get());
    } else if (m_putType == kPutInventory) {
        if (row) {
            const int count =
                outsideApi().CSNGCatOutObjMgr.fnSearchOutObjCount(row->getType(), row->getSubtype(), row->getSpriteframe());
            if (row->getMaxObjCount() != 0 && count >= row->getMaxObjCount()) {
                const bool maxFirst = CZQLocalizaion::getCurrentLanguageName() == kMaxFirstLanguage;
                messageBox(text(kTextLimitTitle), maxFirst ? limitText(row->getMaxObjCount(), count)
                                                           : limitText(count, row->getMaxObjCount()));
                DeleteOutObject(object.get());
                return;
            }
        }
        ZQSeverLodingBar::getSeverLodingBar()->setLodingBar(kGaugeOutInven, object.get(),
                                                            outside.getOutInvenCallback(), false);
    } else {
        outside.getMapObjectView(object.get(), placed);
        if (placed.mapPos != getSelectObjPos() || placed.mirror != getnMirror())
            outside.update_outcafe_obj(object.get());
    }
    OutObjectBuyResult(1);
}

void VAZPanZoomLayer::EndRedesignMode()
{
    if (m_selectObject) {
        engine::RefPtr<engine::Node> object(m_selectObject);
        const bool placing = m_putType == kPutBought || m_putType == kPutInventory;
        // A bought or stored object that never reached the server has no place on the map.
        if (commitPicked(*this) == CommitEnd::StoppedUnsent && placing && object->getParent()) {
            DeleteObject(object.get());
            DeleteObject();
        }
        m_selectObject = nullptr;
        m_placementActive = false;
    }
    if (m_mapMgr)
        m_mapMgr->CheckPossbleObject(true);
    setPutType(kPutNone);
    setReDesign(false);
    hudApi().CZQHudInfoLayer.setVisible(true);
    hidePlacementBar(nullptr, false);
    hudApi().CSNGRedsignIconsWnd.setVisible(false);
    if (m_mapMgr)
        m_mapMgr->updateObject(true);
    AllPetStateChange(true, 1);
    SelectObjsArrayDelete_all();
    guestsApi().CZQGuestMgr.fnTeporaryStorageAllDelete(false);
    cafeApi().CSNGCatInnerObjMgr.Control_AnimationObj_Action(0, true);
    eventsApi().CZQMonthEventAdmin.fnCurrentMissionCountUp(kMissionRedesign, 1, 0, 0, 0, 0, 0);
}
