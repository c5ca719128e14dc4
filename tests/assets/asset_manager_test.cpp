/*
 * Checks how the asset manager finds, loads and lets go of assets, both directly and by callback
 * over several frames. Tests write bundles and tables to disk first and then call Init, which also
 * opens the resident bundles. Frames() drives the asynchronous loads, so callbacks store what they
 * receive in locals that are checked afterwards. A test that changes bundle files between loads
 * calls FilePath::Clear(), so that the change is noticed. The last tests check the cache entries
 * and small helpers without the fixture.
 */
#include "asset_fixture.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"

namespace {

using Testing::AssetFixture;
using namespace Hearth::AssetManager;

// The bundle tables use the same numbers as text keys. The two ids from 2001 on share one bundle,
// which the tests of overlapping loads depend on.
constexpr int NoteId = 1001;
constexpr int BoxId = 1002;
constexpr int LeftId = 2001;
constexpr int RightId = 2002;

class AssetLoading : public AssetFixture {
protected:
    void SetUp() override
    {
        AssetFixture::SetUp();
        PutAssets({{NoteId, "Text", "Note", ".txt"},
                   {BoxId, "Model", "Box", ".prefab"},
                   {LeftId, "Pair", "Left", ".txt"},
                   {RightId, "Pair", "Right", ".txt"}});
    }

    /// Bundles in the packaged folder: "note" (the note), "box" (the template), "pair" (two texts), "40001" and
    /// "40002" (resident, the latter needing "shared").
    void PackageBundles()
    {
        // The first list gives each bundle with its dependencies, the second gives key, entry and
        // bundle. The last three bundles have no asset rows, so they are opened as resident
        // bundles or dependencies and not by loading an id.
        WriteTables(PackagedBundles(),
                    {{"note.abpak", {}},
                     {"box.abpak", {}},
                     {"pair.abpak", {}},
                     {"40001.abpak", {}},
                     {"40002.abpak", {"shared.abpak"}},
                     {"shared.abpak", {}}},
                    {{"1001", "Text/Note.txt", "note.abpak"},
                     {"1002", "Model/Box.prefab", "box.abpak"},
                     {"2001", "Pair/Left.txt", "pair.abpak"},
                     {"2002", "Pair/Right.txt", "pair.abpak"}});
        // The text names its source, so a test can tell from the bytes which copy of the note was
        // loaded.
        WriteZip(PackagedBundles() / "note.abpak", {{"Text/Note.txt", "packaged bundle"}});
        // The root is called Inner while the asset is Box, so tests can see that the asset's name
        // is the one an instance gets.
        WriteZip(PackagedBundles() / "box.abpak",
                 {{"Model/Box.prefab", R"({"name": "Inner", "children": [{"name": "Lid"}]})"}});
        WriteZip(PackagedBundles() / "pair.abpak", {{"Pair/Left.txt", "left"}, {"Pair/Right.txt", "right"}});
        WriteZip(PackagedBundles() / "40001.abpak", {{"fixed.txt", "fixed"}});
        WriteZip(PackagedBundles() / "40002.abpak", {{"listed.txt", "listed"}});
        WriteZip(PackagedBundles() / "shared.abpak", {{"shared.txt", "shared"}});
        // Lists 40002 alone. The tests still expect 40001 to be open after Init, but not when this
        // file is absent.
        Write(PackagedBundles() / "ResidentBundles.json", R"(["40002"])");
    }

