#pragma once

/// Kinds of item (`CSVItem::ItemType`), grouped by hundreds: currencies, energy and experience; items; heroes;
/// equipment; gifts. Each group's x00 value is its common kind; the protocol's reward types share these numbers.
enum class ItemTypeEnum : int {
    None = 0,
    CurrencyCommon = 100,
    BindDiamond = 101,
    Diamond = 102,
    Gold = 103,
    Energy = 104,
    PlayerExp = 105,
    HeroExp = 106,
    ItemCommon = 200,
    HeroPiece = 201,
    AwakeMaterial = 202,
    HeroExpItem = 205,
    HeroCommon = 300,
    Hero = 301,
    EquipCommon = 400,
    Equip = 401,
    GiftCommon = 500,
    Gift = 501,
};

/// Where an item can be obtained (`CSVItemGainPath::type`).
enum class e_typeItemGainType : int { Shop = 1, Pool = 2, Chapter = 3, EquipStage = 4, EndLessStage = 5, Activity = 6 };

/// The slot an equipment goes into (`CSVEquip::EquipPart`).
enum class e_typeEquipPos : int { None = 0, Left = 1, Mid = 2, Right = 3 };

/// Grade of items and equipment (`CSVItem::Grade`, `CSVEquip::Grade`, `CSVEquipLevel::EquipGrade`).
enum class e_type_Grade : int { None = 0, N = 1, R = 2, SR = 3, SSR = 4 };
