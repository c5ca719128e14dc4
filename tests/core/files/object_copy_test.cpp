/*
 * Tests three ways of getting an object from registered field lists: cloning the whole graph, the
 * shallower DeepCopy, and a converter that builds and fills objects from JSON. The fixture makes
 * sure that the sample types are registered before each test. The sample is a derived object held
 * through a base pointer, so the tests can tell whether a copy keeps its real class or is cut down
 * to the base.
 */
#include "core/files/json_creation_converter.h"
#include "core/files/object_copy.h"
#include "engine/base/json.h"
#include "support/log_watch.h"

#include <gtest/gtest.h>

namespace {

struct CopyItem {
    // Makes the type polymorphic, which the dynamic_cast checks on copies need.
    virtual ~CopyItem() = default;

    std::int32_t id = 0;
    std::string name;
    std::vector<std::int32_t> tags;
    std::shared_ptr<CopyItem> child;
    // Marked as not cloneable at registration. DeepCopy obeys the mark and leaves 0, whereas
    // DeepClone copies the value all the same.
    std::int32_t secret = 0;
};

struct CopyWeapon : CopyItem {
    float damage = 0.0f;
};

void RegisterCopyTypes()
{
    // A static initialiser runs once per process, so calling this before each test does not add
    // the types or attach the attributes again.
    static const bool registered = [] {
        auto& types = Engine::TypeRegistry::Instance();
        types.Add<CopyItem>("CopyItem")
            .Field("id", &CopyItem::id)
            .Field("name", &CopyItem::name)
            .Field("tags", &CopyItem::tags)
            .Field("child", &CopyItem::child)
            .Field("secret", &CopyItem::secret);
        // Lists only its own field and names CopyItem as its base, through which id, name and the
        // rest are found.
        types.Add<CopyWeapon, CopyItem>("CopyWeapon").Field("damage", &CopyWeapon::damage);
        Util::AttachAttribute<CopyItem>("secret", NonCloneAttribute{});
        Util::AttachAttribute<CopyItem>("", EnumDescriptionAttribute("an item", false));
        return true;
    }();
    (void)registered;
}

// Every field gets a value other than its default, so a field that a copy skipped can be told from
// one it copied.
std::shared_ptr<CopyWeapon> Sample()
{
    auto weapon = std::make_shared<CopyWeapon>();
    weapon->id = 7;
    weapon->name = "sword";
    weapon->tags = {1, 2};
    weapon->secret = 99;
    weapon->damage = 2.5f;
    weapon->child = std::make_shared<CopyItem>();
    weapon->child->id = 8;
    return weapon;
}

class ObjectCopyTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterCopyTypes(); }
};

TEST_F(ObjectCopyTest, CloneProcedureCopiesTheWholeGraphAsItsOwnClass)
{
    const std::shared_ptr<CopyItem> source = Sample();
    const std::shared_ptr<CopyItem> copy = GUtility::DeepClone(source);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, source);
    const auto* weapon = dynamic_cast<const CopyWeapon*>(copy.get());
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->damage, 2.5f);
    EXPECT_EQ(copy->name, "sword");
    EXPECT_EQ(copy->tags, (std::vector<std::int32_t>{1, 2}));
    EXPECT_EQ(copy->secret, 99);
    ASSERT_NE(copy->child, nullptr);
    // The child must be a new object too; a shared pointer to the old one would make a change in
    // the copy show in the source.
    EXPECT_NE(copy->child, source->child);
    EXPECT_EQ(copy->child->id, 8);

    const std::vector<std::shared_ptr<CopyItem>> array{source, nullptr};
    // An array is cloned element by element, and a null element stays null at its place.
    const auto copies = GUtility::CloneProcedure(array);
    ASSERT_EQ(copies.size(), 2u);
    EXPECT_NE(copies[0], source);
    EXPECT_EQ(copies[0]->id, 7);
    EXPECT_EQ(copies[1], nullptr);
}

TEST_F(ObjectCopyTest, NullAndUnknownTypesRaise)
{
    // The two entry points differ on null: DeepClone raises, while CloneProcedure hands null back.
    EXPECT_THROW(GUtility::DeepClone(std::shared_ptr<CopyItem>()), std::invalid_argument);
    EXPECT_EQ(GUtility::CloneProcedure(std::shared_ptr<CopyItem>()), nullptr);

    // A type local to this test cannot have been registered, so the lookup has to fail.
    struct Unregistered {
        int x = 0;
    };

    // EXPECT_THROW would check the type of the exception only; catching it by hand lets the
    // message be compared. ADD_FAILURE is reached only if nothing was thrown.
    try {
        GUtility::CloneProcedure(std::make_shared<Unregistered>());
        ADD_FAILURE() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The object is unknown type");
    }
}

