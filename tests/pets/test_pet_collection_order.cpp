// The order of the pet image collection book: by SortIndex through the exchange pass, which moves
// a later row of equal index ahead of an earlier one when a smaller row was swapped past it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PetFixture.h"
#include "cafe/CafeFixture.h"
#include "pets/CSNGPetCollectionMgr.h"

namespace {

class CollectionOrderTest : public pettest::PetTest {
protected:
    void SetUp() override
    {
        PetTest::SetUp();
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
    }
    void TearDown() override
    {
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
        PetTest::TearDown();
    }
};

TEST_F(CollectionOrderTest, RowsOfEqualIndexTakeTheExchangeSortsOrder)
{
    struct Case {
        const char* what;
        std::vector<int> sortIndexes;  // of sub-species 1, 2, 3 ... in file order
        std::vector<int> book;         // sub-species in book order
    };
    const Case cases[] = {
        // A stable sort would give 3, 1, 2 and 1, 4, 2, 3.
        {"a smaller row swaps the first of two equal rows behind the second", {2, 2, 1}, {3, 2, 1}},
        {"a swap in the middle reverses two equal rows", {1, 3, 3, 2}, {1, 4, 3, 2}},
        {"equal rows already in order stay", {1, 1, 2}, {1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string rows = "SubSpecies,PetImageMaxKind,PetImageMaxCount,SortIndex\r\n";
        for (std::size_t i = 0; i < c.sortIndexes.size(); ++i)
            rows += std::to_string(i + 1) + ",1,1," + std::to_string(c.sortIndexes[i]) + "\r\n";
        writeResource(CSNGPetCollectionMgr::kFile, cafetest::enciphered(rows));
        CSNGPetCollectionMgr::DeleteShareLocalizaion();
        std::vector<int> book;
        for (const auto& entry : CSNGPetCollectionMgr::getShareLocalizaion()->getBook())
            book.push_back(entry->SubSpecies);
        EXPECT_EQ(book, c.book);
    }
}

} // namespace
