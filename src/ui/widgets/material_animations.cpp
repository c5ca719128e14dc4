/*
 * Animates material properties of renderers and UI graphics. The components for graphics first get
 * a private material from OwnMaterialInstance, so their changes do not show on others that share
 * the authored one; the components for renderers use the materials the renderer hands out.
 * PropertiesTween and UVAnimation advance in their own Update, UIMatTweener leaves the stepping to
 * the engine's tweener, and UIMatProperties writes only when its value differs from the last one
 * written.
 */
#include "ui/widgets/material_animations.h"

#include "engine/base/clock.h"
#include "engine/canvas/graphic.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

#include <algorithm>

namespace {

// Content and scripts look for this spelling.
constexpr std::string_view kInstanceSuffix = "(Instantce)";

} // namespace

std::shared_ptr<Engine::Material> OwnMaterialInstance(Engine::Graphic& graphic)
{
    std::shared_ptr<Engine::Material> material = graphic.GetMaterial();
    // The name is the only mark of an own instance. Because of it a second call returns the same
    // material, so several components on one graphic change one copy instead of replacing each
    // other's.
    if (material && material->Name().find(kInstanceSuffix) != std::string::npos) {
        return material;
    }
    auto copy = material ? std::make_shared<Engine::Material>(*material)
                         : std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    copy->SetName(copy->Name() + std::string(kInstanceSuffix));
    graphic.SetMaterial(copy);
    return copy;
}

Engine::Handle<PropertiesTween> PropertiesTween::AddTween(Engine::Handle<Engine::Node> target,
                                                          const std::string& propertyName, float from, float to,
                                                          float seconds, std::function<void()> callback)
{
    if (!target) {
        return {};
    }
    for (const Engine::Handle<PropertiesTween>& old : target->GetComponents<PropertiesTween>()) {
        if (old->propertiesName == propertyName) {
            // Destroy may leave the old fade alive for the rest of the frame. With the flag set
            // its Update returns early, so it cannot write over the new fade, and its callback
            // stays silent.
            old->callBack = nullptr;
            old->mFinished = true;
            Engine::Destroy(Engine::Handle<Engine::Component>(old));
        }
    }
    auto tween = target->AddComponent<PropertiesTween>();
    tween->propertiesName = propertyName;
    tween->fromValue = from;
    tween->toValue = to;
    tween->fadeTime = std::max(seconds, 0.0f);
    tween->callBack = std::move(callback);
    return tween;
}

void PropertiesTween::Start()
{
    myRenderer = GetNode().GetComponent<Engine::Renderer>();
    if (!myRenderer || !myRenderer->SharedMaterial()) {
        Finish();
    }
}

void PropertiesTween::Update()
{
    if (mFinished || !myRenderer || !myRenderer->SharedMaterial()) {
        return;
    }
    const auto& materials = myRenderer->Materials();
    // The first material answers for all: when it has the property, the value is written to each
    // of them.
    if (!materials.front()->HasProperty(propertiesName)) {
        Finish();
        return;
    }
    // The timer is the fraction of the fade done, not seconds. The value is written before the
    // timer advances: a fade from 0 to 1 over 2 seconds at 0.5 seconds a frame writes 0, 0.25, 0.5
    // and 0.75, and the fifth frame writes the end value and finishes.
    if (timer < 1.0f) {
        const float value = fromValue + (toValue - fromValue) * timer;
        for (const auto& material : materials) {
            material->SetFloat(propertiesName, value);
        }
        // A fade of no time is over in its first frame.
        timer = fadeTime > 0.0f ? timer + Engine::Clock::Main().DeltaTime() / fadeTime : 1.0f;
        return;
    }
    timer = 1.0f;
    for (const auto& material : materials) {
        material->SetFloat(propertiesName, toValue);
    }
    Finish();
}

