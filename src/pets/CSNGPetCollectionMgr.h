#pragma once
// The pet image collection book: for each pet sub-species, how often each of its images (poses)
// was collected and which rewards were taken. Reads "Data/PetImageCollectionData.csv", keeps the
// progress the server reports, sends the reward claims, lights the notice dots, builds the
// album's show list and fills the HUD banner that points a new player to the next pet.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/CZQBaseSprite.h"
#include "engine/core/Ref.h"
#include "player/ZQBuffDataTypes.h"

class AsyncHttpClient;
class AsyncHttpResponse;
class CZQLabelTTFWnd;
class CZQPet;
class PetData;

namespace engine {
class Node;
}

namespace rapidxml {
template <class Ch>
class xml_node;
}

// One book entry: a sub-species, its image kinds and its rewards.
struct tagPETIMGCOLLECTIONDATA {
    PetData* petData = nullptr;  // the first common pet of the sub-species; not owned
    uint16_t SubSpecies = 0;
    uint16_t PetImageMaxKind = 0;   // image kinds
    uint16_t PetImageMaxCount = 0;  // count cap per kind, and the number of total rewards
    int16_t SortIndex = 0;
    uint16_t rewardLevel = 0;  // total rewards taken ("RWD")
    int Title = 0;
    int CollectionText = 0;
    int petballontextindex = 0;
    int16_t petGuidanceSortindex = 0;
    int16_t petGuidanceReqLevel = 0;
    std::vector<std::unique_ptr<tagPACKAGECELL>> totalRewards;  // Reward1 ... (at most PetImageMaxCount)
    std::vector<std::unique_ptr<tagPACKAGECELL>> imageRewards;  // one per image kind
    std::vector<int> imageRewardsTaken;                         // one per image reward ("CR%d")
    std::vector<int> collected;                                 // one per image kind ("CS%d")
    std::vector<int> imageTexts;
    std::vector<int> motions;
    std::string PetImageFileName;
};

// "count#kind#type#subtype#frame"; missing tokens leave 0.
tagPACKAGECELL parseRewardCell(const std::string& text);

class CSNGPetCollectionMgr : public CZQBaseSprite {
public:
    static constexpr const char* kFile = "Data/PetImageCollectionData.csv";
    // Controls the notice dots live at.
    enum DotTag {
        kHudDot = 173,    // the HUD layer's book dot
        kHotelDot = 219,  // the pet hotel window's book dot
    };
    static constexpr int kDummyPetTag = 10106;

    // Made, and the table read, on first use.
    static CSNGPetCollectionMgr* getShareLocalizaion();
    static void DeleteShareLocalizaion();

    CSNGPetCollectionMgr();
    ~CSNGPetCollectionMgr() override;
    std::string_view kindName() const override { return "CSNGPetCollectionMgr"; }

    // Reads the book table anew; an unreadable or empty table leaves the book empty.
    void fnReadPetImgCollectionData(const char* path = kFile);

    // --- server progress and claims ---------------------------------------------------------
    // false: asks the server; true: reads the copy kept from the login reads.
    void get_pet_cols(bool fromLogin);
    void CB_get_pet_cols_from_server(AsyncHttpClient* client, AsyncHttpResponse* response);
    // The COL children of an answer's RSLT.
    void fnReadPetCols(rapidxml::xml_node<char>* rslt);
    // An answer's PETCOL element: one image gained.
    void fnPetColsAdd(rapidxml::xml_node<char>* element);

    // `kind` is the image kind index (from 0).
    void set_reward_pet_col(int subSpecies, int kind);
    void CB_set_reward_pet_col(AsyncHttpClient* client, AsyncHttpResponse* response);
    void set_reward_pet_cols(int subSpecies);
    void CB_set_reward_pet_cols(AsyncHttpClient* client, AsyncHttpResponse* response);

    // --- checks -----------------------------------------------------------------------------
    bool fnCheckImgPetCollectRewardTotal(const tagPETIMGCOLLECTIONDATA* entry) const;
    bool fnCheckImgPetCollectReward(const tagPETIMGCOLLECTIONDATA* entry, int kind) const;
    bool fnCheckImgPetImgCollectData(const tagPETIMGCOLLECTIONDATA* entry) const;
    bool fnAllCheckImgPetCollectReward() const;
    bool fnAllCheckImgPetCollectRewardTotal() const;
    // The first entry with something due; the notice dots follow it.
    tagPETIMGCOLLECTIONDATA* fnCheckPetImgCollectionReward();
    void fnUIDotShow(bool show);

    // --- lookups and lists ------------------------------------------------------------------
    tagPETIMGCOLLECTIONDATA* fnGetPetImgCollectionData(int subSpecies) const;  // in the book
    tagPETIMGCOLLECTIONDATA* fnGetPetImgCollectionDataSS(int subSpecies) const;  // in the show list
    tagPETIMGCOLLECTIONDATA* fnNextPetData(int i) const;
    void fnSettingPetImgCollectionShowData();
    const std::vector<std::unique_ptr<tagPETIMGCOLLECTIONDATA>>& getBook() const { return m_book; }
    const std::vector<tagPETIMGCOLLECTIONDATA*>& getShowList() const { return m_show; }

    // --- HUD banner -------------------------------------------------------------------------
    void fnMainHUDBannerShow(engine::Node* banner, engine::Node* petImage, CZQLabelTTFWnd* title,
                             CZQLabelTTFWnd* titleShadow, CZQLabelTTFWnd* levelText);
    void fnCreateDummyPet(engine::Node* image, int petKind);
    CZQPet* getDummyPet() const { return m_dummyPet.get(); }
    int getDummySubSpecies() const { return m_dummySubSpecies; }
    void removeDummyPet();

    // The pending claims (-1: none).
    int getPendingKind() const { return m_pendingKind; }
    int getPendingKindSubSpecies() const { return m_pendingKindSubSpecies; }
    int getPendingTotalSubSpecies() const { return m_pendingTotalSubSpecies; }

private:
    void sortBook();

    // The entries' pets taken again from the shared pet table when it changed since they were
    // taken (a language change makes the tables anew).
    void relinkPets();
    std::uint64_t m_petTableStamp = 0;
    std::vector<std::unique_ptr<tagPETIMGCOLLECTIONDATA>> m_book;
    std::vector<tagPETIMGCOLLECTIONDATA*> m_show;
    int m_pendingKind = -1;
    int m_pendingKindSubSpecies = -1;
    int m_pendingTotalSubSpecies = -1;
    engine::RefPtr<CZQPet> m_dummyPet;
    int m_dummySubSpecies = 0;
};
