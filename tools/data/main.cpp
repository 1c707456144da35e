// cafe-data: writes and reads the enciphered data files.
//   cafe-data [--key-env NAME] pack IN OUT        zero-pad to 16 bytes and encipher
//   cafe-data [--key-env NAME] unpack IN OUT      decipher and cut at the first NUL
//   cafe-data [--key-env NAME] build SRC OUT      readable source tree -> "Data/" tree
//   cafe-data classify PATH...                    tells how each relative path ships
//   cafe-data pack-sprites SRC_DIR OUT.Pack       a sprite pack from a folder of .spr scripts
//   cafe-data bplist IN.txt OUT.bplist            a binary frame list from its text form
// The key comes from CAFE_DATA_KEY (or the variable named by --key-env), else the built-in key.
// It is never printed.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "DataRules.h"
#include "FrameListWriter.h"
#include "PngWriter.h"
#include "SoundWriter.h"
#include "SprPackWriter.h"
#include "data/CZQXMLEncryptHelper.h"
#include "data/DataKey.h"

namespace fs = std::filesystem;

namespace {

// Exit codes: 0 done, 1 bad input or a failed write, 2 bad usage or configuration.
constexpr int kExitOk = 0;
constexpr int kExitInput = 1;
constexpr int kExitUsage = 2;

// Goes to stderr, which keeps stdout for the answers of classify and the summary of build. The
// callers choose the exit code.
void usage()
{
    std::fprintf(stderr,
                 "usage: cafe-data [--key-env NAME] pack IN OUT\n"
                 "       cafe-data [--key-env NAME] unpack IN OUT\n"
                 "       cafe-data [--key-env NAME] build SRC_DIR OUT_DIR\n"
                 "       cafe-data classify PATH...\n"
                 "       cafe-data pack-sprites SRC_DIR OUT.Pack\n"
                 "       cafe-data bplist IN.txt OUT.bplist\n"
                 "\n"
                 "pack-sprites packs every *.spr of SRC_DIR (not its subfolders), in name order, with the\n"
                 "scripts its parts.gen rules generate (build also writes the rules' frame sheet).\n"
                 "bplist reads this text form (blank lines and lines starting with # are skipped):\n"
                 "  layout 0|1|2                                              first statement\n"
                 "  texture WIDTH HEIGHT                                      layout 0\n"
                 "  frame NAME X Y W H OFFX OFFY UNTRIMMED_W UNTRIMMED_H      layout 0\n"
                 "  frame NAME {{x,y},{w,h}} {ox,oy} {w,h} [rotated]          layouts 1, 2 (rotated: 2 only)\n"
                 "  realTextureFileName|size|smartupdate|textureFileName TEXT layouts 1, 2\n"
                 "build: a folder Pack/NAME/ of .spr scripts becomes Pack/NAME.Pack, X.bplist.txt becomes\n"
                 "X.bplist, placeholder_images.txt lists PATH WIDTH HEIGHT #RRGGBB[AA] images to write,\n"
                 "placeholder_sounds.txt lists PATH.mp3 silent sounds to write.\n");
}

// Prints its own failure, so a caller just turns nullopt into an exit code. An empty file is a
// success with zero bytes and must not be confused with nullopt.
std::optional<std::vector<unsigned char>> readWhole(const fs::path& path)
{
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        std::fprintf(stderr, "cafe-data: %s: no such file\n", path.c_str());
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cafe-data: %s: cannot be read\n", path.c_str());
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        std::fprintf(stderr, "cafe-data: %s: read error\n", path.c_str());
        return std::nullopt;
    }
    return bytes;
}

