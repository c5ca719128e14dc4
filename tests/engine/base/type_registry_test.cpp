/*
 * Tests two things: records built, written and called through a registry of type descriptions, and
 * a signal whose listeners change while it fires. The registry tests first describe a small family
 * of types, then go from JSON text to a parsed value to a typed object, and back to JSON. Refusals
 * are checked by the reason in the error text. The signal test uses none of those types and counts
 * calls on its own listeners.
 */
#include "engine/base/json.h"
#include "engine/base/signal.h"
#include "engine/base/type_registry.h"

#include <gtest/gtest.h>

namespace {

// The gap between 0 and 7 leaves values such as 3 that the type can hold but no enumerator names.
enum class Mood { Calm = 0, Angry = 7 };

struct Stats {
    int power = 0;
    float speed = 0.0f;
};

// The virtual destructor makes the type polymorphic, which the dynamic_cast to Dragon needs.
struct Creature {
    virtual ~Creature() = default;
    std::string name;
    Mood mood = Mood::Calm;
    Stats stats;
    std::vector<int> ids;
    glm::vec3 home{0.0f};

    int Double(int x) const { return 2 * x; }
};

struct Dragon : Creature {
    std::int64_t hoard = 0;
};

// The registry is one shared instance, so the types are described once per process. Each registry
// test calls this first and so works alone or in any order. Dragon names Creature as its base and
// describes only its own field.
void RegisterOnce()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    auto& types = Engine::TypeRegistry::Instance();
    types.AddEnum<Mood>("Mood").Value("Calm", Mood::Calm).Value("Angry", Mood::Angry);
    types.Add<Stats>("Stats").Field("power", &Stats::power).Field("speed", &Stats::speed);
    types.Add<Creature>("Creature")
        .Field("name", &Creature::name)
        .Field("mood", &Creature::mood)
        .Field("stats", &Creature::stats)
        .Field("ids", &Creature::ids)
        .Field("home", &Creature::home)
        .Method("Double", &Creature::Double);
    types.Add<Dragon, Creature>("Dragon").Field("hoard", &Dragon::hoard);
}

} // namespace

TEST(TypeRegistry, ReadsARecordFromJsonThroughItsDescription)
{
    RegisterOnce();
    std::string error;
    // "$type" chooses the record to build, so a pointer to Creature receives a Dragon, base fields
    // included. The hoard of 5000000000 does not fit 32 bits and must come through at full width.
    const auto data = Engine::ParseJson(R"({"$type": "Dragon", "name": "Vex", "mood": "Angry",
        "stats": {"power": 12, "speed": 1.5}, "ids": [3, 4], "home": [1, 2, 3], "hoard": 5000000000})",
                                        &error);
    ASSERT_TRUE(data) << error;

    std::shared_ptr<Creature> creature;
    ASSERT_TRUE(Engine::ValueCodec<std::shared_ptr<Creature>>::FromValue(*data, creature, &error)) << error;
    auto* dragon = dynamic_cast<Dragon*>(creature.get());
    ASSERT_NE(dragon, nullptr);
    EXPECT_EQ(dragon->name, "Vex");
    EXPECT_EQ(dragon->mood, Mood::Angry);
    EXPECT_EQ(dragon->stats.power, 12);
    EXPECT_EQ(dragon->stats.speed, 1.5f);
    EXPECT_EQ(dragon->ids, (std::vector<int>{3, 4}));
    EXPECT_EQ(dragon->home, glm::vec3(1, 2, 3));
    EXPECT_EQ(dragon->hoard, 5000000000);

    const std::string written = Engine::ToJson(Engine::Value::FromObject(creature));
    EXPECT_NE(written.find(R"("$type":"Dragon")"), std::string::npos) << written;
    EXPECT_NE(written.find(R"("mood":"Angry")"), std::string::npos) << written;
}

