// The Qt side of the toolkit's windows and services, through real widgets
// and real Qt events: the message box as Qt builds it, the looks Qt draws
// from the fonts and palette (the underlined hyperlink, the link-style
// button without a background), and a window closed inside its handler
// kept alive until the handler returns.
// The interface itself runs on both toolkits in tests/ui/.
#include "toolkit_fixture.h"

using namespace toolkittest;

class ToolkitWindowsTest : public QObject, ToolkitFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("toolkit_windows_tests"); }
  void init() { Open(); }
  void cleanup() { Close(); }

  void messageBoxShowsOneOkButton_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("icon");
    QTest::newRow("error") << 16 << static_cast<int>(QMessageBox::Critical);
    QTest::newRow("information") << 64 << static_cast<int>(QMessageBox::Information);
  }

  void messageBoxShowsOneOkButton() {
    QFETCH(int, kind);
    QFETCH(int, icon);
    QString title, text;
    int buttons = 0, shownIcon = -1;
    bool hasParent = true;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      title = box->windowTitle();
      text = box->text();
      buttons = static_cast<int>(box->buttons().size());
      shownIcon = static_cast<int>(box->icon());
      hasParent = box->parentWidget() != nullptr;
      QTest::keyClick(box, Qt::Key_Return);
    });
    tk::MessageBox(Gbk("请输入您的意见！\r\n第二行"), kind, Gbk("温馨提示"));
    QCOMPARE(title, QString::fromUtf8("温馨提示"));
    QCOMPARE(text, QString::fromUtf8("请输入您的意见！\n第二行"));
    QCOMPARE(buttons, 1);
    QCOMPARE(shownIcon, icon);
    QVERIFY(!hasParent);
  }

  // The hyperlink's underline comes from its font; the link-style button
  // draws no background of its own.
  void theLinkKindsLookLikeLinks() {
    using tk::ControlSpec;
    using tk::Kind;
    tk::WindowSpec layout = AuxWindowSpec();
    layout.controls.push_back(ControlSpec{.name = "邮箱链接框", .kind = Kind::Hyperlink, .left = 0, .top = 0,
                                        .width = 96, .height = 32, .text = "someone@example.com"});
    layout.controls.push_back(ControlSpec{.name = "联系按钮", .kind = Kind::ColourButton, .left = 0, .top = 50,
                                        .width = 90, .height = 30, .text = "QQ", .textColour = tk::Rgb{0, 96, 192},
                                        .hoverTextColour = tk::Rgb{0, 136, 255}, .linkStyle = true});
    bool checked = false;
    tk::OpenModal(layout, [&] {
      QTimer::singleShot(0, [&] {
        QVERIFY(tk::ControlWidget(kAux, "邮箱链接框")->font().underline());
        QWidget* link = tk::ControlWidget(kAux, "联系按钮");
        const QImage image = link->window()->grab().toImage();
        QCOMPARE(image.pixelColor(link->mapTo(link->window(), QPoint(1, 1))).rgb(),
                 link->window()->palette().color(QPalette::Window).rgb());
        checked = true;
        tk::CloseWindow(kAux);
      });
    });
    QVERIFY(checked);
  }

  void aWindowClosedInsideItsHandlerLivesUntilTheHandlerReturns() {
    bool existsAfterClose = true;
    QPointer<QWidget> window = tk::WindowWidget(kWin);
    bool aliveInHandler = false;
    tk::OnClick(kWin, "普通按钮", [&] {
      tk::WindowWidget(kWin)->close();  // as the user's close box does
      tk::PumpEvents();
      existsAfterClose = tk::WindowExists(kWin);
      aliveInHandler = !window.isNull();
    });
    QTest::mouseClick(W("普通按钮"), Qt::LeftButton);
    QVERIFY(!existsAfterClose);
    QVERIFY(aliveInHandler);  // destroyed only after the handler
    QVERIFY(!window.isNull());
    QTRY_VERIFY(window.isNull());
    tk::CreateWindow(TestWindowSpec());  // for cleanup()
  }
};

QTEST_MAIN(ToolkitWindowsTest)
#include "toolkit_windows_test.moc"
