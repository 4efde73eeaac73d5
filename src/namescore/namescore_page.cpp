#include "namescore/namescore_page.h"

#include <cstdint>

#include "core/gbk.h"
#include "core/main_window_name.h"
#include "core/number.h"
#include "core/text.h"
#include "namescore/namescore.h"
#include "namescore/namescore_names.h"
#include "toolkit/toolkit.h"

namespace {

std::string VerdictPlaceholder() { return Gbk("\r\n    评 价"); }

}  // namespace

void BindNameScorePage() {
  tk::OnClick(kMainWindow, kTestButton, RunNameScore);
  tk::OnTextChanged(kMainWindow, kNameBox, ResetNameScore);
}

void RunNameScore() {
  const Text name = RemoveSpaces(tk::GetText(kMainWindow, kNameBox));
  if (CompareText(name, "") == 0) {
    tk::MessageBox(Gbk("请输入您的姓名！"), tk::kInformationIcon, Gbk("温馨提示"));
    return;
  }

  // Disabling the name box and the button is the only guard against a second
  // start (or a changed name) while the count-up below lets events run.
  tk::SetEnabled(kMainWindow, kNameBox, false);
  tk::SetPosition(kMainWindow, kProgressBar, 0);
  tk::SetText(kMainWindow, kGradeLabel, Gbk("←残级→"));
  tk::SetText(kMainWindow, kScoreLabel, "0");
  tk::SetText(kMainWindow, kVerdictLabel, VerdictPlaceholder());
  tk::SetEnabled(kMainWindow, kTestButton, false);

  const std::int32_t score = NameScore(name);
  for (std::int32_t j = 1; j <= score; ++j) {
    tk::SetPosition(kMainWindow, kProgressBar, j);
    tk::SetText(kMainWindow, kScoreLabel, IntegerToText(j));
    tk::SetText(kMainWindow, kGradeLabel, ScoreGrade(j));
    tk::Sleep(100);
    tk::PumpEvents();
    // The pump may have run the closing of the main window. Its controls are
    // gone then and the program is ending: stop here, touch nothing and do not
    // beep, so the event loop can finish at once.
    if (!tk::WindowExists(kMainWindow)) return;
  }

  tk::SetText(kMainWindow, kVerdictLabel, ScoreVerdict(score));
  tk::Beep();
  tk::SetEnabled(kMainWindow, kTestButton, true);
  tk::SetEnabled(kMainWindow, kNameBox, true);
}

void ResetNameScore() {
  tk::SetText(kMainWindow, kScoreLabel, Gbk("分数"));
  tk::SetPosition(kMainWindow, kProgressBar, 0);
  tk::SetText(kMainWindow, kGradeLabel, Gbk("←等级→"));
  tk::SetText(kMainWindow, kVerdictLabel, VerdictPlaceholder());
}
