/*
 * Pins protobuf messages to hand-written wire bytes in both directions, then checks how unknown,
 * repeated, truncated and malformed input is parsed. A shared table pairs message builders with
 * their expected bytes: one test takes each entry through encoding, size, parsing and encoding
 * again, and another finds two entries by the start of their description to fix their sizes. The
 * remaining tests parse literal bytes and look at the fields or at the bytes written back.
 * Encodings are compared as text, so expected bytes need upper-case pairs with single spaces.
 */
#include "protocol/Common.pb.h"
#include "protocol/Equip.pb.h"
#include "protocol/EquipDup.pb.h"
#include "protocol/Fight.pb.h"
#include "protocol/FightAttrEnum.pb.h"
#include "protocol/Hero.pb.h"
#include "protocol/Item.pb.h"
#include "protocol/Mail.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/Recruit.pb.h"
#include "protocol/message_values.h"
#include "protocol/wire_bytes.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <set>

namespace {

using google::protobuf::Message;
using google::protobuf::util::MessageDifferencer;
using Testing::Bytes;
using Testing::Encoded;

// Holds a builder instead of a finished message, so each use of a case gets a fresh object that no
// other test has changed.
struct EncodingCase {
    // Shown when the case fails, and also a search key: WorkedExamplesHaveTheirSizes finds its
    // cases by the start of this text, so rewording an entry can break that test.
    const char* what;
    std::function<std::unique_ptr<Message>()> build;
    const char* bytes;
};

// The caller has to name T, since it cannot be deduced from a lambda. The generic lambdas in the
// table get their parameter type from it.
template <typename T>
std::unique_ptr<Message> Build(const std::function<void(T&)>& fill)
{
    auto message = std::make_unique<T>();
    fill(*message);
    return message;
}

// Every case has at most one map entry, so that its bytes do not depend on the map's order.
const std::vector<EncodingCase>& EncodingCases()
{
    static const std::vector<EncodingCase> cases{
        {"ClientBaseInfo deviceID \"a\": a two-byte tag",
         [] { return Build<Proto::ClientBaseInfo>([](auto& m) { m.set_deviceid("a"); }); }, "AA 01 01 61"},
        {"ClientBaseInfo resourceVersion 1",
         [] { return Build<Proto::ClientBaseInfo>([](auto& m) { m.set_resourceversion(1); }); }, "80 02 01"},
        {"FightHero attrs {1020: 5000}",
         [] { return Build<Proto::FightHero>([](auto& m) { (*m.mutable_attrs())[1020] = 5000; }); },
         "22 06 08 FC 07 10 88 27"},
        {"FightSkill 101001 level 1",
         [] {
             return Build<Proto::FightSkill>([](auto& m) {
                 // A varint stores seven bits per byte, lowest first, with the high bit set on all
                 // but the last byte: 101001 = 9 + 21 * 128 + 6 * 16384 gives 89 95 06.
                 m.set_skillid(101001);
                 m.set_skilllevel(1);
             });
         },
         "08 89 95 06 10 01"},
        {"FightHero with a present, empty activeSkill",
         [] { return Build<Proto::FightHero>([](auto& m) { m.mutable_activeskill(); }); }, "2A 00"},
        {"FightHero extraBuffIds 1, 2, 300 packed",
         [] {
             return Build<Proto::FightHero>([](auto& m) {
                 // The packed length counts bytes, not elements: 1 and 2 take one byte each and
                 // 300 takes two (AC 02), so three ids have length 04.
                 for (int id : {1, 2, 300}) {
                     m.add_extrabuffids(id);
                 }
             });
         },
         "3A 04 01 02 AC 02"},
        {"FightPlayer playerId -1 takes ten bytes",
         [] { return Build<Proto::FightPlayer>([](auto& m) { m.set_playerid(-1); }); },
         "08 FF FF FF FF FF FF FF FF FF 01"},
        {"S2CCommontMsg result -1: an int32 is sign-extended",
         [] { return Build<Proto::S2CCommontMsg>([](auto& m) { m.set_result(-1); }); },
         "18 FF FF FF FF FF FF FF FF FF 01"},
        {"AttributeData HPMax 5000",
         [] {
             return Build<Proto::AttributeData>([](auto& m) {
                 // The enum travels as its number: FC 07 is 124 + 7 * 128 = 1020. The six bytes
                 // equal the body of the FightHero entry {1020: 5000}, because a map entry is
                 // encoded as a sub-message with its key in field 1 and its value in field 2.
                 m.set_attributetype(Proto::HPMax);
                 m.set_attributevalue(5000);
             });
         },
         "08 FC 07 10 88 27"},
        {"Hero 1, 1001, commonAttrs {22: 1}, liked",
         [] {
             return Build<Proto::Hero>([](auto& m) {
                 m.set_herouniqueid(1);
                 m.set_heroid(1001);
                 (*m.mutable_commonattrs())[22] = 1;
                 m.set_like(true);
             });
         },
         "08 01 10 E9 07 1A 04 08 16 10 01 28 01"},
        {"C2SHeroUpLevel 5 with ids 1, 300",
         [] {
             return Build<Proto::C2SHeroUpLevel>([](auto& m) {
                 m.set_herouniqueid(5);
                 m.add_uniqueids(1);
                 m.add_uniqueids(300);
             });
         },
         "08 05 12 03 01 AC 02"},
        {"Equip 12, kind 3001, level 5, exp 0, hero 4, locked, attr 2000 = 150",
         [] {
             return Build<Proto::Equip>([](auto& m) {
                 m.set_equipuniqueid(12);
                 m.set_equipid(3001);
                 m.set_level(5);
                 // A zero leaves no trace in the encoding: the expected bytes go straight from
                 // level (18 05) to the hero's id (28 04).
                 m.set_exp(0);
                 m.set_herouniqueid(4);
                 m.set_lock(true);
                 // The message owns the new element, so the pointer only serves to fill it. Its
                 // body, 08 D0 0F 10 96 01, is six bytes long, which is the 06 after the tag 3A.
                 Proto::Attr* attr = m.add_attrs();
                 attr->set_attrid(2000);
                 attr->set_attrvalue(150);
             });
         },
         "08 0C 10 B9 17 18 05 28 04 30 01 3A 06 08 D0 0F 10 96 01"},
        {"Mail 9, title A, attachment gold 500, status 1",
         [] {
             return Build<Proto::Mail>([](auto& m) {
                 m.set_mailuniqueidid(9);
                 m.set_title("A");
                 Proto::Award* award = m.add_attachments();
                 // The award's id stays unset and is not written, so its body is type 08 67
                 // followed by num 18 F4 03: five bytes.
                 award->set_type(103);
                 award->set_num(500);
                 m.set_status(1);
             });
         },
         "08 09 2A 01 41 3A 05 08 67 18 F4 03 40 01"},
        {"Mail title U+00E9 counts two bytes",
         [] { return Build<Proto::Mail>([](auto& m) { m.set_title("\xC3\xA9"); }); }, "2A 02 C3 A9"},
        {"Mail with an all-default attachment", [] { return Build<Proto::Mail>([](auto& m) { m.add_attachments(); }); },
         "3A 00"},
        {"C2SMailDelete 9: the id list is packed",
         [] { return Build<Proto::C2SMailDelete>([](auto& m) { m.add_mailuniqueidids(9); }); }, "0A 01 09"},
        {"C2SEquipLevelUp 1 consuming 2, 3",
         [] {
             return Build<Proto::C2SEquipLevelUp>([](auto& m) {
                 m.set_equipuniqueid(1);
                 m.add_uniqueids(2);
                 m.add_uniqueids(3);
             });
         },
         "08 01 12 02 02 03"},
        {"S2CPoolDrawOne awarding equip 7 once",
         [] {
             return Build<Proto::S2CPoolDrawOne>([](auto& m) {
                 Proto::Award* award = m.add_award();
                 award->set_type(401);
                 award->set_id(7);
                 award->set_num(1);
             });
         },
         "0A 07 08 91 03 10 07 18 01"},
        {"S2CPoolList with one all-default pool",
         [] { return Build<Proto::S2CPoolList>([](auto& m) { m.add_pooldatas(); }); }, "0A 00"},
        {"C2SHeroLike isLike 1 is an int32 under field 2",
         [] { return Build<Proto::C2SHeroLike>([](auto& m) { m.set_islike(1); }); }, "10 01"},
        {"Item 20001 count 5",
         [] {
             return Build<Proto::Item>([](auto& m) {
                 m.set_itemid(20001);
                 m.set_num(5);
             });
         },
         "08 A1 9C 01 10 05"},
        {"PlayerLoginInfo guide with bit 63",
         [] { return Build<Proto::PlayerLoginInfo>([](auto& m) { m.set_guide(INT64_MIN); }); },
         "20 80 80 80 80 80 80 80 80 80 01"},
        {"C2SEnterFight point 3, bit 5",
         [] {
             return Build<Proto::C2SEnterFight>([](auto& m) {
                 m.set_pointid(3);
                 m.set_bit(5);
             });
         },
         "08 03 10 05"},
        {"MapPoint netxPointIds 2, 3 packed",
         [] {
             return Build<Proto::MapPoint>([](auto& m) {
                 m.add_netxpointids(2);
                 m.add_netxpointids(3);
             });
         },
         "2A 02 02 03"},
        {"S2CEquipDup with a present, empty dupMap",
         [] { return Build<Proto::S2CEquipDup>([](auto& m) { m.mutable_dupmap(); }); }, "22 00"},
        {"C2SUpdatePlayerExtraStatus false at index 0 writes nothing",
         [] {
             return Build<Proto::C2SUpdatePlayerExtraStatus>([](auto& m) {
                 // Both values are defaults, so the expected encoding is empty, and parsing zero
                 // bytes must give back an equal message.
                 m.set_flag(false);
                 m.set_index(0);
             });
         },
         ""},
    };
    return cases;
}

TEST(ProtocolWire, MessagesEncodeToTheirBytesAndBack)
{
    for (const EncodingCase& c : EncodingCases()) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Message> message = c.build();
        EXPECT_EQ(Encoded(*message), c.bytes);
        EXPECT_EQ(message->ByteSizeLong(), Bytes(c.bytes).size());

        // New() makes an empty message of the same concrete type and hands over its ownership, so
        // the loop can parse each case without naming its class.
        std::unique_ptr<Message> parsed(message->New());
        // A failed parse ends the whole test here, so the cases after it are not run.
        ASSERT_TRUE(parsed->ParseFromString(Bytes(c.bytes)));
        EXPECT_TRUE(MessageDifferencer::Equals(*parsed, *message));
        EXPECT_EQ(Encoded(*parsed), c.bytes);
    }
}

