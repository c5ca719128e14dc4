/*
 * Provides a tool bar for test scenes and a panel of render feature toggles. At start the tool bar
 * instantiates the panel from its prefab, keeps a handle to it and hides it; the panel's own start
 * fills it with one toggle per feature, tied to the quality settings. Escape flips a flag that the
 * drawing code checks, and this is separate from the panel's visibility, which a button on the bar
 * switches. The panel may be missing if its asset or the root canvas was not found, so its handle
 * is tested before use.
 */
#include "screens/debug/test_main.h"

#include "actor/base_actor.h"
#include "assets/asset.h"
#include "assets/resource_manager.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "core/global/velt_define.h"
#include "core/utility/scene_utility.h"
#include "engine/base/number_text.h"
#include "engine/canvas/canvas.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/render/render_device.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/ray.h"
#include "engine/scene/world.h"
#include "presentation/render/quality_settings_manager.h"
#include "ui/ui_manager.h"
#include "ui/utility/ui_utility.h"

#include <imgui.h>

#include <array>
#include <functional>

namespace {

const ImVec2 kButtonSize{150.0f, 50.0f};
constexpr std::size_t kTextCapacity = 64;

// Pairs a caption with the reading and writing of one setting. The functions capture nothing and
// fetch the settings manager at each call, so they can outlive the array that FeatureSwitches
// returns.
struct FeatureSwitch {
    const char* caption;
    std::function<bool()> read;
    std::function<void(bool)> write;
};

std::array<FeatureSwitch, 3> FeatureSwitches()
{
    return {{
        {"实时反射开关", [] { return QualitySettingsManager::Instance().RealtimeReflectionManager().isEnable(); },
         [](bool on) { QualitySettingsManager::Instance().RealtimeReflectionManager().SetIsEnable(on); }},
        {"扭曲开关", [] { return QualitySettingsManager::Instance().TwistEffect().TwistSetting(); },
         [](bool on) { QualitySettingsManager::Instance().TwistEffect().SetTwistSetting(on); }},
        {"Bloom开关", [] { return QualitySettingsManager::Instance().PostEffectMgr().HDRSetting(); },
         [](bool on) { QualitySettingsManager::Instance().PostEffectMgr().SetHDRSetting(on); }},
    }};
}

/// An ImGui text field over a std::string of bounded length.
bool EditText(const char* label, std::string& text)
{
    // The buffer starts zeroed and at most 63 bytes are copied, so the last byte stays 0; this
    // matters because std::string::copy adds no terminator. Longer text is cut in the field, and
    // an edit then writes the cut version back.
    std::array<char, kTextCapacity> buffer{};
    text.copy(buffer.data(), buffer.size() - 1);
    ImGui::SetNextItemWidth(kButtonSize.x);
    // InputText returns true only in a frame where the text changed; otherwise the string is left
    // untouched.
    if (!ImGui::InputText(label, buffer.data(), buffer.size())) {
        return false;
    }
    text = buffer.data();
    return true;
}

} // namespace

void TestUIPanel::Start()
{
    if (!toggle || !configToggleContent) {
        return;
    }
    UIUtility::SetObjActive(toggle->Owner(), false);
    // The loop variable is a non-const reference so that the write function can be moved out of
    // the temporary array below.
    for (FeatureSwitch& feature : FeatureSwitches()) {
        const Engine::Handle<Engine::Node> copy = Engine::Clone(toggle->Owner(), configToggleContent);
        // The template was hidden before copying, so each copy is switched on explicitly.
        copy->SetActive(true);
        if (const Engine::Handle<Engine::Node> label = copy->Find("Label")) {
            if (const auto text = label->GetComponent<Engine::Text>()) {
                text->SetContent(feature.caption);
            }
        }
        // A copy without a toggle component stays in the panel with its caption but is tied to no
        // setting.
        const auto made = copy->GetComponent<Engine::Toggle>();
        if (!made) {
            continue;
        }
        // The current value is set before the listener is connected, so that initialising the
        // toggle does not write the setting back.
        made->SetIsOn(feature.read(), false);
        made->onValueChanged.Connect([write = std::move(feature.write)](bool on) { write(on); });
    }
}

bool TestMain::OpenTestScene()
{
    Engine::World& world = Engine::World::Instance();
    if (world.FindScene(TestSceneName) != nullptr) {
        return false;
    }
    return world.LoadScene(TestSceneName, Engine::SceneLoadMode::Additive) != nullptr;
}

void TestMain::Start()
{
    // The cast gives null both for a failed load and for an asset of another type, so one test
    // below covers both cases.
    const auto asset = std::dynamic_pointer_cast<Hearth::AssetManager::PrefabAsset>(
        Hearth::AssetManager::ResourceManager::Instance().LoadAsset(PanelPath));
    const Engine::Handle<Engine::Canvas> root = UIManager::Instance().RootCanvas();
    if (asset != nullptr && asset->Prefab() != nullptr && root) {
        const Engine::Handle<Engine::Node> panel = asset->Prefab()->Instantiate(root->Owner());
        TestUiPanel = panel->GetComponent<TestUIPanel>();
    }
    // Catches a missing asset, prefab or root canvas as well as an instantiated panel that has no
    // TestUIPanel component.
    if (!TestUiPanel) {
        Debug::Log("testUIPanel == null");
        return;
    }
    UIUtility::SetObjActive(TestUiPanel->Owner(), false);
}

