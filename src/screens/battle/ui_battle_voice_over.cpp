/*
 * Shows timed battle captions, each a copy of a template text that fades in and out while it
 * grows. The "Init" command brings in table ids, and Init turns them into entries of m_dataMap,
 * each pairing a row with its own progress. OnUpdate then drives every entry through its delay,
 * ShowStep and EndStep, independently of the others. Captions may carry a markup that gives each
 * character a random size, which is expanded before display. The screen closes itself when the
 * last entry has ended.
 */
#include "screens/battle/ui_battle_voice_over.h"

#include "core/debug.h"
#include "data/tables/rows/story_tables.h"
#include "engine/base/format.h"
#include "engine/base/random.h"
#include "engine/base/utf8.h"
#include "engine/canvas/text.h"
#include "engine/scene/node.h"
#include "engine/scene/prefab.h"
#include "screens/battle/kw_hud_text.h"

#include <charconv>
#include <cmath>

namespace {

constexpr std::string_view kOpenTag = "<RandomSize=";
constexpr std::string_view kCloseTag = "</RandomSize>";
// A caption doubles its size over its lifetime, from 0.7 to 1.4.
constexpr float kStartScale = 0.7f;
constexpr float kEndScale = 1.4f;
// The fade takes in and out 1 / 2.2 of the lifetime each, so a caption is gone a little before it is removed.
constexpr float kFadeShare = 2.2f;

// One generator, created at first use, serves all captions, so its sequence carries on from one
// caption to the next.
Engine::Random& SizeRandom()
{
    static Engine::Random random("VoiceOverSize");
    return random;
}

/// Digits up to `stop` from `at`, which moves past them.
std::string_view Digits(std::string_view text, std::size_t& at)
{
    const std::size_t begin = at;
    while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
        ++at;
    }
    return text.substr(begin, at - begin);
}

