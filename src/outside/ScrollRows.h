#pragma once
// The row windows of a scroll list: a list keeps its rows on a strip below it, so they are found
// by walking down from the list to the first node of the row class on each branch.
#include <vector>

#include "engine/core/Node.h"

template <class Row>
std::vector<Row*> rowsUnder(engine::Node* list)
{
    std::vector<Row*> out;
    std::vector<engine::Node*> todo{list};
    while (!todo.empty()) {
        engine::Node* n = todo.back();
        todo.pop_back();
        if (!n)
            continue;
        if (auto* row = dynamic_cast<Row*>(n)) {
            out.push_back(row);
            continue;
        }
        for (engine::Node* c : n->getChildren())
            todo.push_back(c);
    }
    return out;
}
