#pragma once

#include "ui/ui_handler.h"

#include <cstdint>
#include <memory>

namespace Engine {
class Image;
}

class UINewCustomerItem;

/// A row of heroes to choose from (screen 22136), one item per hero, commanded through its screen data. Items are
/// bound under "Player_" and their index in the order added, so a guide step can point at them. Choosing one
/// announces the hero (`ChooseNewCustomer`) and closes the screen.
class UINewCustomer : public UIHandler {
public:
    static constexpr std::int32_t kGuideHeroId = 1001;

    void OnInit() override;
    /// "StartGuide"; "AddNewCustomer" and a hero id; "AddNewCustomerList" and a list of them; "OnChildClick" and
    /// the chosen hero id. Ids may be whole numbers or texts holding one.
    void SetUIData(const Engine::ValueList& data) override;

    /// Adds one item for the hero: the template item first, copies of it after.
    void AddNewPeople(std::int32_t heroId);

    /// Items added so far.
    std::int32_t Count() const { return m_count; }

private:
    void ChooseHero(std::int32_t heroId);

    std::shared_ptr<UINewCustomerItem> m_heroSample;
    std::int32_t m_count = 0;
};

/// One hero of the row; any click on it reports its hero to the row.
class UINewCustomerItem : public UIHandler {
public:
    void OnInit() override;
    /// "SetHeroID" and a hero id.
    void SetUIData(const Engine::ValueList& data) override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    std::int32_t HeroID() const { return m_heroID; }

private:
    Engine::Handle<Engine::Image> m_heroIcon;
    std::int32_t m_heroID = -1;
};
