#pragma once
// While in scope, a logged error whose text holds `fragment` is what the test wants to see: it
// does not fail the test. When the scope ends without such an error, the test fails instead.

#include <atomic>
#include <string>

namespace TestSupport {

class ExpectLoggedError {
  public:
    explicit ExpectLoggedError(std::string fragment);
    ~ExpectLoggedError();
    ExpectLoggedError(const ExpectLoggedError&) = delete;
    ExpectLoggedError& operator=(const ExpectLoggedError&) = delete;

    const std::string& Fragment() const { return fragment; }
    bool Matches(const std::string& message) const;
    void Count() { ++seen; }
    // Matching errors logged so far.
    int Seen() const { return seen; }

  private:
    std::string fragment;
    std::atomic<int> seen{0};
};

}  // namespace TestSupport
