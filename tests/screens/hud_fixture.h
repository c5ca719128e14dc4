#pragma once

#include "actor/actor_data.h"
#include "actor/base_actor.h"
#include "data/tables/column_schema.h"
#include "engine/base/clock.h"
#include "engine/base/value.h"
#include "ui/screen_fixture.h"

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Testing {

/// Screens of the battle HUD on a hand-stepped clock, with monsters made from plain data.
class HudTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        Engine::Clock::Main().SetDriven(0.0);
    }

    /// One frame of `dt` seconds: the clock, the screen manager, then the engine's frame.
    static void Step(float dt)
    {
        Engine::Clock::Main().Advance(dt);
        Frame(dt);
    }

    static void Seconds(float seconds, float dt)
    {
        for (float t = 0.0f; t < seconds - dt * 0.5f; t += dt) {
            Step(dt);
        }
    }

    std::shared_ptr<BattleMonster> Monster(int hp, int hpMax)
    {
        auto data = std::make_shared<BattleMonsterData>(++nextId, 2);
        data->DirectSetAttribute(EAttributeType::HPMax, hpMax);
        data->DirectSetAttribute(EAttributeType::HP, hp);
        auto monster = std::make_shared<BattleMonster>();
        monster->Data = data;
        monster->UniqueId = nextId;
        monster->ActorType = EActorType::Monster;
        return monster;
    }

    static void SetHp(BattleActor& actor, int hp) { actor.Data->DirectSetAttribute(EAttributeType::HP, hp); }

    /// Screen data holding one actor.
    template <typename T>
    static Engine::ValueList ActorData(const std::shared_ptr<T>& actor)
    {
        return {Engine::Value::FromObject(std::static_pointer_cast<BattleActor>(actor))};
    }

    /// CSV source of a table: the header from its columns, each row a map of column name to cell (others empty).
    static std::string Csv(const TableSpec& spec, const std::vector<std::map<std::string, std::string>>& rows)
    {
        std::string text;
        for (const ColumnSpec& column : spec.columns) {
            text += (text.empty() ? "" : ",") + std::string(column.name);
        }
        text += "\n";
        for (const auto& row : rows) {
            std::string line;
            bool first = true;
            for (const ColumnSpec& column : spec.columns) {
                const auto cell = row.find(std::string(column.name));
                line += (first ? "" : ",") + (cell != row.end() ? cell->second : std::string());
                first = false;
            }
            text += line + "\n";
        }
        return text;
    }

    /// A node with a rect transform (and the given extra component JSON, comma first).
    static std::string Node(const std::string& name, const std::string& components = "",
                            const std::string& children = "[]", bool active = true,
                            const std::string& size = "[100, 40]")
    {
        return fmt::format(R"({{"name": "{}", "active": {}, "components": [
            {{"type": "RectTransform", "sizeDelta": {}}}{}], "children": {}}})",
                           name, active ? "true" : "false", size, components, children);
    }

    /// An inner screen: a node with the template component of `handler` and its bind list (JSON list).
    static std::string Inner(const std::string& name, const std::string& handler, const std::string& binds = "[]",
                             const std::string& children = "[]", bool active = true)
    {
        return fmt::format(R"({{"name": "{}", "active": {}, "components": [
            {{"type": "RectTransform", "sizeDelta": [100, 40]}},
            {{"type": "UIConfigBehaviour", "handleName": "{}", "bindObjectList": {}}}], "children": {}}})",
                           name, active ? "true" : "false", handler, binds, children);
    }

    /// A bind list entry.
    static std::string Bind(const std::string& tag, const std::string& path)
    {
        return fmt::format(R"({{"tag": "{}", "path": "{}"}})", tag, path);
    }

    /// The buff row of a bar or card, with its item template, under `path`.
    static std::string BuffRow()
    {
        const std::string item = Inner(
            "BuffItem", "UIBattleBuffItem",
            "[" + Bind("BuffIcon", "Icon") + "," + Bind("LayerCountText", "Count") + "]",
            "[" + Node("Icon", R"(, {"type": "Image"})") + "," + Node("Count", R"(, {"type": "Text"})") + "]", false);
        return Inner("BuffRow", "UIBattleBuffPanel",
                     "[" + Bind("BuffItemGrid", "Grid") + "," + Bind("BuffItem", "BuffItem") + "]",
                     "[" + Node("Grid") + "," + item + "]");
    }

    int nextId = 0;
};

} // namespace Testing
