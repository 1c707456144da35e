#include "ui/Updata_User_Info.h"

#include "ui/UiLinks.h"

Updata_User_Info* Updata_User_Info::_instance = nullptr;

Updata_User_Info* Updata_User_Info::GetInstance()
{
    if (!_instance)
        _instance = new Updata_User_Info();
    return _instance;
}

void Updata_User_Info::linkUi()
{
    // No instance yet means nothing has finished loading.
    UiLinks::instance().gameLoadingEnded = [] { return _instance && _instance->getGameLodingEnd(); };
}

namespace {
const bool kLinked = (Updata_User_Info::linkUi(), true);
}
