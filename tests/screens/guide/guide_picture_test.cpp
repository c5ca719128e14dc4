#include "engine/base/files.h"
#include "engine/canvas/canvas_drawing.h"
#include "engine/canvas/image.h"
#include "engine/canvas/ui_rebuild_queue.h"
#include "engine/platform/window.h"
#include "engine/render/render_device.h"
#include "engine/render/render_settings.h"
#include "engine/render/shader.h"
#include "engine/scene/prefab.h"
#include "ui/guide/guide_manager.h"
#include "ui/guide/ui_guide.h"
#include "ui/message_screens_fixture.h"

#include <filesystem>

namespace {

/// The sample's guide screen drawn offscreen over a town button, saved under build/pictures.
class GuidePicture : public Testing::MessageScreenTest {
protected:
    void SetUp() override
    {
        MessageScreenTest::SetUp();
        std::string error;
        window = Engine::Window::Open({.size = {1334, 750}}, &error);
        if (window == nullptr) {
            GTEST_SKIP() << "No GL context here: " << error;
        }
        Engine::Shader::ResetAll();
        Engine::RenderSettings::Reset();
        Engine::RenderDevice::Instance().Start(*window);
        SampleTemplates({{22135, SampleTemplate("Guide")},
                         {20014, Screen("Town", "RecordingScreen", "",
                                        R"([{"name": "Stages", "components": [{"type": "RectTransform",
                                            "sizeDelta": [240, 90], "anchoredPosition": [420, -250]},
                                            {"type": "Image", "sprite": "UI/Button"}, {"type": "Button"}]}])")}});
    }

    void TearDown() override
    {
        GuideManager::DestroyInstance();
        MessageScreenTest::TearDown();
        if (window != nullptr) {
            Engine::RenderDevice::Instance().Stop();
            Engine::Shader::ResetAll();
            window.reset();
        }
    }

    Engine::FrameImage Draw(const std::string& picture)
    {
        Engine::UiRebuildQueue::PerformUpdate();
        auto& device = Engine::RenderDevice::Instance();
        device.SetTarget(nullptr, 1334, 750);
        device.Clear(true, true, {0.2f, 0.3f, 0.4f, 1});
        Engine::DrawOverlayCanvases();
        auto image = window->ReadPixels();
        const auto folder = std::filesystem::path(SKYVAULT_SOURCE_DIR) / "build" / "pictures";
        Engine::Files::CreateFolders(folder);
        Engine::SavePng(image, folder / (picture + ".png"));
        return image;
    }

    static glm::ivec4 Pixel(const Engine::FrameImage& image, int x, int y)
    {
        const std::size_t at = (static_cast<std::size_t>(y) * image.width + x) * 4;
        return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
    }

    std::unique_ptr<Engine::Window> window;
};

TEST_F(GuidePicture, TheMaskDimsTheScreenAroundTheLiftedCopy)
{
    const auto town = Open(20014);
    ASSERT_NE(town, nullptr);
    const auto guide = std::dynamic_pointer_cast<UIGuide>(Open(22135));
    ASSERT_NE(guide, nullptr);
    const auto button = town->GetUIObject()->Find("Stages");
    ASSERT_TRUE(button);
    Frame();
    const auto copy = Engine::Clone(button, guide->CloneButtonSceneNodeParent());
    copy->SetPosition(button->Position());
    guide->SetMaskActive(true, 0.6f, false, 0.0f);
    guide->ClickEffect()->SetLocalPosition(copy->LocalPosition());
    guide->ClickEffect()->SetActive(true);
    Frame();
    const auto image = Draw("guide_mask");
    const glm::ivec4 dimmed = Pixel(image, 5, 5);
    EXPECT_LT(dimmed.z, 0.4f * 0.4f * 255 + 8) << "the mask darkens the background";
    const glm::ivec4 lifted = Pixel(image, 667 + 420, 375 + 250);
    EXPECT_GT(lifted.x, dimmed.x + 40) << "the copy of the button shows above the mask";
}

} // namespace
