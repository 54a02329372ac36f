#include "Array/MappedFileRegistry.h"

#include <boost/filesystem/operations.hpp>
#include <map>

namespace Qel::MappedFileRegistry {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<const void*, std::string> fileKeys;
    // Live regions per file, so that a release need not look through every other region.
    std::map<std::string, std::size_t> regionCounts;
};

// One live region of the file fewer; whether the file still has others. A file leaves the
// counts with its last region.
bool Forget(Registry& registry, const std::string& fileKey) {
    const auto counted = registry.regionCounts.find(fileKey);
    if (--counted->second != 0) {
        return true;
    }
    registry.regionCounts.erase(counted);
    return false;
}

// Never destroyed: arrays in statics may drop their mappings after it would have been.
Registry& TheRegistry() {
    static auto* registry = new Registry;
    return *registry;
}

}  // namespace

Lock::Lock() : guard(TheRegistry().mutex) {}

std::string KeyOf(const char* fileName) {
    boost::system::error_code error;
    const boost::filesystem::path path = boost::filesystem::canonical(fileName, error);
    return error ? std::string(fileName) : path.string();
}

void Add(const Lock& /*held*/, const void* region, const std::string& fileKey) {
    Registry& registry = TheRegistry();
    const auto [position, added] = registry.fileKeys.try_emplace(region, fileKey);
    if (!added) {
        Forget(registry, position->second);
        position->second = fileKey;
    }
    ++registry.regionCounts[fileKey];
}

bool RemoveAndCheckOthers(const Lock& /*held*/, const void* region) {
    Registry& registry = TheRegistry();
    const auto found = registry.fileKeys.find(region);
    if (found == registry.fileKeys.end()) {
        return false;
    }
    const bool others = Forget(registry, found->second);
    registry.fileKeys.erase(found);
    return others;
}

}  // namespace Qel::MappedFileRegistry
