/*
 * Exercises the node tree, component hooks, prefabs, clones and scene loading. Recorder components
 * append their hooks to one shared journal, and tests compare it with the exact order they expect,
 * or check which handles have become empty. The fixture registers the test's component types and
 * clears the journal before a test builds its nodes, then resets the world afterwards. Start,
 * updates and deferred destruction happen inside a frame, so tests step the world by hand with
 * Frame.
 */
#include "engine/base/json.h"
#include "engine/base/type_registry.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "support/types.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<std::string>& Journal()
{
    // One list for the whole process, so the order of hooks across several components can be seen.
    // It outlives a test, and SetUp empties it.
    static std::vector<std::string> journal;
    return journal;
}

/// Writes each hook it receives to the journal as "name.Hook".
class Recorder : public Engine::Component {
public:
    std::string label = "r";
    // Not registered as a field in Register, so a clone starts again from 0.
    int updates = 0;
    Engine::Handle<Engine::Node> target;
    std::vector<Engine::Handle<Engine::Node>> others;
    Engine::Handle<Engine::Component> peer;

protected:
    void Awake() override { Journal().push_back(label + ".Awake"); }

    void OnEnable() override { Journal().push_back(label + ".OnEnable"); }

    void Start() override { Journal().push_back(label + ".Start"); }

    void Update() override
    {
        ++updates;
        Journal().push_back(label + ".Update");
    }

    void LateUpdate() override { Journal().push_back(label + ".LateUpdate"); }

    void OnDisable() override { Journal().push_back(label + ".OnDisable"); }

    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

/// Destroys its own node in its first update, and raises in its second hook.
class SelfDestroyer : public Engine::Component {
protected:
    // The throw must not stop the component's Update in the same frame, for that is what destroys
    // the node.
    void Start() override { throw std::runtime_error("start failed"); }

    // Asks for the destruction from inside the component's own hook; the node goes at the frame's
    // end, after the hook has returned.
    void Update() override { Engine::Destroy(Owner()); }
};

/// Counts frames in a routine started by its Start.
class Ticker : public Engine::Component {
public:
    int ticks = 0;
    bool finished = false;

protected:
    // The routine runs up to its first wait inside this call, so ticks is already 1 when Start
    // returns.
    void Start() override { StartRoutine(Count(), "count"); }

private:
    // Over the frames: ticks is 1 in the frame of Start, 2 and 3 in the next two, and finished is
    // set in the fourth, when the loop resumes for the last time.
    Engine::Routine Count()
    {
        for (int i = 0; i < 3; ++i) {
            ++ticks;
            co_await Engine::NextFrame{};
        }
        finished = true;
    }
};

void Register()
{
    // SetUp calls this before each test, but the type registry lives on between tests, so the
    // types are added once per process.
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    Testing::EnsureTypesRegistered();
    auto& types = Engine::TypeRegistry::Instance();
    // The names given here are the ones the JSON in the tests uses for the type and its fields. A
    // field left out cannot be set from JSON and is not carried into a clone.
    types.Add<Recorder, Engine::Component>("Recorder")
        .Field("label", &Recorder::label)
        .Field("target", &Recorder::target)
        .Field("others", &Recorder::others)
        .Field("peer", &Recorder::peer);
    types.Add<SelfDestroyer, Engine::Component>("SelfDestroyer");
    types.Add<Ticker, Engine::Component>("Ticker");
}

class SceneTest : public testing::Test {
protected:
    void SetUp() override
    {
        Register();
        Journal().clear();
    }

    // Nodes still alive get their last hooks here and write to the journal, which is why it is
    // cleared at the start of a test and not just read.
    void TearDown() override { Engine::World::Reset(); }

    static void Frame() { Engine::World::Instance().RunFrame(); }
};

bool Near(const glm::vec3& a, const glm::vec3& b)
{
    return glm::all(glm::epsilonEqual(a, b, 1e-4f));
}

} // namespace

