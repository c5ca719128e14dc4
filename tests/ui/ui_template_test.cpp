/*
 * Opens screens from deliberately faulty templates and checks that faults are logged with enough
 * detail to find them while the remaining screens keep working. Binding faults surface when the
 * screen opens, config faults when a value is read, and a screen that cannot be created leaves no
 * node behind. A second test covers config values set by code and a value saved to text and read
 * back.
 */
#include "screen_fixture.h"
#include "support/log_watch.h"
#include "ui/ui_config_behaviour.h"

namespace {

using Testing::RecordingScreen;

class ScreenTemplates : public Testing::ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // The bindings try a required and an optional missing node, two blank tags and a repeated
        // tag. Three config entries cannot be read: text where a number belongs, cut-off JSON, and
        // type 42; the other four hold good values of different types.
        const std::string bad = R"(, "bindObjectList": [
                {"tag": "title", "path": "Missing", "canBeNull": false},
                {"tag": "optional", "path": "Gone"},
                {"tag": " ", "path": "Close"},
                {"tag": "　", "path": "Close"},
                {"tag": "close", "path": "Close"},
                {"tag": "close", "path": "Other"}],
            "configList": [
                {"cfgKey": "speed", "type": 1, "rawValue": "{\"Value\": \"fast\"}"},
                {"cfgKey": "size", "type": 7, "rawValue": "{\"Value\": {\"x\": 3, \"y\": 4}}"},
                {"cfgKey": "count", "type": 0, "rawValue": "{\"Value\": 12}"},
                {"cfgKey": "tint", "type": 3, "rawValue": "{\"Value\": {\"r\": 1, \"g\": 0.5, \"b\": 0, \"a\": 1}}"},
                {"cfgKey": "name", "type": 8, "rawValue": "{\"Value\": \"shop\"}"},
                {"cfgKey": "broken", "type": 2, "rawValue": "{\"Value\": tru"},
                {"cfgKey": "odd", "type": 42, "rawValue": "{}"}])";
        // Ghost names a class that does not exist and Blank has only spaces for a name. Good shows
        // that these failures do not spread.
        Templates({{5001, Screen("Bad", "RecordingScreen", bad,
                                 "[" + ButtonNode("Close") + ", " + ButtonNode("Other") + "]")},
                   {5002, Screen("Ghost", "NoSuchScreen")},
                   {5003, Screen("Blank", "   ")},
                   {5004, Screen("Good", "RecordingScreen")}});
        MakeUIRoot();
    }
};

