/*
 * Holds the one shared call table, built on the first uiApi() call.
 */
#include "ui/UiApi.h"

UiApi& uiApi()
{
    static UiApi api;
    return api;
}
