#include "Array/MappedFileRegistry.h"

#include <boost/filesystem/operations.hpp>
#include <map>

namespace Qel::MappedFileRegistry {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<const void*, std::string> fileKeys;
};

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
    TheRegistry().fileKeys[region] = fileKey;
}

bool RemoveAndCheckOthers(const Lock& /*held*/, const void* region) {
    Registry& registry = TheRegistry();
    const auto found = registry.fileKeys.find(region);
    if (found == registry.fileKeys.end()) {
        return false;
    }
    const std::string fileKey = found->second;
    registry.fileKeys.erase(found);
    for (const auto& [otherRegion, otherKey] : registry.fileKeys) {
        if (otherKey == fileKey) {
            return true;
        }
    }
    return false;
}

}  // namespace Qel::MappedFileRegistry
