#pragma once

#include <string>
#include <string_view>

namespace google::protobuf {
class FileDescriptor;
} // namespace google::protobuf

namespace Protocol {

/// The name by which code knows a value of a schema enumeration: a leading copy of the enumeration's own name is
/// removed (letters compared without regard to case, underscores skipped, with the underscores after it), unless
/// nothing would remain; the rest is written in PascalCase ("LOGIN_SERVER_CHECK" gives "LoginServerCheck",
/// "AwardAndConsumeInvalid" of `AwardAndConsume` gives "Invalid", "HPMax" gives "Hpmax").
std::string EnumConstantName(std::string_view enumName, std::string_view valueName);

} // namespace Protocol

namespace Proto {

// One holder per schema file; its `Descriptor` is the file's descriptor, built with the files it imports.
struct AccountReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct BarrageReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct ChapterReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct CommonReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct CommonEnumReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct EquipReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct EquipDupReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct FightReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct FightAttrEnumReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct FightEnumReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct FightRoomReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct HeroReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct InterfaceAttrEnumReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct ItemReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct MailReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct NoticeReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct PlayerReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct ProtocolEnumReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct RecruitReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct RedPointReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

struct StageReflection {
    static const google::protobuf::FileDescriptor* Descriptor();
};

} // namespace Proto
