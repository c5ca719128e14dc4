/*
 * Plays named animations through the ClipPlayer on its own node and gives the parts of the
 * skeleton below a common tint and grey. Awake adds a player when the node has none, and the
 * animation calls forward to it. BoneFollower moves its own node to a bone found by name each time
 * Follow is called.
 */
#include "engine/animation/skeleton_graphic.h"

#include "engine/scene/node.h"

#include <algorithm>

namespace Engine {

ClipPlayer* SkeletonGraphic::Player() const
{
    // Looked up on each call, so no pointer can go stale when the player is removed.
    return Owner() != nullptr ? GetNode().GetComponent<ClipPlayer>().Get() : nullptr;
}

void SkeletonGraphic::Awake()
{
    if (Player() == nullptr) {
        auto player = GetNode().AddComponent<ClipPlayer>();
        // Only a player made here is told not to start by itself; one already on the node keeps
        // its setting.
        player->playAutomatically = false;
    }
    ApplyLook();
}

bool SkeletonGraphic::HasAnimation(std::string_view name) const
{
    ClipPlayer* player = Player();
    return player != nullptr && player->State(name) != nullptr;
}

bool SkeletonGraphic::SetAnimation(std::string_view name, bool loop)
{
    ClipPlayer* player = Player();
    return player != nullptr && player->Play(name, loop ? ClipWrap::Loop : ClipWrap::Once);
}

std::string SkeletonGraphic::CurrentAnimation() const
{
    ClipPlayer* player = Player();
    const ClipPlayerState* current = player != nullptr ? player->Current() : nullptr;
    return current != nullptr ? current->name : std::string();
}

void SkeletonGraphic::Advance(float seconds)
{
    if (ClipPlayer* player = Player(); player != nullptr && !mFrozen) {
        player->Advance(seconds);
    }
}

void SkeletonGraphic::SetCompletionHandler(std::function<void(const std::string&)> handler)
{
    if (ClipPlayer* player = Player()) {
        player->SetCompletionHandler(std::move(handler));
    }
}

void SkeletonGraphic::SetFrozen(bool frozen)
{
    // Disabling the player stops the frame's steps only; the flag also stops this class's own
    // Advance.
    mFrozen = frozen;
    if (ClipPlayer* player = Player()) {
        player->SetEnabled(!frozen);
    }
}

void SkeletonGraphic::SetTint(const glm::vec4& tint)
{
    mTint = tint;
    ApplyLook();
}

void SkeletonGraphic::SetGrey(float grey)
{
    mGrey = std::clamp(grey, 0.0f, 1.0f);
    ApplyLook();
}

void SkeletonGraphic::ApplyLook()
{
    if (Owner() == nullptr) {
        return;
    }
    GetNode().Walk(true, [&](const Node& node) {
        for (std::size_t i = 0; i < node.ComponentCount(); ++i) {
            if (auto* part = dynamic_cast<SkeletonPart*>(node.ComponentAt(i).Get())) {
                // Both values go out together, so a new tint does not lose the grey.
                part->SetSkeletonLook(mTint, mGrey);
            }
        }
        return true;
    });
}

bool BoneFollower::Follow()
{
    if (!skeleton || boneName.empty()) {
        return false;
    }
    // The bone is searched for again only when it has gone, was not found before or the name has
    // changed.
    if (!mBone || mBoundName != boneName) {
        // Cleared first, so that a name without a match leaves no bone instead of the previous
        // one.
        mBone = {};
        mBoundName = boneName;
        skeleton->Walk(true, [&](const Node& node) {
            if (node.Name() == boneName) {
                mBone = node.Self();
                return false;
            }
            return true;
        });
    }
    if (!mBone) {
        return false;
    }
    GetNode().SetPosition(mBone->Position());
    if (followRotation) {
        GetNode().SetRotation(mBone->Rotation());
    }
    return true;
}

} // namespace Engine