    static std::vector<std::string> Open() { return Bundles().OpenBundleNames(); }
};

// Removes one source after another to show the order. The three copies of the note have different
// texts, so each step proves where its bytes came from.
TEST_F(AssetLoading, OneIdComesFromCacheUpdateBundlePackagedBundleAndResourcesInTurn)
{
    PackageBundles();
    WriteZip(UpdateBundles() / "note.abpak", {{"Text/Note.txt", "update bundle"}});
    Write(content / "Resources" / "Text" / "Note.txt", "resource");
    Assets().Init();

    const AssetPtr first = Assets().LoadAsset(NoteId);
    EXPECT_EQ(BytesOf(first), "update bundle");
    std::filesystem::remove(UpdateBundles() / "note.abpak");
    // The bundle file is gone by now, so the same pointer can only come from the cache.
    EXPECT_EQ(Assets().LoadAsset(NoteId), first);

    // Leaving the scene empties the cache; without that the load would return the first asset
    // again. Clearing the paths then makes the lookup notice the removed file and move on to the
    // packaged folder.
    Assets().DoExitScene();
    FilePath::Clear();
    EXPECT_EQ(BytesOf(Assets().LoadAsset(NoteId)), "packaged bundle");

    Assets().DoExitScene();
    std::filesystem::remove(PackagedBundles() / "note.abpak");
    FilePath::Clear();
    EXPECT_EQ(BytesOf(Assets().LoadAsset(NoteId)), "resource");
    // An asset that a caller holds keeps its bytes after its cache entry, bundle and file are
    // gone.
    EXPECT_EQ(first->Bytes(), "update bundle");
}

TEST_F(AssetLoading, SceneExitClosesAllButResidentBundlesAndLoadedObjectsStay)
{
    PackageBundles();
    Assets().Init();
    Assets().DoStartScene();
    // The order is part of the check: a dependency opens before the bundle that needs it, so
    // shared comes ahead of 40002.
    EXPECT_EQ(Open(), (std::vector<std::string>{"shared.abpak", "40002.abpak", "40001.abpak"}));

    const auto box = Assets().LoadAsset<PrefabAsset>(BoxId);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(BytesOf(Assets().LoadAsset(LeftId)), "left");
    // Three resident bundles plus box and pair make five.
    EXPECT_EQ(Open().size(), 5u);

    Assets().DoExitScene();
    EXPECT_EQ(Open(), (std::vector<std::string>{"shared.abpak", "40002.abpak", "40001.abpak"}));
    EXPECT_FALSE(Assets().IsCached(BoxId));
    // The bundle is closed and the cache entry gone, but the template held by the caller can still
    // be instantiated, children included.
    const auto instance = Assets().Instantiate(box, false);
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->Name(), "Box");
    EXPECT_TRUE(instance->Find("Lid"));
}

TEST_F(AssetLoading, AnOpenBundleHandsOverAnAssetByIdOrByRoutineAndAClosedOneLogsInstead)
{
    PackageBundles();
    Assets().Init();
    Hearth::AssetManager::IAssetLoader& loader = Bundles();
    EXPECT_EQ(BytesOf(loader.LoadAsset(2002)), "right") << "an id is its decimal text as key";
    // Any key of a bundle selects the whole bundle here: 2001 names Left, and both Left and Right
    // come back.
    EXPECT_EQ(loader.LoadAllAsset(2001).size(), 2u);

    Hearth::AssetManager::AssetBundleInfo* pair = Bundles().GetAssetBundleInfo("2001");
    ASSERT_NE(pair, nullptr);
    std::vector<std::string> handed;
    const auto keep = [&handed](const AssetPtr& asset) { handed.push_back(BytesOf(asset)); };
    // The bundle is already open, so the routine hands over its asset while it is being started
    // and no frame has to pass.
    Engine::World::Instance().Routines().Start(pair->LoadAssetAsync("Pair/Left.txt", keep), 0, "test");
    EXPECT_EQ(handed, (std::vector<std::string>{"left"}));

    // From here on the info object stands for a closed bundle. The routine may still be started,
    // but it logs and does not call back, so the list keeps its one entry.
    ASSERT_TRUE(pair->UnLoadBundle());
    Testing::LogWatch::Current().Expect("====Bundle===mull!!!!!!!!!!");
    Engine::World::Instance().Routines().Start(pair->LoadAssetAsync("Pair/Left.txt", keep), 0, "test");
    EXPECT_EQ(handed.size(), 1u) << "a closed bundle hands over nothing";

    EXPECT_EQ(Bundles().GetPackagedDataPath("pair.abpak"), PackagedBundles() / "pair.abpak");
    EXPECT_EQ(Bundles().GetAssetsBundleDownLoadPath("pair.abpak"), UpdateBundles() / "pair.abpak");
    // A name that climbs out of the bundle folder gives an empty path.
    EXPECT_TRUE(Bundles().GetPackagedDataPath("../pair.abpak").empty());
}

