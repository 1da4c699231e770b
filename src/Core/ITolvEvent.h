#pragma once
// Marks a class as an event of the bus; the registry stores every event under this type.

namespace Tolvar::Controller {

class ITolvEvent {
  public:
    virtual ~ITolvEvent() = default;

  protected:
    ITolvEvent() = default;
    ITolvEvent(const ITolvEvent&) = delete;
    ITolvEvent& operator=(const ITolvEvent&) = delete;
};

}  // namespace Tolvar::Controller
