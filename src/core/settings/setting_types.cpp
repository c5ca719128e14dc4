/*
 * Turns the setting enumerations into text in two ways: a direct switch for languages, and tables
 * handed to the engine's name registry for all three enumerations. The language names appear in
 * both places and have to stay spelled alike.
 */
#include "core/settings/setting_types.h"

#include "engine/base/enum_names.h"

const char* LanguageTypeName(ELanguageType language)
{
    switch (language) {
    case ELanguageType::ZH_Hans:
        return "ZH_Hans";
    case ELanguageType::ZH_Hant:
        return "ZH_Hant";
    case ELanguageType::English:
        return "English";
    case ELanguageType::Japanese:
        return "Japanese";
    }
    // Reached when the number matches no enumerator, as a cast from a stored integer can produce:
    // 7 gives "Unknown", while 2 gives "English".
    return "Unknown";
}

void RegisterSettingEnumNames()
{
    // A new enumerator needs an entry here as well as a case in the switch above.
    Engine::EnumNames::Register<ELanguageType>({{ELanguageType::ZH_Hans, "ZH_Hans"},
                                                {ELanguageType::ZH_Hant, "ZH_Hant"},
                                                {ELanguageType::English, "English"},
                                                {ELanguageType::Japanese, "Japanese"}});
    Engine::EnumNames::Register<e_type_release>({{e_type_release::China, "China"},
                                                 {e_type_release::International, "International"},
                                                 {e_type_release::TaiWan, "TaiWan"},
                                                 {e_type_release::Japan, "Japan"},
                                                 {e_type_release::Korea, "Korea"}});
    Engine::EnumNames::Register<e_type_platform>({{e_type_platform::NONE, "NONE"},
                                                  {e_type_platform::ANDROID, "ANDROID"},
                                                  {e_type_platform::IOS, "IOS"},
                                                  {e_type_platform::PC, "PC"}});
}
