#include "engine/render/gl_fixture.h"
#include "engine/render/material.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/effects/gorgeous_game_start.h"
#include "support/types.h"

namespace {

/// The mask's covered pixels: their bounding box (x and y from the bottom, ends exclusive) and their count.
struct Footprint {
    int xMin = 0;
    int xMax = 0;
    int yMin = 0;
    int yMax = 0;
    int covered = 0;
};

class GorgeousGameStartTest : public Testing::GlTest {
protected:
    // A sixteenth of a second is exact in binary, so the sizes below are exact too.
    static constexpr double kStep = 0.0625;

    void SetUp() override
    {
        Testing::GlTest::SetUp();
        Testing::EnsureTypesRegistered();
        Engine::World::Reset();
        Engine::World::Instance().GetClock().SetInjectedFrameTime(kStep);
        // Twice as wide as the mask and as high: a screen pixel is half a mask pixel across and one up.
        Engine::Screen::SetSize(1024, 512);
    }

    void TearDown() override
    {
        Engine::World::Instance().GetClock().SetInjectedFrameTime(std::nullopt);
        Engine::World::Reset();
        Testing::GlTest::TearDown();
    }

    /// A stamp material that covers its whole square, so that the mask shows the square's exact extent.
    static std::shared_ptr<Engine::Material> SolidStamp()
    {
        Engine::ShaderDesc solid{.name = "Test/SolidStamp",
                                 .source = "#ifdef VERTEX\n"
                                           "void main() { gl_Position = uViewProjection * (uModel * "
                                           "vec4(aPosition, 1.0)); }\n"
                                           "#endif\n"
                                           "#ifdef FRAGMENT\n"
                                           "out vec4 fragColor;\n"
                                           "void main() { fragColor = vec4(1.0); }\n"
                                           "#endif\n"};
        solid.passes = {{.cull = Engine::CullMode::Off, .depthWrite = false, .depthTest = false}};
        return std::make_shared<Engine::Material>(Engine::Shader::Register(solid));
    }

    static Footprint Covered(Engine::RenderTexture& mask)
    {
        const std::vector<std::uint8_t> pixels = mask.ReadPixels();
        const int size = GorgeousGameStart::kMaskSize;
        Footprint footprint{size, 0, size, 0, 0};
        for (int row = 0; row < size; ++row) {
            for (int x = 0; x < size; ++x) {
                if (pixels[(static_cast<std::size_t>(row) * size + x) * 4 + 3] < 128) {
                    continue;
                }
                const int y = size - 1 - row;
                footprint.xMin = std::min(footprint.xMin, x);
                footprint.xMax = std::max(footprint.xMax, x + 1);
                footprint.yMin = std::min(footprint.yMin, y);
                footprint.yMax = std::max(footprint.yMax, y + 1);
                ++footprint.covered;
            }
        }
        return footprint;
    }
};

TEST_F(GorgeousGameStartTest, APointStampsASquareOfTheMaskThatGrowsWithItsSpeed)
{
    SKIP_WITHOUT_GL();

    // A stamp of size s is 60 s mask pixels wide, centred on (x / 2, y); a pixel is covered when its centre lies
    // in the square. The last frame's stamp is the largest, drawn at the size before that frame's growth:
    // 1 + (frames - 1) x OverrideSpeed x speed / 16.
    const struct {
        const char* what;
        float x, y, speed, overrideSpeed;
        int frames;
        Footprint expected;
    } cases[] = {
        {"the screen's centre on the first frame", 512, 256, 2, 1, 1, {226, 286, 226, 286, 3600}},
        {"y counts up from the bottom", 256, 400, 2, 1, 1, {98, 158, 370, 430, 3600}},
        {"no growth with OverrideSpeed 0", 512, 256, 5, 0, 4, {226, 286, 226, 286, 3600}},
        // Nine eighths of the size: 67.5 pixels from 222.25 to 289.75.
        {"speed 2 grows an eighth a frame", 512, 256, 2, 1, 2, {222, 290, 222, 290, 68 * 68}},
        // Seventeen sixteenths of the size: 63.75 pixels from 224.125 to 287.875.
        {"OverrideSpeed scales the growth", 512, 256, 2, 0.5f, 2, {224, 288, 224, 288, 64 * 64}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto node = Engine::Node::Create("start");
        node->SetActive(false);
        auto reveal = node->AddComponent<GorgeousGameStart>();
        reveal->BrushMaterial = SolidStamp();
        reveal->OverrideSpeed = c.overrideSpeed;
        node->SetActive(true);
        reveal->AddNewBrush({c.x, c.y, 0.0f}, c.speed);
        for (int frame = 0; frame < c.frames; ++frame) {
            Engine::World::Instance().RunFrame();
        }
        ASSERT_NE(reveal->BlendTexture(), nullptr);
        const Footprint got = Covered(*reveal->BlendTexture());
        EXPECT_EQ(got.xMin, c.expected.xMin);
        EXPECT_EQ(got.xMax, c.expected.xMax);
        EXPECT_EQ(got.yMin, c.expected.yMin);
        EXPECT_EQ(got.yMax, c.expected.yMax);
        EXPECT_EQ(got.covered, c.expected.covered);
        Engine::DestroyNow(node);
    }
}

TEST_F(GorgeousGameStartTest, PointsBeyondOneBatchStillStamp)
{
    SKIP_WITHOUT_GL();
    auto node = Engine::Node::Create("start");
    node->SetActive(false);
    auto reveal = node->AddComponent<GorgeousGameStart>();
    reveal->BrushMaterial = SolidStamp();
    reveal->OverrideSpeed = 0.0f;
    node->SetActive(true);
    for (int i = 0; i < GorgeousGameStart::kBatchStamps; ++i) {
        reveal->AddNewBrush({512, 256, 0}, 1.0f);
    }
    // The 501st point lies apart from the crowd, so only the second batch can have drawn its square.
    reveal->AddNewBrush({256, 400, 0}, 1.0f);
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(reveal->LastDrawCalls(), 2);
    const Footprint got = Covered(*reveal->BlendTexture());
    EXPECT_EQ(got.xMin, 98);
    EXPECT_EQ(got.xMax, 286);
    EXPECT_EQ(got.yMin, 226);
    EXPECT_EQ(got.yMax, 430);
    EXPECT_EQ(got.covered, 2 * 3600);
}

} // namespace