TEST_F(ObjectCopyTest, DeepCopyTakesScalarsAndTextsButNotListsObjectsOrMarkedFields)
{
    const std::shared_ptr<CopyItem> copy = Util::DeepCopy(std::shared_ptr<CopyItem>(Sample()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->id, 7);
    EXPECT_EQ(copy->name, "sword");
    EXPECT_EQ(dynamic_cast<const CopyWeapon&>(*copy).damage, 2.5f);
    // The sample has two tags, a child and a secret of 99. Lists and objects are left at their
    // defaults, and the secret is left out because of its mark.
    EXPECT_TRUE(copy->tags.empty());
    EXPECT_EQ(copy->child, nullptr);
    EXPECT_EQ(copy->secret, 0);

    const Engine::TypeInfo& weapon = *Engine::TypeRegistry::Instance().Get<CopyWeapon>();
    // The attribute sits on CopyItem, so asking CopyWeapon finds it only when the last argument
    // allows a search through the base classes.
    EXPECT_EQ(Util::RTGetAttribute<EnumDescriptionAttribute>(weapon, "", false), nullptr);
    ASSERT_NE(Util::RTGetAttribute<EnumDescriptionAttribute>(weapon, "", true), nullptr);
    EXPECT_EQ(Util::RTGetAttribute<EnumDescriptionAttribute>(weapon, "", true)->Description, "an item");
}

/// Picks the class by a "kind" member, as the tree and dialogue files do.
class ItemConverter : public JsonCreationConverter<CopyItem> {
public:
    // Counts the calls of Create, which is const, hence mutable. The count shows whether a read
    // built a new object or reused one.
    mutable int created = 0;

protected:
    std::shared_ptr<CopyItem> Create(const Engine::TypeInfo*, const Engine::ValueMap& json) const override
    {
        ++created;
        const Engine::Value* kind = json.Find("$kind");
        if (kind == nullptr) {
            // Null means that no class could be chosen; ReadJson then returns null as well, as the
            // read of {"id":3} below shows.
            return nullptr;
        }
        if (*kind == Engine::Value("weapon")) {
            return std::make_shared<CopyWeapon>();
        }
        return std::make_shared<CopyItem>();
    }
};

TEST_F(ObjectCopyTest, TheConverterCreatesFillsAndResolvesReferences)
{
    ItemConverter converter;
    JsonSerializer serializer;
    const Engine::TypeInfo* base = Engine::TypeRegistry::Instance().Get<CopyItem>();
    EXPECT_TRUE(converter.CanConvert(*Engine::TypeRegistry::Instance().Get<CopyWeapon>()));

    const auto first =
        converter.ReadJson(*Engine::ParseJson(R"({"$id":"1","$kind":"weapon","damage":4})"), base, serializer);
    ASSERT_NE(first, nullptr);
    const int createdBefore = converter.created;
    // The serializer remembers objects by their "$id", so it must be the same one for both reads.
    // The reference then yields the first object itself, without a call of Create.
    const auto again = converter.ReadJson(*Engine::ParseJson(R"({"$ref":"1"})"), base, serializer);
    EXPECT_EQ(again, first);
    EXPECT_EQ(converter.created, createdBefore);

    EXPECT_EQ(converter.ReadJson(Engine::Value(), base, serializer), nullptr);
    EXPECT_EQ(converter.ReadJson(*Engine::ParseJson(R"({"id":3})"), base, serializer), nullptr);

    // A failed read is logged and gives back the partly filled object instead of null: id comes
    // before the mismatched name and holds 5, while tags comes after it and stays empty.
    Testing::LogWatch::Current().Expect("JSON read failed");
    const auto partial =
        converter.ReadJson(*Engine::ParseJson(R"({"$kind":"item","id":5,"name":6,"tags":[1]})"), base, serializer);
    ASSERT_NE(partial, nullptr);
    EXPECT_EQ(partial->id, 5);
    EXPECT_TRUE(partial->tags.empty());
}

} // namespace
