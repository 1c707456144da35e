#pragma once
// The object table "Data/ObjectData.csv": groups of item records, each group keyed by the
// record's Index. Every lookup walks the groups in file order and each group in key-insertion
// order, and the first match wins.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseScript.h"
#include "data/ObjData.h"
#include "engine/core/Array.h"
#include "engine/core/IntDictionary.h"

class CZQObjectData : public CZQBaseScript {
public:
    using Group = engine::IntDictionary<ObjData>;

    // Item types the table treats itself.
    enum ItemType {
        kTypePetToy = 2,      // pet-attraction objects
        kTypeMaterial = 9,    // ingredients of products
        kTypeMagicGacha = 71, // magic gacha goods
        kTypePetToy2 = 73,    // second kind of pet-attraction object
    };

    // The first table constructed; cleared when it is destroyed.
    static CZQObjectData* _sm_SharedGameObjData;

    CZQObjectData();
    ~CZQObjectData() override;

    // Reads the table; false when the file is missing, empty or not an object table.
    bool ReadScriptInfo(const char* path) override;
    virtual void WriteScriptInfo() {}

    int getGroupCount() const { return static_cast<int>(m_groups.size()); }
    const std::vector<std::string>& getGroupNames() const { return m_groupNames; }

    ObjData* FindObjData(int type, int subtype, int frame) const;
    ObjData* FindObjData(int type, int index) const;
    ObjData* FindObjData_OnlyType(int type) const;
    // The group that holds the first record of the type.
    Group* FindObjDataDictionary(int type) const;
    // The record under `index` in the group at 0-based position `group`; null outside the groups.
    ObjData* getObjData(int group, int index) const;

    // The records of a shop category under keys 0, 1, 2, ...; null when there are none. The
    // dictionary is refilled on every call. During the tutorial only pet toys of subtype 21 show.
    Group* getGropIndexShopCategory(int category, int subCategory);
    bool isReactionObject(int type, int subtype, int petKind) const;
    ObjData* fnGetMagicGachaData(int value) const;
    // The smallest pet-toy threshold at or above `exp`, never the largest one; 0 when none.
    int getPettoyExp(int exp) const;
    // Appends the items made by a facility that the player may soon make (up to 3 levels ahead).
    void fnSetOutFactoryItem(int facility, engine::RefArray<ObjData>& list) const;
    // Appends every record of the type and subtype, and of the frame unless it is -1.
    void fnCollectObjData(int type, int subtype, int frame, engine::RefArray<ObjData>& list) const;
    // Appends every record `keep` accepts, in table order.
    void fnCollectIf(const std::function<bool(const ObjData&)>& keep, engine::RefArray<ObjData>& list) const;
    // Ribbons to buy the missing ingredients of a product; -1 when the product is unknown.
    int fnMaterialsNeedForProduct(int type, int subtype, int frame) const;

private:
    template <class Pred>
    ObjData* findFirst(Pred pred) const;
    template <class Visit>
    void forEach(Visit visit) const;

    std::vector<std::string> m_groupNames;
    std::vector<std::unique_ptr<Group>> m_groups;
    std::unique_ptr<Group> m_shopCategory;
};
