#pragma once
// The magic cafe buffs currently known: while a buff runs, each placed copy of its source object
// raises a value of its target object by a percentage. Filled by the magic-cafe card window from
// its table and from the server's answer; nothing is read from a file here.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseScript.h"

enum eMAGIC_CAFE_OBJ_BUFF : int {
    MAGIC_CAFE_OBJ_BUFF_NONE = 0,
    MAGIC_CAFE_OBJ_BUFF_PERCENT = 1, // the percentage buff that object windows show
};

struct tagMAGICCAFEOBJBUFF {
    int32_t nEndTime = 0;       // server-clock second at which the buff ends
    int32_t nEndDate = 0;       // YYYYMMDD
    int32_t nType = 0;          // source: the magic object that gives the buff
    int32_t nSubType = 0;
    int32_t nFrame = 0;
    int32_t nBuffType = 0;      // eMAGIC_CAFE_OBJ_BUFF
    int32_t nTargetType = 0;    // target: the object that receives it
    int32_t nTargetSubType = 0;
    int32_t nTargetFrame = 0;
    int32_t nValue = 0;         // percentage per placed source object
};

class CZQMagicCafeBuffData : public CZQBaseScript {
public:
    using BuffList = std::vector<tagMAGICCAFEOBJBUFF*>;

    static CZQMagicCafeBuffData* getShareGameMagicShopBuff();

    // The highest total a target can get.
    static constexpr int kMaxTotalBuff = 50;
    // Text shown after the target's name.
    static constexpr int kTargetTextId = 391;

    // Loads nothing.
    bool ReadScriptInfo(const char* path) override;
    virtual void WriteScriptInfo() {}

    // Appends a buff; the list owns it from now on. A null record is ignored.
    void CSV_ReadScriptInfo(std::unique_ptr<tagMAGICCAFEOBJBUFF> buff);
    // Deletes every buff.
    void fnMagicCafeBuffDataInit();
    // True when the list is empty or any buff has ended before now: the list needs a refill.
    bool fnMagicCafeBuffDateCheck() const;

    // The first running buff given by (type, subtype, frame); null when none.
    tagMAGICCAFEOBJBUFF* fnGetMagicCafeBuffData(int type, int subtype, int frame) const;
    // Empties `list`, then adds every running buff on (type, subtype, frame) whose source the
    // player has bought at least once.
    void fnGetBuffObjInfo(int type, int subtype, int frame, BuffList& list) const;
    // The percentage of a target: the last running buff of that kind on it decides, as its
    // value times the placed copies of its source; at most kMaxTotalBuff.
    int fnGetTotalBuffValue(eMAGIC_CAFE_OBJ_BUFF kind, int type, int subtype, int frame) const;
    // "<target name> <text 391>" for a percentage buff whose target is in the object table.
    std::string fnGetBuffTargetText(const tagMAGICCAFEOBJBUFF* buff) const;
    // "+<value>%" for a percentage buff.
    std::string fnGetBuffInfoTargetText(const tagMAGICCAFEOBJBUFF* buff) const;

    std::size_t getBuffCount() const { return m_buffs.size(); }

private:
    CZQMagicCafeBuffData() = default;
    bool isActive(const tagMAGICCAFEOBJBUFF& buff, unsigned now) const;

    std::vector<std::unique_ptr<tagMAGICCAFEOBJBUFF>> m_buffs;
};
