#include "data/tables/foot_step_choice.h"

#include "core/debug.h"
#include "data/tables/rows/presentation_tables.h"

#include <array>
#include <string>
#include <string_view>

namespace {

constexpr int kSilent = 0;

const std::vector<int>* ListOf(const CSVFootSteps& row, int material)
{
    switch (material) {
    case 0:
        return &row.Default;
    case 1:
        return &row.Wood;
    case 2:
        return &row.Cement;
    case 3:
        return &row.Grass;
    case 4:
        return &row.Carpet;
    default:
        return nullptr;
    }
}

// The material as the logs name it: its name when it is one of the five, its number otherwise.
std::string MaterialName(int material)
{
    static constexpr std::array<std::string_view, 5> kNames{"Default", "Wood", "Cement", "Grass", "Carpet"};
    if (material >= 0 && material < static_cast<int>(kNames.size())) {
        return std::string(kNames[static_cast<std::size_t>(material)]);
    }
    return std::to_string(material);
}

} // namespace

int FootStepChoice::DrawFrom(const std::vector<int>& ids)
{
    if (ids.empty()) {
        return kSilent;
    }
    // A single entry is not a choice: it leaves the last drawn id to the lists that have one.
    if (ids.size() == 1) {
        return ids.front();
    }
    // Drawing among the entries that differ from the last one gives each the chance a redraw would, and ends even
    // when every entry equals the last one.
    std::vector<int> others;
    for (int id : ids) {
        if (id != mLastPlayedAssetID) {
            others.push_back(id);
        }
    }
    if (others.empty()) {
        return mLastPlayedAssetID;
    }
    mLastPlayedAssetID = others[static_cast<std::size_t>(mDraw(static_cast<int>(others.size())))];
    return mLastPlayedAssetID;
}

int FootStepChoice::Choose(const CSVFootSteps& row, int material)
{
    const std::vector<int>* ids = ListOf(row, material);
    if (!ids) {
        Debug::LogError("未经处理的类型：{}", MaterialName(material));
    }
    int id = ids ? DrawFrom(*ids) : -1;
    if (id < 0) {
        Debug::LogError("无法获 AssetID 为 : [{}] 的材质为：[{}] 对应的脚步声ID，将尝试使用默认脚步声ID", row.AssetID(),
                        MaterialName(material));
        id = DrawFrom(row.Default);
        if (id < 0) {
            Debug::LogError("无法获得默认脚步声ID，请检查！");
            return kSilent;
        }
    }
    return id;
}
