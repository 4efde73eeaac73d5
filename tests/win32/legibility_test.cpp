// Every text whole in each face the program may get for 宋体 and 新宋体 and
// at each common DPI. One run of this program per face and DPI: the Wine
// prefix maps the Song names to the face and sets the DPI, and a run of
// this same program under them opens every page and window, saves its
// pictures to screenshots/legibility/ and checks them:
//   - no text's ink reaches its control's border (inside a label's frame,
//     inside a combo box's field);
//   - the display's three lines are three separate bands of ink;
//   - "﹢" and "﹦" on the display are at least half the ink size of "7".
// The prefix's own settings come back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/keypad_names.h"
#include "ui/program_fixture.h"
#include "namescore/namescore_names.h"
#include "screenshot.h"
#include "win32_handles.h"

#include <commctrl.h>

namespace {

using win32test::Capture;
using ui::Click;
using ui::kMain;
using win32test::Pixels;

struct Face {
  const wchar_t* name;
  const char* file;
};
// The test prefix's Song face (closest to SimSun), a taller serif face, and
// a sans face as tall as Microsoft YaHei, the fallback of a Windows without
// SimSun.
constexpr Face kFaces[] = {
    {L"AR PL SungtiL GB", "sungti"}, {L"Noto Serif CJK SC", "noto-serif"}, {L"Noto Sans CJK SC", "noto-sans"}};
constexpr int kDpis[] = {96, 120, 144, 192};
constexpr const wchar_t* kSongNames[] = {L"宋体", L"新宋体", L"SimSun", L"NSimSun"};
constexpr const char* kRunVariable = "QH_LEGIBILITY_RUN";

// ----- the prefix's settings ---------------------------------------------------

struct Value {
  HKEY root;
  const wchar_t* key;
  const wchar_t* name;
};

std::optional<std::vector<BYTE>> Read(const Value& v, DWORD& type) {
  HKEY k;
  if (RegOpenKeyExW(v.root, v.key, 0, KEY_READ, &k) != ERROR_SUCCESS) return std::nullopt;
  DWORD size = 0;
  std::optional<std::vector<BYTE>> out;
  if (RegQueryValueExW(k, v.name, nullptr, &type, nullptr, &size) == ERROR_SUCCESS) {
    std::vector<BYTE> data(size);
    if (RegQueryValueExW(k, v.name, nullptr, &type, data.data(), &size) == ERROR_SUCCESS) out = data;
  }
  RegCloseKey(k);
  return out;
}

void Write(const Value& v, DWORD type, const void* data, DWORD size) {
  HKEY k;
  ASSERT_EQ(RegCreateKeyExW(v.root, v.key, 0, nullptr, 0, KEY_WRITE, nullptr, &k, nullptr), ERROR_SUCCESS);
  RegSetValueExW(k, v.name, 0, type, static_cast<const BYTE*>(data), size);
  RegCloseKey(k);
}

void Remove(const Value& v) {
  HKEY k;
  if (RegOpenKeyExW(v.root, v.key, 0, KEY_WRITE, &k) != ERROR_SUCCESS) return;
  RegDeleteValueW(k, v.name);
  RegCloseKey(k);
}

// The values a run changes, put back as they were when it ends.
class PrefixSettings {
 public:
  PrefixSettings() {
    for (const wchar_t* song : kSongNames) values_.push_back({HKEY_CURRENT_USER, L"Software\\Wine\\Fonts\\Replacements", song});
    values_.push_back(kUserDpi);
    values_.push_back(kConfigDpi);
    for (const Value& v : values_) {
      DWORD type = 0;
      saved_.push_back({Read(v, type), type});
    }
  }
  ~PrefixSettings() {
    for (size_t i = 0; i < values_.size(); ++i) {
      if (saved_[i].first) {
        Write(values_[i], saved_[i].second, saved_[i].first->data(), static_cast<DWORD>(saved_[i].first->size()));
      } else {
        Remove(values_[i]);
      }
    }
  }
  void Set(const Face& face, int dpi) {
    const DWORD bytes = static_cast<DWORD>((wcslen(face.name) + 1) * sizeof(wchar_t));
    for (const wchar_t* song : kSongNames) {
      Write({HKEY_CURRENT_USER, L"Software\\Wine\\Fonts\\Replacements", song}, REG_SZ, face.name, bytes);
    }
    const DWORD pixels = static_cast<DWORD>(dpi);
    Write(kUserDpi, REG_DWORD, &pixels, sizeof pixels);
    Write(kConfigDpi, REG_DWORD, &pixels, sizeof pixels);
  }

