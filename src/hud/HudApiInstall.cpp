#include "hud/HudApi.h"

void installHudApi()
{
}
