#pragma once
// A file system layer for SQLite that behaves like the real one until a test asks it to fail
// the way a disk does: every write answering "disk full", every open refused (no permission),
// or every existing file opened read-only. The store is pointed at it by name, so the faults
// reach only the store under test.

namespace Engine::Tests {

class FaultyVfs {
  public:
    static constexpr const char* Name = "lumora-faulty";

    // Registers the layer once (not as the default) and clears every fault.
    FaultyVfs();
    ~FaultyVfs();
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

    // An SQLite result code that every write (and truncation) returns; 0 for none.
    void FailWritesWith(int code);
    // An SQLite result code that opening any file returns; 0 for none.
    void FailOpensWith(int code);
    // Existing files open read-only, and a file that does not exist cannot be made.
    void OpenReadOnly(bool readOnly);
};

}  // namespace Engine::Tests
