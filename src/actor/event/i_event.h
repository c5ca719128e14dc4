#pragma once

#include <pugixml.hpp>

/// A runnable item read from an XML element: action events, XML tree nodes, guide nodes and map trigger events.
class IEvent {
public:
    virtual ~IEvent() = default;

    /// Fills the item from its element.
    virtual void Load(pugi::xml_node element) = 0;
    /// Runs the item on its own.
    virtual void Execute() = 0;
};
