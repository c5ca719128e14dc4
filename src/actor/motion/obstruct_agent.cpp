/*
 * Keeps an actor's collision volumes matched to its data. The main box is stored first, then a
 * character controller is found or added on the actor's root node and sized from the box and the
 * model scale. The frames of a status instead fill two growing lists of colliders on a child node,
 * where surplus ones are switched off for later reuse. Movement goes through the controller alone
 * and needs it present and enabled.
 */
#include "actor/motion/obstruct_agent.h"

#include "actor/base_actor.h"
#include "actor/motion/i_move_component.h"
#include "core/debug.h"
#include "core/global/velt_define.h"
#include "engine/physics/character_controller.h"
#include "engine/physics/collider.h"
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

namespace {

// Action-file sizes are hundredths of a world unit.
constexpr float FrameToWorld = 0.01f;
// Movement vectors use a finer unit than frame sizes: 1500 is 1.5 world units as a motion but 15
// as a frame size.
constexpr float MotionToWorld = 0.001f;

void SetLayerByName(Engine::Node& node, int layer)
{
    // A negative layer leaves the node on the layer it already has.
    if (layer >= 0) {
        node.SetLayer(layer);
    }
}

glm::vec3 FrameCenter(const CollisionFrame& frame)
{
    return glm::vec3(static_cast<float>(frame.x), static_cast<float>(frame.y), static_cast<float>(frame.z)) *
           FrameToWorld;
}

} // namespace

ObstructAgent::ObstructAgent(BaseActor* actor) : owner(actor) {}

void ObstructAgent::SetObstructBoxMain(std::optional<ObstructBoxMain> mainFrame)
{
    _mainObstructBox = mainFrame;
    // The box must be stored before this call, which reads it. On failure a controller built from
    // an earlier box would still block with its old size, so it is disabled but kept, and a later
    // usable box enables it again.
    if (!UpdateObstructBoxMain() && character_controller) {
        character_controller->SetEnabled(false);
    }
}

bool ObstructAgent::UpdateObstructBoxMain()
{
    if (owner == nullptr || !_mainObstructBox) {
        return false;
    }
    if (_mainObstructBox->radius < 1) {
        // The root node is checked only further down, so the log falls back to an empty name when
        // there is none.
        const std::string name = owner->TransformAgent ? owner->TransformAgent->Name() : std::string();
        Debug::LogError("主体框半径小于或等于0, 角色：{}", name);
        return false;
    }
    if (!owner->TransformAgent) {
        return false;
    }
    Engine::Node& root = *owner->TransformAgent;
    // Looking for an existing controller first keeps repeated calls from adding a second one to
    // the root.
    character_controller = root.GetComponent<Engine::CharacterController>();
    if (!character_controller) {
        character_controller = root.AddComponent<Engine::CharacterController>();
    }
    // This also overrides an earlier SetCharacterEnable(false), so each successful rebuild leaves
    // the controller enabled.
    character_controller->SetEnabled(true);
    // The controller climbs neither slopes nor steps.
    character_controller->SetSlopeLimit(0.0f);
    character_controller->SetStepOffset(0.0f);
    VeltDefine& layers = VeltDefine::Instance();
    layers.Init();
    SetLayerByName(root, layers.Layer_ObstructCharacter);
    UpdateCharaControllerByScale(owner->ModelScale().vec3());
    return true;
}

void ObstructAgent::UpdateCharaControllerByScale(const glm::vec3& scale)
{
    if (!_mainObstructBox) {
        return;
    }
    const ObstructBoxMain& box = *_mainObstructBox;
    // The move component gets the new shape even when no controller exists yet, hence its place
    // before the controller check.
    if (owner != nullptr) {
        if (const std::shared_ptr<IMoveComponent> motor = owner->MoveComponent) {
            motor->UpdateShape(box, VInt3(scale));
        }
    }
    if (!character_controller) {
        return;
    }
    // A capsule has one radius, so the larger horizontal scale wins: radius 50 with scale x 1 and
    // z 2 gives 2 * 50 * 0.01 = 1 world unit. Height follows the y scale alone.
    character_controller->SetRadius(std::max(scale.x, scale.z) * static_cast<float>(box.radius) * FrameToWorld);
    character_controller->SetHeight(scale.y * static_cast<float>(box.height) * FrameToWorld);
    character_controller->SetCenter(glm::vec3(scale.x * static_cast<float>(box.x), scale.y * static_cast<float>(box.y),
                                              scale.z * static_cast<float>(box.z)) *
                                    FrameToWorld);
}

