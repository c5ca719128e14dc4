#pragma once

#include "screens/battle/kw_hud_text.h"
#include "ui/ui_handler.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

/// The floating-number screen (type 10008): one queue of numbers per actor, so that numbers of one actor that
/// arrive together appear one after another, 0.2 s apart; numbers of different actors do not wait for each other.
class UIHpValue : public UIHandler {
public:
    /// One queued number.
    struct HpItem {
        std::int64_t id = 0;
        std::string text;
        Engine::Handle<Engine::Node> trans;
        /// Where the actor stood at the request, for an actor whose objects are gone by the time it shows.
        glm::vec3 requestPosition{0.0f};
        glm::vec4 color{1.0f};
        kw_Guidance guidance = kw_Guidance::Up;
        bool isHero = false;
        glm::vec3 anchorPos{0.0f};
        bool isHowHit = false;
        HUDTextType type = HUDTextType::Normal;
        float time = 0.0f;
        float delay = 0.0f;
    };

    static constexpr float kQueuedDelay = 0.2f;
    static constexpr float kSameInstant = 0.03f;

    void OnInit() override;
    void OnUpdate() override;

    void SetUIData(const Engine::ValueList& /*data*/) override {}

    /// Queues one number; a delay of 0 or less waits 0.2 s at the head when the actor's previous request came
    /// less than 0.03 s earlier, else none.
    void NewText(std::int64_t id, std::string_view text, Engine::Handle<Engine::Node> trans, const glm::vec4& color,
                 kw_Guidance place, bool isHero, const glm::vec3& anchoredPosition, bool showHit,
                 HUDTextType targetType, float delay);

    Engine::Handle<kw_HUDText> HUDText;

    /// Numbers waiting, over all actors.
    std::size_t QueuedCount() const;

private:
    struct ActorQueue {
        std::int64_t id = 0;
        std::vector<HpItem> items;
    };

    ActorQueue& QueueOf(std::int64_t id);

    // In order of first request, so that one frame shows its numbers in a fixed order. Emptied queues keep their
    // storage for the next actor.
    std::vector<ActorQueue> _queueDic;
    std::vector<std::vector<HpItem>> mSpareQueues;
    std::unordered_map<std::int64_t, double> _lastTextTimeDic;
};
