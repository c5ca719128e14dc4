/*
 * Checks for the key before the typed read, so a missing key returns the fallback.
 */
#include "core/state/key_params.h"

namespace Hearth {

int ReadKeyParamInt(const KeyParamsPtr& params, std::string_view key, int fallback)
{
    if (params == nullptr || !params->IsContainsKey(key)) {
        return fallback;
    }
    return params->GetValue<std::int32_t>(key);
}

} // namespace Hearth
