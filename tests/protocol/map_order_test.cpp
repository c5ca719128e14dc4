#include "protocol/Player.pb.h"
#include "protocol/message_bytes.h"
#include "protocol/message_text.h"
#include "protocol/wire_bytes.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using Testing::Hex;

constexpr std::array<const char*, 21> kSchemaFiles{"Account.proto",
                                                   "Barrage.proto",
                                                   "Chapter.proto",
                                                   "Common.proto",
                                                   "CommonEnum.proto",
                                                   "Equip.proto",
                                                   "EquipDup.proto",
                                                   "Fight.proto",
                                                   "FightAttrEnum.proto",
                                                   "FightEnum.proto",
                                                   "FightRoom.proto",
                                                   "Hero.proto",
                                                   "InterfaceAttrEnum.proto",
                                                   "Item.proto",
                                                   "Mail.proto",
                                                   "Notice.proto",
                                                   "Player.proto",
                                                   "ProtocolEnum.proto",
                                                   "Recruit.proto",
                                                   "RedPoint.proto",
                                                   "Stage.proto"};

/// Keys 1 to 5, as the field's key type stores them ("k1".."k5" for text keys, which sort the same way).
constexpr int kKeys = 5;

std::string Varint(std::uint64_t value)
{
    std::string bytes;
    while (value >= 0x80) {
        bytes.push_back(static_cast<char>((value & 0x7F) | 0x80));
        value >>= 7;
    }
    bytes.push_back(static_cast<char>(value));
    return bytes;
}

std::string Delimited(std::uint32_t number, const std::string& body)
{
    return Varint(number << 3 | 2) + Varint(body.size()) + body;
}

bool IsText(const FieldDescriptor& field)
{
    return field.cpp_type() == FieldDescriptor::CPPTYPE_STRING;
}

void SetPart(Message& entry, const FieldDescriptor& field, int key, bool isValue)
{
    const auto& reflection = *entry.GetReflection();
    const int number = isValue ? key * 10 : key;
    switch (field.cpp_type()) {
    case FieldDescriptor::CPPTYPE_INT32:
        reflection.SetInt32(&entry, &field, number);
        break;
    case FieldDescriptor::CPPTYPE_INT64:
        reflection.SetInt64(&entry, &field, number);
        break;
    case FieldDescriptor::CPPTYPE_STRING:
        reflection.SetString(&entry, &field, (isValue ? "v" : "k") + std::to_string(number));
        break;
    default:
        FAIL() << field.full_name() << " has a key or value type the schemas do not use";
    }
}

/// The entry record of one pair, key as field 1 and value as field 2.
std::string EntryBytes(const FieldDescriptor& map, int key)
{
    const FieldDescriptor& keyField = *map.message_type()->map_key();
    const FieldDescriptor& valueField = *map.message_type()->map_value();
    const std::string keyBytes = IsText(keyField) ? Delimited(1, "k" + std::to_string(key))
                                                  : Varint(0x08) + Varint(static_cast<std::uint64_t>(key));
    const std::string valueBytes = IsText(valueField) ? Delimited(2, "v" + std::to_string(key * 10))
                                                      : Varint(0x10) + Varint(static_cast<std::uint64_t>(key) * 10);
    return Delimited(static_cast<std::uint32_t>(map.number()), keyBytes + valueBytes);
}

std::vector<const FieldDescriptor*> MapFields(const Descriptor& type)
{
    std::vector<const FieldDescriptor*> maps;
    for (int i = 0; i < type.field_count(); ++i) {
        if (type.field(i)->is_map()) {
            maps.push_back(type.field(i));
        }
    }
    return maps;
}

/// A new message whose every map holds keys 1..5, added in `order`; all other fields at their defaults.
std::unique_ptr<Message> Filled(const Descriptor& type, const std::vector<int>& order)
{
    std::unique_ptr<Message> message(google::protobuf::MessageFactory::generated_factory()->GetPrototype(&type)->New());
    for (const FieldDescriptor* map : MapFields(type)) {
        for (const int key : order) {
            Message* entry = message->GetReflection()->AddMessage(message.get(), map);
            SetPart(*entry, *map->message_type()->map_key(), key, false);
            SetPart(*entry, *map->message_type()->map_value(), key, true);
        }
    }
    return message;
}