TEST_F(SceneTest, HooksRunInTheirOrder)
{
    auto node = Engine::Node::Create("hero");
    auto recorder = node->AddComponent<Recorder>();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"})) << "created and enabled inside the add";

    // Start comes once, in the first frame and ahead of that frame's Update; the second frame has
    // the updates alone.
    Frame();
    Frame();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.LateUpdate",
                                                   "r.Update", "r.LateUpdate"}));

    Journal().clear();
    node->SetActive(false);
    // A frame with the node inactive adds nothing to the journal: neither update hook is called.
    Frame();
    node->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"})) << "no second Awake or Start";

    Journal().clear();
    Engine::Destroy(node);
    EXPECT_TRUE(node) << "destruction waits for the frame's end";
    // The doomed node still gets its Update and LateUpdate in this frame, and only then OnDisable
    // and OnDestroy.
    Frame();
    EXPECT_FALSE(node);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Update", "r.LateUpdate", "r.OnDisable", "r.OnDestroy"}));
    // Using a handle whose component is gone throws instead of reaching freed memory.
    EXPECT_THROW((void)recorder->updates, Engine::EmptyHandleError);
}

TEST_F(SceneTest, InactiveParentsHoldBackTheirChildren)
{
    auto parent = Engine::Node::Create("parent");
    // A child's own flag stays true under an inactive parent, but its components are held back.
    // Awake and OnEnable come together once the whole chain above is active.
    parent->SetActive(false);
    auto child = Engine::Node::Create("child", parent);
    child->AddComponent<Recorder>();
    EXPECT_TRUE(Journal().empty()) << "not awoken while inactive";
    EXPECT_TRUE(child->ActiveSelf());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

TEST_F(SceneTest, AComponentThatDestroysItselfOrRaisesIsSafe)
{
    // Announced ahead of the frame that logs it.
    Testing::LogWatch::Current().Expect("start failed", Engine::LogChannel::Exception);
    auto node = Engine::Node::Create("bomb");
    node->AddComponent<SelfDestroyer>();
    // Stands next to the failing component to show that its exception does not cost others their
    // update.
    auto bystander = Engine::Node::Create("bystander")->AddComponent<Recorder>();
    Frame();
    EXPECT_FALSE(node);
    EXPECT_EQ(bystander->updates, 1);
    // The log entry puts the component type and the hook in front of the exception's own text.
    EXPECT_EQ(Testing::LogWatch::Current().Count("SelfDestroyer.Start: start failed", Engine::LogChannel::Exception),
              1);
}

TEST_F(SceneTest, DestroyNowEmptiesHandlesAtOnce)
{
    auto parent = Engine::Node::Create("parent");
    auto child = Engine::Node::Create("child", parent);
    auto recorder = child->AddComponent<Recorder>();
    // Takes the whole subtree and runs its OnDestroy hooks inside the call, with no frame needed.
    Engine::DestroyNow(parent);
    EXPECT_FALSE(parent);
    EXPECT_FALSE(child);
    EXPECT_FALSE(recorder);
    EXPECT_EQ(Journal().back(), "r.OnDestroy");
}

TEST_F(SceneTest, ReparentingKeepsOrSetsWorldPlacement)
{
    auto a = Engine::Node::Create("a");
    a->SetLocalPosition({10, 0, 0});
    a->SetLocalEulerAngles({0, 90, 0});
    a->SetLocalScale({2, 2, 2});
    auto b = Engine::Node::Create("b");
    b->SetLocalPosition({0, 0, 5});

    // Keeping the world placement means solving for the local one. The offset from a is (-10, 0,
    // 5); undoing the yaw of 90 gives (-5, 0, -10), and undoing the scale of 2 gives (-2.5, 0,
    // -5).
    b->SetParent(a, true);
    EXPECT_TRUE(Near(b->Position(), {0, 0, 5}));
    EXPECT_TRUE(Near(b->LocalPosition(), {-2.5f, 0, -5}));
    EXPECT_TRUE(Near(b->LossyScale(), {1, 1, 1}));

    // Passing false both times leaves the local numbers alone, so b's world position changes when
    // it leaves and returns to the same place once it is back.
    b->SetParent({}, false);
    b->SetParent(a, false);
    EXPECT_TRUE(Near(b->LocalPosition(), {-2.5f, 0, -5})) << "local placement kept";
    EXPECT_TRUE(Near(a->TransformDirection({0, 0, 1}), {1, 0, 0})) << "yaw 90 turns forward to the right";
    // A direction ignores scale, while a vector takes it along: length 1 becomes 2.
    EXPECT_TRUE(Near(a->TransformVector({0, 0, 1}), {2, 0, 0}));

    Testing::LogWatch::Current().Expect("under its own descendant");
    // a is b's parent, so this would close a loop. The move is refused with a log entry and the
    // tree stays as it was.
    a->SetParent(b);
    EXPECT_EQ(b->Parent(), a);
}

TEST_F(SceneTest, EulerAnglesApplyZThenXThenY)
{
    // Each case gives where the forward and up axes end. For (90, 90, 0) the pitch first turns up
    // into (0, 0, 1), then the yaw turns that into (1, 0, 0); the other order would give a
    // different result.
    const struct {
        glm::vec3 degrees;
        glm::vec3 forward;
        glm::vec3 up;
    } cases[] = {
        {{0, 90, 0}, {1, 0, 0}, {0, 1, 0}},   {{90, 0, 0}, {0, -1, 0}, {0, 0, 1}}, {{0, 0, 90}, {0, 0, 1}, {-1, 0, 0}},
        {{90, 90, 0}, {0, -1, 0}, {1, 0, 0}}, {{0, 90, 90}, {1, 0, 0}, {0, 0, 1}},
    };

    for (const auto& c : cases) {
        const glm::quat q = Engine::EulerToQuaternion(c.degrees);
        EXPECT_TRUE(Near(q * glm::vec3(0, 0, 1), c.forward)) << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z;
        EXPECT_TRUE(Near(q * glm::vec3(0, 1, 0), c.up)) << c.degrees.x << " " << c.degrees.y << " " << c.degrees.z;
        EXPECT_TRUE(Near(Engine::QuaternionToEuler(q), c.degrees));
    }
    // Angles come back in the range from 0 to 360, so -30 returns as 330.
    EXPECT_TRUE(Near(Engine::QuaternionToEuler(Engine::EulerToQuaternion({-30, 0, 0})), {330, 0, 0}));
}

TEST_F(SceneTest, ChildrenHaveAnOrderAndPaths)
{
    auto root = Engine::Node::Create("root");
    auto body = Engine::Node::Create("Body", root);
    auto head = Engine::Node::Create("Head", body);
    auto legs = Engine::Node::Create("Legs", root);
    // Paths are names joined by slashes, starting below the node asked. An empty path is the node
    // itself, and a path that leads nowhere gives an empty handle.
    EXPECT_EQ(root->Find("Body/Head"), head);
    EXPECT_EQ(root->Find(""), root);
    EXPECT_FALSE(root->Find("Body/Tail"));
    // Legs takes place 0 and pushes Body from 0 to 1.
    legs->SetAsFirstSibling();
    EXPECT_EQ(root->Child(0), legs);
    EXPECT_EQ(body->SiblingIndex(), 1);
    head->AddComponent<Recorder>();
    legs->SetActive(false);
    Engine::Node::Create("Foot", legs)->AddComponent<Recorder>();
    // Foot lies under the inactive Legs, so the plain search finds Head's recorder alone; passing
    // true includes inactive nodes.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // The search starts at the node itself, not its parent, and asking for the base type also
    // finds a derived component.
    EXPECT_EQ(head->GetComponentInParent<Engine::Component>(), head->GetComponent<Recorder>());
}

// Children leave from the front, the back and the middle, move and join; their order is always the one a plain list
// of them would have, and each knows its place in it.
TEST_F(SceneTest, ChildrenKeepTheirOrderWhereverTheyLeaveOrMove)
{
    const auto parent = Engine::Node::Create("parent");
    const auto elsewhere = Engine::Node::Create("elsewhere");
    std::vector<Engine::Handle<Engine::Node>> expected;
    // The fixed seed makes each run take the same steps, so a failure at a given step can be
    // repeated.
    std::mt19937 random(16);
    int made = 0;
    // Compares the whole list and then each child's own idea of its index, since the two could
    // drift apart.
    const auto check = [&](const std::string& after) {
        ASSERT_EQ(parent->Children(), expected) << "after " << after;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(expected[i]->SiblingIndex(), static_cast<int>(i)) << "after " << after;
        }
    };
    // Ends are picked as often as the whole middle, as taking a list apart in order does.
    const auto pick = [&] {
        // Needs a non-empty list: with no children, size() - 1 would wrap around to a huge index.
        const auto last = static_cast<std::uint32_t>(expected.size() - 1);
        switch (random() % 4) {
        case 0:
            return 0u;
        case 1:
            return last;
        default:
            return static_cast<std::uint32_t>(random() % (last + 1));
        }
    };
    for (int step = 0; step < 1500; ++step) {
        // An empty list forces a join, which keeps pick within its precondition. Otherwise three
        // of seven actions add a child and two remove one, so the list tends to grow between
        // emptyings.
        const std::uint32_t action = expected.empty() ? 0 : random() % 7;
        std::string what;
        if (action <= 2) {
            expected.push_back(Engine::Node::Create("child" + std::to_string(made++), parent));
            what = "a join";
        } else if (action <= 4) {
            const std::uint32_t at = pick();
            // A child can leave by moving to another parent or by being destroyed; both must close
            // the gap it leaves.
            if (action == 3) {
                expected[at]->SetParent(elsewhere, false);
            } else {
                Engine::DestroyNow(expected[at]);
            }
            expected.erase(expected.begin() + at);
            what = "a leave from " + std::to_string(at);
        } else {
            const std::uint32_t from = pick();
            // Setting the parent a child already has, the other kind of move, puts it last, so the
            // target is the final index.
            const std::uint32_t to = action == 5 ? pick() : static_cast<std::uint32_t>(expected.size() - 1);
            // A copy and not a reference, because the erase below removes this element from the
            // list.
            const Engine::Handle<Engine::Node> moving = expected[from];
            if (action == 5) {
                moving->SetSiblingIndex(static_cast<int>(to));
            } else {
                moving->SetParent(parent);
            }
            // The target index counts in the list without the moved child. Moving from 0 to 2 in
            // a, b, c first leaves b, c and then gives b, c, a.
            expected.erase(expected.begin() + from);
            expected.insert(expected.begin() + to, moving);
            what = "a move from " + std::to_string(from) + " to " + std::to_string(to);
        }
        check("step " + std::to_string(step) + ", " + what);
        if (step % 500 == 499) {
            // Emptied from both ends at once, then filled again.
            while (!expected.empty()) {
                // The size drops by one each round, so even and odd alternate and the children go
                // in turn from the front and the back.
                const bool front = expected.size() % 2 == 0;
                expected[front ? 0 : expected.size() - 1]->SetParent(elsewhere, false);
                expected.erase(front ? expected.begin() : expected.end() - 1);
                check("emptying at step " + std::to_string(step));
            }
        }
    }
}

