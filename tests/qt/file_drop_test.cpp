// Drops of files in the Qt driver: what a drag offers that counts as files,
// and the frames that take drags.
#include "platform/qt/driver.h"
#include "platform/qt/file_drop.h"
#include "platform/qt/window_frame.h"
#include "tests/user/window_fixtures.h"
#include <QUrl>
#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(DroppedFiles, OnlyLocalFilesCount) {
    struct Row {
        const char* name;
        QList<QUrl> urls;
        std::vector<std::string> paths;
    };
    const Row rows[] = {
        {"files",
         {QUrl("file:///tmp/a.bmp"), QUrl("file:///tmp/b%20c.png")},
         {"/tmp/a.bmp", "/tmp/b c.png"}},
        {"a file beside a page",
         {QUrl("file:///tmp/a.bmp"), QUrl("https://example.org/a.bmp")},
         {}},
        {"a page", {QUrl("https://example.org/a.bmp")}, {}},
        {"a file name in UTF-8",
         {QUrl::fromLocalFile(QString::fromUtf8("/tmp/\xC3\xA4.bmp"))},
         {"/tmp/\xC3\xA4.bmp"}},
        {"nothing", {}, {}},
    };
    for (const Row& row : rows) {
        QMimeData data;
        data.setUrls(row.urls);
        EXPECT_EQ(qt::DroppedFiles(data), row.paths) << row.name;
    }
    QMimeData text;
    text.setText("/tmp/a.bmp");
    EXPECT_TRUE(qt::DroppedFiles(text).empty());
}

// The top-level frame takes drags while any of its windows takes files.
using FileDropFrames = test::WindowWithChild;

TEST_F(FileDropFrames, TheTopLevelFrameTakesDragsForItsWindows) {
    QWidget* frame = qt::FrameOf(main);
    EXPECT_FALSE(frame->acceptDrops());
    DragAcceptFiles(child, TRUE);
    EXPECT_TRUE(frame->acceptDrops());
    EXPECT_FALSE(qt::FrameOf(child)->acceptDrops());
    DragAcceptFiles(main, TRUE);
    DragAcceptFiles(child, FALSE);
    EXPECT_TRUE(frame->acceptDrops());
    DragAcceptFiles(main, FALSE);
    EXPECT_FALSE(frame->acceptDrops());
}

} // namespace
