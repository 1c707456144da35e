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
    "*.tmx",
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

namespace {

bool endsWith(std::string_view s, std::string_view tail)
{
    return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

constexpr std::string_view kPackRoot = "Pack/";
constexpr std::string_view kFrameListText = ".bplist.txt";
constexpr std::string_view kImageManifest = "placeholder_images.txt";
constexpr std::string_view kSoundManifest = "placeholder_sounds.txt";

// "Pack/<Name>/<file>" with no deeper folder: the pack folder's name, else empty.
std::string_view packFolderOf(std::string_view path)
{
    if (path.substr(0, kPackRoot.size()) != kPackRoot)
        return {};
    std::string_view rest = path.substr(kPackRoot.size());
    std::size_t slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0 || rest.find('/', slash + 1) != std::string_view::npos)
        return {};
    return rest.substr(0, slash);
}

} // namespace

SourceRole sourceRole(std::string_view relativePath)
{
    if (relativePath == "README.md")
        return SourceRole::Ignored;
    if (relativePath == kImageManifest)
        return SourceRole::ImageManifest;
    if (relativePath == kSoundManifest)
        return SourceRole::SoundManifest;
    if (!packFolderOf(relativePath).empty())
        return SourceRole::PackScript;
    if (endsWith(relativePath, kFrameListText))
        return SourceRole::FrameListText;
    return isPlainDataFile(relativePath) ? SourceRole::Plain : SourceRole::Cipher;
}

std::string targetPath(std::string_view relativePath)
{
    switch (sourceRole(relativePath)) {
    case SourceRole::PackScript:
        return std::string(kPackRoot) + std::string(packFolderOf(relativePath)) + ".Pack";
    case SourceRole::FrameListText:
        return std::string(relativePath.substr(0, relativePath.size() - 4));
    default:
        return std::string(relativePath);
    }
}
