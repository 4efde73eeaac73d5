#pragma once
// What a screen reader and the keyboard find in a window: the names and
// descriptions of its controls, and the order Tab visits them in.
#include <QWidget>
#include <vector>

#include "toolkit/layout.h"

namespace tk::detail {

struct PlacedControl {
  QWidget* widget;
  const ControlSpec* layout;
};

// Gives every control the accessible name and description its layout row
// asks for, and makes each named label the buddy of its control.
void NameControls(const std::vector<PlacedControl>& controls);

// Chains the controls that take the focus by Tab page after page, each page
// in reading order: rows from top to bottom, left to right within a row.
// Controls whose heights overlap stand in one row.
void ChainInReadingOrder(std::vector<PlacedControl> controls);

// Makes screen readers meet the program's windows as windows: the main
// window as a frame, the windows it opens as dialogs. Without it a window
// built on a plain QWidget is a nameless-looking filler to them.
void InstallWindowRoles();

// The accessible name a label's text gives its control.
QString NameFromLabel(const QString& labelText);

}  // namespace tk::detail
