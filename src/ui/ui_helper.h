#pragma once

#include "engine/base/value.h"

#include <cstdint>
#include <string_view>

/// Opens the meta-game screens that live in the hot-fix module by calling the static "ShowUI" of their script
/// class. The script must take its arguments out during the call: lists of one size are shared between openers.
namespace UIHelper {

void ShowShop();
void ShowUICardSelectMain();
/// `battleResult` is the battle result record.
void ShowUIBattleAward(const Engine::Value& battleResult);
void ShowUIDramaAward(const Engine::Value& award, std::int32_t type);
/// The player's own comment, the newest and the most liked comments.
void ShowUIChapterComment(const Engine::Value& playerComment, const Engine::Value& newComments,
                          const Engine::Value& hotComments);
void ShowUIChapterComment(std::int32_t chapterId);
void ShowUIChapter(std::int32_t jumpStageId, std::int32_t jumpChapterId, std::int32_t selectedStageId);

/// The argument lists of one, two and three entries, shared by the openers of that size.
const Engine::ValueList& SharedParams(std::size_t count);

} // namespace UIHelper
