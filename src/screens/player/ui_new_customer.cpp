/*
 * Builds a row of selectable heroes from commands and reports the chosen one. SetUIData is the
 * single entrance: it adds items for the add commands, and also receives the items' own clicks as
 * "OnChildClick". An item stores its hero id and sends it to its parent handler when clicked; the
 * row then raises the event and closes. The item count picks between template and copy and also
 * makes the binding tag, so both depend on it.
 */
#include "screens/player/ui_new_customer.h"

#include "core/debug.h"
#include "core/event/event_define.h"
#include "engine/base/format.h"
#include "engine/canvas/image.h"
#include "engine/scene/node.h"
#include "screens/player/hero_ids.h"

#include <optional>

namespace {

constexpr std::string_view kBadLength = "参数错误，指令长度不正确！";
constexpr std::string_view kBadAddArgument = "尝试 AddNewCustomer 但是参数 不正确！";

} // namespace

void UINewCustomer::OnInit()
{
    UIHandler::OnInit();
    m_heroSample = GetUIHandlerByTag<UINewCustomerItem>("PeopleItem");
    if (m_heroSample != nullptr) {
        m_heroSample->Show();
    }
}

void UINewCustomer::SetUIData(const Engine::ValueList& data)
{
    UIHandler::SetUIData(data);
    if (data.empty()) {
        Debug::LogError(kBadLength);
        return;
    }
    const auto command = data[0].TryGet<std::string>();
    // Read once for the commands that take a single id; a list gives none here and is read
    // separately below.
    const std::optional<std::int32_t> heroId = data.size() > 1 ? ReadHeroId(data[1], true) : std::nullopt;
    // A first value that is not text is an empty optional, which equals none of these strings and
    // ends in the error branch.
    if (command == "StartGuide") {
        AddNewPeople(kGuideHeroId);
    } else if (command == "AddNewCustomer") {
        if (!heroId) {
            Debug::LogError(kBadAddArgument);
            return;
        }
        AddNewPeople(*heroId);
    } else if (command == "AddNewCustomerList") {
        if (data.size() < 2) {
            Debug::LogError(kBadAddArgument);
            return;
        }
        // The whole list is read before any item is added, so one bad element adds nobody. An
        // empty list is valid and adds nothing.
        const auto ids = ReadHeroIds(data[1], true);
        if (!ids) {
            Debug::LogError("参数错误，第二个参数不是 List<int> 请检查代码！");
            return;
        }
        for (const std::int32_t id : *ids) {
            AddNewPeople(id);
        }
    } else if (command == "OnChildClick") {
        // A click always names its item's hero; a bare command is a caller's slip and chooses nobody.
        if (!heroId) {
            Debug::LogError(kBadLength);
            return;
        }
        ChooseHero(*heroId);
    } else {
        Debug::LogError(Engine::Format("错误的指令：【{0}】", command.value_or(std::string())));
    }
}

// For heroes 1001 and then 1002, the template becomes "Player_0" and a copy under the same parent
// becomes "Player_1". If no copy can be made, the method returns before counting, so the next item
// takes that index and the tags have no gap.
void UINewCustomer::AddNewPeople(std::int32_t heroId)
{
    if (m_heroSample == nullptr) {
        return;
    }
    std::shared_ptr<UINewCustomerItem> item = m_heroSample;
    if (m_count != 0) {
        // The copy joins the template item's row and shows like it.
        const Engine::Handle<Engine::Node> sample = m_heroSample->GetUIObject();
        item =
            m_heroSample->CloneUIHandler<UINewCustomerItem>(sample ? sample->Parent() : Engine::Handle<Engine::Node>());
        if (item == nullptr) {
            return;
        }
        item->Show();
    }
    item->SetUIData({Engine::Value(std::string("SetHeroID")), Engine::Value(heroId)});
    const std::string tag = "Player_" + std::to_string(m_count);
    if (const Engine::Handle<Engine::Node> node = item->GetUIObject()) {
        node->SetName(tag);
        AddBindEntityByTag(tag, node);
    }
    ++m_count;
}

void UINewCustomer::ChooseHero(std::int32_t heroId)
{
    const EventManager::EventArgs args{Engine::Value(heroId)};
    // Listeners are told before Close, while the screen is still open.
    EventManager::Instance().NotifyEvent(EventDefine::ChooseNewCustomer, args);
    Close();
}

void UINewCustomerItem::OnInit()
{
    UIHandler::OnInit();
    m_heroIcon = GetComByTag<Engine::Image>("Icon");
}

void UINewCustomerItem::SetUIData(const Engine::ValueList& data)
{
    UIHandler::SetUIData(data);
    if (data.empty()) {
        Debug::LogError("参数错误！");
        return;
    }
    // Other commands are ignored without a log, and an unreadable id leaves the former hero in
    // place.
    if (data[0].TryGet<std::string>() == "SetHeroID" && data.size() > 1) {
        if (const auto id = ReadHeroId(data[1], true)) {
            m_heroID = *id;
        }
    }
}

void UINewCustomerItem::OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node)
{
    UIHandler::OnClickBtn(tag, node);
    // The click goes through the parent's SetUIData, so the item needs no knowledge of the row's
    // class. The tag is not looked at.
    if (const Ptr parent = ParentHandler()) {
        parent->SetUIData({Engine::Value(std::string("OnChildClick")), Engine::Value(m_heroID)});
    }
}
