#pragma once

#include <mutex>
#include <string>

// The files that mapped regions of this process cover. On this platform a file cut below a
// live mapping turns that mapping's reads past the new end into bus errors, so a file is cut
// only when no other region maps it. Other processes are not seen.
namespace Qel::MappedFileRegistry {

// Held from the moment a file's length is looked at until the change made on that ground is
// done: while a file is prepared, mapped and registered, or checked for other mappings and
// cut. Another thread can then neither map a file between its check and its cut, nor have it
// cut between its own length check and its mapping. Nothing called under it runs host code.
class Lock {
public:
    Lock();

private:
    std::lock_guard<std::mutex> guard;
};

// The key of a file: its canonical path, or the name itself when that cannot be had.
std::string KeyOf(const char* fileName);

void Add(const Lock& held, const void* region, const std::string& fileKey);
// Forgets the region; true when another live region still maps the same file.
bool RemoveAndCheckOthers(const Lock& held, const void* region);

}  // namespace Qel::MappedFileRegistry
