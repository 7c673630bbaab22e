/*
 * Turns the scanned documentation of one entry into free-standing UTF-16 strings and vectors. The
 * entry holds index ranges and text references into the project's shared store, and Reader
 * resolves them: ranges become vectors, chains of pieces become one string. The result owns its
 * data, so it does not depend on the project afterwards.
 */
#include "tests/docengine/reference/materialize.h"

#include "docengine/text.h"

namespace quillbox::reference {

namespace {

// Keeps a reference to the store, so it must not outlive the project it reads.
struct Reader {
  const DocStore& Store;

  std::u16string Text(TextRef text) const { return Utf8ToUtf16(TextOf(Store, text)); }
  // Each piece followed by `after`.
  std::u16string Joined(Lines lines, std::u16string_view after) const {
    // Pieces are chained through Next until kNoRecord; a chain that starts with kNoRecord gives an
    // empty string. With a line feed as `after`, the pieces "a" and "b" give "a\nb\n".
    std::u16string out;
    for (std::uint32_t i = lines.First; i != kNoRecord; i = Store.Pieces[i].Next) {
      out += Text(Store.Pieces[i].Text);
      out += after;
    }
    return out;
  }
  std::u16string ChapterName(std::uint32_t chapter) const {
    return chapter == kNoRecord ? std::u16string() : Text(Store.Chapters[chapter].Name);
  }
  template <typename T, typename F>
  auto Each(const RecordList<T>& list, Range range, F f) const {
    // The element type is whatever `f` returns. decltype does not evaluate list[0], so an empty
    // list is no problem here.
    std::vector<decltype(f(list[0]))> out;
    for (std::uint32_t i = range.First; i < range.First + range.Count; ++i) out.push_back(f(list[i]));
    return out;
  }
  BlockDoc Block(const BlockRecord& b) const {
    // Name pieces are joined with nothing between them, as the reference scanner appends repeated
    // name tags directly.
    BlockDoc doc{Joined(b.Name, u""), Joined(b.Description, u"\n"), ChapterName(b.Chapter), {}};
    doc.Constants = Each(Store.Constants, b.Constants,
                         [&](const ConstantRecord& c) { return ConstantDoc{Text(c.Name), Text(c.Comment)}; });
    return doc;
  }
};

}  // namespace

FileDoc Materialize(const Project& project, const IncludeFile& entry) {
  const DocStore& store = project.Docs;
  const Reader r{store};
  FileDoc doc;
  doc.Path = entry.Path;
  doc.Title = r.Text(entry.Title);
  doc.Author = r.Text(entry.Author);
  doc.Version = r.Text(entry.Version);
  doc.Description = r.Joined(entry.Description, u"\n");
  doc.Chapters = r.Each(store.Chapters, entry.Chapters, [&](const ChapterRecord& c) {
    return ChapterDoc{r.Text(c.Name), r.Joined(c.Description, u"\n")};
  });
  doc.Enumerations = r.Each(store.Enumerations, entry.Enumerations, [&](const BlockRecord& b) { return r.Block(b); });
  doc.Structures = r.Each(store.Structures, entry.Structures, [&](const BlockRecord& b) { return r.Block(b); });
  doc.Procedures = r.Each(store.Procedures, entry.Procedures, [&](const ProcedureRecord& p) {
    ProcedureDoc d;
    d.Syntax = r.Text(p.Syntax);
    d.Description = r.Joined(p.Description, u"\n");
    d.Author = r.Text(p.Author);
    d.Version = r.Text(p.Version);
    d.Return = r.Text(p.Return);
    d.Chapter = r.ChapterName(p.Chapter);
    d.Example = r.Joined(p.Example, u"\n");
    d.Images = r.Each(store.Images, p.Images, [&](const TextRef& t) { return r.Text(t); });
    d.Events = r.Each(store.Events, p.Events, [&](const TextRef& t) { return r.Text(t); });
    d.Parameters = r.Each(store.Parameters, p.Parameters,
                          [&](const ParameterRecord& x) { return ParameterDoc{r.Text(x.Name), r.Text(x.Description)}; });
    d.Attributes = r.Each(store.Attributes, p.Attributes, [&](const AttributeRecord& x) {
      return AttributeDoc{r.Text(x.Name), r.Text(x.Access), r.Text(x.Description)};
    });
    d.Links = r.Each(store.Links, p.Links, [&](const LinkRecord& x) {
      // "proc " stands for all anchor links, with the trailing space that MakeLink keeps. Any kind
      // but these two becomes empty, and the reference page writes nothing for such a link.
      const char16_t* kind = x.Kind == LinkKind::Anchor ? u"proc " : x.Kind == LinkKind::External ? u"ext " : u"";
      return LinkDoc{kind, r.Text(x.Target)};
    });
    return d;
  });
  return doc;
}

}  // namespace quillbox::reference
