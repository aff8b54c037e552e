#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""An assistive-technology client for the real program, as a screen reader sees it.

Runs inside a private session bus (dbus-run-session): starts the accessibility bus, then the
program with Qt's AT-SPI bridge switched on for that process only, and waits until the program
appears on the accessibility bus. Then it answers requests on stdin, one line each:

    solve A B U C D V   sets the six entry fields (found by their accessible names) through the
                        EditableText interface, presses "Lösung anzeigen" through its action and
                        answers one JSON line: the texts of the four result fields by their
                        accessible names, and for each traffic light whether it is showing.

    tree                answers {"tree": [...]}: every accessible below the application, each with
                        its role name, name, description and whether it is showing.
    press NAME          presses the button of that accessible name through its action and waits
                        until the click has been handled; answers {"pressed": NAME}.
    describe            answers {"name": ..., "description": ...} of the coordinate system (the
                        graphic whose name starts with "Koordinatensystem").
    edit N TEXT         sets entry field N (0 to 5, in the order of solve) to TEXT, a JSON string,
                        through the EditableText interface and answers the result fields as solve
                        does.
    results             answers the result fields as solve does, without a click.
    answer              presses the OK button of the message box that is open and waits until it
                        has closed; answers {"message": the box's text}.
    focused             answers {"name": ..., "text": ..., "selection": [start, end]} of the
                        accessible that has the focus ("selection" empty when nothing is
                        selected).
    announced A B U C D V
                        solves as solve does, listening for what the program tells a screen
                        reader: answers {"results": as solve, "events": [...]}, each event with its
                        type, its source's name and the text it carries (a description change's
                        new description), the events that came within a second of the click.
    key KEY             presses the key (an X keysym name such as F1) on the window that has the
                        keyboard focus, as the keyboard would (xdotool); answers {"key": KEY}.
    read NAME           waits until a text accessible of that name is showing and answers
                        {"text": ..., "description": ...}: its whole text, as a screen reader
                        reads it through the Text interface.

The result fields are answered by their accessible names with their texts, and under
"descriptions" with their descriptions.

The first line it writes is {"ready": true} or {"error": "..."}. At the end of stdin, or when the
process that started it ends, it stops the program and the bus launcher by their pids.

Usage: atspi_client.py PROGRAM
"""

import ctypes
import json
import os
import signal
import subprocess
import sys
import time

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
LIBC = ctypes.CDLL(None, use_errno=True)

ENTRY_FIELDS = [
    "Gleichung 1, Koeffizient von x1",
    "Gleichung 1, Koeffizient von x2",
    "Gleichung 1, rechte Seite",
    "Gleichung 2, Koeffizient von x1",
    "Gleichung 2, Koeffizient von x2",
    "Gleichung 2, rechte Seite",
]
RESULT_FIELDS = ["Lösung für x1", "Lösung für x2", "Fehlerursache", "Anzahl der Lösungen"]
LIGHTS = {
    "Image1": "Ampel grün: das Gleichungssystem ist lösbar",
    "Image2": "Ampel rot: das Gleichungssystem hat keine Lösung",
}
SOLVE_BUTTON = "Lösung anzeigen"
LAUNCHER = "/usr/libexec/at-spi-bus-launcher"


def die_with_parent():
    """The calling process receives SIGTERM when the process that started it ends."""
    LIBC.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)


def answer(message):
    sys.stdout.write(json.dumps(message, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def stop(process):
    """Asks first, kills when that is not heard within five seconds."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait(5)


def wait_for_bus_name(name, seconds):
    """True once the name has an owner on the session bus, False after the time."""
    from gi.repository import Gio, GLib

    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        reply = bus.call_sync(
            "org.freedesktop.DBus",
            "/org/freedesktop/DBus",
            "org.freedesktop.DBus",
            "NameHasOwner",
            GLib.Variant("(s)", (name,)),
            None,
            Gio.DBusCallFlags.NONE,
            5000,
            None,
        )
        if reply.unpack()[0]:
            return True
        time.sleep(0.05)
    return False


def stop_descendants():
    """Stops, by pid, what the started processes left behind (the registry daemon of the
    accessibility bus comes back here once its parent is gone), and reaps it."""
    deadline = time.monotonic() + 5
    while time.monotonic() < deadline:
        children = []
        for entry in os.listdir("/proc"):
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
            except (OSError, IndexError):
                continue
            if int(fields[1]) == os.getpid():
                children.append(int(entry))
        if not children:
            return
        for pid in children:
            try:
                os.kill(pid, signal.SIGTERM)
                os.waitpid(pid, os.WNOHANG)
            except OSError:
                pass
        time.sleep(0.05)


