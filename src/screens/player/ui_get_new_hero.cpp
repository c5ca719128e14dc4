/*
 * Shows newly obtained heroes from a command list made of the word "GetNewHero" and a list of ids.
 * SetUIData checks both and logs an error if either is unusable; ShowHeroes then fills one entry
 * per id and remembers the entries in order.
 */
#include "screens/player/ui_get_new_hero.h"

#include "core/debug.h"
#include "engine/base/format.h"
#include "screens/player/hero_ids.h"

#include <optional>

void UIGetNewHero::OnAutoInit()
{
    UIHandler::OnAutoInit();
    m_samplePlayer = GetUIHandlerByTag("SamplePlayer");
    m_gridGO = GetBindObject("grid");
}

void UIGetNewHero::SetUIData(const Engine::ValueList& data)
{
    UIHandler::SetUIData(data);
    // An empty command list and a first value that is not text both end as none, and are logged
    // with an empty command name.
    const auto command = data.empty() ? std::nullopt : data[0].TryGet<std::string>();
    if (!command || *command != "GetNewHero") {
        Debug::LogError(Engine::Format("错误的指令：【{0}】，没有响应的函数!", command.value_or(std::string())));
        return;
    }
    // Ids given as text are refused here, and one unreadable element rejects the whole list.
    const auto ids = data.size() > 1 ? ReadHeroIds(data[1], false) : std::nullopt;
    if (!ids || ids->empty()) {
        Debug::LogError("尝试更新界面，但是获得的英雄数量为空！");
        return;
    }
    ShowHeroes(*ids);
}

void UIGetNewHero::ShowHeroes(const std::vector<std::int32_t>& heroIds)
{
    mEntries.clear();
    if (m_samplePlayer == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < heroIds.size(); ++i) {
        // With ids 5, 7 and 9, the template itself shows 5 and two copies under the grid show 7
        // and 9.
        const Ptr entry = i == 0 ? m_samplePlayer : m_samplePlayer->CloneUIHandler(m_gridGO);
        if (entry == nullptr) {
            continue;
        }
        entry->Show();
        entry->SetUIData({Engine::Value(std::string("Refresh")), Engine::Value(heroIds[i])});
        mEntries.push_back(entry);
    }
}

void UIGetNewHero::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    if (tag == "MaskBG") {
        Close();
    }
}
