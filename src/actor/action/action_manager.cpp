/*
 * Turns a role and group id into action data, reading the file behind the pair on first use and
 * keeping the parsed role in a map. Lookup, path building, loading and parsing run in that order,
 * and a failed load leaves the map untouched.
 */
#include "actor/action/action_manager.h"

#include "core/debug.h"
#include "core/settings/setting_manager.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "emitter/fly_emitter_manager.h"

#include <fmt/format.h>

#include <span>

// Role 12 with group 3 has the key 12003 and so reads role_12003.xml.
std::string ActionManager::RoleActionPath(std::int32_t actionKey)
{
    return fmt::format("Data/RoleAction/role_{}.xml", actionKey);
}

std::shared_ptr<const DataActionGroup> ActionManager::GetActionGroup(std::int32_t roleId, std::int32_t groupId)
{
    if (roleId < 1) {
        return nullptr;
    }
    const std::int32_t key = GetRoleActionId(roleId, groupId);
    auto found = cacheActionList.find(key);
    if (found == cacheActionList.end()) {
        const std::string path = RoleActionPath(key);
        std::shared_ptr<const DataActionRole> role = LoadActionRole(path);
        if (!role) {
            Debug::LogError("GetActionRole() ERROR, role file not find, path={}", path);
            return nullptr;
        }
        // The role is cached before its group is looked up, so a file lacking the group is not
        // read again on later requests.
        found = cacheActionList.try_emplace(key, std::move(role)).first;
    }
    return found->second->GetActionGroupData(groupId);
}

std::shared_ptr<const DataActionRole> ActionManager::LoadActionRole(const std::string& path) const
{
    const std::optional<std::string> bytes = SettingManager::Instance().GetDataByte(path);
    if (!bytes || bytes->empty()) {
        Debug::LogError("LoadActionRole data is null, path == {}", path);
        return nullptr;
    }
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    XMLParser parser;
    try {
        parser.Parse(XMLTool::ToString(std::span(data, bytes->size())));
    } catch (const XmlParseError& error) {
        // A broken file counts as a missing one, so the actor keeps its previous group.
        Debug::LogError("LoadActionRole malformed file, path == {}: {}", path, error.what());
        return nullptr;
    }
    // Created only after parsing succeeded, so a malformed file never yields a half-filled role.
    auto role = std::make_shared<DataActionRole>();
    role->Load(parser.Root(), mEventFactory);
    return role;
}

void ActionManager::CleanData(std::int32_t roleId, std::int32_t groupId)
{
    const std::int32_t key = GetRoleActionId(roleId, groupId);
    // Erasing an absent key does nothing, and the emitter data is cleaned either way.
    cacheActionList.erase(key);
    FlyEmitterManager::Instance().CleanRoleEmitterData(key);
}