def find_application(pyatspi, pid, seconds):
    """The accessible application of the process, once it is on the bus; None after the time."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                application = desktop.getChildAtIndex(index)
                if application is not None and application.get_process_id() == pid:
                    return application
        except Exception:  # the bus is still starting: ask again
            pass
        time.sleep(0.1)
    return None


def named_descendants(pyatspi, application):
    """Every accessible below the application, by name; a name used twice keeps its last."""
    found = {}
    pending = [application]
    while pending:
        accessible = pending.pop()
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is None:
                continue
            if child.name:
                found[child.name] = child
            pending.append(child)
    return found


def is_showing(pyatspi, accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SHOWING) and states.contains(pyatspi.STATE_VISIBLE)


def press(accessible):
    actions = accessible.queryAction()
    for index in range(actions.nActions):
        if actions.getName(index) in ("Press", "press", "click"):
            return actions.doAction(index)
    raise RuntimeError("no press action on " + accessible.name)


def descendants(application):
    """Every accessible below the application, parents before their children."""
    found = []
    pending = [application]
    while pending:
        accessible = pending.pop(0)
        for index in range(accessible.childCount):
            child = accessible.getChildAtIndex(index)
            if child is not None:
                found.append(child)
                pending.append(child)
    return found


def tree(pyatspi, application):
    return {
        "tree": [
            {
                "role": child.getRoleName(),
                "name": child.name,
                "description": child.description,
                "showing": is_showing(pyatspi, child),
            }
            for child in descendants(application)
        ]
    }


def press_and_wait(pyatspi, application, name):
    """A button's press action clicks it a moment later; it shows as pressed until then, and the
    click's handler has run when it no longer does."""
    controls = named_descendants(pyatspi, application)
    if name not in controls:
        return {"error": "not found by accessible name: " + name}
    button = controls[name]
    press(button)
    deadline = time.monotonic() + 10
    while button.getState().contains(pyatspi.STATE_PRESSED):
        if time.monotonic() > deadline:
            return {"error": name + " stays pressed"}
        time.sleep(0.02)
    return {"pressed": name}


def describe(application):
    for child in descendants(application):
        if child.getRoleName() == "image" and child.name.startswith("Koordinatensystem"):
            return {"name": child.name, "description": child.description}
    return {"error": "no coordinate system"}


def key(name):
    subprocess.run(["xdotool", "key", name], check=True, timeout=10, stdout=subprocess.DEVNULL)
    return {"key": name}


def read_text(pyatspi, application, name):
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        for child in descendants(application):
            if child.name == name and child.getRoleName() == "text" and is_showing(pyatspi, child):
                return {"text": child.queryText().getText(0, -1), "description": child.description}
        time.sleep(0.1)
    return {"error": "no text showing by the name " + name}


def solve(pyatspi, application, numbers):
    controls = named_descendants(pyatspi, application)
    missing = [
        name
        for name in ENTRY_FIELDS + RESULT_FIELDS + list(LIGHTS.values()) + [SOLVE_BUTTON]
        if name not in controls
    ]
    if missing:
        return {"error": "not found by accessible name: " + ", ".join(missing)}
    for name, number in zip(ENTRY_FIELDS, numbers):
        if not controls[name].queryEditableText().setTextContents(number):
            return {"error": "the text of " + name + " was not taken"}
    # The press is answered before the click is handled; the handler writes every result field at
    # once, so the click is done when the number of solutions has changed.
    count = controls[RESULT_FIELDS[-1]].queryText()
    before = count.getText(0, -1)
    press(controls[SOLVE_BUTTON])
    deadline = time.monotonic() + 10
    while count.getText(0, -1) == before:
        if time.monotonic() > deadline:
            return {
                "error": "the number of solutions stayed " + json.dumps(before, ensure_ascii=False)
            }
        time.sleep(0.05)
    return results(pyatspi, controls)


def announced(pyatspi, application, numbers):
    """Solves while listening for description changes, the way a screen reader hears them."""
    from gi.repository import GLib

    events = []

    def heard(event):
        try:
            source = event.source.name
            text = event.any_data if isinstance(event.any_data, str) else event.source.description
        except Exception as error:
            source, text = "?", repr(error)
        events.append({"type": event.type, "source": source, "text": text})

    kinds = ["object:property-change:accessible-description", "object:announcement"]
    for kind in kinds:
        pyatspi.Registry.registerEventListener(heard, kind)
    context = GLib.MainContext.default()
    try:
        solved = solve(pyatspi, application, numbers)
        deadline = time.monotonic() + 1
        while time.monotonic() < deadline:
            while context.iteration(False):
                pass
            time.sleep(0.02)
    finally:
        for kind in kinds:
            pyatspi.Registry.deregisterEventListener(heard, kind)
    return {"results": solved, "events": events}


def results(pyatspi, controls):
    """The result fields' texts and descriptions, the lights, and the entry fields' texts."""
    result = {"descriptions": {}}
    for name in RESULT_FIELDS:
        text = controls[name].queryText()
        result[name] = text.getText(0, -1)
        result["descriptions"][name] = controls[name].description
    for picture, name in LIGHTS.items():
        result[picture] = is_showing(pyatspi, controls[name])
    result["entries"] = [controls[name].queryText().getText(0, -1) for name in ENTRY_FIELDS]
    return result


