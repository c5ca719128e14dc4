#pragma once

#include <array>
#include <cstddef>
#include <type_traits>
#include <vector>

namespace Engine {

/// A list that keeps its first `N` elements inline and moves to the heap only past them, for the short snapshots
/// that tree walks take on every frame. Trivially copyable elements only.
template <typename T, std::size_t N>
class SmallVector {
    static_assert(std::is_trivially_copyable_v<T>, "SmallVector holds trivially copyable elements");

public:
    void push_back(const T& value)
    {
        if (mSize < N) {
            mInline[mSize] = value;
        } else {
            if (mSize == N) {
                mHeap.assign(mInline.begin(), mInline.end());
            }
            mHeap.push_back(value);
        }
        ++mSize;
    }

    std::size_t size() const { return mSize; }

    bool empty() const { return mSize == 0; }

    const T& operator[](std::size_t index) const { return mSize <= N ? mInline[index] : mHeap[index]; }

    const T* begin() const { return mSize <= N ? mInline.data() : mHeap.data(); }

    const T* end() const { return begin() + mSize; }

private:
    std::array<T, N> mInline{};
    std::vector<T> mHeap;
    std::size_t mSize = 0;
};

} // namespace Engine
