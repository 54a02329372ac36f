/*
 * Implements the public handle, which owns one Impl and forwards its work there. Impl methods that
 * answer with a bool are wrapped here into a Status carrying a message and a function name.
 * Reading and merging are kept apart: an update from a container first reads into a fresh Impl and
 * then merges that one. The class key updates share one helper and differ only in the function
 * applied to each class.
 */
#include "Qel/InternalUtils/AuxAttributes.h"

#include <cstdint>

#include "AuxAttributesImpl.h"
#include "ClassKeyUpdates.h"

// Every result of the attribute set is built in this file, so all of them name it.
namespace Qel::InternalUtils {

namespace {

// These names are plain text, so renaming a function does not change what its results report. Both
// Update overloads share one name.
constexpr const char* kInitDefaultFunction =
    "Qel::InternalUtils::AuxAttributes::Impl::InitDefaultPccModel0";
constexpr const char* kReadFunction = "Qel::InternalUtils::AuxAttributes::Impl::Read";
constexpr const char* kWriteFunction = "Qel::InternalUtils::AuxAttributes::Impl::Write";
constexpr const char* kUpdateFunction = "Qel::InternalUtils::AuxAttributes::Impl::Update";
constexpr const char* kSetActiveFunction = "Qel::InternalUtils::AuxAttributes::SetActivePccModel";
constexpr const char* kSetHdrGainFunction = "Qel::InternalUtils::AuxAttributes::SetHdrGain";
constexpr const char* kUpdateColorsFunction =
    "Qel::InternalUtils::AuxAttributes::UpdateClassColors";
constexpr const char* kUpdateVisiblesFunction =
    "Qel::InternalUtils::AuxAttributes::UpdateClassVisibles";
constexpr const char* kUpdateUse4C2cFunction = "Qel::InternalUtils::AuxAttributes::UpdateUse4C2c";

constexpr const char* kNoAttributesFound = "No attributes found";
constexpr const char* kNoChanges = "No AuxAttributes changes";
constexpr const char* kModelIndexOutOfRange = "PCC model index out of range";
constexpr const char* kHdrGainFailed = "HDR Gain setting failed";
constexpr const char* kModelHasNoClass = "PCC model has no class";

// A false answer from ApplyToEveryClass is reported as a model without classes; function names the
// public caller.
Status ApplyClassKeys(AuxAttributes& attributes, const PropertyContainer& in, ClassKeyApplier apply,
                      const char* function) {
    if (!ApplyToEveryClass(attributes, in, apply)) {
        return QEL_FAILURE(kModelHasNoClass, function);
    }
    return QEL_SUCCESS(function);
}

}  // namespace

AuxAttributes::AuxAttributes() : impl(new Impl()) {}

// Copies the whole Impl, so later changes to one object do not show in the other.
AuxAttributes::AuxAttributes(const AuxAttributes& other) : impl(new Impl(*other.impl)) {}

AuxAttributes& AuxAttributes::operator=(const AuxAttributes& other) {
    // Assigns into the existing Impl instead of allocating a new one, so the impl pointer stays
    // the same.
    if (this != &other) {
        *impl = *other.impl;
    }
    return *this;
}

AuxAttributes::~AuxAttributes() {
    delete impl;
}

Status AuxAttributes::Impl::InitDefaultPccModel0() {
    ResetToDefaultModel();
    return QEL_SUCCESS(kInitDefaultFunction);
}

// Fails only when none of the four groups is present. Even then hasNormal may have changed,
// because ReadGroups works it out regardless.
Status AuxAttributes::Impl::Read(const PropertyContainer& in) {
    if (!ReadGroups(in)) {
        return QEL_FAILURE(kNoAttributesFound, kReadFunction);
    }
    return QEL_SUCCESS(kReadFunction);
}

// Succeeds even when there was no group to write.
Status AuxAttributes::Impl::Write(PropertyContainer& out) const {
    WriteGroups(out);
    return QEL_SUCCESS(kWriteFunction);
}

// Finding no difference is reported as a failure, so callers must not take it for an error in the
// data. The custom pair has been copied even then.
Status AuxAttributes::Impl::Update(const Impl& other) {
    if (!MergeFrom(other)) {
        return QEL_FAILURE(kNoChanges, kUpdateFunction);
    }
    return QEL_SUCCESS(kUpdateFunction);
}

Status AuxAttributes::Impl::Update(const PropertyContainer& in) {
    Impl fresh;
    // Groups the container lacks take part with their defaults, so "nothing found" is no error.
    fresh.Read(in);
    return Update(fresh);
}

Status AuxAttributes::InitDefaultPccModel0() {
    return impl->InitDefaultPccModel0();
}
Status AuxAttributes::Read(const PropertyContainer& in) {
    return impl->Read(in);
}
Status AuxAttributes::Write(PropertyContainer& out) const {
    return impl->Write(out);
}
Status AuxAttributes::Update(const AuxAttributes& other) {
    return impl->Update(*other.impl);
}
Status AuxAttributes::Update(const PropertyContainer& in) {
    return impl->Update(in);
}

// A refused index leaves the active model as it was. Unlike the index taken from a container, this
// one is checked against the model list.
Status AuxAttributes::SetActivePccModel(std::uint64_t index) {
    if (index >= impl->pccModels.size()) {
        return QEL_FAILURE(kModelIndexOutOfRange, kSetActiveFunction);
    }
    impl->activePccModel = index;
    return QEL_SUCCESS(kSetActiveFunction);
}

// The gain can be set only while the set has RGBE colour; zero is accepted, and a refused gain
// leaves the old one in place.
Status AuxAttributes::SetHdrGain(float gain) {
    // Written so that a NaN gain fails the test; -0.0 passes it.
    if (!impl->hasRgbeColor || !(gain >= 0.0F)) {
        return QEL_FAILURE(kHdrGainFailed, kSetHdrGainFunction);
    }
    impl->hdrGain = gain;
    return QEL_SUCCESS(kSetHdrGainFunction);
}

Status AuxAttributes::UpdateClassColors(const PropertyContainer& in) {
    return ApplyClassKeys(*this, in, ApplyClassColor, kUpdateColorsFunction);
}

Status AuxAttributes::UpdateClassVisibles(const PropertyContainer& in) {
    return ApplyClassKeys(*this, in, ApplyClassVisible, kUpdateVisiblesFunction);
}

Status AuxAttributes::UpdateUse4C2c(const PropertyContainer& in) {
    return ApplyClassKeys(*this, in, ApplyClass4C2c, kUpdateUse4C2cFunction);
}

}  // namespace Qel::InternalUtils
