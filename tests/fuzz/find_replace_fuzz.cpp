// ReplaceAll over short texts from a small alphabet, with Russian letters in both cases, a
// Latin pair, a Cyrillic letter outside the Russian alphabet in both cases, a space and a
// digit. It must always end, and quickly; wherever the plain passes, each searching from 0
// again after a paste, end within a bound, its result must be theirs: same text, same
// number of replacements, same selection.
//
// Input: a flag byte, then the source, the find text and the replacement as length-prefixed
// strings of alphabet indexes.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/find_replace.h"
#include "core/letter_case.h"
#include "core/transform_error.h"
#include "core/utf8.h"
#include "tests/fuzz/expect.h"
#include "tests/fuzz/fuzz_input.h"

namespace slovokrut::fuzz {
namespace {

constexpr std::u32string_view kAlphabet = U"аАбБёЁяЯaAђЂ 1";

// The plain passes give up here, and so, for a replacement that keeps making occurrences,
// does ReplaceAll: the bound its callers take by default lets such a text grow for far longer
// than one fuzz input may run.
constexpr std::size_t kPassBound = 256;
constexpr std::size_t kMaxReplacement = 6;

// A capital and its small letter match; ђ and Ђ are no Russian letters and match only
// themselves.
char32_t Fold(char32_t c) {
  switch (c) {
    case U'А':
      return U'а';
    case U'Б':
      return U'б';
    case U'Ё':
      return U'ё';
    case U'Я':
      return U'я';
    case U'A':
      return U'a';
    default:
      return c;
  }
}

std::u32string Text(FuzzInput& in, std::size_t longest) {
  std::u32string s;
  const std::size_t n = in.Byte() % (longest + 1);
  for (std::size_t i = 0; i < n; ++i) s += kAlphabet[in.Byte() % kAlphabet.size()];
  return s;
}

// An output pane over a std::u32string; the clipboard holds the replacement, or no text at
// all, in which case a paste changes nothing.
class Pane {
 public:
  Pane(std::u32string text, std::u32string find, std::optional<std::u32string> clipboard)
      : text_(std::move(text)),
        find_(std::move(find)),
        clipboard_(std::move(clipboard)),
        selectionStart_(text_.size()) {}

  std::size_t SelectionStart() const { return selectionStart_; }
  std::size_t SelectionLength() const { return selectionLength_; }
  std::size_t TextLength() const { return text_.size(); }
  std::ptrdiff_t Find(std::size_t position, std::size_t length) {
    ++searches_;
    return FindIgnoringCase<char32_t>(text_, find_, position, length);
  }
  void Focus() { focused_ = true; }
  void Select(std::size_t position, std::size_t length) {
    Expect(position + length <= text_.size(), "a selection inside the text");
    selectionStart_ = position;
    selectionLength_ = length;
  }
  void Paste() {
    if (!clipboard_) return;
    text_.replace(selectionStart_, selectionLength_, *clipboard_);
    selectionStart_ += clipboard_->size();
    selectionLength_ = 0;
  }

  const std::u32string& text() const { return text_; }
  std::size_t searches() const { return searches_; }
  bool focused() const { return focused_; }

 private:
  std::u32string text_;
  std::u32string find_;
  std::optional<std::u32string> clipboard_;
  std::size_t selectionStart_;
  std::size_t selectionLength_ = 0;
  std::size_t searches_ = 0;
  bool focused_ = false;
};
static_assert(ReplaceTarget<Pane>);

// Leftmost match within [start, start + count), by comparing folded characters one by one.
std::ptrdiff_t PlainFind(const std::u32string& text, const std::u32string& find, std::size_t start,
                         std::size_t count) {
  for (std::size_t i = start; i + find.size() <= start + count; ++i) {
    bool match = true;
    for (std::size_t k = 0; k < find.size() && match; ++k) {
      match = Fold(text[i + k]) == Fold(find[k]);
    }
    if (match) return static_cast<std::ptrdiff_t>(i);
  }
  return -1;
}

struct Passes {
  std::size_t count = 0;
  bool ended = false;
};

// The loop without shortcuts: every pass searches from 0 unless a selection is left standing,
// then from its end.
Passes PlainPasses(Pane& pane, const std::u32string& find) {
  Passes passes;
  for (;;) {
    const std::size_t start =
        pane.SelectionLength() != 0 ? pane.SelectionStart() + pane.SelectionLength() : 0;
    if (PlainFind(pane.text(), find, start, pane.TextLength() - start) < 0) {
      passes.ended = true;
      return passes;
    }
    if (passes.count == kPassBound) return passes;
    const auto found = PlainFind(pane.text(), find, start, pane.TextLength() - start);
    pane.Focus();
    pane.Select(static_cast<std::size_t>(found), find.size());
    pane.Paste();
    ++passes.count;
  }
}

std::string Utf8(std::u32string_view text) {
  std::string out = "\"";
  EncodeUtf8(text, out);
  return out + '"';
}

}  // namespace
}  // namespace slovokrut::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace slovokrut;
  using namespace slovokrut::fuzz;
  FuzzInput in(data, size);
  const std::uint8_t flags = in.Byte();
  const std::u32string source = Text(in, 16);
  const std::u32string find = Text(in, 4);
  const std::u32string replacement = Text(in, kMaxReplacement);
  // An empty replacement box may leave the clipboard with no text at all.
  std::optional<std::u32string> clipboard = replacement;
  if (replacement.empty() && (flags & 1) != 0) clipboard.reset();

  const ReplacePlan plan{
      .findLength = find.size(),
      .replacementLength = replacement.size(),
      .replacementContainsFind = ContainsIgnoringCase<char32_t>(replacement, find),
      .maxPasses = kPassBound,
      // Room for every pass the plain passes may make to grow the text.
      .maxGrowth = kPassBound * kMaxReplacement,
  };
  const std::string what = "source " + Utf8(source) + ", find " + Utf8(find) + ", replacement " +
                           Utf8(replacement) + (clipboard ? "" : " (clipboard without text)");

  Pane pane(source, find, clipboard);
  std::optional<std::size_t> replaced;
  try {
    replaced = ReplaceAll(pane, plan);
  } catch (const TransformError& e) {
    Expect(*e.what() != '\0', "giving up has a message");
  }
  // Each pass either replaces or, when the pastes insert nothing, moves on by a whole
  // occurrence; only a replacement that keeps making occurrences is stopped by the bound.
  if (pane.searches() > kPassBound + source.size() + 1) {
    Fail(what + ": " + std::to_string(pane.searches()) + " searches");
  }

  if (find.empty()) {
    Expect(replaced == 0u && pane.text() == source, "an empty find text replaces nothing");
    return 0;
  }
  Pane plain(source, find, clipboard);
  const Passes passes = PlainPasses(plain, find);
  if (!passes.ended) return 0;
  if (replaced != passes.count || pane.text() != plain.text()) {
    Fail(what + ": " + (replaced ? std::to_string(*replaced) : "gave up") + " replacements to " +
         Utf8(pane.text()) + ", the plain passes " + std::to_string(passes.count) + " to " +
         Utf8(plain.text()));
  }
  if (pane.SelectionStart() != plain.SelectionStart() ||
      pane.SelectionLength() != plain.SelectionLength() || pane.focused() != plain.focused()) {
    Fail(what + ": the selection or the focus differs from the plain passes'");
  }
  return 0;
}
