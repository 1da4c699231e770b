#pragma once
// The player's own levels, reached from home's "Create": My levels and the editor. Install once
// as the program starts; installing again changes nothing.

namespace Tolvar::Editor {

class EditorFeature {
  public:
    static constexpr const char* HomeButtonName = "ButtonCreate";
    static constexpr const char* HomeButtonLabel = "Create";

    static void Install();
};

}  // namespace Tolvar::Editor
