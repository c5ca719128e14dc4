/*
 * Checks how TimeScaleManager turns speeds set for different reasons into the one time scale of
 * the engine clock. A speed is given in percent, with 100 as normal, and the result is read back
 * from the clock. The start of a state change drops what was set, whether the manager is called
 * directly or through the event bus.
 */
#include "core/event/event_manager.h"
#include "core/global/core_reset.h"
#include "core/global/global.h"
#include "core/time/time_scale_manager.h"
#include "support/game_folders.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

using Reason = TimeScaleManager::TimeScaleType;

class TimeScaleManagerTest : public testing::Test {
protected:
    // Reloading the data (`Global::LoadData`) sets the asset manager up again, which reads the packaged bundles.
    Testing::GameFolders folders;

    // The reload itself is the application's, installed with the types.
    void SetUp() override { Testing::EnsureTypesRegistered(); }

    void TearDown() override { Skyvault::StopGame(); }

    static float Scale() { return Engine::Clock::Main().TimeScale(); }
};

TEST_F(TimeScaleManagerTest, TheFirstReasonThatIsNotNormalDecides)
{
    // The reasons are asked in the order of the columns, and one that is unset or at 100 passes
    // the choice on. So 100, 200 and unset give 2.0, and unset, 150 and 0 give 1.5, as the speedup
    // comes before the common 0.
    const struct {
        std::optional<int> pause, speedup, common;
        float scale;
    } cases[] = {
        {0, 200, std::nullopt, 0.0f}, {100, 200, std::nullopt, 2.0f}, {100, 100, 50, 0.5f},
        {100, 100, 100, 1.0f},        {std::nullopt, 150, 0, 1.5f},   {std::nullopt, std::nullopt, std::nullopt, 1.0f},
    };

    for (const auto& c : cases) {
        auto& manager = TimeScaleManager::Ins();
        // The manager is shared between the cases, so the speeds of the previous one are dropped
        // first.
        manager.OnStateChangeStart(nullptr);
        for (auto [reason, value] : {std::pair{Reason::GamePause, c.pause},
                                     {Reason::TurnBasedSpeedup, c.speedup},
                                     {Reason::Common, c.common}}) {
            if (value) {
                manager.SetTimeScale(reason, *value);
            }
        }
        EXPECT_FLOAT_EQ(Scale(), c.scale);
    }
}

TEST_F(TimeScaleManagerTest, EveryTransitionStartsAtNormalSpeedAlsoAfterTheBusIsCleared)
{
    auto& manager = TimeScaleManager::Ins();
    // The second round runs after a reload of the data, so it passes only if the manager still
    // hears the event then.
    for (int reload = 0; reload < 2; ++reload) {
        manager.SetTimeScale(Reason::GamePause, 0);
        manager.SetTimeScale(Reason::TurnBasedSpeedup, 200);
        ASSERT_FLOAT_EQ(Scale(), 0.0f);
        EventManager::Instance().NotifyEvent(EventDefine::StateChangeStart, EventManager::EventArgs{});
        EXPECT_FLOAT_EQ(Scale(), 1.0f) << "after " << reload << " update checks";
        manager.SetTimeScale(Reason::TurnBasedSpeedup, 200);
        // A pause still held at 0 would come first and keep the scale at 0.
        EXPECT_FLOAT_EQ(Scale(), 2.0f) << "the pause was forgotten";
        Global::LoadData();
    }
}

} // namespace
