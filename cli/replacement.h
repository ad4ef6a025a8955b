#pragma once

// Find and replace over lines: the loop the window uses, over the command line's text.

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/line_transform.h"
#include "core/find_replace.h"

namespace slovokrut::cli {

template <typename CharT>
class Replacement {
 public:
  Replacement(std::basic_string<CharT> find, std::basic_string<CharT> replacement);

  /// Replaces every occurrence in `text`. Throws LineError when the loop gives up on a
  /// replacement that keeps making new occurrences.
  void Apply(std::basic_string<CharT>& text);

 private:
  ReplacePlan plan_;
  ReplaceBuffer<CharT> buffer_;
};

extern template class Replacement<char>;
extern template class Replacement<char32_t>;

/// Replacement over code page 1251 lines.
class ByteReplacement : public LineTransform {
 public:
  ByteReplacement(std::string find, std::string replacement)
      : replacement_(std::move(find), std::move(replacement)) {}

  void Apply(std::string& line) override { replacement_.Apply(line); }

 private:
  Replacement<char> replacement_;
};

}  // namespace slovokrut::cli
