#pragma once

#include <cstdint>
#include <string>
#include <utility>

/// How the editing tools show a field of an XML-loaded class.
enum class NodeInsp : std::int32_t {
    EnumList = 0,
    Int = 1,
    Float = 2,
    String = 3,
    Null = 4,
    Bool = 5,
    Vector3 = 6,
    Label = 7,
    VInt3 = 8,
    VInt2 = 9,
};

/// The editing tools' description of one field of an XML-loaded class. The running game does not consult it.
struct RWxmlAttribute {
    RWxmlAttribute(NodeInsp nodeInsp, std::string des, std::string tips, bool isShow, bool isEditor)
        : nodeInsp(nodeInsp), des(std::move(des)), tips(std::move(tips)), isShow(isShow), isEditor(isEditor)
    {}

    /// A field that is shown with nothing more said, editor-only when `isEditor` is set.
    explicit RWxmlAttribute(bool isEditor) : isEditor(isEditor) {}

    NodeInsp nodeInsp = NodeInsp::EnumList;
    std::string des;
    std::string tips;
    bool isShow = true;
    bool isEditor = false;
};
