#pragma once

#include <string>

// The files that mapped regions of this process cover. On this platform a file cut below a
// live mapping turns that mapping's reads past the new end into bus errors, so a file is cut
// only when no other region maps it. Other processes are not seen.
namespace Qel::MappedFileRegistry {

// The key of a file: its canonical path, or the name itself when that cannot be had.
std::string KeyOf(const char* fileName);

void Add(const void* region, const std::string& fileKey);
// Forgets the region; true when another live region still maps the same file.
bool RemoveAndCheckOthers(const void* region);

}  // namespace Qel::MappedFileRegistry
