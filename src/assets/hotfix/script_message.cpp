/*
 * Lets a message class written in script travel through the protobuf runtime as a `MessageLite`.
 * The adaptor's operations go through `Call`, which finds the script method, refuses re-entry and
 * runs it. To send, the runtime asks for the size first and then for the bytes, and the adaptor
 * checks that the two agree. To receive, bytes go through `MergeFromBytes` to the script's own
 * "MergeFrom", not through the runtime's parser. Operations without a script counterpart throw, so
 * a caller cannot mistake them for work done.
 */
#include "assets/hotfix/script_message.h"

#include "assets/hotfix/script_streams.h"
#include "engine/base/type_registry.h"

#include <google/protobuf/io/coded_stream.h>

#include <stdexcept>
#include <typeinfo>

namespace {

std::string ScriptClassOf(const ScriptObject& instance)
{
    return instance.ClassName().empty() ? std::string("a script object") : instance.ClassName();
}

} // namespace

void Adapt_IMessage::Register(ScriptAdaptors& adaptors)
{
    adaptors.Register<Adaptor>(std::string(kBaseTypeName));
}

// None gives null, an existing proxy is returned as it is, and a bare script object gets a new
// proxy. That new proxy has its own running flags and cached size, so two proxies of one object do
// not see each other's calls. A null script object ends in `std::bad_cast`, like a value of
// another type.
std::shared_ptr<Adapt_IMessage::Adaptor> Adapt_IMessage::From(const Engine::Value& value)
{
    if (value.IsNone()) {
        return nullptr;
    }
    if (auto proxy = value.TryGet<std::shared_ptr<Adaptor>>()) {
        return *proxy;
    }
    if (auto script = value.TryGet<std::shared_ptr<ScriptObject>>(); script && *script) {
        return std::make_shared<Adaptor>(*script);
    }
    throw std::bad_cast();
}

Adapt_IMessage::Adaptor::Adaptor(std::shared_ptr<ScriptObject> instance)
    : ScriptProxy(std::move(instance)),
      mMethods{AdaptMethod{.name = "MergeFrom", .paramCount = 1, .param = std::vector<std::string>{"CodedInputStream"}},
               AdaptMethod{.name = "WriteTo", .paramCount = 1}, AdaptMethod{.name = "CalculateSize", .paramCount = 0},
               AdaptMethod{.name = "get_Descriptor", .paramCount = 0},
               AdaptMethod{.name = "MergeFrom", .paramCount = 1, .param = std::vector<std::string>{"ScriptObject"}}}
{}

// Unlike `ScriptProxy::Forward`, a missing method throws instead of being reported as an outcome.
// A nested call gives none, which each caller reads in its own way: a merge does nothing,
// `WriteTo` gives the bytes written so far to its own new stream (none), `Descriptor` gives null
// and `CalculateSize` throws.
Engine::Value Adapt_IMessage::Adaptor::Call(Position position, std::span<const Engine::Value> args) const
{
    AdaptMethod& entry = mMethods[position];
    const ScriptObject& instance = *Instance();
    if (!entry.method) {
        // A failure names the game type the class extends, so that a script author sees which contract is unmet.
        AdaptHelper::GetMethod(instance, entry, instance.State()->NativeBaseOf(instance.ClassName()));
    }
    if (entry.isCall) {
        return {};
    }
    // The proxy is never made const: the runtime only sees it through const references while it sizes and writes.
    return const_cast<Adaptor*>(this)->RunFlagged(entry, *entry.method, args);
}

void Adapt_IMessage::Adaptor::MergeFrom(const std::shared_ptr<ScriptInputStream>& input)
{
    const Engine::Value args[] = {Engine::Value::FromObject(input)};
    Call(MergeFromInput, args);
}

void Adapt_IMessage::Adaptor::MergeFromBytes(std::string body)
{
    const auto input = std::make_shared<ScriptInputStream>(std::move(body));

    // The script shares ownership of the stream and may keep it after the call. Closing it here,
    // on failure too, ends its use together with the merge.
    struct Closing {
        ScriptInputStream& input;

        ~Closing() { input.Close(); }
    } closing{*input};

    MergeFrom(input);
}

void Adapt_IMessage::Adaptor::MergeFrom(const std::shared_ptr<ScriptObject>& message)
{
    const Engine::Value args[] = {Engine::Value::FromObject(message)};
    Call(MergeFromScript, args);
}

void Adapt_IMessage::Adaptor::MergeFrom(const Adaptor& /*message*/)
{
    throw std::logic_error("MergeFrom(a message proxy) is not implemented for script messages");
}

