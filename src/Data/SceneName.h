/*
 * Holds the names as compile-time strings, each spelled like its identifier, so a mistyped
 * constant fails to compile where a mistyped literal would not.
 */
#pragma once
// The scenes of the app, by name.

namespace Tolvar::Data {

class SceneName {
  public:
    static constexpr const char* Loading = "Loading";
    static constexpr const char* BaseController = "BaseController";
    static constexpr const char* Home = "Home";
    static constexpr const char* GamePlay = "GamePlay";
    static constexpr const char* ComingSoonPopup = "ComingSoonPopup";
    static constexpr const char* LevelListPopup = "LevelListPopup";
    static constexpr const char* DemoAds = "DemoAds";
};

}  // namespace Tolvar::Data
