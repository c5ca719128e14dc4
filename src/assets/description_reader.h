#pragma once

#include "engine/base/value.h"

#include <glm/vec4.hpp>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Hearth::AssetManager {

/// A number.
std::optional<float> ReadFloat(const Engine::Value& value);
/// One to four numbers; the parts not given are 0.
std::optional<glm::vec4> ReadVector(const Engine::Value& value);
std::optional<std::string> ReadText(const Engine::Value& value);

/// Reads the optional members of a stored description (a material, a shader) into their fields. A member that is
/// absent leaves its field alone; the first one of the wrong kind stops the reading and is named in `Error`.
class DescriptionReader {
public:
    explicit DescriptionReader(const Engine::ValueMap& map) : mMap(map) {}

    bool Text(std::string_view key, std::string& out);
    bool Integer(std::string_view key, int& out);
    bool Texts(std::string_view key, std::vector<std::string>& out);

    /// A map of values, each converted by `convert`.
    template <typename T>
    bool Table(std::string_view key, std::map<std::string, T, std::less<>>& out,
               std::optional<T> (*convert)(const Engine::Value&))
    {
        return Member(key, [&](const Engine::Value& value) {
            const Engine::ValueMap* map = value.Map();
            if (map == nullptr) {
                return false;
            }
            for (const auto& [name, element] : *map) {
                std::optional<T> converted = convert(element);
                if (!converted) {
                    return false;
                }
                out[name] = std::move(*converted);
            }
            return true;
        });
    }

    /// Any member, read by `read`, which says whether the value was of its kind.
    bool Member(std::string_view key, const std::function<bool(const Engine::Value&)>& read);

    const std::string& Error() const { return mError; }

private:
    const Engine::ValueMap& mMap;
    std::string mError;
};

} // namespace Hearth::AssetManager
