// A host built against an installed Tessik. With a scheme, asks for its plug-in factory; with
// --codec, moves three values through a data map entry stored by that codec. Prints what came
// of it and exits 0 on success, 1 on a refusal.
//   ConsumerHost <scheme>
//   ConsumerHost --codec <codec name>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

#include "Qel/Status.h"
#include "Qel/Tessik/DataMap.h"
#include "Qel/Tessik/ObjectFactory.h"
#include "Qel/Tessik/ReleaseVersion.h"

namespace {

int LoadPlugin(const char* scheme) {
    Qel::Tessik::IfcObjectFactory* factory = nullptr;
    const Qel::Status status = Qel::Tessik::ObjectFactory::GetImplObjectFactory(scheme, factory);
    if (!status.IsOk() || factory == nullptr) {
        std::printf("\"%s\": refused: %s\n", scheme, status.GetMessage());
        return 1;
    }
    std::printf("\"%s\": loaded by Tessik %s\n", scheme, Qel::Tessik::GetTessikReleaseVersion());
    return 0;
}

// Stored percentages decode into the entry's f32 buffer and encode back unchanged.
int MoveThroughCodec(const char* codecName) {
    const Qel::TypeInfo stored(Qel::TypeIdEnum::UInt8, 1, 1);
    const std::array<std::uint8_t, 3> percentages{0, 50, 100};
    Qel::Tessik::DataMap map;
    map.SetMaxDataSize(percentages.size());
    const Qel::Status status =
        map.AddDataEntryFromSpecString(std::string("P:f32,u8,") + codecName + ";");
    const void* values = map.GetDataPtr("P", Qel::TypeInfo(Qel::TypeIdEnum::Float32, 1, 1), 0);
    std::array<std::uint8_t, 3> readBack{};
    Qel::Tessik::DataMapIterator entry = map.find("P");
    const bool moved = status.IsOk() && values != nullptr &&
                       entry.WriteData(stored, percentages.data(), percentages.size(), 0, 0) == 3 &&
                       static_cast<const float*>(values)[1] == 0.5f &&
                       entry.ReadData(stored, readBack.data(), readBack.size(), 0) == 3 &&
                       readBack == percentages;
    if (!moved) {
        std::printf("\"%s\": refused: %s\n", codecName, status.GetMessage());
        return 1;
    }
    std::printf("\"%s\": 3 values through the codec\n", codecName);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2) {
        return LoadPlugin(argv[1]);
    }
    if (argc == 3 && std::strcmp(argv[1], "--codec") == 0) {
        return MoveThroughCodec(argv[2]);
    }
    std::fprintf(stderr, "usage: %s <scheme> | --codec <codec name>\n", argv[0]);
    return 2;
}
