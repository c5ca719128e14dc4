/*
 * Checks how dialogue JSON becomes objects, and how those objects are prepared for showing.
 * ReadGroup picks the class of each entry, event and role effect from its type number, and missing
 * fields keep the defaults of that class. Bad parts turn into null or half-filled objects while
 * the rest of the group is still read; only text that is no group at all gives null as a whole.
 * Init then runs as a second step, stamping the group id and the owner, or filling names, texts
 * and scales from the Dialog and DialogRole tables and the logged-in player.
 */
#include "data/player/user_player.h"
#include "data/tables/rows/story_tables.h"
#include "dialogue/dialog_group.h"
#include "dialogue/dialog_json_parser.h"
#include "engine/base/json.h"
#include "engine/base/value.h"
#include "support/game_folders.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace GDialog;

namespace {

// Wraps the given entries, written as comma-separated JSON, in a group with id 7, so a test spells
// out only the part it is about.
std::shared_ptr<DialogGroup> Group(const std::string& entries)
{
    return DialogJsonParser::ReadGroup(R"({"id": 7, "dialogList": [)" + entries + "]}");
}

// Gives null when the entry is null or of another class, which the callers check. An index past
// the end makes at() throw, so a list that is too short fails the test cleanly.
template <typename T>
std::shared_ptr<T> Entry(const DialogGroup& group, std::size_t index)
{
    return std::dynamic_pointer_cast<T>(group.DialogList.at(index));
}

} // namespace

TEST(DialogJsonParser, BareRecordsReadWithTheirDefaults)
{
    const auto group = Group(R"({"dialogType": 0, "showRoleList": [{}],
                                 "DialogTriggerEventList": [{"EventType": 1}]})");
    ASSERT_NE(group, nullptr);
    EXPECT_TRUE(group->IsAutoTurnOffAI);
    const auto line = Entry<OneDialog>(*group, 0);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->totalTime, 3000);
    EXPECT_EQ(line->dialogStyleType, DialogStyleTypeEnum::NormalStyle);
    EXPECT_FLOAT_EQ(line->dialogPosY, -250.0f);
    EXPECT_FLOAT_EQ(line->CharsPerSecond, 0.1f);
    EXPECT_EQ(line->JumpStageID, -1);
    EXPECT_EQ(line->HeadIconAssetID, -1);
    EXPECT_EQ(line->dialogBg.bgType, BackGroundType::SceneBg);
    // The default is the text "null", not an empty string, so code that asks whether a sound is
    // set has to compare with that word.
    EXPECT_EQ(line->sound, "null");

    ASSERT_EQ(line->showRoleList.size(), 1u);
    const OneDialogRole& role = *line->showRoleList[0];
    EXPECT_FLOAT_EQ(role._eulerY, 180.0f);
    EXPECT_FLOAT_EQ(role.scale, 1.0f);
    EXPECT_TRUE(role.IsTeleportPosition);
    EXPECT_TRUE(role.IsResetPositionToAnchorPos);
    EXPECT_TRUE(role.bodyAnim.animList.empty());
    EXPECT_FLOAT_EQ(role.bodyAnim.default_Anim.speed, 1.0f);
    EXPECT_FLOAT_EQ(role.faceAnim.default_Anim.speed, 1.0f);
    EXPECT_EQ(role.exitEffect, nullptr);

    const auto flash = std::dynamic_pointer_cast<DialogWhiteEffectEvent>(line->DialogTriggerEventList.at(0));
    ASSERT_NE(flash, nullptr);
    // White with an alpha of 0, used when the event names no colour.
    EXPECT_EQ(flash->Color(), glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    EXPECT_EQ(flash->duration, 800);
    EXPECT_EQ(flash->easeType, 1);
}

TEST(DialogJsonParser, KeysMatchExactlyFirstThenWithoutCase)
{
    // "totaltime" alone is taken; beside the exact key it is not.
    const auto group = Group(R"({"DIALOGTYPE": 0, "totaltime": 1200},
                                {"dialogType": 0, "totaltime": 1, "totalTime": 2000, "unknownKey": [1, 2]})");
    ASSERT_NE(group, nullptr);
    // The type key was written in capitals here, so the looser match also applies to the field
    // that chooses the class.
    EXPECT_EQ(Entry<OneDialog>(*group, 0)->totalTime, 1200);
    EXPECT_EQ(Entry<OneDialog>(*group, 1)->totalTime, 2000);
}

