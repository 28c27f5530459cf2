#include "editor/history.h"

#include "common/globals.h"
#include "common/mainwindow.h"
#include "resources/menu.h"
#include <algorithm>
#include <deque>
#include <vector>

namespace {

// The canvas bitmap's size and format, to make it again when a step replaced it.
struct Form {
    int width = 0, height = 0;
    BYTE planes = 1, bitsPixel = 8;
    bool operator==(const Form&) const = default;
};

// A rectangle of the canvas (canvas coordinates) and its 32-bit pixels, rows
// from the top.
struct Pixels {
    RECT area{};
    std::vector<DWORD> values;
};

struct Step {
    Form formBefore, formAfter;
    Pixels before, after;
    bool replaced = false; // undo and redo make the bitmap again
    long stateBefore = 0, stateAfter = 0;
    std::size_t Bytes() const {
        return (before.values.size() + after.values.size()) * sizeof(DWORD);
    }
};

// A change between BeginDepthStep and EndDepthStep.
struct Change {
    HBITMAP canvas = 0;
    Form form;
    int top = 0;             // the first row kept
    std::vector<DWORD> rows; // whole rows from `top`
    bool whole = false;
};

std::deque<Step> steps;
std::size_t done = 0; // steps[0, done) are undone newest first, the rest redone
std::size_t bytes = 0;
bool lastOpen = false;
Change change;
// Each state of the canvas has its number; the one last saved is clean.
long state = 0, savedState = 0, lastState = 0;

Form FormOf(HBITMAP canvas) {
    BITMAP info{};
    GetObject(canvas, sizeof info, &info);
    return {info.bmWidth, info.bmHeight, info.bmPlanes, info.bmBitsPixel};
}

RECT Rect(int left, int top, int right, int bottom) {
    return {static_cast<short>(left), static_cast<short>(top), static_cast<short>(right),
            static_cast<short>(bottom)};
}

BITMAPINFO Info(const Form& form) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = form.width;
    info.bmiHeader.biHeight = form.height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

// DIB rows run from the bottom; ours from the top.
void Flip(std::vector<DWORD>& rows, int width) {
    const std::size_t count = rows.size() / width;
    for (std::size_t k = 0; k < count / 2; ++k)
        std::swap_ranges(rows.begin() + k * width, rows.begin() + (k + 1) * width,
                         rows.end() - (k + 1) * width);
}

std::vector<DWORD> ReadRows(HBITMAP canvas, const Form& form, int top, int bottom) {
    std::vector<DWORD> rows(static_cast<std::size_t>(form.width) * (bottom - top));
    if (rows.empty()) return rows;
    BITMAPINFO info = Info(form);
    HDC dc = CreateCompatibleDC(0);
    GetDIBits(dc, canvas, static_cast<UINT>(form.height - bottom), static_cast<UINT>(bottom - top),
              rows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    Flip(rows, form.width);
    return rows;
}

void WriteRows(HBITMAP canvas, const Form& form, int top, std::vector<DWORD> rows) {
    if (rows.empty()) return;
    Flip(rows, form.width);
    const BITMAPINFO info = Info(form);
    const int bottom = top + static_cast<int>(rows.size() / form.width);
    HDC dc = CreateCompatibleDC(0);
    SetDIBits(dc, canvas, static_cast<UINT>(form.height - bottom), static_cast<UINT>(bottom - top),
              rows.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
}

// The part of whole rows from row `top` under `area`.
Pixels Cut(const std::vector<DWORD>& rows, int width, int top, RECT area) {
    Pixels cut{area, {}};
    cut.values.reserve(static_cast<std::size_t>(area.right - area.left) * (area.bottom - area.top));
    for (int y = area.top; y < area.bottom; ++y) {
        const auto row = rows.begin() + static_cast<std::size_t>(y - top) * width;
        cut.values.insert(cut.values.end(), row + area.left, row + area.right);
    }
    return cut;
}

void Patch(std::vector<DWORD>& rows, int width, int top, const Pixels& pixels) {
    const int across = pixels.area.right - pixels.area.left;
    for (int y = pixels.area.top; y < pixels.area.bottom; ++y)
        std::copy_n(pixels.values.begin() + static_cast<std::size_t>(y - pixels.area.top) * across,
                    across,
                    rows.begin() + static_cast<std::size_t>(y - top) * width + pixels.area.left);
}

// The smallest rectangle holding every pixel that differs; empty if none does.
RECT Differing(const std::vector<DWORD>& before, const std::vector<DWORD>& after, int width,
               int top) {
    int left = width, right = 0, first = -1, last = -1;
    const int count = static_cast<int>(before.size() / width);
    for (int k = 0; k < count; ++k) {
        const auto b = before.begin() + static_cast<std::size_t>(k) * width;
        const auto a = after.begin() + static_cast<std::size_t>(k) * width;
        const auto from = std::mismatch(b, b + width, a).first;
        if (from == b + width) continue;
        const auto to =
            std::mismatch(std::make_reverse_iterator(b + width), std::make_reverse_iterator(b),
                          std::make_reverse_iterator(a + width))
                .first;
        left = std::min(left, static_cast<int>(from - b));
        right = std::max(right, static_cast<int>(to.base() - b));
        if (first < 0) first = k;
        last = k;
    }
    return first < 0 ? RECT{} : Rect(left, top + first, right, top + last + 1);
}

UINT Choosable(BOOL can) {
    return MF_BYCOMMAND | (can ? MF_ENABLED : MF_GRAYED);
}

// The mark of unsaved work, and "Undo" and "Redo" greyed while there is no
// step for them to take.
void ShowState() {
    depthChanged = state != savedState ? 1 : 0;
    if (!MainWnd) return;
    const HMENU menu = GetMenu(MainWnd->hWnd);
    EnableMenuItem(menu, IDM_UNDO, Choosable(CanUndoDepthStep()));
    EnableMenuItem(menu, IDM_REDO, Choosable(CanRedoDepthStep()));
}

// The steps after `done` can no longer be redone.
void DropRedo() {
    while (steps.size() > done) {
        bytes -= steps.back().Bytes();
        steps.pop_back();
    }
}

void DropOldest() {
    while (!steps.empty() && (steps.size() > kMostSteps || bytes > kMostBytes)) {
        bytes -= steps.front().Bytes();
        steps.pop_front();
        --done;
    }
}

void Push(Step step) {
    DropRedo();
    bytes += step.Bytes();
    steps.push_back(std::move(step));
    done = steps.size();
    DropOldest();
}

// The joined step: before it, the canvas now with this change and then the
// open step taken back; after it, the canvas now.
void Join(Step& open, const Pixels& before) {
    RECT both;
    UnionRect(&both, &open.before.area, &before.area);
    const Form& form = open.formAfter;
    std::vector<DWORD> rows = ReadRows(bmptmp, form, both.top, both.bottom);
    Pixels after = Cut(rows, form.width, both.top, both);
    Patch(rows, form.width, both.top, before);
    Patch(rows, form.width, both.top, open.before);
    bytes -= open.Bytes();
    open.before = Cut(rows, form.width, both.top, both);
    open.after = std::move(after);
    state = open.stateAfter = ++lastState;
    bytes += open.Bytes();
    DropOldest();
}

// The canvas replaced without a whole copy of the old one: nothing to go back to.
void Forget() {
    bytes = 0;
    steps.clear();
    done = 0;
    lastOpen = false;
}

// FALSE when a canvas to replace the one there could not be made: the step
// is not taken.
bool Put(const Pixels& pixels, const Form& form, bool replaced) {
    if (replaced) {
        const HBITMAP canvas =
            CreateBitmap(form.width, form.height, form.planes, form.bitsPixel, nullptr);
        if (!canvas) return false;
        WriteRows(canvas, form, 0, pixels.values);
        DeleteObject(bmptmp);
        bmptmp = canvas;
        return true;
    }
    std::vector<DWORD> rows = ReadRows(bmptmp, form, pixels.area.top, pixels.area.bottom);
    Patch(rows, form.width, pixels.area.top, pixels);
    WriteRows(bmptmp, form, pixels.area.top, std::move(rows));
    return true;
}

} // namespace

void BeginDepthStep(RECT area) {
    change = Change{};
    change.canvas = bmptmp;
    if (!bmptmp) return;
    change.form = FormOf(bmptmp);
    // Whole rows are kept: what changed is cut out at the end.
    const int top = std::clamp<int>(area.top, 0, change.form.height);
    const int bottom = std::clamp<int>(area.bottom, top, change.form.height);
    change.whole = top == 0 && bottom == change.form.height && area.left <= 0 &&
                   area.right >= change.form.width;
    change.top = top;
    change.rows = ReadRows(bmptmp, change.form, top, bottom);
}

void BeginDepthStep() {
    BeginDepthStep(RECT{0, 0, 0x7fff, 0x7fff});
}

void EndDepthStep(bool open) {
    Change was = std::move(change);
    change = Change{};
    const Form form = bmptmp ? FormOf(bmptmp) : Form{};
    const bool replaced = bmptmp != was.canvas || !(form == was.form);
    if (!was.canvas || !bmptmp || (replaced && !was.whole)) {
        Forget();
        state = ++lastState;
        ShowState();
        return;
    }
    Step step{was.form, form, {}, {}, replaced, state, 0};
    if (replaced) {
        step.before = Pixels{Rect(0, 0, was.form.width, was.form.height), std::move(was.rows)};
        step.after =
            Pixels{Rect(0, 0, form.width, form.height), ReadRows(bmptmp, form, 0, form.height)};
    } else {
        const int bottom = was.top + static_cast<int>(was.rows.size() / form.width);
        const std::vector<DWORD> now = ReadRows(bmptmp, form, was.top, bottom);
        const RECT changed = Differing(was.rows, now, form.width, was.top);
        if (changed.right <= changed.left) return;
        step.before = Cut(was.rows, form.width, was.top, changed);
        step.after = Cut(now, form.width, was.top, changed);
    }
    if (lastOpen && !replaced && done > 0 && !steps[done - 1].replaced) {
        Join(steps[done - 1], step.before);
    } else {
        state = step.stateAfter = ++lastState;
        Push(std::move(step));
    }
    lastOpen = open;
    ShowState();
}

void CloseDepthStep() {
    lastOpen = false;
}

BOOL CanUndoDepthStep() {
    return done > 0;
}

BOOL CanRedoDepthStep() {
    return done < steps.size();
}

void UndoDepthStep() {
    lastOpen = false;
    if (!CanUndoDepthStep()) return;
    const Step& step = steps[done - 1];
    if (!Put(step.before, step.formBefore, step.replaced)) return;
    --done;
    state = step.stateBefore;
    ShowState();
}

void RedoDepthStep() {
    lastOpen = false;
    if (!CanRedoDepthStep()) return;
    const Step& step = steps[done];
    if (!Put(step.after, step.formAfter, step.replaced)) return;
    ++done;
    state = step.stateAfter;
    ShowState();
}

void MarkDepthSaved() {
    savedState = state;
    ShowState();
}

void ClearDepthHistory() {
    Forget();
    change = Change{};
    state = savedState = lastState = 0;
}

std::size_t DepthHistoryBytes() {
    return bytes;
}
