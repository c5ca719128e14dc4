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
    // Stable, so that models of one order keep the order of the tree.
    std::stable_sort(ui3DModelList.begin(), ui3DModelList.end(),
                     [](const auto& a, const auto& b) { return Comparison3DModel(a, b) < 0; });
}

std::int32_t UIHandler::Comparison3DModel(const Engine::Handle<UI3DModel>& a, const Engine::Handle<UI3DModel>& b)
{
    const std::int32_t left = a ? a->sortingOrder() : 0;
    const std::int32_t right = b ? b->sortingOrder() : 0;
    return left < right ? -1 : (left > right ? 1 : 0);
}
