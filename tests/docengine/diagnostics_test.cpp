/*
 * Pins down the exact warnings the documentation exporter gives for PureBasic sources, with their
 * text, position and order, and checks that reporting never changes the exported page. Most tests
 * hand source text to Warnings(), which writes it to files, runs a full export and returns the
 * sorted findings as lines with the temporary folder's path taken out. The others drive the export
 * or the scanner directly, to look at coverage counts, the Checked hook, a file listed twice or
 * the page's bytes. The last test feeds single lines to the declaration parser that finds
 * parameter names.
 */
#include "docengine/diagnostics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "docengine/declaration_parameters.h"
#include "docengine/export.h"
#include "docengine/tag_scanner.h"
#include "tests/docengine/test_util.h"

namespace quillbox {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// The warnings a project of the given sources gives, in the exporter's form,
// with the page in `dir`.
std::vector<std::string> Warnings(const TempDir& dir, const std::vector<std::string>& sources,
                                  DiagnosticSet kinds = kDefaultDiagnostics, Project* options = nullptr) {
  Project project;
  // Only these three switches are taken over from `options`; whatever else is set on it has no
  // effect here.
  if (options) {
    project.WriteEnumerations = options->WriteEnumerations;
    project.WriteProcedures = options->WriteProcedures;
    project.WriteStructures = options->WriteStructures;
  }
  for (std::size_t i = 0; i < sources.size(); ++i) {
    // Sources are named by their place in the list: the first is a.pb, the second b.pb. Expected
    // lines rely on these names, and the scheme holds for up to 26 sources.
    const std::string name = std::string(1, static_cast<char>('a' + i)) + ".pb";
    WriteBytes(dir / name, sources[i]);
    AddIncludeFile(project, Utf8ToUtf16(dir / name));
  }
  ProjectDiagnostics diagnostics;
  diagnostics.Kinds = kinds;
  // EXPECT is used because ASSERT returns without a value, which a function returning a vector
  // cannot do. The page is written beside the sources, so image addresses in them are looked for
  // in `dir`.
  EXPECT_TRUE(ExportDocumentation(project, dir / "page.html", nullptr, nullptr, &diagnostics));
  std::vector<std::string> lines;
  // The slash belongs to the prefix, so what is left of a path begins with the file name, as in
  // 'a.pb:1:1'.
  const std::string prefix = dir.Path().string() + "/";
  for (const LocatedDiagnostic& d : SortedDiagnostics(project, diagnostics)) {
    // Paths are shown relative to the folder at the start, as DIR/ inside.
    std::string line = CompilerForm(d);
    if (line.starts_with(prefix)) line.erase(0, prefix.size());
    // Runs after the path at the start is gone, so just the paths quoted inside the message become
    // 'DIR/'. The loop ends because the text put in does not contain the absolute prefix it
    // replaces.
    for (std::size_t at; (at = line.find(prefix)) != std::string::npos;) line.replace(at, prefix.size(), "DIR/");
    lines.push_back(line);
  }
  return lines;
}

// One source text and the lines it must give, in order. Source is a bare pointer, so the text has
// to outlive the case: literals do, and a built string must be kept by the test that uses it.
struct Case {
  const char* Source;
  std::vector<std::string> Expected;
};

// GoogleTest finds this overload by the argument's type and uses it to show the parameter. Going
// through std::string prints the text quoted and with its line breaks escaped, so a multi-line
// source stays on one line.
void PrintTo(const Case& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.Source)); }

class DefaultWarnings : public ::testing::TestWithParam<Case> {};

// Each case runs as a test of its own with a fresh folder, so no file of one case can satisfy or
// disturb another.
TEST_P(DefaultWarnings, PointAtTheMistake) {
  const TempDir dir;
  EXPECT_EQ(Warnings(dir, {GetParam().Source}), GetParam().Expected);
}

