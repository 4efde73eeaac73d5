// Building a window and its controls from its layout table, and showing it.
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTreeWidget>

#include "toolkit/qt/accessible.h"
#include "toolkit/qt/fonts.h"
#include "toolkit/qt/gbk_plain_edit.h"
#include "toolkit/qt/gbk_qt.h"
#include "toolkit/qt/state.h"
#include "toolkit/qt/widgets.h"

namespace tk::detail {

namespace {

// Tabs with a narrow margin around their titles, so that the four pages of
// the main window show all their tabs in its 248-pixel strip without scroll
// arrows.
class CompactTabStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  // PM_TabBarTabHSpace is the horizontal padding inside a tab; every other metric comes from the
  // base style.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    if (metric == PM_TabBarTabHSpace) return 8;
    return QProxyStyle::pixelMetric(metric, option, widget);
  }
};

// Signal handlers capture `c` by reference. The Control lives behind a unique_ptr that Window
// moves into `controls`, so its address stays valid after the move.
QWidget* MakeWidget(Control& c, const ControlSpec& layout, QWidget* parent) {
  QWidget* w = nullptr;
  switch (layout.kind) {
    case Kind::Label: {
      auto* l = new TkLabel(parent);
      l->setTextFormat(Qt::PlainText);
      if (layout.textColour) l->textColour = ToQColor(*layout.textColour);
      if (layout.background) l->background = ToQColor(*layout.background);
      // Maps Align to Qt's horizontal alignment flag, with Left as the fallback.
      l->hAlign = layout.align == Align::Center  ? Qt::AlignHCenter
                  : layout.align == Align::Right ? Qt::AlignRight
                                               : Qt::AlignLeft;
      l->vcenter = layout.vcenter;
      l->wordWrap = layout.wordWrap;
      l->transparent = layout.transparent;
      l->raised = layout.raised;
      l->frame = layout.frame;
      w = l;
      break;
    }
    case Kind::Edit: {
      if (layout.multiline) {
        auto* e = new TkPlainTextEdit(parent);
        e->setReadOnly(layout.input == Input::ReadOnly);
        e->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        e->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        e->setVerticalScrollBarPolicy(layout.vscroll ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        // With this set, Tab moves the focus on instead of inserting a tab character.
        e->setTabChangesFocus(true);
        QObject::connect(e, &QPlainTextEdit::textChanged, [&c] { DispatchChanged(c); });
        w = e;
      } else {
        auto* e = new QLineEdit(parent);
        e->setReadOnly(layout.input == Input::ReadOnly);
        // Every box the user can type into keeps out the characters the
        // program cannot store, whatever its input mode.
        if (layout.input != Input::ReadOnly) {
          // The validator is parented to the edit, so it is deleted with it; c.validator keeps a
          // pointer to it.
          c.validator = new GbkInputValidator(layout.input, layout.maxBytes, e);
          e->setValidator(c.validator);
        }
        QObject::connect(e, &QLineEdit::textChanged, [&c] { DispatchChanged(c); });
        w = e;
      }
      // Both edit kinds get a white base, and their text colour comes from the row or is black.
      QPalette pal = w->palette();
      pal.setColor(QPalette::Base, Qt::white);
      pal.setColor(QPalette::Text, layout.textColour ? ToQColor(*layout.textColour) : QColor(Qt::black));
      w->setPalette(pal);
      break;
    }
    case Kind::Combo: {
      auto* combo = new QComboBox(parent);
      combo->setEditable(false);
      combo->setInsertPolicy(QComboBox::NoInsert);
      // activated is emitted only when the user picks an item, not when the program sets the
      // index, so selection handlers run only for user choices.
      QObject::connect(combo, &QComboBox::activated, [&c](int) { DispatchSelected(c); });
      w = combo;
      break;
    }
    case Kind::Button: {
      auto* b = new QPushButton(parent);
      // With auto-default off, Enter in the window does not press this button.
      b->setAutoDefault(false);
      b->setDefault(false);
      // StrongFocus lets Tab reach the button, so ChainInReadingOrder keeps it in the chain.
      b->setFocusPolicy(Qt::StrongFocus);
      QObject::connect(b, &QPushButton::clicked, [&c] { DispatchClick(c); });
      w = b;
      break;
    }
    case Kind::ColourButton: {
      auto* b = new TkColourButton(parent);
      b->setAutoDefault(false);
      b->setDefault(false);
      b->setFlat(true);
      // WA_Hover makes the widget receive hover events, which the hover colours need.
      b->setAttribute(Qt::WA_Hover);
      b->setFocusPolicy(Qt::StrongFocus);
      b->linkStyle = layout.linkStyle;
      if (layout.textColour) b->textColour = ToQColor(*layout.textColour);
      if (layout.background) b->background = ToQColor(*layout.background);
      if (layout.hoverBackground) b->hoverBackground = ToQColor(*layout.hoverBackground);
      if (layout.hoverTextColour) b->hoverTextColour = ToQColor(*layout.hoverTextColour);
      if (layout.linkStyle) b->setCursor(Qt::PointingHandCursor);
      QObject::connect(b, &QPushButton::clicked, [&c] { DispatchClick(c); });
      w = b;
      break;
    }
    case Kind::ProgressBar: {
      auto* p = new TkProgressBar(parent);
      // A 0–100 range makes the value a percentage.
      p->setRange(0, 100);
      p->setValue(0);
      p->setTextVisible(false);
      w = p;
      break;
    }
    case Kind::Hyperlink: {
      auto* l = new TkHyperlink(parent);
      QPalette pal = l->palette();
      pal.setColor(QPalette::WindowText, layout.textColour ? ToQColor(*layout.textColour) : QColor(0, 0, 255));
      l->setPalette(pal);
      QFont underlined = l->font();
      underlined.setUnderline(true);
      l->setFont(underlined);
      l->setTextFormat(Qt::PlainText);
      l->setCursor(Qt::PointingHandCursor);
      l->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      l->onClick = [&c] { DispatchClick(c); };
      w = l;
      break;
    }
    case Kind::Picture: {
      auto* l = new QLabel(parent);
      // The picture is the application's window icon, rendered at the row's width and height.
      l->setPixmap(QApplication::windowIcon().pixmap(QSize(layout.width, layout.height)));
      l->setAlignment(Qt::AlignCenter);
      w = l;
      break;
    }
    case Kind::ListView: {
      auto* t = new QTreeWidget(parent);
      t->setRootIsDecorated(false);
      t->setUniformRowHeights(true);
      t->setSelectionMode(QAbstractItemView::SingleSelection);
      t->setEditTriggers(QAbstractItemView::NoEditTriggers);
      t->setItemDelegate(new DrawnTextDelegate(t));
      // Column count and widths come from the row's columns; each entry of `rows` becomes one
      // top-level item.
      t->setColumnCount(static_cast<int>(layout.columns.size()));
      QStringList titles;
      for (const ListColumn& col : layout.columns) titles << DesignText(col.title);
      t->setHeaderLabels(titles);
      // Report view columns keep the widths the table gives; the last one
      // is not stretched to the view's edge.
      t->header()->setStretchLastSection(false);
      for (int i = 0; i < static_cast<int>(layout.columns.size()); ++i) {
        t->setColumnWidth(i, layout.columns[static_cast<std::size_t>(i)].width);
      }
      for (const auto& row : layout.rows) {
        QStringList cells;
        for (const char* cell : row) cells << DesignText(cell);
        new QTreeWidgetItem(t, cells);
      }
      w = t;
      break;
    }
  }
  return w;
}

}  // namespace

