#pragma once
// A directory of the test's own under the system's temporary directory, named after the process so that
// test programs run side by side do not meet, and empty at the start of the test.

#include <filesystem>
#include <string>
#include <unistd.h>

namespace vasterel {

inline std::filesystem::path RepertoireEssai(const std::string &nom) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / (nom + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

} // namespace vasterel
