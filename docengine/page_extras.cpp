/*
 * Builds the pieces of HTML that an exported page gains when its extras are switched on, and
 * numbers repeated anchors so that ids stay unique. The style block, the search box and the script
 * are separate strings tied together by shared ids and classes such as qb-query, qb-results and
 * qb-item, so a rename has to be made in all of them. The script looks the box up as it runs, so
 * it must come after the box in the page. Nothing is kept between calls: the same project and
 * switches give the same text.
 */
#include "docengine/page_extras.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "docengine/html_writer.h"

namespace quillbox {

namespace {

using namespace std::literals;

// Lines joined with the page's line end.
std::string JoinCrLf(std::initializer_list<std::string_view> lines) {
  // The views may point into strings put together in the argument list, as those live until the
  // call returns. The last line gets its CR LF too, so blocks can simply be appended to each
  // other.
  std::string out;
  for (const std::string_view line : lines) {
    out += line;
    out += "\r\n";
  }
  return out;
}

// "#RRGGBB" of a project colour, for style rules.
std::string Css(RGBA color) { return "#" + ColorToHex(color); }

}  // namespace

std::string ExtrasHead(const Project& project, const PageExtras& extras, int tocColumns) {
  // Not even an empty style element may come out here, or the page without extras would differ
  // from the plain one.
  if (!extras.Any()) return {};
  const std::string link = Css(project.LinkColor);
  const std::string text = Css(project.TextColor);
  const std::string background = Css(project.BGColor);
  const std::string mark = Css(project.ParameterBGColor);
  const std::string markEdge = Css(project.ParameterTextColor);
  std::string out;
  // The viewport is an element of its own, so it has to be written before the style element opens;
  // the other responsive rules follow inside it.
  if (extras.Responsive) {
    out += JoinCrLf({"  <meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"});
  }
  out += JoinCrLf({"  <style type=\"text/css\">"});
  if (extras.Search) {
    const std::string columns = std::to_string(tocColumns);
    // The results lie over the table of contents because #qb-toc is positioned and they are
    // absolute inside it. The column count goes straight into the grid rule: 5 gives "repeat(5,
    // minmax(0, 1fr))", and CSS accepts no count below 1. The two-column rule for narrow screens
    // has the same selector as the general one, so it works only while it stands after it.
    out += JoinCrLf({
        "    #qb-search { position:sticky; top:0; z-index:1; display:flex; align-items:center; gap:0.8em; "
        "padding:0.5em 0; background-color:" + background + "; }",
        "    #qb-query { font:inherit; color:" + text + "; background-color:" + background +
            "; border:1px solid " + link + "; border-radius:3px; padding:0.2em 0.4em; width:20em; "
            "min-width:0; flex:0 1 auto; box-sizing:border-box; }",
        "    #qb-query:focus { outline:2px solid " + link + "; outline-offset:1px; }",
        "    #qb-count { white-space:nowrap; }",
        "    #qb-toc { position:relative; }",
        "    #qb-results { position:absolute; top:0; left:0; right:0; min-height:100%; z-index:1; "
        "background-color:" + background + "; }",
        "    #qb-results .qb-grid { display:grid; grid-template-columns:repeat(" + columns +
            ", minmax(0, 1fr)); gap:2px 4px; }",
        "    #qb-results .qb-grid a { padding:1px 3px; overflow-wrap:anywhere; }",
        "    #qb-results .qb-first { background-color:" + mark + "; outline:1px solid " + markEdge + "; }",
        "    @media (max-width: 600px) { #qb-results .qb-grid { grid-template-columns:repeat(2, minmax(0, 1fr)); } }",
        "    @media print { #qb-search, #qb-results { display:none; } }",
        // An item gone to stands below the box, which stays on top.
        "    #qb-sections [id], #qb-sections a[name] { scroll-margin-top:3.5em; }",
        // What is off screen is laid out only when scrolled to: the largest
        // pages load in seconds, and a keystroke lays out little.
        "    @media screen { .qb-item, #qb-toc > table { content-visibility:auto; "
        "contain-intrinsic-block-size:auto 20em; } }",
    });
  }
  // The link is made transparent, not removed from display, so that the keyboard can still reach
  // it and the focus rule can show it. The :target rule marks the item whose id the address names,
  // in the colours the search uses for its first match.
  if (extras.Permalinks) {
    out += JoinCrLf({
        "    .qb-link { margin-left:0.4em; text-decoration:none; opacity:0; }",
        "    h4:hover > .qb-link, .qb-link:focus { opacity:1; }",
        "    .qb-item:target { background-color:" + mark + "; outline:2px solid " + markEdge +
            "; outline-offset:4px; }",
        "    @media print { .qb-link { display:none; } }",
    });
  }
  if (extras.Responsive) {
    // On narrow screens the contents table is taken apart: rows vanish as boxes and cells become
    // inline blocks, so entries wrap to the width instead of keeping their columns. The print
    // block stays last because the narrow query names no medium and can match small paper too;
    // both set the body's margins, and the later rule wins.
    out += JoinCrLf({
        "    pre { overflow-x:auto; }",
        "    img { max-width:100%; height:auto; }",
        "    @media (max-width: 600px) {",
        "      body { margin-left:10px; margin-right:10px; margin-top:20px; margin-bottom:20px; "
        "overflow-wrap:anywhere; }",
        "      table[width=\"50%\"] { display:block; overflow-x:auto; width:auto; max-width:100%; }",
        "      #qb-toc table, #qb-toc tbody { display:block; }",
        "      #qb-toc colgroup { display:none; }",
        "      #qb-toc tr { display:contents; }",
        "      #qb-toc td { display:inline-block; margin-right:1em; }",
        "    }",
        "    @media print {",
        "      body { margin:0; background-color:transparent; }",
        "      h1, h2, h3, h4 { break-after:avoid; page-break-after:avoid; }",
        "      .qb-item, tr, pre { break-inside:avoid; page-break-inside:avoid; }",
        "    }",
    });
  }
  out += JoinCrLf({"  </style>"});
  return out;
}

std::string SearchBox(const PageExtras& extras) {
  // Same condition as in ExtrasScript: the script uses the box without checking that it exists, so
  // the two must appear together.
  if (!extras.Search) return {};
  return JoinCrLf({
      "<div id=\"qb-search\" role=\"search\">",
      "<input type=\"search\" id=\"qb-query\" placeholder=\"Search (press /)\" aria-label=\"Search the contents\" "
      "autocomplete=\"off\" spellcheck=\"false\">",
      "<span id=\"qb-count\" aria-live=\"polite\"></span>",
      "</div>",
  });
}

// In the script, load() fills parallel arrays indexed by entry: the lower-cased name, the escaped
// href, the link's HTML and its group. With a table of contents, each H4 opens a group headed by
// the last H3, and links before the first H4 get group -1, which has no heading. Without one, the
// entries are the items' own headings, all in group -1. getAttribute returns the href unescaped,
// so attribute() escapes it again, "&" first, or the "&" of the other entities would be escaped
// twice.
std::string ExtrasScript(const PageExtras& extras) {
  // update() keeps every match in `matches`, not just the 250 shown; narrowing from "ab" to "abc"
  // would otherwise lose entries. When the new text does not contain the old, as after deleting a
  // letter, all names are searched again. Matches stay in page order, so a change of group closes
  // one grid and opens the next. The first match carries qb-first, which Enter clicks after
  // calling update(). Escape clears the text first and leaves the box only when it is already
  // empty.
  if (!extras.Search) return {};
  // The names are read once, lower-cased, when the box is first used. A
  // keystroke compares strings (a longer query only among the matches of the
  // shorter one) and shows the matches, at most kShown of them, in a list
  // laid over the table of contents, which itself is left as it is: the work
  // does not grow with the page.
  return JoinCrLf({
      "<script>",
      "(function () {",
      "  var kShown = 250;",
      "  var box = document.getElementById('qb-query'), count = document.getElementById('qb-count');",
      "  var toc = document.getElementById('qb-toc'), results = document.createElement('div');",
      "  var names = null, hrefs, htmls, groupOf, groups, matches = [], query = '';",
      "  results.id = 'qb-results'; results.hidden = true;",
      "  if (toc) toc.insertBefore(results, toc.firstChild);",
      "  else document.getElementById('qb-search').after(results);",
      "  function attribute(s) { return s.replace(/&/g, '&amp;').replace(/\"/g, '&quot;').replace(/</g, '&lt;'); }",
      "  function add(link, href, group) {",
      "    names.push(link.textContent.toLowerCase()); hrefs.push(attribute(href));",
      "    htmls.push(link.innerHTML); groupOf.push(group);",
      "  }",
      "  function load() {",
      "    if (names) return;",
      "    names = []; hrefs = []; htmls = []; groupOf = []; groups = [];",
      "    if (toc) {",
      "      var chapter = '';",
      "      for (var n = toc.firstElementChild; n; n = n.nextElementSibling) {",
      "        if (n === results) continue;",
      "        if (n.tagName === 'H3') chapter = n.innerHTML;",
      "        else if (n.tagName === 'H4') groups.push('<h3>' + chapter + '</h3><h4>' + n.innerHTML + '</h4>');",
      "        else if (n.tagName === 'TABLE') {",
      "          var links = n.getElementsByTagName('a');",
      "          for (var i = 0; i < links.length; i++) add(links[i], links[i].getAttribute('href'), groups.length - 1);",
      "        }",
      "      }",
      "    } else {",
      "      var heads = document.querySelectorAll('h4 > a[name]');",
      "      for (var j = 0; j < heads.length; j++) {",
      "        var item = heads[j].closest('.qb-item');",
      "        add(heads[j], '#' + (item && item.id ? item.id : heads[j].name), -1);",
      "      }",
      "    }",
      "  }",
      "  function update() {",
      "    load();",
      "    var q = box.value.toLowerCase();",
      "    if (q === query) return;",
      "    var next = [];",
      "    if (query && q.indexOf(query) >= 0) {",
      "      for (var k = 0; k < matches.length; k++) if (names[matches[k]].indexOf(q) >= 0) next.push(matches[k]);",
      "    } else if (q) {",
      "      for (var i = 0; i < names.length; i++) if (names[i].indexOf(q) >= 0) next.push(i);",
      "    }",
      "    matches = next; query = q;",
      "    if (!q) {",
      "      results.hidden = true; results.textContent = ''; count.textContent = '';",
      "      return;",
      "    }",
      "    var html = [], group = null;",
      "    for (var m = 0; m < next.length && m < kShown; m++) {",
      "      var e = next[m];",
      "      if (groupOf[e] !== group) {",
      "        if (group !== null) html.push('</div>');",
      "        group = groupOf[e];",
      "        html.push(group >= 0 ? groups[group] : '', '<div class=\"qb-grid\">');",
      "      }",
      "      html.push('<a href=\"', hrefs[e], m ? '\">' : '\" class=\"qb-first\">', htmls[e], '</a>');",
      "    }",
      "    if (group !== null) html.push('</div>');",
      "    if (next.length > kShown) html.push('<p>The first ' + kShown + ' are shown; type more to narrow the search.</p>');",
      "    else if (!next.length) html.push('<p>Nothing matches; try fewer letters.</p>');",
      "    results.innerHTML = html.join('');",
      "    results.hidden = false;",
      "    count.textContent = next.length + ' of ' + names.length;",
      "  }",
      "  box.addEventListener('focus', load);",
      "  box.addEventListener('input', update);",
      "  box.addEventListener('keydown', function (e) {",
      "    if (e.key === 'Enter') {",
      "      e.preventDefault(); update();",
      "      var first = results.querySelector('.qb-first');",
      "      if (first) first.click();",
      "    } else if (e.key === 'Escape') {",
      "      e.preventDefault();",
      "      if (box.value) { box.value = ''; update(); } else { box.blur(); }",
      "    }",
      "  });",
      "  document.addEventListener('keydown', function (e) {",
      "    var t = e.target, editing = t.isContentEditable || /^(INPUT|TEXTAREA|SELECT)$/.test(t.tagName);",
      "    if (e.key !== '/' || editing || e.ctrlKey || e.metaKey || e.altKey) return;",
      "    e.preventDefault(); box.focus(); box.select();",
      "  });",
      "})();",
      "</script>",
  });
}

// For "a", "a", "a-2", "a" the result is 0, 3, 0, 4: the second "a" passes over "a-2", which the
// third item owns, and the last goes on from 4. The sets and the map hold views into `anchors`,
// which must not change meanwhile.
std::vector<std::uint32_t> UniqueSuffixes(const std::vector<std::string>& anchors) {
  // All anchors are gathered beforehand because `taken` knows only the items already passed;
  // without this set a made-up id could take the anchor of a later item.
  const std::unordered_set<std::string_view> own(anchors.begin(), anchors.end());
  std::unordered_set<std::string> taken;
  // Where the search for a free number goes on for each anchor, so that an
  // anchor shared by many items costs no more than distinct ones.
  std::unordered_map<std::string_view, std::uint32_t> next;
  std::vector<std::uint32_t> suffixes(anchors.size(), 0);
  std::string id;
  for (std::size_t i = 0; i < anchors.size(); ++i) {
    const std::string& anchor = anchors[i];
    // The insertion succeeds only for the first holder, whose suffix stays 0. An empty anchor
    // skips it and is always numbered, so two empty ones give 2 and 3.
    if (!anchor.empty() && taken.insert(anchor).second) continue;
    // An anchor met before keeps its entry, so 2 is only the starting number.
    std::uint32_t& n = next.try_emplace(anchor, 2).first->second;
    for (;; ++n) {
      id = anchor;
      id += '-';
      id += std::to_string(n);
      if (own.count(id) == 0 && taken.insert(id).second) break;
    }
    // Stepping past the number just used also updates the map, as `n` refers to its entry.
    suffixes[i] = n++;
  }
  return suffixes;
}

}  // namespace quillbox
