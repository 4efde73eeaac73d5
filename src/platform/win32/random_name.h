#pragma once
// Names no one can guess, for the program's temporary files.
#include <string>

// 24 random hexadecimal digits from the system's generator; "" when it gives
// no random bytes.
std::wstring RandomHex();
