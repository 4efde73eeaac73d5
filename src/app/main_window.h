#pragma once
// MainWindow's layout: the tab control 模式选择夹 with its four pages and
// every control of each page.
#include "core/main_window_name.h"
#include "toolkit/layout.h"

const tk::WindowSpec& MainWindowSpec();
