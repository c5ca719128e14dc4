#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// One account used on this device. Both texts are trimmed; a missing name becomes `EmptyName`, a missing password
/// `EmptyPassword`.
struct AccountInfo {
    static constexpr std::string_view EmptyName = "EmptyName";
    static constexpr std::string_view EmptyPassword = "EmptyPassword";

    AccountInfo(std::optional<std::string_view> userName, std::optional<std::string_view> password);

    std::string UserName;
    /// Held in memory only, filled from the password store.
    std::string Password;
};