 private:
  const Value kUserDpi{HKEY_CURRENT_USER, L"Control Panel\\Desktop", L"LogPixels"};
  const Value kConfigDpi{HKEY_CURRENT_CONFIG, L"Software\\Fonts", L"LogPixels"};
  std::vector<Value> values_;
  std::vector<std::pair<std::optional<std::vector<BYTE>>, DWORD>> saved_;
};

// This program again, running the one test below, with its output in a file.
DWORD RunSelf(const std::string& run, const std::wstring& output, std::string& printed) {
  wchar_t self[MAX_PATH];
  GetModuleFileNameW(nullptr, self, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(self) + L"\" --gtest_filter=LegibilityRun.OneFaceAndDpi";
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  HANDLE out = CreateFileW(output.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit, CREATE_ALWAYS, 0, nullptr);
  STARTUPINFOW si{};
  si.cb = sizeof si;
  si.dwFlags = STARTF_USESTDHANDLES;
  si.hStdOutput = out;
  si.hStdError = out;
  SetEnvironmentVariableA(kRunVariable, run.c_str());
  PROCESS_INFORMATION pi{};
  const BOOL started = CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &si, &pi);
  SetEnvironmentVariableA(kRunVariable, nullptr);
  CloseHandle(out);
  if (!started) return 9999;
  WaitForSingleObject(pi.hProcess, INFINITE);
  DWORD code = 9999;
  GetExitCodeProcess(pi.hProcess, &code);
  CloseHandle(pi.hThread);
  CloseHandle(pi.hProcess);
  std::ifstream in(std::filesystem::path(output), std::ios::binary);
  printed.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return code;
}

TEST(Legibility, EveryFaceAndDpi) {
  if (std::getenv(kRunVariable)) GTEST_SKIP() << "the run of one face and DPI";
  PrefixSettings prefix;
  for (size_t f = 0; f < std::size(kFaces); ++f) {
    for (int dpi : kDpis) {
      prefix.Set(kFaces[f], dpi);
      const std::string run = std::to_string(f) + " " + std::to_string(dpi);
      std::string printed;
      const std::wstring output = L"legibility-" + std::to_wstring(f) + L"-" + std::to_wstring(dpi) + L".txt";
      EXPECT_EQ(RunSelf(run, output, printed), 0u) << kFaces[f].file << " at " << dpi << " dpi:\n" << printed;
    }
  }
}

// ----- one face and DPI ----------------------------------------------------------

int Distance(std::uint32_t a, std::uint32_t b) {
  auto ch = [](std::uint32_t c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
  return std::abs(ch(a, 16) - ch(b, 16)) + std::abs(ch(a, 8) - ch(b, 8)) + std::abs(ch(a, 0) - ch(b, 0));
}

// Ink: a pixel clearly apart from the background.
constexpr int kInk = 90;

struct Box {
  int left, top, right, bottom;  // right and bottom excluded
};

std::uint32_t Background(const Pixels& p, const Box& b) {
  std::map<std::uint32_t, int> count;
  for (int y = b.top; y < b.bottom; ++y) {
    for (int x = b.left; x < b.right; ++x) ++count[p.At(x, y)];
  }
  return std::max_element(count.begin(), count.end(), [](auto& a, auto& c) { return a.second < c.second; })->first;
}

// Where the box's outermost ring has ink ("" where none; the top row left
// out where `top` is false).
std::string InkOnRing(const Pixels& p, const Box& b, bool top = true) {
  if (b.right - b.left < 3 || b.bottom - b.top < 3) return {};
  const std::uint32_t back = Background(p, b);
  std::ostringstream at;
  auto check = [&](int x, int y) {
    if (Distance(p.At(x, y), back) > kInk) at << " (" << x << "," << y << ")";
  };
  for (int x = b.left; x < b.right; ++x) {
    if (top) check(x, b.top);
    check(x, b.bottom - 1);
  }
  for (int y = b.top + 1; y < b.bottom - 1; ++y) {
    check(b.left, y);
    check(b.right - 1, y);
  }
  return at.str();
}

std::string Utf8(const std::wstring& text) {
  std::string out(static_cast<size_t>(text.size() * 3 + 1), '\0');
  const int n = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), out.data(),
                                    static_cast<int>(out.size()), nullptr, nullptr);
  out.resize(static_cast<size_t>(std::max(n, 0)));
  return out;
}

int Scaled(int pixels, int dpi) { return MulDiv(pixels, dpi, 96); }

// Labels with a gradient frame: the text's box is inside it.
int FrameOf(HWND control, int dpi) {
  for (const char* framed : {kDisplay, kScoreLabel, kGradeLabel, kVerdictLabel}) {
    if (tk::WindowExists(kMain) && control == tk::ControlHandle(kMain, framed)) return Scaled(5, dpi);
  }
  return 0;
}

