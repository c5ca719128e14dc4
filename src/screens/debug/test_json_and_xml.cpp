/*
 * Turns a group of persons into text and back, once as XML and in two JSON layouts, with one
 * button for each round trip. Each test builds the same group, runs it through a writer and the
 * matching reader, and stores the result only if the reader returned one, so a failed read leaves
 * the earlier data in place. The three JSON tests share one result field, which therefore holds
 * the last successful read. The readers report failure as a logged error and an empty optional.
 * The JSON layouts differ in the list's member name and in the type of the id, so each writer must
 * stay paired with its own readers.
 */
#include "screens/debug/test_json_and_xml.h"

#include "core/debug.h"
#include "core/xml/xml_parser.h"
#include "core/xml/xml_tool.h"
#include "engine/base/json.h"
#include "engine/base/number_text.h"
#include "engine/base/value.h"

#include <imgui.h>
#include <pugixml.hpp>

#include <sstream>
#include <stdexcept>
#include <type_traits>

namespace {

constexpr int kPersonCount = 1000;
constexpr const char* kGroupName = "测试Group";

// Text that is no integer becomes 0 instead of failing the read, so the caller cannot tell it from
// a real id of 0.
std::int32_t IdOfText(std::string_view text)
{
    return Engine::ParseInteger<std::int32_t>(text).value_or(0);
}

/// The member `key` of an object when it holds a `T`; a missing member gives the default, a member of another type
/// or a value that is no object fails the read.
template <typename T>
T Member(const Engine::Value& object, const char* key, T fallback)
{
    const Engine::ValueMap* map = object.Map();
    if (map == nullptr) {
        throw std::runtime_error(std::string("no object holds \"") + key + "\"");
    }
    const Engine::Value* found = map->Find(key);
    if (found == nullptr) {
        return fallback;
    }
    // A JSON number arrives as a double and the cast drops its fraction, so 7.9 reads as 7.
    if constexpr (std::is_same_v<T, std::int32_t>) {
        if (const std::optional<double> number = found->Number()) {
            return static_cast<std::int32_t>(*number);
        }
    } else if (auto held = found->TryGet<T>()) {
        return *std::move(held);
    }
    throw std::runtime_error(std::string("\"") + key + "\" has the wrong type");
}

// Turns the parser's empty result and message into an exception, so that the readers handle
// malformed text and wrongly typed members in one catch block.
Engine::Value ParseOrThrow(std::string_view text)
{
    std::string error;
    std::optional<Engine::Value> root = Engine::ParseJson(text, &error);
    if (!root) {
        throw std::runtime_error(error);
    }
    return *std::move(root);
}

// The id comes in as a ready value because the caller decides its JSON type: SerializeJson passes
// a number, WriteJsonModel passes text.
Engine::Value PersonValue(const Person& person, Engine::Value id)
{
    Engine::ValueMap map;
    map.Set("Name", person.Name);
    map.Set("id", std::move(id));
    return map;
}

} // namespace

PersonGroup TestJsonAndXML::MakeGroup()
{
    PersonGroup group;
    group.groupName = kGroupName;
    group.persons.reserve(kPersonCount);
    for (int id = 0; id < kPersonCount; ++id) {
        group.persons.push_back({"Test" + std::to_string(id), id});
    }
    return group;
}

std::string TestJsonAndXML::WriteXml(const PersonGroup& group)
{
    pugi::xml_document document;
    // The declaration is appended before the root element because nodes are saved in document
    // order and XML allows it only at the very start.
    pugi::xml_node declaration = document.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = document.append_child("Group");
    root.append_attribute("groupName") = group.groupName.c_str();
    for (const Person& person : group.persons) {
        pugi::xml_node child = root.append_child("Person");
        child.append_attribute("Name") = person.Name.c_str();
        child.append_attribute("id") = person.id;
    }
    std::ostringstream text;
    document.save(text, "  ", pugi::format_indent, pugi::encoding_utf8);
    return text.str();
}

std::optional<PersonGroup> TestJsonAndXML::ReadXml(std::string_view text)
{
    XMLParser parser;
    // Only the parser's own error is turned into an empty result; any other exception passes on to
    // the caller.
    try {
        parser.Parse(text);
    } catch (const XmlParseError& error) {
        Debug::LogError("TestXML: {}", error.what());
        return std::nullopt;
    }
    const pugi::xml_node root = parser.Root();
    PersonGroup group;
    // The root's element name is not checked, and children not named "Person" are skipped without
    // a message.
    group.groupName = XMLTool::Attribute(root, "groupName", "");
    for (const pugi::xml_node child : root.children("Person")) {
        group.persons.push_back({XMLTool::Attribute(child, "Name", ""), XMLTool::GetIntAttribute(child, "id", 0)});
    }
    return group;
}

std::string TestJsonAndXML::SerializeJson(const PersonGroup& group)
{
    Engine::ValueList persons;
    for (const Person& person : group.persons) {
        persons.push_back(PersonValue(person, person.id));
    }
    Engine::ValueMap root;
    root.Set("groupName", group.groupName);
    root.Set("persons", std::move(persons));
    return Engine::ToJson(root);
}