TEST(ProtocolWire, WorkedExamplesHaveTheirSizes)
{
    const struct {
        const char* what;
        std::size_t size;
    } cases[] = {{"Equip 12,", 19}, {"Mail 9,", 14}};

    for (const auto& c : cases) {
        // Counting the matches keeps the size check from passing unnoticed when a description no
        // longer matches, and catches a prefix that fits two cases.
        int found = 0;
        for (const EncodingCase& encoding : EncodingCases()) {
            if (std::string_view(encoding.what).starts_with(c.what)) {
                EXPECT_EQ(encoding.build()->ByteSizeLong(), c.size) << c.what;
                ++found;
            }
        }
        EXPECT_EQ(found, 1) << c.what;
    }
}

TEST(ProtocolWire, UnknownFieldsAndUndeclaredValuesSurviveARoundTrip)
{
    // Field 99 as a varint (tag 98 06) arrives before a declared field and is written back after the declared ones.
    Proto::Hero hero;
    ASSERT_TRUE(hero.ParseFromString(Bytes("98 06 07 08 01")));
    EXPECT_EQ(hero.herouniqueid(), 1);
    EXPECT_EQ(Encoded(hero), "08 01 98 06 07");
    // Copying a message carries its unknown fields along.
    EXPECT_EQ(Encoded(Proto::Hero(hero)), "08 01 98 06 07");
    Proto::Hero plain;
    plain.set_herouniqueid(1);
    // The declared fields are equal here; the unknown field 99 alone makes the two messages
    // differ.
    EXPECT_FALSE(MessageDifferencer::Equals(hero, plain));

    // A declared number with another wire type is kept aside and leaves the field at its default.
    Proto::Hero wrongType;
    // Tag 12 is field 2 with a length-delimited body, while heroId is written as a varint under
    // tag 10.
    ASSERT_TRUE(wrongType.ParseFromString(Bytes("12 01 05")));
    EXPECT_EQ(wrongType.heroid(), 0);
    EXPECT_EQ(Encoded(wrongType), "12 01 05");

    Proto::AttributeData attribute;
    ASSERT_TRUE(attribute.ParseFromString(Bytes("08 E7 07 10 01")));
    // E7 07 is 103 + 7 * 128 = 999. The getter returns the raw number even though the enum does
    // not declare it, so code that switches over the type has to expect such values.
    EXPECT_EQ(static_cast<int>(attribute.attributetype()), 999);
    EXPECT_EQ(Encoded(attribute), "08 E7 07 10 01");

    // An unknown field inside one list element stays with that element.
    Proto::S2CUseItem use;
    // The element's four bytes are type 103 (08 67) and a varint under field 9 (48 01), which must
    // come back inside the same element.
    ASSERT_TRUE(use.ParseFromString(Bytes("12 04 08 67 48 01")));
    ASSERT_EQ(use.awards_size(), 1);
    EXPECT_EQ(Encoded(use), "12 04 08 67 48 01");
}

