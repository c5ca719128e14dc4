/*
 * Tests a bag of named values with typed reads, and the pool that recycles such bags. A typed read
 * demands the exact stored type; a mismatch or a missing key is logged and the default is
 * returned, while the indexer stays silent. The pool is shared by all callers, so its test
 * measures against a count taken at the start. A released bag must be handed back only once.
 */
#include "core/params/key_params.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

enum class Ease : std::int32_t { Linear = 0, OutQuad = 6 };

TEST(KeyParams, TypedReadsAreExactAndLogWithTheDefault)
{
    KeyParams bag;
    bag.Set("duration", 2.0f);
    bag.Set("count", 3);
    bag.Set("isFadeIn", true);
    bag.Set("easeType", Ease::OutQuad);
    bag.Set("color", glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));
    // This key exists but holds no value. Reading it below reports a wrong type, not a missing
    // key.
    bag.Set("nothing", Engine::Value());

    EXPECT_EQ(bag.GetValue<float>("duration"), 2.0f);
    EXPECT_EQ(bag.GetValue<std::int32_t>("count"), 3);
    EXPECT_TRUE(bag.GetValue<bool>("isFadeIn"));
    EXPECT_EQ(bag.GetValue<Ease>("easeType"), Ease::OutQuad);
    EXPECT_EQ(bag.GetValue<glm::vec4>("color"), glm::vec4(1.0f, 0.5f, 0.25f, 1.0f));

    auto& log = Testing::LogWatch::Current();
    // The common prefix covers each of the messages below, which are then counted by their longer
    // text.
    log.Expect("Key :");
    EXPECT_EQ(bag.GetValue<std::int32_t>("duration"), 0);
    EXPECT_EQ(log.Count("Key :duration, 类型不为T int"), 1);
    // No conversion takes place: the stored integer 3 does not become 3.0.
    EXPECT_EQ(bag.GetValue<float>("count"), 0.0f);
    // An integer is not read as an enum, even one with the same underlying type. The default is
    // the enumerator with value 0, not one made from the stored 3.
    EXPECT_EQ(bag.GetValue<Ease>("count"), Ease::Linear);
    EXPECT_EQ(bag.GetValue<std::int32_t>("nothing"), 0);
    EXPECT_EQ(log.Count("Key :nothing, 类型不为T int"), 1);
    EXPECT_EQ(bag.GetValue<glm::vec4>("missing"), glm::vec4(0.0f));
    EXPECT_EQ(log.Count("Key :missing,不存在Color"), 1);
    EXPECT_EQ(bag.GetValue<std::shared_ptr<std::string>>("missing"), nullptr);
}

TEST(KeyParams, TheIndexerIsSilentAndTheLastSetWins)
{
    KeyParams bag;
    bag.Set("Texture", 1);
    bag.Set("Texture", "fade");
    // The later Set replaces the value together with its type.
    EXPECT_EQ(bag["Texture"], Engine::Value("fade"));
    // Keys are case-sensitive, and an absent key gives an empty value without a log entry.
    EXPECT_TRUE(bag["texture"].IsNone());
    EXPECT_TRUE(bag.IsContainsKey("Texture"));
    EXPECT_FALSE(bag.IsContainsKey("texture"));
}

TEST(KeyParams, ThePoolHandsBackTheLastReleasedBagEmptyAndRefusesADoubleRelease)
{
    std::shared_ptr<KeyParams> bag = KeyParams::Get();
    bag->Set("a", 1);
    // The count is read after Get, since Get may itself have taken a bag out of the pool.
    const std::int32_t pooled = KeyParams::PooledCount();
    KeyParams::Release(bag);
    Testing::LogWatch::Current().Expect("Internal error. Trying to destroy object that is already released to pool.");
    // The test still holds the pointer, so a second release can be attempted. It must only log:
    // the pool grows by one, not two, or the same bag could go to two callers.
    KeyParams::Release(bag);
    EXPECT_EQ(Testing::LogWatch::Current().Count("already released to pool"), 1);
    EXPECT_EQ(KeyParams::PooledCount(), pooled + 1);

    const std::shared_ptr<KeyParams> again = KeyParams::Get();
    // The pool works as a stack and returns the same object, whose entries are gone by the time it
    // is handed out again.
    EXPECT_EQ(again, bag);
    EXPECT_FALSE(again->IsContainsKey("a"));
    KeyParams::Release(again);
}

} // namespace
