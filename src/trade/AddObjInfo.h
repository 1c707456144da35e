#pragma once
// One storage entry the add-item popup offers: the good and how many are held.
#include "engine/core/Ref.h"

class ObjData;

class AddObjInfo : public engine::Ref {
public:
    static AddObjInfo* create(ObjData* item, int held)
    {
        auto* e = new AddObjInfo();
        e->item = item;
        e->held = held;
        e->autorelease();
        return e;
    }
    ObjData* item = nullptr;
    int held = 0;
    bool flagA = false;
    bool flagB = false;
};
