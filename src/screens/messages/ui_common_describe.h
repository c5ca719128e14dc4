#pragma once

#include "engine/base/handle.h"
#include "ui/ui_handler.h"

#include <string>

namespace Engine {
class Text;
} // namespace Engine

/// The description tip (screen type 10016): a title and a body in a panel that follows its target; a tap on the
/// background mask closes it.
class UICommonDescribe : public UIHandler {
public:
    void OnAutoInit() override;
    void OnClickBtn(const std::string& tag, Engine::Handle<Engine::Node> node) override;

    /// Without a target the panel stays where its template puts it.
    void InitData(const std::string& title, const std::string& content, Engine::Handle<Engine::Node> target,
                  float Offset, bool isAlways);

    Engine::Handle<Engine::Node> mUISceneNode;
    Engine::Handle<Engine::Text> mTitleText;
    Engine::Handle<Engine::Text> mContentText;
};
