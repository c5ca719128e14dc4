#include "protocol/Account.pb.h"
#include "protocol/FightAttrEnum.pb.h"
#include "protocol/FightRoom.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/mask_bits.h"
#include "protocol/message_text.h"
#include "protocol/message_values.h"
#include "protocol/player_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

TEST(ProtocolLogText, SecretsAreMaskedAtAnyDepthAndStillSent)
{
    Proto::C2SAccountLogin password;
    password.set_logintype(2);
    password.mutable_clientbaseinfo()->set_deviceid("dev");
    password.set_accountname("alice");
    password.set_password("hunter2");

    Proto::C2SAccountLogin sdk;
    sdk.set_logintype(1);
    sdk.set_sdktoken("sdk-secret");

    Proto::C2SPlayerLogin login;
    login.mutable_loginup()->set_serverid(3);
    login.mutable_loginup()->set_accountid(9);
    login.mutable_loginup()->set_logintoken("token-secret");

    Proto::S2CAccountLogin reply;
    reply.set_accountid(5);
    reply.set_logintoken("token-secret");
    reply.add_areas()->set_name("One");

    Proto::C2SAccountLogin unset;
    unset.set_logintype(1);

    Proto::AttributeData attribute;
    attribute.set_attributetype(Proto::HPMax);
    attribute.set_attributevalue(5000);

    const struct {
        const google::protobuf::Message& message;
        const char* text;
    } cases[] = {
        {password, R"({"loginType":2,"clientBaseInfo":{"deviceID":"dev"},"accountName":"alice","password":"***"})"},
        {sdk, R"({"loginType":1,"sdkToken":"***"})"},
        {login, R"({"loginUp":{"serverId":3,"accountId":"9","loginToken":"***"}})"},
        {reply, R"({"accountId":"5","loginToken":"***","areas":[{"name":"One"}]})"},
        {unset, R"({"loginType":1})"},
        {attribute, R"({"attributeType":"HPMax","attributeValue":5000})"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Protocol::LogText(c.message), c.text);
    }
    EXPECT_EQ(password.password(), "hunter2");
    EXPECT_NE(password.SerializeAsString().find("hunter2"), std::string::npos);
    EXPECT_EQ(login.loginup().logintoken(), "token-secret");
}

TEST(ProtocolValues, MapsAreWalkedByAscendingKey)
{
    Proto::FightHero hero;
    for (const auto& [id, value] : {std::pair{2000, 7}, {1010, 5}, {1020, 6}}) {
        (*hero.mutable_attrs())[id] = value;
    }
    EXPECT_EQ(Protocol::ByAscendingKey(hero.attrs()),
              (std::vector<std::pair<std::int32_t, std::int32_t>>{{1010, 5}, {1020, 6}, {2000, 7}}));

    Proto::S2CStageEnd end;
    (*end.mutable_herpexps())[4] = 40;
    (*end.mutable_herpexps())[-3] = 30;
    EXPECT_EQ(Protocol::ByAscendingKey(end.herpexps()),
              (std::vector<std::pair<std::int64_t, std::int32_t>>{{-3, 30}, {4, 40}}));
}

TEST(ProtocolValues, SharedCopyIsIndependentOfTheOriginal)
{
    Proto::S2CStageEnd end;
    (*end.mutable_herpexps())[1] = 10;
    const auto kept = Protocol::ShareCopy(end);
    end.clear_herpexps();
    EXPECT_EQ(kept->herpexps().at(1), 10);
}

TEST(ProtocolMasks, TopBitsReadAndWriteLikeAnyOther)
{
    EXPECT_TRUE(Protocol::HasBit(INT64_MIN, 63));
    EXPECT_FALSE(Protocol::HasBit(INT64_MIN, 62));
    EXPECT_TRUE(Protocol::HasBit(std::int64_t{-1}, 0));
    EXPECT_FALSE(Protocol::HasBit(std::int64_t{-1}, 64));
    EXPECT_FALSE(Protocol::HasBit(std::int64_t{-1}, -1));
    EXPECT_TRUE(Protocol::HasBit(INT32_MIN, 31));
    EXPECT_FALSE(Protocol::HasBit(std::int32_t{-1}, 32));

    EXPECT_EQ(Protocol::WithBit(std::int64_t{0}, 63, true), INT64_MIN);
    EXPECT_EQ(Protocol::WithBit(INT64_MIN, 63, false), 0);
    EXPECT_EQ(Protocol::WithBit(std::int32_t{0}, 31, true), INT32_MIN);
    EXPECT_EQ(Protocol::WithBit(std::int32_t{5}, 0, false), 4);
    EXPECT_EQ(Protocol::WithBit(std::int32_t{5}, 40, true), 5);
}

TEST(ProtocolMasks, ServerSecondsWidenBeforeMilliseconds)
{
    EXPECT_EQ(Protocol::SecondsToMilliseconds(INT32_MAX), 2147483647000);
    EXPECT_EQ(Protocol::SecondsToMilliseconds(-1), -1000);
}

TEST(ProtocolPlayerText, CutsAtCharacterBoundariesAndMendsBadBytes)
{
    const std::string text = "a\xC3\xA9\xE4\xB8\xAD"; // "a", U+00E9 (two bytes), U+4E2D (three bytes)
    const std::string replacement = "\xEF\xBF\xBD";

    const struct {
        std::string input;
        std::size_t maxBytes;
        std::string fitted;
    } cases[] = {
        {text, 6, text},
        {text, 5, "a\xC3\xA9"},
        {text, 3, "a\xC3\xA9"},
        {text, 2, "a"},
        {text, 0, ""},
        {"a\xFF"
         "b",
         10, "a" + replacement + "b"},
        {"a\xE4\xB8", 10, "a" + replacement},
        {"a\xFF"
         "b",
         3, "a"},
    };

    for (const auto& c : cases) {
        EXPECT_EQ(Protocol::FitPlayerText(c.input, c.maxBytes), c.fitted) << c.maxBytes;
    }
}

} // namespace
