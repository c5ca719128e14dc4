/*
 * Runs dialogue events directly and checks when they fire, when they stay armed and what they
 * change. Small subclasses count runs and recoveries, and an actor backed by a map stands in for
 * the controlled hero. The attribute tests reach that actor through the global battle instance,
 * which the fixture installs before each test and removes afterwards. An event is used up by its
 * first run, except where a condition fails or no stage exists. The last test drives a
 * DialogEffectCtrl through rising progress values and then hands it an empty line.
 */
#include "actor/base_actor.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/global/global.h"
#include "dialogue/dialog_effect_ctrl.h"
#include "dialogue/dialog_events.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace GDialog;

namespace {

/// An event that counts its runs.
class CountingEvent : public BaseDialogTriggerEvent {
public:
    DialogTriggerEventTypeEnum GetEventType() const override { return DialogTriggerEventTypeEnum::CustomMapIDValue; }

    int runs = 0;

protected:
    void OnExecute(const DialogEventArgs& /*args*/) override { ++runs; }
};

/// An effect event that records the screen it was handed and its runs.
class CountingEffect : public BaseDialogEffectEvent {
public:
    DialogTriggerEventTypeEnum GetEventType() const override { return DialogTriggerEventTypeEnum::WhiteEffect; }

    void Recover() override { ++recovers; }

    int runs = 0;
    int recovers = 0;

protected:
    void OnExecute(const DialogEventArgs& /*args*/) override { ++runs; }
};

/// An actor whose attributes live in a map.
class AttributeActor : public BaseActor {
public:
    std::int32_t GetAttribute(EAttributeType type) const override
    {
        // Uses find because the method is const and operator[] would insert. An attribute that was
        // not set reads as 0.
        const auto found = values.find(type);
        return found != values.end() ? found->second : 0;
    }

    void SetAttribute(EAttributeType type, std::int32_t value) override { values[type] = value; }

    std::int32_t GetLayer() const override { return 0; }

    std::map<EAttributeType, std::int32_t> values;
};

/// A running stage manager controlling one actor.
class AttributeChange : public testing::Test {
protected:
    void SetUp() override
    {
        // A stage made without its row says so.
        Testing::LogWatch::Current().Expect("Stage 表 key 0 出错了");
        manager = std::make_shared<StageManager>(std::make_shared<StageData>());
        Global::SetBattleInstance(manager);
        manager->SetControlActor(&hero);
    }

    void TearDown() override
    {
        // The actor is detached while it still exists, and the global instance is cleared so that
        // tests outside this fixture find no stage.
        manager->SetControlActor(nullptr);
        Global::SetBattleInstance(nullptr);
    }

    std::shared_ptr<StageManager> manager;
    // Declared after manager and therefore destroyed before it, which is why TearDown takes it out
    // of the manager first.
    AttributeActor hero;
};

} // namespace

TEST(DialogEvents, AnEventRunsOnceUntilRearmed)
{
    CountingEvent event;
    int ends = 0;
    event.Execute([&ends]() { ++ends; }, {});
    // The event is already used up, so this call neither runs it nor replaces the stored end
    // callback with the empty one.
    event.Execute({}, {});
    EXPECT_EQ(event.runs, 1);
    EXPECT_FALSE(event.IsActive);
    event.NotifyEnd();
    EXPECT_EQ(ends, 1) << "the first execution's callback is kept";
    // Arms the event again; without this the next Execute would be ignored like the second one.
    event.SetActive();
    event.Execute({}, {});
    EXPECT_EQ(event.runs, 2);
}

