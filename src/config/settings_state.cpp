#include "config/settings_state.h"

// Empty and zero until LoadSettings reads config.ini at start-up.
std::string ConfigText;
std::int32_t RoundDigits = 0;
std::int32_t PiDigits = 0;
