/*
 * Checks the UI helpers: image sizing, text and colour parsing, list filling, material tweens,
 * hero offsets, model sorting, effects on skeletons and the look of tabs. Several tests run a
 * table of inputs with worked results, and those that need game data write a small CSV before the
 * first lookup. Others build a node tree by hand; there the order of adding components, parenting
 * and activating matters, because components react to these steps. Expected errors are announced
 * to the log watch before the call that causes them.
 */
#include "core/global/global.h"
#include "core/global/velt_define.h"
#include "data/tables/rows/hero_tables.h"
#include "data/tables/rows/item_tables.h"
#include "engine/animation/skeleton_graphic.h"
#include "engine/canvas/image.h"
#include "engine/canvas/selectable.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/layers.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "engine/scene/world.h"
#include "support/log_watch.h"
#include "ui/screen_fixture.h"
#include "ui/ui_3d_model.h"
#include "ui/ui_tab_button_helper.h"
#include "ui/utility/ui_utility.h"

namespace {

using Testing::LogWatch;
using Testing::ScreenTest;

class Utilities : public ScreenTest {
protected:
    // The sprite's rect gives the image its native size, which the clamping test starts from. The
    // RectTransform is added first, since SizeOf reads the result from it.
    static Engine::Handle<Engine::Image> ImageOfSize(float width, float height)
    {
        const auto node = Engine::Node::Create("Icon");
        node->AddComponent<Engine::RectTransform>();
        const auto image = node->AddComponent<Engine::Image>();
        auto sprite = std::make_shared<Engine::Sprite>();
        sprite->rect = {0.0f, 0.0f, width, height};
        image->SetSprite(sprite);
        return image;
    }

