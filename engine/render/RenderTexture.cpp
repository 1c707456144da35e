/*
 * Records the draw commands of visited nodes into a private renderer. initWithSize must succeed
 * first, as it makes the texture and the sprite that shows it; begin and end then only open and
 * close the gate that render checks, while clear empties the list and sets the colour. saveToFile
 * uses just that colour and the texture's pixel size.
 */
#include "engine/render/RenderTexture.h"

#include <cmath>

#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Log.h"
#include "engine/render/PngFile.h"

namespace engine {

namespace {
// Looks at whole segments between slashes: "a/../b.png" is caught although it would stay inside,
// while "a..b.png" passes.
bool climbsOut(const std::string& name)
{
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        if (name.compare(start, end - start, "..") == 0 && end - start == 2)
            return true;
        start = end + 1;
    }
    return false;
}
} // namespace

RenderTexture* RenderTexture::create(int width, int height)
{
    auto* target = new RenderTexture();
    if (!target->initWithSize(width, height)) {
        target->release();
        return nullptr;
    }
    target->autorelease();
    return target;
}

RenderTexture::~RenderTexture() = default;

bool RenderTexture::initWithSize(int width, int height)
{
    // An existing m_sprite means the target is already set up, so a second call is refused.
    if (width <= 0 || height <= 0 || m_sprite)
        return false;
    const float scale = Director::instance().getContentScaleFactor();
    // Rounded up so that part of a pixel is not cut off: 101 points at scale 0.5 need 51 pixels.
    Texture2D* texture = Texture2D::createWithSize(static_cast<int>(std::ceil(static_cast<float>(width) * scale)),
                                                   static_cast<int>(std::ceil(static_cast<float>(height) * scale)));
    if (!texture)
        return false;
    m_width = width;
    m_height = height;
    m_texture.reset(texture);
    m_sprite = Sprite::createWithTexture(texture);
    m_sprite->setFlipY(true);
    addChild(m_sprite);
    return true;
}

void RenderTexture::begin()
{
    m_capturing = true;
}

void RenderTexture::beginWithClear(const Color4B& color)
{
    clear(color);
    begin();
}

void RenderTexture::render(Node* node)
{
    if (!node)
        return;
    if (!m_capturing) {
        logLine("RenderTexture: render outside begin/end is ignored");
        return;
    }
    // A fresh VisitState leaves out whatever the node's parents would have passed down.
    node->visit(m_capture, VisitState{});
}

void RenderTexture::end()
{
    m_capturing = false;
}

void RenderTexture::clear(const Color4B& color)
{
    m_capture.beginFrame();
    m_clearColor = color;
}

bool RenderTexture::saveToFile(const std::string& fileName) const
{
    if (fileName.empty())
        return false;
    std::string path = fileName;
    if (fileName.front() != '/') {
        const std::string& folder = FileUtils::instance().writablePath();
        if (folder.empty() || climbsOut(fileName)) {
            logf("RenderTexture: refused to save to %s", fileName.c_str());
            return false;
        }
        // Joined as is, so the folder's path has to end in a slash.
        path = folder + fileName;
    }
    return png::writePlain(path, m_texture->getPixelsWide(), m_texture->getPixelsHigh(), m_clearColor);
}

} // namespace engine
