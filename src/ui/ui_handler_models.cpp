#include "ui/ui_3d_model.h"
#include "ui/ui_handler.h"

#include <algorithm>

void UIHandler::Init3DModels()
{
    ui3DModelList.clear();
    if (!mUIObject) {
        return;
    }
    ui3DModelList = mUIObject->GetComponentsInChildren<UI3DModel>(true);
    // A stable insertion sort, so that models of one order keep the order of the tree (the lists are short).
    const auto before = [](const auto& a, const auto& b) { return Comparison3DModel(a, b) < 0; };
    for (auto next = ui3DModelList.begin(); next != ui3DModelList.end(); ++next) {
        std::rotate(std::upper_bound(ui3DModelList.begin(), next, *next, before), next, next + 1);
    }
}

std::int32_t UIHandler::Comparison3DModel(const Engine::Handle<UI3DModel>& a, const Engine::Handle<UI3DModel>& b)
{
    const std::int32_t left = a ? a->sortingOrder() : 0;
    const std::int32_t right = b ? b->sortingOrder() : 0;
    return left < right ? -1 : (left > right ? 1 : 0);
}