TEST(DialogJsonParser, UnknownObjectsBecomeNullHalfReadOnesKeepWhatWasReadAndReadingGoesOn)
{
    // One message for each kind of damage below: an unknown event type, an unknown dialogue type,
    // and a field of the wrong kind.
    Testing::LogWatch::Current().Expect("枚举没有对应的生成函数，枚举是：7");
    Testing::LogWatch::Current().Expect("错误的类型:[9]");
    Testing::LogWatch::Current().Expect("JSON read failed");
    const auto group = Group(R"({"totalTime": 10},
                                {"dialogType": 9},
                                {"dialogType": 0, "DialogTriggerEventList": [{"EventType": 5, "GroupID": 2}],
                                 "totalTime": "long", "DialogID": 4},
                                {"dialogType": 1, "option_list": [{"DialogID": 3, "OptionEventList": [
                                    {"EventType": 7}, {"EventType": 5, "GroupID": 8}, null]}]},
                                {"dialogType": 0, "showRoleList": [{"exitEffect": {"roleEffectType": 4},
                                    "enterEffect": {"roleEffectType": 2, "isShow": true}}]})");
    ASSERT_NE(group, nullptr);
    // Entries that cannot be read keep their place as null, so the positions still match the file.
    ASSERT_EQ(group->DialogList.size(), 5u);
    EXPECT_EQ(group->DialogList[0], nullptr) << "no dialogType";
    EXPECT_EQ(group->DialogList[1], nullptr) << "unknown dialogType";
    // A field of the wrong kind ends the entry's reading: what came before it stays, the rest keeps its defaults.
    const auto halfRead = Entry<OneDialog>(*group, 2);
    ASSERT_NE(halfRead, nullptr);
    // The order in the text decides what survives. The event list stands before the bad
    // "totalTime" and is kept; "DialogID" comes after it, so its 4 is lost and the default 0
    // remains.
    EXPECT_EQ(halfRead->DialogTriggerEventList.size(), 1u);
    EXPECT_EQ(halfRead->totalTime, 3000);
    EXPECT_EQ(halfRead->DialogID, 0);
    const auto menu = Entry<OptionDialog>(*group, 3);
    ASSERT_NE(menu, nullptr);
    const auto& events = menu->option_list.at(0)->OptionEventList;
    // An unknown event and a literal null both keep their slot, so the jump event between them
    // stays at index 1.
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0], nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<DialogTriggerJumpDialogGroup>(events[1]), nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<DialogTriggerJumpDialogGroup>(events[1])->GroupID, 8);
    EXPECT_EQ(events[2], nullptr);
    const auto& role = *Entry<OneDialog>(*group, 4)->showRoleList.at(0);
    // The unknown exit effect becomes null without ending the reading of the role, whose enter
    // effect comes later in the text.
    EXPECT_EQ(role.exitEffect, nullptr);
    const auto fade = std::dynamic_pointer_cast<DialogRoleFadeEffect>(role.enterEffect);
    ASSERT_NE(fade, nullptr);
    EXPECT_TRUE(fade->isShow);
    EXPECT_EQ(fade->enterTime, 800);
}

TEST(DialogJsonParser, AnObjectMayReferToOneReadEarlierInTheSameFile)
{
    const auto group = Group(R"({"$id": "1", "dialogType": 0, "totalTime": 5}, {"$ref": "1"})");
    ASSERT_NE(group, nullptr);
    ASSERT_EQ(group->DialogList.size(), 2u);
    ASSERT_NE(Entry<OneDialog>(*group, 0), nullptr);
    // Both entries point to one object, not to equal copies, so a change made through one shows in
    // the other.
    EXPECT_EQ(group->DialogList[1], group->DialogList[0]);

    // The names of one file mean nothing in the next.
    const auto next = Group(R"({"$ref": "1"})");
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->DialogList.at(0), nullptr);
}

