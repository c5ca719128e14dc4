/*
 * Checks the events a trigger can run: which of them the factory creates, how they load from XML
 * attributes and what Execute answers. Most tests parse a short element, load it into an event and
 * execute it. The doubles replace only the hooks that would open a dialogue or start a battle, so
 * the deciding code is the real one, and ScriptedDraws replaces the gameplay random source to make
 * draws repeatable. The main state followed is whether an event is still executing, because that
 * decides if a trigger may run it again.
 */
#include "actor/base_actor.h"
#include "actor/event/effect_events.h"
#include "battle/battle_random.h"
#include "map/nf_trigger_descriptors.h"
#include "map/trigger_event.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The node belongs to `document`, which must outlive it, and parsing again into the same document
// discards earlier nodes; each is therefore loaded into its event at once.
pugi::xml_node Parse(pugi::xml_document& document, const char* text)
{
    EXPECT_TRUE(document.load_string(text));
    return document.first_child();
}

/// Every following draw of the gameplay random source is taken from `values` in order, then 0.
class ScriptedDraws {
public:
    // The source is shared by the whole program and this object is captured by pointer, so only
    // one should be alive at a time.
    explicit ScriptedDraws(std::vector<double> values) : mValues(std::move(values))
    {
        BattleRandom::SetSource([this] {
            // Counts every draw, including those answered with 0 after the list has run out.
            ++count;
            return mUsed < mValues.size() ? mValues[mUsed++] : 0.0;
        });
    }

    // Takes the source out again, since it points into this object.
    ~ScriptedDraws() { BattleRandom::SetSource(nullptr); }

    int count = 0;

private:
    std::vector<double> mValues;
    std::size_t mUsed = 0;
};

/// The dialogue side as seen by the event: records what it was asked for and says whether it started.
class RecordingDialog : public TriggerEventForDialog {
public:
    bool starts = true;
    /// The dialogue ends inside its own start, as a group without lines does.
    bool endsAtOnce = false;
    std::vector<std::int32_t> started;

protected:
    bool StartDialog(TriggerDialogTypeEnum, std::int32_t dialogId, BaseActor*, BaseActor*) override
    {
        // Noted before the outcome is decided, so refused starts are recorded too.
        started.push_back(dialogId);
        if (endsAtOnce) {
            // Calls the end while Execute is still waiting for this method to return, which is the
            // order the event has to cope with.
            OnEndCallbackAction();
        }
        return starts;
    }
};

class AcceptingBattle : public TriggerEventForTurnbasedBattle {
public:
    bool accepts = true;
    bool anotherRuns = false;
    // What the event handed over on its latest start; null until then.
    std::shared_ptr<TriggerBattleData> asked;

protected:
    bool StartBattle(const std::shared_ptr<TriggerBattleData>& data) override
    {
        asked = data;
        return accepts;
    }

    bool IsBattleRunning() const override { return anotherRuns; }
};

} // namespace

TEST(TriggerEventFactory, CreatesTheKindsWithCreatorsAndRefusesTheOthers)
{
    // A kind without a creator throws instead of returning null, and values outside the known
    // range, such as -1 and 0, are treated the same way.
    const struct {
        int value;
        bool created;
    } cases[] = {{1, true},  {2, true},  {3, false}, {4, true},   {5, true}, {6, true},
                 {7, false}, {8, false}, {9, true},  {-1, false}, {0, false}};

    for (const auto& c : cases) {
        const auto type = static_cast<InteractEventTypeEnum>(c.value);
        if (c.created) {
            // The instance must name the kind it was asked for, which would reveal two creators
            // that were swapped.
            EXPECT_EQ(TriggerEventFactory::CreateIntearctInstance(type)->GetInteractType(), type) << c.value;
        } else {
            EXPECT_THROW(TriggerEventFactory::CreateIntearctInstance(type), TriggerFactoryError) << c.value;
        }
    }
}

TEST(TriggerEventFactory, MakesOnlyEventClassesByName)
{
    EXPECT_NE(TriggerEventFactory::CreateEventByClassName("TriggerEventForItem"), nullptr);
    EXPECT_NE(TriggerEventFactory::CreateEventByClassName("TriggerEventForTurnbasedBattle"), nullptr);
    const auto sound =
        std::dynamic_pointer_cast<PlaySoundEvent>(TriggerEventFactory::CreateEventByClassName("PlaySoundEvent"));
    ASSERT_NE(sound, nullptr) << "an action event is an event too";
    EXPECT_EQ(sound->type, ActionCommon::eEventType::Sound);
    // By name, a refusal is a null pointer and not an exception. It covers the empty name, the
    // event base class itself, classes that are not events and an event name without a creator.
    for (const char* name : {"", "TriggerEventBase", "BaseActor", "UIManager", "TriggerEventForSummonObject"}) {
        EXPECT_EQ(TriggerEventFactory::CreateEventByClassName(name), nullptr) << name;
    }
}

