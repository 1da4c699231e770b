#pragma once
// A folder of a test's own under the system's temporary folder: made empty with a unique name
// ("lumora-prefs-" and six random characters; test names, which may hold '/', never go into
// it), and removed with everything inside when the object goes.

#include <filesystem>
#include <string>

namespace TestSupport {

class TempFolder {
  public:
    explicit TempFolder(const std::string& prefix);
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    operator const std::filesystem::path&() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& child) const {
        return path / child;
    }
    std::string string() const { return path.string(); }

  private:
    std::filesystem::path path;
};

}  // namespace TestSupport