TEST(ProtocolWire, RepeatedFieldsAppendInBothFormsAndRepeatsMerge)
{
    Proto::FightHero hero;
    // Tag 3A brings 1 and 2 packed, then tag 38 brings 3 as a single varint of the same field 7;
    // the order of arrival is kept.
    ASSERT_TRUE(hero.ParseFromString(Bytes("3A 02 01 02 38 03")));
    EXPECT_EQ(std::vector<int>(hero.extrabuffids().begin(), hero.extrabuffids().end()), (std::vector<int>{1, 2, 3}));

    Proto::S2CEquipDelete deleted;
    // Here the single form (08 0C) comes before the packed one (0A 01 0D). Writing joins both into
    // one packed run of two bytes.
    ASSERT_TRUE(deleted.ParseFromString(Bytes("08 0C 0A 01 0D")));
    EXPECT_EQ(Encoded(deleted), "0A 02 0C 0D");

    Proto::C2SHeroUpLevel unpacked;
    ASSERT_TRUE(unpacked.ParseFromString(Bytes("08 05 10 01 10 AC 02")));
    EXPECT_EQ(Encoded(unpacked), "08 05 12 03 01 AC 02");

    // A second singular scalar wins; a second sub-message merges into the first.
    Proto::FightHero twice;
    // Each of the two sub-messages sets one field of the skill. If the second replaced the first,
    // skillId would be back at 0 instead of 5.
    ASSERT_TRUE(twice.ParseFromString(Bytes("18 01 18 02 2A 02 08 05 2A 02 10 03")));
    EXPECT_EQ(twice.level(), 2);
    EXPECT_EQ(twice.activeskill().skillid(), 5);
    EXPECT_EQ(twice.activeskill().skilllevel(), 3);

    Proto::Hero sameKey;
    // Both entries have key 22 (hex 16). The later value replaces the earlier one, so the map ends
    // with one entry.
    ASSERT_TRUE(sameKey.ParseFromString(Bytes("1A 04 08 16 10 01 1A 04 08 16 10 02")));
    ASSERT_EQ(sameKey.commonattrs().size(), 1u);
    EXPECT_EQ(sameKey.commonattrs().at(22), 2);
}

