/*
 * Judges from the start of a file whether it can be a project file. NotAProjectFileReason reads
 * the first bytes and passes them to NotAProjectReason, which splits them into lines and has
 * HoldsNumber test each of the leading ones. The answer is a phrase for the user; an empty one
 * means no objection, which includes a file that could not be read.
 */
#include "docengine/project_check.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace quillbox {

namespace {

// Must equal the number of entries in kFields in project_file.cpp.
constexpr int kNumberLines = 18;
constexpr std::size_t kHeadBytes = 8192;

// Whether the loader's integer reader finds a digit in `line`.
bool HoldsNumber(std::string_view line) {
  // Takes the same steps as ReadInteger: blanks, one sign, a base mark, then a digit. One digit is
  // enough, so "12abc" passes, while "-" and "%2" do not.
  std::size_t i = 0;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  if (i < line.size() && (line[i] == '+' || line[i] == '-')) ++i;
  auto digit = [](char c) { return c >= '0' && c <= '9'; };
  if (i < line.size() && line[i] == '$') {
    ++i;
    auto hex = [&](char c) { return digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); };
    return i < line.size() && hex(line[i]);
  }
  if (i < line.size() && line[i] == '%') {
    ++i;
    return i < line.size() && (line[i] == '0' || line[i] == '1');
  }
  return i < line.size() && digit(line[i]);
}

}  // namespace

std::string NotAProjectReason(std::string_view head, bool whole) {
  if (head.empty() && whole) return "the file is empty";
  // The loader skips a byte-order mark before the first value.
  std::size_t at = head.starts_with("\xEF\xBB\xBF") ? 3 : 0;
  for (int line = 1; line <= kNumberLines; ++line) {
    if (at >= head.size()) {
      if (!whole) break;
      return "it ends after line " + std::to_string(line - 1);
    }
    const std::size_t end = head.find_first_of("\r\n", at);
    if (end == std::string_view::npos && !whole) break;  // the line goes on beyond what was read
    const std::string_view text = head.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at);
    if (!HoldsNumber(text)) return "line " + std::to_string(line) + " is not a number";
    if (end == std::string_view::npos) {
      at = head.size();
    } else {
      // CR LF counts as one line end; taken as two it would add an empty line, which holds no
      // number.
      at = end + (head[end] == '\r' && end + 1 < head.size() && head[end + 1] == '\n' ? 2 : 1);
    }
  }
  if (head.find('\0') != std::string_view::npos) return "it holds binary data";
  return {};
}

std::string NotAProjectFileReason(const std::string& path) {
  // Not blocking, and only a regular file: a pipe could keep us waiting.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return {};
  struct stat st {};
  std::string head;
  bool read = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  if (read) {
    head.resize(kHeadBytes);
    std::size_t got = 0;
    // A read may return less than asked for, so only 0 bytes or a full buffer ends the loop
    // normally.
    while (got < head.size()) {
      const ssize_t n = ::read(fd, head.data() + got, head.size() - got);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) read = false;
      if (n <= 0) break;
      got += static_cast<std::size_t>(n);
    }
    head.resize(got);
  }
  ::close(fd);
  if (!read) return {};
  // A file of exactly 8192 bytes counts as possibly longer, so a last line without an end is not
  // judged.
  return NotAProjectReason(head, head.size() < kHeadBytes);
}

}  // namespace quillbox
