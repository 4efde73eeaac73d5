// The About window's mailbox link on the Qt side, as the user meets it:
// opened from the settings page of the real main window, driven with real
// Qt events (dialogs_fixture.h), drawn in an underlined font that fits its
// box. What the windows show, where their links go and how they open and
// close runs on both toolkits in tests/ui/dialogs_suite.cpp.
#include "dialogs_fixture.h"

using namespace dialogstest;

class DialogsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();

  void mailboxLinkFitsAndIsUnderlined();
};

void DialogsTest::initTestCase() { OpenProgramWindow(); }

void DialogsTest::cleanupTestCase() { tk::SetMessageBoxHook(nullptr); }

void DialogsTest::init() { gBoxes.clear(); }

void DialogsTest::cleanup() { CheckNoWindowOpen(); }

void DialogsTest::mailboxLinkFitsAndIsUnderlined() {
  bool linkFits = false, underlined = false;
  const bool closed = WhileOpen("AboutWindow", [] { OpenFromSettingsPage("关于按钮"); }, [&] {
    QWidget* link = Control("AboutWindow", "邮箱链接框");
    // As drawn: the link's ink ends before its right edge (a text too wide
    // for the box is drawn a little smaller, never cut).
    const QImage drawn = link->grab().toImage().convertToFormat(QImage::Format_RGB32);
    int inkRight = -1;
    for (int y = 0; y < drawn.height(); ++y)
      for (int x = 0; x < drawn.width(); ++x)
        if (qGray(drawn.pixel(x, y)) < qGray(drawn.pixel(0, 0)) * 3 / 4) inkRight = std::max(inkRight, x);
    linkFits = inkRight > drawn.width() / 2 && inkRight < drawn.width() - 1;
    underlined = link->font().underline();
    Click("AboutWindow", "关闭按钮");
  });
  QVERIFY(closed);
  QVERIFY2(linkFits, "the whole mailbox shows in its 96 pixels");
  QVERIFY2(underlined, "the mailbox is underlined");
  QVERIFY(gBoxes.empty());
}

int main(int argc, char** argv) {
  DialogsTest test;
  return RunWindowTests(test, argc, argv);
}

#include "dialogs_test.moc"
