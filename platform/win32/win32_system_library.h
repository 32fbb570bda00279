#pragma once
// DLLs of the system folder, never one found beside the program or on the
// path: a planted copy would otherwise run inside this process.
#include "platform/win32/win32_api.h"

#include "platform/win32/win32_handles.h"

namespace orv::win32 {

struct ModuleTraits {
    using Handle = HMODULE;
    static constexpr HMODULE kNone = nullptr;
    static bool Valid(HMODULE h) { return h != nullptr; }
    static void Free(HMODULE h) { FreeLibrary(h); }
};
using UniqueModule = UniqueHandle<ModuleTraits>;

// `name` (a bare file name such as L"dwmapi.dll") from the system folder;
// null when it is not there.
HMODULE LoadSystemLibrary(const wchar_t* name);

}  // namespace orv::win32
