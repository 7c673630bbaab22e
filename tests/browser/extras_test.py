"""The page extras as a reader meets them in a real browser: the search box,
the "¶" links, the phone layout and the print stylesheet, in the project's
colours."""

import os
import subprocess
import tempfile
import time
import unittest

import browser

EXPORTER = None
CORPUS = None

# red + green * 256 + blue * 65536, as project files store colours.
LINK = 0x102030       # shown as #302010
PARAMETER_BG = 0x40C0E0   # shown as #E0C040
PARAMETER_TEXT = 0x000080  # shown as #800000

MAIN = """;@title Extras
;@chapter Drawing
Procedure DrawCircle(x, y, r)
  ;@ Draws a circle.
EndProcedure
Procedure DrawSquare(x, y, size)
  ;@ Draws a square.
EndProcedure
Procedure Twice()
  ;@ The first of two with one name.
EndProcedure
Enumeration
  ;@name Shapes
  #Shape_Circle
EndEnumeration
;@chapter Text
Procedure.s ThisIsAVeryLongProcedureNameThatWouldNotFitOnAPhoneScreenAtAll_Really(TextToMeasure.s)
  ;@ A long name and a long example.
  ;@param TextToMeasure The_text_to_measure_which_is_also_written_without_any_spaces_at_all
  ;@code Debug ThisIsAVeryLongProcedureNameThatWouldNotFitOnAPhoneScreenAtAll_Really("some text to measure with")
EndProcedure
Procedure CircleArea(r)
EndProcedure
"""

EXTRA = """;@chapter Drawing
Procedure Twice()
  ;@ The second of two with one name.
EndProcedure
Procedure Filler1()
EndProcedure
"""


def project_file(sources):
    colours = [0xFFDCDC, 0, LINK, LINK, LINK, PARAMETER_BG, PARAMETER_TEXT, 0x78C8C8, 0, 0x78FF78, 0]
    lines = ["1", "1", "1", "1", "1", "1", "3"] + [str(c) for c in colours] + [""] * 10 + sources
    return "\r\n".join(lines) + "\r\n"


def rgb(css_hex):
    r, g, b = (int(css_hex[i:i + 2], 16) for i in (1, 3, 5))
    return f"rgb({r}, {g}, {b})"


