/*
 * Pins down the byte box made from a key, the XOR that uses it, and the cipher settings held by
 * Service. The first tests call Encrypt directly; the last goes through the Service instance and
 * compares its box with a freshly made one. Keys, boxes and the service are shared static state,
 * so the tests that set Encrypt's keys empty them again.
 */
#include "net/encrypt.h"
#include "net/net_fixture.h"
#include "net/service.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>

TEST(Encrypt, AKeysBoxIsAShuffleOfAllEntriesAndTheXorUndoesItself)
{
    const struct {
        const char* key;
        std::vector<std::uint8_t> start; // the box's first four entries
    } cases[] = {{"a", {93, 18, 92, 139}}, {"", {0, 18, 3, 5}}};

    for (const auto& c : cases) {
        const auto box = Encrypt::create_box(c.key);
        // The box has 255 entries, not 256. Sorted, they are 0 to 254 with none missing or
        // repeated, so the value 255 does not occur.
        ASSERT_EQ(box.size(), 255u) << c.key;
        EXPECT_EQ(std::vector<std::uint8_t>(box.begin(), box.begin() + 4), c.start) << c.key;
        auto sorted = box;
        std::sort(sorted.begin(), sorted.end());
        std::vector<std::uint8_t> identity(255);
        std::iota(identity.begin(), identity.end(), std::uint8_t{0});
        EXPECT_EQ(sorted, identity) << c.key;

        // 300 bytes from offset 2: the box repeats after 255 of them.
        std::vector<std::uint8_t> message(302, 0);
        Encrypt::encrypt(box, message, 2, 300);
        // The bytes before the offset are left alone.
        EXPECT_EQ(message[0], 0);
        EXPECT_EQ(message[2], box[0]);
        EXPECT_EQ(message[2 + 255], box[0]);
        Encrypt::encrypt(box, message, 2, 300);
        EXPECT_EQ(message, std::vector<std::uint8_t>(302, 0)) << c.key;

        // A range past the end changes nothing.
        Encrypt::encrypt(box, message, 2, 301);
        EXPECT_EQ(message, std::vector<std::uint8_t>(302, 0)) << c.key;
    }
}

TEST(Encrypt, TheDataBoxesAreKeptUnderTheirKeyStrings)
{
    Encrypt::ai_key = "ai";
    Encrypt::role_key = "role";
    Encrypt::hit_key = "hit";
    Encrypt::mapDate_key = "map";
    // The boxes are built from the key strings as they are now, so the keys have to be set first.
    Encrypt::InitDataBox();
    for (const char* key : {"ai", "role", "hit", "map"}) {
        ASSERT_TRUE(Encrypt::DataBoxDict.contains(key)) << key;
        EXPECT_EQ(Encrypt::DataBoxDict.at(key), Encrypt::create_box(key)) << key;
    }
    Encrypt::ai_key = Encrypt::role_key = Encrypt::hit_key = Encrypt::mapDate_key = "";
    Encrypt::DataBoxDict.clear();
}

class ServiceCipherTest : public Testing::NetFixture {};

TEST_F(ServiceCipherTest, BytesReverseAndCipherSettingsAreKept)
{
    const struct {
        std::uint32_t value, reversed;
    } cases[] = {{0x12345678u, 0x78563412u}, {0x000000FFu, 0xFF000000u}, {0u, 0u}};

    for (const auto& c : cases) {
        EXPECT_EQ(Service::ReverseUInt(c.value), c.reversed) << std::hex << c.value;
        // The signed form moves the same bits: 255 becomes 0xFF000000, which is negative as an
        // int32.
        EXPECT_EQ(Service::ReverseInt(static_cast<std::int32_t>(c.value)), static_cast<std::int32_t>(c.reversed));
    }

    Service& service = Service::Instance();
    service.SetEncryptCmds({20301, 20305});
    service.SetEncryptCmds({20701});
    EXPECT_FALSE(service.IsEncryptCmd(20301)) << "a new list replaces the old";
    EXPECT_TRUE(service.IsEncryptCmd(20701));

    service.SetEncryptKey("a");
    EXPECT_EQ(service.EncryptBox(), Encrypt::create_box("a"));
    Testing::LogWatch::Current().Expect("the fallback key is used");
    // The fallback is read when the key is set, so it has to be in place before the next call.
    Encrypt::default_key = "fallback";
    service.SetEncryptKey("");
    EXPECT_EQ(service.EncryptBox(), Encrypt::create_box("fallback"));
    Encrypt::default_key.clear();
}
