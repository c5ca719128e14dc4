#pragma once

#include "ui/ui_handler.h"

/// The heroes just obtained (screen 22143): one entry per hero id, the entry template showing the first and copies
/// of it under the grid the others, in list order. Each entry is told "Refresh" with its hero id.
class UIGetNewHero : public UIHandler {
public:
    void OnAutoInit() override;
    /// "GetNewHero" and a list of hero ids.
    void SetUIData(const Engine::ValueList& data) override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// The entries shown by the last command, in list order.
    const std::vector<Ptr>& Entries() const { return mEntries; }

private:
    void ShowHeroes(const std::vector<std::int32_t>& heroIds);

    Ptr m_samplePlayer;
    Engine::Handle<Engine::Node> m_gridGO;
    std::vector<Ptr> mEntries;
};