void ObstructAgent::DoInitObstructObject()
{
    if (scenenode_obstruct || owner == nullptr || !owner->TransformAgent) {
        return;
    }
    scenenode_obstruct = Engine::Node::Create("Obstruct", owner->TransformAgent);
    scenenode_obstruct->SetLocalPlacement(glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), glm::vec3(1.0f));
    // A new child has no colliders, and SetObstruct compares its counters with these list sizes to
    // decide when to add one, so both must start empty.
    obstructColliderList_Sphere.clear();
    obstructColliderList_Box.clear();
    VeltDefine& layers = VeltDefine::Instance();
    layers.Init();
    SetLayerByName(*scenenode_obstruct, layers.Layer_ObstructCollsion);
}

void ObstructAgent::SetObstruct(std::span<const CollisionFrame> frames)
{
    if (owner == nullptr) {
        return;
    }
    DoInitObstructObject();
    if (!scenenode_obstruct) {
        return;
    }
    // Each counter is both the number of colliders used so far and the index of the next one to
    // reuse. With one box in the list, the frames box, sphere, box reuse box 0 and add a second
    // box.
    std::size_t boxes = 0;
    std::size_t capsules = 0;
    for (const CollisionFrame& frame : frames) {
        // A frame of a type other than these two is skipped and uses up no collider.
        if (frame.type == CollisionFrameType::Box) {
            if (boxes == obstructColliderList_Box.size()) {
                obstructColliderList_Box.push_back(scenenode_obstruct->AddComponent<Engine::BoxCollider>());
            }
            const Engine::Handle<Engine::BoxCollider>& box = obstructColliderList_Box[boxes++];
            box->SetEnabled(true);
            box->SetSize(glm::vec3(static_cast<float>(frame.length), static_cast<float>(frame.height),
                                   static_cast<float>(frame.width)) *
                         FrameToWorld);
            box->SetCenter(FrameCenter(frame));
        } else if (frame.type == CollisionFrameType::Sphere) {
            if (capsules == obstructColliderList_Sphere.size()) {
                obstructColliderList_Sphere.push_back(scenenode_obstruct->AddComponent<Engine::CapsuleCollider>());
            }
            const Engine::Handle<Engine::CapsuleCollider>& capsule = obstructColliderList_Sphere[capsules++];
            capsule->SetEnabled(true);
            capsule->SetRadius(static_cast<float>(frame.radius) * FrameToWorld);
            capsule->SetHeight(static_cast<float>(frame.height) * FrameToWorld);
            capsule->SetCenter(FrameCenter(frame));
        }
    }
    // Colliders past the counter belong to an earlier, larger status. With three boxes listed and
    // one used, boxes 1 and 2 are disabled; an empty span disables them all.
    for (std::size_t i = boxes; i < obstructColliderList_Box.size(); ++i) {
        obstructColliderList_Box[i]->SetEnabled(false);
    }
    for (std::size_t i = capsules; i < obstructColliderList_Sphere.size(); ++i) {
        obstructColliderList_Sphere[i]->SetEnabled(false);
    }
}

bool ObstructAgent::IsCharacter() const
{
    return static_cast<bool>(character_controller);
}

void ObstructAgent::SetCharacterEnable(bool enable)
{
    if (character_controller) {
        character_controller->SetEnabled(enable);
    }
}

bool ObstructAgent::Move(const VInt3& motion)
{
    if (!character_controller || !character_controller->Enabled()) {
        return false;
    }
    const glm::vec3 delta =
        glm::vec3(static_cast<float>(motion.x), static_cast<float>(motion.y), static_cast<float>(motion.z)) *
        MotionToWorld;
    return character_controller->Move(delta) != Engine::CollisionFlags::None;
}
