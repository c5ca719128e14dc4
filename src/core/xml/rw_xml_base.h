#pragma once

#include "core/xml/rw_xml_attribute.h"

#include <pugixml.hpp>

/// Base of data objects read from XML: each reads its attributes in `AutoLoad` and copies its fields into a clone of
/// its own class in `AutoClone`.
class RWXmlBase {
public:
    virtual ~RWXmlBase() = default;

    /// Reads the object from `root`.
    virtual void Load(pugi::xml_node root) { AutoLoad(root); }

    virtual void AutoLoad(pugi::xml_node root) {}

    /// Copies this object's fields into `clone` (made by the caller, usually a new object of the same class) and
    /// returns it.
    virtual RWXmlBase& GetClone(RWXmlBase& clone) const
    {
        AutoClone(clone);
        return clone;
    }

    virtual void AutoClone(RWXmlBase& clone) const {}

protected:
    RWXmlBase() = default;
    RWXmlBase(const RWXmlBase&) = default;
    RWXmlBase& operator=(const RWXmlBase&) = default;
};
