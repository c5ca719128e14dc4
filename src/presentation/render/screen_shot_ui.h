#pragma once

#include "engine/base/handle.h"
#include "engine/base/routine.h"
#include "engine/scene/component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Camera;
class Canvas;
class Material;
class Prefab;
class RenderTexture;
class SkeletonGraphic;
} // namespace Engine

/// Shoots a skeletal 2D character through its own camera into a render texture the size of the character, with an
/// overlay copy drawn on top in its own material.
class ScreenShotUI final : public Engine::Component {
public:
    static constexpr int kOverlaySortingOrder = 9999;

    Engine::Handle<Engine::Camera> ShotCamera;
    Engine::Handle<Engine::Canvas> uiCanvas;
    std::shared_ptr<const Engine::Prefab> skeletonTemplate;
    std::shared_ptr<Engine::Material> OverAlphaMaterial;

    /// Shoots this character from now on.
    void SetUp(std::shared_ptr<const Engine::Prefab> characterTemplate);
    /// Drops the current character and, with a template, places a new one and sizes the shot to it over the next
    /// 0.4 s.
    void Init();

    const std::shared_ptr<Engine::RenderTexture>& ResultTexture() const { return renderTexture; }

    /// The names of the character's animations.
    std::vector<std::string> GetAnimList() const;
    /// Plays the animation once on the character and its overlay.
    void PlayAnim(const std::string& name);
    /// Replaces the overlay copy with a fresh clone of the character, drawn above it in the overlay material.
    void SetRender();

    // Shooting is continuous through the camera's target: nothing to do on demand.
    void Shot() {}

    Engine::Handle<Engine::SkeletonGraphic> CurrentSkeleton() const { return mCurSkeleton; }

    Engine::Handle<Engine::SkeletonGraphic> OverSkeleton() const { return overSkeleton; }

private:
    Engine::Routine SetUpCharacter();
    void FitToSkeleton();

    Engine::Handle<Engine::SkeletonGraphic> mCurSkeleton;
    std::shared_ptr<Engine::RenderTexture> renderTexture;
    Engine::Handle<Engine::SkeletonGraphic> overSkeleton;
};
