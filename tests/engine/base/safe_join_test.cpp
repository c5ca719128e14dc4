/*
 * Checks that joining a relative name to a base directory gives a normalized path below it, or
 * nothing when the name could lead elsewhere.
 */
#include "engine/base/safe_join.h"

#include <gtest/gtest.h>

TEST(SafeJoin, AppendsPartsUnderTheBase)
{
    const std::filesystem::path base = "/data/skyvault";

    const struct {
        const char* name;
        const char* path;
    } cases[] = {
        {"a.txt", "/data/skyvault/a.txt"},
        {"bundles/ui/main.zip", "/data/skyvault/bundles/ui/main.zip"},
        {"bundles\\ui\\main.zip", "/data/skyvault/bundles/ui/main.zip"},
        {"./a//b/", "/data/skyvault/a/b"},
        {"..a/b..", "/data/skyvault/..a/b.."},
        {"ab:c", "/data/skyvault/ab:c"}, // only a letter and a colon at the start name a drive
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Engine::SafeJoin(base, c.name), std::filesystem::path(c.path)) << c.name;
    }
}

TEST(SafeJoin, RefusesNamesThatCouldLeaveTheBase)
{
    // A ".." part is refused wherever it stands, even in "a/..", which leads no further than the
    // base itself. "." and "./" are refused as well, since they leave no part to append.
    const char* refused[] = {"",     "/etc/passwd", "\\etc", "..", "../x", "a/../../x", "a\\..\\x",
                             "a/..", "C:\\x",       "c:x",   ".",  "./",   "//"};
    for (const char* name : refused) {
        EXPECT_EQ(Engine::SafeJoin("/data", name), std::nullopt) << name;
    }
    // The length is given because a plain C string would end at the NUL.
    EXPECT_EQ(Engine::SafeJoin("/data", std::string_view("a\0b", 3)), std::nullopt);
}
