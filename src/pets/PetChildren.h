#pragma once
// The small operations on a pet's optional child sprites that every part of the actor uses: each
// field may be null (a script that did not load leaves it so), and a removed child leaves its
// parent with clean-up.
#include <string>
#include <vector>

#include "engine/core/Ref.h"

#include "engine/core/Geometry.h"

namespace engine {
class LabelTTF;
}

namespace petchild {

// A label in the language's font; digits localised unless the language is Chinese.
engine::LabelTTF* gameLabel(const std::string& text, float size, engine::Size box);

// Takes the child out of its parent with clean-up and clears the field; nothing when null.
template <class T>
void dropChild(T*& field)
{
    if (!field)
        return;
    field->removeFromParentAndCleanup(true);
    field = nullptr;
}

// Takes every part sprite of every motion row out of its parent with clean-up and lets go of
// the rows (an actor's part table at its end).
template <class Sprite>
void dropPartRows(std::vector<std::vector<engine::RefPtr<Sprite>>>& rows)
{
    for (auto& row : rows)
        for (auto& sprite : row) {
            if (sprite && sprite->getParent())
                sprite->removeFromParentAndCleanup(true);
            sprite.reset();
        }
    rows.clear();
}

template <class T>
void setShown(T* node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

template <class T>
void hideIfShown(T* node)
{
    if (node && node->isVisible())
        node->setVisible(false);
}

} // namespace petchild