// Positions are line:column, both from 1, and point at the tag or, for a bad value, at the value:
// after ';@param ' (8 characters) that is column 9. A tag is matched by how it begins, in any
// letter case, and the one character after the keyword is dropped. So ';@parameter x The x' is
// ';@param', a dropped 'e' and the value 'ter x The x', whose 't' is in column 9. In the last case
// the accented letter and the emoji count as one column each, which puts ';@x' in column 9,
// although it starts at the thirteenth byte.
INSTANTIATE_TEST_SUITE_P(
    Sources, DefaultWarnings,
    ::testing::Values(
        // Tags.
        Case{";@parm Text The text\n",
             {"a.pb:1:1: warning: unknown tag ';@parm'; did you mean ';@param'? [-Wunknown-tag]"}},
        Case{"Procedure A()\n  ;@desc Does A.\nEndProcedure\n",
             {"a.pb:2:3: warning: unknown tag ';@desc'; did you mean ';@ '? [-Wunknown-tag]"}},
        // Two letters swapped count as one slip, in words of any length.
        Case{";@lnik x\n", {"a.pb:1:1: warning: unknown tag ';@lnik'; did you mean ';@link'? [-Wunknown-tag]"}},
        Case{"Procedure P(AVeryLongParameterNameThatGoesOnAndOn)\n;@param AVeryLongParameterNameThatGoesOnAdnOn x\n"
             "EndProcedure\n",
             {"a.pb:2:9: warning: 'AVeryLongParameterNameThatGoesOnAdnOn' is not a parameter of 'P()'; did you mean "
              "'AVeryLongParameterNameThatGoesOnAndOn'? [-Wunknown-parameter]"}},
        Case{";@todo later\n;@Xyzzy\n",
             {"a.pb:1:1: warning: unknown tag ';@todo' [-Wunknown-tag]",
              "a.pb:2:1: warning: unknown tag ';@Xyzzy' [-Wunknown-tag]"}},
        Case{";@\tTabbed text\n;@\n",
             {"a.pb:1:1: warning: ';@' followed by '\t' is ignored; a line of text is ';@ ' (with a space) and the "
              "text [-Wunknown-tag]",
              "a.pb:2:1: warning: ';@' without a keyword is ignored; a line of text is ';@ ' and the text "
              "[-Wunknown-tag]"}},
        Case{";@param Count How many\n",
             {"a.pb:1:1: warning: ';@param' is ignored outside every block; it is read only in a procedure "
              "[-Wignored-tag]"}},
        Case{"Structure S\n  ;@name Point\nEndStructure\n",
             {"a.pb:2:3: warning: ';@name' is ignored in a structure; it is read only in an enumeration "
              "[-Wignored-tag]"}},
        Case{"Procedure A()\n;@chapter Basics\nEndProcedure\n",
             {"a.pb:2:1: warning: ';@chapter' is ignored in a procedure; it is read only outside every block "
              "[-Wignored-tag]"}},
        Case{"Procedure A(x)\n;@parameter x The x\n;@Returns r\nEndProcedure\n",
             {"a.pb:2:1: warning: ';@parameter' is read as ';@param' with the value 'ter x The x' [-Wignored-tag]",
              "a.pb:2:9: warning: 'ter' is not a parameter of 'A()' [-Wunknown-parameter]",
              "a.pb:3:1: warning: ';@Returns' is read as ';@return' with the value ' r' [-Wignored-tag]"}},
        // Parameters, compared without letter case, as declared.
        Case{"Procedure.i Count(Text.s, Count.i)\n  ;@param Cnt How many\n  ;@param text The text\nEndProcedure\n",
             {"a.pb:2:11: warning: 'Cnt' is not a parameter of 'Count()'; did you mean 'Count'? "
              "[-Wunknown-parameter]"}},
        Case{"Procedure A()\n;@param x\n;@param  y\nEndProcedure\n",
             {"a.pb:2:9: warning: 'x' is not a parameter of 'A()', which has none [-Wunknown-parameter]",
              "a.pb:3:9: warning: ';@param' names no parameter of 'A()' [-Wunknown-parameter]"}},
        // Blocks.
        Case{"MyProcedureCount = 1\n;@ Text\n",
             {"a.pb:1:3: warning: 'procedure' inside the name 'MyProcedureCount' starts a procedure block listed as "
              "'MyCount = 1()' [-Wblock-start]",
              "a.pb:2:1: warning: procedure 'MyCount = 1()' opened at line 1 is still open at the end of the file "
              "(EndProcedure is missing) [-Wunclosed-block]"}},
        Case{"#EnumerationCount = 3\nEndEnumeration\n",
             {"a.pb:1:2: warning: 'enumeration' inside the name '#EnumerationCount' starts an enumeration block "
              "[-Wblock-start]"}},
        Case{"\tStructure Point\n\tEndStructure\n",
             {"a.pb:1:2: warning: a tab before 'Structure' keeps it from starting a structure; indent it with "
              "spaces [-Wblock-start]"}},
        Case{"\xEF\xBB\xBFStructure Point\nEndStructure\n",
             {"a.pb:1:1: warning: the byte-order mark before 'Structure' keeps it from starting a structure; save "
              "the file without one or begin it with another line [-Wblock-start]"}},
        Case{"Procedure A()\n  x = 1\nProcedure B()\nEndProcedure\nEnumeration\n  #X\n",
             {"a.pb:3:1: warning: procedure 'A()' opened at line 1 is not closed before this procedure starts "
              "(EndProcedure is missing) [-Wunclosed-block]",
              "a.pb:6:1: warning: enumeration without a name opened at line 5 is still open at the end of the file "
              "(EndEnumeration is missing) [-Wunclosed-block]"}},
        // Links and anchors.
        Case{"Procedure A()\n;@link proc Pad\n;@link Pad()\n;@link func Pad()\n;@link proc \nEndProcedure\n"
             "Procedure Pad()\nEndProcedure\n",
             {"a.pb:2:13: warning: link 'proc Pad' reaches no procedure of the project; 'Pad()' would "
              "[-Wbroken-link]",
              "a.pb:3:8: warning: link 'Pad()' has no kind and is left out of the page; write 'proc', 'enum' or "
              "'ext' before it [-Wbroken-link]",
              "a.pb:4:8: warning: link kind 'func' is none of 'proc', 'enum' and 'ext'; the link is left out of the "
              "page [-Wbroken-link]",
              "a.pb:5:13: warning: link 'proc ' has no target [-Wbroken-link]"}},
        Case{"Enumeration\n;@name Colours\nEndEnumeration\nProcedure A()\n;@link enum A()\n;@link proc colours\n"
             ";@link enum Nothing\nEndProcedure\n",
             {"a.pb:5:13: warning: link 'enum A()' reaches no enumeration of the project; it names procedure 'A()' "
              "(DIR/a.pb:4) (';@link proc') [-Wbroken-link]",
              "a.pb:6:13: warning: link 'proc colours' reaches no procedure of the project; it names enumeration "
              "'Colours' (DIR/a.pb:1) (';@link enum') [-Wbroken-link]",
              "a.pb:7:13: warning: link 'enum Nothing' reaches no enumeration of the project [-Wbroken-link]"}},
        Case{"Procedure Foo(a)\nEndProcedure\nProcedure.s FOO(b)\nEndProcedure\n",
             {"a.pb:3:1: warning: procedure 'FOO()' has the anchor 'foo()' of procedure 'Foo()' (DIR/a.pb:1), which "
              "comes first on the page: links to it lead there [-Wduplicate-anchor]"}},
        // Only letters fold, in long names too: '@' and '`', '[' and '{' stay apart.
        Case{"Procedure Zoom@Name_LongEnough()\nEndProcedure\nProcedure Zoom`Name_LongEnough()\nEndProcedure\n"
             "Procedure Zoom[Name_LongEnough()\nEndProcedure\nProcedure Zoom{Name_LongEnough()\nEndProcedure\n"
             "Procedure zOOM{nAME_lONGeNOUGH()\nEndProcedure\n",
             {"a.pb:9:1: warning: procedure 'zOOM{nAME_lONGeNOUGH()' has the anchor 'zoom{name_longenough()' of "
              "procedure 'Zoom{Name_LongEnough()' (DIR/a.pb:7), which comes first on the page: links to it lead "
              "there [-Wduplicate-anchor]"}},
        // Images, where a browser opening the page looks for them.
        Case{"Procedure A()\n  ;@image pictures/a%20b.png?x=1\n  ;@image https://example.org/a.png\n"
             "  ;@image\nEndProcedure\n",
             {"a.pb:2:11: warning: image 'pictures/a%20b.png?x=1' is not found where the page looks for it: "
              "'DIR/pictures/a b.png' [-Wmissing-image]",
              "a.pb:4:10: warning: ';@image' without an address shows no picture [-Wmissing-image]"}},
        // Columns count characters as an editor shows them.
        Case{"; caf\xC3\xA9 \xF0\x9F\x99\x82;@x\n",
             {"a.pb:1:9: warning: unknown tag ';@x' [-Wunknown-tag]"}}));

