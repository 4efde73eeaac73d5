#pragma once
// MainWindow opened for a test as the program opens it, from the example
// config.ini, with message boxes, sleeps and beeps recorded instead of
// shown; closed and destroyed after the test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/display_text.h"
#include "support/test_hooks.h"
#include "toolkit/toolkit.h"

class MainWindowTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::vector<tk::MessageBoxRecord> boxes;
  int beeps = 0;
};

// The folder the tests' program stands in, with its config.ini.
std::string TestFolder();
std::string ConfigFile();
std::string ReadConfigFile();

// Shows page `index` of MainWindow's tab control, as a click on its tab.
void ShowPage(int index);

// Clicks `button` of MainWindow and runs `inside` from the modal window's own
// loop once `window` is open; it must close the window. A window still open
// 5 s later is closed and the test fails.
void OpenFromSettings(const char* button, const char* window, std::function<void()> inside);
