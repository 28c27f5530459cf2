#include "pictures.h"
#include "run.h"
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

// A square that moves across the background, frame by frame.
Picture Frame(int frame) {
    Picture picture{160, 80, std::vector<BYTE>(160 * 80, 0)};
    for (int y = 20; y < 60; ++y)
        for (int x = 10 + 20 * frame; x < 50 + 20 * frame && x < 160; ++x)
            picture.greys[y * 160 + x] = 200;
    return picture;
}

// A command line run by the shell in the folder, kavelo-rds as $RDS: its exit status.
int Shell(const Folder& folder, const std::string& command) {
    const std::string line = "cd '" + folder.path().string() +
                             "' && RDS='" KAVELO_RDS "' bash -c 'set -o pipefail; " + command +
                             "' 2>.shell-err";
    const int status = std::system(line.c_str());
    std::filesystem::remove(folder / ".shell-err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Frames : public testing::Test {
  protected:
    Folder folder;
    void SetUp() override {
        for (int frame = 1; frame <= 4; ++frame)
            WriteAll(folder / ("d-" + std::to_string(frame) + ".pgm"), Pgm(Frame(frame)));
    }
    // Frame n as a run of its own makes it: from the generator's start.
    std::string Alone(int frame, const std::vector<std::string>& options = {},
                      const std::string& out = "alone.pbm") {
        std::vector<std::string> args = options;
        args.insert(args.end(), {"d-" + std::to_string(frame) + ".pgm", out});
        EXPECT_EQ(RunRds(folder.path(), args).status, 0);
        const std::string made = ReadAll(folder / out);
        std::filesystem::remove(folder / out);
        return made;
    }
};

} // namespace

TEST_F(Frames, EachFrameStartsTheDotsAgain) {
    const RdsRun run = RunRds(folder.path(), {"--frames", "2-4", "d-%d.pgm", "r-%03d.pbm"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"d-1.pgm", "d-2.pgm", "d-3.pgm", "d-4.pgm",
                                                        "r-002.pbm", "r-003.pbm", "r-004.pbm"}));
    for (int frame = 2; frame <= 4; ++frame)
        EXPECT_TRUE(ReadAll(folder / ("r-00" + std::to_string(frame) + ".pbm")) == Alone(frame))
            << frame;

    // A percent sign, a width padded with blanks, colour, and every frame to standard output.
    std::filesystem::rename(folder / "d-1.pgm", folder / "100% d-  1.pgm");
    const RdsRun colour = RunRds(
        folder.path(), {"--colour", "--seed=5", "--frames=1-1", "100%% d-%3d.pgm", "c%%%d.ppm"});
    ASSERT_EQ(colour.status, 0) << colour.err;
    std::filesystem::rename(folder / "100% d-  1.pgm", folder / "d-1.pgm");
    EXPECT_TRUE(ReadAll(folder / "c%1.ppm") == Alone(1, {"--colour", "--seed=5"}, "alone.ppm"));
    const RdsRun out = RunRds(folder.path(), {"--frames", "3-4", "d-%d.pgm", "-"});
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(out.out == Alone(3) + Alone(4));
}

// A frame that cannot be read is named and stops the run; the frames before it are whole.
TEST_F(Frames, AnUnreadableFrameStopsTheRunAndKeepsTheFramesBefore) {
    WriteAll(folder / "d-3.pgm", "P5\n160 80\n255\n" + std::string(100, '\0'));
    const RdsRun run = RunRds(folder.path(), {"--frames", "1-4", "d-%d.pgm", "r-%d.png"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "kavelo-rds: frame 3: d-3.pgm: not a picture kavelo-rds reads\n");
    EXPECT_EQ(folder.Names(), (std::vector<std::string>{"d-1.pgm", "d-2.pgm", "d-3.pgm", "d-4.pgm",
                                                        "r-1.png", "r-2.png"}));
    EXPECT_TRUE(ReadAll(folder / "r-2.png") == Alone(2, {}, "alone.png"));

    const RdsRun missing = RunRds(folder.path(), {"--frames", "4-5", "d-%d.pgm", "s-%d.pbm"});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "kavelo-rds: frame 5: d-5.pgm: No such file or directory\n");
    EXPECT_TRUE(ReadAll(folder / "s-4.pbm") == Alone(4));
}

