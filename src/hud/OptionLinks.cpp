/*
 * Holds the process-wide link set, built empty on the first call.
 */
#include "hud/OptionLinks.h"

OptionLinks& optionLinks()
{
    static OptionLinks links;
    return links;
}
