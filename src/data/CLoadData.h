#pragma once
// The pet part scheme shared by pets, guests, the avatar and the collection windows: the motions
// with their frame counts, the parts with the looks each can take, and the draw order of the
// parts for every frame of every motion. Loaded once from "Data/motions.mod", "Data/parts.pat"
// and "Data/order.ord" (enciphered XML); game code reads the fields directly.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The sprite files of one look.
struct _PETSPRINFO {
    std::string spr;    // sprite script ("Spr")
    std::string png;    // image ("Png")
    std::string plist;  // frame list ("pList")
};

class CZQBaseSprite;

class CLoadData {
public:
    // The shared instance, loaded on first use.
    static CLoadData* getInstance();

    // Loads at once (tests make their own instances over their own files).
    CLoadData();

    std::vector<std::string> m_vtMotionName;       // position = motion number
    std::vector<int> m_vtMotionFrame;              // frame count per motion
    std::vector<std::string> m_vtPartName;         // position = part number
    std::multimap<uint16_t, std::string> m_mmLookName;    // part "Index" -> look names
    std::multimap<uint16_t, _PETSPRINFO> m_mmLookSpr;     // part "Index" -> look files
    std::vector<_PETSPRINFO> m_vtSprInfo;           // emptied by the load, never filled
    // motion number -> [frame][draw position] = part number
    std::map<uint16_t, std::vector<std::vector<uint16_t>>> m_mapDrawOrder;

    // The number of looks of a part.
    std::size_t lookCount(uint16_t part) const { return m_mmLookSpr.count(part); }
    // The files of look `look` of a part, counted from 1; null for 0 or a look the part lacks.
    const _PETSPRINFO* lookFiles(uint16_t part, uint16_t look) const;
    // "<stem>_<motion>_<part>.spr", built in one allocation (it is asked at every motion switch);
    // empty when the motion or part has no name.
    std::string partScriptName(const std::string& stem, uint16_t motion, uint16_t part) const;
    // Builds `sprite` from the pack record of a part's script `name` for a motion: the record's
    // frames are named "<png>_<motion>_<part>%04d.png" and come from the frame list
    // "<frameListFolder><pList>.bplist". The cached record is shared by every actor, so the names
    // go on a copy. False when the motion or part is out of the table, the pack has no record, or
    // the record does not build (logged with its two file names).
    bool loadPartSprite(CZQBaseSprite* sprite, const char* pack, const char* frameListFolder, const std::string& pList,
                        const std::string& png, const std::string& name, uint16_t motion, uint16_t part) const;

private:
    void init();
    bool readMotions();
    bool readParts();
    void makeDefaultOrders();
    void readOrders();
};
