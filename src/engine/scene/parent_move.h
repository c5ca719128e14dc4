#pragma once

#include <glm/vec3.hpp>

namespace Engine {

class Node;

/// True once for `node` while `Node::SetParent` moves it with its world placement kept and its components hear
/// `OnParentChanged`: the first placement of the node after such a move asks it, so that a rectangle keeps the node
/// where it stood instead of placing it by its old anchored position. The nodes below it kept their local placement,
/// so it is false for them.
bool TakeWorldPlacementMove(const Node& node);

/// Hears that `node`'s local position moved from `before`. A rectangle that places the node moves its anchored
/// position by as much, so that its next placement keeps the node where it was put instead of moving it back.
void FollowLocalPositionMove(Node& node, const glm::vec3& before);

} // namespace Engine