TEST(DialogEvents, FlowEventsNeedTheirArguments)
{
    Testing::LogWatch::Current().Expect("尝试继续对话，但是传入的数据为空！");
    // Executed without a dialogue handler, the event logs the problem but still counts as spent.
    // That differs from a failed attribute condition, which leaves the event active.
    DialogTriggerContinue next;
    next.Execute({}, {});
    EXPECT_FALSE(next.IsActive) << "used up although it could not continue";
    EXPECT_EQ(Testing::LogWatch::Current().Count("尝试继续对话"), 1);

    // A jump needs the four arguments of a choice; with fewer it does nothing and reads no file.
    DialogTriggerJumpDialogGroup jump;
    jump.GroupID = 3;
    // One argument, itself null, in place of four: the event must notice the short list before it
    // uses any entry.
    jump.Execute({}, {static_cast<UIDialogGroupHandler*>(nullptr)});
    EXPECT_FALSE(jump.IsActive);
}

TEST(DialogEvents, FactoriesMakeKnownKindsOnly)
{
    Testing::LogWatch::Current().Expect("枚举没有对应的生成函数，枚举是：");
    // Each created event must report the number it was requested by, so the factory and the event
    // classes cannot drift apart. 0 and 7 lie just outside the known range and give null.
    for (int type = 1; type <= 6; ++type) {
        const auto event = TriggerDialogEventFactory::GetDialogTriggerInstance(type);
        ASSERT_NE(event, nullptr) << type;
        EXPECT_EQ(static_cast<int>(event->EventType()), type);
    }
    EXPECT_EQ(TriggerDialogEventFactory::GetDialogTriggerInstance(0), nullptr);
    EXPECT_EQ(TriggerDialogEventFactory::GetDialogTriggerInstance(7), nullptr);
    // Role effects have a numbering of their own, from 1 to 3, separate from the event types
    // above.
    for (int type = 1; type <= 3; ++type) {
        EXPECT_EQ(RoleEffectFactory::GetRoleEffect(type)->roleEffectType(), type);
    }
    EXPECT_EQ(RoleEffectFactory::GetRoleEffect(4), nullptr);
}

TEST(DialogEvents, ChangedValueByOperationAndValueType)
{
    using Op = ValueOperationTypeEnum;
    using Kind = TargetValueTypeEnum;

    // A percentage is a share of the current value, cut toward zero before it is applied. Ten
    // percent of 55 is 5, so Add gives 60 and Sub gives 50. For -55 the share is -5, and
    // subtracting it gives -50. Add stops at the 32-bit maximum: 2147483600 + 100 would pass
    // 2147483647, so that limit is returned instead of a wrapped negative number.
    const struct {
        Op op;
        Kind kind;
        std::int32_t value, amount, expected;
    } cases[] = {
        {Op::DirectChange, Kind::Count, 55, 10, 10}, {Op::DirectChange, Kind::Percentage, 55, 10, 5},
        {Op::Add, Kind::Count, 55, 10, 65},          {Op::Add, Kind::Percentage, 55, 10, 60},
        {Op::Sub, Kind::Count, 31, 30, 1},           {Op::Sub, Kind::Percentage, 55, 10, 50},
        {Op::Sub, Kind::Percentage, -55, 10, -50},   {Op::Add, Kind::Count, 2147483600, 100, 2147483647},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(DialogTriggerEventForAttributeChange::ChangedValue(c.op, c.kind, c.value, c.amount), c.expected)
            << static_cast<int>(c.op) << "/" << static_cast<int>(c.kind) << " of " << c.value << " by " << c.amount;
    }
}

TEST_F(AttributeChange, SubtractingAllTheHpFailsWithAMention)
{
    DialogTriggerEventForAttributeChange event;
    // Only the operation and the amount are set. The results below show that the event otherwise
    // works on HP and takes the amount as a plain count.
    event.TargetOperation = ValueOperationTypeEnum::Sub;
    event.TargetValueNum = 30;
    // 30 - 30 would leave 0, which the event refuses: HP stays untouched and a warning is logged.
    hero.values[EAttributeType::HP] = 30;
    event.Execute({}, {});
    EXPECT_TRUE(event.IsActive) << "a failed condition keeps the event for a later try";
    EXPECT_EQ(hero.values[EAttributeType::HP], 30);
    EXPECT_EQ(Testing::LogWatch::Current().Count("当前条件未能满足，真可惜！", Engine::LogChannel::Warning), 1);

    // One point more is enough, since 31 - 30 leaves 1. The same event object succeeds because the
    // failed attempt did not use it up.
    hero.values[EAttributeType::HP] = 31;
    event.Execute({}, {});
    EXPECT_FALSE(event.IsActive);
    EXPECT_EQ(hero.values[EAttributeType::HP], 1);
}

