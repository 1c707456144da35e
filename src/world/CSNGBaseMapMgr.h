#pragma once
// The map layers of one cafe, read from the cafe-map answer and keyed by the record's Index.
// The manager of the shown cafe answers the tables' object counts and expansion flag.
#include <optional>
#include <string>

#include <rapidxml/rapidxml.hpp>

#include "data/CZQBaseScript.h"
#include "engine/core/IntDictionary.h"
#include "world/CSNGBaseMapLayer.h"

class CSNGBaseMapMgr : public CZQBaseScript {
public:
    using Layers = engine::IntDictionary<CSNGBaseMapLayer>;

    // `mapIndex`: the world view definition's Index, used in reset file names. The newest
    // manager is the shown one until another is made or it is destroyed.
    explicit CSNGBaseMapMgr(int mapIndex = 0);
    ~CSNGBaseMapMgr() override;

    // The manager of the shown cafe; null when none.
    static CSNGBaseMapMgr* getShown();
    static void setShown(CSNGBaseMapMgr* mgr);

    // "Data/BaseMap%04d_%03d.xml" of the map and layer index, with its first "/" made "/Org_".
    static std::string resetFileName(int mapIndex, int layerIndex);

    // Parses a cafe-map answer and creates its layers; true when a BaseMap element was there.
    bool ReadServerScriptInfo(const char* text);
    // Creates, initialises and files one layer; false when the layer fails to initialise.
    bool CreateMapLayer(CBaseMapInfo* record);
    CSNGBaseMapLayer* getMapLayer(int index) const;
    const Layers& getLayers() const { return m_layers; }
    int getMapIndex() const { return m_mapIndex; }

    // Every layer generates its floor and walls, then places its objects.
    void SetMapLayerFloor();
    // The main layer regenerates for the new size, the others re-place their floor.
    void SetResizeAllMap(int width, int height);

    // The first layer whose rectangle holds the tile; null when none.
    CSNGBaseMapLayer* getChoiceMapLayer(engine::Point tile) const;
    // The first layer of the main type; null when none.
    CSNGBaseMapLayer* getChoiceMapOuterLayer() const;

    int getObjectCount(int type, int subtype, int frame) const;
    int getDifferentObjectCount(int type, int subtype, int frame) const;
    // The first match over the layers in order.
    std::optional<MapObjectView> getObject(int type, int subtype, int frame) const;
    float getInnerObjQscoreSum() const;

    // Among every layer's object under the point, the highest in z; the first on a tie.
    engine::Node* getChoiceObject(engine::Point point) const;
    // The interior object anchored on a tile of the layer that holds the tile; null when none.
    engine::Node* getObjectAtPosition(engine::Point tile, int type, bool sameType, engine::Node* except) const;
    engine::Node* getRugObjectAtPosition(engine::Point tile, int exceptId) const;
    // Forwarded to every layer.
    void CheckPossbleObject(bool showText);
    void updateObject(bool flag);
    void setReObjectKey(engine::Node* object);
    // Files an outside object again under its record's current id on every layer.
    void setReOutObjectKey(engine::Node* object);
    // --- attraction objects (pets at toys) ---
    // True when some layer's main manager finds an attraction object for the pet.
    bool getChoiceAttObject(engine::Node* pet, int flag);
    void OutOfAttrPet(engine::Node* pet);
    void AttrIconReset(int petIndex);
    // Offers the guidance arrow to each layer until one takes it; true when one did.
    bool setSystemNavi(int type, int subtype, CZQBaseSprite* arrow, int frame);
    // --- end of attraction objects ---

    // Asked of the first layer.
    engine::Node* getEnableChair() const;
    std::optional<MapObjectView> getTile(int excludeId, engine::Point tile) const;
    std::optional<MapObjectView> getWall(int excludeId, engine::Point tile) const;
    std::optional<MapObjectView> getDoor() const;
    std::optional<MapObjectView> getMailBox() const;
    std::optional<MapObjectView> getAlbum() const;
    std::optional<MapObjectView> getRankingObj() const;
    std::optional<MapObjectView> getCounter() const;
    std::optional<MapObjectView> getMixer() const;
    std::optional<MapObjectView> getSnackBooth() const;
    std::optional<MapObjectView> getOven() const;
    std::optional<MapObjectView> getFridge() const;

private:
    CSNGBaseMapLayer* firstLayer() const;
    void readLayer(rapidxml::xml_node<char>* info);

    Layers m_layers;
    int m_mapIndex = 0;
};
