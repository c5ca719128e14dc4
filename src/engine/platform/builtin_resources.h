#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

/// Named text resources built into the program, such as the default start-up settings that the game registers as
/// "setup" before it reads the packaged copy. Registration is for start-up; lookups may come from any thread.
class BuiltinResources {
public:
    /// Adds or replaces the text under `name`.
    static void Register(std::string name, std::string text);

    /// The text registered under `name`; nothing when none was. An empty text is returned as such.
    static std::optional<std::string> Find(std::string_view name);

    /// Forgets every resource (for tests).
    static void Clear();
};

} // namespace Engine
