/*
 * Collects a frame's draw commands, stamping each with the clip on top of the stack when it is
 * submitted, so a clip must be pushed before its draws.
 */
#include "engine/core/Renderer.h"

namespace engine {

void Renderer::beginFrame()
{
    m_commands.clear();
    m_clips.clear();
    ++m_frames;
}

void Renderer::submit(DrawCommand cmd)
{
    if (!m_clips.empty()) {
        cmd.clipped = true;
        cmd.clip = m_clips.back();
    }
    m_commands.push_back(cmd);
}

void Renderer::pushClip(const Rect& worldRect)
{
    m_clips.push_back(m_clips.empty() ? worldRect : m_clips.back().intersection(worldRect));
}

void Renderer::popClip()
{
    if (!m_clips.empty())
        m_clips.pop_back();
}

} // namespace engine
