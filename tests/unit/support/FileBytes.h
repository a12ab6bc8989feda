#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace veldrin::testing {

// A whole file as its bytes; empty when it cannot be read.
inline std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces a file with exactly these bytes.
inline void Put(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace veldrin::testing
