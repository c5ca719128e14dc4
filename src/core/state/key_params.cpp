#include "core/state/key_params.h"

namespace Hearth {

int ReadKeyParamInt(const KeyParamsPtr& params, std::string_view key, int fallback)
{
    if (params == nullptr) {
        return fallback;
    }
    const Engine::Value* value = params->Find(key);
    if (value == nullptr) {
        return fallback;
    }
    return value->TryGet<std::int32_t>().value_or(fallback);
}

} // namespace Hearth
