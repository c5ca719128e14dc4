/*
 * Derives constant names from schema enum values and gives access to the descriptors of the schema
 * files. `EnumConstantName` first drops the enum's own name from the front of the value, then
 * rebuilds the rest with capitals at word starts. The `Proto` part is independent of that: each
 * accessor passes a fixed file name to `SchemaFile`, which asks protobuf's generated pool.
 */
#include "protocol/schema_names.h"

#include <google/protobuf/descriptor.h>

#include <cctype>

namespace Protocol {

namespace {

// The cast matters: the C character functions are undefined for a negative `char` other than EOF.
bool IsUpper(char c)
{
    return std::isupper(static_cast<unsigned char>(c)) != 0;
}

bool IsDigit(char c)
{
    return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

/// `value` without a leading copy of `prefix` and the underscores after it; `value` itself when it does not begin
/// with the prefix or nothing would remain.
std::string_view WithoutPrefix(std::string_view prefix, std::string_view value)
{
    // `at` walks `value` while the loop walks the prefix; underscores on both sides are passed
    // over and case is ignored. For `ErrorCode` and `ERROR_CODE_OK` the loop ends just after CODE,
    // and the skip that follows it leaves `OK`.
    std::size_t at = 0;
    for (const char wanted : prefix) {
        if (wanted == '_') {
            continue;
        }
        while (at < value.size() && value[at] == '_') {
            ++at;
        }
        if (at == value.size() || Lower(value[at]) != Lower(wanted)) {
            return value;
        }
        ++at;
    }
    while (at < value.size() && value[at] == '_') {
        ++at;
    }
    // A value that is nothing but the prefix keeps its full text, so it still gets a name.
    return at == value.size() ? value : value.substr(at);
}

} // namespace

// The preceding input character, not the one written, decides the case of each letter. `MAX_HP`
// becomes `MaxHp`, `LEVEL2UP` becomes `Level2Up`, and `maxHp` becomes `MaxHp`.
std::string EnumConstantName(std::string_view enumName, std::string_view valueName)
{
    const std::string_view rest = WithoutPrefix(enumName, valueName);
    std::string name;
    name.reserve(rest.size());
    // Starting as if after an underscore gives the first letter its capital.
    char previous = '_';
    for (const char c : rest) {
        if (c == '_') {
            previous = c;
            continue;
        }
        if (previous == '_' || IsDigit(previous)) {
            name.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        } else if (IsUpper(previous)) {
            name.push_back(Lower(c));
        } else {
            // After a lower-case letter the case is kept, so an inner capital of a mixed-case
            // value survives.
            name.push_back(c);
        }
        previous = c;
    }
    return name;
}

} // namespace Protocol

namespace Proto {

namespace {

// The pool owns the descriptor, so callers must not delete it. The result is null when no file
// registered under exactly this name is linked into the program.
const google::protobuf::FileDescriptor* SchemaFile(const char* name)
{
    return google::protobuf::DescriptorPool::generated_pool()->FindFileByName(name);
}

} // namespace

const google::protobuf::FileDescriptor* AccountReflection::Descriptor()
{
    return SchemaFile("Account.proto");
}

const google::protobuf::FileDescriptor* BarrageReflection::Descriptor()
{
    return SchemaFile("Barrage.proto");
}

const google::protobuf::FileDescriptor* ChapterReflection::Descriptor()
{
    return SchemaFile("Chapter.proto");
}

const google::protobuf::FileDescriptor* CommonReflection::Descriptor()
{
    return SchemaFile("Common.proto");
}

const google::protobuf::FileDescriptor* CommonEnumReflection::Descriptor()
{
    return SchemaFile("CommonEnum.proto");
}

const google::protobuf::FileDescriptor* EquipReflection::Descriptor()
{
    return SchemaFile("Equip.proto");
}

const google::protobuf::FileDescriptor* EquipDupReflection::Descriptor()
{
    return SchemaFile("EquipDup.proto");
}

const google::protobuf::FileDescriptor* FightReflection::Descriptor()
{
    return SchemaFile("Fight.proto");
}

const google::protobuf::FileDescriptor* FightAttrEnumReflection::Descriptor()
{
    return SchemaFile("FightAttrEnum.proto");
}

const google::protobuf::FileDescriptor* FightEnumReflection::Descriptor()
{
    return SchemaFile("FightEnum.proto");
}

const google::protobuf::FileDescriptor* FightRoomReflection::Descriptor()
{
    return SchemaFile("FightRoom.proto");
}

const google::protobuf::FileDescriptor* HeroReflection::Descriptor()
{
    return SchemaFile("Hero.proto");
}

const google::protobuf::FileDescriptor* InterfaceAttrEnumReflection::Descriptor()
{
    return SchemaFile("InterfaceAttrEnum.proto");
}

const google::protobuf::FileDescriptor* ItemReflection::Descriptor()
{
    return SchemaFile("Item.proto");
}

const google::protobuf::FileDescriptor* MailReflection::Descriptor()
{
    return SchemaFile("Mail.proto");
}

const google::protobuf::FileDescriptor* NoticeReflection::Descriptor()
{
    return SchemaFile("Notice.proto");
}

const google::protobuf::FileDescriptor* PlayerReflection::Descriptor()
{
    return SchemaFile("Player.proto");
}

const google::protobuf::FileDescriptor* ProtocolEnumReflection::Descriptor()
{
    return SchemaFile("ProtocolEnum.proto");
}

const google::protobuf::FileDescriptor* RecruitReflection::Descriptor()
{
    return SchemaFile("Recruit.proto");
}

const google::protobuf::FileDescriptor* RedPointReflection::Descriptor()
{
    return SchemaFile("RedPoint.proto");
}

const google::protobuf::FileDescriptor* StageReflection::Descriptor()
{
    return SchemaFile("Stage.proto");
}

} // namespace Proto
