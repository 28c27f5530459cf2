// kavelo-rds's stream of frames on any bytes, as standard input: each frame taken must be a
// file the depth reader takes or refuses with a reason, and the stream must end.
#include "rds/announced_size.h"
#include "rds/depth_picture.h"
#include "rds/frame_stream.h"
#include "tools/fuzz/fuzz_support.h"
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = fuzz::WriteInput(data, size, ".frames");
    const int input = open(path.c_str(), O_RDONLY);
    const int saved = dup(STDIN_FILENO);
    dup2(input, STDIN_FILENO);
    close(input);
    {
        FrameStream stream;
        std::string frame, error;
        // Every frame holds at least a header's bytes, so a stream has no more than its size.
        std::size_t frames = 0;
        if (stream.Starts())
            for (FrameStream::Taken taken;
                 (taken = stream.Next(&frame, &error)) != FrameStream::Taken::End;) {
                fuzz::Require(++frames <= size, "a stream that does not end");
                if (taken == FrameStream::Taken::Failed) {
                    fuzz::Require(!error.empty(), "a refusal without a reason");
                    break;
                }
                // Frames too large to decode in a fuzz run's memory are left to the tests.
                const auto announced = AnnouncedSize(frame);
                if (announced && (announced->first > 2048 || announced->second > 2048)) continue;
                DepthPicture picture;
                if (!ReadDepthPicture(frame, &picture, &error))
                    fuzz::Require(!error.empty(), "a refusal without a reason");
            }
        else
            fuzz::Require(stream.Read().size() <= size, "more read than the input holds");
    }
    dup2(saved, STDIN_FILENO);
    close(saved);
    std::remove(path.c_str());
    return 0;
}
