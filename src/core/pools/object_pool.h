#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace Hearth {

namespace PoolDetail {

void LogReleasedTwice();
void LogReleasedNull();

/// The free stack both pool families share: hands back the most recently released element first.
template <typename T>
class FreeStack {
public:
    using Action = std::function<void(T&)>;

    FreeStack(Action onGet, Action onRelease) : mOnGet(std::move(onGet)), mOnRelease(std::move(onRelease)) {}

    std::shared_ptr<T> Get()
    {
        std::shared_ptr<T> element;
        if (mFree.empty()) {
            element = std::make_shared<T>();
            ++mCountAll;
        } else {
            element = std::move(mFree.back());
            mFree.pop_back();
        }
        if (mOnGet) {
            mOnGet(*element);
        }
        return element;
    }

    void Release(std::shared_ptr<T> element)
    {
        // A null element would come back out of a later Get and break its caller.
        if (element == nullptr) {
            LogReleasedNull();
            return;
        }
        // Only the most recent release can be caught cheaply; an older double release goes unnoticed.
        if (!mFree.empty() && mFree.back() == element) {
            LogReleasedTwice();
            return;
        }
        if (mOnRelease) {
            mOnRelease(*element);
        }
        mFree.push_back(std::move(element));
    }

    std::int32_t CountAll() const { return mCountAll; }

    std::int32_t CountInactive() const { return static_cast<std::int32_t>(mFree.size()); }

    std::int32_t CountActive() const { return mCountAll - CountInactive(); }

    void Clear() { mFree.clear(); }

private:
    std::vector<std::shared_ptr<T>> mFree;
    Action mOnGet;
    Action mOnRelease;
    std::int32_t mCountAll = 0;
};

} // namespace PoolDetail

/// A stack of free elements of one type, so that short-lived objects made in numbers are reused instead of
/// allocated. `Get` hands out the most recently released element, or a new one; `Release` takes one back. Releasing
/// the element that is already on top of the free stack is logged and refused. Elements from elsewhere are accepted
/// (the active count then falls, and may go below 0). Getting a free element and releasing allocate nothing once
/// the stack has grown. Main thread only.
template <typename T>
class ObjectPool {
public:
    using Action = typename PoolDetail::FreeStack<T>::Action;

    /// Either action may be empty; `onGet` runs on every element handed out, `onRelease` on every one taken back.
    explicit ObjectPool(Action onGet = {}, Action onRelease = {}) : mStack(std::move(onGet), std::move(onRelease)) {}

    std::shared_ptr<T> Get() { return mStack.Get(); }

    void Release(std::shared_ptr<T> element) { mStack.Release(std::move(element)); }

    /// Elements this pool has created itself.
    std::int32_t CountAll() const { return mStack.CountAll(); }

    std::int32_t CountActive() const { return mStack.CountActive(); }

    std::int32_t CountInactive() const { return mStack.CountInactive(); }

    /// Drops the free elements; `CountAll` stays.
    void Dispose() { mStack.Clear(); }

private:
    PoolDetail::FreeStack<T> mStack;
};

/// The framework's second pool family. Its own name is that of the class above, which keeps it; the family lives
/// here under the plural.
namespace ObjectPools {

/// The three counts of a pool, for code that watches pools of any element type.
class IObjectPool {
public:
    virtual ~IObjectPool() = default;
    virtual std::int32_t countAll() const = 0;
    virtual std::int32_t countActive() const = 0;
    virtual std::int32_t countInactive() const = 0;
};

/// The same pool as `Hearth::ObjectPool`, behind the counts interface and without `Dispose`.
template <typename T>
class ObjectPool final : public IObjectPool {
public:
    using Action = typename PoolDetail::FreeStack<T>::Action;

    explicit ObjectPool(Action onGet = {}, Action onRelease = {}) : mStack(std::move(onGet), std::move(onRelease)) {}

    std::shared_ptr<T> Get() { return mStack.Get(); }

    void Release(std::shared_ptr<T> element) { mStack.Release(std::move(element)); }

    std::int32_t countAll() const override { return mStack.CountAll(); }

    std::int32_t countActive() const override { return mStack.CountActive(); }

    std::int32_t countInactive() const override { return mStack.CountInactive(); }

private:
    PoolDetail::FreeStack<T> mStack;
};

} // namespace ObjectPools

} // namespace Hearth
