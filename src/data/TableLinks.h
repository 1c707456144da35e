#pragma once
// The few answers the tables need from subsystems built above them (world view, quests, game
// layer, server clock, storage, player, mystery store, sprite cache). Each subsystem links its
// answer here when it exists. An unlinked answer gives the value the game sees before that
// subsystem holds any state, and logs "Table link <name> is not set" once per run.
#include <functional>
#include <set>
#include <string>

#include "engine/core/Geometry.h"

class ObjData;

class TableLinks {
public:
    static TableLinks& instance();

    // VAZPanZoomLayer::getCurMapSize of the shown cafe, in tiles. Unlinked: 0 x 0.
    std::function<engine::Size()> curMapSize;
    // CSNGNew_QuestMgr::getCurrentQuestIndex(kind). Unlinked: 0.
    std::function<int(int kind)> currentQuestIndex;
    // Whether CSNGNew_QuestMgr::getCurrentQuest(kind) gives a quest. Unlinked: false.
    std::function<bool(int kind)> hasCurrentQuest;
    // CZQGameLayer::getCountDownExpentTime. Unlinked: 0.
    std::function<int()> countDownExpentTime;
    // CBaseMapInfo::getisExpand of map layer 0 of the shown cafe. Unlinked: expanded.
    std::function<bool()> mapLayer0Expanded;
    // CZQTimer's ServerTime. Unlinked: 0, the clock before the first answer.
    std::function<unsigned()> serverTime;
    // CSNGNewMagicShopWnd::fnGetHistoyBuyCount. Unlinked: 0.
    std::function<int(int type, int subtype, int frame)> historyBuyCount;
    // CSNGBaseMapMgr::getObjectCount over the shown cafe. Unlinked: 0.
    std::function<int(int type, int subtype, int frame)> placedObjectCount;
    // CSNGStorageMgr::getStorage_Obj_Count. Unlinked: 0.
    std::function<int(const ObjData& item)> storageObjCount;
    // UserData::getLevel of CSNGUser::getUserData. Unlinked: 0.
    std::function<int()> userLevel;
    // CZQSpriteReadMgr::AddPackerList. Unlinked: the pack is not registered.
    std::function<void(const std::string& pack)> addPackerList;

    engine::Size mapSize();
    int questIndex(int kind);
    bool questActive(int kind);
    int expandCountDown();
    bool layer0Expanded();
    unsigned now();
    int boughtCount(int type, int subtype, int frame);
    int placedCount(int type, int subtype, int frame);
    int storedCount(const ObjData& item);
    int playerLevel();
    void registerPack(const std::string& pack);

    // Drops every link and forgets which were reported.
    void reset();

private:
    void unlinked(const char* name);

    std::set<std::string> m_reported;
};
