/*
 * Holds small trials of layout: some draw Dear ImGui windows in each overlay frame, the others
 * work on a recycling list or log a rectangle's measures. The two fixed-area trials share a helper
 * that opens a bare window at a set place. Each ImGui::Begin is matched by an End outside the if,
 * because the library requires End even when Begin returns false.
 */
#include "screens/debug/layout_experiments.h"

#include "core/debug.h"
#include "engine/canvas/recycling_list.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/rect_transform.h"

#include <imgui.h>

namespace {

const ImVec2 kCornerButtonSize{100.0f, 20.0f};
constexpr float kContentHeight = 200.0f;
constexpr float kBoxSize = 42.0f;
constexpr float kBoxStep = 45.0f;
constexpr float kLastBoxX = 855.0f;

constexpr ImGuiWindowFlags kBareWindow = ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize |
                                         ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoBackground;

/// A bare window over the rectangle (x, y, width, height) of the screen.
bool BeginArea(const char* id, float x, float y, float width, float height, ImGuiWindowFlags extra = 0)
{
    // Place and size are applied in every frame, so the area cannot drift. The zero padding makes
    // local (0, 0) the window's corner; it can be popped right after Begin, which has already
    // taken it for this window.
    ImGui::SetNextWindowPos({x, y}, ImGuiCond_Always);
    ImGui::SetNextWindowSize({width, height}, ImGuiCond_Always);
    ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, {0.0f, 0.0f});
    const bool open = ImGui::Begin(id, nullptr, kBareWindow | extra);
    ImGui::PopStyleVar();
    return open;
}

void ButtonAt(const char* caption, float x, float y)
{
    // The position is local to the window and moves with its scrolling, so callers give places
    // within the content.
    ImGui::SetCursorPos({x, y});
    ImGui::Button(caption, kCornerButtonSize);
}

} // namespace

void TestBeginScrollView::DrawGui()
{
    // The content area is viewWidth x 200 whatever the buttons cover: the one beyond it lies out of scroll's reach.
    ImGui::SetNextWindowContentSize({viewWidth, kContentHeight});
    if (BeginArea("TestBeginScrollView", 0.0f, 300.0f, 100.0f, 100.0f, ImGuiWindowFlags_HorizontalScrollbar)) {
        ImGui::SetScrollX(scrollPosition.x);
        ImGui::SetScrollY(scrollPosition.y);
        ButtonAt("Top-left", 0.0f, 0.0f);
        ButtonAt("Top-right", 120.0f, 0.0f);
        // The lower buttons start at 180 and are 20 high, so they end exactly at the content
        // height of 200.
        ButtonAt("Bottom-left", 0.0f, 180.0f);
        ButtonAt("Bottom-right", 120.0f, 180.0f);
        // ImGui derives a button's id from its whole label but shows only the part before the two
        // hash signs. The suffix keeps this button apart from the one above with the same caption.
        ButtonAt("Bottom-right##beyond", 500.0f, 180.0f);
        scrollPosition = {ImGui::GetScrollX(), ImGui::GetScrollY()};
    }
    ImGui::End();
}

void TestGUIMatrixAndGroup::DrawGui()
{
    if (BeginArea("TestGUIMatrixAndGroup", 100.0f, 100.0f, 100.0f, 20.0f)) {
        ImDrawList* draw = ImGui::GetWindowDrawList();
        // The draw list works in screen coordinates, so the window's position has to be added to
        // each box.
        const ImVec2 origin = ImGui::GetWindowPos();
        // Boxes start at 0, 45, 90 and so on up to 855 inclusive, which makes 20 with gaps of 3
        // pixels. The window is 100 wide and clips them, so the third is cut and the later ones
        // fall outside.
        for (float x = 0.0f; x <= kLastBoxX; x += kBoxStep) {
            const ImVec2 min{origin.x + x, origin.y};
            const ImVec2 max{min.x + kBoxSize, min.y + kBoxSize};
            draw->AddRectFilled(min, max, ImGui::GetColorU32(ImGuiCol_Button));
            draw->AddText({min.x + 2.0f, min.y + 2.0f}, ImGui::GetColorU32(ImGuiCol_Text), "测试测试");
        }
    }
    ImGui::End();
}

void TestSkin::DrawGui()
{
    // Tints both buttons while they are neither hovered nor pressed, as those states have their
    // own colours. The pop stays outside the if to keep the style stack balanced.
    ImGui::PushStyleColor(ImGuiCol_Button, {skin.x, skin.y, skin.z, skin.w});
    // Applied only at the window's first appearance, so it can be dragged away and stays there,
    // unlike the fixed areas.
    ImGui::SetNextWindowPos({300.0f, 80.0f}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("TestSkin", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::Button("hehe");
        ImGui::Button("测试2");
    }
    ImGui::End();
    ImGui::PopStyleColor();
}

void MyTest::DrawGui()
{
    ImGui::SetNextWindowPos({160.0f, 80.0f}, ImGuiCond_FirstUseEver);
    if (ImGui::Begin("MyTest", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        ImGui::Button("Test1");
        ImGui::Button("Test2");
    }
    ImGui::End();
}

void Test_RecycleListInit::Start()
{
    if (!list) {
        list = GetNode().GetComponent<Engine::RecyclingList>();
    }
    if (!list || !itemTemplate) {
        return;
    }
    const Engine::Handle<Engine::Node> item = itemTemplate;
    // The lambda holds its own copy of the template handle and so does not depend on this
    // component. Each clone is activated explicitly, which lets the template itself stay inactive
    // in the scene.
    list->makeCell = [item](Engine::Handle<Engine::Node> content) {
        const Engine::Handle<Engine::Node> cell = Engine::Clone(item, content);
        cell->SetActive(true);
        cell->SetLocalPosition({0.0f, 0.0f, 0.0f});
        return cell;
    };
    // Cells keep the template's look whatever their index. The count is set last, so that both
    // callbacks are in place when the list needs cells.
    list->fillCell = [](Engine::Handle<Engine::Node>, int) {};
    list->SetCount(totalCnt);
}

void TestScrollRect::Update()
{
    if (list) {
        // Copied in each update for watching the scroll position; without a list the last value
        // stays.
        nomalize2 = list->NormalizedPosition();
    }
}

void TestScrollRect::Test_GetWidth() const
{
    const Engine::RectTransform* rect = rectTran.Get();
    if (rect == nullptr) {
        return;
    }
    const glm::vec2 size = rect->SizeDelta();
    const Engine::Rect area = rect->GetRect();
    const glm::vec3 local = rect->GetNode().LocalPosition();
    const glm::vec2 anchored = rect->AnchoredPosition();
    Debug::Log("SizeDelta : x :{},  y : {}", size.x, size.y);
    Debug::Log("rect : ({}, {}, {}, {})", area.x, area.y, area.width, area.height);
    Debug::Log("localPosition : ({}, {}, {})", local.x, local.y, local.z);
    Debug::Log("anchorPos ({}, {})", anchored.x, anchored.y);
}

void TestScrollRect::TestGetLoopScrool() const
{
    // The explicit std::string gives both branches a common type, so a missing list is logged as
    // null.
    Debug::Log("GetLoop {}", list ? list->GetNode().Name() : std::string("null"));
}
