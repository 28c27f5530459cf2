#pragma once
// Kernel calls of the window-system layer: memory blocks, files, procedure instances.
//
// Implements: movable global blocks with lock counts, sizes exactly as asked, contents that
// survive GlobalReAlloc; a local heap of a 16-bit program, small and bounded, whose largest
// free block LocalCompact reports; files opened by name with OpenFile and moved with
// _lread/_lwrite in counts of up to 65534 bytes; MakeProcInstance, which only hands the
// procedure back.
// Differs: new bytes are always zero, with or without GMEM_ZEROINIT; a locked block is
// neither freed nor moved (GlobalFree and a growing GlobalReAlloc refuse it). A file made
// with OF_CREATE is written beside its name and only replaces the old file when _lclose
// finds every write complete, flushed to the disk before the rename and the folder after
// it; a write that came up short makes _lclose drop the new file and fail, so a failed save
// leaves the old file as it was. An existing read-only file is refused by OF_CREATE and
// OF_READWRITE as the system refuses a read-only attribute. Only regular files are opened:
// a folder, pipe, device or socket is refused (error 5), so no call waits on one.
// Handles of 0, of the wrong kind or already freed give each call's failure value.
#include "platform/kernel/resource.h"
#include "platform/types.h"

// Global memory.
constexpr UINT GMEM_FIXED = 0x0000;
constexpr UINT GMEM_MOVEABLE = 0x0002;
constexpr UINT GMEM_ZEROINIT = 0x0040;
constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A new block of size bytes, or 0.
HGLOBAL GlobalAlloc(UINT flags, DWORD size);
// The block's bytes, valid until the matching GlobalUnlock; nullptr for a bad handle.
void* GlobalLock(HGLOBAL mem);
// Nonzero while the block stays locked; 0 once unlocked (also for an unlocked block).
BOOL GlobalUnlock(HGLOBAL mem);
// The same handle with the block resized, old bytes kept and new bytes zero; 0 on failure.
HGLOBAL GlobalReAlloc(HGLOBAL mem, DWORD size, UINT flags);
// The size last asked for; 0 for a bad handle.
DWORD GlobalSize(HGLOBAL mem);
// 0 when freed; the handle itself when it cannot be (bad or locked).
HGLOBAL GlobalFree(HGLOBAL mem);

// Local memory.
constexpr UINT LMEM_FIXED = 0x0000;
constexpr UINT LMEM_MOVEABLE = 0x0002;
constexpr UINT LMEM_ZEROINIT = 0x0040;
constexpr UINT LHND = LMEM_MOVEABLE | LMEM_ZEROINIT;
constexpr UINT LPTR = LMEM_FIXED | LMEM_ZEROINIT;

// A new block of size bytes from the local heap, or 0 when the heap has no room.
HLOCAL LocalAlloc(UINT flags, UINT size);
void* LocalLock(HLOCAL mem);
BOOL LocalUnlock(HLOCAL mem);
HLOCAL LocalFree(HLOCAL mem);
// The largest block the local heap can still give; the heap is always compact.
UINT LocalCompact(UINT minFree);

// Files.
using HFILE = int;
constexpr HFILE HFILE_ERROR = -1;

constexpr UINT OF_READ = 0x0000;
constexpr UINT OF_READWRITE = 0x0002;
constexpr UINT OF_CREATE = 0x1000;

constexpr int OFS_MAXPATHNAME = 128;

struct OFSTRUCT {
    BYTE cBytes;
    BYTE fFixedDisk;
    UINT nErrCode; // the system's error number when OpenFile fails: 2, 3, 4 or 5 (files.h)
    BYTE reserved[4];
    char szPathName[OFS_MAXPATHNAME];
};
using LPOFSTRUCT = OFSTRUCT*;

// An open file, or HFILE_ERROR with of->nErrCode set.
HFILE OpenFile(LPCSTR fileName, LPOFSTRUCT of, UINT style);
// Bytes moved, fewer at the end of the file; (UINT)HFILE_ERROR for a bad handle.
UINT _lread(HFILE file, void* buffer, UINT count);
UINT _lwrite(HFILE file, const void* buffer, UINT count);
// 0, or HFILE_ERROR for a bad handle or a file whose writes did not all complete.
HFILE _lclose(HFILE file);
// The file's length in bytes, or -1 for a bad handle.
LONG filelength(HFILE file);

// Procedure instances. Any procedure converts to FARPROC and back with reinterpret_cast.
using FARPROC = void (*)();

FARPROC MakeProcInstance(FARPROC proc, HINSTANCE instance);
void FreeProcInstance(FARPROC proc);