// Prints its own errors, as readWhole does. Missing parent folders are created; if that fails, the
// open below fails as well and is the error reported.
bool writeWhole(const fs::path& path, const unsigned char* data, std::size_t size)
{
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    // Written beside the target and renamed, so a failed run never leaves half a file.
    fs::path temp = path;
    // Appended, not substituted: "a.xml" becomes "a.xml.part" in the same folder and so normally
    // on the same file system, which a plain rename needs.
    temp += ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) {
            std::fprintf(stderr, "cafe-data: %s: cannot be written\n", path.c_str());
            return false;
        }
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        // Closed by hand so that the buffer is flushed while the result can still be tested; left
        // to the destructor, a full disk could go unnoticed and the rename below would put a short
        // file in place.
        out.close();
        if (!out) {
            std::fprintf(stderr, "cafe-data: %s: write error\n", path.c_str());
            fs::remove(temp, ec);
            return false;
        }
    }
    fs::rename(temp, path, ec);
    if (ec) {
        // The reason is printed before the removal, which reuses ec and would overwrite it.
        std::fprintf(stderr, "cafe-data: %s: %s\n", path.c_str(), ec.message().c_str());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

// Shared by pack and build, so a cipher failure is reported alike in both. On nullopt the callers
// write no file.
std::optional<std::vector<unsigned char>> packBytes(CZQXMLEncryptHelper& helper, const std::vector<unsigned char>& plain)
{
    auto packed = helper.encode(plain.data(), plain.size());
    if (!packed)
        std::fprintf(stderr, "cafe-data: the cipher could not be keyed\n");
    return packed;
}

int pack(CZQXMLEncryptHelper& helper, const fs::path& in, const fs::path& out)
{
    auto plain = readWhole(in);
    if (!plain)
        return kExitInput;
    auto packed = packBytes(helper, *plain);
    if (!packed)
        return kExitInput;
    return writeWhole(out, packed->data(), packed->size()) ? kExitOk : kExitInput;
}

int unpack(CZQXMLEncryptHelper& helper, const fs::path& in, const fs::path& out)
{
    auto packed = readWhole(in);
    if (!packed)
        return kExitInput;
    // Enciphered data is made of whole blocks, so a file of 33 bytes is refused before any
    // deciphering. An empty file passes, since 0 leaves no remainder.
    if (packed->size() % CRijndael::kBlockSize != 0) {
        std::fprintf(stderr, "cafe-data: %s: %zu bytes is not a whole number of 16-byte blocks\n", in.c_str(),
                     packed->size());
        return kExitInput;
    }
    std::size_t n = packed->size();
    // decodeBuffer is given its length as an int, so a larger size has to be stopped before that
    // cast.
    if (n > static_cast<std::size_t>(INT_MAX)) {
        std::fprintf(stderr, "cafe-data: %s: too large\n", in.c_str());
        return kExitInput;
    }
    // make_unique zero-fills, and one spare byte follows the data. The copy is skipped for an
    // empty file because the data pointer of an empty vector may be null.
    auto buffer = std::make_unique<unsigned char[]>(n + 1);
    if (n > 0)
        std::memcpy(buffer.get(), packed->data(), n);
    helper.decodeBuffer(buffer, static_cast<int>(n));
    // The writer's zero padding ends the text.
    const void* nul = std::memchr(buffer.get(), 0, n);
    // Text of 20 bytes is padded to 32; the search then finds the first zero at 20, and 20 bytes
    // are written. With no zero among the n bytes, all of them are kept. Content that holds a zero
    // byte of its own is cut there, so this command is for text.
    std::size_t length = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - buffer.get()) : n;
    return writeWhole(out, buffer.get(), length) ? kExitOk : kExitInput;
}

// A folder's scripts plus those its parts rule generates; the rule's frame sheet is written
// below `sheetRoot` when one is given.
int packSprites(const fs::path& src, const fs::path& out, const fs::path* sheetRoot)
{
    std::vector<SprPackEntry> generated;
    std::string error;
    std::error_code ec;
    const fs::path rules = src / std::string(kPartsGenFile);
    // The rules file is optional. A src that does not exist also skips this block and is refused
    // by packSpriteFolder below.
    if (fs::is_regular_file(rules, ec)) {
        auto text = readWhole(rules);
        if (!text)
            return kExitInput;
        GeneratedPack pack;
        if (!expandPartsGen(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), pack, error)) {
            std::fprintf(stderr, "cafe-data: %s: %s\n", rules.c_str(), error.c_str());
            return kExitInput;
        }
        for (auto& [name, xml] : pack.scripts) {
            SprPackEntry entry;
            entry.name = name;
            // Generated scripts go through the same XML reader as script files, so the same limits
            // hold for them. The message names the rules file and the script, since the script
            // itself has no file to point at.
            if (!sprScriptToRecord(xml, entry.record, error)) {
                std::fprintf(stderr, "cafe-data: %s: %s: %s\n", rules.c_str(), name.c_str(), error.c_str());
                return kExitInput;
            }
            generated.push_back(std::move(entry));
        }
        // build passes its output folder here, while the pack-sprites command passes null and
        // writes the pack alone. The sheet is parsed and encoded in memory first, so a bad one
        // creates no file.
        if (sheetRoot) {
            FrameListData data;
            std::vector<unsigned char> sheet;
            if (!parseFrameListText(pack.sheetText, data, error) || !writeFrameList(data, sheet, error)) {
                std::fprintf(stderr, "cafe-data: %s: the sheet: %s\n", rules.c_str(), error.c_str());
                return kExitInput;
            }
            if (!writeWhole(*sheetRoot / pack.sheetPath, sheet.data(), sheet.size()))
                return kExitInput;
        }
    }
    std::vector<unsigned char> bytes;
    // Without the rules file's name, packSpriteFolder would refuse that file as something other
    // than a script. `generated` is moved from and must not be used after this call.
    if (!packSpriteFolder(src, bytes, error, std::move(generated), kPartsGenFile)) {
        std::fprintf(stderr, "cafe-data: %s\n", error.c_str());
        return kExitInput;
    }
    return writeWhole(out, bytes.data(), bytes.size()) ? kExitOk : kExitInput;
}

