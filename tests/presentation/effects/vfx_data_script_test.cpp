/*
 * Lets a Lua module change a VFXData component and receive its end-of-life callback. The module is
 * packaged, the hot-fix manager started and the clock given a fixed step; then the world runs
 * frame by frame until the life time has passed.
 */
#include "assets/hotfix/hotfix_fixture.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "engine/scene/world.h"
#include "presentation/effects/vfx_data.h"

#include <gtest/gtest.h>

namespace {

/// The hot-fix module reads and sets a template's life time and hands the function that runs when it is over.
class VFXDataScriptTest : public Testing::HotfixTest {
protected:
    void TearDown() override
    {
        HotfixTest::TearDown();
        Engine::World::Reset();
        // The main clock is shared, so the fixed step has to be taken off again or it would carry
        // over into later tests.
        Engine::Clock::Main().SetDriven(0.0);
    }

    static Engine::Value Call(std::string_view method, Engine::ValueList args)
    {
        return HotfixMgr::Instance().CallStatciMethod("Effects", method, static_cast<int>(args.size()), &args);
    }
};

// Arm lengthens the life time and registers a closure that counts its runs; Ended reads the count
// back. The number after each name matches the arguments its function takes.
constexpr const char* kModule = R"lua(
local E = Class("Effects")
local ended = 0
E:Static("Arm", 1, function(data)
    data.lifeTime = data.lifeTime + 0.1
    data:SetOnLifeTime(function() ended = ended + 1 end)
end)
E:Static("Ended", 0, function() return ended end)
)lua";

TEST_F(VFXDataScriptTest, TheModuleSetsTheLifeTimeAndHearsItsEndOnce)
{
    Packaged(kModule);
    HotfixMgr::Instance().Init();
    Engine::Clock::Main().SetDriven(0.1);
    auto data = Engine::Node::Create("Effect")->AddComponent<VFXData>();
    data->lifeTime = 0.15f;
    Call("Arm", {data});
    EXPECT_FLOAT_EQ(data->lifeTime, 0.25f);
    // Ten frames of 0.1 s make 1 s, well past the 0.25 s life time, so a callback that ran on
    // every later frame would push the count above 1.
    for (int frame = 0; frame < 10; ++frame) {
        Engine::World::Instance().RunFrame();
    }
    EXPECT_EQ(Call("Ended", {}).Number(), 1.0);
}

} // namespace
