/*
 * Implements small components that act on their own element when the engine starts, enables or
 * disables them, or when other code calls them. They handle background music, click forwarding,
 * scaling to the screen, tinting, draw order, bound effects and nested canvases. The components do
 * not call one another; they work through their node and through shared services such as
 * SoundManager and UIManager. Most do their work once, and UIScale and UIEffectBind remember that
 * it is done so that repeated calls cost nothing.
 */
#include "ui/widgets/screen_components.h"

#include "engine/animation/clip_player.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/text.h"
#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "presentation/audio/sound_manager.h"
#include "presentation/audio/sound_param_data.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <algorithm>

namespace {

// Stopping the music on the way out always fades over this long, whatever the screen's own fade.
constexpr float kStopFadeSeconds = 0.5f;

} // namespace

void UIPlayBGM::Start()
{
    SoundParamData request;
    request.SetAssetID(AssetID);
    // One setting serves both fades of the request. OnDisable does not use it and passes its own
    // fixed time.
    request.FadeInDuration = FadeTime;
    request.FadeOutDuration = FadeTime;
    request.SetIsForecePlayIfSame(true);
    request.SetIsLoop(true);
    request.LoopIntervalTime = LoopIntervalTime;
    request.CurrentVolume = 1.0f;
    SoundManager::Instance().PlayBGM(request, 0.0f);
}

void UIPlayBGM::OnDisable()
{
    // At shutdown the sound manager may be gone before this component is disabled, so its presence
    // is checked before Instance is used.
    if (SoundManager::HasInstance()) {
        SoundManager::Instance().StopBGM(kStopFadeSeconds);
    }
}

void UIPointEventTrigger::OnPointerClick(Engine::PointerEventData& data)
{
    if (onClick) {
        onClick(data);
    }
}

void UIScale::DoScale()
{
    const glm::vec2 screen{static_cast<float>(Engine::Screen::Width()), static_cast<float>(Engine::Screen::Height())};
    if (screen == screenSize) {
        return;
    }
    screenSize = screen;
    const float a = screen.x / define_resolution.x;
    const float b = screen.y / define_resolution.y;
    // The ratio of the two factors is never below 1 and grows only as the shapes differ. With 1334
    // x 750 as the design, a 2668 x 750 screen gives a = 2 and b = 1, so the scale is 2; a 2668 x
    // 1500 screen gives 2 and 2, so the scale is 1.
    const float scale = std::max(a, b) / std::min(a, b);
    GetNode().SetLocalScale(glm::vec3(scale));
}

void UICanvasColor::SetColor(Engine::Color32 color)
{
    // The list is rebuilt on every call, so graphics added since the last one are tinted too.
    componets.clear();
    const std::vector<Engine::Handle<Engine::Graphic>> graphics = GetNode().GetComponentsInChildren<Engine::Graphic>();
    componets.insert(componets.end(), graphics.begin(), graphics.end());
    // Bytes become fractions of one: a channel of 51 turns into 0.2.
    const glm::vec4 colour = glm::vec4(color) / 255.0f;
    for (const Engine::Handle<Engine::Graphic>& graphic : componets) {
        graphic->SetColor(colour);
    }
}

void UIChangeRenderQueue::Start()
{
    // An image first, then a text; the symmetric image variant is an image here.
    Engine::Handle<Engine::Graphic> graphic = GetNode().GetComponent<Engine::Image>();
    if (!graphic) {
        graphic = GetNode().GetComponent<Engine::Text>();
    }
    if (!graphic) {
        return;
    }
    // Templates name the default UI shader "UI/Default"; the engine's is the graphics' default.
    auto material = std::make_shared<Engine::Material>(*Engine::Graphic::DefaultMaterial());
    material->SetRenderQueue(renderQueue);
    graphic->SetMaterial(material);
}

void UIEffectBind::PlayEffect()
{
    if (!isInit) {
        Bind();
    }
}

// Clip speeds are assigned but particle speeds are multiplied, so repeated calls add up for
// particles. With a speed of 2, a second call leaves clips at 2 and takes particles that began at
// 1 to 4.
void UIEffectBind::SetAnimationSpeed(Engine::Handle<Engine::Node> node) const
{
    if (!node) {
        return;
    }
    if (const auto player = node->GetComponentInChildren<Engine::ClipPlayer>(true)) {
        for (int i = 0; i < player->StateCount(); ++i) {
            Engine::ClipPlayerState& state = player->StateAt(i);
            if (state.clip) {
                state.speed = animationSpeed;
            }
        }
    }
    for (const auto& particles : node->GetComponentsInChildren<Engine::ParticleSystem>(true)) {
        particles->simulationSpeed *= animationSpeed;
    }
}

void UIEffectBind::Awake()
{
    if (Enabled() && isAutoLoad && !isInit) {
        Bind();
    }
}

void UIEffectBind::OnEnable()
{
    if (isAutoLoad && !isInit) {
        Bind();
    }
}

void UIEffectBind::Bind()
{
    // Set before the asset check, so an id of 0 or less also counts as bound and later calls do
    // not try again.
    isInit = true;
    if (assetId > 0) {
        _obj = UIUtility::CreateUIEffect(assetId, Owner(), std::int32_t{0});
        SetAnimationSpeed(_obj);
    }
}

Engine::Handle<Engine::Canvas> ChildCanvas::canvas() const
{
    return GetNode().GetComponent<Engine::Canvas>();
}

void ChildCanvas::Awake()
{
    // The search starts at the parent, because starting here would find this element's own canvas.
    const Engine::Handle<Engine::Node> parent = GetNode().Parent();
    const Engine::Handle<Engine::Canvas> above =
        parent ? parent->GetComponentInParent<Engine::Canvas>() : Engine::Handle<Engine::Canvas>();
    const Engine::Handle<Engine::Canvas> own = canvas();
    const Engine::Handle<Engine::RectTransform> root = UIManager::Instance().RootCanvasTrans();
    // The root canvas's order is not added. An own order of 5 under a nested canvas at 100 becomes
    // 105, but directly under the root it stays 5.
    if (above && own && !(root && above->Owner() == root->Owner())) {
        own->SetSortingOrder(own->SortingOrder() + above->SortingOrder());
    }
}
