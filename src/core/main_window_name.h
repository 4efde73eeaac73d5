#pragma once
// The name of the program's main window, which every page addresses. Each
// page names its own controls in a header of its folder (*_names.h), read by
// both MainWindow's layout table and the page's handlers.

inline constexpr const char* kMainWindow = "MainWindow";
