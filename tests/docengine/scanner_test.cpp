/*
 * Feeds small sources to the tag scanner and checks what it records: which lines open and close
 * blocks, which block or chapter a tag's text lands in, and how bytes turn into lines and text.
 * Most tests go through Scan, which uses a throwaway project and hands back a FileDoc; the tests
 * of rescanning and of real files keep their own project entry instead. Two parameterised suites
 * hold the one-line cases, and longer tests follow tags through overlapping blocks. The last test
 * leaves the scanner out and drives LineReader alone, from memory and from files.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "docengine/line_reader.h"
#include "docengine/tag_scanner.h"
#include "docengine/text.h"
#include "tests/docengine/reference/materialize.h"
#include "tests/docengine/test_util.h"

namespace quillbox {
namespace {

using testing::TempDir;
using testing::U16;
using testing::U8;

using reference::BlockDoc;
using reference::ConstantDoc;
using reference::FileDoc;
using reference::Materialize;
using reference::ProcedureDoc;

// Scans `utf8` as a project's only file; returns what was recorded.
FileDoc Scan(std::string_view utf8) {
  // The project ends with this call, so the tests look at the FileDoc that Materialize builds and
  // not at the entry itself.
  Project project;
  IncludeFile& f = AddIncludeFile(project, u"test.pb");
  ScanIncludeText(project, f, utf8);
  return Materialize(project, f);
}

TEST(Scanner, WorkedExample) {
  const FileDoc f = Scan(
      ";@title Demo\nProcedure.i Add(a.i, b.i)\n  ;@ Adds two numbers.\n  ;@param a First number\n"
      "  ;@return The sum\n  ProcedureReturn a + b\nEndProcedure\n");
  EXPECT_EQ(f.Title, u"Demo");
  ASSERT_EQ(f.Procedures.size(), 1u);
  EXPECT_EQ(f.Procedures[0].Syntax, u"Add(a.i, b.i)");
  EXPECT_EQ(f.Procedures[0].Chapter, u"");
  // Text tags end their value with a line break so that several of them add up to lines; the
  // return and parameter values below get none.
  EXPECT_EQ(f.Procedures[0].Description, u"Adds two numbers.\n");
  ASSERT_EQ(f.Procedures[0].Parameters.size(), 1u);
  // The space that separates name and description stays with the name.
  EXPECT_EQ(f.Procedures[0].Parameters[0].Name, u"a ");
  EXPECT_EQ(f.Procedures[0].Parameters[0].Description, u"First number");
  EXPECT_EQ(f.Procedures[0].Return, u"The sum");
  EXPECT_TRUE(f.Procedures[0].Example.empty());
  EXPECT_TRUE(f.Description.empty());
}

// ---------------------------------------------------------------------------
// Which lines start a block, and what name or syntax the block gets.

struct BlockCase {
  // One line of source, scanned without a line end or a closing keyword, so a block it opens is
  // still open when the text ends.
  const char* Source;
  std::vector<std::string> Procedures;  // their Syntax
  std::size_t Enumerations;
  std::vector<std::string> Structures;  // their Name
};

// Failures name the source line instead of dumping the case's bytes.
void PrintTo(const BlockCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.Source)); }

class BlockStart : public ::testing::TestWithParam<BlockCase> {};

TEST_P(BlockStart, RecognisesKeywordsAnywhereOutsideCommentsAndStrings) {
  const BlockCase& c = GetParam();
  const FileDoc f = Scan(c.Source);
  // Whole lists are compared, so a block too many fails a case just as a missing one does.
  std::vector<std::string> procedures, structures;
  for (const ProcedureDoc& p : f.Procedures) procedures.push_back(U8(p.Syntax));
  for (const BlockDoc& s : f.Structures) structures.push_back(U8(s.Name));
  EXPECT_EQ(procedures, c.Procedures);
  EXPECT_EQ(f.Enumerations.size(), c.Enumerations);
  EXPECT_EQ(structures, c.Structures);
}

// The syntax is what is left after cutting the keyword wherever it occurs: "Procedure
// Procedures()" leaves "s()", and "Macro MyProcedureHelper()" leaves "Macro MyHelper()". A type
// such as ".s" goes too when it comes first in the rest, but the one in "C.l Native(x)" stays
// because a letter precedes it. Outer spaces are trimmed but a tab is not, which is why the tabbed
// case keeps both its tab and the space behind it. One line can open two kinds of block, as
// "Procedure Enumeration()" does.
INSTANTIATE_TEST_SUITE_P(
    Lines, BlockStart,
    ::testing::Values(
        // Procedures: the keyword and everything after it that repeats it is cut out.
        BlockCase{"Procedure.s Hello(Name.s) ;@ Says hello", {"Hello(Name.s) ;@ Says hello"}, 0, {}},
        BlockCase{"  If x : ProcedureReturn 1 : EndIf", {}, 0, {}},
        BlockCase{"; Procedure Foo()", {}, 0, {}},
        BlockCase{"Debug \"Procedure Foo()\"", {}, 0, {}},
        BlockCase{"x = 1 ; Procedure", {}, 0, {}},
        BlockCase{"EndProcedure", {}, 0, {}},
        BlockCase{"Procedure Quote(s.s = \";\")", {"Quote(s.s = \";\")"}, 0, {}},
        BlockCase{"ProcedureC.l Native(x)", {"C.l Native(x)"}, 0, {}},
        BlockCase{"ProcedureDLL Exported()", {"DLL Exported()"}, 0, {}},
        BlockCase{"PROCEDURE Upper()", {"Upper()"}, 0, {}},
        BlockCase{"  Procedure   Spaced()  ", {"Spaced()"}, 0, {}},
        BlockCase{"Procedure .s Gap()", {"Gap()"}, 0, {}},
        BlockCase{"Procedure.s", {""}, 0, {}},
        BlockCase{"Procedure.", {""}, 0, {}},
        BlockCase{"Procedure Procedures()", {"s()"}, 0, {}},
        BlockCase{"Macro MyProcedureHelper()", {"Macro MyHelper()"}, 0, {}},
        BlockCase{"\tProcedure Tabbed()", {"\t Tabbed()"}, 0, {}},
        // Enumerations.
        BlockCase{"Enumeration", {}, 1, {}},
        BlockCase{"EnumerationBinary", {}, 1, {}},
        BlockCase{"  enumeration 5 ; start", {}, 1, {}},
        BlockCase{"EndEnumeration", {}, 0, {}},
        BlockCase{"; Enumeration", {}, 0, {}},
        BlockCase{"x = \"Enumeration\"", {}, 0, {}},
        BlockCase{"Enumerat\xC4\xB0on", {}, 1, {}},  // U+0130 lower-cases to "i"
        BlockCase{"Enumerat\xC4\xB1on", {}, 0, {}},  // dotless i stays itself
        BlockCase{"Procedure Enumeration()", {"Enumeration()"}, 1, {}},
        // Structures: "structure " at the start or behind a space.
        BlockCase{"Structure Point", {}, 0, {"Point"}},
        BlockCase{"  Structure Point", {}, 0, {"Point"}},
        BlockCase{"\tStructure Point", {}, 0, {}},
        BlockCase{"xStructure Foo", {}, 0, {}},
        BlockCase{"Structure\tPoint", {}, 0, {}},
        BlockCase{"Structure", {}, 0, {}},
        BlockCase{"StructureUnion", {}, 0, {}},
        BlockCase{"EndStructure", {}, 0, {}},
        BlockCase{"; Structure Foo", {}, 0, {}},
        BlockCase{"STRUCTURE Big", {}, 0, {"Big"}},
        BlockCase{"Structure MyStructure", {}, 0, {"My"}},
        BlockCase{"Structure Foo Extends Bar ; comment", {}, 0, {"Foo Extends Bar ; comment"}}));

// ---------------------------------------------------------------------------
// Tags inside a procedure: one tag line and what it adds to the procedure.

std::string Dump(const ProcedureDoc& p) {
  // Only filled fields are printed, so a case that expects "author{Someone}" also proves that the
  // tag touched none of the other fields listed here. The order is that of the code below, not
  // that of the tags in the source. Syntax and Chapter are left out.
  std::string out;
  auto field = [&](const char* key, const std::u16string& value) {
    if (!value.empty()) out += std::string(key) + "{" + U8(value) + "}";
  };
  field("desc", p.Description);
  field("author", p.Author);
  field("version", p.Version);
  field("return", p.Return);
  field("example", p.Example);
  // List entries are printed even when their parts are empty, so an entry without a description
  // still shows, as in "param{x|}".
  for (const auto& i : p.Images) out += "image{" + U8(i) + "}";
  for (const auto& l : p.Links) out += "link{" + U8(l.Kind) + "|" + U8(l.Target) + "}";
  for (const auto& a : p.Parameters) out += "param{" + U8(a.Name) + "|" + U8(a.Description) + "}";
  for (const auto& a : p.Attributes) {
    out += "attr{" + U8(a.Name) + "|" + U8(a.Access) + "|" + U8(a.Description) + "}";
  }
  for (const auto& e : p.Events) out += "event{" + U8(e) + "}";
  return out;
}

// Line is placed alone inside a procedure; Fields is what Dump must then print, with an empty
// string for a tag that adds nothing.
struct TagCase {
  const char* Line;
  const char* Fields;
};

void PrintTo(const TagCase& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.Line)); }

class ProcedureTag : public ::testing::TestWithParam<TagCase> {};

TEST_P(ProcedureTag, AddsItsValueToTheProcedureOnly) {
  const FileDoc f = Scan(std::string("Procedure P()\n") + GetParam().Line + "\nEndProcedure\n");
  ASSERT_EQ(f.Procedures.size(), 1u);
  EXPECT_EQ(Dump(f.Procedures[0]), GetParam().Fields);
  // A tag inside a procedure must not reach the file as well, not even one that the procedure has
  // no field for, such as the title.
  EXPECT_TRUE(f.Title.empty() && f.Author.empty() && f.Version.empty() && f.Description.empty());
}

// A keyword matches as a prefix and one character after it is dropped, so ";@authorBob" loses its
// B and gives "ob". In ";@parameter x desc" the keyword is "param", the "e" is dropped, and "ter x
// desc" then splits into "ter " and "x desc". A backslash followed by n in the scanned text
// becomes a line break, and a second backslash in front does not prevent it. Without a space to
// split at, a parameter's text is all name, a link's all target, and an attribute's all access.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProcedureTag,
    ::testing::Values(
        // The value starts after exactly one separator character, whatever it is.
        TagCase{";@author Someone", "author{Someone}"}, TagCase{";@AUTHOR Someone", "author{Someone}"},
        TagCase{";@authorX Bob", "author{ Bob}"}, TagCase{";@authorBob", "author{ob}"},
        TagCase{";@author\tTabbed", "author{Tabbed}"}, TagCase{";@author  Two", "author{ Two}"},
        TagCase{";@author", ""}, TagCase{";@version 1.2", "version{1.2}"},
        TagCase{";@return The sum", "return{The sum}"}, TagCase{";@returns x", "return{ x}"},
        TagCase{"  x = 1 ;@return late", "return{late}"},
        // Parameters split at the first space, which stays with the name.
        TagCase{";@param Gadget The gadget\\nto use", "param{Gadget |The gadget\nto use}"},
        TagCase{";@param x", "param{x|}"}, TagCase{";@param\tx\ty", "param{x\ty|}"},
        TagCase{";@param a b\\\\n", "param{a |b\\\n}"},
        TagCase{";@parameter x desc", "param{ter |x desc}"},
        TagCase{";@param a x ;@return y", "param{a |x ;@return y}"},
        // Links: the kind is lower-cased and keeps its space; the target keeps its case.
        TagCase{";@link ext manual.html", "link{ext |manual.html}"},
        TagCase{";@link proc Foo()", "link{proc |Foo()}"}, TagCase{";@link PROC Foo()", "link{proc |Foo()}"},
        TagCase{";@link Foo()", "link{|Foo()}"}, TagCase{";@link proc  Foo()", "link{proc | Foo()}"},
        TagCase{";@L\xC4\xB0N\xE2\x84\xAA proc Foo()", "link{proc |Foo()}"},  // U+0130, KELVIN SIGN
        TagCase{";@code Debug 1", "example{Debug 1\n}"}, TagCase{";@code", "example{\n}"},
        TagCase{";@image pic.png", "image{pic.png}"},
        // Attributes: name up to the first space, access up to the second.
        TagCase{";@attribute #Color RW The colour\\nof it", "attr{#Color |RW |The colour\nof it}"},
        TagCase{";@attribute #Color RW", "attr{#Color |RW|}"}, TagCase{";@attribute Lone", "attr{|Lone|}"},
        TagCase{";@attribute a  b", "attr{a | |b}"},
        TagCase{";@event #Event_Click", "event{#Event_Click}"},
        // The text tag's keyword is the space itself.
        TagCase{";@ Adds two.", "desc{Adds two.\n}"}, TagCase{";@  indented", "desc{ indented\n}"},
        TagCase{";@ ", "desc{\n}"}, TagCase{";@", ""}, TagCase{";@\tTabbed", ""},
        TagCase{";@title Not here", ""}, TagCase{";@unknown tag", ""}, TagCase{"; @author spaced", ""}));

// ---------------------------------------------------------------------------
// File level and chapters.

TEST(Scanner, TagsOutsideBlocksDescribeTheFileAndTheLastOneWins) {
  // Single-valued tags overwrite, so "First" gives way to "Demo", while text tags add up to the
  // description. The author and title inside the procedure must leave the file's values alone.
  const FileDoc f = Scan(
      ";@title First\n"
      ";@Author Someone\n"
      ";@title Demo\n"
      ";@version 1.0\n"
      ";@ Intro line.\n"
      ";@ Second line.\n"
      "Procedure P()\n"
      "  ;@Author Inside\n"
      "  ;@title Not the file's\n"
      "EndProcedure ;@version 2.0\n");
  EXPECT_EQ(f.Title, u"Demo");
  EXPECT_EQ(f.Author, u"Someone");
  // The end line is still the procedure's, and closes it before the file-level step.
  EXPECT_EQ(f.Version, u"2.0");
  EXPECT_EQ(f.Description, u"Intro line.\nSecond line.\n");
  ASSERT_EQ(f.Procedures.size(), 1u);
  EXPECT_EQ(f.Procedures[0].Author, u"Inside");
  EXPECT_EQ(f.Procedures[0].Version, u"2.0");
}

TEST(Scanner, ChaptersReopenByExactNameAndBlocksRememberTheirChapter) {
  // Basics is opened twice with Other in between. The second opening adds "b2" to the first entry
  // instead of making a new one, and blocks that follow belong to Basics again.
  const FileDoc f = Scan(
      ";@ File text.\n"
      "Procedure Before()\nEndProcedure\n"
      ";@chapter Basics\n"
      ";@ b1\n"
      "Enumeration\nEndEnumeration\n"
      ";@chapter Other\n"
      ";@ o1\n"
      "Structure S1\nEndStructure\n"
      ";@chapter Basics\n"
      ";@ b2\n"
      "Procedure InBasics()\nEndProcedure\n"
      ";@chapter basics\n"
      ";@chapter\n"
      ";@ Back in the file text.\n");
  EXPECT_EQ(f.Description, u"File text.\nBack in the file text.\n");
  ASSERT_EQ(f.Chapters.size(), 4u);
  EXPECT_EQ(f.Chapters[0].Name, u"Basics");
  EXPECT_EQ(f.Chapters[0].Description, u"b1\nb2\n");
  EXPECT_EQ(f.Chapters[1].Name, u"Other");
  EXPECT_EQ(f.Chapters[1].Description, u"o1\n");
  // Chapter names are compared with their case, unlike tag keywords, so "basics" is a chapter of
  // its own.
  EXPECT_EQ(f.Chapters[2].Name, u"basics");
  // A chapter tag without a name still makes an entry, but the text after it goes to the file's
  // description and the entry's own stays empty.
  EXPECT_EQ(f.Chapters[3].Name, u"");
  EXPECT_EQ(f.Chapters[3].Description, u"");
  ASSERT_EQ(f.Procedures.size(), 2u);
  // This procedure comes before the first chapter tag, and an empty name marks that.
  EXPECT_EQ(f.Procedures[0].Chapter, u"");
  EXPECT_EQ(f.Procedures[1].Chapter, u"Basics");
  ASSERT_EQ(f.Enumerations.size(), 1u);
  EXPECT_EQ(f.Enumerations[0].Chapter, u"Basics");
  ASSERT_EQ(f.Structures.size(), 1u);
  EXPECT_EQ(f.Structures[0].Chapter, u"Other");
}

TEST(Scanner, EnumerationCollectsConstantsFromEveryLineWithAHash) {
  // A constant runs from the first "#" of a line to the next ";", and what follows that ";" is its
  // comment. The opening line, the closing line, comments and tag lines count too, so
  // "EndEnumeration ; #Last" still adds "#Last". Only "#Outside", on the line after the end, is
  // left out.
  const FileDoc f = Scan(
      "Enumeration #First ; opening\n"
      "  #Red ; the colour red\n"
      "  #Count\n"
      "  #A = 1 ; one ; two\n"
      "  #B;c\n"
      "  ;@name Col\n"
      "  x ; #InComment\n"
      "  ;@ text with #hash\n"
      "  ;@name ors\n"
      "  ;@NAME !\n"
      "  ;@author Nobody\n"
      "EndEnumeration ; #Last\n"
      "  #Outside\n");
  ASSERT_EQ(f.Enumerations.size(), 1u);
  const BlockDoc& e = f.Enumerations[0];
  // Name tags append instead of overwriting: "Col", "ors" and "!" join without a separator.
  EXPECT_EQ(e.Name, u"Colors!");
  EXPECT_EQ(e.Description, u"text with #hash\n");
  std::vector<std::pair<std::string, std::string>> constants;
  for (const ConstantDoc& c : e.Constants) constants.emplace_back(U8(c.Name), U8(c.Comment));
  // Only the first ";" splits, so " one ; two" stays whole, and the spaces around it are kept on
  // both sides.
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"#First ", " opening"}, {"#Red ", " the colour red"}, {"#Count", ""},
      {"#A = 1 ", " one ; two"}, {"#B", "c"}, {"#InComment", ""},
      {"#hash", ""}, {"#Last", ""}};
  EXPECT_EQ(constants, expected);
  // An enumeration has no use for an author tag, and the tag must not fall through to the file
  // either.
  EXPECT_TRUE(f.Author.empty());
}

TEST(Scanner, StructureTakesOnlyTextTagsAndEndsAtAnyEndStructureWord) {
  // "StructureUnion" opens nothing because no space follows "Structure". "EndStructureUnion",
  // however, contains the closing word and ends Outer, so the text after it already belongs to the
  // file, and the last line has nothing left to close.
  const FileDoc f = Scan(
      "Structure Outer ;@ On the first line.\n"
      "  ;@ Second.\n"
      "  ;@version 9\n"
      "  StructureUnion\n"
      "    a.l\n"
      "  EndStructureUnion\n"
      "  ;@ Outside again.\n"
      "EndStructure\n");
  ASSERT_EQ(f.Structures.size(), 1u);
  // The name is the rest of the opening line, tag included, while the same tag also supplies the
  // first line of the description.
  EXPECT_EQ(f.Structures[0].Name, u"Outer ;@ On the first line.");
  EXPECT_EQ(f.Structures[0].Description, u"On the first line.\nSecond.\n");
  EXPECT_TRUE(f.Structures[0].Constants.empty());
  // The version tag stood inside the structure, so it is dropped and does not pass to the file.
  EXPECT_EQ(f.Version, u"");
  EXPECT_EQ(f.Description, u"Outside again.\n");
}

TEST(Scanner, OverlappingBlocksEachTakeTheTagsOfTheirLines) {
  // Both blocks are open from the procedure's line to "EndEnumeration", so "both" and "shared" go
  // to each of them. The closing keyword ends only its own kind of block: "procedure only" still
  // reaches the procedure, and the title counts for the file once neither is open.
  const FileDoc f = Scan(
      "Enumeration\n"
      "  #A\n"
      "Procedure Inner() ;@ both\n"
      "  ;@ shared\n"
      "  ;@return r\n"
      "EndEnumeration\n"
      "  ;@ procedure only\n"
      "EndProcedure\n"
      ";@title File\n");
  ASSERT_EQ(f.Enumerations.size(), 1u);
  ASSERT_EQ(f.Procedures.size(), 1u);
  EXPECT_EQ(f.Enumerations[0].Description, u"both\nshared\n");
  EXPECT_EQ(f.Enumerations[0].Constants.size(), 1u);
  EXPECT_EQ(f.Procedures[0].Syntax, u"Inner() ;@ both");
  EXPECT_EQ(f.Procedures[0].Description, u"both\nshared\nprocedure only\n");
  // Of the two open blocks only the procedure takes a return tag.
  EXPECT_EQ(f.Procedures[0].Return, u"r");
  EXPECT_EQ(f.Title, u"File");
}

TEST(Scanner, EndKeywordInACommentClosesTheBlockAndUnclosedBlocksRunToTheEnd) {
  // Opening keywords are ignored in comments but closing ones are not. The comment therefore ends
  // A, and the title on the next line is the file's.
  const FileDoc closed = Scan("Procedure A()\n  x = 1 ; EndProcedure comes later\n;@title After\n");
  EXPECT_EQ(closed.Title, u"After");
  // With no closing line the procedure is open to the end, so the title is lost instead of
  // reaching the file.
  const FileDoc open = Scan("Procedure A()\n;@title Never\n;@ Still the procedure's.\n");
  EXPECT_EQ(open.Title, u"");
  ASSERT_EQ(open.Procedures.size(), 1u);
  EXPECT_EQ(open.Procedures[0].Description, u"Still the procedure's.\n");
}

TEST(Scanner, ByteOrderMarkStaysAtTheStartOfTheFirstLine) {
  // The mark counts as a character in front of the keyword. A structure must stand at the start of
  // the line or behind a space, so this one is not found, whereas an enumeration needs neither.
  EXPECT_TRUE(Scan("\xEF\xBB\xBFStructure Point\nEndStructure\n").Structures.empty());
  // The literal is in two parts because "E" is a hex digit and would otherwise be read as part of
  // the escape before it.
  EXPECT_EQ(Scan("\xEF\xBB\xBF" "Enumeration\nEndEnumeration\n").Enumerations.size(), 1u);
  const FileDoc proc = Scan("\xEF\xBB\xBFProcedure Foo()\nEndProcedure\n");
  ASSERT_EQ(proc.Procedures.size(), 1u);
  // Only outer spaces are trimmed, so the mark shields the space that followed the keyword.
  EXPECT_EQ(proc.Procedures[0].Syntax, u"\uFEFF Foo()");
  EXPECT_EQ(Scan("\xEF\xBB\xBF;@title Demo\n").Title, u"Demo");
}

TEST(Scanner, LinesEndAtCrLfOrCrLf) {
  // CR, LF and the pair CR LF each end one line. The empty line adds nothing to the description,
  // and the last line counts although no line end follows it.
  const FileDoc f = Scan(";@title Demo\r\n;@ one\r;@ two\n;@ three\r\n\r\n;@ four");
  EXPECT_EQ(f.Title, u"Demo");
  EXPECT_EQ(f.Description, u"one\ntwo\nthree\nfour\n");
}

TEST(Scanner, InvalidUtf8BecomesReplacementCharacters) {
  struct Case {
    const char* Bytes;
    std::u16string Title;
  };
  // Bytes that begin a valid character but break off give one replacement together, as E2 82 does.
  // Bytes that cannot begin one are replaced singly: C0 AF gives two, ED A0 80 three, F4 90 80 80
  // four. The byte after a broken sequence is kept, so "(" survives behind C3.
  const Case cases[] = {
      {"\xFF", u"\uFFFD"},
      {"a\xC3(b", u"a\uFFFD(b"},                // lead byte without its continuation
      {"\xE2\x82", u"\uFFFD"},                  // truncated at the end of the line
      {"\xE2\x82" "x", u"\uFFFD" "x"},          // one replacement for the whole truncated sequence
      {"\xC0\xAF", u"\uFFFD\uFFFD"},            // overlong form
      {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},  // encoded surrogate
      {"\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
      {"\xF0\x9F\x98\x80!", u"\U0001F600!"},
      {"\xC3\xA9t\xC3\xA9", u"\u00E9t\u00E9"},
  };
  for (const Case& c : cases) {
    // The procedure line carries a stray FF in each round, so that block syntax is seen to go
    // through the same decoding as tag values.
    const FileDoc f = Scan(std::string(";@title ") + c.Bytes + "\nProcedure \xFF P()\nEndProcedure\n");
    EXPECT_EQ(U8(f.Title), U8(c.Title)) << "bytes: " << c.Bytes;
    ASSERT_EQ(f.Procedures.size(), 1u);
    EXPECT_EQ(f.Procedures[0].Syntax, u"\uFFFD P()");
  }
}

TEST(Scanner, LowerCasingMapsEachUnitToOneUnit) {
  // Full Unicode lower-casing turns U+0130 into two characters. One unit for one unit keeps
  // positions equal in a line and its lower-cased copy, so an offset found in one can be used in
  // the other.
  EXPECT_EQ(LowerUnit(u'\u0130'), u'i');
  EXPECT_EQ(LowerUnit(u'\u212A'), u'k');
  EXPECT_EQ(LowerUnit(u'\u00C9'), u'\u00E9');
  EXPECT_EQ(LowerUnit(u'\u0131'), u'\u0131');
  EXPECT_EQ(LowerUnit(u'\xD83D'), u'\xD83D');  // surrogates are left alone
  // A tag keyword written with such letters is found and its value begins at the same place.
  const FileDoc f = Scan("Procedure P()\n;@\xC4\xB0MAGE pic.png\n;@VERS\xC4\xB0ON 2\nEndProcedure\n");
  ASSERT_EQ(f.Procedures.size(), 1u);
  // The image tag comes first in the source; Dump prints the version before it.
  EXPECT_EQ(Dump(f.Procedures[0]), "version{2}image{pic.png}");
}

// Lines are searched in blocks of bytes: a keyword, a tag or a non-ASCII
// character must be found wherever it falls, across block edges included.
TEST(Scanner, FindsKeywordsAndTagsAtEveryOffsetInTheLine) {
  // The padding moves each line's content by one byte per round, from no shift to 40.
  for (std::size_t pad = 0; pad <= 40; ++pad) {
    const std::string spaces(pad, ' ');
    // The procedure spans the enumeration, so it also takes the tags on the lines inside and after
    // it. The title sits on the structure's closing line and counts for the file, because the
    // block is closed before the file takes its tags.
    const std::string text = spaces + "Procedure P() ;@ d\n" + spaces + ";@return r\n" + spaces +
                             "Enumeration\n" + spaces + "#C\n" + spaces + "EndEnumeration ; #D\n" + spaces +
                             ";@param x \xC3\xA9\n" + spaces + "x ;@code c\n" + spaces + "EndProcedure\n" + spaces +
                             "Structure S\n" + spaces + "EndStructure ;@title T\n";
    const FileDoc f = Scan(text);
    SCOPED_TRACE("offset " + std::to_string(pad));
    ASSERT_EQ(f.Procedures.size(), 1u);
    EXPECT_EQ(Dump(f.Procedures[0]), "desc{d\n}return{r}example{c\n}param{x |\xC3\xA9}");
    ASSERT_EQ(f.Enumerations.size(), 1u);
    ASSERT_EQ(f.Enumerations[0].Constants.size(), 2u);
    // "#D" stands in a comment on the closing line, so finding it needs both the "#" search and
    // the end keyword to work at this offset.
    EXPECT_EQ(f.Enumerations[0].Constants[1].Name, u"#D");
    EXPECT_EQ(f.Structures.size(), 1u);
    EXPECT_EQ(f.Title, u"T");
  }
}

TEST(Scanner, RescanReplacesTheEntrysDocumentation) {
  Project project;
  IncludeFile& f = AddIncludeFile(project, u"test.pb");
  // The first scan fills a title, a procedure and an enumeration. The second has no title, so a
  // value that was merely overwritten when a new one came would show up as "Old" below.
  ScanIncludeText(project, f, ";@title Old\nProcedure A()\nEndProcedure\nEnumeration\nEndEnumeration\n");
  ScanIncludeText(project, f, "Procedure B()\nEndProcedure\nEnumeration\nEndEnumeration\n");
  const FileDoc doc = Materialize(project, f);
  ASSERT_EQ(doc.Procedures.size(), 1u);
  EXPECT_EQ(doc.Procedures[0].Syntax, u"B()");
  EXPECT_EQ(doc.Enumerations.size(), 1u);
  EXPECT_EQ(doc.Title, u"");
}

// ---------------------------------------------------------------------------
// Reading real files.

TEST(Scanner, MissingFileLeavesTheEntryUntouched) {
  TempDir dir;
  Project project;
  IncludeFile& f = AddIncludeFile(project, u"test.pb");
  ScanIncludeText(project, f, ";@title kept\nProcedure Kept()\n");
  // Only the path changes here; the documentation from the scan above is still in the entry and
  // must survive the failed read.
  f.Path = U16(dir / "no such file.pb");
  EXPECT_FALSE(ScanIncludeFile(project, f));
  const FileDoc doc = Materialize(project, f);
  EXPECT_EQ(doc.Title, u"kept");
  ASSERT_EQ(doc.Procedures.size(), 1u);
  EXPECT_EQ(doc.Procedures[0].Syntax, u"Kept()");
  // The message holds the path exactly as the entry has it.
  EXPECT_EQ(ScanErrorMessage(f.Path), u"Error: The file '" + f.Path + u"' couldn't be opened.");
  EXPECT_EQ(std::u16string(kScanErrorTitle), u"Import Include");

  f.Path = U16(dir.Path().string());  // a folder cannot be scanned either
  EXPECT_FALSE(ScanIncludeFile(project, f));
}

TEST(Scanner, ReadsAFileWhoseCrLfFallsAcrossTheReadBuffer) {
  TempDir dir;
  // The CR is the last byte of the first 64 KiB, the LF the first of the next.
  std::string first = ";@title ";
  // The tag with its space takes 8 bytes and the padding fills up to 65535, so the CR that follows
  // lands at offset 65535 and the LF at 65536.
  first.append(65535 - first.size(), 'x');
  const std::string path = dir / "big.pbi";
  testing::WriteBytes(path, first + "\r\n;@author Me\r\nProcedure \xC3\xA9t\xC3\xA9()\r\nEndProcedure");
  Project project;
  IncludeFile& entry = AddIncludeFile(project, U16(path));
  ASSERT_TRUE(ScanIncludeFile(project, entry));
  const FileDoc f = Materialize(project, entry);
  // The 8 bytes of ";@title " are not part of the value, which leaves 65527 characters.
  EXPECT_EQ(f.Title, std::u16string(65535 - 8, u'x'));
  EXPECT_EQ(f.Author, u"Me");
  ASSERT_EQ(f.Procedures.size(), 1u);
  EXPECT_EQ(f.Procedures[0].Syntax, u"\u00E9t\u00E9()");
}

// The reader's chunk boundaries must not change where lines end.
TEST(LineReader, SplitsLinesTheSameWayInMemoryAndAcrossFileChunks) {
  constexpr std::size_t kChunk = 65536;
  // One byte short of a chunk, so the first byte added after it is the last of the first chunk and
  // the second one begins the next.
  const std::string a(kChunk - 1, 'a');
  struct Case {
    std::string Bytes;
    std::vector<std::string> Lines;
  };
  // A line end closes a line and does not open another: "one\n" is one line and empty input has
  // none. In "\r\r\n" the first CR ends a line by itself and the second pairs with the LF.
  const Case cases[] = {
      {a + "\r\nb", {a, "b"}},
      {a + "\rb\n", {a, "b"}},
      {a + "\r", {a}},
      {a + "\r\r\n", {a, ""}},
      {a + "\xC3\xA9\n", {a + "\xC3\xA9"}},  // a character split between chunks
      {std::string(2 * kChunk + 10, 'y') + "\r\nend", {std::string(2 * kChunk + 10, 'y'), "end"}},
      {"", {}},
      {"\r\n\r\n", {"", ""}},
      {"\n\r", {"", ""}},
      {"one\n", {"one"}},
      {"one\n\n", {"one", ""}},
  };
  // Lines of every length around the edges of the blocks lines are searched in.
  Case lengths;
  const char* terminators[] = {"\n", "\r\n", "\r"};
  // The three line ends take turns. The only empty line comes first, so no CR is followed directly
  // by the LF of an empty line, which would merge the two into one end.
  for (std::size_t length = 0; length <= 40; ++length) {
    lengths.Lines.push_back(std::string(length, static_cast<char>('a' + length % 26)));
    lengths.Bytes += lengths.Lines.back() + terminators[length % 3];
  }
  std::vector<Case> all(std::begin(cases), std::end(cases));
  all.push_back(lengths);

  TempDir dir;
  int n = 0;
  for (const Case& c : all) {
    const std::string path = dir / ("case" + std::to_string(n++));
    testing::WriteBytes(path, c.Bytes);
    // The same bytes go through both ways of opening a reader and must give the same lines.
    for (const bool fromFile : {true, false}) {
      LineReader reader;
      if (fromFile) {
        ASSERT_TRUE(OpenLineReader(reader, path));
      } else {
        // The explicit string_view selects the reading of the bytes themselves; a std::string is
        // taken for a path, as in the call above.
        OpenLineReader(reader, std::string_view(c.Bytes));
      }
      std::vector<std::string> lines;
      while (ReadLine(reader)) lines.push_back(U8(reader.Line));
      CloseLineReader(reader);
      // The counter has already moved on when the path was built, hence the minus one; the
      // generated case with the many lengths is number 11.
      EXPECT_EQ(lines, c.Lines) << "case " << n - 1 << (fromFile ? " from a file" : " from memory");
    }
  }
}

}  // namespace
}  // namespace quillbox
