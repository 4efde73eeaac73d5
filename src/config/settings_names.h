#pragma once
// The controls of page 4, 配置帮助, on MainWindow that the settings' handlers
// address; the layout table builds them under the same names. The page's
// 关于, 帮助 and 建议 buttons belong to the windows they open
// (dialogs/dialog_names.h).

inline constexpr const char* kRoundDigitsBox = "约到位数编辑框";
inline constexpr const char* kPiDigitsBox = "圆周率编辑框";
inline constexpr const char* kDefaultsButton = "默认按钮";
inline constexpr const char* kApplyButton = "确认按钮";
