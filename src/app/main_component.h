#pragma once

#include "engine/scene/component.h"

#include <functional>

/// Where the engine enters the game: one component on a node that survives scene loads. Each lifecycle call goes
/// to `MainManager`; the frame, late, fixed and GUI calls only once start-up has succeeded.
class Main : public Engine::Component {
public:
    /// Runs in every GUI pass after the game state's GUI work, when set.
    std::function<void()> onGUIAction;

protected:
    /// Records the main camera and the main script, and keeps both across scene loads.
    void Awake() override;
    /// Runs the start-up routine; on failure logs "Main Start failed." and asks the program to quit with an error.
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void FixedUpdate() override;
    void OnGui() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
    void OnDestroy() override;
};
