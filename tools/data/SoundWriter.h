#pragma once
// Silent placeholder sounds, from a manifest of one sound a line:
//   # comment
//   RELATIVE/PATH.mp3
// Each is a short MPEG-1 Layer III stream of silent frames (44.1 kHz, 128 kbit/s, mono) that a
// decoder plays as silence, so the sample data names every sound the game plays without
// shipping a recording.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

bool parseSoundManifest(std::string_view text, std::vector<std::string>& out, std::string& error);
// The bytes of `frames` silent frames.
std::vector<uint8_t> silentMp3(int frames);
bool writeSilentMp3(const std::filesystem::path& path, std::string& error);