def edit(pyatspi, application, index, text):
    controls = named_descendants(pyatspi, application)
    name = ENTRY_FIELDS[index]
    if not controls[name].queryEditableText().setTextContents(text):
        return {"error": "the text of " + name + " was not taken"}
    # The window greys a verdict out as the text changes; the change is done once the field's
    # text reads back.
    deadline = time.monotonic() + 10
    while controls[name].queryText().getText(0, -1) != text:
        if time.monotonic() > deadline:
            return {"error": "the text of " + name + " did not change"}
        time.sleep(0.02)
    return results(pyatspi, controls)


def ok_buttons(application):
    """The OK buttons below the application; while a box closes, its accessibles may vanish under
    the walk, which is then made again."""
    for _ in range(50):
        try:
            return [
                child
                for child in descendants(application)
                if child.getRoleName() == "push button" and child.name == "OK"
            ]
        except Exception:
            time.sleep(0.05)
    return []


def answer_box(application):
    deadline = time.monotonic() + 10
    while not ok_buttons(application):
        if time.monotonic() > deadline:
            return {"error": "no message box"}
        time.sleep(0.05)
    button = ok_buttons(application)[0]
    dialog = button
    while dialog.parent is not None and dialog.parent.getRoleName() != "application":
        dialog = dialog.parent
    texts = []
    for child in descendants(dialog):
        if child.getRoleName() == "label":
            try:
                texts.append(child.queryText().getText(0, -1))
            except NotImplementedError:
                texts.append(child.name)
    message = " ".join(text for text in texts if text)
    press(button)
    while ok_buttons(application):
        if time.monotonic() > deadline:
            return {"error": "the message box stays open"}
        time.sleep(0.05)
    return {"message": message}


def focused(pyatspi, application):
    deadline = time.monotonic() + 10
    while True:
        for child in descendants(application):
            if child.getState().contains(pyatspi.STATE_FOCUSED):
                answer = {"name": child.name, "text": "", "selection": []}
                try:
                    text = child.queryText()
                    answer["text"] = text.getText(0, -1)
                    if text.getNSelections() > 0:
                        answer["selection"] = list(text.getSelection(0))
                except NotImplementedError:
                    pass
                return answer
        if time.monotonic() > deadline:
            return {"error": "nothing has the focus"}
        time.sleep(0.05)


def main():
    die_with_parent()
    # Processes orphaned below this one come back to it, so that it can stop them at the end.
    LIBC.prctl(PR_SET_CHILD_SUBREAPER, 1)
    if len(sys.argv) != 2:
        answer({"error": "usage: atspi_client.py PROGRAM"})
        return 2
    launcher = program = None
    try:
        # The launcher owns org.a11y.Bus before anyone asks for it; otherwise the session bus
        # would start one of its own that nobody stops.
        launcher = subprocess.Popen(
            [LAUNCHER, "--launch-immediately"],
            stdout=subprocess.DEVNULL,
            preexec_fn=die_with_parent,
        )
        if not wait_for_bus_name("org.a11y.Bus", 10):
            answer({"error": "the accessibility bus did not come up"})
            return 1
        import pyatspi

        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        program = subprocess.Popen(
            [sys.argv[1]], env=environment, stdout=subprocess.DEVNULL, preexec_fn=die_with_parent
        )
        application = find_application(pyatspi, program.pid, 20)
        if application is None:
            answer({"error": "the program did not appear on the accessibility bus"})
            return 1
        # States are asked of the program each time, not taken from a cache that events update
        # some time after the click.
        application.set_cache_mask(pyatspi.Atspi.Cache.NONE)
        answer({"ready": True})
        for line in sys.stdin:
            words = line.split()
            try:
                if len(words) == 7 and words[0] == "solve":
                    answer(solve(pyatspi, application, words[1:]))
                elif len(words) == 7 and words[0] == "announced":
                    answer(announced(pyatspi, application, words[1:]))
                elif words == ["tree"]:
                    answer(tree(pyatspi, application))
                elif words and words[0] == "press":
                    answer(
                        press_and_wait(pyatspi, application, line.strip()[len("press") :].strip())
                    )
                elif words == ["describe"]:
                    answer(describe(application))
                elif len(words) >= 3 and words[0] == "edit":
                    text = json.loads(line.split(None, 2)[2])
                    answer(edit(pyatspi, application, int(words[1]), text))
                elif words == ["results"]:
                    answer(results(pyatspi, named_descendants(pyatspi, application)))
                elif words == ["answer"]:
                    answer(answer_box(application))
                elif words == ["focused"]:
                    answer(focused(pyatspi, application))
                elif len(words) == 2 and words[0] == "key":
                    answer(key(words[1]))
                elif words and words[0] == "read":
                    answer(read_text(pyatspi, application, line.strip()[len("read") :].strip()))
                elif words:
                    answer({"error": "unknown request: " + line.strip()})
            except Exception as error:
                answer({"error": repr(error)})
        return 0
    except Exception as error:
        answer({"error": repr(error)})
        return 1
    finally:
        stop(program)
        stop(launcher)
        stop_descendants()


if __name__ == "__main__":
    sys.exit(main())
