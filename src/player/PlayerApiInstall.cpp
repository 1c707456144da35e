#include "player/PlayerApi.h"

void installPlayerApi()
{
}
