// What a page can offer its readers beyond the plain page: a search box over
// the table of contents, "¶" links to every item, and a layout for phones and
// print. Each is asked for on its own; without any the page is the plain page,
// byte for byte. Everything added is inline, in the project's colours, so the
// page still stands alone and keeps the author's palette.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "docengine/project.h"

namespace quillbox {

struct PageExtras {
  bool Search = false;
  bool Permalinks = false;
  bool Responsive = false;
  bool Any() const { return Search || Permalinks || Responsive; }
};

// Head lines (each ending in CR LF) that go directly before "</head>": the
// extras' style block and, for phones, the viewport. Empty without extras.
std::string ExtrasHead(const Project& project, const PageExtras& extras, int tocColumns);
// The search box, after the title block.
std::string SearchBox(const PageExtras& extras);
// The script, directly before "</body>".
std::string ExtrasScript(const PageExtras& extras);

// Items are given ids that no other item has, in page order: the first item
// with an anchor keeps it, each later one gets the anchor with "-2", "-3", …
// added, passing over any that another item has as its own anchor. An empty
// anchor is never an id itself ("-2", "-3", …). Returns, per anchor, the
// number added, or 0 for the anchor itself.
std::vector<std::uint32_t> UniqueSuffixes(const std::vector<std::string>& anchors);

}  // namespace quillbox