TEST(TriggerEvents, LoadTheirAttributes)
{
    pugi::xml_document document;
    TriggerEventForChooseItem negative;
    negative.Load(Parse(document, R"(<e ChooseMoneyCount="-1" ChooseItemCount="3"/>)"));
    // A count of -1 is not handed out as it stands: it reads as 12 here, while a missing attribute
    // reads as 0.
    EXPECT_EQ(negative.ChooseMoneyCount(), 12);
    EXPECT_EQ(negative.m_chooseItemCount, 3);
    TriggerEventForChooseItem absent;
    absent.Load(Parse(document, "<e/>"));
    EXPECT_EQ(absent.ChooseMoneyCount(), 0);

    const struct {
        const char* text;
        float x;
        float y;
    } offsets[] = {{"<e/>", 0.0f, 100.0f},
                   {R"(<e BubbleOffset="3,4"/>)", 3.0f, 4.0f},
                   {R"(<e BubbleOffset="1,2,3"/>)", 0.0f, 100.0f},
                   {R"(<e BubbleOffset="x,5"/>)", 0.0f, 5.0f}};

    for (const auto& c : offsets) {
        TriggerEventForDialog dialog;
        dialog.Load(Parse(document, c.text));
        EXPECT_EQ(dialog.BubbleOffset(), glm::vec2(c.x, c.y)) << c.text;
    }

    TriggerEventForDropItem drop;
    drop.Load(Parse(document, R"(<e ExistTime="700" RandomGiftTableID="4" RandomType="1"/>)"));
    EXPECT_EQ(drop.ExistTime(), 700);
    EXPECT_EQ(drop.RandomGiftTableID, 4);
    EXPECT_EQ(drop.m_randomType, RandomTypeEnum::UniqueRandom);
}

TEST(TriggerEvents, BattleKindReadsItsFieldNamedAttributesAndOnlyKnownAfterBattleEvents)
{
    pugi::xml_document document;
    Testing::LogWatch::Current().Expect("尝试加载战后事件，但是加载失败了，类的类型是：[std::string]");
    TriggerEventForTurnbasedBattle battle;
    // Apart from the voice list, the attributes carry the names of the fields. Each child element
    // names the class of an event to run after the battle; the second names no event class, so it
    // is logged and left out.
    battle.Load(Parse(document, R"(<e InteractType="9" m_monsterGroupID="11" m_rewardID="12" m_winCondition="0"
        m_newBattleSceneStageID="3001" BattleVoiceOverIDList="5,x,7">
          <EventAfterBattle NodeType="TriggerEventForMapCustomID" MapPointID="2"/>
          <EventAfterBattle NodeType="std::string"/>
        </e>)"));
    EXPECT_EQ(battle.m_monsterGroupID, 11);
    EXPECT_EQ(battle.m_rewardID, 12);
    EXPECT_EQ(battle.m_newBattleSceneStageID, 3001);
    EXPECT_EQ(battle.m_battleVoiceOverIDStr, "5,x,7");
    // The text is kept unchanged, while the list takes only the parts that are numbers, so x is
    // dropped and 7 follows 5.
    EXPECT_EQ(battle.m_battleVoiceOverIDList, (std::vector<std::int32_t>{5, 7}));
    ASSERT_EQ(battle.m_eventAfterBattleList.size(), 1u);
    const auto* point = dynamic_cast<TriggerEventForMapCustomID*>(battle.m_eventAfterBattleList[0].get());
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->MapPointID, 2);
}

