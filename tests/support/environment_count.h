#pragma once

#include <cstdlib>

namespace Testing {

/// A positive whole number from the environment, or `fallback` where it is unset, not a number or not positive. The
/// long forms of the trials set their counts this way.
inline int CountFromEnvironment(const char* name, int fallback)
{
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    return *end == '\0' && value > 0 && value <= 1000000000 ? static_cast<int>(value) : fallback;
}

} // namespace Testing
