/*
 * Keeps the login state that must outlive a restart outside the object's own members: the contact
 * text is written to both a member and the preference store, and the selected server is read and
 * written through DataManager alone.
 */
#include "net/login/user_info.h"

#include "core/debug.h"
#include "core/preferences/data_manager.h"
#include "engine/base/utf8.h"
#include "engine/platform/preferences.h"

std::string UserInfo::UpdateFailContactInfo() const
{
    // The stored text serves until the setter has run. Setting a blank text overwrites the stored
    // one too, so the older text does not return.
    if (Engine::Utf8::IsBlank(m_updateFailcontactinfo)) {
        return Engine::PreferenceStore::Shared().Text(ContactInfoKey);
    }
    return m_updateFailcontactinfo;
}

void UserInfo::SetUpdateFailContactInfo(std::string contactInfo)
{
    m_updateFailcontactinfo = std::move(contactInfo);
    Engine::PreferenceStore& store = Engine::PreferenceStore::Shared();
    store.SetText(ContactInfoKey, m_updateFailcontactinfo);
    store.Save();
}

void UserInfo::SetServerListWindow(std::int32_t start, std::int32_t end, e_type_serverList type)
{
    m_serverIndexStart = start;
    m_serverIndexEnd = end;
    m_serverReqType = type;
}

const std::optional<ServerInfo>& UserInfo::LastSelectServerInfo() const
{
    return DataManager::Instance().LastSelectServerInfo();
}

void UserInfo::SetLastSelectServerInfo(std::optional<ServerInfo> server)
{
    // Logged before the move below empties the record's strings.
    if (server) {
        Debug::Log(" ------- 设置当前服务器：{} {} {}:{}", server->ServerID, server->Name, server->Url, server->Port);
    } else {
        Debug::Log(" ------ 设置当前服务器：NULL!!!");
    }
    DataManager::Instance().SetLastSelectServerInfo(std::move(server));
}