Window::Window(const WindowSpec& layout, QWidget* owner) : QWidget(owner), name(layout.name) {
  escCloses = layout.escCloses;
  // Windows kept out of the taskbar get Qt::Dialog, which InstallWindowRoles reports as a dialog.
  // CustomizeWindowHint limits the frame to the hints listed.
  Qt::WindowFlags flags = (layout.inTaskbar ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (layout.minimizeBox) flags |= Qt::WindowMinimizeButtonHint;
  setWindowFlags(flags);
  setObjectName(QString::fromUtf8(layout.name));
  setWindowTitle(DesignText(layout.caption));
  // The window's size is fixed to the table's client size and cannot be resized.
  setFixedSize(layout.clientWidth, layout.clientHeight);

  if (layout.tabName) {
    tabs = new QTabWidget(this);
    tabs->setObjectName(QString::fromUtf8(layout.tabName));
    tabs->setGeometry(0, 0, layout.clientWidth, layout.clientHeight);
    QTabBar* bar = tabs->tabBar();
    // One style object is shared by every window's tab bar. It is created once and never deleted,
    // so it outlives every bar that uses it.
    static CompactTabStyle* tabStyle = new CompactTabStyle;
    bar->setStyle(tabStyle);
    bar->setFont(MakeFont(layout.tabFont, QApplication::font()));
    tabs->setUsesScrollButtons(false);
    tabs->setElideMode(Qt::ElideNone);
    bar->setExpanding(false);
    // The pages are empty placeholders; page controls are made children of the tab widget itself.
    for (const char* title : layout.pageTitles) tabs->addTab(new QWidget, DesignText(title));
    QObject::connect(tabs, &QTabWidget::currentChanged, this, [this](int i) { ShowPage(i); });
    // Records the focused control of each page so that ShowPage can restore it. The focus moves
    // that ShowPage itself causes are ignored through switchingPage.
    QObject::connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      auto it = S().controlOf.find(now);
      if (!switchingPage && it != S().controlOf.end() && it->second->window == this && it->second->page > 0) {
        pageFocus[it->second->page] = now;
      }
    });
  }

  std::vector<PlacedControl> placed;
  for (const ControlSpec& cs : layout.controls) {
    auto record = std::make_unique<Control>();
    Control& c = *record;
    c.name = cs.name;
    c.kind = cs.kind;
    c.page = cs.page;
    c.window = this;
    // Page controls sit on the tab control itself, placed relative to its
    // top-left corner with the tab strip included, and are shown only
    // while their page is selected.
    QWidget* parent = (cs.page > 0 && tabs) ? static_cast<QWidget*>(tabs) : this;
    c.widget = MakeWidget(c, cs, parent);
    c.widget->setObjectName(QString::fromUtf8(cs.name));
    c.widget->setGeometry(cs.left, cs.top, cs.width, cs.height);
    // A font is built only for rows that set at least one font field.
    if (cs.font.family || cs.font.pixelSize || cs.font.weight) {
      QFont font = MakeFont(cs.font, c.widget->font());
      // Controls on pages after the first keep their font in pendingFont until ShowPage first
      // shows their page.
      if (cs.page > 1 && tabs) {
        c.pendingFont = std::move(font);
      } else {
        c.widget->setFont(font);
      }
    }
    if (cs.tooltip) c.widget->setToolTip(DesignText(cs.tooltip));
    if (cs.tag) {
      c.tag = GbkFromQString(DesignText(cs.tag));
      c.widget->setProperty("tag", DesignText(cs.tag));
    }
    // Combos, progress bars, pictures and list views take no design text. The others get theirs as
    // GBK through WriteText.
    if (cs.kind != Kind::Combo && cs.kind != Kind::ProgressBar && cs.kind != Kind::Picture &&
        cs.kind != Kind::ListView) {
      WriteText(c, GbkFromQString(DesignText(cs.text)));
    }
    c.widget->installEventFilter(&S().bridge);
    // controlOf maps each widget back to its record; the focusChanged lambda relies on this.
    S().controlOf[c.widget] = &c;
    // `order` keeps table order, which ShowPage and Show walk.
    order.push_back(&c);
    placed.push_back({c.widget, &cs});
    controls.emplace(c.name, std::move(record));
  }
  NameControls(placed);
  // ChainInReadingOrder takes its own copy of `placed`, so both calls see the full list.
  ChainInReadingOrder(placed);
  if (tabs) {
    // setCurrentIndex(0) emits no currentChanged when index 0 is already current, so ShowPage(0)
    // is called directly to hide the other pages' controls.
    tabs->setCurrentIndex(0);
    ShowPage(0);
  }
}