// What must give nothing: PureBasic as it is written.
TEST(Diagnostics, CorrectSourcesGiveNone) {
  const TempDir dir;
  // An empty file will do: the image check asks whether the file is there, not whether it holds a
  // picture.
  WriteBytes(dir / "exists.png", "");
  // Each piece is a form that a stricter check could wrongly report: parameters named with '*',
  // '$', '()', a type or another letter case, a ')' and a comma inside a string default, a nested
  // StructureUnion, a keyword in a comment, and ProcedureReturn inside the body. ';@link enum
  // Size' reaches a structure, so that link kind covers structures as well as enumerations. The
  // list of Wide() goes on to a second line, so its ';@param c' is left unchecked although no such
  // parameter exists.
  const std::string source =
      ";@title T\n;@author A\n;@version 1\n;@ File text.\n;@chapter C\n;@ Chapter text.\n"
      "EnumerationBinary Flags\n  ;@name Flags\n  ;@ Flags.\n  #F_A ; a\nEndEnumeration\n"
      "Structure Point Extends Base\n  ;@ A point.\n  x.i\n  StructureUnion\n    l.l\n  EndStructureUnion\n"
      "Structure Size\n  ;@ A size.\nEndStructure\n"
      "Procedure.i Fill(Array a.i(1), List l.s(), Map m.i(), *p.Point, Text$, n = Len(\"a,b)\"), c.Size = 'x')\n"
      "  ;@ Fills.\n  ;@author B\n  ;@version 2\n  ;@param a x\n  ;@param l() x\n  ;@param M x\n  ;@param *p x\n"
      "  ;@param Text$ x\n  ;@param N x\n  ;@param c.Size x\n  ;@return r\n  ;@code Fill()\n"
      "  ;@image exists.png\n  ;@link proc fill()\n  ;@link enum flags\n  ;@link enum Size\n"
      "  ;@link ext https://example.org\n  ;@attribute #A R/W a\n  ;@event #E\n"
      "  If x : ProcedureReturn 1 : EndIf\nEndProcedure\n"
      "Procedure$ Name(x) ; Procedure in a comment\n  ;@ Names.\n  ;@param x x\n  ;@return r\nEndProcedure\n"
      "Procedure Wide(a,\n  b)\n  ;@ Declared on two lines: not checked.\n  ;@param c x\nEndProcedure\n";
  // With every kind switched on, the source must also be fully documented: each procedure,
  // structure and enumeration has a text, and parameters and return values have their tags where
  // they are checked.
  EXPECT_EQ(Warnings(dir, {source}, kAllDiagnostics), std::vector<std::string>{});
}

