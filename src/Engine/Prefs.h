#pragma once
// The running App's settings store. Without an App (or store), an in-memory store serves.
// A key holding a string reads as the default through GetInt and vice versa.

#include <string>

namespace Engine {

class IPrefsStore;

class Prefs {
public:
    static int GetInt(const std::string& key, int defaultValue = 0);
    static std::string GetString(const std::string& key, const std::string& defaultValue = "");
    static void SetInt(const std::string& key, int value);
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    static IPrefsStore& Store();
};

}  // namespace Engine