// Every visible label and link of the window, and the field of every combo
// box: no ink on the border of the text's box.
void ExpectTextsInside(HWND window, int dpi, const std::string& where) {
  std::vector<HWND> children;
  EnumChildWindows(
      window,
      [](HWND child, LPARAM list) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(child);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&children));
  SetFocus(nullptr);
  for (HWND child : children) {
    if (!IsWindowVisible(child)) continue;
    wchar_t cls[32] = {};
    GetClassNameW(child, cls, 32);
    const std::wstring kind(cls);
    wchar_t text[512] = {};
    GetWindowTextW(child, text, 512);
    if (_wcsicmp(cls, L"Static") == 0) {
      if ((GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) == SS_ICON || !text[0]) continue;
      if (tk::WindowExists(kMain) && child == tk::ControlHandle(kMain, kDisplay)) continue;  // its own checks
      const Pixels p = Capture(child);
      const int frame = FrameOf(child, dpi);
      // A label may stand out past the window's client area; its box is
      // what the window shows of it.
      RECT parent;
      GetClientRect(window, &parent);
      POINT corner{parent.right, parent.bottom};
      MapWindowPoints(window, child, &corner, 1);
      const Box inner{frame, frame, std::min<int>(p.width, corner.x) - frame, std::min<int>(p.height, corner.y) - frame};
      EXPECT_EQ(InkOnRing(p, inner), "") << where << ": the ink of \"" << Utf8(text) << "\" reaches its border";
    } else if (_wcsicmp(cls, L"ComboBox") == 0) {
      COMBOBOXINFO info{};
      info.cbSize = sizeof info;
      GetComboBoxInfo(child, &info);
      const Pixels p = Capture(child);
      const Box field{info.rcItem.left, info.rcItem.top, info.rcItem.right, info.rcItem.bottom};
      EXPECT_EQ(InkOnRing(p, field), "") << where << ": the chosen item \"" << Utf8(text) << "\" is cut";
    }
  }
}

struct Blob {
  int left, top, right, bottom;
  int Size() const { return std::max(right - left, bottom - top); }
};

// The display's bands of ink from top to bottom, and in each the runs of
// columns with ink (one a character, as the characters stand apart).
std::vector<std::vector<Blob>> DisplayInk(const Pixels& p, const Box& b) {
  const std::uint32_t back = Background(p, b);
  auto ink = [&](int x, int y) { return Distance(p.At(x, y), back) > kInk; };
  std::vector<std::vector<Blob>> bands;
  int y = b.top;
  while (y < b.bottom) {
    auto rowHasInk = [&](int row) {
      for (int x = b.left; x < b.right; ++x) {
        if (ink(x, row)) return true;
      }
      return false;
    };
    if (!rowHasInk(y)) {
      ++y;
      continue;
    }
    const int top = y;
    while (y < b.bottom && rowHasInk(y)) ++y;
    const int bottom = y;
    std::vector<Blob> blobs;
    int x = b.left;
    while (x < b.right) {
      int first = -1, last = -1;
      for (int row = top; row < bottom; ++row) {
        if (ink(x, row)) {
          if (first < 0) first = row;
          last = row;
        }
      }
      if (first < 0) {
        ++x;
        continue;
      }
      Blob blob{x, first, x + 1, last + 1};
      for (++x; x < b.right; ++x) {
        bool any = false;
        for (int row = top; row < bottom; ++row) {
          if (ink(x, row)) {
            any = true;
            blob.top = std::min(blob.top, row);
            blob.bottom = std::max(blob.bottom, row + 1);
          }
        }
        if (!any) break;
        blob.right = x + 1;
      }
      blobs.push_back(blob);
    }
    bands.push_back(blobs);
  }
  return bands;
}

std::string ShotPath(const std::string& name) {
  const std::string folder = std::string(QH_SCREENSHOT_DIR) + "/legibility";
  CreateDirectoryA(folder.c_str(), nullptr);
  return folder + "/" + name + ".png";
}

// What identifies the face Windows gives for a name: its line metrics and
// the ink of one character (a replaced name keeps the name it was asked by).
std::vector<int> FaceMetrics(const wchar_t* name) {
  HDC dc = GetDC(nullptr);
  HFONT font = CreateFontW(-48, 0, 0, 0, FW_NORMAL, 0, 0, 0, GB2312_CHARSET, 0, 0, 0, 0, name);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  GLYPHMETRICS gm{};
  const MAT2 identity{{0, 1}, {0, 0}, {0, 0}, {0, 1}};
  GetGlyphOutlineW(dc, L'\u6C38', GGO_METRICS, &gm, 0, nullptr, &identity);
  SelectObject(dc, old);
  DeleteObject(font);
  ReleaseDC(nullptr, dc);
  return {tm.tmAscent, tm.tmDescent, tm.tmInternalLeading, tm.tmAveCharWidth, static_cast<int>(gm.gmBlackBoxX),
          static_cast<int>(gm.gmBlackBoxY), gm.gmptGlyphOrigin.x, gm.gmptGlyphOrigin.y};
}

