// engine/ui/LayoutRebuilder.h — applies the layout groups and size fitters of a subtree.
//
// Two passes over the active objects: first, deepest objects first, every ContentSizeFitter sizes
// its object to its layout group's preferred size (so a list sized to its rows is sized before the
// list around it reads it); then, top down, every layout group arranges its children. Calling it
// again without changes moves nothing.
#pragma once

namespace engine {

class Transform;

class LayoutRebuilder {
public:
    static void ForceRebuildLayoutImmediate(Transform* root);
};

}  // namespace engine