// Without the list not even 40001 is opened, although the list does not name it.
TEST_F(AssetLoading, WithoutTheResidentListNoBundleStaysOpen)
{
    PackageBundles();
    std::filesystem::remove(PackagedBundles() / "ResidentBundles.json");
    Assets().Init();
    EXPECT_TRUE(Open().empty());
}

TEST_F(AssetLoading, ResidentNamesOutsideTheBundleFolderAreSkipped)
{
    PackageBundles();
    WriteZip(content / "evil.abpak", {{"evil.txt", "evil"}});
    // Two names point outside the folder, one by climbing and one by an absolute path, and each is
    // logged once. The third is a number and not a string, and is accepted as the name 40002. One
    // bad name must not stop the names after it.
    Write(PackagedBundles() / "ResidentBundles.json", R"(["../evil", "/abs", 40002])");
    Testing::LogWatch::Current().Expect("Resident bundle outside the bundle folder");
    Assets().Init();
    EXPECT_EQ(Testing::LogWatch::Current().Count("Resident bundle outside the bundle folder"), 2);
    EXPECT_EQ(Open(), (std::vector<std::string>{"shared.abpak", "40002.abpak", "40001.abpak"}));
}

TEST_F(AssetLoading, TwoAssetsOfOneBundleInOneFrameEachArriveOnce)
{
    PackageBundles();
    Assets().Init();
    std::vector<std::string> arrived;
    // Left is asked for twice, so one bundle load has to serve three callbacks for two assets, in
    // the order of the requests.
    for (const int id : {LeftId, RightId, LeftId}) {
        Assets().LoadAssetAsync(id, [&arrived](AssetPtr asset, bool tooLate) {
            arrived.push_back(BytesOf(asset) + (tooLate ? " late" : ""));
        });
    }
    // The bundle is not open yet, so nothing may arrive inside the call.
    EXPECT_TRUE(arrived.empty());
    Frames(5);
    EXPECT_EQ(arrived, (std::vector<std::string>{"left", "right", "left"}));
    // More frames show that no callback is run a second time.
    Frames(5);
    EXPECT_EQ(arrived.size(), 3u);

    // Cached now: at once, inside the call, with false even when the check says true.
    Assets().LoadAssetAsync(
        RightId,
        [&arrived](AssetPtr asset, bool tooLate) { arrived.push_back(BytesOf(asset) + (tooLate ? " late" : "")); },
        [] { return true; });
    EXPECT_EQ(arrived.back(), "right");
}

TEST_F(AssetLoading, ASynchronousOpenDuringAnAsynchronousLoadStillDelivers)
{
    PackageBundles();
    Assets().Init();
    // A start value of its own tells a callback that never ran from one that ran with a null
    // asset, for which BytesOf gives "(none)".
    std::string arrived = "nothing yet";
    Assets().LoadAssetAsync(LeftId, [&arrived](AssetPtr asset, bool) { arrived = BytesOf(asset); });
    // Opens the very bundle that the pending load is working on. That load has to cope with
    // finding it open and still deliver.
    EXPECT_EQ(BytesOf(Assets().LoadAsset(RightId)), "right");
    Frames(5);
    EXPECT_EQ(arrived, "left");
}

