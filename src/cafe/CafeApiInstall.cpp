/*
 * Fills the CafeApi call table, so that callers reach cafe layers and their objects through links
 * instead of through the managers. Most links find a CSNGCatInnerObjMgr at call time, either by
 * layer node with cafe_layers::of or by layer number with cafe_layers::shown, and pass the call on
 * to it or to one of its objects. When no manager is found, a link does nothing or answers null,
 * zero, false or an empty result. installCafeApi is the entry point: it drops the old managers
 * first, then sets the links and runs the helper installers. The one piece of state kept here is
 * g_pass, the tile index that answers lookups while a seat check runs.
 */
#include "cafe/CafeApi.h"
#include "cafe/CafeApiInstall.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>

#include "cafe/CSNGCatInnerAnimationObj.h"
#include "cafe/CSNGCatInnerChairObj.h"
#include "cafe/CSNGCatInnerMagicObj.h"
#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerTableObj.h"
#include "cafe/CafeLayers.h"
#include "data/ObjData.h"
#include "ui/CZQWndControler.h"
#include "world/CSNGBaseMapMgr.h"
#include "world/MapObjectView.h"

namespace {

// Copies an object's current values into a view for callers outside the manager. The record is
// read without a check, so the object must already have one. Plain values such as id, frame and
// position are a snapshot, while data, node and info stay pointers to the live things and are good
// only as long as those exist.
MapObjectView viewOf(const CSNGCatInnerObj& object)
{
    MapObjectView v;
    const CSNGObjectInfo* info = object.getObjInfo();
    v.id = static_cast<int>(info->getObjsId());
    v.type = info->getObjType();
    v.subtype = info->getObjSubType();
    v.frame = info->getObjSpriteFrame();
    v.mirror = info->getMirror();
    v.mapPos = info->getMapPos();
    v.visible = object.isVisible();
    v.inInventory = object.getInven();
    v.data = object.getObjData();
    // The view carries a mutable node pointer although the object comes in as const; the cast
    // changes nothing here, but whoever uses the view can change the object through it.
    v.node = const_cast<CSNGCatInnerObj*>(&object);
    v.info = object.getObjInfo();
    return v;
}

// While a layer re-checks its seats, the tile lookups on it answer from an index made for that
// pass: nothing moves during a check, and every chair and table asks for up to four tiles.
struct TileIndex {
    // Entries compare by key alone. Objects on one tile therefore count as equal, which lets
    // equal_range return the whole tile and lets the stable sort keep their order.
    struct Entry {
        uint64_t key;
        CSNGCatInnerObj* object;
        bool operator<(const Entry& o) const { return key < o.key; }
    };
    // An index answers for this manager only; a lookup on another layer during the pass goes to
    // that layer's own manager.
    const CSNGCatInnerObjMgr* manager = nullptr;
    std::vector<Entry> entries;  // by tile, each tile's objects in dictionary order
};
// Innermost open pass, or null when none is open. It does not own the index: the token returned by
// openTilePass does.
TileIndex* g_pass = nullptr;

// Packs the bits of both coordinates into one integer, x in the upper half and y in the lower.
// Tile (1, 2) gives 0x3F800000 and 0x40000000, so the key is 0x3F80000040000000. The resulting
// order means nothing geometrically, since negative values sort after positive ones; it only has
// to bring equal tiles together.
uint64_t tileKey(engine::Point tile)
{
    // + 0 makes -0 the same key as 0, as the comparison of the lookup has it.
    const float x = tile.x + 0.0f;
    const float y = tile.y + 0.0f;
    uint32_t a = 0;
    uint32_t b = 0;
    std::memcpy(&a, &x, sizeof a);
    std::memcpy(&b, &y, sizeof b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// NaN is the one value that differs from itself. It equals no tile in a float comparison, yet two
// NaNs with the same bits would share a key, so such points are kept out both when the index is
// built and when it is searched.
bool isNumber(engine::Point p) { return p.x == p.x && p.y == p.y; }

// Finds the first object on a tile that passes the type filter, or null. Type 0 accepts any
// object; otherwise sameType decides between "is this type" and "is any other type". With type 5
// and sameType false, a tile holding objects of types 5 and 8 yields the one of type 8. When
// several objects fit, dictionary order decides.
CSNGCatInnerObj* indexedTileObj(const TileIndex& index, engine::Point tile, int type, bool sameType,
                                const CSNGCatInnerObj* skip)
{
    if (!isNumber(tile))
        return nullptr;
    // The probe entry needs no object because only keys are compared. An empty tile gives an empty
    // range and the loop does not run.
    const auto [first, last] = std::equal_range(index.entries.begin(), index.entries.end(),
                                                TileIndex::Entry{tileKey(tile), nullptr});
    for (auto it = first; it != last; ++it) {
        CSNGCatInnerObj* object = it->object;
        const CSNGObjectInfo* info = object->getObjInfo();
        // The excluded object is recognised by its id, not by its address, so any object with the
        // same id is passed over too. A skip object without a record excludes nothing.
        if (skip && skip->getObjInfo() && info->getObjsId() == skip->getObjInfo()->getObjsId())
            continue;
        if (type == 0 || (sameType ? info->getObjType() == type : info->getObjType() != type))
            return object;
    }
    return nullptr;
}

// The index of a manager's objects by tile, answering that manager's tile lookups until the
// token goes (passes nest: the one before is restored).
std::shared_ptr<void> openTilePass(const CSNGCatInnerObjMgr* manager)
{
    // The index holds plain pointers and tiles as they are now. While the token lives, the
    // manager's objects must not be moved, added or removed, or lookups would answer from outdated
    // entries.
    auto index = std::make_shared<TileIndex>();
    index->manager = manager;
    index->entries.reserve(manager->getObjects().size());
    for (const auto& [key, object] : manager->getObjects()) {
        (void)key;
        const CSNGObjectInfo* info = object->getObjInfo();
        if (isNumber(info->getMapPos()))
            index->entries.push_back({tileKey(info->getMapPos()), object});
    }
    // The sort has to be stable: objects on the same tile must stay in dictionary order, because
    // the lookup returns the first one that fits.
    std::stable_sort(index->entries.begin(), index->entries.end());
    // The earlier pass is remembered in the token, so nested tokens must be released in reverse
    // order of opening. Released out of order, an outer token would restore its own predecessor
    // while the inner pass is still open.
    TileIndex* saved = g_pass;
    g_pass = index.get();
    // The deleter frees nothing itself. Its captured copy of the shared pointer keeps the index
    // alive as long as the token, and running it puts the earlier pass back.
    return std::shared_ptr<void>(index.get(), [index, saved](void*) { g_pass = saved; });
}

// The map layer's questions about the objects of its own manager, by layer node.
void linkLayerObjects(CafeApi& api)
{
    auto& mgr = api.CSNGCatInnerObjMgr;
    mgr.getInnerObj.link([](engine::Node* layer, engine::Point point) -> engine::Node* {
        const CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        return m ? m->getInnerObj(point) : nullptr;
    });
    mgr.getInnerPosTileObj.link(
        [](engine::Node* layer, engine::Point tile, int type, bool sameType, engine::Node* except) -> engine::Node* {
            const CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
            if (!m)
                return nullptr;
            // A null node or one of another class casts to null, and then no object is excluded.
            const auto* skip = dynamic_cast<const CSNGCatInnerObj*>(except);
            // Both paths take the same arguments and must give the same answer; the index only
            // saves walking all objects for each tile.
            if (g_pass && g_pass->manager == m)
                return indexedTileObj(*g_pass, tile, type, sameType, skip);
            return m->getInnerPosTileObj(tile, type, sameType, skip);
        });
    mgr.isCollisonObj_TilePos.link([](engine::Node* layer, engine::Point tile, int type, engine::Node* pet) -> engine::Node* {
        const CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        return m ? m->isCollisonObj_TilePos(tile, type, pet) : nullptr;
    });
    mgr.openTilePass.link([](engine::Node* layer) -> std::shared_ptr<void> {
        const CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        return m ? openTilePass(m) : nullptr;
    });
    mgr.getInnerPosTileRugObj.link([](engine::Node* layer, engine::Point tile, int exceptId) -> engine::Node* {
        const CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        return m ? m->getInnerPosTileRugObj(tile, exceptId) : nullptr;
    });
    mgr.AddObject.link([](engine::Node* layer, engine::Node* object) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer, true))
            m->AddObject(dynamic_cast<CSNGCatInnerObj*>(object));
    });
    mgr.removeObjectOf.link([](engine::Node* layer, int id) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer))
            m->removeObject(id);
    });
    mgr.setReObjectKey.link([](engine::Node* layer, engine::Node* node) {
        CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        auto* object = dynamic_cast<CSNGCatInnerObj*>(node);
        if (!m || !object)
            return;
        // Only the manager holding the object files it again: the others must not take it up.
        for (const auto& [key, held] : m->getObjects()) {
            (void)key;
            // The loop ends as soon as the object has been filed again, because filing can change
            // the very dictionary being walked.
            if (held == object) {
                m->setReObjectKey(object);
                return;
            }
        }
    });
    // Re-checks the seats of a layer in two steps: sort the objects by kind into lists, then run
    // the checks over those lists. The dictionary is thus not being walked while checkAttachAble
    // runs, and the RefPtrs keep each listed object alive until the end.
    mgr.CheckPossbleObject.link([](engine::Node* layer, bool showText) {
        const CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        if (!m)
            return;
        std::vector<engine::RefPtr<CSNGCatInnerChairObj>> chairs;
        std::vector<engine::RefPtr<CSNGCatInnerObj>> counters;
        std::vector<engine::RefPtr<CSNGCatInnerTableObj>> tables;
        for (const auto& [key, object] : m->getObjects()) {
            (void)key;
            switch (object->getObjInfo()->getObjType()) {
            case CSNGCatInnerObj::kTypeChair:
                // Type number and class must both fit: an object with the chair type but another
                // class is left out. Counters need no cast, as they are handled through the base
                // class.
                if (auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(object))
                    chairs.emplace_back(chair);
                break;
            case CSNGCatInnerObj::kTypeCounter: counters.emplace_back(object); break;
            case CSNGCatInnerObj::kTypeTable:
                if (auto* table = dynamic_cast<CSNGCatInnerTableObj*>(object))
                    tables.emplace_back(table);
                break;
            default: break;
            }
        }
        // Must stay a named local, since the index serves lookups only while this token lives.
        // Declared after the three lists, it is destroyed before them, so the pass closes while
        // the indexed chairs, counters and tables are still held.
        const std::shared_ptr<void> pass = openTilePass(m);
        // Chairs bind first, so that the tables see the bindings of the same pass.
        for (const auto& chair : chairs)
            chair->checkAttachAble(showText);
        // Counters come between the chairs and the tables, so they too run after every chair has
        // been checked.
        for (const auto& counter : counters)
            counter->checkAttachAble(showText);
        for (const auto& table : tables)
            table->checkAttachAble(showText);
    });
    mgr.updateObject.link([](engine::Node* layer, bool flag) {
        const CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        if (!m)
            return;
        for (const auto& [key, object] : m->getObjects()) {
            (void)key;
            // Goes by class, not by type number: chairs are marked as not in use and tables are
            // reset with the flag. Other objects stay as they are.
            if (auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(object))
                chair->setUsed(false);
            else if (auto* table = dynamic_cast<CSNGCatInnerTableObj*>(object))
                table->reset(flag);
        }
    });
    mgr.getFreeChairs.link([](engine::Node* layer) {
        std::vector<engine::Node*> free;
        if (const CSNGCatInnerObjMgr* m = cafe_layers::of(layer))
            for (const auto& [key, object] : m->getObjects()) {
                (void)key;
                // A free chair has the chair class and the chair type, is not disabled and is not
                // in use. The list holds plain pointers without a reference, so it should be used
                // at once and not stored.
                auto* chair = dynamic_cast<CSNGCatInnerChairObj*>(object);
                if (chair && chair->getObjInfo()->getObjType() == CSNGCatInnerObj::kTypeChair && !chair->getDisable() &&
                    !chair->getUsed())
                    free.push_back(chair);
            }
        return free;
    });
    // The edit mode's looks of a layer: dimmed objects, hidden status marks, still decorations.
    mgr.SetObjectAllOpacity.link([](engine::Node* layer, int opacity, int keepType) {
        // The clamp comes before the narrowing to eight bits. Without it 300 would wrap to 44 and
        // dim the objects instead of leaving them at 255.
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer))
            m->SetObjectAllOpacity(static_cast<uint8_t>(std::clamp(opacity, 0, 255)), keepType);
    });
    mgr.setObj_IconVisible.link([](engine::Node* layer, bool visible) {
        const CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        if (!m)
            return;
        for (const auto& [key, object] : m->getObjects()) {
            (void)key;
            if (CZQBaseSprite* effect = object->getEffect()) {
                bool show = visible;
                // A pet toy's mark stays away once its play time has run out.
                const ObjData* row = object->getObjData();
                // Only a mark about to be shown is tested, so hiding works for every type. The
                // comparison is strict: with a charge time of 30, a duration of 30 hides the mark
                // and 31 shows it. Without a data row the mark simply follows the requested
                // visibility.
                if (show && row && object->getObjInfo()->getObjType() == CSNGCatInnerObj::kTypePetToy)
                    show = object->getObjInfo()->getDurationTime() > row->getChargeTime();
                effect->setVisible(show);
            }
            if (CZQBaseSprite* direct = object->getDirect())
                direct->setVisible(visible);
            object->setEffectVisible(visible);
        }
    });
    mgr.Control_AnimationObj_Action.link([](int layer, bool play) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            m->Control_AnimationObj_Action(play);
    });
    // Counts on layer 0 of the shown cafe only; objects on other layers are not included.
    mgr.fnSearchObjCount.link([](int type, int subtype, int frame) {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        return m ? m->fnSearchObjCount(type, subtype, frame) : 0;
    });
    api.CSNGCatInnerObj.setLayerIndex.link([](engine::Node* node, int index) {
        if (auto* object = dynamic_cast<CSNGCatInnerObj*>(node))
            object->setLayerIndex(index);
    });
}

