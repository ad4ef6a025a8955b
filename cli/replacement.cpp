#include "cli/replacement.h"

#include "cli/cli_error.h"

namespace slovokrut::cli {

template <typename CharT>
Replacement<CharT>::Replacement(std::basic_string<CharT> find, std::basic_string<CharT> replacement)
    : plan_(PlanFor<CharT>(find, replacement)), buffer_(find, replacement) {}

template <typename CharT>
void Replacement<CharT>::Apply(std::basic_string<CharT>& text) {
  // Many lines hold no occurrence at all, and go through untouched.
  if (buffer_.Search().Find(text, 0, text.size()) == kNotFound) return;
  // 16 Mi characters beyond the growth any replacement that ends is wanted for.
  ReplacePlan plan = plan_;
  plan.maxLength = GrowthBound(plan, text.size(), std::size_t{1} << 24);
  buffer_.Load(text);
  try {
    ReplaceAll(buffer_, plan);
  } catch (const TransformError& e) {
    throw LineError({}, e.what());
  }
  buffer_.Text().CopyTo(text);
}

template class Replacement<char>;
template class Replacement<char32_t>;

}  // namespace slovokrut::cli
