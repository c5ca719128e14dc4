/*
 * Drives ResourceManager's asynchronous queue with a store that completes a load when the test
 * calls Finish. Request asks for an asset by id and notes the delivery in arrived, while the store
 * notes the order in which loads start; comparing the two shows the limit of two running loads,
 * the time limit and the handling of a scene exit. Deliveries come during a frame, so the tests
 * call Frame after Finish. The last test swaps in a store on a real folder to check suffixes and
 * refused paths.
 */
#include "asset_fixture.h"
#include "support/log_watch.h"

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

/// A packaged store whose loads finish only when the test says so.
class SlowStore final : public ResourceStore {
public:
    AssetPtr Load(std::string_view) override { return nullptr; }

    std::vector<AssetPtr> LoadAll(std::string_view) override { return {}; }

    Engine::Async<AssetPtr> LoadAsync(std::string_view path) override
    {
        started.emplace_back(path);
        // emplace keeps an existing entry, so a second load of the same path would get the same
        // request. The kept copy is the one Finish completes.
        return requests.emplace(std::string(path), Engine::Async<AssetPtr>()).first->second;
    }

    void Finish(const std::string& path, std::string bytes)
    {
        // at throws if the path was never started, so a test cannot finish a load that is still
        // queued.
        requests.at(path).Complete(std::make_shared<TextAsset>(path, std::move(bytes)));
    }

    std::vector<std::string> started;
    std::map<std::string, Engine::Async<AssetPtr>> requests;
};

class ResourceLoading : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        PutAssets({{1, "R", "One", ".txt"}, {2, "R", "Two", ".txt"}, {3, "R", "Three", ".txt"}});
        // Init is not called here, so the asset table is loaded directly; the ids 1 to 3 would not
        // resolve without it.
        AssetInfo::Load(false);
        store = std::make_shared<SlowStore>();
        Loader().SetStore(store);
    }

    static ResourceManager& Loader() { return ResourceManager::Instance(); }

    // A delivery is noted as "2:two", as "1:(none)" without an asset, and with " late" added when
    // the flag is set.
    void Request(int id)
    {
        Loader().LoadAssetAsync(id,
                                [this, id](AssetPtr asset, bool tooLate) {
                                    arrived.push_back(std::to_string(id) + ":" + BytesOf(asset) +
                                                      (tooLate ? " late" : ""));
                                },
                                {});
    }

    std::shared_ptr<SlowStore> store;
    std::vector<std::string> arrived;
};

TEST_F(ResourceLoading, TwoStartAndTheThirdFollowsTheFirstToFinish)
{
    Request(1);
    Request(2);
    Request(3);
    EXPECT_EQ(store->started, (std::vector<std::string>{"R/One", "R/Two"}));
    EXPECT_EQ(Loader().QueuedCount(), 1u);

    store->Finish("R/Two", "two");
    Frame();
    EXPECT_EQ(arrived, (std::vector<std::string>{"2:two"}));
    EXPECT_EQ(store->started, (std::vector<std::string>{"R/One", "R/Two", "R/Three"}));

    store->Finish("R/One", "one");
    store->Finish("R/Three", "three");
    Frame();
    EXPECT_EQ(arrived, (std::vector<std::string>{"2:two", "1:one", "3:three"}));
    EXPECT_EQ(Loader().CurLoadingCount(), 0);
}

TEST_F(ResourceLoading, ALoadStopsWaitingAfterTenSecondsOfGameTime)
{
    Request(1);
    // At time scale 0 the game clock stands still, so 700 frames use up none of the ten seconds.
    // At sixty frames a second, the 599 frames that follow make 9.98 seconds and two more pass the
    // limit.
    Engine::Clock::Main().SetTimeScale(0.0f);
    Frames(700);
    EXPECT_TRUE(arrived.empty());
    Engine::Clock::Main().SetTimeScale(1.0f);
    Frames(599);
    EXPECT_TRUE(arrived.empty());
    Frames(2);
    EXPECT_EQ(arrived, (std::vector<std::string>{"1:(none)"}));
}

TEST_F(ResourceLoading, ACheckThatTurnsTrueFlagsTheDelivery)
{
    bool gone = false;
    std::string got;
    Loader().LoadAssetAsync(
        1, [&got](AssetPtr asset, bool tooLate) { got = BytesOf(asset) + (tooLate ? " late" : ""); },
        [&gone] { return gone; });
    // The check turns true after the request was made, so it has to be asked at delivery. The
    // asset still arrives, flagged as late.
    gone = true;
    store->Finish("R/One", "one");
    Frame();
    EXPECT_EQ(got, "one late");
}

TEST_F(ResourceLoading, SceneExitDropsTheQueueAndRunningLoadsStillCallBack)
{
    for (int id : {1, 2, 3}) {
        Request(id);
    }
    // Request 3 was still waiting and is dropped without a callback; 1 and 2 were already running
    // and deliver.
    Loader().DoExitScene();
    EXPECT_EQ(Loader().QueuedCount(), 0u);
    store->Finish("R/One", "one");
    store->Finish("R/Two", "two");
    Frames(3);
    EXPECT_EQ(arrived, (std::vector<std::string>{"1:one", "2:two"}));
    EXPECT_EQ(Loader().CurLoadingCount(), 0);

    Testing::LogWatch::Current().Expect("找不到资源ID = 99");
    // An unknown id is answered at once, with no frame in between.
    Request(99);
    EXPECT_EQ(arrived.back(), "99:(none)");
}

TEST_F(ResourceLoading, FilesDifferingOnlyInSuffixFindNeither)
{
    Loader().SetStore(std::make_shared<FolderResourceStore>(content / "Resources"));
    Write(content / "Resources" / "R" / "One.txt", "one");
    Write(content / "Resources" / "R" / "Two.txt", "two");
    Write(content / "Resources" / "R" / "Two.png", "two image");
    EXPECT_EQ(BytesOf(Loader().LoadAsset(1)), "one");
    Testing::LogWatch::Current().Expect("differ only in suffix");
    EXPECT_EQ(Loader().LoadAsset(2), nullptr);
    // Loading the whole folder needs no choice between suffixes, so Two.txt and Two.png both
    // count, next to One.txt.
    EXPECT_EQ(Loader().LoadAllAsset("R").size(), 3u);
    Testing::LogWatch::Current().Expect("Refused resource path");
    EXPECT_EQ(Loader().LoadAsset("../R/One"), nullptr);
}

} // namespace
