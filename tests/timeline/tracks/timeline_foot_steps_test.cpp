/*
 * Feeds floor contacts straight into a foot and checks when it steps and which sound it picks.
 * SetUp writes the sound table, initialises a foot for one model and makes a grass floor. Contacts
 * are made by calling OnFloorContact, and time passes only through Wait, which runs one frame of a
 * fixed length, so the dead time can be tested exactly.
 */
#include "data/tables/rows/presentation_tables.h"
#include "engine/base/clock.h"
#include "engine/physics/collider.h"
#include "engine/scene/world.h"
#include "timeline/tracks/timeline_foot_steps.h"
#include "timeline/tracks/track_fixture.h"

namespace Testing {
namespace {

class TimelineFootStepsTest : public TimelineTest {
protected:
    void SetUp() override
    {
        TimelineTest::SetUp();
        // The dead time runs on game time, which an earlier test may have left scaled.
        Engine::Clock::Main().SetTimeScale(1.0f);
        // The table must be in place before InitData, which sets the foot up for the model.
        folders->WriteTable(CSVFootSteps::kSpec, kFootStepsTable);
        foot = Engine::Node::Create("Foot")->AddComponent<TimelineFootSteps>();
        foot->InitData(kHeroModel, {});
        floor = MakeFloor(FloorMaterialDefine::Grass);
    }

    void TearDown() override
    {
        // The clock outlives the test, so the fixed frame time set by Wait is taken back here.
        Engine::Clock::Main().SetInjectedFrameTime(std::nullopt);
        TimelineTest::TearDown();
    }

    static Engine::Handle<Engine::Collider> MakeFloor(FloorMaterialDefine material)
    {
        const auto node = Engine::Node::Create("Floor");
        node->AddComponent<TimelineFloorBind>()->SetMaterialType(material);
        // No collider is added here: the box comes with TimelineFloorBind.
        return node->GetComponent<Engine::BoxCollider>();
    }

    static void Wait(double seconds)
    {
        // The injected time stays in force after the frame, until the next Wait or TearDown.
        Engine::Clock::Main().SetInjectedFrameTime(seconds);
        Engine::World::Instance().RunFrame();
    }

    Engine::Handle<TimelineFootSteps> foot;
    Engine::Handle<Engine::Collider> floor;
};

TEST_F(TimelineFootStepsTest, BoxesAreTriggersOfTheirOwn)
{
    const auto box = foot->GetNode().GetComponent<Engine::BoxCollider>();
    ASSERT_TRUE(box);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_EQ(box->Size(), glm::vec3(0.25f, 0.1f, 0.1f));
    EXPECT_EQ(box->Center(), glm::vec3(0.01f, 0.0f, 0.0f));
    ASSERT_TRUE(floor);
    EXPECT_TRUE(floor->IsTrigger());
}

TEST_F(TimelineFootStepsTest, FirstContactIsSilentAndStepsKeepADeadTime)
{
    const struct {
        double waitBefore;
        bool stepping;
        const char* what;
    } contacts[] = {
        {0.0, false, "the first contact after enabling"},
        {0.0, true, "the second steps"},
        {0.1, true, "0.1 s later the foot is still blocked"},
        {0.1, true, "0.2 s after the step it may step again, and does"},
    };

    // The sample has no sound 301: each step that sounds asks for it and is refused.
    constexpr const char* kStepSound = "要求播放 301 音效，但資源表中沒有這相資源。";
    LogWatch::Current().Expect(kStepSound);
    LogWatch::Current().Expect("找不到资源ID = 301");
    // NeedTimeCount is true both for a fresh step and for a blocked one, so it cannot tell the
    // third contact from the fourth. The count of sound requests does: two, from the second and
    // the fourth contact.
    for (const auto& c : contacts) {
        if (c.waitBefore > 0.0) {
            Wait(c.waitBefore);
        }
        foot->OnFloorContact(floor);
        EXPECT_EQ(foot->NeedTimeCount(), c.stepping) << c.what;
    }
    EXPECT_EQ(LogWatch::Current().Count(kStepSound), 2) << "two steps sounded";
    // Two waits of 0.1 s make up the 0.2 s after which the foot was free again above.
    Wait(0.1);
    Wait(0.1);
    EXPECT_FALSE(foot->NeedTimeCount()) << "the dead time is over";

    foot->SetEnabled(false);
    foot->SetEnabled(true);
    foot->OnFloorContact(floor);
    EXPECT_FALSE(foot->NeedTimeCount()) << "enabling again makes the next contact silent";
}

TEST_F(TimelineFootStepsTest, OnlyFloorsCount)
{
    // This uses up the silent first contact. Without it, the wall would go unheard even if it
    // counted as a floor.
    foot->OnFloorContact(floor);
    const auto wall = Engine::Node::Create("Wall")->AddComponent<Engine::BoxCollider>();
    foot->OnFloorContact(wall);
    foot->OnFloorContact(foot->GetNode().GetComponent<Engine::BoxCollider>());
    EXPECT_FALSE(foot->NeedTimeCount()) << "neither a plain box nor the foot's own box steps";

    const auto untouched = Engine::Node::Create("Bare")->AddComponent<TimelineFootSteps>();
    untouched->OnFloorContact(floor);
    // The second contact is the telling one, since the first would be silent on an initialised
    // foot too.
    untouched->OnFloorContact(floor);
    EXPECT_FALSE(untouched->NeedTimeCount()) << "a foot never initialised plays nothing";
}

TEST_F(TimelineFootStepsTest, SoundsComeFromTheFloorsList)
{
    EXPECT_EQ(foot->RandomAssetID(FloorMaterialDefine::Grass), 301);
    EXPECT_EQ(foot->RandomAssetID(FloorMaterialDefine::Grass), 301) << "a list of one always gives it";
    // The first pick from the two ids may be either one, so the test fixes only the order: the
    // second differs and the third returns to the first.
    const int first = foot->RandomAssetID(FloorMaterialDefine::Wood);
    const int second = foot->RandomAssetID(FloorMaterialDefine::Wood);
    const int third = foot->RandomAssetID(FloorMaterialDefine::Wood);
    EXPECT_TRUE(first == 201 || first == 202);
    EXPECT_NE(first, second) << "two ids alternate";
    EXPECT_EQ(first, third);

    // 7 has no case of its own: the foot logs the unhandled type, then the failed look-up, and
    // falls back to the default sound 101.
    LogWatch::Current().Expect("未经处理的类型：7");
    LogWatch::Current().Expect("无法获 AssetID 为 : [5] 的材质为：[7] 对应的脚步声ID，将尝试使用默认脚步声ID");
    EXPECT_EQ(foot->RandomAssetID(static_cast<FloorMaterialDefine>(7)), 101);

    // Unlike a refused value, a volume out of range is clamped to the nearer end of 0 to 1.
    foot->SetSoundVolume(1.5f);
    EXPECT_EQ(foot->SoundVolume(), 1.0f);
    foot->SetSoundVolume(-1.0f);
    EXPECT_EQ(foot->SoundVolume(), 0.0f);
}

} // namespace
} // namespace Testing
