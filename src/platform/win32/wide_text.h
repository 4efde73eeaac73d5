#pragma once
// Windows only: the system's conversions between byte texts of a code page
// (UTF-8, GBK as code page 936) and its UTF-16 texts, written once for the
// GBK codec, the file system, the mail transport and the window toolkit.
#include <string>
#include <string_view>

namespace win32text {

constexpr unsigned kUtf8 = 65001;  // CP_UTF8
constexpr unsigned kGbk = 936;

// The bytes of `codePage` as UTF-16; empty when they are empty or Windows
// refuses them.
std::wstring WideFrom(std::string_view bytes, unsigned codePage);

// UTF-16 as bytes of `codePage`. Into any code page but UTF-8, a character
// it lacks becomes "?", never a look-alike ("best fit"); UTF-8 lacks none.
std::string BytesFrom(std::wstring_view wide, unsigned codePage);

}  // namespace win32text