TEST(DialogJsonParser, ConditionsReadByTypeAndPassOnlyWhenAllHold)
{
    // The parse result is dereferenced without a check, so the text passed in has to be valid
    // JSON.
    const auto read = [](std::string_view text) { return DialogJsonParser::ReadCondition(*Engine::ParseJson(text)); };
    EXPECT_EQ(read(R"({"common": true})"), nullptr) << "no conditionType";
    EXPECT_EQ(read(R"({"conditionType": 1, "common": true})"), nullptr) << "unknown conditionType";
    const auto always = read(R"({"conditionType": 0, "common": true})");
    ASSERT_NE(always, nullptr);
    EXPECT_EQ(always->conditionType(), 0);
    EXPECT_TRUE(always->GetResult());
    const auto unset = read(R"({"conditionType": 0})");
    ASSERT_NE(unset, nullptr);
    // A condition that leaves out "common" reads it as false, so it blocks instead of letting
    // everything through.
    EXPECT_FALSE(unset->GetResult());

    DialogOptionsEventData data;
    // Without conditions an option is open.
    EXPECT_TRUE(data.IsAllConditionPass());
    // The null stands for a condition that could not be read. It is passed over, so it does not
    // block the option.
    data.conditions = {always, nullptr, always};
    EXPECT_TRUE(data.IsAllConditionPass());
    data.conditions.push_back(unset);
    EXPECT_FALSE(data.IsAllConditionPass());
}

