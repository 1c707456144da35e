// Profile pictures of players and friends: the local copy of a picture URL under the writable
// folder's "Data/profile", fetched once. The local name is a hash of the URL, so neither the URL
// nor a caller's name can choose a path outside that folder.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <openssl/evp.h>

#include "app/CZQGameLayer.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "net/CurlApi.h"
#include "social/SocialApi.h"

namespace {

// A smaller file is an error page or a cut transfer, not a picture.
constexpr std::uintmax_t kMinPictureBytes = 500;
// Hex digits of the hash kept in the name.
constexpr std::size_t kNameDigits = 32;

// The URL without its query and fragment, which may carry tokens and never reach a log.
std::string withoutQuery(const std::string& url) { return url.substr(0, url.find_first_of("?#")); }

// ".jpg" or ".png" when the URL's path ends so, else empty.
std::string pictureEnding(const std::string& address)
{
    for (const char* ending : {".jpg", ".png"}) {
        const std::size_t n = std::strlen(ending);
        if (address.size() > n && address.compare(address.size() - n, n, ending) == 0)
            return ending;
    }
    return std::string();
}

std::string hashedName(const std::string& url)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (!EVP_Digest(url.data(), url.size(), digest, &size, EVP_sha256(), nullptr))
        return std::string();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < size && out.size() < kNameDigits; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

} // namespace

std::string CZQGameLayer::profileFolder() { return engine::FileUtils::instance().writablePath() + "Data/profile/"; }

std::string CZQGameLayer::ProfileUrlConvertDownload(const char* url, std::string& name)
{
    const std::string address = url ? url : "";
    const std::string shown = withoutQuery(address);
    const std::string ending = pictureEnding(shown);
    const std::string hash = hashedName(address);
    const std::string path = ending.empty() || hash.empty() ? std::string() : profileFolder() + hash + ending;
    engine::logf("### ProfileUrlConvertDownload zipFile = %s   szBuff = %s ###", path.c_str(), shown.c_str());
    if (path.empty())
        return kDefaultProfilePicture;

    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        engine::logf("File Not Found = [%s]", path.c_str());
        socialApi().CZQPhotoAdmin.setDownload(true);
        std::filesystem::create_directories(profileFolder(), error);
        // Fetched beside its place and moved in whole, so a failed transfer leaves nothing that
        // a later call would take for the picture.
        const std::string part = path + ".part";
        CurlApi api;
        if (!api.downloadPatchFromServer(address.c_str(), part.c_str())) {
            std::filesystem::remove(part, error);
            engine::logf("Fail DownLoad %s", shown.c_str());
            return kDefaultProfilePicture;
        }
        std::filesystem::rename(part, path, error);
        if (error) {
            std::filesystem::remove(part, error);
            engine::logf("Fail DownLoad %s", shown.c_str());
            return kDefaultProfilePicture;
        }
    } else {
        engine::logf("File Find, Not Download = [%s]", path.c_str());
    }

    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > kMinPictureBytes) {
        name = path;
        engine::logf("ProfileUrlConvertDownload End");
        return path;
    }
    engine::logf("DownLoad End but Size Err= %d", error ? -1 : static_cast<int>(size));
    // Dropped, so the next call fetches it again instead of keeping a broken picture.
    std::filesystem::remove(path, error);
    return kDefaultProfilePicture;
}
