/*
 * Runs marked and unmarked texts through the translator and checks which wording comes out.
 * LanguageTexts maps a key to its texts per language, and CurrentLanguage picks among them. The
 * tests write to both globals directly, so results depend on what is set before the call.
 */
#include <map>
#include <string>
#include <vector>

#include "tests/toolkit/fixture.h"

namespace quillbox::toolkit::testing {
namespace {

using LocalisationTest = ToolkitTest;

struct TranslationCase {
  std::u16string text;
  std::map<std::u16string, std::u16string> translations;  // of key "k"; none: no entry
  std::u16string shown;
};

TEST_F(LocalisationTest, MarkedTextsShowTheCurrentLanguageThenOriginalThenTheDefault) {
  // Reading the rows with key "k": an empty French text falls back to Original, and without an
  // Original it stays empty. Only when neither language has an entry does the text after the
  // marker show, so German alone gives "Hello".
  const std::vector<TranslationCase> cases = {
      {u"Plain text", {{u"French", u"Texte"}}, u"Plain text"},
      {u"*/k/*Hello", {}, u"Hello"},
      {u"*/k/*Hello", {{u"French", u"Bonjour"}, {u"Original", u"Hi"}}, u"Bonjour"},
      {u"*/k/*Hello", {{u"French", u""}, {u"Original", u"Hi"}}, u"Hi"},
      {u"*/k/*Hello", {{u"French", u""}, {u"Original", u""}}, u""},
      {u"*/k/*Hello", {{u"French", u""}}, u""},
      {u"*/k/*Hello", {{u"Original", u"Hi"}}, u"Hi"},
      {u"*/k/*Hello", {{u"Original", u""}}, u"" /* even when empty */},
      {u"*/k/*Hello", {{u"German", u"Hallo"}}, u"Hello"},
      {u"Say */k/*Hello", {{u"French", u"Bonjour"}}, u"Bonjour"},
      {u"*/other/*Hello", {{u"French", u"Bonjour"}}, u"Hello"},
      {u"Only */ an opener", {{u"French", u"Bonjour"}}, u"Only */ an opener"},
      {u"/**/x", {{u"French", u"Bonjour"}}, u"*/x"},  // "/*" first: empty key
  };
  CurrentLanguage = u"French";
  for (const TranslationCase& c : cases) {
    // Without this, a translation from the previous case would answer for a case that has none.
    LanguageTexts.clear();
    if (!c.translations.empty()) LanguageTexts[u"k"] = c.translations;
    EXPECT_EQ(_UI_TranslateText(c.text), c.shown) << ::testing::PrintToString(c.text);
  }
}

TEST_F(LocalisationTest, KeyMarkerIsThePartFromOpenerToCloser) {
  EXPECT_EQ(_UI_TextKeyMarker(u"*/k/*Hello"), u"*/k/*");
  EXPECT_EQ(_UI_TextKeyMarker(u"Say */key/*Hello"), u"*/key/*");
  EXPECT_EQ(_UI_TextKeyMarker(u"Hello"), u"");
  // An opener without a closer is no marker.
  EXPECT_EQ(_UI_TextKeyMarker(u"*/k"), u"");
  EXPECT_EQ(_UI_TextKeyMarker(u"/**/x"), u"");
}

TEST_F(LocalisationTest, StartUpSelectsOriginalWithNoTranslations) {
  EXPECT_EQ(CurrentLanguage, u"Original");
  EXPECT_TRUE(LanguageTexts.empty());
}

}  // namespace
}  // namespace quillbox::toolkit::testing
