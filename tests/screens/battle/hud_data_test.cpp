#include "core/global/global.h"
#include "engine/scene/camera.h"
#include "engine/scene/node.h"
#include "screens/battle/hud_data.h"
#include "screens/hud_fixture.h"
#include "ui/ui_manager.h"

namespace {

class HudSceneCameraTest : public Testing::HudTest {
protected:
    void TearDown() override
    {
        Global::SetMainCamera({});
        HudTest::TearDown();
    }

    static Engine::Handle<Engine::Camera> CameraAt(const char* name, float depth)
    {
        auto camera = Engine::Node::Create(name)->AddComponent<Engine::Camera>();
        camera->depth = depth;
        return camera;
    }
};

// The HUD places its parts over what the player sees: through the main camera, unless a stage's own camera draws
// over it; the screens' camera, drawn last, is never the view of the stage.
TEST_F(HudSceneCameraTest, TheStageIsSeenThroughTheLastCameraDrawnBeforeTheScreens)
{
    MakeUIRoot();
    const auto main = CameraAt("Main", 0.0f);
    Global::SetMainCamera(main);
    ASSERT_TRUE(UIManager::Instance().MainUICamera());
    EXPECT_EQ(HudData::SceneCamera(), main) << "the main camera alone";

    const auto behind = CameraAt("Sky", -1.0f);
    EXPECT_EQ(HudData::SceneCamera(), main) << "a camera drawn first is covered by the main camera";

    const auto arena = CameraAt("Arena", 1.0f);
    EXPECT_EQ(HudData::SceneCamera(), arena);

    arena->GetNode().SetActive(false);
    EXPECT_EQ(HudData::SceneCamera(), main) << "a switched-off arena camera draws nothing";
    (void)behind;
}

} // namespace
