#pragma once

#include <functional>

class PathFinder;
class StageBase;

/// What bullets ask of the running stage. Each question has a default that reaches the global stage manager; a test
/// replaces them to fly bullets over a stage of its own.
struct BulletStageHooks {
    /// The stage whose actors bullets test, or none without a running stage manager.
    std::function<StageBase*()> currentStage;
    /// The story stage that answers homing and aiming searches, or none (a pure battle stage has none).
    std::function<StageBase*()> storyStage;
    /// The map's path finder, whose super blocks stop bullets, or none.
    std::function<PathFinder*()> pathFinder;
    /// A stage manager runs and is not being torn down, so that late hit effects are still wanted.
    std::function<bool()> isRunning;
};

/// The running stage as bullets see it.
class BulletStage {
public:
    static const BulletStageHooks& Hooks();
    /// Replaces the hooks; a hook left empty takes its default.
    static void SetHooks(BulletStageHooks hooks);

    static StageBase* Current() { return Hooks().currentStage(); }

    static StageBase* Story() { return Hooks().storyStage(); }

    static PathFinder* MapPathFinder() { return Hooks().pathFinder(); }

    static bool IsRunning() { return Hooks().isRunning(); }
};
