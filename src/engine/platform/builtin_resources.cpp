/*
 * Keeps one process-wide map of named texts behind a mutex that each call holds while it reads or
 * changes the map.
 */
#include "engine/platform/builtin_resources.h"

#include <map>
#include <mutex>

namespace Engine {
namespace {

struct ResourceState {
    std::mutex mutex;
    // The transparent comparison lets `Find` search by string_view without building a string
    // first.
    std::map<std::string, std::string, std::less<>> texts;
};

ResourceState& State()
{
    static ResourceState state;
    return state;
}

} // namespace

void BuiltinResources::Register(std::string name, std::string text)
{
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    state.texts.insert_or_assign(std::move(name), std::move(text));
}

std::optional<std::string> BuiltinResources::Find(std::string_view name)
{
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    const auto it = state.texts.find(name);
    if (it == state.texts.end()) {
        return std::nullopt;
    }
    // Copied while the lock is held, so a later replacement or clear cannot touch the caller's
    // text.
    return it->second;
}

void BuiltinResources::Clear()
{
    ResourceState& state = State();
    std::lock_guard lock(state.mutex);
    state.texts.clear();
}

} // namespace Engine
