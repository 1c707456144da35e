#pragma once
// What the buff and package singleton asks of subsystems built above it: the fly-out effects,
// the laboratory and mystery store tables and the monthly event manager. Each entry is named
// after the called side and filled by its owner when it lands; an empty entry is skipped
// exactly as when that object does not exist (no effect, empty name, no event running).
#include <functional>
#include <string>

#include "engine/core/Geometry.h"

struct ZQBuffDataLinks {
    static ZQBuffDataLinks& instance();

    // CZQEffectAction::SetEffectActionUI(from, frame, 0.3, 0.3, count, false): the coin fly of a
    // drop icon frame toward the HUD.
    std::function<void(engine::Point from, int frame, int count)> coinFly;
    // CZQEffectAction::SetEffectActionUI_withStorage(sprite of file/frame, from, effect, 0.3, 0.3,
    // count, storageKind, false, scale, none, 71, 200, 62): an item flies to the storage gauge.
    std::function<void(const std::string& file, int frame, engine::Point from, int effect, int count, int storageKind,
                       float scale)>
        itemFly;
    // CZQLaboratoryData::fnGetLabName(kind): the laboratory name text.
    std::function<std::string(int kind)> labName;
    // CSNGNewMagicShopWnd::fnGachaObjImgFileName(shop, goodsType, index, 0): the mystery store's
    // icon file of a goods type.
    std::function<std::string(int goodsType, int index)> magicShopGoodsIcon;
    // CZQMonthEventAdmin: a monthly event is running (the manager has current event data).
    std::function<bool()> monthEventRunning;
};
