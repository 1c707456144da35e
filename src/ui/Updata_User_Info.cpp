/*
 * Creates the shared instance lazily; until then loadingEnded() answers false.
 */
#include "ui/Updata_User_Info.h"

Updata_User_Info* Updata_User_Info::_instance = nullptr;

Updata_User_Info* Updata_User_Info::GetInstance()
{
    if (!_instance)
        _instance = new Updata_User_Info();
    return _instance;
}
