#pragma once
// The stereogram file, written as its rows come and put in place only when complete: the rows
// go into a new file beside the name, which replaces any old file only once every byte is in
// and on the disk, as the program's saves do. Rows may come from several threads at once and
// in any order, so memory does not grow with the picture's height.
#include "platform/win16.h"
#include <atomic>
#include <memory>
#include <optional>
#include <string>

enum class OutputFormat { Bmp, Png, Pbm, Ppm };

// The format OUT's extension names, any case; "-" is a PBM, or with colour a PPM.
std::optional<OutputFormat> OutputFormatOf(const std::string& path, bool colour = false);

// Whether the format holds colours: a colour stereogram is written only as PNG or PPM, a
// black-and-white one only as .bmp, PNG or PBM.
bool Holds(OutputFormat format, bool colour);

class OutputFile {
  public:
    virtual ~OutputFile();
    // A new file for a width x height stereogram, or null with the reason in *error. Path "-"
    // is standard output. A format compressed as a whole is compressed on `threads` threads.
    static std::unique_ptr<OutputFile> Create(const std::string& path, short width, short height,
                                              bool colour, int threads, std::string* error);
    // Row y's dots (0 black, 255 white), width of them; in colour width red, green and blue
    // triples.
    virtual void Row(short y, const BYTE* dots) = 0;
    // Puts the file in place: true, or false with the reason in *error (the old file, if any,
    // is then left as it was).
    bool Finish(std::string* error);

  protected:
    OutputFile(std::string path, int fd, std::string temporary, short width, short height);
    // Writes what comes before the rows: false when there is no memory for the picture.
    virtual bool Begin() = 0;
    // Writes bytes at the file's place `at`, from any thread.
    void WriteAt(const void* bytes, std::size_t count, std::size_t at);
    // The file will not be put in place: the first error's number is the reason given.
    void Failed(int error);
    // Starts putting count bytes at `at`, written, on the disk, so that the file's fsync waits
    // only for the last of them; a file of no name, copied out and never kept, stays in memory.
    void StartWriteBack(std::size_t count, std::size_t at);
    // What the format writes after the rows, through WriteAt, before the file is put in place.
    virtual void Complete() {}

    const short width_, height_;

  private:
    // The file object for the open file fd, which it then owns: written at temporary and
    // renamed to target, or, with no temporary, copied to standard output.
    static std::unique_ptr<OutputFile> Made(OutputFormat format, bool colour, int threads,
                                            const std::string& target, int fd,
                                            const std::string& temporary, short width, short height,
                                            std::string* error);

    std::string path_, temporary_;
    int fd_;
    std::atomic<int> error_{0};
    bool finished_ = false;
};
