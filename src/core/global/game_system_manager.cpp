/*
 * Polls the registered checks each frame and removes the finished ones only after the loop, so
 * indexes stay valid during it.
 */
#include "core/global/game_system_manager.h"

void GameSystemManager::Init()
{
    if (m_hasInit) {
        return;
    }
    m_hasInit = true;
    m_removeList.clear();
}

void GameSystemManager::AddCheck(CheckFunction check)
{
    if (check) {
        m_checkFuncList.push_back(std::move(check));
    }
}

void GameSystemManager::Update(float, int)
{
    // The size is read again at each step to reach checks added meanwhile. If 1 and 3 finish, 3 is
    // erased before 1.
    for (std::size_t index = 0; index < m_checkFuncList.size(); ++index) {
        if (m_checkFuncList[index]()) {
            m_removeList.push_back(index);
        }
    }
    if (m_removeList.empty()) {
        return;
    }
    // Recorded in ascending order: removing from the highest keeps the lower indexes valid.
    for (auto it = m_removeList.rbegin(); it != m_removeList.rend(); ++it) {
        m_checkFuncList.erase(m_checkFuncList.begin() + static_cast<std::ptrdiff_t>(*it));
    }
    m_removeList.clear();
}
