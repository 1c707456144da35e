// Profile pictures of players and friends: the local copy of a picture URL under the writable
// folder's "Data/profile", fetched once, in the background, so that a slow or huge picture
// neither holds up frames nor fills the disk. The local name is a hash of the URL, so neither the
// URL nor a caller's name can choose a path outside that folder.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include <nettle/sha2.h>

#include "app/CZQGameLayer.h"
#include "app/ProfilePictureLoader.h"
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
    // Nettle's: OpenSSL 3's digests first set up its providers, millions of instructions a start.
    sha256_ctx ctx;
    sha256_init(&ctx);
    sha256_update(&ctx, url.size(), reinterpret_cast<const uint8_t*>(url.data()));
    uint8_t digest[SHA256_DIGEST_SIZE];
    sha256_digest(&ctx, sizeof(digest), digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (unsigned i = 0; i < sizeof(digest) && out.size() < kNameDigits; ++i) {
        out += kHex[digest[i] >> 4];
        out += kHex[digest[i] & 15];
    }
    return out;
}

} // namespace

std::size_t CZQGameLayer::profilePicturesPending() const
{
    return m_ProfilePictures ? m_ProfilePictures->pendingCount() : 0;
}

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

    // What the last background fetch of this URL ended with, if it failed.
    if (m_ProfilePictures) {
        const ProfilePictureLoader::Report report = m_ProfilePictures->takeReport(address);
        if (report.failure == ProfilePictureLoader::Failure::Transfer)
            engine::logf("Fail DownLoad %s", shown.c_str());
        else if (report.failure == ProfilePictureLoader::Failure::TooSmall)
            engine::logf("DownLoad End but Size Err= %d", static_cast<int>(report.size));
    }

    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        engine::logf("File Not Found = [%s]", path.c_str());
        if (!m_ProfilePictures)
            m_ProfilePictures = std::make_shared<ProfilePictureLoader>(
                CurlApi::DownloadLimits{kProfilePictureMaxBytes, kProfilePictureTimeoutSeconds,
                                        kProfilePictureConnectSeconds},
                kMinPictureBytes);
        if (!m_ProfilePictures->pending(address)) {
            socialApi().CZQPhotoAdmin.setFileDownLoad(true);
            std::filesystem::create_directories(profileFolder(), error);
            m_ProfilePictures->fetch(address, path);
        }
        // Shown until a later call finds the file in place.
        return kDefaultProfilePicture;
    }
    engine::logf("File Find, Not Download = [%s]", path.c_str());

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
