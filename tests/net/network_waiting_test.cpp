/*
 * Steps the waiting box by hand and checks when its parts appear and when its timer restarts.
 */
#include "core/global/core_reset.h"
#include "net/network_waiting.h"

#include <gtest/gtest.h>

TEST(NetworkWaiting, SpinnerAfterHalfASecondCancelAfterTenThenTheTimeOutText)
{
    Skyvault::StopGame();
    NetworkWaiting& box = NetworkWaiting::Instance();
    box.Open();

    const struct {
        float step;
        bool loading, cancel;
        const char* tips;
    } frames[] = {
        {0.25f, false, false, ""},
        {0.25f, true, false, ""},
        {9.0f, true, false, ""},
        {0.5f, true, true, ""},
        {0.25f, true, true, "请求超时(11)"},
        {0.5f, true, true, "请求超时(11)"},
        {0.5f, true, true, "请求超时(12)"},
    };

    // The timer reads 0.25, 0.5, 9.5, 10, 10.25, 10.75 and 11.25. The text needs more than ten
    // seconds and rounds up: 10.25 gives 11, 11.25 gives 12.
    for (const auto& f : frames) {
        box.Update(f.step);
        EXPECT_EQ(box.IsLoadingShown(), f.loading) << box.Timer();
        EXPECT_EQ(box.IsCancelShown(), f.cancel) << box.Timer();
        EXPECT_EQ(box.TipsText(), f.tips) << box.Timer();
    }
    box.Open();
    EXPECT_FLOAT_EQ(box.Timer(), 11.25f) << "opening an open box keeps its timer";
    // Cancelling closes the box, so the next opening starts from zero.
    box.Cancel();
    box.Open();
    EXPECT_FLOAT_EQ(box.Timer(), 0.0f);
    Skyvault::StopGame();
}
