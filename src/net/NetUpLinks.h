#pragma once
// Where the server link reaches subsystems that are started after it: the main game layer, the
// window controller, the world view and the managers that consume common answer nodes. Each
// owner fills its entries when it starts; an empty entry means that part of the game is not
// there (yet), and the call is skipped exactly as when the object does not exist.
#include <functional>
#include <string>

#include <rapidxml/rapidxml.hpp>

// Player record values copied before an answer is applied, for the level-up and fly-out checks.
struct BeforeAnswerSnapshot {
    int fruit = 0;
    int petBox = 0;
    int exp = 0;
    int level = 0;
    int favorStamp = 0;
    int avataHP = 0;
};

struct NetUpLinks {
    using XmlNode = rapidxml::xml_node<char>;

    // CZQGameLayer: the singleton exists.
    std::function<bool()> gameLayerExists;
    // CZQGameLayer::setNetworkTimer
    std::function<void(unsigned seconds)> setNetworkTimer;
    // CZQGameLayer::setBeforeServerFruite, setBeforeServerPetBox, setBeforFavorStamp (the player
    // object's links keep the experience, level and avatar HP entries).
    std::function<void(const BeforeAnswerSnapshot&)> keepBeforeAnswer;
    // CZQGameLayer::fnShowProgress_On
    std::function<void()> showProgressOn;
    // CZQGameLayer::getbInitEnd
    std::function<bool()> initEnded;
    // CZQGameLayer::setShowDaily
    std::function<void(bool)> setShowDaily;

    // CZQWndControler: the singleton exists.
    std::function<bool()> windowControllerExists;
    // CZQWndControler::VAZMessageBox(title, body, type 0) confirmed by CZQGameLayer::QuitApp_For_Network.
    std::function<void(int titleText, int bodyText)> restartMessageBox;
    // CZQWndControler's message background, shown before the session-end box.
    std::function<void()> showMessageBackground;
    // CZQWndControler::fnPopUpGameServerConnectFail
    std::function<void()> connectFail;

    // VAZPanZoomLayer::SetMapResize(width, height, false), when the world view exists.
    std::function<void(int width, int height)> mapResize;
    // CSNGRareItemDrop::setRareItems(type, subtype, frame)
    std::function<void(int type, int subtype, int frame)> rareItem;
    // CZQMonthEventAdmin::fnMonthlyRankRewardShow(node)
    std::function<void(XmlNode*)> monthlyRankReward;
    // CSNGPetCollectionMgr::fnPetColsAdd(node)
    std::function<void(XmlNode*)> petCollection;

    // GameApplication::fnNetworkLog(category, action, detail), when the application object exists.
    std::function<void(const std::string&, const std::string&, const std::string&)> networkLog;
    // CZQSpriteReadThread::ReadSpriteInfo(pack name), run on the read worker's thread.
    std::function<void(const std::string& packName)> readSpritePack;
};

// The one set of links of the process.
NetUpLinks& netUpLinks();