    static glm::vec2 SizeOf(const Engine::Handle<Engine::Image>& image)
    {
        return image->GetNode().GetComponent<Engine::RectTransform>()->SizeDelta();
    }
};

TEST_F(Utilities, TheLayoutIsFourByThreeOnlyWhenNearerToIt)
{
    // The ratios are about 1.33, 1.78, 1.78 and 1.25. The last one is narrower than 4:3 and still
    // counts as 4:3, because that is the nearer layout.
    const struct {
        int width, height;
        bool fourByThree;
    } cases[] = {{1024, 768, true}, {1920, 1080, false}, {1334, 750, false}, {1280, 1024, true}};

    for (const auto& c : cases) {
        Engine::Screen::SetSize(c.width, c.height);
        // Init follows each size change, so no case is judged on the state of the one before.
        Global::Init();
        EXPECT_EQ(UIUtility::Check4x3(), c.fourByThree) << c.width << "x" << c.height;
        EXPECT_EQ(UIUtility::GetReallyScreenWidth(), c.width);
    }
}

TEST_F(Utilities, ClampingMakesTheSideFartherFromTheLimitMeetIt)
{
    // For 100x50 the width is 60 away from 40 and the height 10, so the width becomes 40 and the
    // factor 0.4 gives 40x20. For 20x10 the height is farther away, 30 against 20, so it becomes
    // 40 and the width grows past the limit to 80.
    const struct {
        glm::vec2 native, clamped;
    } cases[] = {{{100, 50}, {40, 20}}, {{20, 10}, {80, 40}}, {{30, 60}, {20, 40}}, {{40, 40}, {40, 40}}};

    for (const auto& c : cases) {
        const auto image = ImageOfSize(c.native.x, c.native.y);
        UIUtility::ClampImageSize(image, 40.0f);
        EXPECT_EQ(SizeOf(image), c.clamped) << c.native.x << "x" << c.native.y;
    }
}

TEST_F(Utilities, AnAssetTextOfAnotherShapeOrWithoutAnIdChangesNothingAndSaysSo)
{
    const auto image = ImageOfSize(10, 10);
    const auto before = image->SpriteImage();
    // Three numbers fit none of the supported shapes, and the message repeats the text so that the
    // faulty entry can be found.
    LogWatch::Current().Expect("UIUility.SetImage() 当前不支持 StrAssetInfo = 12,34,56");
    EXPECT_FALSE(UIUtility::SetImage(image, "12,34,56", false, 0.0f, true));
    LogWatch::Current().Expect("输入的资源ID为0，请检查！");
    EXPECT_FALSE(UIUtility::SetImage(image, "abc", false, 0.0f, true));
    EXPECT_FALSE(UIUtility::SetImage(image, "", false, 0.0f, true));
    LogWatch::Current().Expect("错误，传入的 Image 组件为空！");
    EXPECT_FALSE(UIUtility::SetImage(Engine::Handle<Engine::Image>(), "5", false, 0.0f, true));
    // The very same sprite object must still be in place after the failed calls.
    EXPECT_EQ(image->SpriteImage(), before);
}

TEST_F(Utilities, DropRewardsJoinTheTextsOfKnownDrops)
{
    // Drops 101 and 102 exist; 7 has no row and serves as the unknown id.
    folders.WriteTable(CSVDrop::kSpec, "DropID,DropType,Drop\n101,1,gold\n102,1,gem\n");
    LogWatch::Current().Expect("Drop 表 key 7 出错了");

    // In the first case the empty part and "abc" are skipped, and the number after a comma does
    // not show in the text: 101 gives "gold;" and 102,5 gives "gem;". An unknown id logs an error
    // and yields an empty text, while an empty input yields no text at all.
    const struct {
        std::string input;
        std::optional<std::string> result;
    } cases[] = {{"101;;abc,1;102,5", "gold;gem;"}, {"7,1", ""}, {"", std::nullopt}, {";102;", "gem;"}};

    for (const auto& c : cases) {
        EXPECT_EQ(UIUtility::GetDropRewardStr(c.input), c.result) << c.input;
    }
}

TEST_F(Utilities, ColoursWrapAsEightUpperCaseDigitsAndParseFromHtml)
{
    EXPECT_EQ(UIUtility::WrapStrColor("x", {1, 0, 0, 1}), "<color=#FF0000FF>x</color>");
    // Channels are clamped to 0..1 and rounded: 0.5 * 255 = 127.5 becomes 128, which is 80, 2.0
    // becomes FF, -1.0 becomes 00, and 0.25 gives 63.75, so 64, which is 40.
    EXPECT_EQ(UIUtility::WrapStrColor("y", {0.5f, 2.0f, -1.0f, 0.25f}), "<color=#80FF0040>y</color>");
    EXPECT_EQ(UIUtility::HexToColor("#00ff0080"), glm::vec4(0.0f, 1.0f, 0.0f, 128.0f / 255.0f));
    // Text that is not a colour gives opaque white.
    EXPECT_EQ(UIUtility::HexToColor("no colour"), glm::vec4(1.0f));
}

TEST_F(Utilities, ItemListsReuseTheirItemsCreateTheTailAndHideTheRest)
{
    // Existing items are numbered from 1, created ones from 101.
    struct Item {
        // 0 marks an empty item, which the bool conversion tells apart from a real one.
        int id = 0;

        explicit operator bool() const { return id != 0; }
    };

    // In the journal s is a show, i an initialisation with its data index and h a hide. The second
    // case uses items 1 and 2 and hides 3 to 5. In the third the filter drops index 1, and item 2
    // is then neither shown nor hidden, while item 3 keeps index 2.
    const struct {
        int existing, count;
        std::function<bool(int)> filter;
        std::string journal;
    } cases[] = {
        {2, 5, {}, "s1 i0 s2 i1 s101 i2 s102 i3 s103 i4"},
        {5, 2, {}, "s1 i0 s2 i1 h3 h4 h5"},
        {3, 3, [](int i) { return i != 1; }, "s1 i0 s3 i2"},
    };

    for (const auto& c : cases) {
        std::vector<Item> items;
        for (int i = 1; i <= c.existing; ++i) {
            items.push_back({i});
        }
        int next = 101;
        std::string journal;
        const auto note = [&](char what, int number) {
            journal += (journal.empty() ? "" : " ") + std::string(1, what) + std::to_string(number);
        };
        UIUtility::OnUpdateItem<Item>([&] { return Item{next++}; }, c.count, items, [&](int i, Item) { note('i', i); },
                                      [&](Item item) { note('s', item.id); }, [&](Item item) { note('h', item.id); },
                                      c.filter);
        EXPECT_EQ(journal, c.journal) << c.existing << "/" << c.count;
        // The list grows for new items but does not shrink: 2 items with 5 data end as 5, and 5
        // items with 2 data stay 5.
        EXPECT_EQ(items.size(), static_cast<std::size_t>(std::max(c.existing, c.count)));
    }
}

TEST_F(Utilities, ACloneListStartsWithItsTemplateAndCopiesOnlyForMoreData)
{
    const auto parent = Engine::Node::Create("List");
    const auto cell = Engine::Node::Create("Cell", parent)->AddComponent<Engine::RectTransform>();
    std::vector<Engine::Handle<Engine::RectTransform>> items;
    std::vector<int> seen;
    const auto init = [&](int i, Engine::Handle<Engine::RectTransform>) { seen.push_back(i); };
    UIUtility::FillListWithCloneForComponent<Engine::RectTransform>(cell, parent, 1, items, init);
    ASSERT_EQ(items.size(), 1u);
    // The template itself serves as the first item, so a single datum needs no copy.
    EXPECT_EQ(items[0], cell);
    EXPECT_EQ(parent->ChildCount(), 1u);

    UIUtility::FillListWithCloneForComponent<Engine::RectTransform>(cell, parent, 3, items, init);
    EXPECT_EQ(items.size(), 3u);
    EXPECT_EQ(parent->ChildCount(), 3u);
    // With fewer data the surplus items are hidden but stay in the list and under the parent.
    UIUtility::FillListWithCloneForComponent<Engine::RectTransform>(cell, parent, 1, items, init);
    EXPECT_TRUE(items[0]->GetNode().ActiveSelf());
    EXPECT_FALSE(items[2]->GetNode().ActiveSelf());
    // The three calls add 0, then 0, 1, 2, then 0 again: reused items are initialised anew, hidden
    // ones are not.
    EXPECT_EQ(seen, (std::vector<int>{0, 0, 1, 2, 0}));
}

TEST_F(Utilities, AMaterialTweenCopiesTheGraphicsMaterialOnceAndMovesItsProperty)
{
    const auto image = ImageOfSize(4, 4);
    const auto shared = image->GetMaterial();
    const auto key = std::string("_Progress");
    // Gives the material the property, since a tween of a property it lacks is refused further
    // down.
    shared->SetFloat(key, 0.0f);
    ASSERT_TRUE(shared->HasProperty(key));
    const auto first = UIUtility::DoMatFloat(image, key, 0.25f, 1.0f, 1.0f);
    const auto copy = image->GetMaterial();
    // The graphic gets a copy of its own; otherwise the tween would change each graphic that uses
    // the shared material.
    EXPECT_NE(copy, shared);
    EXPECT_EQ(copy->Name(), shared->Name() + "(Instantce)");
    EXPECT_TRUE(first.IsActive());
    UIUtility::DoMatFloat(image, key, 0.5f, 1.0f, 1.0f);
    EXPECT_EQ(image->GetMaterial(), copy) << "copied once";
    // A missing property and an empty graphic both give an inactive tween, which the caller can
    // test.
    EXPECT_FALSE(UIUtility::DoMatFloat(image, "_Missing", 0.0f, 1.0f, 1.0f).IsActive());
    EXPECT_FALSE(UIUtility::DoMatFloat({}, key, 0.0f, 1.0f, 1.0f).IsActive());
}

TEST_F(Utilities, HeroOffsetsComeFromTheKindsColumnsWithDefaultsForUnknownKinds)
{
    // BattleShowOffset holds a lone 5 beside a scale of 2, to try an offset that is not a pair.
    folders.WriteTable(CSVHeroOffset::kSpec,
                       "HeroId,CardCommonVFX,BattleCardScale,BattleCardOffset,BattleShowScale,BattleShowOffset,"
                       "BattleVictoryScale,RewardScale,BattleVictoryOffset,CardPanelShowScale_Small,"
                       "CardPanelShowOffset_Small,CardPanelShowScale_Big,CardPanelShowOffset_Big,CardPaintShowScale,"
                       "CardPaintShowOffset,CardUpSuccessScale,CardUpSuccessOffset\n"
                       "7,,1.5,10|-20,2,5,0.5,1,3|4,1,,1,,1,,0.8,1|2\n");
    LogWatch::Current().Expect("HeroOffset 表 key 8 出错了");

    // The kind picks the columns: 1 reads 1.5 and 10|-20, 0 reads 0.5 and 3|4, 6 reads 0.8 and
    // 1|2. The malformed offset of kind 2 resets the scale too, so 1 is expected and not 2. Kind 9
    // has no columns but still counts as found because the hero's row exists; only the missing row
    // of hero 8 returns false.
    const struct {
        int hero, kind;
        bool found;
        float scale;
        glm::vec2 offset;
    } cases[] = {
        {7, 1, true, 1.5f, {10, -20}}, {7, 0, true, 0.5f, {3, 4}},
        {7, 6, true, 0.8f, {1, 2}},    {7, 2, true, 1.0f, {0, 0}}, // an offset of one number
        {7, 9, true, 1.0f, {0, 0}},    {8, 1, false, 1.0f, {0, 0}},
    };

    for (const auto& c : cases) {
        // No case expects -1, so an output left unwritten would show, also where the call returns
        // false.
        float scale = -1.0f;
        glm::vec2 offset(-1.0f);
        EXPECT_EQ(UIUtility::GetHeroCardOffset(c.hero, c.kind, scale, offset), c.found) << c.hero << "/" << c.kind;
        EXPECT_EQ(scale, c.scale) << c.hero << "/" << c.kind;
        EXPECT_EQ(offset, c.offset) << c.hero << "/" << c.kind;
    }
}

TEST_F(Utilities, AModelSorterAddsANestedCanvasOrderOnceAndWritesItsRenderers)
{
    MakeUIRoot();
    const auto nested = Engine::Node::Create("Panel", rootCanvas->Owner());
    nested->AddComponent<Engine::RectTransform>();
    const auto panelCanvas = nested->AddComponent<Engine::Canvas>();
    panelCanvas->SetOverrideSorting(true);
    panelCanvas->SetSortingOrder(10);

    const auto holder = Engine::Node::Create("Holder");
    const auto holderCanvas = holder->AddComponent<Engine::Canvas>();
    holderCanvas->SetOverrideSorting(true);
    holderCanvas->SetSortingOrder(2);
    // Switched off while the sorter is added and the holder moved, so that activation finds the
    // panel's canvas above it: 10 + 2 = 12.
    holder->SetActive(false);
    holder->AddComponent<UI3DModel>();
    holder->SetParent(nested, false);
    holder->SetActive(true);
    EXPECT_EQ(holderCanvas->SortingOrder(), 12);
    // Activating again must start from the authored 2; adding the panel's 10 to the current 12
    // would give 22.
    holder->SetActive(false);
    holder->SetActive(true);
    EXPECT_EQ(holderCanvas->SortingOrder(), 12) << "the authored order is not added twice";

    const auto body = Engine::Node::Create("Body");
    const auto renderer = body->AddComponent<Engine::MeshRenderer>();
    // The renderer gets its order as it is attached, with no frame in between.
    body->SetParent(holder, false);
    EXPECT_EQ(renderer->sortingOrder, 12) << "a new child is written at once";

    const auto direct = Engine::Node::Create("Direct");
    const auto directCanvas = direct->AddComponent<Engine::Canvas>();
    directCanvas->SetSortingOrder(2);
    direct->AddComponent<UI3DModel>();
    direct->SetParent(rootCanvas->Owner(), false);
    // The sorter was added before the node had a parent, so the node is switched off and on to
    // sort again below the root canvas, which adds nothing to the authored 2.
    direct->SetActive(false);
    direct->SetActive(true);
    EXPECT_EQ(directCanvas->SortingOrder(), 2) << "under the root canvas";
}

TEST_F(Utilities, PlacingAModelReplacesWhatTheParentHeld)
{
    const auto parent = Engine::Node::Create("Frame");
    const auto older = Engine::Node::Create("Older", parent);
    const auto model = Engine::Node::Create("Model");
    // Away from zero, so the reset done by the placing can be seen.
    model->SetLocalPosition({5, 5, 5});
    EXPECT_EQ(UIUtility::SetUI3DModel(model, parent, 9, ""), model);
    // The old child is checked after a frame, which gives a deferred removal time to finish.
    Engine::World::Instance().RunFrame();
    EXPECT_FALSE(older);
    EXPECT_EQ(model->Parent(), parent);
    EXPECT_EQ(model->LocalPosition(), glm::vec3(0.0f));
    LogWatch::Current().Expect("SetUI3DModelByAssetID() ERROR,monsterTemplate == null,assetID=9");
    // An empty model is refused without clearing the parent, so the model placed before is still
    // its one child.
    EXPECT_FALSE(UIUtility::SetUI3DModel({}, parent, 9, ""));
    EXPECT_EQ(parent->ChildCount(), 1u);
}

} // namespace

