#include "outside/CSNGCatOut_UpgradeObj.h"

#include "outside/OutsideApi.h"
#include "ui/Updata_User_Info.h"
#include "world/VAZPanZoomLayer.h"

CSNGCatOut_UpgradeObj::CSNGCatOut_UpgradeObj() = default;

CSNGCatOut_UpgradeObj::~CSNGCatOut_UpgradeObj()
{
    unschedule(engine::schedule_selector(&CSNGCatOut_UpgradeObj::Update));
}

int CSNGCatOut_UpgradeObj::IsTouchedEvent(VAZPanZoomLayer* view, engine::Point point)
{
    if (onFriendMap())
        return 1;
    // The base handles an unfinished building (gauge or completion); a built one opens the window.
    if (CSNGCatOutObj::IsTouchedEvent(view, point) == 1)
        outsideApi().VAZUpgradeNewWnd.fnUpgradeAndLabUIShow(true, 0, 0);
    return 1;
}

void CSNGCatOut_UpgradeObj::Update(float) { keepTileInStep(); }
