// The toolkit through real widgets and real Qt events: combo boxes, enabled
// state and positions, unknown names, message boxes, the services (sleep,
// beep, opening a link), the auxiliary kinds and modal windows.
#include "toolkit_fixture.h"

using namespace toolkittest;

class UrlCatcher : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> urls;
 public slots:
  void Open(const QUrl& url) { urls << url; }
};

class ToolkitWindowsTest : public QObject, ToolkitFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("toolkit_windows_tests"); }
  void init() { Open(); }
  void cleanup() { Close(); }

  // ----- combo boxes -------------------------------------------------------------------

  void comboItems() {
    std::vector<std::string> selected;
    tk::OnListSelected(kWin, "列表框", [&] { selected.push_back(tk::EventSource() + ":" + tk::GetText(kWin, "列表框")); });
    QCOMPARE(tk::ComboInsert(kWin, "列表框", 0, Gbk("长度")), 0);
    QCOMPARE(tk::GetSelection(kWin, "列表框"), -1);  // no selection after filling
    QCOMPARE(tk::GetText(kWin, "列表框"), std::string());
    QCOMPARE(tk::ComboInsert(kWin, "列表框", 1, Gbk("时间")), 1);
    QCOMPARE(tk::ComboInsert(kWin, "列表框", 0, Gbk("面积")), 0);
    QCOMPARE(tk::ComboInsert(kWin, "列表框", -1, "x"), -1);
    QCOMPARE(tk::ComboInsert(kWin, "列表框", 9, "x"), -1);
    QCOMPARE(tk::ComboCount(kWin, "列表框"), 3);
    QVERIFY(selected.empty());

    tk::SetSelection(kWin, "列表框", 2);
    QCOMPARE(tk::GetSelection(kWin, "列表框"), 2);
    QCOMPARE(tk::GetText(kWin, "列表框"), Gbk("时间"));
    tk::SetSelection(kWin, "列表框", 7);
    QCOMPARE(tk::GetSelection(kWin, "列表框"), -1);
    QCOMPARE(selected, (std::vector<std::string>{"列表框:" + Gbk("时间")}));

    // The user's choice from the keyboard.
    auto* combo = qobject_cast<QComboBox*>(W("列表框"));
    tk::SetSelection(kWin, "列表框", 0);
    Focus(combo);
    QTest::keyClick(combo, Qt::Key_Down);
    QCOMPARE(tk::GetSelection(kWin, "列表框"), 1);
    QCOMPARE(selected.back(), "列表框:" + Gbk("长度"));

    tk::ComboClear(kWin, "列表框");
    QCOMPARE(tk::ComboCount(kWin, "列表框"), 0);
    QCOMPARE(tk::GetSelection(kWin, "列表框"), -1);
    QCOMPARE(tk::GetText(kWin, "列表框"), std::string());
  }

  // ----- other properties ----------------------------------------------------------------

  void enabledAndPosition() {
    tk::OnClick(kWin, "普通按钮", [this] { ++clicks_; });
    tk::SetEnabled(kWin, "普通按钮", false);
    QVERIFY(!tk::IsEnabled(kWin, "普通按钮"));
    QTest::mouseClick(W("普通按钮"), Qt::LeftButton);
    QCOMPARE(clicks_, 0);
    tk::SetEnabled(kWin, "普通按钮", true);
    QVERIFY(tk::IsEnabled(kWin, "普通按钮"));
    QTest::mouseClick(W("普通按钮"), Qt::LeftButton);
    QCOMPARE(clicks_, 1);

    for (auto [in, out] : {std::pair{40, 40}, {100, 100}, {150, 100}, {-5, 0}}) {
      tk::SetPosition(kWin, "进度条", in);
      QCOMPARE(tk::GetPosition(kWin, "进度条"), out);
      QCOMPARE(qobject_cast<QProgressBar*>(W("进度条"))->value(), out);
    }
  }

  void unknownNamesAreHarmless() {
    tk::SetText("NoSuchWindow", "标签", "x");
    QCOMPARE(tk::GetText("NoSuchWindow", "标签"), std::string());
    QCOMPARE(tk::GetText(kWin, "不存在"), std::string());
    QCOMPARE(tk::GetSelection(kWin, "标签"), -1);
    QCOMPARE(tk::ComboInsert(kWin, "标签", 0, "x"), -1);
    QVERIFY(!tk::WindowExists("NoSuchWindow"));
  }

  // ----- services ------------------------------------------------------------------------------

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

  void messageBoxHookRecords() {
    std::vector<tk::MessageBoxRecord> boxes;
    tk::SetMessageBoxHook([&](const tk::MessageBoxRecord& r) { boxes.push_back(r); });
    tk::MessageBox(Gbk("错"), 16, Gbk("错误提示"));
    QCOMPARE(boxes.size(), std::size_t{1});
    QCOMPARE(boxes[0].text, Gbk("错"));
    QCOMPARE(boxes[0].title, Gbk("错误提示"));
    QCOMPARE(boxes[0].kind, 16);
  }

  void sleepBeepAndUrl() {
    // A negative count and the tests' override of 0 return at once (a wait
    // of days would end the suite at its CTest time-out).
    tk::Sleep(-1000);
    tk::SetSleepOverride(0);
    tk::Sleep(60000);
    tk::SetSleepOverride(std::nullopt);
    QElapsedTimer t;
    t.start();
    tk::Sleep(30);
    QVERIFY(t.elapsed() >= 29);

    int beeps = 0;
    tk::SetBeepHook([&] { ++beeps; });
    tk::Beep();
    QCOMPARE(beeps, 1);

    UrlCatcher catcher;
    QDesktopServices::setUrlHandler(QStringLiteral("mailto"), &catcher, "Open");
    tk::OpenUrl("mailto:someone@example.com");
    QDesktopServices::unsetUrlHandler(QStringLiteral("mailto"));
    QCOMPARE(catcher.urls.size(), 1);
    QCOMPARE(catcher.urls[0].toString(), QStringLiteral("mailto:someone@example.com"));
  }

  // The kinds the auxiliary windows use: hyperlink, picture box, list view,
  // a link-style colour button and transparent labels.
  void auxiliaryKinds() {
    using tk::ControlSpec;
    using tk::Kind;
    tk::WindowSpec layout = AuxWindowSpec();
    layout.controls.push_back(ControlSpec{.name = "邮箱链接框", .kind = Kind::Hyperlink, .left = 0, .top = 0,
                                        .width = 96, .height = 32, .text = "someone@example.com"});
    layout.controls.push_back(ControlSpec{.name = "图标图片框", .kind = Kind::Picture, .left = 100, .top = 0,
                                        .width = 48, .height = 48});
    layout.controls.push_back(ControlSpec{.name = "联系按钮", .kind = Kind::ColourButton, .left = 0, .top = 50,
                                        .width = 90, .height = 30, .text = "QQ", .textColour = tk::Rgb{0, 96, 192},
                                        .hoverTextColour = tk::Rgb{0, 136, 255}, .linkStyle = true});
    layout.controls.push_back(ControlSpec{.name = "热键列表框", .kind = Kind::ListView, .left = 0, .top = 0,
                                        .width = 200, .height = 50,
                                        .columns = {{"对象", 120}, {"按键", 130}},
                                        .rows = {{"清除数据（AC）", "退出键（Ecs）"}, {"π", "P键"}}});
    std::vector<std::string> clicked;
    bool checked = false;
    tk::OpenModal(layout, [&] {
      tk::OnClick(kAux, "邮箱链接框", [&] { clicked.push_back(tk::EventSource()); });
      tk::OnClick(kAux, "联系按钮", [&] { clicked.push_back(tk::EventSource()); });
      QTimer::singleShot(0, [&] {
        QTest::mouseClick(tk::ControlWidget(kAux, "邮箱链接框"), Qt::LeftButton);
        QTest::mouseClick(tk::ControlWidget(kAux, "联系按钮"), Qt::LeftButton);
        QCOMPARE(tk::GetText(kAux, "邮箱链接框"), std::string("someone@example.com"));
        QCOMPARE(tk::ControlWidget(kAux, "邮箱链接框")->cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(tk::ControlWidget(kAux, "邮箱链接框")->font().underline());
        QCOMPARE(tk::ControlWidget(kAux, "联系按钮")->cursor().shape(), Qt::PointingHandCursor);
        auto* picture = qobject_cast<QLabel*>(tk::ControlWidget(kAux, "图标图片框"));
        QVERIFY(picture);
        QCOMPARE(picture->pixmap().size(), QSize(48, 48));
        auto* list = qobject_cast<QTreeWidget*>(tk::ControlWidget(kAux, "热键列表框"));
        QVERIFY(list);
        QCOMPARE(list->headerItem()->text(0), QString::fromUtf8("对象"));
        QCOMPARE(list->headerItem()->text(1), QString::fromUtf8("按键"));
        QCOMPARE(list->columnWidth(0), 120);
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(0), QString::fromUtf8("清除数据（AC）"));
        QCOMPARE(list->topLevelItem(0)->text(1), QString::fromUtf8("退出键（Ecs）"));
        // The link button draws no background of its own.
        QWidget* link = tk::ControlWidget(kAux, "联系按钮");
        const QImage image = link->window()->grab().toImage();
        QCOMPARE(image.pixelColor(link->mapTo(link->window(), QPoint(1, 1))).rgb(),
                 link->window()->palette().color(QPalette::Window).rgb());
        checked = true;
        tk::CloseWindow(kAux);
      });
    });
    QVERIFY(checked);
    QCOMPARE(clicked, (std::vector<std::string>{"邮箱链接框", "联系按钮"}));
  }

  // ----- windows -----------------------------------------------------------------------------

  void modalWindowBlocksTheOthersAndIsGoneWhenClosed() {
    int mainClicks = 0;
    tk::OnClick(kWin, "普通按钮", [&] { ++mainClicks; });
    QPointer<QWidget> aux;
    bool existedWhileOpen = false, existsAfterClose = true, modal = false;
    Qt::WindowFlags flags;
    QSize size;
    tk::OpenModal(AuxWindowSpec(), [&] {
      tk::OnClick(kAux, "关闭按钮", [&] {
        tk::CloseWindow(kAux);
        existsAfterClose = tk::WindowExists(kAux);
      });
      QTimer::singleShot(0, [&] {
        aux = tk::WindowWidget(kAux);
        existedWhileOpen = tk::WindowExists(kAux);
        if (!aux) return;
        modal = aux->isModal();
        flags = aux->windowFlags();
        size = aux->size();
        // A click through the window system, as a user's click arrives.
        QWidget* button = W("普通按钮");
        QTest::mouseClick(button->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          button->mapTo(button->window(), QPoint(5, 5)));
        QTest::mouseClick(tk::ControlWidget(kAux, "关闭按钮"), Qt::LeftButton);
      });
    });
    // OpenModal returns once the window has been destroyed.
    QVERIFY(existedWhileOpen);
    QVERIFY(!existsAfterClose);
    QVERIFY(aux.isNull());
    QVERIFY(modal);
    QCOMPARE(size, QSize(200, 100));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(mainClicks, 0);
    // The main window takes clicks again.
    QTest::mouseClick(W("普通按钮"), Qt::LeftButton);
    QCOMPARE(mainClicks, 1);
  }

  void escapeClosesAnAuxiliaryWindow() {
    bool gone = false;
    tk::OpenModal(AuxWindowSpec(), [&] {
      QTimer::singleShot(0, [&] {
        QWidget* edit = tk::ControlWidget(kAux, "意见编辑框");
        if (!edit) return;
        edit->setFocus();
        QTest::keyClick(edit, Qt::Key_Escape);
        gone = !tk::WindowExists(kAux);
      });
    });
    QVERIFY(gone);
  }

  void aWindowClosedInsideItsHandlerIsGoneAtOnce() {
    bool existsAfterClose = true;
    QPointer<QWidget> window = tk::WindowWidget(kWin);
    tk::OnClick(kWin, "普通按钮", [&] {
      tk::WindowWidget(kWin)->close();  // as the user's close box does
      tk::PumpEvents();
      existsAfterClose = tk::WindowExists(kWin);
      tk::SetText(kWin, "标签", "late");  // dropped quietly
    });
    QTest::mouseClick(W("普通按钮"), Qt::LeftButton);
    QVERIFY(!existsAfterClose);
    QVERIFY(!window.isNull());  // destroyed only after the handler
    QTRY_VERIFY(window.isNull());
    tk::CreateWindow(TestWindowSpec());  // for cleanup()
  }
};

QTEST_MAIN(ToolkitWindowsTest)
#include "toolkit_windows_test.moc"
