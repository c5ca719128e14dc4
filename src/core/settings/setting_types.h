#pragma once

#include <cstdint>

/// The display languages; the values are stored in preferences and named in translation table names.
enum class ELanguageType : std::int32_t { ZH_Hans = 0, ZH_Hant = 1, English = 2, Japanese = 3 };

/// The distribution region of a build.
enum class e_type_release : std::int32_t { China = 1, International = 2, TaiWan = 3, Japan = 4, Korea = 5 };

/// The platform family the game runs on.
enum class e_type_platform : std::int32_t { NONE = 0, ANDROID = 1, IOS = 2, PC = 3 };

/// The value's name ("English"), as translation table names spell it.
const char* LanguageTypeName(ELanguageType language);

/// Names the values of the enumerations above for logs and formatted texts. The settings manager does it when it is
/// first used, at the start.
void RegisterSettingEnumNames();
