/*
 * Runs Lua modules inside the hotfix host and checks both directions of the bridge between script
 * and game, as well as the limits that keep a bad script from harming the game. A test usually
 * puts module text into the fixture's packaged or update map, calls Init to load it, and then
 * calls static script methods through the Call helper. The host and the type registry are shared
 * by the whole process, whereas script globals live in one interpreter. A later Init loads a new
 * one, while objects and callbacks from the old one keep it alive.
 */
#include "assets/hotfix/code_jump.h"
#include "assets/hotfix/data_mgr.h"
#include "assets/hotfix/hotfix_fixture.h"
#include "assets/hotfix/script_callbacks.h"
#include "assets/hotfix/script_routine.h"
#include "behaviour_tree/xml/create_node_tool.h"
#include "core/event/event_manager.h"
#include "engine/base/type_registry.h"
#include "screens/guide/guide_nodes.h"
#include "support/log_watch.h"

#include <google/protobuf/message.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <vector>

namespace {

using Testing::HotfixTest;

/// A game class the scripts reach through the type registry.
struct HotfixProbe {
    // The script adds to this field and later tries to store text in it, which must fail and leave
    // the number as it was.
    std::int32_t count = 0;
    std::int64_t uniqueId = 0;
    std::string name;

    std::int32_t Add(std::int32_t a) { return count += a; }

    // Registered under the name "Add" as well, so scripts see one method with two forms.
    std::int32_t Sum(std::int32_t a, std::int32_t b) { return a + b; }

    static std::int32_t Twice(std::int32_t a) { return 2 * a; }
};

// The registry outlives a single test and more than one test calls this, so the type is added only
// when it is not there yet. Both forms of "Add" are told apart by their parameter counts.
void RegisterProbe()
{
    auto& registry = Engine::TypeRegistry::Instance();
    if (registry.Find("HotfixProbe") == nullptr) {
        registry.Add<HotfixProbe>("HotfixProbe")
            .Field("count", &HotfixProbe::count)
            .Field("uniqueId", &HotfixProbe::uniqueId)
            .Field("name", &HotfixProbe::name)
            .Method("Add", &HotfixProbe::Add)
            .Method("Add", &HotfixProbe::Sum)
            .StaticMethod("Twice", &HotfixProbe::Twice);
    }
}

// Calls a static script method. The number of values passed is the parameter count by which the
// host picks a form, so {1, 2} looks for a method declared with 2 parameters.
Engine::Value Call(std::string_view type, std::string_view method, Engine::ValueList args)
{
    return HotfixMgr::Instance().CallStatciMethod(type, method, static_cast<int>(args.size()), &args);
}

// "Started" is a global of the interpreter, set by Start and read back by Which. A test that wants
// to know which module ran must call CallStart after Init, or Which returns nil.
constexpr const char* kStartModule = R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() Started = "packaged" end)
Main:Static("Which", 0, function() return Started end)
)lua";

TEST_F(HotfixTest, ScriptReadsWritesAndCallsBoundObjects)
{
    RegisterProbe();
    Packaged(R"lua(
local T = Class("Probe")
T:Static("Use", 1, function(p)
    p.count = p.count + 1
    p.name = "seen"
    -- Add has forms of one and two parameters; the call's own count picks one.
    return p:Add(5) * 1000 + p:Add(1, 2) * 100 + Native("HotfixProbe").Twice(4)
end)
T:Static("Id", 1, function(p) return p.uniqueId + 1 end)
T:Static("WrongKind", 1, function(p) return p:Add("many") end)
T:Static("WrongField", 1, function(p) p.count = "many" end)
)lua");
    HotfixMgr::Instance().Init();
    auto probe = std::make_shared<HotfixProbe>();
    probe->count = 1;
    // 2^40 does not fit in 32 bits, so the id comes back right only if it crosses as a 64-bit
    // integer.
    probe->uniqueId = std::int64_t{1} << 40;
    // The count starts at 1 and the script raises it to 2; Add(5) makes it 7 and returns 7, for
    // 7000. Add(1, 2) returns 3 without touching the count, for 300, and Twice(4) adds 8: together
    // 7308.
    EXPECT_EQ(Call("Probe", "Use", {Engine::Value::FromObject(probe)}), Engine::Value(7 * 1000 + 3 * 100 + 8));
    EXPECT_EQ(probe->count, 7);
    EXPECT_EQ(probe->name, "seen");
    EXPECT_EQ(Call("Probe", "Id", {Engine::Value::FromObject(probe)}), Engine::Value((std::int64_t{1} << 40) + 1));
    // A game call that rejects its arguments fails the script call, and the game goes on.
    EXPECT_THROW(Call("Probe", "WrongKind", {Engine::Value::FromObject(probe)}), ScriptError);
    EXPECT_THROW(Call("Probe", "WrongField", {Engine::Value::FromObject(probe)}), ScriptError);
    // The rejected calls must have changed nothing, so the count is still 7.
    EXPECT_EQ(probe->count, 7);
}

