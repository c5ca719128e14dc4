#pragma once

#include "engine/scene/component.h"

class BaseActor;

/// A game component whose start, frame update and destruction the engine hands to `DoStart`, `DoUpdate` and
/// `DoDestroy`.
class BaseController : public Engine::Component {
public:
    virtual void DoStart() = 0;
    virtual void DoUpdate() = 0;
    virtual void DoDestroy() = 0;

    /// Whether the component's own object is active (its parents aside).
    bool IsActive() const;

protected:
    void OnDisable() override {}

    void OnEnable() override {}

    void Awake() override {}

    void LateUpdate() override {}

    void Start() override { DoStart(); }

    void Update() override { DoUpdate(); }

    void OnDestroy() override { DoDestroy(); }
};

/// The component on an actor's root object: it leads from a touched or found scene object back to its actor.
class ActorController : public BaseController {
public:
    /// Binds the actor; none logs "init BaseActor fail" and leaves `Actor` unset.
    virtual void Init(BaseActor* actor);

    virtual void OnModelObjChange() {}

    void DoStart() override {}

    void DoUpdate() override {}

    void DoDestroy() override {}

    /// The actor of this root. The stage keeps it readable until the stage ends.
    BaseActor* Actor = nullptr;
};
