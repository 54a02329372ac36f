#include "AuxAttributesImpl.h"

namespace Qel::InternalUtils {

namespace {

// Takes the other's value when it differs; answers whether it did. Mine may be a proxy, as an
// element of a std::vector<bool> is.
template <typename Mine, typename Theirs>
bool TakeIfDifferent(Mine&& mine, const Theirs& theirs) {
    if (mine == theirs) {
        return false;
    }
    mine = theirs;
    return true;
}

// Class by class; the caller has made sure both models have the same class layout.
bool MergeClasses(PccModel& mine, const PccModel& theirs) {
    bool changed = false;
    for (std::size_t cls = 0; cls < theirs.visible.size(); ++cls) {
        changed |= TakeIfDifferent(mine.visible[cls], theirs.visible[cls]);
        changed |= TakeIfDifferent(mine.override[cls], theirs.override[cls]);
        changed |= TakeIfDifferent(mine.colors[cls], theirs.colors[cls]);
        changed |= TakeIfDifferent(mine.names[cls], theirs.names[cls]);
        changed |= TakeIfDifferent(mine.use4C2c[cls], theirs.use4C2c[cls]);
    }
    return changed;
}

}  // namespace

bool AuxAttributes::Impl::MergeFrom(const Impl& other) {
    if (this == &other) {
        return false;
    }
    bool changed = false;
    // Written so that a NaN on either side counts as a difference.
    if (!(hdrGain == other.hdrGain)) {
        hdrGain = other.hdrGain;
        changed = true;
    }
    changed |= TakeIfDifferent(activePccModel, other.activePccModel);
    changed |= MergeSetups(other);
    changed |= MergeValueFlags(other);
    changed |= MergeModels(other);
    // Carried along, but on its own no change.
    customPair = other.customPair;
    return changed;
}

bool AuxAttributes::Impl::MergeSetups(const Impl& other) {
    if (setupVisible.size() != other.setupVisible.size()) {
        setupNames = other.setupNames;
        setupIds = other.setupIds;
        setupVisible = other.setupVisible;
        valueVisible = other.valueVisible;
        setupRanges.clear();
        return true;
    }
    return setupVisible != other.setupVisible && TakeVisibility(other);
}

bool AuxAttributes::Impl::MergeValueFlags(const Impl& other) {
    return valueVisible != other.valueVisible && TakeVisibility(other);
}

bool AuxAttributes::Impl::TakeVisibility(const Impl& other) {
    // Setup and value flags describe one visibility, so they travel together.
    setupVisible = other.setupVisible;
    valueVisible = other.valueVisible;
    return true;
}

bool AuxAttributes::Impl::MergeModels(const Impl& other) {
    if (pccModels.size() != other.pccModels.size()) {
        pccModels = other.pccModels;
        return true;
    }
    bool changed = false;
    for (std::size_t index = 0; index < pccModels.size(); ++index) {
        if (!pccModels[index].HasSameClassLayout(other.pccModels[index])) {
            // Then every model is taken, and the ones after this one compare equal.
            pccModels = other.pccModels;
            return true;
        }
        changed |= MergeClasses(pccModels[index], other.pccModels[index]);
    }
    return changed;
}

}  // namespace Qel::InternalUtils
