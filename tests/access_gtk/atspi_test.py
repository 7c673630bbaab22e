"""The real quillbox window read and operated through AT-SPI, as a screen
reader or an automation tool does: run under a private X server and a
private D-Bus session (the AT-SPI bus starts on demand)."""

import argparse
import os
import sys
import unittest
import warnings

import pyatspi

import atspi
from atspi import find, states, wait_for

BINARY = None
EXAMPLES = None


def lines(path):
    if not os.path.exists(path):
        return None
    with open(path, encoding="utf-8") as text:
        return text.read().splitlines()


class MainWindow(unittest.TestCase):
    def setUp(self):
        # pyatspi calls libatspi functions that newer releases renamed.
        warnings.filterwarnings("ignore", category=DeprecationWarning)
        self.program = atspi.Program(BINARY, EXAMPLES)
        self.addCleanup(self.program.close)
        self.assertIsNotNone(self.program.app, "quillbox never showed up on the AT-SPI bus")
        self.assertIsNotNone(self.program.frame, "no frame 'Quillbox - demo.qbx'")
        self.frame = self.program.frame

    def control(self, role, name=None, prefix=None):
        found = find(self.frame, role=role, name=name, prefix=prefix)
        self.assertIsNotNone(found, f"no {role} {name or prefix!r}")
        return found

    def wait_state(self, accessible, state, present=True):
        return wait_for(lambda: (state in states(accessible)) == present)

    def test_buttons_check_boxes_rows_and_the_disabled_delete_are_found(self):
        for name in ("New", "Load", "Save", "Export"):
            button = self.control("push button", name)
            self.assertTrue(wait_for(lambda: {"enabled", "sensitive", "showing"} <= states(button)),
                            f"{name}: {states(button)}")
            self.assertEqual(button.queryAction().getName(0), "press", name)
        for name in ("Write TOC", "Write Procedures", "Write Enumerations", "Write Structures"):
            self.assertIn("checked", states(self.control("check box", name)), name)
        table = self.control("table")
        rows = [table.getChildAtIndex(i).name for i in range(table.childCount)]
        self.assertEqual(rows, ["text.pbi", "gadgets.pb"])
        self.assertEqual(table.queryTable().nRows, 2)
        self.assertEqual(table.queryTable().getAccessibleAt(1, 0).name, "gadgets.pb")
        delete = self.control("push button", prefix="Delete")
        self.assertNotIn("enabled", states(delete))
        self.assertNotIn("sensitive", states(delete))

    def test_the_write_toc_action_unchecks_it_and_the_saved_project_agrees(self):
        toc = self.control("check box", "Write TOC")
        self.assertTrue(toc.queryAction().doAction(0))
        self.assertTrue(self.wait_state(toc, "checked", present=False), "Write TOC is still checked")

        # Saved through the program's own Save and GTK's file chooser, both
        # operated over AT-SPI.
        self.assertTrue(self.control("push button", "Save").queryAction().doAction(0))
        dialog = wait_for(lambda: find(self.program.app, role="file chooser", name="Save Project"))
        self.assertIsNotNone(dialog, "no Save Project dialog")
        name = wait_for(lambda: find(dialog, role="text"))
        name.queryEditableText().setTextContents(self.program.path("saved.qbx"))
        save = find(dialog, role="push button", name="Save")
        self.assertTrue(self.wait_state(save, "enabled"))
        save.queryAction().doAction(0)
        saved = wait_for(lambda: lines(self.program.path("saved.qbx")))
        self.assertTrue(saved, "the project was never saved; " + self.program.stderr())
        original = lines(self.program.path("demo.qbx"))
        changed = [i for i, (a, b) in enumerate(zip(original, saved)) if a != b]
        self.assertEqual(len(saved), len(original))
        self.assertEqual([(original[i], saved[i]) for i in changed], [("1", "0")])
        self.assertTrue(wait_for(lambda: self.frame.name == "Quillbox - saved.qbx"), self.frame.name)

        # And back: the action checks it again.
        self.assertTrue(toc.queryAction().doAction(0))
        self.assertTrue(self.wait_state(toc, "checked"))

    def test_selecting_a_row_through_the_table_enables_delete(self):
        table = self.control("table")
        delete = self.control("push button", prefix="Delete")
        selection = table.querySelection()
        self.assertEqual(selection.nSelectedChildren, 0)
        self.assertTrue(selection.selectChild(1))
        self.assertTrue(self.wait_state(delete, "enabled"), "Delete stayed disabled")
        self.assertTrue(wait_for(lambda: table.querySelection().isChildSelected(1)))
        self.assertEqual(table.querySelection().getSelectedChild(0).name, "gadgets.pb")
        self.assertIn("selected", states(table.getChildAtIndex(1)))
        self.assertEqual(list(table.queryTable().getSelectedRows()), [1])

    def test_a_focus_change_made_with_tab_is_heard(self):
        heard = []

        def on_focus(event):
            if event.detail1 == 1:
                heard.append((event.source.getRoleName(), event.source.name))

        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        self.addCleanup(pyatspi.Registry.deregisterEventListener, on_focus, "object:state-changed:focused")
        window = atspi.window_of(self.program.process.pid, "^Quillbox - demo[.]qbx$")
        self.assertIsNotNone(window)
        atspi.xdotool("windowfocus", "--sync", window)
        # Untargeted keys, pressed and released: the window has the keyboard.
        atspi.xdotool("key", "Tab")
        self.assertTrue(wait_for(lambda: ("push button", "New") in heard), f"heard {heard}")
        new = self.control("push button", "New")
        self.assertIn("focused", states(new))
        atspi.xdotool("key", "Tab")
        self.assertTrue(wait_for(lambda: ("push button", "Load") in heard), f"heard {heard}")
        self.assertTrue(self.wait_state(new, "focused", present=False))
        # A client moves the focus itself, as the keyboard does.
        export = self.control("push button", "Export")
        self.assertTrue(export.queryComponent().grabFocus())
        self.assertTrue(wait_for(lambda: ("push button", "Export") in heard), f"heard {heard}")


if __name__ == "__main__":
    parser = argparse.ArgumentParser()
    parser.add_argument("--quillbox", required=True)
    parser.add_argument("--examples", required=True)
    known, rest = parser.parse_known_args()
    BINARY, EXAMPLES = known.quillbox, known.examples
    unittest.main(argv=[sys.argv[0], *rest])
