#pragma once

#include "actor/action/action_data.h"
#include "actor/event/base_event.h"
#include "core/global/singleton.h"
#include "core/math/wrapping.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>

/// The cache of loaded action files by action key (role id x 1000 + group id). Records handed out stay valid after
/// the cache is emptied, for as long as an actor holds them.
class ActionManager : public Singleton<ActionManager> {
public:
    /// Role ids come from the tables: a key beyond 32 bits wraps instead of being left undefined.
    static std::int32_t GetRoleActionId(std::int32_t roleId, std::int32_t groupId)
    {
        return WrappingAdd(WrappingMul(roleId, 1000), groupId);
    }

    /// The data-file path of an action key.
    static std::string RoleActionPath(std::int32_t actionKey);

    /// The group `groupId` of the file of roleId x 1000 + groupId, loading and caching the file on first use. None
    /// for a role below 1, a file that is missing or malformed (logged, and tried again on the next request), or a
    /// file without that group.
    std::shared_ptr<const DataActionGroup> GetActionGroup(std::int32_t roleId, std::int32_t groupId);

    /// Reads and parses one file; none, with a log naming the path, when it is missing or not well-formed XML.
    std::shared_ptr<const DataActionRole> LoadActionRole(const std::string& path) const;

    /// Puts a role loaded elsewhere under its key; a key already cached keeps its role.
    void AddActionRole(std::int32_t actionKey, std::shared_ptr<const DataActionRole> role)
    {
        cacheActionList.try_emplace(actionKey, std::move(role));
    }

    void CleanData() { cacheActionList.clear(); }

    /// Drops one action key and the emitter definitions of the same key.
    void CleanData(std::int32_t roleId, std::int32_t groupId);

    /// Makes the event objects of the files loaded from now on.
    void SetEventFactory(ActionEventFactory factory) { mEventFactory = std::move(factory); }

    bool IsCached(std::int32_t actionKey) const { return cacheActionList.contains(actionKey); }

private:
    std::map<std::int32_t, std::shared_ptr<const DataActionRole>> cacheActionList;
    ActionEventFactory mEventFactory = &BaseEvent::GetEventFromType;
};
