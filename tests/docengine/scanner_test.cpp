#include <gtest/gtest.h>

#include "docengine/tag_scanner.h"
#include "docengine/text.h"

namespace quillbox {
namespace {

TEST(Scanner, WorkedExample) {
  IncludeFile f;
  ScanIncludeText(f,
                  ";@title Demo\nProcedure.i Add(a.i, b.i)\n  ;@ Adds two numbers.\n  ;@param a First number\n"
                  "  ;@return The sum\n  ProcedureReturn a + b\nEndProcedure\n");
  EXPECT_EQ(f.Title, u"Demo");
  ASSERT_EQ(f.Procedures.size(), 1u);
  EXPECT_EQ(f.Procedures[0].Syntax, u"Add(a.i, b.i)");
  EXPECT_EQ(f.Procedures[0].Description, u"Adds two numbers.\n");
  ASSERT_EQ(f.Procedures[0].Parameters.size(), 1u);
  EXPECT_EQ(f.Procedures[0].Parameters[0].Name, u"a ");
  EXPECT_EQ(f.Procedures[0].Return, u"The sum");
}

}  // namespace
}  // namespace quillbox