TEST_F(HotfixTest, MethodsAreFoundByNameAndCountFirstDeclaredFirst)
{
    Packaged(R"lua(
local C = Class("UIChapterComment")
C:Static("ShowUI", 1, function(id) return "one:" .. id end)
C:Static("ShowUI", 3, function(a, b, c) return "three:" .. tostring(c) end)
C:Method("ShowUI", 3, function(self, a, b, c) return "instance" end)
local D = Class("Derived", C)
D:Static("Own", 0, function() return D.ShowUI(1, 2, nil) end)
)lua");
    HotfixMgr::Instance().Init();
    EXPECT_EQ(Call("UIChapterComment", "ShowUI", {7}), Engine::Value("one:7"));
    EXPECT_EQ(Call("UIChapterComment", "ShowUI", {1, 2, 3}), Engine::Value("three:3"));
    // Derived declares no ShowUI of its own, so the search goes on to its base class. The static
    // form with 3 parameters wins over the instance method of the same count, which was declared
    // after it.
    EXPECT_EQ(Call("Derived", "ShowUI", {1, 2, 3}), Engine::Value("three:3"));
    // A nil at the end still counts as an argument: ShowUI(1, 2, nil) has three and takes the
    // three-parameter form, which prints the missing value as "nil".
    EXPECT_EQ(Call("Derived", "Own", {}), Engine::Value("three:nil"));

    Testing::LogWatch::Current().Expect("CallHotfixMethod : UIChapterComment.ShowUI,ParmCnt :2 Faild ,Method == null");
    // A known class without a matching form logs and returns an empty value, while an unknown
    // class throws.
    EXPECT_TRUE(Call("UIChapterComment", "ShowUI", {1, 2}).IsNone());
    EXPECT_THROW(Call("NoSuchClass", "Start", {}), std::out_of_range);
}

TEST_F(HotfixTest, SameScriptFunctionIsTheSameListener)
{
    Packaged(R"lua(
local heard = {}
local function listener(args)
    if args then heard[#heard + 1] = args[1] end
    return #heard
end
local L = Class("Listen")
L:Static("Listener", 0, function() return listener end)
L:Static("Heard", 0, function() return heard end)
)lua");
    HotfixMgr::Instance().Init();
    // The script hands out the same function twice, and each call makes its own value on the
    // game's side. Those two values must still compare equal.
    const auto first = *Call("Listen", "Listener", {}).TryGet<Engine::ValueFunction>();
    const auto second = *Call("Listen", "Listener", {}).TryGet<Engine::ValueFunction>();
    EXPECT_EQ(first, second);

    EventManager& bus = EventManager::Instance();
    constexpr std::int32_t kEvent = 90417;
    bus.AddEventListener(kEvent, ScriptCallbacks::ToEventDelegate(first));
    bus.NotifyEvent(kEvent, Engine::ValueList{Engine::Value("hello")});
    // Removal uses the delegate made from the second value. It finds the listener only because
    // equality follows the script function and not the wrapper around it.
    bus.RemoveEventListener(kEvent, ScriptCallbacks::ToEventDelegate(second));
    EXPECT_EQ(bus.ListenerCount(kEvent), 0u);
    bus.NotifyEvent(kEvent, Engine::ValueList{Engine::Value("unheard")});
    EXPECT_EQ(Call("Listen", "Heard", {}), Engine::Value(Engine::ValueList{"hello"}));

    // A callback outlives a reload: it keeps its own interpreter and state.
    Packaged(kStartModule);
    HotfixMgr::Instance().Init();
    // Called without arguments, the listener adds nothing and returns the length of its list. That
    // is 1, the "hello" from before the reload, so the old state is still there.
    EXPECT_EQ(first(Engine::ValueList{}), Engine::Value(1));
}

TEST_F(HotfixTest, ScriptComparisonSortsAndMessagesReachTheWire)
{
    Packaged(R"lua(
local S = Class("Sorts")
S:Static("Descending", 0, function() return function(x, y) return y - x end end)
S:Static("Mail", 0, function()
    local mail = Message("Proto.Mail")
    mail.mailUniqueIdId = 9007199254740993
    mail.title = "hi"
    local list = Message("Proto.S2CMailList")
    list:Add("mails", mail)
    return list
end)
)lua");
    HotfixMgr::Instance().Init();
    std::vector<std::int32_t> numbers{3, 1, 2};
    const auto compare =
        ScriptCallbacks::ToComparison<std::int32_t>(*Call("Sorts", "Descending", {}).TryGet<Engine::ValueFunction>());
    // The script returns y - x, so for x = 3 and y = 1 the answer is -2 and 3 goes first. Testing
    // for less than 0 turns this three-way result into the order that std::sort needs.
    std::sort(numbers.begin(), numbers.end(), [&](auto x, auto y) { return compare(x, y) < 0; });
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{3, 2, 1}));

    const auto message = Call("Sorts", "Mail", {}).TryGet<std::shared_ptr<google::protobuf::Message>>();
    ASSERT_TRUE(message.has_value());
    EXPECT_EQ((*message)->GetTypeName(), "Proto.S2CMailList");
    // mails { mailUniqueIdId: 2^53 + 1, title: "hi" }: the id survives as an integer, not a double.
    const std::string wire = (*message)->SerializeAsString();
    // 0a 0d opens field 1 with 13 bytes. 08 starts the id, whose eight varint bytes 81 80 80 80 80
    // 80 80 10 hold 1 + 16 * 2^49 = 2^53 + 1. 2a 02 is field 5 with the two letters. A double
    // would have rounded the id to 2^53 and begun it with 80. The explicit length of 15 guards
    // against reading the literal as shorter or longer.
    const std::string expected = std::string("\x0a\x0d\x08\x81\x80\x80\x80\x80\x80\x80\x10\x2a\x02hi", 15);
    EXPECT_EQ(wire, expected);
}

