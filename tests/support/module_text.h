#pragma once

#include "assets/hotfix/hotfix_mgr.h"

#include <optional>
#include <string>
#include <string_view>

namespace Testing {

/// Loads `source` as the packaged script module, with no update copy and the default limits, and runs its start-up.
/// The module goes with the host when the game stops (`Skyvault::StopGame`), which also disconnects the source.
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
