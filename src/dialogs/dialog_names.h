#pragma once
// The About, Help and Feedback windows and the controls their handlers
// address, as their layout tables build them; and the three buttons of
// MainWindow's settings page that open them.

inline constexpr const char* kAboutWindow = "AboutWindow";
inline constexpr const char* kHelpWindow = "HelpWindow";
inline constexpr const char* kFeedbackWindow = "FeedbackWindow";

// On MainWindow, page 配置帮助.
inline constexpr const char* kAboutButton = "关于按钮";
inline constexpr const char* kHelpButton = "帮助按钮";
inline constexpr const char* kFeedbackButton = "建议按钮";

// Every one of the three windows has its 关闭按钮.
inline constexpr const char* kCloseButton = "关闭按钮";
// AboutWindow.
inline constexpr const char* kMailLink = "邮箱链接框";
// FeedbackWindow.
inline constexpr const char* kContactButton = "联系按钮";
inline constexpr const char* kSubmitButton = "提交按钮";
inline constexpr const char* kOpinionBox = "意见编辑框";
