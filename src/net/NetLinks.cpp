#include "net/NetLinks.h"

NetLinks& netLinks()
{
    static NetLinks links;
    return links;
}
