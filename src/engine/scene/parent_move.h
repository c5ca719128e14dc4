#pragma once

namespace Engine {

class Node;

/// True once for `node` while `Node::SetParent` moves it with its world placement kept and its components hear
/// `OnParentChanged`: the first placement of the node after such a move asks it, so that a rectangle keeps the node
/// where it stood instead of placing it by its old anchored position. The nodes below it kept their local placement,
/// so it is false for them.
bool TakeWorldPlacementMove(const Node& node);

} // namespace Engine
