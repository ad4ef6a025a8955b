#include "cli/replacement.h"

#include "cli/cli_error.h"
#include "cli/text_target.h"
#include "core/letter_case.h"
#include "core/transform_error.h"

namespace slovokrut::cli {

template <typename CharT>
Replacement<CharT>::Replacement(std::basic_string<CharT> find, std::basic_string<CharT> replacement)
    : find_(std::move(find)), replacement_(std::move(replacement)) {
  plan_.findLength = find_.size();
  plan_.replacementLength = replacement_.size();
  plan_.replacementContainsFind = ContainsIgnoringCase(std::basic_string_view<CharT>(replacement_),
                                                       std::basic_string_view<CharT>(find_));
}

template <typename CharT>
void Replacement<CharT>::Apply(std::basic_string<CharT>& text) const {
  TextTarget<CharT> target(text, find_, replacement_);
  try {
    ReplaceAll(target, plan_);
  } catch (const TransformError& e) {
    throw LineError({}, e.what());
  }
}

template class Replacement<char>;
template class Replacement<char32_t>;

}  // namespace slovokrut::cli
