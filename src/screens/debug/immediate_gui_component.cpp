#include "screens/debug/immediate_gui_component.h"

#include "engine/debug_ui/debug_gui.h"

#include <string_view>

namespace {

// Every caption of the debug tools, so that the overlay font holds the rarer characters among them.
constexpr std::string_view kCaptions =
    "清空缓存池卸载未使用的资源使用GC垃圾回收重新加载Lua模块操作系统：系统内存处理器数量显卡类型显存标识供应商码"
    "设备模式名称分辨率全屏图形质量最低最高降低提升一级项目版本公司退出程序配置开关锁帧开启关闭测试";

} // namespace

void ImmediateGuiComponent::Awake()
{
    Engine::DebugGui::RequireGlyphs(kCaptions);
    Engine::DebugGui::Acquire();
    mHoldsGui = true;
}

void ImmediateGuiComponent::OnGui()
{
    if (Engine::DebugGui::InFrame()) {
        DrawGui();
    }
}

void ImmediateGuiComponent::OnDestroy()
{
    if (mHoldsGui) {
        Engine::DebugGui::Release();
        mHoldsGui = false;
    }
}