namespace {

// A skeleton graphic on a card whose canvas has order 7, with a child node to act as the bone and
// one effect template to attach.
class SkeletalArt : public Testing::ScreenTest {
protected:
    static constexpr int kUILayer = 5;

    void TearDown() override
    {
        ScreenTest::TearDown();
        // Layer names are global, so the one defined in SetUp is dropped again for later tests.
        Engine::Layers::Reset();
    }

    void SetUp() override
    {
        ScreenTest::SetUp();
        Templates({{950, R"({"name": "Glow"})"}});
        MakeUIRoot();
        Engine::Layers::Define(kUILayer, "UI");
        // The singleton is rebuilt after the layer is named, so its Init runs with this layer in
        // place and not with the state of an earlier test.
        VeltDefine::DestroyInstance();
        VeltDefine::Instance().Init();
        const auto card = Engine::Node::Create("Card", rootCanvas->Owner());
        card->AddComponent<Engine::RectTransform>();
        const auto cardCanvas = card->AddComponent<Engine::Canvas>();
        cardCanvas->SetOverrideSorting(true);
        cardCanvas->SetSortingOrder(7);
        const auto art = Engine::Node::Create("Art", card);
        art->AddComponent<Engine::RectTransform>();
        // Placed off the origin, so an effect that ignored the bone would be noticed.
        Engine::Node::Create("Hand", art)->SetLocalPosition({30, 40, 0});
        graphic = art->AddComponent<Engine::SkeletonGraphic>();
    }