std::optional<PersonGroup> TestJsonAndXML::DeserializeJson(std::string_view text)
{
    try {
        const Engine::Value root = ParseOrThrow(text);
        PersonGroup group;
        group.groupName = Member(root, "groupName", std::string());
        // Member returns the list by value, and the loop keeps that temporary alive until it ends.
        // One person with a wrongly typed member discards the whole group, including the persons
        // already read, because the throw leaves the loop for the catch below.
        for (const Engine::Value& person : Member(root, "persons", Engine::ValueList())) {
            group.persons.push_back({Member(person, "Name", std::string()), Member(person, "id", std::int32_t{0})});
        }
        return group;
    } catch (const std::exception& error) {
        Debug::LogError("TestJson: {}", error.what());
        return std::nullopt;
    }
}

std::string TestJsonAndXML::WriteJsonModel(const PersonGroup& group)
{
    Engine::ValueList persons;
    for (const Person& person : group.persons) {
        persons.push_back(PersonValue(person, std::to_string(person.id)));
    }
    Engine::ValueMap root;
    root.Set("groupName", group.groupName);
    // The list is stored under "Person" here, not "persons". DeserializeJson would find no list in
    // this text and return a group without persons and without an error.
    root.Set("Person", std::move(persons));
    return Engine::ToJson(root);
}

std::optional<PersonGroup> TestJsonAndXML::ReadJsonModel(std::string_view text)
{
    try {
        const Engine::Value root = ParseOrThrow(text);
        PersonGroup group;
        group.groupName = Member(root, "groupName", std::string());
        for (const Engine::Value& person : Member(root, "Person", Engine::ValueList())) {
            // The id must be text in this layout: "7" becomes 7, while an id stored as a JSON
            // number fails the whole read.
            group.persons.push_back(
                {Member(person, "Name", std::string()), IdOfText(Member(person, "id", std::string()))});
        }
        return group;
    } catch (const std::exception& error) {
        Debug::LogError("TestJsonLib2: {}", error.what());
        return std::nullopt;
    }
}

// Reads the same layout as ReadJsonModel but tolerates more. Only unparsable text or a root that
// is no object fails; a name or id of the wrong type counts as missing, a "Person" member that is
// no list gives no persons, and list entries that are no objects are skipped.
std::optional<PersonGroup> TestJsonAndXML::MapJsonModel(std::string_view text)
{
    std::string error;
    const std::optional<Engine::Value> root = Engine::ParseJson(text, &error);
    // This pointer, like those taken from it below, refers into `root`, which must stay alive
    // until the group has been filled.
    const Engine::ValueMap* map = root ? root->Map() : nullptr;
    if (map == nullptr) {
        // An empty message here means that the parser reported nothing and the root was simply of
        // another kind, such as a list.
        Debug::LogError("TestJsonLib3: {}", error.empty() ? "the text is no object" : error);
        return std::nullopt;
    }
    const auto text_of = [](const Engine::ValueMap& object, const char* key) {
        const Engine::Value* found = object.Find(key);
        return found != nullptr ? found->TryGet<std::string>().value_or("") : std::string();
    };
    PersonGroup group;
    group.groupName = text_of(*map, "groupName");
    const Engine::Value* persons = map->Find("Person");
    if (persons != nullptr && persons->List() != nullptr) {
        for (const Engine::Value& entry : *persons->List()) {
            if (const Engine::ValueMap* person = entry.Map()) {
                group.persons.push_back({text_of(*person, "Name"), IdOfText(text_of(*person, "id"))});
            }
        }
    }
    return group;
}

void TestJsonAndXML::TestXML()
{
    // The text is stored before it is read back, so it stays available for inspection even if the
    // read fails.
    XmlString = WriteXml(MakeGroup());
    Debug::Log("XmlString.Length = {}", XmlString.size());
    if (auto group = ReadXml(XmlString)) {
        XmlData = std::move(*group);
    }
}

void TestJsonAndXML::TestJson()
{
    if (auto group = DeserializeJson(SerializeJson(MakeGroup()))) {
        jsonData = std::move(*group);
    }
}

void TestJsonAndXML::TestJsonLib2()
{
    if (auto group = ReadJsonModel(WriteJsonModel(MakeGroup()))) {
        jsonData = std::move(*group);
    }
}

void TestJsonAndXML::TestJsonLib3()
{
    const std::string text = WriteJsonModel(MakeGroup());
    // Writes the whole text, all 1000 persons, to the log as one message.
    Debug::Log("{}", text);
    Debug::Log("Length = {}", text.size());
    if (auto group = MapJsonModel(text)) {
        jsonData = std::move(*group);
    }
}

void TestJsonAndXML::DrawGui()
{
    ImGui::SetNextWindowPos({10.0f, 80.0f}, ImGuiCond_FirstUseEver);
    // The position set above applies only on first use, so the window can be dragged afterwards;
    // with saved settings off, it starts there again in the next run.
    if (ImGui::Begin("TestJsonAndXML", nullptr, ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings)) {
        if (ImGui::Button("TestXML")) {
            TestXML();
        }
        if (ImGui::Button("TestJson")) {
            TestJson();
        }
        if (ImGui::Button("TestJsonLib2")) {
            TestJsonLib2();
        }
        if (ImGui::Button("TestJsonLib3")) {
            TestJsonLib3();
        }
    }
    // ImGui requires End after every Begin, even when Begin returned false, so this call stays
    // outside the condition.
    ImGui::End();
}
