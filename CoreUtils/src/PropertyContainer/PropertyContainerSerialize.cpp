#include <cstring>
#include <optional>
#include <vector>

#include "Array/ArrayImpl.h"
#include "PropertyContainer/PropertyContainerByteForm.h"
#include "Qel/Array.h"
#include "Qel/PropertyContainer.h"

namespace Qel {
namespace {

constexpr const char* kSerializeFunction = "Qel::PropertyContainer::Serialize";

// One entry as the byte form sees it: a nested container, or a value with its raw payload.
struct EntryView {
    const char* name = nullptr;
    std::uint64_t nameLength = 0;  // characters, without the NUL
    const PropertyContainer* nested = nullptr;
    TypeInfo type;
    const void* payload = nullptr;
    std::uint64_t payloadSize = 0;
};

// False for an entry that holds neither a value nor a container; such an entry is not written.
bool ViewEntry(const PropertyContainer::Iterator& it, EntryView& view) {
    view.name = it.GetName();
    view.nameLength = std::strlen(view.name);
    if (it.IsPropertyContainer()) {
        return it.Get(view.nested).IsOk() && view.nested != nullptr;
    }
    view.payload = it.GetDataPtr(view.payloadSize);
    return view.payload != nullptr && it.GetTypeInfo(view.type).IsOk();
}

template <typename Visit>
void ForEachWrittenEntry(const PropertyContainer& container, Visit visit) {
    for (auto it = container.Begin(); it != container.End(); ++it) {
        EntryView view;
        if (ViewEntry(it, view)) {
            visit(view);
        }
    }
}

// The form's size in bytes, or nothing when a count, name or payload exceeds its 16-bit field.
// Every block adds its count and every entry its own bytes, in whatever order they are visited.
std::optional<std::uint64_t> FormSize(const PropertyContainer& container) {
    std::uint64_t size = 0;
    std::vector<const PropertyContainer*> pending{&container};
    while (!pending.empty()) {
        const PropertyContainer* block = pending.back();
        pending.pop_back();
        std::uint64_t count = 0;
        bool fits = true;
        size += 2;
        ForEachWrittenEntry(*block, [&](const EntryView& view) {
            ++count;
            fits = fits && view.nameLength + 1 <= ByteForm::kMaxFieldValue &&
                   view.payloadSize <= ByteForm::kMaxFieldValue;
            size += view.nameLength + 5;
            if (view.nested != nullptr) {
                pending.push_back(view.nested);
            } else {
                size += 3 + view.payloadSize;
            }
        });
        if (!fits || count > ByteForm::kMaxFieldValue) {
            return std::nullopt;
        }
    }
    return size;
}

class ByteWriter {
public:
    explicit ByteWriter(std::uint8_t* first) : cursor(first) {}

    void Byte(std::uint8_t value) { *cursor++ = value; }
    void Short(std::uint64_t value) {
        Byte(static_cast<std::uint8_t>(value & 0xFF));
        Byte(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    void Bytes(const void* bytes, std::uint64_t count) {
        std::memcpy(cursor, bytes, count);
        cursor += count;
    }

private:
    std::uint8_t* cursor;
};

void WriteName(const EntryView& view, ByteWriter& out) {
    out.Short(view.nameLength + 1);
    out.Bytes(view.name, view.nameLength + 1);
}

void WriteValue(const EntryView& view, ByteWriter& out) {
    out.Short(view.payloadSize);
    out.Byte(view.type.GetNumRows());
    out.Byte(view.type.GetNumCols());
    out.Byte(static_cast<std::uint8_t>(view.type.GetTypeId()));
    out.Bytes(view.payload, view.payloadSize);
}

// A block being written: its entries, and the next one to write.
struct OpenBlock {
    std::vector<EntryView> entries;
    std::size_t next = 0;
};

// Writes the block's count and keeps its entries to write.
void OpenBlockOf(const PropertyContainer& container, ByteWriter& out,
                 std::vector<OpenBlock>& open) {
    OpenBlock block;
    ForEachWrittenEntry(container,
                        [&block](const EntryView& view) { block.entries.push_back(view); });
    out.Short(block.entries.size());
    open.push_back(std::move(block));
}

// Depth first in name order, a nested block right after its entry's name, from a list of open
// blocks rather than the stack, so that no depth of nesting exhausts it.
void WriteForm(const PropertyContainer& container, ByteWriter& out) {
    std::vector<OpenBlock> open;
    OpenBlockOf(container, out, open);
    while (!open.empty()) {
        OpenBlock& block = open.back();
        if (block.next == block.entries.size()) {
            open.pop_back();
            continue;
        }
        const EntryView view = block.entries[block.next++];
        WriteName(view, out);
        if (view.nested != nullptr) {
            out.Short(0);
            OpenBlockOf(*view.nested, out, open);
        } else {
            WriteValue(view, out);
        }
    }
}

}  // namespace

Status PropertyContainer::Serialize(Array& array) const {
    const auto size = FormSize(*this);
    if (!size) {
        return QEL_FAILURE("Property container too large for its byte form.", kSerializeFunction);
    }
    auto* bytes =
        static_cast<std::uint8_t*>(array.GetImpl()->ReserveForWrite(ByteForm::ByteType(), *size));
    // The form is one run of bytes: elements lying apart (a borrowed buffer with a stride) give
    // no room for it.
    if (bytes == nullptr || array.GetStride() != 1 || !array.SetSize(*size).IsOk()) {
        return QEL_FAILURE("Failed to reserve space in the Array.", kSerializeFunction);
    }
    ByteWriter out(bytes);
    WriteForm(*this, out);
    return QEL_SUCCESS(kSerializeFunction);
}

Status PropertyContainer::Serialize(std::uint64_t bufferSize, void* buffer) const {
    Array callerMemory;
    if (!callerMemory.SetCapacityExternal(ByteForm::ByteType(), bufferSize, buffer, 0).IsOk()) {
        return QEL_STATUS(Status::kFailure, nullptr, kSerializeFunction);
    }
    return Serialize(callerMemory);
}

}  // namespace Qel
