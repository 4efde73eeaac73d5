/*
 * Control names shared by the layout that creates the page's controls and by the handlers in
 * keypad_page.cpp that look them up by name.
 */
#pragma once
// The controls of page 1, 普通计算, on MainWindow: the layout table builds them
// under these names and the keypad's handlers address them by the same.

inline constexpr const char* kDisplay = "数据显示框";

// The digit buttons and 圆周率按钮 are redirected to 小数点按钮, whose click handler enters the clicked
// button's tag as an operand.
inline constexpr const char* kButton0 = "按钮0";
inline constexpr const char* kButton1 = "按钮1";
inline constexpr const char* kButton2 = "按钮2";
inline constexpr const char* kButton3 = "按钮3";
inline constexpr const char* kButton4 = "按钮4";
inline constexpr const char* kButton5 = "按钮5";
inline constexpr const char* kButton6 = "按钮6";
inline constexpr const char* kButton7 = "按钮7";
inline constexpr const char* kButton8 = "按钮8";
inline constexpr const char* kButton9 = "按钮9";
inline constexpr const char* kPointButton = "小数点按钮";
inline constexpr const char* kPiButton = "圆周率按钮";

// The other five are redirected to 加按钮, whose handler applies the clicked button's tag as a binary
// operator.
inline constexpr const char* kAddButton = "加按钮";
inline constexpr const char* kSubtractButton = "减按钮";
inline constexpr const char* kMultiplyButton = "乘按钮";
inline constexpr const char* kDivideButton = "除按钮";
inline constexpr const char* kPowerButton = "求n次乘方按钮";
inline constexpr const char* kRootButton = "求n次开方按钮";

// All of these but 等于按钮 are redirected to it, and its handler passes the clicked button's tag to
// ApplyFunctionKey.
inline constexpr const char* kEqualsButton = "等于按钮";
inline constexpr const char* kApproximateButton = "约等于按钮";
inline constexpr const char* kReciprocalButton = "求倒数按钮";
inline constexpr const char* kRemainderButton = "求余数按钮";
inline constexpr const char* kSineButton = "求正弦按钮";
inline constexpr const char* kCosineButton = "求余弦按钮";
inline constexpr const char* kTangentButton = "求正切按钮";
inline constexpr const char* kArctangentButton = "求反正切按钮";
inline constexpr const char* kLogButton = "求自然对数按钮";
inline constexpr const char* kExpButton = "求反对数按钮";

// These two keep their own click handlers instead of a redirection.
inline constexpr const char* kClearButton = "清除按钮";
inline constexpr const char* kBackspaceButton = "删格按钮";