// Guards against loads waiting for each other. When y is asked for, both of its dependencies
// already belong to the load of x, so y has just its own file to open. It therefore arrives first,
// although it was asked for second and x is not open yet.
TEST_F(AssetLoading, ADependencyThatAnotherLoadOpensIsNotWaitedFor)
{
    // "y" needs "x", which is still waiting for its own dependency "z" when "y" is asked for.
    WriteTables(PackagedBundles(), {{"x.abpak", {"z.abpak"}}, {"y.abpak", {"z.abpak", "x.abpak"}}, {"z.abpak", {}}},
                {{"1", "x.txt", "x.abpak"}, {"2", "y.txt", "y.abpak"}});
    WriteZip(PackagedBundles() / "x.abpak", {{"x.txt", "x"}});
    WriteZip(PackagedBundles() / "y.abpak", {{"y.txt", "y"}});
    WriteZip(PackagedBundles() / "z.abpak", {{"z.txt", "z"}});
    PutAssets({{1, "", "x", ".txt"}, {2, "", "y", ".txt"}});
    Assets().Init();
    std::vector<std::string> arrived;
    for (const int id : {1, 2}) {
        Assets().LoadAssetAsync(id, [&arrived](AssetPtr asset, bool) {
            // Read inside the callback, because what counts is whether x is open at that moment;
            // after the frames it would be open for both.
            const bool xOpen = Bundles().GetAssetBundleByBundleName("x.abpak") != nullptr;
            arrived.push_back(BytesOf(asset) + (xOpen ? " with x open" : " before x"));
        });
    }
    EXPECT_EQ(Bundles().GetLoaderFromLoadingDic("z.abpak"), Bundles().GetLoaderFromLoadingDic("x.abpak"))
        << "z is opened by the load of x alone";
    Frames(8);
    EXPECT_EQ(arrived, (std::vector<std::string>{"y before x", "x with x open"}));
    EXPECT_NE(Bundles().GetAssetBundleByBundleName("z.abpak"), nullptr);
}

// Asking for m also starts d, and the request for d joins that load. The failure of m must not
// take d along: d arrives with its text, while the callback for m still runs, with null shown as
// "(none)".
TEST_F(AssetLoading, ARequestJoiningThroughADependencyGetsItsAssetWhenTheMainBundleFails)
{
    // "m" needs "d"; the file of "m" is missing, so its load fails after "d" has opened.
    WriteTables(PackagedBundles(), {{"m.abpak", {"d.abpak"}}, {"d.abpak", {}}},
                {{"1", "m.txt", "m.abpak"}, {"2", "d.txt", "d.abpak"}});
    WriteZip(PackagedBundles() / "d.abpak", {{"d.txt", "d"}});
    PutAssets({{1, "", "m", ".txt"}, {2, "", "d", ".txt"}});
    Assets().Init();
    std::vector<std::string> arrived;
    for (const int id : {1, 2}) {
        Assets().LoadAssetAsync(id, [&arrived](AssetPtr asset, bool) { arrived.push_back(BytesOf(asset)); });
    }
    EXPECT_TRUE(Bundles().IsInLoadingDic("d.abpak"));
    Frames(8);
    EXPECT_EQ(arrived, (std::vector<std::string>{"d", "(none)"}));
}

// Leaving the scene cancels the bundle load but not the request. The callback still gets an asset,
// here the copy in Resources, and the bundle must not turn up open afterwards.
TEST_F(AssetLoading, ALoadInvalidatedBySceneExitFallsBackToResources)
{
    PackageBundles();
    Write(content / "Resources" / "Pair" / "Left.txt", "resource left");
    Assets().Init();
    std::string arrived = "nothing yet";
    Assets().LoadAssetAsync(LeftId, [&arrived](AssetPtr asset, bool) { arrived = BytesOf(asset); });
    Assets().DoExitScene();
    Frames(8);
    EXPECT_EQ(arrived, "resource left");
    EXPECT_EQ(Bundles().GetAssetBundleByBundleName("pair.abpak"), nullptr);
}