TEST(TypeRegistry, RefusesWhatDoesNotFitAndSaysWhere)
{
    RegisterOnce();

    // Without "$type" the pointer's own type, Creature, is read. 3000000000 is whole but past
    // 2147483647, so it is told apart from 1.5, which is not an integer. Stats is registered but
    // is no Creature, and is refused as a "$type" here.
    const struct {
        const char* json;
        const char* reason;
    } cases[] = {
        {R"({"name": 5})", "field \"name\": expected a text"},
        {R"({"stats": {"power": 1.5}})", "not an integer"},
        {R"({"stats": {"power": 3000000000}})", "out of range"},
        {R"({"mood": "Sleepy"})", "no enumerator named \"Sleepy\""},
        {R"({"wings": 2})", "no field \"wings\""},
        {R"({"$type": "Stats"})", "unknown type"},
    };

    for (const auto& c : cases) {
        std::string error;
        std::shared_ptr<Creature> creature;
        EXPECT_FALSE(
            Engine::ValueCodec<std::shared_ptr<Creature>>::FromValue(*Engine::ParseJson(c.json), creature, &error))
            << c.json;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(TypeRegistry, CallsMethodsAndReadsValuesExactly)
{
    RegisterOnce();
    const Engine::TypeInfo* type = Engine::TypeRegistry::Instance().Find("Dragon");
    ASSERT_NE(type, nullptr);
    Dragon dragon;
    // Found by name and number of arguments, on Dragon although Creature declares it.
    const Engine::MethodInfo* method = type->FindMethod("Double", 1);
    ASSERT_NE(method, nullptr);
    const Engine::Value args[] = {Engine::Value(21)};
    EXPECT_EQ(type->InvokeMethod(&dragon, *method, args).Get<std::int32_t>(), 42);
    // An empty argument list for a method that takes one argument throws.
    EXPECT_THROW(method->Invoke(&dragon, {}), Engine::BadValueAccess);

    // A value answers to the exact type it holds: 5 is an int32 and neither a wider integer, a
    // float nor an enum.
    const Engine::Value number(5);
    EXPECT_TRUE(number.Is<std::int32_t>());
    EXPECT_FALSE(number.Is<std::int64_t>());
    EXPECT_FALSE(number.Is<float>());
    EXPECT_FALSE(number.Is<Mood>());
    EXPECT_EQ(Engine::Value(Mood::Angry).ToString(), "Angry");
    EXPECT_EQ(Engine::Value(static_cast<Mood>(3)).ToString(), "3");

    auto shared = std::make_shared<Dragon>();
    const Engine::Value object = Engine::Value::FromObject(shared);
    // An object held as Dragon can be read as a pointer to its base and is still the same object;
    // an unrelated type gives an empty result.
    EXPECT_EQ(object.Get<std::shared_ptr<Creature>>().get(), static_cast<Creature*>(shared.get()));
    EXPECT_FALSE(object.TryGet<std::shared_ptr<Stats>>());
}

namespace {

struct Listener {
    int calls = 0;

    void Hear(int) { ++calls; }
};

} // namespace

// Listeners run in the order added: first, the lambda, then second. In the first call the lambda
// removes second before its turn and adds a late listener, which has to wait for the next call.
TEST(Signal, MayChangeWhileItFires)
{
    Engine::Signal<int> signal;
    auto first = std::make_shared<Listener>();
    auto second = std::make_shared<Listener>();
    const auto hearFirst = Engine::Delegate<void(int)>::Bind(first, &Listener::Hear);
    const auto hearSecond = Engine::Delegate<void(int)>::Bind(second, &Listener::Hear);
    int late = 0;
    EXPECT_TRUE(signal.Add(hearFirst));
    EXPECT_FALSE(signal.Add(Engine::Delegate<void(int)>::Bind(first, &Listener::Hear))) << "same target and method";
    signal.Connect([&](int) {
        signal.Remove(hearSecond);
        signal.Connect([&](int) { ++late; });
    });
    signal.Add(hearSecond);

    signal.Fire(1);
    EXPECT_EQ(first->calls, 1);
    EXPECT_EQ(second->calls, 0) << "removed before its turn";
    EXPECT_EQ(late, 0) << "added during the call";

    // The signal does not keep its target alive: hearFirst still exists, yet the listener counts
    // as dead after this.
    first.reset();
    signal.Fire(2);
    EXPECT_EQ(late, 1);
    // The second call drops first, and the lambda adds another late listener that is not yet
    // called. The lambda and two late ones make three.
    EXPECT_EQ(signal.Count(), 3u) << "the dead listener is dropped";
}
