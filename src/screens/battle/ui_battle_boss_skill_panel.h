#pragma once

#include "ui/ui_handler.h"

#include <memory>
#include <vector>

class BaseActor;
class BattleSkill;

namespace Engine {
class Button;
class Image;
class Text;
} // namespace Engine

/// One skill of the boss skill panel: icon, name, active or passive marker and description.
class UIBattleBossSkillItem : public UIHandler {
public:
    void OnInit() override {}

    void OnAutoInit() override;

    /// Hides the row for a missing skill or a skill without its table row.
    void Refresh(const std::shared_ptr<BattleSkill>& skill);
    void SetLineVisible(bool visible);

private:
    Engine::Handle<Engine::Image> mSkillIcon;
    Engine::Handle<Engine::Text> mSkillName;
    Engine::Handle<Engine::Text> mSkillInfo;
    Engine::Handle<Engine::Node> mLine;
    Engine::Handle<Engine::Node> mPositiveTypeIcon;
    Engine::Handle<Engine::Node> mPassiveTypeIcon;
};

/// The skills of a tapped boss, its normal attacks left out, one row each; the last row has no separator. The
/// panel hides itself once the battle stops or the boss dies; its background tap closes it and the detail panel.
class UIBattleBossSkillPanel : public UIHandler {
public:
    void OnInit() override {}

    void OnAutoInit() override;
    void OnUpdate() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Hides the panel for a missing actor or one without skills.
    void Refresh(BaseActor* actor);

    const std::vector<std::shared_ptr<UIBattleBossSkillItem>>& Rows() const { return mSkillList; }

    /// Rows in use: the rest of `Rows` are hidden.
    std::size_t ShownRowCount() const { return mShownCount; }

private:
    std::shared_ptr<UIBattleBossSkillItem> mBossSkillItemSample;
    Engine::Handle<Engine::Node> mSkillItemGrid;
    Engine::Handle<Engine::Button> mClickBG;
    std::weak_ptr<BaseActor> mOwnerActor;
    std::vector<std::shared_ptr<UIBattleBossSkillItem>> mSkillList;
    std::size_t mShownCount = 0;
};
