// The edit window: its class, its paint branches, its scroll bars and the
// messages of its gestures.
#include "editor/child.h"

#include "common/globals.h"
#include "common/mainwindow.h"
#include "editor/gestures.h"
#include "editor/miscmain.h"
#include "editor/synthesis.h"
#include "editor/view.h"
#include "generator/ui/progress.h"

namespace {

void GenerateStereogram(const EditPaint& paint) {
    firsttime = VIEW_STEREO;
    if (!RunSynthesis(paint.window)) return;
    stereoChanged = 1;
    ClearProgress(hWndProgress);
    PressButton(toolNone);
    Show(paint, bmpout);
    StatusText(MainWnd->hWnd, "Click on an option to retrieve the drawing box");
    ReleaseCapture();
}

// Clearing `start` makes this a one-time step: later paints find the bitmap in bmptmp. Black is
// grey 0, so the new canvas has height 0 everywhere.
void CreateCanvas(const EditPaint& paint) {
    start = 0;
    bmptmp = CreateBitmap(640, 480, 1, 8, nullptr);
    SelectObject(paint.canvas, bmptmp);
    PatBlt(paint.canvas, 0, 0, 640, 480, BLACKNESS);
    Show(paint, bmptmp);
}

// The new offset for scroll `code`: `limit` is 10 pixels past the bar's range
// and `page` the window's outer size across the bar. FALSE for the thumb's
// drag, which changes nothing until the thumb is released.
BOOL Scrolled(short& offset, WPARAM code, int page, int limit, short thumb) {
    switch (code) {
    case SB_LINEUP:
        if (offset >= 5) offset -= 5;
        break;
    case SB_LINEDOWN:
        if (limit >= offset) offset += 5;
        break;
    case SB_PAGEUP:
        offset = offset >= page ? static_cast<short>(offset - page) : 0;
        break;
    case SB_PAGEDOWN:
        // For a window 300 wide the limit is 350: from 0, 350 - 300 >= 0 moves a full page to 300;
        // from there 50 >= 300 fails and the offset stops at 350.
        offset =
            limit - page >= offset ? static_cast<short>(offset + page) : static_cast<short>(limit);
        break;
    case SB_THUMBPOSITION:
        offset = thumb;
        break;
    case SB_THUMBTRACK:
        return FALSE;
    case SB_TOP:
        offset = 0;
        break;
    case SB_BOTTOM:
        offset = static_cast<short>(limit);
        break;
    default:
        break;
    }
    return TRUE;
}

void Scroll(HWND hWnd, int bar, WPARAM code, short thumb) {
    if (firsttime == VIEW_STEREO) return;
    RECT outer;
    GetWindowRect(hWnd, &outer);
    int width = outer.right - outer.left;
    int height = outer.bottom - outer.top;
    short& offset = bar == SB_HORZ ? relx : rely;
    int page = bar == SB_HORZ ? width : height;
    short moved = offset;
    if (!Scrolled(moved, code, page, (bar == SB_HORZ ? 650 : 490) - page, thumb)) return;
    // An open polygon's vertices and the sides already in the canvas would
    // part: the levels would land at the new offset, the sides at the old.
    if (moved != offset && PolygonOpen()) {
        StatusText(MainWnd->hWnd, "Finish the polygon before scrolling");
        return;
    }
    offset = moved;
    SetScrollPos(hWnd, bar, offset, TRUE);
    RECT view{0, 0, static_cast<short>(width), static_cast<short>(height)};
    InvalidateRect(hWnd, &view, FALSE);
}

// A tool's two ways of drawing: while the mouse drags, and once the shape is finished. DrawShape
// tests only `preview` for null, so a tool must have both functions or neither.
struct ToolDrawing {
    void (*preview)(const EditPaint&);
    void (*commit)(const EditPaint&);
};

// By tool number; no tool draws nothing.
const ToolDrawing kToolDrawing[] = {
    {nullptr, nullptr},        {PreviewOval, CommitOval},
    {PreviewBox, CommitBox},   {PreviewPolygon, CommitPolygon},
    {PreviewText, CommitText}, {PreviewCutBox, CommitCutBox},
};

// The preview of the current tool's gesture while both anchor coordinates
// are set, else the commit of its finished shape.
void DrawShape(const EditPaint& paint) {
    // The tool number is used as an index unchecked: it must stay within 0 to 5, and the table's
    // order must follow the tool numbers.
    const ToolDrawing& tool = kToolDrawing[checktype()];
    if (!tool.preview) return;
    (markx != 0 && marky != 0 ? tool.preview : tool.commit)(paint);
}

} // namespace

const char ChildWindow::szClassName[] = "Child";

BOOL ChildWindow::Register() {
    return RegisterWindowClass(Main::hInstance, szClassName, 0,
                               LoadCursor(Main::hInstance, "CUR_CROSS"),
                               GetStockObject(BLACK_BRUSH), nullptr);
}

ChildWindow::ChildWindow(HWND parent) {
    hWnd = CreateWindow(szClassName, "", WS_CHILD | WS_BORDER | WS_VSCROLL | WS_HSCROLL, 80, 10,
                        640, 480, parent, 0, Main::hInstance, this);
    if (!hWnd) return;
    DragAcceptFiles(hWnd, TRUE);
    ShowWindow(hWnd, Main::nCmdShow);
}

LRESULT ChildWindow::WndProc(UINT msg, WPARAM wParam, LPARAM lParam) {
    switch (msg) {
    case WM_PAINT:
        Paint();
        return 0;
    case WM_HSCROLL:
        Scroll(hWnd, SB_HORZ, wParam, static_cast<short>(LOWORD(lParam)));
        return 0;
    case WM_VSCROLL:
        Scroll(hWnd, SB_VERT, wParam, static_cast<short>(LOWORD(lParam)));
        return 0;
    case WM_LBUTTONDOWN:
        GestureDown(hWnd, wParam, lParam);
        return 0;
    case WM_MOUSEMOVE:
        GestureMove(hWnd, wParam, lParam);
        return 0;
    case WM_LBUTTONUP:
        GestureUp(hWnd);
        return 0;
    case WM_DROPFILES:
        // What a file becomes is the program's to decide, above the editor.
        return SendMessage(MainWnd->hWnd, WM_CANVASDROP, wParam, 0);
    default:
        return DefWindowProc(hWnd, msg, wParam, lParam);
    }
}

void ChildWindow::Paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hWnd, &ps);
    HPALETTE oldPalette = SelectPalette(dc, bwpal, FALSE);
    RealizePalette(dc);
    const EditPaint paint{dc, CreateCompatibleDC(dc), CreateCompatibleDC(dc),
                          CreatePen(PS_DASH, 1, RGB(255, 0, 0)), ps.rcPaint};
    const HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    const HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    if (firsttime == VIEW_GENERATE) {
        GenerateStereogram(paint);
    } else if (firsttime == VIEW_RESHOW) {
        firsttime = VIEW_STEREO;
        Show(paint, bmpout);
    } else if (start) {
        CreateCanvas(paint);
    } else if (object == 0) {
        Show(paint, firsttime == VIEW_STEREO ? bmpout : bmptmp);
    } else {
        DrawShape(paint);
    }
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    object = 0;
    SelectPalette(dc, oldPalette, FALSE);
    DeleteDC(paint.canvas);
    DeleteDC(paint.image);
    DeleteObject(paint.rubber);
    EndPaint(hWnd, &ps);
    RemakeLiveStereogram();
}
