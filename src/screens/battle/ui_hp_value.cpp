/*
 * Spreads out numbers requested for one actor and hands them to the HUD text component when due.
 * NewText appends to the actor's queue and fixes the wait, and OnUpdate ages the queue heads,
 * shows the due ones and drops queues that ran empty. Request times live outside the queues, so
 * spacing still works after a queue has gone.
 */
#include "screens/battle/ui_hp_value.h"

#include "core/global/global.h"
#include "engine/base/clock.h"
#include "engine/scene/node.h"
#include "screens/battle/hud_data.h"

#include <cmath>

void UIHpValue::OnInit()
{
    const Engine::Handle<Engine::Node> root = GetUIObject();
    if (!root) {
        return;
    }
    HUDText = root->GetComponent<kw_HUDText>();
    if (HUDText) {
        HUDText->CanvasParent = root;
        HUDText->SetCamera(HudData::SceneCamera());
    }
}

// The returned reference holds only until _queueDic next grows or shrinks, so use it at once.
UIHpValue::ActorQueue& UIHpValue::QueueOf(std::int64_t id)
{
    for (ActorQueue& queue : _queueDic) {
        if (queue.id == id) {
            return queue;
        }
    }
    ActorQueue& queue = _queueDic.emplace_back();
    queue.id = id;
    if (!mSpareQueues.empty()) {
        queue.items = std::move(mSpareQueues.back());
        mSpareQueues.pop_back();
    }
    _lastTextTimeDic.try_emplace(id, 0.0);
    return queue;
}

void UIHpValue::NewText(std::int64_t id, std::string_view text, Engine::Handle<Engine::Node> trans,
                        const glm::vec4& color, kw_Guidance place, bool isHero, const glm::vec3& anchoredPosition,
                        bool showHit, HUDTextType targetType, float delay)
{
    ActorQueue& queue = QueueOf(id);
    const double now = Engine::Clock::Main().Time();
    double& lastTime = _lastTextTimeDic[id];
    HpItem& item = queue.items.emplace_back();
    item.id = id;
    item.text = text;
    item.trans = trans;
    item.requestPosition = trans ? trans->Position() : glm::vec3(0.0f);
    item.color = color;
    item.guidance = place;
    item.isHero = isHero;
    item.anchorPos = anchoredPosition;
    item.isHowHit = showHit;
    item.type = targetType;
    item.time = 0.0f;
    if (delay > 0.0f) {
        item.delay = delay;
    } else {
        // Requests at 10.00 s and 10.01 s are 0.01 s apart, under 0.03, so the second waits 0.2 s
        // once it is the head.
        item.delay = std::abs(now - lastTime) < kSameInstant ? kQueuedDelay : 0.0f;
    }
    lastTime = now;
}

void UIHpValue::OnUpdate()
{
    const float dt = Engine::Clock::Main().DeltaTime();
    std::size_t index = 0;
    while (index < _queueDic.size()) {
        std::vector<HpItem>& items = _queueDic[index].items;
        if (!items.empty()) {
            HpItem& head = items.front();
            // Only the head ages, so waits add up along a queue.
            head.time += dt;
            if (head.time >= head.delay) {
                if (HUDText) {
                    // The stage's view may change after the screen opened (an arena camera of its own).
                    HUDText->SetCamera(HudData::SceneCamera());
                    const glm::vec3 from = head.trans ? head.trans->Position() : head.requestPosition;
                    HUDText->NewText(head.text, from, head.color, head.guidance, head.isHero, head.anchorPos,
                                     head.isHowHit, head.type);
                }
                // Runs even without HUDText: a due number is then dropped, not kept.
                items.erase(items.begin());
            }
        }
        if (items.empty()) {
            mSpareQueues.push_back(std::move(items));
            _queueDic.erase(_queueDic.begin() + static_cast<std::ptrdiff_t>(index));
            // The erase moved the next queue to this index, so advancing would skip it for a
            // frame.
            continue;
        }
        ++index;
    }
}

std::size_t UIHpValue::QueuedCount() const
{
    std::size_t count = 0;
    for (const ActorQueue& queue : _queueDic) {
        count += queue.items.size();
    }
    return count;
}
