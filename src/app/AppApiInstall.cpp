#include "app/AppApi.h"

void installAppApi()
{
}