void PropertiesTween::Finish()
{
    if (mFinished) {
        return;
    }
    mFinished = true;
    // Moved to a local first, because the callback may start a new fade of the same property.
    // AddTween then clears callBack on this component, which must not destroy the function while
    // it runs.
    const std::function<void()> callback = std::move(callBack);
    callBack = nullptr;
    if (callback) {
        callback();
    }
    Engine::Destroy(SelfAs<Engine::Component>());
}

void UIMatTweener::Start()
{
    const Engine::Handle<Engine::Graphic> graphic = GetNode().GetComponent<Engine::Graphic>();
    if (!graphic) {
        return;
    }
    mat = OwnMaterialInstance(*graphic);
    if (!mat->HasProperty(keyName)) {
        return;
    }
    // The tween's functions hold the material weakly and a copy of the name, so they neither keep
    // the material alive nor reach into this component.
    const std::weak_ptr<Engine::Material> weak = mat;
    const std::string name = keyName;
    // Written before the tween is made, so that the getter reports it as the starting point.
    mat->SetFloat(name, fromValue);
    mTween = Engine::Tweener::Main().Float(
        [weak, name] {
            const auto held = weak.lock();
            return held ? held->GetFloat(name) : 0.0f;
        },
        [weak, name](float v) {
            if (const auto held = weak.lock()) {
                held->SetFloat(name, v);
            }
        },
        to, time);
}

void UIMatProperties::Awake()
{
    const Engine::Handle<Engine::Graphic> graphic = GetNode().GetComponent<Engine::Graphic>();
    if (!graphic) {
        return;
    }
    mat = OwnMaterialInstance(*graphic);
    if (mat->HasProperty(key)) {
        // The material's current value replaces the one set on the component. Since _value starts
        // at the lowest float, the first Update still writes it once.
        value = mat->GetFloat(key);
    }
}

void UIMatProperties::Update()
{
    if (value == _value) {
        return;
    }
    if (mat && mat->HasProperty(key)) {
        mat->SetFloat(key, value);
        // The canvas draws from a copy taken when it batches, so the graphic is re-batched.
        if (const auto graphic = GetNode().GetComponent<Engine::Graphic>()) {
            graphic->SetMaterialDirty();
        }
    }
    // Remembered even when nothing could be written, so a missing property is not looked up again
    // until the value changes.
    _value = value;
}

void UVAnimation::Awake()
{
    _renderer = GetNode().GetComponent<Engine::Renderer>();
    if (!_renderer) {
        SetEnabled(false);
        return;
    }
    if (_renderer->SharedMaterial()) {
        _renderer->OwnMaterial()->SetColor("_TintColor", matDefaultColor);
    }
}

void UVAnimation::Start()
{
    if (!_renderer) {
        return;
    }
    _mat = _renderer->OwnMaterial();
    m_offset = uvDefaultOffset;
    m_tiling = uvDefaultTiling;
    ApplyTexture();
}

void UVAnimation::Update()
{
    if (uvOffsetSpeed == glm::vec2(0.0f)) {
        return;
    }
    const Engine::Clock& clock = Engine::Clock::Main();
    const float dt = pauseTimer ? clock.DeltaTime() : clock.UnscaledDeltaTime();
    for (int axis = 0; axis < 2; ++axis) {
        m_offset[axis] += uvOffsetSpeed[axis] * dt;
        // A whole unit less looks the same on a repeating texture and keeps the offset small: 0.95
        // plus a step of 0.1 becomes 0.05. One unit at most is taken off per frame.
        if (m_offset[axis] > 1.0f) {
            m_offset[axis] -= 1.0f;
        } else if (m_offset[axis] < -1.0f) {
            m_offset[axis] += 1.0f;
        }
    }
    ApplyTexture();
}

void UVAnimation::ApplyTexture()
{
    if (_mat) {
        _mat->SetTextureScaleOffset("_MainTex", {m_tiling.x, m_tiling.y, m_offset.x, m_offset.y});
    }
}
