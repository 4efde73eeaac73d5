#pragma once
// Texts of the program are GBK byte strings. Source files are UTF-8, so every
// non-ASCII literal passes through Gbk() once before it meets program text.
#include <string>
#include <string_view>

// Converts UTF-8 source text to GBK bytes. Characters without a GBK form
// become "?". ASCII passes unchanged.
std::string Gbk(std::string_view utf8);

// The system's GBK codec, one per system in src/platform/<system>/
// gbk_codec.cpp: UTF-8 to GBK (characters without a GBK form become "?"),
// and the reverse, for the window toolkit, diagnostics and tests.
std::string GbkFromUtf8(std::string_view utf8);
std::string Utf8FromGbk(std::string_view gbk);

