#include "ui/tray_icon.h"

// The notification-area icon is built with its own window messages; until
// then there is no icon to add or remove.
namespace orv {

void AddTrayIcon(App&) {}
void RemoveTrayIcon(App&) {}

}  // namespace orv
