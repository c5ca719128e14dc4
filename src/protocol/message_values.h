#pragma once

#include <google/protobuf/map.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace Protocol {

/// The entries of a message's map, sorted by ascending key. A protobuf map iterates in no fixed order, which can
/// change from run to run, so whoever applies, announces or compares entries walks them through this.
template <typename Key, typename Value>
std::vector<std::pair<Key, Value>> ByAscendingKey(const google::protobuf::Map<Key, Value>& map)
{
    std::vector<std::pair<Key, Value>> entries(map.begin(), map.end());
    std::sort(entries.begin(), entries.end(),
              [](const std::pair<Key, Value>& a, const std::pair<Key, Value>& b) { return a.first < b.first; });
    return entries;
}

/// An independent copy of a message that many holders can share: event arguments, lists handed to scripts and records
/// kept by data managers outlive the frame that carried the original.
template <typename T>
std::shared_ptr<const T> ShareCopy(const T& message)
{
    return std::make_shared<const T>(message);
}

/// The body parsed as a new `T`, or nothing when it is no valid encoding: input cut short, a bad tag, a length past
/// the end, text that is not UTF-8. Never throws.
template <typename T>
std::shared_ptr<const T> ParseShared(std::string_view body)
{
    if (body.size() > static_cast<std::size_t>(INT_MAX)) {
        return nullptr;
    }
    auto message = std::make_shared<T>();
    if (!message->ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        return nullptr;
    }
    return message;
}

} // namespace Protocol
