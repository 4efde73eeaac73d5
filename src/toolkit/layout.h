#pragma once
// The vocabulary of the layout tables: one WindowSpec per window, one
// ControlSpec per control, addressed later by window name and control name.
// The design-time texts of the tables are the UTF-8 literals of the source.
// This header includes no toolkit header, so the tables compile the same for
// every backend.
#include <optional>
#include <vector>

namespace tk {

struct Rgb {
  int r = 0, g = 0, b = 0;
};

enum class Kind {
  Label,
  Edit,
  Combo,
  Button,
  ColourButton,
  ProgressBar,
  Hyperlink,
  Picture,
  ListView,
};

enum class Align { Left, Center, Right };

enum class Input { Normal, ReadOnly, Integer, Decimal };

struct Font {
  const char* family = nullptr;  // nullptr: the toolkit's default GUI font
  int pixelSize = 0;             // 0: default size
  int weight = 0;                // 0: default; 400 normal, 700 bold, 900 black
};

// A border of `width` pixels shaded from `outer` through `middle` to `inner`.
struct GradientFrame {
  int width = 0;
  Rgb outer, middle, inner;
};

struct ListColumn {
  const char* title;
  int width;
};

// One row of a window's layout table. Positions of page controls are relative
// to the tab control's top-left corner, tab strip included; other controls
// are relative to the window's client area.
struct ControlSpec {
  const char* name = "";  // the control name; becomes the widget's objectName
  Kind kind = Kind::Label;
  int page = 0;  // 0: on the window itself; 1..n: on that page of the tab control
  int left = 0, top = 0, width = 0, height = 0;
  const char* text = "";  // design-time text (UTF-8 source, "\r\n" for line breaks)
  std::optional<Rgb> textColour;
  std::optional<Rgb> background;       // labels: fill; colour buttons: normal background
  std::optional<Rgb> hoverBackground;  // colour buttons
  std::optional<Rgb> hoverTextColour;  // colour buttons drawn as links
  Align align = Align::Left;
  bool vcenter = false;      // labels: centre single-line text vertically
  bool wordWrap = false;     // labels
  bool transparent = false;  // labels drawn without background
  bool raised = false;       // labels: a white copy one pixel behind the text
  bool multiline = false;    // edit boxes
  bool vscroll = false;      // multi-line edit boxes
  bool linkStyle = false;    // colour buttons drawn as link text (no border, hand cursor)
  Input input = Input::Normal;
  int maxBytes = 0;  // edit boxes: 0 means no limit; counts GBK bytes
  const char* tag = nullptr;
  const char* tooltip = nullptr;  // also what a screen reader gives as the description
  // What a screen reader calls the control. `label` names the label beside
  // it: its first line, without the trailing "：" and the spaces that pad
  // it, becomes the control's name, and its further lines the description.
  // `accessibleName` names a control that has no label; `description` tells
  // what a control shows.
  const char* label = nullptr;
  const char* accessibleName = nullptr;
  const char* description = nullptr;
  Font font;
  GradientFrame frame;
  std::vector<ListColumn> columns;                  // list views
  std::vector<std::vector<const char*>> rows;       // list views: the rows' cells
};

struct WindowSpec {
  const char* name = "";     // "MainWindow", "AboutWindow", ...
  const char* caption = "";  // UTF-8 source text
  int clientWidth = 0, clientHeight = 0;
  bool minimizeBox = false;
  bool escCloses = false;
  bool inTaskbar = true;
  // A tab control filling the client area, with these page titles; empty: none.
  const char* tabName = nullptr;
  std::vector<const char*> pageTitles;
  Font tabFont;
  std::vector<ControlSpec> controls;
};

}  // namespace tk
