#include "data/DataApi.h"

void installDataApi()
{
}