TEST_F(ScreenTemplates, FaultsOfATemplateAreLoggedWithWhatAndWhereAndTheOtherScreensGoOn)
{
    auto& log = Testing::LogWatch::Current();
    log.Expect("UIHandler.AddBindObject() ERROR, sceneNode is null,tag=title，Screen5001");
    log.Expect("UIHandler.AddBindObject() ERROR, tag is isNullText,tag= ");
    log.Expect("UIHandler.AddBindObject() ERROR, tag is isNullText,tag=　");
    log.Expect("重复的ui绑定对象(1)");
    const auto bad = Open(5001);
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(log.Count("sceneNode is null"), 1) << "an entry that may be missing is skipped silently";
    EXPECT_EQ(log.Count("tag is isNullText"), 2) << "a tag of any blank, the ideographic space too, binds nothing";
    // The duplicate keeps the first binding, yet its button still reports under the tag.
    EXPECT_EQ(bad->GetBindObject("close"), bad->GetUIObject()->Find("Close"));
    Frame();
    RecordingScreen::Journal().clear();
    Click({0.0f, 0.0f});
    EXPECT_EQ(RecordingScreen::Journal(), std::vector<std::string>{"OnClickBtn:close:5001"}) << "from Other, on top";

    // Announced only now because the reads below log these faults, one each, which makes the count
    // of three.
    log.Expect("bad value, key=speed");
    log.Expect("bad value, key=broken");
    log.Expect("bad value, key=odd");
    // An unreadable value gives the caller's default, just as a missing key does further down.
    EXPECT_EQ(bad->GetConfigKey<float>("speed", 1.5f), 1.5f);
    EXPECT_EQ(bad->GetConfigKey<bool>("broken", true), true);
    EXPECT_EQ(bad->GetConfigKey<std::int32_t>("odd", 3), 3);
    EXPECT_EQ(log.Count("template=Screen5001"), 3);
    EXPECT_EQ(bad->GetConfigKey<glm::vec2>("size", glm::vec2(0.0f)), glm::vec2(3.0f, 4.0f));
    EXPECT_EQ(bad->GetConfigKey<std::int32_t>("count", 0), 12);
    EXPECT_EQ(bad->GetConfigKey<glm::vec4>("tint", glm::vec4(0.0f)), glm::vec4(1.0f, 0.5f, 0.0f, 1.0f));
    EXPECT_EQ(bad->GetConfigKey<std::string>("name", ""), "shop");
    EXPECT_EQ(bad->GetConfigKey<std::int32_t>("missing", 7), 7);
    // Asking for the wrong type differs from a bad value: count is held as an integer, so reading
    // it as a float throws instead of giving the default.
    EXPECT_THROW(bad->GetConfigKey<float>("count", 0.0f), std::bad_cast);

    // Counted before the failures. Only Good may add a child afterwards, so a node left over from
    // a failed screen would show in the total.
    const std::size_t before = rootCanvas->GetNode().ChildCount();
    log.Expect("GetUIHandler() ERROR, no screen class NoSuchScreen, objName =Screen5002");
    log.Expect("CreateUI() ERROR, configBehaviour.GetUIHandler() is null!! Type is :5002");
    EXPECT_FALSE(Manager().CreateAndShowUI(static_cast<eUIType>(5002)));
    log.Expect("GetUIHandler() ERROR, handleName is null, handleType=HandlerClass,handleName=    objName =Screen5003");
    log.Expect("Type is :5003");
    EXPECT_FALSE(Manager().CreateAndShowUI(static_cast<eUIType>(5003)));
    // No template has the id 5999, so creation fails before there is an object to ask for its
    // screen class.
    log.Expect("找不到资源ID = 5999");
    log.Expect("CreateUI() ERROR, uiObj is null!!!!");
    EXPECT_FALSE(Manager().CreateAndShowUI(static_cast<eUIType>(5999)));

    const auto good = Open(5004);
    ASSERT_NE(good, nullptr);
    Frame();
    EXPECT_EQ(rootCanvas->GetNode().ChildCount(), before + 1) << "nothing of the failed screens stays";
    const auto& journal = RecordingScreen::Journal();
    EXPECT_NE(std::find(journal.begin(), journal.end(), "OnUpdate:5004"), journal.end());
}

TEST_F(ScreenTemplates, ValuesAddedByCodeAreNeverParsedAndARefreshDropsThem)
{
    const auto good = Open(5004);
    ASSERT_NE(good, nullptr);
    UIConfigAgent* agent = good->GetConfigAgent();
    // The number does not fit in 32 bits, so a narrowed copy would show.
    agent->AddDynamicConfig<std::int64_t>("id", ConfigDataTypeEnum::Long, 9000000000);
    EXPECT_EQ(good->GetConfigKey<std::int64_t>("id", 0), 9000000000);
    EXPECT_TRUE(agent->isContainsConfig("id"));
    // A refresh goes back to what the template lists, and 5004 has no entry with this key.
    agent->RefreshConfig();
    EXPECT_FALSE(agent->isContainsConfig("id"));

    UIConfigElement element(ConfigDataTypeEnum::Rect);
    element.data = UIConfigElement::CreateType(element.type);
    // Rect must be held as a vec2: the cast to a reference throws if CreateType built another
    // element type.
    dynamic_cast<ConfigElementData<glm::vec2>&>(*element.data).Value = glm::vec2(1.5f, -2.0f);
    element.Save();
    UIConfigElement read(ConfigDataTypeEnum::Rect);
    // Only the text is handed over, so an equal value proves that Save writes what the parser
    // reads.
    read.rawValue = element.rawValue;
    EXPECT_EQ(read.GetValue<glm::vec2>(), glm::vec2(1.5f, -2.0f)) << element.rawValue;
}

} // namespace
