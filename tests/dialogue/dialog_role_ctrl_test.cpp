/*
 * Places, hides and animates a role model by handing DialogRoleCtrl hand-built placements and
 * reading the outcome from the scene node and the face renderer. The fixture makes three anchors
 * and a model with a face, passes the anchors to InitView, and its tests then call InitData before
 * Show, Hide or the update calls. Movement advances with whole world frames, while the mouth is
 * stepped by direct calls: DoUpdate starts a clip from the line's progress in percent, and
 * DoLateUpdate moves the blend weight on. The last test needs no scene and works on a single
 * FaceAnimClip.
 */
#include "dialogue/dialog_group_manager.h"
#include "dialogue/dialog_role_ctrl.h"
#include "engine/base/clock.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "support/game_folders.h"
#include "support/types.h"

#include <gtest/gtest.h>

#include <memory>

using namespace GDialog;

namespace {

constexpr float kFrame = 0.1f;

/// A role model with a face of two blend shapes under three anchors, stepped at 0.1 s frames.
class DialogRole : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Engine::World::Reset();
        // With each frame fixed at 0.1 s, Frames(10) is one second of movement however fast the
        // machine runs.
        Engine::Clock::Main().SetDriven(kFrame);
        for (int i = 0; i < 3; ++i) {
            anchors[i] = Engine::Node::Create("Anchor" + std::to_string(i));
            // The anchors land at x = -100, 0 and 100, in the order left, middle, right that
            // InitView is given below.
            anchors[i]->SetLocalPosition({100.0f * static_cast<float>(i - 1), 0.0f, 0.0f});
        }
        model = Engine::Node::Create("Role");
        auto mesh = std::make_shared<Engine::Mesh>("Face");
        mesh->positions.assign(3, glm::vec3(0.0f));
        // The shapes carry no vertex data, because the tests read only their names, indices and
        // weights.
        mesh->blendShapes = {{"EYE_blk", {}, {}}, {"MTH_a", {}, {}}};
        face = Engine::Node::Create("Face", model)->AddComponent<Engine::SkinnedMeshRenderer>();
        face->mesh = mesh;
        role = model->AddComponent<DialogRoleCtrl>();
        role->InitView(anchors[0], anchors[1], anchors[2]);
    }

    void TearDown() override
    {
        DialogGroupManager::DestroyInstance();
        Engine::World::Reset();
        Engine::Clock::Main().SetDriven(0.0);
    }

    // Role and scale are the same in each placement, so two placements in a test differ only in
    // anchor, offset, teleport flag or what the test adds itself.
    static std::shared_ptr<OneDialogRole> Placement(ModelPosType anchor, float x, float y, bool teleport)
    {
        auto placement = std::make_shared<OneDialogRole>();
        placement->RoleID = 1;
        placement->scaleInit = 2.0f;
        placement->modelPosType = anchor;
        placement->positionOffsetX = x;
        placement->positionOffsetY = y;
        placement->IsTeleportPosition = teleport;
        return placement;
    }

    static void Frames(int count)
    {
        for (int i = 0; i < count; ++i) {
            Engine::World::Instance().RunFrame();
        }
    }

    Testing::GameFolders folders;
    Engine::Handle<Engine::Node> anchors[3];
    Engine::Handle<Engine::Node> model;
    Engine::Handle<Engine::SkinnedMeshRenderer> face;
    Engine::Handle<DialogRoleCtrl> role;
};

} // namespace

