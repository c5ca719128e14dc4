// Feeds arbitrary server bytes to the frame cutter, in pieces the way receives deliver them, and reads the bodies it
// cuts as the handlers do. Any crash, sanitizer report, hang or broken invariant is a fault; the receive buffer
// bounds every frame.
#include "fuzz/support/fuzz_entry.h"
#include "net/game_frame.h"
#include "net/net_recv_msg.h"
#include "protocol/Chapter.pb.h"
#include "protocol/Mail.pb.h"
#include "protocol/Player.pb.h"
#include "protocol/Stage.pb.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using Testing::Fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Testing::Fuzz::QuietLog();

    // The first byte chooses the receive size, as a socket splits the stream where it likes.
    const std::size_t piece = size == 0 ? 1 : std::size_t{data[0]} + 1;
    std::vector<std::uint8_t> buffer;
    buffer.reserve(GameFrame::MaxFrameSize);
    std::size_t at = size == 0 ? 0 : 1;
    while (at < size) {
        const std::size_t n = std::min({piece, size - at, GameFrame::MaxFrameSize - buffer.size()});
        buffer.insert(buffer.end(), data + at, data + at + n);
        at += n;
        std::vector<std::unique_ptr<BufferReader>> frames;
        std::size_t consumed = 0;
        try {
            consumed = GameFrame::Cut(buffer, [&](std::unique_ptr<BufferReader> frame) {
                Require(frame->Length() + 12 <= static_cast<std::int64_t>(GameFrame::MaxFrameSize));
                frames.push_back(std::move(frame));
            });
        } catch (const GameFrame::MalformedFrame&) {
            return 0; // the connection ends here
        }
        Require(consumed <= buffer.size());
        for (auto& frame : frames) {
            CNetRecvMsg message;
            message.MessageId = frame->CmdID();
            message.SetUniqueId(frame->UniqueId());
            message.MessageData = std::move(frame);
            // Bodies are read as the handlers read them; one that its class rejects raises and the next goes on.
            try {
                message.DeSerializeProtocol<Proto::S2CUpdatePlayerAttr>();
                message.DeSerializeProtocol<Proto::S2CStageList>();
                message.DeSerializeProtocol<Proto::S2CChapterInfo>();
                message.DeSerializeProtocol<Proto::S2CMailUpdate>();
            } catch (const ProtocolParseError&) {
            }
        }
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(consumed));
        Require(buffer.size() < GameFrame::MaxFrameSize);
    }
    return 0;
}