// The look change of a chair, table or landmark piece: layer 0's manager holds what is pending.
void linkLookChange(CafeApi& api)
{
    // All links for a pending look change go to layer 0's manager, whichever layer the object
    // itself is on. Start and finish must meet in the same manager, because that is where the
    // object and its record wait in between.
    auto& mgr = api.CSNGCatInnerObjMgr;
    mgr.getChangeObjInfo.link([]() -> CSNGObjectInfo* {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        return m ? m->getChangeObjInfo() : nullptr;
    });
    mgr.getChangeObj.link([]() -> engine::Node* {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        return m ? m->getChangeObj() : nullptr;
    });
    mgr.setChangeObjInfo.link([](CSNGObjectInfo* info) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->setChangeObjInfo(info);
    });
    mgr.setChangeObj.link([](engine::Node* object) {
        // Null, or a node of another class, reaches the manager as null.
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->setChangeObj(dynamic_cast<CSNGCatInnerObj*>(object));
    });
    mgr.fnChangeObjStart.link([](engine::Node* object) {
        CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        auto* inner = dynamic_cast<CSNGCatInnerObj*>(object);
        // Answers false without starting anything when no cafe layer is shown or the node is not
        // an inner object, so a caller can rely on true meaning that the manager accepted the
        // change.
        return m && inner && m->fnChangeObjStart(inner);
    });
    mgr.fnChangeObj.link([](int newInventoryId) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->fnChangeObj(newInventoryId);
    });
    mgr.fnObjindicator.link([](int type, int subtype, int frame, bool off) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->fnObjindicator(type, subtype, frame, off);
    });
    api.CSNGCatInnerObj.SendServerMsg_StageObj.link([](engine::Node* object, engine::Node* pet, int n) {
        auto* inner = dynamic_cast<CSNGCatInnerObj*>(object);
        return inner && inner->SendServerMsg_StageObj(pet, n);
    });
    api.CSNGCatInnerObj.setPossibleAttr.link([](engine::Node* object, bool on) {
        if (auto* inner = dynamic_cast<CSNGCatInnerObj*>(object))
            inner->setPossibleAttr(on);
    });
}

