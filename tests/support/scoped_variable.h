#pragma once

#include <cstdlib>
#include <optional>
#include <string>

namespace Testing {

/// Sets an environment variable (or unsets it, for null) for one scope and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const char* value) : mName(name)
    {
        if (const char* old = std::getenv(name)) {
            mOld = old;
        }
        Set(value);
    }

    ~ScopedVariable() { Set(mOld ? mOld->c_str() : nullptr); }

    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

    void Set(const char* value) { value != nullptr ? ::setenv(mName, value, 1) : ::unsetenv(mName); }

private:
    const char* mName;
    std::optional<std::string> mOld;
};

} // namespace Testing