// A picture in a folder that is not there, or under a file, is missing; one
// in a folder that is there is looked for itself. Each file's tags find their
// own addresses, whichever core scanned them.
TEST(Diagnostics, ImagesAreLookedForInTheirFolders) {
  const TempDir dir;
  std::filesystem::create_directory(dir / "pics");
  WriteBytes(dir / "pics/a.png", "");
  WriteBytes(dir / "file.png", "");
  const std::string first =
      "Procedure A()\n;@image pics/a.png\n;@image pics/b.png\n;@image none/a.png\nEndProcedure\n";
  // This file asks for 'none/a.png' as the first one does, and both must be reported, each at its
  // own line. 'file.png/a.png' goes through a plain file as if it were a folder. The address
  // 'pics' names a folder and gives no warning, because something is there under that name.
  const std::string second =
      "Procedure B()\nEndProcedure\nProcedure C()\n;@image file.png/a.png\n;@image file.png\n;@image none/a.png\n"
      ";@image pics\nEndProcedure\n";
  EXPECT_EQ(Warnings(dir, {first, second}, Only(DiagnosticKind::MissingImage)),
            (std::vector<std::string>{
                "a.pb:3:9: warning: image 'pics/b.png' is not found where the page looks for it: 'DIR/pics/b.png' "
                "[-Wmissing-image]",
                "a.pb:4:9: warning: image 'none/a.png' is not found where the page looks for it: 'DIR/none/a.png' "
                "[-Wmissing-image]",
                "b.pb:4:9: warning: image 'file.png/a.png' is not found where the page looks for it: "
                "'DIR/file.png/a.png' [-Wmissing-image]",
                "b.pb:6:9: warning: image 'none/a.png' is not found where the page looks for it: 'DIR/none/a.png' "
                "[-Wmissing-image]"}));
}