// --- attraction objects ---
// Layer 0's manager answers the pets' own calls; the map layers ask their own manager.
void linkAttractionObjects(CafeApi& api)
{
    auto& mgr = api.CSNGCatInnerObjMgr;
    mgr.first_setup_ObjOnPet.link([](engine::Node* pet) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->first_setup_ObjOnPet(pet);
    });
    mgr.TakeOut_Potozone.link([](engine::Node* pet) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->TakeOut_Potozone(pet);
    });
    mgr.Return_On_Potozone.link([](engine::Node* pet) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->Return_On_Potozone(pet);
    });
    // Two links lead to the same manager method: this one fixes layer 0, while getAttractionObjOf
    // below takes the layer from its caller. Both answer 0 when there is no manager.
    mgr.getAttractionObj.link([](engine::Node* pet, int mode) {
        CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        return m ? m->getAttractionObj(pet, mode) : 0;
    });
    mgr.getAttractionObjOf.link([](engine::Node* layer, engine::Node* pet, int mode) {
        CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        return m ? m->getAttractionObj(pet, mode) : 0;
    });
    mgr.OutOfAttrPet.link([](engine::Node* layer, engine::Node* pet) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer))
            m->OutOfAttrPet(pet);
    });
    mgr.AttrIconReset.link([](engine::Node* layer, int petIndex) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer))
            m->AttrIconReset(petIndex);
    });
    mgr.setSystemNavi.link([](engine::Node* layer, int type, int subtype, CZQBaseSprite* arrow) {
        CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        // False covers both a missing manager and a manager that turned the request down; the
        // caller cannot tell them apart.
        return m && m->setSystemNavi(type, subtype, arrow);
    });
    mgr.getEmptyAttr.link([](engine::Node* layer) -> engine::Node* {
        CSNGCatInnerObjMgr* m = cafe_layers::of(layer);
        return m ? m->getEmptyAttr() : nullptr;
    });
    mgr.RemoveAttrObj.link([](engine::Node* layer, int id) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer))
            m->RemoveAttrObj(id);
    });
    mgr.All_pettoy_stop_by_Redsign.link([](engine::Node* layer, bool stop) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer))
            m->All_pettoy_stop_by_Redsign(stop);
    });
    mgr.getAttrStateCheck.link([](engine::Node* pet) -> engine::Node* {
        CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        return m ? m->getAttrStateCheck(pet) : nullptr;
    });
}
// --- end of attraction objects ---

