#include "engine/core/Link.h"

#include "engine/platform/Log.h"

namespace engine {

std::vector<const LinkBase*> LinkTable::unlinked() const
{
    std::vector<const LinkBase*> out;
    for (const LinkBase* link : m_links)
        if (!link->linked())
            out.push_back(link);
    return out;
}

void LinkTable::unlinkAll()
{
    for (LinkBase* link : m_links)
        link->unlink();
}

LinkBase::LinkBase(LinkGroup* group, const char* method)
    : m_group(group), m_name(std::string(group->className()) + "::" + method)
{
    group->add(this);
}

void LinkBase::reportAbsent() const
{
    // Read first: an unlinked call made every frame should not write the flag every time.
    if (!m_reported.load(std::memory_order_relaxed) && !m_reported.exchange(true, std::memory_order_relaxed))
        logf("Link %s %s is not set", subsystem(), m_name.c_str());
}

} // namespace engine