TEST_F(SceneTest, PrefabsNestAndReferToTheirOwnNodes)
{
    // Holds no nested prefab, so an empty resolver will do. Its reference to Tip starts at the
    // sword's own root.
    const auto weapon = Engine::Prefab::FromJson(R"({"name": "Sword", "children": [{"name": "Tip"}],
        "components": [{"type": "Recorder", "label": "sword", "target": {"$ref": "Tip"}}]})",
                                                 "sword.json", {}, nullptr);
    ASSERT_NE(weapon, nullptr);
    // Follows the resolver's contract: a prefab for a known name, or null with the reason written
    // to error.
    const Engine::Prefab::Resolver resolver = [&](std::string_view name, std::string* error) {
        if (name == "sword") {
            return weapon;
        }
        *error = "not found";
        return std::shared_ptr<const Engine::Prefab>();
    };
    std::string error;
    // References are paths from the prefab's root, where this component sits. The empty path is
    // the root itself, and a path may lead into a nested prefab, as Hand/Sword/Tip does.
    const auto knight = Engine::Prefab::FromJson(R"({
        "name": "Knight", "position": [1, 2, 3],
        "components": [{"type": "Recorder", "label": "knight", "target": {"$ref": "Hand/Sword/Tip"},
                        "others": [{"$ref": ""}, {"$ref": "Hand"}], "peer": {"$ref": "Hand/Sword", "component": "Recorder"}}],
        "children": [{"name": "Hand", "children": [{"prefab": "sword", "position": [0, 1, 0]}]}]})",
                                                 "knight.json", resolver, &error);
    ASSERT_NE(knight, nullptr) << error;
    // Knight, Hand, Sword and Tip: nodes from the nested prefab are counted too.
    EXPECT_EQ(knight->NodeCount(), 4u);

    // Two copies are made so that a reference into the wrong one would show up in the checks on
    // the second.
    auto first = knight->Instantiate();
    auto second = knight->Instantiate();
    const auto recorder = second->GetComponent<Recorder>();
    EXPECT_EQ(recorder->label, "knight");
    EXPECT_EQ(recorder->target, second->Find("Hand/Sword/Tip")) << "points into its own copy";
    EXPECT_EQ(recorder->others, (std::vector<Engine::Handle<Engine::Node>>{second, second->Find("Hand")}));
    EXPECT_EQ(recorder->peer, second->Find("Hand/Sword")->GetComponent<Recorder>());
    EXPECT_EQ(second->Find("Hand/Sword")->GetComponent<Recorder>()->target, second->Find("Hand/Sword/Tip"));
    // The position given beside the nested prefab's name places its root: (1, 2, 3) plus (0, 1,
    // 0).
    EXPECT_TRUE(Near(second->Find("Hand/Sword")->Position(), {1, 3, 3}));
    EXPECT_NE(first->Find("Hand/Sword/Tip"), second->Find("Hand/Sword/Tip"));
}

