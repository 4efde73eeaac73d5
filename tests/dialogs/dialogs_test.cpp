// The About and Feedback windows' links on the Qt side, as the user meets
// them: opened from the settings page of the real main window, driven with
// real Qt events (dialogs_fixture.h). The links are caught where Qt hands
// them to the desktop; the mailbox link is drawn in an underlined font that
// fits its box. What the windows show and how they open and close runs on
// both toolkits in tests/ui/dialogs_suite.cpp.
#include "dialogs_fixture.h"

using namespace windowstest;

namespace {

// Catches links handed to the desktop.
class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void handle(const QUrl& url) { urls << url; }
};

}  // namespace

class WindowsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void cleanupTestCase();

  void mailboxLinkFitsIsUnderlinedAndOpensAMailToTheTeam();
  void contactLinkGoesToTheBrowserAndTheWindowStays();

 private:
  UrlCatcher catcher_;
};

void WindowsTest::initTestCase() {
  OpenProgramWindow();
  QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher_, "handle");
  QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher_, "handle");
  QDesktopServices::setUrlHandler(QStringLiteral("http"), &catcher_, "handle");
}

void WindowsTest::cleanupTestCase() {
  for (const char* scheme : {"mailto", "https", "http"}) QDesktopServices::unsetUrlHandler(Q(scheme));
  tk::SetMessageBoxHook(nullptr);
}

void WindowsTest::init() {
  gBoxes.clear();
  catcher_.urls.clear();
}

void WindowsTest::cleanup() { CheckNoWindowOpen(); }

void WindowsTest::mailboxLinkFitsIsUnderlinedAndOpensAMailToTheTeam() {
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
    Click("AboutWindow", "邮箱链接框");
    Click("AboutWindow", "关闭按钮");
  });
  QVERIFY(closed);
  QVERIFY2(linkFits, "the whole mailbox shows in its 96 pixels");
  QVERIFY2(underlined, "the mailbox is underlined");
  QCOMPARE(catcher_.urls, QList<QUrl>{QUrl(QStringLiteral("mailto:dev@qh.example"))});
}

void WindowsTest::contactLinkGoesToTheBrowserAndTheWindowStays() {
  bool stayed = false;
  const bool closed = WhileOpen("FeedbackWindow", [] { OpenFromSettingsPage("建议按钮"); }, [&] {
    Click("FeedbackWindow", "联系按钮");
    QCoreApplication::processEvents();
    stayed = tk::WindowExists("FeedbackWindow");
    Click("FeedbackWindow", "关闭按钮");
  });
  QVERIFY(closed);
  QVERIFY(stayed);
  QCOMPARE(catcher_.urls.size(), 1);
  const QUrl url = catcher_.urls.front();
  QCOMPARE(url.toString(), Q(kContactLink));
  const QString key = QUrlQuery(url).queryItemValue(QStringLiteral("IDKEY"));
  QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-fA-F]{48}$")).match(key).hasMatch(), qPrintable(key));
  QVERIFY(gBoxes.empty());
}

int main(int argc, char** argv) {
  WindowsTest test;
  return RunWindowTests(test, argc, argv);
}

#include "dialogs_test.moc"