// Only a number may be asked for: any other conversion is a wrong option.
TEST_F(Frames, APatternAsksForTheNumberAndNothingElse) {
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--frames", "1-4", "d-%s.pgm", "r-%d.pbm"}, "d-%s.pgm: a frame pattern holds one %d"},
        {{"--frames", "1-4", "d-%d.pgm", "r-%d-%d.pbm"}, "r-%d-%d.pbm: a frame pattern"},
        {{"--frames", "1-4", "d.pgm", "r-%d.pbm"}, "d.pgm: a frame pattern"},
        {{"--frames", "1-4", "d-%d.pgm", "r.pbm"}, "r.pbm: a frame pattern"},
        {{"--frames", "1-4", "d-%-4d.pgm", "r-%d.pbm"}, "d-%-4d.pgm: a frame pattern"},
        {{"--frames", "1-4", "d-%4.2d.pgm", "r-%d.pbm"}, "d-%4.2d.pgm: a frame pattern"},
        {{"--frames", "1-4", "d-%ld.pgm", "r-%d.pbm"}, "d-%ld.pgm: a frame pattern"},
        {{"--frames", "1-4", "d-%n.pgm", "r-%d.pbm"}, "d-%n.pgm: a frame pattern"},
        {{"--frames", "1-4", "d-%d.pgm%", "r-%d.pbm"}, "d-%d.pgm%: a frame pattern"},
        {{"--frames", "1-4", "d-%021d.pgm", "r-%d.pbm"}, "d-%021d.pgm: a frame pattern"},
        {{"--frames", "1-4", "d-%d.pgm", "r-%d.gif"}, "r-%d.gif: the output must end in"},
        {{"--frames", "4-1", "d-%d.pgm", "r-%d.pbm"},
         "--frames must be FIRST-LAST, 0 to 999999999, not '4-1'"},
        {{"--frames", "1", "d-%d.pgm", "r-%d.pbm"}, "not '1'"},
        {{"--frames", "-3-4", "d-%d.pgm", "r-%d.pbm"}, "not '-3-4'"},
        {{"--frames", "1-1000000000", "d-%d.pgm", "r-%d.pbm"}, "not '1-1000000000'"},
        {{"--frames", "1-4", "d-%d.pgm", "r-%d.pbm", "d-%d.pgm", "s-%d.pbm"},
         "--frames needs one DEPTH and one OUT pattern"},
    };
    const std::vector<std::string> before = folder.Names();
    for (const auto& c : cases) {
        const RdsRun run = RunRds(folder.path(), c.args);
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(folder.Names(), before) << c.message;
    }
}

// Frames one after another on standard input, as a video tool writes them, come out one after
// another, each made from the generator's start; a stream cut short ends with status 1 after
// the frames that came whole.
TEST_F(Frames, AStreamOfFramesGivesAStreamOfStereograms) {
    ASSERT_EQ(Shell(folder, "cat d-1.pgm d-2.pgm d-3.pgm > frames"), 0);
    const RdsRun run = RunRds(folder.path(), {"-", "-"}, {.pipedInput = "frames"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(run.out == Alone(1) + Alone(2) + Alone(3));
    const RdsRun colour = RunRds(folder.path(), {"--colour", "-", "-"}, {.pipedInput = "frames"});
    ASSERT_EQ(colour.status, 0) << colour.err;
    EXPECT_TRUE(colour.out == Alone(1, {"--colour"}, "alone.ppm") +
                                  Alone(2, {"--colour"}, "alone.ppm") +
                                  Alone(3, {"--colour"}, "alone.ppm"));

    ASSERT_EQ(Shell(folder, "cat d-1.pgm d-2.pgm > cut && head -c 5000 d-3.pgm >> cut"), 0);
    const RdsRun cut = RunRds(folder.path(), {"-", "-"}, {.pipedInput = "cut"});
    EXPECT_EQ(cut.status, 1);
    EXPECT_EQ(cut.err, "kavelo-rds: standard input: frame 3: cut short\n");
    EXPECT_TRUE(cut.out == Alone(1) + Alone(2));
    WriteAll(folder / "tail", ReadAll(folder / "frames") + "junk");
    const RdsRun junk = RunRds(folder.path(), {"-", "-"}, {.pipedInput = "tail"});
    EXPECT_EQ(junk.status, 1);
    EXPECT_EQ(junk.err, "kavelo-rds: standard input: frame 4: not a picture kavelo-rds reads\n");
}

// A depth video becomes a stereogram video through ffmpeg, lossless both ways, frame for frame
// what the sequence of files gives.
TEST_F(Frames, ADepthVideoBecomesAStereogramVideoThroughFfmpeg) {
    ASSERT_EQ(RunRds(folder.path(), {"--frames", "1-4", "d-%d.pgm", "r-%d.pbm"}).status, 0);
    ASSERT_EQ(Shell(folder, "ffmpeg -loglevel error -i d-%d.pgm -c:v ffv1 depth.mkv"), 0);
    ASSERT_EQ(Shell(folder, "ffmpeg -loglevel error -i depth.mkv -f image2pipe -c:v pgm - | "
                            "\"$RDS\" - - | "
                            "ffmpeg -loglevel error -f image2pipe -c:v pbm -i - -c:v ffv1 rds.mkv"),
              0);
    ASSERT_EQ(Shell(folder, "ffmpeg -loglevel error -i rds.mkv -c:v pbm back-%d.pbm"), 0);
    for (int frame = 1; frame <= 4; ++frame) {
        const std::string n = std::to_string(frame);
        EXPECT_TRUE(ReadAll(folder / ("back-" + n + ".pbm")) ==
                    ReadAll(folder / ("r-" + n + ".pbm")))
            << frame;
    }
}

// Frames shared out among jobs, as GNU parallel spreads them over machines, are the frames
// of one run.
TEST_F(Frames, FramesSpreadOverJobsByParallelAreTheFramesOfOneRun) {
    ASSERT_EQ(RunRds(folder.path(), {"--frames", "1-4", "d-%d.pgm", "r-%d.pbm"}).status, 0);
    ASSERT_EQ(Shell(folder, "parallel --will-cite -j 4 --sshlogin : "
                            "\"$RDS\" --frames {}-{} d-%d.pgm p-%d.pbm ::: 1 2 3 4"),
              0);
    for (int frame = 1; frame <= 4; ++frame) {
        const std::string n = std::to_string(frame);
        EXPECT_TRUE(ReadAll(folder / ("p-" + n + ".pbm")) == ReadAll(folder / ("r-" + n + ".pbm")))
            << frame;
    }
}
