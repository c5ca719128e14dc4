#pragma once

#include "assets/hotfix/hotfix_mgr.h"

#include <optional>
#include <string>
#include <string_view>

namespace Testing {

/// Loads `source` as the packaged script module, with no update copy and the default limits, and runs its start-up.
/// The module goes with the host in the reset of every manager (`Singletons::DestroyAll`); the source stays until
/// another is installed.
inline void LoadModuleText(std::string source)
{
    HotfixMgr& host = HotfixMgr::Instance();
    host.SetModuleSource({nullptr, [source = std::move(source)](std::string_view name) -> std::optional<std::string> {
                              if (name != HotfixMgr::kModuleFile) {
                                  return std::nullopt;
                              }
                              return source;
                          }});
    host.SetLimits({});
    host.Init();
}

} // namespace Testing