// ';@param' tags are checked as the scan goes when undocumented parameters
// are asked for, and otherwise after it against the declaration the store
// keeps, where that holds the parameter list unchanged. Both say the same:
// here for declarations it does not hold ('Procedure' inside a name, a '('
// before the keyword, a line outside ASCII) and ones it does, with tags
// outside ASCII among them.
TEST(Diagnostics, ParametersCheckedDuringAndAfterTheScanAgree) {
  // Besides the agreement, these cases fix how a procedure is named in a message: the text up to
  // the first '(' with the word 'Procedure' taken out. 'If (x) : Procedure B(a)' is therefore 'If
  // ()', and 'ProcedureDLL.s F (' is 'DLL.s F ()'. The list of E() is not closed on its line, so
  // ';@param q' gives nothing. In H(), 'A.i', 'C$' and '*c()' still name a and c, because a type,
  // a sign or brackets around a name do not count.
  std::vector<Case> cases = {
      {"Procedure A(ProcedureCount, b)\n  ;@param Count x\n  ;@param b\n  ;@param ProcedureCount\nEndProcedure\n",
       {"a.pb:2:11: warning: 'Count' is not a parameter of 'A()' [-Wunknown-parameter]"}},
      {"If (x) : Procedure B(a)\n  ;@param a\n  ;@param z\nEndProcedure\n",
       {"a.pb:3:11: warning: 'z' is not a parameter of 'If ()'; did you mean 'a'? [-Wunknown-parameter]"}},
      {"Procedure C(Text$ = \"a,(b\", n = F(1, 2)) ; comment (x\n  ;@param Text\n  ;@param n\n  ;@param m\n"
       "  ;@param \xC3\xA9t\xC3\xA9 x\n  ;@param N \xC3\xA9\nEndProcedure\n",
       {"a.pb:4:11: warning: 'm' is not a parameter of 'C()'; did you mean 'n'? [-Wunknown-parameter]",
        "a.pb:5:11: warning: '\xC3\xA9t\xC3\xA9' is not a parameter of 'C()' [-Wunknown-parameter]"}},
      {"Procedure D\xC3\xA9(a, b)\n  ;@param a\n  ;@param c\nEndProcedure\nProcedure E(a,\n  ;@param q\nEndProcedure\n",
       {"a.pb:3:11: warning: 'c' is not a parameter of 'D\xC3\xA9()'; did you mean 'a'? [-Wunknown-parameter]"}},
      {"ProcedureDLL.s F (*p, List l.s())\n  ;@param l()\n  ;@param *P\n  ;@param k\nEndProcedure\n",
       {"a.pb:4:11: warning: 'k' is not a parameter of 'DLL.s F ()'; did you mean 'p'? [-Wunknown-parameter]"}},
      // A name that begins another, or with more after it, is not that one.
      {"Procedure H(a, ab.i, c$)\n  ;@param ab\n  ;@param A.i\n  ;@param a-b\n  ;@param C$\n  ;@param *c()\n"
       "  ;@param abc\n  ;@param *\nEndProcedure\n",
       {"a.pb:4:11: warning: 'a-b' is not a parameter of 'H()'; did you mean 'ab'? [-Wunknown-parameter]",
        "a.pb:7:11: warning: 'abc' is not a parameter of 'H()'; did you mean 'ab'? [-Wunknown-parameter]",
        "a.pb:8:11: warning: '*' is not a parameter of 'H()'; did you mean 'a'? [-Wunknown-parameter]"}},
  };
  // Tags far to the right are checked as the scan goes, from there on.
  const std::string wide = "Procedure G(a, b)\n" + std::string(300, ' ') + ";@param zz\n  ;@param a\n" +
                           std::string(300, ' ') + ";@param b\n  ;@param y\nEndProcedure\n";
  // The case keeps a pointer into `wide`, which must stay alive and unchanged until the loop below
  // is done. Column 309 is 300 spaces and the 8 characters of ';@param ' before the value.
  cases.push_back({wide.c_str(),
                   {"a.pb:2:309: warning: 'zz' is not a parameter of 'G()' [-Wunknown-parameter]",
                    "a.pb:5:11: warning: 'y' is not a parameter of 'G()'; did you mean 'a'? [-Wunknown-parameter]"}});
  // Asking for Undocumented is what moves the parameter check into the scan. The default set
  // leaves it out, so the two calls in the loop take the two different routes.
  const DiagnosticSet asScanned = Only(DiagnosticKind::UnknownParameter) | Only(DiagnosticKind::Undocumented);
  for (const Case& c : cases) {
    const TempDir dir;
    EXPECT_EQ(Warnings(dir, {c.Source}), c.Expected) << c.Source;
    std::vector<std::string> scanned;
    for (const std::string& line : Warnings(dir, {c.Source}, asScanned)) {
      // The second set also reports missing descriptions and tags, which the expected lists do not
      // hold; they are dropped by the kind named at the end of each line. What remains must match
      // in order as well as in text.
      if (line.ends_with("[-Wunknown-parameter]")) scanned.push_back(line);
    }
    EXPECT_EQ(scanned, c.Expected) << c.Source;
  }
}

