/*
 * Builds window layout tables as tk::WindowSpec values. Each function fills in a name, a caption,
 * a client size and a list of controls placed by left, top, width and height, then returns the
 * spec by value, so every call gives a new copy. Each name constant is the value its spec stores
 * as its name. Controls are told apart by their Chinese names, which stay as written.
 */
#pragma once
// The toolkit's test window, one control of every kind and input mode, and an
// auxiliary window, for the toolkit's own suites on either toolkit.
#include "toolkit/layout.h"

namespace testwindow {

// TestWindowSpec stores this as its name; kAux is stored the same way by AuxWindowSpec.
inline constexpr const char* kWin = "TestWindow";
inline constexpr const char* kAux = "AuxWindow";

inline tk::WindowSpec TestWindowSpec() {
  using tk::ControlSpec;
  using tk::Input;
  using tk::Kind;
  tk::WindowSpec w;
  w.name = kWin;
  w.caption = "测试窗口";
  // Every control fits inside 300 by 300. The lowest edit box ends at 180 + 20 = 200, and the
  // right column reaches 110 + 150 = 260.
  w.clientWidth = 300;
  w.clientHeight = 300;
  w.minimizeBox = true;
  auto& c = w.controls;
  // The two colour buttons sit side by side: the second starts at left 40, where the first one's
  // 40-pixel width ends. They differ only in text and tag.
  c.push_back(ControlSpec{.name = "键A", .kind = Kind::ColourButton, .left = 0, .top = 0, .width = 40, .height = 24,
                          .text = "A", .tag = "甲"});
  c.push_back(ControlSpec{.name = "键B", .kind = Kind::ColourButton, .left = 40, .top = 0, .width = 40,
                          .height = 24, .text = "B", .tag = "乙"});
  c.push_back(ControlSpec{.name = "普通按钮", .kind = Kind::Button, .left = 80, .top = 0, .width = 60,
                          .height = 24, .text = "普通"});
  c.push_back(ControlSpec{.name = "标签", .kind = Kind::Label, .left = 0, .top = 30, .width = 100, .height = 20,
                          .text = "标签"});
  // This is the only box here with maxBytes set. The other single-line boxes differ by input mode
  // alone, and 字符框 keeps the default mode.
  c.push_back(ControlSpec{.name = "字节框", .kind = Kind::Edit, .left = 0, .top = 60, .width = 100, .height = 20,
                          .maxBytes = 10});
  c.push_back(ControlSpec{.name = "整数框", .kind = Kind::Edit, .left = 0, .top = 90, .width = 100, .height = 20,
                          .input = Input::Integer});
  c.push_back(ControlSpec{.name = "小数框", .kind = Kind::Edit, .left = 0, .top = 120, .width = 100, .height = 20,
                          .input = Input::Decimal});
  c.push_back(ControlSpec{.name = "字符框", .kind = Kind::Edit, .left = 0, .top = 150, .width = 100, .height = 20});
  c.push_back(ControlSpec{.name = "只读框", .kind = Kind::Edit, .left = 0, .top = 180, .width = 100, .height = 20,
                          .input = Input::ReadOnly});
  // Multi-line with a vertical scroll bar, in the right column beside the single-line boxes.
  c.push_back(ControlSpec{.name = "多行框", .kind = Kind::Edit, .left = 110, .top = 60, .width = 150, .height = 60,
                          .multiline = true, .vscroll = true});
  c.push_back(ControlSpec{.name = "列表框", .kind = Kind::Combo, .left = 110, .top = 130, .width = 150, .height = 20});
  c.push_back(ControlSpec{.name = "进度条", .kind = Kind::ProgressBar, .left = 110, .top = 160, .width = 150,
                          .height = 20});
  return w;
}

inline tk::WindowSpec AuxWindowSpec() {
  using tk::ControlSpec;
  using tk::Kind;
  tk::WindowSpec w;
  w.name = kAux;
  w.caption = "辅助窗口";
  w.clientWidth = 200;
  w.clientHeight = 100;
  // Unlike the test window, this one sets escCloses, stays out of the taskbar and does not set
  // minimizeBox.
  w.escCloses = true;
  w.inTaskbar = false;
  w.controls.push_back(ControlSpec{.name = "关闭按钮", .kind = Kind::Button, .left = 100, .top = 60, .width = 80,
                                   .height = 30, .text = "关闭"});
  w.controls.push_back(ControlSpec{.name = "意见编辑框", .kind = Kind::Edit, .left = 10, .top = 10, .width = 180,
                                   .height = 40, .multiline = true, .vscroll = true});
  return w;
}

// Three edit boxes for the characters a box keeps: a byte-limited one, a
// plain one and a multi-line one.
inline constexpr const char* kFilterWin = "FilterWindow";

inline tk::WindowSpec FilterWindowSpec() {
  using tk::ControlSpec;
  using tk::Kind;
  tk::WindowSpec w;
  w.name = kFilterWin;
  w.caption = "过滤窗口";
  w.clientWidth = 300;
  w.clientHeight = 200;
  auto& c = w.controls;
  c.push_back(ControlSpec{.name = "姓名框", .kind = Kind::Edit, .left = 0, .top = 0, .width = 160, .height = 32,
                          .maxBytes = 10});
  c.push_back(ControlSpec{.name = "普通框", .kind = Kind::Edit, .left = 0, .top = 40, .width = 160, .height = 20});
  // The largest box, 272 by 104, still fits the 300 by 200 client area, since 70 + 104 = 174.
  c.push_back(ControlSpec{.name = "意见框", .kind = Kind::Edit, .left = 0, .top = 70, .width = 272, .height = 104,
                          .multiline = true, .vscroll = true});
  return w;
}

}  // namespace testwindow
