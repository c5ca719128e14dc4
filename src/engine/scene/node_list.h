#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class Node;

/// The ordered nodes that a parent or a scene owns. Nodes leave from either end without moving the others and are
/// looked for from both ends at once, so that taking every node away, first to last or last to first, takes time in
/// proportion to their number. A node in the middle moves the nearer end's nodes.
class NodeList {
public:
    using const_iterator = std::vector<std::unique_ptr<Node>>::const_iterator;

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    NodeList();
    ~NodeList();
    NodeList(const NodeList&) = delete;
    NodeList& operator=(const NodeList&) = delete;

    std::size_t size() const { return mSlots.size() - mFront; }

    bool empty() const { return mSlots.size() == mFront; }

    const_iterator begin() const { return mSlots.begin() + static_cast<std::ptrdiff_t>(mFront); }

    const_iterator end() const { return mSlots.end(); }

    const std::unique_ptr<Node>& operator[](std::size_t index) const { return mSlots[mFront + index]; }

    void push_back(std::unique_ptr<Node> node);
    /// Puts `node` at `index` (at most the size), before the node that was there.
    void Insert(std::size_t index, std::unique_ptr<Node> node);
    /// Where `node` is, or `npos`.
    std::size_t IndexOf(const Node* node) const;
    /// Takes `node` out of the list; null when it is not in it.
    std::unique_ptr<Node> Remove(const Node* node);
    /// Moves the node at `from` to `to`; those between shift by one.
    void Move(std::size_t from, std::size_t to);

private:
    /// Before a node joins at the back: drops the free front slots when the block is full.
    void MakeRoom();

    // The nodes are mSlots[mFront] on; the slots before them are empty, left by nodes that went from the front.
    std::vector<std::unique_ptr<Node>> mSlots;
    std::size_t mFront = 0;
};

} // namespace Engine
