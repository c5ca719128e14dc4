#pragma once

#include "ui/ui_handler.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class BaseActor;
class BaseBuff;
class BattleActor;

namespace Engine {
class Image;
class Text;
} // namespace Engine

/// One icon of a buff row, with the layer count from 2 layers on.
class UIBattleBuffItem : public UIHandler {
public:
    void OnAutoInit() override;
    void OnUpdate() override;

    /// Shows the buff's icon and count; nothing for a missing buff.
    void SetOwner(const std::shared_ptr<BaseBuff>& buff);
    /// Shows the layer count when it changed: hidden below 2.
    void UpdateLiveCountText();

    const std::shared_ptr<BaseBuff>& GetBuff() const { return mOwnerBuff; }

private:
    Engine::Handle<Engine::Image> mBuffIcon;
    Engine::Handle<Engine::Text> mBuffLayerCountText;
    std::shared_ptr<BaseBuff> mOwnerBuff;
    std::int32_t mLayerCount = 0;
};

/// The buffs of an actor marked for its HP bar or card, one icon each in ascending sort priority, kept in step
/// with the actor's buff agent. Items are reused, never destroyed while the row lives.
class UIBattleBuffPanel : public UIHandler {
public:
    void OnAutoInit() override;
    /// The first element is the owner; the row listens to its buff agent (alone: an earlier listener is dropped)
    /// and shows its current buffs.
    void SetUIData(const Engine::ValueList& data) override;
    void OnClose() override;

    void OnAddNewBuff(const std::shared_ptr<BaseBuff>& buff);
    void OnRemoveBuff(const std::shared_ptr<BaseBuff>& buff);

    const std::vector<std::shared_ptr<UIBattleBuffItem>>& ShownItems() const { return mActiveHandleList; }

private:
    using BuffDelegate = Engine::Delegate<void(const std::shared_ptr<BaseBuff>&)>;

    BuffDelegate AddHandler();
    BuffDelegate RemoveHandler();
    std::shared_ptr<UIBattleBuffItem> TakeItem();

    Engine::Handle<Engine::Node> mBuffItemGrid;
    std::shared_ptr<UIBattleBuffItem> mBattleItem;
    /// Held weakly: the panel sits on the actor's own bar.
    std::weak_ptr<BattleActor> mOwner;
    std::vector<std::shared_ptr<UIBattleBuffItem>> mActiveHandleList;
    std::deque<std::shared_ptr<UIBattleBuffItem>> mIdleHandlerQueue;
};

/// One entry of the detail panel's buff list: name, layers, turns left, icon and description.
class UIBattleDetialBuffItem : public UIHandler {
public:
    void OnAutoInit() override;
    /// Hides the entry for a missing buff.
    void Refresh(const std::shared_ptr<BaseBuff>& buff);

private:
    Engine::Handle<Engine::Image> mBuffIcon;
    Engine::Handle<Engine::Text> mBuffName;
    Engine::Handle<Engine::Text> mBuffCount;
    Engine::Handle<Engine::Text> mBuffLeftTime;
    Engine::Handle<Engine::Text> mBuffInfo;
};

/// The details of an inspected actor: name, HP as a fraction and a percentage, and the buffs marked for the
/// detail view. While shown it rebuilds itself each frame, and hides when the battle stops or the actor dies.
class UIBattleDetailInfoPanel : public UIHandler {
public:
    static constexpr std::int32_t kPermanentTurns = 101;

    void OnAutoInit() override;
    void OnInit() override;
    void OnUpdate() override;

    /// Hides the panel for a missing or dead actor.
    void Refresh(const std::shared_ptr<BaseActor>& actor);
    void Refresh(BaseActor* actor);
    void UpdateHP();
    void UpdateForBuff();

    const std::vector<std::shared_ptr<BaseBuff>>& ShownBuffs() const { return mBuffList; }

    const std::vector<std::shared_ptr<UIBattleDetialBuffItem>>& Entries() const { return mBuffItemList; }

private:
    std::shared_ptr<BaseActor> mOwnerActor;
    std::shared_ptr<UIBattleDetialBuffItem> mBuffItemSample;
    Engine::Handle<Engine::Node> mBuffItemGrid;
    Engine::Handle<Engine::Text> mBattleActorName;
    Engine::Handle<Engine::Text> mActorBloodValue;
    Engine::Handle<Engine::Text> mActorBloodPercentage;
    Engine::Handle<Engine::Node> mScrollRect;
    std::vector<std::shared_ptr<UIBattleDetialBuffItem>> mBuffItemList;
    std::vector<std::shared_ptr<BaseBuff>> mBuffList;
};

/// Whether the running stage has a turn-based battle going on.
bool IsTurnBattleRunning();
