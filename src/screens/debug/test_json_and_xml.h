#pragma once

#include "screens/debug/immediate_gui_component.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// One person of the serialisation test.
struct Person {
    std::string Name;
    std::int32_t id = 0;

    friend bool operator==(const Person&, const Person&) = default;
};

/// A named group of persons, written and read back by the serialisation test.
struct PersonGroup {
    std::string groupName;
    std::vector<Person> persons;

    friend bool operator==(const PersonGroup&, const PersonGroup&) = default;
};

/// The serialisation test: four buttons that each write a group of 1000 persons ("测试Group", ids 0 to 999, named
/// "Test" + id) in one form and read it back, as XML, as the JSON serialiser's object, as a JSON object model with
/// the ids as text, and through the light JSON mapper.
class TestJsonAndXML : public ImmediateGuiComponent {
public:
    std::string XmlString;
    PersonGroup XmlData;
    PersonGroup jsonData;

    static PersonGroup MakeGroup();

    /// `<Group groupName="..."><Person Name="..." id="..."/>...</Group>`, indented, with an UTF-8 declaration.
    static std::string WriteXml(const PersonGroup& group);
    /// Missing attributes read as empty or 0; none, after an error in the log, when the text is not XML.
    static std::optional<PersonGroup> ReadXml(std::string_view text);

    /// The serialiser's object: {"groupName": ..., "persons": [{"Name": ..., "id": n}, ...]}.
    static std::string SerializeJson(const PersonGroup& group);
    static std::optional<PersonGroup> DeserializeJson(std::string_view text);

    /// The object model form: {"groupName": ..., "Person": [{"Name": ..., "id": "n"}, ...]}, unindented.
    static std::string WriteJsonModel(const PersonGroup& group);
    static std::optional<PersonGroup> ReadJsonModel(std::string_view text);
    /// The object model form read by the light mapper.
    static std::optional<PersonGroup> MapJsonModel(std::string_view text);

    void TestXML();
    void TestJson();
    void TestJsonLib2();
    void TestJsonLib3();

protected:
    void DrawGui() override;
};