class Extras(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.folder = tempfile.TemporaryDirectory()
        folder = cls.folder.name
        sources = []
        for name, text in (("main.pb", MAIN), ("extra.pb", EXTRA)):
            sources.append(os.path.join(folder, name))
            with open(sources[-1], "w", newline="") as out:
                out.write(text.replace("\n", "\r\n"))
        cls.project = os.path.join(folder, "extras.qbx")
        with open(cls.project, "w", newline="") as out:
            out.write(project_file(sources))
        cls.page = os.path.join(folder, "page.html")
        browser.export(EXPORTER, cls.project, cls.page, ["--search", "--permalinks", "--responsive"])
        cls.chrome = browser.Browser()

    @classmethod
    def tearDownClass(cls):
        cls.chrome.close()
        cls.folder.cleanup()

    def setUp(self):
        self.chrome.set_viewport(1024, 768)
        self.chrome.call("Emulation.setEmulatedMedia", media="")
        self.chrome.open("file://" + self.page)

    def run_js(self, expression):
        return self.chrome.run(expression)

    def shown_matches(self):
        return self.run_js("Array.from(document.querySelectorAll('#qb-results a')).map(a => a.textContent)")

    def test_search_filters_counts_and_goes_to_the_first_match(self):
        chrome = self.chrome
        chrome.key("/", text="/", code="Slash", key_code=191)
        self.assertEqual(self.run_js("document.activeElement.id"), "qb-query")
        self.assertEqual(self.run_js("document.getElementById('qb-query').value"), "")  # "/" is not typed
        chrome.type("CIRC")
        self.assertEqual(self.shown_matches(), ["DrawCircle()", "CircleArea()"])
        self.assertEqual(self.run_js("document.getElementById('qb-count').textContent"), "2 of 8")
        # The list lies over the table of contents, which is whole beneath it.
        self.assertTrue(self.run_js("getComputedStyle(document.getElementById('qb-results')).display !== 'none'"))
        self.assertEqual(self.run_js("document.querySelectorAll('#qb-toc table a').length"), 8)
        self.assertEqual(self.run_js(
            "getComputedStyle(document.querySelector('#qb-results .qb-first')).backgroundColor"), rgb("#E0C040"))
        chrome.type("x")
        self.assertEqual(self.shown_matches(), [])
        self.assertEqual(self.run_js("document.getElementById('qb-count').textContent"), "0 of 8")
        # The list says so rather than covering the contents with nothing.
        self.assertEqual(self.run_js("document.getElementById('qb-results').textContent"),
                         "Nothing matches; try fewer letters.")
        chrome.key("Backspace", code="Backspace", key_code=8)
        chrome.key("Backspace", code="Backspace", key_code=8)  # "cir" matches anywhere, any case
        self.assertEqual(self.shown_matches(), ["DrawCircle()", "CircleArea()"])
        chrome.key(**browser.RETURN)
        self.assertEqual(self.run_js("location.hash"), "#drawcircle()")
        self.assertGreater(self.run_js("window.scrollY"), 0)
        # The heading gone to is not hidden under the search box that stays on top.
        self.assertGreaterEqual(self.run_js(
            "document.querySelector(':target h4, h4 > a[name=\"drawcircle()\"]').getBoundingClientRect().top"),
            self.run_js("document.getElementById('qb-search').getBoundingClientRect().bottom"))

        # Back in the box with "/", the query still there and selected.
        chrome.key("/", text="/", code="Slash", key_code=191)
        self.assertEqual(self.run_js("document.activeElement.id"), "qb-query")
        self.assertEqual(self.run_js("getSelection().toString()"), "CIR")
        chrome.key(**browser.ESCAPE)
        self.assertEqual(self.run_js("document.getElementById('qb-query').value"), "")
        self.assertEqual(self.run_js("document.getElementById('qb-count').textContent"), "")
        self.assertTrue(self.run_js("document.getElementById('qb-results').hidden"))
        # "/" typed into the box is a character like any other.
        chrome.type("/")
        self.assertEqual(self.run_js("document.getElementById('qb-query').value"), "/")

    def test_enumerations_are_found_too_and_headings_name_their_chapter(self):
        self.chrome.key("/", text="/", code="Slash", key_code=191)
        self.chrome.type("shape")
        self.assertEqual(self.shown_matches(), ["Shapes"])
        self.assertEqual(self.run_js("document.querySelector('#qb-results h3').textContent"), "Drawing")
        self.assertEqual(self.run_js("document.querySelector('#qb-results h4').textContent"), "Enumerations")

    def test_permalinks_show_on_focus_point_at_their_item_and_highlight_it(self):
        links = self.run_js("Array.from(document.querySelectorAll('.qb-link')).map(a => a.getAttribute('href'))")
        self.assertIn("#twice()", links)
        self.assertIn("#twice()-2", links)
        # Ids are unique, the old name anchors stay for old links.
        self.assertEqual(self.run_js(
            "new Set(Array.from(document.querySelectorAll('[id]')).map(e => e.id)).size"
            " === document.querySelectorAll('[id]').length"), True)
        self.assertEqual(self.run_js("document.querySelectorAll('a[name=\"twice()\"]').length"), 2)
        # The table of contents reaches each of the two.
        toc = self.run_js("Array.from(document.querySelectorAll('#qb-toc td a'))"
                          ".filter(a => a.textContent === 'Twice()').map(a => a.getAttribute('href'))")
        self.assertEqual(toc, ["#twice()", "#twice()-2"])
        self.assertIn("second", self.run_js("document.getElementById('twice()-2').textContent"))

        second = "document.querySelector('.qb-link[href=\"#twice()-2\"]')"
        self.assertEqual(self.run_js(f"getComputedStyle({second}).opacity"), "0")
        self.run_js(f"{second}.focus()")
        self.assertEqual(self.run_js(f"getComputedStyle({second}).opacity"), "1")
        self.assertEqual(self.run_js(f"getComputedStyle({second}).color"), rgb("#302010"))
        self.run_js(f"{second}.click()")
        self.assertEqual(self.run_js("location.hash"), "#twice()-2")
        item = "document.getElementById('twice()-2')"
        self.assertEqual(self.run_js(f"getComputedStyle({item}).backgroundColor"), rgb("#E0C040"))
        self.assertEqual(self.run_js("getComputedStyle(document.getElementById('twice()')).backgroundColor"),
                         "rgba(0, 0, 0, 0)")

    def test_a_phone_scrolls_only_code_and_wide_tables_sideways(self):
        self.chrome.call("Emulation.setDeviceMetricsOverride", width=375, height=740, deviceScaleFactor=2,
                         mobile=True)
        self.chrome.open("file://" + self.page)
        self.assertEqual(self.run_js("window.innerWidth"), 375)
        self.assertLessEqual(self.run_js("document.documentElement.scrollWidth"), 375)
        # Nothing outside a code example or a table reaches past the screen.
        outside = self.run_js("""Array.from(document.body.querySelectorAll('*')).filter(e => {
            if (e.closest('pre, table')) return false;
            const r = e.getBoundingClientRect();
            return r.width > 0 && (r.right > 375.5 || r.left < -0.5);
          }).map(e => e.tagName + ' ' + e.className)""")
        self.assertEqual(outside, [])
        # The long example scrolls inside itself.
        self.assertGreater(self.run_js("document.querySelector('pre').scrollWidth"),
                           self.run_js("document.querySelector('pre').clientWidth"))

    def test_print_leaves_out_search_and_links_and_keeps_headings_with_their_text(self):
        self.chrome.call("Emulation.setEmulatedMedia", media="print")
        self.assertEqual(self.run_js("getComputedStyle(document.getElementById('qb-search')).display"), "none")
        self.assertEqual(self.run_js("getComputedStyle(document.querySelector('.qb-link')).display"), "none")
        self.assertEqual(self.run_js("getComputedStyle(document.querySelector('.qb-item h4')).breakAfter"), "avoid")
        self.assertEqual(self.run_js("getComputedStyle(document.querySelector('.qb-item')).breakInside"), "avoid")
        self.chrome.call("Emulation.setEmulatedMedia", media="screen")
        self.assertNotEqual(self.run_js("getComputedStyle(document.getElementById('qb-search')).display"), "none")


class Keystrokes(unittest.TestCase):
    """A keystroke in the search box, with the layout it causes, on the page of
    the tag-dense benchmark corpus."""

    def test_a_keystroke_takes_under_a_frame_on_the_tag_dense_page(self):
        with tempfile.TemporaryDirectory() as folder:
            corpus = os.path.join(folder, "corpus")
            # A fifth of the benchmark's corpus, which loads in seconds: a
            # keystroke's work does not grow with the page.
            # QUILLBOX_SEARCH_CORPUS_BYTES=50000000 (and 500 files) times the
            # whole benchmark corpus's page (90 MB; it loads in a minute or two).
            size = os.environ.get("QUILLBOX_SEARCH_CORPUS_BYTES", "10000000")
            files = str(max(1, int(size) // 100000))
            subprocess.run([CORPUS, "--shape", "tag-dense", "--bytes", size, "--files", files,
                            "--out", corpus], check=True, stdout=subprocess.DEVNULL)
            sources = sorted(os.path.join(corpus, f) for f in os.listdir(corpus) if f.endswith((".pb", ".pbi")))
            page = os.path.join(folder, "page.html")
            browser.export(EXPORTER, sources, page, ["--search", "--permalinks", "--responsive"])
            with browser.Browser() as chrome:
                chrome.open("file://" + page)
                entries = chrome.run("document.querySelectorAll('#qb-toc td a').length")
                self.assertGreater(entries, 5000)
                # From the key's arrival to the page laid out again.
                chrome.run("""window.qbTimes = [];
                  window.addEventListener('keydown', () => { window.qbStart = performance.now(); }, true);
                  document.getElementById('qb-query').addEventListener('input', () => {
                    document.body.offsetHeight;
                    qbTimes.push(performance.now() - qbStart);
                  });""")
                # The page is laid out and painted before the reader types.
                chrome.run("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
                time.sleep(1)
                chrome.key("/", text="/", code="Slash", key_code=191)
                # The same keys five times over; each keystroke counts with
                # the best of its five, since other programs share the
                # processor and only ever add time.
                keys = "set\b\b\bgadget\b\b\b\b\b\be\b"
                counts = []
                rounds = 5
                for _ in range(rounds):
                    for ch in keys:
                        if ch == "\b":
                            chrome.key("Backspace", code="Backspace", key_code=8)
                        else:
                            chrome.type(ch)
                        counts.append(chrome.run("document.getElementById('qb-count').textContent"))
                        time.sleep(0.05)
                times = chrome.run("qbTimes")
                self.assertEqual(len(times), rounds * len(keys))
                best = sorted(min(times[k::len(keys)]) for k in range(len(keys)))
                self.assertTrue(any(c.endswith(f" of {entries}") for c in counts))
                median = best[len(best) // 2]
                print(f"\n{entries} entries, {len(keys)} keystrokes, best of {rounds} each: median {median:.1f} ms, "
                      f"slowest {best[-1]:.1f} ms; all runs: slowest {max(times):.1f} ms")
                self.assertLess(median, 16.0)
                self.assertLess(best[-1], 48.0)


if __name__ == "__main__":
    EXPORTER = browser.exporter_from_arguments()
    if "--corpus" in os.sys.argv:
        at = os.sys.argv.index("--corpus")
        CORPUS = os.sys.argv[at + 1]
        del os.sys.argv[at:at + 2]
    unittest.main()
