#pragma once

#include "engine/base/value.h"

#include <memory>
#include <string_view>

namespace Hearth {

// TODO(KeyParams): becomes the pooled parameter bag once it exists; the transition keeps it after the request.
using KeyParamsPtr = std::shared_ptr<const Engine::ValueMap>;

/// The int under `key`, or `fallback` when there is no bag, no such key or another kind of value.
int ReadKeyParamInt(const KeyParamsPtr& params, std::string_view key, int fallback = 0);

} // namespace Hearth
