/*
 * Hands out one shared link set, built on first use.
 */
#include "net/OptionLinks.h"

OptionLinks& optionLinks()
{
    static OptionLinks links;
    return links;
}
