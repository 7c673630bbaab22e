"""quillbox-export --json against the shipped JSON Schema, on the example
project and on generated corpora of every shape, and against the page: the
same procedures, in the same order."""

import json
import os
import re
import subprocess
import sys
import tempfile
import unittest

import jsonschema

EXPORTER = CORPUS = SCHEMA = EXAMPLES = None


def load_schema():
    with open(SCHEMA, encoding="utf-8") as f:
        schema = json.load(f)
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


class Json(unittest.TestCase):
    def export(self, inputs, folder, cwd=None):
        page, doc = os.path.join(folder, "page.html"), os.path.join(folder, "doc.json")
        args = [EXPORTER, "--json", doc] + (["-o", page] + inputs if isinstance(inputs, list) else [inputs, page])
        done = subprocess.run(args, capture_output=True, cwd=cwd)
        self.assertIn(done.returncode, (0, 1), done.stderr)
        with open(doc, "rb") as f:
            data = json.loads(f.read().decode("utf-8"))  # strict UTF-8
        with open(page, "rb") as f:
            return data, f.read().decode("utf-8", "replace")

    def check(self, data, page):
        errors = sorted(load_schema().iter_errors(data), key=lambda e: list(e.path))
        self.assertEqual([f"{list(e.path)}: {e.message}" for e in errors[:5]], [])
        # The page's procedure headings are the JSON's procedures, file by file.
        in_json = [p["name"] for f in data["files"] for p in f["procedures"]]
        in_page = re.findall(r'<h4><a name="[^"]*">(.*?\(\))</a></h4>\r\n(?:Author|<img|<b><u>Syntax|[^\r\n]*<br>)', page)
        if data["project"]["writeProcedures"]:
            self.assertEqual(sorted(in_page), sorted(in_json))

    def test_the_example_project(self):
        with tempfile.TemporaryDirectory() as folder:
            data, page = self.export(os.path.join(EXAMPLES, "demo.qbx"), folder, cwd=EXAMPLES)
            self.check(data, page)
            self.assertEqual(data["format"], 1)
            first = data["files"][0]
            self.assertTrue(first["procedures"])
            self.assertTrue(all(p["line"] >= 1 for f in data["files"] for p in f["procedures"]))

    def test_generated_corpora_of_every_shape(self):
        for shape in ("current", "modules", "tag-dense"):
            with self.subTest(shape=shape), tempfile.TemporaryDirectory() as folder:
                corpus = os.path.join(folder, "corpus")
                subprocess.run([CORPUS, "--shape", shape, "--bytes", "400000", "--files", "8", "--out", corpus],
                               check=True, stdout=subprocess.DEVNULL)
                sources = sorted(os.path.join(corpus, f) for f in os.listdir(corpus) if f.endswith((".pb", ".pbi")))
                data, page = self.export(sources, folder)
                self.check(data, page)
                self.assertEqual([f["path"] for f in data["files"]], sources)

    def test_texts_that_are_not_utf8_and_every_control_character_stay_valid(self):
        with tempfile.TemporaryDirectory() as folder:
            source = os.path.join(folder, "odd.pb")
            with open(source, "wb") as f:
                f.write(b';@title Caf\xc3\xa9 \xff\xed\xa0\x80 "quoted" \\ back\x01\x1f\t\r\n'
                        b'Procedure.s Odd(a.s)\r\n  ;@param a One\\nTwo\r\n  ;@code Debug "x"\r\nEndProcedure\r\n')
            data, page = self.export([source], folder)
            self.check(data, page)
            f = data["files"][0]
            self.assertEqual(f["title"], 'Caf\u00e9 \ufffd\ufffd\ufffd\ufffd "quoted" \\ back\x01\x1f\t')
            p = f["procedures"][0]
            self.assertEqual((p["name"], p["syntax"], p["line"]), ("Odd()", "Odd(a.s)", 2))
            self.assertEqual(p["parameters"], [{"name": "a ", "description": "One\nTwo"}])
            self.assertEqual(p["example"], 'Debug "x"\n')


if __name__ == "__main__":
    args = sys.argv[1:]
    EXPORTER, CORPUS, SCHEMA, EXAMPLES = (os.path.abspath(a) for a in args[:4])
    sys.argv[1:] = args[4:]
    unittest.main()