TEST_F(AttributeChange, AnOperationWithoutARuleChangesNothing)
{
    Testing::LogWatch::Current().Expect("错误的类型：5");
    DialogTriggerEventForAttributeChange event;
    event.TargetOperation = ValueOperationTypeEnum::Add;
    // 5 is not a known value type, so no new amount can be worked out and HP must keep its 40.
    event.TargetValueType = static_cast<TargetValueTypeEnum>(5);
    event.TargetValueNum = 10;
    hero.values[EAttributeType::HP] = 40;
    event.Execute({}, {});
    EXPECT_EQ(hero.values[EAttributeType::HP], 40);

    Testing::LogWatch::Current().Expect("错误的类型，没有对应的操作，类型是：3");
    Testing::LogWatch::Current().Expect("无效的类型：3");
    DialogTriggerEventForAttributeChange unknownOperation;
    // An unknown operation counts as a condition that was not met, so the event remains active in
    // addition to changing nothing.
    unknownOperation.TargetOperation = static_cast<ValueOperationTypeEnum>(3);
    unknownOperation.Execute({}, {});
    EXPECT_TRUE(unknownOperation.IsActive);
    EXPECT_EQ(hero.values[EAttributeType::HP], 40);
}

TEST(DialogEvents, WithoutAStageAnAttributeChangeWaits)
{
    // With no battle instance there is no actor to change. The event stays armed instead of being
    // spent on nothing.
    DialogTriggerEventForAttributeChange event;
    event.Execute({}, {});
    EXPECT_TRUE(event.IsActive);
}

TEST(DialogEffectCtrl, OneDueEffectStartsPerUpdateAndTheLastLineRecovers)
{
    auto early = std::make_shared<CountingEffect>();
    auto late = std::make_shared<CountingEffect>();
    auto beyond = std::make_shared<CountingEffect>();
    early->TargetTriggerPercentage = 10;
    late->TargetTriggerPercentage = 10;
    beyond->TargetTriggerPercentage = 101;
    // The list mixes in a null and an event that is no effect; both must be passed over without
    // stopping the effects behind them.
    const std::vector<std::shared_ptr<BaseDialogTriggerEvent>> events = {nullptr, std::make_shared<CountingEvent>(),
                                                                         early, late, beyond};

    DialogEffectCtrl effects;
    effects.InitData(nullptr, events);
    effects.DoUpdate(5);
    EXPECT_EQ(early->runs + late->runs, 0);
    // Both effects set for 10 are due at 20, but only the first in list order starts. The second
    // has to wait for the next update, even though the progress does not move.
    effects.DoUpdate(20);
    EXPECT_EQ(early->runs, 1);
    EXPECT_EQ(late->runs, 0) << "one effect per update";
    effects.DoUpdate(20);
    EXPECT_EQ(late->runs, 1);
    effects.DoUpdate(100);
    // A progress of 120 is past the 101 asked for, and the effect still does not start, so values
    // above 100 gain nothing.
    effects.DoUpdate(120);
    EXPECT_EQ(beyond->runs, 0) << "due only above 100";

    // Loading the next line recovers the effects of the previous one. That includes the one that
    // never ran, so Recover must cope with an effect that was not started.
    effects.InitData(nullptr, {});
    EXPECT_EQ(early->recovers, 1);
    EXPECT_EQ(beyond->recovers, 1);
}
