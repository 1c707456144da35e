#pragma once
// The object categories: for each (type, subtype) the sprite script that draws it, its footprint
// and its name, read from "Data/Object.xml" and the category files it lists.
#include <string>

#include "data/CZQBaseScript.h"
#include "data/ObjCategory.h"

class CZQObjectInfo : public CZQBaseScript {
public:
    // The first table constructed; cleared when it is destroyed.
    static CZQObjectInfo* _sm_SharedGameObjInfo;

    CZQObjectInfo();
    ~CZQObjectInfo() override;

    // Reads the index file and, at once, every category file it names. False when the index
    // file is missing, empty or not readable XML.
    bool ReadScriptInfo(const char* path) override;
    // Reads the entries of one category from its file; false when the file cannot be read.
    virtual bool ReadScriptInfo(ObjCategory* category);
    virtual void WriteScriptInfo() {}
    virtual void WriteScriptInfo(ObjCategory*) {}

    // The sprite script of (type, subtype); empty when either is unknown.
    std::string getFilename(int type, int subtype) const;
    // The entry of (type, subtype); null when either is unknown.
    ObjCategory* getObjInfo(int type, int subtype) const;
    // The category of a type; null when unknown.
    ObjCategory* getCategory(int type) const;
};
