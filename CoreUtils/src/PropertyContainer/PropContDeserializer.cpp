/*
 * Rebuilds a property container from its byte form. A block is a two-byte entry count and then its
 * entries; an entry is a name length, the name and a payload size, followed by a three-byte type
 * and the payload or, when that size is 0, by a nested block. ReadBlock drives the work over a
 * list of open blocks, while the readers share one cursor, which they advance after checking the
 * bytes left. The target is not emptied first: entries merge into it, and those stored before a
 * failure stay.
 */
#include "Qel/PropContDeserializer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <utility>

#include "PropertyContainer/PropertyContainerByteForm.h"
#include "PropertyContainer/PropertyContainerImpl.h"
#include "Qel/Array.h"

namespace Qel {
namespace {

constexpr const char* kDeserializeFunction = "Qel::PropertyContainer::Deserialize";
constexpr const char* kDeserializeToFunction = "Qel::PropContDeserializer::DeserializeTo";
constexpr const char* kReadShortFunction = "Qel::PropContDeserializer::ReadShort";
constexpr const char* kReadStringFunction = "Qel::PropContDeserializer::ReadString";
constexpr const char* kReadTypeInfoFunction = "Qel::PropContDeserializer::ReadTypeInfo";
constexpr const char* kEndOfBuffer = "Unexpected end of buffer";
constexpr std::uint64_t kMessageSizeHint = 256;

// The text of a field: up to its first NUL, or all of it.
String TextOfField(const std::uint8_t* field, std::uint64_t length) {
    // The search ends at the given length, so a field needs no terminator. Five bytes holding
    // "ab", a NUL and "cd" give "ab".
    const auto* first = reinterpret_cast<const char*>(field);
    return String(std::string(first, std::find(first, first + length, '\0')));
}

// The whole payload is checked because a Bool type may have several elements.
bool HoldsOnlyTruthValues(const std::uint8_t* payload, std::uint64_t size) {
    return std::all_of(payload, payload + size, [](std::uint8_t byte) { return byte <= 1; });
}

Status FormattedFailure(const char* function, const char* format, int value) {
    String message;
    message.Format(kMessageSizeHint, format, value);
    return QEL_FAILURE(message.GetCStr(), function);
}

}  // namespace

// A block being read: the container its entries go to and how many are left. A nested block is
// read into a container of its own, stored under its name in the enclosing block's container
// once complete, as SetPropertyContainer would store it. Kept in a list rather than on the
// stack, so that no depth of nesting exhausts it.
struct PropContDeserializer::OpenBlock {
    // The caller's container for the outermost block, otherwise the object that nested owns. That
    // object keeps its address when the list grows and moves its blocks.
    PropertyContainer* target;
    std::unique_ptr<PropertyContainer> nested;  // null for the outermost block
    String name;
    // Counts entries not yet begun, so it can be 0 while the block's last entry, a nested block,
    // is still being read.
    std::uint16_t entriesLeft;
};

// The reader holds pointers into the caller's bytes, which must outlive it; last is one past the
// final byte.
PropContDeserializer::PropContDeserializer(const std::uint8_t* first, const std::uint8_t* last)
    : current(first), end(last) {}

Status PropContDeserializer::DeserializeTo(PropertyContainer& target) {
    // The smallest form is a count of 0 in two bytes, which succeeds and stores nothing.
    if (BytesLeft() < 2) {
        return QEL_FAILURE("Deserialize: Empty/Invalid buffer.", kDeserializeToFunction);
    }
    return ReadBlock(target);
}

Status PropContDeserializer::ReadShort(std::uint16_t& value) {
    if (BytesLeft() < 2) {
        return QEL_FAILURE(kEndOfBuffer, kReadShortFunction);
    }
    // The low byte comes first: 0x2C, 0x01 gives 300.
    value = static_cast<std::uint16_t>(current[0] | (current[1] << 8));
    current += 2;
    return QEL_SUCCESS(kReadShortFunction);
}

Status PropContDeserializer::ReadString(std::uint64_t length, String& value) {
    if (BytesLeft() < length) {
        return QEL_FAILURE(kEndOfBuffer, kReadStringFunction);
    }
    value = TextOfField(current, length);
    current += length;
    return QEL_SUCCESS(kReadStringFunction);
}

Status PropContDeserializer::ReadTypeInfo(TypeInfo& type) {
    if (BytesLeft() < 3) {
        return QEL_FAILURE(kEndOfBuffer, kReadTypeInfoFunction);
    }
    const std::uint8_t rows = current[0];
    const std::uint8_t cols = current[1];
    const std::uint8_t typeId = current[2];
    current += 3;
    // The byte is cast unchecked, so the IsValid test below is what turns away an unknown type.
    type = TypeInfo(static_cast<TypeIdEnum>(typeId), rows, cols);
    if (!type.IsValid()) {
        return FormattedFailure(kReadTypeInfoFunction, "Unexpected type ID %d", typeId);
    }
    return QEL_SUCCESS(kReadTypeInfoFunction);
}

Status PropContDeserializer::ReadBlock(PropertyContainer& target) {
    std::uint16_t count = 0;
    Status status = ReadShort(count);
    std::vector<OpenBlock> open;
    if (status.IsOk()) {
        open.push_back({&target, nullptr, String(), count});
    }
    // One step per turn. For two entries, the first a container with one value: ReadEntry opens
    // the inner block, ReadEntry stores its value, CloseBlock stores the inner container,
    // ReadEntry takes the second entry, and CloseBlock empties the list. If the count could not be
    // read, the list is empty and the loop is skipped.
    while (status.IsOk() && !open.empty()) {
        status = open.back().entriesLeft == 0 ? CloseBlock(open) : ReadEntry(open);
    }
    return status.IsOk() ? QEL_SUCCESS(kDeserializeToFunction) : status;
}

Status PropContDeserializer::ReadEntry(std::vector<OpenBlock>& open) {
    PropertyContainer& target = *open.back().target;
    // Counted down before a nested block is pushed, since back() would then be that block.
    --open.back().entriesLeft;
    std::uint16_t nameLength = 0;
    String name;
    std::uint16_t payloadSize = 0;
    Status status = ReadShort(nameLength);
    if (status.IsOk()) {
        status = ReadString(nameLength, name);
    }
    if (status.IsOk()) {
        status = ReadShort(payloadSize);
    }
    // Size 0 marks a nested block, so even an empty string needs a payload byte, such as its NUL.
    // The status is tested as well because a failed read also leaves the size at 0.
    if (!status.IsOk() || payloadSize != 0) {
        return status.IsOk() ? ReadValue(target, name, payloadSize) : status;
    }
    std::uint16_t count = 0;
    status = ReadShort(count);
    if (status.IsOk()) {
        auto nested = std::make_unique<PropertyContainer>();
        // Fetched before the move below empties nested.
        PropertyContainer* into = nested.get();
        open.push_back({into, std::move(nested), name, count});
    }
    return status;
}

Status PropContDeserializer::CloseBlock(std::vector<OpenBlock>& open) {
    // Moved out so that the container survives the pop, after which back() is the enclosing block.
    const OpenBlock done = std::move(open.back());
    open.pop_back();
    if (done.nested == nullptr) {
        return QEL_SUCCESS(kDeserializeToFunction);
    }
    return PropertyContainer::Impl::StoreTaken(*open.back().target, done.name.GetCStr(),
                                               *done.nested);
}

// The name is used as a path, so a '/' in it leads into nested containers. A repeated name
// overwrites the earlier value, converted to the type stored first.
Status PropContDeserializer::ReadValue(PropertyContainer& target, const String& name,
                                       std::uint16_t payloadSize) {
    TypeInfo type;
    Status status = ReadTypeInfo(type);
    if (!status.IsOk()) {
        return status;
    }
    if (BytesLeft() < payloadSize) {
        return QEL_FAILURE(kEndOfBuffer, kDeserializeToFunction);
    }
    const std::uint8_t* payload = current;
    current += payloadSize;
    // Text varies in length, so it skips the size check below and is stored as a single string,
    // whatever dimensions were read.
    if (type.IsString()) {
        const String text = TextOfField(payload, payloadSize);
        return target.Set(name.GetCStr(), TypeInfo::Make<String>(1, 1), &text);
    }
    // The size leaves out the three type bytes: a 3 by 1 type with four-byte elements needs
    // exactly 12.
    if (payloadSize != type.GetByteSize()) {
        return FormattedFailure(kDeserializeToFunction,
                                "Payload size %d does not match the element type.", payloadSize);
    }
    // A truth value is one byte, 0 or 1; any other byte would be no valid bool once read.
    if (type.GetTypeId() == TypeIdEnum::Bool && !HoldsOnlyTruthValues(payload, payloadSize)) {
        return QEL_FAILURE("Truth value other than 0 or 1.", kDeserializeToFunction);
    }
    return target.Set(name.GetCStr(), type, payload);
}

Status PropertyContainer::Deserialize(const Array& array) {
    std::uint64_t stride = 0;
    const auto* bytes =
        static_cast<const std::uint8_t*>(array.GetDataPtr(ByteForm::ByteType(), stride));
    // The form is read as one run of bytes, so the elements must lie packed.
    if (array.GetSize() == 0 || bytes == nullptr || stride != 1) {
        return QEL_FAILURE("Could not get byte buffer from the provided array",
                           kDeserializeFunction);
    }
    // The reader points into the array without copying it. Bytes after the outermost block are not
    // looked at.
    PropContDeserializer reader(bytes, bytes + array.GetSize());
    return reader.DeserializeTo(*this);
}

}  // namespace Qel
