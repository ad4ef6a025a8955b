// ReplaceAll on the core's ReplaceBuffer over short texts from a small alphabet, with Russian
// letters in both cases, a Latin pair, a Cyrillic letter outside the Russian alphabet in
// both cases, a space and a digit. It must always end, and quickly; wherever the plain
// passes, each searching from 0 again after a paste with a plain search, end within a bound,
// its result must be theirs: same text, same number of replacements, same selection and
// focus. The core's search must find what the plain search finds, in one piece of text or
// read in two.
//
// Input: a flag byte, then the source, the find text and the replacement as length-prefixed
// strings of alphabet indexes, then the start, the count and the split of one more search.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/search/find_replace.h"
#include "core/text/utf8.h"
#include "core/words/transform_error.h"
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

// The plain model of an output pane: a std::u32string searched with PlainFind. The
// clipboard holds the replacement, or no text at all, in which case a paste changes nothing.
class Pane {
 public:
  Pane(std::u32string text, std::optional<std::u32string> clipboard)
      : text_(std::move(text)), clipboard_(std::move(clipboard)), selectionStart_(text_.size()) {}

  std::size_t SelectionStart() const { return selectionStart_; }
  std::size_t SelectionLength() const { return selectionLength_; }
  std::size_t TextLength() const { return text_.size(); }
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
  bool focused() const { return focused_; }

 private:
  std::u32string text_;
  std::optional<std::u32string> clipboard_;
  std::size_t selectionStart_;
  std::size_t selectionLength_ = 0;
  bool focused_ = false;
};

// The core's buffer, counting its searches.
class CountingBuffer : public ReplaceBuffer<char32_t> {
 public:
  using ReplaceBuffer::ReplaceBuffer;
  std::ptrdiff_t Find(std::size_t position, std::size_t length) {
    ++searches_;
    return ReplaceBuffer::Find(position, length);
  }
  std::size_t searches() const { return searches_; }

 private:
  std::size_t searches_ = 0;
};
static_assert(ReplaceTarget<CountingBuffer>);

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

// One search over a range of the source the input chooses, as one piece and split in two.
void CheckSearch(FuzzInput& in, const std::u32string& source, const std::u32string& find,
                 const std::string& what) {
  const std::size_t start = in.Byte() % (source.size() + 2);
  const std::size_t count = in.Byte() % (source.size() + 2);
  const CaseBlindSearch<char32_t> search(find);
  const std::ptrdiff_t found = search.Find(source, start, count);
  if (start > source.size()) {
    Expect(found == kNotFound, "nothing is found past the end");
    return;
  }
  const std::size_t end = std::min(source.size(), start + count);
  const std::ptrdiff_t plain =
      find.empty() ? kNotFound : PlainFind(source, find, start, end - start);
  if (found != plain) {
    Fail(what + ": from " + std::to_string(start) + " over " + std::to_string(count) +
         " the search finds " + std::to_string(found) + ", the plain one " + std::to_string(plain));
  }
  const std::size_t split = start + in.Byte() % (end - start + 1);
  std::size_t matched = 0;
  const char32_t* past = search.Scan(source.data() + start, source.data() + split, matched);
  if (matched != search.size()) past = search.Scan(past, source.data() + end, matched);
  Expect(search.Found(matched, static_cast<std::size_t>(past - source.data())) == plain,
         "a search read in two pieces finds what one over the whole range does");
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

  ReplacePlan plan = PlanFor<char32_t>(find, replacement);
  // Enough work, and room enough to grow, for every pass the plain passes may make: each
  // searches and moves no more than the longest text they can reach, twice over.
  plan.maxLength = source.size() + kPassBound * kMaxReplacement;
  plan.workBudget = 2 * kPassBound * (plan.maxLength + kMaxReplacement);
  const std::string what = "source " + Utf8(source) + ", find " + Utf8(find) + ", replacement " +
                           Utf8(replacement) + (clipboard ? "" : " (clipboard without text)");

  CountingBuffer buffer(find, clipboard);
  buffer.Load(source);
  std::optional<std::size_t> replaced;
  try {
    replaced = ReplaceAll(buffer, plan);
  } catch (const ReplaceStopped& e) {
    Expect(std::string_view(e.what()).starts_with("Замена остановлена после"), "giving up says so");
  }
  // Every pass costs at least one character of work.
  if (buffer.searches() > plan.workBudget + 8 * (source.size() + 1) * (kMaxReplacement + 1)) {
    Fail(what + ": " + std::to_string(buffer.searches()) + " searches");
  }
  const std::u32string text = buffer.Text().Text();

  CheckSearch(in, source, find, what);

  if (find.empty()) {
    Expect(replaced == 0u && text == source, "an empty find text replaces nothing");
    return 0;
  }
  Pane plain(source, clipboard);
  const Passes passes = PlainPasses(plain, find);
  if (!passes.ended) return 0;
  if (replaced != passes.count || text != plain.text()) {
    Fail(what + ": " + (replaced ? std::to_string(*replaced) : "gave up") + " replacements to " +
         Utf8(text) + ", the plain passes " + std::to_string(passes.count) + " to " +
         Utf8(plain.text()));
  }
  if (buffer.SelectionStart() != plain.SelectionStart() ||
      buffer.SelectionLength() != plain.SelectionLength() || buffer.Focused() != plain.focused()) {
    Fail(what + ": the selection or the focus differs from the plain passes'");
  }
  return 0;
}