TEST_F(DialogRole, APlacementMovesTheModelOnlyWhenAnchorOrOffsetChanges)
{
    // A teleporting placement takes effect at once: the position is checked without a frame having
    // run.
    role->InitData(3000, Placement(ModelPosType::Left, 10.0f, 20.0f, true));
    role->Show();
    EXPECT_EQ(model->Parent(), anchors[0]);
    EXPECT_EQ(model->LocalPosition(), glm::vec3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(model->LocalScale(), glm::vec3(2.0f));
    EXPECT_TRUE(role->HasFace());

    // A move would first reset the model to its anchor's origin.
    role->InitData(3000, Placement(ModelPosType::Left, 10.0f, 20.0f, false));
    EXPECT_EQ(model->LocalPosition(), glm::vec3(10.0f, 20.0f, 0.0f));

    role->InitData(3000, Placement(ModelPosType::Right, 40.0f, 0.0f, false));
    EXPECT_EQ(model->Parent(), anchors[2]);
    EXPECT_EQ(model->LocalPosition(), glm::vec3(0.0f)) << "the move starts at the new anchor's origin";
    // Ten frames give the tween one second to finish. If the move took longer, this count would
    // have to grow with it.
    Frames(10);
    EXPECT_NEAR(model->LocalPosition().x, 40.0f, 1e-4f) << "the tween has arrived";

    role->InitData(3000, Placement(ModelPosType::Mid, 0.0f, 10.0f, false));
    Frames(10);
    EXPECT_EQ(model->Parent(), anchors[1]);
    EXPECT_NEAR(model->LocalPosition().y, 10.0f, 1e-4f) << "the same move object serves a later placement";
}

TEST_F(DialogRole, HideDeactivatesAtOnceWithoutAnExitEffectAndKeepsAUsedOne)
{
    role->InitData(3000, Placement(ModelPosType::Left, 0.0f, 0.0f, true));
    role->Show();
    role->Hide();
    EXPECT_FALSE(model->ActiveSelf()) << "no exit effect: the model leaves at once";

    auto withExit = Placement(ModelPosType::Left, 0.0f, 0.0f, true);
    withExit->exitEffect = std::make_shared<DialogRoleDarkEffect>();
    role->InitData(3000, withExit);
    role->Show();
    EXPECT_TRUE(model->ActiveSelf());
    role->Hide();
    EXPECT_TRUE(model->ActiveSelf()) << "a dark exit never reports its end";

    // A placement without an exit effect does not clear the earlier one, so this Hide takes the
    // exit-effect path and not the direct one from the start of the test.
    role->InitData(3000, Placement(ModelPosType::Left, 0.0f, 0.0f, true));
    role->Show();
    role->Hide();
    EXPECT_TRUE(model->ActiveSelf()) << "the used exit effect is kept and runs no more, so the model stays";
}

TEST_F(DialogRole, AMouthKeyRisesAndReturns)
{
    auto placement = Placement(ModelPosType::Left, 0.0f, 0.0f, true);
    auto key = std::make_shared<RoleFaceAnim>();
    key->blendSharpName = "MTH_a";
    // A range of 40 to 41 yields a peak of 40, the upper bound not being reached, which makes the
    // weights below exact.
    key->min = 40;
    key->max = 41;
    key->keyPercent = 50;
    auto missingGroup = std::make_shared<RoleFaceAnim>();
    missingGroup->isGroup = true;
    missingGroup->GroupId = 9;
    // The unknown group stands first, so the test also shows that it does not block the key behind
    // it.
    placement->mouthAnimList.animList = {missingGroup, key};
    role->InitData(3000, placement);
    const int mouth = face->BlendShapeIndex("MTH_a");

    role->DoUpdate(0, 100);
    EXPECT_EQ(role->MouthCtrl().CurrentClip(), nullptr) << "a group the file lacks plays nothing";
    // A key is due once the percentage reaches its own: 49 starts nothing, 50 starts the clip.
    role->DoUpdate(49, 100);
    EXPECT_EQ(role->MouthCtrl().CurrentClip(), nullptr);
    role->DoUpdate(50, 100);
    ASSERT_NE(role->MouthCtrl().CurrentClip(), nullptr);

    const struct {
        int elapsedMs;
        float weight;
    } steps[] = {{100, 20.0f}, {100, 40.0f}, {100, 20.0f}, {100, 0.0f}};

    for (const auto& step : steps) {
        role->DoLateUpdate(step.elapsedMs);
        EXPECT_NEAR(face->BlendShapeWeight(mouth), step.weight, 1e-4f);
    }
    EXPECT_EQ(role->MouthCtrl().CurrentClip(), nullptr) << "the movement is over";
}

TEST_F(DialogRole, FaceKeysTakeTheFirstDueKeyFromTheIndexOn)
{
    // Keys out of percent order: the later-listed key is due first and is found past the one that is not.
    auto placement = Placement(ModelPosType::Left, 0.0f, 0.0f, true);
    auto late = std::make_shared<RoleFaceAnim>();
    late->blendSharpName = "MTH_a";
    late->keyPercent = 60;
    auto early = std::make_shared<RoleFaceAnim>();
    early->blendSharpName = "EYE_blk";
    early->keyPercent = 10;
    placement->mouthAnimList.animList = {nullptr, late, early};
    role->InitData(3000, placement);
    const int eye = face->BlendShapeIndex("EYE_blk");

    const struct {
        int percent;
        int shape; // the blend shape of the clip started, -1 for none
    } steps[] = {{5, -1}, {20, eye}, {30, eye}, {70, -1}};

    for (const auto& step : steps) {
        // Holding the old clip by value keeps it alive, so a new clip cannot get the same address
        // and the comparison is reliable.
        const std::shared_ptr<FaceAnimClip> before = role->MouthCtrl().CurrentClip();
        role->DoUpdate(step.percent, 0);
        const std::shared_ptr<FaceAnimClip>& now = role->MouthCtrl().CurrentClip();
        if (step.shape < 0) {
            EXPECT_EQ(now, before) << "at " << step.percent << "%";
        } else {
            ASSERT_NE(now, nullptr) << "at " << step.percent << "%";
            EXPECT_NE(now, before) << "at " << step.percent << "%";
            EXPECT_EQ(now->BlendIndex, step.shape) << "at " << step.percent << "%";
        }
    }
}

TEST(FaceAnimClip, AClipOfNoLengthNeverAdvances)
{
    FaceAnimClip clip(0, 50.0f, 0.0f, 0.0f);
    clip.Play({}, {});
    // Even a step of 1000 leaves the timer at 0, so a clip without length does not end by itself.
    clip.DoUpdate(1000);
    EXPECT_TRUE(clip.isPlaying);
    EXPECT_FLOAT_EQ(clip.BlendTimer, 0.0f);
}
