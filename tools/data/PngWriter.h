#pragma once
// Plain-colour placeholder images, written with libpng, from a manifest of one image a line:
//   # comment
//   RELATIVE/PATH.png WIDTH HEIGHT #RRGGBB[AA]
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct PlaceholderImage {
    std::string path;
    int width = 0;
    int height = 0;
    unsigned char rgba[4] = {0, 0, 0, 255};
};

bool parseImageManifest(std::string_view text, std::vector<PlaceholderImage>& out, std::string& error);
bool writePlainPng(const std::filesystem::path& path, const PlaceholderImage& image, std::string& error);
