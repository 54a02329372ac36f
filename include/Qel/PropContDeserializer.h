#pragma once

#include <cstdint>
#include <vector>

#include "Qel/PropertyContainer.h"
#include "Qel/Status.h"
#include "Qel/String.h"
#include "Qel/TypeInfo.h"

namespace Qel {

// A cursor over the byte form of a property container. It only reads: the bytes stay the
// caller's and must outlive the reader. Every field is checked against the bytes left before it
// is read, so a cut or corrupted form fails instead of reading past the end.
class PropContDeserializer {
public:
    PropContDeserializer(const std::uint8_t* first, const std::uint8_t* last);

    // Reads one container block and merges it into the target through its Set and
    // SetPropertyContainer; entries stored before a failure stay.
    Status DeserializeTo(PropertyContainer& target);

    Status ReadShort(std::uint16_t& value);
    // Reads a field of length bytes; the text ends at its first NUL, or with the field.
    Status ReadString(std::uint64_t length, String& value);
    // Reads rows, cols and type id; a combination that is no valid type fails.
    Status ReadTypeInfo(TypeInfo& type);

private:
    // The blocks begun and not yet complete, the outermost first.
    struct OpenBlock;

    Status ReadBlock(PropertyContainer& target);
    Status ReadEntry(std::vector<OpenBlock>& open);
    static Status CloseBlock(std::vector<OpenBlock>& open);
    Status ReadValue(PropertyContainer& target, const String& name, std::uint16_t payloadSize);
    std::uint64_t BytesLeft() const { return static_cast<std::uint64_t>(end - current); }

    const std::uint8_t* current;
    const std::uint8_t* end;
};

}  // namespace Qel
