#pragma once
// A texture as the renderer would upload it. Only its size is known here: image files are read
// as far as their header, and render targets and text get a texture of a given size with no file.
#include <optional>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"
#include "engine/render/PngFile.h"

namespace engine {

class Texture2D : public Ref {
public:
    // From a PNG at a full path; null when the file is missing or not a PNG.
    static Texture2D* createWithFile(const std::string& fullPath);
    // The same from the file already opened at that path (read from its start, left open).
    static Texture2D* createWithFile(const std::string& fullPath, int fd);
    // A texture of the given size in pixels that no file backs; null for an empty size.
    static Texture2D* createWithSize(int pixelsWide, int pixelsHigh);

    bool initWithFile(const std::string& fullPath);
    bool initWithFile(const std::string& fullPath, int fd);
    bool initWithSize(int pixelsWide, int pixelsHigh);

    int getPixelsWide() const { return m_pixelsWide; }
    int getPixelsHigh() const { return m_pixelsHigh; }
    // In points: pixels divided by the director's content scale.
    Size getContentSize() const;
    Size getContentSizeInPixels() const { return {static_cast<float>(m_pixelsWide), static_cast<float>(m_pixelsHigh)}; }

    // The full path of the image; empty for a texture with no file.
    const std::string& getPath() const { return m_path; }
    // The name the texture was first asked for by (what the scene dump shows).
    const std::string& getFileName() const { return m_fileName; }
    void setFileName(std::string name) { m_fileName = std::move(name); }

    // Resizes a texture with no file (a label's text changed); textures of files keep their size.
    bool resize(int pixelsWide, int pixelsHigh);

    // Filtering, kept for the renderer: linear when anti-aliased, nearest otherwise.
    void setAntiAliasTexParameters() { m_antiAlias = true; }
    void setAliasTexParameters() { m_antiAlias = false; }
    bool isAntiAlias() const { return m_antiAlias; }
    bool hasPremultipliedAlpha() const { return m_premultiplied; }

private:
    // The size a PNG header gave, for the file at `fullPath`; false when it gave none.
    bool initFromHeader(const std::string& fullPath, std::optional<png::PixelSize> size);
    int m_pixelsWide = 0;
    int m_pixelsHigh = 0;
    std::string m_path;
    std::string m_fileName;
    bool m_antiAlias = true;
    bool m_premultiplied = true;
};

} // namespace engine
