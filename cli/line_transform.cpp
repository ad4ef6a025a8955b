#include "cli/line_transform.h"

#include <string_view>

namespace slovokrut::cli {

LineInsertion::LineInsertion(InsertMode mode, std::string syllable)
    : mode_(mode), syllable_(std::move(syllable)) {}

void LineInsertion::InsertInPlace(std::string& text) const {
  const std::size_t grown = InsertedLength(text, syllable_.size(), mode_);
  // The bytes added by resize are zero, so the text is terminated where the core expects.
  text.resize(grown + 1);
  InsertSyllable(text.data(), text.size(), syllable_.c_str(), mode_);
  text.resize(grown);
}

void LineInsertion::Apply(std::string& line) {
  if (line.find('\0') == std::string::npos) {
    InsertInPlace(line);
    return;
  }
  // The core's routine ends the text at its first zero byte: transform the pieces between
  // zero bytes one by one so that the text after a zero byte is not lost.
  joined_.clear();
  std::string_view rest = line;
  for (;;) {
    const std::size_t zero = rest.find('\0');
    piece_.assign(rest.substr(0, zero));
    InsertInPlace(piece_);
    joined_ += piece_;
    if (zero == std::string_view::npos) break;
    joined_ += '\0';
    rest.remove_prefix(zero + 1);
  }
  line.swap(joined_);
}

LineInsertionDecode::LineInsertionDecode(InsertMode mode, std::string syllable)
    : mode_(mode), syllable_(std::move(syllable)) {}

void LineInsertionDecode::Apply(std::string& line) {
  line.resize(InsertionDecode(line.data(), line.size(), syllable_, mode_));
}

LineSubstitution::LineSubstitution(SubstituteMode mode, bool inverse)
    : table_(inverse ? InverseTable(mode) : TableFor(mode)) {}

void LineSubstitution::Apply(std::string& line) {
  for (char& c : line) c = static_cast<char>(table_[static_cast<unsigned char>(c)]);
}

template <typename CharT>
LineReplacement<CharT>::LineReplacement(std::basic_string<CharT> find,
                                        std::basic_string<CharT> replacement)
    : plan_(PlanFor<CharT>(find, replacement)), buffer_(find, replacement) {}

template <typename CharT>
void LineReplacement<CharT>::Apply(std::basic_string<CharT>& text) {
  ReplaceAllInText(buffer_, plan_, text);
}

template class LineReplacement<char>;
template class LineReplacement<char32_t>;

}  // namespace slovokrut::cli
