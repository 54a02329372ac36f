#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace Qel::Testing {

// The whole file as bytes; "" when it cannot be read.
inline std::string ReadFileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// Replaces the file's contents by the bytes.
inline void WriteFileBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace Qel::Testing