using LegibilityRun = ui::ProgramTest;

TEST_F(LegibilityRun, OneFaceAndDpi) {
  const char* run = std::getenv(kRunVariable);
  if (!run) GTEST_SKIP() << "runs under EveryFaceAndDpi";
  size_t faceIndex = 0;
  int dpi = 0;
  std::istringstream(run) >> faceIndex >> dpi;
  ASSERT_LT(faceIndex, std::size(kFaces));
  const Face& face = kFaces[faceIndex];
  const std::string name = std::string(face.file) + "-" + std::to_string(dpi);

  // The prefix gives what this run is for.
  HDC screen = GetDC(nullptr);
  ASSERT_EQ(GetDeviceCaps(screen, LOGPIXELSX), dpi);
  ReleaseDC(nullptr, screen);
  ASSERT_EQ(FaceMetrics(L"宋体"), FaceMetrics(face.name)) << "宋体 is not drawn with this face";
  ASSERT_EQ(FaceMetrics(L"新宋体"), FaceMetrics(face.name)) << "新宋体 is not drawn with this face";

  // The display's three lines: "7", "﹢7" and "﹦14".
  for (const char* key : {"按钮7", kAddButton, "按钮7", kEqualsButton}) Click(kMain, key);
  const std::wstring shown = win32test::ShownText(kMain, kDisplay);
  ASSERT_NE(shown.find(L"\uFE62"), std::wstring::npos) << Utf8(shown);
  ASSERT_NE(shown.find(L"\uFE66"), std::wstring::npos) << Utf8(shown);
  {
    const Pixels p = Capture(tk::ControlHandle(kMain, kDisplay));
    const int frame = Scaled(5, dpi);
    const Box inner{frame, frame, p.width - frame, p.height - frame};
    // The last line whole; where a face's three lines cannot fit, the
    // first may run out at the top.
    EXPECT_EQ(InkOnRing(p, inner, false), "") << "the display's lines reach its frame";
    const auto bands = DisplayInk(p, inner);
    ASSERT_EQ(bands.size(), 3u) << "the display's three lines are not three separate lines";
    ASSERT_GE(bands[1].size(), 2u);
    ASSERT_GE(bands[2].size(), 2u);
    const int seven = bands[1].back().Size();
    EXPECT_GE(2 * bands[1].front().Size(), seven) << "\"﹢\" is drawn small";
    EXPECT_GE(2 * bands[2].front().Size(), seven) << "\"﹦\" is drawn small";
  }

  const char* pages[] = {"calculator", "converter", "namescore", "settings"};
  for (int page = 0; page < 4; ++page) {
    ui::ClickTab(ui::kMain, page);
    if (page == 1) {
      ui::Choose(kMain, "单位类型组合框", 0);
      ui::Choose(kMain, "输出单位组合框", 1);
    }
    if (page == 2) {
      ui::Type(kMain, kNameBox, "王");
      Click(kMain, kTestButton);
    }
    ExpectTextsInside(tk::WindowHandle(kMain), dpi, pages[page]);
    win32test::SaveScreenshot(tk::WindowHandle(kMain), ShotPath(name + "-" + pages[page]));
  }
  ui::ClickTab(ui::kMain, 3);
  const int d = dpi;
  ui::ClickIntoModal(ui::kMain, "帮助按钮", "HelpWindow", [d, name] {
    ExpectTextsInside(tk::WindowHandle("HelpWindow"), d, "HelpWindow");
    win32test::SaveScreenshot(tk::WindowHandle("HelpWindow"), ShotPath(name + "-help"));
    PostMessageW(tk::WindowHandle("HelpWindow"), WM_CLOSE, 0, 0);
  });
  ui::ClickIntoModal(ui::kMain, "关于按钮", "AboutWindow", [d, name] {
    ExpectTextsInside(tk::WindowHandle("AboutWindow"), d, "AboutWindow");
    win32test::SaveScreenshot(tk::WindowHandle("AboutWindow"), ShotPath(name + "-about"));
    PostMessageW(tk::WindowHandle("AboutWindow"), WM_CLOSE, 0, 0);
  });
  ui::ClickIntoModal(ui::kMain, "建议按钮", "FeedbackWindow", [d, name] {
    ExpectTextsInside(tk::WindowHandle("FeedbackWindow"), d, "FeedbackWindow");
    win32test::SaveScreenshot(tk::WindowHandle("FeedbackWindow"), ShotPath(name + "-feedback"));
    PostMessageW(tk::WindowHandle("FeedbackWindow"), WM_CLOSE, 0, 0);
  });
}

}  // namespace
