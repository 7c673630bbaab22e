"""A page served by a web server that names no charset shows every character
as written."""

import os
import tempfile
import unittest

import browser

EXPORTER = None


class Charset(unittest.TestCase):
    def test_title_and_author_outside_ascii_survive_a_server_without_charset(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "cafe.pb")
            with open(source, "w", encoding="utf-8", newline="") as out:
                out.write(";@title Café Crème 😀\r\n;@author Zoë\r\nProcedure Größe()\r\nEndProcedure\r\n")
            browser.export(EXPORTER, [source], os.path.join(folder, "page.html"))
            with browser.serve(folder) as site, browser.Browser() as chrome:
                chrome.open(site + "/page.html")
                self.assertEqual(chrome.run("document.characterSet"), "UTF-8")
                self.assertEqual(chrome.run("document.querySelector('h1').textContent"), "Café Crème 😀")
                self.assertIn("by Zoë", chrome.run("document.body.innerText"))
                self.assertEqual(chrome.run("document.querySelector('a[name]').textContent"), "Größe()")


if __name__ == "__main__":
    EXPORTER = browser.exporter_from_arguments()
    unittest.main()
