#pragma once
// The world views of the map definition file, one per definition, keyed by its Index.
#include "data/CZQBaseScript.h"
#include "engine/core/Ref.h"

class CPanZoomInfo;
class VAZPanZoomLayer;

class VAZMapMgr : public engine::Ref, public CZQBaseScript {
public:
    static constexpr const char* kDefinitionFile = "Data/PanMap.xml";

    static VAZMapMgr* create() { return engine::create<VAZMapMgr>(); }
    bool init() { return true; }

    // Reads every definition and builds its view; false when the file is empty or missing.
    bool ReadScriptInfo(const char* fileName) override;
    // Builds one world view and files it under the record's index; false when it fails.
    bool CreateMap(CPanZoomInfo* info);
    // The view filed under the index; null when none.
    VAZPanZoomLayer* getMap(int index) const;
};