TEST_F(SceneTest, PrefabErrorsNameTheFileAndThePlace)
{
    using namespace std::string_literals;

    const struct {
        // A std::string, because one case has a NUL byte in the middle and a plain literal would
        // end there: 13 characters precede it, hence column 14. In the deep case the 27-character
        // prefix opens 2 levels and 510 more brackets reach 512 at column 537, so column 538 is
        // the first one too deep.
        std::string json;
        // A part of the message, looked up with find. It names the file, the path of nodes and the
        // component's index, so an author can go straight to the place.
        const char* error;
    } cases[] = {
        {R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
         "bad.json: A/B, component 0: unknown component type \"Nope\""},
        {R"({"name": "A", "components": [{"type": "Recorder", "labl": "x"}]})",
         "bad.json: A, component 0 (Recorder): no field \"labl\""},
        {R"({"name": "A", "components": [{"type": "Recorder", "label": 3}]})",
         "bad.json: A, component 0 (Recorder): field \"label\": expected a text"},
        {R"({"name": "A", "components": [{"type": "Recorder", "target": {"$ref": "Missing"}}]})",
         "no node at \"Missing\""},
        {R"({"name": "A", "colour": 1})", "bad.json: root: unknown key \"colour\""},
        {R"({"name": "A", "children": [{"prefab": "other"}]})", "nested prefab \"other\""},
        {R"({"name": )", "bad.json: "},
        {R"({"name": "A"})"s + "\0{\"name\": \"B\"}"s, "bad.json: parse error at line 1, column 14: a NUL byte"},
        {R"({"name": "A", "children": [)"s + std::string(200'000, '['), "bad.json: parse error at line 1, column 538: "
                                                                        "nested deeper than 512 levels"},
    };

    for (const auto& c : cases) {
        std::string error;
        // Cut to 60 characters, since one of the inputs is over 200,000 long.
        EXPECT_EQ(Engine::Prefab::FromJson(c.json, "bad.json", {}, &error), nullptr) << c.json.substr(0, 60);
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json.substr(0, 60) << " gave: " << error;
    }
}

TEST_F(SceneTest, ClonesRemapInnerReferences)
{
    auto root = Engine::Node::Create("root");
    auto tip = Engine::Node::Create("tip", root);
    auto outside = Engine::Node::Create("outside");
    auto recorder = root->AddComponent<Recorder>();
    recorder->label = "original";
    recorder->target = tip;
    // One reference out of the tree and one to its root: the clone must keep the first as it is
    // and turn the second to its own root.
    recorder->others = {outside, root};
    root->SetLocalPosition({4, 0, 0});

    auto copy = Engine::Clone(root);
    const auto copied = copy->GetComponent<Recorder>();
    EXPECT_EQ(copied->label, "original");
    EXPECT_EQ(copied->target, copy->Find("tip"));
    EXPECT_EQ(copied->others, (std::vector<Engine::Handle<Engine::Node>>{outside, copy}));
    EXPECT_TRUE(Near(copy->LocalPosition(), {4, 0, 0}));
    EXPECT_EQ(copied->updates, 0) << "state that is not a stored field is not copied";
}

TEST_F(SceneTest, SingleLoadsReplaceAllButPersistentNodes)
{
    auto& world = Engine::World::Instance();
    // A scene source returns the parsed scene, or nothing with a reason in error; that reason
    // turns up in brackets in the log entry expected further down.
    world.SetSceneSource([](std::string_view name, std::string* error) -> std::optional<Engine::Value> {
        if (name == "Town") {
            return Engine::ParseJson(R"({"nodes": [{"name": "Gate",
                "components": [{"type": "Recorder", "label": "gate"}]}, {"name": "Well"}]})");
        }
        *error = "not in the content";
        return std::nullopt;
    });
    auto keeper = Engine::Node::Create("keeper");
    // Marks the node to survive a load that replaces the rest; doomed, left unmarked, is gone once
    // LoadScene returns.
    Engine::KeepAcrossScenes(keeper);
    auto doomed = Engine::Node::Create("doomed");
    int loads = 0;
    world.SceneLoaded().Connect([&](Engine::Scene& scene) { loads += scene.Name() == "Town" ? 1 : 0; });

    Engine::Scene* town = world.LoadScene("Town");
    ASSERT_NE(town, nullptr);
    EXPECT_EQ(&world.ActiveScene(), town);
    // Gate and Well. The kept node lives on but is not counted among the new scene's roots.
    EXPECT_EQ(town->RootCount(), 2u);
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(doomed);
    EXPECT_EQ(loads, 1);
    // Awake and OnEnable have run by the time the load returns, with no frame in between; Start
    // would wait for one.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"gate.Awake", "gate.OnEnable"}));

    Testing::LogWatch::Current().Expect("No such scene: Dungeon (not in the content)");
    EXPECT_EQ(world.LoadScene("Dungeon"), nullptr);
    EXPECT_EQ(&world.ActiveScene(), town) << "a failed load changes nothing";
}