// --- objects taken out of the inventory or a shop ---
constexpr int kTypeMagic = 49;
// Both numbers are compared with the record's type in createTakeOutObj. An object whose type
// matches none of the cases there is built as a plain CSNGCatInnerObj.
constexpr int kTypeAnimated = 77;

// An inventory entry's object: marked as inventory before it binds, so it schedules no
// per-frame work and its status effect stays hidden.
engine::Ref* createInvenObj(CSNGObjectInfo* record)
{
    // Returns null for a missing record and when init or CreateInnerObj fails. Unlike
    // createTakeOutObj, this passes the record on as it is, without making a copy first.
    if (!record)
        return nullptr;
    auto* made = new CSNGCatInnerObj();
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerObj> object(made);
    object->setInven(true);
    if (!object->init() || !object->CreateInnerObj(record))
        return nullptr;
    // The local RefPtr gives up its reference on return; this extra one stays for the caller, who
    // has to release it. The failure paths above return before it is taken.
    object->retain();
    return object.get();
}

// Builds the object to be placed, picking the class from the record's type. For chairs, tables,
// animated and magic objects the whole record is always copied; wholeRecord matters only for the
// remaining types. When it is false, those are built from file name, frame, type, subtype and
// mirror alone, so the old id and map position are not handed over. Returns null when the record
// is missing or building fails.
engine::Ref* createTakeOutObj(CSNGObjectInfo* record, bool wholeRecord)
{
    if (!record)
        return nullptr;
    const int type = record->getObjType();
    CSNGCatInnerObj* made = nullptr;
    bool fromRecord = true;
    switch (type) {
    case CSNGCatInnerObj::kTypeChair: made = new CSNGCatInnerChairObj(); break;
    case CSNGCatInnerObj::kTypeTable: made = new CSNGCatInnerTableObj(); break;
    case kTypeAnimated: made = new CSNGCatInnerAnimationObj(); break;
    case kTypeMagic: made = new CSNGCatInnerMagicObj(); break;
    default:
        made = new CSNGCatInnerObj();
        fromRecord = wholeRecord;
        break;
    }
    made->handCreatorReferenceToPool();
    engine::RefPtr<CSNGCatInnerObj> object(made);
    // Comes before CreateInnerObj, and a failure ends here, so no record is bound to an object
    // that did not initialise.
    if (!object->init())
        return nullptr;
    // The object keeps a record of its own: the inventory's record, or the one of the object
    // placed before it, must not move with the new object.
    const bool built = fromRecord ? object->CreateInnerObj(CSNGCatInnerObj::copyRecord(*record).get())
                                  : object->CreateInnerObj(record->getFileName().c_str(), record->getObjSpriteFrame(), type,
                                                           record->getObjSubType(), record->getMirror());
    if (!built)
        return nullptr;
    // Runs only on an object that has its record. The effect is hidden afterwards, so this setting
    // has the last word over whatever Create did to it.
    object->Create();
    if (CZQBaseSprite* effect = object->getEffect())
        effect->setVisible(false);
    // Leaves one reference for the caller to release, as in createInvenObj.
    object->retain();
    return object.get();
}

} // namespace

