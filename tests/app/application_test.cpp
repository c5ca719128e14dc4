#include "app/application.h"
#include "engine/platform/folders.h"
#include "support/log_watch.h"
#include "support/scoped_variable.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(Application, WithoutAGlContextTheStartSaysSoAndFails)
{
    const std::filesystem::path content = Engine::Folders::Content();
    const std::filesystem::path writable = Engine::Folders::Writable();
    Testing::TempFolder user;
    Testing::ScopedVariable driver("SDL_VIDEODRIVER", "skyvault-no-such-driver");

    Skyvault::ApplicationOptions options;
    options.content = user / "content";
    options.userDir = user.Path();
    Testing::LogWatch::Current().Expect("no OpenGL ES 3.0 context: ");
    {
        // The program exits with 1 when its start fails.
        Skyvault::Application application;
        EXPECT_FALSE(application.Start(options));
        application.Stop();
    }
    EXPECT_EQ(Testing::LogWatch::Current().Count("no OpenGL ES 3.0 context: "), 1);

    Engine::Folders::Configure(content, writable);
}

} // namespace
