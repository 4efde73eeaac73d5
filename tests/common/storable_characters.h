#pragma once
// Texts with characters the program cannot store in GBK, and what an edit
// box keeps of them: only characters whose GBK form is one ASCII byte or
// two bytes with a lead byte of 0x81 or more. UTF-8.
namespace storable {

struct Row {
  const char* what;
  const char* input;
  const char* held;
};

inline constexpr Row kRows[] = {
    {"an emoji between letters", "a😀b", "ab"},
    {"a CJK Extension B character", "王𠀀五", "王五"},
    {"the euro sign alone (0x80 in code page 936)", "€", ""},
    {"the euro sign in a name", "李€四", "李四"},
    {"GBK symbols and Chinese stay", "·①ɑ王", "·①ɑ王"},
    {"a no-break space and a Korean syllable", "x\u00A0한y", "xy"},
    {"emoji only", "😀👍", ""},
};

}  // namespace storable
