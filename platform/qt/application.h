#pragma once
// Qt's application object with the Qt driver installed on it, for the life of
// this object: what the process entry, the tests and the benchmarks start the
// window layer with.
#include <memory>

namespace platform::qt {

class Application {
  public:
    Application(int& argc, char** argv);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace platform::qt