    // Its node is Art, below which the helpers put the effect holder.
    Engine::Handle<Engine::SkeletonGraphic> graphic;
};

TEST_F(SkeletalArt, EffectsGoUnderOneHolderAboveTheArtAndFollowTheirBone)
{
    UIUtility::BindVFXToSkeleton(graphic, 950, "Hand");
    const auto holder = graphic->GetNode().Find("EffectParent");
    ASSERT_TRUE(holder);
    // The exact order is left open; it only has to exceed the card's 7 for effects to draw over
    // the art.
    EXPECT_GT(holder->GetComponent<Engine::Canvas>()->SortingOrder(), 7) << "above the art's canvas";
    EXPECT_TRUE(holder->GetComponent<UI3DModel>());
    ASSERT_EQ(holder->ChildCount(), 1u);
    const auto effect = holder->Child(0);
    EXPECT_EQ(effect->GetComponent<Engine::BoneFollower>()->boneName, "Hand");
    EXPECT_EQ(effect->Layer(), kUILayer);
    // The effect is in place right after the call, before a frame has run.
    EXPECT_EQ(effect->Position(), graphic->GetNode().Find("Hand")->Position());

    // A second binding must reuse the holder and add its effect beside the first instead of
    // replacing it.
    UIUtility::BindVFXToSkeleton(graphic, 950, "Hand");
    EXPECT_EQ(graphic->GetNode().ChildCount(), 2u) << "the hand and one holder";
    EXPECT_EQ(holder->ChildCount(), 2u);
}

TEST_F(SkeletalArt, AHeroWithoutAnOffsetRowLeavesTheArtWhereItWas)
{
    // The effect column is quoted because it holds commas. Its entries are split at the bar:
    // "950,Hand" is complete, "950" lacks a bone and "x,Hand" has no numeric id.
    folders.WriteTable(CSVHeroOffset::kSpec,
                       "HeroId,CardCommonVFX,BattleCardScale,BattleCardOffset,BattleShowScale,BattleShowOffset,"
                       "BattleVictoryScale,RewardScale,BattleVictoryOffset,CardPanelShowScale_Small,"
                       "CardPanelShowOffset_Small,CardPanelShowScale_Big,CardPanelShowOffset_Big,CardPaintShowScale,"
                       "CardPaintShowOffset,CardUpSuccessScale,CardUpSuccessOffset\n"
                       "7,\"950,Hand|950|x,Hand\",2,10|-20,1,,1,1,,1,,1,,1,,1,\n");
    const auto rect = graphic->GetNode().GetComponent<Engine::RectTransform>();
    // Neither the origin nor the row's offset, so a default applied for the missing hero would
    // show as a move to 0,0.
    rect->SetAnchoredPosition({3, 4});
    Testing::LogWatch::Current().Expect("HeroOffset 表 key 8 出错了");
    EXPECT_FALSE(UIUtility::SetUpHero(graphic, 8, 1));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(3, 4));

