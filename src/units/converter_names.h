#pragma once
// The controls of page 2, 单位换算, on MainWindow that the converter's
// handlers address; the layout table builds them under the same names.

inline constexpr const char* kTypeList = "单位类型组合框";
inline constexpr const char* kInputUnitList = "输入单位组合框";
inline constexpr const char* kOutputUnitList = "输出单位组合框";
inline constexpr const char* kValueBox = "输入数据编辑框";
inline constexpr const char* kOutputBox = "输出数据编辑框";
inline constexpr const char* kRateBox = "进率编辑框";
inline constexpr const char* kFullOutputBox = "完整输出编辑框";
