// Builds a data map from a spec string, writes a few generated points into every entry and
// reads them back; an entry with a codec shows what its storage type keeps of each point.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "Demos.h"
#include "Qel/Tessik/DataMap.h"

namespace TessikHost {
namespace {

using Qel::String;
using Qel::TypeIdEnum;
using Qel::TypeInfo;

constexpr std::uint64_t kNumPoints = 4;

// Component value `value` (a component of a unit vector) stored as T, and T printed.
template <typename T>
void WriteComponent(double value, void* component) {
    if constexpr (std::is_same_v<T, String>) {
        static_cast<String*>(component)->Format(0, "%.3f", value);
    } else if constexpr (std::is_same_v<T, bool>) {
        *static_cast<bool*>(component) = value > 0;
    } else if constexpr (std::is_floating_point_v<T>) {
        *static_cast<T*>(component) = static_cast<T>(value);
    } else {
        *static_cast<T*>(component) = static_cast<T>(std::lround(std::fabs(value) * 100));
    }
}

template <typename T>
std::string PrintComponent(const void* component) {
    if constexpr (std::is_same_v<T, String>) {
        return std::string("\"") + static_cast<const String*>(component)->GetCStr() + "\"";
    } else if constexpr (std::is_floating_point_v<T>) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", double{*static_cast<const T*>(component)});
        return text;
    } else {
        return std::to_string(static_cast<long long>(*static_cast<const T*>(component)));
    }
}

struct ComponentOps {
    void (*write)(double, void*);
    std::string (*print)(const void*);
};

template <typename T>
constexpr ComponentOps kOpsOf{&WriteComponent<T>, &PrintComponent<T>};

// Indexed by type id.
constexpr ComponentOps kComponentOps[] = {
    kOpsOf<String>,        kOpsOf<bool>,         kOpsOf<std::uint8_t>,  kOpsOf<std::int8_t>,
    kOpsOf<std::uint16_t>, kOpsOf<std::int16_t>, kOpsOf<std::uint32_t>, kOpsOf<std::int32_t>,
    kOpsOf<std::uint64_t>, kOpsOf<std::int64_t>, kOpsOf<float>,         kOpsOf<double>,
};

const ComponentOps& OpsOf(const TypeInfo& type) {
    return kComponentOps[static_cast<int>(type.GetTypeId())];
}

// kNumPoints packed elements of one type; texts are String objects, everything else bytes.
class Elements {
public:
    explicit Elements(const TypeInfo& elementType)
        : type(elementType),
          texts(type.IsString() ? kNumPoints * type.GetNumComponents() : 0),
          bytes(type.IsString() ? 0 : kNumPoints * type.GetByteSize()) {}

    void* Data() { return type.IsString() ? static_cast<void*>(texts.data()) : bytes.data(); }
    const void* Data() const { return const_cast<Elements&>(*this).Data(); }
    // The component of a point in this layout, in these elements or in another buffer.
    void* Component(std::uint64_t point, std::uint64_t component) {
        return static_cast<unsigned char*>(Data()) + Offset(point, component);
    }
    const void* Component(const void* first, std::uint64_t point, std::uint64_t component) const {
        return static_cast<const unsigned char*>(first) + Offset(point, component);
    }

    const TypeInfo type;

private:
    std::uint64_t Offset(std::uint64_t point, std::uint64_t component) const {
        return (point * type.GetNumComponents() + component) * type.GetComponentSize();
    }

