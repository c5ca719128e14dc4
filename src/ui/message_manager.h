#pragma once

#include "core/global/singleton.h"
#include "data/tables/setting_key.h"
#include "engine/base/format.h"
#include "engine/base/handle.h"
#include "engine/scene/node.h"
#include "ui/ui_handler.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// Kinds of scrolling notice: common ones belong to the game state, system ones outlive it and cut common ones off.
enum class ScrollNoticeType : std::int32_t { Common = 0, System = 1 };

/// How a message-table row is shown.
enum class MessageBoxType : std::int32_t { Toast = 1, Ok = 2, OkCancel = 3 };

/// The one way the game tells the player something: a message-table row as a toast or a box with one or two
/// buttons, free texts the same ways, the waiting box, the description tip, the scrolling notice and the boxes of
/// network failures. Every box is a new screen; a box's action runs before the box closes. Main thread only.
class MessageManager final : public Singleton<MessageManager> {
public:
    using Action = std::function<void()>;
    using FormatParams = std::vector<Engine::FormatArg>;

    /// The row as its box type says (1 toast, 2 OK, 3 OK and Cancel, others nothing); the content is formatted when
    /// `formatParams` is given, even empty. A missing row gives the box "不明提示" naming the id. A format that the
    /// parameters do not cover throws `Engine::FormatError`.
    void ShowMessage(std::int32_t messageId, Action onClickOk = {}, Action cancelCallBack = {},
                     const std::optional<FormatParams>& formatParams = std::nullopt);

    /// A toast of the text, on the toast stack (opened when needed and brought to the top).
    void ShowMultiShotMessage(const std::string& info);
    /// A toast of the row's content, unformatted, whatever its box type; a missing row is only logged.
    void ShowMultiShotMessage(std::int32_t msgID);

    /// A box with one button on its template's layer.
    void ShowMessageBox(const std::string& title, const std::string& content, const std::string& okBtnText,
                        Action okCallBack);
    /// A box on the top layer; the Cancel button shows only with a cancel text. An empty OK text keeps the
    /// template's label.
    void ShowMessageBox(const std::string& title, const std::string& content, const std::string& okBtnText,
                        Action okCallBack, const std::string& cancelBtnText, Action cancelCallBack);
    /// The same as a child screen of `parent`, on its template's layer.
    void ShowMessageBox(const UIHandler::Ptr& parent, const std::string& title, const std::string& content,
                        const std::string& okBtnText, Action okCallBack, const std::string& cancelBtnText,
                        Action cancelCallBack);
    /// A one-button box on the top layer with the row's title, content and OK text (empty without a row).
    void ShowTopMessageBox(std::int32_t messageId, Action okCallBack);

    /// The description tip near `target` (none leaves it where its template puts it).
    void ShowCommonDescribe(const std::string& title, const std::string& content, Engine::Handle<Engine::Node> target,
                            float Offset, bool isAlways);
    /// Queues a scrolling notice, opening the notice screen when needed.
    void ShowScrollNotice(const std::string& content, std::int32_t scrollNoticeType);

    /// The box of a failed connection attempt: 301016 after a time-out, else 301015. The address is not shown.
    void ShowServerConnectError(const std::string& ip, std::int32_t port, bool isTimeOut);
    /// A lost connection or network error: no box in CHECK, an immediate reconnect in STAGE while the network is
    /// reachable, otherwise the error's box on the top layer.
    void ShowNetWorkError(std::int32_t errorId);

    /// Opens the waiting box unless it is open.
    void ShowLoadingBox();
    void CloseLoadingBox();

    /// The OK action of the connect-error box: back to LOGIN unless in LOGO or CHECK.
    void OnConnectError();
    /// The OK action of the network-error box: a reconnect in the game states, back to LOGIN elsewhere, nothing in
    /// LOGO or CHECK.
    void OnNetErrorClickOk();

private:
    friend class Singleton<MessageManager>;
    MessageManager() = default;

    void OpenBox(const UIHandler::Ptr& parent, bool onTop, const std::string& title, const std::string& content,
                 const std::string& okBtnText, Action okCallBack, const std::string& cancelBtnText,
                 Action cancelCallBack);
};