// The script joins its findings into one line. The clone's new deviceID must not reach the
// original, merging nil does nothing, and after the merge the original no longer equals its
// earlier clone. Equal messages have equal hashes, and merging a message of another type raises an
// error, so the last pcall gives false.
TEST_F(HotfixTest, ScriptsCloneCompareMergeAndSizeMessages)
{
    Packaged(R"lua(
local M = Class("Messages")
M:Static("Run", 0, function()
    local a = Message("Proto.ClientBaseInfo")
    a.deviceID = "a"
    local copy = a:Clone()
    copy.deviceID = "b"
    local same = a:Clone()
    local other = Message("Proto.ClientBaseInfo")
    other.resourceVersion = 1
    a:MergeFrom(other)
    a:MergeFrom(nil)
    return table.concat({a.deviceID, copy.deviceID, tostring(a:Equals(same)), tostring(same:Equals(same:Clone())),
        tostring(same:Equals(nil)), tostring(same:GetHashCode() == same:Clone():GetHashCode()), a:CalculateSize(),
        a.resourceVersion, a:ToString(), tostring(pcall(a.MergeFrom, a, Message("Proto.Award")))}, " ")
end)
)lua");
    HotfixMgr::Instance().Init();
    // deviceID "a" (AA 01 01 61) and resourceVersion 1 (80 02 01): seven bytes.
    EXPECT_EQ(Call("Messages", "Run", {}),
              Engine::Value(R"(a b false true false true 7 1 {"deviceID":"a","resourceVersion":1} false)"));
}

