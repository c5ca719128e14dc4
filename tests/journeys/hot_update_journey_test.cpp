#include "assets/hotfix/module_signature.h"
#include "assets/update/packing/update_writer.h"
#include "data/tables/packing/pack_tables.h"
#include "engine/base/files.h"
#include "journeys/journey.h"
#include "journeys/online_journey.h"

#include <filesystem>
#include <optional>
#include <set>
#include <sstream>
#include <string>

namespace {

using Testing::Journey;
using Testing::OnlineWorld;

/// The resource version that the sample is packed with, and the one the update brings.
constexpr std::string_view kPackedVersionQuery = "resVersion=1&";
constexpr std::int32_t kNewVersion = 2;

/// The texts on screen that read as a percentage.
void CollectPercentages(std::set<std::string>& seen)
{
    for (const auto& text : Testing::ShownTexts()) {
        if (text->Content().ends_with('%')) {
            seen.insert(text->Content());
        }
    }
}

/// The sample's text source `name` with `from` replaced by `to`, packed as the game reads it.
std::string PackedTable(const std::string& name, const std::string& from, const std::string& to)
{
    std::string csv =
        Engine::Files::Read(std::filesystem::path(SKYVAULT_SOURCE_DIR) / "sample" / "tables" / (name + ".csv"))
            .value_or("");
    const auto at = csv.find(from);
    EXPECT_NE(at, std::string::npos) << name << " has no " << from;
    if (at != std::string::npos) {
        csv.replace(at, from.size(), to);
    }
    const Testing::TempFolder scratch;
    Engine::Files::CreateFolders(scratch / "in");
    Engine::Files::WriteAtomic(scratch / "in" / (name + ".csv"), csv);
    std::ostringstream errors;
    EXPECT_TRUE(PackTables(scratch / "in", scratch / "out", errors)) << errors.str();
    return Engine::Files::Read(scratch / "out" / (name + ".bytes")).value_or("");
}

/// An update published as docs/content.md tells: a package folder of one changed table and one changed, signed
/// script module, packed with the packer's update command into the package and its list.
class Package {
public:
    Package(const std::string& privateKey, const std::string& cdn)
    {
        std::string module = Engine::Files::Read(std::filesystem::path(SKYVAULT_SAMPLE_DIR) / "Resources" / "Data" /
                                                 "HotfixCode" / "Hotfix_dll.bytes")
                                 .value_or("");
        const std::string show = "Login:Method(\"OnShow\", 0, function(self)\n    self:Base(\"OnShow\")\n";
        const auto at = module.find(show);
        EXPECT_NE(at, std::string::npos) << "the packed module has no login screen";
        if (at != std::string::npos) {
            module.insert(at + show.size(), "    Native(\"MessageManager\").ShowMultiShotMessage(\"Patched build\")\n");
        }
        const std::filesystem::path data = mScratch / "packages" / "res" / "Data";
        Put(data / "Table" / "client_translation_English.bytes",
            PackedTable("client_translation_English", "96,Text,开始游戏,Start", "96,Text,开始游戏,Play"));
        Put(data / "HotfixCode" / "Hotfix_dll.bytes", module);
        Put(data / "HotfixCode" / "Hotfix_dll.bytes.sig", ModuleSignature::Sign(module, privateKey).value_or(""));
        Hearth::HotUpdate::UpdatePackOptions options;
        options.sourceFolder = mScratch / "packages";
        options.outputFolder = mScratch / "published";
        options.version = kNewVersion;
        options.cdnPath = cdn;
        std::ostringstream errors;
        EXPECT_TRUE(Hearth::HotUpdate::PackUpdate(options, errors)) << errors.str();
        bytes = Engine::Files::Read(options.outputFolder / "res.zip").value_or("");
        mList = Engine::Files::Read(options.outputFolder / "list.json").value_or("");
    }

    /// The published list while the client is older than the package, and nothing once it is current.
    std::optional<std::string> List(const std::string& query) const
    {
        if (query.find(kPackedVersionQuery) == std::string::npos) {
            return R"({"result":0})";
        }
        return mList;
    }

    std::string bytes;

private:
    static void Put(const std::filesystem::path& file, const std::string& content)
    {
        Engine::Files::CreateFolders(file.parent_path());
        EXPECT_TRUE(Engine::Files::WriteAtomic(file, content)) << file;
    }

    Testing::TempFolder mScratch;
    std::string mList;
};

// The update server offers a package with a changed table and a changed script module, signed with the key that
// the setup names. The update screen shows its progress while the package is fetched and unpacked; the module starts
// again: the login screen greets the player with the changed script's toast, and its button reads the changed text.
// The next start finds nothing to fetch and keeps both changes.
TEST_F(Journey, HotUpdate)
{
    const ModuleSignature::KeyPair key = ModuleSignature::Generate();
    OnlineWorld online("hotfixPublicKey=\"" + key.publicKeyHex + "\"");
    const Package package(key.privateKeyHex, online.updates.Url("/cdn"));
    online.updates.Put("/cdn/res.zip", package.bytes);
    online.SetList([&package](const std::string& query) { return package.List(query); });
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));

    std::set<std::string> percentages;
    ASSERT_TRUE(WaitFor(
        [&percentages] {
            CollectPercentages(percentages);
            return Hearth::StateManager::Instance().GetCurrentState() == Hearth::StateDefine::STATE_LOGIN;
        },
        "the login after the update", 60.0f));
    EXPECT_EQ(online.updates.Requests("/cdn/res.zip"), 1);
    EXPECT_TRUE(percentages.contains("50%")) << "the list request";
    EXPECT_TRUE(percentages.contains("100%")) << "the package unpacked";
    EXPECT_EQ(Engine::Files::Read(userFolder / "record.txt").value_or(""),
              R"({"all_remove_res":"0","app_version":"1","res_version":"2"})");

    EXPECT_TRUE(WaitFor([] { return FindText("Patched build").has_value(); }, "the changed script's toast"));
    ASSERT_TRUE(LogIn(OnlineWorld::kAccount, OnlineWorld::kPassword, "Play"));
    ASSERT_TRUE(WaitForState(Hearth::StateDefine::STATE_WORLD));

    // A second start: the record is current and nothing is fetched again; the changes stay.
    ASSERT_TRUE(StartOn(online.Content(), OnlineWorld::kFramePause));
    EXPECT_TRUE(WaitFor([] { return FindText("Patched build").has_value(); }, "the changed script's toast"));
    EXPECT_TRUE(WaitFor([] { return FindText("Play").has_value(); }, "the changed table's button text"));
    EXPECT_EQ(online.updates.Requests("/cdn/res.zip"), 1);
    application.Stop();
}

} // namespace