std::string Adapt_IMessage::Adaptor::WriteTo() const
{
    const auto output = std::make_shared<ScriptOutputStream>();

    struct Closing {
        ScriptOutputStream& output;

        ~Closing() { output.Close(); }
    } closing{*output};

    const Engine::Value args[] = {Engine::Value::FromObject(output)};
    Call(WriteToOutput, args);
    // The returned string is built before `closing` is destroyed, so the bytes are taken while the
    // stream is still open.
    return output->Bytes();
}

std::int32_t Adapt_IMessage::Adaptor::CalculateSize() const
{
    const Engine::Value answer = Call(CalculateSizeOf, {});
    // None is also what a nested call gives, so a "CalculateSize" that asks for its own size
    // through this proxy ends here.
    if (answer.IsNone()) {
        throw std::invalid_argument("CalculateSize of " + ScriptClassOf(*Instance()) +
                                    " gave none, not a 32-bit integer");
    }
    std::int32_t size = 0;
    std::string error;
    if (!Engine::ValueCodec<std::int32_t>::FromValue(answer, size, &error)) {
        throw std::invalid_argument("CalculateSize of " + ScriptClassOf(*Instance()) + ": " + error);
    }
    if (size < 0) {
        // A negative size would become a huge buffer on the way to the wire.
        throw std::invalid_argument("CalculateSize of " + ScriptClassOf(*Instance()) + " gave a negative size " +
                                    std::to_string(size));
    }
    return size;
}

const google::protobuf::Descriptor* Adapt_IMessage::Adaptor::Descriptor() const
{
    // None means that the message has no descriptor and gives null; an answer of another type is
    // an error, not a null.
    const Engine::Value answer = Call(GetDescriptor, {});
    if (answer.IsNone()) {
        return nullptr;
    }
    if (auto descriptor = answer.TryGet<std::shared_ptr<ScriptMessageDescriptor>>(); descriptor && *descriptor) {
        return (*descriptor)->descriptor;
    }
    throw std::bad_cast();
}

bool Adapt_IMessage::Adaptor::Equals(const std::shared_ptr<ScriptObject>& /*other*/) const
{
    throw std::logic_error("Equals is not implemented for script messages");
}

bool Adapt_IMessage::Adaptor::Equals(const Adaptor& /*other*/) const
{
    throw std::logic_error("Equals is not implemented for script messages");
}

std::shared_ptr<Adapt_IMessage::Adaptor> Adapt_IMessage::Adaptor::Clone() const
{
    throw std::logic_error("Clone is not implemented for script messages");
}

// This is the script class's name, which need not be a protobuf full name.
std::string Adapt_IMessage::Adaptor::GetTypeName() const
{
    return Instance()->ClassName();
}

google::protobuf::MessageLite* Adapt_IMessage::Adaptor::New(google::protobuf::Arena* /*arena*/) const
{
    throw std::logic_error("a script message is not made by the protocol runtime");
}

// The runtime's `ParseFrom...` functions clear the message before they read, so on a script
// message they end in this exception.
void Adapt_IMessage::Adaptor::Clear()
{
    throw std::logic_error("Clear is not implemented for script messages");
}

void Adapt_IMessage::Adaptor::CheckTypeAndMergeFrom(const google::protobuf::MessageLite& /*other*/)
{
    throw std::logic_error("MergeFrom(a message proxy) is not implemented for script messages");
}

// Must run before `_InternalSerialize`, which compares against the size kept here; the runtime's
// serializing functions call them in that order. The message must not change in between.
std::size_t Adapt_IMessage::Adaptor::ByteSizeLong() const
{
    mCachedSize = CalculateSize();
    return static_cast<std::size_t>(mCachedSize);
}

const char* Adapt_IMessage::Adaptor::_InternalParse(const char* /*ptr*/,
                                                    google::protobuf::internal::ParseContext* /*context*/)
{
    // A script message reads through its own "MergeFrom" (`MergeFromBytes`); the runtime's parser sees a failure.
    return nullptr;
}

std::uint8_t* Adapt_IMessage::Adaptor::_InternalSerialize(std::uint8_t* target,
                                                          google::protobuf::io::EpsCopyOutputStream* stream) const
{
    const std::string body = WriteTo();
    // The runtime made room for exactly the size it was told; more bytes would overrun the frame's buffer.
    if (body.size() != static_cast<std::size_t>(mCachedSize)) {
        throw std::length_error("WriteTo of " + ScriptClassOf(*Instance()) + " wrote " + std::to_string(body.size()) +
                                " bytes, CalculateSize said " + std::to_string(mCachedSize));
    }
    // The cast to int loses nothing: the length equals the cached size, which `CalculateSize`
    // keeps between 0 and the largest 32-bit integer. The result is the position after the written
    // bytes, where the runtime goes on.
    return stream->WriteRaw(body.data(), static_cast<int>(body.size()), target);
}
