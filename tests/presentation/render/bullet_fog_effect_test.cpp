/*
 * Drives BulletFogEffect with hand-picked time steps and checks what it publishes for shaders: the
 * global fog keywords and the global values such as _FogColor and _FogStartDis. No window or scene
 * is involved; a test adds a fog, calls Update with seconds and reads the globals back. Adding
 * takes milliseconds while Update and RevertToSrcData take seconds. Keywords and values are
 * process-wide, so the fixture clears them around each test.
 */
#include "engine/render/material.h"
#include "engine/render/shader.h"
#include "presentation/render/bullet_fog_effect.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>

namespace {

using Fog = BulletFogEffect;

const glm::vec4 kWhite{1.0f};
const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kBlue{0.0f, 0.0f, 1.0f, 1.0f};

// A missing value comes back as -1 in each channel, which no expected colour here uses, so a
// global that was never written fails the comparison instead of passing as black. A value of
// another type makes std::get throw.
glm::vec4 GlobalColor(std::string_view name)
{
    const auto* value = Engine::GlobalShaderValues().Find(name);
    return value != nullptr ? std::get<glm::vec4>(*value) : glm::vec4(-1.0f);
}

// Uses -1 for a missing value as well, so the checks for 0 on _isRevert tell "written as 0" from
// "not written".
float GlobalFloat(std::string_view name)
{
    const auto* value = Engine::GlobalShaderValues().Find(name);
    return value != nullptr ? std::get<float>(*value) : -1.0f;
}

/// Which of the four fog keywords are on, as a string of the enabled ones' initials (None, Normal, Cam, Point).
std::string Keywords()
{
    // Letters are added in table order, so two keywords left on together would give a string such
    // as "NC" and fail a comparison with a single letter.
    std::string on;
    const std::pair<std::string_view, char> keywords[] = {{Fog::_USE_BULLET_FOG_NONE, 'X'},
                                                          {Fog::_USE_BULLET_FOG_NORMAL, 'N'},
                                                          {Fog::_USE_BULLET_FOG_CAM, 'C'},
                                                          {Fog::_USE_BULLET_FOG_POINT, 'P'}};
    for (const auto& [keyword, letter] : keywords) {
        if (Engine::Shader::IsGlobalKeywordEnabled(keyword)) {
            on += letter;
        }
    }
    return on;
}

void ExpectColorNear(const glm::vec4& actual, const glm::vec4& expected)
{
    for (int c = 0; c < 4; ++c) {
        EXPECT_NEAR(actual[c], expected[c], 1e-4f) << "channel " << c;
    }
}

class BulletFogEffectTest : public testing::Test {
protected:
    void SetUp() override
    {
        Engine::Shader::ResetAll();
        Engine::GlobalShaderValues().Clear();
        fog.InitBulletFogEffect();
    }

    void TearDown() override
    {
        // The keywords are global and outlive the fog member, so they are switched off by hand.
        Fog::DisableKeyword();
        Engine::GlobalShaderValues().Clear();
    }

    /// As the camera manager adds a fog: the fog, then the return fade of `recoveryMs`.
    void Wash(const glm::vec4& color, float timeMs, float stepMs, float recoveryMs)
    {
        fog.AddBullteFogEffectEvent(color, timeMs, stepMs);
        fog.SetSrcData(kWhite, recoveryMs);
    }

