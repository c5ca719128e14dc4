#pragma once

#include <stdexcept>
#include <string>

/// A row or a table file whose bytes do not hold what its descriptors promise: a kind byte outside the kind table,
/// or a value, count or length that runs past the bytes left.
class TableReadError : public std::runtime_error {
public:
    /// The text that every read failure carries.
    static constexpr const char* kText = "数据读取出错了";

    explicit TableReadError(const std::string& detail) : std::runtime_error(std::string(kText) + ": " + detail) {}
};
