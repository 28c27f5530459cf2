#pragma once
// The pages of a PDF file as Ghostscript puts them on paper: one grey image
// per page at the given resolution, without smoothing, so every printer pixel
// can be checked.
#include <QImage>
#include <string>
#include <vector>

namespace test {

std::vector<QImage> RenderPages(const std::string& pdf, int dpi);

} // namespace test
