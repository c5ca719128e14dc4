#pragma once

#include "actor/action/action_data.h"
#include "actor/action/action_manager.h"
#include "actor/action/state_agent.h"
#include "actor/base_actor.h"
#include "app/game.h"
#include "core/global/velt_define.h"
#include "emitter/fly_emitter_manager.h"
#include "engine/animation/animator.h"
#include "engine/animation/clip.h"
#include "engine/scene/layers.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace ActorTesting {

/// A clip of one second that moves "Bone" along x from 0 to 1 (Idle) or along y (Run).
inline std::shared_ptr<Engine::Clip> BoneClip(std::string name, Engine::ClipProperty property, int axis)
{
    Engine::ClipTrack track;
    track.path = "Bone";
    track.property = property;
    track.interpolation = Engine::CurveInterpolation::Linear;
    track.components = Engine::ComponentsOf(property);
    track.times = {0.0f, 1.0f};
    track.values = {0, 0, 0, 0, 0, 0};
    track.values[3 + axis] = 1.0f;
    auto clip = std::make_shared<Engine::Clip>();
    clip->name = std::move(name);
    clip->length = 1.0f;
    clip->loop = false;
    clip->channels = {std::move(track)};
    return clip;
}

/// A controller whose first layer holds the named states, each playing the clip of its name.
inline std::shared_ptr<Engine::AnimatorController> Controller(const std::vector<std::string>& states)
{
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->clips = {BoneClip("Idle", Engine::ClipProperty::Position, 0),
                         BoneClip("Run", Engine::ClipProperty::Position, 1)};
    Engine::AnimatorLayer layer{"Base", 1.0f, {}, states.front()};
    for (const std::string& state : states) {
        layer.states.push_back({state, state});
    }
    controller->layers = {layer};
    return controller;
}

/// A model: a root with an animator over Idle and Run and a "Bone" child; optionally a "Weapon" child with an
/// animator of its own over `weaponStates` and a "Bone" of its own.
struct Model {
    explicit Model(const std::vector<std::string>& weaponStates = {})
    {
        root = Engine::Node::Create("Model");
        bone = Engine::Node::Create("Bone", root);
        animator = root->AddComponent<Engine::Animator>();
        animator->SetController(Controller({"Idle", "Run"}));
        if (!weaponStates.empty()) {
            weapon = Engine::Node::Create("Weapon", root);
            weaponBone = Engine::Node::Create("Bone", weapon);
            weaponAnimator = weapon->AddComponent<Engine::Animator>();
            weaponAnimator->SetController(Controller(weaponStates));
        }
    }

    Engine::Handle<Engine::Node> root;
    Engine::Handle<Engine::Node> bone;
    Engine::Handle<Engine::Animator> animator;
    Engine::Handle<Engine::Node> weapon;
    Engine::Handle<Engine::Node> weaponBone;
    Engine::Handle<Engine::Animator> weaponAnimator;
};

/// Names the actor layers (Player 10, NPC 11, Floor 9) on a stopped game, and stops it and forgets the layers after
/// each test.
class ActorTest : public testing::Test {
protected:
    static constexpr int PlayerLayer = 10;
    static constexpr int NpcLayer = 11;

    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::StopGame();
        Engine::Layers::Define(9, "Floor");
        Engine::Layers::Define(PlayerLayer, "Player");
        Engine::Layers::Define(NpcLayer, "NPC");
    }

    void TearDown() override
    {
        Skyvault::StopGame();
        Engine::Layers::Reset();
    }
};

/// Gives `actor` an action group held in memory (role 98: one default status 1000 with the bits `statusAttributes`
/// of its status attribute, below 999; by default it may move and turn), for code that needs the actor's group data;
/// no file is read.
inline void GiveActionGroup(BaseActor& actor, std::int32_t statusAttributes = 3)
{
    constexpr std::int32_t role = 98;
    const std::int32_t group = statusAttributes + 1;
    const std::int32_t key = ActionManager::GetRoleActionId(role, group);
    if (!ActionManager::Instance().IsCached(key)) {
        const std::string text = "<role id=\"98\"><animatorGroup><basicDefinition><mainDefin actorID=\"" +
                                 std::to_string(group) +
                                 "\" defaultStaID=\"1000\"/><standAttribute><brokenType/></standAttribute>"
                                 "<groundAttribute><brokenType/></groundAttribute><skyAttribute><brokenType/>"
                                 "</skyAttribute></basicDefinition><status id=\"1000\" animationTime=\"1000\" "
                                 "statusAtrribute=\"" +
                                 std::to_string(statusAttributes) + "\"/></animatorGroup></role>";
        pugi::xml_document document;
        document.load_string(text.c_str());
        auto loaded = std::make_shared<DataActionRole>();
        loaded->Load(document.child("role"), {});
        ActionManager::Instance().AddActionRole(key, std::move(loaded));
    }
    // The group has no emitter definitions.
    FlyEmitterManager::Instance().Load(std::string_view("<root/>"), FlyEmitterManager::GetRoleEmitterId(role, group));
    actor.AgentState->InitActionRoleData(role, group, 0);
}

/// An event of type `TEvent` loaded from the attributes of one `event` element, as an action file holds it.
template <typename TEvent>
std::shared_ptr<TEvent> LoadedEvent(const std::string& attributes)
{
    pugi::xml_document document;
    const std::string text = "<event " + attributes + "/>";
    EXPECT_TRUE(document.load_string(text.c_str())) << text;
    auto event = std::make_shared<TEvent>();
    event->Load(document.first_child());
    return event;
}

} // namespace ActorTesting
