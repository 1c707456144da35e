#pragma once
// The record of one map layer of a cafe, read from one BaseMapInfo element of the cafe-map answer.
// A new record is all zeros and empty texts.
#include <cstdint>
#include <string>

#include "data/DataField.h"
#include "data/GameProperty.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

class CBaseMapInfo : public engine::Ref {
public:
    // Type of the cafe's main layer: it gives the map size and alone is resized by an expansion.
    static constexpr int kMainLayerType = 1;

    CBaseMapInfo() = default;

    CZQ_GAME_PROPERTY(engine::Point, MapPos) = engine::Point();
    CZQ_GAME_PROPERTY(int, Index) = 0;
    CZQ_GAME_PROPERTY(int, CafeId) = 0;
    // Object sources: the kept answer texts, or a reset file name.
    DATA_TEXT_FIELD(MapObjFile)
    DATA_TEXT_FIELD(MapOutObjFile)
    DATA_TEXT_FIELD(MapLightObjFile)
    DATA_TEXT_FIELD(LandMarkFile)
    CZQ_GAME_PROPERTY(bool, IsObjFile) = false;
    CZQ_GAME_PROPERTY(int, Width) = 0;
    CZQ_GAME_PROPERTY(int, Height) = 0;
    CZQ_GAME_PROPERTY(int, FloorType) = 0;
    CZQ_GAME_PROPERTY(int, FloorSpriteFrame) = 0;
    CZQ_GAME_PROPERTY(int, WallSubType) = 0;
    CZQ_GAME_PROPERTY(int, WallFrameIndex) = 0;
    CZQ_GAME_PROPERTY(int, Type) = 0;
    CZQ_GAME_PROPERTY(uint32_t, ServerTime) = 0;
    CZQ_GAME_PROPERTY(uint32_t, ExpansionTime) = 0;
    CZQ_GAME_PROPERTY(uint8_t, isExpand) = 0;
    // 0 the expansion grows the width, 1 the height.
    CZQ_GAME_PROPERTY(int, ExpandDirection) = 0;
    CZQ_GAME_PROPERTY(uint16_t, FlowerpotGrade) = 0;
    CZQ_GAME_PROPERTY(uint16_t, LandMarkGrade) = 0;

public:
    // The expansion flag as the answer gives it: 2 and 3 name the direction of an idle expansion.
    void setExpandFromAnswer(uint8_t expand);

protected:
    ~CBaseMapInfo() override = default;
};
