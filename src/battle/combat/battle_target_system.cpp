/*
 * Turns the objective text of a stage into rule objects and judges them into a bit mask. The text
 * is cut at semicolons into objectives and at commas into integers; the first integer picks the
 * rule class, whose Init then stores the parameters and fills in the description. For judging, a
 * context of pointers into the running stage manager is handed to one rule after another, and a
 * met rule sets the bit of its position in TargetList, so that order fixes the meaning of the
 * mask. The skill-use rules remember a failure between calls, so the same objects must be kept for
 * as long as a battle is judged.
 */
#include "battle/combat/battle_target_system.h"

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "battle/combat/battle_skill.h"
#include "battle/stage_base.h"
#include "battle/stage_manager.h"
#include "core/debug.h"
#include "core/global/global.h"
#include "data/tables/csv_helper.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/stage_tables.h"
#include "data/tables/rows/system_tables.h"
#include "engine/base/format.h"
#include "engine/base/number_text.h"
#include "engine/base/utf8.h"
#include "map/map_logic_agent.h"

#include <algorithm>

namespace {

/// Comparisons of a map-event-point objective.
enum class Comparison : std::int32_t { GT = 0, LT = 1, EQ = 2, GTOEQ = 3, LTOEQ = 4, Multiple = 5 };

/// The current value of a map event point on the running stage; 0 when there is none.
std::int32_t MapEventPointValue(std::int32_t pointId)
{
    const std::shared_ptr<StageManager>& stage = Global::GlobalStageManager();
    const MapLogicAgent* agent = stage ? stage->GetMapLogicAgent() : nullptr;
    return agent != nullptr ? agent->GetMapEventPoint(pointId) : 0;
}

/// Parameters counted from 1: p1 is the first after the kind.
std::int32_t Param(const std::vector<std::int32_t>& values, std::size_t index)
{
    // Index 0 is the kind itself. A missing index reads as 0, which lets the row lookup and the
    // error log work on an empty list.
    return index < values.size() ? values[index] : 0;
}

// Met when no hero is below mValue percent of its maximum HP. With mValue 50 and a maximum of 301,
// 150 HP fails (15000 < 15050) and 151 HP passes (15100).
class BattleTargetHeroHp final : public BattleTargetData {
public:
    void Init(const std::vector<std::int32_t>& values) override
    {
        // The base Init has to run first: HasParameters reads mValues and FormatDes rewrites Des,
        // and both are set there.
        BattleTargetData::Init(values);
        if (HasParameters(2, true)) {
            mValue = values[1];
            FormatDes(std::to_string(mValue));
        }
    }

    bool IsComplete(const BattleTargetContext& context) override
    {
        if (context.heroes == nullptr) {
            return false;
        }
        bool any = false;
        for (BaseActor* hero : *context.heroes) {
            if (hero == nullptr) {
                continue;
            }
            any = true;
            // Products in 64 bits: a large HPMax would wrap in 32 and invert the test.
            if (static_cast<std::int64_t>(hero->HP()) * 100 < static_cast<std::int64_t>(mValue) * hero->MaxHP()) {
                return false;
            }
        }
        // A list that is empty or holds only null entries does not count as a success.
        return any;
    }

    std::int32_t mValue = 0;
};

class BattleTargetTurnCount final : public BattleTargetData {
public:
    void Init(const std::vector<std::int32_t>& values) override
    {
        BattleTargetData::Init(values);
        if (HasParameters(2, false)) {
            mValue = values[1];
            FormatDes(std::to_string(mValue));
        }
    }

    // The limit is exclusive: with mValue 10 the objective holds at turn 9 and is lost at turn 10.
    bool IsComplete(const BattleTargetContext& context) override { return context.turnCount < mValue; }

    std::int32_t mValue = 0;
};

class BattleTargetNoDie final : public BattleTargetData {
public:
    bool IsComplete(const BattleTargetContext& context) override
    {
        if (context.heroes == nullptr || context.heroes->empty()) {
            return false;
        }
        // Null entries are passed over, so one dead hero is what breaks the objective; a missing
        // one does not.
        return std::none_of(context.heroes->begin(), context.heroes->end(),
                            [](BaseActor* hero) { return hero != nullptr && hero->IsDie(); });
    }
};

/// Fails for good at the first evaluation that sees a used active skill (with `HealOnly`, a healing one).
template <bool HealOnly>
class BattleTargetSkillUse final : public BattleTargetData {
public:
    bool IsComplete(const BattleTargetContext& context) override
    {
        // A failure is remembered, so it stands even if the list of used skills is emptied later.
        // Without a list the result so far is returned unchanged.
        if (!mIsComplete || context.usedActiveSkills == nullptr) {
            return mIsComplete;
        }
        for (const auto& skill : *context.usedActiveSkills) {
            // Without HealOnly the test is true before the skill is looked at, so even a null
            // entry counts as a use. With it, a null entry is ignored.
            if (!HealOnly || (skill != nullptr && skill->AttackType() == ESkillAttackType::Heal)) {
                mIsComplete = false;
                break;
            }
        }
        return mIsComplete;
    }

