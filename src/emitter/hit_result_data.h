/*
 * Carries one hit's numbers as plain fields and its yes/no outcomes as bits packed into `status`.
 * The named getters and setters go through `Has` and `Set`, so one flag changes without disturbing
 * the others, and code that reads `status` directly sees the same facts. A fresh result has no
 * bits set and -1 in its numbers, which keeps an unfilled value distinct from a real zero.
 */
#pragma once

#include <cstdint>
#include <memory>

class BattleSkill;

/// The outcome of one hit: its numbers and status bits. The battle fills it; script events and screens read it.
class HitResultData {
public:
    /// The kind of an HP change passed with a result.
    enum class DmgType : std::int32_t { normal = 0, buff = 1, ShareDamage = 2, ReboundDamage = 3 };

    static constexpr std::int32_t status_Hit = 1;
    static constexpr std::int32_t status_Crt = 2;
    static constexpr std::int32_t status_Die = 4;
    // Has no accessor pair of its own, so it is read and written through `status`.
    static constexpr std::int32_t status_Block = 8;
    static constexpr std::int32_t status_Rebound = 16;
    static constexpr std::int32_t status_Atk_Leech = 32;
    static constexpr std::int32_t status_Atk_Die = 64;
    static constexpr std::int32_t status_BulletFirstHit = 1024;

    static std::shared_ptr<HitResultData> CreateHitResultData() { return std::make_shared<HitResultData>(); }

    bool isHit() const { return Has(status_Hit); }

    void SetIsHit(bool value) { Set(status_Hit, value); }

    bool isCrit() const { return Has(status_Crt); }

    void SetIsCrit(bool value) { Set(status_Crt, value); }

    bool isDie() const { return Has(status_Die); }

    void SetIsDie(bool value) { Set(status_Die, value); }

    bool isRebound() const { return Has(status_Rebound); }

    void SetIsRebound(bool value) { Set(status_Rebound, value); }

    bool isAtk_Leech() const { return Has(status_Atk_Leech); }

    void SetIsAtk_Leech(bool value) { Set(status_Atk_Leech, value); }

    bool isAtk_Die() const { return Has(status_Atk_Die); }

    void SetIsAtk_Die(bool value) { Set(status_Atk_Die, value); }

    bool isBulletFirstHit() const { return Has(status_BulletFirstHit); }

    void SetIsBulletFirstHit(bool value) { Set(status_BulletFirstHit, value); }

    std::shared_ptr<BattleSkill> skill;
    std::int32_t skillID = -1;
    std::int32_t damage = -1;
    std::int32_t healValue = -1;
    std::int32_t leechValue = -1;
    std::int32_t reboundValue = -1;
    std::int32_t status = 0;

private:
    bool Has(std::int32_t bit) const { return (status & bit) != 0; }

    // Starting from 5 (hit and die), setting `status_Crt` gives 7; clearing `status_Die` then
    // gives 3.
    void Set(std::int32_t bit, bool value) { status = value ? (status | bit) : (status & ~bit); }
};
