#pragma once
// The controls of page 3, 人品测试, on MainWindow that the name score's
// handlers address; the layout table builds them under the same names.

inline constexpr const char* kNameBox = "姓名编辑框";
inline constexpr const char* kTestButton = "测试按钮";
inline constexpr const char* kProgressBar = "测试进度条";
inline constexpr const char* kScoreLabel = "得分标签";
inline constexpr const char* kGradeLabel = "等级标签";
inline constexpr const char* kVerdictLabel = "评价标签";
