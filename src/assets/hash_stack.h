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
        m_HashSet.insert(element);
        m_Stack.push_back(element);
    }

    /// The top element, removed. The stack must not be empty.
    T Pop()
    {
        T top = m_Stack.back();
        m_Stack.pop_back();
        m_HashSet.erase(top);
        return top;
    }

    bool Contains(const T& element) const { return m_HashSet.contains(element); }

    int Count() const { return static_cast<int>(m_Stack.size()); }

    /// The elements from the top down, written from `start` on.
    void CopyTo(T* array, std::size_t start) const
    {
        for (std::size_t i = 0; i < m_Stack.size(); ++i) {
            array[start + i] = m_Stack[m_Stack.size() - 1 - i];
        }
    }

    /// The elements from the top down.
    std::vector<T> TopDown() const { return {m_Stack.rbegin(), m_Stack.rend()}; }

private:
    std::unordered_set<T, Hash> m_HashSet;
    std::vector<T> m_Stack;
};

} // namespace Hearth::AssetManager