void Window::ShowPage(int index) {
  switchingPage = true;
  for (Control* c : order) {
    if (c->page == 0) continue;
    // Tab indices start at 0 while page numbers start at 1, because page 0 means the window
    // itself.
    const bool shown = c->page == index + 1;
    if (shown && c->pendingFont) {
      c->widget->setFont(*c->pendingFont);
      c->pendingFont.reset();
    }
    c->widget->setVisible(shown);
  }
  switchingPage = false;
  // Hiding the other page's controls moves the focus to wherever Qt finds
  // room for it; give it back to the control that had it when this page was
  // last shown.
  auto it = pageFocus.find(index + 1);
  // The focus is restored only to a recorded widget that is still enabled.
  if (it != pageFocus.end() && it->second && it->second->isEnabled()) {
    it->second->setFocus(Qt::OtherFocusReason);
  }
}

Window* Build(const WindowSpec& layout, QWidget* owner) {
  auto* w = new Window(layout, owner);
  // Registering the window in S().open is what lets lookups by name find it.
  S().open.push_back(w);
  return w;
}

void Centre(QWidget* w) {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // Example: an available area of 1920×1040 at (0,0) and a 400×300 window give the position (760,
  // 370).
  w->move(area.x() + (area.width() - w->width()) / 2, area.y() + (area.height() - w->height()) / 2);
}

void Show(Window* w) {
  Centre(w);
  w->show();
  w->activateWindow();
  // When nothing has the focus, it goes to the first control in table order that is visible within
  // the window, enabled and reachable by Tab. isVisibleTo skips hidden page controls even before
  // the window is mapped.
  if (!w->focusWidget()) {
    for (Control* c : w->order) {
      if (c->widget->isVisibleTo(w) && c->widget->isEnabled() &&
          (c->widget->focusPolicy() & Qt::TabFocus)) {
        c->widget->setFocus(Qt::OtherFocusReason);
        break;
      }
    }
  }
}

}  // namespace tk::detail
