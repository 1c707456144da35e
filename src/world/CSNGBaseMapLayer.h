#pragma once
// One map layer of a cafe: its record, the floor and wall pieces generated from the record's
// looks, and the questions the game asks of the objects standing on it. The layer's interior and
// outside objects belong to their managers, reached through their subsystems' links by the
// layer's Index.
#include <optional>

#include "ui/CZQBaseLayer.h"
#include "engine/core/Ref.h"
#include "world/CBaseMapInfo.h"
#include "world/MapObjectView.h"
#include "world/MapTileManager.h"

class CZQBaseSprite;
class CZQObjectInfo;
class ObjCategory;

class CSNGBaseMapLayer : public CZQBaseLayer {
public:
    // Object types the layer treats apart.
    enum ObjType {
        kTypeCounter = 4,
        kTypeFridge = 5,
        kTypeMixer = 6,
        kTypeSnackBooth = 7,
        kTypeSnackOven = 8,
        kTypeChair = 11,
        kTypeWall = 12,
        kTypeFloor = 13,
        kTypeDoor = 14,
        kTypeWallHung = 15,
        kTypeMailBox = 20,
        kTypeMenuBoard = 44,
        kTypeRankingBoard = 51,
        kTypeAlbum = 52,
        kTypeRug = 78,
    };
    // Children of the layer and of the world view.
    enum ChildZ {
        kFloorBatchZ = 1,  // floor batch on the layer
        kWallBatchZ = 3,   // wall batch on the world view
    };

    CSNGBaseMapLayer() = default;
    ~CSNGBaseMapLayer() override;

    bool init() override;

    // Takes the record, then fills the object managers from its sources.
    void CreateBaseMap(CBaseMapInfo* record);
    // Generates the floor and wall pieces of the record's looks.
    void CreateFloor();
    // Replaces every floor (13) or wall (12) piece with another look, stored in the record.
    void ChangeFloor(int type, int subtype, int frame);
    // Previews a floor look over the layer, or with useGiven false restores the record's look.
    void ChangeTileReview(int type, int subtype, int frame, bool useGiven);
    int ChangeFloor_getSubType() const;
    int ChangeFloor_getFrame() const;
    // Regenerates floor and walls for a new size of the main layer.
    void CreateResizeFloor(int width, int height);
    // Re-places the existing floor pieces, then every object.
    void CreateInnerResizeFloor();
    // Every interior object moves to the view position of its tile.
    void SetRePosObjectAll();

    // Puts every object into the world view at the z of its type, with its depth entry, then
    // sorts all depths.
    void SetInnerObject();
    // The interior object under a point of the layer: the main manager's, else a piece.
    engine::Node* getSearchObject(engine::Point point) const;
    // The interior object anchored on a tile (type 0 any, else that type with sameType or any
    // other), never `except`: the main manager's, else a piece.
    engine::Node* getSearchTileObject(engine::Point tile, int type, bool sameType, engine::Node* except) const;
    // The rug covering a tile, other than the one with that id.
    engine::Node* getSearchTileRugObject(engine::Point tile, int exceptId) const;
    // Files an object in the main manager; walls and floors also among the pieces.
    void SetAddObject(engine::Node* object);
    // Files an outside object placed at run time with this layer's outside objects.
    void SetAddOutObject(engine::Node* object);
    // Removes the object with that id from the main manager and from the pieces.
    void DeleteInnerObject(int id);
    // Removes it from the main manager only.
    void DeleteInnerObject_atAllSelect(int id);
    // Files the object again under its current id, when the layer holds it.
    void setReObjectKey(engine::Node* object);
    void setReOutObjectKey(engine::Node* object);
    // Chairs, counters, then tables re-check whether guests can use them.
    void CheckPossbleObject(bool showText);
    // Every chair is marked free and every table reset with the flag.
    void updateObject(bool flag);
    // --- attraction objects (pets at toys) ---
    // The main manager offers the pet its attraction objects; non-zero when one took it.
    int getAttractionObj(engine::Node* pet, int mode);
    // The main manager's attraction object used by the pet lets it go.
    void OutOfAttrPet(engine::Node* pet);
    void AttrIconReset(int petIndex);
    // The layer's interior objects offered the guidance arrow; true when one took it.
    bool setSystemNavi(int type, int subtype, CZQBaseSprite* arrow, int frame);
    // The first timed pet toy no pet uses; null when none.
    engine::Node* getEmptyAttr() const;
    // --- end of attraction objects ---
    // A free chair for a guest: the free chairs past as many as the cancelled order slots, one
    // drawn at random; null when none is left.
    engine::Node* getEnableChair() const;
    // The world-view z of an interior object of a record type.
    static int innerZ(int type);