TEST(DialogJsonParser, TextThatIsNoGroupGivesNull)
{
    Testing::LogWatch::Current().Expect("JSON read failed");
    EXPECT_EQ(DialogJsonParser::ReadGroup("{not json"), nullptr);
    EXPECT_EQ(DialogJsonParser::ReadGroup("[1, 2]"), nullptr);
    const std::string group = R"({"id": 7, "dialogList": []})";
    // Shows that the text is accepted by itself, so the refusal below must come from what is
    // appended to it.
    ASSERT_NE(DialogJsonParser::ReadGroup(group), nullptr);
    // The length 8 is passed because the string would otherwise end at its leading zero byte: one
    // zero plus seven letters. The parser must look at the full length and not take the zero as
    // the end of the text.
    EXPECT_EQ(DialogJsonParser::ReadGroup(group + std::string("\0garbage", 8)), nullptr);
    // The brackets are balanced, so only the depth of 15,000 arrays can be the reason for refusing
    // it. A reader that recursed without a limit could run out of stack here.
    const std::string deep = std::string(15'000, '[') + std::string(15'000, ']');
    EXPECT_EQ(DialogJsonParser::ReadGroup(R"({"id": 7, "dialogList": [)" + deep + "]}"), nullptr);
}

TEST(DialogJsonParser, GroupPreparationStampsIdAndOwner)
{
    // The second entry is null, so Init must step over it.
    const auto group = Group(R"({"dialogType": 2, "DialogTriggerEventList": [{"EventType": 4}]}, null)");
    ASSERT_NE(group, nullptr);
    group->EventListAfterEnd.push_back(std::make_shared<DialogTriggerContinue>());
    group->Init();
    const auto shown = Entry<ExhibitionDialog>(*group, 0);
    EXPECT_EQ(shown->DialogGroupID, 7);
    // Events inside an entry and events that run after the end both get the group as their owner.
    // The pointer is compared with group.get(), so it names this very object.
    EXPECT_EQ(shown->DialogTriggerEventList.at(0)->BelongToDialog, group.get());
    EXPECT_EQ(group->EventListAfterEnd.at(0)->BelongToDialog, group.get());
}

TEST(DialogJsonParser, ConfigurationFilesReadPlainly)
{
    EXPECT_EQ(DialogJsonParser::ReadConfig(R"({"AutoNextDialogTime": 1500})")->AutoNextDialogTime, 1500);
    EXPECT_EQ(DialogJsonParser::ReadConfig("{}")->AutoNextDialogTime, 1000);
    const auto mouths = DialogJsonParser::ReadMouthGroups(
        R"({"mouthGroup": [{"Id": 3, "name": "talk", "animList": [{"blendSharpName": "MTH_a"}, {"time": 100}]}]})");
    ASSERT_EQ(mouths->mouthGroup.size(), 1u);
    const RoleMouthAnimGroup& talk = *mouths->mouthGroup[0];
    EXPECT_EQ(talk.Id, 3);
    ASSERT_EQ(talk.animList.size(), 2u);
    EXPECT_EQ(talk.animList[0]->blendSharpName, "MTH_a");
    // The first animation leaves out "time" and gets 200, while the second sets 100 and takes its
    // "min" from the default.
    EXPECT_EQ(talk.animList[0]->time, 200);
    EXPECT_EQ(talk.animList[1]->time, 100);
    EXPECT_EQ(talk.animList[1]->min, 45);
}

/// A line prepared against the Dialog and DialogRole tables.
class OneDialogInit : public testing::Test {
protected:
    void SetUp() override
    {
        UserPlayer::ClearMyUserPlayer();
        folders.WriteTable(CSVDialog::kSpec, "DialogId,DialogGround,StrDialog,Sound\n"
                                             "1,0,Hello {0}! {{0}} stays,voice_1\n");
        folders.WriteTable(CSVDialogRole::kSpec, "RoleId,RoleName,RoleIcon,RoleIconDes,RolePic,Models,ModelsDes,"
                                                 "DefaltScale,LeftX,LeftY,RightX,RightY\n"
                                                 "5,Aria,,,,,,300,0,0,0,0\n"
                                                 "7,Brom,,,,,,200,0,0,0,0\n");
        // Done after the files are written, so that rows loaded by an earlier test are dropped and
        // the next lookup reads these tables.
        CSVDialog::UnLoad(true);
        CSVDialogRole::UnLoad(true);
    }

    void TearDown() override
    {
        UserPlayer::ClearMyUserPlayer();
        // Keeps the small tables written here from being seen by later tests.
        CSVDialog::UnLoad(true);
        CSVDialogRole::UnLoad(true);
    }

    static void LogIn(const std::string& name)
    {
        auto player = std::make_shared<UserPlayer>();
        player->Name = name;
        UserPlayer::SetMyUserPlayer(player);
    }

    Testing::GameFolders folders;
};

TEST_F(OneDialogInit, SpeakerNameFollowsTheTwoIdsAndThePlayer)
{
    // With a player logged in, a 0 in either id means the player, so {5, 0} and {0, 7} both give
    // "Kai". Otherwise a positive RoleNameID names the speaker, as 7 does in {5, 7}, and failing
    // that RoleID does, as 5 does in {5, -1}. Without a login, {0, 7} falls back to "Brom" and {5,
    // 0} to "Aria".
    const struct {
        int roleId, roleNameId;
        bool loggedIn;
        const char* speaker;
    } cases[] = {
        {5, -1, true, "Aria"}, {5, 0, true, "Kai"},  {0, 7, true, "Kai"},
        {0, 7, false, "Brom"}, {5, 7, true, "Brom"}, {5, 0, false, "Aria"},
    };

    for (const auto& c : cases) {
        c.loggedIn ? LogIn("Kai") : UserPlayer::ClearMyUserPlayer();
        OneDialog line;
        line.RoleID = c.roleId;
        line.RoleNameID = c.roleNameId;
        line.Init();
        EXPECT_EQ(line.RoleName, c.speaker) << c.roleId << "/" << c.roleNameId << " logged in " << c.loggedIn;
    }
}

TEST_F(OneDialogInit, TextTakesThePlayerNameOrThePlaceholder)
{
    OneDialog line;
    line.DialogID = 1;
    line.Init();
    // The single {0} is the place for the name, and the doubled braces come out as a literal {0}.
    // With nobody logged in, a fixed placeholder takes the name's place.
    EXPECT_EQ(line.dialogText, "Hello 玩家名字! {0} stays");
    EXPECT_EQ(line.sound, "voice_1");
    LogIn("Kai");
    // Init starts again from the table text and not from its own earlier result; otherwise the
    // literal {0} would now be replaced as well.
    line.Init();
    EXPECT_EQ(line.dialogText, "Hello Kai! {0} stays");

    Testing::LogWatch::Current().Expect("Dialog 表 key 2 出错了");
    line.DialogID = 2;
    line.Init();
    EXPECT_EQ(line.dialogText, "Hello Kai! {0} stays") << "a missing row keeps the text";
}

TEST_F(OneDialogInit, PlacementsTakeTheRoleScaleAndName)
{
    OneDialog line;
    // The second placement gets no RoleID, so it matches no row: its name remains the text "null"
    // and its initial scale 0. The first takes 200 from the table unchanged.
    line.showRoleList = {std::make_shared<OneDialogRole>(), std::make_shared<OneDialogRole>()};
    line.showRoleList[0]->RoleID = 7;
    line.Init();
    EXPECT_EQ(line.showRoleList[0]->roleName, "Brom");
    EXPECT_FLOAT_EQ(line.showRoleList[0]->scaleInit, 200.0f);
    EXPECT_EQ(line.showRoleList[1]->roleName, "null");
    EXPECT_FLOAT_EQ(line.showRoleList[1]->scaleInit, 0.0f);
}
