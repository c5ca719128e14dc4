/*
 * Checks when singletons are made and destroyed, and how the routine host, a singleton that is
 * also a scene component, survives loads and destruction. Destructors write their number to one
 * shared list, which the tests compare with the expected order. The game is stopped before and
 * after each test, so instances do not carry over.
 */
#include "core/global/core_reset.h"
#include "core/global/routine_runner.h"
#include "core/global/singleton.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/types.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string>& Teardown()
{
    static std::vector<std::string> order;
    return order;
}

// Every N is a type of its own and so has its own instance.
template <int N>
class Numbered : public Singleton<Numbered<N>> {
public:
    ~Numbered() { Teardown().push_back(std::to_string(N)); }

    int uses = 0;
};

/// Reaches another singleton from its destructor.
class Reacher : public Singleton<Reacher> {
public:
    ~Reacher() { ++Numbered<9>::Instance().uses; }
};

class SingletonTest : public testing::Test {
protected:
    void SetUp() override
    {
        Testing::EnsureTypesRegistered();
        Skyvault::StopGame();
        // Cleared after the stop, so destructors run by it leave no entries.
        Teardown().clear();
    }

    void TearDown() override { Skyvault::StopGame(); }
};

TEST_F(SingletonTest, MadeOnFirstUseAndTornDownLastMadeFirst)
{
    EXPECT_FALSE(Numbered<1>::HasInstance());
    // Made in the order 2, 1, 3; destroying 1 and making it again turns that into 2, 3, 1, so the
    // teardown reads 1, 3, 2.
    ++Numbered<2>::Instance().uses;
    ++Numbered<1>::Instance().uses;
    ++Numbered<2>::Instance().uses;
    EXPECT_EQ(Numbered<2>::Instance().uses, 2) << "one instance";
    ++Numbered<3>::Instance().uses;
    Numbered<1>::DestroyInstance();
    ++Numbered<1>::Instance().uses;
    // Drops the entry that DestroyInstance left for 1.
    Teardown().clear();

    Singletons::DestroyAll();
    EXPECT_EQ(Teardown(), (std::vector<std::string>{"1", "3", "2"})) << "one made again goes as the newest";
    EXPECT_FALSE(Numbered<2>::HasInstance());
    EXPECT_EQ(Numbered<2>::Instance().uses, 0) << "a fresh one after the reset";
}

TEST_F(SingletonTest, OneMadeDuringTheTeardownGoesToo)
{
    // Numbered<9> does not exist until Reacher's destructor asks for it, in the middle of
    // DestroyAll. Reacher records nothing itself, so "9" is the only entry.
    Reacher::Instance();
    Singletons::DestroyAll();
    EXPECT_EQ(Teardown(), (std::vector<std::string>{"9"}));
    EXPECT_EQ(Singletons::Count(), 0u);
}

TEST_F(SingletonTest, TheRoutineHostIsMadeOnceAndOutlivesSceneLoads)
{
    // The installed source keeps a pointer to this book, so the book must outlive the load below.
    Testing::SceneBook book;
    book.Install({"Next"});
    auto& runner = Hearth::RoutineRunner::Instance();
    EXPECT_EQ(runner.GetNode().Name(), "RoutineRunner");
    EXPECT_TRUE(runner.GetNode().GetScene()->IsPersistent());

    int ticks = 0;
    // The count is a parameter, not a capture: captures live in the lambda object, not in the
    // coroutine frame. The frame holds a reference to ticks.
    auto counter = [](int& count) -> Engine::Routine {
        for (;;) {
            ++count;
            co_await Engine::NextFrame{};
        }
    };
    Hearth::RoutineRunner::Run(counter(ticks));
    Engine::World::Instance().LoadScene("Next");
    Engine::World::Instance().RunFrame();
    EXPECT_EQ(ticks, 2) << "the routine goes on across the load";
    EXPECT_EQ(&Hearth::RoutineRunner::Instance(), &runner);

    // The reference runner dangles from here on.
    Engine::DestroyNow(runner.Owner());
    auto& again = Hearth::RoutineRunner::Instance();
    EXPECT_TRUE(again.GetNode().GetScene()->IsPersistent()) << "a destroyed host is made again";
}

TEST_F(SingletonTest, AHostAlreadyInTheSceneIsFound)
{
    // Placed before Instance is asked for, which must then adopt this component and not make a
    // second host.
    auto node = Engine::Node::Create("placed");
    auto placed = node->AddComponent<Hearth::RoutineRunner>();
    EXPECT_EQ(&Hearth::RoutineRunner::Instance(), placed.Get());
}

} // namespace