TEST(ProtocolWire, PresentEmptySubMessageDiffersFromAbsent)
{
    Proto::S2CLookHeroLife present;
    // Length 0 still marks the sub-message as present, which separates an empty hero life from
    // none at all.
    ASSERT_TRUE(present.ParseFromString(Bytes("0A 00")));
    EXPECT_TRUE(present.has_herolife());
    EXPECT_FALSE(MessageDifferencer::Equals(present, Proto::S2CLookHeroLife()));

    Proto::S2CHeartBeat empty;
    ASSERT_TRUE(empty.ParseFromString(""));
    EXPECT_EQ(empty.time(), 0);
}

TEST(ProtocolWire, TruncatedInputFailsAtEveryCutInsideAField)
{
    const std::string equip = Bytes("08 0C 10 B9 17 18 05 28 04 30 01 3A 06 08 D0 0F 10 96 01");
    // The cuts that fall between two fields are whole, shorter messages.
    const std::set<std::size_t> whole{0, 2, 5, 7, 9, 11, equip.size()};
    // The full length is included as the one cut that loses nothing. A cut at 1 leaves a tag
    // without a value, at 4 a varint that announces another byte, and from 12 to 18 an attribute
    // that is missing or shorter than its length says.
    for (std::size_t length = 0; length <= equip.size(); ++length) {
        Proto::Equip parsed;
        EXPECT_EQ(parsed.ParseFromString(equip.substr(0, length)), whole.contains(length)) << "cut at " << length;
    }
}

TEST(ProtocolWire, MalformedInputFailsWithoutThrowing)
{
    const struct {
        const char* what;
        const char* bytes;
    } cases[] = {
        {"tag without its value", "08"},
        {"length past the end", "0A 05 01"},
        {"varint cut short", "08 FF"},
        {"field number 0", "00"},
        {"varint longer than ten bytes", "08 FF FF FF FF FF FF FF FF FF FF 01"},
        {"text that is not UTF-8", "2A 01 FF"},
    };

    for (const auto& c : cases) {
        // Failure is reported as a null pointer, so callers must test the result before using it.
        EXPECT_EQ(Protocol::ParseShared<Proto::Mail>(Bytes(c.bytes)), nullptr) << c.what;
    }
    // A well-formed message through the same helper shows that the nulls above come from the input
    // and not from the helper itself.
    const auto mail = Protocol::ParseShared<Proto::Mail>(Bytes("08 09"));
    ASSERT_NE(mail, nullptr);
    EXPECT_EQ(mail->mailuniqueidid(), 9);
}

} // namespace