TEST_F(AssetLoading, ACheckThatTurnsTrueCreatesNoInstance)
{
    PackageBundles();
    Assets().Init();
    Assets().DoStartScene();
    // Counted before the load, so that a stray instance would show as one root too many.
    const std::size_t roots = Engine::World::Instance().ActiveScene().RootCount();
    bool gone = false;
    int calls = 0;
    Engine::Handle<Engine::Node> received;
    std::shared_ptr<PrefabAsset> handedTemplate;
    bool lateFlag = false;
    Assets().LoadAssetAsyncAndInstantiate(
        BoxId,
        [&](Engine::Handle<Engine::Node> instance, const std::shared_ptr<PrefabAsset>& prefab, bool tooLate) {
            ++calls;
            received = instance;
            handedTemplate = prefab;
            lateFlag = tooLate;
        },
        [&gone] { return gone; }, false);
    // The check was false when the load was requested and turns true before any frame runs, so it
    // has to be asked again on arrival. The callback then runs once with the late flag and the
    // template, but without an instance.
    gone = true;
    Frames(5);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(lateFlag);
    EXPECT_FALSE(received);
    ASSERT_NE(handedTemplate, nullptr);
    EXPECT_EQ(handedTemplate->Name(), "Box");
    EXPECT_EQ(Engine::World::Instance().ActiveScene().RootCount(), roots);

    gone = false;
    // Drops the cached template, so the second request goes the asynchronous way again. With the
    // check false this time, an instance is made at the given position.
    Assets().DoExitScene();
    Assets().LoadAssetAsyncAndInstantiate(
        BoxId,
        [&](Engine::Handle<Engine::Node> instance, const std::shared_ptr<PrefabAsset>&, bool tooLate) {
            ++calls;
            received = instance;
            lateFlag = tooLate;
        },
        [&gone] { return gone; }, false, glm::vec3(1.0f, 2.0f, 3.0f));
    Frames(5);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(lateFlag);
    ASSERT_TRUE(received);
    EXPECT_EQ(received->Name(), "Box");
    EXPECT_EQ(received->Position(), glm::vec3(1.0f, 2.0f, 3.0f));
}

TEST_F(AssetLoading, RefusedIdsAndAnEmptyCatalogue)
{
    PackageBundles();
    // This has to come before Init: loading without a catalogue throws, while a refused id later
    // on just gives null.
    EXPECT_THROW(Assets().LoadAsset(NoteId), AssetException);
    Assets().Init();
    Testing::LogWatch::Current().Expect("资源ID无效 _asset_id=0");
    EXPECT_EQ(Assets().LoadAsset(0), nullptr);
    bool called = false;
    // Id 0 is answered inside the call, with a null asset and the late flag false, so no frames
    // are needed.
    Assets().LoadAssetAsync(0, [&called](AssetPtr asset, bool tooLate) { called = asset == nullptr && !tooLate; });
    EXPECT_TRUE(called);
    // The note exists but is a text, so asking for it as a prefab gives null. The next line asks
    // for the right type and succeeds.
    EXPECT_EQ(Assets().LoadAsset<PrefabAsset>(NoteId), nullptr);
    EXPECT_NE(Assets().LoadAsset<TextAsset>(NoteId), nullptr);
    // An empty handle has to be accepted without effect.
    Assets().DestroySceneNode({});
}

TEST_F(AssetLoading, ATruncatedBundleLoadsNothing)
{
    PackageBundles();
    const auto path = PackagedBundles() / "pair.abpak";
    const std::uintmax_t size = std::filesystem::file_size(path);
    // A zip file keeps its directory at the end, so cutting the file in half removes it and the
    // archive cannot be opened. Open reports this by null and an error text, and the load by id
    // gives null since Resources has no copy.
    std::filesystem::resize_file(path, size / 2);
    std::string error;
    EXPECT_EQ(BundleArchive::Open(path, &error), nullptr);
    EXPECT_FALSE(error.empty());
    Assets().Init();
    EXPECT_EQ(Assets().LoadAsset(LeftId), nullptr);
}

TEST_F(AssetLoading, NewBundleFilesShowAfterTheCleanBeforeAnUpdate)
{
    PackageBundles();
    Assets().Init();
    EXPECT_EQ(BytesOf(Assets().LoadAsset(NoteId)), "packaged bundle");
    AssetBundleInfo* note = Bundles().GetAssetBundleByBundleName("note.abpak");
    ASSERT_NE(note, nullptr);
    EXPECT_TRUE(note->UnLoadBundle());
    // Closing reports whether there was something to close, so the second call gives false.
    EXPECT_FALSE(note->UnLoadBundle());

    // The new table sends the same id to another bundle, so reading "fresh" proves that the table
    // itself was read again and not just the file.
    WriteTables(UpdateBundles(), {{"fresh.abpak", {}}}, {{"1001", "Text/Note.txt", "fresh.abpak"}});
    WriteZip(UpdateBundles() / "fresh.abpak", {{"Text/Note.txt", "fresh"}});
    // Old state sits in several places: the bundle tables, the remembered paths and the cached
    // note. All of it has to go before Init reads the update folder, or the id would still lead to
    // the packaged note.
    Bundles().CleanCacheBeforeResUpdate();
    FilePath::Clear();
    Assets().DoExitScene();
    Assets().Init();
    EXPECT_EQ(BytesOf(Assets().LoadAsset(NoteId)), "fresh");
}

