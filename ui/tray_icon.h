#pragma once

namespace orv {

class App;

void AddTrayIcon(App& app);
void RemoveTrayIcon(App& app);

}  // namespace orv
