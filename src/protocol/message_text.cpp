/*
 * Renders a message as JSON with its secrets hidden. `LogText` clones the message, lets
 * `MaskSecrets` walk the clone recursively, encodes it with `Encode` and has protobuf turn those
 * bytes into JSON. The type resolver is built once, on the first call, and shared by later ones.
 */
#include "protocol/message_text.h"

#include "protocol/message_bytes.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/util/json_util.h>
#include <google/protobuf/util/type_resolver.h>
#include <google/protobuf/util/type_resolver_util.h>

#include <array>
#include <memory>
#include <string_view>

namespace Protocol {

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// Compared exactly, case included, with the schema's field name, so a new secret field has to be
// listed here or it is printed as it is.
constexpr std::array<std::string_view, 3> kSecretFields{"password", "sdkToken", "loginToken"};
constexpr std::string_view kMask = "***";
// Any prefix will do: the resolver and the type's address only have to agree.
constexpr std::string_view kTypeUrlPrefix = "skyvault";

bool IsSecret(const FieldDescriptor& field)
{
    if (field.type() != FieldDescriptor::TYPE_STRING || field.is_repeated()) {
        return false;
    }
    for (std::string_view name : kSecretFields) {
        if (field.name() == name) {
            return true;
        }
    }
    return false;
}

// Changes the message in place, so it must be given a copy. It visits each declared field, masks
// matching strings and descends into single and repeated submessages.
void MaskSecrets(Message& message)
{
    const Reflection& reflection = *message.GetReflection();
    const google::protobuf::Descriptor& descriptor = *message.GetDescriptor();
    for (int index = 0; index < descriptor.field_count(); ++index) {
        const FieldDescriptor& field = *descriptor.field(index);
        if (IsSecret(field)) {
            // An empty secret stays empty, so the log shows whether one was set.
            if (!reflection.GetString(message, &field).empty()) {
                reflection.SetString(&message, &field, std::string(kMask));
            }
            continue;
        }
        if (field.cpp_type() != FieldDescriptor::CPPTYPE_MESSAGE || field.is_map()) {
            continue;
        }
        if (field.is_repeated()) {
            for (int element = 0; element < reflection.FieldSize(message, &field); ++element) {
                MaskSecrets(*reflection.MutableRepeatedMessage(&message, &field, element));
            }
        } else if (reflection.HasField(message, &field)) {
            // Reached only for a submessage that is present: `MutableMessage` would create an
            // absent one, which would then print as an empty object.
            MaskSecrets(*reflection.MutableMessage(&message, &field));
        }
    }
}

} // namespace

std::string LogText(const Message& message)
{
    // The copy is masked, never the message: the caller may still send it.
    std::unique_ptr<Message> masked(message.New());
    masked->CopyFrom(message);
    MaskSecrets(*masked);

    google::protobuf::util::JsonPrintOptions options;
    options.preserve_proto_field_names = true;
    // Printed from the written bytes, so that a map lists its entries in the order they are written.
    static const std::unique_ptr<google::protobuf::util::TypeResolver> resolver(
        google::protobuf::util::NewTypeResolverForDescriptorPool(kTypeUrlPrefix.data(),
                                                                 google::protobuf::DescriptorPool::generated_pool()));
    const std::string typeUrl = std::string(kTypeUrlPrefix) + "/" + masked->GetDescriptor()->full_name();
    std::string text;
    if (!google::protobuf::util::BinaryToJsonString(resolver.get(), typeUrl, Encode(*masked), &text, options).ok()) {
        // When the conversion fails, the type name stands in for the text and no field value is
        // shown.
        return std::string(message.GetTypeName()) + " (not printable)";
    }
    return text;
}

} // namespace Protocol