TEST_F(HotfixTest, EndlessLoopAndMemoryBombEndOnlyThatCall)
{
    Packaged(R"lua(
local B = Class("Bad")
B:Static("Loop", 0, function() while true do end end)
B:Static("CaughtLoop", 0, function() while true do pcall(function() while true do end end) end end)
B:Static("ResumedLoop", 0, function()
    while true do coroutine.resume(coroutine.create(function() while true do end end)) end
end)
B:Static("Bomb", 0, function() local t = {} for i = 1, 1e9 do t[i] = string.rep("x", 1024) .. i end end)
B:Static("Fine", 0, function() return 42 end)
B:Static("Hog", 0, function()
    Hog = {}
    pcall(function() for i = 1, 1e9 do Hog[i] = string.rep("x", 1024) .. i end end)
end)
B:Static("Length", 1, function(text) return #text end)
)lua");
    // 8 << 20 is 8388608 bytes. With limits this low the endless calls fail soon, so the test
    // stays quick.
    HotfixMgr::Instance().SetLimits({.memoryBytes = std::size_t{8} << 20, .instructionsPerCall = 1'000'000});
    HotfixMgr::Instance().Init();
    try {
        Call("Bad", "Loop", {});
        ADD_FAILURE() << "the loop ended";
    } catch (const ScriptError& error) {
        EXPECT_NE(std::string(error.what()).find("instruction budget"), std::string::npos) << error.what();
    }
    // Catching the error does not buy more time.
    EXPECT_THROW(Call("Bad", "CaughtLoop", {}), ScriptError);
    // Each loop runs inside a coroutine of its own, so the budget has to cover coroutines that the
    // script creates, too.
    EXPECT_THROW(Call("Bad", "ResumedLoop", {}), ScriptError);
    try {
        Call("Bad", "Bomb", {});
        ADD_FAILURE() << "the bomb went off";
    } catch (const ScriptError& error) {
        EXPECT_NE(std::string(error.what()).find("memory"), std::string::npos) << error.what();
    }
    // The failed call must not leave the interpreter above its ceiling.
    EXPECT_LE(HotfixMgr::Instance().State()->MemoryInUse(), std::size_t{8} << 20);
    // A later call gets a budget of its own and works in the same interpreter.
    EXPECT_EQ(Call("Bad", "Fine", {}), Engine::Value(42));

    // Memory held at the ceiling: handing the script a large text fails that call instead of the process.
    Call("Bad", "Hog", {});
    // The text alone is 1 MiB, while the global Hog table still holds the memory it gathered.
    // Copying the text in is what fails, before the script has a chance to run.
    EXPECT_THROW(Call("Bad", "Length", {std::string(std::size_t{1} << 20, 'x')}), ScriptError);
}

TEST_F(HotfixTest, ACollectionFreesWhatTheScriptDroppedAtOnce)
{
    Packaged(R"lua(
local Junk = Class("Junk")
Junk:Static("Make", 0, function()
    local kept = {}
    for i = 1, 100000 do kept[i] = {i} end
end)
)lua");
    HotfixMgr::Instance().CollectGarbage(); // without a module: nothing to do
    HotfixMgr::Instance().Init();
    Call("Junk", "Make", {});
    // The tables were alive until the call returned, and nothing has allocated since to wake the collector.
    const std::size_t before = HotfixMgr::Instance().State()->MemoryInUse();
    HotfixMgr::Instance().CollectGarbage();
    // More than 2 << 20 = 2097152 bytes must be released, which is about 21 bytes for each of the
    // 100000 small tables.
    EXPECT_LT(HotfixMgr::Instance().State()->MemoryInUse() + (std::size_t{2} << 20), before);
}

TEST_F(HotfixTest, ATableThatHoldsItselfEndsOnlyThatCall)
{
    RegisterProbe();
    Packaged(R"lua(
local T = Class("Tables")
T:Static("Cycle", 0, function() local t = {} t.me = t return t end)
T:Static("ToGame", 0, function() local t = {} t[1] = t return Native("HotfixProbe").Twice(t) end)
T:Static("Deep", 0, function() local t = {} for i = 1, 50 do t = {t} end return t end)
)lua");
    HotfixMgr::Instance().Init();
    // Cycle sends the table out as a return value and ToGame sends it in as an argument of a game
    // call. Both conversions must stop at the depth limit, since a table that holds itself has no
    // end.
    for (const char* method : {"Cycle", "ToGame"}) {
        try {
            Call("Tables", method, {});
            ADD_FAILURE() << method << " crossed";
        } catch (const ScriptError& error) {
            EXPECT_NE(std::string(error.what()).find("nests deeper than 100 levels"), std::string::npos)
                << error.what();
        }
    }
    // Data nested within the limit crosses whole.
    Engine::Value deep = Call("Tables", "Deep", {});
    int depth = 0;
    while (const Engine::ValueList* list = deep.List()) {
        // Deep wraps an empty table 50 times, so levels 0 to 49 hold one element each and level 50
        // is empty.
        ASSERT_EQ(list->size(), depth < 50 ? 1u : 0u);
        if (list->empty()) {
            break;
        }
        // The element is copied into a new value first, because the assignment may release the
        // list that holds it.
        deep = Engine::Value((*list)[0]);
        ++depth;
    }
    EXPECT_EQ(depth, 50);
}

TEST_F(HotfixTest, SandboxOffersNoFilesProcessesOrBytecode)
{
    Packaged(R"lua(
local S = Class("Sandbox")
S:Static("Missing", 0, function()
    local names = {}
    for _, name in ipairs({"io", "os", "debug", "package", "require", "dofile", "loadfile", "load", "collectgarbage"}) do
        if _G[name] == nil then names[#names + 1] = name end
    end
    names[#names + 1] = tostring(string.dump)
    return table.concat(names, ",")
end)
S:Static("Fails", 0, function() local x = nil; return x.field end)
)lua");
    HotfixMgr::Instance().Init();
    // The script lists those names that are nil, in the order it tried them, so a library that
    // became reachable would be absent here. The last "nil" stands for string.dump.
    EXPECT_EQ(Call("Sandbox", "Missing", {}),
              Engine::Value("io,os,debug,package,require,dofile,loadfile,load,collectgarbage,nil"));
    try {
        Call("Sandbox", "Fails", {});
        ADD_FAILURE() << "no error";
    } catch (const ScriptError& error) {
        // File and line of the failing statement, then the traceback.
        EXPECT_NE(std::string(error.what()).find("Data/HotfixCode/Hotfix_dll.bytes:11:"), std::string::npos)
            << error.what();
        EXPECT_NE(std::string(error.what()).find("stack traceback"), std::string::npos) << error.what();
    }
    // A chunk that starts with the escape byte and "Lua" is precompiled code, which must be
    // refused. The length 8 is given because the data holds a zero byte.
    EXPECT_THROW(HotfixMgr::Instance().State()->RunChunk(std::string("\x1bLuaT\x00\x19\x93", 8), "binary"),
                 ScriptError);
}

TEST_F(HotfixTest, OnlyAValidlySignedDownloadRuns)
{
    Packaged(kStartModule);
    const std::string downloaded = R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() Started = "downloaded" end)
Main:Static("Which", 0, function() return Started end)
)lua";
    // The signature lies beside the module, under the module's name with a suffix added.
    const std::string signatureName = std::string(HotfixMgr::kModuleFile) + std::string(HotfixMgr::kSignatureSuffix);
    const std::string moduleName(HotfixMgr::kModuleFile);

    // Each case starts from a correctly signed download and spoils one thing. The result is read
    // from the module that ran, so falling back to the packaged one is seen by its effect.
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* runs;
    } cases[] = {
        {"signed", [] {}, "downloaded"},
        {"tampered", [&] { update[moduleName] += "\nStarted = 'tampered'"; }, "packaged"},
        {"unsigned", [&] { update.erase(signatureName); }, "packaged"},
        {"signature of another key",
         [&] { update[signatureName] = *ModuleSignature::Sign(downloaded, ModuleSignature::Generate().privateKeyHex); },
         "packaged"},
    };

    for (const auto& c : cases) {
        // Clears the files of the case before, so a forged or missing signature cannot carry over.
        update.clear();
        SignedUpdate(downloaded);
        c.arrange();
        // A refused download is logged, and the log watch has to be told before Init produces the
        // message.
        if (std::string(c.runs) == "packaged") {
            Testing::LogWatch::Current().Expect("is not validly signed; the packaged one runs instead");
        }
        HotfixMgr::Instance().Init();
        HotfixMgr::Instance().CallStart();
        EXPECT_EQ(Call("HotfixMain", "Which", {}), Engine::Value(c.runs)) << c.what;
    }
    // With neither a download nor a packaged module there is nothing to fall back on, and Init
    // throws.
    packaged.clear();
    update.clear();
    EXPECT_THROW(HotfixMgr::Instance().Init(), std::invalid_argument);
}