    bool mIsComplete = true;
};

using BattleTargetDoNotUseHealSkill = BattleTargetSkillUse<true>;
using BattleTargetDoNotUseActiveSkill = BattleTargetSkillUse<false>;

class BattleTargetCheckIsHaveHero final : public BattleTargetData {
public:
    void Init(const std::vector<std::int32_t>& values) override
    {
        BattleTargetData::Init(values);
        if (!HasParameters(3, true)) {
            return;
        }
        // Parameter 1 tells whether the hero must be present (non-zero) or absent (0), and
        // parameter 2 is the role id looked for.
        mIsHave = values[1] != 0;
        mRoleId = values[2];
        std::string text = mIsHave ? "有" : "没有";
        // If the role has no row, the description is filled with the bare word for having or not
        // having.
        if (const auto role = CSVRole::Get(CSVHelper::GetKey(mRoleId), true)) {
            text += role->Name();
        }
        FormatDes(text);
    }

    bool IsComplete(const BattleTargetContext& context) override
    {
        if (context.heroes != nullptr) {
            for (BaseActor* hero : *context.heroes) {
                // Only actors whose data is BattleHeroData with a table row can match; others are
                // skipped by the failed cast or the null check.
                const auto data = hero != nullptr ? std::dynamic_pointer_cast<BattleHeroData>(hero->Data) : nullptr;
                if (data != nullptr && data->TableData != nullptr && data->TableData->RoleID() == mRoleId) {
                    return mIsHave;
                }
            }
        }
        // No match was found, which also covers a null hero list: an "absent" objective is then
        // met and a "present" one is not.
        return !mIsHave;
    }

    bool mIsHave = false;
    std::int32_t mRoleId = 0;
};

class BattleTargetCheckTurnMonsterDieNum final : public BattleTargetData {
public:
    void Init(const std::vector<std::int32_t>& values) override
    {
        BattleTargetData::Init(values);
        if (HasParameters(2, false)) {
            mValue = values[1];
            FormatDes(std::to_string(mValue));
        }
    }

    bool IsComplete(const BattleTargetContext& context) override
    {
        if (context.turnMonsterDieNum == nullptr) {
            return false;
        }
        // The count must be reached within a single entry; entries are not added up. With mValue
        // 3, entries of 2 and 2 fail, while one entry of 3 is enough.
        return std::any_of(context.turnMonsterDieNum->begin(), context.turnMonsterDieNum->end(),
                           [this](const auto& entry) { return entry.second >= mValue; });
    }

    std::int32_t mValue = 0;
};

// Compares a map event point with a fixed value. Here the first parameter is both the kind and the
// point id, so "1001,5,3" means that point 1001 must be at least 5 (3 is GTOEQ).
class BattleTargetMapEventPoint final : public BattleTargetData {
public:
    void Init(const std::vector<std::int32_t>& values) override
    {
        BattleTargetData::Init(values);
        if (HasParameters(3, false)) {
            mMapEventPointId = values[0];
            mValue = values[1];
            mComparisonType = values[2];
            FormatDes(std::to_string(mValue));
        }
    }

    bool IsComplete(const BattleTargetContext& context) override
    {
        // Calling an empty std::function would throw, so a context without the callback reads the
        // point as 0.
        const std::int32_t v = context.mapEventPoint ? context.mapEventPoint(mMapEventPointId) : 0;
        switch (static_cast<Comparison>(mComparisonType)) {
        case Comparison::GT:
            return v > mValue;
        case Comparison::LT:
            return v < mValue;
        case Comparison::EQ:
            return v == mValue;
        case Comparison::GTOEQ:
            return v >= mValue;
        case Comparison::LTOEQ:
            return v <= mValue;
        case Comparison::Multiple:
            // The check on mValue comes first because a remainder by 0 is undefined. A point value
            // of 0 counts as a multiple, so the objective is met at 0 as well.
            return mValue >= 1 && v % mValue == 0;
        }
        // A comparison code outside the enum ends here and is never met.
        return false;
    }