// Reading the text form and encoding it share one error string; || stops at the first failure, so
// the message belongs to the step that failed. The output file is not touched until both have
// succeeded.
int frameList(const fs::path& in, const fs::path& out)
{
    auto text = readWhole(in);
    if (!text)
        return kExitInput;
    FrameListData data;
    std::vector<unsigned char> bytes;
    std::string error;
    if (!parseFrameListText(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), data, error) ||
        !writeFrameList(data, bytes, error)) {
        std::fprintf(stderr, "cafe-data: %s: %s\n", in.c_str(), error.c_str());
        return kExitInput;
    }
    return writeWhole(out, bytes.data(), bytes.size()) ? kExitOk : kExitInput;
}

// The whole manifest is checked before the first image is written, so a bad line means no image
// from it is made. Paths count from `out`, not from the manifest's own folder. `written` is the
// caller's running total: it goes up with each image and is not reset here.
int placeholderImages(const fs::path& manifest, const fs::path& out, int& written)
{
    auto text = readWhole(manifest);
    if (!text)
        return kExitInput;
    std::vector<PlaceholderImage> images;
    std::string error;
    if (!parseImageManifest(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), images, error)) {
        std::fprintf(stderr, "cafe-data: %s: %s\n", manifest.c_str(), error.c_str());
        return kExitInput;
    }
    for (const PlaceholderImage& image : images) {
        if (!writePlainPng(out / image.path, image, error)) {
            std::fprintf(stderr, "cafe-data: %s\n", error.c_str());
            return kExitInput;
        }
        ++written;
    }
    return kExitOk;
}

// Works as placeholderImages does and adds to the same kind of running total. A path listed twice
// is accepted, written twice with the same bytes and counted twice.
int placeholderSounds(const fs::path& manifest, const fs::path& out, int& written)
{
    auto text = readWhole(manifest);
    if (!text)
        return kExitInput;
    std::vector<std::string> sounds;
    std::string error;
    if (!parseSoundManifest(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()), sounds, error)) {
        std::fprintf(stderr, "cafe-data: %s: %s\n", manifest.c_str(), error.c_str());
        return kExitInput;
    }
    for (const std::string& sound : sounds) {
        if (!writeSilentMp3(out / sound, error)) {
            std::fprintf(stderr, "cafe-data: %s\n", error.c_str());
            return kExitInput;
        }
        ++written;
    }
    return kExitOk;
}

