#pragma once
// Owning wrappers for the system's handles: each frees its handle once, on
// every path, and can be moved but not copied.
#include "platform/win32/win32_api.h"

#include <utility>

namespace orv::win32 {

template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() = default;
    explicit UniqueHandle(Handle h) : handle_(h) {}
    ~UniqueHandle() { Reset(); }
    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.Release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) Reset(other.Release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle Get() const { return handle_; }
    explicit operator bool() const { return Traits::Valid(handle_); }
    // Frees what is held and takes h instead.
    void Reset(Handle h = Traits::kNone) {
        if (Traits::Valid(handle_)) Traits::Free(handle_);
        handle_ = h;
    }
    // Gives the handle up without freeing it.
    Handle Release() { return std::exchange(handle_, Traits::kNone); }

private:
    Handle handle_ = Traits::kNone;
};

struct IconTraits {
    using Handle = HICON;
    static constexpr HICON kNone = nullptr;
    static bool Valid(HICON h) { return h != nullptr; }
    static void Free(HICON h) { DestroyIcon(h); }
};

// Fonts, brushes, bitmaps: anything DeleteObject frees. Never give it a stock object.
template <class H>
struct GdiTraits {
    using Handle = H;
    static constexpr H kNone = nullptr;
    static bool Valid(H h) { return h != nullptr; }
    static void Free(H h) { DeleteObject(h); }
};

struct MemoryDcTraits {
    using Handle = HDC;
    static constexpr HDC kNone = nullptr;
    static bool Valid(HDC h) { return h != nullptr; }
    static void Free(HDC h) { DeleteDC(h); }
};

// Kernel objects; both null and INVALID_HANDLE_VALUE mean none, since the
// file and snapshot functions fail with the latter.
struct KernelTraits {
    using Handle = HANDLE;
    static constexpr HANDLE kNone = nullptr;
    static bool Valid(HANDLE h) { return h != nullptr && h != INVALID_HANDLE_VALUE; }
    static void Free(HANDLE h) { CloseHandle(h); }
};

using UniqueIcon = UniqueHandle<IconTraits>;
using UniqueFont = UniqueHandle<GdiTraits<HFONT>>;
using UniqueBrush = UniqueHandle<GdiTraits<HBRUSH>>;
using UniqueBitmap = UniqueHandle<GdiTraits<HBITMAP>>;
using UniqueRegion = UniqueHandle<GdiTraits<HRGN>>;
using UniqueMemoryDc = UniqueHandle<MemoryDcTraits>;
using UniqueKernelHandle = UniqueHandle<KernelTraits>;

// A window's device context from GetDC, given back with ReleaseDC.
class WindowDc {
public:
    explicit WindowDc(HWND window) : window_(window), dc_(GetDC(window)) {}
    ~WindowDc() {
        if (dc_) ReleaseDC(window_, dc_);
    }
    WindowDc(const WindowDc&) = delete;
    WindowDc& operator=(const WindowDc&) = delete;
    HDC Get() const { return dc_; }
    explicit operator bool() const { return dc_ != nullptr; }

private:
    HWND window_;
    HDC dc_;
};

}  // namespace orv::win32
