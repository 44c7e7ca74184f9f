#pragma once

namespace engine {
class Node;
}  // namespace engine

namespace SHUI {

// The rule every modal layer claims touches by: only while it and each of its ancestors are
// visible, so a hidden dialog lets touches through and a visible one blocks everything below.
bool isShownUpToRoot(const engine::Node* node);

// The priority modal layers and the engine's menus take touches at.
inline constexpr int kModalTouchPriority = -128;

}  // namespace SHUI