// Walks the source tree once and lets sourceRole decide for each file whether it is skipped,
// copied, enciphered or turned into something else. Packs wait until the walk is over, because one
// pack takes a whole folder. The first failure stops the build, and files written before it stay
// in `out`.
int build(CZQXMLEncryptHelper& helper, const fs::path& src, const fs::path& out)
{
    std::error_code ec;
    if (!fs::is_directory(src, ec)) {
        std::fprintf(stderr, "cafe-data: %s: not a folder\n", src.c_str());
        return kExitInput;
    }
    fs::recursive_directory_iterator it(src, fs::directory_options::none, ec);
    if (ec) {
        std::fprintf(stderr, "cafe-data: %s: %s\n", src.c_str(), ec.message().c_str());
        return kExitInput;
    }
    int packedCount = 0;
    int copiedCount = 0;
    int madeCount = 0;
    // Output pack path -> written after the walk, one pack per source folder.
    std::set<std::string> packFolders;
    // The iterator does not say where it failed; the entry it stood on does.
    fs::path last = src;
    for (auto end = fs::recursive_directory_iterator(); it != end; it.increment(ec)) {
        if (ec)
            break;
        const fs::path& path = it->path();
        last = path;
        std::string name = path.filename().string();
        // Editor and system leftovers never ship.
        if (!name.empty() && name.front() == '.') {
            // Without this the walk would enter the hidden folder and meet files whose own names
            // have no leading dot, such as "config" inside ".git".
            if (it->is_directory(ec))
                it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec))
            continue;
        std::string rel = fs::relative(path, src, ec).generic_string();
        if (ec) {
            std::fprintf(stderr, "cafe-data: %s: %s\n", path.c_str(), ec.message().c_str());
            return kExitInput;
        }
        SourceRole role = sourceRole(rel);
        if (role == SourceRole::Ignored)
            continue;
        if (role == SourceRole::PackScript) {
            // Scripts of one folder name the same pack and the set keeps it once: three scripts in
            // Pack/Cat/ leave the single entry "Pack/Cat.Pack".
            packFolders.insert(targetPath(rel));
            continue;
        }
        if (role == SourceRole::FrameListText) {
            if (frameList(path, out / targetPath(rel)) != kExitOk)
                return kExitInput;
            ++madeCount;
            continue;
        }
        if (role == SourceRole::ImageManifest) {
            if (placeholderImages(path, out, madeCount) != kExitOk)
                return kExitInput;
            continue;
        }
        if (role == SourceRole::SoundManifest) {
            if (placeholderSounds(path, out, madeCount) != kExitOk)
                return kExitInput;
            continue;
        }
        auto bytes = readWhole(path);
        if (!bytes)
            return kExitInput;
        fs::path target = out / rel;
        // Whatever role is still left at this point and is not Plain gets enciphered, so a new
        // SourceRole value that needs other treatment must have its branch above.
        if (role == SourceRole::Plain) {
            if (!writeWhole(target, bytes->data(), bytes->size()))
                return kExitInput;
            ++copiedCount;
        } else {
            auto packed = packBytes(helper, *bytes);
            if (!packed || !writeWhole(target, packed->data(), packed->size()))
                return kExitInput;
            ++packedCount;
        }
    }
    // A failed increment sets ec and turns the iterator into the end iterator, so the loop can
    // finish by its condition without reaching the break. Without this test a half-walked tree
    // would pass for a complete one.
    if (ec) {
        std::fprintf(stderr, "cafe-data: %s: %s\n", last.c_str(), ec.message().c_str());
        return kExitInput;
    }
    for (const std::string& pack : packFolders) {
        // Dropping the extension leads back to the source folder: "Pack/Cat.Pack" gives Pack/Cat
        // below src. The set is sorted, so packs are built in name order whatever order the walk
        // had.
        fs::path folder = src / fs::path(pack).replace_extension();
        if (packSprites(folder, out / pack, &out) != kExitOk)
            return kExitInput;
        ++madeCount;
    }
    std::printf("cafe-data: %d enciphered, %d copied plain into %s\n", packedCount, copiedCount, out.c_str());
    if (madeCount > 0)
        std::printf("cafe-data: %d packs, frame lists, images and sounds written\n", madeCount);
    return kExitOk;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string keyVariable = kDataKeyEnvironment;
    // Recognised as the first argument only. With no name after it, "--key-env" is taken for a
    // command and ends in the usage text.
    if (args.size() >= 2 && args[0] == "--key-env") {
        keyVariable = args[1];
        args.erase(args.begin(), args.begin() + 2);
    }
    if (args.empty()) {
        usage();
        return kExitUsage;
    }
    // This refers to an element of args, so args must not be changed from here on.
    const std::string& command = args[0];

    // classify, pack-sprites and bplist are handled before the key is looked up. They need none,
    // so a badly set key variable cannot stop them.
    if (command == "classify") {
        for (std::size_t i = 1; i < args.size(); ++i)
            std::printf("%s %s\n", isPlainDataFile(args[i]) ? "plain" : "cipher", args[i].c_str());
        return kExitOk;
    }
    // With a wrong number of arguments these two commands fall through to the next test, which
    // prints the usage.
    if ((command == "pack-sprites" || command == "bplist") && args.size() == 3)
        return command == "bplist" ? frameList(args[1], args[2]) : packSprites(args[1], args[2], nullptr);
    if ((command != "pack" && command != "unpack" && command != "build") || args.size() != 3) {
        usage();
        return kExitUsage;
    }

    // A wrong key would write files no reader can use: refuse instead of falling back.
    std::string key = defaultDataKey();
    // A variable that is set is either used or refused for its length. If it is unset, the
    // built-in key stays for the default variable, while a variable the user named is an error.
    // The names are compared, so passing the default name through --key-env behaves as if the
    // option were absent.
    if (const char* fromEnv = std::getenv(keyVariable.c_str())) {
        std::size_t n = std::strlen(fromEnv);
        if (n != kDataKeyLength) {
            std::fprintf(stderr, "cafe-data: %s has %zu bytes, a data key needs exactly %zu\n", keyVariable.c_str(),
                         n, kDataKeyLength);
            return kExitUsage;
        }
        key = fromEnv;
    } else if (keyVariable != kDataKeyEnvironment) {
        std::fprintf(stderr, "cafe-data: %s is not set\n", keyVariable.c_str());
        return kExitUsage;
    }

    CZQXMLEncryptHelper helper(key);
    if (command == "pack")
        return pack(helper, args[1], args[2]);
    if (command == "unpack")
        return unpack(helper, args[1], args[2]);
    return build(helper, args[1], args[2]);
}
