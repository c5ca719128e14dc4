#pragma once

#include "core/global/singleton.h"

#include <deque>
#include <functional>
#include <vector>

/// Runs a list of checks once a frame; a check that answers true is finished and leaves the list at the end of that
/// pass, after every other check of the pass has run.
class GameSystemManager : public Singleton<GameSystemManager> {
public:
    using CheckFunction = std::function<bool()>;

    /// Only the first call does anything.
    void Init();
    /// Appends a check; one added during a pass runs in that pass.
    void AddCheck(CheckFunction check);
    void Update(float deltaTime, int deltaMilSec);

    std::size_t CheckCount() const { return m_checkFuncList.size(); }

private:
    friend class Singleton<GameSystemManager>;

    GameSystemManager() = default;

    bool m_hasInit = false;
    // A deque, so that a check added during the pass leaves the running one in place.
    std::deque<CheckFunction> m_checkFuncList;
    std::vector<std::size_t> m_removeList;
};