TEST_F(HotfixTest, TheSymbolFileIsReadBesideTheModuleAndLogged)
{
    Packaged(kStartModule);
    const std::string symbols(HotfixMgr::kSymbolFile);

    // The update copy of the symbols is preferred even when it is empty, so an empty update hides
    // a full packaged file and counts as no symbols. The last case also shows that updated symbols
    // are taken beside a packaged module.
    const struct {
        const char* what;
        std::function<void()> arrange;
        const char* logged;
    } cases[] = {
        {"missing", [] {}, "Load Dll no pdb"},
        {"empty", [&] { packaged[symbols] = ""; }, "Load Dll no pdb"},
        {"packaged", [&] { packaged[symbols] = "symbols"; }, "Load Dll with pdb"},
        {"empty update over packaged",
         [&] {
             update[symbols] = "";
             packaged[symbols] = "symbols";
         },
         "Load Dll no pdb"},
        {"update", [&] { update[symbols] = "symbols"; }, "Load Dll with pdb"},
    };

    auto& log = Testing::LogWatch::Current();
    for (const auto& c : cases) {
        update.clear();
        // Erases the symbols alone; the packaged module has to stay for the next Init.
        packaged.erase(symbols);
        c.arrange();
        // The log keeps counting through all the cases, so the counts before the load are taken
        // and just the difference is checked.
        const int with = log.Count("Load Dll with pdb", Engine::LogChannel::Info);
        const int without = log.Count("Load Dll no pdb", Engine::LogChannel::Info);
        HotfixMgr::Instance().Init();
        HotfixMgr::Instance().CallStart();
        EXPECT_EQ(log.Count("Load Dll with pdb", Engine::LogChannel::Info) - with,
                  std::string(c.logged) == "Load Dll with pdb" ? 1 : 0)
            << c.what;
        EXPECT_EQ(log.Count("Load Dll no pdb", Engine::LogChannel::Info) - without,
                  std::string(c.logged) == "Load Dll no pdb" ? 1 : 0)
            << c.what;
        // The symbols never run: the module's own start entry did.
        EXPECT_EQ(Call("HotfixMain", "Which", {}), Engine::Value("packaged")) << c.what;
    }
}

// The script screen counts its calls in globals, which Counts and Clicks report. self:Base runs
// the game class's own method, and a click on "close" leaves that call out. OnShow raises its
// counter before it fails, so the failed call is counted as well.
constexpr const char* kScreenModule = R"lua(
local Shop = Class("ShopScreen", "ScreenStandIn")
Shop:Method("OnHide", 0, function(self)
    Hides = (Hides or 0) + 1
    self:Base("OnHide")
end)
Shop:Method("OnShow", 0, function(self)
    Shows = (Shows or 0) + 1
    if Shows == 1 then error("first show fails") end
end)
Shop:Method("OnClickBtn", 2, function(self, tag, node)
    Clicks = (Clicks or "") .. tag .. node
    if tag ~= "close" then self:Base("OnClickBtn", tag, node) end
end)
Shop:Method("Name", 0, function(self) return getmetatable(self).__name end)
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
Main:Static("Counts", 0, function() return tostring(Hides) .. "/" .. tostring(Shows) end)
Main:Static("Clicks", 0, function() return Clicks end)
)lua";