TEST_F(AssetLoading, ScenesLoadThroughTheCatalogue)
{
    // A scene is keyed by its name and not by an id. After Init, the world's own LoadScene finds
    // it through these tables.
    WriteTables(PackagedBundles(), {{"scene.abpak", {}}}, {{"Town", "Town.scene", "scene.abpak"}});
    WriteZip(PackagedBundles() / "scene.abpak", {{"Town.scene", R"({"nodes": [{"name": "Well"}]})"}});
    PutAssets({{1, "", "x", ".txt"}});
    Assets().Init();
    Engine::Scene* scene = Engine::World::Instance().LoadScene("Town");
    ASSERT_NE(scene, nullptr);
    ASSERT_EQ(scene->RootCount(), 1u);
    EXPECT_EQ(scene->RootNodes()[0]->Name(), "Well");
}

} // namespace

namespace {

using namespace Hearth::AssetManager;

// With times 5, 2, 9 and 2, ids 2 and 4 tie for the oldest. The first removal takes id 2 and
// leaves 1, 3, 4; the second takes id 4 and leaves 1, 3. An empty list gives null and false.
TEST(AssetCacheEntries, TheFreeEntryIsTheOneUsedLongestAgoTheFirstOfATie)
{
    const auto ids = [](const std::vector<CacheInfo>& list) {
        std::vector<int> out;
        for (const CacheInfo& entry : list) {
            out.push_back(entry.m_AssetId);
        }
        return out;
    };
    std::vector<CacheInfo> list = {{nullptr, 1, 5.0f}, {nullptr, 2, 2.0f}, {nullptr, 3, 9.0f}, {nullptr, 4, 2.0f}};
    ASSERT_NE(CacheInfo::GetFreeCache(list), nullptr);
    EXPECT_EQ(CacheInfo::GetFreeCache(list)->m_AssetId, 2);
    EXPECT_TRUE(CacheInfo::RemoveFreeCache(list));
    EXPECT_EQ(ids(list), (std::vector<int>{1, 3, 4}));
    EXPECT_TRUE(CacheInfo::RemoveFreeCache(list));
    EXPECT_EQ(ids(list), (std::vector<int>{1, 3}));

    std::vector<CacheInfo> empty;
    EXPECT_EQ(CacheInfo::GetFreeCache(empty), nullptr);
    EXPECT_FALSE(CacheInfo::RemoveFreeCache(empty));
}

TEST(AssetUtils, PathsCollectionsAndCallbacks)
{
    EXPECT_EQ(Utils::ToAssetPath("Model/Box", ".prefab"), "Assets/Res/Model/Box.prefab");
    const std::vector<int> none;
    const std::vector<int> one = {1};
    // The type is spelled out because nullptr gives the template nothing to deduce it from.
    EXPECT_TRUE(Utils::IsCollectionNullOrEmpty<std::vector<int>>(nullptr));
    EXPECT_TRUE(Utils::IsCollectionNullOrEmpty(&none));
    EXPECT_FALSE(Utils::IsCollectionNullOrEmpty(&one));

    std::vector<bool> flags;
    const ObjectCallback callback = [&flags](AssetPtr, bool isOld) { flags.push_back(isOld); };
    // The flag can be passed as a value or as a check to be called. An empty check counts as
    // false, and an empty callback is skipped, so four calls leave three flags.
    Utils::OnCallBack(callback, nullptr, true);
    Utils::OnCallBack(callback, nullptr, IsObjectOldFunc());
    Utils::OnCallBack(callback, nullptr, IsObjectOldFunc([] { return true; }));
    Utils::OnCallBack(ObjectCallback(), nullptr, true);
    EXPECT_EQ(flags, (std::vector<bool>{true, false, true})) << "without a check the flag is false";
}

} // namespace
