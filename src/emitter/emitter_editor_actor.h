#pragma once

#include "actor/actor_types.h"
#include "actor/base_actor.h"

/// The two actors an emitter editing tool fires between. No game logic reads them; an actor that is gone reads as
/// none.
class EmitterEditorActor {
public:
    static BattleActor* player() { return static_cast<BattleActor*>(Player().lock().get()); }

    static void SetPlayer(BattleActor* actor) { Player() = Weak(actor); }

    static BattleActor* enemy() { return static_cast<BattleActor*>(Enemy().lock().get()); }

    static void SetEnemy(BattleActor* actor) { Enemy() = Weak(actor); }

private:
    static WeakActor Weak(BattleActor* actor) { return actor != nullptr ? actor->weak_from_this() : WeakActor(); }

    static WeakActor& Player()
    {
        static WeakActor actor;
        return actor;
    }

    static WeakActor& Enemy()
    {
        static WeakActor actor;
        return actor;
    }
};