TEST_F(SceneTest, RoutinesEndWithTheirComponentsNode)
{
    auto running = Engine::Node::Create("running")->AddComponent<Ticker>();
    auto paused = Engine::Node::Create("paused")->AddComponent<Ticker>();
    Frame();
    EXPECT_EQ(running->ticks, 1) << "started in Start, it runs to its first wait inside the call";
    // The node is switched off while its routine waits after the first tick.
    paused->GetNode().SetActive(false);
    // The running one ticks in the first two of these frames and finishes in the third.
    for (int i = 0; i < 3; ++i) {
        Frame();
    }
    EXPECT_EQ(running->ticks, 3);
    EXPECT_TRUE(running->finished);
    // Switching back on does not call Start again, so no new routine begins and the count stays at
    // 1.
    paused->GetNode().SetActive(true);
    Frame();
    EXPECT_EQ(paused->ticks, 1) << "deactivating the node ended it for good";
    EXPECT_FALSE(paused->finished);
}

TEST_F(SceneTest, RootsHearOfTheirEndFirstToLastEachTreeDepthFirst)
{
    const struct {
        const char* ending;
        // Three ways to end the same scene, all of which must give the same order of hooks.
        std::function<void(Engine::World&)> end;
    } cases[] = {
        {"a world reset", [](Engine::World&) { Engine::World::Reset(); }},
        {"a single load", [](Engine::World& world) { ASSERT_NE(world.LoadScene("Empty"), nullptr); }},
        {"an unload", [](Engine::World& world) { EXPECT_TRUE(world.UnloadScene("Town")); }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.ending);
        auto& world = Engine::World::Instance();
        // Set again for each case, because the case before ended by resetting the world.
        world.SetSceneSource([](std::string_view name, std::string*) -> std::optional<Engine::Value> {
            if (name == "Empty") {
                return Engine::ParseJson(R"({"nodes": []})");
            }
            return Engine::ParseJson(R"({"nodes": [
                {"name": "A", "components": [{"type": "Recorder", "label": "a"}],
                 "children": [{"name": "A1", "components": [{"type": "Recorder", "label": "a1"}]},
                              {"name": "A2", "components": [{"type": "Recorder", "label": "a2"}]}]},
                {"name": "B", "components": [{"type": "Recorder", "label": "b"}]},
                {"name": "C", "components": [{"type": "Recorder", "label": "c"}]}]})");
        });
        ASSERT_NE(world.LoadScene("Town"), nullptr);
        // Drops the Awake and OnEnable entries from the load, so that only the ending is compared.
        Journal().clear();
        c.end(world);
        // Children come before their parent and roots go in their order of creation. Each
        // component gets its OnDisable and OnDestroy together before the next one is touched.
        EXPECT_EQ(Journal(), (std::vector<std::string>{"a1.OnDisable", "a1.OnDestroy", "a2.OnDisable", "a2.OnDestroy",
                                                       "a.OnDisable", "a.OnDestroy", "b.OnDisable", "b.OnDestroy",
                                                       "c.OnDisable", "c.OnDestroy"}));
        // The load and unload cases leave a world behind; the next case starts from a fresh one.
        Engine::World::Reset();
    }
}
