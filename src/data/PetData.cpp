/*
 * Maps rarity grades to text ids in bands, so several grades share one name: 6, 7 and 8 all give
 * 472.
 */
#include "data/PetData.h"

#include "data/CZQLocalizaion.h"

int PetData::getRareTextId(int grade)
{
    if (grade == 0)
        return 466;
    if (grade >= 1 && grade <= 5)
        return 52;
    if (grade >= 6 && grade <= 8)
        return 472;
    if (grade >= 9 && grade <= 11)
        return 53;
    if (grade == 12)
        return 478;
    return 0;
}

std::string PetData::getRareText_Normal(int grade)
{
    return CZQLocalizaion::getShareLocalizaion()->getLocalizationText(getRareTextId(grade));
}
