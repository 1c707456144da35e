#include "ui/UiApi.h"

void installUiApi()
{
}
