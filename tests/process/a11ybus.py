"""A private D-Bus session bus with the AT-SPI accessibility bus behind it,
the way a desktop session gives them to a screen reader and the programs it
reads, but in a temporary folder of its own:

    with AccessibilityBuses(xserver) as buses:
        buses.env            # for the program: its session bus, HOME, XDG_*
        buses.a11y_address   # the accessibility bus the session bus hands out

The session bus has no service files, so nothing starts on it by itself: only
at-spi-bus-launcher, started here, serves org.a11y.Bus. The launcher starts
the accessibility bus, which starts the registry when a client first asks for
it. Everything goes on leaving: the launcher and what it started (one process
group), then the session bus. HOME and the XDG folders point into the
temporary folder, so nothing is written outside it.

Run with /usr/bin/python3 (python3-gi).
"""

import glob
import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

SESSION_CONFIG = """<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir={folder}</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
"""


def find_bus_launcher():
    """at-spi-bus-launcher: where the session bus's own service file for
    org.a11y.Bus says it is, else in the folders distributions put it."""
    for service in ("/usr/share/dbus-1/services/org.a11y.Bus.service",
                    "/usr/local/share/dbus-1/services/org.a11y.Bus.service"):
        try:
            with open(service, encoding="utf-8") as f:
                match = re.search(r"^Exec=(\S+)", f.read(), re.MULTILINE)
        except OSError:
            continue
        if match and os.access(match.group(1), os.X_OK):
            return match.group(1)
    for pattern in ("/usr/libexec/at-spi-bus-launcher", "/usr/libexec/at-spi2*/at-spi-bus-launcher",
                    "/usr/lib/at-spi2-core/at-spi-bus-launcher", "/usr/lib/*/at-spi2-core/at-spi-bus-launcher",
                    "/usr/lib/at-spi2/at-spi-bus-launcher"):
        for path in sorted(glob.glob(pattern)):
            if os.access(path, os.X_OK):
                return path
    raise AssertionError("at-spi-bus-launcher not found: is at-spi2-core installed?")


class AccessibilityBuses:
    def __init__(self, xserver):
        self.x = xserver
        self.dir = None
        self.session = None
        self.launcher = None
        self.address = None
        self.a11y_address = None
        self.env = None

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.__exit__(None, None, None)
            raise
        return self

    def _start(self):
        self.dir = tempfile.mkdtemp(prefix="qinghe-a11y-")
        home = os.path.join(self.dir, "home")
        runtime = os.path.join(self.dir, "runtime")
        os.mkdir(home)
        os.mkdir(runtime, 0o700)
        config = os.path.join(self.dir, "session.conf")
        with open(config, "w", encoding="utf-8") as f:
            f.write(SESSION_CONFIG.format(folder=self.dir))
        self.env = {"HOME": home, "XDG_RUNTIME_DIR": runtime,
                    "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                    "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                    "XDG_DATA_HOME": os.path.join(home, ".local", "share"),
                    "GSETTINGS_BACKEND": "memory"}
        base = dict(os.environ, DISPLAY=self.x.name, **self.env)
        self._log = open(os.path.join(self.dir, "buses.log"), "wb")
        dbus_daemon = shutil.which("dbus-daemon") or "/usr/bin/dbus-daemon"
        self.session = subprocess.Popen(
            [dbus_daemon, "--config-file=" + config, "--print-address", "--nofork"],
            stdout=subprocess.PIPE, stderr=self._log, env=base, start_new_session=True)
        line = self.session.stdout.readline().decode().strip()
        if not line:
            raise AssertionError(f"the session bus did not start: {self.log()}")
        self.address = line
        self.env["DBUS_SESSION_BUS_ADDRESS"] = self.address
        base["DBUS_SESSION_BUS_ADDRESS"] = self.address
        self.launcher = subprocess.Popen([find_bus_launcher(), "--launch-immediately", "--a11y=1"],
                                         stdout=self._log, stderr=self._log, env=base,
                                         start_new_session=True)
        self.a11y_address = self._ask_bus_address()

    def _ask_bus_address(self, timeout=30):
        """Waits until the launcher serves org.a11y.Bus on the session bus and
        asks it for the accessibility bus, as a screen reader does."""
        conn = Gio.DBusConnection.new_for_address_sync(
            self.address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION, None, None)
        try:
            deadline = time.monotonic() + timeout
            while True:
                owned = conn.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                       "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                                       GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, -1, None)
                if owned.unpack()[0]:
                    break
                if self.launcher.poll() is not None:
                    raise AssertionError(f"at-spi-bus-launcher ended with {self.launcher.returncode}: {self.log()}")
                if time.monotonic() > deadline:
                    raise AssertionError(f"at-spi-bus-launcher did not serve org.a11y.Bus: {self.log()}")
                time.sleep(0.05)
            reply = conn.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress", None,
                                   GLib.VariantType("(s)"), Gio.DBusCallFlags.NONE, -1, None)
            return reply.unpack()[0]
        finally:
            conn.close_sync(None)

    def __exit__(self, *exc):
        for proc in (self.launcher, self.session):
            if proc is None:
                continue
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(timeout=10)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
            # What the launcher started (the accessibility bus, the registry)
            # stands in its process group.
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            if proc.stdout is not None:
                proc.stdout.close()
        if self.dir is not None:
            if getattr(self, "_log", None) is not None:
                self._log.close()
            shutil.rmtree(self.dir, ignore_errors=True)
        return False

    def log(self):
        try:
            with open(os.path.join(self.dir, "buses.log"), "rb") as f:
                return f.read().decode("utf-8", "replace")[-3000:]
        except OSError:
            return ""
