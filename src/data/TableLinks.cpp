/*
 * Answers the tables' questions by forwarding each to a linked std::function, or with a fixed
 * fallback when that link is empty. The links are public members of one shared object and are
 * tested on each call, so a subsystem may link itself late. The fallback paths meet in unlinked(),
 * which keeps the log to one line a name.
 */
#include "data/TableLinks.h"

#include "engine/platform/Log.h"

TableLinks& TableLinks::instance()
{
    static TableLinks links;
    return links;
}

void TableLinks::unlinked(const char* name)
{
    // insert() reports true only for a name not yet in the set, so a query repeated every frame
    // logs once.
    if (m_reported.insert(name).second)
        engine::logf("Table link %s is not set", name);
}

engine::Size TableLinks::mapSize()
{
    if (curMapSize)
        return curMapSize();
    unlinked("curMapSize");
    return {};
}

int TableLinks::questIndex(int kind)
{
    if (currentQuestIndex)
        return currentQuestIndex(kind);
    unlinked("currentQuestIndex");
    return 0;
}

bool TableLinks::questActive(int kind)
{
    if (hasCurrentQuest)
        return hasCurrentQuest(kind);
    unlinked("hasCurrentQuest");
    return false;
}

int TableLinks::expandCountDown()
{
    if (countDownExpentTime)
        return countDownExpentTime();
    unlinked("countDownExpentTime");
    return 0;
}

bool TableLinks::layer0Expanded()
{
    if (mapLayer0Expanded)
        return mapLayer0Expanded();
    unlinked("mapLayer0Expanded");
    return true;
}

unsigned TableLinks::now()
{
    if (serverTime)
        return serverTime();
    unlinked("serverTime");
    return 0;
}

int TableLinks::boughtCount(int type, int subtype, int frame)
{
    if (historyBuyCount)
        return historyBuyCount(type, subtype, frame);
    unlinked("historyBuyCount");
    return 0;
}

int TableLinks::placedCount(int type, int subtype, int frame)
{
    if (placedObjectCount)
        return placedObjectCount(type, subtype, frame);
    unlinked("placedObjectCount");
    return 0;
}

int TableLinks::storedCount(const ObjData& item)
{
    if (storageObjCount)
        return storageObjCount(item);
    unlinked("storageObjCount");
    return 0;
}

int TableLinks::playerLevel()
{
    if (userLevel)
        return userLevel();
    unlinked("userLevel");
    return 0;
}

void TableLinks::registerPack(const std::string& pack)
{
    if (addPackerList) {
        addPackerList(pack);
        return;
    }
    unlinked("addPackerList");
}

// Assigning a fresh object clears m_reported along with the links, so a link still empty
// afterwards is logged again.
void TableLinks::reset()
{
    *this = TableLinks();
}
