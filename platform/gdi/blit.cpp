#include "platform/gdi/blit.h"
#include "platform/gdi/bits.h"
#include "platform/gdi/pixels.h"
#include "platform/gdi/rop.h"
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace platform::gdi {

namespace {

Rgb Convert(const BltSource& source, Rgb s) {
    switch (source.convert) {
    case BltSource::Convert::FromMono:
        return s == kWhite ? source.one : source.zero;
    case BltSource::Convert::ToMono:
        return s == source.background ? kWhite : kBlack;
    default:
        return s;
    }
}

// Hands `put` each of the n source pixels converted, with the kind of conversion chosen once
// for the row rather than at every pixel, so that each loop is a plain select.
template <class Put> void ConvertRow(const BltSource& source, const Rgb* s, int n, Put put) {
    switch (source.convert) {
    case BltSource::Convert::FromMono:
        for (int i = 0; i < n; ++i)
            put(i, s[i] == kWhite ? source.one : source.zero);
        return;
    case BltSource::Convert::ToMono:
        for (int i = 0; i < n; ++i)
            put(i, s[i] == source.background ? kWhite : kBlack);
        return;
    default:
        for (int i = 0; i < n; ++i)
            put(i, s[i]);
        return;
    }
}

// One destination row segment, image coordinates [x0, x1) of row y.
struct Row {
    Rgb* dest;
    const Rgb* source; // aligned with dest; nullptr without a source
    int x0, x1, y;
};

void ApplyRow(const Row& row, unsigned index, const BltSource* source, const Fill& pattern,
              const QPoint& origin) {
    Rgb* d = row.dest;
    const Rgb* s = row.source;
    const int n = row.x1 - row.x0;
    const bool plain = !source || source->convert == BltSource::Convert::None;
    const bool solid = pattern.kind == Fill::Kind::Solid;
    switch (index) {
    case 0x00:
        std::fill(d, d + n, kBlack);
        return;
    case 0xFF:
        std::fill(d, d + n, kWhite);
        return;
    case 0xCC:
        if (plain) {
            CopyPixels(d, s, n);
            return;
        }
        ConvertRow(*source, s, n, [d](int i, Rgb v) { d[i] = v; });
        return;
    case 0x66:
        ConvertRow(*source, s, n, [d](int i, Rgb v) { d[i] = (d[i] ^ v) | kOpaque; });
        return;
    case 0xF0:
        if (solid) {
            std::fill(d, d + n, pattern.colour);
            return;
        }
        break;
    default:
        break;
    }
    for (int i = 0; i < n; ++i) {
        const int x = row.x0 + i + origin.x(), y = row.y + origin.y();
        const Rgb p = !solid && !pattern.OnHatch(x, y) ? pattern.background : pattern.colour;
        const Rgb sv = s ? Convert(*source, s[i]) : 0;
        d[i] = Rop3(index, p, sv, d[i]);
    }
}

// One row segment of a transfer onto a monochrome image, done on its bits:
// `from` is a monochrome source taken as it is (nullptr without one), its
// pixel `at` under the segment's first. False for an operation without such
// a path.
bool BitRow(unsigned index, const QImage* from, QPoint at, const Fill& pattern, QImage& image,
            int x, int y, int n) {
    BitOp op;
    switch (index) {
    case 0x00:
    case 0xFF:
        op = FillBits(index == 0xFF);
        break;
    case 0xF0:
        if (pattern.kind != Fill::Kind::Solid) return false;
        op = FillBits(ToMono(pattern.colour) == kWhite);
        break;
    case 0xCC:
    case 0x66:
        if (!from) return false;
        op = index == 0xCC ? kCopyBits : kXorBits;
        break;
    default:
        return false;
    }
    const uchar* source = op.keep ? from->constScanLine(at.y()) : nullptr;
    BitRun(image.scanLine(y), x, source, at.x(), n, op);
    return true;
}

// Where a copy puts each entry of its source's table in its destination's.
struct Entries {
    Entries() {} // left unset: a transfer fills what it uses
    std::array<uchar, 256> of;
    bool same = true; // each entry is its own
    // a monochrome source's bytes as the eight entries they give
    std::array<std::uint64_t, 256> eights;
};

// Where a copy onto the raster's indexed image puts the entries of `from`: an
// indexed image's table, or a monochrome one's 0 as `zero` and 1 as `one`.
// False when they do not all fit; the image may then be RGB32.
bool MapEntries(Raster& raster, const QImage& from, Rgb zero, Rgb one, Entries* entries) {
    if (IsMono(from)) {
        entries->same = false;
        if (!raster.Index(zero, &entries->of[0]) || !raster.Index(one, &entries->of[1]))
            return false;
        for (unsigned byte = 0; byte < 256; ++byte) {
            std::uint64_t eight = 0;
            for (int bit = 0; bit < 8; ++bit)
                eight |= std::uint64_t(entries->of[(byte >> (7 - bit)) & 1]) << (8 * bit);
            entries->eights[byte] = eight;
        }
        return true;
    }
    entries->same = from.colorTable() == raster.Image().colorTable();
    for (int i = 0; i < 256 && !entries->same; ++i)
        if (from.color(i) != 0 && !raster.Index(from.color(i), &entries->of[i])) return false;
    return true;
}

// One row segment of a transfer onto an indexed image, done on its indices:
// fills, and copies from an indexed or monochrome source `from` through
// `entries` (nullptr for no such copy), its pixel `at` under the segment's first. False for
// an operation without such a path, or once the image has had to become RGB32.
bool IndexRow(Raster& raster, unsigned index, const Entries* entries, const QImage* from, QPoint at,
              const Fill& pattern, int x, int y, int n) {
    if (index == 0xCC && entries) {
        uchar* out = raster.Image().scanLine(y) + x;
        if (IsMono(*from)) {
            const uchar* bits = from->constScanLine(at.y());
            auto bit = [&](int i) {
                return (bits[(at.x() + i) >> 3] >> (7 - ((at.x() + i) & 7))) & 1;
            };
            int i = 0;
            for (; i < n && ((at.x() + i) & 7); ++i)
                out[i] = entries->of[bit(i)];
            for (; i + 8 <= n; i += 8)
                __builtin_memcpy(out + i, &entries->eights[bits[(at.x() + i) >> 3]], 8);
            for (; i < n; ++i)
                out[i] = entries->of[bit(i)];
            return true;
        }
        const uchar* in = from->constScanLine(at.y()) + at.x();
        if (entries->same)
            std::memcpy(out, in, static_cast<std::size_t>(n));
        else
            for (int i = 0; i < n; ++i)
                out[i] = entries->of[in[i]];
        return true;
    }
    Rgb colour;
    if (index == 0x00 || index == 0xFF)
        colour = index == 0xFF ? kWhite : kBlack;
    else if (index == 0xF0 && pattern.kind == Fill::Kind::Solid)
        colour = pattern.colour;
    else
        return false;
    uchar entry;
    if (!raster.Index(colour, &entry)) return false;
    std::memset(raster.Image().scanLine(y) + x, entry, static_cast<std::size_t>(n));
    return true;
}

} // namespace

// The colours come from different sides: a monochrome source takes the destination's background
// for white and its text colour for black, while a colour source turns white where it matches its
// own background. The caller sets `at`.
BltSource SourceFor(DC& source, DC& dest) {
    BltSource s;
    s.image = source.Image();
    if (source.Mono() && !dest.Mono()) {
        s.convert = BltSource::Convert::FromMono;
        s.one = ResolveColour(dest, dest.bkColor);
        s.zero = ResolveColour(dest, dest.textColor);
    } else if (!source.Mono() && dest.Mono()) {
        s.convert = BltSource::Convert::ToMono;
        s.background = ResolveColour(source, source.bkColor);
    }
    return s;
}

BOOL Blt(DC& dc, const QRect& dest, const BltSource* source, DWORD rop) {
    const unsigned index = RopIndex(rop);
    const bool needsSource = RopUsesSource(index);
    if (needsSource && (!source || !source->image)) return FALSE;
    // black over a bitmap still black as made: its untouched pages stay unheld
    const Bitmap* bitmap = dc.type == DC::Type::Memory ? Get<Bitmap>(dc.bitmap) : nullptr;
    if (index == 0x00 && bitmap && bitmap->AllBlack()) return TRUE;
    Raster raster(dc);
    if (!raster.Ready() || dest.isEmpty()) return TRUE;
    const Fill pattern = BrushFill(dc);
    if (RopUsesPattern(index) && pattern.kind == Fill::Kind::None) return TRUE;

    QRect target = dest.translated(-raster.Origin());
    QImage copy;
    const QImage* from = nullptr;
    QPoint at;
    if (needsSource) {
        // keep only the part that has source pixels under it
        const QRect available = source->image->rect().translated(target.topLeft() - source->at);
        target &= available;
        from = source->image;
        at = source->at + (target.topLeft() - dest.translated(-raster.Origin()).topLeft());
        if (from == &raster.Image() || from->constBits() == raster.Image().constBits()) {
            copy = from->copy(QRect(at, target.size()));
            from = &copy;
            at = QPoint(0, 0);
        }
    }
    QImage& image = raster.Image();
    const bool destMono = IsMono(image), fromMono = from && IsMono(*from);
    const bool fromIndexed = from && IsIndexed(*from);
    // A monochrome source is read out row by row as the colours it converts
    // to; the other rows of a monochrome or indexed destination are worked on
    // as RGB32 and written back.
    BltSource unpacked;
    if (fromMono) {
        unpacked = *source;
        if (source->convert == BltSource::Convert::FromMono) {
            unpacked.convert = BltSource::Convert::None;
        } else {
            unpacked.zero = kBlack;
            unpacked.one = kWhite;
        }
    }
    const bool unconverted = source && source->convert == BltSource::Convert::None;
    // bits that go across unconverted
    const QImage* rawBits = fromMono && unconverted ? from : nullptr;
    // a copy of an indexed or monochrome source's pixels as the colours they are
    const bool colourCopy =
        index == 0xCC && ((fromIndexed && unconverted) ||
                          (fromMono && unpacked.convert == BltSource::Convert::None));
    // onto an indexed image, such a copy goes by entries
    Entries entries;
    const bool byEntry = colourCopy && IsIndexed(image) &&
                         MapEntries(raster, *from, unpacked.zero, unpacked.one, &entries);
    // a depth picture shown in colour: each level widened to its grey
    const bool greys = colourCopy && fromIndexed && GreysAtTheirLevels(EntryColours(*from));
    // until a colour finds no entry, which makes its rows RGB32 from then on
    bool destIndexed = IsIndexed(image);
    std::vector<Rgb> destRow, sourceRow;
    for (const QRect& clip : raster.Clip()) {
        const QRect part = target & clip;
        if (part.isEmpty()) continue;
        const int n = part.width();
        for (int y = part.top(); y <= part.bottom(); ++y) {
            const QPoint s = at + (QPoint(part.left(), y) - target.topLeft());
            if (destMono && BitRow(index, rawBits, s, pattern, image, part.left(), y, n)) continue;
            if (destIndexed) {
                if (IndexRow(raster, index, byEntry ? &entries : nullptr, from, s, pattern,
                             part.left(), y, n))
                    continue;
                destIndexed = IsIndexed(image);
            }
            const bool staged = destMono || destIndexed;
            Row row;
            row.dest = staged ? nullptr : raster.RgbRow(y) + part.left();
            if (!staged && greys) {
                SpreadLevels(from->constScanLine(s.y()) + s.x(), reinterpret_cast<uchar*>(row.dest),
                             n, kOpaque);
                continue;
            }
            if (!staged && colourCopy) {
                // a monochrome or indexed bitmap shown in colour: each pixel straight to its colour
                ReadRun(*from, s.x(), s.y(), n, row.dest, unpacked.zero, unpacked.one);
                continue;
            }
            if (staged) {
                destRow.resize(n);
                if (RopUsesDestination(index)) ReadRun(image, part.left(), y, n, destRow.data());
                row.dest = destRow.data();
            }
            row.source = nullptr;
            if (fromMono || fromIndexed) {
                sourceRow.resize(n);
                ReadRun(*from, s.x(), s.y(), n, sourceRow.data(), unpacked.zero, unpacked.one);
                row.source = sourceRow.data();
            } else if (from) {
                row.source = reinterpret_cast<const Rgb*>(from->constScanLine(s.y())) + s.x();
            }
            row.x0 = part.left();
            row.x1 = part.right() + 1;
            row.y = y;
            const BltSource* rowSource = fromMono ? &unpacked : source;
            ApplyRow(row, index, needsSource ? rowSource : nullptr, pattern, raster.Origin());
            if (!staged) continue;
            raster.Write(part.left(), y, n, destRow.data());
            destIndexed = destIndexed && IsIndexed(image);
        }
        raster.Touch(part.translated(raster.Origin()));
    }
    return TRUE;
}

namespace {

// Which source pixels the destination pixels [lo, hi) of one axis of `count`
// take: pixel i samples source pixels [First(i), Last(i)] (image
// coordinates), none when First(i) > Last(i).
struct Axis {
    int lo = 0;
    std::vector<int> first, last;
    int First(int i) const { return first[i - lo]; }
    int Last(int i) const { return last[i - lo]; }
};

// Combining 10 source pixels into 4 gives the runs 0-1, 2-4, 5-6 and 7-9, so none is skipped or
// used twice. Otherwise the pixel under the centre is taken: 2 stretched to 4 gives 0, 0, 1, 1.
// The products are long long to keep them from overflowing.
Axis MapAxis(int count, int lo, int hi, int sourceStart, int sourceCount, int sourceLimit,
             bool flip, bool combine) {
    Axis axis;
    axis.lo = lo;
    const long long scaled = sourceCount;
    for (int i = lo; i < hi; ++i) {
        int a, b;
        if (combine && sourceCount > count) {
            a = static_cast<int>(i * scaled / count);
            b = static_cast<int>((i + 1) * scaled / count) - 1;
        } else {
            a = b = static_cast<int>((2LL * i + 1) * scaled / (2LL * count));
        }
        if (flip) {
            // Mirrored within 10 pixels, the run 0-1 becomes 8-9; the ends swap so that the first
            // stays the lower one.
            const int mirroredFirst = sourceCount - 1 - b;
            b = sourceCount - 1 - a;
            a = mirroredFirst;
        }
        // Clamping leaves first above last for a run outside the image: -3 to -2 becomes 0 to -2,
        // which marks it as empty.
        axis.first.push_back(std::max(a + sourceStart, 0));
        axis.last.push_back(std::min(b + sourceStart, sourceLimit - 1));
    }
    return axis;
}

// Narrows [lo, hi) to the run of destination pixels that have source pixels.
void ValidRun(const Axis& axis, int* lo, int* hi) {
    // Runs move steadily along the axis, so empty ones lie at the ends and trimming there is
    // enough.
    while (*lo < *hi && axis.First(*lo) > axis.Last(*lo))
        ++*lo;
    while (*hi > *lo && axis.First(*hi - 1) > axis.Last(*hi - 1))
        --*hi;
}

} // namespace

BOOL StretchTransfer(DC& dc, const QRect& dest, const BltSource& source, const QRect& from,
                     bool flipX, bool flipY, DWORD rop) {
    if (!source.image) return FALSE;
    if (dest.isEmpty() || from.isEmpty()) return TRUE;
    if (dest.size() == from.size() && !flipX && !flipY) {
        BltSource direct = source;
        direct.at = from.topLeft();
        return Blt(dc, dest, &direct, rop);
    }
    // only the visible part of the destination is sampled
    const QRect visible = dest & dc.ClipBounds().translated(dc.origin);
    if (visible.isEmpty()) return TRUE;
    const bool combine = dc.stretchMode != COLORONCOLOR;
    int x0 = visible.left() - dest.left(), x1 = visible.right() + 1 - dest.left();
    int y0 = visible.top() - dest.top(), y1 = visible.bottom() + 1 - dest.top();
    const Axis xs = MapAxis(dest.width(), x0, x1, from.left(), from.width(), source.image->width(),
                            flipX, combine);
    const Axis ys = MapAxis(dest.height(), y0, y1, from.top(), from.height(),
                            source.image->height(), flipY, combine);
    ValidRun(xs, &x0, &x1);
    ValidRun(ys, &y0, &y1);
    if (x0 >= x1 || y0 >= y1) return TRUE;

    // black on white keeps black (AND), white on black keeps white (OR)
    const bool keepWhite = dc.stretchMode == WHITEONBLACK;
    const QImage input = ToRgb32(*source.image);
    QImage scaled(x1 - x0, y1 - y0, QImage::Format_RGB32);
    for (int j = y0; j < y1; ++j) {
        auto* out = reinterpret_cast<Rgb*>(scaled.scanLine(j - y0));
        for (int i = x0; i < x1; ++i) {
            Rgb value = keepWhite ? kBlack : kWhite;
            for (int sy = ys.First(j); sy <= ys.Last(j); ++sy) {
                const auto* in = reinterpret_cast<const Rgb*>(input.constScanLine(sy));
                for (int sx = xs.First(i); sx <= xs.Last(i); ++sx)
                    value = keepWhite ? (value | in[sx]) : (value & in[sx]);
            }
            out[i - x0] = value;
        }
    }
    BltSource sampled = source;
    sampled.image = &scaled;
    sampled.at = QPoint(0, 0);
    return Blt(dc, QRect(dest.left() + x0, dest.top() + y0, x1 - x0, y1 - y0), &sampled, rop);
}

Placed Place(int x, int y, int width, int height) {
    // a negative extent runs back from the origin pixel, which it covers
    const int left = width >= 0 ? x : x + width + 1;
    // A height of -3 from y = 10 covers rows 8 to 10: the top is 10 - 3 + 1 = 8.
    const int top = height >= 0 ? y : y + height + 1;
    return {QRect(left, top, std::abs(width), std::abs(height)), width < 0, height < 0};
}

Placed Place(const DC& dc, int x, int y, int width, int height) {
    // Mapping both corners turns an axis that the mapping mode reverses into a negative extent,
    // and so into a flip.
    const QPoint a = ToDevice(dc, x, y), b = ToDevice(dc, x + width, y + height);
    return Place(a.x(), a.y(), b.x() - a.x(), b.y() - a.y());
}

} // namespace platform::gdi

