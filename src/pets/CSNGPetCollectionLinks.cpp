/*
 * Connects slots of PetsApi to the collection book, so callers need only the api. Each lambda
 * fetches the book when it is called, so installing creates no book, and one made later in its
 * place is still found.
 */
#include "pets/CSNGPetCollectionMgr.h"
#include "pets/PetsApi.h"
#include "pets/PetsApiInstall.h"

void installCollectionLinks(PetsApi& api)
{
    auto book = [] { return CSNGPetCollectionMgr::getShareLocalizaion(); };
    api.CSNGPetCollectionMgr.fnPetColsAdd.link([book](rapidxml::xml_node<char>* node) { book()->fnPetColsAdd(node); });
    api.CSNGPetCollectionMgr.fnAllCheckImgPetCollectReward.link(
        [book] { return book()->fnAllCheckImgPetCollectReward(); });
    api.CSNGPetCollectionMgr.fnAllCheckImgPetCollectRewardTotal.link(
        [book] { return book()->fnAllCheckImgPetCollectRewardTotal(); });
    // The login's read is the book's: it takes the kept copy of the answer.
    api.CSNGPetCollectionWnd.get_pet_cols.link([book](bool fromLogin) { book()->get_pet_cols(fromLogin); });
}