    Fog fog;
};

TEST_F(BulletFogEffectTest, AColourWashFadesInHoldsAndFadesBackToWhite)
{
    EXPECT_EQ(Keywords(), "X");
    // Enter in 500 ms, hold for 2000 ms, return in 1500 ms. The return starts at 2.5 s, so at 2.75
    // s it is 0.25 / 1.5 = 1/6 done and green and blue have risen from 0 to 1/6; at 3.25 s it is
    // 0.75 / 1.5 = 1/2 done.
    Wash(kRed, 2000.0f, 500.0f, 1500.0f);
    EXPECT_EQ(Keywords(), "N");
    ExpectColorNear(GlobalColor("_FogColor"), kWhite);

    // Quarter-second frames: 0.5 s in, 2 s held, 1.5 s back, then one more frame to switch off.
    const struct {
        float at;
        glm::vec4 color;
        std::string keywords;
    } frames[] = {
        {0.25f, {1.0f, 0.5f, 0.5f, 1.0f}, "N"},
        {0.5f, kRed, "N"},
        {1.5f, kRed, "N"},
        {2.5f, kRed, "N"},
        {2.75f, {1.0f, 1.0f / 6.0f, 1.0f / 6.0f, 1.0f}, "N"},
        {3.25f, {1.0f, 0.5f, 0.5f, 1.0f}, "N"},
        {4.0f, kWhite, "N"},
        {4.25f, kWhite, "X"},
    };

    float now = 0.0f;
    for (const auto& frame : frames) {
        SCOPED_TRACE(frame.at);
        // The clock runs on from row to row, so rows must stay in rising order and on multiples of
        // 0.25 s. The small margin keeps rounding from adding a frame.
        while (now < frame.at - 1e-4f) {
            fog.Update(0.25f);
            now += 0.25f;
        }
        ExpectColorNear(GlobalColor("_FogColor"), frame.color);
        EXPECT_EQ(Keywords(), frame.keywords);
    }
    EXPECT_EQ(fog.CurrentFog(), nullptr);
    EXPECT_EQ(GlobalFloat("_isRevert"), 0.0f);
}

TEST_F(BulletFogEffectTest, AWallFogClosesInOneUnitOfItsDistanceASecondWithoutClamping)
{
    fog.AddBullteFogEffect_FromOutSide(kBlue, 1000.0f, 2000.0f, 10.0f, 3.0f);
    EXPECT_EQ(Keywords(), "C");
    EXPECT_EQ(GlobalFloat("_FogSmoothWidth"), 3.0f);

    // The distance is 10 * (1 - t) at t = 0.5, 1 and 2 s: 5, 0 and then -10, past zero. The steps
    // add up, as the same fog runs through the loop.
    const struct {
        float step;
        float distance;
    } steps[] = {{0.5f, 5.0f}, {0.5f, 0.0f}, {1.0f, -10.0f}};

    for (const auto& s : steps) {
        fog.Update(s.step);
        EXPECT_FLOAT_EQ(GlobalFloat("_FogStartDis"), s.distance);
        ExpectColorNear(GlobalColor("_FogColor"), kBlue);
    }
}

TEST_F(BulletFogEffectTest, APointFogGrowsOrShrinksAroundItsPoint)
{
    const struct {
        bool expand;
        float afterHalfSecond;
        // Half a second covers half of the 8 units, so growing and shrinking both stand at 4; only
        // _isRevert tells the directions apart. The second case is added over the first and takes
        // effect at once.
        float revert;
    } cases[] = {{true, 4.0f, 1.0f}, {false, 4.0f, 0.0f}};

    for (const auto& c : cases) {
        SCOPED_TRACE(c.expand);
        fog.AddBulletFogEffect_FromPointSide(kBlue, 1000.0f, 4000.0f, 8.0f, {1, 2, 3}, 0.5f, c.expand);
        EXPECT_EQ(Keywords(), "P");
        EXPECT_EQ(GlobalFloat("_isRevert"), c.revert);
        ExpectColorNear(GlobalColor("_FogStartPoint"), {1, 2, 3, 0});
        fog.Update(0.5f);
        EXPECT_FLOAT_EQ(GlobalFloat("_FogStartDis"), c.afterHalfSecond);
    }
}

TEST_F(BulletFogEffectTest, ASecondWashStartsFromTheFirstsColourAndAWallFromTheNormalColour)
{
    Wash(kRed, 2000.0f, 1000.0f, 1500.0f);
    fog.Update(0.5f);
    ExpectColorNear(GlobalColor("_FogColor"), {1.0f, 0.5f, 0.5f, 1.0f});
    Wash(kBlue, 2000.0f, 1000.0f, 1500.0f);
    ExpectColorNear(fog.CurrentFog()->CurrentColor(), {1.0f, 0.5f, 0.5f, 1.0f});
    // Half of the 1 s entering time, from (1, 0.5, 0.5) towards blue (0, 0, 1), gives (0.5, 0.25,
    // 0.75).
    fog.Update(0.5f);
    ExpectColorNear(GlobalColor("_FogColor"), {0.5f, 0.25f, 0.75f, 1.0f});

    // Unlike a wash, the wall ignores the mixed colour on screen and starts from white.
    fog.AddBullteFogEffect_FromOutSide(kBlue, 1000.0f, 1000.0f, 10.0f, 1.0f);
    ExpectColorNear(fog.CurrentFog()->CurrentColor(), kWhite);
}

TEST_F(BulletFogEffectTest, RevertingJumpsToTheReturnFadeWhoseTimerRunsOn)
{
    Wash(kRed, 2000.0f, 0.0f, 1000.0f);
    // No entering time shows the colour at once.
    ExpectColorNear(GlobalColor("_FogColor"), kRed);
    fog.RevertToSrcData(0.5f);
    EXPECT_EQ(fog.CurrentFog(), fog.ReturnFade());
    // Its timer still holds 1 s against an entering time of 0.5 s: the fraction stays 0 for half a second.
    fog.Update(0.25f);
    ExpectColorNear(GlobalColor("_FogColor"), kRed);
    // 0.75 s have now run off the 1 s timer. The 0.25 s left is half of the 0.5 s entering time,
    // so the colour is halfway from red to white.
    fog.Update(0.5f);
    ExpectColorNear(GlobalColor("_FogColor"), {1.0f, 0.5f, 0.5f, 1.0f});
    fog.Update(0.25f);
    // The step before used up the timer exactly; one more is needed for the fog to switch off.
    fog.Update(0.1f);
    EXPECT_EQ(Keywords(), "X");

    // Reverting once the return fade has finished switches the fog off at the next step.
    fog.RevertToSrcData(0.5f);
    EXPECT_EQ(Keywords(), "N");
    fog.Update(0.1f);
    EXPECT_EQ(Keywords(), "X");
    ExpectColorNear(GlobalColor("_FogColor"), kWhite);
}

TEST_F(BulletFogEffectTest, QueuedFogsRunInTurnBeforeTheReturnFade)
{
    auto first = std::make_shared<ColorFadeBulletFog>();
    first->InitData({.dstColor = kRed, .enterTime = 0.0f, .lastTime = 0.5f});
    auto second = std::make_shared<ColorFadeBulletFog>();
    second->InitData({.dstColor = kBlue, .enterTime = 0.0f, .lastTime = 0.5f});
    fog.AddFogEffect(first, true);
    // Adding a second fog this way leaves the first one current; it waits for its turn.
    fog.AddFogEffect(second, true);
    EXPECT_EQ(fog.CurrentFog(), first);
    fog.Update(0.1f);
    // The two steps make 0.6 s, past the 0.5 s the fog lasts, and the next one is already current
    // when this step returns.
    fog.Update(0.5f);
    EXPECT_EQ(fog.CurrentFog(), second);
    fog.Update(0.1f);
    fog.Update(0.5f);
    EXPECT_EQ(fog.CurrentFog(), fog.ReturnFade());
}

} // namespace