/// What the message writes: its maps in field order, each by ascending key, or (with `descending`) the other way.
std::string MapBytes(const Descriptor& type, bool descending)
{
    std::string bytes;
    for (const FieldDescriptor* map : MapFields(type)) {
        for (int i = 0; i < kKeys; ++i) {
            bytes += EntryBytes(*map, descending ? kKeys - i : i + 1);
        }
    }
    return bytes;
}

std::vector<const Descriptor*> MessagesWithMaps()
{
    std::vector<const Descriptor*> found;
    for (const char* file : kSchemaFiles) {
        const auto* schema = google::protobuf::DescriptorPool::generated_pool()->FindFileByName(file);
        EXPECT_NE(schema, nullptr) << file;
        for (int i = 0; schema != nullptr && i < schema->message_type_count(); ++i) {
            if (!MapFields(*schema->message_type(i)).empty()) {
                found.push_back(schema->message_type(i));
            }
        }
    }
    return found;
}

TEST(ProtocolMapOrder, EveryMessageWithAMapWritesTheSameContentAsTheSameBytes)
{
    const std::vector<const Descriptor*> types = MessagesWithMaps();
    ASSERT_GE(types.size(), 6u) << "the schemas hold fewer map fields than they did";
    for (const Descriptor* type : types) {
        SCOPED_TRACE(type->full_name());
        const std::string expected = MapBytes(*type, false);
        // Every order of the five keys, one message each: the runtime's maps differ from one to the next.
        std::vector<int> order{1, 2, 3, 4, 5};
        do {
            const auto message = Filled(*type, order);
            const std::string bytes = Protocol::Encode(*message);
            ASSERT_EQ(Hex(bytes), Hex(expected))
                << "keys added as " << order[0] << order[1] << order[2] << order[3] << order[4];
        } while (std::next_permutation(order.begin(), order.end()));

        // Read back and written again, whichever order the entries came in.
        for (const bool descending : {false, true}) {
            std::unique_ptr<Message> read(
                google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
            ASSERT_TRUE(read->ParseFromString(MapBytes(*type, descending)));
            EXPECT_EQ(Hex(Protocol::Encode(*read)), Hex(expected)) << (descending ? "descending" : "ascending");
        }
    }
}

TEST(ProtocolMapOrder, EmbeddedMapsAndTheFrameBufferKeepTheOrderToo)
{
    // A login reply carries the player's attributes one message down.
    const auto build = [](const std::vector<int>& keys) {
        Proto::S2CPlayerLogin reply;
        auto& attrs = *reply.mutable_playerinfo()->mutable_attrs();
        for (const int key : keys) {
            attrs[key] = key * 10;
        }
        return reply;
    };
    const Proto::S2CPlayerLogin first = build({22, 1, 300, 7, 2});
    const std::string bytes = Protocol::Encode(first);
    std::vector<std::uint8_t> buffer(first.ByteSizeLong());
    ASSERT_TRUE(Protocol::EncodeInto(first, buffer.data(), buffer.size()));
    EXPECT_EQ(Hex(std::string(buffer.begin(), buffer.end())), Hex(bytes));
    for (const auto& keys : std::vector<std::vector<int>>{{1, 2, 7, 22, 300}, {300, 22, 7, 2, 1}, {7, 300, 1, 22, 2}}) {
        EXPECT_EQ(Hex(Protocol::Encode(build(keys))), Hex(bytes));
    }
    // Field 4 of the player info, entries by ascending key: 1, 2, 7, 22, 300.
    EXPECT_NE(Hex(bytes).find(
                  "12 04 08 01 10 0A 12 04 08 02 10 14 12 04 08 07 10 46 12 05 08 16 10 DC 01 12 06 08 AC 02 10 B8 17"),
              std::string::npos)
        << Hex(bytes);

    EXPECT_EQ(Protocol::LogText(build({300, 1, 22, 2, 7})),
              R"({"playerInfo":{"attrs":{"1":10,"2":20,"7":70,"22":220,"300":3000}}})")
        << "the log's text lists a map the same way";

    std::vector<std::uint8_t> small(bytes.size() - 1);
    EXPECT_FALSE(Protocol::EncodeInto(first, small.data(), small.size())) << "a buffer too small is refused";
}

} // namespace