// Accepts the text only when all of it is a number that fits: an empty text or an overflowing one
// such as 99999999999 gives nullopt.
std::optional<std::int32_t> ParseInt(std::string_view digits)
{
    std::int32_t value = 0;
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (digits.empty() || result.ec != std::errc() || result.ptr != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

/// One match of the markup at `start`: the two size texts, the inner text and the end of the match.
struct SizeMarkup {
    std::string_view low;
    std::string_view high;
    std::string_view inner;
    std::size_t end = 0;
};

// Matches an opening tag with two digit runs, then the nearest closing tag. The digit runs may be
// empty here, as in "<RandomSize=,>"; ParseInt rejects them later and the markup is kept as
// written. The start must lie within the text, since substr throws beyond its end.
std::optional<SizeMarkup> MatchAt(std::string_view text, std::size_t start)
{
    if (text.substr(start, kOpenTag.size()) != kOpenTag) {
        return std::nullopt;
    }
    std::size_t at = start + kOpenTag.size();
    SizeMarkup markup;
    markup.low = Digits(text, at);
    if (at >= text.size() || text[at] != ',') {
        return std::nullopt;
    }
    ++at;
    markup.high = Digits(text, at);
    if (at >= text.size() || text[at] != '>') {
        return std::nullopt;
    }
    ++at;
    const std::size_t close = text.find(kCloseTag, at);
    if (close == std::string_view::npos) {
        return std::nullopt;
    }
    markup.inner = text.substr(at, close - at);
    // Markup does not span lines: a newline between the tags means no match.
    if (markup.inner.find('\n') != std::string_view::npos) {
        return std::nullopt;
    }
    markup.end = close + kCloseTag.size();
    return markup;
}

} // namespace

void UIBattleVoiceOver::OnAutoInit()
{
    UIHandler::OnAutoInit();
    m_textSample = GetComByTag<Engine::Text>("ContentSample");
    // The template is hidden so that only its copies are seen.
    if (m_textSample) {
        m_textSample->GetNode().SetActive(false);
    }
    hudText = GetComByTag<kw_HUDText>("HudBlText");
}

void UIBattleVoiceOver::SetUIData(const Engine::ValueList& data)
{
    if (data.size() < 2) {
        Debug::LogError("参数的长度不正确，请检查代码");
        return;
    }
    const auto command = data[0].TryGet<std::string>();
    if (command && *command == "Init") {
        // A second value that is not a list leaves the ids unset, which Init refuses; entries of
        // the list that are not numbers are skipped.
        std::optional<std::vector<std::int32_t>> ids;
        if (const Engine::ValueList* list = data[1].List()) {
            ids.emplace();
            for (const Engine::Value& entry : *list) {
                if (const auto number = entry.Number()) {
                    ids->push_back(static_cast<std::int32_t>(*number));
                }
            }
        }
        Init(ids);
        return;
    }
    Debug::LogError(std::string("指令没有响应，请检查，指令是：") + (command ? *command : std::string()));
}

// Adds a row for each known id and returns true if at least one id has a row, even one already
// listed. For ids 7, 7 and 9 where 9 has no row, one entry is added, one error is logged and the
// result is true. Later calls extend the list, and m_hasInit never falls back to false.
bool UIBattleVoiceOver::Init(const std::optional<std::vector<std::int32_t>>& ids)
{
    if (!ids || ids->empty()) {
        return false;
    }
    bool added = false;
    for (const std::int32_t id : *ids) {
        const auto row = CSVBattleVoiceOver::GetBattleVoiceOver(id);
        if (!row) {
            Debug::LogError("无法获得 BattleVoiceOver 的数据，请检查代码，");
            continue;
        }
        // A row is listed once by its table id; a repeat leaves the existing entry and its timers
        // untouched.
        bool listed = false;
        for (const auto& [known, data] : m_dataMap) {
            listed = listed || known->TableID() == row->TableID();
        }
        if (!listed) {
            m_dataMap.emplace_back(row, VoiceOverData{});
        }
        added = true;
    }
    m_hasInit = m_hasInit || added;
    return added;
}

std::string UIBattleVoiceOver::WrapTextSize(std::string_view text, std::int32_t size)
{
    return Engine::Format("<size={0}>{1}</size>", size, text);
}

// Copies the text and replaces each match by one size tag per character. With
// "a<RandomSize=20,30>bc</RandomSize>d", the "a" is copied, "b" and "c" are each wrapped in a size
// drawn from Range(20, 30), and "d" follows as the remainder.
std::string UIBattleVoiceOver::ExpandRandomSize(std::string_view text, Engine::Random& random)
{
    std::string result;
    std::size_t copied = 0;
    std::size_t at = text.find(kOpenTag);
    while (at != std::string_view::npos) {
        const auto markup = MatchAt(text, at);
        if (!markup) {
            // Since copied stays put, a tag that does not match remains in the output as plain
            // text while the search goes on behind it.
            at = text.find(kOpenTag, at + 1);
            continue;
        }
        const auto low = ParseInt(markup->low);
        const auto high = ParseInt(markup->high);
        result.append(text.substr(copied, at - copied));
        if (low && high) {
            // Whole code points: a character outside the basic plane keeps its two halves together.
            for (std::size_t i = 0; i < markup->inner.size();) {
                const Engine::Utf8::CodePoint character = Engine::Utf8::DecodeAt(markup->inner, i);
                const std::int32_t size = random.Range(*low, *high);
                result += WrapTextSize(markup->inner.substr(i, character.length), size);
                i += character.length;
            }
        } else {
            // Sizes that cannot be parsed leave the whole match as it was written.
            result.append(text.substr(at, markup->end - at));
        }
        copied = markup->end;
        at = text.find(kOpenTag, copied);
    }
    result.append(text.substr(copied));
    return result;
}

void UIBattleVoiceOver::SetTextRandomSize(Engine::Handle<Engine::Text> text)
{
    if (!text) {
        return;
    }
    // The size tags take effect only with rich text on.
    text->SetRichText(true);
    text->SetContent(ExpandRandomSize(text->Content(), SizeRandom()));
}

void UIBattleVoiceOver::OnUpdate()
{
    // Time is counted in whole milliseconds with the fraction dropped, so a frame of 0.0167 s
    // counts as 16.
    const auto dms = static_cast<std::int32_t>(deltaTime * 1000.0f);
    for (std::size_t i = 0; i < m_dataMap.size(); ++i) {
        auto& [row, data] = m_dataMap[i];
        if (data.HasPlay) {
            // EndStep returns true only in the update in which an entry ends, so when two end
            // together the first raises the count and the second closes the screen. The loop must
            // not go on after Close.
            if (EndStep(*row, data, dms) && m_playedCount >= static_cast<std::int32_t>(m_dataMap.size())) {
                Close();
                return;
            }
        } else {
            ShowStep(*row, data, dms);
        }
    }
}

void UIBattleVoiceOver::ShowStep(const CSVBattleVoiceOver& row, VoiceOverData& data, std::int32_t dms)
{
    // The time is checked before it is added, so the caption appears in the update after the delay
    // is reached: with a delay of 100 and steps of 40 the total runs 40, 80, 120 and the fourth
    // update shows it.
    if (data.DelayTotalTime < row.DelayTime()) {
        data.DelayTotalTime += dms;
        return;
    }
    // Set before anything can fail, so an entry whose caption cannot be made still runs out its
    // time and is counted; otherwise the screen would not close.
    data.HasPlay = true;
    if (!m_textSample) {
        return;
    }
    const Engine::Handle<Engine::Node> sample = m_textSample->Owner();
    const Engine::Handle<Engine::Node> copy = Engine::Clone(sample, sample->Parent(), false);
    if (!copy) {
        return;
    }
    copy->SetLocalPosition(glm::vec3(0.0f));
    copy->SetLocalScale(glm::vec3(1.0f));
    copy->SetActive(true);
    const Engine::Handle<Engine::Text> text = copy->GetComponent<Engine::Text>();
    if (!text) {
        return;
    }
    // The content must be in place first, because SetTextRandomSize rewrites what the text already
    // holds.
    text->SetContent(row.Content());
    SetTextRandomSize(text);
    // Without two coordinates in the row the caption stays at the parent's origin set above.
    if (row.Position.size() >= 2) {
        copy->SetLocalPosition(
            glm::vec3(static_cast<float>(row.Position[0]), static_cast<float>(row.Position[1]), 0.0f));
    }
    data.TargetText = text;
    // The fade starts from the text's current colour, so the alpha has to be zero before the tween
    // is made.
    glm::vec4 colour = text->Color();
    colour.w = 0.0f;
    text->SetColor(colour);
    const float lifetime = static_cast<float>(row.ExistTime()) / 1000.0f;
    Engine::Tweener& tweens = Engine::Tweener::Main();
    // The second, reversed loop is the fade-out. A lifetime of 2200 ms gives 1 s in and 1 s out,
    // leaving 0.2 s invisible. The lambdas hold the handle by value and test it, since the text
    // can be destroyed while the tween exists.
    data.FadeInTween = tweens
                           .Fade([text] { return text ? text->Color() : glm::vec4(0.0f); },
                                 [text](const glm::vec4& c) {
                                     if (text) {
                                         text->SetColor(c);
                                     }
                                 },
                                 1.0f, lifetime / kFadeShare)
                           .SetLoops(2, Engine::LoopType::Yoyo);
    copy->SetLocalScale(glm::vec3(kStartScale));
    data.scaleTween = tweens.Scale(copy, glm::vec3(kEndScale), lifetime);
}

// Counts the display time and then removes the caption. The Ended flag makes each entry raise
// m_playedCount once, which the closing test in OnUpdate relies on.
bool UIBattleVoiceOver::EndStep(const CSVBattleVoiceOver& row, VoiceOverData& data, std::int32_t dms)
{
    if (data.Ended) {
        return false;
    }
    if (data.ExistTotalTime < row.ExistTime()) {
        data.ExistTotalTime += dms;
        return false;
    }
    // The tweens are stopped before their target node is destroyed.
    data.FadeInTween.Pause();
    data.FadeInTween.Kill();
    data.scaleTween.Kill();
    ++m_playedCount;
    if (data.TargetText) {
        Engine::Destroy(data.TargetText->Owner());
    }
    data.Ended = true;
    return true;
}