    std::vector<String> texts;
    std::vector<unsigned char> bytes;
};

// Point p's components lie on a unit vector, so that a normal codec accepts them.
void Generate(Elements& points) {
    const std::uint64_t components = points.type.GetNumComponents();
    for (std::uint64_t p = 0; p < kNumPoints; ++p) {
        std::vector<double> direction(components);
        double squaredLength = 0;
        for (std::uint64_t c = 0; c < components; ++c) {
            direction[c] = std::sin(1.3 * static_cast<double>(p) + 2.1 * static_cast<double>(c));
            squaredLength += direction[c] * direction[c];
        }
        for (std::uint64_t c = 0; c < components; ++c) {
            OpsOf(points.type)
                .write(direction[c] / std::sqrt(squaredLength), points.Component(p, c));
        }
    }
}

std::string PointText(const Elements& layout, const void* first, std::uint64_t point) {
    std::string text = "(";
    for (std::uint64_t c = 0; c < layout.type.GetNumComponents(); ++c) {
        text += (c == 0 ? "" : ", ") + OpsOf(layout.type).print(layout.Component(first, point, c));
    }
    return text + ")";
}

// Written through the codec: the client elements are encoded first, since an entry with a
// codec takes storage elements in and decodes them into its buffer.
bool WriteAndReadBack(Qel::Tessik::DataMapIterator& entry) {
    const TypeInfo client = entry.GetClientTypeInfo();
    const TypeInfo storage = entry.GetStorageTypeInfo();
    Elements generated(client);
    Elements stored(storage);
    Elements readBack(storage);
    const void* held = nullptr;
    if (!entry.GetDataPtr(client, held, 0)) {
        std::printf("    no buffer for %s\n", client.ToString());
        return false;
    }
    Generate(generated);
    Elements& written = entry.RequiresCodec() ? stored : generated;
    for (std::uint64_t p = 0; entry.RequiresCodec() && p < kNumPoints; ++p) {
        entry.GetCodec()->Encode(generated.Component(p, 0), stored.Component(p, 0));
    }
    if (entry.WriteData(storage, written.Data(), kNumPoints, 0, 0) != kNumPoints ||
        entry.ReadData(storage, readBack.Data(), kNumPoints, 0) != kNumPoints) {
        std::printf("    the transfer failed\n");
        return false;
    }
    // With a codec, what is read back is the stored code of the point that the entry holds
    // decoded.
    const char* readBackLabel = entry.RequiresCodec() ? "code read back" : "read back";
    for (std::uint64_t p = 0; p < kNumPoints; ++p) {
        std::printf("    point %llu: generated %s, %s %s", static_cast<unsigned long long>(p),
                    PointText(generated, generated.Data(), p).c_str(), readBackLabel,
                    PointText(readBack, readBack.Data(), p).c_str());
        if (entry.RequiresCodec()) {
            std::printf(", decoded in the entry %s", PointText(generated, held, p).c_str());
        }
        std::printf("\n");
    }
    return true;
}

void PrintEntryHeading(const Qel::Tessik::DataMapIterator& entry) {
    std::printf("  %s: %s", entry.GetName(), entry.GetClientTypeInfo().ToString());
    if (entry.RequiresCodec()) {
        std::printf(", stored as %s through %s", entry.GetStorageTypeInfo().ToString(),
                    entry.GetCodecName());
    }
    std::printf("\n");
}

}  // namespace

bool RunDataMapDemo(const Options& options) {
    const std::string spec = options.Get("spec", "N:f32:3,u16,CodecNormal16Tessik;XYZ:f64:3;");
    std::printf("Data map from \"%s\":\n", spec.c_str());
    Qel::Tessik::DataMap map;
    const Qel::Status status = map.SetDataEntrySpecsFromString(spec.c_str());
    if (!status.IsOk()) {
        // The reader's own refusals carry no message; say what it expects instead.
        std::printf("  refused: %s\n",
                    status.GetMessage()[0] != '\0'
                        ? status.GetMessage()
                        : "expected entries of the form name:type; or name:type,storage,codec;");
        PrintStatus(status);
        std::printf("\n");
        return false;
    }
    String written;
    map.GetAllDataEntrySpecsAsString(written);
    std::printf("  spec string: %s\n", written.GetCStr());
    map.SetMaxDataSize(kNumPoints);
    bool ok = true;
    for (Qel::Tessik::DataMapIterator entry = map.begin(); entry != map.end(); ++entry) {
        PrintEntryHeading(entry);
        ok = WriteAndReadBack(entry) && ok;
    }
    std::printf("\n");
    return ok;
}

}  // namespace TessikHost
