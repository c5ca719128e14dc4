#include "engine/scene/node_list.h"

#include "engine/scene/node.h"

#include <algorithm>
#include <iterator>

namespace Engine {

NodeList::NodeList() = default;

NodeList::~NodeList() = default;

void NodeList::MakeRoom()
{
    if (mFront == 0 || mSlots.size() < mSlots.capacity()) {
        return;
    }
    // A full block with free slots at its front: the nodes move to a fresh one with twice their room, so that the
    // next move is as far away as after a plain doubling.
    std::vector<std::unique_ptr<Node>> grown;
    grown.reserve(std::max<std::size_t>(8, size() * 2));
    std::move(mSlots.begin() + static_cast<std::ptrdiff_t>(mFront), mSlots.end(), std::back_inserter(grown));
    mSlots.swap(grown);
    mFront = 0;
}

void NodeList::push_back(std::unique_ptr<Node> node)
{
    MakeRoom();
    mSlots.push_back(std::move(node));
}

void NodeList::Insert(std::size_t index, std::unique_ptr<Node> node)
{
    MakeRoom();
    mSlots.insert(mSlots.begin() + static_cast<std::ptrdiff_t>(mFront + std::min(index, size())), std::move(node));
}

std::size_t NodeList::IndexOf(const Node* node) const
{
    const std::size_t count = size();
    for (std::size_t front = 0, back = count; front < back; ++front) {
        if ((*this)[front].get() == node) {
            return front;
        }
        --back;
        if ((*this)[back].get() == node) {
            return back;
        }
    }
    return npos;
}

std::unique_ptr<Node> NodeList::Remove(const Node* node)
{
    const std::size_t index = IndexOf(node);
    if (index == npos) {
        return nullptr;
    }
    const std::size_t count = size();
    const auto first = mSlots.begin() + static_cast<std::ptrdiff_t>(mFront);
    const auto at = first + static_cast<std::ptrdiff_t>(index);
    std::unique_ptr<Node> taken = std::move(*at);
    if (count == 1) {
        mSlots.clear();
        mFront = 0;
    } else if (index < count / 2) {
        // The nodes before it shift one towards the back; the front slot is left empty.
        std::move_backward(first, at, at + 1);
        ++mFront;
    } else {
        mSlots.erase(at);
    }
    return taken;
}

void NodeList::Move(std::size_t from, std::size_t to)
{
    const auto first = mSlots.begin() + static_cast<std::ptrdiff_t>(mFront);
    if (from < to) {
        std::rotate(first + static_cast<std::ptrdiff_t>(from), first + static_cast<std::ptrdiff_t>(from) + 1,
                    first + static_cast<std::ptrdiff_t>(to) + 1);
    } else if (to < from) {
        std::rotate(first + static_cast<std::ptrdiff_t>(to), first + static_cast<std::ptrdiff_t>(from),
                    first + static_cast<std::ptrdiff_t>(from) + 1);
    }
}

} // namespace Engine
