#pragma once

#include "battle/combat/buff.h"

#include <cstdint>
#include <utility>
#include <vector>

/// A buff with no behaviour of its own beyond `BaseBuff`; other code tests for its type.
template <EBuffType Type>
class TypedBuff final : public BaseBuff {
public:
    EBuffType BuffType() const override { return Type; }
};

using NormalBuff = TypedBuff<EBuffType::NormalBuff>;
using DizzyBuff = TypedBuff<EBuffType::DizzyBuff>;
/// Its source takes a share (entry 0 of the factor list, per 10000) of the hits on its owner.
using ProtectiveBuff = TypedBuff<EBuffType::ProtectiveBuff>;
/// Its owner takes a share (entry 0 of the factor list, per 10000) of the hits on its source.
using DamageToTransferBuff = TypedBuff<EBuffType::DamageToTransferBuff>;
using SleepingBuff = TypedBuff<EBuffType::SleepingBuff>;
/// The AI turns to the source of its owner's first taunt buff.
using TauntBuff = TypedBuff<EBuffType::TauntBuff>;
using SilenceBuff = TypedBuff<EBuffType::SilenceBuff>;

/// Adds (modifier id, value per layer) pairs of its factor list to the owner's modifiers: value x the layer count at
/// its begin, one value more for each layer gained below the cap and one less for each layer lost. Its end takes
/// back exactly what is applied.
class PowerBuff final : public BaseBuff {
public:
    EBuffType BuffType() const override { return EBuffType::PowerBuff; }

    void Begin() override;
    void End() override;
    void OnAddLayer(std::int32_t count) override;
    void OnRemoveLayer(std::int32_t count) override;

private:
    /// Adds `layers` x value of every pair to the owner's modifiers (takes away when negative).
    void ChangeBonus(std::int32_t layers);

    std::int32_t mAppliedLayers = 0;
};

/// Puts its owner into the action status its first factor entry names when it begins.
class ChangeActionStatusBuff final : public BaseBuff {
public:
    EBuffType BuffType() const override { return EBuffType::ChangeActionStatusBuff; }

    void Begin() override;
};

/// At each pulse the owner takes the formulas' damage of the buff's strength, through its shields.
class DamageBuff final : public BaseBuff {
public:
    EBuffType BuffType() const override { return EBuffType::DamageBuff; }

    void HandlePulseEffect() override;
};

/// At each pulse the owner is healed by the formulas' heal of the buff's strength.
class HealBuff final : public BaseBuff {
public:
    EBuffType BuffType() const override { return EBuffType::HealBuff; }

    void HandlePulseEffect() override;
};

/// At each pulse the owner loses the buff's strength, through its shields.
class TrueDamageBuff final : public BaseBuff {
public:
    EBuffType BuffType() const override { return EBuffType::TrueDamageBuff; }

    void HandlePulseEffect() override;
};

/// Absorbs damage up to `ShieldValue`, which counts in the owner's shield total. Another add refills it and its life
/// without adding a layer.
class ShieldBuff final : public BaseBuff {
public:
    EBuffType BuffType() const override { return EBuffType::ShieldBuff; }

    void Begin() override;
    void End() override;
    void AddLayer(std::int32_t count) override;

    /// Replaces the points, keeping the owner's shield total in step.
    void SetShieldValue(std::int32_t value);

    std::int32_t ShieldValue = 0;
};
