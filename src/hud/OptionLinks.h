#pragma once
// Where the settings window, the coupon popup and the update notice popup reach windows and
// managers that are built after them. Each owner fills its entries when it lands; an empty entry
// is skipped exactly as when that object does not exist.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

class CZQBaseSpriteWnd;
namespace engine {
class Node;
}

struct OptionLinks {
    // CSNGNew_QuestMgr::getCurrentQuestInfo(0): the current tutorial quest's two guide nodes
    // (none when there is no current quest).
    std::function<std::vector<engine::Node*>()> questGuideNodes;
    // CSNGAvataNameWnd::setShow_AvataNameWnd(true, 1, 0): the name window, from which the account
    // can be left.
    std::function<void()> showAvataNameWnd;
    // The mailbox object's effect (the interior object behind CSNGBaseMapMgr::getMailBox).
    std::function<void(engine::Node* mailbox)> mailBoxEffect;
    // CZQEffectAction::SetEffectActionUI(point, effect kind, duration, duration, amount).
    std::function<void(engine::Point from, int effectKind, float first, float second, int amount)> rewardFlyOut;
    // VAZBoardWnd: whether it exists and is visible (nullopt: no board window), and
    // setShow(true, false).
    std::function<std::optional<bool>()> boardWndVisible;
    std::function<void()> showBoardWnd;

    void reset() { *this = OptionLinks(); }
};

// The one set of links of the process.
OptionLinks& optionLinks();
