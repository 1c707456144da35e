#include "net/NetApi.h"

void installNetApi()
{
}
