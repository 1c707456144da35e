/*
 * Picks the data key by byte count alone: a candidate of exactly kDataKeyLength bytes is taken as
 * it stands, anything else yields the built-in key.
 */
#include "data/DataKey.h"

#include <cstdlib>
#include <cstring>

#include "engine/platform/Log.h"

std::string defaultDataKey()
{
    return "Qz7mWv2KpL9xRt4N";
}

DataKeyChoice chooseDataKey(const char* candidate)
{
    DataKeyChoice choice;
    if (candidate) {
        std::size_t n = std::strlen(candidate);
        if (n == kDataKeyLength) {
            choice.key = candidate;
            choice.fromEnvironment = true;
            return choice;
        }
        // Only the length: the value may be a real key typed into the wrong place.
        engine::logf("%s has %zu bytes, a data key needs %zu; the built-in key is used", kDataKeyEnvironment, n,
                     kDataKeyLength);
        // A variable set to an empty text lands here too, as 0 bytes is not 16; an unset one
        // leaves both flags false.
        choice.rejected = true;
    }
    choice.key = defaultDataKey();
    return choice;
}

DataKeyChoice chooseDataKeyFromEnvironment()
{
    return chooseDataKey(std::getenv(kDataKeyEnvironment));
}