// Anchors are folded and compared several bytes at a time: names of every
// length up to a few such steps, ASCII or not, are found by their links in
// any letter case, and told apart from a name one character longer.
TEST(Diagnostics, AnchorsOfEveryLengthAreFoundInAnyCase) {
  // Letter case alternates, so from two letters on the written, upper and lower forms all differ,
  // and a comparison that forgets to fold fails.
  const std::string letters = "AbCdEfGhIjKlMnOpQrStUvWxYz";
  // The same name in three forms: Written declares the procedure, Upper declares a second one with
  // the same anchor, and Lower is both the link's target and the anchor expected in the message.
  struct Name {
    std::string Written, Upper, Lower;
  };
  std::vector<Name> names;
  for (std::size_t length = 1; length <= 20; ++length) {
    Name name{letters.substr(0, length), "", ""};
    for (const char c : name.Written) {
      // The cast is needed because toupper and tolower are undefined for a negative char, which a
      // byte above 0x7F becomes where char is signed.
      name.Upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      name.Lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    names.push_back(name);
  }
  // These forms are spelled out because toupper and tolower, called byte by byte, do not fold a
  // two-byte UTF-8 letter. The capital is C3 89 and the small letter C3 A9. One name is short and
  // the other has nine ASCII letters first, so the accented letter falls at different places.
  names.push_back({"Ab\xC3\x89", "AB\xC3\x89", "ab\xC3\xA9"});
  names.push_back({"AbCdEfGhI\xC3\x89", "ABCDEFGHI\xC3\x89", "abcdefghi\xC3\xA9"});
  std::string source;
  std::vector<std::string> expected;
  std::uint32_t line = 1;
  for (const Name& name : names) {
    // Every name adds six lines: a procedure, a link that must reach it, a link with a '9' added
    // that must reach nothing, the end, and a second procedure with the same anchor and its end.
    // The first link gives no expected line, so a warning about it would fail the comparison.
    source += "Procedure " + name.Written + "(x, y)\n;@link proc " + name.Lower + "()\n;@link proc " + name.Written +
              "9()\nEndProcedure\nProcedure.s " + name.Upper + "(\xC3\x89)\nEndProcedure\n";
    // For the first name `line` is 1, so the broken link is expected at 3:13, after the 12
    // characters of ';@link proc ', and the repeated anchor at 5:1.
    expected.push_back("a.pb:" + std::to_string(line + 2) + ":13: warning: link 'proc " + name.Written +
                       "9()' reaches no procedure of the project [-Wbroken-link]");
    expected.push_back("a.pb:" + std::to_string(line + 4) + ":1: warning: procedure '" + name.Upper +
                       "()' has the anchor '" + name.Lower + "()' of procedure '" + name.Written + "()' (DIR/a.pb:" +
                       std::to_string(line) + "), which comes first on the page: links to it lead there "
                       "[-Wduplicate-anchor]");
    // Must match the number of line breaks added to `source` for each name, or every later
    // expectation is off.
    line += 6;
  }
  std::sort(expected.begin(), expected.end(), [](const std::string& a, const std::string& b) {
    return std::stoi(a.substr(5)) < std::stoi(b.substr(5));
  });
  const TempDir dir;
  EXPECT_EQ(Warnings(dir, {source}), expected);
}

TEST(Diagnostics, UndocumentedItemsOnlyWhenAskedFor) {
  const TempDir dir;
  const std::string source =
      "Procedure.i Add(a.i, b.i)\n  ;@param a x\nEndProcedure\nStructure S\nEndStructure\nEnumeration\n#X\n"
      "EndEnumeration\nProcedure Quiet()\n  ;@ Says nothing.\nEndProcedure\n";
  // The same source is silent with the default set, although Add(), S and the enumeration all lack
  // a text.
  EXPECT_EQ(Warnings(dir, {source}), std::vector<std::string>{});
  // Several findings may share a position: Add() gets one for its missing text and one for its
  // missing ';@return', in that order. Parameter 'b' is reported at its own place in the
  // declaration, column 22. Quiet() gives nothing, as it has a text, no parameters and no return
  // type.
  EXPECT_EQ(Warnings(dir, {source}, Only(DiagnosticKind::Undocumented)),
            (std::vector<std::string>{
                "a.pb:1:1: warning: procedure 'Add()' has no description [-Wundocumented]",
                "a.pb:1:1: warning: procedure 'Add()' returns a value but has no ';@return' [-Wundocumented]",
                "a.pb:1:22: warning: parameter 'b' of 'Add()' has no ';@param' [-Wundocumented]",
                "a.pb:4:1: warning: structure 'S' has no description [-Wundocumented]",
                "a.pb:6:1: warning: enumeration without a name has no description [-Wundocumented]",
                "a.pb:6:1: warning: enumeration has no name (';@name'); the page lists it without one "
                "[-Wundocumented]"}));
}

TEST(Diagnostics, CoverageCountsWhatIsDocumented) {
  Project project;
  AddIncludeFile(project, u"a.pb");
  ProjectDiagnostics diagnostics;
  // Counting works without any kind of warning switched on, which the empty Found list at the end
  // confirms.
  diagnostics.Kinds = 0;
  diagnostics.CountCoverage = true;
  // The scanner is called directly here, so the test makes the per-file entry itself, one for the
  // one project file, and sets the counting switch on it too. The entry must exist before its
  // address is passed to the scan.
  diagnostics.Files.resize(1);
  diagnostics.Files[0].CountCoverage = true;
  ScanIncludeText(project, project.Files.front(),
                  "Procedure A(x, y)\n;@ A.\n;@param y\nEndProcedure\nProcedure B()\nEndProcedure\n"
                  "Structure S\n;@ S.\nEndStructure\nEnumeration\nEndEnumeration\n",
                  &diagnostics.Files[0]);
  const CoverageCounts c = TotalCoverage(diagnostics);
  // The numbers come in pairs, documented and then total: one of two procedures (A has a text, B
  // has none), one of two parameters, one of one structure and none of one enumeration. ';@param
  // y' counts as documented although no text follows the name.
  EXPECT_EQ(std::vector<std::uint32_t>({c.DocumentedProcedures, c.Procedures, c.DocumentedParameters, c.Parameters,
                                        c.DocumentedStructures, c.Structures, c.DocumentedEnumerations,
                                        c.Enumerations}),
            std::vector<std::uint32_t>({1, 2, 1, 2, 1, 1, 0, 1}));
  EXPECT_TRUE(diagnostics.Files[0].Found.empty());
}

TEST(Diagnostics, AcrossFilesInProjectOrderAndOnlyForSectionsWritten) {
  const TempDir dir;
  Project options;
  // With procedures left off the page, a link to an existing procedure is reported for that reason
  // rather than as reaching nothing. A() is declared in both files, yet no repeated anchor is
  // reported, since neither is written.
  options.WriteProcedures = 0;
  EXPECT_EQ(Warnings(dir, {";@chapter B\nProcedure A()\n;@link proc B()\nEndProcedure\n;@x\n",
                           ";@chapter A\nProcedure B()\nEndProcedure\nProcedure A()\nEndProcedure\n;@y\n"},
                     kDefaultDiagnostics, &options),
            (std::vector<std::string>{
                "a.pb:3:13: warning: link 'proc B()' leads to procedure 'B()' (DIR/b.pb:2), but the project does not "
                "write procedures [-Wbroken-link]",
                "a.pb:5:1: warning: unknown tag ';@x' [-Wunknown-tag]",
                "b.pb:6:1: warning: unknown tag ';@y' [-Wunknown-tag]"}));
  // Written, the page lists chapter B (a.pb's A()) before chapter A.
  EXPECT_EQ(Warnings(dir, {";@chapter B\nProcedure A()\nEndProcedure\n", ";@chapter A\nProcedure A()\nEndProcedure\n"}),
            (std::vector<std::string>{
                "b.pb:2:1: warning: procedure 'A()' has the anchor 'a()' of procedure 'A()' (DIR/a.pb:2), which "
                "comes first on the page: links to it lead there [-Wduplicate-anchor]"}));
}

// The page never depends on what is reported.
TEST(Diagnostics, AFileListedTwiceSaysEachThingOnceInLineOrder) {
  const TempDir dir;
  WriteBytes(dir / "a.pb", "Procedure A()\n;@link proc Nowhere\nEndProcedure\n;@todo\n");
  Project project;
  // Adding the same path twice gives the project two entries for one file, so its text is part of
  // the page twice.
  AddIncludeFile(project, Utf8ToUtf16(dir / "a.pb"));
  AddIncludeFile(project, Utf8ToUtf16(dir / "a.pb"));
  ProjectDiagnostics diagnostics;
  ASSERT_TRUE(ExportDocumentation(project, dir / "page.html", nullptr, nullptr, &diagnostics));
  std::vector<std::string> lines;
  for (const LocatedDiagnostic& d : SortedDiagnostics(project, diagnostics)) {
    // Cuts the folder and its slash off the start only. A path inside the message stays whole,
    // which is why the last expected line is built with the full folder name.
    lines.push_back(CompilerForm(d).substr(dir.Path().string().size() + 1));
  }
  // The second listing's own finding comes after the first's, as its file does.
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "a.pb:2:13: warning: link 'proc Nowhere' reaches no procedure of the project [-Wbroken-link]",
                       "a.pb:4:1: warning: unknown tag ';@todo' [-Wunknown-tag]",
                       "a.pb:1:1: warning: procedure 'A()' has the anchor 'a()' of procedure 'A()' (" +
                           dir.Path().string() +
                           "/a.pb:1), which comes first on the page: links to it lead there [-Wduplicate-anchor]"}));
}

