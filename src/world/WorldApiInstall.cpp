#include "world/WorldApi.h"

void installWorldApi()
{
}