TEST(TriggerEvents, DialogueDrawAvoidsTheFirstEntryUnlessEveryDrawFallsOnIt)
{
    pugi::xml_document document;

    // A draw is scaled by the number of entries: 0.5 of three is 1.5 and picks index 1, 0.9 gives
    // 2.7 and index 2. Index 0 is drawn again, and with three entries the third draw stands even
    // if it is 0 once more.
    const struct {
        const char* list;
        std::vector<double> draws;
        std::int32_t dialog;
        int drawCount;
    } cases[] = {
        {"100,200,300", {0.0, 0.0, 0.0}, 100, 3},
        {"100,200,300", {0.0, 0.5}, 200, 2},
        {"100,200,300", {0.9}, 300, 1},
        // A range of one takes no draw from the source.
        {"100", {0.9}, 100, 0},
    };

    auto owner = std::make_shared<BattleMonster>();
    owner->TransformAgent = Engine::Node::Create("owner");
    for (const auto& c : cases) {
        RecordingDialog dialog;
        dialog.Load(
            Parse(document, (std::string(R"(<e TriggerDialogType="1" DialogTargetID=")") + c.list + "\"/>").c_str()));
        // Made anew for each case, so the count starts at 0 and the source is released before the
        // next one is installed.
        ScriptedDraws draws(c.draws);
        EXPECT_EQ(dialog.Execute(nullptr, owner.get()), InteractResultTypeEnum::Success) << c.list;
        EXPECT_EQ(dialog.started, (std::vector<std::int32_t>{c.dialog})) << c.list;
        EXPECT_EQ(draws.count, c.drawCount) << c.list;
        // Starting is not finishing: the event stays busy until the end callback arrives.
        EXPECT_TRUE(dialog.IsExecuting());
    }
}

TEST(TriggerEvents, DialogueRunsOnceUntilItEndsAndFailsWhenItCannotStart)
{
    pugi::xml_document document;
    auto owner = std::make_shared<BattleMonster>();
    owner->TransformAgent = Engine::Node::Create("owner");
    RecordingDialog dialog;
    dialog.Load(Parse(document, R"(<e TriggerDialogType="2" DialogTargetID="7"/>)"));
    ASSERT_EQ(dialog.Execute(nullptr, owner.get()), InteractResultTypeEnum::Success);
    // While the dialogue is open a second call answers Running and starts nothing.
    EXPECT_EQ(dialog.Execute(nullptr, owner.get()), InteractResultTypeEnum::Running);
    dialog.OnEndCallbackAction();
    EXPECT_FALSE(dialog.IsExecuting());

    // Without the owner's bubble or the dialogue screen the event itself fails and its trigger is deactivated.
    dialog.starts = false;
    EXPECT_EQ(dialog.Execute(nullptr, owner.get()), InteractResultTypeEnum::FailedAndDeActiveSelf);
    // A failed start must not leave the event marked as executing, or it would answer Running from
    // then on.
    EXPECT_FALSE(dialog.IsExecuting());

    // A dialogue the dialogue side refuses is reported there; the event has started it, succeeds, and, since no end
    // reaches it, stays executing, so its trigger does not run it again.
    TriggerEventForDialog missing;
    missing.Load(Parse(document, R"(<e TriggerDialogType="0" DialogTargetID="424242"/>)"));
    Testing::LogWatch::Current().Expect("尝试获得对话数据，但是对话数据为空！ID是：424242");
    Testing::LogWatch::Current().Expect("Dialog 表 key 424242 出错了");
    EXPECT_EQ(missing.Execute(nullptr, owner.get()), InteractResultTypeEnum::Success);
    EXPECT_TRUE(missing.IsExecuting()) << "a bubble that never shows ends nothing";
    EXPECT_EQ(missing.Execute(nullptr, owner.get()), InteractResultTypeEnum::Running);

    RecordingDialog empty;
    empty.Load(Parse(document, R"(<e TriggerDialogType="1"/>)"));
    Testing::LogWatch::Current().Expect("对话触发事件没有对话ID");
    EXPECT_EQ(empty.Execute(nullptr, owner.get()), InteractResultTypeEnum::FailedAndDeActiveSelf);
    // Without an id the event fails before it reaches the dialogue side.
    EXPECT_TRUE(empty.started.empty());

    RecordingDialog bubble;
    bubble.Load(Parse(document, R"(<e TriggerDialogType="0" DialogTargetID="7,8"/>)"));
    Testing::LogWatch::Current().Expect("尝试激活头顶泡泡对话，但是对话拥有者为空！");
    // Stays installed to the end of the test; the later dialogue with an id has only one, which
    // takes no draw.
    ScriptedDraws draws({0.9});
    EXPECT_EQ(bubble.Execute(nullptr, nullptr), InteractResultTypeEnum::FailedAndDeActiveSelf);
    EXPECT_EQ(draws.count, 1) << "the draw comes before the owner is checked";
    EXPECT_TRUE(bubble.started.empty());

    // A dialogue that ended while it started leaves the event idle, so the trigger may run it again.
    RecordingDialog instant;
    instant.endsAtOnce = true;
    instant.Load(Parse(document, R"(<e TriggerDialogType="1" DialogTargetID="7"/>)"));
    EXPECT_EQ(instant.Execute(nullptr, owner.get()), InteractResultTypeEnum::Success);
    // The end arrives before Execute has finished, so Execute must not mark the event as busy
    // afterwards.
    EXPECT_FALSE(instant.IsExecuting());
    EXPECT_EQ(instant.Execute(nullptr, owner.get()), InteractResultTypeEnum::Success);
    EXPECT_EQ(instant.started, (std::vector<std::int32_t>{7, 7}));

    RecordingDialog unknownKind;
    // A dialogue kind without a handler starts nothing, yet counts as a success and leaves the
    // event idle.
    unknownKind.Load(Parse(document, R"(<e TriggerDialogType="5"/>)"));
    EXPECT_EQ(unknownKind.Execute(nullptr, owner.get()), InteractResultTypeEnum::Success);
    EXPECT_FALSE(unknownKind.IsExecuting());
}