// The hook reports while the page may still be written: by then every
// finding must be there, and none may come after it.
TEST(Diagnostics, TheCheckedHookSeesEveryFindingOnce) {
  const TempDir dir;
  // Mixes findings that can be made from one file's text with ones that need the whole project,
  // such as the link to Nowhere and the second A() with the same anchor, so a hook called too
  // early would miss some.
  WriteBytes(dir / "a.pb", "Procedure A(x)\n;@param y\n;@link proc Nowhere\nEndProcedure\n;@todo\nProcedure A()\n");
  for (const DiagnosticSet kinds : {DiagnosticSet{0}, kDefaultDiagnostics, kAllDiagnostics}) {
    Project project;
    AddIncludeFile(project, Utf8ToUtf16(dir / "a.pb"));
    ProjectDiagnostics diagnostics;
    diagnostics.Kinds = kinds;
    int calls = 0;
    std::size_t seen = 0;
    // The hook captures locals of this pass by reference, so it may run only while the export
    // does. It counts the findings as they stand at that moment, for comparison with the count
    // after the export has returned.
    diagnostics.Checked = [&](const ProjectDiagnostics& found) {
      ++calls;
      seen = SortedDiagnostics(project, found).size();
    };
    ASSERT_TRUE(ExportDocumentation(project, dir / "page.html", nullptr, nullptr, &diagnostics));
    const std::size_t total = SortedDiagnostics(project, diagnostics).size();
    // An empty set means nothing is checked and the hook is not called; `seen` then stays 0 and
    // equals the empty total.
    EXPECT_EQ(calls, kinds ? 1 : 0) << kinds;
    EXPECT_EQ(seen, total) << kinds;
    if (kinds) {
      // Guards against the counts agreeing only because both are zero. The source has at least an
      // unknown parameter, a broken link, an unknown tag and a procedure left open.
      EXPECT_GE(total, 4u) << kinds;
    }
  }
}

