#pragma once

#include "core/xml/rw_xml_base.h"

#include <cstdint>
#include <typeinfo>

// The vocabulary of trigger descriptors that map tools write: classes without fields or behaviour of their own.
// Loading reads nothing; cloning copies nothing, but refuses a target that is not of the class.

enum class NFDataProviderTypeEnum : std::int32_t { StaticTargetActorProvider = 0, StaticLocaltionProvider = 1 };

enum class NFDataProviderMainTypeEnum : std::int32_t { StaticDataProvider = 0, DynamicDataProvider = 1 };

/// One descriptor class `Self` under `Base`.
template <typename Self, typename Base>
class NFDescriptor : public Base {
public:
    void AutoLoad(pugi::xml_node /*root*/) override {}

    /// Throws `std::bad_cast` for a target that is neither `Self` nor derived from it.
    void AutoClone(RWXmlBase& clone) const override
    {
        if (dynamic_cast<Self*>(&clone) == nullptr) {
            throw std::bad_cast();
        }
        Base::AutoClone(clone);
    }
};

class NFTriggerBase : public NFDescriptor<NFTriggerBase, RWXmlBase> {};

class NFTriggerByClick : public NFDescriptor<NFTriggerByClick, NFTriggerBase> {};

class NFTriggerOnlyByEnter : public NFDescriptor<NFTriggerOnlyByEnter, NFTriggerBase> {};

class NFTriggerByEnterOrStay : public NFDescriptor<NFTriggerByEnterOrStay, NFTriggerBase> {};

class NFEventExecuterBase : public NFDescriptor<NFEventExecuterBase, RWXmlBase> {};

class NFEventExecuterWithData : public NFDescriptor<NFEventExecuterWithData, NFEventExecuterBase> {};

class NFEventExecuterWithoutData : public NFDescriptor<NFEventExecuterWithoutData, NFEventExecuterBase> {};

class NFEventExecuterForEnterTurnBasedBattle
    : public NFDescriptor<NFEventExecuterForEnterTurnBasedBattle, NFEventExecuterBase> {};

class NFDataProviderBase : public NFDescriptor<NFDataProviderBase, RWXmlBase> {};

class NFDynamicDataProviderBase : public NFDescriptor<NFDynamicDataProviderBase, NFDataProviderBase> {};

class NFOperatDataProviderBase : public NFDescriptor<NFOperatDataProviderBase, NFDataProviderBase> {};

class NFTargetProviderBase : public NFDescriptor<NFTargetProviderBase, NFDataProviderBase> {};

class NFLocationDataProviderBase : public NFDescriptor<NFLocationDataProviderBase, NFOperatDataProviderBase> {};

class StaticDataProvierBase : public NFDescriptor<StaticDataProvierBase, RWXmlBase> {};

class StaticTargetDataProvier : public NFDescriptor<StaticTargetDataProvier, StaticDataProvierBase> {};
