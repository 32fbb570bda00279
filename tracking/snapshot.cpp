#include "tracking/snapshot.h"

#include "core/app.h"

namespace orv {

int16_t TakeWindowSnapshot(App&, WindowList& destination, int16_t) {
    destination = WindowList{};
    return 0;
}
void CopyWindowList(WindowList& destination, const WindowList& source) { destination = source; }
std::string TrimApiString(const std::string& text) { return text; }
uintptr_t GetClassIcon(App& app, WindowHandle window) { return app.ws().GetClassIcon(window); }
std::string GetProcessExeName(App&, uint32_t) { return {}; }
int16_t DetectProcessApi(App&) { return 0; }

}  // namespace orv