    std::string GetDes() const override
    {
        if (!mShowProcess) {
            return Des;
        }
        try {
            // The progress is read from the running stage at each call and not from a context, so
            // without a stage it shows 0. A description "X" with point value 3 and mValue 5 gives
            // "X(3/5)". Des itself stays unchanged, so repeated calls do not pile up.
            return Engine::Format("{0}({1}/{2})", Des, MapEventPointValue(mMapEventPointId), mValue);
        } catch (const Engine::FormatError& error) {
            Debug::LogError("Objective description \"{}\" cannot be formatted: {}", Des, error.what());
            return Des;
        }
    }

    std::int32_t mComparisonType = 0;
    std::int32_t mMapEventPointId = 0;
    std::int32_t mValue = 0;
};

/// The fields of one objective; false when one is not an integer.
bool ParseFields(std::string_view piece, std::vector<std::int32_t>& values)
{
    // The caller reuses one vector for successive objectives, so the fields of the previous one
    // must go. After a false return the vector holds only the fields read before the bad one.
    values.clear();
    for (const std::string_view field : Engine::Utf8::Split(piece, ",")) {
        const auto value = Engine::ParseInteger<std::int32_t>(field);
        if (!value) {
            return false;
        }
        values.push_back(*value);
    }
    return true;
}

} // namespace

// --- BattleTargetData ---

void BattleTargetData::Init(const std::vector<std::int32_t>& values)
{
    // A copy is needed because the parsing loops overwrite their vector for the next objective.
    mValues = values;
    // Without a row Des stays as it was, empty for a new object, and FormatDes then has nothing to
    // fill.
    if (const auto row = CSVStageTarget::Get(CSVHelper::GetKey(Param(values, 0)), true)) {
        Des = row->StrDesc();
        mShowProcess = row->ShowProcess();
    }
}

// Builds the context and hands over to the virtual overload. The derived classes override only
// that overload, which hides this one in them, so call it through a BattleTargetData pointer or
// reference as GetCompleteMask does.
bool BattleTargetData::IsComplete()
{
    const std::shared_ptr<StageManager>& manager = Global::GlobalStageManager();
    if (manager == nullptr) {
        return false;
    }
    // The context only borrows the manager's containers, so it must not outlive this call. Without
    // a controlled user heroes stays null, and each rule decides what that means.
    BattleTargetContext context;
    if (manager->ControlUser() != nullptr) {
        context.heroes = &manager->ControlUser()->BattleHeroList;
    }
    context.turnCount = manager->TurnCount;
    context.usedActiveSkills = &manager->UseActiveSkillList;
    context.turnMonsterDieNum = &manager->TurnMonsterDieNum;
    context.mapEventPoint = MapEventPointValue;
    return IsComplete(context);
}

bool BattleTargetData::HasParameters(std::size_t count, bool blankAfterComma) const
{
    // The count includes the kind, so 2 means the kind and one value; surplus parameters are
    // accepted. The flag blankAfterComma only chooses between two spellings of the log text.
    if (mValues.size() >= count) {
        return true;
    }
    Debug::LogError("{}{}StageTarget中Id为{}的数据量",
                    blankAfterComma ? "所需的数据不足， 数据量 = " : "所需的数据不足，数据量 = ", mValues.size(),
                    Param(mValues, 0));
    return false;
}

void BattleTargetData::FormatDes(const std::string& value)
{
    if (Des.empty()) {
        return;
    }
    try {
        // The template is replaced by its filled text, so the placeholder is gone afterwards. If
        // formatting throws, the assignment never happens and Des keeps the template.
        Des = Engine::Format(Des, value);
    } catch (const Engine::FormatError& error) {
        Debug::LogError("Objective description \"{}\" cannot be formatted: {}", Des, error.what());
    }
}

// --- BattleTargetSystem ---

BattleTargetSystem::BattleTargetSystem(StageManager* stageManager) : mStageManager(stageManager)
{
    Init();
}

void BattleTargetSystem::Init()
{
    if (mStageManager == nullptr || mStageManager->CurrentStageData() == nullptr) {
        return;
    }
    ParseStage(mStageManager->CurrentStageData()->StageId);
}

