#pragma once

#include "engine/tween/tweener.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSVBattleVoiceOver;
class kw_HUDText;

namespace Engine {
class Random;
class Text;
} // namespace Engine

/// The voice-over captions at the start of a battle (screen 22148): each caption waits its delay, then grows from
/// 0.7 to 1.4 while it fades in and out, and is removed after its lifetime; the screen closes after the last one.
/// "<RandomSize=a,b>text</RandomSize>" gives each character of the text its own size from a to b - 1.
class UIBattleVoiceOver : public UIHandler {
public:
    /// One caption's progress.
    struct VoiceOverData {
        bool HasPlay = false;
        std::int32_t ExistTotalTime = 0;
        std::int32_t DelayTotalTime = 0;
        Engine::Handle<Engine::Text> TargetText;
        Engine::TweenHandle FadeInTween;
        Engine::TweenHandle FadeOutTween;
        Engine::TweenHandle scaleTween;
        bool Ended = false;
    };

    static constexpr std::string_view RandomTextSizeParttern = "<RandomSize=(\\d*,\\d*)>(.*?)</RandomSize>";

    void OnAutoInit() override;
    void OnUpdate() override;
    /// "Init" and the list of voice-over ids.
    void SetUIData(const Engine::ValueList& data) override;

    /// Loads the captions of the ids in order; false when none was found.
    bool Init(const std::optional<std::vector<std::int32_t>>& ids);

    static std::string WrapTextSize(std::string_view text, std::int32_t size);
    /// Expands the random-size markup of the element's text and makes it rich text.
    void SetTextRandomSize(Engine::Handle<Engine::Text> text);
    /// The markup expanded, drawing sizes from `random`; markup without two numbers stays as it is.
    static std::string ExpandRandomSize(std::string_view text, Engine::Random& random);

    std::size_t CaptionCount() const { return m_dataMap.size(); }

    std::int32_t PlayedCount() const { return m_playedCount; }

    const VoiceOverData& Caption(std::size_t index) const { return m_dataMap[index].second; }

private:
    void ShowStep(const CSVBattleVoiceOver& row, VoiceOverData& data, std::int32_t dms);
    /// True when the caption ended in this call.
    bool EndStep(const CSVBattleVoiceOver& row, VoiceOverData& data, std::int32_t dms);

    std::int32_t m_playedCount = 0;
    Engine::Handle<Engine::Text> m_textSample;
    bool m_hasInit = false;
    std::vector<std::pair<std::shared_ptr<CSVBattleVoiceOver>, VoiceOverData>> m_dataMap;
    Engine::Handle<kw_HUDText> hudText;
};
