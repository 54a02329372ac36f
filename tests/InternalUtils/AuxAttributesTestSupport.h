/*
 * Builds the property containers that the attribute tests read from, and reads them into
 * AuxAttributes. Specs of classes and models become nested containers through ModelContainer and
 * ModelsContainer, WithModels adds the active index, and ReadFrom turns the result into an object
 * under test. Put and PutText do the writing, so a key that cannot be set fails the running test.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "Qel/InternalUtils/AuxAttributes.h"
#include "Qel/PropertyContainer.h"
#include "Qel/String.h"
#include "Qel/TypeInfo.h"

namespace Qel::InternalUtils::Testing {

constexpr HdrChromaticMatrix kIdentity = {{{{1, 0, 0}}, {{0, 1, 0}}, {{0, 0, 1}}}};

inline std::pair<std::uint32_t, std::uint32_t> CustomPairOf(const AuxAttributes& attributes) {
    // The pair starts with values other than zero, so a GetCustomPair that writes nothing cannot
    // pass for a stored {0, 0}.
    std::pair<std::uint32_t, std::uint32_t> pair{0xDEAD, 0xBEEF};
    attributes.GetCustomPair(pair.first, pair.second);
    return pair;
}

template <typename T>
void Put(PropertyContainer& container, const std::string& path, const T& value) {
    // The stored type follows from T, so callers cast where a key needs a certain width, as "Size"
    // does. ASSERT_TRUE needs a void function and leaves only this one: after a failure the caller
    // runs on, with the test marked as failed.
    ASSERT_TRUE(container.Set(path.c_str(), TypeInfo::Make<T>(0, 0), &value).IsOk()) << path;
}

inline void PutText(PropertyContainer& container, const std::string& path, const char* text) {
    // Without the String, T would be deduced as const char* and the type made for a pointer.
    Put(container, path, String(text));
}

template <typename T>
T GetOr(const PropertyContainer& container, const std::string& path, T fallback) {
    // The result of Get is dropped, so the fallback comes back whenever Get writes nothing. The
    // type of the fallback also decides the type asked for.
    T value = fallback;
    container.Get(path.c_str(), TypeInfo::Make<T>(0, 0), &value);
    return value;
}

struct ClassSpec {
    const char* name;
    std::uint32_t color;
    bool shown;
};

// The keys of one classification model as a host writes them.
struct ModelSpec {
    const char* label = "Model";
    std::uint16_t mask = 0x00FF;
    std::int32_t shift = 0;
    std::vector<ClassSpec> classes;
};

inline PropertyContainer ModelContainer(const ModelSpec& spec) {
    PropertyContainer model;
    // "Size" gives the number of classes; the keys of a class carry its index as suffix, so class
    // 2 has "Name2", "Color2" and "Show2".
    Put(model, "Size", static_cast<std::int32_t>(spec.classes.size()));
    PutText(model, "Label", spec.label);
    Put(model, "Mask", spec.mask);
    Put(model, "Shift", spec.shift);
    for (std::size_t cls = 0; cls < spec.classes.size(); ++cls) {
        const std::string index = std::to_string(cls);
        PutText(model, "Name" + index, spec.classes[cls].name);
        Put(model, "Color" + index, spec.classes[cls].color);
        Put(model, "Show" + index, spec.classes[cls].shown);
    }
    return model;
}

// A "PccModelsData" container holding the given models under "0", "1", ...
inline PropertyContainer ModelsContainer(const std::vector<ModelSpec>& models) {
    PropertyContainer data;
    for (std::size_t index = 0; index < models.size(); ++index) {
        data.SetPropertyContainer(std::to_string(index).c_str(), ModelContainer(models[index]));
    }
    return data;
}

inline PropertyContainer WithModels(const std::vector<ModelSpec>& models,
                                    std::uint64_t active = 0) {
    PropertyContainer in;
    in.SetPropertyContainer("PccModelsData", ModelsContainer(models));
    // The index is not held against the number of models, which lets a test activate one that does
    // not exist.
    Put(in, "PccActive", active);
    return in;
}

inline ModelSpec GreyModel(std::size_t numClasses, const char* label = "Grey") {
    ModelSpec spec;
    spec.label = label;
    spec.classes.assign(numClasses, ClassSpec{"", 0x777777, true});
    return spec;
}

inline AuxAttributes ReadFrom(const PropertyContainer& in) {
    AuxAttributes attributes;
    // The status is dropped; a test that cares about it has to call Read itself.
    attributes.Read(in);
    return attributes;
}

// A "SetupLUT" container naming each setup by its id.
inline PropertyContainer SetupTable(const std::vector<std::pair<const char*, const char*>>& rows) {
    PropertyContainer lut;
    for (const auto& [id, name] : rows) {
        PutText(lut, id, name);
    }
    return lut;
}

inline AuxAttributes WithSetups(const std::vector<std::pair<const char*, const char*>>& rows) {
    PropertyContainer in;
    in.SetPropertyContainer("SetupLUT", SetupTable(rows));
    return ReadFrom(in);
}

}  // namespace Qel::InternalUtils::Testing
