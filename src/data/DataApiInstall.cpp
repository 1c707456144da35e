/*
 * Binds the sprite pack link to the packer's member function and its getter.
 */
#include "data/DataApi.h"

#include "data/CZQSprPacker.h"

void installDataApi()
{
    DataApi& api = dataApi();
    api.CZQSprPacker.ReadSprGamePacker.linkMember(&CZQSprPacker::getPacker, &CZQSprPacker::ReadSprGamePacker);
}
