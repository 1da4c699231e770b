#include "Support/TempFolder.h"

#include <stdlib.h>

#include <cerrno>
#include <stdexcept>
#include <system_error>

namespace TestSupport {

TempFolder::TempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    // A test without its folder can prove nothing: thrown, GoogleTest reports it as a failure.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path = pattern;
}

TempFolder::~TempFolder() {
    std::error_code ignored;  // a folder already gone is no fault of the test
    std::filesystem::remove_all(path, ignored);
}

}  // namespace TestSupport
