#pragma once
// MainWindow opened for a test as the program opens it: the example
// config.ini in a folder of the test's own, where the program looks for it,
// message boxes, beeps and sleeps recorded instead of shown, the state of a
// process that has just started. Closed after the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_window.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"
#include "ui/driver.h"

namespace ui {

inline constexpr const char* kMain = kMainWindow;
inline constexpr const char* kDisplay = "数据显示框";

class ProgramTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The config.ini written beside the program before it starts: the example
  // file unless a suite gives another.
  virtual std::string StartingConfig() const;

  // The config.ini the program reads and saves.
  static std::string ConfigFile();
  static std::string ReadConfigFile();

  // Clears the calculator and clicks the keypad buttons of `keys`: digit
  // runs, ".", ﹢ — × ÷ ∧ √ ﹦ ≈, separated by spaces.
  static void Reach(const std::string& keys);

  // The display's text as the toolkit reads it, as UTF-8.
  static std::string ShownDisplay();

  std::vector<tk::MessageBoxRecord> boxes;
  int beeps = 0;
};

// The folder pictures of the windows go to.
std::string ScreenshotFolder();
// The config.ini the build ships, which stands beside the test program as
// beside the calculator (GBK bytes; "" when it cannot be read).
std::string ShippedConfig();

}  // namespace ui
