#include "tests/support/recording_driver.h"
#include <algorithm>

namespace {

// Reports itself done from the start, so a loop waiting on it ends without events. Pressing a
// button the layout does not offer gives the escape result.
class AnsweredBox final : public platform::user::MessageBoxWindow {
  public:
    explicit AnsweredBox(const platform::user::BoxLayout& layout)
        : layout_(layout), result_(layout.escape) {}
    bool Done() const override { return true; }
    int Result() const override { return result_; }
    void Press(int id) override {
        const bool offered =
            std::find(layout_.buttons.begin(), layout_.buttons.end(), id) != layout_.buttons.end();
        result_ = offered ? id : layout_.escape;
    }

  private:
    platform::user::BoxLayout layout_;
    int result_;
};

} // namespace

// The current driver is fetched before this one is installed; the other way round, the inner
// driver would be this object and each forwarded call would call itself.
RecordingDriver::RecordingDriver(QSize screen) : inner_(platform::user::driver()), screen_(screen) {
    platform::user::SetDriver(this);
}

RecordingDriver::~RecordingDriver() {
    platform::user::SetDriver(&inner_);
}

void RecordingDriver::MakeCursor(HANDLE handle, const QImage& image, QPoint hotSpot) {
    cursors[handle] = {image, hotSpot};
    inner_.MakeCursor(handle, image, hotSpot);
}

void RecordingDriver::MakeIcon(HANDLE handle, const QImage& image) {
    icons[handle] = image;
    inner_.MakeIcon(handle, image);
}

std::unique_ptr<platform::user::MessageBoxWindow>
RecordingDriver::ShowMessageBox(const platform::user::MessageBoxRequest& request) {
    boxes.push_back(request);
    return std::make_unique<AnsweredBox>(request.layout);
}

void RecordingDriver::ShowHelpPage(LPCSTR page) {
    // A page given as the number 12 is kept as "#12"; it is not a pointer to text and must not be
    // read as one.
    helpPages.push_back(IS_INTRESOURCE(page)
                            ? "#" + std::to_string(reinterpret_cast<std::uintptr_t>(page))
                            : std::string(page));
    inner_.ShowHelpPage(page);
}