// Follows one screen from creation by the script class's name to its end after a reload. On the
// way it checks method lookup, calls from the script back into the base, recovery after a script
// error, and that the old interpreter lasts as long as the screen.
TEST_F(HotfixTest, ScriptScreenReachesItsBaseAndSurvivesAReload)
{
    Packaged(kScreenModule);
    HotfixMgr& host = HotfixMgr::Instance();
    host.Init();
    std::shared_ptr<Testing::ScreenStandIn> screen = host.CreateInstance<Testing::ScreenStandIn>("ShopScreen");
    ASSERT_NE(screen, nullptr);
    // A proxy that must have its method says which one is missing.
    const auto plain = host.CreateValue("HotfixMain").Get<std::shared_ptr<ScriptObject>>();
    AdaptMethod size{"CalculateSize", 0};
    try {
        AdaptHelper::GetMethod(*plain, size, "IMessage");
        ADD_FAILURE() << "found a method the class lacks";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "can't find the method: HotfixMain.CalculateSize:IMessage, paramCount=0");
    }
    AdaptMethod start{"Start", 0};
    // The lookup goes by name and count and also finds a static method, which it marks as such.
    EXPECT_TRUE(AdaptHelper::GetMethod(*plain, start, "IMessage").isStatic);

    // A game class by that name is made directly; one of another type is refused.
    EXPECT_NE(host.CreateInstance<Testing::ScreenStandIn>("ScreenStandIn"), nullptr);
    // The name belongs to the plain base class, so an object made from it cannot be handed out as
    // the derived proxy.
    EXPECT_THROW(host.CreateInstance<Testing::ScreenStandInProxy>("ScreenStandIn"), std::bad_cast);
    // The game passing the screen back gives the script its own object.
    EXPECT_EQ(host.CallMethod("ShopScreen", "Name", 0, Engine::Value::FromObject(screen), nullptr),
              Engine::Value("ShopScreen"));
    // The proxy forwards to the script, whose self:Base call enters the proxy a second time. That
    // nested entry runs the base method instead of forwarding again, so the listener count is 1
    // and the call does not recurse.
    screen->OnHide();
    EXPECT_EQ(screen->hideListenerRuns, 1);

    // A failing script method reaches the caller and does not leave the operation switched off.
    EXPECT_THROW(screen->OnShow(), ScriptError);
    // If the error had left the method marked as running, this call would count as nested and skip
    // the script. Shows reaches 2 and Hides stays 1, hence "1/2".
    screen->OnShow();
    EXPECT_EQ(Call("HotfixMain", "Counts", {}), Engine::Value("1/2"));

    screen->OnClickBtn("buy", 7);
    screen->OnClickBtn("close", 8);
    EXPECT_EQ(Call("HotfixMain", "Clicks", {}), Engine::Value("buy7close8"));
    // Both clicks reach the script, but just "buy" is passed on to the base.
    EXPECT_EQ(screen->baseClicks, "buy:7;");

    // An update replaces the module while the screen is open; the screen keeps the old interpreter and closes safely.
    SignedUpdate(R"lua(
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() Started = "update" end)
Main:Static("Which", 0, function() return Started end)
)lua");
    host.Init();
    host.CallStart();
    EXPECT_EQ(Call("HotfixMain", "Which", {}), Engine::Value("update"));
    // The new module has no ShopScreen, so no further screen of that kind can be found by type.
    EXPECT_FALSE(host.GetType("ShopScreen"));
    screen->OnHide();
    // The script still runs in its old interpreter and calls the base, which raises the count from
    // 1 to 2.
    EXPECT_EQ(screen->hideListenerRuns, 2);
    // The screen is released after its module was replaced, so this also exercises the end of an
    // object from the old interpreter.
    screen.reset();
}

TEST_F(HotfixTest, EachModuleLoadRegistersTheScreenAdaptorAgain)
{
    // Static, so the lambda below can use it without a capture. It is set to 0 separately because
    // a static keeps its value when the test is repeated in one process.
    static int runs = 0;
    runs = 0;
    HotfixMgr& host = HotfixMgr::Instance();
    // The setter returns the registration it replaces. That one is put back at the end, since the
    // host is shared with other tests.
    const HotfixMgr::AdaptorRegistration previous = host.SetScreenAdaptor([](ScriptAdaptors& adaptors) {
        ++runs;
        EXPECT_EQ(&adaptors, &ScriptAdaptors::Instance());
    });
    Packaged(kStartModule);
    host.Init();
    host.Init();
    host.SetScreenAdaptor(previous);
    EXPECT_EQ(runs, 2);
}

// Look stores its argument in a local and returns. Nothing in the script refers to it afterwards,
// but it lives on until a collection runs.
constexpr const char* kKeptScreenModule = R"lua(
Class("KeptScreen", "ScreenStandIn")
local Main = Class("HotfixMain")
Main:Static("Start", 0, function() end)
Main:Static("Look", 1, function(holder) local seen = holder end)
)lua";

TEST_F(HotfixTest, AnUnloadFreesTheInterpreterThatUncollectedScriptValuesKeptAlive)
{
    Packaged(kKeptScreenModule);
    HotfixMgr& host = HotfixMgr::Instance();
    host.Init();
    // A weak pointer watches the interpreter without keeping it alive, so expired() tells whether
    // the last owner is gone.
    const std::weak_ptr<LuaState> interpreter = host.State();
    {
        // A game object holding a script screen, handed to the script and dropped there: until it is collected, the
        // interpreter holds the screen, which holds the interpreter (a stage with its screens, stopped mid-stage).
        const std::shared_ptr<Testing::ScreenStandIn> screen =
            host.CreateInstance<Testing::ScreenStandIn>("KeptScreen");
        ASSERT_NE(screen, nullptr);
        // The closure captures the screen, so the script value owns it. Once the block ends, the
        // game side has no handle of its own left and just the uncollected value keeps the circle
        // closed.
        Call("HotfixMain", "Look",
             {Engine::Value(Engine::ValueFunction::FromClosure(
                 [screen](const Engine::ValueList& /*args*/) { return Engine::Value(); }))});
    }
    // Dropping the host's reference would not be enough, because the circle holds itself. The
    // unload has to release the values that the script no longer uses.
    host.UnLoad();
    EXPECT_TRUE(interpreter.expired());
}

