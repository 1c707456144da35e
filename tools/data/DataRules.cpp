#include "DataRules.h"

#include <fnmatch.h>

#include <string>

namespace {

// The one list of files that their readers take as they stand. Patterns are fnmatch patterns on
// the path below the data root; "*" also crosses "/". Add new plain files here.
constexpr const char* kPlainPatterns[] = {
    // Sprite scripts, sprite packs, frame lists, images, fonts, sounds and video.
    "*.spr", "*.Pack", "*.bplist",
    "*.png", "*.jpg", "*.jpeg", "*.pvr", "*.ccz",
    "*.ttf", "*.otf", "*.fnt",
    "*.mp3", "*.ogg", "*.wav", "*.m4a", "*.mp4",
    // Named XML and CSV files read plain.
    "Pack/PackInfo.xml",
    "PetFileList.xml",
    "PhysicalState.xml",
    "touchObjRedesign.xml",
    "BaseMap[0-9][0-9][0-9][0-9]_[0-9][0-9][0-9].xml",
    "DummyObject.csv",
    "StoryData.xml",
    "StoryData/*",
    "CheckQuest.csv",
    "TalkText.csv",
    "TalkTextManager.csv",
    "Test_QuestData.xml",
    "go.csv",
    "GardenRate.csv",
    "HelpData/*",
    // Local files of the player's own records.
    "Org_PetInfo.xml",
    "UserData.xml",
    "Org_UserData.xml",
    "PetCollection.xml",
    "Org_PetCollection.xml",
};

} // namespace

bool isPlainDataFile(std::string_view relativePath)
{
    std::string path(relativePath);
    for (const char* pattern : kPlainPatterns) {
        if (fnmatch(pattern, path.c_str(), 0) == 0)
            return true;
    }
    return false;
}
