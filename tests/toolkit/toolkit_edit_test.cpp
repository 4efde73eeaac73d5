// The toolkit's edit boxes through real widgets and real Qt events: the
// input rules (byte limits, number modes, read-only), character handlers and
// text-changed events, and texts in and out byte for byte.
#include "toolkit_fixture.h"

using namespace toolkittest;

// Each slot runs on a freshly opened, active test window from the fixture, and Close clears any
// hooks set during the test.
class ToolkitEditTest : public QObject, ToolkitFixture {
  Q_OBJECT

 private slots:
  void initTestCase() { qhtest::InitialiseToolkit("toolkit_edit_tests"); }
  void init() { Open(); }
  void cleanup() { Close(); }

  // ----- edit boxes ---------------------------------------------------------------

  void maximumLengthCountsGbkBytes_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    // The rows imply a 10-byte limit on 字节框: twelve typed letters keep ten, and of seven committed
    // Chinese characters only the first five fit, at two bytes each.
    QTest::newRow("typed ASCII") << u("") << 0 << u("type") << u("abcdefghijkl") << u("abcdefghij");
    QTest::newRow("input method, Chinese") << u("") << 0 << u("commit") << u("青禾计算器测试") << u("青禾计算器");
    // 3 bytes plus 青禾计 at two each makes 9; 算 would make 11, so it and everything after it are
    // dropped.
    QTest::newRow("a Chinese char needs two bytes") << u("abc") << 3 << u("commit") << u("青禾计算器") << u("abc青禾计");
    // Eight letters leave room for 中 at the caret, making 10 bytes; 文 would make 12, and the
    // letters after the caret stay where they were.
    QTest::newRow("inserted in the middle") << u("abcdefgh") << 2 << u("commit") << u("中文") << u("ab中cdefgh");
    QTest::newRow("pasted") << u("") << 0 << u("paste") << u("1234567890123") << u("1234567890");
    QTest::newRow("pasted into a full box") << u("0123456789") << 10 << u("paste") << u("x") << u("0123456789");
    // Five Chinese characters already fill the 10 bytes, so even a one-byte letter is refused.
    QTest::newRow("typed into a full box") << u("一二三四五") << 5 << u("type") << u("a") << u("一二三四五");
  }

  void maximumLengthCountsGbkBytes() {
    QFETCH(QString, before);
    QFETCH(int, caret);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, after);
    auto* edit = qobject_cast<QLineEdit*>(W("字节框"));
    QVERIFY(edit);
    // The starting text is written through the toolkit, as the program would write it, and the
    // caret is placed afterwards.
    tk::SetText(kWin, "字节框", tk::GbkFromQString(before));
    edit->setCursorPosition(caret);
    Focus(edit);
    if (how == "type") QTest::keyClicks(edit, input);
    if (how == "commit") Commit(edit, input);
    if (how == "paste") Paste(edit, input);
    QCOMPARE(edit->text(), after);
    // The widget and the program's GBK read must agree, so the text is cut in the widget itself,
    // not only when read.
    QCOMPARE(tk::GetText(kWin, "字节框"), tk::GbkFromQString(after));
  }

  // Writes from the program bypass both the byte limit (14 bytes in a 10-byte box) and the integer
  // filter that would drop '.' and 'e'.
  void programWritesAreNotCut() {
    tk::SetText(kWin, "字节框", "12345678901234");
    QCOMPARE(tk::GetText(kWin, "字节框"), std::string("12345678901234"));
    tk::SetText(kWin, "整数框", "1.5e3");
    QCOMPARE(tk::GetText(kWin, "整数框"), std::string("1.5e3"));
  }

  void numericInputModes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("after");
    auto u = [](const char* s) { return QString::fromUtf8(s); };
    // Integer mode keeps digits and '-' only: from 1a-2.b3 the letters and the '.' go, leaving
    // 1-23.
    QTest::newRow("integer, typed") << u("整数框") << u("type") << u("1a-2.b3") << u("1-23");
    QTest::newRow("integer, pasted") << u("整数框") << u("paste") << u("x4-5.6y") << u("4-56");
    // Only ASCII digits count: the full-width １ and 三 are dropped from the committed text, leaving
    // 2-.
    QTest::newRow("integer, input method") << u("整数框") << u("commit") << u("１2三-") << u("2-");
    QTest::newRow("decimal, typed") << u("小数框") << u("type") << u("1a-2.b3") << u("1-2.3");
    QTest::newRow("decimal, pasted") << u("小数框") << u("paste") << u("x4-5.6y") << u("4-5.6");
    // The minus is not limited to the front, and a repeated '-' or '.' is not refused, so 5-.- is
    // kept whole.
    QTest::newRow("decimal, minus anywhere") << u("小数框") << u("type") << u("5-.-") << u("5-.-");
    QTest::newRow("normal box takes anything") << u("字符框") << u("type") << u("a-1.b") << u("a-1.b");
  }

  void numericInputModes() {
    QFETCH(QString, box);
    QFETCH(QString, how);
    QFETCH(QString, input);
    QFETCH(QString, after);
    const QByteArray name = box.toUtf8();
    auto* edit = qobject_cast<QLineEdit*>(W(name.constData()));
    QVERIFY(edit);
    Focus(edit);
    if (how == "type") QTest::keyClicks(edit, input);
    if (how == "commit") Commit(edit, input);
    if (how == "paste") Paste(edit, input);
    QCOMPARE(edit->text(), after);
  }

  void backspaceAlwaysPasses() {
    auto* edit = qobject_cast<QLineEdit*>(W("整数框"));
    Focus(edit);
    QTest::keyClicks(edit, "123");
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("12"));
  }

  void readOnlyBoxTakesNoTyping() {
    auto* edit = qobject_cast<QLineEdit*>(W("只读框"));
    tk::SetText(kWin, "只读框", "42");
    Focus(edit);
    QTest::keyClicks(edit, "abc");
    QTest::keyClick(edit, Qt::Key_Backspace);
    // Read-only covers deletion too: neither the letters nor Backspace changed the 42 the program
    // wrote.
    QCOMPARE(tk::GetText(kWin, "只读框"), std::string("42"));
  }

  // 0 discards the character, another value replaces it, no answer lets it
  // through; pasted text does not pass the handler.
  void characterHandlerAnswers() {
    std::vector<int> seen;
    tk::OnChar(kWin, "字符框", [&](int c) -> std::optional<int> {
      seen.push_back(c);
      if (c == 'x') return 0;
      if (c == 'y') return 'z';
      if (c == 'c') return 0xD6D0;  // 中 in GBK
      return std::nullopt;
    });
    auto* edit = qobject_cast<QLineEdit*>(W("字符框"));
    Focus(edit);
    // Typed a passes, x is discarded, y becomes z, and c becomes 中 through its GBK code, so the
    // box shows az中b.
    QTest::keyClicks(edit, "axycb");
    QCOMPARE(edit->text(), QString::fromUtf8("az中b"));
    // Backspace reaches the handler as code 8 and, unanswered, deletes the b.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QString::fromUtf8("az中"));
    // Committed characters go through the handler one by one, x dropped and y replaced; 文 arrives
    // as its two-byte GBK code 0xCEC4.
    Commit(edit, QString::fromUtf8("xy文"));
    QCOMPARE(edit->text(), QString::fromUtf8("az中z文"));
    // Pasted xyc is inserted untouched and adds nothing to seen.
    Paste(edit, QStringLiteral("xyc"));
    QCOMPARE(edit->text(), QString::fromUtf8("az中z文xyc"));
    QCOMPARE(seen, (std::vector<int>{'a', 'x', 'y', 'c', 'b', 8, 'x', 'y', 0xCEC4}));
  }

  void ctrlLetterReachesTheHandlerAsAControlCharacter() {
    std::vector<int> seen;
    tk::OnChar(kWin, "字符框", [&](int c) -> std::optional<int> {
      seen.push_back(c);
      return std::nullopt;
    });
    auto* edit = qobject_cast<QLineEdit*>(W("字符框"));
    Focus(edit);
    QApplication::clipboard()->setText(QStringLiteral("12"));
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), QStringLiteral("12"));
    // Ctrl+V reaches the handler as control character 22 and, with no answer, the paste still
    // happens.
    QCOMPARE(seen, (std::vector<int>{22}));
  }

  void textChangedOnTypingAndOnWrites() {
    std::vector<std::string> changes;
    tk::OnTextChanged(kWin, "多行框", [&] { changes.push_back(tk::EventSource() + ":" + tk::GetText(kWin, "多行框")); });
    // The program's own write raises the event too, with the box as the event source, which is
    // what the first recorded change shows.
    tk::SetText(kWin, "多行框", "a\r\nb");
    QCOMPARE(tk::GetText(kWin, "多行框"), std::string("a\r\nb"));
    auto* edit = qobject_cast<QPlainTextEdit*>(W("多行框"));
    Focus(edit);
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_C);
    // Return typed in the widget is read back as \r\n, matching the line break the program wrote.
    QCOMPARE(tk::GetText(kWin, "多行框"), std::string("a\r\nb\r\nc"));
    QCOMPARE(changes.front(), std::string("多行框:a\r\nb"));
    QCOMPARE(changes.back(), std::string("多行框:a\r\nb\r\nc"));
  }

  // ----- texts in and out -----------------------------------------------------------

  void textsComeBackByteForByte_data() {
    QTest::addColumn<QByteArray>("control");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray cut("\xD6\xD0\xCE", 3);  // 中 and half of a second character
    QTest::newRow("label, line breaks") << QByteArray("标签") << QByteArray(Gbk("7\r\n ∧(2)\r\n≈49.00").c_str());
    QTest::newRow("label, cut character") << QByteArray("标签") << cut;
    // A lone CR comes back as it was rather than as a \r\n pair.
    QTest::newRow("label, lone CR") << QByteArray("标签") << QByteArray("a\rb");
    QTest::newRow("edit, cut character") << QByteArray("字符框") << cut;
    QTest::newRow("edit, Chinese") << QByteArray("字符框") << QByteArray(Gbk("千米").c_str());
    QTest::newRow("button caption") << QByteArray("普通按钮") << QByteArray(Gbk("开始测试").c_str());
    QTest::newRow("multi-line edit") << QByteArray("多行框") << QByteArray(Gbk("2千米\r\n500米").c_str());
  }

  void textsComeBackByteForByte() {
    QFETCH(QByteArray, control);
    QFETCH(QByteArray, bytes);
    const std::string written = bytes.toStdString();
    tk::SetText(kWin, control.constData(), written);
    const std::string read = tk::GetText(kWin, control.constData());
    // On failure both sides are printed as hex, since the bytes need not be valid GBK.
    QVERIFY2(read == written, qPrintable(Hex(read) + " != " + Hex(written)));
  }

  void labelShowsTheDecodedText() {
    tk::SetText(kWin, "标签", Gbk("7\r\n ∧(2)"));
    // The widget shows each \r\n as a single \n, while GetText still gives back the bytes written,
    // as the byte-for-byte rows check.
    QCOMPARE(qobject_cast<QLabel*>(W("标签"))->text(), QString::fromUtf8("7\n ∧(2)"));
  }
};

QTEST_MAIN(ToolkitEditTest)
#include "toolkit_edit_test.moc"
