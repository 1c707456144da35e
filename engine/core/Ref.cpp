/*
 * Objects delete themselves when their count reaches zero; the pool keeps raw pointers and gives
 * back one reference for each in drain.
 */
#include "engine/core/Ref.h"

#include <algorithm>
#include <cassert>

namespace engine {

Ref::~Ref() = default;

void Ref::release()
{
    assert(m_refs > 0 && "release of a dead object");
    if (--m_refs == 0)
        delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::instance().add(this);
    return this;
}

AutoreleasePool& AutoreleasePool::instance()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::drain()
{
    std::vector<Ref*> pending;
    // Emptying the list first lets a destructor autorelease more objects without disturbing the
    // loop.
    pending.swap(m_objects);
    for (Ref* object : pending)
        object->release();
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(m_objects.begin(), m_objects.end(), object) != m_objects.end();
}

} // namespace engine
