#pragma once

#include <cstddef>
#include <unordered_set>
#include <vector>

namespace Hearth::AssetManager {

/// A last-in first-out stack that also answers membership at once; it never holds an element twice when its users
/// ask `Contains` before `Push`.
template <typename T, typename Hash = std::hash<T>>
class HashStack {
public:
    void Push(const T& element)
    {
        if (m_SpareNodes.empty()) {
            m_HashSet.insert(element);
        } else {
            // A node kept from an earlier pop: a stack that is filled and emptied in turn allocates nothing.
            typename Set::node_type node = std::move(m_SpareNodes.back());
            m_SpareNodes.pop_back();
            node.value() = element;
            m_HashSet.insert(std::move(node));
        }
        m_Stack.push_back(element);
    }

    /// The top element, removed. The stack must not be empty.
    T Pop()
    {
        T top = m_Stack.back();
        m_Stack.pop_back();
        if (typename Set::node_type node = m_HashSet.extract(top)) {
            m_SpareNodes.push_back(std::move(node));
        }
        return top;
    }

    bool Contains(const T& element) const { return m_HashSet.contains(element); }

    int Count() const { return static_cast<int>(m_Stack.size()); }

    /// Enumeration from the top of the stack down, the order `Pop` would give them in.
    auto begin() const { return m_Stack.crbegin(); }

    auto end() const { return m_Stack.crend(); }

    /// The elements from the top down, written from `start` on.
    void CopyTo(T* array, std::size_t start) const
    {
        for (std::size_t i = 0; i < m_Stack.size(); ++i) {
            array[start + i] = m_Stack[m_Stack.size() - 1 - i];
        }
    }

private:
    using Set = std::unordered_set<T, Hash>;

    Set m_HashSet;
    std::vector<T> m_Stack;
    std::vector<typename Set::node_type> m_SpareNodes;
};

} // namespace Hearth::AssetManager