TEST(Diagnostics, ThePageIsTheSameWhateverIsReported) {
  const TempDir dir;
  // Packs many kinds of mistake into one source, among them an unknown tag, a missing image, a
  // keyword inside a name, a tab before 'Structure' and a block left open, so that a check that
  // altered the scan would show in the page.
  const std::string all =
      "Procedure A(x)\n;@param y\n;@link proc A\n;@image none.png\nEndProcedure\n;@parm x\nMyProcedureCount = 1\n"
      ";@link x\n\tStructure S\nProcedure A()\n";
  std::vector<std::string> pages;
  for (const DiagnosticSet kinds : {DiagnosticSet{0}, kDefaultDiagnostics, kAllDiagnostics}) {
    Project project;
    WriteBytes(dir / "a.pb", all);
    AddIncludeFile(project, Utf8ToUtf16(dir / "a.pb"));
    ProjectDiagnostics diagnostics;
    diagnostics.Kinds = kinds;
    diagnostics.CountCoverage = kinds != 0;
    // The first pass hands over no diagnostics at all, so pages[0] is the plain export that the
    // other two are measured against. Those two also count coverage, which must leave the page
    // alone as well.
    ASSERT_TRUE(ExportDocumentation(project, dir / "page.html", nullptr, nullptr, kinds ? &diagnostics : nullptr));
    pages.push_back(ReadBytes(dir / "page.html"));
  }
  EXPECT_EQ(pages[1], pages[0]);
  EXPECT_EQ(pages[2], pages[0]);
}

TEST(DeclarationParameters, NamesAsPureBasicDeclaresThem) {
  // Names holds the bare parameter names, without '*', '$', type or list keyword. Complete tells
  // whether the closing bracket was found on the line, and Returns whether the procedure has a
  // return type.
  struct DeclarationCase {
    std::string Line;
    std::vector<std::string> Names;
    bool Complete;
    bool Returns;
  };
  // Brackets and commas inside strings, character constants and nested calls do not end a
  // parameter: ~"q\"),"  is one string, because the escaped quote does not close it. 'Listing' and
  // 'Mapping' only begin like the keywords List and Map and stay whole. A ';' starts a comment, so
  // what follows it is not read, and the list counts as incomplete.
  std::vector<DeclarationCase> cases = {
      {"Procedure A()", {}, true, false},
      {"Procedure.s A(x.s = \"a, (b\", *y, z$ = ~\"q\\\"),\")", {"x", "y", "z"}, true, true},
      {"ProcedureDLL.i A(Array  a.i(2), List\tb(), Map c.s(), d.MyStruct)", {"a", "b", "c", "d"}, true, true},
      {"Procedure$ A(Listing, Mapping = F(1, 2))", {"Listing", "Mapping"}, true, true},
      {"Procedure A(x, ; y)", {"x"}, false, false},
      {"Procedure A(x,", {"x"}, false, false},
      {"Procedure A ; (x)", {}, false, false},
      {"ProcedureC A(c = ',')", {"c"}, true, false},
  };
  // The list's end and commas at each place of the last sixteen bytes read.
  for (std::size_t pad = 0; pad < 20; ++pad) {
    // The padding moves the brackets and commas one byte further on each round, and 20 rounds
    // cover more than one full 16-byte step.
    const std::string name(pad, 'n');
    // With a pad of 3 the line is 'Procedure Annn(x, nnny)' and the names are x and nnny.
    cases.push_back({"Procedure A" + name + "(x, " + name + "y)", {"x", name + "y"}, true, false});
    // Here the list is never closed: the name before the comma is kept, and the trailing 'y', with
    // neither a comma nor a bracket after it, is not.
    cases.push_back({"Procedure A(" + name + "x, y", {name + "x"}, false, false});
  }
  for (const DeclarationCase& c : cases) {
    Declaration d;
    ParseDeclaration(std::string_view(c.Line), 0, d);
    std::vector<std::string> names;
    // A slice is a position and a length in the parsed line, not a copy, so it is cut from that
    // same line.
    for (const NameSlice& s : d.Parameters) names.push_back(c.Line.substr(s.Begin, s.Length));
    EXPECT_EQ(names, c.Names) << c.Line;
    EXPECT_EQ(d.Complete, c.Complete) << c.Line;
    EXPECT_EQ(d.ReturnsValue, c.Returns) << c.Line;
  }
}

}  // namespace
}  // namespace quillbox
