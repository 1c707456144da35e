#include "hud/HudApi.h"

HudApi& hudApi()
{
    static HudApi api;
    return api;
}
