#pragma once

#include "core/params/key_params.h"

#include <memory>
#include <string_view>

namespace Hearth {

/// The parameter bag a transition request carries; the transition keeps it after the request.
using KeyParamsPtr = std::shared_ptr<KeyParams>;

/// The int under `key`, or `fallback` when there is no bag or no such key (silently); another kind of value logs
/// and gives 0, as the bag's typed reads do.
int ReadKeyParamInt(const KeyParamsPtr& params, std::string_view key, int fallback = 0);

} // namespace Hearth