// Factor is not set here: each test puts a line with its value in front, which makes two versions
// of the module tell themselves apart. 4294967297 is 2^32 + 1, an id that would become 1 if cut to
// 32 bits. GetHeroStar returns text on purpose, where the game expects a number.
constexpr const char* kBridgeModule = R"lua(
local Items = Class("ItemDataMgr")
Items:Method("GetItemCount", 1, function(self, id) return id * Factor end)
local Heroes = Class("HeroDataMgr")
Heroes:Method("GetHeroLevel", 1, function(self, uid) return uid == 4294967297 and 60 or 0 end)
Heroes:Method("GetHeroStar", 1, function(self, uid) return "five" end)
local Data = Class("HFDataMgr")
local data = Data:New()
Data:Static("get_Instance", 0, function() return data end)
Data:Method("get_ItemData", 0, function(self) return Items:New() end)
Data:Method("get_HeroData", 0, function(self) return Heroes:New() end)
local Jump = Class("HFCodeJump")
local jumps = {}
Jump:Static("GetInstance", 0, function() return Jump:New() end)
Jump:Method("Jump", 3, function(self, code, params, callback)
    assert(code == Native("e_type_System").Mail)
    jumps[#jumps + 1] = code .. ":" .. tostring(params)
end)
Jump:Method("CacheBattleJumpCode", 1, function(self, code) jumps[#jumps + 1] = "cached:" .. code end)
Jump:Static("Jumps", 0, function() return table.concat(jumps, ",") end)
Jump:Static("CacheFromScript", 0, function()
    return Native("CodeJump").CacheBattleJumpCode(Native("e_type_System").shop)
end)
)lua";

TEST_F(HotfixTest, BridgesCallTheModuleWithTypedArguments)
{
    Packaged(std::string("Factor = 2\n") + kBridgeModule);
    HotfixMgr::Instance().Init();
    // 21 * 2 = 42, with Factor taken from the line put in front of the module.
    EXPECT_EQ(DataMgr::Instance().GetItemCount(21), 42);
    EXPECT_EQ(DataMgr::Instance().GetHeroLevel((std::int64_t{1} << 32) + 1), 60);
    // The script answers "five"; a result of the wrong kind throws instead of turning into some
    // number.
    EXPECT_THROW(DataMgr::Instance().GetHeroStar(1), Engine::BadValueAccess);
    EXPECT_TRUE(CodeJump::Instance().Jump(e_type_System::Mail));
    // Mail has the value 180, and no parameters were passed, so the script prints them as nil. The
    // script also asserts that the code equals the enum value it sees itself.
    EXPECT_EQ(Call("HFCodeJump", "Jumps", {}), Engine::Value("180:nil"));
    // The module caches a jump through the game's bridge, which hands it back to the module's handler.
    EXPECT_EQ(Call("HFCodeJump", "CacheFromScript", {}), Engine::Value(true));
    EXPECT_EQ(Call("HFCodeJump", "Jumps", {}), Engine::Value("180:nil,cached:110"));
    Testing::LogWatch::Current().Expect("CallHotfixMethod : HFCodeJump.CleanData,ParmCnt :0 Faild ,Method == null");
    // The module has no CleanData, so the call is logged and otherwise has no effect.
    CodeJump::Instance().CleanData();

    // A reload drops the bridges, so the next query asks the new module's data manager.
    Packaged(std::string("Factor = 3\n") + kBridgeModule);
    HotfixMgr::Instance().Init();
    // 21 * 3 = 63 shows that the data manager of the new module answers, not a cached one.
    EXPECT_EQ(DataMgr::Instance().GetItemCount(21), 63);
}

TEST_F(HotfixTest, AGuideConditionCountsItemsThroughTheModule)
{
    // The node type has to be known before the XML below can name it.
    RegisterGuideNodes();
    Packaged(std::string("Factor = 2\n") + kBridgeModule);
    HotfixMgr::Instance().Init();

    // The module counts 42 of item 21; comparison 2 is equality, 3 at least, 1 below.
    const struct {
        // Since the factor is 2, item 20 counts 40. The fourth case therefore holds, as 40 is
        // below 41, while the last one fails because 42 is not below 42.
        const char* xml;
        ActionResult result;
    } cases[] = {
        {R"(<node type="GCNCheckItem" ItemId="21" comparisonType="2" value="42"/>)", ActionResult::Success},
        {R"(<node type="GCNCheckItem" ItemId="21" comparisonType="2" value="41"/>)", ActionResult::Failure},
        {R"(<node type="GCNCheckItem" ItemId="21" comparisonType="3" value="42"/>)", ActionResult::Success},
        {R"(<node type="GCNCheckItem" ItemId="20" comparisonType="1" value="41"/>)", ActionResult::Success},
        {R"(<node type="GCNCheckItem" ItemId="21" comparisonType="1" value="42"/>)", ActionResult::Failure},
    };

    for (const auto& c : cases) {
        // The tree element wraps the node as the loader expects; the cast gives null if what it
        // loads is no behaviour node, which the next line catches.
        const auto node =
            std::dynamic_pointer_cast<BTNode>(LoadXmlTree(std::string("<tree>") + c.xml + "</tree>", "case"));
        ASSERT_NE(node, nullptr) << c.xml;
        EXPECT_EQ(node->RunNode(0.0f, 0, nullptr), c.result) << c.xml;
    }
}

/// Whether this process has a socket listening on the port (IPv4 or IPv6).
bool ListensOn(int port)
{
    // First the inode numbers of this process's own sockets are gathered, then the system's TCP
    // tables are searched for them. The tables also list sockets of other processes, so the port
    // alone would not tell whose listener it is.
    std::set<std::string> inodes;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        // A descriptor can be gone by the time its link is read; with an error code that gives an
        // empty target instead of an exception.
        std::error_code error;
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        if (target.starts_with("socket:[")) {
            // "socket:[12345]" has 14 characters: 8 come before the number and one after it, so 14
            // - 9 = 5 digits are taken.
            inodes.insert(target.substr(8, target.size() - 9));
        }
    }
    for (const char* table : {"/proc/self/net/tcp", "/proc/self/net/tcp6"}) {
        std::ifstream in(table);
        std::string line;
        // The first line holds the column titles.
        std::getline(in, line);
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues, timer, retransmits, uid, timeout, inode;
            fields >> slot >> local >> remote >> state >> queues >> timer >> retransmits >> uid >> timeout >> inode;
            // The local address looks like 0100007F:DAC0. The port follows the last colon in
            // hexadecimal, and DAC0 is 56000.
            const int localPort = std::stoi(local.substr(local.rfind(':') + 1), nullptr, 16);
            // State 0A means that the socket is listening; a mere connection on the same port does
            // not count.
            if (localPort == port && state == "0A" && inodes.contains(inode)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(HotfixTest, NoDebuggingPortOpens)
{
    Packaged(kStartModule);
    HotfixMgr::Instance().Init();
    HotfixMgr::Instance().CallStart();
    EXPECT_FALSE(ListensOn(56000));

    // The check itself sees a listener of this process.
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    // The port stays 0, so the system picks a free one and the test cannot collide with another
    // program. getsockname then tells which port it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ASSERT_EQ(::listen(listener, 1), 0);
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
    // The port in the address is in network byte order and has to be converted before it is
    // compared.
    EXPECT_TRUE(ListensOn(ntohs(address.sin_port)));
    ::close(listener);
}

} // namespace

namespace {

// Steps is a global that the routine raises as it goes, so each check shows how far it has come. A
// plain yield waits for the next frame, and yielding "endOfFrame" waits for the end of the current
// one.
TEST_F(HotfixTest, ScriptCoroutineRunsAsARoutine)
{
    Packaged(R"lua(
Steps = 0
local R = Class("Routines")
R:Static("Body", 0, function()
    return function()
        Steps = 1
        coroutine.yield()
        Steps = 2
        coroutine.yield("endOfFrame")
        Steps = 3
    end
end)
R:Static("Broken", 0, function() return function() coroutine.yield() error("the routine broke") end end)
R:Static("Steps", 0, function() return Steps end)
)lua");
    HotfixMgr::Instance().Init();
    // A driven clock moves on only when the test starts a frame, so the steps do not depend on
    // real time.
    Engine::Clock clock = Engine::Clock::Driven();
    Engine::RoutineScheduler scheduler{clock};
    const auto state = HotfixMgr::Instance().State();
    scheduler.Start(ScriptRoutine(state, Call("Routines", "Body", {})));
    // Starting the routine already runs it up to its first yield.
    EXPECT_EQ(Call("Routines", "Steps", {}), Engine::Value(1));
    clock.StartFrame();
    scheduler.StepFrame();
    EXPECT_EQ(Call("Routines", "Steps", {}), Engine::Value(2));
    scheduler.StepEndOfFrame();
    EXPECT_EQ(Call("Routines", "Steps", {}), Engine::Value(3));
    // After its last statement the routine is finished and the scheduler no longer holds it.
    EXPECT_EQ(scheduler.Count(), 0u);

    // Starting gets as far as the yield without trouble; the error comes with the next frame.
    scheduler.Start(ScriptRoutine(state, Call("Routines", "Broken", {})));
    Testing::LogWatch::Current().Expect("the routine broke", Engine::LogChannel::Exception);
    clock.StartFrame();
    scheduler.StepFrame();
    // The error was logged and did not leave StepFrame, and the broken routine is dropped rather
    // than resumed again.
    EXPECT_EQ(scheduler.Count(), 0u);
}

} // namespace