using namespace platform::gdi;

BOOL PatBlt(HDC handle, int x, int y, int width, int height, DWORD rop) {
    DC* dc = FindDC(handle);
    if (!dc || RopUsesSource(RopIndex(rop))) return FALSE;
    return Blt(*dc, DeviceRect(*dc, x, y, x + width, y + height), nullptr, rop);
}

BOOL StretchBlt(HDC handle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy,
                int sourceWidth, int sourceHeight, DWORD rop) {
    DC* dc = FindDC(handle);
    if (!dc) return FALSE;
    // Without a source in the operation the source handle is not looked at, so it may be 0.
    if (!RopUsesSource(RopIndex(rop)))
        return Blt(*dc, DeviceRect(*dc, x, y, x + width, y + height), nullptr, rop);
    DC* source = FindDC(sourceHandle);
    if (!source || !source->Image()) return FALSE;
    const Placed to = Place(*dc, x, y, width, height);
    const Placed from = Place(*source, sx, sy, sourceWidth, sourceHeight);
    // Flips on both sides cancel out, so an axis is mirrored when just one of its two extents runs
    // backwards.
    return StretchTransfer(*dc, to.rect, SourceFor(*source, *dc),
                           from.rect.translated(-source->origin), to.flipX != from.flipX,
                           to.flipY != from.flipY, rop);
}

BOOL BitBlt(HDC handle, int x, int y, int width, int height, HDC sourceHandle, int sx, int sy,
            DWORD rop) {
    DC* dc = FindDC(handle);
    DC* source = FindDC(sourceHandle);
    // Under MM_TEXT units are pixels and no flip arises, so coordinates are used as given.
    // Anything else, bad handles and operations without a source among them, is left to
    // StretchBlt, which maps, mirrors or fails.
    const bool plain = dc && source && source->Image() && RopUsesSource(RopIndex(rop)) &&
                       dc->mapMode == MM_TEXT && source->mapMode == MM_TEXT && width >= 0 &&
                       height >= 0;
    if (!plain)
        return StretchBlt(handle, x, y, width, height, sourceHandle, sx, sy, width, height, rop);
    BltSource s = SourceFor(*source, *dc);
    s.at = QPoint(sx, sy) - source->origin;
    return Blt(*dc, QRect(x, y, width, height), &s, rop);
}