// Appends to TargetList without clearing it, so parsing a second time adds further objectives and
// shifts no existing bit.
void BattleTargetSystem::ParseStage(std::int32_t stageId)
{
    const auto row = CSVStage::GetStage(stageId);
    if (row == nullptr || row->BattleTarget().empty()) {
        return;
    }
    std::vector<std::int32_t> values;
    for (const std::string_view piece : Engine::Utf8::Split(row->BattleTarget(), ";")) {
        if (!ParseFields(piece, values)) {
            Debug::LogError("战斗三星目标参数配置错误，StageId = {}", stageId);
            return;
        }
        // An unknown kind is skipped quietly, so later objectives move down one bit; the mask is on the wire.
        if (auto target = CreateBattleTargetData(values)) {
            TargetList.push_back(std::move(target));
        }
    }
}

// Once the manager is dropped, Init returns early; ParseStage can still be called directly with a
// stage id.
void BattleTargetSystem::CleanData()
{
    mStageManager = nullptr;
    TargetList.clear();
}

std::shared_ptr<BattleTargetData> BattleTargetSystem::CreateBattleTargetData(const std::vector<std::int32_t>& values)
{
    if (values.empty()) {
        Debug::LogError("错误，请检查参数");
        return nullptr;
    }
    std::shared_ptr<BattleTargetData> target;
    const std::int32_t kind = values[0];
    // Kinds up to 999 go through the enum, and 1000 is the first value taken as a map event point
    // id.
    if (kind > 999) {
        target = std::make_shared<BattleTargetMapEventPoint>();
    } else {
        switch (static_cast<BattleTargetType>(kind)) {
        case BattleTargetType::HP:
            target = std::make_shared<BattleTargetHeroHp>();
            break;
        case BattleTargetType::TurnCount:
            target = std::make_shared<BattleTargetTurnCount>();
            break;
        case BattleTargetType::NoDie:
            target = std::make_shared<BattleTargetNoDie>();
            break;
        case BattleTargetType::DoNotUseHealSkill:
            target = std::make_shared<BattleTargetDoNotUseHealSkill>();
            break;
        case BattleTargetType::DoNotUseActiveSkill:
            target = std::make_shared<BattleTargetDoNotUseActiveSkill>();
            break;
        case BattleTargetType::CheckIsHaveHero:
            target = std::make_shared<BattleTargetCheckIsHaveHero>();
            break;
        case BattleTargetType::CheckTurnMonsterDieNum:
            target = std::make_shared<BattleTargetCheckTurnMonsterDieNum>();
            break;
        default:
            return nullptr;
        }
    }
    // Init is virtual and so runs after construction, when the derived version is reached. Too few
    // parameters are only logged: the object is still returned with default values and keeps its
    // place in the mask.
    target->Init(values);
    return target;
}

std::optional<BattleTargetSystem::TargetDataList>
BattleTargetSystem::CreateBattleTargetDataList(const std::string& text)
{
    if (text.empty()) {
        Debug::LogError("字符串是空的，请检查代码！");
        return std::nullopt;
    }
    TargetDataList list;
    std::vector<std::int32_t> values;
    for (const std::string_view piece : Engine::Utf8::Split(text, ";")) {
        if (!ParseFields(piece, values)) {
            Debug::LogError("战斗三星目标参数配置错误");
            // Unlike ParseStage, a bad field discards the objectives already built, so the caller
            // gets a whole list or none.
            return std::nullopt;
        }
        if (auto target = CreateBattleTargetData(values)) {
            list.push_back(std::move(target));
        }
    }
    return list;
}

std::uint32_t BattleTargetSystem::GetCompleteMask()
{
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < TargetList.size(); ++i) {
        if (TargetList[i]->IsComplete()) {
            // The remainder keeps the shift below 32, beyond which it would be undefined;
            // objective 32 therefore shares bit 0. With objectives 0 and 2 met the mask is 1 | 4 =
            // 5.
            mask |= 1u << (i % 32);
        }
    }
    return mask;
}

// Judges the same objects as the other overload, so a skill-use failure seen with this context
// also shows in later masks.
std::uint32_t BattleTargetSystem::GetCompleteMask(const BattleTargetContext& context)
{
    std::uint32_t mask = 0;
    for (std::size_t i = 0; i < TargetList.size(); ++i) {
        if (TargetList[i]->IsComplete(context)) {
            mask |= 1u << (i % 32);
        }
    }
    return mask;
}
