/*
 * Reads a manifest of sound paths and writes a fixed stretch of silent MP3 to a given path. The
 * manifest step yields checked paths only; the content comes from silentMp3, which lays identical
 * frames end to end, so all sounds written here have the same bytes.
 */
#include "SoundWriter.h"

#include <fstream>
#include <sstream>

namespace {

// Sync, MPEG-1, Layer III, no CRC; 128 kbit/s, 44.1 kHz, no padding; mono. A frame is
// 144 x 128000 / 44100 = 417 bytes; all-zero side information and main data decode as silence.
constexpr uint8_t kHeader[4] = {0xFF, 0xFB, 0x90, 0xC0};
// The exact quotient is 417.96 and an unpadded frame takes its whole part; with another stride the
// next header would not be where a decoder looks for it.
constexpr std::size_t kFrameBytes = 417;
// About a quarter of a second.
constexpr int kFrames = 10;

} // namespace

bool parseSoundManifest(std::string_view text, std::vector<std::string>& out, std::string& error)
{
    std::istringstream in{std::string(text)};
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        std::istringstream fields(line);
        std::string path, extra;
        if (!(fields >> path) || path[0] == '#')
            continue;
        // The length test has to come before the compare, whose size() - 4 would wrap around for a
        // shorter path.
        if ((fields >> extra) || path.front() == '/' || path.find("..") != std::string::npos || path.size() < 5 ||
            path.compare(path.size() - 4, 4, ".mp3") != 0) {
            error = "line " + std::to_string(lineNo) + ": a sound is one relative .mp3 path without \"..\"";
            return false;
        }
        out.push_back(path);
    }
    return true;
}

std::vector<uint8_t> silentMp3(int frames)
{
    std::vector<uint8_t> bytes;
    for (int f = 0; f < frames; ++f) {
        const std::size_t at = bytes.size();
        // resize zero-fills the new frame, which already makes it silent; just the four header
        // bytes remain to be set. Ten frames come to 4170 bytes.
        bytes.resize(at + kFrameBytes, 0);
        for (std::size_t i = 0; i < sizeof kHeader; ++i)
            bytes[at + i] = kHeader[i];
    }
    return bytes;
}

bool writeSilentMp3(const std::filesystem::path& path, std::string& error)
{
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    const std::vector<uint8_t> bytes = silentMp3(kFrames);
    if (file)
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        error = path.string() + ": cannot be written";
        return false;
    }
    return true;
}
