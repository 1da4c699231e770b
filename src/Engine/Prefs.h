#pragma once
// The running App's settings store. Without an App (or store), an in-memory store serves.
// A key holding an integer reads as the default through GetString; a string reads through
// GetInt only when it holds a whole number.

#include <string>

namespace Engine {

class IPrefsStore;
class PrefsBatch;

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
    // All of the batch or none of it; see IPrefsStore::Apply.
    static bool Apply(const PrefsBatch& batch);
    static bool CopyKey(const std::string& from, const std::string& to);
    static IPrefsStore& Store();
};

}  // namespace Engine
