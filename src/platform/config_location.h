#pragma once
// Where config.ini is.
//
// A program folder that holds config.ini beside the program (the build tree,
// the portable folder) keeps its settings there. An installed program, whose
// read-only default stands at ../share/qinghe-calculator/config.ini from the
// program's folder, keeps each user's settings in
// $XDG_CONFIG_HOME/qinghe-calculator/config.ini (~/.config/... by default),
// copied from the default at the user's first start.
#include <string>

// The per-user config.ini for these values of XDG_CONFIG_HOME and HOME
// (either may be null); a relative XDG_CONFIG_HOME is ignored, as the XDG
// rules ask. Empty when neither gives an absolute folder.
std::string PerUserConfigPath(const char* xdgConfigHome, const char* home);

// config.ini of this program and user, built afresh at each call: beside the
// program when an entry is there; else, for an installed program, the
// per-user file, created from the shipped default when it is missing (or the
// default itself when no per-user file can be made); else the path beside the
// program, where nothing is.
std::string ConfigPath();
