#pragma once
// A light interior picture: the object-pack sprite of a record and its table row, with none of
// an interior object's effects, timers or taps.
#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"
#include "player/CSNGObjectInfo.h"

class ObjData;

class CSNGCatInnerLightObj : public CZQBaseSprite {
public:
    virtual void Create() {}
    // Holds the record and shows its frame; false without a record or a table row.
    virtual bool CreateInnerObj(CSNGObjectInfo* info);

    CSNGObjectInfo* getObjInfo() const { return m_info.get(); }
    ObjData* getObjData() const { return m_row; }
    std::string_view kindName() const override { return "CSNGCatInnerLightObj"; }

private:
    engine::RefPtr<CSNGObjectInfo> m_info;
    ObjData* m_row = nullptr;
};
