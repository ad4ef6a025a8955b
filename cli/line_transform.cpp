/*
 * Adapts the core's functions to LineTransform, plus the replacement template that works on either
 * character type. Constructors prepare what stays the same between lines, such as tables and
 * plans, and Apply then changes one line in place.
 */
#include "cli/line_transform.h"

#include <string_view>

namespace slovokrut::cli {

LineInsertion::LineInsertion(InsertMode mode, std::string syllable)
    : mode_(mode), syllable_(std::move(syllable)) {}

void LineInsertion::Apply(std::string& line) { InsertSyllable(line, syllable_, mode_); }

LineInsertionDecode::LineInsertionDecode(InsertMode mode, std::string syllable)
    : mode_(mode), syllable_(std::move(syllable)) {}

void LineInsertionDecode::Apply(std::string& line) {
  // Decoding works within the line's own bytes and returns the length left, to which the line is
  // cut.
  line.resize(InsertionDecode(line.data(), line.size(), syllable_, mode_));
}

LineSubstitution::LineSubstitution(SubstituteMode mode, bool inverse)
    : table_(inverse ? InverseTable(mode) : TableFor(mode)) {}

void LineSubstitution::Apply(std::string& line) { SubstituteLetters(line, table_); }

template <typename CharT>
LineReplacement<CharT>::LineReplacement(std::basic_string<CharT> find,
                                        std::basic_string<CharT> replacement)
    : plan_(PlanFor<CharT>(find, replacement)), buffer_(find, replacement) {}

template <typename CharT>
void LineReplacement<CharT>::Apply(std::basic_string<CharT>& text) {
  // buffer_ is reused from call to call, so one object handles one text at a time.
  ReplaceAllInText(buffer_, plan_, text);
}

template class LineReplacement<char>;
template class LineReplacement<char32_t>;

}  // namespace slovokrut::cli
