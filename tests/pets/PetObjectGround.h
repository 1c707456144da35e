#pragma once
// What the tests of pets at interior objects share: category files of the test's own that draw
// every subtype they list with one script, and an object of a record placed by a layer's manager.
#include <string>
#include <utility>
#include <vector>

#include "cafe/CSNGCatInnerObj.h"
#include "cafe/CSNGCatInnerObjMgr.h"
#include "cafe/CafeFixture.h"
#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "player/CSNGObjectInfo.h"

namespace pettest {

// The category index "Data/Object.xml" and one "Data/Obj_<type>.xml" per type, enciphered, as
// (file, bytes) pairs to write.
inline std::vector<std::pair<std::string, std::string>> categoryFiles(const std::vector<int>& types,
                                                                      const std::vector<int>& subtypes,
                                                                      const std::string& script)
{
    std::vector<std::pair<std::string, std::string>> files;
    std::string index = "<Object>";
    for (int type : types) {
        const std::string t = std::to_string(type);
        index += "<Object_Info Index=\"" + t + "\" Type=\"" + t + "\" ObJectFile=\"Data/Obj_" + t + ".xml\"/>";
        std::string entries = "<Object>";
        for (int subtype : subtypes)
            entries += "<Object_Info Index=\"" + std::to_string(subtype) + "\" ObJectFile=\"" + script +
                       "\" sx=\"1\" sy=\"1\"/>";
        files.emplace_back("Data/Obj_" + t + ".xml", cafetest::enciphered(entries + "</Object>"));
    }
    files.emplace_back("Data/Object.xml", cafetest::enciphered(index + "</Object>"));
    return files;
}

// The record of an object to place.
struct Placement {
    int id = 0;
    int type = 0;
    int subtype = 0;
    engine::Point tile;
    uint8_t mirror = 0;
    int frame = 0;
    uint32_t buildTime = 0;
};

// The object the manager built of the record; null when it refused it.
inline CSNGCatInnerObj* placeObject(CSNGCatInnerObjMgr* objects, const Placement& p)
{
    engine::RefPtr<CSNGObjectInfo> info(new CSNGObjectInfo());
    info->release();
    info->setObjsId(static_cast<uint32_t>(p.id));
    info->setObjType(p.type);
    info->setObjSubType(p.subtype);
    info->setObjSpriteFrame(p.frame);
    info->setMapPos(p.tile);
    info->setMirror(p.mirror);
    info->setBuildTime(p.buildTime);
    if (!objects || !objects->CreateObject(info.get()))
        return nullptr;
    return objects->getInnerObj_atId(p.id);
}

} // namespace pettest