    // Kind 1 takes scale 2 and offset 10|-20 from the row; the scale goes to all three axes.
    EXPECT_TRUE(UIUtility::SetUpHero(graphic, 7, 1));
    EXPECT_EQ(rect->AnchoredPosition(), glm::vec2(10, -20));
    EXPECT_EQ(graphic->GetNode().LocalScale(), glm::vec3(2.0f));

    UIUtility::BindHeroVFXToSkeleton(graphic, 7);
    const auto holder = graphic->GetNode().Find("EffectParent");
    ASSERT_TRUE(holder);
    EXPECT_EQ(holder->ChildCount(), 1u) << "only the entry with an id and a bone";
}

} // namespace

namespace {

// The fixture comes from the first unnamed namespace. Reopening one in the same source file adds
// to it, so the name is still visible here.
TEST_F(Utilities, ATabButtonShowsTheLookOfItsInteractableState)
{
    const auto tab = Engine::Node::Create("Tab");
    // The tab stays off until the helper's fields are set, so its activation does not run on empty
    // handles.
    tab->SetActive(false);
    tab->AddComponent<Engine::RectTransform>();
    const auto button = tab->AddComponent<Engine::Button>();
    const auto normal = Engine::Node::Create("Normal", tab);
    const auto disabled = Engine::Node::Create("Disabled", tab);
    const auto normalImage = normal->AddComponent<Engine::Image>();
    const auto disabledImage = disabled->AddComponent<Engine::Image>();
    const auto helper = tab->AddComponent<UITabButtonHelper>();
    helper->normal_node = normal;
    helper->normal_image = normalImage;
    helper->disable_node = disabled;
    helper->disable_image = disabledImage;
    tab->SetActive(true);

    // The last row repeats the first, which shows that the tab also finds its way back from the
    // disabled look.
    const struct {
        bool interactable;
        bool normalShown;
        Engine::Handle<Engine::Graphic> look;
    } cases[] = {{true, true, normalImage}, {false, false, disabledImage}, {true, true, normalImage}};

    for (const auto& c : cases) {
        button->SetInteractable(c.interactable);
        // The state is set on the button alone; the helper has this frame to bring the nodes into
        // line with it.
        Engine::World::Instance().RunFrame();
        EXPECT_EQ(normal->ActiveSelf(), c.normalShown) << c.interactable;
        EXPECT_EQ(disabled->ActiveSelf(), !c.normalShown) << c.interactable;
        // The target graphic moves with the look, so the button's own transitions act on the image
        // that is visible.
        EXPECT_EQ(button->targetGraphic, c.look) << c.interactable;
    }
}

} // namespace
