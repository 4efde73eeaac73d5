#pragma once
// MainWindow opened for a test as the program opens it, from the example
// config.ini, with message boxes, sleeps and beeps recorded instead of
// shown; closed and destroyed after the test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/test_hooks.h"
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
