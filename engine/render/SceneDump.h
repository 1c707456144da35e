#pragma once
// A text picture of what a player would see: one line per visible node of a tree, indented two
// spaces per depth, children in drawing order. Hidden nodes and everything under them are left
// out. A line reads
//
//   Kind tag=T rect=(x,y,w,h) z=Z opacity=O [what the node describes] [clip=(x,y,w,h)]
//
// with the rectangle the world-space box around the node's content, the opacity as cascaded
// from the parents, the node's own description (frame or texture, label text, ...) and, inside a
// clipping node, the world clip it is drawn with. Numbers have two decimals.
// Parallax children are shown where their last visit put them.
#include <string>

namespace engine {

class Node;

class SceneDump {
public:
    // The director's running scene; empty without one. `withHidden` adds a line "Kind tag=T
    // hidden [description]" for each hidden node, without what lies under it: what is built but
    // not shown.
    static std::string running(bool withHidden = false);
    static std::string of(const Node* root, bool withHidden = false);
};

} // namespace engine