TEST(TriggerEvents, BattleKindSucceedsUnlessAnotherBattleRuns)
{
    pugi::xml_document document;
    AcceptingBattle battle;
    battle.Load(Parse(document, R"(<e m_newBattleSceneStageID="3001" BattleVoiceOverIDList="8,9"/>)"));
    EXPECT_EQ(battle.Execute(nullptr, nullptr), InteractResultTypeEnum::Success);
    ASSERT_NE(battle.asked, nullptr);
    EXPECT_EQ(battle.asked->TurnedBaseBattleStageID, 3001);
    EXPECT_EQ(battle.asked->BattleVoiceOverIDList, (std::vector<std::int32_t>{8, 9}));
    // Unlike a dialogue, a battle does not keep its event executing after the start.
    EXPECT_FALSE(battle.IsExecuting());

    const struct {
        bool accepts, anotherRuns;
        InteractResultTypeEnum result;
    } cases[] = {{false, false, InteractResultTypeEnum::Success},
                 {false, true, InteractResultTypeEnum::Failed},
                 {true, true, InteractResultTypeEnum::Success}};

    for (const auto& c : cases) {
        battle.accepts = c.accepts;
        battle.anotherRuns = c.anotherRuns;
        EXPECT_EQ(battle.Execute(nullptr, nullptr), c.result) << c.accepts << c.anotherRuns;
    }
}

TEST(TriggerEvents, MapPointChecksItsOperationAndStillSucceeds)
{
    pugi::xml_document document;
    TriggerEventForMapCustomID point;
    point.Load(Parse(document, R"(<e MapPointOperationType="3"/>)"));
    // 3 matches no operation: it is logged, but the trigger still sees a success.
    Testing::LogWatch::Current().Expect("操作枚举没有处理函数，枚举类型是：3");
    EXPECT_EQ(point.Execute(nullptr, nullptr), InteractResultTypeEnum::Success);
    // A known operation gives the same answer, and no message is expected for it.
    point.m_operatType = ValueOperationTypeEnum::Sub;
    EXPECT_EQ(point.Execute(nullptr, nullptr), InteractResultTypeEnum::Success);
}

TEST(TriggerDescriptors, CloneOnlyIntoTheirOwnClassOrBelow)
{
    const NFTriggerBase base;
    NFTriggerByClick byClick;
    NFTriggerBase baseTarget;
    // The target must be of the source's class or of one derived from it. A base copies into a
    // derived target, and a descriptor may even be its own target.
    EXPECT_NO_THROW(base.GetClone(byClick));
    EXPECT_NO_THROW(byClick.GetClone(byClick));
    // The other way round the cast of the target fails and throws, as a base object has no room
    // for the derived part.
    EXPECT_THROW(byClick.GetClone(baseTarget), std::bad_cast);
    NFLocationDataProviderBase location;
    NFOperatDataProviderBase operat;
    EXPECT_NO_THROW(operat.GetClone(location));
    EXPECT_THROW(location.GetClone(operat), std::bad_cast);
}

TEST(TriggerEvents, BattleKindSucceedsWithoutARunningStage)
{
    // Uses the real start hook instead of the double: with no stage running the battle cannot
    // begin, but none is running either, so the answer is Success as in the refused case above.
    TriggerEventForTurnbasedBattle battle;
    battle.m_newBattleSceneStageID = 3001;
    EXPECT_EQ(battle.Execute(nullptr, nullptr), InteractResultTypeEnum::Success);
}
