/*
 * Opens the player info screen and copies the local player's name, level and experience into its
 * widgets. ShowPlayerInfo passes a callback that calls UpdateData on the new screen; nothing here
 * refreshes it afterwards, so later changes show only when UpdateData is called again.
 */
#include "screens/player/ui_player_info.h"

#include "core/debug.h"
#include "data/player/user_player.h"
#include "data/tables/rows/system_tables.h"
#include "data/tables/setting_key.h"
#include "engine/base/format.h"
#include "engine/canvas/selectable.h"
#include "engine/canvas/text.h"
#include "ui/ui_manager.h"

namespace {

void FillCreatedInfo(const UIHandler::Ptr& screen)
{
    // The cast gives null for a missing screen or one of another type, and nothing is filled then.
    if (const auto info = std::dynamic_pointer_cast<UIPlayerInfo>(screen)) {
        info->UpdateData();
    }
}

} // namespace

void UIPlayerInfo::ShowPlayerInfo()
{
    UIManager::Instance().CreateUI(eUIType::PlayerInfoPanel, nullptr, FillCreatedInfo, true, {});
}

void UIPlayerInfo::OnAutoInit()
{
    UIHandler::OnAutoInit();
    PlayerNameText = GetComByTag<Engine::Text>("Name_txt");
    PlayerLvText = GetComByTag<Engine::Text>("PlayerLv_txt");
    ExpText = GetComByTag<Engine::Text>("PlayerExp_txt");
    ExpProgress = GetComByTag<Engine::Slider>("PlayerExp_Process");
}

void UIPlayerInfo::UpdateData()
{
    const auto& me = UserPlayer::MyUserPlayer();
    if (me == nullptr) {
        return;
    }
    if (PlayerNameText) {
        PlayerNameText->SetContent(me->Name);
    }
    const int level = me->Level();
    if (PlayerLvText) {
        PlayerLvText->SetContent(std::to_string(level));
    }
    // The top level returns before the table is read, so it needs no row in CSVPlayerLevel.
    if (level == SettingKey::GetSettingValue(SettingKey::PlayerMaxLevel)) {
        if (ExpText) {
            ExpText->SetContent("满级");
        }
        if (ExpProgress) {
            ExpProgress->SetValue(1.0f);
        }
        return;
    }
    const auto row = CSVPlayerLevel::GetPlayerLevel(level);
    // Name and level are already updated at this point; the experience text and bar keep what they
    // showed before.
    if (row == nullptr) {
        Debug::LogError("PlayerLevel表 读取出书 Level : {}", level);
        return;
    }
    // With 50 experience in a level of 200 the text reads "50/200" and the bar below stands at
    // 0.25.
    if (ExpText) {
        ExpText->SetContent(Engine::Format("{0}/{1}", me->Exp(), row->Exp()));
    }
    if (ExpProgress) {
        // A level row of no experience shows an empty bar instead of dividing by zero.
        const float fill = row->Exp() != 0 ? static_cast<float>(me->Exp()) / static_cast<float>(row->Exp()) : 0.0f;
        ExpProgress->SetValue(fill);
    }
}

void UIPlayerInfo::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    if (tag == "UITag_Mask" || tag == "CloseBtn") {
        Close();
    }
}