    bool IsCheckMyRect(engine::Point tile) const;
    // Feeds the shared path finder; only while the layer is in a world view.
    void setPathFinder(unsigned mapWidth, unsigned mapHeight, unsigned tileWidth, unsigned tileHeight);

    // A floor piece at the tile other than `excludeId`: the placed ones first, then generated.
    std::optional<MapObjectView> getTile(int excludeId, engine::Point tile) const;
    // A placed wall at the tile other than `excludeId`; if none and removeGenerated, a generated
    // wall piece there is removed, and none is returned.
    std::optional<MapObjectView> getWall(int excludeId, engine::Point tile, bool removeGenerated);

    int getObjectCount(int type, int subtype, int frame) const;
    std::optional<MapObjectView> getObject(int type, int subtype, int frame) const;
    int getDifferentObjectCount(int type, int subtype, int frame) const;
    float getInnerObjQscoreSum() const;

    // The first object of a kind on the map (inventory skipped).
    std::optional<MapObjectView> getCounter() const { return firstOfType(kTypeCounter); }
    std::optional<MapObjectView> getFridge() const { return firstOfType(kTypeFridge); }
    std::optional<MapObjectView> getMixer() const { return firstOfType(kTypeMixer); }
    std::optional<MapObjectView> getSnackBooth() const { return firstOfType(kTypeSnackBooth); }
    std::optional<MapObjectView> getSnackOven() const { return firstOfType(kTypeSnackOven); }
    std::optional<MapObjectView> getDoor() const { return firstOfType(kTypeDoor); }
    std::optional<MapObjectView> getMailBox() const { return firstOfType(kTypeMailBox); }
    std::optional<MapObjectView> getRankingObj() const { return firstOfType(kTypeRankingBoard); }
    std::optional<MapObjectView> getAlbum() const { return firstOfType(kTypeAlbum); }

    CBaseMapInfo* getMapInfo() const { return m_record.get(); }
    int getIndex() const { return m_record ? m_record->getIndex() : 0; }
    // The world view that shows the layer; set when the layer is added to it.
    void setWorldView(engine::Node* view) { m_worldView = view; }
    engine::Node* getWorldView() const { return m_worldView; }
    // The category table the looks come from; the shared one when unset.
    void setObjectInfo(const CZQObjectInfo* info) { m_objectInfo = info; }

    const MapTileManager& getTileManager() const { return m_tiles; }
    engine::Node* getFloorBatch() const { return m_floorBatch.get(); }
    engine::Node* getWallBatch() const { return m_wallBatch.get(); }
    engine::Point getLastFloorPiece() const { return m_lastFloor; }

    // The interior and outside objects of the layer's managers.
    std::vector<MapObjectView> innerObjects() const;
    std::vector<MapObjectView> outObjects() const;

    std::string_view kindName() const override { return "CSNGBaseMapLayer"; }

private:
    ObjCategory* category(int type, int subtype) const;
    void generateFloor(int subtype, int frame, int firstTile, int markDirection);
    void generateWalls();
    void dropBatch(engine::RefPtr<engine::Node>& batch);
    std::optional<MapObjectView> firstOfType(int type) const;
    engine::Point viewPos(engine::Point tile) const;

    engine::RefPtr<CBaseMapInfo> m_record;
    engine::Node* m_worldView = nullptr;
    const CZQObjectInfo* m_objectInfo = nullptr;
    engine::Point m_lastFloor;
    engine::RefPtr<engine::Node> m_floorBatch;
    engine::RefPtr<engine::Node> m_wallBatch;
    MapTileManager m_tiles;
};