void TestMain::Update()
{
    if (Engine::Input::Main().KeyDown(Engine::Keys::Escape)) {
        IsShow = !IsShow;
    }
}

void TestMain::SwitchPanel()
{
    if (TestUiPanel) {
        UIUtility::SetObjActive(TestUiPanel->Owner(), !TestUiPanel->GetNode().ActiveSelf());
    }
}

// Each text is parsed on its own, and a text that is no integer leaves its number as it was: after
// "12", typing "abc" keeps 12.
void TestMain::ReadPushTexts()
{
    if (const auto id = Engine::ParseInteger<std::int32_t>(pushId_txt)) {
        pushId = *id;
    }
    if (const auto time = Engine::ParseInteger<std::int32_t>(pushTime_txt)) {
        pushTime = *time;
    }
}

void TestMain::GetQualitySetting() const
{
    Debug::Log("masterTextureLimit = {}", Engine::RenderDevice::Instance().MipLimit());
}

void TestMain::GetGroundY() const
{
    constexpr float rayHeight = 50.0f;
    constexpr float rayLength = 100.0f;
    const auto& stages = Global::GlobalStageManager();
    const BaseActor* actor = stages != nullptr ? stages->ControlActor() : nullptr;
    if (actor == nullptr || !actor->TransformAgent) {
        return;
    }
    const glm::vec3 position = actor->TransformAgent->Position();
    Engine::RaycastHit hit;
    // The ray starts 50 above the actor and is 100 long, so it reaches 50 below it: an actor at
    // height 10 is tested from 60 down to -40.
    const Engine::Ray down{position + glm::vec3(0.0f, rayHeight, 0.0f), {0.0f, -1.0f, 0.0f}};
    if (Engine::Physics::Raycast(down, hit, rayLength, VeltDefine::Instance().RastFloorMask) && hit.node) {
        Debug::LogError("Get Hit {}", hit.node->Name());
    }
    float height = 0.0f;
    if (!GUtility::RaycastGround(position, height)) {
        Debug::LogError("没有射到地板上");
        // Resets the height so that the next line logs 0 whatever the failed call left in it. A
        // logged 0 therefore means a miss only when the message above precedes it.
        height = 0.0f;
    }
    Debug::LogError("Ground Y {}", height);
    const auto ground = GUtility::FindObjectInScene("SceneObj_Scene02FloorCollider_fbx", true);
    if (!ground) {
        Debug::LogError("groundObj == null");
        return;
    }
    const auto collider = ground->GetComponent<Engine::MeshCollider>();
    const glm::vec3 at = ground->Position();
    const glm::vec3 turn = ground->EulerAngles();
    // The node may lack a mesh collider; it is then logged as not enabled with 0 triangles, while
    // its position, rotation and layer still appear.
    Debug::LogError("groundObj position ({}, {}, {}) rotation ({}, {}, {}) enabled {} triangles {} layer {}", at.x,
                    at.y, at.z, turn.x, turn.y, turn.z, collider && collider->Enabled(),
                    collider ? collider->TriangleCount() : 0, ground->Layer());
}

void TestMain::DrawGui()
{
    if (!IsShow) {
        return;
    }
    ImGui::SetNextWindowPos({0.0f, 0.0f}, ImGuiCond_FirstUseEver);
    constexpr ImGuiWindowFlags flags =
        ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
    if (ImGui::Begin("TestMain", nullptr, flags)) {
        if (ImGui::Button("配置开关", kButtonSize)) {
            SwitchPanel();
        }
        ImGui::SameLine();
        if (ImGui::Button("锁帧", kButtonSize)) {
            mIsLock = !mIsLock;
        }
        ImGui::SameLine();
        // Both fields are drawn into named results before they are combined. Calling EditText
        // inside the || would skip drawing the second field in any frame where the first was
        // edited. The "##" prefix gives ImGui an id without a visible label.
        const bool idEdited = EditText("##pushId", pushId_txt);
        ImGui::SameLine();
        const bool timeEdited = EditText("##pushTime", pushTime_txt);
        if (idEdited || timeEdited) {
            ReadPushTexts();
        }
        ImGui::SameLine();
        if (ImGui::Button("开启/关闭UIRoot", kButtonSize)) {
            // The node is looked up at each click instead of being kept, so nothing happens while
            // it does not exist.
            if (const auto node = GUtility::FindObjectInScene("UIRootCanvas", true)) {
                node->SetActive(!node->ActiveSelf());
            }
        }
    }
    ImGui::End();
}
