"""The real program read by a screen reader on Linux: through AT-SPI, the
accessibility bus a desktop session gives it, as Orca reads it. The program
runs on a private Xvfb with a private session bus and accessibility bus, and
the test reads its accessible tree with libatspi: the main window's frame, the
four page tabs, and on every page the names of its edit boxes, combo boxes,
buttons and progress bar, in reading order. A page's controls show only while
its page is selected, so the test selects each page with the page tab's own
action, as a screen reader user does.

    /usr/bin/python3 test_atspi_names.py path/to/qinghe-calculator

Run with /usr/bin/python3 (python3-gi, gir1.2-atspi-2.0, python3-xlib).
"""

import os
import sys
import time
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from a11ybus import AccessibilityBuses  # noqa: E402
from qhproc import App, XServer  # noqa: E402

BINARY = None
CAPTION = "青禾计算器"
PAGES = ["普通计算", "单位换算", "人品测试", "配置帮助"]

# The window design, page by page: what a screen reader must call each
# control, by role, in reading order (rows from the top, left to right). An
# edit box or combo box is named by the label beside it, without its colon
# and the padding between the characters of "进    率：".
KEYPAD = ["7", "8", "9", "←", "AC",
          "4", "5", "6", "X^n", "n√X",
          "1", "2", "3", "×", "÷",
          "0", "·", "π", "﹢", "—",
          "sin", "tan", "log", "1/X", "…",
          "cos", "atn", "exp", "≈", "﹦"]
EXPECTED = {
    "普通计算": {"text": [], "combo box": [], "push button": KEYPAD, "progress bar": []},
    "单位换算": {"text": ["输入数据", "输出数据", "进率", "完整输出"],
             "combo box": ["单位类型", "输入单位", "输出单位"],
             "push button": [], "progress bar": []},
    "人品测试": {"text": ["请输入您的姓名"], "combo box": [], "push button": ["开始测试"],
             "progress bar": ["测试进度"]},
    "配置帮助": {"text": ["数值四舍五入保留的小数位数", "π取到小数部分的位数"], "combo box": [],
             "push button": ["恢复默认", "应用配置", "关于", "帮助", "建议"], "progress bar": []},
}
CONTROL_ROLES = tuple(EXPECTED["普通计算"])

BUSES = None
XSERVER = None


def setUpModule():
    global BUSES, XSERVER
    XSERVER = XServer(1024, 768).__enter__()
    try:
        BUSES = AccessibilityBuses(XSERVER).__enter__()
    except BaseException:
        XSERVER.__exit__(None, None, None)
        raise
    # This process reads the accessibility bus the session bus handed out.
    os.environ["AT_SPI_BUS_ADDRESS"] = BUSES.a11y_address
    os.environ["DBUS_SESSION_BUS_ADDRESS"] = BUSES.address


def tearDownModule():
    Atspi.exit()
    BUSES.__exit__(None, None, None)
    XSERVER.__exit__(None, None, None)


def wait_for(what, probe, timeout=30):
    """probe()'s first true answer; the wait has a deadline only so that a
    program that never answers ends the test."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError(f"{what}: not within {timeout} s")
        time.sleep(0.05)


def action_names(accessible):
    # atspi_action_get_name, the newer name of the call, is hidden from
    # Python by Accessible.get_name; the older one warns of its age.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return [accessible.get_action_name(i) for i in range(accessible.get_n_actions())]


def has(accessible, state):
    return accessible.get_state_set().contains(state)


def children(accessible):
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def showing_controls(root):
    """Every showing descendant of root with a role of CONTROL_ROLES, by role,
    each list in reading order of its place on the screen."""
    found = {role: [] for role in CONTROL_ROLES}
    stack = [root]
    while stack:
        node = stack.pop()
        for child in children(node):
            if not has(child, Atspi.StateType.SHOWING):
                continue
            role = child.get_role_name()
            if role in found:
                box = child.get_extents(Atspi.CoordType.SCREEN)
                found[role].append((box.y, box.x, child.get_name()))
            stack.append(child)
    return {role: [name for _, _, name in sorted(places)] for role, places in found.items()}


class AtspiNames(unittest.TestCase):
    maxDiff = None

    def start_program(self):
        env = dict(BUSES.env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                   # The program finds the accessibility bus as on a desktop:
                   # by asking the session bus for it.
                   AT_SPI_BUS_ADDRESS=None)
        app = App(BINARY, XSERVER, env=env).__enter__()
        self.addCleanup(app.__exit__, None, None, None)
        window = app.wait_window(CAPTION)
        desktop = Atspi.get_desktop(0)
        # The desktop's list of applications is asked afresh at every look.
        desktop.set_cache_mask(Atspi.Cache.NONE)

        def registered():
            for each in children(desktop):
                if each is not None and each.get_process_id() == app.proc.pid:
                    return each
            return None

        application = wait_for("the program on the AT-SPI desktop", registered)
        # Every read goes to the program, none to a cache of earlier answers.
        application.set_cache_mask(Atspi.Cache.NONE)
        return app, window, application

    def close_program(self, app, window):
        app.close(window)
        self.assertEqual(app.wait_exit(), 0, app.stderr())

    def top_level(self, application):
        """The application's one window: the main window. A tooltip, should
        the pointer of the display rest on a key, is a window of its own."""
        windows = [w for w in children(application) if w.get_role_name() != "tool tip"]
        self.assertEqual([w.get_name() for w in windows], [CAPTION])
        return windows[0]

    def page_tab_list(self, frame):
        lists = []
        stack = [frame]
        while stack:
            node = stack.pop()
            for child in children(node):
                if child.get_role_name() == "page tab list":
                    lists.append(child)
                stack.append(child)
        self.assertEqual(len(lists), 1)
        return lists[0]

    def test_the_main_window_is_a_frame_with_four_page_tabs(self):
        app, window, application = self.start_program()
        frame = self.top_level(application)
        # A screen reader announces a window as such only by this role.
        self.assertEqual(frame.get_role_name(), "frame")
        tab_list = self.page_tab_list(frame)
        tabs = [c for c in children(tab_list) if c.get_role_name() == "page tab"]
        self.assertEqual([t.get_name() for t in tabs], PAGES)
        self.assertTrue(all(has(t, Atspi.StateType.SHOWING) for t in tabs))
        # The window opens on its first page.
        self.assertEqual(tab_list.get_name(), PAGES[0])
        self.close_program(app, window)

    def test_every_page_names_its_controls_as_the_design_does(self):
        app, window, application = self.start_program()
        window_object = self.top_level(application)
        tab_list = self.page_tab_list(window_object)
        tabs = {t.get_name(): t for t in children(tab_list) if t.get_role_name() == "page tab"}
        # The last page first, so that every page is reached by its tab.
        for page in reversed(PAGES):
            with self.subTest(page=page):
                tab = tabs[page]
                actions = action_names(tab)
                self.assertIn("Press", actions)
                self.assertTrue(Atspi.Action.do_action(tab, actions.index("Press")))
                wait_for(f"page {page} selected", lambda: tab_list.get_name() == page)
                self.assertEqual(showing_controls(window_object), EXPECTED[page])
        self.close_program(app, window)


if __name__ == "__main__":
    BINARY = sys.argv.pop(1)
    unittest.main(verbosity=2)
