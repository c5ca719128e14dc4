/*
 * Fills and drives the list of a boss's skills during a turn-based battle. The panel's Refresh
 * takes the actor, gathers its non-attack skills and has a row item filled for each; the item then
 * reads its texts and icon from the skill's table row. The panel keeps a weak reference to the
 * boss, which OnUpdate checks on each call to decide whether to hide. Refresh needs the handles
 * bound by OnAutoInit.
 */
#include "screens/battle/ui_battle_boss_skill_panel.h"

#include "actor/base_actor.h"
#include "battle/combat/battle_skill.h"
#include "core/event/event_define.h"
#include "core/event/event_manager.h"
#include "data/tables/rows/skill_table.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "screens/battle/hud_data.h"
#include "screens/battle/ui_battle_buff_panel.h"
#include "ui/utility/ui_utility.h"

void UIBattleBossSkillItem::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mSkillIcon = GetComByTag<Engine::Image>("SkillIcon");
    mSkillName = GetComByTag<Engine::Text>("SkillName");
    mSkillInfo = GetComByTag<Engine::Text>("SkillInfo");
    mLine = GetBindObject("Line");
    mPositiveTypeIcon = GetBindObject("PositiveTypeIcon");
    mPassiveTypeIcon = GetBindObject("PassiveTypeIcon");
}

void UIBattleBossSkillItem::Refresh(const std::shared_ptr<BattleSkill>& skill)
{
    if (skill == nullptr || skill->table == nullptr) {
        Hide();
        return;
    }
    const CSVSkill& row = *skill->table;
    UIUtility::SetImage(mSkillIcon, row.SkillIcon(), false, 0.0f, true);
    if (mSkillName) {
        mSkillName->SetContent(row.Name());
    }
    // Any type other than PassiveSkill gets the positive marker, so exactly one of the two markers
    // is on when both are bound.
    const bool passive = row.SkillType() == static_cast<std::int32_t>(ESkillType::PassiveSkill);
    if (mPassiveTypeIcon) {
        mPassiveTypeIcon->SetActive(passive);
    }
    if (mPositiveTypeIcon) {
        mPositiveTypeIcon->SetActive(!passive);
    }
    UIUtility::FormatDescription(row.SkillInfo(), row.SkillInfoNum, mSkillInfo);
}

void UIBattleBossSkillItem::SetLineVisible(bool visible)
{
    if (mLine) {
        mLine->SetActive(visible);
    }
}

void UIBattleBossSkillPanel::OnAutoInit()
{
    UIHandler::OnAutoInit();
    mBossSkillItemSample = GetUIHandlerByTag<UIBattleBossSkillItem>("BossSkillItemSample");
    mSkillItemGrid = GetBindObject("SkillItemGrid");
    mClickBG = GetComByTag<Engine::Button>("ClickBG");
}

void UIBattleBossSkillPanel::Refresh(BaseActor* actor)
{
    if (actor == nullptr || actor->AgentSkill == nullptr) {
        Hide();
        return;
    }
    // For an actor that no shared_ptr owns, weak_from_this gives an empty reference where
    // shared_from_this would throw; OnUpdate then hides the panel.
    mOwnerActor = actor->weak_from_this();
    const std::shared_ptr<PlayerSkillAgent> agent = actor->AgentSkill;
    // Attacks are left out before the fill: a filtered index would leave its row showing an earlier boss's skill.
    std::vector<std::shared_ptr<BattleSkill>> skills;
    for (const auto& [id, skill] : agent->GetSkillMap()) {
        if (skill != nullptr && skill->SkillType() != ESkillType::Attack) {
            skills.push_back(skill);
        }
    }
    mShownCount = skills.size();
    const auto count = static_cast<std::int32_t>(skills.size());
    // The callback borrows the local skills vector, so it must not be kept beyond this call. With
    // 3 skills, rows 0 and 1 show their line and row 2 does not, since 2 + 1 < 3 is false.
    UIUtility::FillListWithCloneForUIHandler<UIBattleBossSkillItem>(
        mBossSkillItemSample, mSkillItemGrid, count, mSkillList,
        [&skills, count](std::int32_t i, const std::shared_ptr<UIBattleBossSkillItem>& row) {
            row->Refresh(skills[static_cast<std::size_t>(i)]);
            row->SetLineVisible(i + 1 < count);
        },
        {});
}

void UIBattleBossSkillPanel::OnUpdate()
{
    // Locking once keeps the boss alive through the IsDie check; a destroyed boss yields null. No
    // close event goes out here, unlike on a background tap.
    const std::shared_ptr<BaseActor> boss = mOwnerActor.lock();
    if (!IsTurnBattleRunning() || boss == nullptr || boss->IsDie()) {
        Hide();
    }
}

void UIBattleBossSkillPanel::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    if (tag == "ClickBG") {
        Hide();
        EventManager::Instance().NotifyEvent(EventDefine::OnCloseBossSkillPanel);
    }
}