// Can be run again for a new wiring. The lambdas linked here capture nothing and look up their
// manager on each call, so they hold no pointer to a layer that may go away.
void installCafeApi()
{
    CafeApi& api = cafeApi();
    // Managers of an earlier wiring belong to layers that are gone.
    cafe_layers::dropAll();

    auto& mgr = api.CSNGCatInnerObjMgr;
    // The wall list is the first a layer build reads: it starts the layer's manager afresh.
    mgr.ReadSeverScriptInfo_Light.link([](engine::Node* layer, const std::string& text) {
        // A fresh manager is taken here and nowhere else in the sequence. Called after the other
        // two read links, this one would discard what they had read for the layer.
        if (CSNGCatInnerObjMgr* m = cafe_layers::fresh(layer))
            m->ReadSeverScriptInfo_Light(text.c_str());
    });
    mgr.ReadSeverScriptInfo.link([](engine::Node* layer, const std::string& text) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer, true))
            m->ReadSeverScriptInfo(text.c_str());
    });
    mgr.ReadServerScriptInfo_Landmark.link([](engine::Node* layer, const std::string& text) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::of(layer, true))
            m->ReadServerScriptInfo_Landmark(text.c_str());
    });
    mgr.release.link([](engine::Node* layer) { cafe_layers::drop(layer); });
    // The login product orders go to their machines once; the step reports whether any were kept.
    mgr.CreateLoadingObject_Product.link([](int layer) {
        CSNGCatInnerObjMgr* m = cafe_layers::shown(layer);
        // Tested before the orders are handed out, so the answer tells whether any were waiting at
        // the time of the call. A second call with nothing pending reports false.
        if (!m || m->getPendingProducts().empty())
            return false;
        m->CreateLoadingObject_Product();
        return true;
    });
    mgr.InitMachines.link([](int layer) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            m->InitMachines();
    });
    api.CSNGCatInnerObj.InitProduct.link([](engine::Node* node) {
        if (auto* machine = dynamic_cast<CSNGCatInnerObj*>(node))
            machine->InitProduct();
    });
    api.CSNGCatInnerObj.get_products.link([](int objectId) {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        // The id is looked up on layer 0 only; an unknown id is ignored.
        if (CSNGCatInnerObj* machine = m ? m->getInnerObj_atId(objectId) : nullptr)
            machine->get_products();
    });
    api.CSNGCatInnerObj.fnProductIconTouch.link([](engine::Node* node, engine::Point point) {
        auto* machine = dynamic_cast<CSNGCatInnerObj*>(node);
        return machine ? machine->fnProductIconTouch(point) : 0;
    });
    mgr.CreateLoadingObject.link([](int layer) {
        CSNGCatInnerObjMgr* m = cafe_layers::shown(layer);
        return m && m->CreateLoadingObject();
    });
    // Returns a list of its own, in dictionary order, so the caller may add or remove objects
    // while going through it. The pointers inside each view still refer to the live objects.
    mgr.getObjects.link([](int layer) {
        std::vector<MapObjectView> out;
        if (const CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            for (const auto& [key, object] : m->getObjects()) {
                (void)key;
                out.push_back(viewOf(*object));
            }
        return out;
    });
    // Looks a node up among the objects of one layer. The node is only compared, never
    // dereferenced, so one that is not a map object of this layer just gives an empty result.
    mgr.findObject.link([](int layer, const engine::Node* node, int idHint) -> std::optional<MapObjectView> {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(layer);
        if (!m || !node)
            return std::nullopt;
        // The hint saves the full search when it is right. An id may since have passed to another
        // object, so the pointer must match as well; with a wrong hint the loop below still finds
        // the node.
        if (const CSNGCatInnerObj* hinted = m->getObjects().get(idHint); hinted && hinted == node)
            return viewOf(*hinted);
        for (const auto& [key, object] : m->getObjects())
            if (object == node)
                return viewOf(*object);
        return std::nullopt;
    });
    mgr.removeObject.link([](int layer, int id) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            m->removeObject(id);
    });
    mgr.getInnerObj_atId.link([](int id) -> engine::Node* {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        return m ? m->getInnerObj_atId(id) : nullptr;
    });
    mgr.getObjectInfo_atId.link([](int id) -> CSNGObjectInfo* {
        const CSNGCatInnerObjMgr* m = cafe_layers::shown(0);
        const CSNGCatInnerObj* object = m ? m->getInnerObj_atId(id) : nullptr;
        // Null means either that no such object exists or that it has no record.
        return object ? object->getObjInfo() : nullptr;
    });
    // Every layer of the shown cafe is searched: the highest object wins.
    mgr.getChoiceObject.link([](engine::Point point) -> engine::Node* {
        const CSNGBaseMapMgr* map = CSNGBaseMapMgr::getShown();
        return map ? map->getChoiceObject(point) : nullptr;
    });
    linkLayerObjects(api);

    mgr.CreateOutMapObjs.link([](int layer) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            m->CreateOutMapObjs();
    });
    mgr.fnFineTuning.link([](int layer) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(layer))
            m->fnFineTuning();
    });
    mgr.getObject.link(
        [](int type, int subtype, int frame) -> engine::Node* { return cafe_layers::firstOfKind(type, subtype, frame); });

    api.CSNGCatInnerObj.setFrameZero.link([](int type, int subtype, int frame) {
        // Affects only the first object of that kind; others of the same kind keep their frame.
        if (CSNGCatInnerObj* object = cafe_layers::firstOfKind(type, subtype, frame))
            object->ChangeFrame(0);
    });
    api.CSNGCatInnerObj.getObjType.link([](engine::Node* node) {
        const auto* object = dynamic_cast<const CSNGCatInnerObj*>(node);
        // 0 stands for a null node, a node of another class or an object without a record.
        return object && object->getObjInfo() ? object->getObjInfo()->getObjType() : 0;
    });
    api.CSNGCatInnerObj.CreateTakeOutObj.link(createTakeOutObj);
    api.CSNGCatInnerObj.CreateInnerObj.link(createInvenObj);
    // Fills the selection from two sources: objType comes from the object's own record, the rest
    // mostly from its data row. On false, out has not been touched and may still hold earlier
    // values.
    api.CSNGCatInnerObj.describePutObject.link([](engine::Node* node, PutObjectSelection& out) {
        const auto* object = dynamic_cast<const CSNGCatInnerObj*>(node);
        const CSNGObjectInfo* info = object ? object->getObjInfo() : nullptr;
        if (!info)
            return false;
        // The row may be missing even when the record is there. The selection then reports data
        // type 0, queue 0, not sellable and not for the inventory, and the call still succeeds.
        const ObjData* row = object->getObjData();
        out.objType = info->getObjType();
        out.dataType = row ? row->getType() : 0;
        out.sellable = row && row->getSellable() != 0;
        out.inven = row && row->getInven() != 0;
        out.maxQueue = row ? row->getMaxQueue() : 0;
        out.effectBoxVisible = object->getEffectBox() && object->getEffectBox()->isVisible();
        return true;
    });
    // The secret garden the view flew to.
    api.CSNGCatInnerObj.fnGardenEffect.link([] {
        CSNGCatInnerObj* garden = cafe_layers::firstOfKind(CSNGCatInnerObj::kTypeSecretGarden, 1, 0);
        // A missing garden and a garden without an effect both end here quietly.
        if (CZQBaseSprite* effect = garden ? garden->getEffectGarden() : nullptr) {
            effect->setVisible(true);
            effect->StartAnimation();
        }
    });
    // The stand's goods stay where they were when the server refused the move.
    api.CSNGCatInnerObj.setMoveStandVisible.link([] {
        if (CSNGCatInnerObj* stand = cafe_layers::firstOfKind(CSNGCatInnerObj::kTypeTruckStand, 1, 0))
            stand->setVisible(true);
    });
    api.CSNGCatInnerObj.ServerPostChangeLook.link([](engine::Node* node) {
        if (auto* object = dynamic_cast<CSNGCatInnerObj*>(node))
            object->ServerPostChangeLook();
    });
    // Hands out the member function itself, not a call to it. The target it is later used with has
    // to be a CSNGCatInnerObj.
    api.CSNGCatInnerObj.getOutInvenOnlyOneCallback.link(
        [] { return engine::callfunc_selector(&CSNGCatInnerObj::ServerPostOutInvenObjectOnlyOne); });
    mgr.setExtend_Show.link([](bool show) {
        if (CSNGCatInnerObjMgr* m = cafe_layers::shown(0))
            m->setExtend_Show(show);
    });
    // These helpers only set links, as linkLayerObjects does; managers are looked up when a link
    // is called, so no cafe needs to be on show yet.
    linkAttractionObjects(api);
    linkLookChange(api);
    installEffectLinks(api);
    installMapWideLinks(api);
    installServerLinks(api);
    installTapLinks(api);
    installTruckBusLinks(api);
}
